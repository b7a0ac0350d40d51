// SpaceOrientTest.cpp - a space's main and balcony orientation, window areas and ratios, window
// means with the facade weighting, and the attribute keys with their suffixes and mode switches.
#include "model/SESpace.h"

#include "ElementTestUtil.h"
#include "MeanFixture.h"
#include "model/MatchOriAttribKey.h"
#include "model/ModelModes.h"

#include "settings/CVesStdSetting.h"
#include "support/ScopedGlobals.h"

#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/StrFormat.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

using SpaceOrientE = SEEnclosure;
// The index order matters: the win and env arrays of the main-orientation cases are read with the
// same index, so entry 1 is south in all three.
constexpr Vesk::OrientType kFacades[] = {Vesk::kEast, Vesk::kSouth, Vesk::kWest, Vesk::kNorth};

// One storey, one space; walls of a facade with a face of the given area, windows likewise.
class RoomBench {
public:
  RoomBench() {
    // A second window construction with another SC for the weighting tests.
    TItemGroup* grp = m.WorkSet().m_structLib.GetStructGroup("外窗");
    // Windows built with structId 6 refer to this entry through its id text, which gives them K
    // 3.0 and SC 0.3 instead of the 2.5 and 0.6 of the default id 5.
    auto* st = new TMatStruct("构造6");
    st->SetIdText("6");
    st->SetUValue(3.0);
    st->SetSC(0.3);
    st->SetParent(grp);
    grp->AddTail(st);
    space()->SetUsage("卧室");
  }
  SESpace* space() { return m.Space(0); }

  // The face is a rectangle of length area and height 1, so its area equals the argument. The wall
  // starts as an exterior wall; a test that needs another kind overwrites the type afterwards.
  SEWall* Wall(Vesk::OrientType o, double area) {
    SEWall* w = m.AddWall(0, o, 1);
    w->SetEnclosureType(SpaceOrientE::kExtWall);
    EXPECT_TRUE(SetFace(*w, Upright(PlanRect(0, 0, area, 1))));
    space()->AddWall(w);
    return w;
  }
  // The window takes its orientation from its wall, so the wall's orientation has to be set
  // before. Handles count up from W1 within one bench.
  SEWindow* Window(SEWall* w, double area, int structId = 5, SpaceOrientE::EnclosureType kind = SpaceOrientE::kExtWindow) {
    SEWindow* win = m.AddWindow(w, kind, structId);
    EXPECT_TRUE(SetFace(*win, Upright(PlanRect(0, 0, area, 1))));
    win->SetOrientType(w->GetOrientType());
    win->SetHandle("W" + std::to_string(++m_windows));
    return win;
  }
  // A wall of the facade of that area holding one window of that area (none for 0).
  void Facade(Vesk::OrientType o, double wallArea, double winArea, int structId = 5) {
    SEWall* w = Wall(o, wallArea);
    if (winArea > 0.0)
      Window(w, winArea, structId);
  }

  // Declared ahead of m, so the global standard is replaced before the building is constructed and
  // is put back only after the building is gone.
  ScopedValue<CVesStdSetting> std{CVesStdSetting::g_stdSet, CVesStdSetting()};
  MeanBuilding m{1};

private:
  int m_windows = 0;
};

// Loads the standard's facade weights of the mean SC from a standard file.
void SpaceOrientLoadScWeights(double east, double west, double south, double north) {
  // The process id in the name keeps test processes running in parallel from overwriting each
  // other's file.
  const std::string path = StrFormat("%ssc-weights-%d.std", GetTempFolder().c_str(), static_cast<int>(getpid()));
  std::string bytes;
  // The literals are UTF-8, while the loader is given code page 936 bytes. The weights go in as
  // east, west, south, north, which is not the order of kFacades.
  ASSERT_TRUE(Cp936FromUtf8(StrFormat("[平均遮阳系数]\n东向权重=%g\n西向权重=%g\n南向权重=%g\n北向权重=%g\n", east,
                                      west, south, north),
                            bytes));
  ASSERT_TRUE(WriteFileAtomic(path, bytes));
  const bool read = CVesStdSetting::g_stdSet.LoadFromFileNoReset(path);
  // The file is removed before the result is asserted, because a failing ASSERT returns at once
  // and would leave it behind.
  std::remove(path.c_str());
  ASSERT_TRUE(read);
}

// The cases fix three rules: the larger window area wins, areas within 0.01 count as equal, and a
// tie goes to a later facade only if its envelope is smaller by more than 0.01.
TEST(SpaceOrient, main_orientation_from_window_areas_ties_by_envelope_area) {
  struct Case {
    const char* what;
    double win[4]; // east, south, west, north
    double env[4];
    Vesk::OrientType expected;
  };
  // Traced in the order north, east, west, south: with glass 2.0 east and 2.005 south, south
  // differs by only 0.005, so envelopes decide. South's 12 against 20 takes over, while 25 against
  // 20 leaves east. With 2.02 the glass alone decides, although south's envelope of 30 is larger.
  const Case cases[] = {
      {"south has most glass", {1, 3, 0, 2}, {10, 10, 10, 10}, Vesk::kSouth},
      {"north first among equals of equal envelope", {0, 0, 0, 2}, {10, 10, 10, 10}, Vesk::kNorth},
      {"no windows: the smallest envelope, tried north, east, west, south", {0, 0, 0, 0}, {10, 12, 8, 15}, Vesk::kWest},
      {"no windows, equal envelopes: north stays", {0, 0, 0, 0}, {10, 10, 10, 10}, Vesk::kNorth},
      {"tie within 0.01: smaller envelope wins", {2.0, 2.005, 0, 0}, {20, 12, 10, 10}, Vesk::kSouth},
      {"tie within 0.01: larger envelope loses", {2.0, 2.005, 0, 0}, {20, 25, 10, 10}, Vesk::kEast},
      {"0.02 more glass is no tie", {2.0, 2.02, 0, 0}, {20, 30, 10, 10}, Vesk::kSouth},
      {"an envelope less than 0.01 smaller is no better", {0, 0, 0, 0}, {10, 10, 10, 10.005}, Vesk::kNorth},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RoomBench r;
    for (int i = 0; i < 4; ++i)
      r.Facade(kFacades[i], c.env[i], c.win[i]);
    EXPECT_EQ(r.space()->CalMainOrient(), c.expected);
    // The envelope area is the wall's face area with its window neither deducted nor added.
    EXPECT_DOUBLE_EQ(r.space()->CalEnvelopArea2(kFacades[1]), c.env[1]);
    double winSum = 0.0;
    for (double a : c.win)
      winSum += a;
    // Orientation -1 asks for the sum over the facades.
    EXPECT_NEAR(r.space()->CalWinArea(-1), winSum, 1e-9);
  }
}

TEST(SpaceOrient, balcony_orientation_only_for_an_unheated_closed_balcony) {
  struct Case {
    const char* usage;
    int features;
    int expected;
  };
  // West is expected because it has 2 m² of glass against 1 on the south. Heating the balcony or
  // using the room as a bedroom gives -1, no orientation.
  const Case cases[] = {
      {"封闭阳台", 0, Vesk::kWest}, {"封闭阳台", SESpace::kHeated, -1}, {"卧室", 0, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.usage) + " " + std::to_string(c.features));
    RoomBench r;
    r.space()->SetUsage(c.usage);
    // A features value of 0 sets no bit, so those rows stay unheated.
    r.space()->SetFeature(c.features, true);
    r.Facade(Vesk::kSouth, 10, 1);
    r.Facade(Vesk::kWest, 10, 2);
    EXPECT_EQ(r.space()->GetBalcOrient(), c.expected);
    double v = 0.0;
    // The key counts as answered (result 1) even when the value is -1, so callers must look at the
    // value to learn that there is no orientation.
    EXPECT_EQ(r.space()->CalAttrib("阳台朝向", v), 1);
    EXPECT_DOUBLE_EQ(v, c.expected);
    // The balcony answers as one again afterwards.
    EXPECT_EQ(r.space()->IsClosedBalc(), c.features == 0 && std::string(c.usage) == "封闭阳台");
  }
}

TEST(SpaceRatios, window_ratios_by_facade_and_without_envelope) {
  RoomBench r;
  r.Facade(Vesk::kSouth, 20, 3);
  // Wall 0 is the south wall, the first one added. Its second window brings the south glass to 3 +
  // 1 = 4, so the ratio has to sum several windows of one wall.
  r.Window(r.space()->GetWalls()[0], 1);
  r.Facade(Vesk::kEast, 10, 2);
  r.Facade(Vesk::kNorth, 15, 0);
  SESpace* s = r.space();
  EXPECT_NEAR(s->CalWinArea(Vesk::kSouth), 4.0, 1e-9);
  EXPECT_NEAR(s->CalWinRatio2(Vesk::kSouth), 4.0 / 20.0, 1e-9);
  EXPECT_NEAR(s->CalWinRatio(Vesk::kEast), 2.0 / 10.0, 1e-9);
  // The windowless north wall still counts in the denominator: (4 + 2 + 0) / (20 + 10 + 15) = 6 /
  // 45.
  EXPECT_NEAR(s->CalWinRatio2(-1), 6.0 / 45.0, 1e-9);
  EXPECT_DOUBLE_EQ(s->CalWinRatio2(Vesk::kWest), 0.0);
  // The area mode is a global switch, so the ratio calls must leave it at 0 or later area queries
  // would be affected.
  EXPECT_EQ(g_iSpcAreaMode, 0);

  double v = -1.0;
  EXPECT_EQ(s->CalAttrib("开间窗墙比-南向", v), 1);
  EXPECT_NEAR(v, 0.2, 1e-9);
  EXPECT_EQ(s->CalAttrib("房间窗墙比_平均", v), 1);
  EXPECT_NEAR(v, 6.0 / 45.0, 1e-9);
  EXPECT_EQ(s->CalAttrib("开间外窗面积", v), 1);
  EXPECT_NEAR(v, 6.0, 1e-9);
  EXPECT_EQ(s->CalAttrib("开间主朝向", v), 1);
  EXPECT_DOUBLE_EQ(v, Vesk::kSouth);

  // Window-to-floor: exterior walls' windows over the use area or the axis area.
  double win = 0.0, floor = 0.0, ratio = -1.0;
  // Neither floor area is set yet, so the call reports false and overwrites the ratio's -1 with 0.
  EXPECT_FALSE(s->CalWinRatio2Ground(win, floor, ratio));
  EXPECT_DOUBLE_EQ(ratio, 0.0);
  s->SetUseAreaM2(24.0);
  s->SetAxisAreaM2(30.0);
  EXPECT_TRUE(s->CalWinRatio2Ground(win, floor, ratio));
  EXPECT_NEAR(win, 6.0, 1e-9);
  EXPECT_NEAR(ratio, 6.0 / 24.0, 1e-9);
  // The last argument 1 selects the axis area, giving 6 / 30 = 0.2; left out, the use area gives 6
  // / 24 = 0.25.
  EXPECT_TRUE(s->CalWinRatio2Ground(win, floor, ratio, 1));
  EXPECT_NEAR(ratio, 6.0 / 30.0, 1e-9);

  // A space without any envelope has ratio 0, never a division by zero.
  SESpace bare;
  EXPECT_DOUBLE_EQ(bare.CalWinRatio2(-1), 0.0);
  EXPECT_DOUBLE_EQ(bare.CalWinRatio(Vesk::kSouth), 0.0);
}

TEST(SpaceMeans, window_k_and_sc_means_with_the_facade_weights) {
  RoomBench r;
  // This has to follow the bench, whose constructor replaces the global standard and would discard
  // weights loaded earlier.
  SpaceOrientLoadScWeights(2.0, 1.0, 1.0, 1.0);
  r.Facade(Vesk::kSouth, 20, 4, 5); // K 2.5, SC 0.6
  r.Facade(Vesk::kEast, 10, 2, 6);  // K 3.0, SC 0.3
  SESpace* s = r.space();
  // K is weighted by area alone, 16 / 6 or about 2.67. If the east weight of 2 entered here, the
  // result would be 22 / 8 = 2.75.
  EXPECT_NEAR(s->CalMeanWinKSC(0, -1, 0), (4 * 2.5 + 2 * 3.0) / 6.0, 1e-9);
  EXPECT_NEAR(s->CalMeanWinK(Vesk::kEast), 3.0, 1e-9);
  EXPECT_NEAR(s->CalMeanWinSC(Vesk::kSouth, 0), 0.6, 1e-9);
  EXPECT_NEAR(s->CalMeanWinSC(Vesk::kEast, 0), 0.3, 1e-9);
  // All facades: area times the standard's weight (east 2).
  EXPECT_NEAR(s->CalMeanWinSC(-1, 0), (2 * 2 * 0.3 + 1 * 4 * 0.6) / (2 * 2 + 1 * 4), 1e-9);
  // No window on the facade: the SC mean over all facades of a room without windows is 1.
  RoomBench empty;
  empty.Facade(Vesk::kSouth, 20, 0);
  EXPECT_DOUBLE_EQ(empty.space()->CalMeanWinSC(-1, 0), 1.0);

  // The second bench is still alive and has replaced the loaded standard, so the keys below are
  // limited to K values and the SC of a single facade, which do not depend on the weights.
  double v = 0.0;
  EXPECT_EQ(s->CalAttrib("开间外窗K-南向", v), 1);
  EXPECT_NEAR(v, 2.5, 1e-9);
  EXPECT_EQ(s->CalAttrib("开间外窗K", v), 1);
  EXPECT_NEAR(v, 16.0 / 6.0, 1e-9);
  EXPECT_EQ(s->CalAttrib("开间外窗K-平均", v), 1);
  EXPECT_NEAR(v, 16.0 / 6.0, 1e-9);
  EXPECT_EQ(s->CalAttrib("开间外窗SC_东向", v), 1);
  EXPECT_NEAR(v, 0.3, 1e-9);
}

TEST(SpaceAttrib, unknown_keys_stair_key_and_modes_restored) {
  RoomBench r;
  r.Facade(Vesk::kSouth, 20, 4);
  SESpace* s = r.space();
  double v = 5.0;
  // An unknown key returns -1 and also clears the value, here from 5 to 0. An orientation suffix
  // outside the accepted ones is treated as unknown too.
  EXPECT_EQ(s->CalAttrib("开间不存在的键", v), -1);
  EXPECT_DOUBLE_EQ(v, 0.0);
  EXPECT_EQ(s->CalAttrib("开间外窗K-上向", v), -1);
  // The staircase key of a room that is no staircase: value 0, result 0.
  v = 5.0;
  // Result 0 means the key is known but does not apply to this room, unlike -1 for an unknown key.
  // The same room answers once its usage is a staircase.
  EXPECT_EQ(s->CalAttrib("开间不采暖楼梯间外窗K", v), 0);
  EXPECT_DOUBLE_EQ(v, 0.0);
  s->SetUsage("楼梯间");
  EXPECT_EQ(s->CalAttrib("开间不采暖楼梯间外窗K", v), 1);
  EXPECT_NEAR(v, 2.5, 1e-9);

  // Every key leaves every switch, the standard's bit 0x10 and its filter text as they were, also
  // from set values.
  CVesStdSetting::g_stdSet.SetWinRatioFilterOut("车库");
  CVesStdSetting::g_stdSet.SetStdName("江苏居住建筑2014");
  const char* keys[] = {"开间窗墙比", "开间外窗K", "开间不采暖楼梯间外窗K", "开间外窗-不含非采暖阳台隔墙窗K",
                        "开间凸窗K", "开间外窗SC-夏季", "开间凸窗SC-夏季", "开间外窗SCz", "开间外窗-全遮蔽-含阳台外窗",
                        "开间外窗-活动外遮阳-含阳台外窗", "开间有活动外遮阳2560", "开间外窗-活动外遮阳透射比",
                        "开间外窗SCg", "阳台窗墙比", "开间主朝向", "不认识"};
  // The preset 3 catches code that resets a switch to 0 instead of restoring the value it found;
  // with 0 alone that would go unnoticed.
  for (int preset : {0, 3}) {
    CModelModeGuard g1(g_iBayWinMode, preset);
    CModelModeGuard g2(g_nCalWinMode, preset);
    CModelModeGuard g3(g_iBaySideWinMode, preset);
    CModelModeGuard g4(g_nClosedBalcMode, preset);
    for (const char* key : keys) {
      SCOPED_TRACE(std::string(key) + " preset " + std::to_string(preset));
      // The result is ignored because the list mixes answered, inapplicable and unknown keys; only
      // the state left behind is judged.
      s->CalAttrib(key, v);
      EXPECT_EQ(g_iBayWinMode, preset);
      EXPECT_EQ(g_nCalWinMode, preset);
      EXPECT_EQ(g_iBaySideWinMode, preset);
      EXPECT_EQ(g_nClosedBalcMode, preset);
      EXPECT_EQ(g_iSpcAreaMode, 0);
      EXPECT_FALSE(CVesStdSetting::g_stdSet.HasOtherFlag(0x10));
      EXPECT_EQ(CVesStdSetting::g_stdSet.GetWinRatioFilterOut(), "车库");
    }
  }
}

TEST(SpaceAttrib, orientation_suffixes_of_keys) {
  struct Case {
    const char* key;
    bool match;
    int o;
  };
  // The suffix needs a separator, "-" or "_", and must end the key; the key itself matches
  // regardless of case. The orientation is -1 for no suffix or the average, and 6 when nothing
  // matches.
  const Case cases[] = {
      {"开间外窗K", true, -1},       {"开间外窗K-南向", true, 1}, {"开间外窗k_东向", true, 0},
      {"开间外窗K-西向", true, 2},   {"开间外窗K_北向", true, 3}, {"开间外窗K-平均", true, -1},
      {"开间外窗K南向", false, 6},   {"开间外窗K-南", false, 6},  {"开间外窗K-南向x", false, 6},
      {"开间外窗", false, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Starting from 99 shows that the orientation is written on a mismatch as well.
    int o = 99;
    EXPECT_EQ(MatchOriAttribKey(c.key, "开间外窗K", o), c.match);
    EXPECT_EQ(o, c.o);
  }
}

TEST(SpaceBalcony, balcony_exterior_areas_and_ratio) {
  RoomBench r;
  SESpace* s = r.space();
  s->SetUsage("封闭阳台");
  SEWall* ext = r.Wall(Vesk::kSouth, 12);
  // Wall() made this an exterior wall; the balcony queries count the balcony's own exterior kind,
  // so the type is changed here.
  ext->SetEnclosureType(SpaceOrientE::kBalconyExtWall);
  r.Window(ext, 3, 5, SpaceOrientE::kBalconyExtWindow);
  SEWall* side = r.Wall(Vesk::kEast, 6);
  side->SetEnclosureType(SpaceOrientE::kBalconyExtWall);
  r.Window(side, 1.5, 5, SpaceOrientE::kBalconyExtWindow);
  // The partition to the room behind, with its window: no part of the balcony's exterior.
  SEWall* partition = r.Wall(Vesk::kNorth, 9);
  partition->SetCatalog(SEWall::kCatalogOther);
  partition->SetEnclosureType(SpaceOrientE::kBalconyAdjWall);
  r.Window(partition, 2, 5, SpaceOrientE::kClosedBalconyWindow);
  // South and east give 12 + 6 = 18 of wall and 3 + 1.5 = 4.5 of window. Counting the partition
  // would give 27 and 6.5.
  EXPECT_NEAR(s->BalcExtWallArea(), 18.0, 1e-9);
  EXPECT_NEAR(s->BalcExtWinArea(), 4.5, 1e-9);
  EXPECT_NEAR(s->BalcExtWinRatio(Vesk::kSouth), 0.25, 1e-9);
  double wall = 0.0, win = 0.0;
  s->BalcExtWinWallArea(wall, win, Vesk::kEast);
  EXPECT_NEAR(wall, 6.0, 1e-9);
  EXPECT_NEAR(win, 1.5, 1e-9);
  double v = 0.0;
  EXPECT_EQ(s->CalAttrib("阳台窗墙比-东向", v), 1);
  EXPECT_NEAR(v, 0.25, 1e-9);
  SESpace bare;
  // A space without walls gives ratio 0 instead of dividing by a zero wall area.
  EXPECT_DOUBLE_EQ(bare.BalcExtWinRatio(-1), 0.0);
}

} // namespace
