// EnclosureKDTest.cpp - the K and D items of walls, floors and roofs: the detailed split of a wall,
// the element's winter K and D against hand-weighted sums, the storey repeat count of roofs, and
// which elements the filters and side rules let in.
#include "WallFixture.h"

#include "model/ModelModes.h"
#include "model/SCalMeanValue.h"
#include "model/SEFloor.h"
#include "model/SESpace.h"
#include "model/SEWindow.h"

#include "settings/CVesStdSetting.h"
#include "support/ScopedGlobals.h"

#include <gtest/gtest.h>

#include <numbers>
#include <vector>

namespace {

// Constructions: id, group, K (W/(m²·K)), D.
struct SKDStruct {
  int id;
  const char* group;
  double k, d;
};
constexpr SKDStruct kStructs[] = {
    {1, "外墙", 0.5, 3.0},  {21, "梁柱", 1.5, 2.0}, {11, "热桥梁", 2.0, 2.5},
    {12, "热桥梁", 1.0, 1.5}, {2, "内墙", 1.8, 2.2}, {3, "屋顶", 0.4, 4.0},
};

void EnclosureKDFillLibrary(WallBench& bench) {
  for (const SKDStruct& s : kStructs) {
    bench.AddStruct(s.group, s.id, s.k);
    bench.WorkSet().m_structLib.GetStruct(s.id, s.group)->SetDValue(s.d);
  }
}

const SKDStruct& Struct(int id) {
  for (const SKDStruct& s : kStructs)
    if (s.id == id)
      return s;
  return kStructs[0];
}

// A window of w × h at x along the wall, y above its foot, with a lintel of `lintelId` over it.
SEWindow* AddWindowWithLintel(SEWall& wall, double x, double y, double w, double h, int lintelId, double lintelH) {
  auto* win = new SEWindow;
  win->SetStorey(wall.GetStorey());
  SetFace(*win, Upright(PlanRect(x, y, w, h)));
  win->SetWidth(w);
  auto* lintel = new SEGirderData;
  lintel->SetKind(SEGirderData::kLintel);
  lintel->SetStructId(lintelId);
  lintel->SetLength(w);
  lintel->SetHeight(lintelH);
  win->SetLintel(lintel);
  wall.AddOpening(win);
  return win;
}

std::vector<const SCalItem*> Items(const SCalMeanValue& mean) {
  std::vector<const SCalItem*> out;
  for (int i = 0; i < mean.Length(); ++i)
    out.push_back(&mean[i]);
  return out;
}

// The envelope area a room sees: inner walls count by the facade they turn to that room's outside,
// only under the standard's window-ratio flag 0x10.
TEST(EnclosureKD, EnvelopeAreaSeenFromARoom) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  WallBench bench;
  SESpace* left = NewSpace(&bench.Building());
  SESpace* right = NewSpace(&bench.Building());
  for (SESpace* s : {left, right}) {
    s->SetStorey(bench.Storey());
    bench.Storey()->GetSpaces().Append(s);
  }
  SEWall* inner = bench.AddWall(0, 6, 3, SEWall::kCatalogOther); // faces south from the left room
  inner->SetLeftSpace(left);
  inner->SetRightSpace(right);
  ASSERT_EQ(inner->GetEnclosureType(), SEEnclosure::kInnerWall);
  SEWall* outer = bench.AddWall(10, 14, 3);
  outer->SetLeftSpace(left);
  const struct {
    const char* what;
    SEWall* wall;
    bool flag;
    const SESpace* from;
    int o;
    double area;
  } cases[] = {
      {"no room", inner, true, nullptr, -1, 0.0},
      {"inner wall without the flag", inner, false, left, Vesk::kSouth, 0.0},
      {"from the left room: its own facade", inner, true, left, Vesk::kSouth, 18.0},
      {"from the left room: another facade", inner, true, left, Vesk::kNorth, 0.0},
      {"from the left room: any facade", inner, true, left, -1, 18.0},
      {"from the right room: turned round", inner, true, right, Vesk::kNorth, 18.0},
      {"from the right room: not south", inner, true, right, Vesk::kSouth, 0.0},
      {"exterior wall: its envelope area", outer, false, left, Vesk::kSouth, 12.0},
      {"exterior wall: another facade", outer, false, left, Vesk::kEast, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CVesStdSetting::g_stdSet.SetWinRatioFlag(0x10, c.flag ? 1 : 0);
    EXPECT_NEAR(c.wall->CalEnvelopArea2(c.o, c.from), c.area, 1e-9);
  }
}

} // namespace

TEST(EnclosureKD, WallSplitIntoColumnGirderLintelAndBodyMatchesTheHandWeightedMean) {
  WallBench bench;
  EnclosureKDFillLibrary(bench);
  // 6 m × 3 m south wall; a 0.4 m start column under a 0.5 m girder; a 1.5 × 1.2 window with a
  // 0.2 m lintel.
  SEWall* w = bench.AddWall(0, 6, 3);
  w->SetStructId(1);
  SEColumn* col = bench.AddColumn(0.2, 0, 0.2, 3.0);
  col->SetStructId(21);
  w->SetStartColumn(col);
  SetPart(*w, SEWall::kGirder1, 0.5);
  w->GetGirder1().SetStructId(11);
  AddWindowWithLintel(*w, 2.0, 0.9, 1.5, 1.2, 12, 0.2);

  SCalMeanValue mean;
  w->AddCalKD(mean);

  // kind, area (m²), construction id, index
  const struct {
    int kind;
    double area;
    int id;
    int index;
  } expected[] = {
      {SCalItem::kColumnStart, 0.4 * 2.5, 21, -1},
      {SCalItem::kGirder, 6.0 * 0.5, 11, -1},
      {SCalItem::kLintel, 1.5 * 0.2, 12, -1},
      {SCalItem::kElement, 18.0 - 1.0 - 3.0 - 1.8 - 0.3, 1, -1},
  };
  const auto items = Items(mean);
  ASSERT_EQ(items.size(), std::size(expected));
  double sumKA = 0.0, sumDA = 0.0, sumA = 0.0;
  for (size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(i);
    const auto& e = expected[i];
    EXPECT_EQ(items[i]->m_iType, e.kind);
    EXPECT_NEAR(items[i]->m_dWeight, e.area, 1e-5);
    EXPECT_EQ(items[i]->m_iStructId, e.id);
    EXPECT_EQ(items[i]->m_iSubIndex, e.index);
    EXPECT_NEAR(items[i]->m_dK, Struct(e.id).k, 1e-9);
    EXPECT_NEAR(items[i]->m_dValue2, Struct(e.id).d, 1e-9);
    EXPECT_EQ(items[i]->m_pStorey, bench.Storey());
    EXPECT_TRUE(items[i]->m_orients.HasOrient(Vesk::kSouth));
    sumKA += Struct(e.id).k * e.area;
    sumDA += Struct(e.id).d * e.area;
    sumA += e.area;
  }
  // The lintel item stands for its opening; the others for the wall.
  EXPECT_EQ(items[2]->m_pElement, &w->GetOpenings()[0]);
  EXPECT_EQ(items[3]->m_pElement, w);
  EXPECT_NEAR(sumA, 18.0 - 1.8, 1e-9); // the parts and body make up the wall without its window
  EXPECT_NEAR(mean.CalMeanValue(), sumKA / sumA, 1e-6);
  EXPECT_NEAR(w->CalKWinter(), sumKA / sumA, 1e-6);
  EXPECT_NEAR(w->CalDValue(), sumDA / sumA, 1e-6);

  // Under the simplified method the wall is one body item of its main area.
  bench.WorkSet().SetThermalMethod(1);
  SCalMeanValue simple;
  w->AddCalKD(simple);
  ASSERT_EQ(simple.Length(), 1);
  EXPECT_EQ(Items(simple)[0]->m_iType, SCalItem::kElement);
  EXPECT_NEAR(Items(simple)[0]->m_dK, 0.5, 1e-9);
}

TEST(EnclosureKD, MiddleColumnsAndSecondGirderCarryTheirIndexes) {
  WallBench bench;
  EnclosureKDFillLibrary(bench);
  SEWall* w = bench.AddWall(0, 12, 3);
  for (double x : {2.0, 4.0, 6.0, 8.0})
    w->GetMidColumnLst().push_back(bench.AddColumn(x, 0, 0.2, 3.0));
  SetPart(*w, SEWall::kGirder1, 0.5);
  SetPart(*w, SEWall::kGirder2, 0.2);
  SCalMeanValue mean;
  w->AddCalKD(mean);
  std::vector<std::pair<int, int>> kinds;
  for (const SCalItem* it : Items(mean))
    kinds.emplace_back(it->m_iType, it->m_iSubIndex);
  const std::vector<std::pair<int, int>> expected = {
      {SCalItem::kColumnMid, 0}, {SCalItem::kColumnMid, 1}, {SCalItem::kColumnMid, 2}, {SCalItem::kColumnMid, 3},
      {SCalItem::kGirder, -1},   {SCalItem::kGirder, -2},   {SCalItem::kElement, -1},
  };
  EXPECT_EQ(kinds, expected);
}

TEST(EnclosureKD, RoofCountsOnceOnARepeatedStorey) {
  WallBench bench;
  EnclosureKDFillLibrary(bench);
  bench.Storey()->SetStoreyCount(3);
  SESpace* room = NewSpace(&bench.Building());
  room->SetStorey(bench.Storey());
  bench.Storey()->AddSpace(room);

  SEFloor* roof = NewFloor(&bench.Building());
  roof->SetStorey(bench.Storey());
  roof->SetStructId(3);
  roof->SetDownSpace(room);
  SetFace(*roof, PlanRect(0, 0, 2, 5, 3.0));
  bench.Storey()->GetFloors().Append(roof);
  ASSERT_EQ(roof->GetEnclosureType(), SEEnclosure::kRoof);

  SEWall* w = bench.AddWall(0, 6, 3);
  w->SetStructId(1);

  SCalMeanValue mean;
  roof->AddCalKD(mean);
  w->AddCalKD(mean);
  ASSERT_EQ(mean.Length(), 2);
  double total = 0.0;
  const double k = mean.CalMeanValue(total);
  EXPECT_NEAR(total, 10.0 + 3 * 18.0, 1e-6);
  EXPECT_NEAR(k, (0.4 * 10.0 + 0.5 * 3 * 18.0) / (10.0 + 54.0), 1e-6);
  // A roof's winter K is its construction's K; its D the mean D of its item.
  EXPECT_NEAR(roof->CalKWinter(), 0.4, 1e-9);
  EXPECT_NEAR(roof->CalDValue(), 4.0, 1e-9);
}

TEST(EnclosureKD, FiltersLeaveElementsOut) {
  const struct Case {
    const char* what;
    unsigned feature;
    int baySlabMode;
    size_t items;
  } cases[] = {
      {"plain", 0, 0, 1},
      {"empty", SEEnclosure::kEmpty, 0, 0},
      {"no body", SEEnclosure::kNoBody, 0, 0},
      {"adiabatic", SEEnclosure::kAdiabatic, 0, 0},
      {"virtual", SEEnclosure::kVirtual, 0, 0},
      {"bay part, bay parts left out", SEEnclosure::kBayWindowPart, 1, 0},
      {"bay part, only bay parts", SEEnclosure::kBayWindowPart, 2, 1},
      {"plain, only bay parts", 0, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WallBench bench;
    EnclosureKDFillLibrary(bench);
    bench.WorkSet().SetThermalMethod(1);
    SEWall* w = bench.AddWall(0, 6, 3);
    w->SetFeature(c.feature, true);
    CModelModeGuard mode(g_iBaySlabMode, c.baySlabMode);
    SCalMeanValue mean;
    w->AddCalKD(mean);
    EXPECT_EQ(static_cast<size_t>(mean.Length()), c.items);
  }
}

TEST(EnclosureKD, OverhangFloorsNarrowOrSmallAddNothing) {
  const struct {
    double w, h;
    int items;
  } cases[] = {
      {2.0, 1.0, 1},  // counted
      {0.05, 4.0, 0}, // an edge strip
      {0.6, 0.6, 0},  // below the smallest overhanging floor
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.w);
    WallBench bench(2);
    EnclosureKDFillLibrary(bench);
    SESpace* room = NewSpace(&bench.Building());
    room->SetStorey(bench.Storey());
    bench.Storey()->GetSpaces().Append(room); // the storey owns it
    SEFloor* f = NewFloor(&bench.Building());
    f->SetStorey(bench.Storey());
    f->SetUpSpace(room);
    f->SetFeature(SEEnclosure::kOverhangFace, true);
    SetFace(*f, PlanRect(0, 0, c.w, c.h));
    bench.Storey()->GetFloors().Append(f);
    ASSERT_EQ(f->GetEnclosureType2(), SEEnclosure::kOverhangFloor);
    SCalMeanValue mean;
    f->AddCalKD(mean);
    EXPECT_EQ(mean.Length(), c.items);
  }
}

TEST(EnclosureKD, ByKindPathSideRulesAndSplits) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  using E = SEEnclosure;
  enum Space { kNone, kFlat, kCold, kStair };
  const struct Case {
    const char* what;
    int catalog;
    Space left, right;
    E::EnclosureType kind;
    bool boundary;
    int departMode;
    int heatBridgeFlag;
    int items; // -1: the split into column and body
  } cases[] = {
      {"exterior wall with a room", SEWall::kCatalogExterior, kFlat, kNone, E::kExtWall, true, 0, 0, -1},
      {"exterior wall, other kind asked", SEWall::kCatalogExterior, kFlat, kNone, E::kInnerWall, true, 0, 0, 0},
      {"exterior wall without rooms", SEWall::kCatalogExterior, kNone, kNone, E::kExtWall, true, 0, 0, 0},
      {"inner wall between two heated rooms, no bridge flag", SEWall::kCatalogOther, kFlat, kFlat, E::kInnerWall,
       false, 0, 0, 1},
      {"inner wall between two heated rooms, bridge flag", SEWall::kCatalogOther, kFlat, kFlat, E::kInnerWall,
       false, 0, 0x10, -1},
      {"inner wall, boundary asked, both heated", SEWall::kCatalogOther, kFlat, kFlat, E::kInnerWall, true, 0, 0, 0},
      {"inner wall, boundary to a cold room", SEWall::kCatalogOther, kFlat, kCold, E::kInnerWall, true, 0, 0, 1},
      {"party wall stair/flat, mode 1", SEWall::kCatalogParty, kStair, kFlat, E::kPartyWall, false, 1, 0, 1},
      {"party wall flat/flat, mode 1", SEWall::kCatalogParty, kFlat, kFlat, E::kPartyWall, false, 1, 0, 0},
      {"party wall stair/flat, mode 2", SEWall::kCatalogParty, kStair, kFlat, E::kPartyWall, false, 2, 0, 0},
      {"party wall flat/flat, mode 2", SEWall::kCatalogParty, kFlat, kFlat, E::kPartyWall, false, 2, 0, 1},
      {"party wall flat/flat, mode 2, bridge flag", SEWall::kCatalogParty, kFlat, kFlat, E::kPartyWall, false, 2,
       0x1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WallBench bench;
    EnclosureKDFillLibrary(bench);
    CVesStdSetting::g_stdSet.SetHeatBridgeFlag(0x1f, 0);
    CVesStdSetting::g_stdSet.SetHeatBridgeFlag(c.heatBridgeFlag, 1);
    CModelModeGuard mode(g_nDepartWallMode, c.departMode);
    auto makeSpace = [&](Space s) -> SESpace* {
      if (s == kNone)
        return nullptr;
      SESpace* sp = NewSpace(&bench.Building());
      sp->SetStorey(bench.Storey());
      bench.Storey()->AddSpace(sp);
      sp->SetUsage(s == kStair ? "楼梯间" : "起居室");
      sp->SetFeature(SESpace::kHeated, s != kCold);
      return sp;
    };
    SEWall* w = bench.AddWall(0, 6, 3, c.catalog);
    w->SetLeftSpace(makeSpace(c.left));
    w->SetRightSpace(makeSpace(c.right));
    w->SetStartColumn(bench.AddColumn(0.2, 0, 0.2, 3.0));
    ASSERT_EQ(w->GetEnclosureType2(), c.catalog == SEWall::kCatalogExterior ? E::kExtWall
                                      : c.catalog == SEWall::kCatalogParty  ? E::kPartyWall
                                                                            : E::kInnerWall);
    SCalMeanValue mean;
    w->AddEnclosureK(mean, Vesk::kOrientUndetermined, c.kind, c.boundary);
    if (c.items >= 0) {
      EXPECT_EQ(mean.Length(), c.items);
      if (c.items == 1) {
        // One body item: the body area, K from the construction part.
        EXPECT_EQ(Items(mean)[0]->m_iType, SCalItem::kElement);
        EXPECT_NEAR(Items(mean)[0]->m_dWeight, w->GetBodyArea(), 1e-9);
        EXPECT_NEAR(Items(mean)[0]->m_dK, w->GetUValue(), 1e-9);
      }
    } else {
      ASSERT_EQ(mean.Length(), 2);
      EXPECT_EQ(Items(mean)[0]->m_iType, SCalItem::kColumnStart);
      EXPECT_EQ(Items(mean)[1]->m_iType, SCalItem::kElement);
    }
  }
}

TEST(EnclosureKD, BandVariantAddsTheGirderWallBesideTheWholeBody) {
  WallBench bench;
  EnclosureKDFillLibrary(bench);
  bench.WorkSet().SetThermalMethod(2);
  SEWall* w = bench.AddWall(0, 6, 3);
  w->SetStructId(1);
  SetPart(*w, SEWall::kGirderWall, 0.3);
  w->GetGirderWall().SetStructId(11);
  for (bool bands : {false, true}) {
    SCOPED_TRACE(bands);
    bench.WorkSet().SetUseAntiFireBar(bands);
    SCalMeanValue mean;
    w->AddCalKD(mean);
    const auto items = Items(mean);
    ASSERT_EQ(items.size(), bands ? 2u : 1u);
    const SCalItem& body = *items.back();
    EXPECT_EQ(body.m_iType, SCalItem::kElement);
    EXPECT_NEAR(body.m_dWeight, w->CalMainArea(), 1e-9);
    if (bands) {
      EXPECT_EQ(items[0]->m_iType, SCalItem::kGirder);
      EXPECT_NEAR(items[0]->m_dWeight, w->GetGirderLength(SEWall::kGirderWall) * 0.3, 1e-6);
      EXPECT_NEAR(items[0]->m_dK, 2.0, 1e-9);
    }
  }
}

TEST(EnclosureKD, StandardFlagSendsEveryElementThroughTheByKindPath) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  CVesStdSetting::g_stdSet.SetOtherFlag(0x1000, 1);
  WallBench bench;
  EnclosureKDFillLibrary(bench);
  SEWall* w = bench.AddWall(0, 6, 3);
  w->SetStructId(1);
  w->SetStartColumn(bench.AddColumn(0.2, 0, 0.2, 3.0));
  // Without a neighbouring space the by-kind path takes nothing.
  SCalMeanValue none;
  w->AddCalKD(none);
  EXPECT_EQ(none.Length(), 0);
  // With a heated room on one side it is the exterior wall's split.
  SESpace* room = NewSpace(&bench.Building());
  room->SetStorey(bench.Storey());
  room->SetFeature(SESpace::kHeated, true);
  bench.Storey()->AddSpace(room);
  w->SetLeftSpace(room);
  SCalMeanValue mean;
  w->AddCalKD(mean);
  ASSERT_EQ(mean.Length(), 2);
  EXPECT_EQ(Items(mean)[0]->m_iType, SCalItem::kColumnStart);
}

TEST(EnclosureKD, EnvelopeAreasByOrientationAndGroundShare) {
  const struct Case {
    const char* what;
    int border;
    double groundRatio;
    Vesk::OrientType faces;
    int asked;
    double area; // share of the 18 m² base area
  } cases[] = {
      {"own orientation", SEWall::kBorderNormal, 1.0, Vesk::kSouth, Vesk::kSouth, 1.0},
      {"any facade", SEWall::kBorderNormal, 1.0, Vesk::kSouth, -1, 1.0},
      {"other orientation", SEWall::kBorderNormal, 1.0, Vesk::kSouth, Vesk::kNorth, 0.0},
      {"facing up, any facade", SEWall::kBorderNormal, 1.0, Vesk::kUp, -1, 0.0},
      {"facing down, any facade", SEWall::kBorderNormal, 1.0, Vesk::kDown, -1, 0.0},
      {"partly buried", SEWall::kBorderUnderground, 0.25, Vesk::kSouth, Vesk::kSouth, 0.75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WallBench bench;
    SESpace* room = NewSpace(&bench.Building());
    room->SetStorey(bench.Storey());
    room->SetFeature(SESpace::kHeated, true);
    bench.Storey()->AddSpace(room);
    SEWall* w = bench.AddWall(0, 6, 3);
    w->SetLeftSpace(room);
    w->SetBorder(c.border);
    w->SetGroundRatio(c.groundRatio);
    w->SetOrientType(c.faces);
    EXPECT_NEAR(w->CalEnvelopArea(c.asked), 18.0 * c.area, 1e-6);
  }
}

TEST(EnclosureKD, SummerKFromTheConstructionWhenBridgesAreCorrected) {
  // A ground floor without insulating layers: the closed forms 1/(0 + 1/0.3) and 1/(0 + 1/0.52).
  const struct {
    bool sideBand;
    bool adiabatic;
    double k;
  } cases[] = {{false, false, 0.3}, {true, false, 0.52}, {false, true, 0.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sideBand);
    WallBench bench;
    EnclosureKDFillLibrary(bench);
    bench.WorkSet().m_curEnvSetting.SetConsiderRQ(1);
    SESpace* room = NewSpace(&bench.Building());
    room->SetStorey(bench.Storey());
    bench.Storey()->GetSpaces().Append(room); // the storey owns it
    SEFloor* f = NewFloor(&bench.Building());
    f->SetStorey(bench.Storey());
    f->SetUpSpace(room);
    f->SetStructId(3);
    f->SetFeature(SEEnclosure::kSideBand, c.sideBand);
    f->SetInsulate(c.adiabatic);
    SetFace(*f, PlanRect(0, 0, 2, 5));
    bench.Storey()->GetFloors().Append(f);
    ASSERT_EQ(f->GetEnclosureType(), c.sideBand ? SEEnclosure::kPerimeterGround : SEEnclosure::kGroundFloor);
    EXPECT_NEAR(f->CalKSummer(), c.k, 1e-9);
  }
  // A construction id the library does not hold gives 0.
  WallBench bench;
  bench.WorkSet().m_curEnvSetting.SetConsiderRQ(1);
  SEWall* w = bench.AddWall(0, 6, 3);
  w->SetStructId(99);
  EXPECT_EQ(w->CalKSummer(), 0.0);
  EXPECT_EQ(w->CalDValue(), 0.0);
}
