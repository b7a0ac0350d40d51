// ScatData.cpp - scattered points and their extents.
#include "ScatData.h"

#include <algorithm>

// Holds points in three parallel arrays sized once at construction, a negative capacity counting
// as zero, and keeps the running extents of the points as they are added.
ScatData::ScatData(int capacity) : m_capacity(std::max(0, capacity)) {
  m_x.resize(static_cast<std::size_t>(m_capacity));
  m_y.resize(static_cast<std::size_t>(m_capacity));
  m_z.resize(static_cast<std::size_t>(m_capacity));
}

bool ScatData::SetNext(float x, float y, float z) {
  if (m_size >= m_capacity) return false;
  const auto k = static_cast<std::size_t>(m_size);
  m_x[k] = x;
  m_y[k] = y;
  m_z[k] = z;
  // The first point sets both ends of each range, so neither the initial zeros nor extents left
  // from before a Reset take part.
  if (m_size == 0) {
    m_xMax = m_xMin = x;
    m_yMax = m_yMin = y;
    m_zMax = m_zMin = z;
  } else {
    m_xMax = std::max(m_xMax, x);
    m_xMin = std::min(m_xMin, x);
    m_yMax = std::max(m_yMax, y);
    m_yMin = std::min(m_yMin, y);
    m_zMax = std::max(m_zMax, z);
    m_zMin = std::min(m_zMin, z);
  }
  ++m_size;
  return true;
}
