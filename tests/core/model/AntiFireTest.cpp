// AntiFireTest.cpp - fire-barrier band grids: the drawing records of the four orientations, the
// band regions of a face around its holes, and the band areas of a wall and of its columns and
// girders.
#include "model/AntiFireRegions.h"

#include "ElementTestUtil.h"
#include "WallFixture.h"

#include "model/SCalMeanValue.h"
#include "model/SEWall.h"
#include "records/CAntiFireDat.h"
#include "records/CAntiFireSetting.h"

#include "cad/AcDbDatabase.h"
#include "cad/AcDbDictionary.h"
#include "cad/AcDbXrecord.h"
#include "cad/AcutResbuf.h"
#include "draftkernel/XPoly2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr double kTol = 1e-9;

std::unique_ptr<AcDbPolyline> UprightRect(double x0, double y0, double w, double h) {
  auto p = std::make_unique<AcDbPolyline>();
  BuildFace(Upright(PlanRect(x0, y0, w, h)), *p);
  return p;
}

XPoly2D HoleRect(double x0, double y0, double x1, double y1) {
  XPoly2D p;
  p.AppendNode(XPoint(x0, y0));
  p.AppendNode(XPoint(x1, y0));
  p.AppendNode(XPoint(x1, y1));
  p.AppendNode(XPoint(x0, y1));
  p.SetClosed(true);
  return p;
}

struct Box {
  double x0, y0, x1, y1;
};

std::vector<Box> Boxes(const XList<XPoly2D>& regions) {
  std::vector<Box> out;
  for (int i = 0; i < regions.Length(); ++i) {
    XPoint lo, hi;
    regions[i].GetExtend(lo, hi);
    out.push_back({lo.x, lo.y, hi.x, hi.y});
  }
  return out;
}

// Band area of a w × h face with its lower-left corner at the grid origin, counted row by row
// (independent of the region construction): horizontal bands over the whole width, vertical
// bands of each row over the row's height.
double GridOracle(double w, double h, double g, double cw, double ch) {
  double area = 0.0;
  double bottom = 0.0;
  int verticals = 0;
  for (double x = 0.0; x < w - 1e-9; x += cw + g)
    ++verticals;
  for (double y = ch; bottom < h - 1e-9; y += ch + g) {
    const double rowTop = std::min(y, h);
    area += verticals * g * (rowTop - bottom);
    if (y < h - 1e-9)
      area += w * (std::min(y + g, h) - y);
    bottom = y + g;
  }
  return area;
}

// Dictionary entry of the drawing holding these reals.
void PutRecord(AcDbDatabase& db, const char* key, resbuf* chain) {
  AcDbDictionary* nod = nullptr;
  ASSERT_EQ(db.getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
  auto* rec = new AcDbXrecord();
  ASSERT_EQ(nod->setAt(key, rec), Acad::eOk);
  rec->setFromRbChain(chain);
  rec->close();
  nod->close();
  acutRelRb(chain);
}

} // namespace

TEST(AntiFire, RectangleGridPlacesBandsFromTheWorldOrigin) {
  // The 3.0 m × 2.8 m face with the default grid (gap 0.01, compartments 0.6 × 0.5).
  const auto face = UprightRect(0.0, 0.0, 3.0, 2.8);
  XList<XPoly2D> holes(1), regions(1);
  const double area = CalAntiFireRgnArea(*face, holes, CAntiFireDat(), regions);

  std::vector<double> horizontals, verticalX;
  for (const Box& b : Boxes(regions)) {
    if (std::fabs(b.x1 - b.x0 - 3.0) < kTol) {
      EXPECT_NEAR(b.y1 - b.y0, 0.01, kTol);
      horizontals.push_back(b.y0);
    } else {
      EXPECT_NEAR(b.x1 - b.x0, 0.01, kTol);
      verticalX.push_back(b.x0);
    }
  }
  const std::vector<double> wantY = {0.5, 1.01, 1.52, 2.03, 2.54};
  ASSERT_EQ(horizontals.size(), wantY.size());
  for (size_t i = 0; i < wantY.size(); ++i)
    EXPECT_NEAR(horizontals[i], wantY[i], kTol);
  // Five vertical bands (x = 0, 0.61, 1.22, 1.83, 2.44) in each of the six rows.
  ASSERT_EQ(verticalX.size(), 30u);
  const double wantX[] = {0.0, 0.61, 1.22, 1.83, 2.44};
  for (size_t i = 0; i < verticalX.size(); ++i)
    EXPECT_NEAR(verticalX[i], wantX[i % 5], kTol) << i;
  EXPECT_NEAR(area, GridOracle(3.0, 2.8, 0.01, 0.6, 0.5), 1e-9);
}

TEST(AntiFire, GeneralCutAgreesWithTheRectanglePath) {
  // The same faces with one extra vertex on an edge go through the strip cut instead of the
  // rectangle path; both must give the same bands. Offsets on both sides of the origin.
  const struct {
    double x0, y0, w, h;
  } cases[] = {{0.0, 0.0, 3.0, 2.8}, {1.234, 0.77, 4.1, 3.3}, {-2.345, -1.05, 3.2, 2.9}};
  for (const auto& c : cases) {
    const auto rect = UprightRect(c.x0, c.y0, c.w, c.h);
    AcDbPolyline five;
    BuildFace(Upright(PlanFace({{c.x0, c.y0},
                                {c.x0 + c.w / 3, c.y0},
                                {c.x0 + c.w, c.y0},
                                {c.x0 + c.w, c.y0 + c.h},
                                {c.x0, c.y0 + c.h}})),
              five);
    XList<XPoly2D> holes(1);
    EXPECT_NEAR(CalAntiFireArea(*rect, holes, CAntiFireDat()), CalAntiFireArea(five, holes, CAntiFireDat()), 1e-7)
        << c.x0;
  }
}

TEST(AntiFire, HolesCutOverlappingBandsAndLeaveTouchingOnesWhole) {
  const auto face = UprightRect(0.0, 0.0, 3.0, 2.8);
  const double whole = CalAntiFireArea(*face, XList<XPoly2D>(1), CAntiFireDat());
  {
    // Between the vertical bands at 0 and 0.61 and below the band at 0.5: touches three bands.
    XList<XPoly2D> holes(1), regions(1);
    holes.Append(new XPoly2D(HoleRect(0.01, 0.0, 0.61, 0.5)));
    EXPECT_NEAR(CalAntiFireRgnArea(*face, holes, CAntiFireDat(), regions), whole, 1e-9);
    EXPECT_EQ(regions.Length(), 35);
  }
  {
    // Crosses the horizontal bands at 0.5 and 1.01 (0.6 long each) and the vertical band at 0.61
    // in three rows (0.3 + 0.5 + 0.18 high).
    XList<XPoly2D> holes(1), regions(1);
    holes.Append(new XPoly2D(HoleRect(0.3, 0.2, 0.9, 1.2)));
    const double cut = 2 * 0.6 * 0.01 + (0.3 + 0.5 + 0.18) * 0.01;
    EXPECT_NEAR(CalAntiFireRgnArea(*face, holes, CAntiFireDat(), regions), whole - cut, 1e-7);
  }
}

TEST(AntiFire, OutlinesKeepTheFacePlane) {
  const auto face = UprightRect(0.0, 0.0, 3.0, 2.8);
  XList<AcDbPolyline> out(1);
  CalAntiFireRgn(*face, XList<XPoly2D>(1), CAntiFireDat(), out);
  ASSERT_EQ(out.Length(), 35);
  double sum = 0.0;
  for (int i = 0; i < out.Length(); ++i) {
    EXPECT_NEAR(out[i].normal().y, -1.0, kTol);
    EXPECT_NEAR(out[i].elevation(), face->elevation(), kTol);
    double a = 0.0;
    out[i].getArea(a);
    sum += std::fabs(a);
  }
  EXPECT_NEAR(sum, GridOracle(3.0, 2.8, 0.01, 0.6, 0.5), 1e-9);
}

TEST(AntiFire, BandLengthAgreesWithCountingTheBands) {
  // Oracle: walk every band of the grid near the interval and add its overlap.
  auto count = [](double s, double l, double c, double g, double p) {
    double total = 0.0;
    for (double b = c + std::floor((s - c) / p - 2) * p; b < s + l + p; b += p)
      total += std::max(0.0, std::min(b + g, s + l) - std::max(b, s));
    return total;
  };
  const struct {
    double s, l, c;
  } cases[] = {{0.0, 3.0, 0.0},  {0.005, 2.0, 0.0}, {0.3, 0.2, 0.0},  {-2.045, 1.3, 0.5},
               {-5.0, 10.0, 0.5}, {1.0, 0.0, 0.0},   {0.605, 0.004, 0.0}};
  for (const auto& c : cases)
    EXPECT_NEAR(AntiFireBandLength(c.s, c.l, c.c, 0.01, 0.61, 1e-9), count(c.s, c.l, c.c, 0.01, 0.61), 1e-9)
        << c.s << " " << c.l;
}

TEST(AntiFire, RecordsRoundTripThroughTheDrawing) {
  AcDbDatabase db;
  EXPECT_FALSE(HasAntiFireSet(&db));
  CAntiFireDat none;
  EXPECT_FALSE(none.LoadFrom(kAntiFireKeySouth, &db));
  EXPECT_DOUBLE_EQ(none.SizeH(true), 0.6); // defaults kept

  CAntiFireDat mm;
  mm.SetValue(600.0, 450.0, 20.0, false); // millimetres
  ASSERT_TRUE(mm.Save2Db(kAntiFireKeySouth, &db));
  EXPECT_TRUE(HasAntiFireSet(&db));
  CAntiFireDat back;
  ASSERT_TRUE(back.LoadFrom(kAntiFireKeySouth, &db));
  EXPECT_DOUBLE_EQ(back.SizeH(true), 0.6);
  EXPECT_DOUBLE_EQ(back.SizeV(true), 0.45);
  EXPECT_DOUBLE_EQ(back.GapWid(true), 0.02);
  EXPECT_DOUBLE_EQ(back.GapWid(false), 20.0);

  // Orientation 1 is south; 4 (up) and -1 leave the record and answer their own value.
  CAntiFireDat south, up;
  EXPECT_EQ(LoadOrientAntiFireDat(1, south, &db), 1);
  EXPECT_DOUBLE_EQ(south.SizeV(true), 0.45);
  EXPECT_EQ(LoadOrientAntiFireDat(0, up, &db), 0); // east: no record
  EXPECT_EQ(LoadOrientAntiFireDat(4, up, &db), 4);
  EXPECT_EQ(LoadOrientAntiFireDat(-1, up, &db), -1);
  EXPECT_DOUBLE_EQ(up.SizeV(true), 0.5);

  // Saving again overwrites the same entry.
  mm.SetValue(0.9, 0.8, 0.03, true);
  ASSERT_TRUE(mm.Save2Db(kAntiFireKeySouth, &db));
  ASSERT_TRUE(back.LoadFrom(kAntiFireKeySouth, &db));
  EXPECT_DOUBLE_EQ(back.SizeH(true), 0.9);

  EXPECT_TRUE(RemoveOrientAntiFireSet(kAntiFireKeySouth, &db));
  EXPECT_FALSE(HasAntiFireSet(&db));
  EXPECT_TRUE(RemoveOrientAntiFireSet(kAntiFireKeySouth, &db)); // nothing left to remove
}

TEST(AntiFire, ShortOrForeignChainsFillOnlyTheLeadingReals) {
  AcDbDatabase db;
  // Two reals, then a text: gap and compartment width are read, the height keeps its value.
  PutRecord(db, kAntiFireKeyEast, acutBuildList(40, 0.02, 40, 0.7, 1, "x", 40, 9.0, 0));
  // A text first: nothing is read, but the record exists.
  PutRecord(db, kAntiFireKeyWest, acutBuildList(1, "x", 40, 0.9, 0));
  CAntiFireDat east, west;
  ASSERT_TRUE(east.LoadFrom(kAntiFireKeyEast, &db));
  EXPECT_DOUBLE_EQ(east.GapWid(true), 0.02);
  EXPECT_DOUBLE_EQ(east.SizeH(true), 0.7);
  EXPECT_DOUBLE_EQ(east.SizeV(true), 0.5);
  ASSERT_TRUE(west.LoadFrom(kAntiFireKeyWest, &db));
  EXPECT_DOUBLE_EQ(west.SizeH(true), 0.6);

  // The setting loads east, west, south, north and stops at the first missing one (south).
  CAntiFireSetting set;
  set.SetValue(1.0, 1.0, 0.05, true);
  EXPECT_FALSE(set.Load(&db));
  EXPECT_DOUBLE_EQ(set.m_east.SizeH(true), 0.7);
  EXPECT_DOUBLE_EQ(set.m_south.SizeH(true), 1.0);
  EXPECT_DOUBLE_EQ(set.m_north.SizeH(true), 1.0);
  ASSERT_TRUE(set.Save(&db));
  CAntiFireSetting again;
  EXPECT_TRUE(again.Load(&db));
  EXPECT_DOUBLE_EQ(again.m_north.GapWid(true), 0.05);
}

namespace {
// A detailed-method bench that counts fire-compartment bands.
void CompartmentBands(WallBench& bench) {
  bench.WorkSet().SetThermalMethod(0);
  bench.WorkSet().SetCalAntiFire(1);
}
} // namespace

TEST(AntiFire, WallStoresItsBandAreaAroundItsOpenings) {
  WallBench bench;
  CompartmentBands(bench);
  SEWall* w = bench.AddWall(0.0, 3.0, 2.8);
  ASSERT_EQ(w->HasAntiFire(), 1);
  w->CalAntiFireDetailArea(true);
  EXPECT_NEAR(w->GetAntiFireA(), GridOracle(3.0, 2.8, 0.01, 0.6, 0.5), 1e-6);
  EXPECT_EQ(w->GetAntiFireRgn().Length(), 35);
  EXPECT_NEAR(w->GetAntiFireArea(false), w->GetAntiFireA(), 1e-9);

  // Without the compartment switch the wall has no bands at all.
  WallBench off;
  SEWall* plain = off.AddWall(0.0, 3.0, 2.8);
  EXPECT_EQ(plain->HasAntiFire(), 0);
  plain->CalAntiFireDetailArea(true);
  EXPECT_EQ(plain->GetAntiFireA(), 0.0);
  EXPECT_EQ(plain->GetAntiFireArea(true), 0.0);
}

// The building computes the band areas of all its walls only under the detailed method with the
// compartment option; otherwise walls keep what they had.
TEST(AntiFire, BuildingComputesBandsOnlyUnderTheDetailedMethodWithTheOption) {
  struct Case {
    int method;
    int option;
    bool computed;
  };
  for (const Case c : {Case{0, 1, true}, Case{0, 0, false}, Case{1, 1, false}, Case{2, 1, false}}) {
    WallBench bench;
    // Turning the option on selects the detailed method, so the method is set after it.
    bench.WorkSet().SetCalAntiFire(c.option);
    bench.WorkSet().SetThermalMethod(c.method);
    SEWall* a = bench.AddWall(0.0, 3.0, 2.8);
    SEWall* b = bench.AddWall(3.0, 5.0, 2.8);
    a->SetAntiFireA(-1.0);
    b->SetAntiFireA(-1.0);
    bench.Building().CalAntiFireArea(true);
    if (c.computed) {
      EXPECT_NEAR(a->GetAntiFireA(), GridOracle(3.0, 2.8, 0.01, 0.6, 0.5), 1e-6);
      EXPECT_GT(b->GetAntiFireA(), 0.0);
      EXPECT_GT(b->GetAntiFireRgn().Length(), 0);
    } else {
      EXPECT_EQ(a->GetAntiFireA(), -1.0) << "method " << c.method << " option " << c.option;
      EXPECT_EQ(b->GetAntiFireRgn().Length(), 0);
    }
  }
}

TEST(AntiFire, GirderBandsByThePeriodAgreeWithTheGridOfTheirStrip) {
  WallBench bench;
  CompartmentBands(bench);
  SEWall* w = bench.AddWall(0.0, 3.0, 2.8);
  SetPart(*w, SEWall::kGirder1, 0.45);
  SetPart(*w, SEWall::kGirder2, 0.3);
  XPoint p1, p2;
  ASSERT_TRUE(w->GetGirderGeom(SEWall::kGirder1, p1, p2));
  // The girder's strip as a face of its own: the polygon grid is the oracle of the period formula.
  const auto strip = UprightRect(std::min(p1.x, p2.x), p1.z, std::fabs(p2.x - p1.x), 0.45);
  EXPECT_NEAR(w->GetGirder1AntiFireA(), CalAntiFireArea(*strip, XList<XPoly2D>(1), CAntiFireDat()), 1e-9);
  ASSERT_TRUE(w->GetGirderGeom(SEWall::kGirder2, p1, p2));
  const auto strip2 = UprightRect(std::min(p1.x, p2.x), p1.z, std::fabs(p2.x - p1.x), 0.3);
  EXPECT_NEAR(w->GetGirder2AntiFireA(), CalAntiFireArea(*strip2, XList<XPoly2D>(1), CAntiFireDat()), 1e-9);

  // The stored area is the face's bands less those on the girders.
  w->CalAntiFireDetailArea(false);
  EXPECT_NEAR(w->GetAntiFireA(),
              GridOracle(3.0, 2.8, 0.01, 0.6, 0.5) - w->GetGirder1AntiFireA() - w->GetGirder2AntiFireA(), 1e-6);
}

TEST(AntiFire, PartsCarryingAllBandsLeaveZeroNotANegativeArea) {
  WallBench bench;
  CompartmentBands(bench);
  SEWall* w = bench.AddWall(0.0, 3.0, 2.8);
  // Girders over the whole face and end columns through the slab: their bands, counted by the
  // period over each part's own extent, add up to more than the face's.
  SetPart(*w, SEWall::kGirder1, 1.4);
  SetPart(*w, SEWall::kGirder2, 1.4);
  w->SetStartColumn(bench.AddColumn(0.2, 0.0, 0.2, 3.5));
  w->SetEndColumn(bench.AddColumn(2.8, 0.0, 0.2, 3.5));
  const double parts = w->GetGirder1AntiFireA() + w->GetGirder2AntiFireA() + w->GetColuSAntiFireA() +
                       w->GetColuEAntiFireA();
  ASSERT_GT(parts, GridOracle(3.0, 2.8, 0.01, 0.6, 0.5));
  w->CalAntiFireDetailArea(false);
  EXPECT_EQ(w->GetAntiFireA(), 0.0);
}

TEST(AntiFire, DetailedSplitWeighsBandsWithTheFireBarrierConstructions) {
  WallBench bench;
  CompartmentBands(bench);
  bench.AddStruct("外墙", 1, 0.5);
  bench.AddStruct("梁柱", 3, 1.9);
  bench.AddStruct("热桥梁", 4, 1.8);
  bench.AddStruct("梁柱分仓带", 6, 0.9);
  bench.AddStruct("外墙分仓带", 7, 0.8);
  SEWall* w = bench.AddWall(0.0, 3.0, 2.8);
  w->SetStructureId(1);
  w->SetAntiFireStructId(7);
  SetPart(*w, SEWall::kGirder1, 0.45);
  w->GetGirder1().SetStructureId(4);
  w->GetGirder1().SetFireStructId(6);
  SEColumn* c = bench.AddColumn(0.2, 0.0, 0.2, 2.8);
  c->SetStructureId(3);
  c->SetFireStructId(6);
  w->SetStartColumn(c);
  w->CalAntiFireDetailArea(false);

  // Each part: its area, its own K, its band area (band K 0.9; 0.8 over the body).
  const double colA = w->CalColuSArea(), colB = w->GetColuSAntiFireA();
  const double girA = w->CalGirderArea(SEWall::kGirder1), girB = w->GetGirder1AntiFireA();
  const double bodyA = w->CalMainArea(), bodyB = w->GetAntiFireArea(true);
  ASSERT_GT(colB, 0.001);
  ASSERT_GT(girB, 0.001);
  ASSERT_GT(bodyB, 0.001);
  const double sumKA = 1.9 * (colA - colB) + 0.9 * colB + 1.8 * (girA - girB) + 0.9 * girB + 0.5 * (bodyA - bodyB) +
                       0.8 * bodyB;
  const double sumA = colA + girA + bodyA;

  SCalMeanValue mean;
  w->AddCalKD(mean);
  EXPECT_EQ(mean.Length(), 6); // band and part for the column, the girder and the body
  EXPECT_NEAR(mean.CalTotalWeight(), sumA, 1e-6);
  EXPECT_NEAR(mean.CalMeanValue(), sumKA / sumA, 1e-9);
}

TEST(AntiFire, StripSchemeHeightsForEveryThermalMethod) {
  // Band 0.3 m wide; girders 0.2 + 0.15 m (higher than the band) or 0.06 + 0.04 m.
  const struct {
    int method;
    double g1, g2;
    double bar, wallStrip;
  } cases[] = {
      {0, 0.2, 0.15, 0.3, 0.0}, {0, 0.06, 0.04, 0.1, 0.2}, {1, 0.2, 0.15, 0.0, 0.3}, {2, 0.2, 0.15, 0.0, 0.3},
      {3, 0.2, 0.15, 0.0, 0.0}, {4, 0.2, 0.15, 0.0, 0.3}, {5, 0.2, 0.15, 0.0, 0.0}, {6, 0.2, 0.15, 0.0, 0.3},
      {7, 0.2, 0.15, 0.0, 0.3},
  };
  for (const auto& c : cases) {
    WallBench bench;
    bench.WorkSet().SetThermalMethod(c.method);
    bench.WorkSet().SetUseAntiFireBar(true);
    bench.WorkSet().SetExtWallAFBarWidth(0.3);
    SEWall* w = bench.AddWall(0.0, 6.0, 3.0);
    SetPart(*w, SEWall::kGirder1, c.g1);
    SetPart(*w, SEWall::kGirder2, c.g2);
    EXPECT_NEAR(w->GetAFBarGirderHeight(), c.bar, 1e-6) << c.method;
    EXPECT_NEAR(w->GetAFBarExtWallHeight(), c.wallStrip, 1e-6) << c.method;
  }
}
