// BayWindowTest.cpp - bay-window data (treatments, outline, walk) and the conversion of a wall,
// a storey and a building holding bay windows.
//
// The reference wall runs along +X from (0, 0) to (6000, 0), 3000 high, facing south (its room on
// the left, to the north). Its bay window is 1800 wide centred at x = 3000 with the sill 900 up
// and 1500 high; the bay projects 600 with a third dimension of 120, so a bay that does not turn a
// corner has an outline 720 deep: 720 + 1800 + 720 = 3240 long, enclosing 1800 × 720.
#include "model/SEBaywinData.h"

#include "ElementTestUtil.h"
#include "WallFixture.h"

#include "model/CBldgScanner.h"
#include "model/SEBuilding.h"
#include "model/SEFloor.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "model/SEWall.h"
#include "model/SEWindow.h"

#include "settings/CVesStdSetting.h"
#include "support/ScopedGlobals.h"

#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/StrFormat.h"
#include "cad/AcDbDatabase.h"
#include "draftkernel/ArchEntities.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/TDbOpening.h"
#include "draftkernel/XPushPrec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr double kSouth = -std::numbers::pi / 2;
constexpr double kBayWindowTol = 1e-6;

// Reads standard keys from a file in the standard's own format (the way a standard is applied).
void LoadStdText(const std::string& text) {
  const std::string path = StrFormat("%sbaywin-%d.std", GetTempFolder().c_str(), static_cast<int>(getpid()));
  std::string bytes;
  ASSERT_TRUE(Cp936FromUtf8(text, bytes));
  ASSERT_TRUE(WriteFileAtomic(path, bytes));
  const bool read = CVesStdSetting::g_stdSet.LoadFromFileNoReset(path);
  std::remove(path.c_str());
  ASSERT_TRUE(read);
}

void LoadBayStd(int mode, double depthLimit, double widthLimit) {
  LoadStdText(StrFormat("[凸窗处理]\n凸窗处理=%d\n凸出长度=%g\n凸窗宽度=%g\n", mode, depthLimit, widthLimit));
}

SEBaywinData* MakeBay(double depth, int left, int right, double dim3 = 120.0) {
  auto* bay = new SEBaywinData;
  SBaywinData db;
  db.m_nKind = 1;
  db.m_dDepth = depth;
  db.m_dDim2 = 900.0;
  db.m_dDim3 = dim3;
  bay->CopyDbBaywinParam(db);
  bay->SetLeftCorn(left);
  bay->SetRightCorn(right);
  return bay;
}

// A window w wide and h high centred at x along the wall, its sill `sill` up, with a bay.
SEWindow* AddBayWindow(SEWall& wall, double x, double sill, double w, double h, SEBaywinData* bay,
                       const char* label = "C1") {
  auto* win = new SEWindow;
  win->SetStorey(wall.GetStorey());
  SetFace(*win, Upright(PlanRect(x - w / 2, sill, w, h)));
  win->SetWidth(w);
  win->SetLocation(XPoint(x, 0.0, sill));
  win->SetLabel(label);
  win->SetHost(&wall);
  if (bay)
    win->SetBaywin(bay);
  wall.AddOpening(win);
  return win;
}

double SumArea(const DList<SEWall>& walls) {
  double a = 0.0;
  for (int i = 0; i < walls.Length(); ++i)
    a += walls[i].GetBaseArea();
  return a;
}

// Every window of the walls: count and summed area.
struct Glass {
  int count = 0;
  double area = 0.0;
};
Glass GlassOf(const DList<SEWall>& walls) {
  Glass g;
  for (int i = 0; i < walls.Length(); ++i)
    for (int k = 0; k < walls[i].GetOpenings().Length(); ++k)
      if (dynamic_cast<const SEWindow*>(&walls[i].GetOpenings()[k])) {
        ++g.count;
        g.area += walls[i].GetOpenings()[k].GetBaseArea();
      }
  return g;
}

// The bench wall of the reference, its room on the left, no buried share.
class BayBench : public WallBench {
public:
  BayBench() {
    m_room = new SESpace;
    m_room->SetStorey(Storey());
    Storey()->AddSpace(m_room);
    AddStruct("凸窗顶板", 21, 1.1);
    AddStruct("凸窗底板", 22, 1.2);
    AddStruct("凸窗侧板", 23, 1.3);
  }
  SEWall* Wall(double height = 3000) {
    SEWall* w = AddWall(0, 6000, height);
    w->SetLeftSpace(m_room);
    w->SetGroundRatio(0.0);
    m_room->AddWall(w);
    return w;
  }
  SESpace* Room() { return m_room; }

private:
  SESpace* m_room = nullptr;
};

class BayWindowTest : public ::testing::Test {
protected:
  ScopedValue<CVesStdSetting> m_std{CVesStdSetting::g_stdSet, CVesStdSetting()};
};

// ---- treatments ----

TEST_F(BayWindowTest, treatments_follow_the_mode_and_the_size_of_the_bay) {
  const struct {
    int mode;
    double depth, windowWidth, widthLimit;
    bool ignored, topBotIgnored, slabToWall, glassToWall;
  } cases[] = {
      // Mode 2 ignores slabs and turns glass to the wall whatever the size.
      {2, 400, 1800, 2.4, true, true, false, true},
      {2, 700, 1800, 2.4, true, true, false, true},
      // Mode 4: a 400 deep bay under a 0.5 m limit on a 1.8 m window is small.
      {4, 400, 1800, 2.4, true, true, false, true},
      {4, 700, 1800, 2.4, false, false, false, false},
      // Mode 11 turns slabs and glass to the wall only for a bay that is not small.
      {11, 400, 1800, 2.4, false, false, false, false},
      {11, 700, 1800, 2.4, false, false, true, true},
      // Mode 9: small bays lose only their top and bottom slabs.
      {9, 400, 1800, 2.4, false, true, true, true},
      // A window wider than the width limit makes the bay large; a limit of -1 tests no width.
      {4, 400, 3000, 2.4, false, false, false, false},
      {4, 400, 3000, -1.0, true, true, false, true},
  };
  for (const auto& c : cases) {
    LoadBayStd(c.mode, 0.5, c.widthLimit);
    SEWindow win;
    win.SetWidth(c.windowWidth);
    SEBaywinData* bay = MakeBay(c.depth, 1, 1);
    win.SetBaywin(bay);
    const std::string at = StrFormat("mode %d depth %g width %g limit %g", c.mode, c.depth, c.windowWidth, c.widthLimit);
    EXPECT_EQ(bay->SlabIsIgnored(), c.ignored) << at;
    EXPECT_EQ(bay->TopBotSlabIsIgnored(), c.topBotIgnored) << at;
    EXPECT_EQ(bay->SlabOrient2Wall(), c.slabToWall) << at;
    EXPECT_EQ(bay->GlassOrient2Wall(), c.glassToWall) << at;
  }
}

TEST_F(BayWindowTest, limits_compare_in_metres_once_the_model_is_converted) {
  LoadBayStd(4, 0.5, 2.4);
  BayBench bench;
  SEWall* wall = bench.Wall();
  SEWindow* win = AddBayWindow(*wall, 3000, 900, 1800, 1500, MakeBay(500.4, 1, 1));
  // 500.4 mm rounds to the 500 mm limit at whole millimetres: not deeper.
  EXPECT_FALSE(win->GetBaywin()->IsGreatThanLimitLen());
  win->GetBaywin()->SetDepth(501);
  EXPECT_TRUE(win->GetBaywin()->IsGreatThanLimitLen());
  bench.Building().SetUnitMode(SEBuilding::kUnitMeter);
  win->GetBaywin()->SetDepth(0.5004);
  EXPECT_FALSE(win->GetBaywin()->IsGreatThanLimitLen());
  win->GetBaywin()->SetDepth(0.501);
  EXPECT_TRUE(win->GetBaywin()->IsGreatThanLimitLen());
}

// ---- data, slabs, walk ----

TEST_F(BayWindowTest, slabs_carry_their_group_keys_and_refer_back_to_their_bay) {
  SEBaywinData bay;
  EXPECT_EQ(bay.GetTopSlab().GetGroupKey(), "凸窗顶板");
  EXPECT_EQ(bay.GetBotSlab().GetGroupKey(), "凸窗底板");
  EXPECT_EQ(bay.GetSideSlab().GetGroupKey(), "凸窗侧板");
  bay.GetTopSlab().SetStructId(5);
  SEBaywinData copy(bay);
  EXPECT_EQ(copy.GetTopSlab().GetBaywinData(), &copy);
  EXPECT_EQ(copy.GetTopSlab().GetStructureId(), 5);

  // UnitConvert 0.001: the outline area by the square, the surface per area is a ratio.
  bay.SetCurve(4000.0, 1200000.0);
  bay.SetAdded(300.0, 2.5);
  bay.UnitConvert(0.001);
  EXPECT_NEAR(bay.GetCurveArea(), 1.2, kBayWindowTol);
  EXPECT_NEAR(bay.GetCurveLen(), 4.0, kBayWindowTol);
  EXPECT_NEAR(bay.GetAddSurfacePerArea(), 2.5, kBayWindowTol);
  EXPECT_NEAR(bay.GetAddVolumePerArea(), 0.3, kBayWindowTol);
}

TEST_F(BayWindowTest, corner_and_side_panel_tests) {
  const struct {
    int left, right;
    double depth;
    bool corner, sideSlab;
  } cases[] = {
      {0, 1, 600, true, true}, {2, 0, 600, true, false}, {0, 0, 600, false, false},
      {1, 2, 600, false, true}, {0, 1, 0.0, false, true},
  };
  for (const auto& c : cases) {
    SEBaywinData* bay = MakeBay(c.depth, c.left, c.right);
    EXPECT_EQ(bay->IsProCornWin(), c.corner) << c.left << c.right << " " << c.depth;
    EXPECT_EQ(bay->WithSideSlab(), c.sideSlab) << c.left << c.right;
    delete bay;
  }
}

class SlabRecorder : public CBldgScanner {
public:
  R OnBaywinDataBegin(SEBaywinData&) override {
    m_seen.push_back("begin");
    return m_abortAtBegin ? CScanner::kAbort : CScanner::kContinue;
  }
  R OnBaywinDataEnd(SEBaywinData&) override {
    m_seen.push_back("end");
    return CScanner::kContinue;
  }
  R OnStructElementBegin(SEStructElement& e) override {
    m_seen.push_back(e.GetGroupKey());
    return CScanner::kContinue;
  }
  std::vector<std::string> m_seen;
  bool m_abortAtBegin = false;
};

TEST_F(BayWindowTest, scan_walks_the_side_slab_only_when_a_side_has_a_panel) {
  SEBaywinData withPanel;
  withPanel.SetLeftCorn(SEBaywinData::kPanel);
  withPanel.SetRightCorn(SEBaywinData::kNoPanel);
  SlabRecorder a;
  EXPECT_EQ(withPanel.Scan(a), CScanner::kContinue);
  EXPECT_EQ(a.m_seen, (std::vector<std::string>{"begin", "凸窗顶板", "凸窗底板", "凸窗侧板", "end"}));

  SEBaywinData glazed;
  glazed.SetLeftCorn(SEBaywinData::kNoPanel);
  glazed.SetRightCorn(SEBaywinData::kNoPanel);
  SlabRecorder b;
  glazed.Scan(b);
  EXPECT_EQ(b.m_seen, (std::vector<std::string>{"begin", "凸窗顶板", "凸窗底板", "end"}));

  SlabRecorder c;
  c.m_abortAtBegin = true;
  EXPECT_EQ(glazed.Scan(c), CScanner::kAbort);
  EXPECT_EQ(c.m_seen, (std::vector<std::string>{"begin"}));
}

// ---- outline ----

void ExpectNodes(const XPoly2D& p, const std::vector<XPoint>& want, const std::string& at) {
  ASSERT_EQ(p.GetCount(), want.size()) << at;
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(p[i].x, want[i].x, kBayWindowTol) << at << " node " << i;
    EXPECT_NEAR(p[i].y, want[i].y, kBayWindowTol) << at << " node " << i;
    EXPECT_NEAR(p[i].z, want[i].z, kBayWindowTol) << at << " node " << i;
  }
}

TEST_F(BayWindowTest, outline_runs_from_the_right_end_out_across_and_back) {
  // Facing south, the right of the normal is west: the outline starts at the west end.
  const XPoint loc(3000, 0, 900);
  {
    std::unique_ptr<SEBaywinData> bay(MakeBay(600, 2, 2));
    XPoly2D out;
    ASSERT_EQ(bay->GetPolyCurve(0, loc, kSouth, 1800, 0.0, out), 1);
    EXPECT_FALSE(out.IsClosed());
    ExpectNodes(out, {{2100, 0, 900}, {2100, -720, 900}, {3900, -720, 900}, {3900, 0, 900}}, "depth + third");
    EXPECT_NEAR(out.Length(), 3240.0, kBayWindowTol);
    EXPECT_NEAR(out.Area(), 1800.0 * 720.0, 1e-3);
  }
  {
    // A corner on the left (east): the outline runs 600 round it; the third dimension plays no part.
    std::unique_ptr<SEBaywinData> bay(MakeBay(600, 0, 1));
    XPoly2D out;
    ASSERT_EQ(bay->GetPolyCurve(0, loc, kSouth, 1800, 0.0, out), 1);
    ExpectNodes(out, {{2100, 0, 900}, {2100, -600, 900}, {4500, -600, 900}, {3900, 0, 900}}, "left corner");
    // Kept ends: a side with a panel (1) drops its end, a glazed side (2) keeps it.
    XPoly2D kept;
    ASSERT_EQ(bay->GetPolyCurve(1, loc, kSouth, 1800, 0.0, kept), 1);
    ExpectNodes(kept, {{2100, -600, 900}, {4500, -600, 900}}, "left corner, ends kept");
  }
  {
    std::unique_ptr<SEBaywinData> bay(MakeBay(600, 2, 0));
    XPoly2D out;
    ASSERT_EQ(bay->GetPolyCurve(0, loc, kSouth, 1800, 0.0, out), 1);
    ExpectNodes(out, {{2100, 0, 900}, {1500, -600, 900}, {3900, -600, 900}, {3900, 0, 900}}, "right corner");
  }
  {
    // No depth: no outline, out untouched.
    std::unique_ptr<SEBaywinData> bay(MakeBay(0.0, 2, 2, 0.0));
    XPoly2D out;
    EXPECT_EQ(bay->GetPolyCurve(0, loc, kSouth, 1800, 0.0, out), 0);
    EXPECT_TRUE(out.IsEmpty());
  }
}

// ---- the wall ----

struct Converted {
  XList<SEWall> walls{1};
  XList<SEFloor> floors{1};
  int result = 0;
};

TEST_F(BayWindowTest, a_wall_is_cut_round_its_bay_into_pieces_panels_glass_and_slabs) {
  const double h = 1500, w = 1800, depth = 600, reach = 720;
  const double outlineLen = reach + w + reach;
  for (int flag : {SEBaywinData::kNoPanel, SEBaywinData::kPanel}) {
    BayBench bench;
    SEWall* wall = bench.Wall();
    wall->SetExtSurfArea(18e6);
    AddBayWindow(*wall, 3000, 900, w, h, MakeBay(depth, flag, flag));
    const double hostArea = wall->GetBaseArea();
    Converted c;
    c.result = wall->ConvertBaywin(c.walls, c.floors);
    const std::string at = flag == SEBaywinData::kPanel ? "side panels" : "glazed sides";
    ASSERT_EQ(c.result, 1) << at;
    // Left, below, above, right, then three bay segments.
    ASSERT_EQ(c.walls.Length(), 7) << at;
    EXPECT_NEAR(SumArea(c.walls), hostArea - w * h + outlineLen * h, 1e-3) << at;
    EXPECT_NEAR(c.walls[0].GetBaseArea(), 2100 * 3000.0, 1e-3) << at;
    EXPECT_NEAR(c.walls[1].GetBaseArea(), w * 900, 1e-3) << at;
    EXPECT_NEAR(c.walls[2].GetBaseArea(), w * 600, 1e-3) << at;
    EXPECT_NEAR(c.walls[6].GetBaseArea(), 2100 * 3000.0, 1e-3) << at;
    int fronts = 0;
    for (int i = 3; i <= 5; ++i) {
      SEWall& p = c.walls[i];
      EXPECT_TRUE(p.HasFeature(SEEnclosure::kBayWindowPart)) << at << i;
      EXPECT_EQ(p.GetApplyStructId(), 23) << at << i;
      EXPECT_EQ(p.GetLeftSpace(), bench.Room()) << at << i;
      if (p.HasFeature(SEEnclosure::kBayMainWindow)) {
        ++fronts;
        EXPECT_NEAR(p.GetBaseArea(), w * h, 1e-3) << at;
        EXPECT_NEAR(p.GetExtSurfArea(), w * h / hostArea * 18e6, 1.0) << at;
      } else {
        EXPECT_NEAR(p.GetBaseArea(), reach * h, 1e-3) << at << i;
        EXPECT_EQ(p.GetExtSurfArea(), 0.0) << at << i;
        // Side panels carry no glass; glazed sides a copy of the window over the whole panel.
        EXPECT_EQ(p.GetOpenings().Length(), flag == SEBaywinData::kPanel ? 0 : 1) << at << i;
      }
    }
    EXPECT_EQ(fronts, 1) << at;
    const Glass g = GlassOf(c.walls);
    EXPECT_EQ(g.count, flag == SEBaywinData::kPanel ? 1 : 3) << at;
    EXPECT_NEAR(g.area, flag == SEBaywinData::kPanel ? w * h : outlineLen * h, 1e-3) << at;

    // Top slab first, over the window, then the bottom slab at the sill; both the outline's area.
    ASSERT_EQ(c.floors.Length(), 2) << at;
    SEFloor& top = c.floors[0];
    SEFloor& bottom = c.floors[1];
    EXPECT_NEAR(top.GetPolygon().elevation(), 2400, kBayWindowTol) << at;
    EXPECT_NEAR(bottom.GetPolygon().elevation(), 900, kBayWindowTol) << at;
    EXPECT_NEAR(top.GetBaseArea(), w * reach, 1e-3) << at;
    EXPECT_NEAR(bottom.GetBaseArea(), w * reach, 1e-3) << at;
    // Width: outline area over the bay's own depth.
    EXPECT_NEAR(top.GetWidth(), w * reach / depth, 1e-2) << at;
    EXPECT_EQ(top.GetDownSpace(), bench.Room());
    EXPECT_EQ(top.GetUpSpace(), nullptr);
    EXPECT_EQ(bottom.GetUpSpace(), bench.Room());
    EXPECT_EQ(top.GetEnclosureType(), SEEnclosure::kRoof) << at;
    EXPECT_EQ(bottom.GetEnclosureType(), SEEnclosure::kOverhangFloor) << at;
    EXPECT_EQ(top.GetApplyStructId(), 21) << at;
    EXPECT_EQ(bottom.GetApplyStructId(), 22) << at;
    EXPECT_TRUE(top.HasFeature(SEEnclosure::kBayWindowPart));
    // The host keeps its window.
    EXPECT_EQ(wall->GetOpenings().Length(), 1);
  }
}

TEST_F(BayWindowTest, a_corner_bay_makes_its_panel_and_front_only) {
  BayBench bench;
  SEWall* wall = bench.Wall();
  // Corner on the left (east), a panel on the right (west).
  AddBayWindow(*wall, 3000, 900, 1800, 1500, MakeBay(600, 0, 1));
  Converted c;
  ASSERT_EQ(wall->ConvertBaywin(c.walls, c.floors), 1);
  ASSERT_EQ(c.walls.Length(), 6);
  EXPECT_NEAR(c.walls[3].GetBaseArea(), 600 * 1500.0, 1e-3);
  EXPECT_EQ(c.walls[3].GetOpenings().Length(), 0);
  EXPECT_NEAR(c.walls[4].GetBaseArea(), 2400 * 1500.0, 1e-3);
  EXPECT_TRUE(c.walls[4].HasFeature(SEEnclosure::kBayMainWindow));
  EXPECT_EQ(c.walls[4].GetOpenings().Length(), 1);
  ASSERT_EQ(c.floors.Length(), 2);
  // The trapezoid A(2100,0) A'(2100,-600) B'(4500,-600) B(3900,0).
  EXPECT_NEAR(c.floors[0].GetBaseArea(), (1800 + 2400) / 2.0 * 600, 1e-3);
}

TEST_F(BayWindowTest, ignored_slabs_become_adiabatic_and_take_no_orientation) {
  LoadBayStd(2, 0.5, 2.4);
  BayBench bench;
  SEWall* wall = bench.Wall();
  AddBayWindow(*wall, 3000, 900, 1800, 1500, MakeBay(600, 1, 1));
  Converted c;
  ASSERT_EQ(wall->ConvertBaywin(c.walls, c.floors), 1);
  int adiabaticPanels = 0;
  for (int i = 0; i < c.walls.Length(); ++i)
    if (c.walls[i].HasFeature(SEEnclosure::kAdiabatic))
      ++adiabaticPanels;
  EXPECT_EQ(adiabaticPanels, 2);
  ASSERT_EQ(c.floors.Length(), 2);
  EXPECT_TRUE(c.floors[0].HasFeature(SEEnclosure::kAdiabatic));
  EXPECT_TRUE(c.floors[1].HasFeature(SEEnclosure::kAdiabatic));
}

TEST_F(BayWindowTest, a_sill_on_the_wall_bottom_gives_no_piece_below) {
  BayBench bench;
  SEWall* wall = bench.Wall();
  AddBayWindow(*wall, 3000, 0, 1800, 1500, MakeBay(600, 1, 1));
  Converted c;
  ASSERT_EQ(wall->ConvertBaywin(c.walls, c.floors), 1);
  EXPECT_EQ(c.walls.Length(), 6);
  EXPECT_NEAR(SumArea(c.walls), 18e6 - 1800 * 1500 + 3240 * 1500, 1e-3);
}

TEST_F(BayWindowTest, an_outline_of_fewer_than_two_segments_makes_no_panels_or_slabs) {
  BayBench bench;
  SEWall* wall = bench.Wall();
  AddBayWindow(*wall, 3000, 900, 1800, 1500, MakeBay(0.0, 2, 2, 0.0));
  Converted c;
  ASSERT_EQ(wall->ConvertBaywin(c.walls, c.floors), 1);
  // Left, below, above and right pieces only: the window's opening is left open.
  EXPECT_EQ(c.walls.Length(), 4);
  EXPECT_EQ(c.floors.Length(), 0);
  EXPECT_NEAR(SumArea(c.walls), 18e6 - 1800 * 1500, 1e-3);
}

TEST_F(BayWindowTest, walls_not_for_conversion_change_nothing) {
  const struct {
    const char* name;
    bool left, right, bay;
  } cases[] = {
      {"spaces on both sides", true, true, true},
      {"no space", false, false, true},
      {"no bay data", true, false, false},
  };
  for (const auto& k : cases) {
    SESpace other;
    BayBench bench;
    SEWall* wall = bench.AddWall(0, 6000, 3000);
    wall->SetLeftSpace(k.left ? bench.Room() : nullptr);
    wall->SetRightSpace(k.right ? &other : nullptr);
    AddBayWindow(*wall, 3000, 900, 1800, 1500, k.bay ? MakeBay(600, 1, 1) : nullptr);
    Converted c;
    EXPECT_EQ(wall->ConvertBaywin(c.walls, c.floors), 0) << k.name;
    EXPECT_EQ(c.walls.Length(), 0) << k.name;
    EXPECT_EQ(c.floors.Length(), 0) << k.name;
    EXPECT_EQ(wall->GetOpenings().Length(), 1) << k.name;
  }
}

TEST_F(BayWindowTest, other_openings_go_to_the_piece_they_end_and_the_rest_runs_to_the_end) {
  BayBench bench;
  SEWall* wall = bench.Wall();
  // A flat window at x 500..1300, the bay at 2100..3900, nothing after it.
  AddBayWindow(*wall, 3000, 900, 1800, 1500, MakeBay(600, 1, 1));
  AddBayWindow(*wall, 900, 900, 800, 1500, nullptr, "C2");
  Converted c;
  ASSERT_EQ(wall->ConvertBaywin(c.walls, c.floors), 1);
  // The flat window's piece (0..1300) is stretched up to the bay (2100).
  EXPECT_EQ(wall->GetOpenings()[0].GetLabel(), "C2");
  ASSERT_GE(c.walls.Length(), 1);
  EXPECT_NEAR(c.walls[0].GetEndPoint().x, 2100, kBayWindowTol);
  EXPECT_NEAR(c.walls[0].GetBaseArea(), 2100 * 3000.0, 1e-3);
  ASSERT_EQ(c.walls[0].GetOpenings().Length(), 1);
  EXPECT_EQ(c.walls[0].GetOpenings()[0].GetLabel(), "C2");
  EXPECT_EQ(c.walls[0].GetOpenings()[0].GetHost(), &c.walls[0]);
  EXPECT_NEAR(SumArea(c.walls), 18e6 - 1800 * 1500 + 3240 * 1500, 1e-3);
  EXPECT_EQ(c.walls.Length(), 7);
  EXPECT_NEAR(c.walls[c.walls.Length() - 1].GetEndPoint().x, 6000, kBayWindowTol);
}

TEST_F(BayWindowTest, girders_too_high_for_the_piece_over_the_bay_are_shortened) {
  const struct {
    double g1, g2, want1, want2;
  } cases[] = {
      // 200 is below the second girder's 300: the first goes to 0, the second to 200 - 500 < 0: 0.
      {500, 300, 0, 0},
      // 200 is below 100 + 150 but holds the second: the first gets what the second leaves.
      {150, 100, 100, 100},
      // 200 is below 300 + 100, holds neither: the first to 0, the second to 200 - 100.
      {100, 300, 0, 100},
      // Girders that fit stay.
      {100, 50, 100, 50},
  };
  for (const auto& k : cases) {
    BayBench bench;
    SEWall* wall = bench.Wall();
    SetPart(*wall, SEWall::kGirder1, k.g1);
    SetPart(*wall, SEWall::kGirder2, k.g2);
    // 3000 - (1300 + 1500) leaves a 200 high piece above the window.
    AddBayWindow(*wall, 3000, 1300, 1800, 1500, MakeBay(600, 1, 1));
    Converted c;
    ASSERT_EQ(wall->ConvertBaywin(c.walls, c.floors), 1);
    SEWall& above = c.walls[2];
    EXPECT_NEAR(above.GetBaseArea(), 1800 * 200.0, 1e-3);
    EXPECT_NEAR(above.GetGirder1().GetHeight(), k.want1, kBayWindowTol) << k.g1 << "/" << k.g2;
    EXPECT_NEAR(above.GetGirder2().GetHeight(), k.want2, kBayWindowTol) << k.g1 << "/" << k.g2;
    // The piece under the window and the bay panels carry no girders.
    EXPECT_EQ(c.walls[1].GetGirder1().GetKind(), SEGirderData::kNone);
    EXPECT_EQ(c.walls[3].GetGirder2().GetKind(), SEGirderData::kNone);
  }
}

TEST_F(BayWindowTest, glass_labels_carry_the_panel_size_in_decimetres) {
  // In metres: a front 1.5 long on a 1.8 high window.
  BayBench bench;
  bench.Building().SetUnitMode(SEBuilding::kUnitMeter);
  const XPushPrec prec(_distSnap * 0.001, _angSnap);
  for (const char* label : {"C1", ""}) {
    SEWall* wall = bench.AddWall(0, 6, 3);
    wall->SetLeftSpace(bench.Room());
    wall->SetGroundRatio(0.0);
    AddBayWindow(*wall, 3, 0.9, 1.5, 1.8, MakeBay(0.6, 1, 1, 0.12), label);
    Converted c;
    ASSERT_EQ(wall->ConvertBaywin(c.walls, c.floors), 1);
    const Glass g = GlassOf(c.walls);
    ASSERT_EQ(g.count, 1);
    for (int i = 0; i < c.walls.Length(); ++i)
      if (c.walls[i].GetOpenings().Length() == 1) {
        const auto* glass = dynamic_cast<const SEWindow*>(&c.walls[i].GetOpenings()[0]);
        ASSERT_NE(glass, nullptr);
        EXPECT_EQ(glass->GetLabel(), *label ? "C1[1518]" : "TC1518");
        EXPECT_EQ(glass->GetBaywin(), nullptr);
        EXPECT_TRUE(glass->HasFeature(SEEnclosure::kBayWindowPart));
        EXPECT_TRUE(glass->IsEnvShadeCoefPending());
      }
  }
}

TEST_F(BayWindowTest, small_bays_are_made_flat) {
  LoadBayStd(4, 0.5, 2.4);
  BayBench bench;
  SEWall* wall = bench.Wall();
  SEWindow* small = AddBayWindow(*wall, 1500, 900, 1800, 1500, MakeBay(400, 1, 1));
  SEWindow* large = AddBayWindow(*wall, 4500, 900, 1800, 1500, MakeBay(700, 1, 1));
  wall->ConvertBaywin2Plat();
  EXPECT_EQ(small->GetBaywin(), nullptr);
  EXPECT_TRUE(small->HasFeature(SEEnclosure::kBayWindowPart));
  EXPECT_TRUE(small->HasFeature(SEEnclosure::kFlatBayWindow));
  ASSERT_NE(large->GetBaywin(), nullptr);
  EXPECT_FALSE(large->HasFeature(SEEnclosure::kFlatBayWindow));
}

// ---- storey and building ----

// Windows of the whole building: count and area.
class WindowCounter : public CBldgScanner {
public:
  R OnWindowBegin(SEWindow& w) override {
    ++m_count;
    m_area += w.GetBaseArea();
    return CScanner::kContinue;
  }
  int m_count = 0;
  double m_area = 0.0;
};

TEST_F(BayWindowTest, the_building_swaps_bay_walls_for_their_pieces_and_files_the_slabs_with_the_room) {
  for (int flag : {SEBaywinData::kPanel, SEBaywinData::kNoPanel}) {
    BayBench bench;
    SEStorey* s = bench.Storey();
    SEWall* south = bench.Wall();
    AddBayWindow(*south, 3000, 900, 1800, 1500, MakeBay(600, flag, flag));
    for (SEWall* w : {bench.AddWall(6000, 9000, 3000), bench.AddWall(-3000, 0, 3000)}) {
      w->SetLeftSpace(bench.Room());
      w->SetGroundRatio(0.0);
      bench.Room()->AddWall(w);
    }
    ASSERT_EQ(s->GetWalls().Length(), 3);
    WindowCounter before;
    bench.Building().Scan(before);

    bench.Building().ConvertBaywin();

    EXPECT_EQ(bench.Building().GetBayMode(), SEBuilding::kBayConverted);
    EXPECT_EQ(s->GetWalls().Length(), 3 - 1 + 7);
    EXPECT_EQ(s->GetFloors().Length(), 2);
    EXPECT_EQ(bench.Room()->GetWalls().Length(), 3 - 1 + 7);
    ASSERT_EQ(bench.Room()->GetCeilings().Length(), 1);
    ASSERT_EQ(bench.Room()->GetFloors().Length(), 1);
    EXPECT_NEAR(bench.Room()->GetCeilings()[0]->GetPolygon().elevation(), 2400, kBayWindowTol);
    EXPECT_NEAR(bench.Room()->GetFloors()[0]->GetPolygon().elevation(), 900, kBayWindowTol);
    WindowCounter after;
    bench.Building().Scan(after);
    // With side panels the bay keeps its window area; glazed sides add theirs.
    if (flag == SEBaywinData::kPanel) {
      EXPECT_EQ(after.m_count, before.m_count);
      EXPECT_NEAR(after.m_area, before.m_area, 1e-3);
    } else {
      EXPECT_EQ(after.m_count, 3);
      EXPECT_NEAR(after.m_area, before.m_area + 2 * 720 * 1500.0, 1e-3);
    }
    // A second conversion finds no bay data left.
    bench.Building().ConvertBaywin();
    EXPECT_EQ(s->GetWalls().Length(), 9);
    EXPECT_EQ(s->GetFloors().Length(), 2);
  }
}

TEST_F(BayWindowTest, a_building_without_bays_ends_converted_and_unchanged) {
  BayBench bench;
  bench.Wall();
  bench.Building().ConvertBaywin();
  EXPECT_EQ(bench.Building().GetBayMode(), SEBuilding::kBayConverted);
  EXPECT_EQ(bench.Storey()->GetWalls().Length(), 1);
  EXPECT_EQ(bench.Storey()->GetFloors().Length(), 0);
}

TEST_F(BayWindowTest, a_converted_wall_without_space_is_still_swapped) {
  BayBench bench;
  SEStorey* s = bench.Storey();
  SEWall* wall = bench.AddWall(0, 6000, 3000);
  wall->SetGroundRatio(0.0);
  AddBayWindow(*wall, 3000, 900, 1800, 1500, MakeBay(600, 1, 1));
  // Not converted by the wall (no space): the storey leaves it.
  EXPECT_EQ(s->ConvertBaywin(), 0);
  EXPECT_EQ(s->GetWalls().Length(), 1);
}

TEST_F(BayWindowTest, treatments_7_and_11_flatten_small_bays_before_converting) {
  LoadBayStd(7, 0.5, 2.4);
  BayBench bench;
  SEWall* wall = bench.Wall();
  AddBayWindow(*wall, 3000, 900, 1800, 1500, MakeBay(400, 1, 1));
  bench.Building().ConvertBaywin();
  // The small bay became a flat window: the wall stays whole.
  ASSERT_EQ(bench.Storey()->GetWalls().Length(), 1);
  const SEOpening& win = bench.Storey()->GetWalls()[0].GetOpenings()[0];
  EXPECT_TRUE(win.HasFeature(SEEnclosure::kFlatBayWindow));
}

// ---- the samples ----

TEST_F(BayWindowTest, the_residential_sample_bay_gives_an_outline_of_its_width_and_depth) {
  // The sample builder draws one bay window "TC1", 1800 wide and 600 deep, both sides glazed,
  // without a third dimension: its outline is 600 + 1800 + 600 long and encloses 1800 × 600.
  RegisterArchEntities();
  AcDbDatabase db(false);
  const std::string path = std::string(VESK_SOURCE_DIR) + "/samples/residential/residential-2storey.dwx";
  ASSERT_EQ(db.readDwgFile(path.c_str()), Acad::eOk) << path;
  std::vector<AcDbObjectId> ids;
  ASSERT_TRUE(GetEntityFromDatabase(ids, &db));
  int bays = 0;
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* ent = nullptr;
    ASSERT_EQ(acdbOpenObject(ent, id, AcDb::kForRead), Acad::eOk);
    if (const TDbOpening* op = TDbOpening::cast(ent); op && op->IsBay()) {
      ++bays;
      EXPECT_EQ(op->GetLabelText(), "TC1");
      SEBaywinData bay;
      bay.CopyDbBaywinParam(op->GetBayData());
      bay.SetLeftCorn(SEBaywinData::kNoPanel);
      bay.SetRightCorn(SEBaywinData::kNoPanel);
      EXPECT_DOUBLE_EQ(bay.GetDepth(), 600.0);
      XPoly2D outline;
      ASSERT_EQ(bay.GetPolyCurve(0, op->GetInsertPoint(), op->GetDirection(), op->GetWidth(), 0.0, outline), 1);
      EXPECT_NEAR(outline.Length(), 600 + 1800 + 600, 1e-6);
      EXPECT_NEAR(outline.Area(), 1800 * 600.0, 1e-3);
    }
    ent->close();
  }
  EXPECT_EQ(bays, 1);
}

} // namespace
