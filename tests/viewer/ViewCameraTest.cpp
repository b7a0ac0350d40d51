// Camera steps of the 3D view: the drag dead zone, orbit refused along up, the wheel in both
// projections, the arrow keys with their modifiers and Home; each against values computed here.
#include "camera/CViewCamera.h"
#include "camera/ViewSteps.h"

#include "cad/AcDbDatabase.h"
#include "draftkernel/SGlobalSetting.h"
#include "draftkernel/TDbConfig.h"

#include "ui/UiDefs.h"

#include "support/ScopedGlobals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr unsigned kHome = 0x24;

void ExpectPoint(const AcGePoint3d& p, double x, double y, double z, const char* what) {
  EXPECT_NEAR(p.x, x, 1e-9) << what;
  EXPECT_NEAR(p.y, y, 1e-9) << what;
  EXPECT_NEAR(p.z, z, 1e-9) << what;
}

} // namespace

TEST(ViewCamera, slow_drags_pan_in_ten_pixel_steps_from_where_the_last_step_was_applied) {
  CViewCamera cam;
  cam.SetPerspective(false);
  cam.m_unitsPerPixel = 0.5;
  cam.BeginDrag(100, 100);
  // Moves of 3 pixels each: nothing until the mouse is 10 pixels from the start.
  EXPECT_FALSE(cam.PanStep(103, 100, 200));
  EXPECT_FALSE(cam.PanStep(106, 100, 200));
  EXPECT_FALSE(cam.PanStep(109, 100, 200));
  EXPECT_TRUE(cam.m_viewMatrix.isEqualTo(AcGeMatrix3d::kIdentity));
  EXPECT_TRUE(cam.PanStep(112, 100, 200));
  // d = (last x - x, y - last y) = (-12, 0): translation (+12 * 0.5, 0).
  EXPECT_NEAR(cam.m_viewMatrix(0, 3), 6.0, 1e-12);
  EXPECT_NEAR(cam.m_viewMatrix(1, 3), 0.0, 1e-12);
  // The reference moved to 112: a further 9 pixels do nothing, 10 pixels down apply.
  EXPECT_FALSE(cam.PanStep(121, 100, 200));
  EXPECT_TRUE(cam.PanStep(112, 110, 200));
  EXPECT_NEAR(cam.m_viewMatrix(1, 3), -5.0, 1e-12);

  // A variant without pan dead zone applies every move, while its orbit still waits 10 pixels.
  CViewCamera field(CViewCameraOptions{0, false});
  field.BeginDrag(10, 10);
  EXPECT_TRUE(field.PanStep(11, 10, 100));
  EXPECT_TRUE(field.PanStep(11, 11, 100));
  field.SetHome(AcGePoint3d(10, 0, 0), AcGePoint3d(0, 0, 0));
  field.BeginDrag(10, 10);
  EXPECT_FALSE(field.OrbitStep(19, 10, 100, 100));
  EXPECT_TRUE(field.OrbitStep(20, 10, 100, 100));
}

TEST(ViewCamera, a_camera_list_navigates_its_current_view_and_switches_all_projections) {
  CViewCameraList list(CViewCameraOptions{0, false});
  ASSERT_EQ(list.m_views.size(), 1u);
  EXPECT_FALSE(list.m_views[0].m_perspective) << "the field view starts orthographic";
  list.Add();
  list.m_current = 1;
  EXPECT_EQ(list.Current(), &list.m_views[1]);
  list.m_current = 2;
  EXPECT_EQ(list.Current(), nullptr) << "an index beyond the list switches navigation off";
  list.m_current = -1;
  EXPECT_EQ(list.Current(), nullptr);
  for (CViewCamera& v : list.m_views) {
    v.m_viewScale = 3;
    v.m_viewMatrix = AcGeMatrix3d::translation(AcGeVector3d(1, 2, 3));
  }
  list.SetPerspective(true);
  for (const CViewCamera& v : list.m_views) {
    EXPECT_TRUE(v.m_perspective);
    EXPECT_EQ(v.m_viewScale, 1.0);
    EXPECT_TRUE(v.m_viewMatrix.isEqualTo(AcGeMatrix3d::kIdentity));
  }
  EXPECT_TRUE(list.Add().m_perspective) << "a view added later takes the list's projection";
}

TEST(ViewCamera, a_perspective_pan_keeps_the_distance_and_moves_the_target_in_the_view_plane) {
  CViewCamera cam;
  cam.SetHome(AcGePoint3d(0, -10, 0), AcGePoint3d(0, 0, 0));
  cam.BeginDrag(0, 0);
  ASSERT_TRUE(cam.PanStep(0, 20, 100));
  // m = d * u / h = (0, 20 * 10 / 100) = (0, 2) in the view plane; the target moves by that in the
  // plane normal to the view direction, the eye stays 10 away.
  const AcGeVector3d n(0, -1, 0);
  EXPECT_NEAR((cam.m_target - AcGePoint3d(0, 0, 0)).dotProduct(n), 0.0, 1e-9);
  EXPECT_NEAR((cam.m_target - AcGePoint3d(0, 0, 0)).length(), 2.0, 1e-9);
  EXPECT_NEAR(cam.m_eye.distanceTo(cam.m_target), 10.0, 1e-9);
}

TEST(ViewCamera, orbit_waits_for_the_dead_zone_and_is_refused_when_looking_along_up) {
  CViewCamera cam;
  cam.SetHome(AcGePoint3d(10, 0, 0), AcGePoint3d(0, 0, 0));
  cam.BeginDrag(50, 50);
  EXPECT_FALSE(cam.OrbitStep(59, 55, 100, 100));
  ASSERT_TRUE(cam.OrbitStep(50, 60, 100, 100)); // dy = 10 of 100: pitch = -pi/20
  // Eye rotated about the target by pi/20 in the vertical plane, distance kept.
  EXPECT_NEAR(cam.m_eye.distanceTo(cam.m_target), 10.0, 1e-9);
  EXPECT_NEAR(std::fabs(cam.m_eye.z), 10 * std::sin(std::numbers::pi / 20), 1e-9);
  EXPECT_NEAR(cam.m_eye.y, 0.0, 1e-9);

  // Looking straight down: the projection of up onto the view plane vanishes.
  for (double z : {10.0, -10.0}) {
    CViewCamera down;
    down.SetHome(AcGePoint3d(0, 0, z), AcGePoint3d(0, 0, 0));
    down.BeginDrag(0, 0);
    EXPECT_FALSE(down.OrbitStep(40, 40, 100, 100)) << z;
    ExpectPoint(down.m_eye, 0, 0, z, "eye unchanged");
  }
}

TEST(ViewCamera, the_wheel_moves_the_eye_by_a_twentieth_and_backward_at_least_five_centimetres) {
  struct Case { double dist; bool forward; double expectedDist; } cases[] = {
      {20.0, true, 19.0},    // 20 - 20/20
      {20.0, false, 21.0},   // 20 + 20/20
      {0.4, true, 0.38},     // never passes the target
      {0.4, false, 0.45},    // 0.4/20 = 0.02 < 0.05
      {1.0, false, 1.05},    // exactly 0.05
  };
  for (const auto& c : cases) {
    CViewCamera cam;
    cam.SetHome(AcGePoint3d(0, -c.dist, 0), AcGePoint3d(0, 0, 0));
    cam.Wheel(c.forward);
    EXPECT_NEAR(cam.m_eye.distanceTo(cam.m_target), c.expectedDist, 1e-12) << c.dist << " " << c.forward;
    EXPECT_NEAR(cam.m_eye.x, 0, 1e-12);
  }
}

TEST(ViewCamera, the_plan_wheel_zooms_about_the_view_centre) {
  CViewCamera cam;
  cam.SetPerspective(false);
  cam.m_eye = AcGePoint3d(7, 3, 0); // the view centre
  cam.m_viewMatrix = AcGeMatrix3d::translation(AcGeVector3d(2, -1, 0));
  cam.Wheel(true);
  cam.Wheel(true);
  cam.Wheel(false);
  EXPECT_NEAR(cam.m_viewScale, 1.1 * 1.1 * 0.9, 1e-12);
  // The model point shown at the centre before is shown there still: (7,3) - (2,-1) = (5,4).
  const AcGePoint3d shown = cam.m_viewMatrix * AcGePoint3d(5, 4, 0);
  ExpectPoint(shown, 7, 3, 0, "centre stays");
  EXPECT_NEAR(cam.m_viewMatrix(0, 0), 1.1 * 1.1 * 0.9, 1e-12);
}

TEST(ViewCamera, arrow_keys_walk_turn_raise_and_tilt_by_their_modifiers_and_home_goes_back) {
  const double t = CViewCamera::kDefaultTurnStep;
  // Eye at the origin looking along +x at (10, 0, 0); walk step 1000 mm = 1 m.
  struct Case {
    unsigned vk; int repeat; bool shift, ctrl;
    AcGePoint3d eye, target;
    const char* what;
  } cases[] = {
      {VK_UP, 1, false, false, {1, 0, 0}, {11, 0, 0}, "walk forward"},
      {VK_DOWN, 3, false, false, {-3, 0, 0}, {7, 0, 0}, "walk back three"},
      {VK_LEFT, 2, false, false, {0, 2, 0}, {10, 2, 0}, "step left two"},
      {VK_RIGHT, 1, false, false, {0, -1, 0}, {10, -1, 0}, "step right"},
      {VK_UP, 2, false, true, {0, 0, 2}, {10, 0, 2}, "Ctrl raises"},
      {VK_DOWN, 1, true, true, {0, 0, -1}, {10, 0, -1}, "Ctrl+Shift lowers"},
      {VK_LEFT, 2, true, false, {0, 0, 0}, {10 * std::cos(2 * t), 10 * std::sin(2 * t), 0}, "Shift turns"},
      {VK_RIGHT, 1, false, true, {0, 0, 0}, {0, -10, 0}, "Ctrl turns a right angle"},
      {VK_LEFT, 1, true, true, {0, 0, 0}, {0, 10, 0}, "Ctrl+Shift turns a right angle"},
      {VK_UP, 1, true, false, {0, 0, 0}, {10, 0, 10 * std::tan(t)}, "Shift tilts up"},
  };
  for (const auto& c : cases) {
    CViewCamera cam;
    cam.SetHome(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    ASSERT_TRUE(cam.Key(c.vk, c.repeat, c.shift, c.ctrl)) << c.what;
    ExpectPoint(cam.m_eye, c.eye.x, c.eye.y, c.eye.z, c.what);
    ExpectPoint(cam.m_target, c.target.x, c.target.y, c.target.z, c.what);
    ASSERT_TRUE(cam.Key(kHome, 1, false, false));
    ExpectPoint(cam.m_eye, 0, 0, 0, "home eye");
    ExpectPoint(cam.m_target, 10, 0, 0, "home target");
  }
  CViewCamera cam;
  EXPECT_FALSE(cam.Key('A', 1, false, false));
}

TEST(ViewCamera, the_plan_fit_widens_the_extents_to_the_window_aspect) {
  CViewCamera cam;
  cam.SetPerspective(false);
  // Extents 30 x 10, plus 10: 40 x 20 into 200 x 200 pixels: the height grows to 40.
  cam.FitOrtho(200, 200, AcGePoint3d(0, 0, 0), AcGePoint3d(30, 10, 5));
  ExpectPoint(AcGePoint3d(cam.m_eye.x, cam.m_eye.y, 0), 15, 5, 0, "centre");
  EXPECT_NEAR(cam.m_target.x, 40, 1e-12);
  EXPECT_NEAR(cam.m_target.y, 40, 1e-12);
  EXPECT_NEAR(cam.m_unitsPerPixel, 0.2, 1e-12);
  // A wide window: the width grows.
  cam.FitOrtho(400, 100, AcGePoint3d(0, 0, 0), AcGePoint3d(30, 10, 5));
  EXPECT_NEAR(cam.m_target.x, 80, 1e-12);
  EXPECT_NEAR(cam.m_target.y, 20, 1e-12);
}

TEST(ViewCamera, walk_steps_come_from_the_drawing_else_the_defaults_hold) {
  CViewCamera cam;
  AcDbDatabase none;
  EXPECT_FALSE(LoadWalkSteps(cam, &none));
  EXPECT_EQ(cam.m_walkStep, CViewCamera::kDefaultWalkStep);
  EXPECT_EQ(cam.m_turnStep, CViewCamera::kDefaultTurnStep);
  AcDbDatabase db;
  ASSERT_TRUE(AddDwgGlobal(&db));
  {
    std::unique_ptr<TDbConfig> cfg = GetDwgGlobal(&db, 1);
    ASSERT_TRUE(cfg && cfg->SetWalkDistance(250));
  }
  ASSERT_TRUE(LoadWalkSteps(cam, &db));
  EXPECT_EQ(cam.m_walkStep, 250);
  EXPECT_EQ(cam.m_turnStep, CViewCamera::kDefaultTurnStep) << "no angle kept: the default stays";
  cam.SetHome(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
  ASSERT_TRUE(cam.Key(VK_UP, 2, false, false));
  EXPECT_NEAR(cam.m_eye.x, 0.5, 1e-12) << "two presses of 250 mm";
}

TEST(ViewCamera, walk_steps_of_the_global_settings_hold_where_the_drawing_keeps_none) {
  ScopedValue<SGlobalSetting> keep(archSet);
  archSet.m_dWalkStep = 400;
  archSet.m_dTurnStep = std::numbers::pi / 36; // 5 degrees written as 5 in the settings file
  CViewCamera cam;
  AcDbDatabase none;
  EXPECT_FALSE(LoadWalkSteps(cam, &none));
  EXPECT_EQ(cam.m_walkStep, 400);
  EXPECT_DOUBLE_EQ(cam.m_turnStep, std::numbers::pi / 36);
  AcDbDatabase db;
  ASSERT_TRUE(AddDwgGlobal(&db));
  {
    std::unique_ptr<TDbConfig> cfg = GetDwgGlobal(&db, 1);
    ASSERT_TRUE(cfg && cfg->SetWalkDistance(250));
  }
  CViewCamera drawn;
  EXPECT_TRUE(LoadWalkSteps(drawn, &db));
  EXPECT_EQ(drawn.m_walkStep, 250) << "the drawing's own distance first";
  EXPECT_DOUBLE_EQ(drawn.m_turnStep, std::numbers::pi / 36) << "no angle in the drawing: the settings' one";
}
