// MainEnclosureTest.cpp - main enclosures and floors: areas, window-area counting, floor kinds,
// surface resistance, kept openings, scaling, forwarding to the windows and copies.
#include "model/SEMainEnclosure.h"

#include "ElementTestUtil.h"
#include "model/CPtrMap.h"
#include "model/ModelModes.h"
#include "model/SCalMeanValue.h"
#include "model/SEDoor.h"
#include "model/SEFloor.h"
#include "model/SESpace.h"
#include "model/SEWall.h"
#include "model/SEWindow.h"

#include "settings/CCurEnvSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"
#include "support/ScopedGlobals.h"

#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/StrFormat.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <memory>
#include <numbers>
#include <string>
#include <unistd.h>

namespace {

SESpace MainEnclosureMakeSpace(const char* usage, int features = 0) {
  SESpace s;
  s.SetUsage(usage);
  s.SetFeature(features, true);
  return s;
}

// An upright opening of w x h at (x, y) of the plan rectangle that Upright turns into the wall.
template <class T> T* MakeOpening(const char* handle, double x, double y, double w, double h) {
  auto* o = new T;
  o->SetHandle(handle);
  SetFace(*o, Upright(PlanRect(x, y, w, h)));
  o->SetWidth(w);
  return o;
}

// Applies the standard's bay-window treatment and bay-board switch by reading them from a file.
void LoadBaySettings(int treatment, bool boardByOrient) {
  const std::string path = StrFormat("%sbay-%d.std", GetTempFolder().c_str(), static_cast<int>(getpid()));
  std::string bytes;
  ASSERT_TRUE(Cp936FromUtf8(StrFormat("[凸窗处理]\n凸窗处理=%d\n凸窗板按实际朝向计算窗墙比=%d\n", treatment,
                                      boardByOrient ? 1 : 0),
                            bytes));
  ASSERT_TRUE(WriteFileAtomic(path, bytes));
  const bool read = CVesStdSetting::g_stdSet.LoadFromFileNoReset(path);
  std::remove(path.c_str());
  ASSERT_TRUE(read);
  ASSERT_EQ(CVesStdSetting::g_stdSet.GetBayWinMode(), treatment);
  ASSERT_EQ(CVesStdSetting::g_stdSet.IsBayBoardByRealOrient(), boardByOrient);
}

TEST(MainEnclosureArea, main_area_is_the_face_less_its_openings) {
  // 10 m x 3 m wall, a 1.5 m x 1.5 m window and an empty 1 m² opening (it counts 0).
  SEWall wall;
  ASSERT_TRUE(SetFace(wall, Upright(PlanRect(0, 0, 10, 3))));
  wall.AddOpening(MakeOpening<SEWindow>("A1", 2, 1, 1.5, 1.5));
  SEDoor* empty = MakeOpening<SEDoor>("A2", 6, 0, 1, 1);
  empty->SetEmpty(true);
  wall.AddOpening(empty);
  EXPECT_NEAR(wall.CalHoleArea(), 2.25, 1e-9);
  EXPECT_NEAR(wall.CalMainArea(), 27.75, 1e-9);
  EXPECT_NEAR(wall.GetBodyArea(), 27.75, 1e-9);
}

// A wall whose refined kind is the closed balcony's exterior wall.
class BalcExtWall : public SEWall {
public:
  EnclosureType GetEnclosureType2() override { return kBalconyExtWall; }
};

TEST(MainEnclosureWinArea, counting_over_kinds_features_flags_and_switches) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  using E = SEEnclosure;
  const unsigned side = E::kBayWindowPart;
  const unsigned front = E::kBayWindowPart | E::kBayMainWindow;
  struct Case {
    const char* what;
    E::EnclosureType kind;
    unsigned features;
    const char* left;  // usage, null: no space
    const char* right; // usage, null: no space
    int winRatioFlags;
    int bayTreatment;
    bool bayBoardByOrient;
    int closedBalcMode, calWinMode, bayAreaMode;
    bool balconyExtWall;
    bool counts;
    bool wallArea;
  };
  // what, kind, features, left, right, window-ratio flags, bay treatment, bay boards by
  // orientation, g_nClosedBalcMode, g_nCalWinMode, g_iBayWinAreaMode, refined to a balcony
  // exterior wall, counts for window area, counts for wall area.
  const Case cases[] = {
      {"exterior wall", E::kExtWall, 0, "卧室", nullptr, 0, 1, false, 0, 0, 0, false, true, true},
      {"gable wall", E::kGableWall, 0, "卧室", nullptr, 0, 1, false, 0, 0, 0, false, true, true},
      {"underground wall", E::kUndergroundWall, 0, "车库", nullptr, 0, 1, false, 0, 0, 0, false, true, true},
      {"roof", E::kRoof, 0, "卧室", nullptr, 0, 1, false, 0, 0, 0, false, true, true},
      {"overhang floor", E::kOverhangFloor, 0, nullptr, "卧室", 0, 1, false, 0, 0, 0, false, true, true},
      {"empty", E::kExtWall, E::kEmpty, "卧室", nullptr, 0, 1, false, 0, 0, 0, false, false, false},
      {"no body", E::kExtWall, E::kNoBody, "卧室", nullptr, 0, 1, false, 0, 0, 0, false, false, false},
      {"adiabatic", E::kExtWall, E::kAdiabatic, "卧室", nullptr, 0, 1, false, 0, 0, 0, false, false, false},
      {"virtual", E::kExtWall, E::kVirtual, "卧室", nullptr, 0, 1, false, 0, 0, 0, false, false, false},
      {"inner wall", E::kInnerWall, 0, "卧室", "卧室", 0, 1, false, 0, 0, 0, false, false, false},
      {"inner wall, flag 16", E::kInnerWall, 0, "卧室", "卧室", 16, 1, false, 0, 0, 0, false, false, true},
      {"party wall, flag 16", E::kPartyWall, 0, "卧室", "卧室", 16, 1, false, 0, 0, 0, false, false, true},
      {"ground floor, flag 16", E::kGroundFloor, 0, nullptr, "卧室", 16, 1, false, 0, 0, 0, false, false, false},
      {"balcony partition, two spaces", E::kBalconyAdjWall, 0, "封闭阳台", "卧室", 0, 1, false, 0, 0, 0, false, false, false},
      {"balcony partition, two spaces, flag 4", E::kBalconyAdjWall, 0, "封闭阳台", "卧室", 4, 1, false, 0, 0, 0, false, true, true},
      {"balcony partition, one space", E::kBalconyAdjWall, 0, nullptr, "卧室", 0, 1, false, 0, 0, 0, false, true, true},
      {"balcony partition, window mode 1", E::kBalconyAdjWall, 0, nullptr, "卧室", 4, 1, false, 0, 1, 0, false, false, false},
      {"wall of an empty room, flag 2", E::kExtWall, 0, "空房间", nullptr, 2, 1, false, 0, 0, 0, false, false, false},
      {"right space asked without a left", E::kExtWall, 0, nullptr, "空房间", 2, 1, false, 0, 0, 0, false, false, false},
      {"left space asked first", E::kExtWall, 0, "卧室", "空房间", 2, 1, false, 0, 0, 0, false, true, true},
      {"closed balcony wall, flag 4", E::kExtWall, 0, "封闭阳台", nullptr, 4, 1, false, 0, 0, 0, false, false, false},
      {"balcony exterior wall, closed-balcony mode", E::kExtWall, 0, "封闭阳台", nullptr, 4, 1, false, 1, 0, 0, true, true, true},
      {"balcony exterior wall, mode 0", E::kExtWall, 0, "封闭阳台", nullptr, 4, 1, false, 0, 0, 0, true, false, false},
      {"adiabatic bay side board, boards by orientation", E::kExtWall, side | E::kAdiabatic, "卧室", nullptr, 0, 1, true, 0, 0, 0, false, true, true},
      {"adiabatic bay side board", E::kExtWall, side | E::kAdiabatic, "卧室", nullptr, 0, 1, false, 0, 0, 0, false, false, false},
      {"adiabatic bay side board, front-only treatment", E::kExtWall, side | E::kAdiabatic, "卧室", nullptr, 0, 6, true, 0, 0, 0, false, false, false},
      {"bay side, treatment 0", E::kExtWall, side, "卧室", nullptr, 0, 0, false, 0, 0, 0, false, false, false},
      {"bay side, treatment 1", E::kExtWall, side, "卧室", nullptr, 0, 1, false, 0, 0, 0, false, true, true},
      {"bay side, treatment 12", E::kExtWall, side, "卧室", nullptr, 0, 12, false, 0, 0, 0, false, false, false},
      {"bay front, treatment 12", E::kExtWall, front, "卧室", nullptr, 0, 12, false, 0, 0, 0, false, true, true},
      {"bay area mode 1, front", E::kExtWall, front, "卧室", nullptr, 0, 1, false, 0, 0, 1, false, false, false},
      {"bay area mode 1, plain wall", E::kExtWall, 0, "卧室", nullptr, 0, 1, false, 0, 0, 1, false, true, true},
      {"bay area mode 2, plain wall", E::kExtWall, 0, "卧室", nullptr, 0, 1, false, 0, 0, 2, false, false, false},
      {"bay area mode 2, front", E::kExtWall, front, "卧室", nullptr, 0, 1, false, 0, 0, 2, false, true, true},
      {"bay area mode 3, side", E::kExtWall, side, "卧室", nullptr, 0, 1, false, 0, 0, 3, false, false, false},
      {"bay area mode 3, front", E::kExtWall, front, "卧室", nullptr, 0, 1, false, 0, 0, 3, false, true, true},
      {"bay area mode 3, plain wall", E::kExtWall, 0, "卧室", nullptr, 0, 1, false, 0, 0, 3, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadBaySettings(c.bayTreatment, c.bayBoardByOrient);
    CVesStdSetting::g_stdSet.SetWinRatioFlag(0xFF, 0);
    CVesStdSetting::g_stdSet.SetWinRatioFlag(c.winRatioFlags, 1);
    CModelModeGuard g1(g_nClosedBalcMode, c.closedBalcMode);
    CModelModeGuard g2(g_nCalWinMode, c.calWinMode);
    CModelModeGuard g3(g_iBayWinAreaMode, c.bayAreaMode);
    SESpace left = MainEnclosureMakeSpace(c.left ? c.left : "");
    SESpace right = MainEnclosureMakeSpace(c.right ? c.right : "");
    BalcExtWall balc;
    SEWall plain;
    SEWall& w = c.balconyExtWall ? balc : plain;
    w.SetEnclosureType(c.kind);
    w.SetFeature(c.features, true);
    w.SetLeftSpace(c.left ? &left : nullptr);
    w.SetRightSpace(c.right ? &right : nullptr);
    EXPECT_EQ(w.IsCalWinArea(-1), c.counts);
    EXPECT_EQ(w.IsCalWinArea(Vesk::kNorth), c.counts); // the orientation is not read
    EXPECT_EQ(w.IsCalWallArea(-1), c.wallArea);
  }
}

TEST(FloorKind, kinds_and_refinements_by_spaces_storey_and_features) {
  using E = SEEnclosure;
  struct Case {
    const char* what;
    const char* up;   // usage, null: no space
    const char* down; // usage, null: no space
    int storey;
    unsigned features;
    bool looksDown;
    bool balconyOverhangBit;
    int upFeatures;
    E::EnclosureType kind;
    E::EnclosureType kind2;
  };
  // what, up usage, down usage, storey, features, looks down, project bit 13, up features, kind,
  // refined kind.
  const Case cases[] = {
      {"between two rooms", "卧室", "卧室", 2, 0, false, false, 0, E::kFloorSlab, E::kFloorSlab},
      {"flat roof", nullptr, "卧室", 5, 0, false, false, 0, E::kRoof, E::kRoof},
      {"roof band", nullptr, "卧室", 5, E::kSideBand, false, false, 0, E::kRoof, E::kPerimeterRoof},
      {"face over a room looking down", nullptr, "卧室", 5, 0, true, false, 0, E::kOverhangFloor, E::kOverhangFloor},
      {"roof over a closed balcony", nullptr, "封闭阳台", 5, 0, false, false, 0, E::kRoof, E::kBalconyTopSlab},
      {"roof band over a closed balcony", nullptr, "封闭阳台", 5, E::kSideBand, false, false, 0, E::kRoof, E::kBalconyTopSlab},
      {"overhang under a closed balcony", nullptr, "封闭阳台", 5, 0, true, false, 0, E::kOverhangFloor, E::kBalconyBottomSlab},
      {"ground floor", "卧室", nullptr, 1, 0, false, false, 0, E::kGroundFloor, E::kGroundFloor},
      {"perimeter ground", "卧室", nullptr, 1, E::kSideBand, false, false, 0, E::kPerimeterGround, E::kPerimeterGround},
      {"same floor on storey 3", "卧室", nullptr, 3, 0, false, false, 0, E::kOverhangFloor, E::kOverhangFloor},
      {"basement", "车库", nullptr, -1, 0, false, false, 0, E::kGroundFloor, E::kGroundFloor},
      {"basement band", "车库", nullptr, -2, E::kSideBand, false, false, 0, E::kPerimeterGround, E::kPerimeterGround},
      {"overhang face on storey 1", "卧室", nullptr, 1, E::kOverhangFace, false, false, 0, E::kOverhangFloor, E::kOverhangFloor},
      {"bay bottom on storey 1", "卧室", nullptr, 1, E::kBayWindowPart, false, false, 0, E::kOverhangFloor, E::kOverhangFloor},
      {"no space, storey 1", nullptr, nullptr, 1, 0, false, false, 0, E::kGroundFloor, E::kGroundFloor},
      {"closed balcony, storey 1", "封闭阳台", nullptr, 1, 0, false, false, 0, E::kGroundFloor, E::kGroundFloor},
      {"closed balcony, storey 1, overhanging", "封闭阳台", nullptr, 1, 0, false, true, 0, E::kOverhangFloor,
       E::kBalconyBottomSlab},
      {"heated closed balcony, storey 1, overhanging", "封闭阳台", nullptr, 1, 0, false, true, SESpace::kHeated,
       E::kOverhangFloor, E::kOverhangFloor},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TWorkSet ws;
    ws.m_curEnvSetting.SetBitInf(CCurEnvSetting::BI_BALC_OVERHANG, c.balconyOverhangBit ? 1 : 0);
    SEBuilding b;
    b.SetWorkSet(&ws);
    SESpace up = MainEnclosureMakeSpace(c.up ? c.up : "", c.upFeatures);
    SESpace down = MainEnclosureMakeSpace(c.down ? c.down : "");
    SEFloor f;
    f.SetStorey(AddStorey(b, c.storey));
    f.SetUpSpace(c.up ? &up : nullptr);
    f.SetDownSpace(c.down ? &down : nullptr);
    f.SetFeature(c.features, true);
    Face face = PlanRect(0, 0, 4, 3, 3000);
    if (c.looksDown)
      face.aboutX = std::numbers::pi;
    ASSERT_TRUE(SetFace(f, face));
    EXPECT_EQ(f.GetEnclosureType(), c.kind);
    EXPECT_EQ(f.GetEnclosureType2(), c.kind2);
    EXPECT_EQ(f.IsRoofEnclosure(), c.kind == E::kRoof ? 1 : 0);
    EXPECT_EQ(f.IsOuterFloorEncls(), c.kind == E::kOverhangFloor ? 1 : 0);
    f.SetStorey(nullptr);
  }
}

TEST(FloorKind, refined_kind_is_cached_and_not_copied) {
  SESpace balc = MainEnclosureMakeSpace("封闭阳台");
  SESpace room = MainEnclosureMakeSpace("卧室");
  SEFloor f;
  f.SetDownSpace(&balc);
  ASSERT_TRUE(SetFace(f, PlanRect(0, 0, 4, 3)));
  ASSERT_EQ(f.GetEnclosureType2(), SEEnclosure::kBalconyTopSlab);
  f.SetDownSpace(&room);
  EXPECT_EQ(f.GetEnclosureType2(), SEEnclosure::kBalconyTopSlab); // cached
  SEFloor copy(f);
  EXPECT_EQ(copy.GetEnclosureType2(), SEEnclosure::kRoof); // its own, computed afresh
  SEFloor assigned;
  assigned.SetDownSpace(&balc);
  ASSERT_EQ(assigned.GetEnclosureType2(), SEEnclosure::kBalconyTopSlab);
  assigned = copy;
  EXPECT_EQ(assigned.GetEnclosureType2(), SEEnclosure::kBalconyTopSlab); // kept its own cache
}

TEST(MainEnclosureRSide, outer_surface_resistance_by_kind) {
  using E = SEEnclosure;
  struct Case {
    E::EnclosureType kind;
    double summer, winter;
  };
  const Case cases[] = {
      {E::kExtWall, 0.05, 0.04},     {E::kGableWall, 0.05, 0.04},     {E::kRoof, 0.05, 0.04},
      {E::kOverhangFloor, 0.05, 0.04}, {E::kBalconyExtDoor, 0.05, 0.04}, {E::kInnerWall, 0.11, 0.11},
      {E::kFloorSlab, 0.11, 0.11},   {E::kPartyWall, 0.11, 0.11},     {E::kEntranceDoor, 0.11, 0.11},
      {E::kGroundFloor, 0.0, 0.0},   {E::kUndergroundWall, 0.0, 0.0}, {E::kPerimeterGround, 0.04, 0.04},
      {E::kBalconyAdjWall, 0.04, 0.04}, {E::kNoEnclosureType, 0.04, 0.04},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    SEWall w;
    w.SetEnclosureType(c.kind);
    EXPECT_EQ(w.GetRSide(true), c.summer);
    EXPECT_EQ(w.GetRSide(false), c.winter);
  }
}

TEST(MainEnclosureLeaveOpening, keeps_the_named_opening_of_the_asked_storey_and_facade) {
  enum OrientAsk { kAny, kSame, kOther };
  struct Case {
    const char* what;
    const char* handle;
    int storeyNo;
    OrientAsk orient;
    int result;
    int left;
  };
  const Case cases[] = {
      {"named, case ignored", "1a", 2, kAny, 1, 1},
      {"any storey", "1A", -1000, kAny, 1, 1},
      {"storey -999 is a storey number", "1A", -999, kAny, 0, 0},
      {"same facade", "1A", 2, kSame, 1, 1},
      {"other facade", "1A", 2, kOther, 0, 0},
      {"no opening of that handle", "FF", 2, kAny, 0, 0},
      {"other storey", "1A", 3, kAny, 0, 0},
      {"no handle", nullptr, 2, kAny, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SEBuilding b;
    SEWall w;
    w.SetStorey(AddStorey(b, 2));
    ASSERT_TRUE(SetFace(w, Upright(PlanRect(0, 0, 10, 3))));
    w.AddOpening(MakeOpening<SEWindow>("1A", 1, 1, 1, 1));
    w.AddOpening(MakeOpening<SEDoor>("2B", 4, 0, 1, 2));
    const int facade = w.CalOrientType2();
    const int o = c.orient == kAny ? -1 : c.orient == kSame ? facade : (facade + 1) % 4;
    EXPECT_EQ(w.LeaveOpening(c.handle, c.storeyNo, o), c.result);
    EXPECT_EQ(w.GetOpenings().Length(), c.left);
    if (c.left == 1) {
      EXPECT_EQ(w.GetOpenings()[0].GetHandle(), "1A");
    }
    w.SetStorey(nullptr);
  }
}

TEST(MainEnclosureScale, exterior_wall_and_its_openings_scale_about_the_wall_centre) {
  struct Case {
    SEEnclosure::EnclosureType kind;
    double f;
  };
  for (const Case& c : {Case{SEEnclosure::kExtWall, 1.1}, Case{SEEnclosure::kInnerWall, 1.0}}) {
    SCOPED_TRACE(c.kind);
    SEWall w;
    w.SetEnclosureType(c.kind);
    ASSERT_TRUE(SetFace(w, Upright(PlanRect(0, 0, 4, 3))));
    w.SetWidth(4.0);
    auto* win = MakeOpening<SEWindow>("1A", 1, 1, 1, 1);
    w.AddOpening(win);
    w.ScaleExtEnclosure(1.1);
    EXPECT_NEAR(w.GetWidth(), 4.0 * c.f, 1e-6); // 4 m to 4.4 m
    EXPECT_NEAR(win->GetWidth(), 1.0 * c.f, 1e-6);
    EXPECT_NEAR(win->GetBaseArea(), c.f * c.f, 1e-9);
    // The window's centre (1.5, 0, 1.5) moves away from the wall's centre (2, 0, 1.5).
    XPoint centre;
    ASSERT_TRUE(win->GetFaceCentre(centre));
    EXPECT_NEAR(centre.x, 2.0 - 0.5 * c.f, 1e-9);
    EXPECT_NEAR(centre.z, 1.5, 1e-9);
  }
}

// A window that counts the calls forwarded to it.
class CountingWindow : public SEWindow {
public:
  mutable int extK = 0, balcK = 0, shadowAsks = 0;
  int grids = 0, cleared = 0, refreshed = 0, cacheCleared = 0;
  int shadowAnswer = 0;
  SEObject* Clone() const override { return new CountingWindow(*this); }
  void AddExtWinK(SCalMeanValue&, Vesk::OrientType, int, bool, bool) const override { ++extK; }
  void AddBalcExtWinK(SCalMeanValue&, Vesk::OrientType, int, bool, bool) const override { ++balcK; }
  int IsPointShadowed(const XPoint&, const XPoint&) const override {
    ++shadowAsks;
    return shadowAnswer;
  }
  int SetupGrids() override { return ++grids, 0; }
  void ClearGrids() override { ++cleared; }
  void RefreshGeoCache() override { ++refreshed; }
  void ClearGeoCache() override { ++cacheCleared; }
};

class CountingDoor : public SEDoor {
public:
  int grids = 0;
  mutable int extK = 0;
  int SetupGrids() override { return ++grids, 0; }
  void AddExtWinK(SCalMeanValue&, Vesk::OrientType, int, bool, bool) const override { ++extK; }
};

TEST(MainEnclosureForwarding, window_work_reaches_the_windows_only) {
  SEWall wall;
  auto* w1 = new CountingWindow;
  auto* door = new CountingDoor;
  auto* w2 = new CountingWindow;
  wall.AddOpening(w1);
  wall.AddOpening(door);
  wall.AddOpening(w2);
  SCalMeanValue mean;
  wall.AddExtWinK(mean, Vesk::kSouth, 0, false, false);
  wall.AddBalcExtWinK(mean, Vesk::kSouth, 0, false, false);
  EXPECT_EQ(wall.SetupGrids(), 1); // whatever the windows answer
  wall.ClearGrids();
  wall.RefreshGeoCache();
  wall.ClearGeoCache();
  for (CountingWindow* w : {w1, w2}) {
    EXPECT_EQ(w->extK, 1);
    EXPECT_EQ(w->balcK, 1);
    EXPECT_EQ(w->grids, 1);
    EXPECT_EQ(w->cleared, 1);
    EXPECT_EQ(w->refreshed, 1);
    EXPECT_EQ(w->cacheCleared, 1);
  }
  EXPECT_EQ(door->extK, 1); // the K items go to every opening
  EXPECT_EQ(door->grids, 0);

  EXPECT_EQ(wall.IsPointShadowed(XPoint(0, 0, 0), XPoint(0, -1, 0)), 0);
  w2->shadowAnswer = 1;
  EXPECT_EQ(wall.IsPointShadowed(XPoint(0, 0, 0), XPoint(0, -1, 0)), 1);

  wall.SetEmpty(true); // an empty element adds no K items
  wall.AddExtWinK(mean, Vesk::kSouth, 0, false, false);
  wall.AddBalcExtWinK(mean, Vesk::kSouth, 0, false, false);
  EXPECT_EQ(w1->extK, 1);
  EXPECT_EQ(w1->balcK, 1);
}

TEST(MainEnclosureCopy, wall_copies_its_openings_deep) {
  SEWall src;
  src.SetEnclosureType(SEEnclosure::kExtWall);
  ASSERT_TRUE(SetFace(src, Upright(PlanRect(0, 0, 10, 3))));
  SEWindow* win = MakeOpening<SEWindow>("1A", 1, 1, 1, 1);
  SEDoor* door = MakeOpening<SEDoor>("2B", 4, 0, 1, 2);
  win->SetHost(&src);
  door->SetHost(&src);
  src.AddOpening(win);
  src.AddOpening(door);

  SEWall assigned;
  assigned = src;
  ASSERT_EQ(assigned.GetOpenings().GetDelFlag(), 1);
  ASSERT_EQ(assigned.GetOpenings().Length(), 2);
  for (int i = 0; i < 2; ++i) {
    SEOpening& c = assigned.GetOpenings()[i];
    EXPECT_NE(&c, &src.GetOpenings()[i]);
    EXPECT_EQ(c.GetHost(), &assigned);
    EXPECT_EQ(c.GetHandle(), src.GetOpenings()[i].GetHandle());
    EXPECT_EQ(c.IsWindow2(), i == 0);
  }
  EXPECT_NEAR(assigned.CalMainArea(), 30.0 - 1.0 - 2.0, 1e-9);
  EXPECT_EQ(win->GetHost(), &src);

  CPtrMap map;
  SEWall dst;
  map.Set(&src, &dst); // the storey's copy enters every wall before the walls copy themselves
  src.CopyTo(dst, map);
  ASSERT_EQ(dst.GetOpenings().Length(), 2);
  EXPECT_EQ(map.MapPtr(static_cast<SEOpening*>(win)), &dst.GetOpenings()[0]);
  EXPECT_EQ(map.MapPtr(static_cast<SEOpening*>(door)), &dst.GetOpenings()[1]);
  EXPECT_NE(&dst.GetOpenings()[0], win);
  EXPECT_EQ(dst.GetOpenings()[0].GetHost(), &dst);
  EXPECT_EQ(dst.GetOpenings()[1].GetHost(), &dst);
}

TEST(MainEnclosureCopy, floor_list_is_only_mapped) {
  SEWall host;
  SEWindow* win = MakeOpening<SEWindow>("1A", 1, 1, 1, 1);
  SEWindow* other = MakeOpening<SEWindow>("1B", 3, 1, 1, 1);
  host.AddOpening(win);
  host.AddOpening(other);
  SESpace up, down;
  SEFloor src;
  src.SetUpSpace(&up);
  src.SetDownSpace(&down);
  src.SetSideStructId(12);
  src.AddOpening(win);
  src.AddOpening(other);

  SEFloor assigned;
  assigned = src;
  EXPECT_EQ(assigned.GetOpenings().GetDelFlag(), 0);
  EXPECT_EQ(assigned.GetOpenings().Length(), 0); // a referring list is not copied by assignment
  EXPECT_EQ(assigned.GetUpSpace(), &up);
  EXPECT_EQ(assigned.GetDownSpace(), &down);
  EXPECT_EQ(assigned.GetSideStructId(), 12);
  std::unique_ptr<SEObject> clone(src.Clone());
  auto* floorClone = dynamic_cast<SEFloor*>(clone.get());
  ASSERT_NE(floorClone, nullptr);
  EXPECT_EQ(floorClone->GetSideStructId(), 12);

  SEWindow winCopy;
  CPtrMap map;
  map.Set(win, &winCopy);
  SEFloor dst;
  src.CopyTo(dst, map);
  ASSERT_EQ(dst.GetOpenings().Length(), 2);
  EXPECT_EQ(&dst.GetOpenings()[0], &winCopy);
  EXPECT_EQ(&dst.GetOpenings()[1], other); // not in the map: the same opening
  EXPECT_EQ(dst.GetUpSpace(), &up);        // the storey re-points the spaces afterwards
  EXPECT_EQ(dst.GetSideStructId(), 12);
  // The floor's list never deletes: the host still owns both openings.
  dst.GetOpenings().Reset();
  EXPECT_EQ(host.GetOpenings().Length(), 2);
  EXPECT_EQ(host.GetOpenings()[0].GetHandle(), "1A");
}

} // namespace
