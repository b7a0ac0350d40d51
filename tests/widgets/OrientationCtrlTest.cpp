// OrientationCtrlTest.cpp - the compass control: angles, quadrants, dragging and its painting.
#include "COrientationCtrl.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A 200 x 160 control: the smaller side s is 160, so h = 80, R = 60, the centre is (100, 80) and
// the dividers are L = (160 - 40) / 2 = 60 pixels long.
struct Compass : ::testing::Test {
  CWnd parent;
  COrientationCtrl ctrl;
  void SetUp() override {
    parent.CreateChild(nullptr, 1, CRect(0, 0, 300, 300));
    ASSERT_TRUE(ctrl.Create(CRect(0, 0, 200, 160), &parent, 70));
  }
  void TearDown() override { CWnd::ReleaseCapture(); }
  void Press(CPoint p) { ctrl.SendMouse(WM_LBUTTONDOWN, p, MK_LBUTTON); }
  void Drag(CPoint p, UINT keys = MK_LBUTTON) { ctrl.SendMouse(WM_MOUSEMOVE, p, keys); }
  std::vector<int> Angles() const {
    return {ctrl.GetAngle(0), ctrl.GetAngle(1), ctrl.GetAngle(2), ctrl.GetAngle(3)};
  }
  const CDCRecording& Paint() {
    ctrl.Invalidate(false);
    ctrl.UpdateWindow();
    return *ctrl.GetLastPaint();
  }
};

TEST_F(Compass, made_with_default_angles_a_border_and_click_notification) {
  EXPECT_EQ(Angles(), (std::vector<int>{45, 135, 225, 315}));
  EXPECT_EQ(ctrl.GetAngle(-1), -1);
  EXPECT_EQ(ctrl.GetAngle(4), -1);
  EXPECT_TRUE(ctrl.GetStyle() & SS_NOTIFY);
  EXPECT_TRUE(ctrl.GetStyle() & WS_BORDER);
  EXPECT_EQ(ctrl.GetText(), "");
  EXPECT_EQ(ctrl.GetCtrlFont().GetFaceName(), "宋体");
  EXPECT_EQ(ctrl.GetCtrlFont().GetPointSize10(), 90);
  ctrl.SetAngle(9, 10); // no such divider: nothing changes
  EXPECT_EQ(Angles(), (std::vector<int>{45, 135, 225, 315}));
}

TEST_F(Compass, a_press_picks_the_quadrant_by_strict_comparison_with_the_centre) {
  const struct {
    CPoint at;
    int quadrant;
  } cases[] = {
      {{150, 30}, 1}, {{50, 30}, 2}, {{50, 130}, 3}, {{150, 130}, 4},
      {{150, 80}, 0}, // on the horizontal centre line: no divider
      {{100, 30}, 0}, // on the vertical centre line
      {{100, 80}, 0}, {{101, 79}, 1}, {{99, 81}, 3},
  };
  for (const auto& c : cases) {
    Press(c.at);
    EXPECT_EQ(ctrl.GetDragQuadrant(), c.quadrant) << c.at.x << "," << c.at.y;
    EXPECT_EQ(CWnd::GetCapture(), &ctrl) << "the mouse is captured";
    ctrl.SendMouse(WM_LBUTTONUP, c.at);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
  }
  EXPECT_EQ(Angles(), (std::vector<int>{45, 135, 225, 315})) << "presses on the centre lines moved nothing";
}

TEST_F(Compass, the_divider_follows_the_mouse_in_its_quadrant_while_only_the_left_button_is_held) {
  Press({150, 30}); // exactly on the diagonal: 45.0000015 degrees with the control's pi, truncated to 45
  EXPECT_EQ(ctrl.GetAngle(0), 45);
  Drag({180, 70}); // atan2(10, 80) = 7.1 degrees
  EXPECT_EQ(ctrl.GetAngle(0), 7);
  EXPECT_EQ(ctrl.GetLastInvalidRect(), CRect(80, 0, 200, 100)) << "the quadrant and 20 pixels beyond";
  EXPECT_FALSE(ctrl.GetLastInvalidErase());
  Drag({50, 30}); // into another quadrant: ignored
  Drag({170, 20}, MK_LBUTTON | MK_SHIFT); // not exactly the left button: ignored
  Drag({170, 20}, 0);
  EXPECT_EQ(ctrl.GetAngle(0), 7);
  ctrl.SendMouse(WM_LBUTTONUP, {170, 20});

  Press({90, 140}); // lower left: atan2(-60, -10) = -99.5, truncated to -99, plus 360
  EXPECT_EQ(ctrl.GetAngle(2), 261);
  Press({130, 110}); // lower right, on the diagonal: -45 + 360
  EXPECT_EQ(ctrl.GetAngle(3), 315);
  Press({40, 20});
  EXPECT_EQ(ctrl.GetAngle(1), 135);
  EXPECT_EQ(Angles(), (std::vector<int>{7, 135, 261, 315}));
}

TEST_F(Compass, read_only_ignores_dragging_but_set_angle_still_works) {
  ctrl.SetReadOnly(true);
  Press({180, 70});
  Drag({170, 20});
  EXPECT_EQ(ctrl.GetAngle(0), 45);
  ctrl.SetAngle(COrientationCtrl::GA_UPPER_RIGHT, 30);
  EXPECT_EQ(ctrl.GetAngle(0), 30);
  EXPECT_EQ(ctrl.GetLastInvalidRect(), CRect(0, 0, 200, 160)) << "the whole control";
  EXPECT_FALSE(ctrl.GetLastInvalidErase());
}

TEST_F(Compass, painting_draws_the_compass_letters_dividers_and_numbers_where_the_geometry_puts_them) {
  const CDCRecording& rec = Paint();
  const auto ellipses = rec.Of(CDCOp::kEllipse);
  ASSERT_EQ(ellipses.size(), 1u);
  EXPECT_EQ(ellipses[0].rect, CRect(40, 20, 160, 140));
  const auto lines = rec.Of(CDCOp::kLine);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0].from, CPoint(40, 80));
  EXPECT_EQ(lines[0].to, CPoint(160, 80));
  EXPECT_EQ(lines[1].from, CPoint(100, 20));
  EXPECT_EQ(lines[1].to, CPoint(100, 140));
  EXPECT_EQ(lines[0].color, RGB(0, 0, 0)) << "the cross in the context's own pen";
  // Divider ends for 45, 135, 225, 315: 60 x cos 45 = 42.43, truncated; the first end one pixel
  // right and the third one pixel down.
  const CPoint ends[] = {{143, 37}, {57, 37}, {57, 123}, {142, 122}};
  for (int i = 0; i < 4; ++i) {
    const CDCOp& d = lines[static_cast<std::size_t>(2 + i)];
    EXPECT_EQ(d.from, CPoint(100, 80)) << i;
    EXPECT_EQ(d.to, ends[i]) << i;
    EXPECT_EQ(d.color, RGB(255, 0, 0)) << i;
    EXPECT_EQ(d.penWidth, 1);
  }
  const auto texts = rec.Of(CDCOp::kText);
  ASSERT_EQ(texts.size(), 8u);
  const struct {
    const char* text;
    CRect box;
    UINT format;
  } expected[] = {
      {"N", {90, 0, 110, 20}, DT_CENTER | DT_VCENTER | DT_SINGLELINE},
      {"S", {90, 140, 110, 160}, DT_CENTER | DT_VCENTER | DT_SINGLELINE},
      {"W", {18, 70, 40, 90}, DT_CENTER | DT_VCENTER | DT_SINGLELINE},
      {"E", {160, 70, 180, 90}, DT_CENTER | DT_VCENTER | DT_SINGLELINE},
      {"45", {143, 27, 155, 37}, DT_BOTTOM | DT_SINGLELINE},
      {"135", {40, 26, 57, 37}, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE},
      {"225", {39, 123, 57, 134}, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE},
      {"315", {142, 122, 160, 133}, DT_LEFT | DT_TOP | DT_SINGLELINE},
  };
  for (std::size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(texts[i].text, expected[i].text);
    EXPECT_EQ(texts[i].rect, expected[i].box) << expected[i].text;
    EXPECT_EQ(texts[i].format, expected[i].format) << expected[i].text;
    EXPECT_EQ(texts[i].bkMode, TRANSPARENT) << expected[i].text;
    EXPECT_EQ(texts[i].fontFace, i < 4 ? "System" : "宋体") << "numbers in the control's font";
  }
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(ctrl.GetNumberRect(i), expected[4 + i].box);
}

TEST_F(Compass, the_single_precision_pi_shows_at_the_axes_and_old_numbers_are_wiped) {
  Paint();
  for (int i = 0; i < 4; ++i)
    ctrl.SetAngle(i, i * 90);
  const CDCRecording& rec = Paint();
  // 3.1415926 is a little under pi: at 180 degrees the sine stays positive and the end truncates to
  // 79 instead of 80; at 270 degrees both coordinates fall one pixel short.
  const CPoint ends[] = {{160, 80}, {100, 20}, {40, 79}, {99, 139}};
  const auto lines = rec.Of(CDCOp::kLine);
  ASSERT_EQ(lines.size(), 6u);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(lines[static_cast<std::size_t>(2 + i)].to, ends[i]) << i * 90;
  // The boxes the last paint wrote the numbers in are filled with the button face first.
  const auto fills = rec.Of(CDCOp::kFill);
  ASSERT_EQ(fills.size(), 4u);
  const CRect before[] = {{143, 27, 155, 37}, {40, 26, 57, 37}, {39, 123, 57, 134}, {142, 122, 160, 133}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(fills[static_cast<std::size_t>(i)].rect, before[i]);
    EXPECT_EQ(fills[static_cast<std::size_t>(i)].color, GetSysColor(COLOR_BTNFACE));
  }
  EXPECT_EQ(ctrl.GetNumberRect(2), CRect(22, 79, 40, 90));
}

} // namespace
