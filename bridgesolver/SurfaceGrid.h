// SurfaceGrid.h - a rectangular grid of node values in single precision.
//
// Node (i, j) lies at (x(i), y(j)); its value is stored at j * xsize + i. Coordinates ascend.
#pragma once

#include <vector>

class SurfaceGrid {
public:
  SurfaceGrid() = default;
  // Every node value 0, x(i) = i and y(j) = j.
  SurfaceGrid(int xsize, int ysize);

  void zset(int i, int j, float value) { m_z[Index(i, j)] = value; }
  void xset(int i, float value) { m_x[static_cast<std::size_t>(i)] = value; }
  void yset(int j, float value) { m_y[static_cast<std::size_t>(j)] = value; }
  // The node value; 0 when i >= xsize or j >= ysize (negative indices are not allowed).
  float z(int i, int j) const { return i >= m_xsize || j >= m_ysize ? 0.0f : m_z[Index(i, j)]; }
  float x(int i) const { return m_x[static_cast<std::size_t>(i)]; }
  float y(int j) const { return m_y[static_cast<std::size_t>(j)]; }
  int xsize() const { return m_xsize; }
  int ysize() const { return m_ysize; }
  // |x(1) − x(0)| (resp. y) when the axis has more than one node, else 0.
  float GetXstep() const;
  float GetYstep() const;

private:
  std::size_t Index(int i, int j) const {
    return static_cast<std::size_t>(j) * static_cast<std::size_t>(m_xsize) + static_cast<std::size_t>(i);
  }
  std::vector<float> m_z, m_x, m_y;
  int m_xsize = 0;
  int m_ysize = 0;
};

class ScatData;

// Fills every node of `grid` from `points` by an expanding local search and an inverse-squared-
// distance mean of the nearest point of each quadrant; -99999 marks a node without a value.
// Fewer than three points leave the grid unchanged. The grid's coordinates must be set first.
void Xpand(SurfaceGrid& grid, const ScatData& points);
