// SpaceTest.cpp - spaces: copies and units, floor and ceiling areas, cover and prism tests,
// volume, wall and opening queries, no-floor chains; the storey's space hit test and usage areas.
#include "model/SESpace.h"

#include "ElementTestUtil.h"
#include "model/ModelModes.h"
#include "model/SEBuilding.h"
#include "model/SEFloor.h"
#include "model/SEStorey.h"
#include "model/SEWall.h"
#include "model/SEWindow.h"

#include "model/SCalMeanValue.h"

#include "core/CoreTestContext.h"
#include "core/library/LibraryTestUtil.h"
#include "library/TMatStruct.h"
#include "library/TStructLib.h"
#include "records/CPrRoomType.h"
#include "records/CRoomTypeList.h"
#include "records/CWorkSetRoomTypes.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"
#include "support/ScopedGlobals.h"

#include "base/AdsOut.h"
#include "cad/AcGeMatrix3d.h"
#include "draftkernel/XStringList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

XPoly2D SpaceRect(double x0, double y0, double w, double h) {
  XPoly2D p;
  p.AppendNode(XPoint(x0, y0));
  p.AppendNode(XPoint(x0 + w, y0));
  p.AppendNode(XPoint(x0 + w, y0 + h));
  p.AppendNode(XPoint(x0, y0 + h));
  p.SetClosed(true);
  return p;
}

// Slabs and walls owned by the test; the space only refers to them.
struct Parts {
  std::vector<std::unique_ptr<SEFloor>> slabs;
  std::vector<std::unique_ptr<SEWall>> walls;

  SEFloor* Slab(const Face& f, unsigned features = 0) {
    slabs.push_back(std::make_unique<SEFloor>());
    SEFloor* s = slabs.back().get();
    EXPECT_TRUE(SetFace(*s, f));
    s->SetFeature(features, true);
    return s;
  }
  // A wall of a kind and orientation, holding windows of the given kinds.
  SEWall* Wall(SEEnclosure::EnclosureType kind, Vesk::OrientType o,
               std::vector<SEEnclosure::EnclosureType> windows = {}, unsigned features = 0) {
    walls.push_back(std::make_unique<SEWall>());
    SEWall* w = walls.back().get();
    w->SetEnclosureType(kind);
    w->SetOrientType(o);
    w->SetFeature(features, true);
    for (SEEnclosure::EnclosureType k : windows) {
      auto* win = new SEWindow;
      win->SetEnclosureType(k);
      w->AddOpening(win);
    }
    return w;
  }
};

// A plan face tilted about the X axis by `tilt` and lifted: over the plan rectangle
// [0, 2] x [0, 2 cos tilt] its height runs from `lift` to lift + 2 sin tilt.
Face TiltedCeiling(double tilt, double lift) {
  Face f = PlanRect(0, 0, 2, 2);
  f.aboutX = tilt;
  f.lift = lift;
  return f;
}

// A building whose model is in metres (the cover tolerance is then 0.5 m2), with one storey.
struct MetreModel {
  ScopedValue<double> limit{g_dLowStoreyMaxH};
  SEBuilding building;
  SEStorey* storey = nullptr;
  MetreModel() {
    building.UnitConvert(0.001);
    storey = AddStorey(building, 1);
  }
};

// ---- copies and units ----

TEST(ElementSpaceValues, new_space_copy_and_unit_conversion) {
  SESpace s;
  EXPECT_EQ(s.GetFloorStructId(), 0);
  EXPECT_EQ(s.GetExFloorStructId(), 0);
  EXPECT_EQ(s.GetTopTopRoofStructId(), -1);
  EXPECT_EQ(s.GetOneFloorBottomStructId(), -1);
  EXPECT_EQ(s.GetAoBalc(), 0);

  s.SetCode("101");
  s.SetDesc("d");
  s.SetSysLabel("AHU-1");
  s.SetBoundary(SpaceRect(0, 0, 4000, 3000));
  s.SetOutline(SpaceRect(0, 0, 1, 1));
  s.SetInsideRegion(SpaceRect(100, 100, 3800, 2800));
  s.SetLocation(XPoint(2000, 1500, 300));
  s.SetHeight(3000);
  s.SetAxisAreaM2(12.0);
  s.SetUseAreaM2(10.5);
  s.SetTopTopRoofStructId(7);
  s.SetOneFloorBottomStructId(8);
  s.SetInsideGroundStructId(9);
  s.SetAoBalc(1);

  SESpace copy;
  copy.SetOutline(SpaceRect(5, 5, 2, 2));
  copy = s;
  EXPECT_EQ(copy.GetSysLabel(), "AHU-1");
  EXPECT_DOUBLE_EQ(copy.GetBaseArea(), 12e6);
  EXPECT_DOUBLE_EQ(copy.GetInsideRegion().Area(), 3800.0 * 2800.0);
  EXPECT_EQ(copy.GetTopTopRoofStructId(), 7);
  EXPECT_EQ(copy.GetOneFloorBottomStructId(), 8);
  EXPECT_EQ(copy.GetInsideGroundStructId(), 9);
  EXPECT_EQ(copy.GetAoBalc(), 1);
  EXPECT_DOUBLE_EQ(copy.GetUseAreaM2(), 10.5);
  // The drawn outline belongs to the space it was read into.
  EXPECT_DOUBLE_EQ(copy.GetOutline().Area(), 4.0);

  std::unique_ptr<SEObject> clone(s.Clone());
  auto* cs = dynamic_cast<SESpace*>(clone.get());
  ASSERT_NE(cs, nullptr);
  EXPECT_TRUE(cs->GetOutline().IsEmpty());
  EXPECT_EQ(cs->GetCode(), "101");

  s.UnitConvert(0.001);
  EXPECT_DOUBLE_EQ(s.GetBaseArea(), 12.0);
  EXPECT_DOUBLE_EQ(s.GetInsideRegion().Area(), 3.8 * 2.8);
  EXPECT_DOUBLE_EQ(s.GetHeight(), 3.0);
  EXPECT_DOUBLE_EQ(s.GetLocation().z, 0.3);
  EXPECT_DOUBLE_EQ(s.GetLocation().x, 2.0);
  // Areas of the room record are square metres already.
  EXPECT_DOUBLE_EQ(s.GetAxisAreaM2(), 12.0);

  AcGeMatrix3d shift;
  shift.setToTranslation(AcGeVector3d(10, 0, 0));
  s.TransformBy(shift);
  EXPECT_DOUBLE_EQ(s.GetLocation().x, 12.0);
  EXPECT_DOUBLE_EQ(s.GetBoundary()[0].x, 10.0);
}

TEST(ElementSpaceValues, name_and_main_space) {
  SESpace s;
  s.SetCode("A 1 01");
  EXPECT_EQ(s.GetSpaceName(), "Rm-A_1_01");
  struct Case {
    const char* usage;
    int main;
  };
  const Case cases[] = {{"起居室", 1}, {"主卧室", 1}, {"卧室", 1}, {"厨房", 0}, {"", 0}, {"起居", 0}};
  for (const Case& c : cases) {
    s.SetUsage(c.usage);
    EXPECT_EQ(s.IsMainSpace(), c.main) << c.usage;
  }
}

// ---- floor and ceiling areas ----

TEST(ElementSpaceAreas, ceiling_area_by_mode) {
  // A ceiling 2 x 2 turned by 30 degrees, one looking down (150 degrees), one flat, an empty one
  // and a bay-window top slab.
  const double t = std::numbers::pi / 6;
  struct Case {
    const char* what;
    Face face;
    unsigned features;
    Vesk::OrientType orient;
    double mode0, mode1, mode2;
    double skipped1; // mode 1 with bay parts skipped
  };
  const Case cases[] = {
      {"flat", PlanRect(0, 0, 2, 2, 3), 0, Vesk::kUp, 4, 4, 0, 4},
      {"tilted 30", TiltedCeiling(t, 3), 0, Vesk::kUp, 4, 4 * std::cos(t), 4 * std::sin(t), 4 * std::cos(t)},
      {"looking down 150", TiltedCeiling(std::numbers::pi - t, 3), 0, Vesk::kDown, 0, 4 * std::cos(t), 4 * std::sin(t),
       4 * std::cos(t)},
      {"empty", PlanRect(0, 0, 2, 2, 3), SEEnclosure::kEmpty, Vesk::kUp, 0, 0, 0, 0},
      {"no body", PlanRect(0, 0, 2, 2, 3), SEEnclosure::kNoBody, Vesk::kUp, 0, 0, 0, 0},
      {"bay top slab", PlanRect(0, 0, 2, 2, 3), SEEnclosure::kBayWindowPart, Vesk::kUp, 4, 4, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Parts parts;
    SESpace s;
    SEFloor* slab = parts.Slab(c.face, c.features);
    slab->SetOrientType(c.orient);
    s.AddCeiling(slab);
    EXPECT_NEAR(s.GetCeilingArea(0, false), c.mode0, 1e-9);
    EXPECT_NEAR(s.GetCeilingArea(1, false), c.mode1, 1e-9);
    EXPECT_NEAR(s.GetCeilingArea(2, false), c.mode2, 1e-9);
    EXPECT_NEAR(s.GetCeilingArea(1, true), c.skipped1, 1e-9);
    // The same slab as a floor: full area, bay parts skipped on request.
    s.AddFloor(slab);
    EXPECT_NEAR(s.GetFloorArea(false), c.features & (SEEnclosure::kEmpty | SEEnclosure::kNoBody) ? 0 : 4, 1e-9);
    EXPECT_NEAR(s.GetFloorArea(true), c.skipped1 > 0 ? 4 : 0, 1e-9);
  }
}

TEST(ElementSpaceAreas, covered_within_half_a_square_metre_or_larger) {
  MetreModel m;
  // Boundary 10 m x 10 m; the slab covers 10 m x (10 - d / 10), so it is d m2 smaller (negative:
  // larger).
  struct Case {
    double shortBy;
    bool covered;
  };
  const Case cases[] = {{0.0, true}, {0.4, true}, {0.6, false}, {5.0, false}, {-0.6, true}, {-30.0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shortBy);
    Parts parts;
    SESpace s;
    s.SetStorey(m.storey);
    s.SetBoundary(SpaceRect(0, 0, 10, 10));
    SEFloor* slab = parts.Slab(PlanRect(0, 0, 10, 10 - c.shortBy / 10, 3));
    s.AddCeiling(slab);
    s.AddFloor(slab);
    EXPECT_EQ(s.IsUpCovered(), c.covered);
    EXPECT_EQ(s.IsBottomCovered(), c.covered);
  }
}

TEST(ElementSpaceAreas, cover_ignores_empty_and_bay_slabs_and_uses_mm2_before_conversion) {
  {
    MetreModel m;
    Parts parts;
    SESpace s;
    s.SetStorey(m.storey);
    s.SetBoundary(SpaceRect(0, 0, 10, 10));
    s.AddCeiling(parts.Slab(PlanRect(0, 0, 10, 5, 3)));
    s.AddCeiling(parts.Slab(PlanRect(0, 5, 10, 5, 3), SEEnclosure::kEmpty));
    s.AddCeiling(parts.Slab(PlanRect(0, 5, 10, 5, 3), SEEnclosure::kBayWindowPart));
    EXPECT_FALSE(s.IsUpCovered());
    s.AddCeiling(parts.Slab(PlanRect(0, 5, 10, 5, 3)));
    EXPECT_TRUE(s.IsUpCovered());
  }
  // In millimetres the tolerance is 500000 mm2: 0.4 m2 short is covered, 0.6 m2 is not; also
  // without any storey.
  for (bool withStorey : {true, false}) {
    SEBuilding b;
    SEStorey* st = AddStorey(b, 1);
    for (double shortBy : {0.4, 0.6}) {
      Parts parts;
      SESpace s;
      if (withStorey)
        s.SetStorey(st);
      s.SetBoundary(SpaceRect(0, 0, 10000, 10000));
      s.AddCeiling(parts.Slab(PlanRect(0, 0, 10000, 10000 - shortBy * 100, 3000)));
      EXPECT_EQ(s.IsUpCovered(), shortBy < 0.5) << shortBy << " " << withStorey;
    }
  }
}

// ---- prism test and volume ----

TEST(ElementSpaceVolume, prism_test) {
  struct Case {
    const char* what;
    std::vector<std::pair<Face, unsigned>> ceilings;
    double locationZ;
    int storeyCount;
    bool prism;
    double height;
  };
  const double t = std::numbers::pi / 6;
  const Case cases[] = {
      {"one flat ceiling", {{PlanRect(0, 0, 4, 3, 3), 0}}, 0, 1, true, 3},
      {"two at one level", {{PlanRect(0, 0, 2, 3, 3), 0}, {PlanRect(2, 0, 2, 3, 3), 0}}, 0, 1, true, 3},
      {"block of three storeys", {{PlanRect(0, 0, 4, 3, 9), 0}}, 0, 3, true, 3},
      {"measured from the location", {{PlanRect(0, 0, 4, 3, 3.5), 0}}, 0.5, 1, true, 3},
      {"two levels", {{PlanRect(0, 0, 2, 3, 3), 0}, {PlanRect(2, 0, 2, 3, 3.2), 0}}, 0, 1, false, 0},
      {"tilted", {{TiltedCeiling(t, 3), 0}}, 0, 1, false, 0},
      {"tilted bay slab ignored", {{PlanRect(0, 0, 4, 3, 3), 0}, {TiltedCeiling(t, 3), SEEnclosure::kBayWindowPart}},
       0, 1, true, 3},
      {"tilted empty slab ignored", {{PlanRect(0, 0, 4, 3, 3), 0}, {TiltedCeiling(t, 3), SEEnclosure::kEmpty}},
       0, 1, true, 3},
      {"ceiling at the floor level", {{PlanRect(0, 0, 4, 3, 0), 0}}, 0, 1, false, 0},
      {"ceiling below the location", {{PlanRect(0, 0, 4, 3, 2), 0}}, 3, 1, false, 0},
      {"no ceiling", {}, 0, 1, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SEBuilding b;
    SEStorey* st = AddStorey(b, 1);
    st->SetStoreyCount(c.storeyCount);
    Parts parts;
    SESpace s;
    s.SetStorey(st);
    s.SetLocation(XPoint(1, 1, c.locationZ));
    for (const auto& [face, features] : c.ceilings)
      s.AddCeiling(parts.Slab(face, features));
    double h = -1.0;
    EXPECT_EQ(s.IsColumnShape(&h), c.prism);
    if (c.prism) {
      EXPECT_NEAR(h, c.height, 1e-9);
    }
    EXPECT_EQ(s.IsColumnShape(), c.prism);
  }
}

TEST(ElementSpaceVolume, volume_by_prism_slope_boundary_or_warning) {
  const double t = std::numbers::pi / 6;
  // Sloped ceiling over [0, 2] x [0, 2 cos t] rising from 3 to 3 + 2 sin t: mean height 3 + sin t.
  const double sloped = 2 * 2 * std::cos(t) * (3 + std::sin(t));
  struct Case {
    const char* what;
    std::vector<Face> ceilings;
    XPoly2D boundary;
    double axisArea, height;
    double volume;
    bool warns;
  };
  const Case cases[] = {
      {"prism", {PlanRect(0, 0, 4, 3, 3)}, SpaceRect(0, 0, 4, 3), 11.5, 2.0, 3 * 11.5, false},
      {"sloped ceiling", {TiltedCeiling(t, 3)}, SpaceRect(0, 0, 2, 2 * std::cos(t)), 3.0, 2.0, sloped, false},
      {"not covered: boundary x height", {TiltedCeiling(t, 3)}, SpaceRect(0, 0, 4, 3), 11.5, 2.0, 24.0, false},
      {"no ceilings: boundary x height", {}, SpaceRect(0, 0, 4, 3), 11.5, 2.0, 24.0, false},
      {"prism without axis area: volume under the ceiling", {PlanRect(0, 0, 4, 3, 3)}, SpaceRect(0, 0, 4, 3), 0.0, 2.0,
       36.0, false},
      {"no boundary: warning, axis area x height", {}, XPoly2D(), 11.5, 2.0, 23.0, true},
      {"nothing at all: warning", {}, XPoly2D(), 11.5, 0.0, 0.0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MetreModel m;
    Parts parts;
    SESpace s;
    s.SetStorey(m.storey);
    s.SetCode("101");
    s.SetBoundary(c.boundary);
    s.SetAxisAreaM2(c.axisArea);
    s.SetHeight(c.height);
    for (const Face& f : c.ceilings)
      s.AddCeiling(parts.Slab(f));
    AdsOutCapture out;
    EXPECT_NEAR(s.GetVolume(), c.volume, 1e-9);
    EXPECT_EQ(out.Text().find("\n警告:房间(101)的体积为0，请检查模型的正确性。") != std::string::npos, c.warns)
        << out.Text();
  }
}

// A room measured under its sloped ceiling takes a bay window's box as its plan times the window's
// height, wherever the window's sill puts the box: its top plate stands at the head, its bottom
// plate (a floor of the room) at the sill.
TEST(ElementSpaceVolume, a_bay_box_counts_its_own_height_whatever_its_sill) {
  const double t = std::numbers::pi / 6;
  const double sloped = 2 * 2 * std::cos(t) * (3 + std::sin(t));
  const double bayW = 1.6, bayD = 0.6, bayH = 1.5;
  for (double sill : {0.0, 0.9, 1.3}) {
    SCOPED_TRACE(sill);
    MetreModel m;
    Parts parts;
    SESpace s;
    s.SetStorey(m.storey);
    s.SetCode("101");
    s.SetBoundary(SpaceRect(0, 0, 2, 2 * std::cos(t)));
    s.SetAxisAreaM2(3.0);
    s.SetHeight(2.0);
    s.AddCeiling(parts.Slab(TiltedCeiling(t, 3)));
    SEFloor* top = parts.Slab(PlanRect(0.2, -bayD, bayW, bayD, sill + bayH), SEEnclosure::kBayWindowPart);
    top->SetDownSpace(&s);
    s.AddCeiling(top);
    SEFloor* bottom = parts.Slab(PlanRect(0.2, -bayD, bayW, bayD, sill), SEEnclosure::kBayWindowPart);
    bottom->SetUpSpace(&s);
    s.AddFloor(bottom);
    EXPECT_FALSE(s.IsColumnShape());
    EXPECT_NEAR(s.GetVolume(), sloped + bayW * bayD * bayH, 1e-9);
  }
}

// ---- walls and openings ----

TEST(ElementSpaceWalls, opening_window_bay_and_balcony_queries) {
  using E = SEEnclosure;
  struct Case {
    const char* what;
    E::EnclosureType kind;
    std::vector<E::EnclosureType> openings;
    unsigned features;
    int closedBalcMode, baySideMode;
    bool extWall, extOpening, extWin, bay, balc;
  };
  const Case cases[] = {
      {"bare exterior wall", E::kExtWall, {}, 0, 0, 0, true, false, false, false, false},
      {"exterior wall with window", E::kExtWall, {E::kExtWindow}, 0, 0, 0, true, true, true, false, false},
      {"gable wall with window", E::kGableWall, {E::kExtWindow}, 0, 0, 0, true, true, true, false, false},
      {"exterior wall with door only", E::kExtWall, {E::kExtDoor}, 0, 0, 0, true, true, false, false, false},
      {"inner wall with window", E::kInnerWall, {E::kInnerWindow}, 0, 0, 0, false, false, false, false, false},
      {"balcony rail wall with window of kind 19", E::kBalconyExtWall, {E::kClosedBalconyWindow}, 0, 0, 0, false,
       false, false, false, false},
      {"balcony rail wall, window of kind 19, balcony mode", E::kBalconyExtWall, {E::kClosedBalconyWindow}, 0, 1, 0,
       false, false, true, false, false},
      {"bay side panel", E::kExtWall, {E::kExtWindow}, E::kBayWindowPart, 0, 0, true, true, true, false, false},
      {"bay side panel, side windows left out", E::kExtWall, {E::kExtWindow}, E::kBayWindowPart, 0, 1, true, true,
       false, false, false},
      {"bay front, side windows left out", E::kExtWall, {E::kExtWindow}, E::kBayWindowPart | E::kBayMainWindow, 0, 1,
       true, true, true, true, false},
      {"wall holding a bay", E::kExtWall, {}, E::kHasBayWindow, 0, 0, true, false, false, true, false},
      {"wall to a balcony with door", E::kBalconyAdjWall, {E::kClosedBalconyDoor}, 0, 0, 0, false, false, false, false,
       true},
      {"wall to a balcony without openings", E::kBalconyAdjWall, {}, 0, 0, 0, false, false, false, false, false},
      {"virtual wall to a balcony", E::kBalconyAdjWall, {E::kClosedBalconyDoor}, E::kVirtual, 0, 0, false, false,
       false, false, false},
      {"adiabatic wall to a balcony", E::kBalconyAdjWall, {E::kClosedBalconyDoor}, E::kAdiabatic, 0, 0, false, false,
       false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedValue balcMode(g_nClosedBalcMode, c.closedBalcMode);
    ScopedValue sideMode(g_iBaySideWinMode, c.baySideMode);
    Parts parts;
    SESpace s;
    s.SetUsage("卧室");
    s.AddWall(parts.Wall(c.kind, Vesk::kSouth, c.openings, c.features));
    for (int o : {-1, static_cast<int>(Vesk::kSouth)}) {
      EXPECT_EQ(s.HasExtWall(o), c.extWall) << o;
      EXPECT_EQ(s.HasExtOpening(o), c.extOpening) << o;
      EXPECT_EQ(s.HasExtWin(o), c.extWin) << o;
      EXPECT_EQ(s.HasBayWin(o), c.bay) << o;
      EXPECT_EQ(s.HasBalc(o), c.balc) << o;
    }
    // Another orientation finds nothing.
    EXPECT_FALSE(s.HasExtWall(Vesk::kNorth));
    EXPECT_FALSE(s.HasExtOpening(Vesk::kNorth));
    EXPECT_FALSE(s.HasExtWin(Vesk::kNorth));
    EXPECT_FALSE(s.HasBayWin(Vesk::kNorth));
    EXPECT_FALSE(s.HasBalc(Vesk::kNorth));
  }
}

TEST(ElementSpaceWalls, a_closed_balcony_has_no_balcony_of_its_own) {
  Parts parts;
  SESpace s;
  s.AddWall(parts.Wall(SEEnclosure::kBalconyAdjWall, Vesk::kSouth, {SEEnclosure::kClosedBalconyDoor}));
  s.SetUsage("封闭阳台");
  EXPECT_FALSE(s.HasBalc());
  // A heated closed balcony is no closed balcony.
  s.SetFeature(SESpace::kHeated, true);
  EXPECT_TRUE(s.HasBalc());
}

// ---- closed-balcony K values ----

// A wall that adds one item of K and area for the kind, orientation and flag it is asked with,
// and remembers the question.
class KWall : public SEWall {
public:
  KWall(double k, double area) : m_k(k), m_area(area) {}
  void AddEnclosureK(SCalMeanValue& mean, Vesk::OrientType o, EnclosureType kind, bool flag) const override {
    asked.push_back({o, kind, flag});
    if (m_area <= 0.0)
      return;
    auto* item = new SCalItem;
    item->m_dK = m_k;
    item->m_dWeight = m_area;
    mean.Append(item);
  }
  struct Question {
    Vesk::OrientType o;
    EnclosureType kind;
    bool flag;
  };
  mutable std::vector<Question> asked;

private:
  double m_k, m_area;
};

TEST(ElementSpaceBalcony, wall_means_by_kind_and_flag) {
  KWall a(1.0, 2.0), b(2.0, 6.0), none(5.0, 0.0);
  SESpace s;
  EXPECT_EQ(s.BalcWallK(-1), 0.0);
  s.AddWall(&none);
  EXPECT_EQ(s.BalcWallK(-1), 0.0); // asked, nothing added: 0, not a division by zero
  s.AddWall(&a);
  s.AddWall(&b);
  struct Case {
    double (SESpace::*fn)(int) const;
    SEEnclosure::EnclosureType kind;
    bool flag;
  };
  const Case cases[] = {
      {&SESpace::BalcWallK, SEEnclosure::kBalconyAdjWall, true},
      {&SESpace::BalcWinK, SEEnclosure::kClosedBalconyWindow, true},
      {&SESpace::BalcDoorK, SEEnclosure::kClosedBalconyDoor, true},
      {&SESpace::BalcExtWallK, SEEnclosure::kBalconyExtWall, false},
      {&SESpace::BalcExtWinK, SEEnclosure::kBalconyExtWindow, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    for (KWall* w : {&none, &a, &b})
      w->asked.clear();
    EXPECT_DOUBLE_EQ((s.*c.fn)(Vesk::kWest), (1.0 * 2.0 + 2.0 * 6.0) / 8.0);
    for (KWall* w : {&none, &a, &b}) {
      ASSERT_EQ(w->asked.size(), 1u);
      EXPECT_EQ(w->asked[0].o, Vesk::kWest);
      EXPECT_EQ(w->asked[0].kind, c.kind);
      EXPECT_EQ(w->asked[0].flag, c.flag);
    }
  }
}

TEST(ElementSpaceBalcony, outer_slab_k_of_a_closed_balcony) {
  TWorkSet ws;
  TestSettings().workSet = &ws;
  SEBuilding building;
  building.SetWorkSet(&ws);
  SEStorey* st = AddStorey(building, 1);
  // Two top slabs (the first is the group's default) and one bottom slab.
  const struct {
    const char* id;
    const char* group;
    double k;
  } made[] = {{"21", "接触室外顶板", 0.8}, {"22", "接触室外顶板", 0.6}, {"31", "接触室外底板", 0.5}};
  for (const auto& m : made) {
    auto* st = MakeStruct(m.id, std::string("板") + m.id, "", m.group);
    st->SetUValue(m.k);
    ws.m_structLib.Append(st, std::string(m.group) + "\\" + st->GetName(), false);
  }
  const double topU = 0.6, bottomU = 0.5;

  SESpace other;
  struct Case {
    const char* what;
    const char* usage;
    int features;
    bool openAbove, openBelow;
    double top, bottom;
  };
  const Case cases[] = {
      {"closed balcony open both ways", "封闭阳台", 0, true, true, topU, bottomU},
      {"closed balcony open above", "封闭阳台", 0, true, false, topU, 0.0},
      {"closed balcony between storeys", "封闭阳台", 0, false, false, 0.0, 0.0},
      {"heated closed balcony", "封闭阳台", SESpace::kHeated, true, true, 0.0, 0.0},
      {"a room", "卧室", 0, true, true, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Parts parts;
    SESpace s;
    s.SetStorey(st);
    s.SetUsage(c.usage);
    s.SetFeature(c.features, true);
    s.SetTopTopRoofStructId(22);
    SEFloor* up = parts.Slab(PlanRect(0, 0, 1, 1, 3));
    up->SetLeftSpace(&s);
    up->SetRightSpace(c.openAbove ? nullptr : &other);
    SEFloor* down = parts.Slab(PlanRect(0, 0, 1, 1, 0));
    down->SetRightSpace(&s);
    down->SetLeftSpace(c.openBelow ? nullptr : &other);
    s.AddCeiling(up);
    s.AddFloor(down);
    EXPECT_DOUBLE_EQ(s.BalcTopSlabK(), c.top);
    EXPECT_DOUBLE_EQ(s.BalcBottomSlabK(), c.bottom);
  }
  // The ids as a new space has them (-1): the group's first construction.
  {
    Parts parts;
    SESpace s;
    s.SetStorey(st);
    s.SetUsage("封闭阳台");
    s.AddCeiling(parts.Slab(PlanRect(0, 0, 1, 1, 3)));
    EXPECT_DOUBLE_EQ(s.BalcTopSlabK(), 0.8);
  }
  // Without working set: 0.
  SESpace alone;
  alone.SetUsage("封闭阳台");
  EXPECT_EQ(alone.BalcTopSlabK(), 0.0);
  // A slab that meets the outside while no construction of its group gives a U value: no figure (NaN,
  // which the checks read as missing), never a 0 that a limit would pass.
  {
    TWorkSet bare;
    SEBuilding b2;
    b2.SetWorkSet(&bare);
    TestSettings().workSet = &bare;
    SEStorey* st2 = AddStorey(b2, 1);
    Parts parts;
    SESpace s;
    s.SetStorey(st2);
    s.SetUsage("封闭阳台");
    s.AddCeiling(parts.Slab(PlanRect(0, 0, 1, 1, 3)));
    EXPECT_TRUE(std::isnan(s.BalcTopSlabK()));
    EXPECT_EQ(s.BalcBottomSlabK(), 0.0) << "no slab below: nothing to judge";
    TestSettings().workSet = &ws;
  }
}

// ---- spaces without floor ----

TEST(ElementSpaceNoFloor, chain_of_one_code_through_the_ceilings) {
  // Storeys 1 to 4: "101@1" with floor, then "101@2", "101@3" without floor; over "101@3" a space
  // "101@4" that has a floor (the chain ends there); beside the chain over "101@1" a no-floor
  // "102@2".
  Parts parts;
  SESpace s1, s2, s3, s4, other;
  s1.SetCode("101@1");
  s2.SetCode("101@2");
  s3.SetCode("101@3");
  s4.SetCode("101@4");
  other.SetCode("102@2");
  for (SESpace* s : {&s2, &s3, &other})
    s->SetFeature(SESpace::kNoFloor, true);
  auto link = [&](SESpace& below, SESpace& above) {
    SEFloor* slab = parts.Slab(PlanRect(0, 0, 1, 1));
    slab->SetLeftSpace(&below);
    slab->SetRightSpace(&above);
    below.AddCeiling(slab);
  };
  link(s1, s2);
  link(s1, other);
  link(s2, s3);
  link(s3, s4);

  XList<SESpace> list(0);
  EXPECT_TRUE(s1.GetSpc_NoFloorSameCode(list));
  ASSERT_EQ(list.Length(), 3);
  EXPECT_EQ(&list[0], &s1);
  EXPECT_EQ(&list[1], &s2);
  EXPECT_EQ(&list[2], &s3);

  // Codes compare up to "@" and without case; the storey number does not matter.
  XList<SESpace> list2(0);
  s1.SetCode("a1");
  s2.SetCode("A1@7");
  s3.SetCode("A1@3");
  s2.GetSpc_NoFloorSameCode(list2);
  ASSERT_EQ(list2.Length(), 2);
  EXPECT_EQ(&list2[1], &s3);
  XList<SESpace> list3(0);
  s1.GetSpc_NoFloorSameCode(list3);
  EXPECT_EQ(list3.Length(), 3);
}

TEST(ElementSpaceNoFloor, slab_seen_from_above_and_looping_slabs_end) {
  Parts parts;
  SESpace a, b;
  a.SetCode("201");
  b.SetCode("201@2");
  b.SetFeature(SESpace::kNoFloor, true);
  a.SetFeature(SESpace::kNoFloor, true);
  // A ceiling of a whose upper side is a itself: its other side is the lower one.
  SEFloor* slab = parts.Slab(PlanRect(0, 0, 1, 1));
  slab->SetLeftSpace(&b);
  slab->SetRightSpace(&a);
  a.AddCeiling(slab);
  // A faulty model where the upper space lists the same slab as its ceiling.
  b.AddCeiling(slab);
  XList<SESpace> list(0);
  a.GetSpc_NoFloorSameCode(list);
  ASSERT_EQ(list.Length(), 2);
  EXPECT_EQ(&list[1], &b);
}

// ---- room type and features by usage ----

// A working set holding the room types given, with a building and a storey that use it.
struct RoomTypeModel {
  TWorkSet ws;
  SEBuilding building;
  SEStorey* storey = nullptr;
  CRoomTypeList* list = nullptr;
  RoomTypeModel() {
    building.SetWorkSet(&ws);
    storey = AddStorey(building, 1);
    list = CWorkSetRoomTypes::Of(&ws);
  }
  void Add(const char* name, int custom, int heating, int zone) {
    auto* rt = new CPrRoomType();
    rt->IsCustom = custom;
    rt->Name = name;
    rt->SetHeating(heating);
    rt->eZoneType = zone;
    ASSERT_TRUE(list->Append(rt));
  }
};

TEST(ElementSpaceRoomType, features_by_usage) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet);
  constexpr int H = SESpace::kHeated, C = SESpace::kCooled, S = SESpace::kStair;
  struct Case {
    const char* usage;
    int parentStd; // the standard's automatic energy type: 10 under JGJ26, 4 under JGJ134
    unsigned envBits;
    int features;
  };
  const unsigned stairHeated = 1u << CCurEnvSetting::BI_STAIRWELL_HEATED;
  const unsigned balcHeated = 1u << CCurEnvSetting::BI_BALC_HEATED;
  const Case cases[] = {
      {"卧室", CVesStdSetting::PS_JGJ134_2010, 0, H | C},
      {"书房", CVesStdSetting::PS_JGJ26_2010, 0, H | C},
      {"楼梯间", CVesStdSetting::PS_JGJ134_2010, 0, S},
      {"楼梯间", CVesStdSetting::PS_JGJ134_2010, stairHeated, S | H},
      {"走廊", CVesStdSetting::PS_JGJ134_2010, balcHeated, S},
      {"封闭阳台", CVesStdSetting::PS_JGJ134_2010, 0, 0},
      {"封闭阳台", CVesStdSetting::PS_JGJ134_2010, balcHeated, H},
      {"封闭阳台", CVesStdSetting::PS_JGJ134_2010, stairHeated, 0},
      {"空房间", CVesStdSetting::PS_JGJ26_2010, stairHeated | balcHeated, 0},
      {"厨房", CVesStdSetting::PS_JGJ26_2010, 0, H},
      {"卫生间", CVesStdSetting::PS_JGJ26_2010, 0, H},
      {"厨房", CVesStdSetting::PS_JGJ134_2010, 0, 0},
      {"卫生间", CVesStdSetting::PS_JGJ134_2010, 0, 0},
      // A fixed room type of the usage changes nothing; custom ones decide by themselves.
      {"会议室", CVesStdSetting::PS_JGJ134_2010, 0, H | C},
      {"我的冷房", CVesStdSetting::PS_JGJ134_2010, 0, C},
      {"我的热房", CVesStdSetting::PS_JGJ134_2010, 0, H},
      {"我的楼梯间", CVesStdSetting::PS_JGJ134_2010, 0, S | H | C},
      {"我的厨房", CVesStdSetting::PS_JGJ134_2010, 0, H | C},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.usage) + " " + std::to_string(c.parentStd) + " " + std::to_string(c.envBits));
    CVesStdSetting::g_stdSet.SetParentStd(c.parentStd);
    RoomTypeModel m;
    ASSERT_NE(m.list, nullptr);
    m.Add("会议室", 0, 0, 1);
    m.Add("我的冷房", 1, 0, 0);
    m.Add("我的热房", 1, 1, 1);
    m.Add("我的楼梯间", 1, 1, 0);
    m.Add("我的厨房", 1, 1, 0);
    m.ws.m_curEnvSetting.SetBits(c.envBits);
    SESpace s;
    s.SetStorey(m.storey);
    s.SetUsage(c.usage);
    // Every bit the rules decide starts set; the no-floor bit is left alone.
    s.SetFeature(H | C | S | SESpace::kNoFloor, true);
    s.ApplyUsageFeatures();
    EXPECT_EQ(s.GetFeatures(), c.features | SESpace::kNoFloor);
    s.SetFeature(H | C | S | SESpace::kNoFloor, false);
    s.ApplyUsageFeatures();
    EXPECT_EQ(s.GetFeatures(), c.features);
  }
}

TEST(ElementSpaceRoomType, condition_name_record_and_conditioning) {
  RoomTypeModel m;
  ASSERT_NE(m.list, nullptr);
  m.Add("我的冷房", 1, 0, 0);
  m.Add("我的热房", 1, 1, 1);
  m.Add(CRoomTypeList::GetRTNameForNF("我的冷房").c_str(), 1, 0, 1);
  struct Case {
    const char* usage;
    const char* usageNF;
    bool noFloor;
    std::string condition;
    std::string type; // the record's name, empty for none
    bool conditioned;
  };
  const Case cases[] = {
      {"我的冷房", "", false, "我的冷房", "我的冷房", true},
      {"我的热房", "", false, "我的热房", "我的热房", false},
      {"书房", "", false, "书房", "", false},
      // A space without floor is computed with the no-internal-gain variant of its type.
      {"我的冷房", "", true, CRoomTypeList::GetRTNameForNF("我的冷房"), CRoomTypeList::GetRTNameForNF("我的冷房"),
       false},
      {"我的热房", "我的冷房", true, CRoomTypeList::GetRTNameForNF("我的冷房"),
       CRoomTypeList::GetRTNameForNF("我的冷房"), false},
      // A variant the list does not hold: no record.
      {"我的热房", "", true, CRoomTypeList::GetRTNameForNF("我的热房"), "", false},
      // The no-floor usage counts only for a space without floor.
      {"我的热房", "我的冷房", false, "我的热房", "我的热房", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.usage) + "/" + c.usageNF + (c.noFloor ? " no floor" : ""));
    SESpace s;
    s.SetStorey(m.storey);
    s.SetUsage(c.usage);
    s.SetUsageNF(c.usageNF);
    s.SetFeature(SESpace::kNoFloor, c.noFloor);
    EXPECT_EQ(s.GetSpaceCondition(), c.condition);
    const CPrRoomType* rt = s.GetRoomType();
    EXPECT_EQ(rt ? rt->Name : std::string(), c.type);
    EXPECT_EQ(s.IsConditioned(), c.conditioned);
  }

  // Without storey, building or working set: the usage, no record.
  SESpace alone;
  alone.SetUsage("我的冷房");
  EXPECT_EQ(alone.GetWorkSet(), nullptr);
  EXPECT_EQ(alone.GetSpaceCondition(), "我的冷房");
  EXPECT_EQ(alone.GetRoomType(), nullptr);
  EXPECT_FALSE(alone.IsConditioned());
}

// ---- storey questions over the spaces ----

SESpace* AddRoom(SEStorey& st, const char* usage, const XPoly2D& boundary) {
  auto* s = new SESpace;
  s->SetUsage(usage);
  s->SetBoundary(boundary);
  st.AddSpace(s);
  return s;
}

TEST(StoreySpaceQueries, hit_space_strictly_inside) {
  SEBuilding b;
  SEStorey* st = AddStorey(b, 1);
  EXPECT_EQ(st->HitSpace(XPoint(1, 1)), nullptr);
  SESpace* a = AddRoom(*st, "卧室", SpaceRect(0, 0, 4, 3));
  SESpace* c = AddRoom(*st, "厨房", SpaceRect(4, 0, 2, 3));
  struct Case {
    XPoint p;
    SESpace* hit;
  };
  const Case cases[] = {
      {XPoint(1, 1), a},     {XPoint(1, 1, 500), a}, {XPoint(5, 2), c},  {XPoint(4, 1), nullptr},
      {XPoint(0, 0), nullptr}, {XPoint(7, 1), nullptr}, {XPoint(-1, 1), nullptr},
  };
  for (const Case& k : cases)
    EXPECT_EQ(st->HitSpace(k.p), k.hit) << k.p.x << "," << k.p.y << "," << k.p.z;
}

TEST(StoreySpaceQueries, usages_once_with_summed_areas) {
  SEBuilding b;
  SEStorey* st = AddStorey(b, 1);
  AddRoom(*st, "卧室", SpaceRect(0, 0, 4, 3));
  AddRoom(*st, "厨房", SpaceRect(4, 0, 2, 3));
  AddRoom(*st, "卧室", SpaceRect(0, 3, 2, 2));
  AddRoom(*st, "", SpaceRect(0, 5, 1, 1));

  XStringList usages;
  XList<double> areas(1);
  st->GetSpaceUsages(usages, areas);
  ASSERT_EQ(usages.Length(), 3);
  ASSERT_EQ(areas.Length(), 3);
  EXPECT_EQ(std::string(usages[0]), "卧室");
  EXPECT_EQ(std::string(usages[1]), "厨房");
  EXPECT_EQ(std::string(usages[2]), "");
  EXPECT_DOUBLE_EQ(areas[0], 16.0);
  EXPECT_DOUBLE_EQ(areas[1], 6.0);
  EXPECT_DOUBLE_EQ(areas[2], 1.0);

  // A usage list filled before and an empty area list: the areas go by index, so a known name adds
  // only once the area list reaches its index (the first bedroom adds nothing, the second lands on
  // the kitchen's entry), and nothing is read or written beyond either list.
  XStringList known;
  known.Append("卧室");
  XList<double> areas2(1);
  st->GetSpaceUsages(known, areas2);
  ASSERT_EQ(known.Length(), 3);
  ASSERT_EQ(areas2.Length(), 2);
  EXPECT_DOUBLE_EQ(areas2[0], 6.0 + 4.0);
  EXPECT_DOUBLE_EQ(areas2[1], 1.0);

  XStringList only;
  st->GetSpaceUsages(only);
  EXPECT_EQ(only.Length(), 3);
}

} // namespace
