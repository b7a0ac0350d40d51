// CPolyData.h - a valued region of a temperature field: its outline and its sample points.
#pragma once

#include "draftkernel/XPoint.h"
#include "draftkernel/XPoly2D.h"

#include <memory>
#include <vector>

class CPolyData {
public:
  explicit CPolyData(const XPoly2D& outline) : m_outline(outline) {}

  // Outline in drawing units (mm).
  XPoly2D m_outline;
  // Sample points owned by the region: x, y in mm, the value (°C) in z.
  std::vector<std::unique_ptr<XPoint>> m_samples;

  // Takes ownership of `sample`.
  void AddSample(XPoint* sample) { m_samples.emplace_back(sample); }
  int GetSampleCount() const { return static_cast<int>(m_samples.size()); }
  const XPoint& GetSample(int i) const { return *m_samples[static_cast<std::size_t>(i)]; }
};
