// CHeatConJudge.h - a standard's rule for telling insulation layers and bearing layers of a construction.
//
// Colours are packed red | green << 8 | blue << 16.
#pragma once

class TMatLayer;

struct CHeatConJudge {
  double m_dMinHeatInsR = 0.15;            // minimum thermal resistance of an insulation layer, m²·K/W
  double m_dMinConsWeight = 200;           // minimum weight per area of a bearing layer, kg/m²
  int m_iMinConsThick = 120;               // minimum thickness of a bearing layer, mm
  unsigned m_clrHeatIns = 128;             // insulation layers: red 128, green 0, blue 0
  unsigned m_clrCons = 128 | (128u << 16); // bearing layers: red 128, green 0, blue 128
  unsigned m_clrHeatInsCons = 128u << 8;   // insulation-and-bearing layers: green 128

  void Reset() { *this = CHeatConJudge(); }
  // A layer of this thermal resistance (m²·K/W) is an insulation layer: not below the minimum by its
  // full value (as the report's construction tables judge it).
  bool IsHeatInsR(double r) const;
  // A layer of this weight per area (kg/m²) and thickness (mm) is a bearing layer: neither below its
  // minimum, by their full values.
  bool IsConsWeightThick(double weightPerArea, int thickMm) const;
  // The same on a construction's layer (its R, weight per area and thickness); false for no layer.
  bool IsHeatInsMatLay(const TMatLayer* layer) const;
  bool IsConsMatLay(const TMatLayer* layer) const;
  bool operator==(const CHeatConJudge&) const = default;
};
