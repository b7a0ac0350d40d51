// CLinearHeatDlg.h - the wall linear heat-transfer check "XXCRXS" and its table window.
//
// Under the linear thermal-bridge methods the mean K of an external wall is the K of its main
// section plus the heat through its linear bridges spread over its area (JGJ 26-2010 4.2.2):
// Km = K + Σψ·L/A, K in W/(m²·K), ψ in W/(m·K), L in m, A in m². The command lets the user pick walls
// and shows these quantities side by side as the compliance report takes them ("报告书", the wall's
// K and D items) and as the energy calculation takes them ("能耗计算", its enclosure K items); texts
// that differ between the two columns are painted red. Bridges are child rows of the bridge row.
//
// The window (template 1047) stays open beside the drawing while the command prompts; script lines
// "in 1047 ..." reach it at the prompt. Closing it (close box, Enter, Escape) records its rectangle
// and ends the picking at the next answer.
#pragma once

#include "model/SCalMeanValue.h"

#include "draftkernel/CSGrid.h"
#include "ui/CModelessDialog.h"
#include "ui/CResizeCtrl.h"

#include <map>

class SEBuilding;
class SEWall;

// Module-wide, zero at load and kept until unload: the two check boxes of the window and its
// rectangle (screen coordinates) when it was last closed or its command ended.
extern int g_bAutoExpand; // unfold the bridge rows after each fill
extern int g_bRecordSize; // give the window its remembered size when it opens
extern CRect g_rcLinearHeatDlg;

// The two accumulators of one picked wall: report (K and D items) and energy (enclosure K items).
struct SCalMeanPair {
  SCalMeanValue m_report;
  SCalMeanValue m_energy;
};

// The table: a tree grid that paints marked cells red.
class CLinearHeatGrid : public CSGrid {
public:
  CLinearHeatGrid() : CSGrid(1, 100) {}
  void MarkCell(const CSGridCell* cell) { m_marks[cell] = 1; }
  void ClearMarks() { m_marks.clear(); }
  // 1 for a marked cell, 0 otherwise.
  int GetMark(const CSGridCell* cell) const;
  void OnBeforeRefresh(CSGridCell& cell) override;
  using CSGrid::OnBeforeRefresh;

private:
  std::map<const CSGridCell*, int> m_marks;
};

class CLinearHeatDlg : public CModelessDialog {
public:
  static constexpr UINT IDD = 1047;
  static constexpr int IDC_GRID = 315;
  static constexpr int IDC_AUTO_EXPAND = 317;
  static constexpr int IDC_RECORD_SIZE = 318;

  // `building` is not owned and may be null.
  explicit CLinearHeatDlg(SEBuilding* building, CWnd* parent = nullptr);

  // Empties the table and writes the seven row labels (the formula row keeps its formula).
  void ResetTable();
  // Rebuilds the table for one wall (see the header comment); resets it when the report side is
  // empty.
  void FillTable(SCalMeanPair& pair);
  // g_rcLinearHeatDlg = the window's rectangle in screen coordinates.
  void SaveDlgRect();
  // With g_bRecordSize and a saved rectangle of positive width and non-zero height: the window
  // keeps its top-left corner and takes the saved width and height.
  void RestoreDlgSize();

  bool OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  CLinearHeatGrid m_grid;
  CResizeCtrl m_resize;
  SEWall* m_pWall = nullptr;
  SEBuilding* m_pBuilding = nullptr;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnClose() override;
  void OnSize(UINT type, int cx, int cy) override;
};

// The handler of "XXCRXS".
void CmdLinearHeatTable();
