// CXGraphAxis.h - one axis of a curve chart: its kind (linear or logarithmic), its value range and
// the screen span it is drawn over, the range history of its zooms, its markers (a value with a
// colour, a style and a label) and its colour ranges (a band of values shaded from one colour to
// another), and what it shows: label, number format, ticks, grid.
//
// The number format is a printf format with one floating conversion ("%g", "%.2f", "%8.3e"); any
// other text (several conversions, a conversion of another kind) is not used as a format: numbers
// are then written with "%g".
#pragma once

#include "xgraph/CXGraphObject.h"
#include "xgraph/XGraphDefs.h"

#include <string>
#include <utility>
#include <vector>

struct CAxisMarker {
  double fValue = 0;
  COLORREF crColor = 0;
  unsigned nStyle = 0;
  std::string cLabel;
};

struct CColorRange {
  double fMin = 0, fMax = 0;
  COLORREF crMinColor = 0, crMaxColor = 0;
  std::string cLabel;
  unsigned nStyle = 0;
};

class CXGraphAxis : public CXGraphObject {
public:
  explicit CXGraphAxis(bool horizontal = true) : m_bHorizontal(horizontal) {}

  // The value at screen position `pos` (x for a horizontal axis, y for a vertical one) and back.
  virtual double GetValueForPos(int pos) const;
  int GetPointForValue(double value) const;
  // Marker `nMarker` becomes the given one: an index equal to the count appends, a smaller one
  // replaces; any other is ignored. A replaced marker keeps its label.
  void SetAxisMarker(int nMarker, double fValue, COLORREF crColor, unsigned nStyle);
  // The label of marker `nPos`; false (nothing changed) for an index outside the list.
  bool SetMarkerLabel(int nPos, const std::string& label);
  // Colour range `nRange` as the markers; DeleteColorRange ignores an index outside the list.
  void SetColorRange(int nRange, double fMin, double fMax, COLORREF crMinColor, COLORREF crMaxColor,
                     const std::string& label, unsigned nStyle);
  void DeleteColorRange(int nRange);
  void DeleteAllColorRanges() { m_ColorRanges.clear(); }

  // The range the axis shows.
  double GetMin() const { return m_fMin; }
  double GetMax() const { return m_fMax; }
  void SetRange(double fMin, double fMax);
  // Rescales to values from `lo` to `hi` when auto-scale is on (a single value gets a range of one
  // unit around it; a logarithmic axis starts at the smallest positive value).
  void AutoScale(double lo, double hi);
  // Records the current range as a zoom level and shows [fMin, fMax]; auto-scale goes off.
  void Zoom(double fMin, double fMax);
  // Back to the range before the first recorded zoom, with its auto-scale flag; the levels go.
  void ResetZoom();
  int GetZoomDepth() const { return static_cast<int>(m_ZoomHistory.size()); }
  // The screen span: positions of the range's start and end.
  void SetSpan(int lo, int hi) {
    m_nLo = lo;
    m_nHi = hi;
  }
  int SpanLo() const { return m_nLo; }
  int SpanHi() const { return m_nHi; }
  bool IsHorizontal() const { return m_bHorizontal; }
  bool IsLog() const { return m_AxisType == atLog; }
  // The text of a value: the date (year-month-day of a day count from 1899-12-30) for a date-time
  // axis, else the number in the display format.
  std::string FormatValue(double value) const;
  // Tick values inside the range: steps of 1, 2 or 5 times a power of ten (decades on a
  // logarithmic axis).
  std::vector<double> TickValues() const;

  EAxisType m_AxisType = atLinear;
  EAxisPlacement m_Placement = apAutomatic;
  bool m_bShowMarker = true;
  bool m_bDateTime = false;
  bool m_bShowGrid = true;
  bool m_bAutoScale = true;
  std::string m_cLabel;
  std::string m_cDisplayFmt = "%g";
  int m_nArcSize = 0;
  int m_nMarkerSize = 8;
  int m_nTickSize = 5;
  COLORREF m_crGridColor = 0x00C0C0C0;
  unsigned m_nGridStyle = 0;
  std::vector<CAxisMarker> m_AxisMarkers;
  std::vector<CColorRange> m_ColorRanges;

protected:
  double m_fMin = 0, m_fMax = 1;
  int m_nLo = 0, m_nHi = 1;
  bool m_bHorizontal;
  struct ZoomLevel {
    double fMin, fMax;
    bool bAutoScale;
  };
  std::vector<ZoomLevel> m_ZoomHistory;
};

// Whether `fmt` is a printf format with exactly one floating conversion and nothing else to fill,
// its width and precision of at most two digits each.
bool IsSafeNumberFormat(const std::string& fmt);
