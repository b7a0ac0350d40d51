// TDbFloorFrame.h - the frame around one storey's plan in a drawing that holds several storeys.
//
// The frame is the plan rectangle from its lower-left to its upper-right corner (mm). The base
// point is where the storey's origin lies in the drawing; the reference point aligns the storeys.
// Its storey-number text names the natural storeys it stands for ("1", "2~3", "1,3~5"); "0" marks
// the site frame.
//
// Data codes: 10 lower left, 11 upper right, 12 base point, 13 reference point, 1 storey numbers.
#pragma once

#include "draftkernel/TDbEntity.h"

#include <string>

class TDbFloorFrame : public TDbEntity {
public:
  ACRX_DECLARE_MEMBERS(TDbFloorFrame);
  TDbFloorFrame();
  ~TDbFloorFrame() override;

  XPoint GetLowLeft2d() const { return XPoint(m_lowLeft.x, m_lowLeft.y); }
  XPoint GetUpRight2d() const { return XPoint(m_upRight.x, m_upRight.y); }
  // Sets both corners (any two opposite corners; they are ordered).
  Acad::ErrorStatus SetCorners(const XPoint& a, const XPoint& b);
  XPoint GetBasePoint() const { return m_base; }
  Acad::ErrorStatus SetBasePoint(const XPoint& p);
  XPoint GetRefPoint() const { return m_ref; }
  Acad::ErrorStatus SetRefPoint(const XPoint& p);
  double GetWidth() const { return m_upRight.x - m_lowLeft.x; }  // mm
  double GetHeight() const { return m_upRight.y - m_lowLeft.y; } // mm
  const std::string& GetFloorText() const { return m_floors; }
  Acad::ErrorStatus SetFloorText(const std::string& s);
  bool IsSiteFrame() const { return m_floors == "0"; }
  // True when the plan point lies inside the frame or on its edge.
  bool Contains(const XPoint& p) const;

protected:
  void FileFields(TDbFieldIO& io) override;
  void FieldsChanged() override;

private:
  XPoint m_lowLeft, m_upRight, m_base, m_ref;
  std::string m_floors;
};
