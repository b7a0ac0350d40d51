// WindowMeanItemsTest.cpp - the K and SC items windows add to a weighted mean through their walls:
// the means over a table of windows against sums worked out in the test, the filters of the items
// and the exterior-window K items by shading and glazing layers.
#include "model/SEWindow.h"

#include "ElementTestUtil.h"
#include "MeanFixture.h"
#include "core/GlobalSettingsGuard.h"
#include "model/ModelModes.h"
#include "records/SEExtShading.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"
#include "support/ScopedGlobals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using WindowMeanItemsE = SEEnclosure;

// Window constructions added to the fixture's library: id, K (W/(m²·K)), own SC.
struct SWinStruct {
  int id;
  double k, sc;
};
constexpr SWinStruct kWinStructs[] = {{5, 2.5, 0.6}, {6, 2.0, 0.5}, {7, 3.0, 0.8}};

const SWinStruct& WinStruct(int id) {
  for (const SWinStruct& s : kWinStructs)
    if (s.id == id)
      return s;
  return kWinStructs[0];
}

void AddWinStructs(TWorkSet& ws) {
  TItemGroup* grp = ws.m_structLib.GetStructGroup("外窗");
  for (const SWinStruct& s : kWinStructs) {
    if (s.id == 5)
      continue; // the fixture holds it
    auto* st = new TMatStruct("构造" + std::to_string(s.id));
    st->SetIdText(std::to_string(s.id));
    st->SetUValue(s.k);
    st->SetSC(s.sc);
    st->SetParent(grp);
    grp->AddTail(st);
  }
}

// A window of w x h (m) in the wall at x, facing the wall's way.
SEWindow* AddSizedWindow(MeanBuilding& b, SEWall* wall, WindowMeanItemsE::EnclosureType kind, int structId, double x, double w,
                         double h, const char* handle) {
  SEWindow* win = b.AddWindow(wall, kind, structId);
  SetFace(*win, Upright(PlanRect(x, 0, w, h)));
  win->SetWidth(w);
  win->SetOrientType(wall->GetOrientType());
  win->SetHandle(handle);
  win->SetLabel(handle);
  return win;
}

// Everything the tests switch, put back at the end.
struct MeanSwitches {
  ScopedValue<CVesStdSetting> std{CVesStdSetting::g_stdSet, CVesStdSetting()};
  ScopedValue<int> calWin{g_nCalWinMode, 0};
  ScopedValue<int> closedBalc{g_nClosedBalcMode, 0};
  ScopedValue<int> bay{g_iBayWinMode, 0};
  ScopedValue<int> stair{g_iStairMode, 0};
  ScopedValue<int> balcWall{g_iBalcExtWallMode, 0};
  ScopedValue<int> extWinK{g_iAddExtWinKMode, 0};
  GlobalSettingsGuard global;
};

struct SWinRow {
  Vesk::OrientType o;
  WindowMeanItemsE::EnclosureType kind;
  int structId;
  double w, h; // m
  double env;  // environment coefficient
};

// Two walls (south, east) of one storey holding a table of windows; environment shading on, so a
// window's coefficient is its environment coefficient for every season.
const SWinRow kRows[] = {
    {Vesk::kSouth, WindowMeanItemsE::kExtWindow, 5, 2.0, 1.5, 0.8},           // 3.0 m²
    {Vesk::kSouth, WindowMeanItemsE::kClosedBalconyWindow, 6, 1.0, 1.0, 0.5}, // 1.0 m²
    {Vesk::kSouth, WindowMeanItemsE::kExtWindow, 7, 1.5, 2.0, 1.0},           // 3.0 m²
    {Vesk::kEast, WindowMeanItemsE::kExtWindow, 6, 1.2, 1.0, 0.9},            // 1.2 m²
    {Vesk::kEast, WindowMeanItemsE::kInnerWindow, 7, 1.0, 1.0, 0.7},          // never counted
};

struct SExpected {
  double weight = 0, k = 0, sc = 0, scw = 0, scz = 0;
};

// The means worked out from the table: the rows of the kinds `kinds` facing o (-1: any facade).
SExpected Expect(int o, std::vector<int> kinds) {
  SExpected e;
  for (const SWinRow& r : kRows) {
    bool kindIn = false;
    for (int k : kinds)
      kindIn = kindIn || r.kind == k;
    if (!kindIn || (o != -1 && r.o != o))
      continue;
    const double a = r.w * r.h;
    const SWinStruct& s = WinStruct(r.structId);
    const double env = static_cast<float>(r.env); // the window keeps its coefficient as a float
    e.weight += a;
    e.k += a * s.k;
    e.sc += a * s.sc * env;
    e.scw += a * env;
    e.scz += a * s.sc;
  }
  if (e.weight > 0) {
    e.k /= e.weight;
    e.sc /= e.weight;
    e.scw /= e.weight;
    e.scz /= e.weight;
  }
  return e;
}

TEST(WindowMeanItems, MeansOverATableOfWindowsMatchTheWorkedSums) {
  MeanSwitches sw;
  MeanBuilding b({1});
  AddWinStructs(b.WorkSet());
  b.WorkSet().SetUseEnvShading(true);
  veskSet.SetEnvShadingMethod(1);
  SEWall* walls[] = {b.AddWall(0, Vesk::kSouth, 1), b.AddWall(0, Vesk::kEast, 1)};
  double x = 0;
  int n = 0;
  for (const SWinRow& r : kRows) {
    SEWall* wall = r.o == Vesk::kSouth ? walls[0] : walls[1];
    const std::string handle = "W" + std::to_string(++n);
    AddSizedWindow(b, wall, r.kind, r.structId, x, r.w, r.h, handle.c_str())->SetEnvShadeCoef(r.env);
    x += 3;
  }

  const struct {
    int calWinMode;
    int o;
    std::vector<int> kinds;
  } cases[] = {
      {0, -1, {3, 19}}, {0, Vesk::kSouth, {3, 19}}, {0, Vesk::kEast, {3, 19}}, {0, Vesk::kNorth, {}},
      {1, -1, {3}},     {2, -1, {19}},              {3, -1, {19}},            {4, -1, {}}, // no balcony: mark 0
      {5, -1, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.calWinMode) + ", o " + std::to_string(c.o));
    g_nCalWinMode = c.calWinMode;
    const SExpected e = Expect(c.o, c.kinds);
    for (int season : {SEWindow::kWholeYear, SEWindow::kSummer, SEWindow::kWinter}) {
      SCalMeanValue kItems, scItems;
      for (SEWall* w : walls) {
        w->AddCalWinKSC(0, static_cast<Vesk::OrientType>(c.o), kItems, season);
        w->AddCalWinKSC(1, static_cast<Vesk::OrientType>(c.o), scItems, season);
        w->AddCalWinKSC(2, static_cast<Vesk::OrientType>(c.o), scItems, season); // no such item
      }
      double weight = 0;
      EXPECT_NEAR(kItems.CalMeanValue(weight), e.k, 1e-9);
      EXPECT_NEAR(weight, e.weight, 1e-9);
      EXPECT_NEAR(kItems.CalMeanValueEx(), e.scz, 1e-9); // a K item carries the own SC
      EXPECT_NEAR(scItems.CalTotalWeight(), e.weight, 1e-9);
      EXPECT_NEAR(scItems.CalMeanValue(SCalItem::kValD), e.sc, 1e-9);
      EXPECT_NEAR(scItems.CalMeanValueExSCw(), e.weight > 0 ? e.scw : 0.0, 1e-9);
      EXPECT_NEAR(scItems.CalMeanValueExSCz(), e.scz, 1e-9);
      EXPECT_EQ(kItems.Length(), scItems.Length());
      for (int i = 0; i < scItems.Length(); ++i) {
        auto* item = dynamic_cast<SCalWinSC*>(scItems[i]);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->m_sLabel, item->m_sName);
        EXPECT_EQ(item->GetScExtSum(), item->m_dSCw);
        EXPECT_EQ(item->GetScExtWin(), item->m_dSCw);
      }
    }
  }
}

// Without environment shading a window's coefficient is its device's: a cleared slab record (an
// overhang of 500, PF capped at 1) facing south under GB 50189 region 1 gives 0.63 - 0.99 + 1. With
// environment shading an unresolved per-storey text never reaches an item: it counts 1.
TEST(WindowMeanItems, CoefficientsOfTheItemsStayInZeroToOne) {
  MeanSwitches sw;
  MeanBuilding b({1});
  SEWall* wall = b.AddWall(0, Vesk::kSouth, 1);
  SEWindow* win = AddSizedWindow(b, wall, WindowMeanItemsE::kExtWindow, 5, 0, 2, 1, "A");
  SEExtShading slab(SEExtShading::kSlab);
  slab.Name = "挑檐";
  win->SetShading(slab);
  win->SetEnvShadeCoef(SEWindow::kEnvPending);

  const struct {
    bool envShading;
    double expectedScw;
  } cases[] = {{false, 0.64}, {true, 1.0}};
  for (const auto& c : cases) {
    b.WorkSet().SetUseEnvShading(c.envShading);
    veskSet.SetEnvShadingMethod(c.envShading ? 1 : 0);
    SCalMeanValue mean;
    wall->AddCalWinKSC(1, Vesk::kSouth, mean, SEWindow::kSummer);
    ASSERT_EQ(mean.Length(), 1);
    const auto& item = dynamic_cast<const SCalWinSC&>(*mean[0]);
    EXPECT_NEAR(item.m_dSCw, c.expectedScw, 1e-12);
    EXPECT_NEAR(item.m_dValue2, 0.6 * c.expectedScw, 1e-12);
    EXPECT_EQ(item.m_sShadeDesc, "挑檐");
  }
}

// An environment coefficient that is no finite number (a ray-cast or radiation run that gave none)
// is unknown in the items, as a device's is: never counted unshaded (1) or fully shaded (0). A finite
// one is kept in [0, 1].
TEST(WindowMeanItems, AnEnvironmentCoefficientThatIsNoNumberStaysUnknown) {
  MeanSwitches sw;
  MeanBuilding b({1});
  SEWall* wall = b.AddWall(0, Vesk::kSouth, 1);
  SEWindow* win = AddSizedWindow(b, wall, WindowMeanItemsE::kExtWindow, 5, 0, 2, 1, "A");
  b.WorkSet().SetUseEnvShading(true);
  veskSet.SetEnvShadingMethod(1);
  constexpr double kUnknown = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double stored, expected;
  } cases[] = {
      {kUnknown, kUnknown},
      {std::numeric_limits<double>::infinity(), kUnknown},
      {-std::numeric_limits<double>::infinity(), kUnknown},
      {1.7, 1.0},
      {-0.2, 0.0},
      {0.45, 0.45},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    win->SetEnvShadeCoef(c.stored);
    for (int season : {SEWindow::kWholeYear, SEWindow::kSummer, SEWindow::kWinter}) {
      const double coef = win->GetExOrEnvShadeCoef(season);
      SCalMeanValue mean;
      wall->AddCalWinKSC(1, Vesk::kSouth, mean, season);
      ASSERT_EQ(mean.Length(), 1);
      const auto& item = dynamic_cast<const SCalWinSC&>(*mean[0]);
      if (std::isnan(c.expected)) {
        EXPECT_TRUE(std::isnan(coef)) << coef;
        EXPECT_TRUE(std::isnan(item.m_dSCw)) << item.m_dSCw;
        EXPECT_TRUE(std::isnan(item.GetScExtSum())) << item.GetScExtSum();
        EXPECT_TRUE(std::isnan(item.GetScExtWin())) << item.GetScExtWin();
        EXPECT_TRUE(std::isnan(item.m_dValue2)) << item.m_dValue2;
      } else {
        EXPECT_NEAR(coef, c.expected, 1e-6);
        EXPECT_NEAR(item.m_dSCw, c.expected, 1e-6);
      }
    }
  }
}

// The filters of the window items: each row changes one thing from a south exterior window of
// 2 m² in a heated room and says whether an item is added.
TEST(WindowMeanItems, FiltersOfTheWindowItems) {
  const struct {
    const char* name;
    double w, h;
    bool empty;
    unsigned features;
    int otherFlag;
    bool leftHeated;
    const char* usage;
    int bayMode, stairMode;
    bool added;
  } cases[] = {
      {"plain", 2, 1, false, 0, 0, true, "起居室", 0, 0, true},
      {"0.0005 m²", 0.05, 0.01, false, 0, 0, true, "起居室", 0, 0, false},
      {"just above 0.001 m²", 0.0011, 1, false, 0, 0, true, "起居室", 0, 0, true},
      {"empty", 2, 1, true, 0, 0, true, "起居室", 0, 0, false},
      {"one heated side asked, heated room", 2, 1, false, 0, 0x1000, true, "起居室", 0, 0, true},
      {"one heated side asked, unheated room", 2, 1, false, 0, 0x1000, false, "起居室", 0, 0, false},
      {"bay part, bay mode 1", 2, 1, false, WindowMeanItemsE::kBayWindowPart, 0, true, "起居室", 1, 0, false},
      {"bay part, bay mode 2", 2, 1, false, WindowMeanItemsE::kBayWindowPart, 0, true, "起居室", 2, 0, true},
      {"plain, bay mode 2", 2, 1, false, 0, 0, true, "起居室", 2, 0, false},
      {"stair, stair mode 1", 2, 1, false, 0, 0, true, "楼梯间", 0, 1, false},
      {"stair, stair mode 2", 2, 1, false, 0, 0, true, "楼梯间", 0, 2, true},
      {"room, stair mode 2", 2, 1, false, 0, 0, true, "起居室", 0, 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MeanSwitches sw;
    MeanBuilding b({1});
    b.Space(0)->SetUsage(c.usage);
    b.Space(0)->SetFeature(SESpace::kHeated, c.leftHeated);
    CVesStdSetting::g_stdSet.SetOtherFlag(c.otherFlag, 1);
    g_iBayWinMode = c.bayMode;
    g_iStairMode = c.stairMode;
    SEWall* wall = b.AddWall(0, Vesk::kSouth, 1);
    SEWindow* win = AddSizedWindow(b, wall, WindowMeanItemsE::kExtWindow, 5, 0, c.w, c.h, "A");
    win->SetEmpty(c.empty);
    win->SetFeature(c.features, true);
    for (int kind : {0, 1}) {
      SCalMeanValue mean;
      win->AddCalWinKSC(kind, Vesk::kSouth, mean, SEWindow::kWholeYear);
      EXPECT_EQ(mean.Length(), c.added ? 1 : 0) << "item kind " << kind;
    }
  }
}

// Exterior-window K items by shading and glazing layers: an unshaded window has no device, a device
// of kind none or user input, or (extra mode 1) a movable slab; the body area is the weight.
TEST(WindowMeanItems, ExteriorWindowKItemsByShadingAndLayers) {
  const struct {
    const char* name;
    int device; // -1 none
    int movable;
    int extWinKMode;
    int layers;
    bool shaded;
    bool added;
  } cases[] = {
      {"no device, unshaded", -1, 0, 0, 0, false, true},
      {"no device, shaded", -1, 0, 0, 0, true, false},
      {"user input, unshaded", SEExtShading::kUserInput, 0, 0, 0, false, true},
      {"slab, unshaded", SEExtShading::kSlab, 0, 0, 0, false, false},
      {"slab, shaded", SEExtShading::kSlab, 0, 0, 0, true, true},
      {"louver, shaded", SEExtShading::kShutter, 0, 0, 0, true, true},
      {"movable slab, shaded", SEExtShading::kSlab, 1, 0, 0, true, true},
      {"movable slab, mode 1, unshaded", SEExtShading::kSlab, 1, 1, 0, false, true},
      {"movable slab, mode 1, shaded", SEExtShading::kSlab, 1, 1, 0, true, false},
      {"no layers given count as 2", -1, 0, 0, 2, false, true},
      {"3 layers asked", -1, 0, 0, 3, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MeanSwitches sw;
    g_iAddExtWinKMode = c.extWinKMode;
    MeanBuilding b({1});
    SEWall* wall = b.AddWall(0, Vesk::kSouth, 1);
    SEWindow* win = AddSizedWindow(b, wall, WindowMeanItemsE::kExtWindow, 5, 0, 2, 1.5, "A");
    if (c.device >= 0) {
      SEExtShading s(static_cast<SEExtShading::ShadingType>(c.device));
      s.Acti = c.movable;
      win->SetShading(s);
    }
    SCalMeanValue ext, balc;
    wall->AddExtWinK(ext, Vesk::kOrientUndetermined, c.layers, c.shaded, false);
    wall->AddBalcExtWinK(balc, Vesk::kOrientUndetermined, c.layers, c.shaded, false);
    ASSERT_EQ(ext.Length(), c.added ? 1 : 0);
    EXPECT_EQ(balc.Length(), 0); // kind 3, not a balcony exterior window
    if (c.added) {
      EXPECT_NEAR(ext[0]->m_dWeight, 3.0, 1e-9);
      EXPECT_NEAR(ext[0]->m_dK, 2.5, 1e-12);
      EXPECT_NEAR(ext[0]->m_dValue2, 0.6, 1e-12);
      EXPECT_TRUE(ext[0]->m_orients.HasOrient(Vesk::kSouth));
    }
  }
}

// The one-heated-side switch and the construction of the K items: a window whose construction is
// not in the library adds nothing.
TEST(WindowMeanItems, ExteriorWindowKItemsNeedAHeatedSideAndAConstruction) {
  const struct {
    bool heated;
    bool oneHeated;
    int structId;
    bool added;
  } cases[] = {
      {true, true, 5, true}, {false, true, 5, false}, {false, false, 5, true}, {true, false, 99, false},
  };
  for (const auto& c : cases) {
    MeanSwitches sw;
    MeanBuilding b({1});
    b.Space(0)->SetFeature(SESpace::kHeated, c.heated);
    SEWall* wall = b.AddWall(0, Vesk::kSouth, 1);
    AddSizedWindow(b, wall, WindowMeanItemsE::kExtWindow, c.structId, 0, 2, 1, "A");
    SCalMeanValue mean;
    wall->AddExtWinK(mean, Vesk::kSouth, 0, false, c.oneHeated);
    EXPECT_EQ(mean.Length(), c.added ? 1 : 0) << c.heated << c.oneHeated << c.structId;
  }
}

// A closed-balcony window (kind 19) between a room and a closed balcony brings in the SC items of
// the balcony's exterior windows (in the balcony's exterior wall, kind 24): own SC x coefficient,
// weighted by area; the balcony mark selects under modes 3 and 4.
TEST(WindowMeanItems, ClosedBalconyWindowBringsTheBalconysExteriorWindows) {
  const struct {
    int calWinMode;
    int mark;
    int o;
    int itemKind;
    bool added;
  } cases[] = {
      {0, 0, Vesk::kSouth, 1, true}, {0, 1, -1, 1, true},  {3, 0, Vesk::kSouth, 1, true},
      {3, 1, Vesk::kSouth, 1, false}, {4, 1, Vesk::kSouth, 1, true}, {4, 0, Vesk::kSouth, 1, false},
      {0, 0, Vesk::kEast, 1, false}, {0, 0, Vesk::kSouth, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.calWinMode) + ", mark " + std::to_string(c.mark) + ", o " +
                 std::to_string(c.o) + ", item kind " + std::to_string(c.itemKind));
    MeanSwitches sw;
    g_nCalWinMode = c.calWinMode;
    MeanBuilding b({1});
    AddWinStructs(b.WorkSet());
    b.WorkSet().SetUseEnvShading(true);
    veskSet.SetEnvShadingMethod(1);
    b.Space(0)->SetFeature(SESpace::kHeated, true);
    SESpace* balc = NewSpace(&b.Building());
    balc->SetUsage("封闭阳台");
    balc->SetAoBalc(c.mark);
    balc->SetStorey(b.Storey(0));
    b.Storey(0)->AddSpace(balc);

    SEWall* outer = b.AddWall(0, Vesk::kSouth, 1);
    outer->SetLeftSpace(balc);
    balc->AddWall(outer);
    AddSizedWindow(b, outer, WindowMeanItemsE::kExtWindow, 6, 0, 2, 1, "B1")->SetEnvShadeCoef(0.5);
    AddSizedWindow(b, outer, WindowMeanItemsE::kExtWindow, 7, 3, 1, 1, "B2")->SetEnvShadeCoef(0.75);
    AddSizedWindow(b, outer, WindowMeanItemsE::kExtWindow, 7, 6, 1, 1, "B3")->SetEmpty(true);
    SEWall* partition = b.AddWall(0, Vesk::kSouth, 1);
    partition->SetRightSpace(balc);
    SEWindow* inner = AddSizedWindow(b, partition, WindowMeanItemsE::kClosedBalconyWindow, 5, 0, 1, 1, "P");

    SCalMeanValue mean;
    inner->AddCalBalcExtWinKSC(c.itemKind, static_cast<Vesk::OrientType>(c.o), mean, SEWindow::kSummer);
    if (!c.added) {
      EXPECT_EQ(mean.Length(), 0);
      continue;
    }
    ASSERT_EQ(mean.Length(), 2);
    // 2 m² of SC 0.5 under 0.5 and 1 m² of SC 0.8 under 0.75.
    EXPECT_NEAR(mean.CalTotalWeight(), 3.0, 1e-9);
    EXPECT_NEAR(mean.CalMeanValue(SCalItem::kValD), (2 * 0.5 * 0.5 + 1 * 0.8 * 0.75) / 3, 1e-9);
    EXPECT_NEAR(mean.CalMeanValueExSCz(), (2 * 0.5 + 1 * 0.8) / 3, 1e-9);
    EXPECT_NEAR(mean.CalMeanValue(SCalItem::kValK), (2 * 2.0 + 1 * 3.0) / 3, 1e-9);
  }
}

// A window in a closed balcony's exterior wall is a balcony exterior window (kind 24): it counts
// among the window items only while closed-balcony walls count.
TEST(WindowMeanItems, BalconyExteriorWindowCountsOnlyWithClosedBalconyMode) {
  const struct {
    int calWinMode, closedBalcMode;
    bool added;
  } cases[] = {{0, 0, false}, {1, 0, false}, {0, 1, true}, {1, 1, true}, {2, 1, true}, {5, 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.calWinMode) + ", closed-balcony mode " + std::to_string(c.closedBalcMode));
    MeanSwitches sw;
    g_nCalWinMode = c.calWinMode;
    g_nClosedBalcMode = c.closedBalcMode;
    MeanBuilding b({1});
    b.Space(0)->SetUsage("封闭阳台");
    SEWall* outer = b.AddWall(0, Vesk::kSouth, 1);
    SEWindow* win = AddSizedWindow(b, outer, WindowMeanItemsE::kExtWindow, 5, 0, 2, 1, "B");
    ASSERT_EQ(win->GetEnclosureType2(), WindowMeanItemsE::kBalconyExtWindow);
    SCalMeanValue mean;
    win->AddCalWinKSC(0, Vesk::kSouth, mean, SEWindow::kWholeYear);
    EXPECT_EQ(mean.Length(), c.added ? 1 : 0);
  }
}

} // namespace
