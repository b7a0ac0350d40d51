// ScatData.h - scattered points (x, y, value) in single precision for the gridding of Xpand.
#pragma once

#include <vector>

class ScatData {
public:
  // Room for `capacity` points; none held.
  explicit ScatData(int capacity);

  // Stores a point. Beyond the capacity the point is refused (false) rather than written past
  // the arrays.
  bool SetNext(float x, float y, float z);
  // Forgets the points (the arrays are kept; the next point starts the extents afresh).
  void Reset() { m_size = 0; }

  int Size() const { return m_size; }
  int Capacity() const { return m_capacity; }
  float x(int k) const { return m_x[static_cast<std::size_t>(k)]; }
  float y(int k) const { return m_y[static_cast<std::size_t>(k)]; }
  float z(int k) const { return m_z[static_cast<std::size_t>(k)]; }
  float xMax() const { return m_xMax; }
  float xMin() const { return m_xMin; }
  float yMax() const { return m_yMax; }
  float yMin() const { return m_yMin; }
  float zMax() const { return m_zMax; }
  float zMin() const { return m_zMin; }

private:
  std::vector<float> m_x, m_y, m_z;
  int m_size = 0;
  int m_capacity = 0;
  float m_xMax = 0, m_xMin = 0, m_yMax = 0, m_yMin = 0, m_zMax = 0, m_zMin = 0;
};
