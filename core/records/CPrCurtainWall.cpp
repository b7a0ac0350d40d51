// CPrCurtainWall.cpp - the curtain-wall record's operations over its two bases.
#include "records/CPrCurtainWall.h"

CPrCurtainWall& CPrCurtainWall::operator=(const CPrCurtainWall& other) {
  CPrWindow::operator=(other);
  CPrWall::operator=(other);
  return *this;
}

void CPrCurtainWall::ClearData() {
  CPrWall::ClearData();
  CPrWindow::ClearData();
}

void CPrCurtainWall::GetDataFrom(const AcDbEntity* entity) {
  CPrWall::GetDataFrom(entity);
  CPrWindow::GetDataFrom(entity);
}

void CPrCurtainWall::SetDataTo(AcDbEntity* entity) const {
  CPrWall::SetDataTo(entity);
  CPrWindow::SetDataTo(entity);
}
