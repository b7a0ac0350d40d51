// SEPoly3dWithGrids.h - a window's grid of small cells just in front of its glass, used to measure
// the share of the window that obstacles leave lit for a light direction.
//
// The outline is kept in its own plane (object coordinates of the outline polyline, arcs as
// included angles); the cells are rectangles of that plane whose centre lies inside the outline,
// each with its centre in world coordinates for the ray test.
#pragma once

#include "draftkernel/XPoint.h"
#include "draftkernel/XPoly2D.h"

#include <vector>

class AcDbPolyline;

// One cell of the grid: full rectangle area (cells on the outline keep it), lit 1 or 0.
struct SEGridCell {
  double cx = 0.0, cy = 0.0; // centre in the plane's own coordinates
  float area = 0.0f;
  float lit = 0.0f;
  XPoint world;              // the centre as a point of the model
};

class SEPoly3dWithGrids {
public:
  // Cell size (model units, metres in a calculation) of the installation's shading settings when
  // they give none.
  static constexpr double kDefaultGridSize = 0.2;

  // The polyline's nodes (bulges as included angles), normal and elevation; the polygon
  // compressed. True when it has at least 3 nodes.
  bool InitFromPolyline(const AcDbPolyline& pline);
  bool IsValid() const { return m_poly.GetCount() >= 3; }
  // Empties the polygon: elevation 0, normal +Z.
  void Clear();

  double GetElevation() const { return m_elevation; }
  // Moves the plane along its normal (the cells are built afterwards).
  void SetElevation(double e) { m_elevation = e; }
  const XPoint& GetNormal() const { return m_normal; }

  // Cuts the outline's extents into round(W / g) x round(H / g) equal rectangles (at least one
  // each way) and keeps those whose centre lies inside the outline (on its edge included). False,
  // the old cells kept, for g below 0.0001; else the cells are replaced and the answer is whether
  // any was kept.
  bool BuildGrids(double g = kDefaultGridSize);
  std::vector<SEGridCell>& GetCells() { return m_cells; }
  const std::vector<SEGridCell>& GetCells() const { return m_cells; }

  // Area-weighted share of lit cells (0 when the cells weigh nothing); stored as the last ratio.
  float CalcSunlitRatio();
  float GetRatio() const { return m_ratio; }
  // Every cell unlit, ratio 0 (light from behind the window).
  void SetAllDark();

  // History of ratios kept by evaluations that record them.
  void PushRatio() { m_history.push_back(m_ratio); }
  void ClearHistory() { m_history.clear(); }
  const std::vector<float>& GetHistory() const { return m_history; }
  // Mean of the history; 0 for an empty history.
  double GetMeanRatio() const;

private:
  XPoly2D m_poly;
  double m_elevation = 0.0;
  XPoint m_normal{0.0, 0.0, 1.0};
  std::vector<SEGridCell> m_cells;
  float m_ratio = 0.0f;
  std::vector<float> m_history;
};
