// SShutterShading.h - the parameter set of a louver (shutter) shading device of a window: blades of
// a projection A set at a spacing D = B + C, each drooping by C, which leaves a net gap B.
//
// Lengths in drawing units. A new set is a horizontal louver with 200 blades at 400, drooping 200,
// and no blade count given (-1).
#pragma once

#include "cad/AcadErrorStatus.h"

class XOutputDevice;
class XPoint;

struct SShutterShading {
  int Type = 0;            // blade direction: 0 horizontal, any other value vertical
  double Extrude = 200.0;  // projection A of the blades
  double Spacing = 400.0;  // spacing D of the blades (B + C)
  double Droop = 200.0;    // droop C of each blade
  double InitDist = 0.0;   // equivalent projection when at least kMinInitDist; else the blades' own
  int iCount = -1;         // number of blades; -1 when not given

  // Below this an initial distance counts as not given.
  static constexpr double kMinInitDist = 0.0001;

  // The louver as an equivalent overhang with a baffle: `projection` is InitDist when given, else
  // the blades' projection; `netSpacing` is the net gap B = D - C (0 when the droop exceeds the
  // spacing); `baffle` is the droop of a blade, the height it screens below the overhang's edge.
  void GetParas(double& projection, double& netSpacing, double& baffle) const;

  // The blades as closed boxes (ShadingSolids.h), written to `device` as 3D faces, for a vertical
  // window `width` x `height` whose sill midpoint is `insert` (on the glass), facing `azimuth`
  // (radians, counter-clockwise from +X). In the window's frame (u along the width, v up from the
  // sill, w out from the glass) each blade runs from its root on the glass out by Extrude, its tip
  // Droop lower (horizontal blades) or Droop further along u (vertical blades), and is
  // min(width, height) / 20 thick, at most a quarter of the spacing:
  //   horizontal  u 0..width; roots at v = height, height - Spacing, ... while above the sill
  //   vertical    v 0..height; roots at u = 0, Spacing, ... while inside the width
  // At most kMaxBlades blades. Negative or non-finite lengths count as 0; no blades without
  // projection or spacing. eInvalidInput, and nothing written, for a window without width or height.
  Acad::ErrorStatus Output3d(XOutputDevice& device, const XPoint& insert, double azimuth, double width,
                             double height) const;

  static constexpr int kMaxBlades = 1000;
};
