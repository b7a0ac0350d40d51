// CPieChartElement.h - one slice of the shaded pie chart: its value and share, its three colours,
// legend label and name, the working figures of the tilted projection and the outline of its side
// wall from the last tilted paint, for hit-testing.
#pragma once

#include "ui/GdiPlus.h"

#include <string>

struct CPieChartElement {
  double value = 0;
  float fraction = 0;           // value / total
  float sweep = 0;              // fraction x 360, degrees
  float lightAmount = 120.0f;
  float darkAmount = 10.0f;
  Gdiplus::ARGB lightColor = 0;
  Gdiplus::ARGB darkColor = 0;
  Gdiplus::ARGB baseColor = 0;
  std::string label;
  std::string name;             // unique key, compared case-sensitively
  float projectedSweep = 0;     // the sweep on the tilted ellipse
  float endX = 0, endY = 0;     // end of the slice's arc in the projection
  Gdiplus::GraphicsPath hitOutline;
  int id = 0;                   // the element count when it was inserted
  int selected = 0;
};
