// TDbCornerWin.h - a window that turns a corner: one leg on each of two walls.
//
// The corner point is where the two walls' base curves meet (plan, mm). Leg i runs from the corner
// along wall i for its leg length. A corner window with flag 0x1000 is a bay corner window standing
// out by its bay depth.
//
// Data codes: 330/331 the two walls, 10 corner, 41/42 leg lengths, 40 sill, 43 height, 90 flag
// word, 44 bay depth, 1 label.
#pragma once

#include "draftkernel/TDbEntity.h"

#include <string>

class TDbOpening;

class TDbCornerWin : public TDbEntity {
public:
  ACRX_DECLARE_MEMBERS(TDbCornerWin);
  static constexpr int kBay = 0x1000;

  TDbCornerWin();
  ~TDbCornerWin() override;

  void GetWallIds(AcDbObjectId& wall1, AcDbObjectId& wall2) const {
    wall1 = m_wall[0];
    wall2 = m_wall[1];
  }
  Acad::ErrorStatus SetWallIds(AcDbObjectId wall1, AcDbObjectId wall2);
  XPoint GetCorner() const { return m_corner; }
  Acad::ErrorStatus SetCorner(const XPoint& p);
  double GetLegLength(int i) const { return i == 0 ? m_leg[0] : m_leg[1]; } // mm
  Acad::ErrorStatus SetLegLengths(double leg1, double leg2);
  double GetElevation() const { return m_sill; }
  Acad::ErrorStatus SetElevation(double z);
  double GetHeight() const { return m_height; }
  Acad::ErrorStatus SetHeight(double h);
  int GetFlag() const { return m_flag; }
  Acad::ErrorStatus SetFlag(int f);
  double GetBayDepth() const { return m_bayDepth; }
  Acad::ErrorStatus SetBayDepth(double d);
  const std::string& GetLabelText() const { return m_label; }
  Acad::ErrorStatus SetLabelText(const std::string& s);

  // The leg on this wall as a free-standing window (the caller deletes it): width the leg length,
  // inserted at the middle of the leg, directed from the corner along the wall, hosted by the
  // wall. Null when the id is neither wall, the wall cannot be opened or the leg has no length.
  TDbOpening* AsOpening(AcDbObjectId wall) const;

protected:
  void FileFields(TDbFieldIO& io) override;

private:
  AcDbObjectId m_wall[2];
  XPoint m_corner;
  double m_leg[2] = {900.0, 900.0};
  double m_sill = 900.0;
  double m_height = 1500.0;
  int m_flag = 0;
  double m_bayDepth = 0.0;
  std::string m_label;
};
