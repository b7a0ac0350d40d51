// TDbCurtainWall.cpp - curtain walls.
#include "draftkernel/TDbCurtainWall.h"

#include <cmath>

ACRX_DXF_DEFINE_MEMBERS(TDbCurtainWall, TDbOpening, AcDb::kDHL_1800, AcDb::kMReleaseCurrent, 1, QEL_CURTAIN_WALL,
                        DraftKernel)

TDbCurtainWall::TDbCurtainWall() {
  SetElevation(0.0);
  SetHeight(3000.0);
}
TDbCurtainWall::~TDbCurtainWall() = default;

Acad::ErrorStatus TDbCurtainWall::SetEnds(const XPoint& start, const XPoint& end) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_start = start;
  m_end = end;
  SetInsertPoint((start + end) / 2.0);
  SetDirection(std::atan2(end.y - start.y, end.x - start.x));
  SetWidth(start.Distance2d(end));
  return Acad::eOk;
}

void TDbCurtainWall::FileFields(TDbFieldIO& io) {
  TDbOpening::FileFields(io);
  io.Point(12, m_start);
  io.Point(13, m_end);
}
