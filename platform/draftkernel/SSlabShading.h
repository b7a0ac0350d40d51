// SSlabShading.h - the parameter set of a slab shading device of a window: a horizontal overhang
// above the window, vertical fins beside it and a baffle hanging from the overhang's edge.
//
// Lengths in drawing units. A new set is a 500 overhang right at the window's top edge, without
// fins or baffle.
#pragma once

struct SSlabShading {
  double Ah = 500.0; // horizontal projection of the overhang
  double Eh = 0.0;   // height of the overhang above the window's top edge
  double Av = 0.0;   // projection of the vertical fins
  double Ev = 0.0;   // distance of the fins from the window's side edge
  double Dh = 0.0;   // height of the baffle
  double nStar = 0.0; // light transmittance of the baffle, 0 to 1
};
