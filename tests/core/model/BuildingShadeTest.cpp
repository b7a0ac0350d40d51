// BuildingShadeTest.cpp - the building's environment-shading drivers: the cache filled from the
// model, the steps with and without a cache, the ray test over the model, the site obstacles
// removed.
#include "ElementTestUtil.h"
#include "core/CoreTestContext.h"
#include "support/MissingProviderCheck.h"
#include "support/ScopedGlobals.h"

#include "model/IShadeCache.h"
#include "model/SEBuilding.h"
#include "model/SEBuildingOutline.h"
#include "model/SEComplexObject3d.h"
#include "model/SEFloor.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "model/SEWall.h"
#include "model/SEWinRadCalcPara.h"
#include "model/SEWindow.h"

#include "records/SEExtShading.h"

#include "base/ContextSlot.h"
#include "draftkernel/X3DFace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What the caches made during a test were asked, in order.
struct CacheLog {
  int made = 0;
  int destroyed = 0;
  bool gridsAnswer = true;
  std::vector<std::string> calls;
};
CacheLog g_log;

std::string NameOf(const char* name) { return name ? name : "(all)"; }

class RecordingCache : public IShadeCache {
public:
  RecordingCache() { ++g_log.made; }
  ~RecordingCache() override { ++g_log.destroyed; }
  void Clear() override { g_log.calls.push_back("clear"); }
  void AddWindow(SEWindow* w) override { g_log.calls.push_back("window " + w->GetHandle()); }
  void AddBuildingOutlines(DList<SEBuildingOutline>& l) override {
    g_log.calls.push_back("outlines " + std::to_string(l.Length()));
  }
  void AddComplexObjects(DList<SEComplexObject3d>& l) override {
    g_log.calls.push_back("objects " + std::to_string(l.Length()));
  }
  void AddComplexObject(SEComplexObject3d& o) override { g_log.calls.push_back("object " + o.GetHandle()); }
  void AddEnclosureFace(SEComplexObject3d& faces, const AcGeVector3d& n) override {
    g_log.calls.push_back("face " + faces.GetHandle() + (n.z > 0.5 ? " up" : " side"));
  }
  bool SetupWindowShadeGrids(const char* name) override {
    g_log.calls.push_back("grids " + NameOf(name));
    return g_log.gridsAnswer;
  }
  void CalcPointShadeRatio(const XPoint& sun, bool keep) override {
    g_log.calls.push_back("ratio z" + std::to_string(static_cast<int>(sun.z)) + (keep ? " kept" : ""));
  }
  void CalcWindowEnvShadeCoef(const char* name) override { g_log.calls.push_back("coef " + NameOf(name)); }
  bool CalcEnvShadeCoefProtocol(const char* name) override {
    g_log.calls.push_back("protocol " + NameOf(name));
    return true;
  }
  void CalcWinIrradiationProtocol(const SEWinRadCalcPara&) override { g_log.calls.push_back("irradiation"); }
};

IShadeCache* MakeRecordingCache() { return new RecordingCache; }

// A neighbouring building made in code: plan polygon, bottom and height.
class BuildingShadePlacedOutline : public SEBuildingOutline {
public:
  BuildingShadePlacedOutline(double x0, double y0, double x1, double y1, double bottom, double height) {
    m_outline.AppendNode(XPoint(x0, y0));
    m_outline.AppendNode(XPoint(x0, y1));
    m_outline.AppendNode(XPoint(x1, y1));
    m_outline.AppendNode(XPoint(x1, y0));
    m_dBottom = bottom;
    m_dHeight = height;
  }
};

// A horizontal triangle facing up, over (0..1000, 0..1000) at height z.
SEComplexObject3d* Canopy(double z) {
  auto* o = new SEComplexObject3d;
  auto* f = new X3DFace(XPoint(0, 0, z), XPoint(1000, 0, z), XPoint(0, 1000, z), XPoint(0, 0, z));
  f->SetFlags(X3DFace::kTriangle);
  o->AddFace(f);
  return o;
}

// One storey with two rooms; walls and floors are added by the tests.
class ShadeBench : public ::testing::Test {
protected:
  void SetUp() override {
    g_log = CacheLog();
    m_storey = AddStorey(m_b, 1);
    m_room = AddSpace();
    m_room2 = AddSpace();
  }
  SESpace* AddSpace() {
    SESpace* s = NewSpace(&m_b);
    s->SetStorey(m_storey);
    m_storey->AddSpace(s);
    return s;
  }
  // A wall between the spaces given (null: outside), with a face unless `faceless`.
  SEWall* AddWall(const char* handle, SESpace* left, SESpace* right, bool faceless = false) {
    SEWall* w = NewWall(&m_b);
    w->SetHandle(handle);
    w->SetStorey(m_storey);
    w->SetLeftSpace(left);
    w->SetRightSpace(right);
    if (!faceless)
      SetFace(*w, Upright(PlanRect(0, 0, 4000, 3000)));
    m_storey->AddWall(w);
    return w;
  }
  SEWindow* AddWindow(SEMainEnclosure& host, const char* handle) {
    SEWindow* w = NewWindow(&m_b);
    w->SetHandle(handle);
    w->SetStorey(m_storey);
    w->SetHost(&host);
    host.AddOpening(w);
    return w;
  }
  // A horizontal floor over (x0..x0+1000, 0..1000) at height z, the spaces below and above it.
  SEFloor* AddFloor(const char* handle, double z, SESpace* below, SESpace* above, double x0 = 0.0) {
    SEFloor* f = NewFloor(&m_b);
    f->SetHandle(handle);
    f->SetStorey(m_storey);
    f->SetLeftSpace(below);
    f->SetRightSpace(above);
    SetFace(*f, PlanRect(x0, 0, 1000, 1000, z));
    m_storey->GetFloors().Append(f);
    return f;
  }

  SEBuilding m_b;
  SEStorey* m_storey = nullptr;
  SESpace* m_room = nullptr;
  SESpace* m_room2 = nullptr;
};

using BuildingShade = ShadeBench;

TEST_F(BuildingShade, cache_takes_exterior_windows_first_then_the_obstacles) {
  TestModel().newShadeCache = MakeRecordingCache;
  SEWall* outer = AddWall("outer", m_room, nullptr);
  AddWindow(*outer, "W1")->SetShading(SEExtShading(SEExtShading::kSlab));
  AddWindow(*AddWall("between", m_room, m_room2), "W2"); // spaces on both sides
  AddWindow(*AddWall("loose", nullptr, nullptr), "W3");  // no space at all
  AddWall("faceless", m_room2, nullptr, true);           // one-sided without an outline
  AddFloor("roof", 3000, m_room, nullptr);
  AddFloor("inner floor", 0, m_room2, m_room);
  m_b.GetOtherBuildings().Append(new BuildingShadePlacedOutline(0, 0, 10, 10, 0, 10));
  m_b.GetOtherShades().Append(Canopy(1));
  m_b.GetOtherShades().Append(Canopy(2));
  m_storey->GetShades().Append(Canopy(3));

  m_b.RefreshGeoCache(); // the faces' caches carry the elements' handles
  m_b.SetupShadeCache();
  ASSERT_NE(m_b.GetShadeCache(), nullptr);
  const std::vector<std::string> expected = {"clear",          "window W1",  "outlines 1", "objects 2", "objects 1",
                                             "face outer side", "object W1", "face roof up"};
  EXPECT_EQ(g_log.calls, expected);

  // A second set-up reuses and empties the same cache.
  g_log.calls.clear();
  m_b.SetupShadeCache();
  EXPECT_EQ(g_log.made, 1);
  ASSERT_FALSE(g_log.calls.empty());
  EXPECT_EQ(g_log.calls.front(), "clear");

  m_b.ClearShadeCache();
  EXPECT_EQ(m_b.GetShadeCache(), nullptr);
  EXPECT_EQ(g_log.destroyed, 1);
  m_b.ClearShadeCache(); // nothing left to free
  EXPECT_EQ(g_log.destroyed, 1);
}

TEST_F(BuildingShade, steps_go_to_the_cache_when_there_is_one) {
  TestModel().newShadeCache = MakeRecordingCache;
  m_b.SetupShadeCache();
  g_log.calls.clear();
  EXPECT_EQ(m_b.SetupGrids("1A2"), 1);
  g_log.gridsAnswer = false; // broken off by the user
  EXPECT_EQ(m_b.SetupGrids(nullptr), 0);
  m_b.CalShadeRatio(XPoint(0, 0, -1), true);
  m_b.CalEnvShadeCoef("1A2");
  m_b.CalEnvShadeCoef3(nullptr);
  m_b.CalEnvShadeCoef3_3(SEWinRadCalcPara());
  const std::vector<std::string> expected = {"grids 1A2", "grids (all)",  "ratio z-1 kept", "coef 1A2",
                                             "protocol (all)", "irradiation"};
  EXPECT_EQ(g_log.calls, expected);
}

TEST_F(BuildingShade, without_a_cache_the_storeys_run_the_steps_and_the_weather_runs_do_nothing) {
  // The program's context has no cache to give: the building stays without one.
  SEWindow* w = AddWindow(*AddWall("outer", m_room, nullptr), "W1");
  w->SetEnvShadeCoef(0.5);
  m_b.SetupShadeCache();
  EXPECT_EQ(m_b.GetShadeCache(), nullptr);
  EXPECT_EQ(m_b.SetupGrids(nullptr), 1);
  m_b.CalEnvShadeCoef3("W1");
  EXPECT_DOUBLE_EQ(w->GetEnvShadeCoef(), 0.5); // the weather-based run needs a cache
  m_b.CalShadeRatio(XPoint(0, 0, -1), false);
  m_b.CalEnvShadeCoef(nullptr); // element by element: a window without grid is unshaded
  EXPECT_DOUBLE_EQ(w->GetEnvShadeCoef(), 1.0);
  m_b.ClearGrids();
  m_b.ClearHistoryShadeRatioValues();
  m_b.ClearShadeCache();
  EXPECT_EQ(g_log.made, 0);
}

TEST_F(BuildingShade, without_a_model_context_the_building_stays_without_cache) {
  ScopedProvider<IModelContext> none(g_ModelContext, nullptr);
  ExpectMissingProvider expect;
  m_b.SetupShadeCache();
  EXPECT_EQ(m_b.GetShadeCache(), nullptr);
}

TEST_F(BuildingShade, a_ray_is_blocked_by_a_floor_an_outline_or_an_obstacle) {
  const XPoint under(500, 500, 0), beside(5000, 5000, 0);
  const XPoint fromAbove(0, 0, -1);
  // Only a roof over the point, its cache made by the geometry walk.
  AddFloor("roof", 3000, m_room, nullptr);
  EXPECT_EQ(m_b.IsPointShadowed(under, fromAbove), 0) << "no geometry cache yet";
  m_b.RefreshGeoCache();
  EXPECT_EQ(m_b.IsPointShadowed(under, fromAbove), 1);
  EXPECT_EQ(m_b.IsPointShadowed(beside, fromAbove), 0);
  EXPECT_EQ(m_b.IsPointShadowed(under, XPoint(0, 0, 1)), 0) << "light from below meets the roof's back";
  m_b.ClearGeoCache();
  EXPECT_EQ(m_b.IsPointShadowed(under, fromAbove), 0);

  // A floor between two spaces casts no shade; with outside above it, it does.
  SEFloor* inner = AddFloor("inner", 1500, m_room2, m_room, 2000);
  m_b.RefreshGeoCache();
  EXPECT_EQ(m_b.IsPointShadowed(XPoint(2500, 500, 0), fromAbove), 0);
  inner->SetRightSpace(nullptr);
  m_b.RefreshGeoCache();
  EXPECT_EQ(m_b.IsPointShadowed(XPoint(2500, 500, 0), fromAbove), 1);
  m_b.ClearGeoCache();

  // Site obstacles: a neighbouring building, an obstacle of the site, an obstacle of a storey.
  struct Case {
    const char* what;
    void (*add)(SEBuilding&, SEStorey&);
  };
  const Case cases[] = {
      {"outline",
       [](SEBuilding& b, SEStorey&) { b.GetOtherBuildings().Append(new BuildingShadePlacedOutline(0, 0, 1000, 1000, 100, 900)); }},
      {"site obstacle", [](SEBuilding& b, SEStorey&) { b.GetOtherShades().Append(Canopy(2000)); }},
      {"storey obstacle", [](SEBuilding&, SEStorey& s) { s.GetShades().Append(Canopy(2000)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_b.DeleteAllEnvShading();
    EXPECT_EQ(m_b.IsPointShadowed(under, fromAbove), 0);
    c.add(m_b, *m_storey);
    EXPECT_EQ(m_b.IsPointShadowed(under, fromAbove), 1);
    EXPECT_EQ(m_b.IsPointShadowed(beside, fromAbove), 0);
  }
}

TEST_F(BuildingShade, deleting_the_site_obstacles_empties_the_lists_and_the_cache) {
  TestModel().newShadeCache = MakeRecordingCache;
  m_b.GetOtherBuildings().Append(new BuildingShadePlacedOutline(0, 0, 10, 10, 0, 10));
  m_b.GetOtherShades().Append(Canopy(1));
  m_storey->GetShades().Append(Canopy(3));
  m_b.SetupShadeCache();
  g_log.calls.clear();
  m_b.DeleteAllEnvShading();
  EXPECT_EQ(m_b.GetOtherBuildings().Length(), 0);
  EXPECT_EQ(m_b.GetOtherShades().Length(), 0);
  EXPECT_EQ(m_storey->GetShades().Length(), 0);
  EXPECT_EQ(g_log.calls, std::vector<std::string>{"clear"}); // no registration outlives its obstacle
}

} // namespace
