// ElementBaseTest.cpp - the element bases: construction values, kinds and keys, exterior test,
// orientation, face geometry, scaling and the counting switches.
#include "model/SEEnclosure.h"

#include "ElementTestUtil.h"
#include "model/ModelModes.h"
#include "model/SEFloor.h"
#include "model/SESpace.h"
#include "model/SEWall.h"
#include "model/SEWindow.h"

#include "core/CoreTestContext.h"
#include "core/records/RecordTestUtil.h"
#include "records/CPrThermoObject.h"
#include "library/TMatStruct.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"
#include "support/ScopedGlobals.h"

#include "draftkernel/Entity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

// A wall whose constructions come from a given working set (null: none).
class LibWall : public SEWall {
public:
  explicit LibWall(TWorkSet* ws) : m_ws(ws) {}
  TWorkSet* GetWorkSet() const override { return m_ws; }

private:
  TWorkSet* m_ws;
};

SESpace MakeSpace(const char* usage, int features = 0) {
  SESpace s;
  s.SetUsage(usage);
  s.SetFeature(features, true);
  return s;
}

// ---- construction values ----

TEST(ElementConstruction, without_construction_every_value_is_its_default) {
  struct Case {
    const char* what;
    TWorkSet* ws;
    SEEnclosure::EnclosureType kind;
  };
  TWorkSet ws; // its library has a group "外墙" but no group "阳台隔墙"
  const Case cases[] = {
      {"no working set", nullptr, SEEnclosure::kExtWall},
      {"group missing from the library", &ws, SEEnclosure::kBalconyAdjWall},
      {"kind without a group key", &ws, SEEnclosure::kNoEnclosureType},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LibWall w(c.ws);
    w.SetEnclosureType(c.kind);
    EXPECT_EQ(w.GetStructureId(), -1);
    EXPECT_EQ(w.GetApplyStructId(), 0);
    EXPECT_EQ(w.GetApplyStruct(), nullptr);
    EXPECT_EQ(w.GetUValue(), 0.0);
    EXPECT_EQ(w.GetDValue(), 0.0);
    EXPECT_EQ(w.GetSelfSC(), 1.0);
    EXPECT_EQ(w.GetGlassSC(), 1.0);
    EXPECT_EQ(w.GetVisTransmit(), 1.0);
    EXPECT_EQ(w.GetRou(), 0.0);
    EXPECT_EQ(w.CalcWeightPerArea(), 0.0);
    EXPECT_EQ(w.GetK_Insulate_HaiNan(Vesk::kSouth), 0.0);
    EXPECT_EQ(w.GetStructName(), "");
  }
}

TEST(ElementConstruction, new_element_takes_the_first_construction_of_its_group) {
  TWorkSet ws;
  LibWall w(&ws);
  w.SetEnclosureType(SEEnclosure::kExtWall);
  ASSERT_NE(ws.m_structLib.IndexStruct(0, "外墙"), nullptr);
  const int first = std::stoi(ws.m_structLib.IndexStruct(0, "外墙")->GetIdText());
  EXPECT_EQ(w.GetApplyStructId(), first);
  // An id the group does not hold is replaced by the default; one it holds is kept.
  w.SetStructId(9999);
  w.ValidateId();
  EXPECT_EQ(w.GetStructureId(), first);
  w.SetStructId(first);
  w.ValidateId();
  EXPECT_EQ(w.GetStructureId(), first);
}

// A group's first construction whose id is not one whole number is no default: the element has no
// construction, never the one its leading digits (or 0) would name.
TEST(ElementConstruction, a_first_construction_without_a_whole_id_is_no_default) {
  for (const char* id : {"abc", "12abc", "1,5", "", "1e400"}) {
    SCOPED_TRACE(id);
    TWorkSet ws;
    TMatStruct* first = ws.m_structLib.IndexStruct(0, "外墙");
    ASSERT_NE(first, nullptr);
    first->SetIdText(id);
    auto* other = new TMatStruct("屋顶十二");
    other->SetIdText("12");
    ASSERT_TRUE(ws.m_structLib.Append(other, "屋顶\\屋顶十二", false));
    ASSERT_EQ(ws.m_structLib.GetStruct(12, nullptr), other);
    LibWall w(&ws);
    w.SetEnclosureType(SEEnclosure::kExtWall);
    EXPECT_EQ(w.GetApplyStructId(), 0);
    EXPECT_EQ(w.GetApplyStruct(), nullptr);
    w.SetStructId(9999);
    w.ValidateId();
    EXPECT_EQ(w.GetStructureId(), 0);
  }
}

TEST(ElementConstruction, shading_coefficients_are_clamped_into_0_to_1) {
  struct Case {
    double stored, expected;
  };
  // Just outside each end, both ends themselves and an inside value.
  const Case cases[] = {{1.3, 1.0}, {-0.2, 0.0}, {1.0, 1.0}, {0.0, 0.0}, {0.45, 0.45}};
  TWorkSet ws;
  TestSettings().workSet = &ws; // the glass SC asks the context for the window make-up
  LibWall w(&ws);
  w.SetEnclosureType(SEEnclosure::kExtWall);
  TMatStruct* st = w.GetApplyStruct();
  ASSERT_NE(st, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    st->SetSC(c.stored);
    EXPECT_DOUBLE_EQ(w.GetSelfSC(), c.expected);
    EXPECT_DOUBLE_EQ(w.GetGlassSC(), c.expected);
  }
}

// ---- set-up from the drawing ----

class ElementFromDrawing : public RecordDrawing {
protected:
  // A face used as a wall (its group is "外墙") carrying a stored construction id.
  AcDbObjectId WallFace(long structId) {
    auto* p = new AcDbPolyline;
    BuildFace(Upright(PlanRect(0, 0, 4000, 3000)), *p);
    const AcDbObjectId id = AddToModelSpace(p, 1, db);
    CPrThermoObject::SetFaceUsageByEntity(id, CPrThermoObject::kWall);
    WithWrite(id, [&](AcDbEntity* e) { tagPrThermoObject::SetStructIDTo(e, structId); });
    return id;
  }
  static std::string HandleOf(AcDbObjectId id) {
    std::string h;
    WithRead(id, [&](AcDbEntity* e) {
      char buf[17] = {};
      e->getAcDbHandle().getIntoAsciiBuffer(buf, sizeof buf);
      h = buf;
    });
    return h;
  }
};

TEST_F(ElementFromDrawing, takes_the_handle_and_the_construction_of_the_enclosure_record) {
  TWorkSet ws;
  TestSettings().workSet = &ws; // the record keeps only ids the library holds for the group
  const long first = std::stol(ws.m_structLib.IndexStruct(0, "外墙")->GetIdText());
  struct Case {
    const char* what;
    long stored;
    int structId;
  };
  const Case cases[] = {{"id of the group", first, static_cast<int>(first)},
                        {"id the library does not hold", 9999, -1},
                        {"no id stored", -1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const AcDbObjectId id = WallFace(c.stored);
    SEWall w;
    w.SetStructId(77); // replaced by what the record says
    EXPECT_EQ(w.InitFrom(id), 1);
    EXPECT_EQ(w.GetHandle(), HandleOf(id));
    EXPECT_EQ(w.GetStructureId(), c.structId);
  }
}

TEST_F(ElementFromDrawing, nothing_is_read_without_an_entity) {
  SEWall w;
  w.SetStructId(77);
  EXPECT_EQ(w.InitFrom(static_cast<const AcDbEntity*>(nullptr)), 0);
  EXPECT_EQ(w.InitFrom(AcDbObjectId()), 0);
  EXPECT_EQ(w.InitFrom(db->layerTableId()), 0); // an object that is not an entity
  EXPECT_TRUE(w.IsEmptyHandle());
  EXPECT_EQ(w.GetStructureId(), 77);
  // An element bound before keeps its binding and reads no record.
  w.SetHandle("1F");
  EXPECT_EQ(w.InitFrom(static_cast<const AcDbEntity*>(nullptr)), 0);
  EXPECT_EQ(w.GetHandle(), "1F");
  EXPECT_EQ(w.GetStructureId(), 77);
}

// ---- group keys ----

TEST(ElementGroupKey, inner_walls_and_slabs_are_keyed_by_their_two_spaces) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  // The default standard asks the cooled bit (feature 8) for air control.
  const SESpace heated = MakeSpace("卧室", SESpace::kCooled);
  const SESpace cold = MakeSpace("储藏");
  const SESpace stair = MakeSpace("楼梯间", SESpace::kCooled);
  const SESpace balc = MakeSpace("封闭阳台");
  SESpace openBasement = MakeSpace("车库");
  openBasement.SetIfOpeningRoom(1);
  struct Case {
    SEEnclosure::EnclosureType kind;
    const SESpace* left;
    const SESpace* right;
    bool showOpeningGround;
    const char* key;
  };
  const Case cases[] = {
      {SEEnclosure::kInnerWall, &heated, nullptr, false, "内墙"},
      {SEEnclosure::kInnerWall, &heated, &stair, false, "户墙"},
      {SEEnclosure::kInnerWall, &heated, &heated, false, "内墙"},
      {SEEnclosure::kInnerWall, &cold, &cold, false, "非控温隔墙"},
      {SEEnclosure::kInnerWall, &heated, &cold, false, "控温与非控温空间隔墙"},
      {SEEnclosure::kPartyWall, &heated, nullptr, false, "户墙"},
      {SEEnclosure::kPartyWall, &stair, &stair, false, "内墙"},
      {SEEnclosure::kPartyWall, &heated, &stair, false, "户墙"},
      {SEEnclosure::kPartyWall, &heated, &heated, false, "分户墙"},
      {SEEnclosure::kFloorSlab, nullptr, &cold, false, "楼板"},
      {SEEnclosure::kFloorSlab, &heated, &heated, false, "楼板"},
      {SEEnclosure::kFloorSlab, &cold, &cold, false, "楼板"},
      {SEEnclosure::kFloorSlab, &balc, &balc, false, "中间层阳台底板"},
      {SEEnclosure::kFloorSlab, &heated, &cold, false, "控温与非控温空间楼板"},
      {SEEnclosure::kFloorSlab, &openBasement, &heated, false, "控温与非控温空间楼板"},
      {SEEnclosure::kFloorSlab, &openBasement, &heated, true, "与室外连通的地下室顶板"},
      {SEEnclosure::kFloorSlab, &cold, &heated, true, "控温与非控温空间楼板"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " kind " + std::to_string(c.kind));
    CVesStdSetting::g_stdSet.SetOtherExtFlag(CVesStdSetting::kShowOpeningGrdTopFlr, c.showOpeningGround);
    SEWall w;
    w.SetEnclosureType(c.kind);
    w.SetLeftSpace(const_cast<SESpace*>(c.left));
    w.SetRightSpace(const_cast<SESpace*>(c.right));
    EXPECT_EQ(w.GetGroupKey(), c.key);
  }
}

TEST(ElementGroupKey, fixed_kinds_and_window_features) {
  struct Case {
    SEEnclosure::EnclosureType kind;
    unsigned features;
    const char* key;
  };
  const Case cases[] = {
      {SEEnclosure::kExtWindow, 0, "外窗"},
      {SEEnclosure::kExtWindow, SEEnclosure::kLouver, "天窗"},
      {SEEnclosure::kExtWindow, SEEnclosure::kLouver | SEEnclosure::kCurtainWall, "幕墙"},
      {SEEnclosure::kGableWall, 0, "外墙"},
      {SEEnclosure::kSeismicJointWall, 0, "外墙"},
      {SEEnclosure::kPerimeterRoof, 0, "周边屋顶"}, // no working set: no fire-barrier bands
      {SEEnclosure::kNoEnclosureType, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    SEWindow w;
    w.SetEnclosureType(c.kind);
    w.SetFeature(c.features, true);
    EXPECT_EQ(w.GetGroupKey(), c.key);
  }
}

// ---- exterior test ----

TEST(ElementExterior, balcony_window_is_exterior_as_its_host_wall) {
  SESpace room = MakeSpace("卧室");
  SESpace balc = MakeSpace("封闭阳台");
  struct Case {
    bool hosted;
    SESpace* left;
    SESpace* right;
    bool exterior;
  };
  const Case cases[] = {
      {true, &room, nullptr, true},
      {true, nullptr, &balc, true},
      {true, &room, &balc, false},
      {false, nullptr, nullptr, false}, // no host: nothing to ask
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "hosted " << c.hosted << " left " << c.left << " right " << c.right);
    SEWall wall;
    wall.SetEnclosureType(SEEnclosure::kBalconyAdjWall);
    wall.SetLeftSpace(c.left);
    wall.SetRightSpace(c.right);
    SEWindow win;
    win.SetEnclosureType(SEEnclosure::kClosedBalconyWindow);
    if (c.hosted)
      win.SetHost(&wall);
    EXPECT_EQ(win.IsExterior(), c.exterior);
    EXPECT_EQ(wall.IsExterior(), c.left == nullptr || c.right == nullptr);
  }
}

// ---- orientation ----

TEST(ElementOrientation, azimuth_of_upright_faces_and_the_reversed_balcony_partition) {
  SESpace heated = MakeSpace("卧室", SESpace::kHeated);
  SESpace cold = MakeSpace("封闭阳台");
  struct Case {
    const char* what;
    double turn;
    SEEnclosure::EnclosureType kind;
    SESpace* left;
    SESpace* right;
    double azimuth;
  };
  const Case cases[] = {
      {"south", 0, SEEnclosure::kExtWall, &heated, nullptr, 1.5 * std::numbers::pi},
      {"east", std::numbers::pi / 2, SEEnclosure::kExtWall, &heated, nullptr, 0},
      {"north", std::numbers::pi, SEEnclosure::kExtWall, &heated, nullptr, std::numbers::pi / 2},
      {"west", -std::numbers::pi / 2, SEEnclosure::kExtWall, &heated, nullptr, std::numbers::pi},
      // A partition between an unheated left space and a room faces the other way.
      {"partition, unheated left", 0, SEEnclosure::kBalconyAdjWall, &cold, &heated, std::numbers::pi / 2},
      {"partition, heated left", 0, SEEnclosure::kBalconyAdjWall, &heated, &cold, 1.5 * std::numbers::pi},
      {"partition, one side", 0, SEEnclosure::kBalconyAdjWall, &cold, nullptr, 1.5 * std::numbers::pi},
      {"inner wall, unheated left", 0, SEEnclosure::kInnerWall, &cold, &heated, 1.5 * std::numbers::pi},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SEWall w;
    w.SetEnclosureType(c.kind);
    w.SetLeftSpace(c.left);
    w.SetRightSpace(c.right);
    ASSERT_TRUE(SetFace(w, Upright(PlanRect(0, 0, 4, 3), c.turn)));
    EXPECT_NEAR(w.GetAzimuth(), c.azimuth, 1e-9);
  }
}

TEST(ElementOrientation, flat_roof_looks_up_and_a_ground_floor_down_without_angles) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  SESpace below = MakeSpace("卧室");
  SEFloor roof;
  roof.SetDownSpace(&below);
  ASSERT_TRUE(SetFace(roof, PlanRect(0, 0, 5, 4, 3000)));
  EXPECT_EQ(roof.GetEnclosureType(), SEEnclosure::kRoof);
  EXPECT_EQ(roof.GetAzimuth(), 0.0);
  EXPECT_EQ(roof.CalOrientType2(), Vesk::kUp);

  // A ground floor face looking up is still "down": its kind decides before any angle.
  SESpace above = MakeSpace("卧室");
  SEBuilding b;
  SEFloor ground;
  ground.SetStorey(AddStorey(b, 1));
  ground.SetUpSpace(&above);
  ASSERT_TRUE(SetFace(ground, PlanRect(0, 0, 5, 4)));
  ASSERT_EQ(ground.GetEnclosureType(), SEEnclosure::kGroundFloor);
  EXPECT_EQ(ground.CalOrientType2(), Vesk::kDown);
}

TEST(ElementOrientation, orientation_is_computed_once) {
  SEFloor roof;
  SESpace below;
  roof.SetDownSpace(&below);
  ASSERT_TRUE(SetFace(roof, PlanRect(0, 0, 5, 4)));
  roof.SetOrientType(Vesk::kNorth);
  EXPECT_EQ(roof.CalOrientType1(), Vesk::kNorth);
  roof.SetOrientType(Vesk::kOrientUndetermined);
  EXPECT_EQ(roof.CalOrientType1(), Vesk::kUp);
  EXPECT_EQ(roof.GetOrientType(), Vesk::kUp);
}

// ---- face geometry ----

TEST(ElementGeometry, base_area_rectangle_and_strip_tests_in_the_face_plane) {
  struct Case {
    const char* what;
    Face face;
    bool empty;
    double area;
    int rectangle;
    bool strip;
  };
  // Upright faces are measured in their own plane: their plan projection has no area.
  const Case cases[] = {
      {"wall 10 x 3, upright", Upright(PlanRect(0, 0, 10, 3), 0.3), false, 30.0, 1, false},
      {"triangle, upright", Upright(PlanFace({{0, 0}, {4, 0}, {0, 3}})), false, 6.0, 0, false},
      {"strip 5 x 0.05", PlanRect(0, 0, 5, 0.05), false, 0.25, 1, true},
      {"strip 5 x 0.05, upright", Upright(PlanRect(0, 0, 5, 0.05), 1.0), false, 0.25, 1, true},
      {"square 0.05 x 0.05 (no short side)", PlanRect(0, 0, 0.05, 0.05), false, 0.0025, 1, false},
      {"band 5 x 0.1", PlanRect(0, 0, 5, 0.1), false, 0.5, 1, false},
      {"empty element", PlanRect(0, 0, 10, 3), true, 0.0, 1, false},
      {"empty triangle", PlanFace({{0, 0}, {4, 0}, {0, 3}}), true, 0.0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SEWall w;
    ASSERT_TRUE(SetFace(w, c.face));
    w.SetEmpty(c.empty);
    EXPECT_NEAR(w.GetBaseArea(), c.area, 1e-9);
    EXPECT_EQ(w.IsRectangle(), c.rectangle);
    if (!c.empty) {
      EXPECT_EQ(w.IsStrip(0.08), c.strip);
    }
  }
}

TEST(ElementGeometry, strip_limit_argument_is_not_read) {
  SEWall w;
  ASSERT_TRUE(SetFace(w, PlanRect(0, 0, 5, 0.05)));
  for (double limit : {0.0, 0.01, 0.08, 1.0})
    EXPECT_TRUE(w.IsStrip(limit)) << limit;
}

TEST(ElementGeometry, path_volume_down_to_a_plane) {
  // A roof face tilted by 30 degrees about X: its prism to the plane holds plan area times the
  // height of its centroid above the plane.
  const double tilt = std::numbers::pi / 6;
  Face sloped = PlanRect(0, 0, 4, 2);
  sloped.aboutX = tilt;
  sloped.lift = 5;
  const double slopedVolume = (4 * 2 * std::cos(tilt)) * (5 + std::sin(tilt) * 1 - 1);

  Face open = PlanRect(0, 0, 2, 3, 4);
  open.closed = false;
  struct Case {
    const char* what;
    Face face;
    double baseZ;
    double volume;
  };
  const Case cases[] = {
      {"flat 2 x 3 at 4, plane at 1", PlanRect(0, 0, 2, 3, 4), 1.0, 18.0},
      {"tilted 30 degrees", sloped, 1.0, slopedVolume},
      {"open outline", open, 1.0, 0.0},
      {"no outline", Face(), 0.0, 0.0},
      {"upright wall", Upright(PlanRect(0, 0, 4, 3)), 0.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SEFloor f;
    ASSERT_TRUE(SetFace(f, c.face));
    EXPECT_NEAR(f.GetPathVolume(c.baseZ), c.volume, 1e-9);
  }
}

TEST(ElementGeometry, exterior_kinds_scale_about_their_centre) {
  struct Case {
    SEEnclosure::EnclosureType kind;
    bool scaled;
  };
  const Case cases[] = {{SEEnclosure::kExtWall, true}, {SEEnclosure::kGableWall, true},
                        {SEEnclosure::kInnerWall, false}, {SEEnclosure::kBalconyAdjWall, false},
                        {SEEnclosure::kPartyWall, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    SEWall w;
    w.SetEnclosureType(c.kind);
    // An upright wall 4 m wide from x = 10: the centre (12, 0, 1.5) stays.
    ASSERT_TRUE(SetFace(w, Upright(PlanRect(10, 0, 4, 3))));
    w.SetWidth(4.0);
    w.ScaleExtEnclosure(1.1);
    const double f = c.scaled ? 1.1 : 1.0;
    EXPECT_NEAR(w.GetWidth(), 4.0 * f, 1e-6);
    EXPECT_NEAR(w.GetBaseArea(), 12.0 * f * f, 1e-9);
    XPoint centre;
    ASSERT_TRUE(w.GetFaceCentre(centre));
    EXPECT_NEAR(centre.x, 12.0, 1e-9);
    EXPECT_NEAR(centre.y, 0.0, 1e-9);
    EXPECT_NEAR(centre.z, 1.5, 1e-9);
  }
}

// ---- balcony wall filter ----

TEST(ElementBalcFilter, modes_without_a_flagged_wall) {
  SESpace heated = MakeSpace("卧室", SESpace::kHeated);
  SESpace cold = MakeSpace("封闭阳台");
  struct Case {
    int mode;
    SESpace* left;
    SESpace* right;
    int result;
  };
  // The entity is no wall, so it carries no balcony external-wall flag.
  const Case cases[] = {
      {0, &heated, nullptr, 1},  {1, &heated, nullptr, 1},  {2, &heated, nullptr, 0},
      {3, &heated, nullptr, 0},  {3, &heated, &cold, 1},    {3, nullptr, nullptr, 1},
      {4, nullptr, &cold, 0},    {4, &heated, &cold, 1},    {5, &heated, nullptr, 0},
      {6, &heated, nullptr, 1},  {-1, &heated, nullptr, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode);
    CModelModeGuard guard(g_iBalcExtWallMode, c.mode);
    SEWall w;
    w.SetLeftSpace(c.left);
    w.SetRightSpace(c.right);
    EXPECT_EQ(w.JudgeBalcExtWallMode(Entity()), c.result);
  }
}

// ---- spaces ----

TEST(SpaceQuestions, stairs_balconies_and_air_control) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  CCurEnvSetting env;
  TestSettings().env = &env;
  struct Case {
    const char* usage;
    int features;
    int projectType;
    bool stair, nullSpace, closedBalc, closedBalcNoCare, airControl;
  };
  const Case cases[] = {
      {"楼梯间", 0, 1, true, false, false, false, false},
      {"走廊", SESpace::kCooled, 2, true, false, false, false, true},
      {"空房间", 0, 1, true, true, false, false, false},
      {"空房间", 0, 2, false, true, false, false, false},
      {"封闭阳台", 0, 1, false, false, true, true, false},
      {"北侧封闭阳台", 0, 1, false, false, true, true, false},
      {"封闭阳台", SESpace::kHeated, 1, false, false, false, true, false},
      {"卧室", SESpace::kCooled, 1, false, false, false, false, true},
      {"卧室", SESpace::kHeated, 1, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.usage) + " features " + std::to_string(c.features));
    env.SetProjectType(c.projectType);
    const SESpace s = MakeSpace(c.usage, c.features);
    EXPECT_EQ(s.IsStairSpace(), c.stair);
    EXPECT_EQ(s.IsNullSpace(), c.nullSpace);
    EXPECT_EQ(s.IsClosedBalc(), c.closedBalc);
    EXPECT_EQ(s.IsClosedBalcNoCareHeat(), c.closedBalcNoCare);
    EXPECT_EQ(s.IsAirControl(), c.airControl);
  }
}

TEST(SpaceQuestions, window_ratio_filter) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  struct Case {
    const char* usage;
    int flags;
    int closedBalcMode;
    const char* filter;
    bool counts;
  };
  const Case cases[] = {
      {"封闭阳台", 0, 0, "", true},   {"封闭阳台", 4, 0, "", false}, {"封闭阳台", 4, 1, "", true},
      {"空房间", 0, 0, "", true},     {"空房间", 2, 0, "", false},   {"卧室", 6, 0, "", true},
      {"设备间", 0, 0, "设备,库房", false}, {"卧室", 0, 0, "设备,库房", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.usage) + " flags " + std::to_string(c.flags));
    CVesStdSetting::g_stdSet.SetWinRatioFlag(0xFF, 0);
    CVesStdSetting::g_stdSet.SetWinRatioFlag(c.flags, 1);
    CVesStdSetting::g_stdSet.SetWinRatioFilterOut(c.filter);
    CModelModeGuard guard(g_nClosedBalcMode, c.closedBalcMode);
    EXPECT_EQ(SpcIfCalcWinRatio(MakeSpace(c.usage)), c.counts);
  }
}

TEST(SpaceQuestions, exterior_wall_by_orientation) {
  SESpace s;
  SEWall ext, inner;
  ext.SetEnclosureType(SEEnclosure::kGableWall);
  ext.SetOrientType(Vesk::kSouth);
  inner.SetEnclosureType(SEEnclosure::kInnerWall);
  inner.SetOrientType(Vesk::kNorth);
  s.GetWalls().Append(&inner);
  EXPECT_FALSE(s.HasExtWall());
  s.GetWalls().Append(&ext);
  EXPECT_TRUE(s.HasExtWall());
  EXPECT_TRUE(s.HasExtWall(Vesk::kSouth));
  EXPECT_FALSE(s.HasExtWall(Vesk::kNorth));
}

// ---- counting switches ----

int* const kSwitches[] = {&g_nClosedBalcMode, &g_nCalWinMode,      &g_iBayWinAreaMode, &g_iBaySideWinMode,
                          &g_nBayWinSelfMode, &g_iBayWinMode,      &g_iBaySlabMode,    &g_nDepartWallMode,
                          &g_nCalUnHeatSpcTopFlrMode, &g_iStairMode, &g_iAddExtWinKMode, &g_iSpcAreaMode,
                          &g_nSideBayWinOriMode, &g_iBalcExtWallMode};

// Sets the switch under a guard and leaves early or late; answers what it saw inside.
int SeenUnderGuard(int& mode, int value, bool early) {
  CModelModeGuard guard(mode, value);
  const int seen = mode;
  if (early)
    return seen;
  CModelModeGuard inner(mode, value + 1); // nested guards unwind in order
  return seen * 100 + mode;
}

TEST(ModelModes, every_switch_starts_at_rest_and_is_restored_after_its_guard) {
  EXPECT_TRUE(ModelModesAtRest());
  for (int* m : kSwitches) {
    SCOPED_TRACE(m - kSwitches[0]);
    EXPECT_EQ(*m, 0);
    EXPECT_EQ(SeenUnderGuard(*m, 3, true), 3);
    EXPECT_EQ(*m, 0);
    EXPECT_EQ(SeenUnderGuard(*m, 3, false), 304);
    EXPECT_EQ(*m, 0);
    {
      ScopedValue<int> outer(*m, 7); // a caller's own value is kept as well
      EXPECT_EQ(SeenUnderGuard(*m, 1, true), 1);
      EXPECT_EQ(*m, 7);
    }
    try {
      CModelModeGuard guard(*m, 2);
      throw 1;
    } catch (int) {
    }
    EXPECT_EQ(*m, 0);
  }
  EXPECT_TRUE(ModelModesAtRest());
}

TEST(ModelModes, reset_clears_every_switch) {
  std::vector<std::unique_ptr<ScopedValue<int>>> keep;
  for (int* m : kSwitches)
    keep.push_back(std::make_unique<ScopedValue<int>>(*m));
  for (int* m : kSwitches) {
    *m = 5;
    EXPECT_FALSE(ModelModesAtRest());
  }
  ResetModelModes();
  EXPECT_TRUE(ModelModesAtRest());
}

} // namespace
