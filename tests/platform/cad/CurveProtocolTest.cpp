// CurveProtocolTest.cpp - the ends, parameters and lengths along the host's curves: lines, arcs,
// circles, lightweight and old-style polylines with straight and bulged segments, and the curve
// without ends.
#include "cad/AcDb2dPolyline.h"
#include "cad/AcDb2dVertex.h"
#include "cad/AcDbArc.h"
#include "cad/AcDbCircle.h"
#include "cad/AcDbLine.h"
#include "cad/AcDbPolyline.h"
#include "cad/AcDbXline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// The length of a curve from its start to its end parameter.
double Length(const AcDbCurve& c) {
  double end = 0.0, dist = -1.0;
  EXPECT_EQ(c.getEndParam(end), Acad::eOk);
  EXPECT_EQ(c.getDistAtParam(end, dist), Acad::eOk);
  return dist;
}

} // namespace

TEST(CurveProtocol, ends_and_lengths_of_lines_arcs_and_circles) {
  const double pi = std::numbers::pi;
  const AcDbLine line(AcGePoint3d(1, 2, 3), AcGePoint3d(4, 6, 3));
  AcGePoint3d p;
  ASSERT_EQ(line.getEndPoint(p), Acad::eOk);
  EXPECT_EQ(p, AcGePoint3d(4, 6, 3));
  EXPECT_EQ(Length(line), 5.0);
  double d = 0;
  EXPECT_EQ(line.getDistAtParam(6.0, d), Acad::eInvalidInput);
  EXPECT_FALSE(line.isPeriodic());

  // A quarter arc of radius 10 from 350° to 80° (through 0°): 10 * π / 2 long.
  const AcDbArc arc(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 10, 350 * pi / 180, 80 * pi / 180);
  EXPECT_NEAR(Length(arc), 10 * pi / 2, 1e-9);
  ASSERT_EQ(arc.getStartPoint(p), Acad::eOk);
  EXPECT_NEAR(p.x, 10 * std::cos(350 * pi / 180), 1e-9);
  EXPECT_NEAR(p.y, 10 * std::sin(350 * pi / 180), 1e-9);
  EXPECT_FALSE(arc.isClosed());

  const AcDbCircle circle(AcGePoint3d(5, 0, 0), AcGeVector3d::kZAxis, 2);
  EXPECT_TRUE(circle.isClosed());
  EXPECT_TRUE(circle.isPeriodic());
  EXPECT_NEAR(Length(circle), 4 * pi, 1e-9);
  ASSERT_EQ(circle.getStartPoint(p), Acad::eOk);
  EXPECT_NEAR(p.x, 7, 1e-12);
}

TEST(CurveProtocol, polylines_sum_their_chords_and_arcs) {
  // A straight run of 10 and a half circle (bulge 1) on a chord of 10: 10 + 5π.
  AcDbPolyline pl;
  pl.addVertexAt(0, AcGePoint2d(0, 0));
  pl.addVertexAt(1, AcGePoint2d(10, 0), 1.0);
  pl.addVertexAt(2, AcGePoint2d(20, 0));
  EXPECT_NEAR(Length(pl), 10 + 5 * std::numbers::pi, 1e-9);
  double d = 0;
  ASSERT_EQ(pl.getDistAtParam(0.5, d), Acad::eOk);
  EXPECT_NEAR(d, 5.0, 1e-12);
  AcGePoint3d p;
  ASSERT_EQ(pl.getEndPoint(p), Acad::eOk);
  EXPECT_EQ(p, AcGePoint3d(20, 0, 0));
  // Closed: the closing chord counts and the end is the start.
  pl.setClosed(true);
  EXPECT_NEAR(Length(pl), 30 + 5 * std::numbers::pi, 1e-9);
  ASSERT_EQ(pl.getEndPoint(p), Acad::eOk);
  EXPECT_EQ(p, AcGePoint3d(0, 0, 0));

  AcDb2dPolyline old;
  old.appendVertex(new AcDb2dVertex(AcGePoint3d(0, 0, 0)));
  old.appendVertex(new AcDb2dVertex(AcGePoint3d(3, 4, 0)));
  EXPECT_NEAR(Length(old), 5.0, 1e-12);

  const AcDbPolyline empty;
  EXPECT_NE(empty.getStartPoint(p), Acad::eOk);
  const AcDbXline endless;
  EXPECT_EQ(endless.getStartPoint(p), Acad::eNotApplicable);
}
