// WindowEnvShadeTest.cpp - the window's own environment-shading ray run without a shade cache: its
// grid of cells, the sun-lit share under an overhang against the share computed by hand, the
// history of shares and the coefficient, and the wall's forwarding to its windows.
#include "ElementTestUtil.h"

#include "model/SEBuilding.h"
#include "model/SEFloor.h"
#include "model/SEPoly3dWithGrids.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "model/SEWall.h"
#include "model/SEWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace {

constexpr double kWinW = 1.0, kWinH = 1.5; // metres, as in a calculation
constexpr double kOffset = 0.012;          // cells lie this far in front of the glass

// Light travelling north (into a south-facing window) and down, at `elev` above the horizon, turned
// `turn` radians east of north in plan.
XPoint SunFromSouth(double elev, double turn = 0.0) {
  return XPoint(std::sin(turn) * std::cos(elev), std::cos(turn) * std::cos(elev), -std::sin(elev));
}

// Lit share of the window under an endless overhang of depth `depth` at the window's head, closed
// form: the shadow reaches (depth - offset) x tan(elev) / cos(turn) down the glass from the head.
double LitShare(double depth, double elev, double turn = 0.0) {
  const double shadow = (depth - kOffset) * std::tan(elev) / std::cos(turn);
  return 1.0 - std::clamp(shadow / kWinH, 0.0, 1.0);
}

// One storey, one room, its south wall (y = 0, facing -Y) with a 1.0 x 1.5 window at the origin,
// and optionally an overhang slab over the window's head, outside above it.
class WindowRayShade : public ::testing::Test {
protected:
  void SetUp() override {
    m_storey = AddStorey(m_b, 1);
    m_room = NewSpace(&m_b);
    m_room->SetStorey(m_storey);
    m_storey->AddSpace(m_room);
    m_wall = NewWall(&m_b);
    m_wall->SetHandle("wall");
    m_wall->SetStorey(m_storey);
    m_wall->SetLeftSpace(m_room);
    ASSERT_TRUE(SetFace(*m_wall, Upright(PlanRect(-2.0, -1.0, 5.0, 3.0))));
    m_storey->AddWall(m_wall);
    m_win = NewWindow(&m_b);
    m_win->SetHandle("W1");
    m_win->SetStorey(m_storey);
    m_win->SetHost(m_wall);
    ASSERT_TRUE(SetFace(*m_win, Upright(PlanRect(0.0, 0.0, kWinW, kWinH))));
    m_wall->AddOpening(m_win);
  }
  // A slab from the wall out to y = -depth, 10 m wide, at the window's head.
  void AddOverhang(double depth) {
    SEFloor* f = NewFloor(&m_b);
    f->SetHandle("slab");
    f->SetStorey(m_storey);
    f->SetLeftSpace(m_room);
    ASSERT_TRUE(SetFace(*f, PlanRect(-5.0, -depth, 10.0, depth, kWinH)));
    m_storey->GetFloors().Append(f);
    m_b.RefreshGeoCache();
  }

  SEBuilding m_b;
  SEStorey* m_storey = nullptr;
  SESpace* m_room = nullptr;
  SEWall* m_wall = nullptr;
  SEWindow* m_win = nullptr;
};

} // namespace

TEST_F(WindowRayShade, grid_cells_are_equal_rectangles_in_front_of_the_glass) {
  ASSERT_EQ(m_win->SetupGrids(), 1);
  const SEPoly3dWithGrids* g = m_win->GetGrids();
  ASSERT_NE(g, nullptr);
  // 1.0 / 0.2 = 5 columns, 1.5 / 0.2 = 7.5 rounds to 8 rows of 0.1875.
  ASSERT_EQ(g->GetCells().size(), 40u);
  for (const SEGridCell& c : g->GetCells()) {
    EXPECT_NEAR(c.area, 0.2 * 0.1875, 1e-7);
    EXPECT_NEAR(c.world.y, -kOffset, 1e-9) << "in front of a south window is towards -Y";
    EXPECT_GT(c.world.x, 0.0);
    EXPECT_LT(c.world.x, kWinW);
    EXPECT_GT(c.world.z, 0.0);
    EXPECT_LT(c.world.z, kWinH);
  }

  // Narrow windows still get a column: 0.25 / 0.2 rounds to 1, 0.05 / 0.2 to 0, raised to 1.
  for (double w : {0.25, 0.05}) {
    SCOPED_TRACE(w);
    SEPoly3dWithGrids narrow;
    AcDbPolyline p;
    BuildFace(Upright(PlanRect(0.0, 0.0, w, kWinH)), p);
    ASSERT_TRUE(narrow.InitFromPolyline(p));
    ASSERT_TRUE(narrow.BuildGrids());
    EXPECT_EQ(narrow.GetCells().size(), 8u);
    EXPECT_EQ(narrow.BuildGridsWith(0.00005), SEGridBuild::kSizeTooSmall) << "a cell size below 0.0001 builds nothing";
    EXPECT_EQ(narrow.GetCells().size(), 8u) << "and keeps the old cells";
  }

  // A triangle keeps only the cells whose centre lies inside it: about half of them.
  SEPoly3dWithGrids tri;
  AcDbPolyline p;
  BuildFace(Upright(PlanFace({{0.0, 0.0}, {1.0, 0.0}, {0.0, 1.0}})), p);
  ASSERT_TRUE(tri.InitFromPolyline(p));
  ASSERT_TRUE(tri.BuildGrids());
  EXPECT_EQ(tri.GetCells().size(), 15u); // 5 x 5 cells, those with i + j <= 4 (the diagonal on the edge)
}

TEST_F(WindowRayShade, lit_share_under_an_overhang_matches_the_closed_form) {
  struct Case {
    const char* what;
    double depth, elev, turn;
    double tol; // exact when the shadow's edge falls between two rows, else within half a row
  };
  const double exact = 1e-6, halfRow = 0.5 / 8.0;
  const Case cases[] = {
      {"no overhang reach", kOffset, std::numbers::pi / 4, 0.0, exact},
      {"45 degrees, two rows", kOffset + 0.375, std::numbers::pi / 4, 0.0, exact},
      {"45 degrees, half", kOffset + 0.75, std::numbers::pi / 4, 0.0, exact},
      {"high sun, three rows", kOffset + 0.28125, std::atan(2.0), 0.0, exact},
      {"oblique sun, half", kOffset + 0.375, std::numbers::pi / 4, std::numbers::pi / 3, exact},
      {"low sun under a deep slab, all", 5.0, std::numbers::pi / 6, 0.0, exact},
      {"edge inside a row", kOffset + 0.5, std::numbers::pi / 4, 0.0, halfRow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_storey->GetFloors().Reset();
    AddOverhang(c.depth);
    ASSERT_EQ(m_win->SetupGrids(), 1);
    const double share = m_win->CalShadeRatio(SunFromSouth(c.elev, c.turn), false);
    EXPECT_NEAR(share, LitShare(c.depth, c.elev, c.turn), c.tol);
    EXPECT_TRUE(m_win->GetGrids()->GetHistory().empty()) << "not recorded";
  }
}

TEST_F(WindowRayShade, light_from_behind_or_along_the_glass_lights_nothing) {
  ASSERT_EQ(m_win->SetupGrids(), 1);
  EXPECT_DOUBLE_EQ(m_win->CalShadeRatio(SunFromSouth(std::numbers::pi / 4), false), 1.0) << "nothing in the way";
  const XPoint behind(0.0, -std::cos(0.5), -std::sin(0.5));
  const XPoint along(1.0, 0.0, -1.0);
  for (const XPoint& sun : {behind, along}) {
    EXPECT_DOUBLE_EQ(m_win->CalShadeRatio(sun, true), 0.0);
    for (const SEGridCell& c : m_win->GetGrids()->GetCells())
      EXPECT_EQ(c.lit, 0.0f);
  }
  EXPECT_EQ(m_win->GetGrids()->GetHistory().size(), 2u);
}

TEST_F(WindowRayShade, without_grid_cells_or_building_the_share_is_zero_and_the_coefficient_one) {
  const XPoint sun = SunFromSouth(std::numbers::pi / 4);
  const XPoint suns[4] = {sun, sun, sun, sun};
  m_win->SetEnvShadeCoef(0.4);
  EXPECT_DOUBLE_EQ(m_win->CalShadeRatio(sun, true), 0.0) << "no grid";
  EXPECT_FALSE(m_win->CalEnvShadeCoef(suns));
  EXPECT_DOUBLE_EQ(m_win->GetEnvShadeCoef(), 1.0);
  m_win->ClearHistoryShadeRatioValues(); // nothing to empty

  // An outline of two points is no polygon: a grid without cells.
  SEWindow line;
  line.SetStorey(m_storey);
  ASSERT_TRUE(SetFace(line, Upright(PlanFace({{0.0, 0.0}, {1.0, 0.0}}))));
  EXPECT_EQ(line.SetupGrids(), 0);
  EXPECT_DOUBLE_EQ(line.CalShadeRatio(sun, true), 0.0);
  line.SetEnvShadeCoef(0.4);
  EXPECT_FALSE(line.CalEnvShadeCoef(suns));
  EXPECT_DOUBLE_EQ(line.GetEnvShadeCoef(), 1.0);

  // A window outside any building.
  SEWindow loose;
  ASSERT_TRUE(SetFace(loose, Upright(PlanRect(0.0, 0.0, kWinW, kWinH))));
  ASSERT_EQ(loose.SetupGrids(), 1);
  EXPECT_DOUBLE_EQ(loose.CalShadeRatio(sun, true), 0.0);
  EXPECT_TRUE(loose.GetGrids()->GetHistory().empty());

  // Without the installation's shading settings there are no light directions: unshaded.
  ASSERT_EQ(m_win->SetupGrids(), 1);
  m_win->SetEnvShadeCoef(0.4);
  m_win->CalEnvShadeCoef();
  EXPECT_DOUBLE_EQ(m_win->GetEnvShadeCoef(), 1.0);
  EXPECT_TRUE(m_win->GetGrids()->GetHistory().empty());
}

TEST_F(WindowRayShade, coefficient_is_the_mean_of_the_whole_history) {
  const double depth = kOffset + 0.375;
  AddOverhang(depth);
  ASSERT_EQ(m_win->SetupGrids(), 1);
  const XPoint behind(0.0, -1.0, -1.0);
  const XPoint suns[4] = {SunFromSouth(std::numbers::pi / 4), SunFromSouth(std::atan(2.0)), behind,
                          SunFromSouth(std::atan(0.5))};
  const double shares[4] = {LitShare(depth, std::numbers::pi / 4), LitShare(depth, std::atan(2.0)), 0.0,
                            LitShare(depth, std::atan(0.5))};
  EXPECT_NEAR(shares[0] + shares[1] + shares[3], 0.75 + 0.5 + 0.875, 1e-9); // rows fall whole
  ASSERT_TRUE(m_win->CalEnvShadeCoef(suns));
  const double first = (shares[0] + shares[1] + shares[2] + shares[3]) / 4.0;
  EXPECT_NEAR(m_win->GetEnvShadeCoef(), first, 1e-6);
  ASSERT_EQ(m_win->GetGrids()->GetHistory().size(), 4u);

  // A recorded share joins the history, and a second run averages over all nine.
  EXPECT_NEAR(m_win->CalShadeRatio(suns[0], true), shares[0], 1e-6);
  ASSERT_TRUE(m_win->CalEnvShadeCoef(suns));
  EXPECT_NEAR(m_win->GetEnvShadeCoef(), (8.0 * first + shares[0]) / 9.0, 1e-6);

  // A copy made during the run keeps the grid and its history; clearing empties it.
  SEWindow copy(*m_win);
  ASSERT_NE(copy.GetGrids(), nullptr);
  EXPECT_EQ(copy.GetGrids()->GetHistory().size(), 9u);
  m_win->ClearHistoryShadeRatioValues();
  EXPECT_TRUE(m_win->GetGrids()->GetHistory().empty());
  EXPECT_EQ(copy.GetGrids()->GetHistory().size(), 9u);
}

TEST_F(WindowRayShade, wall_storey_and_building_forward_to_their_windows) {
  AddOverhang(kOffset + 0.75);
  const XPoint sun = SunFromSouth(std::numbers::pi / 4);
  EXPECT_EQ(m_b.SetupGrids(nullptr), 1);
  ASSERT_NE(m_win->GetGrids(), nullptr);
  m_b.CalShadeRatio(sun, true);
  m_wall->CalShadeRatio(sun, true);
  ASSERT_EQ(m_win->GetGrids()->GetHistory().size(), 2u);
  EXPECT_NEAR(m_win->GetGrids()->GetHistory()[0], 0.5, 1e-6);
  m_wall->ClearHistoryShadeRatioValues();
  EXPECT_TRUE(m_win->GetGrids()->GetHistory().empty());
  m_win->SetEnvShadeCoef(0.3);
  m_b.CalEnvShadeCoef(nullptr); // no shading settings: unshaded
  EXPECT_DOUBLE_EQ(m_win->GetEnvShadeCoef(), 1.0);
  m_b.ClearGrids();
  EXPECT_EQ(m_win->GetGrids(), nullptr);
  m_b.ClearGeoCache();
}
