// ColourScale.h - the temperature colour scale of the field pictures and its exported limits.
//
// Colours are RGB values with red in the lowest byte, green in the second and blue in the third.
// Band edges are compared with the distance tolerance _distSnap (ε). Colour lists are plain
// vectors of such values.
#pragma once

#include "ui/UiDefs.h"

#include <vector>

// Limits of the scale (°C).
extern double g_dMax; // initial 20
extern double g_dMin; // initial -10

// Sets the limits for a scope (one picture, one window, one lookup) and puts the previous ones back
// when the scope ends.
class ScaleLimits {
public:
  ScaleLimits(double tmax, double tmin) : m_max(g_dMax), m_min(g_dMin) {
    g_dMax = tmax;
    g_dMin = tmin;
  }
  ~ScaleLimits() {
    g_dMax = m_max;
    g_dMin = m_min;
  }
  ScaleLimits(const ScaleLimits&) = delete;
  ScaleLimits& operator=(const ScaleLimits&) = delete;

private:
  double m_max, m_min;
};

// Five continuous bands purple → blue → cyan → green → yellow → red; red at or above g_dMax,
// purple below g_dMin. A span narrower than ε leaves `colour` as passed.
void GetColor(double t, unsigned long& colour);
// Four continuous bands blue → cyan → green → yellow → red, same ends as GetColor.
void GetColorNew(double t, unsigned long& colour);
// Stepped colours: the band of t among colours.size() equal bands. Nothing when the list is empty.
void GetColor1(const std::vector<unsigned long>& colours, double t, unsigned long& colour);
// Appends the GetColorV2 colour of each of n bands' upper edges (nothing when n < 1).
void GetColorArray(std::vector<unsigned long>& colours, int n);
// Hue scale violet-blue (g_dMin) → red (g_dMax). Values outside the scale take the end colours;
// limits closer than ε give the upper colour.
void GetColorV2(double value, unsigned long& colour);

inline unsigned long MakeRgb(int r, int g, int b) {
  return static_cast<unsigned long>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
