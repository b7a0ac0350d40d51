// ColumnTest.cpp - columns, girder parts and lintels of walls: lengths, heights, areas, the two
// gates, the K means and which columns belong to a wall.
#include "model/SEColumn.h"

#include "WallFixture.h"

#include "model/CPtrMap.h"
#include "model/SCalItem.h"
#include "model/SEGirderData.h"
#include "model/SEWallIntersectWithColumn.h"
#include "model/SEWindow.h"

#include "cad/AcDbPolyline.h"
#include "cad/AcGeMatrix3d.h"

#include "draftkernel/PolyConvert.h"

#include <gtest/gtest.h>

#include <cmath>

// The band that the bar occupies is taken out of the second girder until that is used up, and only
// the remainder out of the first. With 0.5, 0.12 and a bar of 0.2, the second girder gives all its
// 0.12 and the first gives the other 0.08, leaving 0.42 and 0. Neither height may go below zero,
// even when the bar is higher than both together.
TEST(Column, GirderBandTakesItsHeightFromTheSecondGirderFirst) {
  const struct {
    double g1, g2, bar;
    double g1After, g2After;
  } cases[] = {
      {0.5, 0.12, 0.2, 0.42, 0.0},
      {0.5, 0.12, 0.1, 0.5, 0.02},
      {0.0, 0.12, 0.2, 0.0, 0.0},  // no first girder to take the rest from
      {0.5, 0.0, 0.2, 0.3, 0.0},   // the whole band out of the first girder
      {0.1, 0.0, 0.3, 0.0, 0.0},   // a first girder lower than the band is used up
  };
  for (const auto& c : cases) {
    WallBench bench;
    SEWall* w = bench.AddWall(0, 6, 3);
    SetPart(*w, SEWall::kGirder1, c.g1);
    SetPart(*w, SEWall::kGirder2, c.g2);
    SetPart(*w, SEWall::kGirderBar, c.bar);
    // The adjustment changes both girders in place, so the three part heights have to be set
    // before it; a second call would start from the reduced heights.
    w->AdjustGirder12Height();
    EXPECT_NEAR(w->GetGirder1().GetHeight(), c.g1After, 1e-6) << c.g1 << " " << c.g2 << " " << c.bar;
    EXPECT_NEAR(w->GetGirder2().GetHeight(), c.g2After, 1e-6) << c.g1 << " " << c.g2 << " " << c.bar;
  }
}

// A square column centred at 0.2 with a half width of 0.2 covers the wall from 0 to 0.4, which
// gives the length 0.4 and the area 0.4 * 3.0 = 1.2. The missing end column must add exactly zero,
// so the total equals the start column's area.
TEST(Column, EndColumnLengthsHeightsAndAreas) {
  WallBench bench;
  SEWall* w = bench.AddWall(0, 3, 3);
  w->SetStartColumn(bench.AddColumn(0.2, 0, 0.2, 3.0));
  EXPECT_NEAR(w->GetColuSLength(), 0.4, 1e-9);
  EXPECT_NEAR(w->GetColuSHeight(), 3.0, 1e-9);
  EXPECT_NEAR(w->CalColuSArea(), 1.2, 1e-9);
  EXPECT_EQ(w->GetColuELength(), 0.0);
  EXPECT_EQ(w->CalColuEArea(), 0.0);
  EXPECT_NEAR(w->CalColuArea(), 1.2, 1e-9);

  // The column stands under the girders unless columns pass the slab.
  SetPart(*w, SEWall::kGirder1, 0.5);
  // With both girders in place a column that does not pass the slab loses their heights: 3.0 - 0.5
  // - 0.12 = 2.38.
  SetPart(*w, SEWall::kGirder2, 0.12);
  for (int pass : {0, 1}) {
    bench.WorkSet().SetColumnPassSlab(pass);
    XPoint pt;
    double h = 0.0;
    // The point returned is the column's inner edge on the wall line, where the rest of the wall
    // begins. It stays at 0.4 for both settings, as only the height depends on passing the slab.
    ASSERT_TRUE(w->GetColuSGeom(pt, h));
    EXPECT_NEAR(h, pass ? 3.0 : 2.38, 1e-6) << pass;
    EXPECT_NEAR(pt.x, 0.4, 1e-9);
    EXPECT_NEAR(w->GetColuSHeight(), pass ? 3.0 : 2.38, 1e-6) << pass;
  }
}

// Column and girder meet in the wall's corners, and the slab setting decides which of them gets
// the shared area. A girder over the columns keeps the full 6 m, so 6.0 * 0.5 = 3.0. Columns
// running through shorten it by 0.4 at each end, so 5.2 * 0.5 = 2.6.
TEST(Column, FirstGirderSpansTheColumnsUnlessTheyPassTheSlab) {
  WallBench bench;
  SEWall* w = bench.AddWall(0, 6, 3);
  w->SetStartColumn(bench.AddColumn(0.2, 0, 0.2, 3.0));
  w->SetEndColumn(bench.AddColumn(5.8, 0, 0.2, 3.0));
  SetPart(*w, SEWall::kGirder1, 0.5);
  bench.WorkSet().SetColumnPassSlab(0);
  EXPECT_NEAR(w->GetGirderLength(SEWall::kGirder1), 6.0, 1e-6);
  EXPECT_NEAR(w->CalGirderArea(SEWall::kGirder1), 3.0, 1e-6);
  bench.WorkSet().SetColumnPassSlab(1);
  EXPECT_NEAR(w->GetGirderLength(SEWall::kGirder1), 5.2, 1e-6);
  EXPECT_NEAR(w->CalGirderArea(SEWall::kGirder1), 2.6, 1e-6);
}

TEST(Column, GatesSwitchColumnsGirdersAndBandsOff) {
  // Both gates need considerRQ to be 0. The detailed gate also needs method 0, while the gate for
  // the bands stays open for methods 1 and 2 as well.
  const struct {
    int method;
    int considerRQ;
    bool detailed; // columns and girders count
    bool bands;    // girder bar and girder wall count
  } cases[] = {
      {0, 0, true, true}, {1, 0, false, true}, {2, 0, false, true}, {3, 0, false, false}, {0, 1, false, false},
  };
  for (const auto& c : cases) {
    WallBench bench;
    bench.WorkSet().SetThermalMethod(c.method);
    bench.WorkSet().m_curEnvSetting.SetConsiderRQ(c.considerRQ);
    SEWall* w = bench.AddWall(0, 6, 3);
    w->SetStartColumn(bench.AddColumn(0.2, 0, 0.2, 3.0));
    w->GetMidColumnLst().push_back(bench.AddColumn(3, 0, 0.2, 3.0));
    SetPart(*w, SEWall::kGirder1, 0.5);
    SetPart(*w, SEWall::kGirderBar, 0.2);
    SetPart(*w, SEWall::kGirderWall, 0.3);
    EXPECT_EQ(w->CalColuSArea() > 0.0, c.detailed) << c.method << " " << c.considerRQ;
    EXPECT_EQ(w->CalColuMidArea(0) > 0.0, c.detailed) << c.method << " " << c.considerRQ;
    EXPECT_EQ(w->CalGirderArea(SEWall::kGirder1) > 0.0, c.detailed) << c.method << " " << c.considerRQ;
    EXPECT_EQ(w->CalGirderArea(SEWall::kGirderBar) > 0.0, c.bands) << c.method << " " << c.considerRQ;
    EXPECT_EQ(w->CalGirderArea(SEWall::kGirderWall) > 0.0, c.bands) << c.method << " " << c.considerRQ;
    // The main area gives back what the gates take away, never the column area outside the detailed gate.
    double parts = 0.0;
    // The girder parts can be summed without a condition because a part behind a shut gate already
    // reports an area of zero.
    for (int p = 0; p < SEWall::kGirderParts; ++p)
      parts += w->CalGirderArea(SEWall::GirderPart(p));
    if (c.detailed)
      parts += w->CalColuArea();
    // The main area is what remains of the 6 x 3 = 18 face. With method 3 nothing is counted
    // apart, so the main area is the whole 18; if a gated part were still taken off, its area
    // would be lost from the wall altogether.
    EXPECT_NEAR(w->CalMainArea(), 18.0 - parts, 1e-6) << c.method << " " << c.considerRQ;
  }
}

// The stretch is where the outline meets the wall line: centre 3 with half width 0.2 gives 2.8 to
// 3.2. The height is the column's 3.0 less the first girder's 0.5, so the area is 0.4 * 2.5 = 1.0.
TEST(Column, MiddleColumnStretchAndHeight) {
  WallBench bench;
  SEWall* w = bench.AddWall(0, 6, 3);
  w->GetMidColumnLst().push_back(bench.AddColumn(3, 0, 0.2, 3.0));
  SetPart(*w, SEWall::kGirder1, 0.5);
  XPoint p1, p2;
  double h = 0.0;
  ASSERT_TRUE(w->GetColuMidGeom(0, p1, p2, h));
  EXPECT_NEAR(p1.x, 2.8, 1e-9);
  EXPECT_NEAR(p2.x, 3.2, 1e-9);
  EXPECT_NEAR(h, 2.5, 1e-6);
  EXPECT_NEAR(w->GetColuMidLength(0), 0.4, 1e-9);
  EXPECT_NEAR(w->CalColuMidArea(0), 1.0, 1e-6);
  // Indexes outside the list give nothing.
  EXPECT_EQ(w->GetColuMidLength(1), 0.0);
  // Both sides of the range matter: 1 is just past the single entry, and -1 must be refused before
  // it is used as an index.
  EXPECT_EQ(w->GetColuMidLength(-1), 0.0);
  EXPECT_FALSE(w->GetColuMidGeom(1, p1, p2, h));
}

// The K means are weighted by area. The lintels have 1.0 * 1.0 = 1 m2 at K 2.0 and 1.5 * 2.0 = 3
// m2 at K 1.0, so the mean is (1 * 2.0 + 3 * 1.0) / 4 = 1.25; a plain average would give 1.5.
TEST(Column, KMeansOfLintelsAndColumns) {
  WallBench bench;
  bench.AddStruct("热桥梁", 11, 2.0);
  bench.AddStruct("热桥梁", 12, 1.0);
  bench.AddStruct("梁柱", 21, 1.5);
  SEWall* w = bench.AddWall(0, 6, 3);
  // With no columns and no lintels there is no area to divide by, and the mean must come out as 0.
  EXPECT_EQ(w->CalColuKValue(), 0.0);
  EXPECT_EQ(w->CalLintelKValue(), 0.0);
  const struct {
    int id;
    double length, height;
  } lintels[] = {{11, 1.0, 1.0}, {12, 1.5, 2.0}};
  for (const auto& l : lintels) {
    auto* win = new SEWindow;
    auto* lintel = new SEGirderData;
    lintel->SetKind(SEGirderData::kLintel);
    lintel->SetStructId(l.id);
    lintel->SetLength(l.length);
    lintel->SetHeight(l.height);
    win->SetStorey(w->GetStorey()); // as the set-up from the drawing gives it
    win->SetLintel(lintel);         // the lintel's owner is its opening
    w->AddOpening(win);
  }
  EXPECT_NEAR(w->CalLintelArea(), 4.0, 1e-6);
  EXPECT_NEAR(w->CalLintelKValue(), 1.25, 1e-9);

  SEColumn* c = bench.AddColumn(0.2, 0, 0.2, 3.0);
  c->SetStructId(21);
  w->SetStartColumn(c);
  // With a single column the weights cancel out, so the mean is that column's own K whatever its
  // area.
  EXPECT_NEAR(w->CalColuKValue(), 1.5, 1e-9);
}

// A column joins the middle list when it is fortifying, is crossed by the wall's base line and is
// not already the start column. Each of the other three columns fails just one of these
// conditions.
TEST(Column, FortifyingColumnsCrossedByTheBaseLineJoinTheWall) {
  WallBench bench;
  SEWall* w = bench.AddWall(0, 6, 3);
  SEColumn* start = bench.AddColumn(0.2, 0, 0.2, 3.0, true);
  SEColumn* crossed = bench.AddColumn(3, 0, 0.2, 3.0, true);
  bench.AddColumn(4, 0, 0.2, 3.0, false); // not fortifying
  bench.AddColumn(2, 2, 0.2, 3.0, true);  // away from the wall
  w->SetStartColumn(start);
  // The start column has to be set before this call. It lies on the base line and is fortifying
  // too, so it would otherwise qualify as a middle column and be counted twice.
  w->SetupFortifyColumn2Wall();
  ASSERT_EQ(w->GetMidColumnLst().size(), 1u);
  EXPECT_EQ(w->GetMidColumnLst()[0], crossed);
}

// The wall runs from 0 to 3 on y = 0. The old start column covers -2.2 to -1.8 and no longer
// reaches it, while the last one in the middle list covers -0.1 to 0.3 and so contains the start
// point.
TEST(Column, CheckColusDropsColumnsTheWallNoLongerMeets) {
  WallBench bench;
  SEWall* w = bench.AddWall(0, 3, 3);
  SEColumn* oldStart = bench.AddColumn(-2, 0, 0.2, 3.0);
  SEColumn* through = bench.AddColumn(1.5, 0, 0.2, 3.0);
  SEColumn* touched = bench.AddColumn(2, 0.2, 0.2, 3.0); // its edge y = 0 runs along the wall line
  SEColumn* corner = bench.AddColumn(3.2, 0.2, 0.2, 3.0); // meets the end point's line only at its corner
  SEColumn* atStart = bench.AddColumn(0.1, 0, 0.2, 3.0);
  w->SetStartColumn(oldStart);
  w->GetMidColumnLst() = {through, touched, corner, atStart};
  w->CheckColus();
  // The column over the start point is moved, not copied: it replaces the old start column and
  // must leave the middle list, or its area would count twice.
  EXPECT_EQ(w->GetStartColumn(), atStart);
  // Touching is not enough to stay in the list. A column has to be cut by the wall line, as the
  // one from 1.3 to 1.7 is.
  EXPECT_EQ(w->GetMidColumnLst(), (std::vector<SEColumn*>{through}));
}

// The outline is a thin closed shape with a point at each end of the wall. From each end point two
// legs open at 10 degrees to either side of the axis. Both cases fit a leg of a tenth of the
// length, held at 100: 600 gives 60, while 2000 would give 200.
TEST(Column, WallStandingForAColumnGetsASixNodeOutline) {
  const struct {
    double length;
    double leg;
  } cases[] = {{600, 60}, {2000, 100}};
  for (const auto& c : cases) {
    const XPoly2D p = SEColumn::WallColumnOutline(XPoint(0, 0), XPoint(c.length, 0));
    ASSERT_EQ(p.GetCount(), 6u);
    EXPECT_TRUE(p.IsClosed());
    const double turn = 10.0 * std::numbers::pi / 180.0;
    EXPECT_TRUE(p[0].IsEqual(XPoint(c.leg * std::cos(turn), c.leg * std::sin(turn))));
    // Nodes 1 and 4 are the wall's own end points; the other four are leg tips. The order matters
    // because it defines the edges of the closed outline.
    EXPECT_TRUE(p[1].IsEqual(XPoint(0, 0)));
    EXPECT_TRUE(p[2].IsEqual(XPoint(c.leg * std::cos(turn), -c.leg * std::sin(turn))));
    EXPECT_TRUE(p[3].IsEqual(XPoint(c.length - c.leg * std::cos(turn), -c.leg * std::sin(turn))));
    EXPECT_TRUE(p[4].IsEqual(XPoint(c.length, 0)));
    EXPECT_TRUE(p[5].IsEqual(XPoint(c.length - c.leg * std::cos(turn), c.leg * std::sin(turn))));
  }
}

// The outline spans 800 to 1200 in both directions, so 700 lies outside and gives 0. A unit
// conversion must scale outline and height together, while a translation moves the outline and
// leaves the height alone.
TEST(Column, HitTestUnitsAndCopy) {
  SEColumn c;
  c.SetOutline(ColumnSquare(1000, 1000, 200));
  c.SetHeight(3000);
  EXPECT_EQ(c.HitTest(XPoint(1000, 1000)), XPoly2D::kInside);
  EXPECT_EQ(c.HitTest(XPoint(700, 1000)), 0);
  c.UnitConvert(0.001);
  EXPECT_NEAR(c.GetHeight(), 3.0, 1e-6);
  EXPECT_EQ(c.HitTest(XPoint(1.0, 1.0)), XPoly2D::kInside);
  AcGeMatrix3d m;
  m.setToTranslation(AcGeVector3d(1, 0, 0));
  c.TransformBy(m);
  EXPECT_NEAR(c.GetHeight(), 3.0, 1e-6);
  EXPECT_EQ(c.HitTest(XPoint(2.0, 1.0)), XPoly2D::kInside);

  SEStorey a, b;
  c.SetStorey(&a);
  CPtrMap map;
  // The map pairs each old object with its counterpart. The copy looks its storey up there, so
  // that it refers to the new storey and not to the one the source column stands in.
  map.Set(&a, &b);
  SEColumn copy;
  c.CopyTo(copy, map);
  EXPECT_EQ(copy.GetStorey(), &b);
  EXPECT_EQ(copy.HitTest(XPoint(2.0, 1.0)), XPoly2D::kInside);
}

TEST(Column, RoofFaceGirderStripsAreCutFromTheFace) {
  WallBench bench;
  SEWall* w = bench.AddWall(0, 6, 3);
  w->SetBorder(SEWall::kBorderRoofFace);
  SetPart(*w, SEWall::kGirder1, 0.5);
  SetPart(*w, SEWall::kGirder2, 0.12);
  EXPECT_NEAR(w->CalGirderArea(SEWall::kGirder2), 0.72, 1e-6);
  EXPECT_NEAR(w->GetGirderLength(SEWall::kGirder2), 6.0, 1e-5);
  EXPECT_NEAR(w->CalGirderArea(SEWall::kGirder1), 3.0, 1e-6);

  // The strips as faces: in the face's plane, the second girder along its top, the first under it.
  XPoly2D face;
  w->GetFacePoly(face);
  XPoint faceLo, faceHi;
  face.GetExtend(faceLo, faceHi);
  const struct {
    SEWall::GirderPart part;
    double bottom, top, area;
  } strips[] = {
      {SEWall::kGirder2, faceHi.y - 0.12, faceHi.y, 0.72},
      {SEWall::kGirder1, faceHi.y - 0.62, faceHi.y - 0.12, 3.0},
  };
  for (const auto& c : strips) {
    AcDbPolyline pl;
    ASSERT_TRUE(w->GetGirderPolygon(c.part, pl)) << c.part;
    // The strip must share the face's normal and elevation; only then can its in-plane coordinates
    // be compared with the extents of the face taken above.
    EXPECT_TRUE(pl.normal().isEqualTo(w->GetNormal().AsVector())) << c.part;
    EXPECT_NEAR(pl.elevation(), w->GetPolygon().elevation(), 1e-9) << c.part;
    XPoly2D strip;
    PolyConvertInPlane(pl, strip);
    XPoint lo, hi;
    strip.GetExtend(lo, hi);
    EXPECT_NEAR(lo.y, c.bottom, 1e-6) << c.part;
    EXPECT_NEAR(hi.y, c.top, 1e-6) << c.part;
    EXPECT_NEAR(lo.x, faceLo.x, 1e-6) << c.part;
    EXPECT_NEAR(hi.x, faceHi.x, 1e-6) << c.part;
    // The sign of the area follows the direction in which the nodes run, which does not matter
    // here, so only its size is compared.
    EXPECT_NEAR(std::fabs(strip.Area()), c.area, 1e-6) << c.part;
  }

  // A band strip above the face is empty: no area, no face.
  SetPart(*w, SEWall::kGirderWall, 0.3);
  EXPECT_EQ(w->CalGirderArea(SEWall::kGirderWall), 0.0);
  AcDbPolyline none;
  EXPECT_FALSE(w->GetGirderPolygon(SEWall::kGirderWall, none));
  // Outside the detailed method the girders have no face either.
  bench.WorkSet().SetThermalMethod(1);
  EXPECT_FALSE(w->GetGirderPolygon(SEWall::kGirder2, none));
}

TEST(Column, LongColumnsByTheirLengthAlongTheWallOrTheirOwnExtent) {
  WallBench bench;
  SEWall* w = bench.AddWall(0, 6, 3);
  w->SetStartColumn(bench.AddColumn(0.2, 0, 0.2, 3.0)); // 0.4 m of the wall
  // A middle column 0.6 m wide, off the wall line but crossed by it over its whole width.
  w->GetMidColumnLst().push_back(bench.AddColumn(3, 0.25, 0.3, 3.0));
  const struct {
    int type, sub;
    double limit;
    int method;
    bool longColumn;
  } cases[] = {
      {SCalItem::kColumnStart, -1, 0.3, 0, true},
      {SCalItem::kColumnStart, -1, 0.4, 0, false}, // equal at 2 decimals
      {SCalItem::kColumnStart, -1, 0.5, 0, false},
      {SCalItem::kColumnStart, -1, 0.3, 1, true}, // outside the detailed gate the outline decides
      {SCalItem::kColumnEnd, -1, 0.0, 0, false},  // no end column
      {SCalItem::kColumnMid, 0, 0.5, 0, true},
      {SCalItem::kColumnMid, 0, 0.6, 0, false},
      {SCalItem::kColumnMid, 1, 0.0, 0, false},   // no such middle column
      {SCalItem::kGirder, -1, 0.0, 0, false},
  };
  for (const auto& c : cases) {
    // All cases share one bench, so the method has to be set on each pass; otherwise a case would
    // run with the one before it.
    bench.WorkSet().SetThermalMethod(c.method);
    SCalItem item;
    item.m_iType = c.type;
    item.m_iSubIndex = c.sub;
    // The item points to the wall, not to the column. The type picks start, end or middle, and the
    // sub index picks the entry in the wall's middle list.
    item.m_pElement = w;
    EXPECT_EQ(item.IsLongColu(c.limit), c.longColumn) << c.type << " " << c.sub << " " << c.limit;
  }
}

// The band is 0.3 high and goes on the girders first, as far as they reach. Girders of 0.1 and
// 0.05 take 0.15 of it and leave 0.15 for the wall, while 0.5 and 0.12 take it all. Under method 1
// the girders take none, so the wall carries the full 0.3.
TEST(Column, FireBarrierBandHeightsOfTheStripScheme) {
  const struct {
    int method;
    int considerRQ;
    bool bands;
    double g1, g2;
    double bar, wallBand;
  } cases[] = {
      {0, 0, true, 0.5, 0.12, 0.3, 0.0},   // girders higher than the band: all of it on the girders
      {0, 0, true, 0.1, 0.05, 0.15, 0.15}, // the rest of the band on the wall
      {1, 0, true, 0.5, 0.12, 0.0, 0.3},   // other methods: the whole band on the wall
      {3, 0, true, 0.5, 0.12, 0.0, 0.0},   // fire compartments
      {0, 1, true, 0.5, 0.12, 0.0, 0.0},   // thermal bridges considered
      {0, 0, false, 0.5, 0.12, 0.0, 0.0},  // bands switched off
      {5, 0, true, 0.5, 0.12, 0.0, 0.0},   // temperature-field bridges
  };
  for (const auto& c : cases) {
    WallBench bench;
    bench.WorkSet().SetThermalMethod(c.method);
    bench.WorkSet().m_curEnvSetting.SetConsiderRQ(c.considerRQ);
    bench.WorkSet().SetUseAntiFireBar(c.bands);
    bench.WorkSet().SetExtWallAFBarWidth(0.3);
    SEWall* w = bench.AddWall(0, 6, 3);
    SetPart(*w, SEWall::kGirder1, c.g1);
    SetPart(*w, SEWall::kGirder2, c.g2);
    EXPECT_NEAR(w->GetAFBarGirderHeight(), c.bar, 1e-6) << c.method << " " << c.considerRQ << " " << c.bands;
    EXPECT_NEAR(w->GetAFBarExtWallHeight(), c.wallBand, 1e-6) << c.method << " " << c.considerRQ << " " << c.bands;
  }
}

// The columns are set in the order end, start, middle, so the expected order can only come from
// sorting by distance along the wall.
TEST(Column, StretchesOfTheColumnsSortedAlongTheWall) {
  WallBench bench;
  SEWall* w = bench.AddWall(0, 6, 3);
  SEColumn* end = bench.AddColumn(5.8, 0, 0.2, 3.2);
  SEColumn* start = bench.AddColumn(0.2, 0, 0.2, 3.1);
  SEColumn* mid = bench.AddColumn(2, 0, 0.25, 3.0);
  w->SetEndColumn(end);
  w->SetStartColumn(start);
  w->GetMidColumnLst().push_back(mid);
  SetPart(*w, SEWall::kGirder1, 0.5);
  XList<SEWallIntersectWithColumn> out(1);
  w->CreateSEColumnIntersectWithWalls(out);
  ASSERT_EQ(out.Length(), 3);
  const struct {
    const SEColumn* column;
    // The end columns keep their own heights of 3.1 and 3.2, while the middle one is cut by the
    // first girder: 3.0 - 0.5 = 2.5. The distance is 0 for the start column, the wall's length for
    // the end column and the centre of the stretch for a middle one, (1.75 + 2.25) / 2 = 2.0.
    double x1, x2, height, distance;
  } expected[] = {{start, 0, 0.4, 3.1, 0}, {mid, 1.75, 2.25, 2.5, 2.0}, {end, 5.6, 6, 3.2, 6}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(out[i].column, expected[i].column) << i;
    EXPECT_EQ(out[i].wall, w);
    EXPECT_NEAR(out[i].p1.x, expected[i].x1, 1e-9) << i;
    EXPECT_NEAR(out[i].p2.x, expected[i].x2, 1e-9) << i;
    EXPECT_NEAR(out[i].height, expected[i].height, 1e-6) << i;
    EXPECT_NEAR(out[i].distance, expected[i].distance, 1e-9) << i;
  }
  EXPECT_NEAR(out[1].GetWidth(), 0.5, 1e-9);
  // Outside the detailed gate there are none.
  bench.WorkSet().SetThermalMethod(1);
  XList<SEWallIntersectWithColumn> none(1);
  w->CreateSEColumnIntersectWithWalls(none);
  EXPECT_EQ(none.Length(), 0);
}

// The parts hang from the top of the 3 m wall, and z is the lower edge of each. From the top down:
// 3.0 - 0.2 = 2.8, less 0.12 is 2.68, less 0.5 is 2.18, less 0.3 is 1.88. The order in which the
// parts are set plays no role.
TEST(Column, GirderPartsStackUpTheFace) {
  WallBench bench;
  SEWall* w = bench.AddWall(0, 6, 3);
  w->SetStartColumn(bench.AddColumn(0.2, 0, 0.2, 3.0));
  SetPart(*w, SEWall::kGirderWall, 0.3);
  SetPart(*w, SEWall::kGirder1, 0.5);
  SetPart(*w, SEWall::kGirder2, 0.12);
  SetPart(*w, SEWall::kGirderBar, 0.2);
  const struct {
    SEWall::GirderPart part;
    double z;
  } cases[] = {
      {SEWall::kGirderWall, 1.88}, {SEWall::kGirder1, 2.18}, {SEWall::kGirder2, 2.68}, {SEWall::kGirderBar, 2.8}};
  for (int pass : {0, 1}) {
    bench.WorkSet().SetColumnPassSlab(pass);
    for (const auto& c : cases) {
      XPoint p1, p2;
      ASSERT_TRUE(w->GetGirderGeom(c.part, p1, p2)) << c.part;
      EXPECT_NEAR(p1.z, c.z, 1e-6) << c.part;
      EXPECT_NEAR(p1.x, pass ? 0.4 : 0.0, 1e-9) << c.part; // spanning the column unless it passes the slab
      EXPECT_NEAR(p2.x, 6.0, 1e-9) << c.part;
      AcDbPolyline face;
      ASSERT_TRUE(w->GetGirderPolygon(c.part, face)) << c.part;
      // A plain enclosure is used to measure the polygon, so its area is checked independently of
      // the wall's own area methods.
      SEEnclosure e;
      ASSERT_TRUE(e.SetPolygon(face));
      EXPECT_NEAR(e.GetBaseArea(), (6.0 - 0.4 * pass) * w->GetGirder(c.part)->GetHeight(), 1e-5) << c.part;
    }
  }
  bench.WorkSet().SetColumnPassSlab(0);
  AcDbPolyline column;
  ASSERT_TRUE(w->GetColuSPolygon(column));
  SEEnclosure e;
  ASSERT_TRUE(e.SetPolygon(column));
  // All four parts stand above the column here, 0.3 + 0.5 + 0.12 + 0.2 = 1.12 in total, so its
  // face is 0.4 wide and 1.88 high.
  EXPECT_NEAR(e.GetBaseArea(), 0.4 * std::fabs(3.0 - 1.12), 1e-5);
  EXPECT_FALSE(w->GetColuEPolygon(column)); // no end column
  // A first girder of no height has no face.
  SetPart(*w, SEWall::kGirder1, 0.0);
  EXPECT_FALSE(w->GetGirderPolygon(SEWall::kGirder1, column));
}

// Two things are needed: the same column at both ends, and that column covering the wall. The big
// one spans -0.2 to 0.8 and holds the wall from 0 to 0.6. The other spans 4.8 to 5.2, so it fails
// even when set at both ends, and two missing columns do not count as the same one.
TEST(Column, WallLyingWhollyInOneColumn) {
  WallBench bench;
  SEColumn* big = bench.AddColumn(0.3, 0, 0.5, 3.0);
  SEColumn* other = bench.AddColumn(5, 0, 0.2, 3.0);
  const struct {
    SEColumn* start;
    SEColumn* end;
    bool inOne;
  } cases[] = {{big, big, true}, {big, nullptr, false}, {big, other, false}, {other, other, false}, {nullptr, nullptr, false}};
  for (const auto& c : cases) {
    SEWall* w = bench.AddWall(0, 0.6, 3);
    // Starting from the opposite value shows that the decision clears the feature as well as
    // setting it.
    w->SetFeature(SEEnclosure::kInOneColumn, !c.inOne); // the decision replaces what was there
    w->SetStartColumn(c.start);
    w->SetEndColumn(c.end);
    w->DecideEntirelyIn1Column();
    EXPECT_EQ(w->HasFeature(SEEnclosure::kInOneColumn), c.inOne);
    if (c.inOne) {
      // The main geometry of such a wall is a point at its middle.
      XPoint p1, p2;
      double h = 0.0;
      ASSERT_EQ(w->GetMainGeom(p1, p2, h), 1);
      EXPECT_TRUE(p1.IsEqual(XPoint(0.3, 0, 0)));
      EXPECT_TRUE(p2.IsEqual(p1));
    }
  }
  // The second argument limits the search to fortifying columns, so the same point finds nothing
  // with true and the column with false.
  EXPECT_EQ(bench.Storey()->HitTestColumn(XPoint(5, 0), true), nullptr); // not fortifying
  EXPECT_EQ(bench.Storey()->HitTestColumn(XPoint(5, 0), false), other);
}
