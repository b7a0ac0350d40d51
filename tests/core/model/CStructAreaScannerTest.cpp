// CStructAreaScannerTest.cpp - the construction-area visitor over hand-built storeys: wall columns
// and girder parts, lintels, bay-window boards with their turned orientations and corner flags, the
// protrusion filter, and the construction-use visitor stopping at the first use.
#include "model/CStructAreaScanner.h"

#include "WallFixture.h"

#include "model/CStructIdUsedScanner.h"
#include "model/SEBaywinData.h"
#include "model/SEFloor.h"
#include "model/SEGirderData.h"
#include "model/SESpace.h"
#include "model/SEWindow.h"

#include <gtest/gtest.h>

#include <set>

namespace {

constexpr double kCStructAreaScannerTol = 1e-6;

// Every area of the bench's block is counted this many times (the storey stands for three).
constexpr int kRepeat = 3;

// A storey of a block of three, detailed method (columns and girders are parts of their own).
struct AreaBench : WallBench {
  SESpace* room = nullptr;
  AreaBench() {
    Storey()->SetStoreyCount(kRepeat);
    room = NewSpace(&Building());
    room->SetStorey(Storey());
    Storey()->AddSpace(room);
  }
  double Area(int id, int orient, const std::string& key, double protrude = -1.0, int ext = -1) {
    return Building().CalStructArea(id, orient, key, protrude, ext);
  }
  // An exterior wall 0..len, 3 high, facing south, its room on the left.
  SEWall* ExtWall(double len) {
    SEWall* w = AddWall(0, len, 3.0);
    w->SetLeftSpace(room);
    w->SetOrientType(Vesk::kSouth);
    return w;
  }
  // A window of w x h on the wall, facing like the wall.
  SEWindow* Window(SEWall* wall, double w, double h) {
    SEWindow* win = NewWindow(&Building());
    SetFace(*win, PlanRect(0, 0, w, h));
    win->SetStorey(Storey());
    win->SetHost(wall);
    win->SetOrientType(wall->CalOrientType1());
    wall->AddOpening(win);
    return win;
  }
};

} // namespace

TEST(StructAreaScanner, columns_and_girder_parts_count_with_their_own_constructions) {
  AreaBench b;
  // Wall A: columns at both ends and one in the middle, 0.4 wide each, full storey height.
  SEWall* a = b.ExtWall(6.0);
  a->SetStartColumn(b.AddColumn(0.2, 0, 0.2, 3.0));
  a->SetEndColumn(b.AddColumn(5.8, 0, 0.2, 3.0));
  a->GetMidColumnLst().push_back(b.AddColumn(3.0, 0, 0.2, 3.0));
  for (SEColumn* c : {a->GetStartColumn(), a->GetEndColumn(), a->GetMidColumnLst()[0]})
    c->SetStructureId(21);
  // Wall B: the four girder parts along its 6 m, no columns.
  SEWall* w = b.ExtWall(6.0);
  const double heights[SEWall::kGirderParts] = {0.5, 0.12, 0.2, 0.3};
  for (int p = 0; p < SEWall::kGirderParts; ++p) {
    SetPart(*w, SEWall::GirderPart(p), heights[p]);
    w->GetGirder(SEWall::GirderPart(p))->SetStructureId(22);
  }
  // Wall C: adiabatic, its columns and girders count for nothing.
  SEWall* c = b.ExtWall(6.0);
  c->SetInsulate(true);
  c->SetStartColumn(b.AddColumn(0.2, 0, 0.2, 3.0));
  c->GetStartColumn()->SetStructureId(21);
  SetPart(*c, SEWall::kGirder1, 0.5);
  c->GetGirder1().SetStructureId(22);
  // Wall D: interior, one start column.
  SEWall* d = b.AddWall(0, 6.0, 3.0, SEWall::kCatalogOther);
  d->SetOrientType(Vesk::kSouth);
  d->SetStartColumn(b.AddColumn(0.2, 0, 0.2, 3.0));
  d->GetStartColumn()->SetStructureId(21);

  const double columns = 3 * 0.4 * 3.0;
  const double girders = 6.0 * (0.5 + 0.12 + 0.2 + 0.3);
  const double dColumn = 0.4 * 3.0;
  const struct {
    const char* what;
    int id, orient;
    const char* key;
    int ext;
    double area;
  } cases[] = {
      {"columns by group", -1, -1, "梁柱", -1, kRepeat * (columns + dColumn)},
      {"columns by id", 21, -1, "", -1, kRepeat * (columns + dColumn)},
      // Each girder part has a group of its own.
      {"first girders", -1, -1, "热桥梁", -1, kRepeat * 6.0 * 0.5},
      {"second girders", -1, -1, "热桥板", -1, kRepeat * 6.0 * 0.12},
      {"girder bars", -1, -1, "热桥防火隔离带", -1, kRepeat * 6.0 * 0.2},
      {"girder walls", -1, -1, "外墙防火隔离带", -1, kRepeat * 6.0 * 0.3},
      {"girders by id", 22, -1, "", -1, kRepeat * girders},
      {"columns facing south: exterior only", 21, Vesk::kSouth, "", -1, kRepeat * columns},
      {"interior columns", 21, -1, "", 0, kRepeat * dColumn},
      // The parts and the rest of each wall make up the walls' faces; the adiabatic wall adds nothing.
      {"everything", -1, -1, "", -1, kRepeat * 3 * 6.0 * 3.0},
  };
  for (const auto& t : cases)
    EXPECT_NEAR(b.Area(t.id, t.orient, t.key, -1.0, t.ext), t.area, kCStructAreaScannerTol) << t.what;
}

TEST(StructAreaScanner, lintels_of_the_counted_kind_add_span_times_depth) {
  AreaBench b;
  SEWall* wall = b.ExtWall(6.0);
  SEWindow* counted = b.Window(wall, 1.5, 1.5);
  counted->SetLintel(new SEGirderData("过梁"));
  counted->GetLintel()->SetKind(SEGirderData::kLintel);
  counted->GetLintel()->SetLength(1.9);
  counted->GetLintel()->SetHeight(0.2);
  SEWindow* other = b.Window(wall, 1.0, 1.5);
  other->SetLintel(new SEGirderData("过梁"));
  other->GetLintel()->SetKind(SEGirderData::kWallPart);
  other->GetLintel()->SetLength(1.4);
  other->GetLintel()->SetHeight(0.2);
  SEWindow* adiabatic = b.Window(wall, 1.0, 1.5);
  adiabatic->SetInsulate(true);
  adiabatic->SetLintel(new SEGirderData("过梁"));
  adiabatic->GetLintel()->SetKind(SEGirderData::kLintel);
  adiabatic->GetLintel()->SetLength(1.4);
  adiabatic->GetLintel()->SetHeight(0.2);

  EXPECT_NEAR(b.Area(-1, -1, "过梁"), kRepeat * 1.9 * 0.2, kCStructAreaScannerTol);
  EXPECT_NEAR(b.Area(-1, Vesk::kSouth, "过梁"), kRepeat * 1.9 * 0.2, kCStructAreaScannerTol) << "the lintel faces as its opening";
  EXPECT_NEAR(b.Area(-1, Vesk::kNorth, "过梁"), 0.0, kCStructAreaScannerTol);
}

namespace {
// A bay window of 1.8 x 1.5 standing `depth` out of a south wall: boards of depth x 1.8, side
// panels of depth x 1.5 (the data the window set-up derives from the drawing's bay outline).
struct CStructAreaScannerBayBench : AreaBench {
  static constexpr double kW = 1.8, kH = 1.5;
  SEWindow* win = nullptr;
  SEBaywinData* bay = nullptr;
  explicit CStructAreaScannerBayBench(double depth, int left = SEBaywinData::kPanel, int right = SEBaywinData::kPanel) {
    SEWall* wall = ExtWall(6.0);
    win = Window(wall, kW, kH);
    win->SetStructureId(30);
    bay = new SEBaywinData;
    bay->SetDepth(depth);
    bay->SetLeftCorn(left);
    bay->SetRightCorn(right);
    const double front = kW * kH, board = depth * kW, side = depth * kH;
    bay->SetCurve(2 * depth + kW, board);
    bay->SetAdded(board * kH / front, (front + 2 * board + 2 * side) / front);
    win->SetBaywin(bay);
    bay->GetTopSlab().SetStructureId(31);
    bay->GetBotSlab().SetStructureId(32);
    bay->GetSideSlab().SetStructureId(33);
  }
};
} // namespace

TEST(StructAreaScanner, a_south_bay_window_adds_its_boards_up_down_east_and_west) {
  CStructAreaScannerBayBench b(0.6);
  const double board = 0.6 * CStructAreaScannerBayBench::kW, side = 0.6 * CStructAreaScannerBayBench::kH, glass = CStructAreaScannerBayBench::kW * CStructAreaScannerBayBench::kH;
  const struct {
    const char* what;
    int id, orient;
    double area;
  } cases[] = {
      {"top board, up", 31, Vesk::kUp, board},
      {"top board is not down", 31, Vesk::kDown, 0.0},
      {"bottom board, down", 32, Vesk::kDown, board},
      {"left side east", 33, Vesk::kEast, side},
      {"right side west", 33, Vesk::kWest, side},
      {"no side faces south", 33, Vesk::kSouth, 0.0},
      {"the glass faces south", 30, Vesk::kSouth, glass},
      {"no glass east", 30, Vesk::kEast, 0.0},
  };
  for (const auto& t : cases)
    EXPECT_NEAR(b.Area(t.id, t.orient, ""), kRepeat * t.area, kCStructAreaScannerTol) << t.what;
}

TEST(StructAreaScanner, a_side_without_a_panel_counts_with_the_window_construction) {
  const struct {
    int left, right;
    double sideBoards; // side areas built with the side board
    double glassEast, glassWest;
  } cases[] = {
      {SEBaywinData::kPanel, SEBaywinData::kPanel, 2, 0, 0},
      {SEBaywinData::kCorner, SEBaywinData::kPanel, 1, 1, 0},
      {SEBaywinData::kPanel, SEBaywinData::kNoPanel, 1, 0, 1},
      {SEBaywinData::kNoPanel, SEBaywinData::kCorner, 0, 1, 1},
  };
  for (const auto& c : cases) {
    CStructAreaScannerBayBench b(0.6, c.left, c.right);
    const double side = 0.6 * CStructAreaScannerBayBench::kH;
    EXPECT_NEAR(b.Area(33, -1, ""), kRepeat * c.sideBoards * side, kCStructAreaScannerTol) << c.left << c.right;
    EXPECT_NEAR(b.Area(30, Vesk::kEast, ""), kRepeat * c.glassEast * side, kCStructAreaScannerTol) << c.left << c.right;
    EXPECT_NEAR(b.Area(30, Vesk::kWest, ""), kRepeat * c.glassWest * side, kCStructAreaScannerTol) << c.left << c.right;
  }
}

TEST(StructAreaScanner, bay_boards_turn_with_the_window_and_up_or_down_windows_keep_their_sides) {
  const struct {
    Vesk::OrientType window, first, second;
  } cases[] = {
      {Vesk::kEast, Vesk::kNorth, Vesk::kSouth},
      {Vesk::kSouth, Vesk::kEast, Vesk::kWest},
      {Vesk::kWest, Vesk::kSouth, Vesk::kNorth},
      {Vesk::kNorth, Vesk::kWest, Vesk::kEast},
      {Vesk::kUp, Vesk::kUp, Vesk::kUp},
  };
  for (const auto& c : cases) {
    CStructAreaScannerBayBench b(0.6, SEBaywinData::kPanel, SEBaywinData::kNoPanel);
    b.win->SetOrientType(c.window);
    const double side = 0.6 * CStructAreaScannerBayBench::kH;
    // The side board is the first side, the window's own construction the second; up and down
    // windows keep both sides on their own orientation.
    const double boardOnSecond = c.first == c.second ? side : 0.0;
    EXPECT_NEAR(b.Area(33, c.first, ""), kRepeat * side, kCStructAreaScannerTol) << c.window;
    if (c.first != c.second) {
      EXPECT_NEAR(b.Area(30, c.second, ""), kRepeat * side, kCStructAreaScannerTol) << c.window;
    }
    EXPECT_NEAR(b.Area(33, c.second, ""), kRepeat * boardOnSecond, kCStructAreaScannerTol) << c.window;
  }
}

TEST(StructAreaScanner, the_protrusion_filter_admits_only_bay_parts_standing_out_further) {
  AreaBench b;
  // Side boards of converted bays: exterior walls whose width is their protrusion.
  auto sideBoard = [&](double width, double len) {
    SEWall* w = b.ExtWall(len);
    w->SetWidth(width);
    w->SetFeature(SEEnclosure::kBayWindowPart, true);
    return w;
  };
  sideBoard(0.6, 1.0);  // 3 m2, counted
  sideBoard(0.4, 2.0);  // 6 m2, not more than 0.4 at three decimals
  sideBoard(0.4004, 4.0); // 12 m2, still 0.400 at three decimals
  SEWall* front = sideBoard(0.6, 5.0); // 15 m2, the front panel has no protrusion of its own
  front->SetFeature(SEEnclosure::kBayMainWindow, true);
  SEWall* inner = b.AddWall(0, 7.0, 3.0, SEWall::kCatalogOther); // 21 m2, interior: none either
  inner->SetWidth(0.6);
  inner->SetFeature(SEEnclosure::kBayWindowPart, true);
  // Top boards: roofs whose height (area over width) is their protrusion.
  auto topBoard = [&](double width, double depth, int id) {
    SEFloor* f = NewFloor(&b.Building());
    SetFace(*f, PlanRect(0, 0, width, depth));
    f->SetWidth(width);
    f->SetDownSpace(b.room);
    f->SetStorey(b.Storey());
    f->SetFeature(SEEnclosure::kBayWindowPart, true);
    f->SetStructureId(id);
    b.Storey()->GetFloors().Append(f);
    return f;
  };
  topBoard(1.8, 0.6, 41); // 1.08 m2, counted once (a roof)
  topBoard(1.8, 0.3, 42); // 0.54 m2, 0.3 high although 1.8 wide
  SEFloor* flat = topBoard(1.8, 0.5, 43); // a board of no width has no protrusion
  flat->SetWidth(0.0);
  ASSERT_EQ(b.Storey()->GetFloors()[0].GetEnclosureType(), SEEnclosure::kRoof);

  EXPECT_NEAR(b.Area(-1, -1, "", 0.4), kRepeat * 3.0 + 1.8 * 0.6, kCStructAreaScannerTol);
  EXPECT_NEAR(b.Area(-1, -1, "", 0.55), kRepeat * 3.0 + 1.8 * 0.6, kCStructAreaScannerTol);
  EXPECT_NEAR(b.Area(-1, -1, "", 0.6), 0.0, kCStructAreaScannerTol);
  EXPECT_NEAR(b.Area(43, -1, "", -0.4), 0.0, kCStructAreaScannerTol) << "no protrusion, not a protrusion of 0";
  const double walls = 3.0 + 6.0 + 12.0 + 15.0 + 21.0, roofs = 1.8 * (0.6 + 0.3 + 0.5);
  for (double none : {-1.0, -0.51, -100.0})
    EXPECT_NEAR(b.Area(-1, -1, "", none), kRepeat * walls + roofs, kCStructAreaScannerTol) << none;

  // Bay windows count their boards by the bay's depth.
  for (const auto& [depth, counted] : {std::pair{0.6, true}, std::pair{0.4, false}, std::pair{0.3, false}}) {
    CStructAreaScannerBayBench bay(depth);
    const double boards = 2 * depth * CStructAreaScannerBayBench::kW + 2 * depth * CStructAreaScannerBayBench::kH;
    EXPECT_NEAR(bay.Area(-1, -1, "", 0.4), counted ? kRepeat * boards : 0.0, kCStructAreaScannerTol) << depth;
  }
}

TEST(StructAreaScanner, the_used_scan_stops_at_the_first_element_applying_the_construction) {
  AreaBench b;
  for (int id : {5, 7, 7, 9})
    b.ExtWall(2.0)->SetStructureId(id);
  // Counts the elements the walk reaches.
  struct Counting : CStructIdUsedScanner {
    using CStructIdUsedScanner::CStructIdUsedScanner;
    int seen = 0;
    R OnStructElementBegin(SEStructElement& e) override {
      ++seen;
      return CStructIdUsedScanner::OnStructElementBegin(e);
    }
  };
  const struct {
    int id;
    bool used;
    int seen;
  } cases[] = {{5, true, 1}, {7, true, 2}, {9, true, 4}, {8, false, 4}};
  for (const auto& c : cases) {
    Counting s(c.id);
    EXPECT_EQ(b.Building().Scan(s), c.used ? CScanner::kAbort : CScanner::kContinue) << c.id;
    EXPECT_EQ(s.GetUsed(), c.used) << c.id;
    EXPECT_EQ(s.seen, c.seen) << c.id;
    EXPECT_EQ(b.Building().GetStructIdUsed(c.id), c.used) << c.id;
  }
}

TEST(StructAreaScanner, the_used_ids_in_one_walk_are_those_asked_one_by_one) {
  AreaBench plain;
  for (int id : {5, 7, 7, 9})
    plain.ExtWall(2.0)->SetStructureId(id);
  CStructAreaScannerBayBench bay(0.6); // the boards of a bay window are walked as elements of their own
  for (AreaBench* b : {&plain, static_cast<AreaBench*>(&bay)}) {
    const std::set<int> used = b->Building().GetStructIdsUsed();
    for (int id = -1; id <= 40; ++id)
      EXPECT_EQ(used.count(id) > 0, b->Building().GetStructIdUsed(id)) << id;
  }
  EXPECT_EQ(plain.Building().GetStructIdsUsed().count(7), 1u);
  EXPECT_TRUE(bay.Building().GetStructIdsUsed().count(33));
}
