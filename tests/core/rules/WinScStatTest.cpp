// WinScStatTest.cpp - the report's window statistics: rows of like windows per facade with their
// storeys, the facade means and the building's composite coefficients checked against sums over the
// fixture's windows, the passive-building summer rule, the bay-window and window modes, the
// distinct shading devices, and the rows' size texts from the drawing.
#include "rules/items/CRptOpen.h"
#include "rules/items/CRptOpenList.h"
#include "rules/items/CWinScStat.h"

#include "../CoreTestContext.h"
#include "../GlobalSettingsGuard.h"
#include "../model/QuantityFixture.h"
#include "../records/RecordTestUtil.h"

#include "model/CActiveBldFlagGuard.h"
#include "model/ModelModes.h"
#include "model/SCalItem.h"
#include "model/SEBuilding.h"
#include "model/SEStorey.h"
#include "model/SEWindow.h"

#include "draftkernel/FloorTable.h"
#include "draftkernel/TDbOpening.h"
#include "library/TItemGroup.h"
#include "library/TMatStruct.h"
#include "records/SEExtShading.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"
#include "support/ScopedGlobals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <string>
#include <vector>

// Reaches the row's drawing lookup by handle.
class CRptOpenTestPeer {
public:
  static void GetSizeDesc(CRptOpen& row, const std::string& handle) { row.GetSizeDesc(handle); }
};

namespace {

// The statistics' own steps, opened for the tests.
class StatProbe : public CWinScStat {
public:
  using CWinScStat::AddWinDat;
  using CWinScStat::CalAreaKSC;
  using CWinScStat::GetStoreyDesc;
};

// Window constructions of the fixture: id, K (W/(m²·K)), own SC.
struct SWinStruct {
  int id;
  double k;
  double sc;
};
constexpr SWinStruct kWinStructs[] = {{11, 2.5, 0.8}, {12, 2.0, 0.6}, {13, 3.0, 0.9}};

void FillWindowLibrary(TWorkSet& ws) {
  ws.m_structLib.Clear();
  auto* grp = new TItemGroup("外窗");
  grp->SetParent(&ws.m_structLib);
  ws.m_structLib.AddTail(grp);
  for (const SWinStruct& s : kWinStructs) {
    auto* st = new TMatStruct(std::string("窗") + std::to_string(s.id));
    st->SetIdText(std::to_string(s.id));
    st->SetUValue(s.k);
    st->SetSC(s.sc);
    st->SetParent(grp);
    grp->AddTail(st);
  }
}

const SWinStruct& StructOf(int id) {
  for (const SWinStruct& s : kWinStructs)
    if (s.id == id)
      return s;
  return kWinStructs[0];
}

double FacingOf(Vesk::OrientType o) {
  switch (o) {
  case Vesk::kEast: return 0.0;
  case Vesk::kSouth: return -std::numbers::pi / 2;
  case Vesk::kWest: return std::numbers::pi;
  default: return std::numbers::pi / 2;
  }
}

// One window of a fixture: storey number, facade, label, width and height (m), construction and
// environment shading coefficient (the SCw of every season while the working set uses it).
struct SWin {
  int storey;
  Vesk::OrientType o;
  const char* label;
  double w, h;
  int structId;
  double env;
};

// A building in metres whose windows take their SCw from the environment coefficient, with the
// storeys given (number, repeat count) and a floor table (file mode) listing the natural storeys.
class StatBench {
public:
  StatBench(std::initializer_list<std::pair<int, int>> storeys, std::initializer_list<const char*> table) {
    veskSet.SetEnvShadingMethod(1);
    ws.SetUseEnvShading(true);
    FillWindowLibrary(ws);
    qb.Building().SetWorkSet(&ws);
    for (const auto& [n, count] : storeys)
      m_storeys[n] = qb.AddStorey(n, count);
    int natural = 1;
    for (const char* floors : table) {
      auto* row = new XFloorData;
      row->m_nFloor = natural++;
      row->m_sFloors = floors;
      qb.Building().GetLstNatureFloor1().Append(row);
    }
  }
  SEWindow* Add(const SWin& w) {
    SEStorey* s = m_storeys.at(w.storey);
    SESpace* sp = qb.AddSpace(s);
    SEWall* wall = qb.AddWall(s, sp, 0, 0, 6, 0, FacingOf(w.o), w.o);
    SEWindow* win = qb.AddWindow(wall, w.w, w.h, w.structId);
    win->SetLabel(w.label);
    win->SetEnvShadeCoef(w.env);
    return win;
  }
  int CountOf(int storey) const { return m_storeys.at(storey)->GetStoreyCount(); }
  SEBuilding& Building() { return qb.Building(); }

  ScopedValue<CVesStdSetting> stdSet{CVesStdSetting::g_stdSet, CVesStdSetting()};
  GlobalSettingsGuard settings;
  TWorkSet ws;
  QuantityBuilding qb;

private:
  std::map<int, SEStorey*> m_storeys;
};

// Storey 1, standard storey 2 standing for 2 to 5.
constexpr SWin kFixture[] = {
    {1, Vesk::kSouth, "C1", 1.5, 1.5, 11, 0.7}, {2, Vesk::kSouth, "C1", 1.5, 1.5, 11, 0.7},
    {1, Vesk::kSouth, "C2", 1.2, 1.0, 12, 0.5}, {1, Vesk::kEast, "C3", 1.0, 1.5, 13, 0.9},
    {2, Vesk::kNorth, "C2", 1.2, 1.0, 12, 1.0},
};

StatBench MakeFixture() { return StatBench({{1, 1}, {2, 4}}, {"1", "2~5", "2~5", "2~5", "2~5"}); }

// Sums over the fixture's windows of one facade, each window counted as often as its storey stands.
struct SOracle {
  double area = 0, scw = 0, sc = 0, k = 0, scNoSCz = 0;
  double Mean(double s) const { return area > 0 ? s / area : 0.0; }
};
SOracle OracleOf(StatBench& b, Vesk::OrientType o) {
  SOracle r;
  for (const SWin& w : kFixture) {
    if (w.o != o)
      continue;
    const double a = b.CountOf(w.storey) * w.w * w.h;
    const SWinStruct& s = StructOf(w.structId);
    r.area += a;
    r.scw += a * w.env;
    r.sc += a * w.env * s.sc;
    r.k += a * s.k;
    r.scNoSCz += a * w.env;
  }
  return r;
}

struct RowView {
  std::string label, storeys;
  int count;
  bool operator==(const RowView&) const = default;
};
void PrintTo(const RowView& r, std::ostream* os) { *os << "{" << r.label << " " << r.storeys << " x" << r.count << "}"; }
std::vector<RowView> WinScStatRows(const CRptOpenList& l) {
  std::vector<RowView> out;
  for (int i = 0; i < l.Length(); ++i)
    out.push_back({l[i].m_sLabel, l[i].m_sStoreyDesc, l[i].m_nCount});
  return out;
}

// Window environment coefficients are kept in single precision: values agree to this.
constexpr double kWinScStatTol = 1e-6;

// ---- statistics over the fixture ----

TEST(CWinScStat, FacadeRowsAndMeansAgainstSumsOverTheWindows) {
  StatBench b = MakeFixture();
  for (const SWin& w : kFixture)
    b.Add(w);
  CWinScStat stat;
  stat.StatWinInfo(&b.Building(), 0, -1);

  EXPECT_EQ(WinScStatRows(stat.m_southWins), (std::vector<RowView>{{"C1", "1~5", 5}, {"C2", "1", 1}}));
  EXPECT_EQ(WinScStatRows(stat.m_eastWins), (std::vector<RowView>{{"C3", "1", 1}}));
  EXPECT_EQ(WinScStatRows(stat.m_northWins), (std::vector<RowView>{{"C2", "2~5", 4}}));
  EXPECT_TRUE(WinScStatRows(stat.m_westWins).empty());
  EXPECT_EQ(stat.TotalCount(), 4);

  const struct {
    const char* name;
    const CRptOpenList& list;
    Vesk::OrientType o;
  } facades[] = {{"east", stat.m_eastWins, Vesk::kEast},
                 {"south", stat.m_southWins, Vesk::kSouth},
                 {"west", stat.m_westWins, Vesk::kWest},
                 {"north", stat.m_northWins, Vesk::kNorth}};
  double total = 0;
  for (const auto& f : facades) {
    SCOPED_TRACE(f.name);
    const SOracle r = OracleOf(b, f.o);
    total += r.area;
    EXPECT_NEAR(f.list.m_dTotalArea, r.area, kWinScStatTol);
    EXPECT_NEAR(f.list.m_dSCw, r.Mean(r.scw), kWinScStatTol);
    EXPECT_NEAR(f.list.m_dComplexSc, r.Mean(r.sc), kWinScStatTol);
    EXPECT_NEAR(f.list.m_dSHGC, 0.87 * r.Mean(r.sc), kWinScStatTol);
    EXPECT_NEAR(f.list.m_dK, r.Mean(r.k), kWinScStatTol);
    // The environment coefficient holds for every season: the seasonal means are the yearly one.
    EXPECT_NEAR(f.list.m_dComplexScSummer, r.Mean(r.sc), kWinScStatTol);
    EXPECT_NEAR(f.list.m_dComplexScWinter, r.Mean(r.sc), kWinScStatTol);
    EXPECT_NEAR(f.list.m_dScExtSum, r.Mean(r.scw), kWinScStatTol);
  }
  EXPECT_NEAR(stat.TotalArea(), total, kWinScStatTol);
  // The facade without windows: area and every mean 0, SHGC too.
  EXPECT_EQ(stat.m_westWins.m_dTotalArea, 0.0);
  EXPECT_EQ(stat.m_westWins.m_dSCw, 0.0);
  EXPECT_EQ(stat.m_westWins.m_dSHGC, 0.0);

  const CRptOpen& c1 = stat.m_southWins[0];
  EXPECT_NEAR(c1.m_dArea, 2.25, kWinScStatTol);
  EXPECT_NEAR(c1.m_dSCz, 0.8, kWinScStatTol);
  EXPECT_NEAR(c1.m_dSCw, 0.7, kWinScStatTol);
  EXPECT_NEAR(c1.m_dSHGC, 0.87 * 0.56, kWinScStatTol);
  EXPECT_EQ(c1.m_iOrient, Vesk::kSouth);
  EXPECT_EQ(c1.m_iStructId, 11);

  XIntList ids;
  stat.GetStructIds(ids);
  EXPECT_EQ(ids.StrDesc(), "11~13");
  XIntList ordered;
  stat.GetStructIds(ordered);
  EXPECT_EQ((std::vector<int>{ordered[0], ordered[1], ordered[2]}), (std::vector<int>{13, 11, 12}))
      << "east, west, south, north; 12 only once";
}

TEST(CWinScStat, BuildingCompositeCoefficientsAgainstTheClosedForm) {
  StatBench b = MakeFixture();
  for (const SWin& w : kFixture)
    b.Add(w);
  CWinScStat stat;
  stat.StatWinInfo(&b.Building(), 0, -1);
  const SOracle e = OracleOf(b, Vesk::kEast), s = OracleOf(b, Vesk::kSouth), n = OracleOf(b, Vesk::kNorth);
  const double allArea = e.area + s.area + n.area;

  const struct {
    const char* what;
    double we, ww, ws, wn;
  } cases[] = {{"weights 1", 1, 1, 1, 1}, {"uneven", 0.5, 1.0, 1.2, 0.8}, {"east 0", 0, 1, 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CVesStdSetting& stdSet = CVesStdSetting::g_stdSet;
    stdSet.SetScWeight(CVesStdSetting::W_EAST, c.we);
    stdSet.SetScWeight(CVesStdSetting::W_WEST, c.ww);
    stdSet.SetScWeight(CVesStdSetting::W_SOUTH, c.ws);
    stdSet.SetScWeight(CVesStdSetting::W_NORTH, c.wn);
    const double num = c.we * e.sc + c.ws * s.sc + c.wn * n.sc; // Σ w·A·SC
    const double scaled = num / (c.we * e.area + c.ws * s.area + c.wn * n.area);
    const double unscaled = num / allArea;
    EXPECT_NEAR(stat.CalComplexSc_ScaleArea(), scaled, kWinScStatTol);
    EXPECT_NEAR(stat.CalComplexSc_NoScaleArea(), unscaled, kWinScStatTol);
    EXPECT_NEAR(stat.CalComplexSummerSc(), scaled, kWinScStatTol);
    EXPECT_NEAR(stat.CalComplexWinterSc(), scaled, kWinScStatTol);
    stdSet.SetUseScaleArea(1);
    EXPECT_NEAR(stat.CalComplexSc(), scaled, kWinScStatTol);
    stdSet.SetUseScaleArea(0);
    EXPECT_NEAR(stat.CalComplexSc(), unscaled, kWinScStatTol);
    // K is weighted by area alone, whatever the orientation weights.
    EXPECT_NEAR(stat.CalComplexK(), (e.k + s.k + n.k) / allArea, kWinScStatTol);
  }
  // With the east weight 0 the east windows leave the scaled form, not the unscaled denominator.
  const double withoutEast = (s.sc + n.sc) / (s.area + n.area);
  EXPECT_NEAR(stat.CalComplexSc_ScaleArea(), withoutEast, kWinScStatTol);
  EXPECT_LT(stat.CalComplexSc_NoScaleArea(), withoutEast);
}

TEST(CWinScStat, NoWindowsGiveZeroes) {
  StatBench b({{1, 1}}, {"1"});
  CWinScStat stat;
  stat.StatWinInfo(&b.Building(), 0, -1);
  EXPECT_EQ(stat.TotalCount(), 0);
  EXPECT_EQ(stat.TotalArea(), 0.0);
  EXPECT_EQ(stat.CalComplexSc_ScaleArea(), 0.0);
  EXPECT_EQ(stat.CalComplexSc_NoScaleArea(), 0.0);
  EXPECT_EQ(stat.CalComplexK(), 0.0);
  EXPECT_EQ(stat.m_southWins.m_dComplexSc, 0.0);
  // No building: nothing happens.
  stat.StatWinInfo(nullptr, 0, 3);
  EXPECT_EQ(g_nCalWinMode, 0);
}

TEST(CWinScStat, StoreyTextsFromTheFloorTable) {
  // Windows of one label on storeys 1 and 3: one row of count 2.
  StatBench b({{1, 1}, {3, 1}}, {"1", "2", "3"});
  b.Add({1, Vesk::kSouth, "C1", 1.5, 1.5, 11, 0.7});
  b.Add({3, Vesk::kSouth, "c1", 1.5, 1.5, 11, 0.7}); // the label's case does not matter
  CWinScStat stat;
  stat.StatWinInfo(&b.Building(), 0, -1);
  EXPECT_EQ(WinScStatRows(stat.m_southWins), (std::vector<RowView>{{"C1", "1,3", 2}}));

  StatProbe probe;
  SEBuilding& bud = b.Building();
  XIntList storeys;
  storeys.Add(2);
  storeys.Add(7);
  // 7 begins no entry: it shows itself.
  bud.GetLstNatureFloor1().Reset();
  for (const char* floors : {"1", "2~5", "2~5", "2~5", "2~5"}) {
    auto* row = new XFloorData;
    row->m_sFloors = floors;
    bud.GetLstNatureFloor1().Append(row);
  }
  EXPECT_EQ(probe.GetStoreyDesc(storeys, bud), "2~5,7");
  // Storeys framed in the drawing read the frame table.
  auto* framed = new SFloorData3;
  framed->m_sFloors = "2,4";
  bud.GetLstNatureFloor2().Append(framed);
  bud.SetAllInside(1);
  EXPECT_EQ(probe.GetStoreyDesc(storeys, bud), "2,4,7");
  bud.SetAllInside(0);
}

TEST(CWinScStat, PassiveBuildingSouthRowsCountTheExternalSummerScAlone) {
  StatBench b = MakeFixture();
  for (const SWin& w : kFixture)
    b.Add(w);
  CVesStdSetting::g_stdSet.SetStdName("江苏省居住建筑热环境和节能设计标准2014");
  TestSettings().workSet = &b.ws;
  const SOracle s = OracleOf(b, Vesk::kSouth), e = OracleOf(b, Vesk::kEast);

  const struct {
    const char* what;
    int activeBld;
    bool bitBefore;
    bool alone;
  } cases[] = {{"passive", 0, false, true}, {"active building", 1, false, false}, {"bit already set", 1, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    b.ws.SetActiveBldFlg(c.activeBld);
    CVesStdSetting::g_stdSet.SetOtherFlag(CActiveBldFlagGuard::kSummerBit, c.bitBefore ? 1 : 0);
    CWinScStat stat;
    stat.StatWinInfo(&b.Building(), 0, -1);
    // The rows' own SCz already counts 1 under the bit when it was set before (the standard's
    // south-window rule), so the alone case is checked on the row's values.
    const CRptOpen& c1 = stat.m_southWins[0];
    EXPECT_NEAR(c1.ComplexScSummer(), c.alone ? c1.m_dScExtSum : c1.m_dScExtSum * c1.m_dSCz, kWinScStatTol);
    if (!c.bitBefore) {
      EXPECT_NEAR(stat.m_southWins.m_dComplexScSummer, c.alone ? s.Mean(s.scNoSCz) : s.Mean(s.sc), kWinScStatTol);
      // Only the summer composite changes; east rows keep the product.
      EXPECT_NEAR(stat.m_southWins.m_dComplexSc, s.Mean(s.sc), kWinScStatTol);
      EXPECT_NEAR(stat.m_eastWins.m_dComplexScSummer, e.Mean(e.sc), kWinScStatTol);
    }
    EXPECT_EQ(CVesStdSetting::g_stdSet.HasOtherFlag(CActiveBldFlagGuard::kSummerBit), c.bitBefore)
        << "a bit the row set is cleared again";
  }
  CVesStdSetting::g_stdSet.SetOtherFlag(CActiveBldFlagGuard::kSummerBit, 0);
}

TEST(CWinScStat, BayWindowModeFollowsFlagSwitchAndStandard) {
  StatBench b({{1, 1}}, {"1"});
  b.Add({1, Vesk::kSouth, "C1", 1.5, 1.5, 11, 0.7});
  b.Add({1, Vesk::kSouth, "TC1", 2.0, 1.5, 12, 0.7})->SetFeature(SEEnclosure::kBayWindowPart, true);
  auto labels = [](const CRptOpenList& l) {
    std::string s;
    for (int i = 0; i < l.Length(); ++i)
      s += l[i].m_sLabel + ";";
    return s;
  };
  const struct {
    const char* what;
    int flag;
    bool bayGlass, bayWin;
    const char* rows;
  } cases[] = {
      {"all windows", 0, false, false, "C1;TC1;"},
      {"bay glass apart", 0, true, false, "C1;"},
      {"only bay windows", 0, true, true, "TC1;"},
      {"flag 1 counts all", 1, true, true, "C1;TC1;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CVesStdSetting::g_stdSet.SetBayGlass(c.bayGlass);
    CWinScStat stat;
    stat.m_bBayWin = c.bayWin;
    stat.StatWinInfo(&b.Building(), c.flag, -1);
    EXPECT_EQ(labels(stat.m_southWins), c.rows);
    EXPECT_EQ(g_iBayWinMode, 0);
  }
}

TEST(CWinScStat, WindowModeForTheCallOnlyAndKeptForMinusOne) {
  StatBench b({{1, 1}}, {"1"});
  b.Add({1, Vesk::kSouth, "C1", 1.5, 1.5, 11, 0.7});
  ScopedValue<int> mode(g_nCalWinMode, 2); // closed-balcony windows only: the exterior one is not taken
  CWinScStat stat;
  stat.StatWinInfo(&b.Building(), 0, -1);
  EXPECT_EQ(stat.TotalCount(), 0);
  EXPECT_EQ(g_nCalWinMode, 2);
  stat.StatWinInfo(&b.Building(), 0, 0);
  EXPECT_EQ(stat.TotalCount(), 1);
  EXPECT_EQ(g_nCalWinMode, 2);
}

// ---- shading devices ----

SEExtShading Slab(const char* name, double ah, int movable = 0) {
  SESlabShading slab;
  slab.Ah = ah;
  slab.Eh = 0.1;
  SEExtShading d(slab);
  d.Name = name;
  d.Acti = movable;
  return d;
}

TEST(CWinScStat, DistinctShadingDevicesAndNoLeftoversOnASecondRun) {
  StatBench b({{1, 1}}, {"1"});
  std::vector<SEWindow*> wins;
  auto add = [&](const SEExtShading& d) {
    SEWindow* w = b.Add({1, Vesk::kSouth, "C1", 1.5, 1.5, 11, 0.7});
    w->SetShading(d);
    wins.push_back(w);
  };
  add(Slab("S1", 0.5));
  add(Slab("s1", 0.5004));   // fourth decimal, name case: the same device
  add(Slab("S1", 0.501));    // third decimal: another
  add(Slab("S1", 0.5, 1));   // movable: another
  SEShutterShading louver;
  add(SEExtShading(louver));
  SEUserInputShading input;
  input.SummerSC = 0.6;
  input.Desc = "卷帘";
  add(SEExtShading(input));
  input.Desc = "百叶帘";
  add(SEExtShading(input)); // same coefficients, another description
  SEWindow* inner = b.Add({1, Vesk::kSouth, "N1", 1.0, 1.0, 11, 0.7});
  inner->SetEnclosureType(SEEnclosure::kInnerWindow);
  inner->SetShading(Slab("S9", 0.9)); // not an exterior window: passed over

  CWinScStat stat;
  stat.StatWinInfo(&b.Building(), 0, -1);
  EXPECT_EQ(stat.m_slabShads.Length(), 3);
  EXPECT_EQ(stat.m_slabShads[2].m_iActi, 1);
  EXPECT_EQ(stat.m_shutShads.Length(), 1);
  EXPECT_EQ(stat.m_inputShads.Length(), 2);

  // Devices removed: a second run on the same statistics equals a run on fresh ones.
  wins[2]->DeleteShading();
  wins[4]->DeleteShading();
  stat.StatWinInfo(&b.Building(), 0, -1);
  CWinScStat fresh;
  fresh.StatWinInfo(&b.Building(), 0, -1);
  EXPECT_EQ(stat.m_slabShads.Length(), fresh.m_slabShads.Length());
  EXPECT_EQ(stat.m_slabShads.Length(), 2);
  EXPECT_EQ(stat.m_shutShads.Length(), 0);
  EXPECT_EQ(stat.m_inputShads.Length(), fresh.m_inputShads.Length());
  EXPECT_EQ(stat.TotalCount(), fresh.TotalCount());
  EXPECT_EQ(WinScStatRows(stat.m_southWins), WinScStatRows(fresh.m_southWins));
  EXPECT_NEAR(stat.TotalArea(), fresh.TotalArea(), kWinScStatTol);
}

TEST(ShadingLists, NewAppendAndIsEqualAtThreeDecimals) {
  CSlabShadList slabs;
  SESlabShading a;
  a.Ah = 0.5;
  SESlabShading b = a;
  b.nStar = 0.0004; // the sixth value, fourth decimal
  EXPECT_EQ(slabs.IsEqual(a, b), 1);
  b.nStar = 0.001;
  EXPECT_EQ(slabs.IsEqual(a, b), 0);
  EXPECT_EQ(slabs.NewAppend(a, "A", 0), 0);
  EXPECT_EQ(slabs.NewAppend(b, "A", 0), 1);
  EXPECT_EQ(slabs.NewAppend(a, "a", 0), 0);
  EXPECT_EQ(slabs.NewAppend(a, "B", 0), 2);

  CShutShadList louvers;
  SShutterShading l1;
  SShutterShading l2 = l1;
  l2.iCount = 5;
  EXPECT_EQ(louvers.IsEqual(l1, l2), 0);
  l2 = l1;
  l2.Droop += 0.0004;
  EXPECT_EQ(louvers.IsEqual(l1, l2), 1);
  l2.Type = 1;
  EXPECT_EQ(louvers.IsEqual(l1, l2), 0);
  EXPECT_EQ(louvers.NewAppend(l1, "L"), 0);
  EXPECT_EQ(louvers.NewAppend(l1, "L"), 0);

  CInputShadList inputs;
  SUserInputShading u1;
  u1.SummerSC = 0.6;
  SUserInputShading u2 = u1;
  u2.SummerSC = 0.6004;
  EXPECT_EQ(inputs.IsEqual(u1, u2), 1);
  u2.Desc = "x"; // the description is compared exactly
  EXPECT_EQ(inputs.IsEqual(u1, u2), 0);
  EXPECT_EQ(inputs.NewAppend(u1, "U"), 0);
  EXPECT_EQ(inputs.NewAppend(u2, "U"), 1);
}

// ---- rows ----

// A window entry of the storey with the given values (orientation south).
SCalWinSC WinScStatEntry(SEStorey* storey, const char* label, double area, double scz, double scw) {
  SCalWinSC e;
  e.m_pStorey = storey;
  e.m_sLabel = label;
  e.m_sShadeDesc = "遮阳A";
  e.m_dWeight = area;
  e.m_dK = 2.5;
  e.m_iStructId = 11;
  e.m_dSCw = scw;
  e.m_dScExtSum = scw;
  e.m_dScExtWin = scw;
  e.m_dValue2 = scz * scw;
  e.m_orients.SetOrient(Vesk::kSouth);
  return e;
}

TEST(CRptOpen, SameTypeComparesLabelsShadingsAreasAndCoefficients) {
  ScopedValue<CVesStdSetting> stdSet(CVesStdSetting::g_stdSet, CVesStdSetting());
  const CRptOpen base(WinScStatEntry(nullptr, "C1", 2.25, 0.8, 0.7));
  EXPECT_EQ(base.m_nCount, 1) << "an entry without storey stands for one opening";
  EXPECT_TRUE(base.m_sSizeDesc.empty()) << "an entry without element has no size";
  const struct {
    const char* what;
    void (*change)(CRptOpen&);
    int same;
  } cases[] = {
      {"K differs", [](CRptOpen& r) { r.m_dK = 1.0; }, 1},
      {"orientation differs", [](CRptOpen& r) { r.m_iOrient = Vesk::kNorth; }, 1},
      {"label case", [](CRptOpen& r) { r.m_sLabel = "c1"; }, 1},
      {"shading name case", [](CRptOpen& r) { r.m_sShadeName = "遮阳a"; }, 1},
      {"area below 1e-6", [](CRptOpen& r) { r.m_dArea += 0.0000005; }, 1},
      {"area by 1e-6", [](CRptOpen& r) { r.m_dArea += 0.0000011; }, 0},
      {"label", [](CRptOpen& r) { r.m_sLabel = "C2"; }, 0},
      {"construction", [](CRptOpen& r) { r.m_iStructId = 12; }, 0},
      {"shading name", [](CRptOpen& r) { r.m_sShadeName.clear(); }, 0},
      {"SCz", [](CRptOpen& r) { r.m_dSCz = 0.81; }, 0},
      {"SCw", [](CRptOpen& r) { r.m_dSCw = 0.71; }, 0},
      {"summer SC", [](CRptOpen& r) { r.m_dScExtSum = 0.71; }, 0},
      {"winter SC", [](CRptOpen& r) { r.m_dScExtWin = 0.71; }, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CRptOpen other(base);
    c.change(other);
    EXPECT_EQ(base.IsSameType(other), c.same);
    CRptOpen merged(base);
    EXPECT_EQ(merged.AddCount(other), c.same);
    EXPECT_EQ(merged.m_nCount, c.same ? 2 : 1);
    EXPECT_EQ(merged.m_dK, 2.5) << "merging keeps the first row's K";
  }
}

TEST(CRptOpen, AddCountJoinsStoreysWithoutRepeats) {
  ScopedValue<CVesStdSetting> stdSet(CVesStdSetting::g_stdSet, CVesStdSetting());
  QuantityBuilding qb;
  SEStorey* s1 = qb.AddStorey(1);
  SEStorey* s2 = qb.AddStorey(2, 4);
  CRptOpen row(WinScStatEntry(s1, "C1", 2.25, 0.8, 0.7));
  EXPECT_EQ(row.AddCount(CRptOpen(WinScStatEntry(s2, "C1", 2.25, 0.8, 0.7))), 1);
  EXPECT_EQ(row.AddCount(CRptOpen(WinScStatEntry(s1, "C1", 2.25, 0.8, 0.7))), 1);
  row.AddCount(2, 3);
  row.AddCount(6, 1);
  EXPECT_EQ(row.m_nCount, 1 + 4 + 1 + 3 + 1);
  EXPECT_EQ(row.m_storeys.StrDesc(), "1~2,6");
  EXPECT_EQ(row.m_storeys.Length(), 3);
  EXPECT_NEAR(row.TotalArea(), 10 * 2.25, kWinScStatTol);
}

TEST(CRptOpen, ComplexCoefficientsAndSimplifiedSCwFlag) {
  ScopedValue<CVesStdSetting> stdSet(CVesStdSetting::g_stdSet, CVesStdSetting());
  SCalWinSC e = WinScStatEntry(nullptr, "C1", 2.0, 0.8, 0.7);
  e.m_dScExtSum = 0.5;
  e.m_dScExtWin = 0.9;
  e.m_orients = SOrients();
  e.m_orients.SetOrient(Vesk::kWest);
  const CRptOpen row(e);
  EXPECT_NEAR(row.ComplexSc(), 0.56, kWinScStatTol);
  EXPECT_NEAR(row.ComplexScSummer(), 0.4, kWinScStatTol);
  EXPECT_NEAR(row.ComplexScWinter(), 0.72, kWinScStatTol);
  EXPECT_NEAR(row.m_dSHGC, 0.87 * 0.56, kWinScStatTol);
  EXPECT_EQ(row.m_iOrient, Vesk::kWest);
  // Bit 32 of the flags: the simplified-method SCw of the entry.
  CVesStdSetting::g_stdSet.SetOtherFlag(CRptOpen::kFlagSCJSw, 1);
  EXPECT_EQ(CRptOpen(e).m_dSCw, e.GetSCJSw());
}

TEST(CWinScStat, AreaMeansOfHandMadeRows) {
  ScopedValue<CVesStdSetting> stdSet(CVesStdSetting::g_stdSet, CVesStdSetting());
  StatProbe stat;
  CRptOpenList list;
  SCalWinSC a = WinScStatEntry(nullptr, "A", 2.0, 0.8, 0.7);
  a.m_dScExtSum = 0.5;
  a.m_dScExtWin = 0.9;
  a.m_orients = SOrients();
  a.m_orients.SetOrient(Vesk::kEast);
  SCalWinSC c = WinScStatEntry(nullptr, "B", 1.0, 0.6, 1.0);
  c.m_dK = 2.0;
  c.m_orients = a.m_orients;
  stat.AddWinDat(list, a);
  stat.AddWinDat(list, a); // merges: count 2
  stat.AddWinDat(list, c);
  ASSERT_EQ(list.Length(), 2);
  stat.CalAreaKSC(list);
  // A: 2 × 2.0 = 4 m²; B: 1 m².
  EXPECT_NEAR(list.m_dTotalArea, 5.0, kWinScStatTol);
  EXPECT_NEAR(list.m_dSCw, (4 * 0.7 + 1 * 1.0) / 5, kWinScStatTol);
  EXPECT_NEAR(list.m_dComplexSc, (4 * 0.56 + 1 * 0.6) / 5, kWinScStatTol);
  EXPECT_NEAR(list.m_dComplexScSummer, (4 * 0.4 + 1 * 0.6) / 5, kWinScStatTol);
  EXPECT_NEAR(list.m_dComplexScWinter, (4 * 0.72 + 1 * 0.6) / 5, kWinScStatTol);
  EXPECT_NEAR(list.m_dScExtSum, (4 * 0.5 + 1 * 1.0) / 5, kWinScStatTol);
  EXPECT_NEAR(list.m_dK, (4 * 2.5 + 1 * 2.0) / 5, kWinScStatTol);
  EXPECT_NEAR(list.m_dSHGC, 0.87 * list.m_dComplexSc, kWinScStatTol);
  EXPECT_EQ(list.m_nPrec, 2);
}

// A window whose external coefficient is unknown (its device gives no number) leaves the means it
// enters unknown, never one that counts it as 1.0 or leaves its area out; like windows of that kind
// still share a row, and the means it does not enter (K, area) stay figures.
TEST(CWinScStat, AnUnknownCoefficientLeavesTheMeansItEntersUnknown) {
  ScopedValue<CVesStdSetting> stdSet(CVesStdSetting::g_stdSet, CVesStdSetting());
  const double unknown = std::numeric_limits<double>::quiet_NaN();
  StatProbe stat;
  CRptOpenList list;
  stat.AddWinDat(list, WinScStatEntry(nullptr, "A", 2.0, 0.8, 0.7));
  stat.AddWinDat(list, WinScStatEntry(nullptr, "B", 1.0, 0.6, unknown));
  stat.AddWinDat(list, WinScStatEntry(nullptr, "B", 1.0, 0.6, unknown));
  ASSERT_EQ(list.Length(), 2);
  EXPECT_EQ(list[1].m_nCount, 2);
  stat.CalAreaKSC(list);
  EXPECT_NEAR(list.m_dTotalArea, 4.0, kWinScStatTol);
  EXPECT_NEAR(list.m_dK, 2.5, kWinScStatTol);
  for (const double mean : {list.m_dSCw, list.m_dComplexSc, list.m_dComplexScSummer, list.m_dComplexScWinter,
                            list.m_dScExtSum, list.m_dSHGC})
    EXPECT_TRUE(std::isnan(mean)) << mean;
}

TEST(CRptOpen, FromAWindowElementAndWithoutLabelShadingOrConstruction) {
  StatBench b({{1, 1}}, {"1"});
  SEWindow* win = b.Add({1, Vesk::kSouth, "C1", 1.5, 1.2, 11, 0.7});
  const CRptOpen row(*win, 3, 2, "遮阳A");
  EXPECT_EQ(row.m_sLabel, "C1");
  EXPECT_EQ(row.m_sShadeName, "遮阳A");
  EXPECT_EQ(row.m_sSizeDesc, "1.50×1.20");
  EXPECT_NEAR(row.m_dArea, 1.8, kWinScStatTol);
  EXPECT_NEAR(row.m_dSCz, 0.8, kWinScStatTol);
  EXPECT_NEAR(row.m_dSCw, 0.7, kWinScStatTol);
  EXPECT_NEAR(row.m_dK, 2.5, kWinScStatTol);
  EXPECT_NEAR(row.m_dSHGC, 0.87 * 0.56, kWinScStatTol);
  EXPECT_EQ(row.m_iStructId, 11);
  EXPECT_EQ(row.m_nCount, 3);
  EXPECT_EQ(row.m_iOrient, CRptOpen::kNoOrient);
  XIntList storeys(row.m_storeys);
  EXPECT_EQ(storeys.StrDesc(), "2");
  // Not south: the summer composite is the product even for a passive building.
  EXPECT_NEAR(row.ComplexScSummer(), 0.56, kWinScStatTol);

  // A window without label or shading device, of a construction the library does not hold, that no
  // drawing object stands for: empty texts, no K, its own size, no crash.
  SEWindow* bare = b.Add({1, Vesk::kWest, "", 1.0, 1.0, 99, 1.0});
  (void)bare;
  CWinScStat stat;
  stat.StatWinInfo(&b.Building(), 0, -1);
  ASSERT_EQ(stat.m_westWins.Length(), 1);
  EXPECT_EQ(stat.m_westWins[0].m_sLabel, "");
  EXPECT_EQ(stat.m_westWins[0].m_sShadeName, "");
  EXPECT_EQ(stat.m_westWins[0].m_sSizeDesc, "1.00×1.00") << "no entity in a drawing: the element's own size";
  EXPECT_EQ(stat.m_westWins[0].m_dK, 0.0);
}

// ---- size texts from the drawing ----

class RptOpenSizes : public RecordDrawing {
protected:
  // An opening entity of that kind, width and height (mm); its handle text.
  std::string Opening(int kind, double width, double height) {
    auto* o = new TDbOpening;
    o->SetKind(kind);
    o->SetWidth(width);
    o->SetHeight(height);
    const AcDbObjectId id = AddToModelSpace(o, 1, db);
    std::string h;
    WithRead(id, [&](AcDbEntity* e) { h = e->getAcDbHandle().ascii(); });
    return h;
  }
  std::string Handle(AcDbObjectId id) {
    std::string h;
    WithRead(id, [&](AcDbEntity* e) { h = e->getAcDbHandle().ascii(); });
    return h;
  }
};

TEST_F(RptOpenSizes, EntrySizeFromTheOpeningOrTheElement) {
  ScopedValue<CVesStdSetting> stdSet(CVesStdSetting::g_stdSet, CVesStdSetting());
  QuantityBuilding qb;
  SEStorey* s = qb.AddStorey(1);
  SEWall* wall = qb.AddWall(s, qb.AddSpace(s), 0, 0, 6, 0, -std::numbers::pi / 2, Vesk::kSouth);
  SEWindow* win = qb.AddWindow(wall, 1.2, 2.5); // width 1.2 m, base area 3.0 m²
  const std::string line = Handle(AddLine());
  const struct {
    const char* what;
    std::string handle;
    const char* size;
  } cases[] = {
      {"opening of kind 3: its height", Opening(3, 1000, 1500), "2.00×1.50"},
      {"ordinary window kind: the element", Opening(TDbOpening::kWindow, 1000, 1500), "1.20×2.50"},
      {"kind 3 of no height: the element", Opening(3, 1000, 0), "1.20×2.50"},
      {"another entity: the element", line, "1.20×2.50"},
      {"no entity (a model read from a file): the element", "FFFFF", "1.20×2.50"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SCalWinSC e = WinScStatEntry(s, "C1", 3.0, 0.8, 0.7);
    e.m_pElement = win;
    e.m_sName = c.handle;
    EXPECT_EQ(CRptOpen(e).m_sSizeDesc, c.size);
  }
  // Not an element entry: no size.
  SCalWinSC e = WinScStatEntry(s, "C1", 3.0, 0.8, 0.7);
  e.m_pElement = win;
  e.m_sName = cases[0].handle;
  e.m_iType = SCalItem::kCount1;
  EXPECT_EQ(CRptOpen(e).m_sSizeDesc, "");
}

TEST_F(RptOpenSizes, SizeDescOfAHandle) {
  CRptOpen row(WinScStatEntry(nullptr, "C1", 3.0, 0.8, 0.7));
  CRptOpenTestPeer::GetSizeDesc(row, Opening(TDbOpening::kWindow, 1800, 1500));
  EXPECT_EQ(row.m_sSizeDesc, "1.80×1.50");
  CRptOpenTestPeer::GetSizeDesc(row, Handle(AddLine()));
  EXPECT_EQ(row.m_sSizeDesc, "");
  row.m_sSizeDesc = "x";
  CRptOpenTestPeer::GetSizeDesc(row, "");
  EXPECT_EQ(row.m_sSizeDesc, "");
}

} // namespace
