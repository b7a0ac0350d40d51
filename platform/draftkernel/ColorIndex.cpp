// ColorIndex.cpp - the colour table of ColorIndex.h.
#include "draftkernel/ColorIndex.h"

#include <cmath>

namespace {

COLORREF FromHsv(double hue, double sat, double val) {
  const double c = val * sat;
  const double h = std::fmod(hue, 360.0) / 60.0;
  const double x = c * (1 - std::fabs(std::fmod(h, 2.0) - 1));
  double r = 0, g = 0, b = 0;
  if (h < 1)
    r = c, g = x;
  else if (h < 2)
    r = x, g = c;
  else if (h < 3)
    g = c, b = x;
  else if (h < 4)
    g = x, b = c;
  else if (h < 5)
    r = x, b = c;
  else
    r = c, b = x;
  const double m = val - c;
  auto byte = [](double v) { return static_cast<unsigned>(std::lround(v * 255.0)); };
  return RGB(byte(r + m), byte(g + m), byte(b + m));
}

} // namespace

COLORREF ColorToRGB(int index) {
  static const COLORREF first[10] = {RGB(0, 0, 0),   RGB(255, 0, 0),   RGB(255, 255, 0), RGB(0, 255, 0),
                                     RGB(0, 255, 255), RGB(0, 0, 255), RGB(255, 0, 255), RGB(0, 0, 0),
                                     RGB(128, 128, 128), RGB(192, 192, 192)};
  if (index >= 1 && index <= 9)
    return first[index];
  if (index >= 10 && index <= 249) {
    const int hue = (index - 10) / 10;
    const int step = (index - 10) % 10;
    static const double value[5] = {1.0, 0.8, 0.6, 0.5, 0.3};
    return FromHsv(hue * 15.0, step % 2 ? 0.5 : 1.0, value[step / 2]);
  }
  if (index >= 250 && index <= 255) {
    static const unsigned grey[6] = {51, 91, 132, 173, 214, 255};
    const unsigned v = grey[index - 250];
    return RGB(v, v, v);
  }
  return RGB(0, 0, 0);
}
