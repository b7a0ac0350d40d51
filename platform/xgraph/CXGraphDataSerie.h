// CXGraphDataSerie.h - one curve of a chart: its points, the numbers of the x and y axes it is
// drawn against, how it is drawn (line, markers, fill) and its label.
//
// The points are either the curve's own copy or the caller's array read in place (the caller keeps
// it alive and unchanged while the curve shows it). Trends and moving averages come back as new
// point arrays (see XGraphTrend.h).
#pragma once

#include "xgraph/CXGraphObject.h"
#include "xgraph/TDataPoint.h"
#include "xgraph/XGraphDefs.h"
#include "xgraph/XGraphTrend.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CXGraphDataSerie : public CXGraphObject {
public:
  // The curve's points: a copy of `points` (`copy`), or the caller's array itself.
  void SetPoints(const TDataPoint* points, long count, bool copy);
  const TDataPoint* GetPoints() const { return m_pData; }
  long GetCount() const { return m_nCount; }
  // Whether the curve holds its own copy of the points.
  bool OwnsPoints() const { return m_pData && m_pData == m_Own.data(); }
  // The points as a list (a copy).
  xgraph::Points PointList() const;
  // The smallest and largest x and y; false for a curve without points.
  bool Extent(double& xMin, double& xMax, double& yMin, double& yMax) const;
  // Point `index` gets the y value (the curve's own copy only; a point read in place is the
  // caller's); false otherwise.
  bool SetPointY(long index, double y);

  std::optional<xgraph::Points> GetLinearTrend(int extra) const { return xgraph::LinearTrend(PointList(), extra); }
  std::optional<xgraph::Points> GetCubicTrend(int extra) const { return xgraph::CubicTrend(PointList(), extra); }
  std::optional<xgraph::Points> GetPolynomialTrend(int degree, int extra) const {
    return xgraph::PolynomialTrend(PointList(), degree, extra);
  }

  int m_nIndex = 0;
  int m_nXAxis = 0;
  int m_nYAxis = 0;
  int m_nLineSize = 1;
  int m_nFillStyle = 0;
  int m_nMarkerType = 0;
  int m_nMarker = 0;
  int m_nMarkerSize = 6;
  unsigned m_nLineStyle = 0;
  bool m_bShowMarker = false;
  bool m_bFillBeneath = false;
  bool m_bFillTransparent = false;
  bool m_bAutoDelete = false;
  COLORREF m_crFillColor = 0;
  std::int16_t m_nFillCurve = -1;
  std::string m_cLabel;
  EGraphType m_gtType = gtLine;

private:
  const TDataPoint* m_pData = nullptr;
  long m_nCount = 0;
  std::vector<TDataPoint> m_Own;
};
