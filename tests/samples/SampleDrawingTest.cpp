// SampleDrawingTest.cpp - the sample drawings: up to date with their builder, complete, and
// readable into the suite's view of a building (floor table, walls with their openings, rooms).
#include "platform/draftkernel/ArchTestUtil.h"

#include "base/FileIO.h"
#include "buildings/BuildingBuilder.h"
#include "buildings/SampleBuildings.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/FloorTable.h"
#include "draftkernel/TDbCornerWin.h"
#include "draftkernel/TDbOpening.h"
#include "draftkernel/TDbSpace.h"
#include "draftkernel/TDbWall.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>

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
    const std::string drawn = Drawn(c.draw);
    EXPECT_TRUE(bytes == drawn) << "samples/" << c.file << " is stale: regenerate it with "
                                << "build/bin/vesk-samplegen (see docs/arch-entities.md)";
    // A second drawing in the same process is the same: nothing the builder links depends on where
    // the objects lie in memory.
    EXPECT_TRUE(Drawn(c.draw) == drawn) << c.file;
  }
}

TEST(SampleDrawings, ResidentialHoldsEveryPartOfTheBuilding) {
  auto db = NewArchDrawing();
  ASSERT_EQ(db->readDwgFile(SamplePath("residential/residential-2storey.dwx").c_str()), Acad::eOk) << db->lastError();
  // Per storey of 2 x 2 rooms: walls cut at their junctions, one piece per room side (8 exterior,
  // 2 + 2 interior); 4 windows and 4 doors; 4 rooms, a storey outline and a dwelling. Storey 1
  // adds the bay window, storey 2 the balcony; the roof frame above storey 2 holds both roofs and
  // the dormer.
  const int wallsPerStorey = 2 * (2 + 2) + (2 - 1) * 2 + (2 - 1) * 2;
  const std::map<std::string, int> expected = {
      {"QEL_WALL", 2 * wallsPerStorey}, {"QEL_OPENING", 17}, {"QEL_CORNER_WINDOW", 1}, {"QEL_SPACE", 12},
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
      // The north-west room's piece of the west wall of storey 1: 4800 x 3000, the bay window's
      // opening included and its projection (front and side panels outside the wall) not.
      EXPECT_DOUBLE_EQ(w->GetStdSideArea(1), 14.4e6);
      EXPECT_DOUBLE_EQ(w->GetStdSideArea1(1), 14.4e6);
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

// Whether p lies strictly inside the axis-parallel box of a room's outline (the builder's rooms
// are rectangles), worked out here without the polygon library.
bool InBox(const XPoly2D& outline, const XPoint& p) {
  double x0 = outline[0].x, x1 = x0, y0 = outline[0].y, y1 = y0;
  for (size_t i = 1; i < outline.GetCount(); ++i) {
    x0 = std::min(x0, outline[i].x);
    x1 = std::max(x1, outline[i].x);
    y0 = std::min(y0, outline[i].y);
    y1 = std::max(y1, outline[i].y);
  }
  return p.x > x0 && p.x < x1 && p.y > y0 && p.y < y1;
}

// Every wall piece of the samples names the rooms on its sides: a point 100 mm off the middle of
// its axis to the left lies in its left room, to the right in its right room; an exterior wall
// names one room, on its inner (left) side, an interior wall two. Each room lists exactly the
// four walls that name it, and every opening lies within the piece that hosts it.
TEST(SampleDrawings, WallPiecesNameTheRoomsOnTheirSides) {
  for (const char* name : {"residential/residential-2storey.dwx", "public/public-small.dwx"}) {
    SCOPED_TRACE(name);
    auto db = NewArchDrawing();
    ASSERT_EQ(db->readDwgFile(SamplePath(name).c_str()), Acad::eOk) << db->lastError();
    std::vector<AcDbObjectId> walls, spaces, openings;
    GetEntByDxf("QEL_WALL", walls, 0, db.get());
    GetEntByDxf("QEL_SPACE", spaces, 0, db.get());
    GetEntByDxf("QEL_OPENING", openings, 0, db.get());
    std::map<AcDbObjectId, std::set<AcDbObjectId>> naming; // room -> walls naming it
    for (AcDbObjectId id : walls) {
      ReadOpen<TDbWall> w(id);
      const XPoint s = w->GetStartPoint(), e = w->GetEndPoint();
      const double len = std::hypot(e.x - s.x, e.y - s.y);
      const XPoint mid((s.x + e.x) / 2, (s.y + e.y) / 2, 0.0);
      const XPoint toLeft(-(e.y - s.y) / len * 100.0, (e.x - s.x) / len * 100.0, 0.0);
      const AcDbObjectId sides[2] = {w->GetLeftSpace(), w->GetRightSpace()};
      const XPoint probes[2] = {mid + toLeft, mid - toLeft};
      for (int i = 0; i < 2; ++i) {
        if (!sides[i].isValid())
          continue;
        ReadOpen<TDbSpace> room(sides[i]);
        ASSERT_TRUE(room);
        EXPECT_EQ(room->GetKind(), TDbSpace::kRoom);
        EXPECT_TRUE(InBox(room->GetOutline(), probes[i])) << "side " << i << " of the wall from " << s.x << "," << s.y;
        naming[sides[i]].insert(id);
      }
      if (w->GetCatalog() == TDbWall::kExterior) {
        EXPECT_TRUE(sides[0].isValid());
        EXPECT_FALSE(sides[1].isValid()) << "the outside names no room";
      } else {
        EXPECT_TRUE(sides[0].isValid() && sides[1].isValid()) << "interior wall from " << s.x << "," << s.y;
      }
    }
    for (AcDbObjectId id : spaces) {
      ReadOpen<TDbSpace> sp(id);
      if (sp->GetKind() != TDbSpace::kRoom)
        continue;
      const std::vector<AcDbObjectId>& listed = sp->GetWallIds();
      EXPECT_EQ(listed.size(), 4u);
      EXPECT_EQ(std::set<AcDbObjectId>(listed.begin(), listed.end()), naming[id]);
    }
    for (AcDbObjectId id : openings) {
      ReadOpen<TDbOpening> op(id);
      ReadOpen<TDbWall> w(op->GetWallId());
      ASSERT_TRUE(w);
      const XPoint s = w->GetStartPoint(), e = w->GetEndPoint(), p = op->GetInsertPoint();
      const double len = std::hypot(e.x - s.x, e.y - s.y);
      const double along = ((p.x - s.x) * (e.x - s.x) + (p.y - s.y) * (e.y - s.y)) / len;
      EXPECT_GE(along - op->GetWidth() / 2, 0.0) << op->GetLabelText();
      EXPECT_LE(along + op->GetWidth() / 2, len) << op->GetLabelText();
    }
  }
}

// The cutting of a small plan: a wall crossing another, a third ending on the second's middle
// (a T), and a fourth apart. Crossed and T walls come apart at the junctions, keep their id as the
// first piece, pass their openings and end links on and are linked to the cutting wall at the
// cuts; an opening given later by the split wall's id lands on the piece holding its middle.
TEST(SampleDrawings, SplittingCutsWallsAtCrossingsAndTJunctions) {
  auto db = NewArchDrawing();
  BuildingBuilder b(*db);
  const AcDbObjectId across = b.AddWall(XPoint(0, 0), XPoint(6000, 0), TDbWall::kInner);
  const AcDbObjectId upright = b.AddWall(XPoint(2000, -3000), XPoint(2000, 3000), TDbWall::kInner);
  const AcDbObjectId stem = b.AddWall(XPoint(4000, 0), XPoint(4000, 3000), TDbWall::kInner);
  const AcDbObjectId apart = b.AddWall(XPoint(0, 9000), XPoint(6000, 9000), TDbWall::kInner);
  // Drawn before the cut, on what becomes the last piece of `across`.
  const AcDbObjectId early = b.AddWindow(across, 5000, 1000, 1500, 900, "C1");
  b.SplitWallsAtJunctions({across, upright, stem, apart});
  const AcDbObjectId late = b.AddDoor(upright, 4500, 900, 2100, "M1");

  const auto axis = [](AcDbObjectId id) {
    ReadOpen<TDbWall> w(id);
    return std::pair<XPoint, XPoint>(w->GetStartPoint(), w->GetEndPoint());
  };
  // across: cut at the crossing (2000) and the stem's end (4000); upright: at the crossing.
  const std::vector<AcDbObjectId> a = b.WallPieces(across), u = b.WallPieces(upright);
  ASSERT_EQ(a.size(), 3u);
  ASSERT_EQ(u.size(), 2u);
  EXPECT_EQ(a[0], across);
  EXPECT_EQ(u[0], upright);
  EXPECT_EQ(b.WallPieces(stem), std::vector<AcDbObjectId>{stem});
  EXPECT_EQ(b.WallPieces(apart), std::vector<AcDbObjectId>{apart});
  const double cutsA[4] = {0, 2000, 4000, 6000};
  for (size_t i = 0; i < a.size(); ++i) {
    const auto [s, e] = axis(a[i]);
    EXPECT_DOUBLE_EQ(s.x, cutsA[i]);
    EXPECT_DOUBLE_EQ(e.x, cutsA[i + 1]);
    EXPECT_DOUBLE_EQ(s.y, 0.0);
  }
  EXPECT_DOUBLE_EQ(axis(u[0]).second.y, 0.0);
  EXPECT_DOUBLE_EQ(axis(u[1]).first.y, 0.0);
  std::vector<AcDbObjectId> all;
  GetEntByDxf("QEL_WALL", all, 0, db.get());
  EXPECT_EQ(all.size(), 3u + 2u + 1u + 1u);

  // Openings: the early window on the last piece of `across`, the late door on the upper piece of
  // `upright` (4500 from its start is 1500 up the piece starting at the crossing).
  const auto hosts = [](AcDbObjectId wall, AcDbObjectId op) {
    ReadOpen<TDbWall> w(wall);
    const std::vector<AcDbObjectId>& ids = w->GetOpeningIds();
    return std::find(ids.begin(), ids.end(), op) != ids.end();
  };
  EXPECT_TRUE(hosts(a[2], early));
  EXPECT_FALSE(hosts(across, early));
  EXPECT_TRUE(hosts(u[1], late));
  {
    ReadOpen<TDbOpening> w(early), d(late);
    EXPECT_EQ(w->GetWallId(), a[2]);
    EXPECT_EQ(d->GetWallId(), u[1]);
    EXPECT_DOUBLE_EQ(d->GetInsertPoint().x, 2000.0);
    EXPECT_DOUBLE_EQ(d->GetInsertPoint().y, 1500.0);
  }

  // Links: each end at a cut names a piece of the cutting wall that the end touches; the stem's
  // foot names the piece of `across` it stands on; the lone wall stays unlinked.
  const auto link = [](AcDbObjectId id, int end) {
    ReadOpen<TDbWall> w(id);
    return w->GetLinkId(end);
  };
  const auto isOneOf = [](AcDbObjectId id, const std::vector<AcDbObjectId>& ids) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  };
  EXPECT_TRUE(isOneOf(link(a[0], 1), u));
  EXPECT_TRUE(isOneOf(link(a[1], 0), u));
  EXPECT_EQ(link(a[1], 1), stem);
  EXPECT_EQ(link(a[2], 0), stem);
  EXPECT_TRUE(isOneOf(link(u[0], 1), {a[0], a[1]}));
  EXPECT_TRUE(isOneOf(link(u[1], 0), {a[0], a[1]}));
  EXPECT_TRUE(isOneOf(link(stem, 0), {a[1], a[2]}));
  EXPECT_FALSE(link(apart, 0).isValid());
  EXPECT_FALSE(link(apart, 1).isValid());

  // A room between upright, stem and across names the pieces on its outline only, on their sides:
  // the room lies left of `across` (drawn eastwards), right of `upright` and left of `stem`
  // (drawn northwards).
  const AcDbObjectId room = b.AddSpace(MakeRectPoly(2000, 0, 2000, 3000), "房间", 0, 3000, {across, upright, stem});
  {
    ReadOpen<TDbSpace> sp(room);
    EXPECT_EQ(sp->GetWallIds(), (std::vector<AcDbObjectId>{a[1], u[1], stem}));
  }
  ReadOpen<TDbWall> bottom(a[1]), west(u[1]), east(stem);
  EXPECT_EQ(bottom->GetLeftSpace(), room);
  EXPECT_FALSE(bottom->GetRightSpace().isValid());
  EXPECT_EQ(west->GetRightSpace(), room);
  EXPECT_EQ(east->GetLeftSpace(), room);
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
