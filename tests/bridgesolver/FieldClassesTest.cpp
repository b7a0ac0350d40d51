// FieldClassesTest.cpp - the pixel mapping of the field pictures and the valued region.
#include "CDcsToWcs.h"
#include "CPolyData.h"

#include <gtest/gtest.h>

namespace {

XPoly2D Box(double x0, double y0, double x1, double y1) {
  XPoly2D p;
  p.AppendNode(XPoint(x0, y0));
  p.AppendNode(XPoint(x1, y0));
  p.AppendNode(XPoint(x1, y1));
  p.AppendNode(XPoint(x0, y1));
  p.SetClosed(true);
  return p;
}

} // namespace

TEST(CDcsToWcs, corners_and_middle_map_both_ways) {
  const CDcsToWcs map(Box(100, 200, 500, 800), CRect(0, 0, 40, 60));
  EXPECT_EQ(map.Wcs2Dcs(XPoint(100, 800)), CPoint(0, 0));
  EXPECT_EQ(map.Wcs2Dcs(XPoint(500, 200)), CPoint(40, 60));
  const XPoint lowerRight = map.Dcs2Wcs(CPoint(40, 60));
  EXPECT_DOUBLE_EQ(lowerRight.x, 500);
  EXPECT_DOUBLE_EQ(lowerRight.y, 200);
  EXPECT_EQ(lowerRight.z, 0);
  const XPoint mid = map.Dcs2Wcs(CPoint(20, 30));
  EXPECT_DOUBLE_EQ(mid.x, 300);
  EXPECT_DOUBLE_EQ(mid.y, 500);
  // Half a pixel rounds away from zero: 305 mm is 20.5 pixels.
  EXPECT_EQ(map.Wcs2Dcs(XPoint(305, 500)).x, 21);
  // Copies are deep.
  CDcsToWcs copy = map;
  copy.m_region[0].x = -1000;
  EXPECT_EQ(map.Wcs2Dcs(XPoint(100, 800)), CPoint(0, 0));
}

TEST(CDcsToWcs, empty_region_has_nothing_to_map) {
  const CDcsToWcs map(XPoly2D(), CRect(0, 0, 40, 60));
  EXPECT_FALSE(map.HasExtents());
  EXPECT_EQ(map.Wcs2Dcs(XPoint(10, 10)), CPoint(0, 0));
}

TEST(CPolyData, keeps_a_copy_of_the_outline_and_owns_its_samples) {
  XPoly2D box = Box(0, 0, 10, 10);
  CPolyData region(box);
  box[0].x = 99;
  EXPECT_EQ(region.m_outline[0].x, 0);
  region.AddSample(new XPoint(1, 2, 18.5));
  ASSERT_EQ(region.GetSampleCount(), 1);
  EXPECT_EQ(region.GetSample(0).z, 18.5);
}
