// ViewModelTest.cpp - the building's entities for the 3D view, read through the floor table of a
// framed drawing: storeys at their elevations, the roof over the top storey, the anonymous block,
// and the message for a drawing whose floor table cannot be read.
#include "model/SEBuilding.h"

#include "buildings/BuildingBuilder.h"

#include "cad/AcDbBlockTableRecord.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbRegion.h"
#include "draftkernel/ArchEntities.h"
#include "draftkernel/StdLayers.h"
#include "draftkernel/TDbWall.h"
#include "draftkernel/XEntityDevice.h"

#include "base/AdsOut.h"
#include "base/FileIO.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// Storey 1 (frame "1") 12 x 9 m at the origin, storey 2 (frame "2") 6 x 9 m in a frame 50 m east;
// both 3 m high.
struct FramedDrawing {
  AcDbDatabase db;
  AcDbDatabase* previous = acdbWorkingDatabase();
  explicit FramedDrawing(bool withTable = true) {
    RegisterArchEntities();
    acdbSetWorkingDatabase(&db);
    BuildingBuilder b(db);
    b.AddFrame(XPoint(-2000, -2000), XPoint(14000, 11000), "1", 3000.0);
    b.AddGridStorey(XPoint(0, 0), 2, 2, 6000.0, 4500.0, 3000.0);
    b.AddFrame(XPoint(48000, -2000), XPoint(64000, 11000), "2", 3000.0);
    b.AddGridStorey(XPoint(50000, 0), 1, 1, 6000.0, 9000.0, 3000.0);
    if (withTable) {
      EXPECT_TRUE(b.WriteFloorTable());
    }
  }
  ~FramedDrawing() { acdbSetWorkingDatabase(previous); }
};

TEST(ViewModel, the_storeys_stand_at_their_elevations_with_a_roof_over_the_top) {
  FramedDrawing d;
  SEBuilding building;
  AcDbVoidPtrArray ents;
  ASSERT_TRUE(building.GetModelEnt(ents, false));
  int walls = 0;
  double topRoof = 0.0, lowerRoof = 0.0;
  for (int i = 0; i < ents.length(); ++i) {
    const auto* e = static_cast<const AcDbEntity*>(ents[i]);
    walls += TDbWall::cast(e) ? 1 : 0;
    if (const AcDbRegion* r = AcDbRegion::cast(e); r && r->layer() == LayerKey2Name("建筑-屋顶", 1)) {
      double a = 0.0;
      r->getArea(a);
      (r->loopAt(0)[0].z > 5000.0 ? topRoof : lowerRoof) += a;
    }
  }
  // Walls cut at their junctions, one piece per room side: 2 x 2 rooms have 8 exterior and 2 + 2
  // interior pieces, the one room above 4.
  EXPECT_EQ(walls, (8 + 2 + 2) + 4) << "2 x 2 rooms: 8 exterior and 2 + 2 interior pieces; 4 above";
  EXPECT_NEAR(lowerRoof, 6000.0 * 9000.0, 1.0) << "storey 1 beyond storey 2, at 3 m";
  EXPECT_NEAR(topRoof, 6000.0 * 9000.0, 1.0) << "over storey 2, at 6 m";
  ReleaseEntSet(ents);

  const AcDbObjectId block = building.SetupViewModel(true);
  ASSERT_FALSE(block.isNull());
  AcDbBlockTableRecord* rec = nullptr;
  ASSERT_EQ(acdbOpenObject(rec, block, AcDb::kForRead), Acad::eOk);
  const char* name = nullptr;
  rec->getName(name);
  EXPECT_EQ(std::string(name).rfind("*U", 0), 0u) << name;
  rec->close();
}

TEST(ViewModel, a_drawing_without_a_floor_table_is_reported) {
  FramedDrawing d(false);
  SEBuilding building;
  AcDbVoidPtrArray ents;
  AdsOutCapture out;
  EXPECT_FALSE(building.GetModelEnt(ents, false));
  EXPECT_NE(out.Text().find("\n楼层表不正确!"), std::string::npos) << out.Text();
  EXPECT_EQ(ents.length(), 0);
  EXPECT_TRUE(building.SetupViewModel(false).isNull());
}

// File mode: a table of storey drawing files.
TEST(ViewModel, storey_files_need_a_saved_drawing_and_a_missing_one_is_named) {
  RegisterArchEntities();
  AcDbDatabase db;
  AcDbDatabase* previous = acdbWorkingDatabase();
  acdbSetWorkingDatabase(&db);
  ASSERT_EQ(SetFloorTable({{"1", 3000.0, AcDbObjectId(), "没有这个文件.dwx"}}, 1, &db), Acad::eOk);
  SEBuilding building;
  AcDbVoidPtrArray ents;
  {
    AdsOutCapture out;
    EXPECT_FALSE(building.GetModelEnt(ents, false)) << "a drawing never saved";
    EXPECT_EQ(out.Text(), "");
  }
  const std::string path = GetTempFolder() + "viewmodel-" + std::to_string(::getpid()) + ".dwx";
  ASSERT_EQ(db.saveAs(path.c_str()), Acad::eOk);
  {
    AdsOutCapture out;
    EXPECT_FALSE(building.GetModelEnt(ents, false));
    EXPECT_EQ(out.Text(), "\n楼层表指定的文件\"没有这个文件.dwx\"不存在!");
  }
  EXPECT_EQ(ents.length(), 0);
  acdbSetWorkingDatabase(previous);
  std::error_code ec;
  std::filesystem::remove(path, ec);
}

} // namespace
