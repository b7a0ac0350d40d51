// XSortedVertexListTest.cpp - points kept in order along a line, repeats dropped; curves read by index.
#include "draftkernel/XPoly2D.h"
#include "draftkernel/XPushPrec.h"
#include "draftkernel/XSortedVertexList.h"

#include <gtest/gtest.h>

namespace {

TEST(XSortedVertexListTest, keeps_points_in_order_of_distance_from_the_start) {
  XSortedVertexList list(XPoint(0, 0), XPoint(10, 0));
  ASSERT_EQ(list.GetCount(), 2u);
  EXPECT_EQ(list.Insert(XPoint(7, 0), 0.0), 1);
  EXPECT_EQ(list.Insert(XPoint(3, 0), 0.0), 1);
  EXPECT_EQ(list.Insert(XPoint(5, 0), 0.0), 2);
  const double expectedX[] = {0, 3, 5, 7, 10};
  ASSERT_EQ(list.GetCount(), 5u);
  for (size_t i = 0; i < 5; ++i)
    EXPECT_DOUBLE_EQ(list[i].x, expectedX[i]) << i;
}

TEST(XSortedVertexListTest, drops_points_held_already_within_the_tolerance) {
  struct Case {
    XPoint p;
    double tol;
    int expected;
    const char* what;
  };
  const Case cases[] = {
      {XPoint(0, 0), 0.0, -1, "the start point"},
      {XPoint(10, 0), 0.0, -1, "the end point"},
      {XPoint(10 + _distSnap / 2, 0), 0.0, -1, "within the snap of the end"},
      {XPoint(10 + 3 * _distSnap, 0), 0.0, 2, "beyond the snap of the end"},
      {XPoint(9.5, 0), 1.0, -1, "within a given tolerance"},
      {XPoint(8.5, 0), 1.0, 1, "beyond a given tolerance"},
  };
  for (const Case& c : cases) {
    XSortedVertexList list(XPoint(0, 0), XPoint(10, 0));
    EXPECT_EQ(list.Insert(c.p, c.tol), c.expected) << c.what;
    EXPECT_EQ(list.GetCount(), c.expected < 0 ? 2u : 3u) << c.what;
  }
}

TEST(XPoly2DTest, nth_reads_each_curve_and_refuses_a_missing_one) {
  XPoly2D square(XPointList{{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  square.SetAngle(1, 0.5);
  XCurveSegment seg;
  ASSERT_EQ(square.Nth(1, seg), 5100);
  EXPECT_DOUBLE_EQ(seg.StartPoint().x, 10);
  EXPECT_DOUBLE_EQ(seg.EndPoint().y, 10);
  EXPECT_DOUBLE_EQ(seg.GetAngle(), 0.5);
  ASSERT_EQ(square.Nth(3, seg), 5100) << "the closing curve";
  EXPECT_DOUBLE_EQ(seg.EndPoint().x, 0);
  EXPECT_DOUBLE_EQ(seg.EndPoint().y, 0);

  EXPECT_EQ(square.Nth(4, seg), -5001);
  EXPECT_DOUBLE_EQ(seg.StartPoint().x, 0) << "left unchanged";
  EXPECT_DOUBLE_EQ(seg.StartPoint().y, 10);
  square.SetClosed(false);
  EXPECT_EQ(square.Nth(3, seg), -5001) << "an open polygon has no closing curve";
  EXPECT_EQ(XPoly2D().Nth(0, seg), -5001);
}

} // namespace
