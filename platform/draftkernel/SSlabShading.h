// SSlabShading.h - the parameter set of a slab shading device of a window: a horizontal overhang
// above the window, vertical fins beside it and a baffle hanging from the overhang's edge.
//
// Lengths in drawing units. A new set is a 500 overhang right at the window's top edge, without
// fins or baffle.
#pragma once

#include "cad/AcadErrorStatus.h"

class XOutputDevice;
class XPoint;

struct SSlabShading {
  double Ah = 500.0; // horizontal projection of the overhang
  double Eh = 0.0;   // height of the overhang above the window's top edge
  double Av = 0.0;   // projection of the vertical fins
  double Ev = 0.0;   // distance of the fins from the window's side edge
  double Dh = 0.0;   // height of the baffle
  double nStar = 0.0; // light transmittance of the baffle, 0 to 1

  // The device's solids as closed boxes (ShadingSolids.h), written to `device` as 3D faces, for a
  // vertical window `width` x `height` whose sill midpoint is `insert` (on the glass), facing
  // `azimuth` (radians, counter-clockwise from +X). In the window's frame (u along the width from
  // its left edge seen from outside, v up from the sill, w out from the glass; t the board
  // thickness, min(width, height) / 20):
  //   overhang  u -Ev..width + Ev, v height + Eh..+t, w 0..Ah            (when Ah > 0)
  //   fins      u -Ev - t..-Ev and width + Ev..+t, v 0..height + Eh, w 0..Av (when Av > 0)
  //   baffle    u -Ev..width + Ev, v height + Eh - Dh..height + Eh, w Ah - t..Ah, kept in front
  //             of the glass                                               (when Dh > 0)
  // Negative or non-finite lengths count as 0; the transmittance is not drawn. eInvalidInput, and
  // nothing written, for a window without width or height.
  Acad::ErrorStatus Output3d(XOutputDevice& device, const XPoint& insert, double azimuth, double width,
                             double height) const;
};
