// EnclosureRectangleTest.cpp - the rectangle test of an enclosure's polygon.
#include "app/EnclosureRectangle.h"

#include "model/SEEnclosure.h"

#include "cad/AcDbPolyline.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

bool TestPolygon(const std::vector<AcGePoint2d>& pts, const AcGeVector3d& normal) {
  AcDbPolyline pline;
  for (unsigned i = 0; i < pts.size(); ++i)
    pline.addVertexAt(i, pts[i]);
  pline.setClosed(true);
  pline.setNormal(normal);
  pline.setElevation(250);
  SEEnclosure enclosure;
  enclosure.SetPolygon(pline);
  return IsRectangleEncls(enclosure, 1e-5);
}

} // namespace

TEST(IsRectangleEncls, an_enclosure_answers_for_its_polygon) {
  const AcGeVector3d up(0, 0, 1), wall(0, -1, 0);
  EXPECT_TRUE(TestPolygon({{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}}, up));
  EXPECT_TRUE(TestPolygon({{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}}, wall)) << "in its own plane";
  EXPECT_TRUE(TestPolygon({{0, 0}, {2000, 0}, {4000, 0}, {4000, 3000}, {0, 3000}}, up)) << "collinear node removed";
  EXPECT_FALSE(TestPolygon({{0, 0}, {4000, 1}, {4000, 3000}, {0, 3000}}, up));
  EXPECT_FALSE(TestPolygon({{0, 0}, {4000, 0}, {0, 3000}}, up));
  EXPECT_FALSE(TestPolygon({}, up));
}
