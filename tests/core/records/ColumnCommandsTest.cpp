// ColumnCommandsTest.cpp - "ZRQZ2" and "ZFQD": walls split at columns in this process (the pieces,
// the copied record, the erased columns and the pick-first selection) and both commands run in
// cadhost on a drawing from the building builder, checked in the saved drawing.
#include "records/CPrWall.h"
#include "records/ColumnCommands.h"

#include "core/records/RecordTestUtil.h"
#include "platform/draftkernel/RunCommand.h"

#include "base/AdsOut.h"
#include "base/FileIO.h"
#include "buildings/BuildingBuilder.h"
#include "cad/AcutResbuf.h"
#include "cad/EdResponder.h"
#include "cad/EdScriptResponder.h"
#include "cad/EdSelection.h"
#include "draftkernel/PickSet.h"
#include "draftkernel/StdLayers.h"
#include "draftkernel/TDbColumn.h"
#include "draftkernel/TDbWall.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <tuple>

namespace {

namespace fs = std::filesystem;

// The drawing: wall A (0,0)-(6000,0) through column C1 (2800..3200 by -200..200), which lists it;
// column C2 with no wall; wall B (20100,0)-(20500,0) wholly inside column C3, which lists it, its
// two end columns being C3; wall E (0,5000)-(6000,5000) at no column. A carries border kind 6.
struct SColumnDrawing {
  AcDbObjectId a, b, e, c1, c2, c3;
};

SColumnDrawing BuildColumns(AcDbDatabase& db) {
  BuildingBuilder builder(db);
  SColumnDrawing d;
  d.a = builder.AddWall(XPoint(0, 0), XPoint(6000, 0), TDbWall::kInner);
  d.b = builder.AddWall(XPoint(20100, 0), XPoint(20500, 0), TDbWall::kInner);
  d.e = builder.AddWall(XPoint(0, 5000), XPoint(6000, 5000), TDbWall::kInner);
  d.c1 = builder.AddColumn(MakeRectPoly(2800, -200, 400, 400));
  d.c2 = builder.AddColumn(MakeRectPoly(10000, 10000, 400, 400));
  d.c3 = builder.AddColumn(MakeRectPoly(20000, -300, 600, 600));
  auto withColumn = [](AcDbObjectId id, auto f) {
    TDbColumn* c = nullptr;
    if (acdbOpenObject(c, id, AcDb::kForWrite) == Acad::eOk) {
      f(c);
      c->close();
    }
  };
  withColumn(d.c1, [&](TDbColumn* c) { c->SetWallIds({d.a}); });
  withColumn(d.c3, [&](TDbColumn* c) { c->SetWallIds({d.b}); });
  TDbWall* w = nullptr;
  if (acdbOpenObject(w, d.b, AcDb::kForWrite) == Acad::eOk) {
    w->SetColumns(d.c3, d.c3);
    w->close();
  }
  if (acdbOpenObject(w, d.a, AcDb::kForWrite) == Acad::eOk) {
    CPrWall::SetBorderType(w, 6);
    w->close();
  }
  return d;
}

// One wall as found: its base line's x range (all walls run along x), y, material and border kind.
using WallRow = std::tuple<double, double, double, int, long>;

std::vector<WallRow> Walls(AcDbDatabase* db) {
  std::vector<AcDbObjectId> ids;
  GetEntityFromDatabase(ids, db);
  std::vector<WallRow> rows;
  for (const AcDbObjectId& id : ids) {
    TDbWall* w = nullptr;
    if (acdbOpenObject(w, id, AcDb::kForRead) != Acad::eOk)
      continue;
    const XPoint s = w->GetStartPoint(), e = w->GetEndPoint();
    rows.emplace_back(std::round(std::min(s.x, e.x)), std::round(std::max(s.x, e.x)), std::round(s.y),
                      w->GetUseType(), CPrWall::GetBorderType(w));
    w->close();
  }
  std::sort(rows.begin(), rows.end());
  return rows;
}

const std::vector<WallRow> kSplitWalls = {
    {0, 2800, 0, TDbWall::kBrick, 6},         {0, 6000, 5000, TDbWall::kBrick, -1},
    {2800, 3200, 0, TDbWall::kConcrete, 6},   {3200, 6000, 0, TDbWall::kBrick, 6},
    {20100, 20500, 0, TDbWall::kConcrete, -1},
};

bool Exists(AcDbObjectId id) {
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk)
    return false;
  e->close();
  return true;
}

class ColumnCommands : public RecordDrawing {
protected:
  void TearDown() override {
    acedSSSetFirst(nullptr, nullptr);
    RecordDrawing::TearDown();
  }
  // The pick-first selection as ids.
  static std::vector<AcDbObjectId> PickFirst() {
    std::vector<AcDbObjectId> ids;
    resbuf* set = nullptr;
    if (acedSSGetFirst(nullptr, &set) != RTNORM || set == nullptr)
      return ids;
    std::int32_t n = 0;
    acedSSLength(set->resval.rlname, &n);
    for (std::int32_t i = 0; i < n; ++i) {
      ads_name e;
      AcDbObjectId id;
      if (acedSSName(set->resval.rlname, i, e) == RTNORM && acdbGetObjectId(id, e) == Acad::eOk)
        ids.push_back(id);
    }
    acedSSFree(set->resval.rlname);
    acutRelRb(set);
    return ids;
  }
};

TEST_F(ColumnCommands, split_at_listed_columns_erases_only_the_columns_used) {
  const SColumnDrawing d = BuildColumns(*db);
  EdScriptResponder script("ALL\n\n");
  EdResponderScope scope(&script);
  AdsOutCapture out;
  SplitWallsAtColumnsCmd();
  EXPECT_EQ(Walls(db), kSplitWalls);
  EXPECT_FALSE(Exists(d.c1));
  EXPECT_TRUE(Exists(d.c2)) << "no wall crosses it";
  EXPECT_FALSE(Exists(d.c3));
  // The concrete pieces are the pick-first selection: B as a whole and A's piece inside C1.
  std::vector<AcDbObjectId> picked = PickFirst();
  ASSERT_EQ(picked.size(), 2u);
  std::vector<double> lengths;
  for (const AcDbObjectId& id : picked)
    WithRead(id, [&](AcDbEntity* e) {
      EXPECT_EQ(TDbWall::cast(e)->GetUseType(), TDbWall::kConcrete);
      lengths.push_back(std::round(TDbWall::cast(e)->GetLength()));
    });
  EXPECT_EQ(lengths, (std::vector<double>{400, 400}));
  EXPECT_TRUE(std::find(picked.begin(), picked.end(), d.b) != picked.end());
}

TEST_F(ColumnCommands, a_cancelled_selection_changes_nothing) {
  const SColumnDrawing d = BuildColumns(*db);
  const std::vector<WallRow> before = Walls(db);
  for (const char* answer : {"^C\n", "\n"}) {
    EdScriptResponder script(answer);
    EdResponderScope scope(&script);
    AdsOutCapture out;
    SplitWallsAtColumnsCmd();
    MarkThermalBridgeColumnsCmd();
  }
  EXPECT_EQ(Walls(db), before);
  EXPECT_TRUE(Exists(d.c1));
  WithRead(d.c1, [](AcDbEntity* e) { EXPECT_FALSE(TDbColumn::cast(e)->IsFortifyColumn()); });
  EXPECT_TRUE(PickFirst().empty());
}

TEST_F(ColumnCommands, a_wall_that_misses_the_outline_is_left_as_it_was) {
  const SColumnDrawing d = BuildColumns(*db);
  PickSet material;
  WithWrite(d.e, [&](AcDbEntity* e) {
    EXPECT_FALSE(SplitWallByColumn(TDbWall::cast(e), MakeRectPoly(2800, -200, 400, 400), material));
  });
  EXPECT_TRUE(material.IsEmpty());
  EXPECT_EQ(Walls(db).size(), 3u);
}

// ---- In cadhost ----

class ColumnCommandsInHost : public ::testing::Test {
protected:
  void SetUp() override {
    m_dir = fs::path(GetTempFolder()) / ("zfqd-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(m_dir);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(m_dir, ec);
  }
  // Runs the script in cadhost with the architecture entities' plug-in (which registers their classes
  // before the drawing is read, as the outside library does in the host) and EnergyModel loaded.
  std::string Run(const std::string& drawing, const std::string& script, int& status) {
    const std::string scriptPath = (m_dir / "run.scr").string();
    EXPECT_TRUE(WriteFileAtomic(scriptPath, script));
    int raw = 0;
    const std::string out = RunCommand("cd '" + m_dir.string() + "' && " + CADHOST_PATH + " --data '" +
                                           VESK_SOURCE_DIR + "/data' --load ArchSampleTools," +
                                           ENERGYMODEL_MODULE + " '" +
                                           drawing + "' --script '" + scriptPath + "' --save </dev/null 2>&1",
                                       raw);
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return out;
  }
  fs::path m_dir;
};

// The columns of a saved drawing, each with its outline's first x, mark and layer.
std::vector<std::tuple<double, bool, std::string>> Columns(AcDbDatabase& db) {
  std::vector<AcDbObjectId> ids;
  GetEntityFromDatabase(ids, &db);
  std::vector<std::tuple<double, bool, std::string>> columns;
  for (const AcDbObjectId& id : ids) {
    TDbColumn* c = nullptr;
    if (acdbOpenObject(c, id, AcDb::kForRead) != Acad::eOk)
      continue;
    columns.emplace_back(c->GetOutline2d()[0].x, c->IsFortifyColumn(), c->layer());
    c->close();
  }
  std::sort(columns.begin(), columns.end());
  return columns;
}

TEST_F(ColumnCommandsInHost, marked_columns_split_their_walls_and_are_erased_when_used) {
  RegisterArchEntities();
  const std::string path = (m_dir / "columns.dwx").string();
  {
    AcDbDatabase db;
    BuildColumns(db);
    ASSERT_EQ(db.saveAs(path.c_str()), Acad::eOk) << db.lastError();
  }
  const std::string layer = LayerKey2Name("节能-热桥柱");
  int status = -1;
  std::string out = Run(path, "ZRQZ2\nALL\n\n", status);
  ASSERT_EQ(status, 0) << out;
  {
    AcDbDatabase db(false);
    ASSERT_EQ(db.readDwgFile(path.c_str()), Acad::eOk) << db.lastError();
    using Column = std::tuple<double, bool, std::string>;
    EXPECT_EQ(Columns(db), (std::vector<Column>{{2800, true, layer}, {10000, true, layer}, {20000, true, layer}}))
        << out;
    EXPECT_EQ(Walls(&db).size(), 3u) << "marking changes no wall";
  }

  // Thermal-bridge columns split every wall their outline meets.
  out = Run(path, "ZFQD\nALL\n\n", status);
  ASSERT_EQ(status, 0) << out;
  AcDbDatabase db(false);
  ASSERT_EQ(db.readDwgFile(path.c_str()), Acad::eOk) << db.lastError();
  EXPECT_EQ(Walls(&db), kSplitWalls) << out;
  using Column = std::tuple<double, bool, std::string>;
  EXPECT_EQ(Columns(db), (std::vector<Column>{{10000, true, layer}})) << "only the column no wall crosses stays";
}

} // namespace
