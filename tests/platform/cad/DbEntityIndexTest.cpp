// DbEntityIndexTest.cpp - selections by place through the drawing's entity index answer what a walk
// over every entity of model space answers, after each way a drawing changes: moves (a write open,
// an upgraded read open), erasing and unerasing, new entities, a block whose insertion follows it, an
// entity open for write while the selection runs, many changes at once (the grid built again) and a
// drawing read over the old one. Each entity is measured once until it changes.
#include "cad/AcDbBlockReference.h"
#include "cad/AcDbBlockTable.h"
#include "cad/AcDbBlockTableRecord.h"
#include "cad/AcDbCircle.h"
#include "cad/AcDbLine.h"
#include "cad/AcDbPolyline.h"
#include "cad/AcDbText.h"
#include "cad/AcGeMatrix3d.h"
#include "cad/AcutResbuf.h"
#include "cad/DbEntityIndex.h"
#include "cad/EdSelection.h"

#include "DbTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using HandleList = std::vector<std::string>;

// A drawing of 12 x 12 short lines and circles on a 1000 grid, a long polyline across all of it, a
// text, and an insertion of a block of one line; the working drawing for the test's scope.
struct GridDrawing {
  AcDbDatabase db;
  ScopedWorkingDatabase working{&db};
  std::vector<AcDbObjectId> grid;
  AcDbObjectId blockLine, insert, longLine, text;

  GridDrawing() {
    for (int i = 0; i < 12; ++i)
      for (int j = 0; j < 12; ++j) {
        const double x = 1000.0 * i, y = 1000.0 * j;
        AcDbEntity* e = (i + j) % 2 ? static_cast<AcDbEntity*>(new AcDbCircle(AcGePoint3d(x, y, 0), AcGeVector3d::kZAxis, 200))
                                    : new AcDbLine(AcGePoint3d(x, y, 0), AcGePoint3d(x + 400, y + 300, 0));
        grid.push_back(AddToModelSpace(db, e));
      }
    auto* pl = new AcDbPolyline();
    pl->addVertexAt(0, AcGePoint2d(-500, 5500));
    pl->addVertexAt(1, AcGePoint2d(11500, 5600));
    longLine = AddToModelSpace(db, pl);
    text = AddToModelSpace(db, new AcDbText(AcGePoint3d(3100, 3100, 0), "房间", AcDbObjectId(), 250.0));

    AcDbBlockTable* bt = nullptr;
    db.getBlockTable(bt, AcDb::kForWrite);
    auto* block = new AcDbBlockTableRecord();
    block->setName("部件");
    AcDbObjectId blockId;
    bt->add(blockId, block);
    auto* inBlock = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(300, 0, 0));
    AcDbObjectId lineId;
    block->appendAcDbEntity(lineId, inBlock);
    inBlock->close();
    block->close();
    bt->close();
    blockLine = lineId;
    insert = AddToModelSpace(db, new AcDbBlockReference(AcGePoint3d(8200, 8200, 0), blockId));
  }
};

std::string HandleText(const AcDbObjectId& id) { return id.handle().ascii(); }

// The oracle: every unerased model-space entity that opens for read, measured now, in handle order.
struct MeasuredEntity {
  AcDbObjectId id;
  AcDbExtents ext;
};
std::vector<MeasuredEntity> MeasureModelSpace(AcDbDatabase& db) {
  std::vector<MeasuredEntity> out;
  AcDbBlockTableRecord* ms = nullptr;
  if (acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForRead) != Acad::eOk)
    return out;
  std::vector<AcDbObjectId> ids = ms->entityIds(false);
  ms->close();
  std::sort(ids.begin(), ids.end(), [](const AcDbObjectId& a, const AcDbObjectId& b) {
    return a.handle().value() < b.handle().value();
  });
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk)
      continue;
    AcDbExtents ext;
    if (e->getGeomExtents(ext) == Acad::eOk)
      out.push_back({id, ext});
    e->close();
  }
  return out;
}

struct SelWindow {
  const char* mode; // "W" or "C"
  double x0, y0, x1, y1;
};

// Windows inside and crossing: one storey-sized, one that cuts the long polyline, one around the
// insertion, one beyond every entity, one point-sized.
const SelWindow kSelWindows[] = {
    {"W", -300, -300, 4500, 4500}, {"C", -300, -300, 4500, 4500}, {"C", 5000, 5400, 5200, 5700},
    {"W", 8000, 8000, 8600, 8300}, {"C", 8100, 8100, 8250, 8250}, {"C", 40000, 40000, 41000, 41000},
    {"C", 3000, 3000, 3000, 3000}, {"W", -1000, -1000, 13000, 13000},
};

HandleList OracleSelection(AcDbDatabase& db, const SelWindow& w) {
  HandleList out;
  for (const MeasuredEntity& m : MeasureModelSpace(db)) {
    const AcGePoint3d lo = m.ext.minPoint(), hi = m.ext.maxPoint();
    const bool inside = lo.x >= w.x0 && hi.x <= w.x1 && lo.y >= w.y0 && hi.y <= w.y1;
    const bool crosses = lo.x <= w.x1 && hi.x >= w.x0 && lo.y <= w.y1 && hi.y >= w.y0;
    if (std::string(w.mode) == "W" ? inside : crosses)
      out.push_back(HandleText(m.id));
  }
  return out;
}

HandleList SelectedHandles(const SelWindow& w) {
  const ads_point a = {w.x0, w.y0, 0}, b = {w.x1, w.y1, 0};
  ads_name ss;
  HandleList out;
  if (acedSSGet(w.mode, a, b, nullptr, ss) != RTNORM)
    return out;
  std::int32_t n = 0;
  acedSSLength(ss, &n);
  for (std::int32_t i = 0; i < n; ++i) {
    ads_name e;
    AcDbObjectId id;
    if (acedSSName(ss, i, e) == RTNORM && acdbGetObjectId(id, e) == Acad::eOk)
      out.push_back(HandleText(id));
  }
  acedSSFree(ss);
  return out;
}

// Every window, and the drawing's extents, as the oracle has them.
void ExpectSameAsOracle(AcDbDatabase& db, const std::string& after) {
  for (const SelWindow& w : kSelWindows)
    EXPECT_EQ(SelectedHandles(w), OracleSelection(db, w)) << after << ": " << w.mode << " " << w.x0 << "," << w.y0 << " " << w.x1
                                          << "," << w.y1;
  double lo[3], hi[3];
  const std::vector<MeasuredEntity> all = MeasureModelSpace(db);
  ASSERT_EQ(EdDrawingExtents(lo, hi), !all.empty()) << after;
  AcDbExtents want;
  for (const MeasuredEntity& m : all)
    want.addExt(m.ext);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(lo[i], want.minPoint()[i]) << after << " axis " << i;
    EXPECT_EQ(hi[i], want.maxPoint()[i]) << after << " axis " << i;
  }
}

void MoveBy(AcDbObjectId id, double dx, double dy) {
  AcDbEntity* e = nullptr;
  ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
  AcGeMatrix3d m;
  m.setToTranslation(AcGeVector3d(dx, dy, 0));
  EXPECT_EQ(e->transformBy(m), Acad::eOk);
  e->close();
}

struct DrawingChange {
  const char* what;
  std::function<void(GridDrawing&)> apply;
};

TEST(DbEntityIndex, selections_by_place_follow_every_change_of_the_drawing) {
  const DrawingChange changes[] = {
      {"nothing yet", [](GridDrawing&) {}},
      {"a line moved far away", [](GridDrawing& d) { MoveBy(d.grid[0], 30000, 30000); }},
      {"a circle moved through an upgraded read open",
       [](GridDrawing& d) {
         AcDbEntity* e = nullptr;
         ASSERT_EQ(acdbOpenObject(e, d.grid[1], AcDb::kForRead), Acad::eOk);
         ASSERT_EQ(e->upgradeOpen(), Acad::eOk);
         AcGeMatrix3d m;
         m.setToTranslation(AcGeVector3d(3000, 3000, 0));
         e->transformBy(m);
         e->close();
       }},
      {"a line erased",
       [](GridDrawing& d) {
         AcDbEntity* e = nullptr;
         ASSERT_EQ(acdbOpenObject(e, d.grid[14], AcDb::kForWrite), Acad::eOk);
         EXPECT_EQ(e->erase(), Acad::eOk);
         e->close();
       }},
      {"the erased line unerased (undo)",
       [](GridDrawing& d) {
         AcDbEntity* e = nullptr;
         ASSERT_EQ(acdbOpenObject(e, d.grid[14], AcDb::kForWrite, true), Acad::eOk);
         EXPECT_EQ(e->erase(false), Acad::eOk);
         e->close();
       }},
      {"the unerased line moved", [](GridDrawing& d) { MoveBy(d.grid[14], -200, 100); }},
      {"a new circle beyond the drawing",
       [](GridDrawing& d) { AddToModelSpace(d.db, new AcDbCircle(AcGePoint3d(40500, 40500, 0), AcGeVector3d::kZAxis, 100)); }},
      {"the block's line made longer (the insertion follows its block)",
       [](GridDrawing& d) {
         AcDbLine* l = nullptr;
         ASSERT_EQ(acdbOpenObject(l, d.blockLine, AcDb::kForWrite), Acad::eOk);
         l->setEndPoint(AcGePoint3d(2000, 0, 0));
         l->close();
       }},
      {"the text changed", [](GridDrawing& d) {
         AcDbText* t = nullptr;
         ASSERT_EQ(acdbOpenObject(t, d.text, AcDb::kForWrite), Acad::eOk);
         t->setTextString("很长的房间名称");
         t->close();
       }},
      {"the long polyline moved off the drawing's middle", [](GridDrawing& d) { MoveBy(d.longLine, 0, 9000); }},
      {"half of the grid moved (the grid is built again)",
       [](GridDrawing& d) {
         for (std::size_t i = 0; i < d.grid.size(); i += 2)
           MoveBy(d.grid[i], 500, -700);
       }},
  };
  GridDrawing d;
  for (const DrawingChange& c : changes) {
    c.apply(d);
    ExpectSameAsOracle(d.db, c.what);
  }
}

TEST(DbEntityIndex, an_entity_open_for_write_is_left_out_as_when_measured_directly_then_back) {
  GridDrawing d;
  const SelWindow w{"C", -300, -300, 4500, 4500};
  const HandleList before = SelectedHandles(w);
  AcDbEntity* e = nullptr;
  ASSERT_EQ(acdbOpenObject(e, d.grid[13], AcDb::kForWrite), Acad::eOk);
  AcGeMatrix3d m;
  m.setToTranslation(AcGeVector3d(100, 0, 0));
  e->transformBy(m);
  HandleList without = before;
  without.erase(std::find(without.begin(), without.end(), HandleText(d.grid[13])));
  EXPECT_EQ(SelectedHandles(w), without);
  e->close();
  EXPECT_EQ(SelectedHandles(w), before);
  ExpectSameAsOracle(d.db, "after the close");
}

TEST(DbEntityIndex, a_drawing_read_over_the_old_one_is_selected_as_read) {
  GridDrawing d;
  ExpectSameAsOracle(d.db, "the first drawing");
  AcDbDatabase other;
  AddToModelSpace(other, new AcDbLine(AcGePoint3d(100, 100, 0), AcGePoint3d(200, 200, 0)));
  AddToModelSpace(other, new AcDbCircle(AcGePoint3d(9000, 9000, 0), AcGeVector3d::kZAxis, 50));
  const std::string path = TempDrawingPath("index-reread.dwx");
  ASSERT_EQ(other.saveAs(path.c_str()), Acad::eOk);
  ASSERT_EQ(d.db.readDwgFile(path.c_str()), Acad::eOk);
  ExpectSameAsOracle(d.db, "the drawing read over it");
  EXPECT_EQ(SelectedHandles({"W", 0, 0, 10000, 10000}).size(), 2u);
}

TEST(DbEntityIndex, each_entity_is_measured_once_until_it_changes) {
  GridDrawing d;
  DbEntityIndex& index = d.db.entityIndex();
  std::vector<DbEntityIndex::Hit> hits;
  index.query(-1e9, -1e9, 1e9, 1e9, hits);
  // The insertion is measured at every query, its extents following its block (the first query
  // measures it twice: building the grid finds out that it cannot be kept).
  const std::uint64_t first = index.measureCount();
  EXPECT_EQ(first, d.grid.size() + 3 + 1);
  for (int i = 0; i < 5; ++i)
    index.query(0, 0, 5000, 5000, hits);
  EXPECT_EQ(index.measureCount(), first + 5);
  MoveBy(d.grid[3], 10, 10);
  index.query(0, 0, 5000, 5000, hits);
  EXPECT_EQ(index.measureCount(), first + 5 + 2) << "the moved line, and the insertion";
  EXPECT_EQ(index.buildCount(), 1);
}

TEST(DbEntityIndex, a_point_picks_the_smallest_entity_there_as_it_lies_now) {
  GridDrawing d;
  // (3150, 3150) lies in the box of the line from (3000, 3000) (400 x 300) and in the text's box
  // from (3100, 3100) (two characters: 400 x 250), which is the smaller.
  std::vector<AcDbObjectId> ids;
  ASSERT_TRUE(EdObjectsOfAnswer("3150,3150", ids));
  ASSERT_EQ(ids.size(), 1u);
  EXPECT_EQ(ids[0], d.text);
  MoveBy(d.text, 20000, 0);
  ids.clear();
  ASSERT_TRUE(EdObjectsOfAnswer("3150,3150", ids));
  ASSERT_EQ(ids.size(), 1u);
  EXPECT_EQ(ids[0], d.grid[3 * 12 + 3]) << "the line is left there once the text moved";
}

} // namespace
