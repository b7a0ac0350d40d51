// CWinRatioTabDlg.cpp - the window-to-wall ratio dialog and the command "CQB".
#include "ratios/CWinRatioTabDlg.h"

#include "tools/PlaceTables.h"

#include "model/SEBuilding.h"
#include "settings/CEGlobalSetting.h"
#include "settings/TWorkSet.h"
#include "simulation/ModelBuilders.h"

#include "cad/EdCommandLine.h"
#include "ui/CAcModuleResourceOverride.h"
#include "ui/CComboBox.h"
#include "ui/CTabCtrl.h"
#include "ui/CUiResources.h"
#include "ui/HostFrame.h"

#include "ListCtrl2Excel.h"

#include <algorithm>

// Runs a two-page dialog: a tab control holds the average table and the per-room table as child
// windows, both made from one building that must outlive the dialog. OnInitDialog creates the
// pages, loads the selectors and calls RefillRooms, which copies the selections into members and
// hands them to the room page. The static s_page, written by ShowPage, decides which page is
// visible, what the buttons say and which table a button acts on. PlacePages fits the pages to the
// tab control, so it runs after their creation and after the tab is resized. The command handler
// registers the templates before it makes the dialog.
int CWinRatioTabDlg::s_page = 0;
int CWinRatioTabDlg::s_sort = 0;

namespace {

// The page's own controls, shown only with page 2.
constexpr int kRoomControls[] = {CWinRatioTabDlg::IDC_SORT, CWinRatioTabDlg::IDC_STOREY, CWinRatioTabDlg::IDC_DISPLAY,
                                 CWinRatioTabDlg::IDC_STOREY_LABEL};
// Gaps of the pages inside the tab control (pixels).
constexpr int kSideGap = 1;
constexpr int kBottomGap = 2;

} // namespace

void EnsureWinRatioTemplates() {
  EnsureWinRatioPageTemplate();
  EnsureSpcCqmjPageTemplate();
  // A template already registered ends the function here, so the dialog is described once however
  // often the command runs.
  if (CUiResources::Find(VESK_MODULE_NAME, CWinRatioTabDlg::IDD))
    return;
  using D = CWinRatioTabDlg;
  CDialogTemplate t;
  t.id = D::IDD;
  t.caption = "窗墙比";
  t.rect = DialogUnitsRect(0, 0, 320, 230);
  t.Add("tab", D::IDC_TAB, "", DialogUnitsRect(7, 7, 306, 190));
  t.Add("static", D::IDC_STOREY_LABEL, "楼层", DialogUnitsRect(7, 206, 20, 10));
  t.Add("combo", D::IDC_STOREY, "", DialogUnitsRect(28, 204, 50, 80));
  // The order of these items is their meaning: RefillRooms passes the selected index unchanged as
  // the sort, 0 for room number and 1 for ratio.
  t.Add("combo", D::IDC_SORT, "", DialogUnitsRect(82, 204, 56, 60)).Items({"按房间编号", "按窗墙比值"});
  // Here too the index is the value passed on: 0 lists all bays, 1 only those above their limit.
  t.Add("combo", D::IDC_DISPLAY, "", DialogUnitsRect(142, 204, 50, 60)).Items({"全部显示", "显示超标"});
  t.Add("button", D::IDC_PLACE, "插入图中", DialogUnitsRect(196, 204, 40, 14));
  t.Add("button", D::IDC_EXCEL, "导出Excel", DialogUnitsRect(238, 204, 40, 14));
  t.Add("default", IDOK, "OK", DialogUnitsRect(196, 212, 0, 0));
  // This acts on the control added last, so it must directly follow the line that adds the OK
  // button.
  t.controls.back().hidden = true;
  t.Add("button", IDCANCEL, "取消", DialogUnitsRect(280, 204, 33, 14));
  CUiResources::Register(VESK_MODULE_NAME, t);
}

CWinRatioTabDlg::CWinRatioTabDlg(SEBuilding* building, CWnd* parent)
    : CModelessDialog(IDD, parent), m_average(building), m_rooms(building) {
  s_sort = 0;
}

bool CWinRatioTabDlg::OnInitDialog() {
  CModelessDialog::OnInitDialog();
  // OnSize measures growth from this rectangle and does nothing while its width is 0, so sizes
  // arriving before this point move no controls.
  GetClientRect(&m_initial);
  auto* tab = dynamic_cast<CTabCtrl*>(GetDlgItem(IDC_TAB));
  if (!tab)
    return true;
  tab->InsertItem(0, "平均窗墙比");
  tab->InsertItem(1, "开间窗墙比");
  m_average.Create(CDlgWinRatio::IDD, tab);
  m_rooms.Create(CSpcCqmjDlg::IDD, tab);
  // The whole dialog, not just the page, has to vanish while a room is shown in the drawing.
  m_rooms.Grid().SetHideWindow(this);
  if (auto* sort = dynamic_cast<CComboBox*>(GetDlgItem(IDC_SORT)))
    sort->SetCurSel(s_sort);
  if (auto* display = dynamic_cast<CComboBox*>(GetDlgItem(IDC_DISPLAY)))
    display->SetCurSel(m_iDisplay);
  if (auto* storey = dynamic_cast<CComboBox*>(GetDlgItem(IDC_STOREY))) {
    storey->ResetContent();
    storey->AddString(CSpcCqmjGrid::kAllStoreys);
    for (const std::string& label : m_rooms.Grid().StoreyLabels())
      storey->AddString(label);
    storey->SetCurSel(0);
  }
  // Selecting combo entries in code sends no CBN_SELCHANGE, so the first fill has to be asked for
  // once all three selectors are set.
  RefillRooms();
  // s_page is public and static, so its value is checked before it is used as a tab index.
  if (s_page < 0 || s_page > 1)
    s_page = 0;
  tab->SetCurSel(s_page);
  PlacePages();
  ShowPage(s_page);
  return true;
}

// Fits both pages inside the tab control, below its strip. A tab client area of 600 by 400 pixels
// gives a page from (1, 25) to (599, 398).
void CWinRatioTabDlg::PlacePages() {
  auto* tab = dynamic_cast<CTabCtrl*>(GetDlgItem(IDC_TAB));
  if (!tab)
    return;
  CRect area;
  tab->GetClientRect(&area);
  const CRect page(area.left + kSideGap, area.top + kTabStrip, area.right - kSideGap, area.bottom - kBottomGap);
  for (CWnd* w : {static_cast<CWnd*>(&m_average), static_cast<CWnd*>(&m_rooms)})
    if (w->IsWindow())
      w->MoveWindow(page);
  // Layout comes after the move so that the pages arrange themselves in their new size.
  m_average.Layout();
  m_rooms.Layout();
}

// Any value but 1 means page 0, including the -1 a tab control returns when nothing is selected.
// s_page is set first because SetButtons reads it.
void CWinRatioTabDlg::ShowPage(int page) {
  s_page = page == 1 ? 1 : 0;
  if (m_average.IsWindow())
    m_average.ShowWindow(s_page == 0 ? SW_SHOW : SW_HIDE);
  if (m_rooms.IsWindow())
    m_rooms.ShowWindow(s_page == 1 ? SW_SHOW : SW_HIDE);
  SetButtons();
}

void CWinRatioTabDlg::SetButtons() {
  if (CWnd* place = GetDlgItem(IDC_PLACE)) {
    place->SetWindowText(s_page == 1 ? "导出Word" : "插入图中");
    place->ShowWindow(SW_SHOW);
  }
  const bool sheets = veskSet.HasOtherFlag(CEGlobalSetting::OF_PROJECT_SHEETS);
  // The room selectors show only with page 1, and the display choice stays hidden even there when
  // the project sheets flag is set.
  for (int id : kRoomControls)
    if (CWnd* w = GetDlgItem(id))
      w->ShowWindow(s_page == 1 && !(sheets && id == IDC_DISPLAY) ? SW_SHOW : SW_HIDE);
}

// A selector that is missing or has no selection leaves its former value standing, so Fill gets a
// usable choice. Sort and display go by index, the storey by its text.
void CWinRatioTabDlg::RefillRooms() {
  if (auto* sort = dynamic_cast<CComboBox*>(GetDlgItem(IDC_SORT)); sort && sort->GetCurSel() >= 0)
    s_sort = sort->GetCurSel();
  if (auto* display = dynamic_cast<CComboBox*>(GetDlgItem(IDC_DISPLAY)); display && display->GetCurSel() >= 0)
    m_iDisplay = display->GetCurSel();
  if (auto* storey = dynamic_cast<CComboBox*>(GetDlgItem(IDC_STOREY)); storey && storey->GetCurSel() >= 0)
    m_sStorey = storey->GetLBText(storey->GetCurSel());
  m_rooms.Fill(s_sort, m_sStorey, m_iDisplay);
}

bool CWinRatioTabDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  if (code == CBN_SELCHANGE && (id == IDC_SORT || id == IDC_STOREY || id == IDC_DISPLAY)) {
    RefillRooms();
    return true;
  }
  if (code == BN_CLICKED && id == IDC_PLACE) {
    ShowWindow(SW_HIDE);
    if (s_page == 1) {
      m_rooms.ExportToWord();
    } else {
      m_average.RefreshData();
      PlaceListAsTable(m_average.List(), "-窗墙面积表-", nullptr);
    }
    ShowWindow(SW_SHOW);
    // Placing the average table ends the dialog, while the Word export leaves it open for further
    // work.
    if (s_page == 0)
      OnOK();
    return true;
  }
  if (code == BN_CLICKED && id == IDC_EXCEL) {
    ShowWindow(SW_HIDE);
    if (s_page == 1)
      m_rooms.ExportToExcel();
    else
      ListCtrl2Excel(m_average.List(), "窗墙面积表", nullptr);
    ShowWindow(SW_SHOW);
    return true;
  }
  // Other commands, IDOK and IDCANCEL among them, are left to the base class.
  return CModelessDialog::OnCommand(wParam, lParam);
}

bool CWinRatioTabDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  if (hdr && static_cast<int>(hdr->idFrom) == IDC_TAB && hdr->code == TCN_SELCHANGE) {
    if (auto* tab = dynamic_cast<CTabCtrl*>(GetDlgItem(IDC_TAB)))
      ShowPage(tab->GetCurSel());
    return true;
  }
  return CModelessDialog::OnNotify(wParam, lParam, result);
}

void CWinRatioTabDlg::OnSize(UINT type, int cx, int cy) {
  CModelessDialog::OnSize(type, cx, cy);
  // A minimized window has no useful client size; taking it would shrink the controls and spoil
  // the rectangle the next resize is measured from.
  if (type == SIZE_MINIMIZED || m_initial.Width() == 0)
    return;
  CRect client;
  GetClientRect(&client);
  const int dx = client.Width() - m_initial.Width();
  const int dy = client.Height() - m_initial.Height();
  // The rectangle follows each resize, so the next one moves the controls by the new step only:
  // from 600 to 650 wide dx is 50, then down to 640 it is -10.
  m_initial = client;
  // mx and my shift a control, gx and gy change its size, which is held at 0 when the dialog
  // shrinks further than the control can.
  auto move = [this](int id, int mx, int my, int gx, int gy) {
    if (CWnd* w = GetDlgItem(id)) {
      CRect r;
      w->GetWindowRect(&r);
      w->MoveWindow(r.left + mx, r.top + my, std::max(0, r.Width() + gx), std::max(0, r.Height() + gy));
    }
  };
  move(IDC_TAB, 0, 0, dx, dy);
  // The buttons keep their distance from the right and bottom edges; the selectors below keep to
  // the left and only follow the bottom.
  for (int id : {static_cast<int>(IDCANCEL), IDC_PLACE, IDC_EXCEL})
    move(id, dx, dy, 0, 0);
  for (int id : kRoomControls)
    move(id, 0, dy, 0, 0);
  // The pages take their size from the tab control, so they are placed after it has been resized.
  PlacePages();
}

void CmdWinRatioTable() {
  SEBuilding building;
  TWorkSet ws;
  if (!InitBuilding(building, ws))
    return;
  CAcModuleResourceOverride resources;
  EnsureWinRatioTemplates();
  CWinRatioTabDlg dlg(&building, acedGetAcadFrame());
  dlg.DoModal();
}
