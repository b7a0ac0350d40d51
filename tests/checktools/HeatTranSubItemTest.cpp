// HeatTranSubItemTest.cpp - the sub-items of the heating-consumption settings on the box building:
// each collects what a direct call of the model gives under the same modes, every mode is back
// afterwards, and an item's K·F equals the envelope sum worked out from the box's dimensions.
#include "checktools/CHeatTranSubItem.h"
#include "checktools/CCalcECF.h"
#include "checktools/CQHeatSettings.h"

#include "checktools/EnvelopeBox.h"
#include "support/ScopedGlobals.h"

#include "app/SettingsLink.h"
#include "model/ModelModes.h"
#include "model/SCalMeanValue.h"
#include "settings/CVesStdSetting.h"
#include "settings/SettingsContext.h"

#include "base/AdsOut.h"
#include "draftkernel/CMarkup.h"

#include <gtest/gtest.h>

#include <cmath>

#include <memory>

namespace {

class HeatTranSubItem : public ::testing::Test {
protected:
  ScopedProvider<ISettingsContext> m_link{g_SettingsContext, &CoreSettingsLink()};
  ScopedValue<CVesStdSetting> m_std{CVesStdSetting::g_stdSet, CVesStdSetting()};
  AdsOutCapture m_quiet;

  // Any engine serves as the sub-items' host; the heating engine adds nothing they read.
  void SetUp() override {
    m_box.Build();
    m_engine.SetBuilding(&m_box.Building());
  }
  static std::unique_ptr<CHeatTranSubItem> Sub(int type, int o, bool hs, bool window = false) {
    std::unique_ptr<CHeatTranSubItem> s;
    if (window)
      s = std::make_unique<CWinHeatTranSubItem>();
    else
      s = std::make_unique<CHeatTranSubItem>();
    s->m_iEnclsType = type;
    s->m_iOrient = o;
    s->m_bHeatingSpace = hs;
    return s;
  }
  static double SumKA(const SCalMeanValue& acc) {
    double sum = 0.0;
    for (int i = 0; i < acc.Length(); ++i)
      sum += acc[i].m_dK * acc[i].m_dWeight * acc.GetMultiplier(acc[i]);
    return sum;
  }

  EcfBox m_box;
  CCalcECF m_engine;
};

TEST_F(HeatTranSubItem, CollectEqualsTheModelCallAndRestoresModes) {
  struct Case {
    int type, orient;
    bool window;
  } cases[] = {{1, -1, false}, {1, 1, false},  {7, -1, false},  {22, -1, false}, {218, -1, false},
               {3, -1, true},  {3, 3, true},   {213, -1, true}, {224, -1, true}, {311, 1, true}};
  const SEBuilding& b = m_box.Building();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type * 10 + c.orient);
    auto sub = Sub(c.type, c.orient, true, c.window);
    SCalMeanValue got, want;
    sub->Collect(m_engine, got);
    EXPECT_TRUE(ModelModesAtRest());
    const auto o = static_cast<Vesk::OrientType>(c.orient);
    if (c.window) {
      const int bay = c.type == 3 || c.type == 224 ? 0 : 1;
      const int stair = c.type == 224 ? 1 : 0;
      const int balc = c.type == 311 ? 1 : 0;
      const CModelModeGuard<> m1(g_iBayWinMode, bay), m2(g_iStairMode, stair), m3(g_iBalcExtWallMode, balc);
      b.GetExtWinK(want, o, 0, false, true);
    } else if (c.type == 7 || c.type == 22) {
      // The roof with the bay switch 0: the bay parts of the whole building, then the plain parts of
      // the storeys above the first (none in a one-storey box).
      const CModelModeGuard<> m(g_iBaySlabMode, 2);
      if (c.type == 7)
        b.GetEnclosureK(want, o, 22, true);
      b.GetEnclosureK(want, o, c.type == 218 ? 9 : c.type, true);
    } else {
      b.GetEnclosureK(want, o, c.type == 218 ? 9 : c.type, true);
    }
    ASSERT_EQ(got.Length(), want.Length());
    EXPECT_NEAR(SumKA(got), SumKA(want), 1e-9);

    SCalMeanValue sc;
    sub->CollectSC(m_engine, sc);
    sub->CollectBalconySC(m_engine, sc);
    EXPECT_TRUE(ModelModesAtRest());
  }
}

// The item rule on the box: the walls of all orientations give Σ K·(wall − window) area, the
// windows Σ 2.5·window area times the K correction, the roof 0.8·80; a ModifyK number replaces K.
TEST_F(HeatTranSubItem, ItemKTimesAreaIsTheEnvelopeSum) {
  double walls = 0.0, windows = 0.0;
  for (const SBoxWall& w : m_box.walls) {
    walls += w.k * (w.length * 3.0 - w.winW * w.winH);
    windows += w.winW * w.winH;
  }
  SCalMeanValue acc;
  CQHeatItem wall;
  wall.SubItems.push_back(Sub(1, -1, true));
  EXPECT_NEAR(CalcQHeatItemKF(m_engine, wall, acc), walls, 1e-6);
  EXPECT_NEAR(wall.F, 36.0 * 3.0 - windows, 1e-6);

  CQHeatItem win;
  auto ws = Sub(3, -1, true, true);
  static_cast<CWinHeatTranSubItem&>(*ws).m_dModiKCo = 1.1;
  win.SubItems.push_back(std::move(ws));
  EXPECT_NEAR(CalcQHeatItemKF(m_engine, win, acc), EcfBox::kWinK * 1.1 * windows, 1e-6);

  // The roof of a one-storey box is the first storey's (一层屋顶); the roof type itself counts the
  // bay parts and the storeys above the first only.
  CQHeatItem roof;
  roof.SubItems.push_back(Sub(7, -1, true));
  EXPECT_NEAR(CalcQHeatItemKF(m_engine, roof, acc), 0.0, 1e-9);
  roof.SubItems.clear();
  roof.SubItems.push_back(Sub(204, -1, true));
  EXPECT_NEAR(CalcQHeatItemKF(m_engine, roof, acc), EcfBox::kRoofK * 80.0, 1e-6);
  roof.ModifyK = "0.45";
  EXPECT_NEAR(CalcQHeatItemKF(m_engine, roof, acc), 0.45 * 80.0, 1e-6);
  // A ModifyK that is not one number is never its leading digits: the computed K stays.
  for (const char* text : {"0,45", "0.45x", "nan"}) {
    roof.ModifyK = text;
    EXPECT_NEAR(CalcQHeatItemKF(m_engine, roof, acc), EcfBox::kRoofK * 80.0, 1e-6) << text;
  }
  EXPECT_TRUE(ModelModesAtRest());
}

// No storey below ground: the basement walls give nothing.
TEST_F(HeatTranSubItem, BasementWallsNeedAStoreyBelowGround) {
  for (int type : {200, 201}) {
    SCalMeanValue acc;
    Sub(type, -1, true)->Collect(m_engine, acc);
    EXPECT_EQ(acc.Length(), 0);
  }
}


// Perimeter ground: 0.52 from a heating-period mean outside temperature of -5 °C (within 0.01) up,
// 0.3 below; the building's attribute "周边地面K" (the mean K of the model's perimeter ground)
// takes the place of that value, over the model's perimeter-ground area of heated spaces.
TEST_F(HeatTranSubItem, PerimeterGroundKFollowsTheOutsideTemperature) {
  for (auto [te, k] : {std::pair{-5.005, 0.52}, std::pair{-5.0, 0.52}, std::pair{-5.2, 0.3}, std::pair{-1.0, 0.52}})
    EXPECT_EQ(QHeatPerimeterGroundK(te), k) << te;
  // No temperature (QHeatOutsideTemp's -1000) is no K, not the coldest band's 0.3.
  EXPECT_TRUE(std::isnan(QHeatPerimeterGroundK(-1000.0)));
  AddStruct(m_box.WorkSet(), "地面", 7, 0.4, 0.0, -1.0);
  m_box.AddGroundBand(10.0, 2.0);
  m_box.Building().GetStoreys()[0].GetFloors()[1].SetStructId(7);
  const double area = m_box.Building().CalcSideGroundArea(true);
  ASSERT_NEAR(area, 20.0, 1e-9);
  m_engine.m_dModCoefs[1] = -5.2;
  SCalMeanValue acc;
  Sub(100, -1, true)->Collect(m_engine, acc);
  ASSERT_EQ(acc.Length(), 1);
  EXPECT_NEAR(acc[0]->m_dK, 0.4, 1e-9);
  EXPECT_NEAR(acc[0]->m_dWeight, area, 1e-9);
  EXPECT_TRUE(ModelModesAtRest());
}

// Save writes what Load reads back, for both kinds of sub-item.
TEST_F(HeatTranSubItem, SaveAndLoadAgree) {
  auto wall = Sub(302, 1, false);
  wall->m_iBayWin = 2;
  auto win = Sub(213, 3, true, true);
  auto& w = static_cast<CWinHeatTranSubItem&>(*win);
  w.m_iGlassLayer = 3;
  w.m_bExtShade = true;
  w.m_dModiKCo = 0.85;
  CMarkup xml;
  xml.AddElem("Item");
  xml.IntoElem();
  wall->Save(xml);
  win->Save(xml);
  CMarkup in;
  ASSERT_TRUE(in.SetDoc(xml.GetDoc()));
  ASSERT_TRUE(in.FindElem("Item"));
  in.IntoElem();
  ASSERT_TRUE(in.FindElem("SubItem"));
  CHeatTranSubItem wallBack;
  wallBack.Load(in);
  EXPECT_EQ(wallBack.m_iEnclsType, 302);
  EXPECT_EQ(wallBack.m_iOrient, 1);
  EXPECT_FALSE(wallBack.m_bHeatingSpace);
  EXPECT_EQ(wallBack.m_iBayWin, 2);
  ASSERT_TRUE(in.FindElem("SubItem"));
  CWinHeatTranSubItem winBack;
  winBack.Load(in);
  EXPECT_EQ(winBack.m_iEnclsType, 213);
  EXPECT_EQ(winBack.m_iOrient, 3);
  EXPECT_TRUE(winBack.m_bHeatingSpace);
  EXPECT_EQ(winBack.m_iGlassLayer, 3);
  EXPECT_TRUE(winBack.m_bExtShade);
  EXPECT_EQ(winBack.m_dModiKCo, 0.85);
}

} // namespace
