// ColorRulerTest.cpp - the ruler box's hit codes, resizing, moving and height following, the bar
// layout and the label font search.
#include "ColorRuler.h"
#include "ColourScale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Keeps the statics shared by all views apart from other tests.
class ColorRulerTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_ratio = ColorRuler::HeightRatio();
    m_mode = ColorRuler::LastHitMode();
    ColorRuler::HeightRatio() = 0.0;
    ColorRuler::LastHitMode().reset();
    m_lo = g_dMin;
    m_hi = g_dMax;
  }
  void TearDown() override {
    ColorRuler::HeightRatio() = m_ratio;
    ColorRuler::LastHitMode() = m_mode;
    g_dMin = m_lo;
    g_dMax = m_hi;
  }
  // Box left 100, top 50, width 90, height 250: right 190, bottom 300.
  static ColorRuler Box() {
    ColorRuler r;
    r.m_left = 100;
    r.m_top = 50;
    return r;
  }
  double m_ratio = 0.0;
  std::optional<int> m_mode;
  double m_lo = 0.0, m_hi = 0.0;
};

TEST_F(ColorRulerTest, StartsAtItsDefaultBox) {
  const ColorRuler r;
  EXPECT_EQ(r.m_left, 5);
  EXPECT_EQ(r.m_top, 5);
  EXPECT_EQ(r.m_height, 250);
  EXPECT_EQ(r.m_width, 90);
  EXPECT_EQ(r.m_hitCode, 0);
  EXPECT_FALSE(r.m_dragging);
}

TEST_F(ColorRulerTest, HitCodesAroundTheBox) {
  const ColorRuler r = Box();
  struct Case {
    int x, y, code;
  };
  const std::vector<Case> cases{
      {100, 300, 1}, {95, 305, 1},  {105, 295, 1},                // bottom-left corner, 5 pixels either side
      {100, 150, 2}, {105, 150, 2}, {95, 150, 2},  {100, 56, 2},  // left edge
      {100, 50, 3},  {100, 55, 3},  {105, 45, 3},                 // top-left corner
      {150, 50, 4},  {150, 45, 4},  {150, 55, 4},                 // top edge
      {190, 50, 5},  {185, 55, 5},                                // top-right corner
      {190, 150, 6}, {195, 150, 6},                               // right edge
      {190, 300, 7}, {195, 305, 7},                               // bottom-right corner
      {150, 300, 8}, {106, 295, 8},                               // bottom edge
      {150, 150, 9}, {106, 56, 9},  {184, 294, 9},                // inside
      {94, 150, 0},  {150, 306, 0}, {196, 150, 0}, {150, 44, 0}, {0, 0, 0}, // away from it
  };
  for (const Case& c : cases) EXPECT_EQ(r.HitCodeAt(c.x, c.y), c.code) << c.x << ", " << c.y;
}

TEST_F(ColorRulerTest, HitTestAsksForRepaintAndCursorOnlyOnChange) {
  ColorRuler r = Box();
  RulerHitResult h = r.HitTestRuler(150, 150, 2);
  EXPECT_TRUE(h.invalidate);
  EXPECT_EQ(h.cursor, RulerCursor::kSizeAll);
  EXPECT_EQ(r.m_hitCode, 9);
  h = r.HitTestRuler(151, 150, 2);
  EXPECT_FALSE(h.invalidate);
  EXPECT_FALSE(h.cursor.has_value());
  struct Case {
    int x, y, mode;
    RulerCursor cursor;
  };
  const std::vector<Case> cases{
      {150, 50, 2, RulerCursor::kSizeNS},   {150, 300, 3, RulerCursor::kSizeNS},  {100, 50, 3, RulerCursor::kSizeNWSE},
      {190, 300, 3, RulerCursor::kSizeNWSE}, {100, 150, 3, RulerCursor::kSizeWE}, {190, 150, 3, RulerCursor::kSizeWE},
      {100, 300, 3, RulerCursor::kSizeNESW}, {190, 50, 3, RulerCursor::kSizeNESW}, {10, 10, 3, RulerCursor::kArrow},
  };
  for (const Case& c : cases) {
    h = r.HitTestRuler(c.x, c.y, c.mode);
    EXPECT_TRUE(h.invalidate);
    EXPECT_EQ(h.cursor, c.cursor) << c.x << ", " << c.y;
  }
  // A change of display mode resets the cursor even where the code stays 0.
  h = r.HitTestRuler(11, 10, 1);
  EXPECT_FALSE(h.invalidate);
  EXPECT_EQ(h.cursor, RulerCursor::kCross);
  EXPECT_EQ(RulerCursorFor(0, 0), RulerCursor::kCross);
  EXPECT_EQ(RulerCursorFor(0, 3), RulerCursor::kArrow);
}

TEST_F(ColorRulerTest, ResizeFollowsTheMouseAboveTheLimits) {
  struct Case {
    int code, x, y;
    int left, top, width, height;
  };
  const std::vector<Case> cases{
      {1, 80, 320, 80, 50, 110, 270},   {1, 150, 240, 100, 50, 90, 250}, // both sizes refused
      {2, 144, 999, 144, 50, 46, 250},  {2, 145, 10, 100, 50, 90, 250},  // 46 wide taken, 45 refused
      {3, 90, 40, 90, 40, 100, 260},    {3, 160, 40, 100, 40, 90, 260},  // width refused, height taken
      {4, 0, 99, 100, 99, 90, 201},     {4, 0, 100, 100, 50, 90, 250},   // 201 high taken, 200 refused
      {5, 250, 20, 100, 20, 150, 280},  {6, 146, 0, 100, 50, 46, 250},   {6, 145, 0, 100, 50, 90, 250},
      {7, 300, 400, 100, 50, 200, 350}, {8, 0, 251, 100, 50, 90, 201},   {8, 0, 250, 100, 50, 90, 250},
      {9, 0, 0, 100, 50, 90, 250},      {0, 0, 0, 100, 50, 90, 250},
  };
  for (const Case& c : cases) {
    ColorRuler r = Box();
    r.m_hitCode = c.code;
    r.ResizeRuler(c.x, c.y);
    EXPECT_EQ(r.m_left, c.left) << "code " << c.code << " at " << c.x << ", " << c.y;
    EXPECT_EQ(r.m_top, c.top) << "code " << c.code << " at " << c.x << ", " << c.y;
    EXPECT_EQ(r.m_width, c.width) << "code " << c.code << " at " << c.x << ", " << c.y;
    EXPECT_EQ(r.m_height, c.height) << "code " << c.code << " at " << c.x << ", " << c.y;
  }
}

TEST_F(ColorRulerTest, MoveStaysInsideTheClientArea) {
  ColorRuler r = Box();
  r.StartMove(150, 150);
  EXPECT_EQ(r.m_grabX, 50.0);
  EXPECT_EQ(r.m_grabY, 100.0);
  r.MoveRuler(300, 400, 800, 600);
  EXPECT_EQ(r.m_left, 250);
  EXPECT_EQ(r.m_top, 300);
  r.MoveRuler(30, 60, 800, 600); // past the top-left: raised to (1, 1)
  EXPECT_EQ(r.m_left, 1);
  EXPECT_EQ(r.m_top, 1);
  r.MoveRuler(850, 750, 800, 600); // past the bottom-right: client size - box size
  EXPECT_EQ(r.m_left, 710);
  EXPECT_EQ(r.m_top, 350);
  r.MoveRuler(150, 150, 60, 200); // a box larger than the client area goes negative
  EXPECT_EQ(r.m_left, -30);
  EXPECT_EQ(r.m_top, -50);
}

TEST_F(ColorRulerTest, TheFirstSizedViewFixesTheRatioForAll) {
  ColorRuler first, second;
  first.FollowControlHeight(500); // 250 / 500
  EXPECT_DOUBLE_EQ(ColorRuler::HeightRatio(), 0.5);
  EXPECT_EQ(first.m_height, 250);
  second.FollowControlHeight(300); // 150 is below the least height: kept
  EXPECT_EQ(second.m_height, 250);
  second.FollowControlHeight(700);
  EXPECT_EQ(second.m_height, 350);
  first.FollowControlHeight(1001); // 500.5 rounds away from zero
  EXPECT_EQ(first.m_height, 501);
  first.FollowControlHeight(400);
  EXPECT_EQ(first.m_height, 200);
  EXPECT_DOUBLE_EQ(ColorRuler::HeightRatio(), 0.5);
}

TEST_F(ColorRulerTest, BarMarginsAndSizes) {
  struct Case {
    int height, width;
    bool showMinimum;
    int unit, barTop, barHeight, barWidth;
  };
  const std::vector<Case> cases{
      {250, 90, false, 5, 15, 225, 18},  // u = 5, margin 2u
      {250, 90, true, 5, 40, 200, 18},   // margin 7u
      {225, 92, false, 5, 15, 200, 18},  // 4.5 rounds up; 18.4 rounds down
      {274, 93, true, 5, 40, 224, 19},   // 5.48 rounds down; 18.6 rounds up
      {201, 46, false, 4, 13, 181, 9},
  };
  for (const Case& c : cases) {
    ColorRuler r;
    r.m_height = c.height;
    r.m_width = c.width;
    const RulerLayout l = LayoutColorRuler(r, 8, 20.0, -10.0, 2, c.showMinimum);
    EXPECT_EQ(l.unit, c.unit) << c.height;
    EXPECT_EQ(l.barTop, c.barTop) << c.height;
    EXPECT_EQ(l.barHeight, c.barHeight) << c.height;
    EXPECT_EQ(l.barWidth, c.barWidth) << c.height;
    ASSERT_EQ(l.intervals.size(), 8u);
    EXPECT_DOUBLE_EQ(l.intervals.front().top, c.barTop);
    EXPECT_DOUBLE_EQ(l.intervals.back().bottom, c.barTop + c.barHeight);
  }
  EXPECT_TRUE(LayoutColorRuler(ColorRuler(), 0, 20.0, -10.0, 2, false).intervals.empty());
}

TEST_F(ColorRulerTest, LinesAndLabelsByIntervalCount) {
  struct Case {
    int n, mode;
    std::size_t lines, labels;
  };
  const std::vector<Case> cases{
      {8, 3, 8, 9},   {15, 3, 15, 16}, {16, 3, 16, 16}, {30, 3, 30, 16},
      {31, 3, 0, 16}, {8, 2, 0, 9},    {1, 3, 1, 2},
  };
  for (const Case& c : cases) {
    const RulerLayout l = LayoutColorRuler(ColorRuler(), c.n, 20.0, -10.0, c.mode, false);
    EXPECT_EQ(l.lineYs.size(), c.lines) << c.n;
    EXPECT_EQ(l.labels.size(), c.labels) << c.n;
    if (!l.lineYs.empty()) {
      EXPECT_DOUBLE_EQ(l.lineYs.back(), l.barTop + l.barHeight);
    }
  }
  // 16 intervals of 30 °C: 15 label steps of 2 °C from the top of the bar to its bottom.
  const RulerLayout l = LayoutColorRuler(ColorRuler(), 16, 20.0, -10.0, 3, false);
  EXPECT_EQ(l.labels.front().text, "20.0\u2103");
  EXPECT_EQ(l.labels[1].text, "18.0\u2103");
  EXPECT_EQ(l.labels.back().text, "-10.0\u2103");
  EXPECT_DOUBLE_EQ(l.labels.front().limitY, 15.0);
  EXPECT_DOUBLE_EQ(l.labels[1].limitY, 15.0 + 225.0 / 15);
  EXPECT_DOUBLE_EQ(l.labels.back().limitY, 240.0);
  EXPECT_EQ(l.longestText, "-10.0\u2103");
  EXPECT_EQ(l.labelWidthLimit, 47);  // 0.7 * (90 - 18 - 5) = 46.9
  EXPECT_EQ(l.labelHeightLimit, 11); // 0.7 * 15 = 10.5
}

TEST_F(ColorRulerTest, IntervalColours) {
  g_dMax = 20.0;
  g_dMin = -10.0;
  std::vector<unsigned long> list;
  GetColorArray(list, 6);
  // Iso-band display: the top interval is the warmest band, the bottom the coldest, each by
  // the colour of its own band.
  const RulerLayout iso = LayoutColorRuler(ColorRuler(), 6, 20.0, -10.0, 3, false);
  ASSERT_EQ(iso.intervals.size(), 6u);
  for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(iso.intervals[k].colour, list[5 - k]) << k;
  // Smooth display: edge temperatures; an edge at exactly -100 leaves its interval undrawn.
  g_dMin = -100.0;
  const RulerLayout smooth = LayoutColorRuler(ColorRuler(), 4, 20.0, -100.0, 2, false);
  ASSERT_EQ(smooth.intervals.size(), 4u);
  EXPECT_DOUBLE_EQ(smooth.intervals[1].topTemperature, -10.0);
  EXPECT_DOUBLE_EQ(smooth.intervals[1].bottomTemperature, -40.0);
  EXPECT_TRUE(smooth.intervals[0].drawn);
  EXPECT_TRUE(smooth.intervals[2].drawn);
  EXPECT_FALSE(smooth.intervals[3].drawn);
}

// A stand-in measurer: every character is the font's character width wide; the text is the
// font's height plus `extra` high.
struct FakeFit {
  explicit FakeFit(int len, int ext = 0, int fail = -1) : length(len), extra(ext), failAfter(fail) {}
  int length;
  int extra;
  int failAfter;
  std::vector<LabelFont> made;
  bool operator()(const LabelFont& f, TextSize& size) {
    if (failAfter >= 0 && static_cast<int>(made.size()) >= failAfter) return false;
    made.push_back(f);
    size = {length * f.charWidth, f.height + extra};
    return true;
  }
};

TEST_F(ColorRulerTest, LabelFontSearch) {
  FakeFit none(5);
  const TextSize tiny = FitLabelFontWith(5, 1, 20, none);
  EXPECT_EQ(tiny.cx, 1);
  EXPECT_EQ(tiny.cy, 1);
  EXPECT_TRUE(none.made.empty());

  // Narrow enough at once: the first font is kept even though the text is too high.
  FakeFit narrow(5, 10);
  TextSize s = FitLabelFontWith(5, 100, 20, narrow);
  ASSERT_EQ(narrow.made.size(), 1u);
  EXPECT_EQ(narrow.made[0].height, 20);
  EXPECT_EQ(narrow.made[0].charWidth, 12);
  EXPECT_EQ(s.cx, 60);
  EXPECT_EQ(s.cy, 30);

  // Too wide: 50 / 10 = 5 per character, 5 / 0.6 = 8.3 high.
  FakeFit wide(10);
  s = FitLabelFontWith(10, 50, 20, wide);
  ASSERT_EQ(wide.made.size(), 2u);
  EXPECT_EQ(wide.made[1].charWidth, 5);
  EXPECT_EQ(wide.made[1].height, 8);
  EXPECT_EQ(s.cx, 50);
  EXPECT_EQ(s.cy, 8);

  // Still too high: more characters are assumed until the height fits; 10 and 11 give 5 wide and 8
  // high (15 with the extra), 12 gives 50 / 12 = 4.2 → 4 wide, 6.7 → 7 high (14).
  FakeFit high(10, 7);
  s = FitLabelFontWith(10, 50, 14, high);
  ASSERT_EQ(high.made.size(), 4u);
  EXPECT_EQ(high.made.back().charWidth, 4);
  EXPECT_EQ(s.cx, 40);
  EXPECT_EQ(s.cy, 14);

  // A font that cannot be measured keeps the last size that could.
  FakeFit failing(10, 0, 1);
  s = FitLabelFontWith(10, 50, 20, failing);
  EXPECT_EQ(s.cx, 120);
  EXPECT_EQ(s.cy, 20);

  // Never fitting: the search ends once the character width rounds below 1.
  FakeFit never(10, 100);
  s = FitLabelFontWith(10, 50, 20, never);
  EXPECT_LT(never.made.back().charWidth, 2);
}

}  // namespace
