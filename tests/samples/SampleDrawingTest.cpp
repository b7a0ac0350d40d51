// SampleDrawingTest.cpp - the sample drawings: up to date with their builder, complete, and
// readable into the suite's view of a building (floor table, walls with their openings, rooms).
#include "platform/draftkernel/ArchTestUtil.h"

#include "base/FileIO.h"
#include "buildings/BuildingBuilder.h"
#include "buildings/SampleBuildings.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/FloorTable.h"
#include "draftkernel/TDbOpening.h"
#include "draftkernel/TDbSpace.h"
#include "draftkernel/TDbWall.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace {

std::string SamplePath(const char* name) { return std::string(VESK_SOURCE_DIR) + "/samples/" + name; }

std::string Drawn(const std::function<void(BuildingBuilder&)>& draw) {
  auto db = NewArchDrawing();
  BuildingBuilder b(*db);
  draw(b);
  std::string text, error;
  EXPECT_EQ(DwxFile::write(*db, text, error), Acad::eOk) << error;
  return text;
}

std::map<std::string, int> CountByDxfName(AcDbDatabase& db) {
  std::vector<AcDbObjectId> ids;
  EXPECT_TRUE(GetEntityFromDatabase(ids, &db));
  std::map<std::string, int> counts;
  for (AcDbObjectId id : ids) {
    ReadOpen<AcDbEntity> e(id);
    ++counts[e->isA()->dxfName()];
  }
  return counts;
}

TEST(SampleDrawings, CheckedInFilesAreWhatTheBuilderDraws) {
  // A stale sample (the builder or the filing changed, the file not regenerated with
  // vesk-samplegen) fails here.
  const struct {
    const char* file;
    std::function<void(BuildingBuilder&)> draw;
  } cases[] = {{"residential/residential-2storey.dwx", DrawResidentialSample}, {"public/public-small.dwx", DrawPublicSample}};
  for (const auto& c : cases) {
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(SamplePath(c.file), bytes)) << c.file;
    EXPECT_TRUE(bytes == Drawn(c.draw)) << "samples/" << c.file << " is stale: regenerate it with "
                                        << "build/bin/vesk-samplegen (see docs/arch-entities.md)";
  }
}

TEST(SampleDrawings, ResidentialHoldsEveryPartOfTheBuilding) {
  auto db = NewArchDrawing();
  ASSERT_EQ(db->readDwgFile(SamplePath("residential/residential-2storey.dwx").c_str()), Acad::eOk) << db->lastError();
  // Per storey: 4 exterior + 2 interior walls; 4 windows and 4 doors; 4 rooms, a storey outline
  // and a dwelling. Storey 1 adds the bay window, storey 2 the balcony; the roof frame above storey
  // 2 holds both roofs and the dormer.
  const std::map<std::string, int> expected = {
      {"QEL_WALL", 12},       {"QEL_OPENING", 17}, {"QEL_CORNER_WINDOW", 1}, {"QEL_SPACE", 12},
      {"QEL_FLOOR_FRAME", 4}, {"QEL_NORTHTHUMB", 1}, {"QEL_BALCONY", 1},     {"QEL_STDROOF", 1},
      {"QEL_SLOPEROOF", 1},   {"QEL_DORMER", 1}};
  EXPECT_EQ(CountByDxfName(*db), expected);

  std::vector<SFloorData1> lines;
  ASSERT_NE(GetFloorData(lines, db.get()), 0);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].m_sFloors, "0");
  std::vector<SFloorData3> storeys;
  ASSERT_NE(ExpandFloorData(lines, storeys), 0);
  ASSERT_EQ(storeys.size(), 3u);
  EXPECT_EQ(storeys[0].m_nFloor, 1);
  EXPECT_DOUBLE_EQ(storeys[0].m_dElevation, 0.0);
  EXPECT_EQ(storeys[1].m_nFloor, 2);
  EXPECT_DOUBLE_EQ(storeys[1].m_dElevation, 3000.0);
  // The roof frame is the storey above storey 2.
  EXPECT_EQ(storeys[2].m_nFloor, 3);
  EXPECT_DOUBLE_EQ(storeys[2].m_dElevation, 6000.0);
  // Frames are 7200 + 2 * 5000 wide and 9600 + 2 * 5000 high.
  EXPECT_DOUBLE_EQ(storeys[1].m_frame.Area(), 17200.0 * 19600.0);
}

TEST(SampleDrawings, WallsKnowTheirOpeningsAndRoomsTheirWalls) {
  auto db = NewArchDrawing();
  ASSERT_EQ(db->readDwgFile(SamplePath("residential/residential-2storey.dwx").c_str()), Acad::eOk) << db->lastError();
  std::vector<AcDbObjectId> walls, spaces;
  GetEntByDxf("QEL_WALL", walls, 0, db.get());
  int withBay = 0;
  for (AcDbObjectId id : walls) {
    ReadOpen<TDbWall> w(id);
    std::vector<AcDbObjectId> ops;
    w->GetStdOpenings(ops, 1);
    // Corner windows are listed by both their walls but are no openings of either.
    size_t listed = 0;
    for (AcDbObjectId op : w->GetOpeningIds()) {
      ReadOpen<AcDbEntity> e(op);
      listed += TDbOpening::cast(e.get()) ? 1 : 0;
    }
    EXPECT_EQ(ops.size(), listed) << "every listed opening names its wall";
    for (AcDbObjectId op : ops) {
      ReadOpen<TDbOpening> o(op);
      if (o->GetKind() != TDbOpening::kBayWithDepth)
        continue;
      ++withBay;
      // West wall of storey 1: 9600 x 3000 less the bay window's 1800 x 1500 front and two
      // 600 x 1500 side panels.
      EXPECT_DOUBLE_EQ(w->GetStdSideArea(1), 28.8e6);
      EXPECT_DOUBLE_EQ(w->GetStdSideArea1(1), 28.8e6 - 4.5e6);
    }
  }
  EXPECT_EQ(withBay, 1);

  GetEntByDxf("QEL_SPACE", spaces, 0, db.get());
  int rooms = 0;
  for (AcDbObjectId id : spaces) {
    TDbSpace* sp = nullptr;
    ASSERT_EQ(acdbOpenObject(sp, id, AcDb::kForWrite), Acad::eOk);
    if (sp->GetKind() == TDbSpace::kRoom) {
      ++rooms;
      const double stored = sp->GetArea();
      EXPECT_DOUBLE_EQ(stored, 3600.0 * 4800.0);
      // The boundary search over the room's walls finds the same outline again.
      EXPECT_EQ(sp->SearchBoundaryFromWall(), 0);
      EXPECT_NEAR(sp->GetArea(), stored, 1e-6 * stored);
    }
    sp->close();
  }
  EXPECT_EQ(rooms, 8);
}

// Every wall of the samples is joined at both ends, and each end link names a wall whose axis
// that end touches (end to end at corners, end to side at T-junctions); a lone wall stays unlinked.
TEST(SampleDrawings, WallEndsLinkTheWallsTheyMeet) {
  for (const char* name : {"residential/residential-2storey.dwx", "public/public-small.dwx"}) {
    SCOPED_TRACE(name);
    auto db = NewArchDrawing();
    ASSERT_EQ(db->readDwgFile(SamplePath(name).c_str()), Acad::eOk) << db->lastError();
    std::vector<AcDbObjectId> walls;
    GetEntByDxf("QEL_WALL", walls, 0, db.get());
    ASSERT_FALSE(walls.empty());
    for (AcDbObjectId id : walls) {
      ReadOpen<TDbWall> w(id);
      const XPoint ends[2] = {w->GetStartPoint(), w->GetEndPoint()};
      for (int i = 0; i < 2; ++i) {
        const AcDbObjectId link = w->GetLinkId(i);
        ASSERT_TRUE(link.isValid());
        ASSERT_NE(link, id);
        ReadOpen<TDbWall> other(link);
        // Distance from the end to the other wall's axis segment, computed here.
        const XPoint a = other->GetStartPoint(), b = other->GetEndPoint();
        const double dx = b.x - a.x, dy = b.y - a.y;
        double t = ((ends[i].x - a.x) * dx + (ends[i].y - a.y) * dy) / (dx * dx + dy * dy);
        t = std::clamp(t, 0.0, 1.0);
        EXPECT_LT(std::hypot(ends[i].x - (a.x + t * dx), ends[i].y - (a.y + t * dy)), 1.0);
      }
    }
  }
  auto db = NewArchDrawing();
  BuildingBuilder b(*db);
  const AcDbObjectId lone = b.AddWall(XPoint(0, 0), XPoint(4000, 0), TDbWall::kInner);
  const AcDbObjectId apart = b.AddWall(XPoint(0, 5000), XPoint(4000, 5000), TDbWall::kInner);
  for (AcDbObjectId id : {lone, apart}) {
    ReadOpen<TDbWall> w(id);
    EXPECT_FALSE(w->GetLinkId(0).isValid());
    EXPECT_FALSE(w->GetLinkId(1).isValid());
  }
}

TEST(SampleDrawings, GridBuildingHasExactlyTheAskedRooms) {
  const struct {
    int storeys, rooms;
  } cases[] = {{1, 1}, {3, 7}, {2, 12}};
  for (const auto& c : cases) {
    auto db = NewArchDrawing();
    BuildingBuilder b(*db);
    DrawGridBuilding(b, c.storeys, c.rooms);
    int rooms = 0;
    std::vector<AcDbObjectId> spaces;
    GetEntByDxf("QEL_SPACE", spaces, 0, db.get());
    for (AcDbObjectId id : spaces) {
      ReadOpen<TDbSpace> sp(id);
      rooms += sp->GetKind() == TDbSpace::kRoom ? 1 : 0;
    }
    EXPECT_EQ(rooms, c.storeys * c.rooms) << c.storeys << " x " << c.rooms;
    std::vector<SFloorData1> lines;
    std::vector<SFloorData3> storeys;
    ASSERT_NE(GetFloorData(lines, db.get()), 0);
    ASSERT_NE(ExpandFloorData(lines, storeys), 0);
    // The storeys and the roof frame above them.
    EXPECT_EQ(static_cast<int>(storeys.size()), c.storeys + 1);
  }
}

} // namespace
