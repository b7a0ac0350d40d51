// CPrCurtainWall.h - the curtain-wall record: a window record and a wall record sharing one
// enclosure record, with no data of its own.
#pragma once

#include "records/CPrWall.h"
#include "records/CPrWindow.h"

class CPrCurtainWall : public CPrWindow, public CPrWall {
public:
  CPrCurtainWall() = default;
  CPrCurtainWall(const CPrCurtainWall&) = default;
  // The window part, then the wall part.
  CPrCurtainWall& operator=(const CPrCurtainWall& other);

  // Each: the wall record's operation, then the window record's.
  void ClearData() override;
  void GetDataFrom(const AcDbEntity* entity) override;
  void SetDataTo(AcDbEntity* entity) const override;
};
