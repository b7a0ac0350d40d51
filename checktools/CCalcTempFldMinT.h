// CCalcTempFldMinT.h - the lowest inner-surface temperature of one thermal-bridge node of the
// drawing's node table, by the steady two-dimensional temperature field of its material
// rectangles, and the walk over the node table that computes every node (or one).
#pragma once

#include "cad/AcDbObjectId.h"
#include "draftkernel/XPoint.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class STemperatureField;
#include "draftkernel/TDbSheet.h"

// Tmin of a node whose calculation failed.
inline constexpr double kNodeFailedTmin = -101.0;

// One computed node: part name ("外墙－屋顶"), node name ("WR-1") and Tmin (°C, kNodeFailedTmin
// when the calculation failed).
struct SNodeMinTResult {
  std::string m_sPartName;
  std::string m_sNodeName;
  double m_dTmin = kNodeFailedTmin;
};

class CCalcTempFldMinT {
public:
  CCalcTempFldMinT() = default;
  virtual ~CCalcTempFldMinT() = default;

  // The node window, normalised to a lower-left and an upper-right corner.
  void SetWindow(const XPoint& p1, const XPoint& p2);

  // The node's Tmin: the material rectangles (QEL_RECT of style 6) crossing the window get the air
  // values of this calculator on their inside (kind 2) and outside (kind 3) sides, kept in the
  // drawing, and the field is solved. False (tmin untouched) when no rectangle crosses the window,
  // a rectangle is rotated or not a valid material block, the solver refuses or fails, or the
  // result is not a finite number.
  bool CalcMinT(double& tmin);

  // With a non-empty path, CalcMinT also writes the field's picture there (MakeFieldBitmap).
  void SetPicturePath(const std::string& path);

  // The picture of a solved field: the window at one pixel per pixel of the current drawing window,
  // right of a 100-pixel strip holding the colour scale from g_dMax down to g_dMin; field pixels take
  // the colour of their temperature, pixels outside the material stay white; with `markMin` the
  // place of Tmin is marked and "Tmin=… ℃" written. False, with no file, when the rectangles give no
  // outline, the window has no width on screen, the break key is pressed or the file cannot be
  // written.
  bool MakeFieldBitmap(const std::vector<AcDbObjectId>& ids, const STemperatureField& field, const std::string& path,
                       bool markMin) const;
  // Width of the window in pixels of the drawing window, raised to a multiple of 4 (0 when none).
  int GetPixelWidth() const;

  // Steps of CalcMinT.
  void ApplyBoundaryTemps(const std::vector<AcDbObjectId>& ids) const;
  bool CollectMatRects(const std::vector<AcDbObjectId>& ids, STemperatureField& field) const;
  bool SolveField(STemperatureField& field) const;

  XPoint m_ptLowLeft, m_ptUpRight;
  double m_dAlphaIn = 8.7;   // W/(m²·K)
  double m_dTIn = 18.0;      // °C
  double m_dAlphaOut = 23.0; // W/(m²·K)
  double m_dTOut = -10.0;    // °C
  bool m_bMakePic = false;
  std::string m_strPicPath;
  // Where the last successful CalcMinT found its minimum (drawing units).
  XPoint m_ptMin;
};

// A column head of the node table: every "-" becomes "－"; the part name stands before "(" and the
// code between "(" and ")". False without both brackets.
bool ParseNodeHead(const std::string& head, std::string& partName, std::string& code);

// The node table of the drawing: the first QEL_SHEET on layer "_SYS_HBTB" of a whole-drawing
// selection; a null id when there is none.
AcDbObjectId FindNodeTable();

// One node of the table: part name, node name and the cell's window.
struct STableNode {
  std::string m_sPartName;
  std::string m_sNodeName;
  XPoint m_ptLowLeft, m_ptUpRight;
};

// A copy of the drawing's node table (null when there is none).
std::unique_ptr<TDbSheet> CopyNodeTable();

// Visits the nodes of the table in column and row order (row 0 holds the heads; the node of table
// row r is "<code>-r", down to the first empty cell or a cell without an outline) until the visitor
// answers false or the break key is pressed. `progress` runs the status-bar meter "正在计算：".
void ForEachTableNode(const TDbSheet& sheet, const std::function<bool(const STableNode&)>& visit, bool progress);

// What a walk over the node table is asked to do.
struct SNodeTableRun {
  double ti = 18.0;
  double te = -10.0;
  int solveType = 2;         // STemperatureField::g_eSolveType
  std::string singleNode;    // empty: every node; else only the node of that name
  bool showProgress = false; // the status-bar meter "正在计算："
};

// Computes the nodes of the table in column and row order (row 0 holds the heads; the node of table
// row r is "<code>-r", down to the first empty cell or a cell without an outline). A node that fails
// gets kNodeFailedTmin. The break key stops the walk with the results so far. With a single node the
// walk stops after it. False when the drawing has no node table.
bool CalcNodeTableMinT(const SNodeTableRun& run, std::vector<SNodeMinTResult>& results);

// The conclusion of a node: "结露" when Tmin is below td by its full value (9.96 against 10.0, though
// both read 10.0 at one decimal), else "不结露"; "" for a failed node and "未知结论" when td is not a
// number.
std::string NodeDewVerdict(double tmin, double td);
