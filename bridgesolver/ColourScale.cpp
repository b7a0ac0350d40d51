// ColourScale.cpp - the band colour functions and the hue colour function of the field pictures.
#include "ColourScale.h"

#include "draftkernel/XPushPrec.h"

#include <algorithm>
#include <cmath>

double g_dMax = 20.0;
double g_dMin = -10.0;

namespace {

bool Near(double a, double b) { return std::fabs(a - b) < _distSnap; }

// The band i (1-based) of `bands` equal bands holding t, and its fraction f; 0 when none.
int FindBand(double t, int bands, double& f) {
  const double step = (g_dMax - g_dMin) / bands;
  for (int i = 1; i <= bands; ++i) {
    const double a = g_dMin + (i - 1) * step, b = g_dMin + i * step;
    if (t < b && !Near(t, b) && (t > a || Near(t, a))) {
      f = (t - a) / step;
      return i;
    }
  }
  return 0;
}

// Channels are truncated to bytes, as the band tables read (5 °C gives blue 127).
int Byte(double v) { return static_cast<int>(std::clamp(v, 0.0, 255.0)); }

int RoundByte(double v) { return static_cast<int>(std::floor(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5)); }

bool Ends(double t, unsigned long& colour) {
  if (t > g_dMax || Near(t, g_dMax)) {
    colour = MakeRgb(255, 0, 0);
    return true;
  }
  if (t < g_dMin && !Near(t, g_dMin)) {
    colour = MakeRgb(128, 0, 128);
    return true;
  }
  return false;
}

} // namespace

void GetColor(double t, unsigned long& colour) {
  if (Ends(t, colour)) return;
  double f = 0.0;
  switch (FindBand(t, 5, f)) {
  case 1: colour = MakeRgb(Byte(128 * (1 - f)), 0, Byte(128 + 127 * f)); break;
  case 2: colour = MakeRgb(0, Byte(255 * f), 255); break;
  case 3: colour = MakeRgb(0, 255, Byte(255 * (1 - f))); break;
  case 4: colour = MakeRgb(Byte(255 * f), 255, 0); break;
  case 5: colour = MakeRgb(255, Byte(255 * (1 - f)), 0); break;
  default: break;
  }
}

void GetColorNew(double t, unsigned long& colour) {
  if (Ends(t, colour)) return;
  double f = 0.0;
  switch (FindBand(t, 4, f)) {
  case 1: colour = MakeRgb(0, Byte(128 * f), 255); break;
  case 2: colour = MakeRgb(0, 255, Byte(255 * (1 - f))); break;
  case 3: colour = MakeRgb(Byte(255 * f), 255, 0); break;
  case 4: colour = MakeRgb(255, Byte(255 * (1 - f)), 0); break;
  default: break;
  }
}

void GetColor1(const std::vector<unsigned long>& colours, double t, unsigned long& colour) {
  const int n = static_cast<int>(colours.size());
  if (n < 1) return;
  const double step = (g_dMax - g_dMin) / n;
  if (t < g_dMin && !Near(t, g_dMin)) {
    colour = colours.front();
    return;
  }
  const double lastLow = g_dMin + (n - 1) * step;
  if (t > lastLow && !Near(t, lastLow)) {
    colour = colours.back();
    return;
  }
  double f = 0.0;
  const int band = FindBand(t, n, f);
  if (band > 0) colour = colours[static_cast<std::size_t>(band - 1)];
}

void GetColorArray(std::vector<unsigned long>& colours, int n) {
  for (int i = 1; i <= n; ++i) {
    unsigned long c = 0;
    GetColorV2(g_dMin + i * (g_dMax - g_dMin) / n, c);
    colours.push_back(c);
  }
}

void GetColorV2(double value, unsigned long& colour) {
  const double span = g_dMax - g_dMin;
  // Clamped: above the scale the first sector's green would be negative (no square root), below
  // it the hue would wrap through magenta; equal limits have no scale and take the upper colour.
  double t = std::fabs(span) < _distSnap ? 1.0 : (value - g_dMin) / span;
  if (!(t >= 0.0)) t = 0.0; // also a NaN value
  if (t > 1.0) t = 1.0;
  const double h = 0.75 - 0.75 * t;
  double r, g, b;
  if (h > 1.0 / 6 && h <= 1.0 / 3) { r = (1.0 / 3 - h) * 6; g = 1; b = 0; }
  else if (h > 1.0 / 3 && h <= 0.5) { r = 0; g = 1; b = (h - 1.0 / 3) * 6; }
  else if (h > 0.5 && h <= 2.0 / 3) { r = 0; g = (2.0 / 3 - h) * 6; b = 1; }
  else if (h > 2.0 / 3 && h <= 5.0 / 6) { r = (h - 2.0 / 3) * 6; g = 0; b = 1; }
  else if (h > 5.0 / 6 && h <= 1.0) { r = 1; g = 0; b = (1 - h) * 6; }
  else { r = 1; g = 6 * h; b = 0; }
  const double e = _distSnap;
  if (h < 0.16667 - e) g = std::sqrt(g);
  else if (h < 0.3333 - e) r = std::sqrt(r);
  else if (h < 0.5 - e) b = std::sqrt(b);
  else if (h < 0.6667 - e) g = std::sqrt(g);
  colour = MakeRgb(RoundByte(r), RoundByte(g), RoundByte(b));
}
