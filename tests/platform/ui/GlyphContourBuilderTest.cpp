// Outline steps gathered into records: a run of quadratic steps merges only where their shared end is
// the midpoint of their controls, and only after a quadratic step; a cubic step always ends its own
// record, whatever the coordinates.
#include "ui/GlyphContourBuilder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

constexpr GlyphFixed kPx = 65536;

struct Expected {
  GlyphCurve::Kind kind;
  std::vector<GlyphPoint> points;
};

void ExpectRecords(const GlyphContour& c, const std::vector<Expected>& want) {
  ASSERT_EQ(c.curves.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(c.curves[i].kind, want[i].kind);
    ASSERT_EQ(c.curves[i].points.size(), want[i].points.size());
    for (std::size_t k = 0; k < want[i].points.size(); ++k) {
      EXPECT_EQ(c.curves[i].points[k].x, want[i].points[k].x) << "point " << k;
      EXPECT_EQ(c.curves[i].points[k].y, want[i].points[k].y) << "point " << k;
    }
  }
}

} // namespace

TEST(GlyphContourBuilder, quadratic_runs_merge_at_implied_midpoints_only) {
  std::vector<GlyphContour> contours;
  GlyphContourBuilder b(contours);
  b.MoveTo({0, 0});
  b.ConicTo({0, 2 * kPx}, {kPx, 2 * kPx});          // ends at the midpoint of (0,2) and (2,2): implied
  b.ConicTo({2 * kPx, 2 * kPx}, {2 * kPx, 0});
  b.ConicTo({2 * kPx, -2 * kPx}, {0, -3 * kPx});    // (2,0) is the midpoint of (2,2) and (2,-2): implied
  b.LineTo({0, 0});
  b.ConicTo({0, 4 * kPx}, {kPx, 5 * kPx});          // after a line: a record of its own
  ASSERT_EQ(contours.size(), 1u);
  ExpectRecords(contours[0], {
                                 {GlyphCurve::kQSpline, {{0, 2 * kPx}, {2 * kPx, 2 * kPx}, {2 * kPx, -2 * kPx}, {0, -3 * kPx}}},
                                 {GlyphCurve::kLine, {{0, 0}}},
                                 {GlyphCurve::kQSpline, {{0, 4 * kPx}, {kPx, 5 * kPx}}},
                             });
}

TEST(GlyphContourBuilder, a_quadratic_step_after_a_cubic_starts_a_record_of_its_own) {
  // The cubic from (0,0) with both controls at (0,0) gives the quadratic control -end / 4.
  struct Case {
    GlyphPoint end;     // end of the cubic
    GlyphPoint control; // control of the following quadratic step
  };
  const GlyphFixed far = -(1 << 30); // 16384 pixels left and down
  const Case cases[] = {
      {{far, far}, {0, 0}},                  // end == (most negative 32-bit value + control) / 2
      {{far, far}, {-2 * kPx, -2 * kPx}},    // a negative control
      {{kPx, kPx}, {kPx, kPx}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.end.x);
    SCOPED_TRACE(c.control.x);
    std::vector<GlyphContour> contours;
    GlyphContourBuilder b(contours);
    b.MoveTo({0, 0});
    b.CubicTo({0, 0}, {0, 0}, c.end);
    b.ConicTo(c.control, {3 * kPx, 3 * kPx});
    ASSERT_EQ(contours.size(), 1u);
    const GlyphPoint cubicControl{-c.end.x / 4, -c.end.y / 4}; // the ends lie on the grid: exact
    ExpectRecords(contours[0], {
                                   {GlyphCurve::kQSpline, {cubicControl, c.end}},
                                   {GlyphCurve::kQSpline, {c.control, {3 * kPx, 3 * kPx}}},
                               });
  }
}

TEST(GlyphContourBuilder, controls_near_the_fixed_point_limit_still_merge) {
  // Two controls whose coordinates add up beyond 32 bits, the shared end their midpoint.
  const GlyphFixed high = INT32_MAX - 3;
  std::vector<GlyphContour> contours;
  GlyphContourBuilder b(contours);
  b.MoveTo({0, 0});
  b.ConicTo({high, high}, {high - 1, high - 1});
  b.ConicTo({high - 2, high - 2}, {0, 0});
  ASSERT_EQ(contours.size(), 1u);
  ExpectRecords(contours[0], {{GlyphCurve::kQSpline, {{high, high}, {high - 2, high - 2}, {0, 0}}}});
}
