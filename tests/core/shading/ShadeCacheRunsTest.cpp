// ShadeCacheRunsTest.cpp - the shade cache's runs on a small building: a south window facing a
// closed box, its lit cells against the closed form tan(beta) > (h - z) / d and against the
// per-storey road (the elements' own shadow tests), the coefficient from the settings' light
// directions, the windows passed over or left alone, the window selection and the user break.
#include "core/CoreTestContext.h"
#include "core/model/ElementTestUtil.h"
#include "support/ScopedGlobals.h"

#include "shading/SEShadeCache.h"

#include "model/SEBuilding.h"
#include "model/SEBuildingOutline.h"
#include "model/SEComplexObject3d.h"
#include "model/SEPoly3dWithGrids.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "model/SEWall.h"
#include "model/SEWindow.h"

#include "settings/SEExtShadeSetting.h"

#include "base/AdsOut.h"
#include "draftkernel/KeyPress.h"
#include "draftkernel/X3DFace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double kOffset = 0.012;           // cells lie this far in front of the glass
constexpr double kBoxH = 2.0, kBoxD = 3.0;  // box height, and its distance from the cells (m)
constexpr double kRowH = 1.5 / 8;           // the window's 1.5 m cut into 8 rows
// Light altitudes by their tangent: the shadow's edge (h - t d) falls on the boundary between two
// rows, so every cell centre lies half a row (at least 0.15 m along the ground) from it: 1, 3, 5
// and 7 rows lit. The elements' own shadow tests work to 0.05 model units.
const double kTans[] = {(kBoxH - 7 * kRowH) / kBoxD, (kBoxH - 5 * kRowH) / kBoxD, (kBoxH - 3 * kRowH) / kBoxD,
                        (kBoxH - 1 * kRowH) / kBoxD};

IShadeCache* MakeCache() { return new SEShadeCache; }

// Light travelling north and down, at altitude atan(t): from the south sky.
XPoint FromSouth(double t) {
  const double b = std::atan(t);
  return XPoint(0.0, std::cos(b), -std::sin(b));
}

// A closed box of faces turned outward (right-hand rule).
SEComplexObject3d* ClosedBox(double x0, double y0, double z0, double x1, double y1, double z1) {
  auto* o = new SEComplexObject3d;
  auto quad = [o](XPoint a, XPoint b, XPoint c, XPoint d) { o->AddFace(new X3DFace(a, b, c, d)); };
  quad({x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}); // bottom, -z
  quad({x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}); // top, +z
  quad({x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}); // south, -y
  quad({x1, y1, z0}, {x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}); // north, +y
  quad({x0, y1, z0}, {x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}); // west, -x
  quad({x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}); // east, +x
  return o;
}

// A neighbouring building: a plan rectangle, clockwise as drawn ones are kept.
class BoxOutline : public SEBuildingOutline {
public:
  BoxOutline(double x0, double y0, double x1, double y1, double bottom, double height) {
    m_outline.AppendNode(XPoint(x0, y0));
    m_outline.AppendNode(XPoint(x0, y1));
    m_outline.AppendNode(XPoint(x1, y1));
    m_outline.AppendNode(XPoint(x1, y0));
    m_outline.SetClosed(true);
    m_dBottom = bottom;
    m_dHeight = height;
  }
};

// One storey, one room, a south wall (plane y = 0) with the window W1 of 1.0 x 1.5 at the origin.
class ShadeRuns : public ::testing::Test {
protected:
  void SetUp() override {
    TestModel().newShadeCache = MakeCache;
    m_storey = AddStorey(m_b, 1);
    m_room = NewSpace(&m_b);
    m_room->SetStorey(m_storey);
    m_storey->AddSpace(m_room);
    m_south = AddWall("south", Upright(PlanRect(-2.0, -1.0, 5.0, 3.0)));
    m_win = AddWindow(*m_south, "W1", Upright(PlanRect(0.0, 0.0, 1.0, 1.5)));
  }
  SEWall* AddWall(const char* handle, const Face& f) {
    SEWall* w = NewWall(&m_b);
    w->SetHandle(handle);
    w->SetStorey(m_storey);
    w->SetLeftSpace(m_room);
    EXPECT_TRUE(SetFace(*w, f));
    m_storey->AddWall(w);
    return w;
  }
  SEWindow* AddWindow(SEWall& host, const char* handle, const Face& f) {
    SEWindow* w = NewWindow(&m_b);
    w->SetHandle(handle);
    w->SetStorey(m_storey);
    w->SetHost(&host);
    EXPECT_TRUE(SetFace(*w, f));
    host.AddOpening(w);
    return w;
  }
  // The box in front of the window: its north face kBoxD from the cells, kBoxH high, wide.
  void AddBox(bool asPrism) {
    const double yn = -(kOffset + kBoxD), ys = yn - 4.0;
    if (asPrism)
      m_b.GetOtherBuildings().Append(new BoxOutline(-30.0, ys, 30.0, yn, 0.0, kBoxH));
    else
      m_b.GetOtherShades().Append(ClosedBox(-30.0, ys, 0.0, 30.0, yn, kBoxH));
  }
  // The cache road: caches refreshed, the shade cache filled, the windows gridded.
  void SetUpCache() {
    m_b.RefreshGeoCache();
    m_b.SetupShadeCache();
    ASSERT_NE(m_b.GetShadeCache(), nullptr);
    ASSERT_EQ(m_b.SetupGrids(nullptr), 1);
  }
  void TearDown() override {
    m_b.ClearGrids();
    m_b.ClearShadeCache();
    m_b.ClearGeoCache();
  }
  // Sets the light directions of an orientation class (degrees: azimuth, altitude).
  static void SetDirs(int c, std::vector<std::pair<double, double>> dirs) {
    for (int i = 0; i < SEExtShadeSetting::kDirsPerClass; ++i)
      g_ExtShadeSet.m_sunDirs[c][i] = SEShadeSunDir();
    for (size_t i = 0; i < dirs.size(); ++i)
      g_ExtShadeSet.m_sunDirs[c][i].Set(dirs[i].first, dirs[i].second);
  }

  SEBuilding m_b;
  SEStorey* m_storey = nullptr;
  SESpace* m_room = nullptr;
  SEWall* m_south = nullptr;
  SEWindow* m_win = nullptr;
};

// The lit share of the window for light at altitude atan(t), closed form: the cell rows whose
// centre z has t > (h - z) / d.
double ClosedFormShare(double t) {
  int lit = 0;
  for (int j = 0; j < 8; ++j)
    lit += t > (kBoxH - (j + 0.5) * kRowH) / kBoxD ? 1 : 0;
  return lit / 8.0;
}

TEST_F(ShadeRuns, lit_cells_follow_the_closed_form_on_both_roads) {
  // By hand: the edge of the shadow on the glass lies at z = h - t d = 1.5 - 7/8 x 1.5 ... 1.5 - 1/8 x 1.5.
  for (int k = 0; k < 4; ++k)
    EXPECT_DOUBLE_EQ(ClosedFormShare(kTans[k]), (2 * k + 1) / 8.0);
  for (bool prism : {false, true}) {
    SCOPED_TRACE(prism ? "box as a neighbouring building" : "box as a 3D object");
    m_b.GetOtherBuildings().Reset();
    m_b.GetOtherShades().Reset();
    m_b.ClearGrids();
    AddBox(prism);
    SetUpCache();
    const SEPoly3dWithGrids* g = m_win->GetGrids();
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->GetCells().size(), 40u);
    std::vector<std::vector<float>> cacheLit;
    std::vector<float> cacheRatio;
    for (double t : kTans) {
      SCOPED_TRACE(t);
      m_b.CalShadeRatio(FromSouth(t), false);
      std::vector<float> lit;
      for (const SEGridCell& c : g->GetCells()) {
        // Closed form from the cell's own centre: its height z and its distance to the box.
        const double d = c.world.y - (-(kOffset + kBoxD));
        const bool expectLit = t > (kBoxH - c.world.z) / d;
        EXPECT_EQ(c.lit, expectLit ? 1.0f : 0.0f) << "cell at z " << c.world.z;
        lit.push_back(c.lit);
      }
      EXPECT_NEAR(g->GetRatio(), ClosedFormShare(t), 1e-6);
      cacheLit.push_back(lit);
      cacheRatio.push_back(g->GetRatio());
    }
    EXPECT_TRUE(g->GetHistory().empty());

    // The per-storey road: the same grids, the elements' own shadow tests.
    m_b.ClearShadeCache();
    for (size_t i = 0; i < std::size(kTans); ++i) {
      m_b.CalShadeRatio(FromSouth(kTans[i]), false);
      EXPECT_FLOAT_EQ(g->GetRatio(), cacheRatio[i]) << kTans[i];
      std::vector<float> lit;
      for (const SEGridCell& c : g->GetCells())
        lit.push_back(c.lit);
      EXPECT_EQ(lit, cacheLit[i]) << kTans[i];
    }
  }
}

// An overhang over the whole facade (60 m wide, 1 m deep, its underside 0.3 m above the window
// head), suns at several azimuths: a cell at height z is lit exactly when its ray still passes
// under the overhang's edge, z + (P - 0.012) tan(altitude) / cos(azimuth off the normal) < h, the
// profile-angle rule of the standards' overhang tables. Each altitude is picked so that the edge
// falls on a row boundary: k rows lit, a share of k / 8, on the cache road and the per-storey road.
TEST_F(ShadeRuns, an_infinite_overhang_shades_by_the_profile_angle_on_both_roads) {
  constexpr double kDepth = 1.0, kUnder = 1.8, kThick = 0.1;
  m_b.GetOtherShades().Append(ClosedBox(-30.0, -kDepth, kUnder, 30.0, 0.0, kUnder + kThick));
  SetUpCache();
  const SEPoly3dWithGrids* g = m_win->GetGrids();
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(g->GetCells().size(), 40u);
  struct Case {
    double azimuthDeg; // of the light's way, from north toward east
    int rowsLit;
  };
  const Case cases[] = {{0.0, 2}, {40.0, 5}, {-60.0, 7}, {25.0, 0}, {-10.0, 8}};
  std::vector<XPoint> lights;
  std::vector<float> cacheRatios;
  for (const Case& c : cases) {
    const double gamma = c.azimuthDeg * std::numbers::pi / 180.0;
    // The edge's height on the glass, h - (P - 0.012) tan(beta) / cos(gamma), at k rows.
    const double tanBeta = (kUnder - c.rowsLit * kRowH) * std::cos(gamma) / (kDepth - kOffset);
    const double beta = std::atan(tanBeta);
    const XPoint light(std::sin(gamma) * std::cos(beta), std::cos(gamma) * std::cos(beta), -std::sin(beta));
    SCOPED_TRACE(testing::Message() << "azimuth " << c.azimuthDeg << " altitude " << beta * 180.0 / std::numbers::pi);
    m_b.CalShadeRatio(light, false);
    for (const SEGridCell& cell : g->GetCells()) {
      const double edge = cell.world.z + (kDepth + cell.world.y) * tanBeta / std::cos(gamma);
      EXPECT_EQ(cell.lit, edge < kUnder ? 1.0f : 0.0f) << "cell at z " << cell.world.z;
    }
    EXPECT_NEAR(g->GetRatio(), c.rowsLit / 8.0, 1e-6);
    lights.push_back(light);
    cacheRatios.push_back(g->GetRatio());
  }
  m_b.ClearShadeCache();
  for (size_t i = 0; i < lights.size(); ++i) {
    m_b.CalShadeRatio(lights[i], false);
    EXPECT_FLOAT_EQ(g->GetRatio(), cacheRatios[i]) << "per-storey road, case " << i;
  }
}

TEST_F(ShadeRuns, light_from_behind_or_along_the_window_lights_nothing) {
  AddBox(false);
  SetUpCache();
  // Along the glass: straight down in the window's own plane (its normal, turned upright by
  // rotation, carries a z of the order of 1e-17, which a plain (0, 0, -1) would not be across).
  XPoint n(m_win->GetPolygon().normal().x, m_win->GetPolygon().normal().y, m_win->GetPolygon().normal().z);
  ASSERT_TRUE(n.Normalize());
  const XPoint down(0.0, -n.z, n.y); // n x (1, 0, 0) with n.x = 0: perpendicular to n, pointing down
  ASSERT_EQ(n.x, 0.0);
  ASSERT_LT(down.z, -0.99);
  ASSERT_EQ(down.Dot(n), 0.0);
  const XPoint slanting(0.6, 0.8 * down.y, 0.8 * down.z); // along the glass, sideways and down
  ASSERT_EQ(slanting.Dot(n), 0.0);
  for (const XPoint& light : {XPoint(0, -std::cos(0.5), -std::sin(0.5)), slanting, down}) {
    m_b.CalShadeRatio(light, true);
    EXPECT_EQ(m_win->GetGrids()->GetRatio(), 0.0f);
    for (const SEGridCell& c : m_win->GetGrids()->GetCells())
      EXPECT_EQ(c.lit, 0.0f);
  }
  EXPECT_EQ(m_win->GetGrids()->GetHistory().size(), 3u) << "kept: the history grows";
}

TEST_F(ShadeRuns, coefficient_is_the_mean_over_the_settings_directions_and_grows_with_a_second_run) {
  ScopedValue<SEExtShadeSetting> keep(g_ExtShadeSet);
  std::vector<std::pair<double, double>> dirs;
  double mean = 0.0;
  for (double t : kTans) {
    dirs.emplace_back(0.0, std::atan(t) * 180.0 / std::numbers::pi); // azimuth 0: the rays travel north
    mean += ClosedFormShare(t) / 4.0;
  }
  SetDirs(Vesk::kSouth, dirs);
  AddBox(false);
  SetUpCache();
  ASSERT_EQ(m_win->CalOrientType2(), Vesk::kSouth);
  m_win->SetEnvShadeCoef(0.3);
  m_b.CalEnvShadeCoef(nullptr);
  EXPECT_NEAR(m_win->GetEnvShadeCoef(), mean, 1e-6);
  ASSERT_EQ(m_win->GetGrids()->GetHistory().size(), 4u);
  m_b.CalEnvShadeCoef(nullptr);
  EXPECT_EQ(m_win->GetGrids()->GetHistory().size(), 8u) << "two runs average eight ratios";
  EXPECT_NEAR(m_win->GetEnvShadeCoef(), mean, 1e-6);

  // Two of the four directions given: the mean of those two.
  SetDirs(Vesk::kSouth, {dirs[0], dirs[3]});
  m_win->ClearHistoryShadeRatioValues();
  m_b.CalEnvShadeCoef(nullptr);
  EXPECT_NEAR(m_win->GetEnvShadeCoef(), (ClosedFormShare(kTans[0]) + ClosedFormShare(kTans[3])) / 2.0, 1e-6);
}

TEST_F(ShadeRuns, windows_of_no_class_are_passed_over_and_the_run_goes_on) {
  ScopedValue<SEExtShadeSetting> keep(g_ExtShadeSet);
  SetDirs(Vesk::kSouth, {{0.0, 30.0}});
  SetDirs(Vesk::kNorth, {{180.0, 30.0}});
  // In cache order: south (0, -1, 0), then the window facing down, then north (0, 1, 0).
  Face down = PlanRect(0.0, 0.0, 1.0, 1.0, -2.9);
  down.aboutX = std::numbers::pi; // facing -Z, at z = 2.9
  SEWindow* d = AddWindow(*m_south, "D", down);
  d->SetEnclosureType(SEEnclosure::kOverhangFloor);
  SEWall* north = AddWall("north", Upright(PlanRect(-3.0, -1.0, 5.0, 3.0, 5.0), std::numbers::pi));
  SEWindow* n = AddWindow(*north, "N", Upright(PlanRect(-1.0, 0.0, 1.0, 1.5, 5.0), std::numbers::pi));
  SetUpCache();
  ASSERT_EQ(d->CalOrientType2(), Vesk::kDown);
  ASSERT_EQ(n->CalOrientType2(), Vesk::kNorth);
  ASSERT_NE(d->GetGrids(), nullptr);
  d->SetEnvShadeCoef(0.456);
  n->SetEnvShadeCoef(0.123);
  AdsOutCapture out;
  m_b.CalEnvShadeCoef(nullptr);
  EXPECT_FLOAT_EQ(static_cast<float>(d->GetEnvShadeCoef()), 0.456f) << "no directions for class 5: left alone";
  EXPECT_TRUE(d->GetGrids()->GetHistory().empty());
  EXPECT_DOUBLE_EQ(n->GetEnvShadeCoef(), 1.0) << "the window after it is computed (nothing in its way)";
  EXPECT_DOUBLE_EQ(m_win->GetEnvShadeCoef(), 1.0);
  EXPECT_TRUE(out.Text().empty()) << out.Text();
}

TEST_F(ShadeRuns, a_class_without_directions_keeps_its_coefficients_and_is_named_once) {
  ScopedValue<SEExtShadeSetting> keep(g_ExtShadeSet);
  SetDirs(Vesk::kSouth, {{0.0, 30.0}});
  SEWall* north = AddWall("north", Upright(PlanRect(-3.0, -1.0, 5.0, 3.0, 5.0), std::numbers::pi));
  SEWindow* n1 = AddWindow(*north, "N1", Upright(PlanRect(-1.0, 0.0, 1.0, 1.5, 5.0), std::numbers::pi));
  SEWindow* n2 = AddWindow(*north, "N2", Upright(PlanRect(-3.0, 0.0, 1.0, 1.5, 5.0), std::numbers::pi));
  SetUpCache();
  n1->SetEnvShadeCoef(0.123);
  n2->SetEnvShadeCoef(0.321);
  AdsOutCapture out;
  m_b.CalEnvShadeCoef(nullptr);
  EXPECT_FLOAT_EQ(static_cast<float>(n1->GetEnvShadeCoef()), 0.123f);
  EXPECT_FLOAT_EQ(static_cast<float>(n2->GetEnvShadeCoef()), 0.321f);
  EXPECT_DOUBLE_EQ(m_win->GetEnvShadeCoef(), 1.0);
  EXPECT_EQ(out.Text(), "\n 环境遮阳设置没有给出北窗的太阳方向，这些窗的环境遮阳系数不变.");
}

TEST_F(ShadeRuns, a_name_selects_one_window_and_an_unknown_name_builds_only_the_mesh) {
  ScopedValue<SEExtShadeSetting> keep(g_ExtShadeSet);
  SetDirs(Vesk::kSouth, {{0.0, std::atan(kTans[1]) * 180.0 / std::numbers::pi}});
  SEWindow* w2 = AddWindow(*m_south, "W2", Upright(PlanRect(2.0, 0.0, 0.5, 1.5)));
  AddBox(true);
  m_b.RefreshGeoCache();
  m_b.SetupShadeCache();
  auto* cache = dynamic_cast<SEShadeCache*>(m_b.GetShadeCache());
  ASSERT_NE(cache, nullptr);
  EXPECT_EQ(m_b.SetupGrids("w1"), 1) << "names compare with their case";
  EXPECT_GT(cache->GetRayMesh().GetTriangleCount(), 0u) << "the mesh is built all the same";
  EXPECT_EQ(m_win->GetGrids(), nullptr);
  EXPECT_EQ(w2->GetGrids(), nullptr);
  EXPECT_EQ(cache->CountGridCells(), 0u);

  EXPECT_EQ(m_b.SetupGrids("W2"), 1);
  EXPECT_EQ(m_win->GetGrids(), nullptr);
  ASSERT_NE(w2->GetGrids(), nullptr);
  EXPECT_EQ(m_b.SetupGrids(nullptr), 1);
  EXPECT_EQ(cache->CountWindows(), 2u);
  EXPECT_EQ(cache->CountGridCells(), 40u + 3u * 8u);

  m_win->SetEnvShadeCoef(0.9);
  w2->SetEnvShadeCoef(0.9);
  m_b.CalEnvShadeCoef("W2");
  EXPECT_FLOAT_EQ(static_cast<float>(m_win->GetEnvShadeCoef()), 0.9f);
  EXPECT_NEAR(w2->GetEnvShadeCoef(), ClosedFormShare(kTans[1]), 1e-6);
}

TEST_F(ShadeRuns, esc_stops_the_gridding_after_a_band) {
  SEWall* north = AddWall("north", Upright(PlanRect(-3.0, -1.0, 5.0, 3.0, 5.0), std::numbers::pi));
  SEWindow* n = AddWindow(*north, "N", Upright(PlanRect(-1.0, 0.0, 1.0, 1.5, 5.0), std::numbers::pi));
  m_b.RefreshGeoCache();
  m_b.SetupShadeCache();
  PressKey(kVkEscape);
  EXPECT_EQ(m_b.SetupGrids(nullptr), 0);
  EXPECT_NE(m_win->GetGrids(), nullptr) << "the south band was done";
  EXPECT_EQ(n->GetGrids(), nullptr) << "the north band was not";
  EXPECT_EQ(IsKeyPressed(kVkEscape), 0) << "the press was taken";
  EXPECT_EQ(m_b.SetupGrids(nullptr), 1);
  EXPECT_NE(n->GetGrids(), nullptr);
}

} // namespace
