// DormerEnvelopeTest.cpp - what a dormer adds to the envelope: constructions from the library,
// its areas (all of them roof: a dormer stands above the facades), the items of the means with its
// front and sides facing different ways under the bay modes, the main roof it covers, and its faces
// as model elements.
#include "model/SEDormer.h"

#include "ElementTestUtil.h"
#include "MeanFixture.h"
#include "model/ModelModes.h"
#include "model/SEMainEnclosure.h"
#include "model/SEStorey.h"
#include "model/SEWall.h"
#include "model/SEWindow.h"

#include "settings/CVesStdSetting.h"
#include "support/ScopedGlobals.h"

#include "draftkernel/TDbDormer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

// A dormer of the kind on storey i of the bench, climbing a 45° main roof towards `planDeg` in plan
// (90: north, so its front looks south and its sides east and west).
SEDormer* MakeDormer(SEStorey* storey, int kind, double planDeg, double pitch = 1.0) {
  TDbDormer e;
  SDormerData d;
  d.m_nKind = kind;
  d.a = kind == 0 ? 0.0 : 1.0;
  d.W = 2.0;
  d.b = kind == 0 ? 0.0 : 0.5;
  d.w = 1.0;
  d.s = pitch;
  d.m = 1.0;
  e.SetDormerPar(d);
  const double r = kPi / 4, t = planDeg * kPi / 180;
  e.SetPlacement(XPoint(0, 0, 0), XPoint(std::cos(r) * std::cos(t), std::cos(r) * std::sin(t), std::sin(r)));
  e.SetLabelText("LHC1");
  auto* dormer = new SEDormer(&e, storey);
  if (storey)
    storey->GetDormersW().Append(dormer);
  return dormer;
}

struct DormerEnvelopeBench {
  ScopedValue<CVesStdSetting> std{CVesStdSetting::g_stdSet, CVesStdSetting()};
  ScopedValue<int> slab{g_iBaySlabMode, 0};
  ScopedValue<int> win{g_iBayWinMode, 0};
  ScopedValue<int> area{g_iBayWinAreaMode, 0};
  MeanBuilding m{{1, 1}};
};

TEST(DormerEnvelope, all_its_areas_count_with_the_roof_whichever_way_it_faces) {
  DormerEnvelopeBench b;
  const SEDormer& d = *MakeDormer(b.m.Storey(1), 1, 90);
  // Kind 1 at 45° pitched like the main roof: front wall 3 m² (window 0.75 m²), each of the two
  // side walls 0.5 m², roof faces 3√2 m² over as much of the main roof.
  ASSERT_NEAR(d.FWallArea1(), 3.0, 1e-12);
  ASSERT_NEAR(d.SideWallArea(), 0.5, 1e-12);
  ASSERT_NEAR(d.TopRoofArea() - d.BotRoofArea(), 0.0, 1e-12);
  int front = -9, left = -9, right = -9;
  d.GetOrientClasses(front, left, right);
  EXPECT_EQ(front, Vesk::kSouth);
  EXPECT_EQ(left, Vesk::kEast);
  EXPECT_EQ(right, Vesk::kWest);
  EXPECT_EQ(d.GetWinOrient(), Vesk::kUp);
  EXPECT_NEAR(d.RoofEnvelopeArea(), 3.0 + 2 * 0.5, 1e-12);

  struct Case {
    int o;
    double envelope, window;
  };
  const Case cases[] = {
      {-1, 0.0, 0.0},          {Vesk::kSouth, 0.0, 0.0}, {Vesk::kEast, 0.0, 0.0}, {Vesk::kWest, 0.0, 0.0},
      {Vesk::kNorth, 0.0, 0.0}, {Vesk::kUp, 4.0, 0.75},  {5, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.o);
    EXPECT_NEAR(d.CalEnvelopArea(c.o), c.envelope, 1e-12);
    EXPECT_NEAR(d.CalWinArea(c.o), c.window, 1e-12);
  }
  // The standard's flag for dormer windows in the roof changes nothing: they always are.
  CVesStdSetting::g_stdSet.SetOtherFlag(0x2000, 1);
  EXPECT_EQ(d.GetWinOrient(), Vesk::kUp);
  EXPECT_NEAR(d.CalWinArea(Vesk::kUp), 0.75, 1e-12);
}

TEST(DormerEnvelope, items_of_the_means_and_the_three_bay_modes_at_2) {
  DormerEnvelopeBench b;
  // A dormer roof steeper than the main roof: its faces outgrow the part of the main roof it covers.
  SEDormer& d = *MakeDormer(b.m.Storey(1), 1, 90, 2.0);
  ASSERT_GT(d.TopRoofArea() - d.BotRoofArea(), 0.001);
  // No construction of its own: the first of each library group.
  EXPECT_EQ(d.GetApplyRoofId(), 3);
  EXPECT_EQ(d.GetApplyWallId(), 1);
  EXPECT_EQ(d.GetApplyWindowId(), 5);
  EXPECT_NEAR(d.GetWindowSC(), 0.6, 1e-12);
  EXPECT_EQ(d.GetWinGlassLayer(), 2);

  SCalMeanValue all;
  d.AddEnclosureK(all, -1, SEEnclosure::kRoof, false);
  d.AddEnclosureK(all, -1, SEEnclosure::kExtWall, false);
  d.AddEnclosureK(all, -1, SEEnclosure::kExtWindow, false);
  ASSERT_EQ(all.Length(), 3);
  EXPECT_EQ(all[0]->m_iType, 5);
  EXPECT_NEAR(all[0]->m_dWeight, d.TopRoofArea() - d.BotRoofArea(), 1e-12);
  EXPECT_EQ(all[0]->m_iStructId, 3);
  EXPECT_TRUE(all[0]->m_orients.HasOrient(Vesk::kUp));
  // The walls: the front less its window (a window item of its own) and both side walls.
  EXPECT_EQ(all[1]->m_iType, 6);
  EXPECT_NEAR(all[1]->m_dWeight, d.FWallArea1() - d.WinArea() + 2 * d.SideWallArea(), 1e-12);
  EXPECT_EQ(all[1]->m_orients.GetOrientCount(), 3);
  EXPECT_EQ(all[2]->m_iType, 7);
  EXPECT_NEAR(all[2]->m_dWeight, d.WinArea(), 1e-12);
  // Among the enclosures' K and D items a window carries its construction's D (none here), as the
  // windows of walls do; the SC items carry its SC.
  EXPECT_NEAR(all[2]->m_dValue2, 0.0, 1e-12);
  EXPECT_TRUE(all[2]->m_orients.HasOrient(Vesk::kUp));
  SCalMeanValue sc;
  d.AddExtWinK(sc, Vesk::kUp, 0, false, false);
  ASSERT_EQ(sc.Length(), 1);
  EXPECT_NEAR(sc[0]->m_dValue2, 0.6, 1e-12);

  // Facing east the east side wall counts, whole; the window is a roof window.
  SCalMeanValue east;
  d.AddEnclosureK(east, Vesk::kEast, SEEnclosure::kExtWall, false);
  d.AddEnclosureK(east, Vesk::kEast, SEEnclosure::kExtWindow, false);
  ASSERT_EQ(east.Length(), 1);
  EXPECT_NEAR(east[0]->m_dWeight, d.SideWallArea(), 1e-12);
  EXPECT_TRUE(east[0]->m_orients.HasOrient(Vesk::kEast));
  EXPECT_FALSE(east[0]->m_orients.HasOrient(Vesk::kSouth));

  // Slab mode 2 drops the roof and wall items, window mode 2 the window items, area mode 2 the
  // window area.
  g_iBaySlabMode = 2;
  g_iBayWinMode = 2;
  g_iBayWinAreaMode = 2;
  SCalMeanValue none;
  d.AddEnclosureK(none, -1, SEEnclosure::kRoof, false);
  d.AddEnclosureK(none, -1, SEEnclosure::kExtWall, false);
  d.AddEnclosureK(none, -1, SEEnclosure::kExtWindow, false);
  d.AddExtWallKD(Vesk::kUp, none);
  d.AddExtWallKD(-1, none);
  d.AddExtWinK(none, -1, 0, false, false);
  d.AddCalWinKSC(1, -1, none, 0);
  EXPECT_EQ(none.Length(), 0);
  EXPECT_DOUBLE_EQ(d.CalWinArea(-1), 0.0);
}

TEST(DormerEnvelope, the_main_roof_under_the_dormer_loses_the_part_it_covers) {
  DormerEnvelopeBench b;
  SEDormer& d = *MakeDormer(b.m.Storey(1), 1, 90);
  for (double mainRoof : {100.0, d.TopRoofArea() + 0.4}) {
    SCOPED_TRACE(mainRoof);
    SCalMeanValue acc;
    acc.Append(NewItem(nullptr, mainRoof, 0.4, 3));
    d.AddExtWallKD(Vesk::kUp, acc);
    ASSERT_EQ(acc.Length(), 2);
    EXPECT_NEAR(acc[1]->m_dWeight, d.TopRoofArea(), 1e-12);
    const bool reduced = mainRoof > d.TopRoofArea() + 0.5;
    EXPECT_NEAR(acc[0]->m_dWeight, reduced ? mainRoof - d.BotRoofArea() : mainRoof, 1e-12);
  }
  // Facing north no part of the dormer is there.
  SCalMeanValue north;
  d.AddExtWallKD(Vesk::kNorth, north);
  EXPECT_EQ(north.Length(), 0);
}

TEST(DormerEnvelope, a_gable_dormer_becomes_two_roof_floors_and_a_front_wall_with_its_window) {
  DormerEnvelopeBench b;
  SESpace* below = b.m.Space(0);
  XPoly2D plan;
  for (const XPoint& p : {XPoint(-5, -5), XPoint(5, -5), XPoint(5, 5), XPoint(-5, 5)})
    plan.AppendNode(p);
  below->SetBoundary(plan);
  const SEDormer& d = *MakeDormer(b.m.Storey(1), 0, 90);
  XList<SEMainEnclosure> out(1);
  ASSERT_EQ(d.AsEnclosure(out), 3);
  ASSERT_EQ(out.Length(), 3);
  auto* front = dynamic_cast<SEWall*>(&out[2]);
  ASSERT_NE(front, nullptr);
  EXPECT_EQ(front->GetCatalog(), SEWall::kCatalogExterior);
  EXPECT_EQ(front->GetLeftSpace(), below) << "the space of the storey below under the dormer";
  EXPECT_NEAR(front->GetBaseArea(), d.FWallArea1(), 1e-9);
  EXPECT_NEAR(front->GetStartPoint().Distance(front->GetEndPoint()), 2.0, 1e-9) << "the dormer's width";
  ASSERT_EQ(front->GetOpenings().Length(), 1);
  auto& win = static_cast<SEWindow&>(front->GetOpenings()[0]);
  EXPECT_EQ(win.GetLabel(), "LHC1");
  EXPECT_NEAR(win.GetBaseArea(), d.WinArea(), 1e-9);
  for (int i = 0; i < 2; ++i) {
    EXPECT_NE(dynamic_cast<SEFloor*>(&out[i]), nullptr);
    EXPECT_EQ(out[i].GetStorey(), b.m.Storey(1));
  }
  EXPECT_NEAR(out[0].GetBaseArea() + out[1].GetBaseArea(), d.TopRoofArea(), 1e-9);

  // Without a storey there is no building to make elements: nothing is made.
  SEDormer* loose = MakeDormer(nullptr, 0, 90);
  EXPECT_EQ(loose->AsEnclosure(out), 0);
  EXPECT_EQ(out.Length(), 3);
  delete loose;
}

TEST(DormerEnvelope, the_storey_adds_its_dormers_to_its_areas_and_means) {
  DormerEnvelopeBench b;
  SEStorey* s = b.m.Storey(1);
  const SEDormer& d = *MakeDormer(s, 1, 90, 2.0);
  // Nothing of the dormer is in the facades.
  EXPECT_NEAR(s->CalWinArea(-1), 0.0, 1e-12);
  EXPECT_NEAR(s->CalWinArea(Vesk::kSouth), 0.0, 1e-12);
  EXPECT_NEAR(s->CalEnvelopArea(Vesk::kEast), 0.0, 1e-12);
  EXPECT_NEAR(s->CalEnvelopArea(Vesk::kSouth), 0.0, 1e-12);
  // Upwards the dormer's roof replaces the main roof it covers; its walls and window add to it.
  EXPECT_NEAR(s->CalEnvelopArea(Vesk::kUp),
              d.TopRoofArea() - d.BotRoofArea() + d.FWallArea1() + 2 * d.SideWallArea(), 1e-12);
  EXPECT_NEAR(s->CalWinArea(Vesk::kUp), d.WinArea(), 1e-12);
  SCalMeanValue roof, walls, wins, sc;
  s->AddExtWallKD(Vesk::kUp, roof);
  s->AddExtWallKD(Vesk::kSouth, walls);
  s->AddExtWinK(wins, Vesk::kUp, 0, false, false);
  s->AddCalWinKSC(1, Vesk::kUp, sc, 0);
  EXPECT_EQ(roof.Length(), 1);
  EXPECT_EQ(walls.Length(), 1);
  EXPECT_EQ(wins.Length(), 1);
  ASSERT_EQ(sc.Length(), 1);
  EXPECT_EQ(static_cast<SCalWinSC*>(sc[0])->m_sLabel, "LHC1");

  // The reference building's enclosure scaling reaches the dormers too.
  const double win = d.WinArea();
  s->ScaleExtEnclosure(2.0);
  EXPECT_NEAR(d.WinArea(), 4.0 * win, 1e-12);
  // So does the window scaling, of the roof's windows only.
  s->ScaleWinSize(Vesk::kSouth, 3.0);
  EXPECT_NEAR(d.WinArea(), 4.0 * win, 1e-12);
  s->ScaleWinSize(Vesk::kUp, 0.5);
  EXPECT_NEAR(d.WinArea(), win, 1e-12);
}

} // namespace
