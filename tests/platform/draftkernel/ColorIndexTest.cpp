// ColorIndexTest.cpp - the colour table of the swatches: the named colours, the hue wheel and the
// greys, and black outside the table.
#include "draftkernel/ColorIndex.h"

#include <gtest/gtest.h>

TEST(ColorIndex, named_colours_hues_and_greys) {
  struct Case {
    int index;
    COLORREF rgb;
  } cases[] = {
      {1, RGB(255, 0, 0)},     {2, RGB(255, 255, 0)},   {3, RGB(0, 255, 0)},     {4, RGB(0, 255, 255)},
      {5, RGB(0, 0, 255)},     {6, RGB(255, 0, 255)},   {7, RGB(0, 0, 0)},       {8, RGB(128, 128, 128)},
      {9, RGB(192, 192, 192)}, {10, RGB(255, 0, 0)},    {11, RGB(255, 128, 128)}, {12, RGB(204, 0, 0)},
      {20, RGB(255, 64, 0)},   {130, RGB(0, 255, 255)}, {250, RGB(51, 51, 51)},   {255, RGB(255, 255, 255)},
      {0, RGB(0, 0, 0)},       {256, RGB(0, 0, 0)},     {-1, RGB(0, 0, 0)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ColorToRGB(c.index), c.rgb) << c.index;
}
