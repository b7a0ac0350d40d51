// ApartmentTest.cpp - a dwelling unit: the spaces it holds, its window ratios and window means worked
// out by hand, the facade-weighted SC, its "户型…" key table and its copy into a copied model.
#include "model/SEApartment.h"

#include "ElementTestUtil.h"
#include "buildings/BuildingBuilder.h"
#include "MeanFixture.h"
#include "model/CPtrMap.h"
#include "model/ModelModes.h"
#include "model/SEStorey.h"

#include "settings/CVesStdSetting.h"
#include "support/ScopedGlobals.h"

#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/StrFormat.h"
#include "draftkernel/TDbSpace.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

using E = SEEnclosure;

// Reads the standard-file text into the applied standard.
void LoadStd(const std::string& text) {
  const std::string path = StrFormat("%sunit-std-%d.std", GetTempFolder().c_str(), static_cast<int>(getpid()));
  std::string bytes;
  ASSERT_TRUE(Cp936FromUtf8(text, bytes));
  ASSERT_TRUE(WriteFileAtomic(path, bytes));
  const bool read = CVesStdSetting::g_stdSet.LoadFromFileNoReset(path);
  std::remove(path.c_str());
  ASSERT_TRUE(read);
}

void LoadScWeights(double east, double west, double south, double north) {
  LoadStd(StrFormat("[平均遮阳系数]\n东向权重=%g\n西向权重=%g\n南向权重=%g\n北向权重=%g\n", east, west, south, north));
}

// One storey (mm plan): a unit over x 0..8000, y 0..6000 holding a living room (south facade: wall
// 20 m², window 4 m² of K 2.5, SC 0.6; use 12 m², axis 14 m²) and a bedroom (east facade: wall 10 m²
// with a window 2 m² of K 3.0, SC 0.3, and a blind north wall 15 m²; use 8 m², axis 10 m²); a
// neighbour's room beyond x 8000 with a 5 m² south window that the unit must leave out.
class UnitBench {
public:
  UnitBench() {
    TItemGroup* grp = m.WorkSet().m_structLib.GetStructGroup("外窗");
    auto* st = new TMatStruct("构造6");
    st->SetIdText("6");
    st->SetUValue(3.0);
    st->SetSC(0.3);
    st->SetParent(grp);
    grp->AddTail(st);

    living = m.Space(0);
    living->SetLocation(XPoint(2000, 3000));
    living->SetUseAreaM2(12.0);
    living->SetAxisAreaM2(14.0);
    bedroom = AddRoom(XPoint(6000, 3000), 8.0, 10.0);
    neighbour = AddRoom(XPoint(10000, 3000), 9.0, 9.0);

    Window(Wall(living, Vesk::kSouth, 20), 4, 5);
    Window(Wall(bedroom, Vesk::kEast, 10), 2, 6);
    Wall(bedroom, Vesk::kNorth, 15);
    Window(Wall(neighbour, Vesk::kSouth, 20), 5, 5);

    unit = new SEApartment;
    unit->SetBoundary(MakeRectPoly(0, 0, 8000, 6000));
    unit->SetStorey(storey());
    storey()->AddApartment(unit);
    unit->GetSpc(storey());
  }
  SEStorey* storey() { return m.Storey(0); }

  SESpace* AddRoom(const XPoint& at, double use, double axis) {
    SESpace* s = NewSpace(&m.Building());
    s->SetStorey(storey());
    s->SetLocation(at);
    s->SetUseAreaM2(use);
    s->SetAxisAreaM2(axis);
    s->SetUsage("卧室");
    storey()->AddSpace(s);
    return s;
  }
  SEWall* Wall(SESpace* s, Vesk::OrientType o, double area) {
    SEWall* w = m.AddWall(0, o, 1);
    w->SetEnclosureType(E::kExtWall);
    w->SetLeftSpace(s);
    EXPECT_TRUE(SetFace(*w, Upright(PlanRect(0, 0, area, 1))));
    s->AddWall(w);
    return w;
  }
  void Window(SEWall* w, double area, int structId) {
    SEWindow* win = m.AddWindow(w, E::kExtWindow, structId);
    EXPECT_TRUE(SetFace(*win, Upright(PlanRect(0, 0, area, 1))));
    win->SetOrientType(w->GetOrientType());
    win->SetHandle("W" + std::to_string(++m_windows));
  }

  ScopedValue<CVesStdSetting> std{CVesStdSetting::g_stdSet, CVesStdSetting()};
  MeanBuilding m{1};
  SESpace* living = nullptr;
  SESpace* bedroom = nullptr;
  SESpace* neighbour = nullptr;
  SEApartment* unit = nullptr;

private:
  int m_windows = 0;
};

TEST(ApartmentSpaces, the_unit_holds_the_spaces_inside_it_in_storey_order) {
  UnitBench b;
  ASSERT_EQ(b.unit->GetSpcLst().Length(), 2);
  EXPECT_EQ(b.unit->GetSpcLst()[0], b.living);
  EXPECT_EQ(b.unit->GetSpcLst()[1], b.bedroom);
  EXPECT_TRUE(b.unit->IsIn(*b.living));
  EXPECT_FALSE(b.unit->IsIn(*b.neighbour));
  EXPECT_NEAR(b.unit->GetBaseArea(), 48e6, 1.0);

  // A label point on the outline counts by the point-in-polygon relation (on a line is not outside).
  b.neighbour->SetLocation(XPoint(8000, 3000));
  b.unit->GetSpc(b.storey());
  EXPECT_EQ(b.unit->GetSpcLst().Length(), 3);
  b.unit->GetSpc(nullptr);
  EXPECT_EQ(b.unit->GetSpcLst().Length(), 0);

  // The storey fills its units unless the project is a public building.
  b.neighbour->SetLocation(XPoint(10000, 3000));
  b.m.WorkSet().m_curEnvSetting.SetProjectType(CCurEnvSetting::PT_PUBLIC);
  b.storey()->ApartmentGetSpc();
  EXPECT_EQ(b.unit->GetSpcLst().Length(), 0);
  b.m.WorkSet().m_curEnvSetting.SetProjectType(CCurEnvSetting::PT_RESIDENTIAL);
  b.storey()->ApartmentGetSpc();
  EXPECT_EQ(b.unit->GetSpcLst().Length(), 2);
}

TEST(ApartmentRatios, window_ratios_and_window_to_floor_by_hand) {
  UnitBench b;
  const SEApartment& u = *b.unit;
  EXPECT_NEAR(u.CalWinArea(-1), 6.0, 1e-9) << "the neighbour's 5 m² stay out";
  EXPECT_NEAR(u.CalWinArea(Vesk::kEast), 2.0, 1e-9);
  EXPECT_NEAR(u.CalEnvelopArea2(-1), 45.0, 1e-9);
  EXPECT_NEAR(u.CalWinRatio2(-1), 6.0 / 45.0, 1e-9);
  EXPECT_NEAR(u.CalWinRatio2(Vesk::kSouth), 4.0 / 20.0, 1e-9);
  EXPECT_NEAR(u.CalWinRatio(Vesk::kEast), 2.0 / 10.0, 1e-9);
  EXPECT_DOUBLE_EQ(u.CalWinRatio2(Vesk::kWest), 0.0) << "no west envelope: ratio 0";
  EXPECT_EQ(g_iSpcAreaMode, 0) << "the space-area mode is put back";
  EXPECT_NEAR(u.GetUseAreaM2(), 20.0, 1e-9);
  EXPECT_NEAR(u.GetAxisAreaM2(), 24.0, 1e-9);

  double win = 0.0, floor = 0.0, ratio = -1.0;
  EXPECT_TRUE(u.CalWinRatio2Ground(win, floor, ratio));
  EXPECT_NEAR(win, 6.0, 1e-9);
  EXPECT_NEAR(floor, 20.0, 1e-9);
  EXPECT_NEAR(ratio, 0.3, 1e-9);
  EXPECT_TRUE(u.CalWinRatio2Ground(win, floor, ratio, 1));
  EXPECT_NEAR(ratio, 0.25, 1e-9);
}

// A unit of a storey drawn once for three identical storeys is one dwelling: its figures are those
// of the drawn unit, never multiplied by the storey's repeat count (the building's are).
TEST(ApartmentRatios, a_unit_of_a_repeated_storey_counts_its_figures_once) {
  UnitBench b;
  b.storey()->SetStoreyCount(3);
  const SEApartment& u = *b.unit;
  EXPECT_NEAR(u.CalWinArea(-1), 6.0, 1e-9);
  EXPECT_NEAR(u.CalEnvelopArea2(-1), 45.0, 1e-9);
  EXPECT_NEAR(u.CalWinRatio2(-1), 6.0 / 45.0, 1e-9);
  EXPECT_NEAR(u.CalMeanWinK(-1), 16.0 / 6.0, 1e-9);
  double win = 0.0, floor = 0.0, ratio = -1.0;
  EXPECT_TRUE(u.CalWinRatio2Ground(win, floor, ratio));
  EXPECT_NEAR(win, 6.0, 1e-9);
  EXPECT_NEAR(floor, 20.0, 1e-9);
  double value = 0.0;
  EXPECT_EQ(u.CalAttrib("户型外窗面积", value), 1);
  EXPECT_NEAR(value, 6.0, 1e-9);
}

TEST(ApartmentMeans, k_and_sc_means_with_unequal_facade_weights) {
  UnitBench b;
  LoadScWeights(2.0, 1.0, 0.5, 1.0);
  const SEApartment& u = *b.unit;
  // K: area-weighted over both facades, (4·2.5 + 2·3.0) / 6.
  EXPECT_NEAR(u.CalMeanWinK(-1), 16.0 / 6.0, 1e-9);
  EXPECT_NEAR(u.CalMeanWinK(Vesk::kEast), 3.0, 1e-9);
  EXPECT_NEAR(u.CalMeanWinSC(Vesk::kSouth, 0), 0.6, 1e-9);
  // SC over all facades: (2·2·0.3 + 0.5·4·0.6) / (2·2 + 0.5·4) = 2.4 / 6 = 0.4 (the plain area mean
  // would be 0.5).
  EXPECT_NEAR(u.CalMeanWinSC(-1, 0), 0.4, 1e-9);
  // R: the mean of 1/K items, each window counting by its area.
  EXPECT_NEAR(u.CalMeanWinKSC(2, Vesk::kSouth, 0), 1.0 / 2.5, 1e-9);
}

TEST(ApartmentMeans, an_empty_unit_has_no_area_no_ratio_and_sc_mean_1) {
  UnitBench b;
  b.unit->SetBoundary(MakeRectPoly(50000, 0, 1000, 1000));
  b.unit->GetSpc(b.storey());
  const SEApartment& u = *b.unit;
  EXPECT_DOUBLE_EQ(u.CalWinArea(-1), 0.0);
  EXPECT_DOUBLE_EQ(u.CalWinRatio2(-1), 0.0);
  double win = -1, floor = -1, ratio = -1;
  EXPECT_FALSE(u.CalWinRatio2Ground(win, floor, ratio));
  EXPECT_DOUBLE_EQ(ratio, 0.0);
  EXPECT_DOUBLE_EQ(floor, 0.0);
  EXPECT_DOUBLE_EQ(u.CalMeanWinK(-1), 0.0);
  EXPECT_DOUBLE_EQ(u.CalMeanWinSC(Vesk::kSouth, 0), 0.0);
  EXPECT_DOUBLE_EQ(u.CalMeanWinSC(-1, 0), 1.0);
}

TEST(ApartmentAttrib, key_table_with_suffixes_and_unknown_keys) {
  UnitBench b;
  LoadScWeights(2.0, 1.0, 0.5, 1.0);
  const SEApartment& u = *b.unit;
  struct Case {
    const char* key;
    int result;
    double value;
  };
  const Case cases[] = {
      {"户型窗墙比", 1, 6.0 / 45.0},
      {"户型窗墙比-南向", 1, 0.2},
      {"户型窗墙比_平均", 1, 6.0 / 45.0},
      {"户型外窗面积_东向", 1, 2.0},
      {"户型窗地比", 1, 0.3},
      {"户型窗地比-北向", 1, 0.3}, // orientation ignored
      {"户型外窗K", 1, 16.0 / 6.0},
      {"户型外窗K-东向", 1, 3.0},
      {"户型外窗SC", 1, 0.4},
      {"户型外窗SC-平均", 1, 0.4},
      {"户型外窗SC-南向", 1, 0.6},
      {"户型外窗SC_东向", 1, 0.3},
      {"户型外窗sc_东向", 1, 0.3}, // ASCII case ignored
      {"户型凸窗K", 1, 0.0},       // bay windows only: the unit has none
      {"户型凸窗SC-南向", 1, 0.0},
      {"户型外窗SCx", -1, 0.0},
      {"户型外窗SC-上向", -1, 0.0},
      {"户型外窗SC-南向-夏季", -1, 0.0},
      {"户型", -1, 0.0},
      {"开间窗墙比", -1, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    double v = -7.0;
    EXPECT_EQ(u.CalAttrib(c.key, v), c.result);
    EXPECT_NEAR(v, c.value, 1e-9);
  }
  // "户型外窗SCz" is its own row (SCz mean), not "户型外窗SC" with a stray tail; the seasons likewise.
  double v = -7.0;
  EXPECT_EQ(u.CalAttrib("户型外窗SCz", v), 1);
  EXPECT_NEAR(v, u.CalMeanWinKSC(3, -1, 0), 1e-12);
  EXPECT_EQ(u.CalAttrib("户型外窗SCz-东向", v), 1);
  EXPECT_NEAR(v, u.CalMeanWinKSC(3, Vesk::kEast, 0), 1e-12);
  EXPECT_EQ(u.CalAttrib("户型外窗SC-冬季_南向", v), 1);
  EXPECT_NEAR(v, u.CalMeanWinKSC(1, Vesk::kSouth, 2), 1e-12);
  EXPECT_EQ(u.CalAttrib(nullptr, v), -1);
}

TEST(ApartmentAttrib, bay_modes_are_put_back_after_every_key) {
  UnitBench b;
  ScopedValue<int> bay(g_iBayWinMode, 0);
  ScopedValue<int> side(g_nBayWinSelfMode, 0);
  for (const char* key : {"户型凸窗K", "户型有透明侧窗凸窗K", "户型无透明侧窗凸窗K", "户型外窗K-南向", "户型凸窗SC-夏季",
                          "户型外窗SC-冬季", "户型无此键"}) {
    SCOPED_TRACE(key);
    g_iBayWinMode = 7;
    g_nBayWinSelfMode = 9;
    double v = 0.0;
    b.unit->CalAttrib(key, v);
    EXPECT_EQ(g_iBayWinMode, 7);
    EXPECT_EQ(g_nBayWinSelfMode, 9);
  }
}

TEST(ApartmentAttrib, the_bay_glass_option_keeps_bay_glazing_out_of_the_ordinary_window_keys) {
  UnitBench b;
  // The bedroom's east window is the glazing of a bay window.
  SEWall& east = *b.bedroom->GetWalls()[0];
  east.GetOpenings()[0].SetFeature(SEEnclosure::kBayWindowPart, true);
  const SEApartment& u = *b.unit;
  double v = 0.0;
  ASSERT_EQ(u.CalAttrib("户型外窗K", v), 1);
  EXPECT_NEAR(v, 16.0 / 6.0, 1e-9) << "without the option bay glazing is ordinary glazing";
  LoadStd("[凸窗处理]\n凸窗玻璃=1\n");
  ASSERT_TRUE(CVesStdSetting::g_stdSet.IsBayGlass());
  ASSERT_EQ(u.CalAttrib("户型外窗K", v), 1);
  EXPECT_NEAR(v, 2.5, 1e-9) << "ordinary windows only";
  ASSERT_EQ(u.CalAttrib("户型凸窗K", v), 1);
  EXPECT_NEAR(v, 3.0, 1e-9) << "bay windows only";
  EXPECT_EQ(g_iBayWinMode, 0);
}

TEST(ApartmentCopy, a_copied_unit_names_the_copied_storey_and_spaces) {
  UnitBench b;
  SEStorey other;
  SESpace a, c;
  CPtrMap map;
  map.Set(b.storey(), &other);
  map.Set(b.living, &a);
  map.Set(b.bedroom, &c);
  b.unit->SetCode("A1");
  SEApartment copy;
  b.unit->CopyTo(copy, map);
  EXPECT_EQ(copy.GetStorey(), &other);
  EXPECT_EQ(copy.GetCode(), "A1");
  ASSERT_EQ(copy.GetSpcLst().Length(), 2);
  EXPECT_EQ(copy.GetSpcLst()[0], &a);
  EXPECT_EQ(copy.GetSpcLst()[1], &c);
  // The plain copy keeps the same space pointers.
  SEApartment same(*b.unit);
  ASSERT_EQ(same.GetSpcLst().Length(), 2);
  EXPECT_EQ(same.GetSpcLst()[0], b.living);
  EXPECT_EQ(same.GetStorey(), b.storey());
}

} // namespace
