// SampleStructAreaTest.cpp - the area built with the exterior-wall construction of the residential
// sample, summed over its model, against the same area taken from the drawing's wall entities.
#include "model/SEBuilding.h"

#include "model/SEStorey.h"
#include "model/SEWall.h"

#include "cad/AcApDocManager.h"
#include "cad/AcApDocument.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbOpened.h"
#include "draftkernel/ArchEntities.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/TDbCornerWin.h"
#include "draftkernel/TDbOpening.h"
#include "draftkernel/TDbWall.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The side area of an exterior wall entity less the openings it lists: a window or door its width
// by its height (a bay window its front), a corner window the leg on this wall by its height.
double WallAreaLessOpenings(AcDbObjectId wallId) {
  TDbWall* raw = nullptr;
  if (acdbOpenObject(raw, wallId, AcDb::kForRead) != Acad::eOk)
    return 0.0;
  const AcDbOpened<TDbWall> wall(raw);
  double area = wall->GetLength() * wall->GetHeight();
  for (AcDbObjectId id : wall->GetOpeningIds()) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk)
      continue;
    const AcDbOpened<AcDbEntity> open(ent);
    if (const auto* op = TDbOpening::cast(ent)) {
      area -= op->GetWidth() * op->GetHeight();
    } else if (const auto* corner = TDbCornerWin::cast(ent)) {
      AcDbObjectId first, second;
      corner->GetWallIds(first, second);
      area -= corner->GetLegLength(first == wallId ? 0 : 1) * corner->GetHeight();
    }
  }
  return area;
}

TEST(SampleStructArea, exterior_wall_construction_area_matches_the_drawn_walls) {
  RegisterArchEntities();
  AcApDocument* previous = acDocManager->curDocument();
  std::string error;
  AcApDocument* doc =
      acDocManager->openDocument(std::string(VESK_SOURCE_DIR) + "/samples/residential/residential-2storey.dwx", error);
  ASSERT_NE(doc, nullptr) << error;
  acDocManager->setCurDocument(doc);
  {
    SEBuilding building;
    ASSERT_TRUE(building.SetupModel(1, false));
    ASSERT_GT(building.GetStoreys().Length(), 0);
    ASSERT_GT(building.GetStoreys()[0].GetWalls().Length(), 0);
    const int structId = building.GetStoreys()[0].GetWalls()[0].GetStructureId();

    double expected = 0.0;
    std::vector<AcDbObjectId> walls;
    GetEntByDxf("QEL_WALL", walls, 0, doc->database());
    int exterior = 0;
    for (AcDbObjectId id : walls) {
      TDbWall* w = nullptr;
      ASSERT_EQ(acdbOpenObject(w, id, AcDb::kForRead), Acad::eOk);
      const bool isExterior = w->GetCatalog() == TDbWall::kExterior;
      w->close();
      if (isExterior) {
        ++exterior;
        expected += WallAreaLessOpenings(id);
      }
    }
    // Two storeys of 2 x 2 rooms, the exterior walls cut at the interior walls: 2 (2 + 2) each.
    EXPECT_EQ(exterior, 2 * 2 * (2 + 2));
    // Exterior parts of the exterior-wall group built with that construction, every storey once.
    EXPECT_NEAR(building.CalStructArea(structId, -1, "外墙", -1.0, 1), expected, 1e-6 * expected);
  }
  acDocManager->closeDocument(doc);
  if (previous)
    acDocManager->setCurDocument(previous);
}

} // namespace
