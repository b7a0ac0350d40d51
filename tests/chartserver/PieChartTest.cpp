// PieChartTest.cpp - the shaded pie chart window: colour derivation, elements and their keys,
// sorting, setters and their clamps, layout and legend scrolling, hit-testing, the side walls of the
// tilted style, label texts and fonts, and pixel probes of the composed picture.
#include "chartserver/CPieChartWnd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using Gdiplus::ARGB;

// A chart window under its own parent. Members are destroyed in reverse order, so wnd goes before
// parent; swapping the two declarations would break that. The default 600 by 430 client gives the
// pie side of 300 that many expected numbers rest on.
struct Pie {
  CWnd parent;
  CPieChartWnd wnd;
  explicit Pie(int w = 600, int h = 430) {
    parent.CreateChild(nullptr, 1, CRect(0, 0, 1000, 1000));
    // EXPECT and not ASSERT: a fatal googletest assertion returns from its function, which a
    // constructor does not allow.
    EXPECT_TRUE(wnd.Create("Energy", CRect(0, 0, w, h), &parent, 9));
  }
  // Invalidates the whole client and paints at once, so the picture shows the setters called
  // before it. The reference points into the window: it must not outlive the Pie, and a test
  // should fetch it again after a further paint.
  const Gdiplus::Bitmap& Paint() {
    wnd.InvalidateRect(nullptr, false);
    wnd.UpdateWindow();
    return *wnd.Picture();
  }
  // The client point at `deg` and `frac` of the radius from the pie square's centre.
  CPoint At(double deg, double frac) const {
    const CRect sq = wnd.PieSquare();
    const double r = sq.Width() / 2.0 * frac;
    // Screen y grows downwards, so degrees run clockwise from the right, as the slices do. In the
    // default window the centre is (180, 250); At(45, 0.8) moves 150 * 0.8 * 0.707 = 84.85 both
    // ways and rounds to (265, 335).
    return CPoint(static_cast<int>(std::lround((sq.left + sq.right) / 2.0 + r * std::cos(deg * std::numbers::pi / 180))),
                  static_cast<int>(std::lround((sq.top + sq.bottom) / 2.0 + r * std::sin(deg * std::numbers::pi / 180))));
  }
  // SendMessage returns after the window has handled the press, so the selection can be checked on
  // the next line.
  void Click(CPoint p) { wnd.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(p.x, p.y)); }
};

int R(ARGB c) { return static_cast<int>((c >> 16) & 0xFF); }
int B(ARGB c) { return static_cast<int>(c & 0xFF); }

} // namespace

// The expected values fit a move of k/255 of the way to white or black with the fraction dropped.
// Lightening 0x10 by 120 gives 16 + 239 * 120 / 255 = 128.47, so 0x80; darkening it by 10 gives 16
// - 0.63 = 15.37, so 0x0F. Rounding instead of dropping would change several of them.
TEST(PieChartColors, lighten_and_darken_work_per_channel_in_single_precision) {
  struct Case {
    ARGB in;
    float k;
    bool light;
    ARGB out;
  } cases[] = {
      {0xFF102030, 120.0f, true, 0xFF808891},
      {0xFF102030, 10.0f, false, 0xFF0F1E2E},
      {0x00FFFFFF, 200.0f, true, 0xFFFFFFFF}, // input alpha ignored, result opaque
      {0xFFFFFFFF, 10.0f, false, 0xFFF5F5F5},
      {0xFF000000, 255.0f, true, 0xFFFFFFFF},
      {0xFF808080, 1000.0f, false, 0xFF000000}, // clamped at 0
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.light ? CPieChartWnd::Lighten(c.in, c.k) : CPieChartWnd::Darken(c.in, c.k), c.out) << std::hex << c.in << " " << c.k;

  Pie pie;
  pie.wnd.SetBackgrndColor(0xFFFFFFFF);
  EXPECT_EQ(pie.wnd.GetBackgroundLightColor(), 0xFFFFFFFFu);
  EXPECT_EQ(pie.wnd.GetBackgroundDarkColor(), 0xFFF5F5F5u);
  // No gradient is set here, so these colours also fix an element's defaults: 120 towards white
  // and 10 towards black, the same as the first two table rows.
  CPieChartElement* e = pie.wnd.InsertItem("a", "A", 1, 0xFF102030);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->lightColor, 0xFF808891u);
  EXPECT_EQ(e->darkColor, 0xFF0F1E2Eu);
}

// An element has an index, which closes up after a removal, and an id, which stays with it. The
// test tells the two apart, so code that holds an id must not use it as an index.
TEST(PieChartElements, inserts_are_refused_for_bad_names_and_values_and_removals_rekey) {
  Pie pie;
  auto& w = pie.wnd;
  ASSERT_TRUE(w.InsertItem("A", "first", 2, 0xFFFF0000));
  EXPECT_FALSE(w.InsertItem("A", "again", 3, 0xFFFF0000));
  EXPECT_FALSE(w.InsertItem("", "empty", 3, 0xFFFF0000));
  EXPECT_FALSE(w.InsertItem("Z", "zero", 0, 0xFFFF0000));
  EXPECT_FALSE(w.InsertItem("N", "negative", -1, 0xFFFF0000));
  EXPECT_EQ(w.GetElementCount(), 1);
  ASSERT_TRUE(w.InsertItem("a", "case differs", 1, 0xFF00FF00)); // names compare case-sensitively
  ASSERT_TRUE(w.InsertItem("C", "third", 1, 0xFF0000FF));
  EXPECT_DOUBLE_EQ(w.GetTotal(), 4);
  // "A" has 2 of the total 2 + 1 + 1 = 4, hence half the circle.
  EXPECT_FLOAT_EQ(w.ElementAt(0)->fraction, 0.5f);
  EXPECT_FLOAT_EQ(w.ElementAt(0)->sweep, 180.0f);
  EXPECT_EQ(w.GetLongestLabel(), "case differs");

  EXPECT_EQ(w.RemoveItemByIndex(0), 1);
  EXPECT_EQ(w.RemoveItemByIndex(5), 0);
  ASSERT_EQ(w.GetElementCount(), 2);
  EXPECT_EQ(w.ElementAt(0)->name, "a");
  EXPECT_EQ(w.ElementAt(0)->id, 1);
  EXPECT_EQ(w.ElementAt(1)->id, 2);
  // The shares are worked out again after the removal: 1 of the remaining 2.
  EXPECT_FLOAT_EQ(w.ElementAt(0)->fraction, 0.5f);
  CPieChartElement* d = w.InsertItem("D", "d", 1, 0xFF000000);
  ASSERT_TRUE(d);
  EXPECT_EQ(w.ElementAt(2), d);
  // The new id equals the number of elements before the insert, here 2. After a removal ids can
  // therefore repeat, and an id alone does not identify an element.
  EXPECT_EQ(d->id, 2); // the same id as "C"
  EXPECT_EQ(w.GetElementID("C"), 2);
  EXPECT_EQ(w.GetElementID("missing"), -1);
  EXPECT_EQ(w.RemoveItem("missing"), 0);
  EXPECT_EQ(w.RemoveItem("a"), 1);
  // The longest label is found anew when its owner goes: "third" is longer than "d".
  EXPECT_EQ(w.GetLongestLabel(), "third");
  EXPECT_EQ(w.GetPieChartItem("C"), w.ElementAt(0));

  w.RemoveAllItem();
  EXPECT_EQ(w.GetElementCount(), 0);
  EXPECT_DOUBLE_EQ(w.GetTotal(), 0);
  EXPECT_EQ(w.GetPieChartItem("C"), nullptr);
}

TEST(PieChartElements, element_operations_answer_none_for_unknown_addresses_and_keep_negative_values) {
  Pie pie;
  auto& w = pie.wnd;
  CPieChartElement* a = w.InsertItem("a", "A", 1, 0xFFFF0000);
  w.InsertItem("b", "B", 3, 0xFF0000FF);
  // Never inserted, so its address is unknown to the chart. Its value of 100 would show in the
  // total if an operation took it in.
  CPieChartElement stranger;
  stranger.value = 100;
  EXPECT_EQ(w.UpdateItemValue(&stranger, 5), 0);
  EXPECT_EQ(w.UpdateItemLabel(&stranger, "x"), 0);
  EXPECT_EQ(w.UpdateItemColor(&stranger, 1), 0);
  EXPECT_EQ(w.SetPieElementGradientLight(&stranger, 3), 0);
  EXPECT_EQ(w.SetPieElementGradientDark(nullptr, 3), 0);
  EXPECT_FLOAT_EQ(w.GetElementGrLight(&stranger), -1.0f);
  EXPECT_FLOAT_EQ(w.GetElementGrDark(nullptr), -1.0f);
  EXPECT_EQ(w.GetElementName(&stranger), "");
  EXPECT_DOUBLE_EQ(w.GetTotal(), 4);

  EXPECT_EQ(w.UpdateItemValue(a, 0), 0);
  // Updating refuses 0 but takes a negative value, unlike InsertItem, which refuses both. Here -3
  // + 3 makes the total 0, by which no share can be divided.
  EXPECT_EQ(w.UpdateItemValue(a, -3), 1);
  EXPECT_DOUBLE_EQ(w.GetTotal(), 0);
  EXPECT_FLOAT_EQ(a->fraction, 0.25f); // a total of 0 keeps the old shares
  EXPECT_EQ(w.UpdateItemValue(a, 1), 1);
  // A new base colour also renews the derived shades, with the light gradient still at its
  // default.
  EXPECT_EQ(w.UpdateItemColor(a, 0xFF102030), 1);
  EXPECT_EQ(a->lightColor, 0xFF808891u);
  EXPECT_EQ(w.SetPieElementGradientDark(a, 10), 1);
  EXPECT_EQ(a->darkColor, 0xFF0F1E2Eu);
  // A light gradient of 0 moves nothing towards white, so the light shade equals the base colour.
  EXPECT_EQ(w.SetPieElementGradientLightAll(0), 1);
  EXPECT_EQ(a->lightColor, 0xFF102030u);
  EXPECT_FLOAT_EQ(w.GetElementGrLight(a), 0.0f);
}

TEST(PieChartElements, sorting_picks_later_equals_first_and_original_order_comes_back) {
  Pie pie;
  auto& w = pie.wnd;
  CPieChartElement* five = w.InsertItem("k0", "", 5, 0xFF000000);
  CPieChartElement* nine1 = w.InsertItem("k1", "", 9, 0xFF000000);
  CPieChartElement* nine2 = w.InsertItem("k2", "", 9, 0xFF000000);
  // Argument 1 sorts the largest first and 0 the smallest first. Of equal values the later one is
  // taken first, so the sort is not stable: the two nines change places here and change back in
  // the next sort.
  w.sortPiechartElements(1);
  EXPECT_EQ(w.ElementAt(0), nine2);
  EXPECT_EQ(w.ElementAt(1), nine1);
  EXPECT_EQ(w.ElementAt(2), five);
  w.sortPiechartElements(0);
  EXPECT_EQ(w.ElementAt(0), five);
  EXPECT_EQ(w.ElementAt(1), nine1); // the later of the equal smallest wins: key 1 after the sort above
  w.SortToOrginalOrder();
  EXPECT_EQ(w.ElementAt(0), five);
  EXPECT_EQ(w.ElementAt(1), nine1);
  EXPECT_EQ(w.ElementAt(2), nine2);
}

TEST(PieChartSetters, angles_depth_and_fonts_are_clamped_and_combined) {
  Pie pie; // a pie side of 300
  auto& w = pie.wnd;
  ASSERT_EQ(w.PieSquare().Height(), 300);
  struct AngleCase {
    // Whole turns are dropped and the sign is kept: 725 - 720 = 5, while -30 stays -30. A float
    // cannot hold 3.6e12 exactly, so the last expected value is computed from the same rounded
    // number.
    float in, start;
  } starts[] = {{725, 5}, {-30, -30}, {360, 0}, {359.5f, 359.5f}, {3.6e12f, std::fmod(3.6e12f, 360.0f)}};
  for (auto c : starts) {
    w.SetStartAngle(c.in);
    EXPECT_FLOAT_EQ(w.GetStartAngle(), c.start) << c.in;
    EXPECT_FLOAT_EQ(w.GetProjectedStartAngle(), c.start) << c.in;
  }
  struct InclineCase {
    float in, out;
  } inclines[] = {{120, 85}, {-5, 0}, {40, 40}};
  for (auto c : inclines) {
    w.SetInclineAngle(c.in);
    EXPECT_FLOAT_EQ(w.GetInclineAngle(), c.out) << c.in;
  }
  EXPECT_EQ(w.SetDepth(-1), 0);
  EXPECT_FLOAT_EQ(w.GetDepthRatio(), 0.5f);
  // NaN and infinity are refused like a negative depth and the old ratio stays. The incline below
  // differs: NaN sets it to 0.
  EXPECT_EQ(w.SetDepth(NAN), 0);
  EXPECT_EQ(w.SetDepth(INFINITY), 0);
  EXPECT_FLOAT_EQ(w.GetDepthRatio(), 0.5f);
  w.SetInclineAngle(NAN);
  EXPECT_FLOAT_EQ(w.GetInclineAngle(), 0.0f);
  EXPECT_EQ(w.SetDepth(35), 1);
  EXPECT_FLOAT_EQ(w.GetDepthRatio(), 35.0f / 141.0f);
  // Infinity passes a plain test for "greater than zero", so it needs a check of its own; inside
  // the total it would ruin the share of every element.
  EXPECT_FALSE(w.InsertItem("inf", "", INFINITY, 0xFF000000));
  EXPECT_FALSE(w.InsertItem("nan", "", NAN, 0xFF000000));

  PieFontDesc bold{"Serif", 700, 0, 0, 0};
  PieFontDesc italicUnderlined{"Mono", 0, 1, 1, 0};
  w.SetLabelFont(bold);
  w.SetLabelFont(italicUnderlined);
  // The label font takes over the new description whole, so bold is gone: italic 2 + underline 4.
  // The title font below merges the bits and ends at 1 + 2 + 4 = 7, which a change of name alone
  // leaves as it is.
  EXPECT_EQ(w.GetLabelFontStyle(), 2 + 4); // replaced
  EXPECT_EQ(w.GetLabelFontFace(), "Mono");
  w.SetTitleFont(bold);
  w.SetTitleFont(italicUnderlined);
  EXPECT_EQ(w.GetTitleFontStyle(), 1 + 2 + 4); // bits once set stay
  w.SetTitleFontName("Sans");
  EXPECT_EQ(w.GetTitleFontFace(), "Sans");
  EXPECT_EQ(w.GetTitleFontStyle(), 7);

  // A depth far beyond the window keeps the faces within reach and the paint whole.
  EXPECT_EQ(w.SetDepth(1e30f), 1);
  w.SetInclineAngle(85);
  w.InsertItem("a", "A", 1, 0xFFFF0000);
  CRect top, bottom;
  w.FaceRects(&top, &bottom);
  // Converting a float beyond the range of int is undefined in C++, so the distance between the
  // faces has to be limited before it becomes a coordinate.
  EXPECT_LT(bottom.top - top.top, 200001);
  w.UpdateWindow();
  EXPECT_TRUE(w.Picture());
}

TEST(PieChartLayout, pie_square_rows_fonts_and_scroll_bar_follow_the_client_size) {
  {
    Pie small(200, 300);
    EXPECT_EQ(small.wnd.GetPieRightLimit(), 180);
    EXPECT_EQ(small.wnd.GetRightMargin(), 10);
    // In both sizes the square starts at (30, 100). Here the right limit of 180 leaves a side of
    // 150; in the default window the square ends at 400, 30 above the lower edge.
    EXPECT_EQ(small.wnd.PieSquare(), CRect(30, 100, 180, 250));
    EXPECT_EQ(small.wnd.LegendFontPoints(), 6);
    EXPECT_EQ(small.wnd.PercentFontPoints(), 7);
  }
  Pie pie;
  auto& w = pie.wnd;
  EXPECT_EQ(w.PieSquare(), CRect(30, 100, 330, 400));
  EXPECT_EQ(w.GetRowHeight(), 20);
  EXPECT_EQ(w.GetRowSpacing(), 15);
  EXPECT_EQ(w.GetSwatchWidth(), 37);
  EXPECT_EQ(w.LegendFontPoints(), 11);
  EXPECT_EQ(w.PercentFontPoints(), 11);
  // Nine rows of 20 with eight gaps of 15 make 300, exactly the height of the pie square, so no
  // scroll bar is needed. The tenth row adds 35 and brings it up.
  for (int i = 0; i < 9; ++i)
    w.InsertItem("e" + std::to_string(i), "label", 1, 0xFF336699);
  EXPECT_EQ(w.GetLegendHeight(), 300);
  EXPECT_FALSE(w.ScrollBar().IsWindowVisible());
  w.InsertItem("e9", "label", 1, 0xFF336699);
  EXPECT_EQ(w.GetLegendHeight(), 335);
  EXPECT_TRUE(w.ScrollBar().IsWindowVisible());
  CRect bar;
  w.ScrollBar().GetWindowRect(&bar);
  // The bar stands 30 from the right edge, is 20 wide and spans the height of the pie square.
  EXPECT_EQ(bar, CRect(600 - 30, 100, 600 - 30 + 20, 400));

  // Scrolling: the limit is 335 - 300 + 1; the last first row is 10 - 280 / 35 - 1 = 1.
  EXPECT_EQ(w.ScrollBar().GetScrollLimit(), 36);
  // One row down is already the last possible first row, so the position goes to the limit of 36
  // and not to the row's own offset of 35.
  w.ScrollBar().DoScroll(SB_LINEDOWN);
  EXPECT_EQ(w.GetFirstVisibleRow(), 1);
  EXPECT_EQ(w.ScrollBar().GetScrollPos(), 36);
  w.ScrollBar().DoScroll(SB_LINEUP);
  EXPECT_EQ(w.GetFirstVisibleRow(), 0);
  EXPECT_EQ(w.ScrollBar().GetScrollPos(), 0);
  w.ScrollBar().DoScroll(SB_PAGEDOWN);
  EXPECT_EQ(w.ScrollBar().GetScrollPos(), 36);
  EXPECT_EQ(w.GetFirstVisibleRow(), 1);
  w.ScrollBar().DoScroll(SB_PAGEUP);
  EXPECT_EQ(w.ScrollBar().GetScrollPos(), 0);
  EXPECT_EQ(w.GetFirstVisibleRow(), 0);
  // Dragging keeps the position where the thumb is: 35 / 35 gives row 1, but the position stays 35
  // instead of moving on to 36.
  w.ScrollBar().DoScroll(SB_THUMBTRACK, 35);
  EXPECT_EQ(w.GetFirstVisibleRow(), 1);
  EXPECT_EQ(w.ScrollBar().GetScrollPos(), 35);
}

TEST(PieChartHits, clicks_select_the_slice_under_them_and_clear_elsewhere) {
  // A new window for each style, so that no selection carries over from the one before.
  for (int style : {0, 1, 2}) {
    Pie pie;
    auto& w = pie.wnd;
    w.SetPieChartStyle(style);
    CPieChartElement* a = w.InsertItem("a", "A", 1, 0xFFFF0000); // 0 .. 90 degrees
    CPieChartElement* b = w.InsertItem("b", "B", 3, 0xFF0000FF); // 90 .. 360
    pie.Paint();
    pie.Click(pie.At(45, 0.8));
    EXPECT_EQ(w.GetSelectedElement(), a) << style;
    pie.Click(pie.At(200, 0.8));
    EXPECT_EQ(w.GetSelectedElement(), b) << style;
    // Selecting "b" must also clear the flag in "a": the flags and GetSelectedElement have to
    // agree.
    EXPECT_EQ(a->selected, 0);
    pie.Click(CPoint(5, 5));
    EXPECT_EQ(w.GetSelectedElement(), nullptr) << style;
    // 0.05 of the radius is 7.5 pixels from the centre. Style 0 draws a ring, so there the click
    // meets no slice; in the other styles the point belongs to "a".
    pie.Click(pie.At(45, 0.05)); // near the centre: the ring's hole
    EXPECT_EQ(w.GetSelectedElement(), style == 0 ? nullptr : a) << style;
  }
}

TEST(PieChartPaint, side_walls_follow_the_front_half_cases) {
  // The two values add up to 360, so each value is also its sweep in degrees. Walls show on the
  // front half, 0 to 180. A slice from 100 over 300 ends at 400, so it shows 80 degrees from 100
  // on and, past the full turn, 40 more from 0.
  struct Case {
    float start;
    double first, second; // values of the two elements
    std::vector<std::pair<float, float>> walls; // of the first element: start and sweep of each arc pair
  } cases[] = {
      {350, 40, 320, {{0, 30}}},
      {100, 300, 60, {{0, 40}, {100, 80}}},
      {200, 90, 270, {}},                 // wholly on the back half
      {10, 90, 270, {{10, 90}}},          // wholly on the front half
      {120, 90, 270, {{120, 60}}},        // runs past 180
  };
  for (const Case& c : cases) {
    Pie pie;
    auto& w = pie.wnd;
    w.SetPieChartStyle(2);
    w.SetStartAngle(c.start);
    CPieChartElement* e = w.InsertItem("a", "A", c.first, 0xFFFF0000);
    w.InsertItem("b", "B", c.second, 0xFF0000FF);
    pie.Paint();
    std::vector<std::pair<float, float>> got;
    for (const auto& it : e->hitOutline.Items())
      if (it.kind == Gdiplus::GraphicsPath::Kind::Arc && it.sweep >= 0)
        got.emplace_back(it.start, it.sweep);
    ASSERT_EQ(got.size(), c.walls.size()) << c.start;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].first, c.walls[i].first, 1e-3) << c.start;
      EXPECT_NEAR(got[i].second, c.walls[i].second, 1e-3) << c.start;
    }
  }
}

TEST(PieChartPaint, labels_read_the_shares_with_two_decimals) {
  EXPECT_EQ(CPieChartWnd::PercentText(0.25f), "25.00%");
  EXPECT_EQ(CPieChartWnd::PercentText(0.75f), "75.00%");
  Pie pie;
  // The share depends on the total and not on the size of the value: a lone 0.001 is the whole
  // pie.
  CPieChartElement* only = pie.wnd.InsertItem("one", "", 0.001, 0xFF00FF00);
  EXPECT_EQ(CPieChartWnd::PercentText(only->fraction), "100.00%");
}

TEST(PieChartPaint, pixels_show_parent_colour_box_and_each_slice_at_its_mid_angle) {
  for (int style : {0, 1, 2}) {
    Pie pie;
    auto& w = pie.wnd;
    w.SetPieChartStyle(style);
    // This colour has the byte order 0x00BBGGRR, unlike the ARGB values of the other setters; pure
    // green reads the same in both.
    w.SetParentWindowColor(0x0000FF00); // green
    w.SetBackgrndColor(0xFF808080);
    w.InsertItem("red", "Red", 1, 0xFFFF0000);   // 0 .. 90
    w.InsertItem("blue", "Blue", 3, 0xFF0000FF); // 90 .. 360
    const Gdiplus::Bitmap& bmp = pie.Paint();
    EXPECT_EQ(bmp.GetPixel(1, 1), 0xFF00FF00u) << style; // outside the rounded corner
    const ARGB box = bmp.GetPixel(300, 60);
    EXPECT_EQ(R(box), B(box)) << style; // the grey gradient
    EXPECT_NE(box & 0xFFFFFF, 0x00FF00u);
    // Probes away from the percentage labels (which sit at 4/5 of the radius).
    const CPoint inRed = pie.At(30, style == 2 ? 0.3 : 0.55);
    const CPoint inBlue = pie.At(250, style == 2 ? 0.3 : 0.55);
    const ARGB red = bmp.GetPixel(inRed.x, inRed.y), blue = bmp.GetPixel(inBlue.x, inBlue.y);
    // Gradients shade the slices, so the test asks for a clear lead of one channel instead of an
    // exact colour.
    EXPECT_GT(R(red), B(red) + 60) << style << std::hex << " " << red;
    EXPECT_GT(B(blue), R(blue) + 60) << style << std::hex << " " << blue;
  }
}

TEST(PieChartPaint, empty_chart_paints_box_and_no_hole_and_the_window_gets_one_copy) {
  Pie pie;
  pie.wnd.SetPieChartStyle(0);
  pie.wnd.SetBackgrndColor(0xFF2040A0);
  const Gdiplus::Bitmap& bmp = pie.Paint();
  const CRect sq = pie.wnd.PieSquare();
  const ARGB centre = bmp.GetPixel((sq.left + sq.right) / 2, (sq.top + sq.bottom) / 2);
  const ARGB near = bmp.GetPixel((sq.left + sq.right) / 2 + 2, (sq.top + sq.bottom) / 2 + 2);
  // A hole drawn without slices would show as a jump between the centre and a point two pixels
  // away.
  EXPECT_NEAR(R(centre), R(near), 3); // only the smooth gradient
  ASSERT_TRUE(pie.wnd.GetLastPaint());
}

TEST(PieChartWindow, drawing_library_starts_on_create_and_stops_with_the_window) {
  // Starts are counted for the whole process, so the test compares with the count found here and
  // not with zero.
  const int before = Gdiplus::GdiplusStartCount();
  {
    Pie pie;
    EXPECT_TRUE(pie.wnd.HasGdiplusToken());
    EXPECT_EQ(Gdiplus::GdiplusStartCount(), before + 1);
    EXPECT_EQ(pie.wnd.GetTitle(), "Energy");
    // WS_CLIPCHILDREN keeps the window's own painting out of the area of its child windows.
    EXPECT_TRUE(pie.wnd.GetStyle() & WS_CLIPCHILDREN);
  }
  EXPECT_EQ(Gdiplus::GdiplusStartCount(), before);
  { CPieChartWnd never; } // no window, no start, no shutdown
  // A shutdown without a matching start would bring the count below the earlier value, so the
  // destructor must act on a start of its own.
  EXPECT_EQ(Gdiplus::GdiplusStartCount(), before);
}
