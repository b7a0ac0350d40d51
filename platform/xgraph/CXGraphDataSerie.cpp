// CXGraphDataSerie.cpp - the points of a chart curve.
#include "xgraph/CXGraphDataSerie.h"

#include <algorithm>
#include <cmath>

void CXGraphDataSerie::SetPoints(const TDataPoint* points, long count, bool copy) {
  if (!points || count <= 0) {
    m_Own.clear();
    m_pData = nullptr;
    m_nCount = 0;
    return;
  }
  if (copy) {
    std::vector<TDataPoint> own(points, points + count);
    m_Own.swap(own);
    m_pData = m_Own.data();
  } else {
    m_Own.clear();
    m_pData = points;
  }
  m_nCount = count;
}

xgraph::Points CXGraphDataSerie::PointList() const {
  if (!m_pData)
    return {};
  return xgraph::Points(m_pData, m_pData + m_nCount);
}

bool CXGraphDataSerie::Extent(double& xMin, double& xMax, double& yMin, double& yMax) const {
  bool any = false;
  for (long i = 0; i < m_nCount; ++i) {
    const TDataPoint& p = m_pData[i];
    if (!std::isfinite(p.fXVal) || !std::isfinite(p.fYVal))
      continue;
    if (!any) {
      xMin = xMax = p.fXVal;
      yMin = yMax = p.fYVal;
      any = true;
      continue;
    }
    xMin = std::min(xMin, p.fXVal);
    xMax = std::max(xMax, p.fXVal);
    yMin = std::min(yMin, p.fYVal);
    yMax = std::max(yMax, p.fYVal);
  }
  return any;
}

bool CXGraphDataSerie::SetPointY(long index, double y) {
  if (!OwnsPoints() || index < 0 || index >= m_nCount)
    return false;
  m_Own[static_cast<std::size_t>(index)].fYVal = y;
  return true;
}
