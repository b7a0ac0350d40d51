// ToolBarPictures.h - checks that the buttons of a dialog toolbar paint their cells of an image strip.
#pragma once

#include "draftkernel/CDlgToolBar.h"

#include "ui/CDC.h"
#include "ui/CUiResources.h"

#include <gtest/gtest.h>

#include <vector>

// Paints every button of `bar` (all enabled) and expects its picture to be its cell of `strip`
// (one cell per button in order, none for separators): the cell's colours, and the button face
// where the cell has the transparent grey. Call it inside ASSERT_NO_FATAL_FAILURE: a failed check
// here leaves only this function.
inline void ExpectButtonsShowTheirCells(CDlgToolBar& bar, const CUiBitmap& strip) {
  const CSize size = bar.GetImageSize();
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  int cell = 0;
  for (UINT command : bar.GetCommands()) {
    if (command == 0)
      continue;
    CWnd* button = bar.GetDlgItem(static_cast<int>(command));
    ASSERT_NE(button, nullptr) << command;
    button->InvalidateRect(nullptr);
    button->UpdateWindow();
    const CDCRecording* paint = button->GetLastPaint();
    ASSERT_NE(paint, nullptr) << "button " << command << " was not painted";
    const std::vector<CDCOp> copies = paint->Of(CDCOp::kCopy);
    ASSERT_EQ(copies.size(), 1u) << "button " << command << " has no picture";
    const CDCOp& copy = copies[0];
    ASSERT_EQ(copy.rect.Width(), size.cx);
    ASSERT_EQ(copy.rect.Height(), size.cy);
    int mismatches = 0, drawn = 0;
    for (int y = 0; y < size.cy; ++y)
      for (int x = 0; x < size.cx; ++x) {
        const COLORREF c = strip.Pixel(cell * size.cx + x, y);
        drawn += c != CDlgToolBar::kImageTransparent;
        mismatches += copy.pixels[static_cast<std::size_t>(y * size.cx + x)] != (c == CDlgToolBar::kImageTransparent ? face : c);
      }
    EXPECT_EQ(mismatches, 0) << "button " << command << ", cell " << cell;
    EXPECT_GT(drawn, 0) << "button " << command << ", cell " << cell;
    ++cell;
  }
  EXPECT_EQ(cell * size.cx, strip.width) << "one cell per button";
}

// Expects every button of `bar` to lie wholly inside the bar's window.
inline void ExpectButtonsInsideTheBar(CDlgToolBar& bar) {
  CRect own;
  bar.GetWindowRect(&own);
  for (UINT command : bar.GetCommands()) {
    if (command == 0)
      continue;
    CWnd* button = bar.GetDlgItem(static_cast<int>(command));
    ASSERT_NE(button, nullptr) << command;
    CRect r; // in the bar's client coordinates
    button->GetWindowRect(&r);
    EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= own.Width() && r.bottom <= own.Height())
        << "button " << command << " outside the " << own.Width() << " x " << own.Height() << " bar";
  }
}
