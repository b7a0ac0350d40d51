// TDbCurtainWall.h - a glass curtain wall: a window as wide as a wall segment and as tall as it.
//
// It is a window (TDbOpening) whose ends are two plan points (mm); insertion, direction and
// width follow from them. Extra data codes: 12 start, 13 end.
#pragma once

#include "draftkernel/TDbOpening.h"

class TDbCurtainWall : public TDbOpening {
public:
  ACRX_DECLARE_MEMBERS(TDbCurtainWall);
  TDbCurtainWall();
  ~TDbCurtainWall() override;

  XPoint GetStartPoint() const { return m_start; }
  XPoint GetEndPoint() const { return m_end; }
  // Sets the ends and with them insertion, direction and width.
  Acad::ErrorStatus SetEnds(const XPoint& start, const XPoint& end);

protected:
  void FileFields(TDbFieldIO& io) override;

private:
  XPoint m_start, m_end;
};
