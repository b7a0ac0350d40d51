// CWinRatioTabDlg.h - the window-to-wall ratio dialog "窗墙比" of the command "CQB": the average
// table per orientation on its first page, the per-room table on its second, and the buttons that
// place the first page's table in the drawing or write either page to the spreadsheet or
// word-processor program.
//
// The page last shown is remembered while the plug-in is loaded and the dialog opens on it; the
// sort choice of the second page starts at "按房间编号" each time the dialog is built.
#pragma once

#include "ratios/CDlgWinRatio.h"
#include "ratios/CSpcCqmjDlg.h"

#include "ui/CModelessDialog.h"

#include <string>

class SEBuilding;

class CWinRatioTabDlg : public CModelessDialog {
public:
  static constexpr UINT IDD = 10034;
  static constexpr int IDC_TAB = 1201;
  static constexpr int IDC_PLACE = 1202;  // "插入图中" on page 1, "导出Word" on page 2
  static constexpr int IDC_EXCEL = 1203;  // "导出Excel"
  static constexpr int IDC_SORT = 1204;   // "按房间编号", "按窗墙比值"
  static constexpr int IDC_STOREY = 1205; // "全部楼层" and the storey labels
  static constexpr int IDC_DISPLAY = 1206; // "全部显示", "显示超标"
  static constexpr int IDC_STOREY_LABEL = 1207;
  // The pixels of the tab strip above the pages.
  static constexpr int kTabStrip = 25;

  // `building` is read only and not owned.
  explicit CWinRatioTabDlg(SEBuilding* building, CWnd* parent = nullptr);

  bool OnInitDialog() override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;
  bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  // Shows page 0 or 1 and sets the buttons.
  void ShowPage(int page);
  // Refills page 2 with the current sort, storey and display choices.
  void RefillRooms();
  int CurrentPage() const { return s_page; }

  CDlgWinRatio& AveragePage() { return m_average; }
  CSpcCqmjDlg& RoomPage() { return m_rooms; }

  // The page last shown (module-wide while the plug-in is loaded).
  static int s_page;
  // The sort choice of page 2 (set back to 0 when a dialog is built).
  static int s_sort;

protected:
  void OnSize(UINT type, int cx, int cy) override;

private:
  void SetButtons();
  void PlacePages();

  CDlgWinRatio m_average;
  CSpcCqmjDlg m_rooms;
  std::string m_sStorey = CSpcCqmjGrid::kAllStoreys;
  int m_iDisplay = 0;
  CRect m_initial; // the client rectangle when the dialog was made
};

void EnsureWinRatioTemplates();

// The handler of "CQB".
void CmdWinRatioTable();
