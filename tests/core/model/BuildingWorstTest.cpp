// BuildingWorstTest.cpp - the extreme openings of a building: the least-shaded window and the
// smallest visible transmittance with their tie rules, and the openable window area by opening type.
#include "QuantityFixture.h"

#include "core/CoreTestContext.h"
#include "settings/COpeningType.h"
#include "settings/CWinStructTrans.h"
#include "settings/TWorkSet.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

constexpr double kBuildingWorstSouth = -std::numbers::pi / 2;
const auto kAll = static_cast<Vesk::OrientType>(-1);

// A storey 1 of count `count` with a south wall holding the windows of the given construction ids
// (each 2 × 1.5 m, labelled "C<i>" in order) and an east wall with one window (id 9, "E").
struct WindowBench {
  explicit WindowBench(std::initializer_list<int> southIds, int count = 1) {
    ws.m_winStructTrans.Reset();
    qb.Building().SetWorkSet(&ws);
    SEStorey* st = qb.AddStorey(1, count);
    SESpace* room = qb.AddSpace(st);
    SEWall* south = qb.AddWall(st, room, 0, 0, 20, 0, kBuildingWorstSouth, Vesk::kSouth);
    int i = 0;
    for (int id : southIds) {
      SEWindow* w = qb.AddWindow(south, 2, 1.5, id);
      w->SetLabel(("C" + std::to_string(++i)).c_str());
      windows.push_back(w);
    }
    SEWall* east = qb.AddWall(st, room, 20, 0, 20, 8, 0.0, Vesk::kEast);
    SEWindow* e = qb.AddWindow(east, 1, 1, 9);
    e->SetLabel("E");
    windows.push_back(e);
  }
  void Trans(long id, double t) { ws.m_winStructTrans.Append(new CWinStructTrans(id, t)); }
  TWorkSet ws;
  QuantityBuilding qb;
  std::vector<SEWindow*> windows;
};

TEST(BuildingWorst, SmallestVisibleTransmittanceTiesGoToTheLastWindow) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  const struct Case {
    const char* what;
    std::vector<std::pair<long, double>> trans; // construction id → transmittance
    int o;
    double least;
    const char* label;
  } cases[] = {
      {"one smallest", {{1, 0.7}, {2, 0.5}, {3, 0.6}, {9, 0.8}}, Vesk::kSouth, 0.5, "C2"},
      {"equal smallest: the last", {{1, 0.5}, {2, 0.7}, {3, 0.5}, {9, 0.8}}, Vesk::kSouth, 0.5, "C3"},
      {"within 1e-6 counts as equal", {{1, 0.5}, {2, 0.7}, {3, 0.5000005}, {9, 0.8}}, Vesk::kSouth, 0.5000005, "C3"},
      {"no make-up: 1.0", {{2, 0.9}}, Vesk::kSouth, 0.9, "C2"},
      {"all facades", {{1, 0.7}, {2, 0.7}, {3, 0.7}, {9, 0.4}}, -1, 0.4, "E"},
      {"no window facing north", {{1, 0.5}}, Vesk::kNorth, 1.0, "unchanged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WindowBench bench({1, 2, 3});
    for (auto [id, t] : c.trans)
      bench.Trans(id, t);
    std::string label = "unchanged";
    EXPECT_NEAR(bench.qb.Building().GetVisTransmit(static_cast<Vesk::OrientType>(c.o), label), c.least, 1e-12);
    EXPECT_EQ(label, c.label);
  }
}

TEST(BuildingWorst, LeastShadedWindowIsTheFirstOfEqualOnes) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  WindowBench bench({1, 2});
  double coef = -1.0;
  // Without devices every window's coefficient is 1: the first visited wins.
  EXPECT_EQ(bench.qb.Building().CalMinOriSDWin(kAll, coef, 0), bench.windows[0]);
  EXPECT_NEAR(coef, 1.0, 1e-12);
  EXPECT_EQ(bench.qb.Building().CalMinOriSDWin(Vesk::kEast, coef, 0), bench.windows[2]);
  EXPECT_EQ(bench.qb.Building().CalMinOriSDWin(Vesk::kNorth, coef, 0), nullptr);
  EXPECT_EQ(coef, 0.0);
  // A window in a bay-window part (not its main window) is skipped when asked.
  bench.windows[0]->GetHost()->SetFeature(SEEnclosure::kBayWindowPart, true);
  EXPECT_EQ(bench.qb.Building().CalMinOriSDWin(Vesk::kSouth, coef, 1), nullptr) << "both in the bay part";
  EXPECT_EQ(bench.qb.Building().CalMinOriSDWin(Vesk::kSouth, coef, 0), bench.windows[0]);
  bench.windows[0]->GetHost()->SetFeature(SEEnclosure::kBayMainWindow, true);
  EXPECT_EQ(bench.qb.Building().CalMinOriSDWin(Vesk::kSouth, coef, 1), bench.windows[0]);
}

TEST(BuildingWorst, OpenableAreaByOpeningTypeLabel) {
  // Opening types "A" (ratio 0.5) and "B" (0.25); windows of 3 m² each on a storey of count 2. Labels: "A" exact, "B[1234]" loses its six-character suffix, "X" matches nothing (0.3),
  // "透光门[1234]" is never cut and matches nothing.
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  WindowBench bench({1, 1, 1, 1}, 2);
  auto addType = [&](const char* label, double ratio) {
    auto* t = new COpeningType;
    t->SetLabel(label);
    t->SetOpenRatio(ratio);
    bench.ws.m_openingTypes.Append(t);
  };
  addType("A", 0.5);
  addType("B", 0.25);
  addType("透光门", 0.9);
  const char* labels[] = {"A", "B[1234]", "X", "透光门[1234]"};
  for (int i = 0; i < 4; ++i)
    bench.windows[i]->SetLabel(labels[i]);
  const double expected = 2 * 3.0 * (0.5 + 0.25 + 0.3 + 0.3);
  EXPECT_NEAR(bench.qb.Building().CalWinOpenArea(Vesk::kSouth), expected, 1e-9);
}

// Two equal rooms "B" then "A" on storey 1 (a 10 m × 3 m south wall with a 2 × 1.5 window, 20 m² of
// use area each): window-to-wall 3/30, window-to-floor 3/20.
TEST(BuildingWorst, WorstSpacesAndSmallestRatiosBreakTiesAsTheRulesSay) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  QuantityBuilding qb;
  auto room = [&](SEStorey* st, const char* code, double winHeight) {
    SESpace* sp = qb.AddSpace(st, "卧室", true, 20.0);
    sp->SetCode(code);
    SEWall* w = qb.AddWall(st, sp, 0, 0, 10, 0, kBuildingWorstSouth, Vesk::kSouth);
    sp->AddWall(w);
    qb.AddWindow(w, 2, winHeight);
    return sp;
  };
  SEStorey* st = qb.AddStorey(1);
  SESpace* b = room(st, "B", 1.5);
  SESpace* a = room(st, "A", 1.5);
  const SEBuilding& bld = qb.Building();

  SESpace* space = nullptr;
  Vesk::OrientType o = Vesk::kOrientUndetermined;
  EXPECT_NEAR(bld.CalMaxWinRatio(space, o), 0.1, 1e-9);
  EXPECT_EQ(space, b) << "equal largest: the first visited";
  EXPECT_EQ(o, Vesk::kSouth);
  double x = 0, y = 0, r = 0;
  bld.CalMinWinRatio2Ground(space, x, y, r, 0);
  EXPECT_EQ(space, a) << "equal smallest: the smaller code";
  EXPECT_NEAR(r, 0.15, 1e-9);
  EXPECT_NEAR(x, 3.0, 1e-9);
  EXPECT_NEAR(y, 20.0, 1e-9);

  // Basement rooms: one with a small window (1/20 to the floor) never gives the smallest opening
  // ratio; one with a large window (6/30 to the wall) does give the largest window ratio.
  SEStorey* base = qb.AddStorey(-1, 1, -3.0, 3.0);
  room(base, "0", 0.5);
  SESpace* bright = room(base, "1", 3.0);
  bld.CalMinWinRatio2Ground(space, x, y, r, 0);
  EXPECT_EQ(space, a);
  EXPECT_NEAR(bld.CalMaxWinRatio(space, o), 0.2, 1e-9);
  EXPECT_EQ(space, bright);

  // No space with an external opening: 99 and no space.
  QuantityBuilding bare;
  bare.AddSpace(bare.AddStorey(1));
  bare.Building().CalMinOpenRatio2Ground(space, x, y, r, 0);
  EXPECT_EQ(space, nullptr);
  EXPECT_EQ(r, 99.0);
  EXPECT_EQ(bare.Building().CalMaxWinRatio(), 0.0);
}

} // namespace
