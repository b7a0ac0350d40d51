// CadGuardsTest.cpp - scoped system variables, world coordinate system and plan view guards, checked
// by the host commands they issue and the state they leave.
#include "foundation/CAutoSysVar.h"
#include "foundation/XTempView.h"
#include "foundation/XTempWCS.h"
#include "foundation/XTempZoomWindowEx.h"

#include "draftkernel/XPoly2D.h"

#include "platform/cad/EdTestScript.h"

#include "cad/AcApDocManager.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcutResbuf.h"
#include "cad/EdCommandLine.h"
#include "cad/EdViewState.h"

#include <gtest/gtest.h>

namespace {

using Args = std::vector<std::string>;

class CadGuardsTest : public ::testing::Test {
protected:
  void SetUp() override {
    acDocManager->closeAll();
    acDocManager->newDocument(); // a fresh drawing: no view or system left by another test
    ASSERT_NE(curDoc(), nullptr);
  }
  void TearDown() override { acDocManager->closeAll(); }
  static EdViewState& View() { return curDoc()->viewState(); }

  // A user system turned a quarter about z (a plan view stays a plan view in it) and/or a view from
  // the south-east above; VIEWDIR follows as the host keeps it.
  static void SetState(bool userSystem, bool tiltedView) {
    EdViewState& v = View();
    v.setWorldUcs();
    if (userSystem) {
      ASSERT_TRUE(v.setUcs(AcGePoint3d(100, 0, 0), AcGeVector3d(0, 1, 0), AcGeVector3d(-1, 0, 0)));
    }
    ASSERT_TRUE(v.setViewDirection(tiltedView ? AcGeVector3d(1, -1, 1) : AcGeVector3d::kZAxis));
    AcGeVector3d dir = v.view().direction;
    dir.transformBy(v.worldToUcs());
    resbuf rb{};
    rb.restype = RT3DPOINT;
    rb.resval.rpoint[0] = dir.x;
    rb.resval.rpoint[1] = dir.y;
    rb.resval.rpoint[2] = dir.z;
    ASSERT_EQ(acedSetVar("VIEWDIR", &rb), RTNORM);
    EdClearCommandLog();
  }
  static std::vector<Args> Commands() {
    std::vector<Args> out;
    for (const EdCommandRecord& r : EdCommandLog())
      out.push_back(r.args);
    EdClearCommandLog();
    return out;
  }
  static int IntVar(const char* name) {
    int value = -1;
    EXPECT_TRUE(GetIntSysVar(name, value)) << name;
    return value;
  }

  EdTestScript m_script{""};
};

TEST_F(CadGuardsTest, world_system_with_plan_view_issues_no_command) {
  SetState(false, false);
  {
    XTempWCS guard;
    EXPECT_TRUE(Commands().empty());
  }
  EXPECT_TRUE(Commands().empty());
}

TEST_F(CadGuardsTest, user_system_is_saved_switched_and_restored) {
  SetState(true, false);
  {
    XTempWCS guard;
    EXPECT_EQ(Commands(), (std::vector<Args>{{".UCS", "S", "_S_UCS_1"}, {".UCS", "W"}}));
    EXPECT_TRUE(View().isWorldUcs());
  }
  EXPECT_EQ(Commands(), (std::vector<Args>{{".UCS", "R", "_S_UCS_1"}, {".UCS", "D", "_S_UCS_1"}}));
  EXPECT_FALSE(View().isWorldUcs());
  EXPECT_DOUBLE_EQ(View().ucs().origin.x, 100);
  EXPECT_FALSE(View().hasUcs("_S_UCS_1"));
}

TEST_F(CadGuardsTest, tilted_view_is_saved_switched_to_plan_and_restored) {
  SetState(false, true);
  {
    XTempWCS guard;
    EXPECT_EQ(Commands(), (std::vector<Args>{{"-VIEW", "S", "_S_VIEW_1"}, {".PLAN", "W"}}));
    EXPECT_DOUBLE_EQ(View().view().direction.z, 1.0);
  }
  EXPECT_EQ(Commands(), (std::vector<Args>{{"-VIEW", "R", "_S_VIEW_1"}, {"-VIEW", "D", "_S_VIEW_1"}}));
  EXPECT_GT(View().view().direction.x, 0.5);
  EXPECT_FALSE(View().hasView("_S_VIEW_1"));
}

TEST_F(CadGuardsTest, both_saved_restore_the_view_before_the_system_and_names_avoid_saved_ones) {
  SetState(true, true);
  View().saveUcs("_S_UCS_1"); // a name already taken: the guard takes the next free one
  {
    XTempWCS guard;
    EXPECT_EQ(guard.ucsName(), "_S_UCS_2");
    EXPECT_EQ(Commands(), (std::vector<Args>{{".UCS", "S", "_S_UCS_2"},
                                             {".UCS", "W"},
                                             {"-VIEW", "S", "_S_VIEW_1"},
                                             {".PLAN", "W"}}));
  }
  EXPECT_EQ(Commands(), (std::vector<Args>{{"-VIEW", "R", "_S_VIEW_1"},
                                           {"-VIEW", "D", "_S_VIEW_1"},
                                           {".UCS", "R", "_S_UCS_2"},
                                           {".UCS", "D", "_S_UCS_2"}}));
  EXPECT_TRUE(View().hasUcs("_S_UCS_1"));
}

TEST_F(CadGuardsTest, scoped_system_variable_puts_the_former_value_back) {
  for (int former : {1, 0}) {
    ASSERT_EQ(SetIntSysVar("CMDECHO", former), RTNORM);
    {
      CAutoSysVar echo("CMDECHO", 0);
      EXPECT_EQ(IntVar("CMDECHO"), 0);
    }
    EXPECT_EQ(IntVar("CMDECHO"), former);
  }
  EXPECT_NE(SetIntSysVar("NO_SUCH_VARIABLE", 1), RTNORM);
  int value = 0;
  EXPECT_FALSE(GetIntSysVar("NO_SUCH_VARIABLE", value));
  EXPECT_FALSE(GetIntSysVar("VIEWDIR", value)) << "a point is not an integer";
}

TEST_F(CadGuardsTest, plan_view_guard_in_the_world_system_saves_and_plans_only) {
  SetState(false, true);
  const int expert = IntVar("EXPERT");
  {
    XTempView guard;
    EXPECT_EQ(Commands(), (std::vector<Args>{{"-VIEW", "S", "_QEL_BVIEW"}, {".PLAN", "W"}}));
    EXPECT_EQ(IntVar("EXPERT"), expert) << "EXPERT is set only while the constructor runs";
  }
  EXPECT_EQ(Commands(), (std::vector<Args>{{"-VIEW", "R", "_QEL_BVIEW"}}));
  EXPECT_GT(View().view().direction.x, 0.5);
  EXPECT_TRUE(View().hasView("_QEL_BVIEW")) << "the saved view stays in the drawing";
}

TEST_F(CadGuardsTest, plan_view_guard_sets_the_world_system_quietly_and_reuses_its_name) {
  SetState(true, false);
  const int echo = IntVar("CMDECHO");
  {
    XTempView guard;
    EXPECT_EQ(Commands(), (std::vector<Args>{{"-VIEW", "S", "_QEL_BVIEW"}, {".PLAN", "W"}, {"UCS", ""}}));
    EXPECT_TRUE(View().isWorldUcs());
    EXPECT_EQ(IntVar("CMDECHO"), echo);
  }
  Commands();
  EXPECT_TRUE(View().isWorldUcs()) << "the user system is not set back";
  // A second guard saves over the same name.
  SetState(false, true);
  {
    XTempView guard;
    EXPECT_EQ(Commands()[0], (Args{"-VIEW", "S", "_QEL_BVIEW"}));
  }
  EXPECT_GT(View().view().direction.x, 0.5) << "the second save replaced the first view";
}

// A plan view showing the square from (-500, -500) to (500, 500) mm.
void ShowCentreSquare() {
  curDoc()->viewState().zoomCentre(AcGePoint3d(0, 0, 0), 1000);
  EdClearCommandLog();
}

XPoly2D Square(double x0, double y0, double side) {
  XPoly2D p;
  p.AppendNode(XPoint(x0, y0));
  p.AppendNode(XPoint(x0 + side, y0));
  p.AppendNode(XPoint(x0 + side, y0 + side));
  p.AppendNode(XPoint(x0, y0 + side));
  p.SetClosed(true);
  return p;
}

TEST_F(CadGuardsTest, zoom_guard_shows_a_polygon_out_of_view_and_zooms_back) {
  SetState(false, false);
  ShowCentreSquare();
  {
    XTempZoomWindowEx guard(Square(2000, 2000, 1000));
    ASSERT_EQ(Commands().size(), 1u);
    EXPECT_DOUBLE_EQ(View().view().centre.x, 2500);
    EXPECT_TRUE(guard.willRestore());
  }
  const auto after = Commands();
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0][0], "ZOOM");
  EXPECT_NEAR(View().view().centre.x, 0, 1e-9);
  EXPECT_NEAR(View().view().height, 1000, 1e-9);
}

TEST_F(CadGuardsTest, zoom_guard_leaves_a_visible_polygon_and_skips_one_it_cannot_show) {
  SetState(false, false);
  ShowCentreSquare();
  {
    XTempZoomWindowEx guard(Square(-100, -100, 200));
    EXPECT_TRUE(Commands().empty()) << "already in view";
  }
  EXPECT_EQ(Commands().size(), 1u) << "zooms back after a successful call";
  {
    XTempZoomWindowEx guard{XPoly2D()}; // no extents to show
    EXPECT_FALSE(guard.willRestore());
  }
  EXPECT_TRUE(Commands().empty()) << "no zoom back after a failed call";
}

TEST_F(CadGuardsTest, zoom_guard_of_two_points_and_of_nothing_always_zoom_back) {
  SetState(false, false);
  ShowCentreSquare();
  {
    XTempZoomWindowEx guard(XPoint(5000, 0), XPoint(4000, 1000));
    EXPECT_DOUBLE_EQ(View().view().centre.x, 4500);
  }
  EXPECT_NEAR(View().view().centre.x, 0, 1e-9);
  Commands();
  {
    XTempZoomWindowEx guard;
    EXPECT_TRUE(Commands().empty());
  }
  EXPECT_EQ(Commands().size(), 1u);
  EXPECT_NEAR(View().view().height, 1000, 1e-9);
}

} // namespace
