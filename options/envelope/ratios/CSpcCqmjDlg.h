// CSpcCqmjDlg.h - the page "开间窗墙比" of the window-to-wall ratio dialog: the per-room grid with
// its storey, display and sort choices (kept by the tab dialog), and its exports to the spreadsheet
// and word-processor programs.
#pragma once

#include "ratios/CSpcCqmjGrid.h"

#include "ui/CDialog.h"

class SEBuilding;

class CSpcCqmjDlg : public CDialog {
public:
  static constexpr UINT IDD = 10027;
  static constexpr int IDC_GRID = 1101;
  static constexpr int IDC_NOTE = 1102;
  static constexpr int IDC_STD = 1103;
  static constexpr int IDC_EXCEL = 1104;

  // `building` is read only and not owned.
  explicit CSpcCqmjDlg(SEBuilding* building, CWnd* parent = nullptr);

  bool OnInitDialog() override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;

  // Rebuilds the grid's rows (CSpcCqmjGrid::Fill).
  void Fill(int sort, const std::string& storey, int display) { m_grid.Fill(sort, storey, display); }
  // The exports; nothing happens for an empty grid. False when nothing was written.
  bool ExportToExcel();
  bool ExportToWord();
  void Layout();

  CSpcCqmjGrid& Grid() { return m_grid; }

protected:
  void OnSize(UINT type, int cx, int cy) override;
  void OnCancel() override;

private:
  SEBuilding* m_pBuilding;
  CSpcCqmjGrid m_grid;
};

void EnsureSpcCqmjPageTemplate();
