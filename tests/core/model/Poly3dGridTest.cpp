// Poly3dGridTest.cpp - the plane polygon of a window grid and the grid itself: set-up from
// polylines, circles and 3D faces; cells with their owner, corners, centres and world points; the
// settings' grid size; copies; the radiation records; grids too large to be made.
#include "ElementTestUtil.h"
#include "core/records/RecordTestUtil.h"
#include "support/ScopedGlobals.h"

#include "model/SEPoly3d.h"
#include "model/SEPoly3dWithGrids.h"
#include "model/SERadRes.h"
#include "model/SEWindow.h"

#include "settings/SEExtShadeSetting.h"

#include "base/AdsOut.h"
#include "cad/AcDbCircle.h"
#include "cad/AcDbFace.h"
#include "cad/AcDbLine.h"
#include "cad/AcDbObject.h"
#include "draftkernel/DrawingSpace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <string>

namespace {

constexpr double kPoly3dGridTol = 1e-9;

SEPoly3dWithGrids GridOf(const Face& f) {
  SEPoly3dWithGrids g;
  AcDbPolyline p;
  BuildFace(f, p);
  EXPECT_TRUE(g.InitFromPolyline(p));
  return g;
}

TEST(Poly3dGrid, a_new_polygon_has_no_normal_and_clear_sets_plus_z) {
  SEPoly3d p;
  EXPECT_FALSE(p.IsValid());
  EXPECT_EQ(p.GetNormal().x, 0.0);
  EXPECT_EQ(p.GetNormal().y, 0.0);
  EXPECT_EQ(p.GetNormal().z, 0.0);
  EXPECT_EQ(p.GetElevation(), 0.0);
  AcDbPolyline pl;
  BuildFace(Upright(PlanRect(0, 0, 1, 1, 2.5)), pl);
  ASSERT_TRUE(p.InitFromPolyline(pl));
  EXPECT_NEAR(p.GetNormal().y, -1.0, kPoly3dGridTol);
  EXPECT_DOUBLE_EQ(p.GetElevation(), 2.5);
  p.Clear();
  EXPECT_FALSE(p.IsValid());
  EXPECT_EQ(p.GetNormal().z, 1.0);
  EXPECT_EQ(p.GetElevation(), 0.0);
}

TEST(Poly3dGrid, cells_know_their_grid_corners_and_world_centre) {
  SEPoly3dWithGrids g = GridOf(Upright(PlanRect(0.0, 0.0, 1.0, 1.5, 0.012)));
  ASSERT_EQ(g.BuildGridsWith(0.2), SEGridBuild::kBuilt);
  ASSERT_EQ(g.GetCells().size(), 40u); // 5 x 8: 1.5 / 0.2 = 7.5 rounds up
  // Columns outer, rows inner: the second cell is one row up in the first column.
  const SEGridCell& c = g.GetCells()[1];
  EXPECT_EQ(c.owner, &g);
  EXPECT_NEAR(c.centre.x, 0.1, kPoly3dGridTol);
  EXPECT_NEAR(c.centre.y, 0.1875 * 1.5, kPoly3dGridTol);
  const double x0 = 0.0, y0 = 0.1875, x1 = 0.2, y1 = 0.375;
  const AcGePoint2d expect[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(c.corners[k].x, expect[k].x, kPoly3dGridTol) << k;
    EXPECT_NEAR(c.corners[k].y, expect[k].y, kPoly3dGridTol) << k;
  }
  EXPECT_FLOAT_EQ(c.area, 0.2f * 0.1875f);
  EXPECT_EQ(c.lit, 0.0f);
  // Upright south face: plane x -> world x, plane y -> world z, 0.012 in front (-Y).
  EXPECT_NEAR(c.world.x, 0.1, kPoly3dGridTol);
  EXPECT_NEAR(c.world.y, -0.012, kPoly3dGridTol);
  EXPECT_NEAR(c.world.z, 0.28125, kPoly3dGridTol);
  SEGridCell moved = c;
  moved.world = XPoint(9, 9, 9);
  moved.UpdateWorldPoint();
  EXPECT_NEAR(moved.world.Distance(c.world), 0.0, kPoly3dGridTol);
}

TEST(Poly3dGrid, grid_size_comes_from_the_shading_settings) {
  ScopedValue<SEExtShadeSetting> keep(g_ExtShadeSet);
  struct Case {
    double size;
    size_t cells; // of a 1.0 x 1.5 window
  } cases[] = {{0.2, 40}, {0.5, 6}, {0.3, 15}, {3.0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    g_ExtShadeSet.m_dWinGridSize = c.size;
    SEPoly3dWithGrids g = GridOf(Upright(PlanRect(0.0, 0.0, 1.0, 1.5)));
    ASSERT_TRUE(g.BuildGrids());
    EXPECT_EQ(g.GetCells().size(), c.cells);
  }
  // A size below 0.0001 (a value that is no number reads as 0) makes no cells and keeps the old.
  SEPoly3dWithGrids g = GridOf(Upright(PlanRect(0.0, 0.0, 1.0, 1.5)));
  g_ExtShadeSet.m_dWinGridSize = 0.5;
  ASSERT_TRUE(g.BuildGrids());
  g_ExtShadeSet.m_dWinGridSize = 0.0;
  EXPECT_FALSE(g.BuildGrids());
  EXPECT_EQ(g.GetCells().size(), 6u);
}

TEST(Poly3dGrid, an_l_outline_keeps_the_cells_whose_centre_is_inside_each_full_size) {
  // An L of 1.0 x 1.0 less its upper right 0.6 x 0.6: 5 x 5 cells of 0.2, of which the 3 x 3 in
  // the cut-out corner have their centre outside.
  SEPoly3dWithGrids g =
      GridOf(Upright(PlanFace({{0.0, 0.0}, {1.0, 0.0}, {1.0, 0.4}, {0.4, 0.4}, {0.4, 1.0}, {0.0, 1.0}})));
  ASSERT_TRUE(g.BuildGridsWith(0.2) == SEGridBuild::kBuilt);
  ASSERT_EQ(g.GetCells().size(), 16u);
  for (const SEGridCell& c : g.GetCells()) {
    EXPECT_FALSE(c.centre.x > 0.4 && c.centre.y > 0.4) << c.centre.x << ", " << c.centre.y;
    EXPECT_FLOAT_EQ(c.area, 0.04f);
  }
  // A cell half lit weighs as much as any other: 8 of 16 lit is one half.
  for (size_t i = 0; i < g.GetCells().size(); ++i)
    g.GetCells()[i].lit = i % 2 ? 1.0f : 0.0f;
  EXPECT_FLOAT_EQ(g.CalcSunlitRatio(), 0.5f);
}

TEST(Poly3dGrid, a_copy_keeps_cells_ratio_and_history_but_not_the_plane_or_the_radiation) {
  SEPoly3dWithGrids g = GridOf(Upright(PlanRect(0.0, 0.0, 1.0, 1.5, 3.0)));
  ASSERT_EQ(g.BuildGridsWith(0.5), SEGridBuild::kBuilt);
  g.GetCells()[0].lit = 1.0f;
  g.CalcSunlitRatio();
  g.PushRatio();
  g.GetRadRes(0).m_dShaded = 2.0;
  g.GetRadRes(0).m_dUnshaded = 4.0;
  SEPoly3dWithGrids copy(g);
  EXPECT_EQ(copy.GetCells().size(), g.GetCells().size());
  EXPECT_FLOAT_EQ(copy.GetRatio(), g.GetRatio());
  EXPECT_EQ(copy.GetHistory(), g.GetHistory());
  for (const SEGridCell& c : copy.GetCells())
    EXPECT_EQ(c.owner, &copy) << "the copy's cells belong to the copy";
  EXPECT_FALSE(copy.IsValid());
  EXPECT_EQ(copy.GetElevation(), 0.0);
  EXPECT_EQ(copy.GetNormal().y, 0.0);
  EXPECT_EQ(copy.GetRadRes(0).m_dShaded, 0.0);
  EXPECT_EQ(copy.GetRadRes(0).m_dUnshaded, 0.0);
  SEPoly3dWithGrids assigned;
  assigned = g;
  EXPECT_EQ(assigned.GetCells().front().owner, &assigned);
}

TEST(Poly3dGrid, radiation_records_and_their_coefficient) {
  SEPoly3dWithGrids g;
  g.GetRadRes(0).m_dShaded = 1.0;
  g.GetRadRes(1).m_dShaded = 2.0;
  g.GetRadRes(2).m_dShaded = 3.0;
  EXPECT_EQ(g.GetRadRes(7).m_dShaded, 3.0) << "any other index is the third record";
  EXPECT_EQ(g.GetRadRes(-1).m_dShaded, 3.0);
  struct Case {
    double shaded, unshaded, coef;
  } cases[] = {{3.0, 4.0, 0.75}, {0.0, 5.0, 0.0}, {2.0, 0.0, 1.0}, {2.0, -1.0, 1.0}};
  for (const Case& c : cases) {
    SERadRes r{c.shaded, c.unshaded};
    EXPECT_DOUBLE_EQ(r.CalcShadeCoef(), c.coef);
  }

  // The window hands out its grid's records, none without a grid.
  SEWindow w;
  EXPECT_EQ(w.GetRadRes(0), nullptr);
  ASSERT_TRUE(SetFace(w, Upright(PlanRect(0.0, 0.0, 1.0, 1.5))));
  ASSERT_EQ(w.SetupGrids(), 1);
  ASSERT_NE(w.GetRadRes(1), nullptr);
  EXPECT_EQ(w.GetRadRes(1), &w.GetGrids()->GetRadRes(1));
  EXPECT_EQ(w.GetRadRes(5), &w.GetGrids()->GetRadRes(2));
  EXPECT_EQ(w.GetRadRes(0)->m_dUnshaded, 0.0);
}

TEST(Poly3dGrid, a_grid_of_too_many_cells_is_refused_naming_the_window) {
  ScopedValue<SEExtShadeSetting> keep(g_ExtShadeSet);
  g_ExtShadeSet.m_dWinGridSize = 0.0001; // the smallest size taken
  SEWindow w;
  w.SetHandle("2F3");
  // 1 km x 1 km at 0.1 mm: 10^7 x 10^7 cells.
  ASSERT_TRUE(SetFace(w, Upright(PlanRect(0.0, 0.0, 1000.0, 1000.0))));
  AdsOutCapture out;
  EXPECT_EQ(w.SetupGrids(), 0);
  EXPECT_NE(out.Text().find("2F3"), std::string::npos) << out.Text();
  EXPECT_TRUE(w.GetGrids()->GetCells().empty());
  // One column more than the bound of 4096 x 4096 cells is refused before anything is made, and
  // the cells made before are kept; a long strip at the smallest size is made.
  SEPoly3dWithGrids g = GridOf(Upright(PlanRect(0.0, 0.0, 0.4096, 0.01)));
  EXPECT_EQ(g.BuildGridsWith(0.0001), SEGridBuild::kBuilt);
  EXPECT_EQ(g.GetCells().size(), 4096u * 100u);
  EXPECT_EQ(g.BuildGridsWith(0.0000999), SEGridBuild::kSizeTooSmall);
  SEPoly3dWithGrids big = GridOf(Upright(PlanRect(0.0, 0.0, 0.4097, 0.4096)));
  ASSERT_EQ(big.BuildGridsWith(0.01), SEGridBuild::kBuilt);
  EXPECT_EQ(big.BuildGridsWith(0.0001), SEGridBuild::kTooManyCells);
  EXPECT_EQ(big.GetCells().size(), 41u * 41u);
}

// Entities of a drawing as plane polygons.
class Poly3dFromEntity : public RecordDrawing {
protected:
  bool Init(SEPoly3d& p, AcDbEntity* e) {
    const AcDbObjectId id = AddToModelSpace(e, 1, db);
    ads_name name;
    EXPECT_EQ(acdbGetAdsName(name, id), Acad::eOk);
    return p.InitFromEntity(name);
  }
};

TEST_F(Poly3dFromEntity, polylines_circles_and_faces_give_plane_polygons) {
  {
    SCOPED_TRACE("polyline");
    auto* pl = new AcDbPolyline;
    BuildFace(Upright(PlanRect(0, 0, 2, 1, 4.0)), *pl);
    SEPoly3d p;
    ASSERT_TRUE(Init(p, pl));
    EXPECT_EQ(p.GetPolygon().GetCount(), 4u);
    EXPECT_DOUBLE_EQ(p.GetElevation(), 4.0);
    EXPECT_NEAR(p.GetPolygon().Area(), 2.0, 1e-9);
  }
  {
    SCOPED_TRACE("circle in a tilted plane");
    const AcGeVector3d n = AcGeVector3d(0, -1, 1).normalize();
    auto* c = new AcDbCircle(AcGePoint3d(0, 5, 5), n, 2.0);
    SEPoly3d p;
    ASSERT_TRUE(Init(p, c));
    EXPECT_NEAR(p.GetNormal().y, n.y, kPoly3dGridTol);
    EXPECT_NEAR(p.GetNormal().z, n.z, kPoly3dGridTol);
    // The centre lies in the plane at elevation dot(centre, n).
    EXPECT_NEAR(p.GetElevation(), 5.0 * n.y + 5.0 * n.z, 1e-9);
    EXPECT_NEAR(p.GetPolygon().Area(), std::numbers::pi * 4.0, 1e-6);
  }
  {
    SCOPED_TRACE("3D face: a triangle in the plane x = 3");
    auto* f = new AcDbFace(AcGePoint3d(3, 0, 0), AcGePoint3d(3, 4, 0), AcGePoint3d(3, 0, 3));
    SEPoly3d p;
    ASSERT_TRUE(Init(p, f));
    EXPECT_NEAR(p.GetNormal().x, 1.0, kPoly3dGridTol);
    EXPECT_NEAR(p.GetElevation(), 3.0, kPoly3dGridTol);
    EXPECT_EQ(p.GetPolygon().GetCount(), 3u);
    EXPECT_NEAR(p.GetPolygon().Area(), 6.0, 1e-9);
  }
}

TEST_F(Poly3dFromEntity, lines_points_crossings_and_other_entities_fail) {
  SEPoly3d p;
  EXPECT_FALSE(Init(p, new AcDbFace(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(2, 0, 0))));
  EXPECT_FALSE(Init(p, new AcDbFace(AcGePoint3d(1, 1, 1), AcGePoint3d(1, 1, 1), AcGePoint3d(1, 1, 1))));
  {
    // A bow tie crosses itself.
    auto* pl = new AcDbPolyline;
    BuildFace(PlanFace({{0, 0}, {1, 1}, {1, 0}, {0, 1}}), *pl);
    AdsOutCapture out;
    EXPECT_FALSE(Init(p, pl));
    EXPECT_EQ(out.Text(), "\n 区域边界不能自相交");
  }
  AdsOutCapture out;
  EXPECT_FALSE(Init(p, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))));
  ads_name none = {0, 0};
  EXPECT_FALSE(p.InitFromEntity(none));
  EXPECT_TRUE(out.Text().empty());
}

} // namespace
