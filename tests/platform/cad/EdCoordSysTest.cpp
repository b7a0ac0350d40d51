// EdCoordSysTest.cpp - conversions between world, user, display and entity coordinates.
#include "cad/EdCoordSys.h"
#include "cad/EdViewState.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kTol = 1e-9;

void ExpectXyz(const double p[3], double x, double y, double z, const char* what) {
  EXPECT_NEAR(p[0], x, kTol) << what;
  EXPECT_NEAR(p[1], y, kTol) << what;
  EXPECT_NEAR(p[2], z, kTol) << what;
}

struct EcsCase {
  double n[3];
  double in[3];  // entity coordinates
  double out[3]; // world coordinates
  const char* what;
};

// The arbitrary-axis rule as the drawing exchange format defines it: for a normal within 1/64 of the
// z axis the entity x axis is Wy x N, otherwise Wz x N.
TEST(EdCoordSys, entity_systems_follow_the_arbitrary_axis_rule) {
  const double s = std::sqrt(0.5);
  const EcsCase cases[] = {
      {{0, 0, 1}, {1, 2, 3}, {1, 2, 3}, "z normal: the world itself"},
      {{0, 0, -1}, {1, 2, 3}, {-1, 2, -3}, "flipped z: x = Wy x N = -x"},
      {{1, 0, 0}, {1, 0, 0}, {0, 1, 0}, "x normal: Ax = Wz x N = +y"},
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, "x normal: Ay = N x Ax = +z"},
      {{0, 1, 0}, {1, 0, 0}, {-1, 0, 0}, "y normal: Ax = Wz x Wy = -x"},
      {{0, -1, 0}, {0, 0, 2}, {0, -2, 0}, "negative y normal"},
      {{1, 1, 0}, {1, 0, 0}, {-s, s, 0}, "diagonal normal"},
      // Just inside 1/64: still the near-z branch (Ax = Wy x N).
      {{0.015, 0, 1}, {0, 0, 0}, {0, 0, 0}, "near z keeps the origin"},
  };
  EdViewState view;
  for (const EcsCase& c : cases) {
    double w[3];
    ASSERT_TRUE(EdTransform(view, c.in, EdCoordSys::Entity({c.n[0], c.n[1], c.n[2]}), EdCoordSys::World(), false, w));
    ExpectXyz(w, c.out[0], c.out[1], c.out[2], c.what);
    double back[3];
    ASSERT_TRUE(EdTransform(view, w, EdCoordSys::World(), EdCoordSys::Entity({c.n[0], c.n[1], c.n[2]}), false, back));
    ExpectXyz(back, c.in[0], c.in[1], c.in[2], c.what);
  }
}

TEST(EdCoordSys, near_z_boundary_picks_the_branch_by_one_sixty_fourth) {
  EdViewState view;
  const double in[3] = {1, 0, 0};
  double a[3], b[3];
  // |Nx| of the unit normal just below and just above 1/64 switch between Wy x N and Wz x N.
  ASSERT_TRUE(EdTransform(view, in, EdCoordSys::Entity({0.98 / 64, 0, 1}), EdCoordSys::World(), false, a));
  ASSERT_TRUE(EdTransform(view, in, EdCoordSys::Entity({1.02 / 64, 0, 1}), EdCoordSys::World(), false, b));
  EXPECT_GT(a[0], 0.99) << "Wy x N is close to +x";
  EXPECT_NEAR(b[0], 0.0, 1e-3) << "Wz x N is close to +y";
  EXPECT_GT(b[1], 0.99);
}

TEST(EdCoordSys, user_system_moves_points_but_not_displacements) {
  EdViewState view;
  // Origin (100, 50, 0), x along world y, y along world -x (turned 90 degrees).
  ASSERT_TRUE(view.setUcs({100, 50, 0}, {0, 1, 0}, {-1, 0, 0}));
  const double p[3] = {10, 0, 5};
  double w[3];
  ASSERT_TRUE(EdTransform(view, p, EdCoordSys::User(), EdCoordSys::World(), false, w));
  ExpectXyz(w, 100, 60, 5, "point");
  ASSERT_TRUE(EdTransform(view, p, EdCoordSys::User(), EdCoordSys::World(), true, w));
  ExpectXyz(w, 0, 10, 5, "displacement");
}

TEST(EdCoordSys, display_system_of_a_plan_view_is_the_world_and_a_zero_normal_is_refused) {
  EdViewState view;
  view.planView(true);
  const double p[3] = {3, 4, 5};
  double d[3];
  ASSERT_TRUE(EdTransform(view, p, EdCoordSys::World(), EdCoordSys::Display(), false, d));
  ExpectXyz(d, 3, 4, 5, "plan view");
  EXPECT_FALSE(EdTransform(view, p, EdCoordSys::Entity({0, 0, 0}), EdCoordSys::World(), false, d));
}

TEST(EdViewState, named_systems_and_views_ignore_case_and_refuse_bad_axes) {
  EdViewState v;
  EXPECT_FALSE(v.setUcs({0, 0, 0}, {1, 0, 0}, {2, 0, 0})) << "parallel axes";
  EXPECT_TRUE(v.isWorldUcs());
  ASSERT_TRUE(v.setUcs({1, 2, 3}, {1, 0, 0}, {1, 1, 0})) << "y is made perpendicular";
  EXPECT_TRUE(v.ucs().yAxis.isEqualTo(AcGeVector3d(0, 1, 0)));
  v.saveUcs("Storey");
  v.setWorldUcs();
  EXPECT_TRUE(v.restoreUcs("STOREY"));
  EXPECT_FALSE(v.isWorldUcs());
  EXPECT_FALSE(v.restoreUcs("other"));
  EXPECT_TRUE(v.deleteUcs("storey"));
  EXPECT_FALSE(v.hasUcs("Storey"));
}

} // namespace

#include "cad/AcApDocManager.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcutResbuf.h"
#include "cad/EdCommandLine.h"

namespace {

TEST(AcedTrans, systems_named_by_result_buffers) {
  acDocManager->closeAll();
  AcApDocument* doc = acDocManager->newDocument();
  ASSERT_TRUE(doc->viewState().setUcs({100, 0, 0}, {1, 0, 0}, {0, 1, 0}));
  resbuf* world = acutBuildList(RTSHORT, 0, 0);
  resbuf* user = acutBuildList(RTLONG, 1L, 0);
  const double n[3] = {1, 0, 0};
  resbuf* ecs = acutBuildList(RT3DPOINT, n, 0);
  resbuf* bad = acutBuildList(RTSHORT, 7, 0);
  resbuf* text = acutBuildList(RTSTR, "1", 0);
  const double p[3] = {1, 0, 0};
  double r[3] = {9, 9, 9};
  EXPECT_EQ(acedTrans(p, user, world, 0, r), RTNORM);
  EXPECT_DOUBLE_EQ(r[0], 101.0);
  EXPECT_EQ(acedTrans(p, user, world, 1, r), RTNORM) << "a displacement keeps no origin";
  EXPECT_DOUBLE_EQ(r[0], 1.0);
  EXPECT_EQ(acedTrans(p, ecs, world, 0, r), RTNORM);
  EXPECT_NEAR(r[1], 1.0, 1e-12) << "entity x of normal +x is world +y";
  r[0] = r[1] = r[2] = 9;
  EXPECT_EQ(acedTrans(p, bad, world, 0, r), RTERROR);
  EXPECT_EQ(acedTrans(p, text, world, 0, r), RTERROR);
  EXPECT_EQ(r[0], 9.0) << "a refused conversion leaves the result alone";
  for (resbuf* rb : {world, user, ecs, bad, text})
    acutRelRb(rb);
  acDocManager->closeAll();
}

TEST(AcedTrans, plan_and_view_keep_the_drawing_view_direction) {
  acDocManager->closeAll();
  AcApDocument* doc = acDocManager->newDocument();
  doc->viewState().setViewDirection({1, 1, 1});
  ASSERT_EQ(acedCommand(RTSTR, "PLAN", RTSTR, "W", RTNONE), RTNORM);
  AcDbResValue v;
  ASSERT_EQ(doc->database()->getSysVar("VIEWDIR", v), Acad::eOk);
  EXPECT_DOUBLE_EQ(v.pointValue()[2], 1.0);
  EXPECT_DOUBLE_EQ(v.pointValue()[0], 0.0);
  acDocManager->closeAll();
}

} // namespace
