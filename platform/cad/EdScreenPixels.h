// EdScreenPixels.h - points of the drawing as pixels of the host's drawing window.
//
// The host draws on no real screen; its drawing window is a fixed virtual screen of
// kEdScreenWidthPx x kEdScreenHeightPx pixels (every viewport number maps onto it). The current
// zoom (EdViewState: the display-coordinate centre and height) fills its height: one pixel is
// view height / kEdScreenHeightPx drawing units. Pixel (0, 0) is the upper-left corner; x grows to
// the right and y downwards.
#pragma once

#include "cad/AdsCodes.h"

inline constexpr int kEdScreenWidthPx = 1280;
inline constexpr int kEdScreenHeightPx = 800;

// The pixel of a world point (mm) in the current document's drawing window, rounded half away
// from zero: true; false (pixel untouched) without a document.
bool acedCoordFromWorldToPixel(int viewport, const ads_point world, int (&pixel)[2]);
