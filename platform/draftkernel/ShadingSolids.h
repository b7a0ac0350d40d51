// ShadingSolids.h - the frame of a window and the closed boxes that make the 3D solids of its
// shading devices (SSlabShading::Output3d, SShutterShading::Output3d).
//
// The frame is that of the window's glass: origin at the lower left corner of the window seen from
// outside, X along the width, Y up, Z outward (the way the window faces), in drawing units. Every
// solid is a closed convex hexahedron written as six quadrilateral 3D faces whose corners turn
// counter-clockwise seen from outside the solid (right-hand normals point out), so that a one-sided
// ray test stops a ray that passes through the solid from either side: it leaves the solid through
// a face turned towards where it goes.
#pragma once

#include "draftkernel/XPoint.h"

class XOutputDevice;

struct SShadeFrame {
  XPoint origin; // lower left corner of the window
  XPoint x;      // unit vector along the width
  XPoint y;      // unit vector up the window
  XPoint z;      // unit vector out of the window

  // The frame of a vertical window whose sill midpoint is `insert`, facing `azimuth` (radians, 0
  // along +X of the drawing, counter-clockwise) and `width` wide.
  static SShadeFrame OfWindow(const XPoint& insert, double azimuth, double width);
  // The world point of frame coordinates (u along the width, v up, w out).
  XPoint At(double u, double v, double w) const;
};

// Writes the hexahedron of corners c[0..3] (one end, in order round it) and c[4..7] (the other end,
// c[4 + i] opposite c[i]) as six faces; a hexahedron without volume (corners closer than 1e-12 in
// some direction) writes nothing. Answers the number of faces written.
int OutputHexahedron(XOutputDevice& device, const XPoint (&c)[8]);
// The box u0..u1 x v0..v1 x w0..w1 of the frame; nothing for an empty range.
int OutputFrameBox(XOutputDevice& device, const SShadeFrame& f, double u0, double u1, double v0, double v1, double w0,
                   double w1);
// A length of a device's record as the solids use it: negative or non-finite values count as 0.
double ShadeLength(double v);
