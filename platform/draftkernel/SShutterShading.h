// SShutterShading.h - the parameter set of a louver (shutter) shading device of a window: blades of
// a projection A set at a spacing D = B + C, each drooping by C, which leaves a net gap B.
//
// Lengths in drawing units. A new set is a horizontal louver with 200 blades at 400, drooping 200,
// and no blade count given (-1).
#pragma once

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
};
