// OpenTypeRecordsTest.cpp - the data side of the opening-type table on drawings made with the
// building builder: which objects become which glazing type, the tallies, representative areas,
// label order and warnings, the defaults and stored types, and the commit to the working set and
// the drawing.
#include "OpenTypeFixture.h"

#include "openings/COpenTypeGrid.h"
#include "openings/OpeningCollection.h"

#include "options/project/OptionsTestSupport.h"

#include "app/CurWorkSet.h"
#include "model/SEOpening.h"
#include "records/CPrDoor.h"
#include "settings/COpeningType.h"

#include "draftkernel/TDbOpening.h"
#include "draftkernel/TDbWall.h"
#include "ui/CMenu.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/FileIO.h"

#include "core/library/LibraryTestUtil.h"
#include "library/RoomUsageMap.h"
#include "records/CPrRoom.h"
#include "records/CPrRoomType.h"
#include "records/CRoomTypeList.h"
#include "records/CWorkSetRoomTypes.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <stdlib.h>

// The tests of this file and the names they take from their suite's namespace.
namespace OpenTypeRecordsCases {

using namespace openingtest;

namespace {

struct SFound {
  int slot = -1;
  const SOpenTypeRecord* record = nullptr;
};

// The record of a label among all slots (the first one).
SFound Find(const COpenTypeGrid& grid, const std::string& label) {
  for (int slot = 0; slot < kOpenTypeSlots; ++slot)
    for (const auto& r : grid.Records(slot))
      if (r->label == label)
        return {slot, r.get()};
  return {};
}

// The row of a label; -1 when none.
int RowOf(const COpenTypeGrid& grid, const std::string& label) {
  for (int i = 0; i < grid.GetRowCount(); ++i)
    if (grid.GetCellText(i, COpenTypeGrid::kColLabel) == label)
      return i;
  return -1;
}

} // namespace

// The wall rules with ordinary rooms and the outside, and door types 0 to 5 on each: the glazing
// type of the window and of each door, or none (-1), worked out from the rules by hand.
TEST_F(OpenTypeDrawing, walls_doors_and_windows_go_to_the_glazing_type_of_their_rule) {
  using S = Side;
  const struct {
    const char* name;
    int code;
    Side left, right;
    int window;
    int doors[6];
  } cases[] = {
      {"A", TDbWall::kExterior, S::kRoom, S::kOutside, 0, {6, 5, 6, 8, -1, 7}},
      {"F", TDbWall::kInner, S::kRoom, S::kRoom, -1, {-1, -1, -1, -1, -1, -1}},
      {"K", TDbWall::kBetweenDwellings, S::kRoom, S::kRoom, -1, {-1, -1, -1, -1, -1, -1}},
  };
  double y = 0.0;
  for (const auto& c : cases) {
    const AcDbObjectId wall = Wall(0.0, y, c.code, c.left, c.right);
    Window(wall, 500.0, 600.0, 1500.0, std::string("W") + c.name);
    for (int t = 0; t <= 5; ++t)
      Door(wall, 1400.0 + 750.0 * t, std::string("D") + c.name + std::to_string(t), t);
    y += 10000.0;
  }
  COpenTypeGrid grid;
  grid.CollectRecords();
  for (const auto& c : cases) {
    const SFound w = Find(grid, std::string("W") + c.name);
    EXPECT_EQ(w.record ? w.record->collectedType : -1, c.window) << "window of wall " << c.name;
    for (int t = 0; t <= 5; ++t) {
      const SFound d = Find(grid, std::string("D") + c.name + std::to_string(t));
      EXPECT_EQ(d.record ? d.record->collectedType : -1, c.doors[t]) << "door type " << t << " of wall " << c.name;
      if (d.record) {
        EXPECT_EQ(d.record->switchable, 0);
      }
    }
  }
  ASSERT_NE(Find(grid, "WA").record, nullptr);
  EXPECT_EQ(Find(grid, "WA").record->switchable, 1) << "an ordinary window may become a curtain wall";
}

namespace {

// Names room types of the project (custom, of an office building): a room's usage counts only as
// one of the project's room types.
void AddProjectRoomTypes(TWorkSet& ws, std::initializer_list<const char*> names) {
  CRoomTypeList* list = CWorkSetRoomTypes::Of(&ws);
  ASSERT_NE(list, nullptr);
  for (const char* name : names) {
    auto* rt = new CPrRoomType();
    rt->IsCustom = 1;
    rt->Name = name;
    rt->BldgType = "办公建筑";
    list->Append(rt);
  }
}

} // namespace

// The closed-balcony and stair-room sides of the wall rules, worked out from the rules by hand:
// a closed balcony against the outside (its outer windows), against a room (the partition: windows
// between balcony and room, doors to the balcony), a stair room against a room across a wall
// between dwellings (unit doors) and against the outside (external doors), a corner window of a
// closed balcony. A door type of its own wins over the sides only where its rule comes first.
TEST_F(OpenTypeDrawing, closed_balcony_and_stair_room_sides_follow_their_rules) {
  AddProjectRoomTypes(m_ws, {"封闭阳台", "楼梯间"});
  using S = Side;
  using T = COpeningType;
  const struct {
    const char* name;
    int code;
    Side left, right;
    int window;
    int doors[6];
  } cases[] = {
      {"B", TDbWall::kExterior, S::kClosedBalcony, S::kOutside, T::GT_BALC_OUTER_WIN, {6, 5, 6, 8, -1, 7}},
      {"G", TDbWall::kInner, S::kClosedBalcony, S::kRoom, T::GT_BALC_INNER_WIN, {7, 5, 7, 7, 7, 7}},
      {"H", TDbWall::kInner, S::kRoom, S::kClosedBalcony, T::GT_BALC_INNER_WIN, {7, 5, 7, 7, 7, 7}},
      {"L", TDbWall::kBetweenDwellings, S::kStair, S::kRoom, T::GT_WINDOW, {8, 5, 8, 8, 8, 7}},
      {"M", TDbWall::kExterior, S::kStair, S::kOutside, T::GT_WINDOW, {5, 5, 5, 5, 5, 5}},
      // Two stair rooms: neither side is an ordinary room, so only the door types count.
      {"N", TDbWall::kBetweenDwellings, S::kStair, S::kStair, T::GT_WINDOW, {6, 5, 6, 8, -1, 7}},
      // A wall between dwellings without a stair room and an inner wall without a closed balcony
      // are not collected at all.
      {"P", TDbWall::kBetweenDwellings, S::kClosedBalcony, S::kRoom, -1, {-1, -1, -1, -1, -1, -1}},
      {"Q", TDbWall::kInner, S::kStair, S::kRoom, -1, {-1, -1, -1, -1, -1, -1}},
  };
  double y = 0.0;
  for (const auto& c : cases) {
    const AcDbObjectId wall = Wall(0.0, y, c.code, c.left, c.right);
    Window(wall, 500.0, 600.0, 1500.0, std::string("W") + c.name);
    for (int t = 0; t <= 5; ++t)
      Door(wall, 1400.0 + 750.0 * t, std::string("D") + c.name + std::to_string(t), t);
    y += 10000.0;
  }
  // A corner window at the corner of a closed balcony: the balcony's outer window.
  const AcDbObjectId south = Wall(0.0, y, TDbWall::kExterior, S::kClosedBalcony, S::kOutside);
  const AcDbObjectId east = Builder().AddWall(XPoint(6000, y), XPoint(6000, y + 3000), TDbWall::kExterior, 3000, 240, 1);
  Builder().AddCornerWindow(south, east, XPoint(6000, y), 900, 600, 1500, 900, "ZJB1");

  COpenTypeGrid grid;
  grid.CollectRecords();
  for (const auto& c : cases) {
    const SFound w = Find(grid, std::string("W") + c.name);
    EXPECT_EQ(w.record ? w.record->collectedType : -1, c.window) << "window of wall " << c.name;
    if (w.record) {
      EXPECT_EQ(w.record->switchable, c.window == T::GT_WINDOW ? 1 : 0) << "window of wall " << c.name;
    }
    for (int t = 0; t <= 5; ++t) {
      const SFound d = Find(grid, std::string("D") + c.name + std::to_string(t));
      EXPECT_EQ(d.record ? d.record->collectedType : -1, c.doors[t]) << "door type " << t << " of wall " << c.name;
    }
  }
  const SFound corner = Find(grid, "ZJB1");
  ASSERT_NE(corner.record, nullptr);
  EXPECT_EQ(corner.record->collectedType, T::GT_BALC_OUTER_WIN);
  EXPECT_EQ(corner.record->switchable, 0);
}

namespace {

// The installation's usage table "SYS\RoomType.dbf" (old usage, show name) in a root of its own
// while it lives; the usage map is read afresh on both ends.
class ScopedUsageTable {
public:
  explicit ScopedUsageTable(const std::vector<std::pair<std::string, std::string>>& usages)
      : m_previousRoot(g_sAppRoot) {
    std::string tmpl = GetTempFolder() + "usages-XXXXXX";
    m_dir = mkdtemp(tmpl.data()) ? tmpl : std::string();
    std::vector<TableRow> rows;
    for (const auto& [old, shown] : usages)
      rows.push_back({{"rk_type", old}, {"type_name", shown}, {"bd_type", "公共建筑"}, {"show_name", shown}});
    const std::string table = MakeTable({"rk_type", "type_name", "bd_type", "show_name"}, rows);
    std::filesystem::create_directories(m_dir + "/SYS");
    if (!table.empty()) {
      std::filesystem::copy_file(table, m_dir + "/SYS/RoomType.dbf");
      std::filesystem::remove(table);
    }
    SetAppRoot(m_dir);
    UnloadUsageMap();
  }
  ~ScopedUsageTable() {
    g_sAppRoot = m_previousRoot;
    UnloadUsageMap();
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
  }
  ScopedUsageTable(const ScopedUsageTable&) = delete;
  ScopedUsageTable& operator=(const ScopedUsageTable&) = delete;
  bool Ready() const { return std::filesystem::exists(m_dir + "/SYS/RoomType.dbf"); }

private:
  std::string m_previousRoot;
  std::string m_dir;
};

// Gives the space on one side of a wall a stored usage; the wall keeps its position code.
void SetSideUsage(AcDbObjectId wallId, bool left, const std::string& usage) {
  AcDbEntity* e = nullptr;
  ASSERT_EQ(acdbOpenObject(e, wallId, AcDb::kForRead), Acad::eOk);
  const int code = TDbWall::cast(e)->GetCatalog();
  const AcDbObjectId space = left ? TDbWall::cast(e)->GetLeftSpace() : TDbWall::cast(e)->GetRightSpace();
  e->close();
  ASSERT_EQ(acdbOpenObject(e, space, AcDb::kForWrite), Acad::eOk);
  CPrRoom::SetUsing(e, usage);
  e->close();
  ASSERT_EQ(acdbOpenObject(e, wallId, AcDb::kForWrite), Acad::eOk);
  TDbWall::cast(e)->SetCatalog(code);
  e->close();
}

} // namespace

// Rooms are told by the names their stored usages show under the installation's usage table: old
// usages shown as "封闭阳台" and "楼梯间" count as a closed balcony and a stair room.
TEST_F(OpenTypeDrawing, the_sides_are_told_by_the_usages_the_installation_table_shows) {
  auto table = std::make_unique<ScopedUsageTable>(std::vector<std::pair<std::string, std::string>>{
      {"阳台A", "封闭阳台"}, {"交通核", "楼梯间"}});
  ASSERT_TRUE(table->Ready());
  AddProjectRoomTypes(m_ws, {"封闭阳台", "楼梯间"});
  const AcDbObjectId balcony = Wall(0.0, 0.0, TDbWall::kExterior, Side::kRoom, Side::kOutside);
  SetSideUsage(balcony, true, "阳台A");
  Window(balcony, 500.0, 600.0, 1500.0, "WB");
  const AcDbObjectId stair = Wall(0.0, 10000.0, TDbWall::kBetweenDwellings, Side::kRoom, Side::kRoom);
  SetSideUsage(stair, true, "交通核");
  Door(stair, 1400.0, "DS", 0);

  COpenTypeGrid grid;
  grid.CollectRecords();
  const SFound wb = Find(grid, "WB"), ds = Find(grid, "DS");
  ASSERT_NE(wb.record, nullptr);
  EXPECT_EQ(wb.record->collectedType, COpeningType::GT_BALC_OUTER_WIN);
  ASSERT_NE(ds.record, nullptr) << "a wall between dwellings beside a stair room is collected";
  EXPECT_EQ(ds.record->collectedType, COpeningType::GT_UNIT_DOOR);
  // Without the table the stored usages name neither.
  table.reset();
  COpenTypeGrid plain;
  plain.CollectRecords();
  ASSERT_NE(Find(plain, "WB").record, nullptr);
  EXPECT_EQ(Find(plain, "WB").record->collectedType, COpeningType::GT_WINDOW);
  EXPECT_EQ(Find(plain, "DS").record, nullptr) << "no stair room: the wall between dwellings is left out";
}

// Curtain walls (a wall of its own or a flagged window), a window marked not switchable, combined
// openings counted as windows and a double door as a door; a corner window with the orientations of
// its two walls; a skylight outline and a skylight object of one label in one record.
TEST_F(OpenTypeDrawing, curtain_walls_corner_windows_and_skylights) {
  const AcDbObjectId wall = Wall(0.0, 0.0, TDbWall::kExterior, Side::kRoom, Side::kOutside);
  const AcDbObjectId curtainWin = Window(wall, 500.0, 600.0, 1500.0, "CW");
  SetCurtain(curtainWin, 1);
  const AcDbObjectId fixed = Window(wall, 1500.0, 600.0, 1500.0, "NS");
  WithWrite(fixed, [](AcDbEntity* e) { TDbOpening::cast(e)->SetNotSwitchable(true); });
  Window(wall, 2500.0, 600.0, 1500.0, "K6", TDbOpening::kDoorWithWindow);
  const AcDbObjectId twin = Window(wall, 3500.0, 1200.0, 2100.0, "K7", TDbOpening::kDoorWindow);
  WithWrite(twin, [](AcDbEntity* e) { CPrDoor::SetDoorType(e, 1); });

  const AcDbObjectId glass = Wall(0.0, 10000.0, TDbWall::kExterior, Side::kRoom, Side::kOutside);
  WithWrite(glass, [](AcDbEntity* e) {
    TDbWall::cast(e)->SetUseType(TDbWall::kCurtainWall);
    TDbWall::cast(e)->SetLabelText("MQ1");
  });

  // A corner window at the south-east corner of a room: the south wall faces south, the east wall
  // east.
  const AcDbObjectId south = Builder().AddWall(XPoint(0, -20000), XPoint(6000, -20000), TDbWall::kExterior, 3000, 240, 1);
  const AcDbObjectId east = Builder().AddWall(XPoint(6000, -20000), XPoint(6000, -14000), TDbWall::kExterior, 3000, 240, 1);
  Builder().AddCornerWindow(south, east, XPoint(6000, -20000), 900, 600, 1500, 900, "ZJC1");

  Builder().AddSkylightOutline(MakeRectPoly(20000, 0, 2000, 1000), "TC1");
  Builder().AddSkylight(MakeRectPoly(30000, 0, 1000, 1000), "TC1");

  COpenTypeGrid grid;
  grid.CollectRecords();
  const struct {
    const char* label;
    int type;
    int switchable;
  } expected[] = {{"CW", 2, 1}, {"NS", 0, 0}, {"K6", 0, 1}, {"K7", 5, 0}, {"MQ1", 2, 0}, {"ZJC1", 0, 1}, {"TC1", 3, 0}};
  for (const auto& e : expected) {
    const SFound f = Find(grid, e.label);
    ASSERT_NE(f.record, nullptr) << e.label;
    EXPECT_EQ(f.record->collectedType, e.type) << e.label;
    EXPECT_EQ(f.record->switchable, e.switchable) << e.label;
  }
  const SOpenTypeRecord& mq = *Find(grid, "MQ1").record;
  ASSERT_EQ(mq.areas.size(), 1u);
  EXPECT_NEAR(mq.areas[0].area, 6.0 * 3.0, 1e-9) << "the wall's whole face";

  const SOpenTypeRecord& corner = *Find(grid, "ZJC1").record;
  ASSERT_EQ(corner.areas.size(), 1u);
  EXPECT_NEAR(corner.areas[0].area, (0.9 + 0.6) * 1.5, 1e-9);
  std::vector<int> walls;
  for (AcDbObjectId id : {south, east}) {
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForRead), Acad::eOk);
    walls.push_back(GetQelWallOri(*TDbWall::cast(e)));
    e->close();
  }
  EXPECT_NE(walls[0], walls[1]);
  EXPECT_EQ(corner.orients, walls) << "the corner window faces both ways";

  const SOpenTypeRecord& sky = *Find(grid, "TC1").record;
  ASSERT_EQ(sky.areas.size(), 2u) << "the outline and the object in one record";
  EXPECT_NEAR(sky.areas[0].area, 2.0, 1e-9);
  EXPECT_NEAR(sky.areas[1].area, 1.0, 1e-9);
  EXPECT_EQ(sky.orients, std::vector<int>{4});
}

// The area tally counts areas within 0.00001 m² as one; the representative area is the most
// frequent, the earlier on a tie; a warning line per record whose objects differ, in glazing-type
// order, the area written as "%g" writes it; labels sorted by 16-bit code units.
TEST_F(OpenTypeDrawing, representative_areas_warnings_and_label_order) {
  const AcDbObjectId wall = Wall(0.0, 0.0, TDbWall::kExterior, Side::kRoom, Side::kOutside);
  Window(wall, 500.0, 1200.0, 1500.0, "C1");  // 1.8 m²
  Window(wall, 2000.0, 1200.0, 1500.0, "C1"); // 1.8 m²
  Window(wall, 3500.0, 1600.0, 1500.0, "C1"); // 2.4 m²
  Window(wall, 5000.0, 1200.0, 1500.0, "C2"); // 1.8 m², then 2.4 m²: a tie
  Window(wall, 5500.0, 1600.0, 1500.0, "C2");
  Window(wall, 1000.0, 1000.0, 1000.0, "");   // unlabelled: 1 m², then 1.000005 m² (the same)
  Window(wall, 1000.0, 1000.0, 1000.005, "");
  Door(wall, 2500.0, "M1", 3); // unit doors: 0.6 x 2.1 and 0.6 x 2.1 x 2
  const AcDbObjectId wide = Door(wall, 4000.0, "M1", 3);
  WithWrite(wide, [](AcDbEntity* e) { TDbOpening::cast(e)->SetWidth(1200.0); });
  // Ordered by UTF-16 code units: U+1F600 is a surrogate pair (0xD83D ...) and comes before
  // U+FF23, whereas its UTF-8 bytes (F0 ...) would put it after (EF ...).
  Window(wall, 300.0, 600.0, 600.0, "Ｃ9");
  Window(wall, 400.0, 600.0, 600.0, "\xF0\x9F\x98\x80");
  COpenTypeGrid grid;
  grid.LoadFromDrawing();

  EXPECT_NEAR(Find(grid, "C1").record->area, 1.8, 1e-9);
  EXPECT_NEAR(Find(grid, "C2").record->area, 1.8, 1e-9) << "the earlier entry wins a tie";
  EXPECT_EQ(Find(grid, "").record->areas.size(), 1u) << "areas within 0.00001 m² are one";
  EXPECT_NEAR(Find(grid, "M1").record->area, 0.6 * 2.1, 1e-9);
  EXPECT_EQ(grid.GetWarnings(), "编号为 \"C1\" 的多个普通外窗对象有不同面积，程序按 1.8 计算！\n"
                                "编号为 \"C2\" 的多个普通外窗对象有不同面积，程序按 1.8 计算！\n"
                                "编号为 \"M1\" 的多个户门对象有不同面积，程序按 1.26 计算！");
  std::vector<std::string> windows;
  for (const auto& r : grid.Records(COpeningType::GT_WINDOW))
    windows.push_back(r->label);
  EXPECT_EQ(windows, (std::vector<std::string>{"", "C1", "C2", "\xF0\x9F\x98\x80", "Ｃ9"}));
}

TEST_F(OpenTypeDrawing, an_unlabelled_record_of_different_areas_is_warned_without_a_label) {
  const AcDbObjectId wall = Wall(0.0, 0.0, TDbWall::kExterior, Side::kRoom, Side::kOutside);
  Window(wall, 500.0, 1200.0, 1500.0, " ");
  Window(wall, 2000.0, 1600.0, 1500.0, " ");
  COpenTypeGrid grid;
  grid.LoadFromDrawing();
  EXPECT_EQ(grid.GetWarnings(), "没有编号的多个普通外窗对象有不同面积，程序按 1.8 计算！");
}

// Defaults by glazing type, stored types copied over them, the openable length following the ratio,
// and the rows: a stored 1.2 x 1 x 80% type of ratio 0.48 stays as it is on a 2 m² record and gets
// the length 1.44 on a 2.4 m² one.
TEST_F(OpenTypeDrawing, defaults_and_stored_types_fill_the_rows) {
  const AcDbObjectId wall = Wall(0.0, 0.0, TDbWall::kExterior, Side::kRoom, Side::kOutside);
  Window(wall, 500.0, 1000.0, 2000.0, "S2");  // 2 m²
  Window(wall, 1500.0, 1200.0, 2000.0, "S24"); // 2.4 m²
  Window(wall, 2500.0, 1000.0, 1000.0, "N1");  // no stored type
  Window(wall, 3000.0, 1000.0, 1000.0, "Z0");  // a stored width of 0 with a length
  Door(wall, 4000.0, "M1", 1);                 // stored door ratio below 0.01
  for (const char* label : {"S2", "S24"}) {
    auto* t = new COpeningType();
    t->SetLabel(label);
    t->SetOpenRatio(0.48);
    t->SetOpenLen(1.2);
    t->SetOpenWidth(1.0);
    t->SetFrameEffect(1);
    t->SetGapLen("2*W+3*H");
    m_ws.m_openingTypes.Append(t);
  }
  auto* zero = new COpeningType();
  zero->SetLabel("Z0");
  zero->SetOpenLen(1.2);
  zero->SetOpenWidth(0.0);
  m_ws.m_openingTypes.Append(zero);
  auto* door = new COpeningType();
  door->SetLabel("M1");
  door->SetGlazType(COpeningType::GT_EXT_DOOR);
  door->SetOpenRatio(0.005);
  m_ws.m_openingTypes.Append(door);

  COpenTypeGrid grid;
  grid.LoadFromDrawing();
  const auto row = [&](const char* label) {
    const int r = RowOf(grid, label);
    std::vector<std::string> texts;
    for (int c = 0; c < COpenTypeGrid::kColumnCount; ++c)
      texts.push_back(grid.GetCellText(r, c));
    return texts;
  };
  // The stored type's air flows give its grade.
  const std::string storedGrade = std::to_string(COpeningType().GetSealLevel());
  EXPECT_EQ(row("S2"), (std::vector<std::string>{"S2", "0.480", "1.2", "1", "铝合金框80%", storedGrade, "0", "2*W+3*H",
                                                 "普通外窗", "[默认]外窗甲"}));
  EXPECT_EQ(row("S24")[COpenTypeGrid::kColLength], "1.44");
  EXPECT_NEAR(Find(grid, "S24").record->values.GetOpenLen(), 1.44, 1e-12);
  // Without a stored type: ratio 0.3, the openable area over a count of 1, the default grade.
  EXPECT_EQ(row("N1"), (std::vector<std::string>{"N1", "0.300", "0.3", "1", "实际开启100%", "4", "0", "0", "普通外窗",
                                                 "[默认]外窗甲"}));
  // A width of 0 would divide by zero: the length stays as stored.
  EXPECT_EQ(row("Z0")[COpenTypeGrid::kColLength], "1.2");
  EXPECT_EQ(row("Z0")[COpenTypeGrid::kColWidth], "0");
  EXPECT_EQ(row("M1")[COpenTypeGrid::kColRatio], "1.000") << "a door's ratio below 0.01 becomes 1";
  EXPECT_EQ(row("M1")[COpenTypeGrid::kColType], "外门");
}

// A stored openable length is kept while its openable area (length × width × frame scale) is within
// 0.001 m² of ratio × area, and recomputed from the ratio beyond: 2 m² at 0.48 is 0.96 m²; 1 m wide
// with the 80 % frame, 1.198875 m gives 0.9591 m² (0.0009 off) and 1.198625 m gives 0.9589 m²
// (0.0011 off).
TEST_F(OpenTypeDrawing, a_stored_length_within_a_thousandth_of_a_square_metre_is_kept) {
  const AcDbObjectId wall = Wall(0.0, 0.0, TDbWall::kExterior, Side::kRoom, Side::kOutside);
  const struct {
    const char* label;
    double stored, expected;
  } cases[] = {{"K9", 1.198875, 1.198875}, {"K11", 1.198625, 1.2}, {"K0", 1.2, 1.2}};
  double x = 500.0;
  for (const auto& c : cases) {
    Window(wall, x, 1000.0, 2000.0, c.label); // 2 m²
    x += 1500.0;
    auto* t = new COpeningType();
    t->SetLabel(c.label);
    t->SetOpenRatio(0.48);
    t->SetOpenLen(c.stored);
    t->SetOpenWidth(1.0);
    t->SetFrameEffect(1);
    m_ws.m_openingTypes.Append(t);
  }
  COpenTypeGrid grid;
  grid.LoadFromDrawing();
  for (const auto& c : cases)
    EXPECT_NEAR(Find(grid, c.label).record->values.GetOpenLen(), c.expected, 1e-12) << c.label;
}

// The eight-grade window scale and the four-grade curtain scale of a standard, the curtain wall's
// default ratio 0 and grade 3.
TEST_F(OpenTypeDrawing, grades_follow_the_standards_scales) {
  const AcDbObjectId wall = Wall(0.0, 0.0, TDbWall::kExterior, Side::kRoom, Side::kOutside);
  Window(wall, 500.0, 1000.0, 1000.0, "C1");
  SetCurtain(Window(wall, 2000.0, 1000.0, 1000.0, "MQ"), 1);
  for (const bool newScales : {false, true}) {
    CVesStdSetting::g_stdSet = CVesStdSetting();
    if (newScales) {
      optionstest::TempFolder root;
      root.WriteCp936("sys/STD/seal.std", "[标准概况]\n外窗气密性标准=1\n幕墙气密性标准=1\n");
      ASSERT_TRUE(CVesStdSetting::g_stdSet.LoadFromFile(root.File("sys/STD/seal.std")));
    }
    COpenTypeGrid grid;
    grid.LoadFromDrawing();
    const int c1 = RowOf(grid, "C1"), mq = RowOf(grid, "MQ");
    EXPECT_EQ(grid.GetCellText(c1, COpenTypeGrid::kColGrade), newScales ? "6" : "4");
    EXPECT_EQ(grid.GetCellText(mq, COpenTypeGrid::kColGrade), "3");
    EXPECT_EQ(grid.GetCellText(mq, COpenTypeGrid::kColRatio), "0.000");
    EXPECT_EQ(SealGradeTexts(false).size(), newScales ? 8u : 5u);
    EXPECT_EQ(SealGradeTexts(true).size(), newScales ? 4u : 5u);
  }
}

// ---- the commit

// One type per label and glazing type; a stored type whose label left the drawing is dropped; the
// row's values, its construction by name and the default construction as 0.
TEST_F(OpenTypeDrawing, the_commit_rewrites_the_types_and_the_objects_constructions) {
  const AcDbObjectId wall = Wall(0.0, 0.0, TDbWall::kExterior, Side::kRoom, Side::kOutside);
  const AcDbObjectId c1 = Window(wall, 500.0, 1000.0, 2000.0, "C1");
  const AcDbObjectId m1 = Door(wall, 2000.0, "M1", 1);
  const AcDbObjectId m1b = Door(wall, 3000.0, "M1", 1);
  SetStruct(m1, StructIdOf("外门", 2));
  auto* old = new COpeningType();
  old->SetLabel("GONE");
  m_ws.m_openingTypes.Append(old);

  COpenTypeGrid grid;
  grid.LoadFromDrawing();
  const int rc = RowOf(grid, "C1"), rm = RowOf(grid, "M1");
  CSGridRow* row = grid.GetRowPtr(rc);
  row->SetText(COpenTypeGrid::kColRatio, "0.25");
  row->SetText(COpenTypeGrid::kColGrade, "");       // grade 0 goes to the seal level as it is
  row->SetText(COpenTypeGrid::kColGap, "2*W+4*H");
  row->SetText(COpenTypeGrid::kColGlassDist, "0.12");
  row->SetText(COpenTypeGrid::kColFrame, "塑钢框70%");
  grid.GetRowPtr(rm)->SetText(COpenTypeGrid::kColStruct, StructNameOf("外门", 1));
  grid.CommitToWorkSet();

  ASSERT_EQ(m_ws.m_openingTypes.Length(), 2) << "GONE left the drawing";
  const COpeningType* tc = m_ws.FindOpeningType("C1", 0);
  ASSERT_NE(tc, nullptr);
  EXPECT_DOUBLE_EQ(tc->GetOpenRatio(), 0.25);
  EXPECT_EQ(tc->GetGapLen(), "2*W+4*H");
  EXPECT_DOUBLE_EQ(tc->GetGlsDistExt(), 0.12);
  EXPECT_EQ(tc->GetFrameEffect(), 2);
  EXPECT_EQ(tc->GetStoredStructId(), 0) << "the default construction";
  COpeningType grade0;
  grade0.SetSealLevel(0);
  EXPECT_DOUBLE_EQ(tc->GetFlowPerLen(), grade0.GetFlowPerLen());
  const COpeningType* tm = m_ws.FindOpeningType("M1", COpeningType::GT_EXT_DOOR);
  ASSERT_NE(tm, nullptr);
  EXPECT_EQ(tm->GetStoredStructId(), StructIdOf("外门", 1));
  EXPECT_EQ(GetStruct(m1), StructIdOf("外门", 1)) << "the row's construction goes to every door";
  EXPECT_EQ(GetStruct(m1b), StructIdOf("外门", 1));
  EXPECT_EQ(GetStruct(c1), -1) << "the default construction is written as none";
}

// A stored type of a label no row lists stays, as stored, while an object of the drawing carries
// the label (a dormer's window, a window of an inner wall the table leaves out); one whose label left
// the drawing goes.
TEST_F(OpenTypeDrawing, the_commit_keeps_the_stored_types_of_labels_the_drawing_still_carries) {
  const AcDbObjectId wall = Wall(0.0, 0.0, TDbWall::kExterior, Side::kRoom, Side::kOutside);
  Window(wall, 500.0, 1000.0, 2000.0, "C1");
  const AcDbObjectId inner = Wall(0.0, 8000.0, TDbWall::kInner, Side::kRoom, Side::kRoom);
  Window(inner, 500.0, 1000.0, 1000.0, "NC");
  Builder().AddDormer(XPoint(3000.0, 3000.0, 3000.0), XPoint(0.0, 1.0, 0.0), "LHC1", 0.5);
  const struct {
    const char* label;
    bool kept;
  } cases[] = {{"LHC1", true}, {"NC", true}, {"GONE", false}};
  for (const auto& c : cases) {
    auto* stored = new COpeningType();
    stored->SetLabel(c.label);
    stored->SetOpenRatio(0.3);
    stored->SetStructId(StructIdOf("外窗", 2));
    m_ws.m_openingTypes.Append(stored);
  }

  COpenTypeGrid grid;
  grid.LoadFromDrawing();
  for (const auto& c : cases)
    ASSERT_LT(RowOf(grid, c.label), 0) << c.label << " is not a row";
  grid.GetRowPtr(RowOf(grid, "C1"))->SetText(COpenTypeGrid::kColRatio, "0.5");
  grid.CommitToWorkSet();

  EXPECT_NE(m_ws.FindOpeningType("C1", 0), nullptr);
  for (const auto& c : cases) {
    const COpeningType* t = m_ws.FindOpeningType(c.label, 0);
    EXPECT_EQ(t != nullptr, c.kept) << c.label;
    if (t && c.kept) {
      EXPECT_DOUBLE_EQ(t->GetOpenRatio(), 0.3) << c.label;
      EXPECT_EQ(t->GetStoredStructId(), StructIdOf("外窗", 2)) << c.label;
    }
  }
  EXPECT_EQ(m_ws.m_openingTypes.Length(), 3);
}

TEST_F(OpenTypeDrawing, an_empty_drawing_empties_the_types_and_no_working_set_changes_nothing) {
  auto* old = new COpeningType();
  old->SetLabel("C1");
  m_ws.m_openingTypes.Append(old);
  COpenTypeGrid grid;
  grid.LoadFromDrawing();
  EXPECT_EQ(grid.GetRowCount(), 0);
  grid.CommitToWorkSet();
  EXPECT_EQ(m_ws.m_openingTypes.Length(), 0);

  auto* kept = new COpeningType();
  m_ws.m_openingTypes.Append(kept);
  SetCurWorkSet(nullptr);
  grid.CommitToWorkSet();
  SetCurWorkSet(&m_ws);
  EXPECT_EQ(m_ws.m_openingTypes.Length(), 1);
}

// Windows of one label with different constructions show an empty construction cell; committed as
// it is, each keeps its own (the type gets the default); a construction chosen goes to all.
TEST_F(OpenTypeDrawing, an_untouched_mixed_construction_cell_keeps_the_objects_constructions) {
  const AcDbObjectId wall = Wall(0.0, 0.0, TDbWall::kExterior, Side::kRoom, Side::kOutside);
  const AcDbObjectId a = Window(wall, 500.0, 1000.0, 1000.0, "C1");
  const AcDbObjectId b = Window(wall, 2000.0, 1000.0, 1000.0, "C1");
  SetStruct(a, StructIdOf("外窗", 1));
  SetStruct(b, StructIdOf("外窗", 2));
  {
    COpenTypeGrid grid;
    grid.LoadFromDrawing();
    const int r = RowOf(grid, "C1");
    EXPECT_EQ(grid.GetCellText(r, COpenTypeGrid::kColStruct), "");
    EXPECT_EQ(grid.Records(0)[0]->values.GetStoredStructId(), StructIdOf("外窗", 1)) << "the first id found";
    grid.CommitToWorkSet();
    EXPECT_EQ(GetStruct(a), StructIdOf("外窗", 1));
    EXPECT_EQ(GetStruct(b), StructIdOf("外窗", 2));
    EXPECT_EQ(m_ws.FindOpeningType("C1", 0)->GetStoredStructId(), 0);
  }
  {
    COpenTypeGrid grid;
    grid.LoadFromDrawing();
    grid.GetRowPtr(RowOf(grid, "C1"))->SetText(COpenTypeGrid::kColStruct, StructNameOf("外窗", 2));
    grid.CommitToWorkSet();
    EXPECT_EQ(GetStruct(a), StructIdOf("外窗", 2));
    EXPECT_EQ(GetStruct(b), StructIdOf("外窗", 2));
  }
}

// The context menu switches a window row to a curtain wall; the commit flags its objects and stores
// one type for the two rows that now share label and type. A standard without the alias of
// "封闭阳台门" shows the key, which reads back as glazing type 100.
TEST_F(OpenTypeDrawing, switches_and_unaliased_types_at_the_commit) {
  const AcDbObjectId wall = Wall(0.0, 0.0, TDbWall::kExterior, Side::kRoom, Side::kOutside);
  const AcDbObjectId win = Window(wall, 500.0, 1000.0, 1000.0, "C5");
  SetCurtain(Window(wall, 2000.0, 1000.0, 1000.0, "C5"), 1);
  Door(wall, 3000.0, "BM", 5);
  CVesStdSetting::g_stdSet = CVesStdSetting(); // no aliases
  COpenTypeGrid grid;
  grid.LoadFromDrawing();
  const int r = RowOf(grid, "C5"); // the ordinary window comes first (type 0)
  ASSERT_EQ(grid.GetCellText(r, COpenTypeGrid::kColType), "普通外窗");
  grid.SelectRow(r);
  CPopupMenuRecorder menus({COpenTypeGrid::kCmdSwitchCurtain});
  grid.ShowContextMenu(0, 0);
  ASSERT_EQ(menus.Calls().size(), 1u);
  EXPECT_EQ(menus.Calls()[0].texts, std::vector<std::string>{"窗改幕墙"});
  EXPECT_EQ(grid.GetCellText(r, COpenTypeGrid::kColType), "幕墙");
  EXPECT_EQ(grid.GetCellText(r, COpenTypeGrid::kColStruct), "[默认]幕墙甲");
  EXPECT_EQ(grid.GetCellText(RowOf(grid, "BM"), COpenTypeGrid::kColType), "封闭阳台门");

  grid.CommitToWorkSet();
  EXPECT_EQ(GetCurtain(win), 1) << "the switched window is a curtain wall now";
  EXPECT_EQ(m_ws.m_openingTypes.Length(), 2) << "C5 once, as a curtain wall; BM";
  EXPECT_NE(m_ws.FindOpeningType("C5", COpeningType::GT_CURTAIN_WALL), nullptr);
  EXPECT_NE(m_ws.FindOpeningType("BM", COpeningType::GT_OTHER), nullptr);
}

} // namespace OpenTypeRecordsCases
