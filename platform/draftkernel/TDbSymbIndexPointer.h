// TDbSymbIndexPointer.h - an index pointer: a named node mark with a leader to a point.
//
// Data codes: 1 node name, 10 node position, 11 pointed point, 40 text height (mm).
#pragma once

#include "draftkernel/TDbEntity.h"

#include <string>

class TDbSymbIndexPointer : public TDbEntity {
public:
  ACRX_DECLARE_MEMBERS(TDbSymbIndexPointer);
  TDbSymbIndexPointer();
  ~TDbSymbIndexPointer() override;

  const std::string& GetName() const { return m_name; }
  Acad::ErrorStatus SetName(const std::string& s);
  XPoint GetPosition() const { return m_pos; }
  XPoint GetTarget() const { return m_target; }
  Acad::ErrorStatus SetPoints(const XPoint& position, const XPoint& target);
  double GetTextHeight() const { return m_height; }
  Acad::ErrorStatus SetTextHeight(double h);

protected:
  void FileFields(TDbFieldIO& io) override;

private:
  std::string m_name;
  XPoint m_pos, m_target;
  double m_height = 350.0;
};
