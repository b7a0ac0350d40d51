// SSlabShading.cpp - the solids of a slab shading device: overhang, fins and baffle as boxes.
#include "draftkernel/SSlabShading.h"

#include "draftkernel/ShadingSolids.h"

#include <algorithm>
#include <cmath>

namespace {
// Boards are this share of the window's smaller side thick: a 1.5 m window gets 75 mm boards.
constexpr double kBoardShare = 1.0 / 20.0;
} // namespace

Acad::ErrorStatus SSlabShading::Output3d(XOutputDevice& device, const XPoint& insert, double azimuth, double width,
                                         double height) const {
  const double w = ShadeLength(width), h = ShadeLength(height);
  if (w <= 0.0 || h <= 0.0 || !std::isfinite(azimuth))
    return Acad::eInvalidInput;
  const SShadeFrame f = SShadeFrame::OfWindow(insert, azimuth, w);
  const double t = std::min(w, h) * kBoardShare;
  const double ah = ShadeLength(Ah), eh = ShadeLength(Eh), av = ShadeLength(Av), ev = ShadeLength(Ev),
               dh = ShadeLength(Dh);
  const double head = h + eh; // underside of the overhang
  if (ah > 0.0)
    OutputFrameBox(device, f, -ev, w + ev, head, head + t, 0.0, ah);
  if (av > 0.0) {
    OutputFrameBox(device, f, -ev - t, -ev, 0.0, head, 0.0, av);
    OutputFrameBox(device, f, w + ev, w + ev + t, 0.0, head, 0.0, av);
  }
  if (dh > 0.0) {
    const double front = std::max(ah, t);
    OutputFrameBox(device, f, -ev, w + ev, head - dh, head, front - t, front);
  }
  return Acad::eOk;
}
