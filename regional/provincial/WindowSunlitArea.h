// WindowSunlitArea.h - the shaded and sunlit area of a window under its slab shading at an hour.
//
// Angles in radians. The sun's azimuth is measured from south, positive toward west (CalSunVector);
// an element's azimuth from east counter-clockwise (south 3π/2). Lengths in metres, areas in m².
// The shadow of the overhang and of the fins is a rectangle strip along the top and the sides of
// the window; their union is the shaded area.
#pragma once

#include "ProvinceVariant.h"

// The outward direction of a facade in the sun's convention: 3π/2 − element azimuth, in (−π, π].
double FacadeSunAzimuth(double elementAzimuth);

// Slab shading values of a window (metres): overhang projection Ah and its height above the window
// top Eh, fin projection Av and distance from the window side Ev, baffle height Dh.
struct SSlabShadow {
  double Ah = 0.0, Eh = 0.0, Av = 0.0, Ev = 0.0, Dh = 0.0;
};

// Depth d of the overhang's shadow down the window: Ah tan(altitude) − (Eh − Dh), at least 0. The
// projection is taken in the facade's normal plane, without dividing by cos γ.
double OverhangShadowDepth(const SSlabShadow& s, double altitude);
// Width e of the fins' shadow across the window: Av tan|γ| − Ev, at least 0.
double FinShadowWidth(const SSlabShadow& s, double gamma);

// The shaded area S of a window W × H (base area Ab) at a sun position, for a facade whose sun
// azimuth is `facade`. The whole window when the sun is down or behind the facade; 0 without
// shading (`shade` null). Guizhou: each shadow is limited to the window first; Jiangsu: a shadow
// beyond the window shades it whole. S lies within 0..Ab.
double ShadedArea(double W, double H, double Ab, double facade, double altitude, double sunAzimuth,
                  const SSlabShadow* shade);
// A_sun = A − S, not below 0.
double SunlitArea(double A, double shaded);
