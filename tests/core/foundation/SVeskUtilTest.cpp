// SVeskUtilTest.cpp - the display texts, planes and projections, regions against Clipper, doors
// and windows, the louver and handle tests.
#include "foundation/SVeskUtil.h"

#include "platform/cad/DbTestUtil.h"

#include "cad/AcDbPolyline.h"
#include "cad/AcDbRegion.h"
#include "draftkernel/StdLayers.h"
#include "draftkernel/TDbCornerWin.h"
#include "draftkernel/TDbOpening.h"

#include <polyclipping/clipper.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace {

// Probes the lookup functions at and just beyond the ends of their ranges, and at codes inside
// that break the pattern: status -2 has its own text although -3 and -1 share one.
TEST(SVeskUtilTexts, TablesAtTheirEdges) {
  struct Case {
    const char* what;
    // A std::string cannot be built from a null pointer, so the orientations without a text are
    // compared with nullptr after the loop.
    std::string got, want;
  };
  // Fallbacks differ by function: an unknown kind reads as the text of kind 0, an unknown unit as
  // an empty string. Where the unit is empty, as for kind 12, the combined text has no brackets
  // either.
  const Case cases[] = {
      {"status -3", SVeskUtil::GetCheckStatus(static_cast<Vesk::CheckStatus>(-3)), "不满足"},
      {"status -1", SVeskUtil::GetCheckStatus(static_cast<Vesk::CheckStatus>(-1)), "不满足"},
      {"status -2", SVeskUtil::GetCheckStatus(static_cast<Vesk::CheckStatus>(-2)), "未知结论"},
      {"status 2", SVeskUtil::GetCheckStatus(static_cast<Vesk::CheckStatus>(2)), ""},
      {"orient -1", SVeskUtil::GetOriDesc(-1), "待定"},
      {"orient 5", SVeskUtil::GetOriDesc(5), "下"},
      {"thermal 0", SVeskUtil::GetThermalMethodStr(0), "详细加权平均"},
      {"thermal 5", SVeskUtil::GetThermalMethodStr(5), "温度场法线性热桥"},
      {"thermal 6", SVeskUtil::GetThermalMethodStr(6), "系数法线性热桥"},
      {"thermal 7", SVeskUtil::GetThermalMethodStr(7), "系数法线性热桥"},
      {"thermal 8", SVeskUtil::GetThermalMethodStr(8), "未知"},
      {"thermal -1", SVeskUtil::GetThermalMethodStr(-1), "未知"},
      {"kind 36", SVeskUtil::GetECKindStr(36), "自动"},
      {"kind -1", SVeskUtil::GetECKindStr(-1), "自动"},
      {"unit 3", SVeskUtil::GetECKindUnitStr(3), ""},
      {"unit 4", SVeskUtil::GetECKindUnitStr(4), "kWh/㎡"},
      {"unit 11", SVeskUtil::GetECKindUnitStr(11), "kg/㎡"},
      {"unit 21", SVeskUtil::GetECKindUnitStr(21), "吨"},
      {"unit 36", SVeskUtil::GetECKindUnitStr(36), ""},
      {"with unit 0", SVeskUtil::GetECKindStrWithUnit(0), "自动"},
      {"with unit 12", SVeskUtil::GetECKindStrWithUnit(12), "限值法"},
      {"with unit 20", SVeskUtil::GetECKindStrWithUnit(20), "瓦度值(W/K)"},
      {"with unit 35", SVeskUtil::GetECKindStrWithUnit(35), "总能耗指标(kWh/㎡)"},
      {"with unit 99", SVeskUtil::GetECKindStrWithUnit(99), "自动"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.got, c.want) << c.what;
  // No text at all, not an empty one.
  EXPECT_EQ(SVeskUtil::GetOriDesc(6), nullptr);
  EXPECT_EQ(SVeskUtil::GetOriDesc(-2), nullptr);
}

// A sloping roof plane: z rises 0.5 mm per mm of x and 0.25 per mm of y over (1000, 2000, 3000).
XPointList SlopePoints() {
  // For example z(5000, 6000) = 3000 + 2000 + 1000 = 6000.
  auto z = [](double x, double y) { return 3000.0 + 0.5 * (x - 1000.0) + 0.25 * (y - 2000.0); };
  // The second point nearly repeats the first and the fourth is collinear with the first and
  // third, so the first three points that fix a plane are the first, third and fifth.
  return {XPoint(1000, 2000, z(1000, 2000)), XPoint(1000.0000001, 2000, z(1000, 2000)), // within the snap
          XPoint(5000, 2000, z(5000, 2000)), XPoint(9000, 2000, z(9000, 2000)),       // on the first line
          XPoint(5000, 6000, z(5000, 6000)), XPoint(1000, 6000, z(1000, 6000))};
}

// Fits the plane once and then uses it for both projections and the extent, so a wrong plane would
// fail the later checks too.
TEST(SVeskUtilPlane, PlaneThroughTheFirstUsablePointsAndProjectionsLieOnIt) {
  AcGePlane plane;
  ASSERT_TRUE(SVeskUtil::GetPlane(SlopePoints(), plane));
  // Normal of z = 0.5 x + 0.25 y: (-0.5, -0.25, 1) normalised, upward because the points turn
  // counter-clockwise seen from above.
  const AcGeVector3d n = plane.normal();
  // The square root of 1.3125, about 1.1456, scales the normal to length 1.
  const double len = std::sqrt(0.25 + 0.0625 + 1.0);
  EXPECT_NEAR(n.x, -0.5 / len, 1e-12);
  EXPECT_NEAR(n.y, -0.25 / len, 1e-12);
  EXPECT_NEAR(n.z, 1.0 / len, 1e-12);

  // The heights are off the plane on purpose and must be replaced. At (7000, 0) the plane gives
  // 3000 + 3000 - 500 = 5500 instead of 55.
  const XPointList flat = {XPoint(0, 0, 0), XPoint(7000, 0, 55), XPoint(7000, 4000, -20), XPoint(0, 4000, 9)};
  XPointList on;
  ASSERT_TRUE(SVeskUtil::PolyPrj2Plane(flat, plane, on));
  ASSERT_EQ(on.GetCount(), flat.GetCount());
  for (size_t i = 0; i < on.GetCount(); ++i) {
    // Distance to the plane computed here from its definition, not from the plane object.
    const double dist = (on[i].x - 1000.0) * n.x + (on[i].y - 2000.0) * n.y + (on[i].z - 3000.0) * n.z;
    EXPECT_NEAR(dist, 0.0, 1e-9) << i;
    // Compared exactly: the projection runs along z, not along the plane's normal, so x and y pass
    // through unchanged.
    EXPECT_EQ(on[i].x, flat[i].x);
    EXPECT_EQ(on[i].y, flat[i].y);
  }

  AcDbPolyline pl;
  // This overload fills a polyline lying in the plane. Its vertices are read back as world points,
  // hence the wider tolerance than for the list above.
  ASSERT_TRUE(SVeskUtil::PolyPrj2Plane(XPoly2D(flat), plane, pl));
  ASSERT_EQ(pl.numVerts(), 4u);
  EXPECT_TRUE(pl.isClosed());
  for (unsigned i = 0; i < pl.numVerts(); ++i) {
    AcGePoint3d w;
    pl.getPointAt(i, w);
    EXPECT_NEAR(plane.distanceTo(w), 0.0, 1e-6) << i;
    EXPECT_NEAR(w.x, flat[i].x, 1e-6);
    EXPECT_NEAR(w.y, flat[i].y, 1e-6);
  }

  // The extent in the plane's own axes: the smallest and largest coordinates of the points along
  // them, computed here from the axes.
  AcGePoint3d origin;
  AcGeVector3d u, v;
  plane.getCoordSystem(origin, u, v);
  // Starting far outside the data lets the first point set all four limits.
  double umin = 1e300, umax = -1e300, vmin = 1e300, vmax = -1e300;
  for (const XPoint& p : on) {
    const AcGeVector3d d = p.AsPoint() - origin;
    // Dividing by the squared length gives the coordinate along the axis even if the axis vector
    // is not of unit length.
    umin = std::min(umin, d.dotProduct(u) / u.lengthSqrd());
    umax = std::max(umax, d.dotProduct(u) / u.lengthSqrd());
    vmin = std::min(vmin, d.dotProduct(v) / v.lengthSqrd());
    vmax = std::max(vmax, d.dotProduct(v) / v.lengthSqrd());
  }
  AcGePoint2d ll, ur;
  ASSERT_TRUE(SVeskUtil::GetPlanePlyExtent(on, plane, ll, ur));
  EXPECT_NEAR(ll.x, umin, 1e-6);
  EXPECT_NEAR(ll.y, vmin, 1e-6);
  EXPECT_NEAR(ur.x, umax, 1e-6);
  EXPECT_NEAR(ur.y, vmax, 1e-6);
}

// Refusal treats the outputs differently: GetPlane leaves the plane as it was, while PolyPrj2Plane
// empties the list it was given.
TEST(SVeskUtilPlane, DegenerateListsAndVerticalPlanesAreRefused) {
  AcGePlane plane;
  const AcGePlane before = plane;
  // Four points, but without the repeated one they all lie on the x axis and fix no plane.
  EXPECT_FALSE(SVeskUtil::GetPlane({XPoint(0, 0), XPoint(0, 0), XPoint(1000, 0), XPoint(2000, 0)}, plane));
  EXPECT_FALSE(SVeskUtil::GetPlane({XPoint(0, 0), XPoint(1000, 0)}, plane));
  EXPECT_EQ(plane.normal().z, before.normal().z);

  // A normal along x makes the plane vertical. Projecting along z then has no single answer,
  // because the normal's z, by which the height would be divided, is 0.
  const AcGePlane wall(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 0, 0));
  // Filled beforehand so that the emptiness checked below shows that the call cleared it.
  XPointList out = {XPoint(1, 2, 3)};
  EXPECT_FALSE(SVeskUtil::PolyPrj2Plane(XPointList{XPoint(0, 0), XPoint(0, 1000)}, wall, out));
  EXPECT_TRUE(out.IsEmpty());
  AcDbPolyline pl;
  EXPECT_FALSE(SVeskUtil::PolyPrj2Plane(XPoly2D(XPointList{XPoint(0, 0), XPoint(0, 1000), XPoint(5, 5)}), wall, pl));
  EXPECT_EQ(pl.numVerts(), 0u);
}

// A rectangle, counter-clockwise (PathArea < 0) or clockwise.
XPoly2D SVeskUtilRect(double x0, double y0, double x1, double y1, bool ccw = true) {
  // With x0 < x1 and y0 < y1 this order runs counter-clockwise, so the reversed form serves as a
  // hole.
  XPoly2D p(XPointList{XPoint(x0, y0), XPoint(x1, y0), XPoint(x1, y1), XPoint(x0, y1)});
  if (!ccw)
    p.Reverse();
  return p;
}

// The area that Clipper gives for the first ccw polygon united with the later ccw ones, less the
// others, in input order.
double SVeskUtilClipperArea(const std::vector<XPoly2D>& polys) {
  // Clipper works on integers; the test outlines are whole millimetres, so rounding loses nothing.
  auto path = [](const XPoly2D& p) {
    ClipperLib::Path out;
    for (size_t i = 0; i < p.GetCount(); ++i)
      out.push_back({static_cast<ClipperLib::cInt>(std::llround(p[i].x)), static_cast<ClipperLib::cInt>(std::llround(p[i].y))});
    return out;
  };
  ClipperLib::Paths acc;
  bool started = false;
  // Only the first counter-clockwise outline starts the result, wherever it stands in the list.
  for (const XPoly2D& p : polys)
    if (p.PathArea() < 0.0 && !started) {
      acc.push_back(path(p));
      started = true;
    }
  bool skippedMain = false;
  // Pass 0 unites the remaining outers and pass 1 cuts the holes. A hole listed before an outer is
  // thus still cut from the finished union.
  for (int pass = 0; pass < 2; ++pass)
    for (const XPoly2D& p : polys) {
      const bool outer = p.PathArea() < 0.0;
      // The first outer is already in acc. The flag lives outside both loops, so the skip happens
      // once and not again in pass 1.
      if (outer && !skippedMain) {
        skippedMain = true;
        continue;
      }
      // Lets outers through in pass 0 and holes in pass 1.
      if (outer != (pass == 0))
        continue;
      ClipperLib::Clipper c;
      c.AddPaths(acc, ClipperLib::ptSubject, true);
      c.AddPath(path(p), ClipperLib::ptClip, true);
      ClipperLib::Paths next;
      // The non-zero rule fills a ring whichever way it turns, so a clockwise hole works as a clip
      // shape without being reversed.
      c.Execute(outer ? ClipperLib::ctUnion : ClipperLib::ctDifference, next, ClipperLib::pftNonZero,
                ClipperLib::pftNonZero);
      // The result becomes the subject of the next step, which starts with a fresh Clipper.
      acc = next;
    }
  double area = 0.0;
  for (const ClipperLib::Path& p : acc)
    area += ClipperLib::Area(p);
  // Clipper's areas are signed and holes in the result count against their outers, so the sum is
  // the net area; fabs removes the overall direction.
  return std::fabs(area);
}

TEST(SVeskUtilRegion, AsRegion2dAreasEqualClipper) {
  struct Case {
    const char* what;
    std::vector<XPoly2D> polys;
  };
  // Two of the areas by hand: the overlapping outers cover 36e6 + 30e6 - 9e6 = 57e6, and the hole
  // over both takes 5e6 + 8e6 - 3e6 = 10e6 of it, leaving 47e6. The hole sticking out removes only
  // the 1000 x 2000 inside the square, leaving 34e6.
  const Case cases[] = {
      {"one square", {SVeskUtilRect(0, 0, 6000, 6000)}},
      {"square with hole", {SVeskUtilRect(0, 0, 6000, 6000), SVeskUtilRect(2000, 2000, 4000, 4000, false)}},
      {"hole first in the list", {SVeskUtilRect(2000, 2000, 4000, 4000, false), SVeskUtilRect(0, 0, 6000, 6000)}},
      {"two overlapping outers", {SVeskUtilRect(0, 0, 6000, 6000), SVeskUtilRect(3000, 3000, 9000, 8000)}},
      {"hole over both outers", {SVeskUtilRect(0, 0, 6000, 6000), SVeskUtilRect(3000, 3000, 9000, 8000), SVeskUtilRect(5000, 1000, 7000, 7000, false)}},
      {"disjoint outers", {SVeskUtilRect(0, 0, 1000, 1000), SVeskUtilRect(5000, 5000, 7000, 6000)}},
      {"hole sticking out", {SVeskUtilRect(0, 0, 6000, 6000), SVeskUtilRect(5000, -1000, 8000, 2000, false)}},
  };
  for (const Case& c : cases) {
    // The caller owns the returned region.
    std::unique_ptr<AcDbRegion> region(SVeskUtil::AsRegion2d(c.polys));
    ASSERT_NE(region, nullptr) << c.what;
    double area = 0.0;
    region->getArea(area);
    EXPECT_NEAR(area, SVeskUtilClipperArea(c.polys), 1.0) << c.what;
  }
  // Only holes: no main outline.
  EXPECT_EQ(SVeskUtil::AsRegion2d({SVeskUtilRect(0, 0, 10, 10, false), SVeskUtilRect(20, 20, 30, 30, false)}), nullptr);
  EXPECT_EQ(SVeskUtil::AsRegion2d({}), nullptr);
}

TEST(SVeskUtilRegion, AsRegionFromPointsAndPolylines) {
  // The repeated point makes a line shorter than the snap distance, which is left out.
  const XPointList pts = {XPoint(0, 0), XPoint(4000, 0), XPoint(4000, 0), XPoint(4000, 3000), XPoint(0, 3000)};
  // The list does not repeat its first point at the end; the outline is closed by the function,
  // giving 4000 x 3000 = 12e6.
  std::unique_ptr<AcDbRegion> r(SVeskUtil::AsRegion(pts));
  ASSERT_NE(r, nullptr);
  double area = 0.0;
  r->getArea(area);
  EXPECT_NEAR(area, 12e6, 1e-6);

  AcDbPolyline pl;
  pl.addVertexAt(0, AcGePoint2d(0, 0));
  pl.addVertexAt(1, AcGePoint2d(2000, 0));
  pl.addVertexAt(2, AcGePoint2d(2000, 2000));
  pl.setClosed(true);
  std::unique_ptr<AcDbRegion> r2(SVeskUtil::AsRegion(pl));
  ASSERT_NE(r2, nullptr);
  r2->getArea(area);
  // A right triangle with legs of 2000: half of 4e6.
  EXPECT_NEAR(area, 2e6, 1e-6);

  pl.setClosed(false); // an open polyline encloses nothing
  EXPECT_EQ(SVeskUtil::AsRegion(pl), nullptr);
  // Two points enclose no area, so there is no region.
  EXPECT_EQ(SVeskUtil::AsRegion(XPointList{XPoint(0, 0), XPoint(1000, 0)}), nullptr);
}

// Makes an opening outside any database, owned by the caller. The insert point is its middle: with
// the default width it spans x 3800 to 6200, and its head is at 900 + 1500 = 2400.
std::unique_ptr<TDbOpening> Opening(int kind, double width = 2400.0, double doorWidth = 0.0) {
  auto op = std::make_unique<TDbOpening>();
  op->SetKind(kind);
  op->SetInsertPoint(XPoint(5000, 0));
  op->SetWidth(width);
  op->SetHeight(1500);
  op->SetElevation(900);
  op->SetDoorWidth(doorWidth);
  return op;
}

TEST(SVeskUtilOpenings, KindsByTypeCode) {
  // Indexed by the type code. Codes 2 and 9 give 0, the same answer as a polyline or a null
  // pointer below.
  const int want[] = {1, 2, 0, 2, 2, 2, 3, 1, 3, 0};
  for (int kind = 0; kind < 10; ++kind)
    EXPECT_EQ(SVeskUtil::GetOpeningKind(Opening(kind).get()), want[kind]) << kind;
  TDbCornerWin corner;
  EXPECT_EQ(SVeskUtil::GetOpeningKind(&corner), 2);
  AcDbPolyline pl;
  EXPECT_EQ(SVeskUtil::GetOpeningKind(&pl), 0);
  EXPECT_EQ(SVeskUtil::GetOpeningKind(nullptr), 0);
}

TEST(SVeskUtilOpenings, CompositeOpeningsSplitIntoTheirParts) {
  std::vector<std::unique_ptr<TDbOpening>> parts;
  parts.emplace_back(new TDbOpening()); // cleared first
  // Kind 1 is not composite, so the list ends up empty rather than holding a copy of the opening.
  SVeskUtil::ParseCompositeOpening(*Opening(1), parts);
  EXPECT_TRUE(parts.empty());

  // Double door: two doors of half the width, side by side along the opening.
  SVeskUtil::ParseCompositeOpening(*Opening(7), parts);
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[0]->GetKind(), 0);
  EXPECT_EQ(parts[0]->GetWidth(), 1200.0);
  // The halves meet at 5000, so their middles lie 600 to either side, at 4400 and 5600.
  EXPECT_EQ(parts[0]->GetInsertPoint().x, 4400.0);
  EXPECT_EQ(parts[1]->GetInsertPoint().x, 5600.0);

  // Door with window: the door on the floor to the head, the window over the rest.
  SVeskUtil::ParseCompositeOpening(*Opening(6, 2400.0, 900.0), parts);
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[0]->GetKind(), 0);
  EXPECT_EQ(parts[0]->GetElevation(), 0.0);
  // The door's elevation drops from 900 to 0 while its head stays at 2400, so its height grows
  // from 1500 to 2400.
  EXPECT_EQ(parts[0]->GetHeight(), 2400.0);
  EXPECT_EQ(parts[1]->GetKind(), 1);
  EXPECT_EQ(parts[1]->GetWidth(), 1500.0);
  // Left edge 3800, plus the door's 900, plus half of the remaining 1500, gives 5450.
  EXPECT_EQ(parts[1]->GetInsertPoint().x, 3800.0 + 900.0 + 750.0);
  // Without a door width the split is unknown: nothing, rather than a guessed split.
  SVeskUtil::ParseCompositeOpening(*Opening(6), parts);
  EXPECT_TRUE(parts.empty());

  // Kind 8: one opening per usable part record, in record order; the source is unchanged.
  auto comp = Opening(8);
  // The second record differs from the third only in its third value, 0 instead of 900, and that
  // alone makes it unusable.
  comp->SetParts({{1, 0, 600, 900, 1500}, {0, 600, 0, 0, 2100}, {0, 600, 900, 0, 2100}});
  SVeskUtil::ParseCompositeOpening(*comp, parts);
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[0]->GetKind(), 1);
  EXPECT_EQ(parts[1]->GetKind(), 0);
  EXPECT_EQ(comp->GetParts().size(), 3u);
}

// Stores an opening with part records, clones it and checks that the records came along.
TEST(SVeskUtilOpenings, PartsSurviveFilingAndOldDrawingsReadNone) {
  AcDbDatabase db;
  auto comp = Opening(8);
  comp->SetParts({{1, 0, 600, 900, 1500}, {0, 600, 900, 0, 2100}});
  // release() hands the opening over to the database; from here on it is reached through its id.
  const AcDbObjectId id = AddToModelSpace(db, comp.release());
  std::unique_ptr<AcDbEntity> copy;
  {
    TDbOpening* op = nullptr;
    ASSERT_EQ(acdbOpenObject(op, id, AcDb::kForRead), Acad::eOk);
    // The clone is a separate object owned by this pointer, so it can still be read after the
    // original is closed.
    copy.reset(op->cloneEntity());
    op->close();
  }
  // cast gives null for an object of another class; the pointer it returns is borrowed from copy.
  const TDbOpening* back = TDbOpening::cast(copy.get());
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->GetParts().size(), 2u);
  EXPECT_EQ(back->GetParts()[1], (SOpeningPart{0, 600, 900, 0, 2100}));
}

TEST(SVeskUtilEntities, LouverAndHandleTests) {
  AcDbDatabase db;
  // The layer is looked up by its key, so the test does not depend on the name the key maps to.
  const std::string skylight = LayerKey2Name("建筑-门窗-天窗");
  AddLayer(db, skylight.c_str());
  AddLayer(db, "OTHER");
  // The bowtie swaps the last two vertices: the edge from (1000, 0) to (0, 1000) and the closing
  // edge from (1000, 1000) to (0, 0) then cross at (500, 500).
  auto square = [](const char* layer, bool closed, bool bowtie) {
    auto* pl = new AcDbPolyline();
    pl->addVertexAt(0, AcGePoint2d(0, 0));
    pl->addVertexAt(1, AcGePoint2d(1000, 0));
    pl->addVertexAt(2, bowtie ? AcGePoint2d(0, 1000) : AcGePoint2d(1000, 1000));
    pl->addVertexAt(3, bowtie ? AcGePoint2d(1000, 1000) : AcGePoint2d(0, 1000));
    pl->setClosed(closed);
    pl->setLayer(layer);
    return pl;
  };
  struct Case {
    const char* what;
    const char* layer;
    bool closed, bowtie, want;
  };
  // Each refused case changes a single condition of the accepted first one, so a failure points to
  // the check concerned.
  const Case cases[] = {
      {"closed simple outline on the skylight layer", skylight.c_str(), true, false, true},
      {"open outline", skylight.c_str(), false, false, false},
      {"self-intersecting outline", skylight.c_str(), true, true, false},
      {"other layer", "OTHER", true, false, false},
  };
  for (const Case& c : cases) {
    const AcDbObjectId id = AddToModelSpace(db, square(c.layer, c.closed, c.bowtie));
    AcDbEntity* ent = nullptr;
    ASSERT_EQ(acdbOpenObject(ent, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(SVeskUtil::IsLouver(ent), c.want) << c.what;
    const std::string hex = ent->getAcDbHandle().ascii();
    // The handle must match in either letter case. A handle made only of digits gives the same
    // text twice.
    std::string lower = hex;
    for (char& ch : lower)
      ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_TRUE(SVeskUtil::MatchHandle(ent, hex.c_str()));
    EXPECT_TRUE(SVeskUtil::MatchHandle(ent, lower.c_str()));
    // One more digit makes a different handle, so matching only the beginning is not enough.
    EXPECT_FALSE(SVeskUtil::MatchHandle(ent, (hex + "0").c_str()));
    // Closed in each round, since the entity stays in the database after the loop moves on.
    ent->close();
  }
  // A null entity is answered with false by both tests.
  EXPECT_FALSE(SVeskUtil::IsLouver(nullptr));
  EXPECT_FALSE(SVeskUtil::MatchHandle(nullptr, "1"));
}

} // namespace
