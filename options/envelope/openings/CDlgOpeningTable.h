// CDlgOpeningTable.h - "外窗表": the external window table shown in a resizable dialog before it is
// placed; "插入图中" ends the dialog with IDOK (the command then places the table), "关闭" with
// IDCANCEL. The commands "MCB1"/"WCB" (the table shown first) and "MCB2" (placed at once).
#pragma once

#include "openings/CGridFromQelTable.h"

#include "ui/CDialog.h"

class TDbSheet;

class CDlgOpeningTable : public CDialog {
public:
  static constexpr UINT IDD = 10020;
  static constexpr int IDC_GRID = 10104;

  // `sheet` is shown only; not owned.
  explicit CDlgOpeningTable(const TDbSheet* sheet, CWnd* parent = nullptr);
  int DoModal() override;

  CGridFromQelTable& Grid() { return m_grid; }

protected:
  bool OnInitDialog() override;
  void OnSize(UINT type, int cx, int cy) override;

private:
  CGridFromQelTable m_grid;
  int m_cx = 200; // the client size last measured (pixels)
  int m_cy = 200;
};

// "MCB1" and "WCB": the table in the dialog, placed when the user asks for it.
void CmdOpeningTable();
// "MCB2": the table placed at once.
void CmdOpeningTablePlace();
