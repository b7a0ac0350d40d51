// SEPoly3dWithGrids.h - a window's grid of small cells just in front of its glass, used to measure
// the share of the window that obstacles leave lit for a light direction.
//
// The outline is kept in its own plane (SEPoly3d); the cells are equal rectangles of that plane
// whose centre lies inside the outline, each with its centre in world coordinates for the ray test.
// Beside the cells the grid keeps the lit ratio of its last evaluation, the ratios that evaluations
// recorded (history), and three radiation records (summer, winter, other) of the irradiation run.
#pragma once

#include "model/SEPoly3d.h"
#include "model/SERadRes.h"

#include "cad/AcGePoint2d.h"
#include "draftkernel/XPoint.h"

#include <array>
#include <cstddef>
#include <vector>

class SEPoly3dWithGrids;

// One cell of the grid: the full rectangle's area (cells on the outline keep it), lit 1 when its
// last ray was free and 0 when it was blocked or the light came from behind.
struct SEGridCell {
  AcGePoint2d centre;                  // in the plane's own coordinates
  SEPoly3dWithGrids* owner = nullptr;  // the grid (elevation and normal)
  std::array<AcGePoint2d, 4> corners;  // counter-clockwise from the lower left
  float area = 0.0f;                   // model units squared (m² in a calculation)
  float lit = 0.0f;
  XPoint world;                        // the centre as a point of the model

  // world := the centre at the owner's elevation, carried from the owner's plane to the model.
  void UpdateWorldPoint();
};

// How a grid was (not) built.
enum class SEGridBuild {
  kBuilt,       // at least one cell
  kNoCell,      // no cell centre lies inside the outline (or the outline is no polygon)
  kSizeTooSmall,// the cell size is below 0.0001: the old cells are kept
  kTooManyCells,// the cell count would pass kMaxGridCells: the old cells are kept
  kNoMemory,    // the cells could not be allocated: the old cells are kept
};

class SEPoly3dWithGrids : public SEPoly3d {
public:
  // Cells of one window at most: rays are cast cell by cell, and cell counts are summed in 32 bits.
  static constexpr double kMaxGridCells = 16777216.0;

  SEPoly3dWithGrids() = default;
  // Cells, ratio and history copied (the cells now owned by the copy); polygon, elevation and
  // normal are those of a new grid, the radiation records zero.
  SEPoly3dWithGrids(const SEPoly3dWithGrids& other);
  SEPoly3dWithGrids& operator=(const SEPoly3dWithGrids& other);
  ~SEPoly3dWithGrids() override = default;

  // Cuts the outline with the window grid size of the shading settings ("窗网格大小",
  // g_ExtShadeSet); true when at least one cell was made.
  bool BuildGrids();
  // Cuts the outline's extents into round(W / g) x round(H / g) equal rectangles (halves rounded
  // away from zero, at least one each way) and keeps those whose centre lies inside the outline
  // (its edge included). Below a size of 0.0001, or for more than kMaxGridCells rectangles, the
  // old cells are kept; otherwise they are replaced.
  SEGridBuild BuildGridsWith(double g);
  std::vector<SEGridCell>& GetCells() { return m_cells; }
  const std::vector<SEGridCell>& GetCells() const { return m_cells; }

  // Area-weighted share of lit cells (0 when the cells weigh at most 1e-6); stored as the ratio.
  float CalcSunlitRatio();
  float GetRatio() const { return m_ratio; }
  // Every cell unlit, ratio 0 (light from behind the window or along it).
  void SetAllDark();

  // History of ratios kept by evaluations that record them.
  void PushRatio() { m_history.push_back(m_ratio); }
  void ClearHistory() { m_history.clear(); }
  const std::vector<float>& GetHistory() const { return m_history; }
  // Mean of the history; 0 for an empty history.
  double GetMeanRatio() const;

  // Radiation record 0 (summer), 1 (winter) or 2 (other); any other index gives record 2.
  SERadRes& GetRadRes(int index) { return m_radRes[index == 0 ? 0 : index == 1 ? 1 : 2]; }
  const SERadRes& GetRadRes(int index) const { return m_radRes[index == 0 ? 0 : index == 1 ? 1 : 2]; }

private:
  std::vector<SEGridCell> m_cells;
  float m_ratio = 0.0f;
  std::vector<float> m_history;
  SERadRes m_radRes[3];
};
