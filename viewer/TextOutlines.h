// TextOutlines.h - texts of the 3D view as line outlines: the contours of the characters in the
// font "宋体" (height 72, GB2312), quadratic splines sampled, then placed on a point of the model.
#pragma once

#include "draftkernel/XPoint.h"
#include "draftkernel/XPoly2D.h"

#include <string_view>
#include <vector>

// The contours of `text` (UTF-8) in glyph pixels, y up from the baseline, each character moved by
// the advances of the characters before it. A spline record q0 .. qn-1 continuing from P becomes,
// for each pair (qi, qi+1), the cubic from P to M = (qi + qi+1) / 2 with control points
// P/3 + 2qi/3 and M/3 + 2qi/3 sampled at t = 0, 0.5 and 1 (M becoming P), and then qn-1 straight.
// Each contour is compressed. Characters no installed font has give nothing.
std::vector<XPoly2D> TextOutlines(std::string_view text);

// Moves the outlines so that the centre of their common extents lies on `ref`, scales them about it
// so that the extents are `height` high, turns them about it by `angle` (radians) and lays them at
// elevation `z`. Nothing happens to outlines without extent.
void PlaceTextOutlines(std::vector<XPoly2D>& outlines, const XPoint& ref, double height, double angle, double z);
