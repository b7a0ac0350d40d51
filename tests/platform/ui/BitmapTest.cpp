// BitmapTest.cpp - pixel bitmaps, memory device contexts, copies between them and into windows.
#include "ui/CBitmap.h"
#include "ui/CDC.h"
#include "ui/CUiResources.h"
#include "ui/CWnd.h"
#include "ui/InvertCopy.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A bitmap whose every pixel tells where it is: red = x, green = y.
CBitmap Numbered(int w, int h) {
  CBitmap b;
  // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and cannot be used
  // in a function that returns one.
  EXPECT_TRUE(b.CreateBitmap(w, h));
  // Blue is a constant 7, so even pixel (0, 0) differs from the black of a new bitmap and a copied
  // pixel can be told from an untouched one. A channel holds eight bits, so positions stay
  // distinct only for sides up to 256.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      b.SetPixel(x, y, RGB(x, y, 7));
  return b;
}

TEST(Bitmap, sizes_outside_the_limits_are_refused_and_a_new_bitmap_is_black) {
  const struct {
    int w, h;
    bool ok;
  } cases[] = {
      {1, 1, true},
      {0, 5, false},
      {5, -1, false},
      {kMaxBitmapSide, 1, true},
      {kMaxBitmapSide + 1, 1, false},
      // Each side within the limit, the product over it: a damaged header asking 16384 x 16384.
      {kMaxBitmapSide, kMaxBitmapSide, false},
      {8192, 8192, true}, // exactly 64 Mi pixels
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CBitmap::IsValidSize(c.w, c.h), c.ok) << c.w << " x " << c.h;
    // One factor is widened first so that the product is formed in 64 bits. Both 8192 x 8192 and
    // the square of the largest side stop here; the long thin bitmaps go on to be created.
    if (std::int64_t{c.w} * c.h > 1000000)
      continue; // the size check is enough; no need to allocate the largest ones
    CBitmap b;
    EXPECT_EQ(b.CreateBitmap(c.w, c.h), c.ok) << c.w << " x " << c.h;
    // A refused creation must leave the object unmade, with a null handle.
    EXPECT_EQ(b.GetSafeHandle() != nullptr, c.ok);
  }
  CBitmap b;
  ASSERT_TRUE(b.CreateBitmap(3, 2));
  EXPECT_FALSE(b.CreateBitmap(4, 4)) << "made once; DeleteObject first";
  EXPECT_EQ(b.GetSize(), CSize(3, 2));
  for (COLORREF px : b.Pixels())
    EXPECT_EQ(px, RGB(0, 0, 0));
  BITMAP bm;
  EXPECT_EQ(b.GetBitmap(&bm), static_cast<int>(sizeof(BITMAP)));
  EXPECT_EQ(bm.bmWidth, 3);
  EXPECT_EQ(bm.bmHeight, 2);
  // Rows hold four bytes a pixel: 3 x 4 = 12.
  EXPECT_EQ(bm.bmWidthBytes, 12);
  EXPECT_EQ(bm.bmBitsPixel, 32);
  EXPECT_TRUE(b.DeleteObject());
  // GetBitmap returns the bytes it filled in, so 0 tells that there is no bitmap to describe.
  EXPECT_EQ(b.GetBitmap(&bm), 0);
  EXPECT_FALSE(b.DeleteObject());
  EXPECT_TRUE(b.CreateBitmap(4, 4)) << "made again after deleting";
}

TEST(Bitmap, pixels_outside_are_invalid_and_fills_are_clipped) {
  CBitmap b;
  ASSERT_TRUE(b.CreateBitmap(4, 3));
  EXPECT_EQ(b.GetPixel(-1, 0), CLR_INVALID);
  EXPECT_EQ(b.GetPixel(4, 0), CLR_INVALID);
  EXPECT_EQ(b.GetPixel(0, 3), CLR_INVALID);
  EXPECT_FALSE(b.SetPixel(0, 3, RGB(1, 1, 1)));
  // Right and bottom are exclusive. Clipped to the 4 x 3 bitmap this leaves x 0 to 1 in row 2, so
  // exactly two pixels change.
  b.FillRect(CRect(-5, 2, 2, 99), RGB(9, 8, 7));
  // The rectangle is not put in order first: with left and right swapped it would paint columns 1
  // and 2 in every row.
  b.FillRect(CRect(3, 0, 1, 3), RGB(1, 2, 3)); // inverted: nothing
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(b.GetPixel(x, y), (y == 2 && x < 2) ? RGB(9, 8, 7) : RGB(0, 0, 0)) << x << "," << y;
}

TEST(Bitmap, copies_are_clipped_to_both_bitmaps_and_may_overlap_within_one) {
  // The source is 5 x 4 and each target 6 x 5, so clipping against the wrong bitmap's size shows
  // up as a wrong pixel.
  const CBitmap src = Numbered(5, 4);
  const struct {
    int x, y, cx, cy, xs, ys;
  } cases[] = {
      {0, 0, 5, 4, 0, 0},    // whole
      {2, 1, 5, 4, 0, 0},    // runs off the target's right and bottom
      {-2, -1, 5, 4, 0, 0},  // starts left of and above the target
      {0, 0, 5, 4, -1, -2},  // source rectangle starts outside the source
      {1, 1, 9, 9, 3, 2},    // source rectangle runs off the source
      {0, 0, 0, 3, 0, 0},    // empty
  };
  for (const auto& c : cases) {
    CBitmap dst;
    ASSERT_TRUE(dst.CreateBitmap(6, 5));
    // Clipping one side must shift the other by the same amount. With the source starting at (-1,
    // -2), target (1, 2) gets source (0, 0), and column 0 and rows 0 and 1 stay black. With the
    // source starting at (3, 2) and the target at (1, 1), only 2 x 2 pixels exist to copy.
    dst.CopyFrom(c.x, c.y, c.cx, c.cy, src, c.xs, c.ys);
    // Oracle: a pixel of the target changes exactly when it lies in the target rectangle and the
    // matching source pixel exists.
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 6; ++x) {
        const int sx = x - c.x + c.xs, sy = y - c.y + c.ys;
        const bool inside = x >= c.x && x < c.x + c.cx && y >= c.y && y < c.y + c.cy && sx >= 0 && sx < 5 && sy >= 0 && sy < 4;
        EXPECT_EQ(dst.GetPixel(x, y), inside ? RGB(sx, sy, 7) : RGB(0, 0, 0))
            << "case " << c.x << "," << c.y << " " << c.cx << "x" << c.cy << " from " << c.xs << "," << c.ys << " at " << x << "," << y;
      }
  }
  // Within one bitmap, moving right by one: every pixel takes its left neighbour's old colour.
  CBitmap self = Numbered(5, 1);
  // Source and target overlap in columns 1 to 3. Copying in place from left to right would read
  // pixels already overwritten and spread column 0's colour over the whole row.
  self.CopyFrom(1, 0, 4, 1, self, 0, 0);
  for (int x = 1; x < 5; ++x)
    EXPECT_EQ(self.GetPixel(x, 0), RGB(x - 1, 0, 7));
}

TEST(Bitmap, a_copy_can_skip_one_colour) {
  CBitmap src = Numbered(2, 1);
  const COLORREF key = src.GetPixel(1, 0);
  CBitmap dst;
  ASSERT_TRUE(dst.CreateBitmap(2, 1));
  // The grey occurs nowhere in the source, so a pixel that still has it was skipped and not
  // copied.
  dst.FillRect(CRect(0, 0, 2, 1), RGB(50, 50, 50));
  dst.CopyFrom(0, 0, 2, 1, src, 0, 0, &key);
  EXPECT_EQ(dst.GetPixel(0, 0), src.GetPixel(0, 0));
  EXPECT_EQ(dst.GetPixel(1, 0), RGB(50, 50, 50)) << "the skipped colour leaves what was there";
}

TEST(Bitmap, a_bitmap_resource_loads_from_the_current_module) {
  CUiBitmap res{4711, 2, 1, {RGB(1, 2, 3), RGB(4, 5, 6)}};
  CUiResources::RegisterBitmap("BitmapTestModule", res);
  // The size asks for four pixels and one is given. Registering does not report this; the refusal
  // is expected when the bitmap is loaded.
  CUiBitmap bad{4712, 2, 2, {RGB(1, 2, 3)}};
  CUiResources::RegisterBitmap("BitmapTestModule", bad);
  {
    CBitmap b;
    EXPECT_FALSE(b.LoadBitmap(4711)) << "another module is current";
  }
  {
    // The lookup goes by the current module, which this object sets for the enclosing block.
    CUiResourceScope scope("BitmapTestModule");
    CBitmap b;
    ASSERT_TRUE(b.LoadBitmap(4711));
    EXPECT_EQ(b.GetSize(), CSize(2, 1));
    EXPECT_EQ(b.GetPixel(1, 0), RGB(4, 5, 6));
    CBitmap damaged;
    EXPECT_FALSE(damaged.LoadBitmap(4712)) << "pixels that do not fill the size";
  }
  // The registry is reached through static calls and outlives this test, so the module's entries
  // are taken out again.
  CUiResources::Unregister("BitmapTestModule");
}

TEST(Bitmap, a_moved_bitmap_leaves_an_unmade_one_behind) {
  CBitmap a = Numbered(3, 3);
  CBitmap b(std::move(a));
  // Reading the moved-from object is intended: it must behave like one never created, with a null
  // handle and no valid pixels.
  EXPECT_EQ(a.GetSafeHandle(), nullptr);
  EXPECT_EQ(a.GetPixel(0, 0), CLR_INVALID);
  EXPECT_EQ(b.GetPixel(2, 1), RGB(2, 1, 7));
}

TEST(MemoryDC, fills_and_copies_land_in_the_selected_bitmap) {
  CDC screen;
  CDC mem;
  EXPECT_EQ(mem.GetCurrentBitmap(), nullptr) << "not a memory context yet";
  CBitmap canvas;
  ASSERT_TRUE(canvas.CreateCompatibleBitmap(&screen, 4, 4));
  EXPECT_EQ(mem.SelectObject(&canvas), nullptr) << "a window's context takes no bitmap";
  ASSERT_TRUE(mem.CreateCompatibleDC(&screen));
  EXPECT_FALSE(mem.CreateCompatibleDC(&screen));
  CBitmap unmade;
  EXPECT_EQ(mem.SelectObject(&unmade), nullptr);
  // SelectObject returns the bitmap selected before. Getting the 1 x 1 one here also shows that
  // the refused unmade bitmap did not replace it.
  CBitmap* stock = mem.SelectObject(&canvas);
  ASSERT_NE(stock, nullptr);
  EXPECT_EQ(stock->GetSize(), CSize(1, 1)) << "a new memory context holds a 1 x 1 bitmap";
  EXPECT_EQ(mem.GetCurrentBitmap(), &canvas);

  mem.FillRect(CRect(0, 0, 4, 4), GetSysColorBrush(COLOR_MENU));
  // Covers pixels 1 and 2 in each direction, so (2, 2) is red while (3, 3) keeps the menu colour
  // until it is set below.
  mem.FillSolidRect(CRect(1, 1, 3, 3), RGB(200, 0, 0));
  EXPECT_EQ(canvas.GetPixel(0, 0), GetSysColor(COLOR_MENU));
  EXPECT_EQ(canvas.GetPixel(2, 2), RGB(200, 0, 0));
  EXPECT_EQ(mem.GetPixel(1, 1), RGB(200, 0, 0));
  EXPECT_EQ(mem.SetPixel(3, 3, RGB(1, 1, 1)), RGB(1, 1, 1));
  EXPECT_EQ(mem.SetPixel(4, 3, RGB(1, 1, 1)), CLR_INVALID);
  EXPECT_EQ(mem.Recording().Of(CDCOp::kFill).size(), 2u) << "fills are still recorded";

  CDC mem2;
  ASSERT_TRUE(mem2.CreateCompatibleDC(&mem));
  CBitmap copy;
  ASSERT_TRUE(copy.CreateCompatibleBitmap(&mem, 2, 2));
  mem2.SelectObject(&copy);
  // Takes the canvas from (2, 2) on, so its red (2, 2) lands at (0, 0) and the single pixel set at
  // (3, 3) lands at (1, 1).
  EXPECT_TRUE(mem2.BitBlt(0, 0, 2, 2, &mem, 2, 2, SRCCOPY));
  EXPECT_EQ(copy.GetPixel(0, 0), RGB(200, 0, 0));
  EXPECT_EQ(copy.GetPixel(1, 1), RGB(1, 1, 1));
  EXPECT_FALSE(mem2.BitBlt(0, 0, 2, 2, &screen, 0, 0, SRCCOPY)) << "a window's context has no pixels to give";
  EXPECT_FALSE(mem2.BitBlt(0, 0, 2, 2, &mem, 0, 0, 0x00EE0086)) << "only straight copies";

  // The canvas is still selected in the first context too; unlike in Windows GDI, one bitmap may
  // be selected in two contexts at once.
  EXPECT_EQ(mem2.SelectObject(&canvas), &copy) << "returns what was selected";
  EXPECT_TRUE(mem.DeleteDC());
  EXPECT_FALSE(mem.DeleteDC());
  EXPECT_EQ(mem.GetCurrentBitmap(), nullptr);
  EXPECT_EQ(canvas.GetPixel(2, 2), RGB(200, 0, 0)) << "the bitmap outlives the context";
}

TEST(MemoryDC, a_copy_into_a_window_is_recorded_with_its_pixels) {
  CWnd wnd;
  CBitmap canvas = Numbered(3, 2);
  CDC mem;
  ASSERT_TRUE(mem.CreateCompatibleDC(nullptr));
  mem.SelectObject(&canvas);
  {
    // The block ends the paint context before the window is asked for its last paint.
    CPaintDC dc(&wnd);
    EXPECT_TRUE(dc.BitBlt(5, 6, 3, 2, &mem, 0, 0, SRCCOPY));
  }
  ASSERT_NE(wnd.GetLastPaint(), nullptr);
  const auto copies = wnd.GetLastPaint()->Of(CDCOp::kCopy);
  ASSERT_EQ(copies.size(), 1u);
  // The recorded rectangle has exclusive ends: 5 + 3 = 8 and 6 + 2 = 8.
  EXPECT_EQ(copies[0].rect, CRect(5, 6, 8, 8));
  EXPECT_EQ(copies[0].pixels, canvas.Pixels());
}

TEST(MemoryDC, an_inverting_copy_combines_by_exclusive_or_and_a_second_one_restores) {
  CBitmap target = Numbered(4, 3);
  const CBitmap before = Numbered(4, 3);
  CBitmap mask;
  ASSERT_TRUE(mask.CreateBitmap(2, 2));
  mask.SetPixel(0, 0, RGB(255, 255, 255));
  mask.SetPixel(1, 0, RGB(0x0F, 0xF0, 0x55));
  mask.SetPixel(0, 1, RGB(1, 2, 3)); // (1, 1) stays black: no change
  CDC to, from;
  ASSERT_TRUE(to.CreateCompatibleDC(nullptr) && from.CreateCompatibleDC(nullptr));
  to.SelectObject(&target);
  from.SelectObject(&mask);
  // a copy reaching past the mask's right edge: the part outside counts as black
  ASSERT_TRUE(to.BitBlt(1, 1, 3, 2, &from, 0, 0, SRCINVERT));
  // The first three rows meet coloured mask pixels: at (2, 1) the channels become 2 ^ 15 = 13, 1 ^
  // 240 = 241 and 7 ^ 85 = 82. The others must stay as they were: (2, 2) meets the mask's black
  // pixel, (3, 1) lies past its right edge, and (0, 0) is outside the target rectangle.
  const struct {
    int x, y;
    COLORREF want;
  } cases[] = {
      {1, 1, RGB(1 ^ 255, 1 ^ 255, 7 ^ 255)},
      {2, 1, RGB(2 ^ 0x0F, 1 ^ 0xF0, 7 ^ 0x55)},
      {1, 2, RGB(1 ^ 1, 2 ^ 0x02, 7 ^ 3)},
      {2, 2, RGB(2, 2, 7)},
      {3, 1, RGB(3, 1, 7)},
      {0, 0, RGB(0, 0, 7)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(target.GetPixel(c.x, c.y), c.want) << c.x << "," << c.y;
  // Exclusive or undoes itself: red at (2, 1) goes from 13 back to 13 ^ 15 = 2.
  ASSERT_TRUE(to.BitBlt(1, 1, 3, 2, &from, 0, 0, SRCINVERT));
  EXPECT_EQ(target.Pixels(), before.Pixels()) << "the same copy again restores the target";
  // Source and target are the same pixels at the same offset, so each is combined with itself.
  ASSERT_TRUE(to.BitBlt(0, 0, 4, 3, &to, 0, 0, SRCINVERT));
  for (COLORREF p : target.Pixels())
    EXPECT_EQ(p, 0u) << "a bitmap combined with itself is black";

  CWnd wnd;
  CPaintDC dc(&wnd);
  // A straight copy into a window only has to be recorded, but an inverting one would need to read
  // the pixels already there.
  EXPECT_FALSE(dc.BitBlt(0, 0, 2, 2, &from, 0, 0, SRCINVERT)) << "a window keeps no pixels to combine with";
}

TEST(DeviceCaps, every_context_is_96_pixels_per_inch_and_muldiv_rounds_half_away_from_zero) {
  CDC dc;
  EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 96);
  EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 96);
  EXPECT_EQ(dc.GetDeviceCaps(BITSPIXEL), 32);
  // The result -1 stands for both a zero denominator and a quotient that does not fit in 32 bits.
  // In the last row 2000000000 x 4 overflows 32 bits, yet dividing by 8 gives 1000000000, so the
  // product must be held in a wider type.
  const struct {
    int a, b, c, want;
  } cases[] = {
      {2540, 96, 2540, 96}, // one inch in hundredths of a millimetre
      {1270, 96, 2540, 48},
      {3, 1, 2, 2},         // 1.5 rounds up
      {-3, 1, 2, -2},       // -1.5 rounds away from zero
      {5, 1, -2, -3},       // -2.5
      {7, 1, 0, -1},        // no denominator
      {2000000000, 4, 1, -1}, // does not fit
      {2000000000, 4, 8, 1000000000}, // the product needs 64 bits, the result does not
  };
  for (const auto& c : cases)
    EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.want) << c.a << " * " << c.b << " / " << c.c;
}

} // namespace
