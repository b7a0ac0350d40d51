// SShutterShading.cpp - the louver's equivalent overhang, its net spacing and its solids.
#include "draftkernel/SShutterShading.h"

#include "draftkernel/ShadingSolids.h"

#include <algorithm>
#include <cmath>

void SShutterShading::GetParas(double& projection, double& netSpacing, double& baffle) const {
  projection = InitDist >= kMinInitDist ? InitDist : Extrude;
  netSpacing = Droop > Spacing ? 0.0 : Spacing - Droop;
  baffle = Droop;
}

namespace {
// Blades are this share of the window's smaller side thick, at most kMaxBladeShare of the spacing.
constexpr double kBladeShare = 1.0 / 20.0;
constexpr double kMaxBladeShare = 0.25;
} // namespace

Acad::ErrorStatus SShutterShading::Output3d(XOutputDevice& device, const XPoint& insert, double azimuth,
                                            double width, double height) const {
  const double w = ShadeLength(width), h = ShadeLength(height);
  if (w <= 0.0 || h <= 0.0 || !std::isfinite(azimuth))
    return Acad::eInvalidInput;
  const double extrude = ShadeLength(Extrude), spacing = ShadeLength(Spacing), droop = ShadeLength(Droop);
  if (extrude <= 0.0 || spacing <= 0.0)
    return Acad::eOk;
  const SShadeFrame f = SShadeFrame::OfWindow(insert, azimuth, w);
  const double t = std::min(std::min(w, h) * kBladeShare, spacing * kMaxBladeShare);
  if (Type == 0) {
    for (int k = 0; k < kMaxBlades && h - k * spacing > 0.0; ++k) {
      const double root = h - k * spacing, tip = root - droop;
      const XPoint c[8] = {f.At(0, root - t, 0),      f.At(w, root - t, 0),      f.At(w, root, 0),
                           f.At(0, root, 0),          f.At(0, tip - t, extrude), f.At(w, tip - t, extrude),
                           f.At(w, tip, extrude),     f.At(0, tip, extrude)};
      OutputHexahedron(device, c);
    }
  } else {
    for (int k = 0; k < kMaxBlades && k * spacing < w; ++k) {
      const double root = k * spacing, tip = root + droop;
      const XPoint c[8] = {f.At(root, 0, 0),          f.At(root + t, 0, 0),          f.At(root + t, h, 0),
                           f.At(root, h, 0),          f.At(tip, 0, extrude),         f.At(tip + t, 0, extrude),
                           f.At(tip + t, h, extrude), f.At(tip, h, extrude)};
      OutputHexahedron(device, c);
    }
  }
  return Acad::eOk;
}
