// ShadingSolids.cpp - the window frame and the closed boxes of the shading devices' solids.
#include "draftkernel/ShadingSolids.h"

#include "cad/AcDbFace.h"
#include "draftkernel/XOutputDevice.h"

#include <cmath>
#include <utility>

namespace {

// Below this (drawing units, cubed for a volume) a hexahedron has no volume to write.
constexpr double kMinExtent = 1e-12;

// The six faces of a hexahedron by corner index, each round its face.
constexpr int kFaces[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};

XPoint Mean(const XPoint* p, int n) {
  XPoint m;
  for (int i = 0; i < n; ++i)
    m += p[i];
  return m / n;
}

} // namespace

SShadeFrame SShadeFrame::OfWindow(const XPoint& insert, double azimuth, double width) {
  SShadeFrame f;
  f.z = XPoint(std::cos(azimuth), std::sin(azimuth), 0.0);
  f.x = XPoint(-f.z.y, f.z.x, 0.0); // the facing turned a quarter left: right-handed with Y up
  f.y = XPoint(0.0, 0.0, 1.0);
  f.origin = insert - f.x * (width / 2.0);
  return f;
}

XPoint SShadeFrame::At(double u, double v, double w) const { return origin + x * u + y * v + z * w; }

int OutputHexahedron(XOutputDevice& device, const XPoint (&c)[8]) {
  const XPoint centre = Mean(c, 8);
  // A flat hexahedron (all corners within kMinExtent of one plane through three edges) has no
  // inside for a face to bound.
  const double volume = std::fabs((c[1] - c[0]).Cross(c[3] - c[0]).Dot(c[4] - c[0]));
  if (!(volume > kMinExtent))
    return 0;
  int written = 0;
  for (const auto& idx : kFaces) {
    XPoint q[4] = {c[idx[0]], c[idx[1]], c[idx[2]], c[idx[3]]};
    // Right-hand normal of the face out of the solid: a convex solid's centre lies behind it.
    const XPoint normal = (q[1] - q[0]).Cross(q[2] - q[0]) + (q[2] - q[0]).Cross(q[3] - q[0]);
    if (normal.Dot(Mean(q, 4) - centre) < 0.0)
      std::swap(q[1], q[3]);
    AcDbFace face(q[0].AsPoint(), q[1].AsPoint(), q[2].AsPoint(), q[3].AsPoint());
    device.Entity(&face);
    ++written;
  }
  return written;
}

int OutputFrameBox(XOutputDevice& device, const SShadeFrame& f, double u0, double u1, double v0, double v1, double w0,
                   double w1) {
  if (!(u1 > u0) || !(v1 > v0) || !(w1 > w0))
    return 0;
  const XPoint c[8] = {f.At(u0, v0, w0), f.At(u1, v0, w0), f.At(u1, v1, w0), f.At(u0, v1, w0),
                       f.At(u0, v0, w1), f.At(u1, v0, w1), f.At(u1, v1, w1), f.At(u0, v1, w1)};
  return OutputHexahedron(device, c);
}

double ShadeLength(double v) { return std::isfinite(v) && v > 0.0 ? v : 0.0; }
