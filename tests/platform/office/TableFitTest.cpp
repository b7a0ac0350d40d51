// TableFitTest.cpp - column widths fitted to the page and to the figures the columns hold, and the
// widths of the runs of text a line cannot break.
#include "office/TableFit.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

namespace {

using office::FitColumnsToWidth;
using office::FigureRunWidth;

double Sum(const std::vector<double>& v) { return std::accumulate(v.begin(), v.end(), 0.0); }

// Each case's expected widths are worked out by hand in its comment (points); a column keeps room for
// one character (2 × 5.4 + 10.5 = 23.3) when it gives.
TEST(TableFit, columns_widen_to_their_figures_and_the_text_columns_give) {
  struct Case {
    const char* what;
    std::vector<double> widths, least;
    double available;
    std::vector<double> expected;
  } cases[] = {
      {"fits, every figure within its column: unchanged", {40, 200, 40}, {30, 20, 35}, 400, {40, 200, 40}},
      {"a narrow column widened, the table still fits: only it grows", {30, 200, 40}, {45, 0, 0}, 400, {45, 200, 40}},
      // 45 + 300 + 40 = 385 on 360: the text column (above the share of 120) gives 25.
      {"widened beyond the page: the text column gives", {30, 300, 40}, {45, 0, 0}, 360, {45, 275, 40}},
      // 60 + 200 + 200 = 460 on 300: the wide ones give 160 in proportion 200 : 200, down to 120
      // each, but the second may not go below 150, so it stops there and the first gives the rest:
      // 300 - 60 - 150 = 90.
      {"a text column never goes below its own run", {60, 200, 200}, {0, 0, 150}, 300, {60, 90, 150}},
      // 30 + 80 + 200 = 310 on 255 (share 85): the text column gives 50 down to its figure's 150,
      // then the narrow ones the other 5 in proportion, the figure's column not below its 80: the
      // verdict column gives it all, keeping more than room for a character (23.3).
      {"a narrow column gives last", {30, 40, 200}, {0, 80, 150}, 255, {25, 80, 150}},
      // 40 + 80 + 40 = 160 of figures on 150: they cannot all stay whole, and the widths are fitted
      // as without figures: the wide columns (above 50) give 60 in proportion 100 : 60.
      {"the figures alone wider than the page: fitted by the widths alone",
       {50, 100, 60},
       {40, 80, 40},
       150,
       {50, 62.5, 37.5}},
      // Without runs the narrow columns (at most 415.3 / 6) keep their widths and the wide ones share
      // the rest in proportion: (415.3 - 110) / 550 of their widths.
      {"no runs: as before, the narrow columns keep their widths",
       {60, 150, 150, 150, 100, 50},
       {},
       415.3,
       {60, 150 * 305.3 / 550, 150 * 305.3 / 550, 150 * 305.3 / 550, 100 * 305.3 / 550, 50}},
      {"no width to fit: unchanged", {30, 300}, {45, 0}, 0, {30, 300}},
  };
  for (const Case& c : cases) {
    const std::vector<double> got = FitColumnsToWidth(c.widths, c.available, c.least);
    ASSERT_EQ(got.size(), c.expected.size()) << c.what;
    for (size_t i = 0; i < got.size(); ++i)
      EXPECT_NEAR(got[i], c.expected[i], 1e-6) << c.what << ", column " << i + 1;
    if (c.available > 0 && Sum(c.widths) > c.available) {
      EXPECT_NEAR(Sum(got), c.available, 1e-6) << c.what;
    }
  }
}

// The cell margins a table is written with: the default ones (5.4 points) while its figures fit
// between them, the narrow ones (1.8) where only those leave the figures room, and the default ones
// with the widths fitted alone where not even they do. Worked by hand, in points.
TEST(TableFit, a_table_of_many_figure_columns_gets_narrower_cell_margins_before_its_figures_break) {
  using office::FitColumnsToFigures;
  // Fourteen columns of 29.6 (414.4) on 415, as a window table of the Shenzhen book: figures of 26.6
  // (0.700 at 10.5 points with its slack) need 26.6 + 10.8 = 37.4 each, 523.6 in all: too wide;
  // between 1.8 margins 30.2 each, 422.8: still too wide for 415.
  const std::vector<double> fourteen(14, 29.6);
  const auto tooWide = FitColumnsToFigures(fourteen, 415.0, std::vector<double>(14, 26.6));
  EXPECT_EQ(tooWide.cellMargin, office::kDefaultCellMargin);
  EXPECT_EQ(tooWide.widths, fourteen) << "fitted by the widths alone, which fit";
  // Ten such columns and four without figures (keeping 3.6 + 10.5 = 14.1 each): 302 + 56.4 = 358.4
  // between narrow margins, where the default ones would need 374 + 93.2 = 467.2.
  std::vector<double> figures(14, 26.6);
  for (size_t i : {0u, 1u, 5u, 13u})
    figures[i] = 0.0;
  const auto narrow = FitColumnsToFigures(fourteen, 415.0, figures);
  EXPECT_EQ(narrow.cellMargin, office::kNarrowCellMargin);
  ASSERT_EQ(narrow.widths.size(), 14u);
  for (size_t i = 0; i < 14; ++i)
    EXPECT_GE(narrow.widths[i] + 1e-9, figures[i] > 0 ? 26.6 + 3.6 : 14.1) << "column " << i + 1;
  EXPECT_LE(Sum(narrow.widths), 415.0 + 0.5);
  // A table whose figures fit between the default margins keeps them.
  const auto roomy = FitColumnsToFigures({40, 200, 40}, 400.0, {20, 0, 25});
  EXPECT_EQ(roomy.cellMargin, office::kDefaultCellMargin);
  EXPECT_EQ(roomy.widths, (std::vector<double>{40, 200, 40}));
}

// The widths of the Times roman advances (thousandths of an em) added by hand, at 10 points; every
// character outside ASCII one em. A run without a figure asks for no width.
TEST(TableFit, figure_runs_are_the_figures_and_codes_a_line_keeps_whole) {
  struct Case {
    const char* text;
    double width;
  } cases[] = {
      {"0.700", 22.5},                 // 4 × 500 + 250
      {"SHGC=0.39", 49.81},            // S 556, H 722, G 722, C 667, = 564, 0.39 2250
      {"北向=0.30", 23.14},            // the ideographs break off: = 564 and 0.30 1750
      {"TC1[1815]", 44.44},            // T 611, C 667, 1 500, [ 333, 1815 2000, ] 333
      {"(ρ=2300)", 42.3},              // ( 333, ρ 1000, = 564, 2300 2000, ) 333
      {"加气混凝土(ρ=500)", 37.3},     // a break before the bracket after an ideograph
      {"第4.2.1条", 20.0},             // 4.2.1: 3 × 500 + 2 × 250, the ideographs break off
      {"10/20", 22.78},                // no break between a slash and a figure
      {"0.5/K", 15.28},                // but a break after it before a letter: 0.5 1250, / 278
      {"（1）", 25.0},                 // no break inside full-width brackets: 2 ems and 1 500
      {"（注1）", 15.0},               // but one between an ideograph and a figure: 1 500, ） 1000
      {"W/(m.K)", 0.0},                // no figure: a unit may wrap
      {"K 0.48 W", 17.5},              // blanks break: 0.48 is 3 × 500 + 250
      {"", 0.0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(FigureRunWidth(c.text, 10.0), c.width, 1e-9) << c.text;
  EXPECT_NEAR(FigureRunWidth("0.700", 21.0), 47.25, 1e-9) << "in proportion to the size";
}

// A label is a line kept whole where the page has room: its width by the advance widths (ideographs
// one em, ASCII by the serif face), a quarter of an em where an ideograph meets a Latin letter or
// figure, blanks inside counted and at its ends not; a line wider than fourteen ems is a sentence, and a
// figure's name with its value is its figure's, not a label. Worked by hand at 10 points.
TEST(TableFit, labels_are_the_short_lines_a_column_keeps_whole) {
  using office::LabelWidth;
  struct Case {
    const char* text;
    double width;
  } cases[] = {
      {"未知结论", 40.0},                   // four ideographs
      {"屋顶透光部分热工性能", 100.0},      // ten: the longest label
      {"分隔供暖与非供暖空间的楼板", 130.0}, // thirteen
      {"入口大堂全玻幕墙中非中空玻璃", 140.0}, // fourteen: the longest item name of a form
      {"外窗的气密性等级不应低于国家标准", 0.0}, // sixteen: a sentence, which wraps
      {"第2个房间", 50.0},                  // 4 ideographs, 2 at 500, and 2 × 2.5 where they meet
      {"第1层 第13个房间", 87.5},           // 6 ideographs 60, figures 15, blank 2.5, 4 meetings 10
      {"  结论  ", 20.0},                   // blanks at the ends do not count
      {"K 0.48", 27.22},                    // K 7.22, blank 2.5, 0.48 17.5
      {"气候分区=22", 0.0},                 // a figure's name and value
      {"", 0.0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(LabelWidth(c.text, 10.0), c.width, 1e-9) << c.text;
}

// Labels widen their columns where the page has room for them and the figures: here the item
// names' column (30) takes its label of 100, the verdict column (20) its "未知结论" of 40, each
// between the default margins (10.8), and the text column gives the rest: 400 - 110.8 - 50.8 =
// 238.4. Where the labels cannot all fit, the figures alone decide, as without labels.
TEST(TableFit, labels_widen_their_columns_where_the_figures_leave_room) {
  using office::FitColumnsToFigures;
  const auto roomy = FitColumnsToFigures({30, 400, 20}, 400.0, {0, 0, 0}, {100, 0, 40});
  EXPECT_EQ(roomy.cellMargin, office::kDefaultCellMargin);
  ASSERT_EQ(roomy.widths.size(), 3u);
  EXPECT_NEAR(roomy.widths[0], 110.8, 1e-6);
  EXPECT_NEAR(roomy.widths[1], 238.4, 1e-6);
  EXPECT_NEAR(roomy.widths[2], 50.8, 1e-6);
  // Labels of 300 and 200 on 400: not both; the figure of 25 in the last column stays whole as
  // without labels (25 + 10.8 = 35.8 on a column of 20, the wide one giving the 15.8).
  const auto tight = FitColumnsToFigures({30, 400, 20}, 400.0, {0, 0, 25}, {300, 0, 200});
  const auto alone = FitColumnsToFigures({30, 400, 20}, 400.0, {0, 0, 25});
  EXPECT_EQ(tight.widths, alone.widths);
  EXPECT_EQ(tight.cellMargin, alone.cellMargin);
  EXPECT_NEAR(tight.widths[2], 35.8, 1e-6);
}

} // namespace
