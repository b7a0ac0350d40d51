// MainEnclosureWindowsTest.cpp - the window and door sums of a main enclosure over the counting
// switches, single-glazed area, listed windows, window scaling, the window items' filters and the
// input-shading questions.
#include "model/SEMainEnclosure.h"

#include "ElementTestUtil.h"
#include "model/ModelModes.h"
#include "model/SEDoor.h"
#include "records/SEExtShading.h"
#include "model/SESpace.h"
#include "model/SEWall.h"
#include "model/SEWindow.h"

#include "core/CoreTestContext.h"
#include "library/TItemGroup.h"
#include "library/TMatStruct.h"
#include "settings/CVesStdSetting.h"
#include "settings/CWinStructTrans.h"
#include "settings/TWorkSet.h"
#include "support/ScopedGlobals.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

using MainEnclosureWindowsE = SEEnclosure;

SESpace MainEnclosureWindowsMakeSpace(const char* usage, int features = 0) {
  SESpace s;
  s.SetUsage(usage);
  s.SetFeature(features, true);
  return s;
}

// An opening of w x h in the wall's plane, facing o, hosted by `wall` and added to it.
template <class T> T* AddOpening(SEMainEnclosure& wall, const char* handle, double x, double w, double h,
                                 Vesk::OrientType o) {
  auto* op = new T;
  op->SetHandle(handle);
  SetFace(*op, Upright(PlanRect(x, 0, w, h)));
  op->SetWidth(w);
  op->SetOrientType(o);
  op->SetLocation(XPoint(x + w / 2, 0, h / 2));
  op->SetHost(&wall);
  wall.AddOpening(op);
  return op;
}

TEST(MainEnclosureSums, window_and_door_areas_over_kinds_flags_and_switches) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  struct Case {
    const char* what;
    MainEnclosureWindowsE::EnclosureType kind;
    unsigned features;
    bool twoSpaces;
    int winRatioFlags;
    int calWinMode, bayAreaMode;
    int asked;
    double win, door;
  };
  // A south window of 2 m² and a north window of 1 m², a south exterior door of 2 m² (counted as
  // window area under flag 8), an inner door of 1 m² that never counts.
  const Case cases[] = {
      {"exterior wall, all facades", MainEnclosureWindowsE::kExtWall, 0, false, 0, 0, 0, -1, 3.0, 2.0},
      {"exterior wall, south", MainEnclosureWindowsE::kExtWall, 0, false, 0, 0, 0, Vesk::kSouth, 2.0, 2.0},
      {"exterior wall, north", MainEnclosureWindowsE::kExtWall, 0, false, 0, 0, 0, Vesk::kNorth, 1.0, 0.0},
      {"exterior wall, east", MainEnclosureWindowsE::kExtWall, 0, false, 0, 0, 0, Vesk::kEast, 0.0, 0.0},
      {"exterior wall, doors as windows", MainEnclosureWindowsE::kExtWall, 0, false, 8, 0, 0, -1, 5.0, 2.0},
      {"gable wall", MainEnclosureWindowsE::kGableWall, 0, false, 0, 0, 0, -1, 3.0, 2.0},
      {"empty wall", MainEnclosureWindowsE::kExtWall, MainEnclosureWindowsE::kEmpty, false, 8, 0, 0, -1, 0.0, 0.0},
      {"adiabatic wall", MainEnclosureWindowsE::kExtWall, MainEnclosureWindowsE::kAdiabatic, false, 0, 0, 0, -1, 0.0, 0.0},
      {"inner wall", MainEnclosureWindowsE::kInnerWall, 0, true, 8, 0, 0, -1, 0.0, 0.0},
      {"balcony partition, one space", MainEnclosureWindowsE::kBalconyAdjWall, 0, false, 0, 0, 0, -1, 3.0, 2.0},
      {"balcony partition, south: every opening faces as the wall", MainEnclosureWindowsE::kBalconyAdjWall, 0, false, 0, 0, 0, Vesk::kSouth, 3.0, 2.0},
      {"balcony partition, window mode 1", MainEnclosureWindowsE::kBalconyAdjWall, 0, false, 0, 1, 0, -1, 0.0, 0.0},
      {"balcony partition between two spaces", MainEnclosureWindowsE::kBalconyAdjWall, 0, true, 0, 0, 0, -1, 0.0, 0.0},
      {"balcony partition between two spaces, flag 4", MainEnclosureWindowsE::kBalconyAdjWall, 0, true, 4, 0, 0, -1, 3.0, 2.0},
      {"plain wall, bay area mode 2", MainEnclosureWindowsE::kExtWall, 0, false, 0, 0, 2, -1, 0.0, 0.0},
      {"bay front, bay area mode 2", MainEnclosureWindowsE::kExtWall, MainEnclosureWindowsE::kBayWindowPart | MainEnclosureWindowsE::kBayMainWindow, false, 0, 0, 2, -1, 3.0, 2.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CVesStdSetting::g_stdSet.SetWinRatioFlag(0xFF, 0);
    CVesStdSetting::g_stdSet.SetWinRatioFlag(c.winRatioFlags, 1);
    CModelModeGuard g1(g_nCalWinMode, c.calWinMode);
    CModelModeGuard g2(g_iBayWinAreaMode, c.bayAreaMode);
    SESpace room = MainEnclosureWindowsMakeSpace("卧室");
    SESpace balc = MainEnclosureWindowsMakeSpace("封闭阳台");
    SEWall wall;
    wall.SetEnclosureType(c.kind);
    wall.SetFeature(c.features, true);
    wall.SetLeftSpace(&room);
    wall.SetRightSpace(c.twoSpaces ? &balc : nullptr);
    wall.SetOrientType(Vesk::kSouth); // openings of a balcony partition face as the wall
    AddOpening<SEWindow>(wall, "1", 0, 2, 1, Vesk::kSouth);
    AddOpening<SEWindow>(wall, "2", 3, 1, 1, Vesk::kNorth);
    AddOpening<SEDoor>(wall, "3", 5, 1, 2, Vesk::kSouth)->SetDoorType(SEDoor::kExterior);
    AddOpening<SEDoor>(wall, "4", 7, 1, 1, Vesk::kSouth)->SetDoorType(SEDoor::kInterior);
    EXPECT_NEAR(wall.CalWinArea(c.asked), c.win, 1e-9);
    EXPECT_NEAR(wall.CalDoorArea(c.asked), c.door, 1e-9);
  }
}

TEST(MainEnclosureSums, listed_windows_and_window_scaling) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  CVesStdSetting::g_stdSet.SetWinRatioFlag(8, 1);
  SEWall wall;
  wall.SetEnclosureType(MainEnclosureWindowsE::kExtWall);
  SEWindow* south = AddOpening<SEWindow>(wall, "1", 0, 2, 1, Vesk::kSouth);
  AddOpening<SEWindow>(wall, "2", 3, 0.01, 0.005, Vesk::kSouth); // 0.00005 m²: too small to list
  SEWindow* north = AddOpening<SEWindow>(wall, "3", 4, 1, 1, Vesk::kNorth);
  SEDoor* door = AddOpening<SEDoor>(wall, "4", 6, 1, 2, Vesk::kSouth);
  door->SetDoorType(SEDoor::kExterior);

  DStack<SEWindow> listed;
  wall.GetWinAreaItem(-1, listed);
  ASSERT_EQ(listed.Length(), 2); // doors are never listed
  EXPECT_EQ(listed[0], south);
  EXPECT_EQ(listed[1], north);

  wall.ScaleWinSize(Vesk::kSouth, 2.0);
  EXPECT_NEAR(south->GetBaseArea(), 8.0, 1e-9);
  EXPECT_NEAR(north->GetBaseArea(), 1.0, 1e-9);
  EXPECT_NEAR(door->GetBaseArea(), 8.0, 1e-9); // counted as window area under flag 8

  SEWall inner;
  inner.SetEnclosureType(MainEnclosureWindowsE::kInnerWall);
  SEWindow* w = AddOpening<SEWindow>(inner, "5", 0, 1, 1, Vesk::kSouth);
  w->SetEnclosureType(MainEnclosureWindowsE::kExtWindow);
  inner.ScaleWinSize(Vesk::kSouth, 2.0); // only exterior walls, gable walls and roofs scale
  EXPECT_NEAR(w->GetBaseArea(), 1.0, 1e-9);
}

TEST(MainEnclosureSums, single_glazed_area_by_first_layer_or_window_make_up) {
  TWorkSet ws;
  ws.UpdWorkset(); // the window group "外窗"
  TestSettings().workSet = &ws;
  SEBuilding b;
  b.SetWorkSet(&ws);
  SEStorey* storey = AddStorey(b, 1);
  SEWall wall;
  wall.SetEnclosureType(MainEnclosureWindowsE::kExtWall);
  wall.SetStorey(storey);
  TItemGroup* group = ws.m_structLib.GetStructGroup("外窗");
  ASSERT_NE(group, nullptr);
  std::vector<int> ids;
  for (int i = 0; i < 4; ++i) {
    auto* st = new TMatStruct;
    st->SetIdText(std::to_string(901 + i));
    group->AddTail(st);
    ids.push_back(901 + i);
  }
  struct Case {
    const char* layers; // the first layers' text
    int makeUpLayers;   // 0: no window make-up record
    double area;
    bool single;
  };
  const Case cases[] = {
      {"1*6", 0, 1.0, true},   // single glass by the construction
      {"2*6", 1, 2.0, false},  // the construction's text wins over the make-up
      {"", 1, 4.0, true},      // no text: the make-up's glass layers
      {"", 0, 8.0, false},     // neither: skipped
  };
  double expected = 0.0;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    TMatStruct* st = ws.m_structLib.GetStruct(ids[i], nullptr);
    st->GetLayers().Init(c.layers);
    ASSERT_EQ(st->GetLayers().Format().substr(0, 1), std::string(c.layers).substr(0, 1));
    if (c.makeUpLayers) {
      auto* t = new CWinStructTrans(ids[i], 0.8);
      t->m_iGlassLayerNum = c.makeUpLayers;
      ws.m_winStructTrans.Append(t);
    }
    SEWindow* w = AddOpening<SEWindow>(wall, "1", 3.0 * i, c.area, 1, Vesk::kSouth);
    w->SetStorey(storey);
    w->SetStructId(ids[i]);
    if (c.single)
      expected += c.area;
  }
  EXPECT_NEAR(wall.Cal1GlsWinArea(-1), expected, 1e-9);
  EXPECT_NEAR(wall.Cal1GlsWinArea(Vesk::kNorth), 0.0, 1e-9);
  wall.SetEmpty(true);
  EXPECT_EQ(wall.Cal1GlsWinArea(-1), 0.0);
  wall.SetEmpty(false);
  b.SetWorkSet(nullptr);
  EXPECT_EQ(wall.Cal1GlsWinArea(-1), 0.0); // no working set
}

// The glass curtain walls of a facade and the single-glazed among them, by the same glass-layer count
// as the single-glazed windows; a curtain wall whose layers nothing tells makes the share unknown,
// and windows that are no curtain walls are not counted.
TEST(MainEnclosureSums, curtain_walls_and_their_single_glazing_by_glass_layers) {
  TWorkSet ws;
  ws.UpdWorkset(); // the window group "外窗"
  TestSettings().workSet = &ws;
  SEBuilding b;
  b.SetWorkSet(&ws);
  SEStorey* storey = AddStorey(b, 1);
  SEWall wall;
  wall.SetEnclosureType(MainEnclosureWindowsE::kExtWall);
  wall.SetStorey(storey);
  // A curtain wall takes its construction from the group "幕墙", a window from "外窗".
  TItemGroup* windows = ws.m_structLib.GetStructGroup("外窗");
  TItemGroup* curtains = ws.m_structLib.GetStructGroup("幕墙");
  ASSERT_NE(windows, nullptr);
  ASSERT_NE(curtains, nullptr);
  const struct {
    const char* layers; // the construction's first layers
    bool curtain;
    double area;        // m²
  } cases[] = {
      {"1*10", true, 6.0},  // single-glazed curtain wall
      {"2*6", true, 10.0},  // insulating glass
      {"1*6", false, 3.0},  // a single-glazed window, no curtain wall
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    auto* st = new TMatStruct;
    st->SetIdText(std::to_string(951 + i));
    (cases[i].curtain ? curtains : windows)->AddTail(st);
    st->GetLayers().Init(cases[i].layers);
    SEWindow* w = AddOpening<SEWindow>(wall, "1", 4.0 * i, cases[i].area, 1, Vesk::kSouth);
    w->SetStorey(storey);
    w->SetStructId(static_cast<int>(951 + i));
    w->SetFeature(SEEnclosure::kCurtainWall, cases[i].curtain);
  }
  double curtain = 0.0, single = 0.0;
  EXPECT_TRUE(wall.AddCurtainGlazing(-1, curtain, single));
  EXPECT_NEAR(curtain, 16.0, 1e-9);
  EXPECT_NEAR(single, 6.0, 1e-9);
  curtain = single = 0.0;
  EXPECT_TRUE(wall.AddCurtainGlazing(Vesk::kNorth, curtain, single));
  EXPECT_EQ(curtain, 0.0);
  // A curtain wall whose construction says nothing of its glass and has no window make-up.
  auto* st = new TMatStruct;
  st->SetIdText("961");
  curtains->AddTail(st);
  SEWindow* unknown = AddOpening<SEWindow>(wall, "1", 20.0, 2.0, 1, Vesk::kSouth);
  unknown->SetStorey(storey);
  unknown->SetStructId(961);
  unknown->SetFeature(SEEnclosure::kCurtainWall, true);
  curtain = single = 0.0;
  EXPECT_FALSE(wall.AddCurtainGlazing(-1, curtain, single));
  EXPECT_NEAR(curtain, 18.0, 1e-9);
  EXPECT_NEAR(single, 6.0, 1e-9);
  b.SetWorkSet(nullptr);
}

// A window that records the item requests it receives.
class ItemWindow : public SEWindow {
public:
  mutable int asked = 0;
  void AddCalWinKSC(int, Vesk::OrientType, SCalMeanValue&, int) const override { ++asked; }
};

TEST(MainEnclosureSums, window_items_follow_the_bay_switches) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting()); // bay treatment 1
  // The accumulator's class belongs to the weighted means; these windows never touch it.
  alignas(std::max_align_t) unsigned char storage[256] = {};
  SCalMeanValue& mean = reinterpret_cast<SCalMeanValue&>(storage);
  const unsigned side = MainEnclosureWindowsE::kBayWindowPart;
  const unsigned front = MainEnclosureWindowsE::kBayWindowPart | MainEnclosureWindowsE::kBayMainWindow;
  struct Case {
    const char* what;
    MainEnclosureWindowsE::EnclosureType kind;
    unsigned features;
    int sideWinMode, selfMode;
    bool sideWindowInRoom; // the room holds a bay side wall with a window of the front's handle
    int asked;
  };
  const Case cases[] = {
      {"plain exterior wall", MainEnclosureWindowsE::kExtWall, 0, 0, 0, false, 1},
      {"inner wall: not counted", MainEnclosureWindowsE::kInnerWall, 0, 0, 0, false, 0},
      {"bay side part", MainEnclosureWindowsE::kExtWall, side, 0, 0, false, 1},
      {"bay side part, side-window mode 1", MainEnclosureWindowsE::kExtWall, side, 1, 0, false, 0},
      {"bay front, side-window mode 1", MainEnclosureWindowsE::kExtWall, front, 1, 0, false, 1},
      {"self mode 1, front with side window", MainEnclosureWindowsE::kExtWall, front, 0, 1, true, 1},
      {"self mode 1, front without side window", MainEnclosureWindowsE::kExtWall, front, 0, 1, false, 0},
      {"self mode 2, front without side window", MainEnclosureWindowsE::kExtWall, front, 0, 2, false, 1},
      {"self mode 2, front with side window", MainEnclosureWindowsE::kExtWall, front, 0, 2, true, 0},
      {"self mode 1, plain wall", MainEnclosureWindowsE::kExtWall, 0, 0, 1, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CModelModeGuard g1(g_iBaySideWinMode, c.sideWinMode);
    CModelModeGuard g2(g_nBayWinSelfMode, c.selfMode);
    SESpace room = MainEnclosureWindowsMakeSpace("卧室");
    SEWall wall;
    wall.SetEnclosureType(c.kind);
    wall.SetFeature(c.features, true);
    wall.SetLeftSpace(&room);
    wall.SetRightSpace(c.kind == MainEnclosureWindowsE::kInnerWall ? &room : nullptr);
    ItemWindow* w = AddOpening<ItemWindow>(wall, "7A", 0, 1, 1, Vesk::kSouth);
    SEWall sideWall;
    sideWall.SetEnclosureType(MainEnclosureWindowsE::kExtWall);
    sideWall.SetFeature(side, true);
    sideWall.SetLeftSpace(&room);
    AddOpening<SEWindow>(sideWall, c.sideWindowInRoom ? "7A" : "7B", 0, 1, 1, Vesk::kEast);
    room.GetWalls().Append(&sideWall);
    wall.AddCalWinKSC(1, Vesk::kSouth, mean, 0);
    EXPECT_EQ(w->asked, c.asked);
  }
}

SEExtShading UserInput(double summer, double winter, int allCover, double trans) {
  SEExtShading s(SEExtShading::kUserInput);
  s.UserInput.SummerSC = summer;
  s.UserInput.WinterSC = winter;
  s.UserInput.IfAllCover = allCover;
  s.UserInput.Transparency = trans;
  return s;
}

TEST(MainEnclosureSums, input_shading_of_the_windows) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  CVesStdSetting::g_stdSet.SetOtherExtFlag2(1, 1);
  const SEExtShading cover = UserInput(0.4, 0.9, 1, 0.3);
  const SEExtShading cover2 = UserInput(0.45, 0.95, 1, 0.5);
  const SEExtShading partial = UserInput(0.4, 0.9, 0, 0.2);
  const SEExtShading outOfRange = UserInput(0.7, 0.9, 1, 0.1);
  const SEExtShading slab(SEExtShading::kSlab);
  struct Case {
    const char* what;
    std::vector<const SEExtShading*> devices; // one window each; null: no device
    MainEnclosureWindowsE::EnclosureType kind;
    int asked;        // the wall faces south
    int allCover;     // ChkAllCoverInputExtShading (mode 0)
    int activeRange;  // IfHasActiveShadingRange (0.5, 0.8): summer at most 0.5, winter at least 0.8
    int hasInput;     // MaxInputExtShadingPermeateRat
    double maxTrans;
  };
  const Case cases[] = {
      {"two covering inputs", {&cover, &cover2}, MainEnclosureWindowsE::kExtWall, -1, 1, 1, 1, 0.5},
      {"asked for the wall's facade", {&cover}, MainEnclosureWindowsE::kExtWall, Vesk::kSouth, 1, 1, 1, 0.3},
      {"asked for another facade", {&cover}, MainEnclosureWindowsE::kExtWall, Vesk::kNorth, -1, -1, 0, 0.0},
      {"one partial input", {&cover, &partial}, MainEnclosureWindowsE::kExtWall, -1, 0, 1, 1, 0.3},
      {"season SC out of range", {&outOfRange}, MainEnclosureWindowsE::kExtWall, -1, 1, 0, 1, 0.1},
      {"a window without device", {&cover, nullptr}, MainEnclosureWindowsE::kExtWall, -1, 0, 0, 1, 0.3},
      {"slab only", {&slab}, MainEnclosureWindowsE::kExtWall, -1, 0, 0, 0, 0.0},
      {"no openings", {}, MainEnclosureWindowsE::kExtWall, -1, -1, -1, 0, 0.0},
      {"inner wall: not counted", {&cover}, MainEnclosureWindowsE::kInnerWall, -1, -1, -1, 0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SESpace room = MainEnclosureWindowsMakeSpace("卧室");
    SEWall wall;
    wall.SetEnclosureType(c.kind);
    wall.SetLeftSpace(&room);
    wall.SetRightSpace(c.kind == MainEnclosureWindowsE::kInnerWall ? &room : nullptr);
    wall.SetOrientType(Vesk::kSouth);
    double x = 0;
    for (const SEExtShading* d : c.devices) {
      SEWindow* w = AddOpening<SEWindow>(wall, "1", x, 1, 1, Vesk::kSouth);
      w->SetEnclosureType(MainEnclosureWindowsE::kExtWindow);
      if (d)
        w->SetShading(*d);
      x += 2;
    }
    EXPECT_EQ(wall.ChkAllCoverInputExtShading(c.asked, 0), c.allCover);
    EXPECT_EQ(wall.IfHasActiveShadingRange(0.5, 0.8, c.asked), c.activeRange);
    double max = -1.0;
    EXPECT_EQ(wall.MaxInputExtShadingPermeateRat(c.asked, max), c.hasInput);
    EXPECT_DOUBLE_EQ(max, c.maxTrans);
  }
}

TEST(MainEnclosureSums, environment_shading_reaches_the_windows) {
  SEWall wall;
  SEWindow* w = AddOpening<SEWindow>(wall, "1", 0, 1, 1, Vesk::kSouth);
  SEDoor* d = AddOpening<SEDoor>(wall, "2", 2, 1, 2, Vesk::kSouth);
  w->SetEnvShadeCoef(0.4);
  wall.CalShadeRatio(XPoint(0, 1, 0), true);
  wall.ClearHistoryShadeRatioValues();
  wall.CalEnvShadeCoef(); // without grids the coefficient is reset to unshaded
  EXPECT_EQ(w->GetEnvShadeCoef(), 1.0);
  EXPECT_EQ(d->GetBaseArea(), 2.0);
}

} // namespace
