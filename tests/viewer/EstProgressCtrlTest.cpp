// EstProgressCtrlTest.cpp - the self-painted progress bar: its text and filled width for a caption,
// range and position, a new range starting again, and the painted face probed pixel by pixel
// against the system colours and their exclusive or.
#include "viewer/CEstProgressCtrl.h"

#include "ui/CDC.h"
#include "ui/InvertCopy.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(EstProgressCtrl, the_text_and_the_filled_part_follow_position_over_the_upper_end) {
  const struct {
    const char* caption;
    int lower, upper, pos;
    const char* text;
    int filled; // of 200 pixels
  } cases[] = {
      {"", 0, 100, 30, "30%", 60},
      {"计算", 0, 100, 50, "计算 50%", 100},
      {"", 0, 3, 2, "67%", 133},       // 66.7 % rounds in the text; the width is cut to whole pixels
      {"", 0, 100, 100, "100%", 200},
      {"遮阳", 0, 0, 0, "遮阳 0%", 0}, // a run of unknown length
      {"", 20, 40, 30, "75%", 150},    // the share is of the upper end, not of the range's length
  };
  for (const auto& c : cases) {
    CEstProgressCtrl bar;
    ASSERT_TRUE(bar.CreateChild(nullptr, 230, CRect(0, 0, 200, 20), c.caption));
    bar.SetRange(c.lower, c.upper);
    bar.SetPos(c.pos);
    EXPECT_EQ(bar.ProgressText(), c.text) << c.text;
    EXPECT_EQ(bar.FilledWidth(200), c.filled) << c.text;
    bar.DestroyWindow();
  }
}

TEST(EstProgressCtrl, a_new_range_starts_at_its_lower_end_and_redraws) {
  CEstProgressCtrl bar;
  ASSERT_TRUE(bar.CreateChild(nullptr, 230, CRect(0, 0, 100, 20)));
  bar.SetRange(0, 100);
  bar.SetPos(80);
  const int marked = bar.GetInvalidateCount();
  bar.SetRange32(10, 50);
  int lower = 0, upper = 0;
  bar.GetRange(lower, upper);
  EXPECT_EQ(lower, 10);
  EXPECT_EQ(upper, 50);
  EXPECT_EQ(bar.GetPos(), 10);
  EXPECT_GT(bar.GetInvalidateCount(), marked);
  bar.DestroyWindow();
}

TEST(EstProgressCtrl, the_face_is_highlight_then_button_face_and_the_text_is_their_inverse) {
  constexpr int kWidth = 240, kHeight = 24;
  CEstProgressCtrl bar;
  ASSERT_TRUE(bar.CreateChild(nullptr, 230, CRect(0, 0, kWidth, kHeight), "计算日照"));
  bar.SetRange(0, 100);
  bar.SetPos(50);
  bar.InvalidateRect(nullptr, false);
  bar.UpdateWindow();
  ASSERT_NE(bar.GetLastPaint(), nullptr);
  const auto copies = bar.GetLastPaint()->Of(CDCOp::kCopy);
  ASSERT_EQ(copies.size(), 1u) << "one copy onto the window";
  ASSERT_EQ(copies[0].rect, CRect(0, 0, kWidth, kHeight));
  const std::vector<COLORREF>& px = copies[0].pixels;
  ASSERT_EQ(px.size(), static_cast<std::size_t>(kWidth * kHeight));
  auto at = [&](int x, int y) { return px[static_cast<std::size_t>(y * kWidth + x)]; };

  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const COLORREF inverse = ~highlight & 0x00FFFFFFu;
  // corners, away from the centred text
  EXPECT_EQ(at(1, 1), highlight);
  EXPECT_EQ(at(1, kHeight - 2), highlight);
  EXPECT_EQ(at(kWidth - 2, 1), face);
  EXPECT_EQ(at(kWidth - 2, kHeight - 2), face);
  EXPECT_EQ(at(kWidth / 2 - 1, 0), highlight) << "the filled part ends at half the width";
  EXPECT_EQ(at(kWidth / 2, 0), face);

  // The text: over the filled part full-strength strokes are white (highlight xor its inverse),
  // beside it the face xor the inverse. Every pixel that differs from its part's colour is text.
  int white = 0, beside = 0, left = kWidth, right = -1;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const COLORREF base = x < kWidth / 2 ? highlight : face;
      const COLORREF p = at(x, y);
      if (p == base)
        continue;
      left = std::min(left, x);
      right = std::max(right, x);
      if (x < kWidth / 2 && p == RGB(255, 255, 255))
        ++white;
      if (x >= kWidth / 2 && p == (face ^ inverse))
        ++beside;
    }
  EXPECT_GT(white, 0);
  EXPECT_GT(beside, 0);
  ASSERT_GE(right, left);
  EXPECT_NEAR((left + right) / 2.0, kWidth / 2.0, 4.0) << "the text is centred";
  bar.DestroyWindow();
}
