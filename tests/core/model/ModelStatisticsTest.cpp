// ModelStatisticsTest.cpp - the counts of "GMTJ" on hand-built models, the convexity test against
// a convex-hull oracle, and the shading-object filter item by item.
#include "model/ModelStatistics.h"
#include "model/ShadowObjectFilter.h"

#include "model/SEFloor.h"
#include "model/SESpace.h"
#include "model/SEWall.h"
#include "model/SEWindow.h"

#include "ElementTestUtil.h"

#include "base/AdsOut.h"
#include "cad/AcutResbuf.h"
#include "draftkernel/StdLayers.h"
#include "draftkernel/XPoly2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <variant>
#include <vector>

namespace {

// One room 6 m by 4 m, 3 m high: four exterior walls, a ground floor, a roof of the given plan.
struct BoxModel {
  SEBuilding building;
  // Objects are linked in both directions: each one is told its storey, and the storey's own list
  // gets it as well. Ground floor and roof are the same class; they differ in which side the room
  // lies on (SetUpSpace or SetDownSpace) and in their faces.
  explicit BoxModel(const Face& roofPlan) {
    SEStorey* storey = AddStorey(building, 1);
    auto* space = NewSpace(&building);
    storey->AddSpace(space);
    const double w = 6000, d = 4000, h = 3000;
    const struct {
      // Each wall gets only a length and a turn. No offset to the room's edges is given, so the
      // faces do not join into a closed box; the counts need only their kind and shape.
      double len, turn;
    } walls[] = {{w, 0}, {d, std::numbers::pi / 2}, {w, std::numbers::pi}, {d, -std::numbers::pi / 2}};
    for (const auto& wl : walls) {
      SEWall* wall = NewWall(&building);
      wall->SetStorey(storey);
      wall->SetCatalog(SEWall::kCatalogExterior);
      // EXPECT and not ASSERT, because gtest's fatal checks return from the function and cannot be
      // used in a constructor.
      EXPECT_TRUE(SetFace(*wall, Upright(PlanRect(0, 0, wl.len, h), wl.turn)));
      storey->AddWall(wall);
    }
    SEFloor* ground = NewFloor(&building);
    ground->SetStorey(storey);
    ground->SetUpSpace(space);
    EXPECT_TRUE(SetFace(*ground, PlanRect(0, 0, w, d)));
    storey->GetFloors().Append(ground);
    SEFloor* roof = NewFloor(&building);
    roof->SetStorey(storey);
    roof->SetDownSpace(space);
    EXPECT_TRUE(SetFace(*roof, roofPlan));
    storey->GetFloors().Append(roof);
  }
  std::string Statistics() {
    // The scan fills the counter first. The capture has to exist before the printing starts,
    // otherwise the text would not reach it.
    CModelCountScanner counts;
    building.Scan(counts);
    AdsOutCapture out;
    PrintModelStatistics(counts);
    return out.Text();
  }
};

TEST(ModelStatistics, prints_the_counts_of_a_box_and_of_an_l_shaped_roof) {
  BoxModel box(PlanRect(0, 0, 6000, 4000, 3000));
  // The number in brackets counts the non-convex ones. The envelope total 5 is 4 exterior walls
  // plus 1 roof; the ground floor is counted apart, in the underground line.
  EXPECT_EQ(box.Statistics(), "\n 统计结果:"
                              "\n   房间:1"
                              "\n     外围护结构(非凸):5(0)"
                              "\n       其中："
                              "\n         外墙(非凸):4(0)"
                              "\n         屋顶(非凸):1(0)"
                              "\n         挑空楼板(非凸):0(0)"
                              "\n     内墙(非凸):0(0)"
                              "\n     地下围护(非凸):1(0)"
                              "\n     门(非凸):0(0)"
                              "\n     窗(非凸):0(0)");
  // The corner at (3000, 2000) turns inwards, so this roof is not convex. The plain counts stay as
  // they were, and the bracket becomes 1 in the roof line and in the envelope total above it.
  BoxModel l(PlanFace({{0, 0}, {6000, 0}, {6000, 2000}, {3000, 2000}, {3000, 4000}, {0, 4000}}, 3000));
  EXPECT_EQ(l.Statistics(), "\n 统计结果:"
                            "\n   房间:1"
                            "\n     外围护结构(非凸):5(1)"
                            "\n       其中："
                            "\n         外墙(非凸):4(0)"
                            "\n         屋顶(非凸):1(1)"
                            "\n         挑空楼板(非凸):0(0)"
                            "\n     内墙(非凸):0(0)"
                            "\n     地下围护(非凸):1(0)"
                            "\n     门(非凸):0(0)"
                            "\n     窗(非凸):0(0)");
}

// Keeps the points in the order given, which matters to TurnsRightEverywhere: it tells clockwise
// from counter-clockwise.
XPoly2D ModelStatisticsPoly(const std::vector<XPoint>& pts) {
  XPoly2D p;
  for (const XPoint& q : pts)
    p.AppendNode(q);
  p.SetClosed(true);
  return p;
}

double ModelStatisticsCross(const XPoint& o, const XPoint& a, const XPoint& b) {
  // Positive when o, a, b turn left, negative when they turn right, zero on a straight line. For
  // (0,0), (1,0), (0,1) it is 1*1 - 0*0 = 1, a left turn.
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Oracle: the number of vertices on the convex hull (Andrew's monotone chain, strict turns).
size_t HullSize(std::vector<XPoint> pts) {
  // The chain is built in one sweep from left to right, so the points must be ordered by x and,
  // for equal x, by y. The vector is a copy, so the caller's vertex order survives.
  std::sort(pts.begin(), pts.end(), [](const XPoint& a, const XPoint& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  std::vector<XPoint> hull(2 * pts.size());
  size_t k = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    // With <= a point in the middle of a hull edge is dropped too: a square with one extra point
    // on a side gives 4, not 5.
    while (k >= 2 && ModelStatisticsCross(hull[k - 2], hull[k - 1], pts[i]) <= 0)
      --k;
    hull[k++] = pts[i];
  }
  // The way back starts at the last but one point. The bound t = k + 1 protects the finished lower
  // chain from being popped. Indexing with i - 1 lets the unsigned i stop at 0; the list must not
  // be empty, and the test passes at least three points.
  for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && ModelStatisticsCross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0)
      --k;
    hull[k++] = pts[i - 1];
  }
  // The way back ends on the starting point, which is therefore stored twice. A triangle leaves k
  // = 4 and returns 3.
  return k - 1;
}

TEST(ModelStatistics, convexity_agrees_with_a_convex_hull_oracle) {
  // A fixed seed repeats the same polygons on every run with the same library, so the trial number
  // in a failure message is enough to find the case again.
  std::mt19937 rng(45);
  std::uniform_real_distribution<double> coord(-5000, 5000), radius(1000, 5000), angle(0, 2 * std::numbers::pi);
  int convex = 0, concave = 0;
  for (int trial = 0; trial < 400; ++trial) {
    // Runs through 3 to 9 vertices.
    const int n = 3 + trial % 7;
    std::vector<XPoint> raw;
    XPoint centre(0, 0);
    for (int i = 0; i < n; ++i) {
      const double a = angle(rng);
      // Half the polygons lie on a circle (convex), half are random star shapes.
      const double r = trial % 2 ? 3000.0 : radius(rng);
      raw.push_back(XPoint(r * std::cos(a), r * std::sin(a)));
      centre = XPoint(centre.x + raw.back().x / n, centre.y + raw.back().y / n);
    }
    // Ordered by angle about the centroid, which lies inside the hull: a simple polygon.
    std::vector<std::pair<double, XPoint>> byAngle;
    for (const XPoint& p : raw)
      byAngle.push_back({std::atan2(p.y - centre.y, p.x - centre.x), p});
    std::sort(byAngle.begin(), byAngle.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<XPoint> pts;
    for (const auto& [a, p] : byAngle)
      pts.push_back(p);
    bool collinear = false;
    for (int i = 0; i < n; ++i) {
      const XPoint& a = pts[i];
      const XPoint& b = pts[(i + 1) % n];
      const XPoint& c = pts[(i + 2) % n];
      // The cross product divided by both edge lengths is the sine of the turn at b. Polygons with
      // a sine below 0.001 are skipped, since there rounding alone could decide between convex and
      // concave and the two methods need not agree.
      const double len = std::hypot(b.x - a.x, b.y - a.y) * std::hypot(c.x - b.x, c.y - b.y);
      if (std::fabs(ModelStatisticsCross(a, b, c)) < 1e-3 * len)
        collinear = true;
    }
    if (collinear)
      continue;
    // Sorting by rising angle gives counter-clockwise outlines. Every third trial is turned
    // clockwise, as the answer must not depend on the direction.
    if (trial % 3 == 0)
      std::reverse(pts.begin(), pts.end()); // either way round
    // For a simple polygon without straight vertices, convex means that every vertex lies on the
    // hull. One vertex pushed inwards makes the hull smaller than the list.
    const bool expected = HullSize(pts) == pts.size();
    (expected ? convex : concave)++;
    EXPECT_EQ(IsConvexOutline(ModelStatisticsPoly(pts)), expected) << "trial " << trial;
  }
  // Ensures that both answers were really exercised; skipped trials count for neither.
  EXPECT_GT(convex, 50);
  EXPECT_GT(concave, 50);
}

TEST(ModelStatistics, a_straight_through_vertex_is_not_convex_unless_compressed_away) {
  // Clockwise square with a vertex in the middle of its top edge.
  const XPoly2D square = ModelStatisticsPoly({{0, 0}, {0, 1000}, {500, 1000}, {1000, 1000}, {1000, 0}});
  // At (500, 1000) the outline makes no turn at all, and the strict test asks for a right turn at
  // each vertex.
  EXPECT_FALSE(TurnsRightEverywhere(square));
  EXPECT_TRUE(IsConvexOutline(square)) << "the redundant vertex is removed first";
  EXPECT_TRUE(TurnsRightEverywhere(ModelStatisticsPoly({{0, 0}, {0, 1000}, {1000, 1000}, {1000, 0}})));
  EXPECT_FALSE(TurnsRightEverywhere(ModelStatisticsPoly({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}))) << "counter-clockwise";
  // The same counter-clockwise square as above passes here, so this test accepts either direction.
  EXPECT_TRUE(IsConvexOutline(ModelStatisticsPoly({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}})));
  EXPECT_TRUE(IsConvexOutline(ModelStatisticsPoly({{0, 0}, {1000, 0}}))) << "fewer than three vertices";
}

// One item of a filter chain (the object type is held as group 0).
struct SItem {
  int code;
  // Variants compare equal only when they hold the same type, so an int 1 does not match a real
  // 1.0. The expected items must use the type that ModelStatisticsItems picks for their code.
  std::variant<std::string, int, double> value;
};

std::vector<SItem> ModelStatisticsItems(const resbuf* rb) {
  std::vector<SItem> out;
  for (; rb; rb = rb->rbnext) {
    // The code decides which member of the resval union is valid. Any code not named here is read
    // as a real, which fits 39; a filter with another text or integer code needs its own branch.
    // Strings are copied, so the items outlive the chain.
    if (rb->restype == 0 || rb->restype == -4 || rb->restype == 8)
      out.push_back({rb->restype, std::string(rb->resval.rstring)});
    else if (rb->restype == 70)
      out.push_back({rb->restype, static_cast<int>(rb->resval.rint)});
    else
      out.push_back({rb->restype, rb->resval.rreal});
  }
  return out;
}

std::vector<SItem> Expected(const std::string& r, const std::string& b, const std::string& s) {
  // A layer list is compared as one text, so the order of the names counts. With roof R-ROOF and
  // sun layer S-SUN, rs is "R-ROOF,S-SUN".
  const std::string sbr = s + "," + b + "," + r, bs = b + "," + s, rs = r + "," + s;
  const double t = 10.0;
  // In a selection filter a -4 operator such as ">" applies to the item right after it, so it must
  // stand directly before the 39 it compares. Each <AND needs its AND> inside the one <OR group.
  return {{-4, "<OR"},
          {-4, "<AND"}, {0, "QEL_SLAB"}, {8, sbr}, {-4, "AND>"},
          {-4, "<AND"}, {0, "POLYLINE,LWPOLYLINE"}, {8, sbr}, {70, 1}, {-4, ">"}, {39, t}, {-4, "AND>"},
          {-4, "<AND"}, {0, "CIRCLE"}, {8, sbr}, {-4, ">"}, {39, t}, {-4, "AND>"},
          {-4, "<AND"}, {0, "QEL_BALCONY"}, {8, bs}, {-4, "AND>"},
          {-4, "<AND"}, {0, "QEL_*ROOF,3DSOLID"}, {8, rs}, {-4, "AND>"},
          {-4, "<AND"}, {0, "POLYLINE"}, {8, r}, {70, 64}, {-4, "AND>"},
          {-4, "<AND"}, {0, "POLYLINE"}, {8, sbr}, {70, 64}, {-4, "AND>"},
          {-4, "OR>"}};
}

void ExpectFilter(const std::vector<SItem>& expected) {
  resbuf* chain = BuildShadowObjectFilter();
  ASSERT_NE(chain, nullptr);
  const std::vector<SItem> got = ModelStatisticsItems(chain);
  // Released before the size check, because a failing ASSERT leaves the function at once and would
  // leak the chain.
  acutRelRb(chain);
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].code, expected[i].code) << "item " << i;
    EXPECT_EQ(got[i].value, expected[i].value) << "item " << i;
  }
}

TEST(ShadowObjectFilter, lists_the_obstacle_kinds_on_their_layers) {
  ExpectFilter(Expected(LayerKey2Name("建筑-屋顶"), LayerKey2Name("建筑-阳台"), LayerKey2Name("日照-建筑")));
  // Only the two renamed keys change in the expected filter; the balcony layer is still looked up.
  // This shows that the names are read when the filter is built.
  SetStdLayerName("建筑-屋顶", "R-ROOF");
  SetStdLayerName("日照-建筑", "S-SUN");
  ExpectFilter(Expected("R-ROOF", LayerKey2Name("建筑-阳台"), "S-SUN"));
  SetStdLayerName("建筑-屋顶", "");
  SetStdLayerName("日照-建筑", "");
}

} // namespace

namespace {

TEST(CheckWinOnUndergroundWall, warns_with_the_count_of_underground_walls_holding_openings) {
  SEBuilding building;
  SEStorey* basement = AddStorey(building, -1);
  SEStorey* ground = AddStorey(building, 1);
  // Basement exterior walls are underground walls: two with a window, one without; a first-storey
  // wall with a window does not count.
  const struct {
    SEStorey* storey;
    bool window;
  } walls[] = {{basement, true}, {basement, true}, {basement, false}, {ground, true}};
  for (const auto& w : walls) {
    SEWall* wall = NewWall(&building);
    wall->SetStorey(w.storey);
    wall->SetCatalog(SEWall::kCatalogExterior);
    EXPECT_TRUE(SetFace(*wall, Upright(PlanRect(0, 0, 6000, 3000))));
    w.storey->AddWall(wall);
    // The one basement wall that stays without a window separates a count of all underground walls
    // (3) from a count of those with openings (2).
    if (w.window) {
      SEWindow* window = NewWindow(&building);
      // The window knows its host and the wall lists the opening; both links are made, as a model
      // holds them.
      window->SetHost(wall);
      EXPECT_TRUE(SetFace(*window, Upright(PlanRect(1000, 900, 1500, 1500))));
      wall->AddOpening(window);
    }
  }
  AdsOutCapture out;
  building.CheckWinOnUndergroundWall();
  EXPECT_EQ(out.Text(), " 警告：有2个地下外墙上有门窗!");
  // A building without walls prints nothing, not a message with a count of 0.
  SEBuilding none;
  AdsOutCapture quiet;
  none.CheckWinOnUndergroundWall();
  EXPECT_EQ(quiet.Text(), "");
}

} // namespace
