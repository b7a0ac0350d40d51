// CGZSolarDlg.cpp - the viewer of the Guizhou solar radiation table.
#include "CGZSolarDlg.h"

#include "ui/CDataExchange.h"
#include "ui/CDialogTemplate.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"

#include "base/StrFormat.h"

#include <cstdlib>

namespace {

// Shows the radiation grid in a dialog whose template is built in code and registered by the
// constructor. The caller may set m_sLatitude and m_iRadio before the dialog opens; OnInitDialog
// then lays out the grid and hands it the parsed latitude. A radio click changes just the category
// shown, since the grid holds the values of all three for its latitude.
void EnsureGZSolarDlgTemplate() {
  if (CUiResources::Find(CUiResources::CurrentModule(), CGZSolarDlg::IDD))
    return;
  CDialogTemplate t;
  t.id = CGZSolarDlg::IDD;
  t.caption = "贵州省太阳辐射数据";
  t.rect = DialogUnitsRect(0, 0, 480, 200);
  t.Add("frame", 0, "", DialogUnitsRect(7, 4, 160, 26));
  t.Add("static", 0, "大气透明等级P=4", DialogUnitsRect(12, 14, 66, 10));
  t.Add("static", 0, "北纬:", DialogUnitsRect(84, 14, 22, 10));
  t.Add("edit", CGZSolarDlg::IDC_LATITUDE, "", DialogUnitsRect(108, 12, 52, 13));
  t.controls.back().disabled = true;
  t.Add("frame", 0, "选择编辑的辐射数据类别", DialogUnitsRect(174, 4, 299, 26));
  // Starts the radio group: DDX_Radio counts from this button, so the order of the three radios
  // must match the grid's categories 0, 1 and 2.
  t.Add("radio", CGZSolarDlg::IDC_RADIO_TOL, "墙和屋面太阳辐射照度", DialogUnitsRect(180, 14, 88, 10)).Group();
  t.Add("radio", CGZSolarDlg::IDC_RADIO_WINZ, "透过标准玻璃窗的直射太阳辐射", DialogUnitsRect(270, 14, 104, 10));
  t.Add("radio", CGZSolarDlg::IDC_RADIO_WINS, "透过标准玻璃窗的散射太阳辐射", DialogUnitsRect(376, 14, 94, 10));
  t.Add("custom", CGZSolarDlg::IDC_GRID, "", DialogUnitsRect(7, 36, 466, 136));
  t.controls.back().hidden = true;
  t.Add("default", IDOK, "关闭", DialogUnitsRect(423, 179, 50, 14));
  t.Add("button", IDCANCEL, "取消", DialogUnitsRect(367, 179, 50, 14));
  t.controls.back().hidden = true;
  CUiResources::Register(CUiResources::CurrentModule(), t);
}

} // namespace

CGZSolarDlg::CGZSolarDlg(CWnd* parent) : CDialog(IDD, parent) { EnsureGZSolarDlgTemplate(); }

void CGZSolarDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_LATITUDE, m_sLatitude);
  DDX_Radio(pDX, IDC_RADIO_TOL, m_iRadio);
}

bool CGZSolarDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_grid.Create(this, IDC_GRID, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
  // The template's control is a placeholder; where it is a window of its own, the real grid takes
  // over its rectangle.
  if (CWnd* placeholder = GetDlgItem(IDC_GRID); placeholder && placeholder != &m_grid) {
    CRect r;
    placeholder->GetWindowRect(&r);
    m_grid.MoveWindow(r.left, r.top, r.Width(), r.Height());
  }
  m_grid.m_iShowCat = m_iRadio;
  m_grid.Layout();
  // Text that is not a number parses as 0, which SetLatitude refuses, so the grid keeps the values
  // it has.
  SetLatitude(std::strtod(m_sLatitude.c_str(), nullptr));
  return true;
}

bool CGZSolarDlg::SetLatitude(double latitude) {
  if (!m_grid.SetLatitude(latitude))
    return false;
  m_sLatitude = StrFormatC("%.2f", latitude);
  if (GetSafeHwnd() != nullptr)
    UpdateData(false);
  return true;
}

bool CGZSolarDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  if (id == IDC_RADIO_TOL || id == IDC_RADIO_WINZ || id == IDC_RADIO_WINS) {
    // Brings the clicked button into m_iRadio before the grid uses it; FillCells then works from
    // values already loaded, without reading the file again.
    UpdateData(true);
    m_grid.m_iShowCat = m_iRadio;
    m_grid.FillCells();
    return true;
  }
  return CDialog::OnCommand(wParam, lParam);
}
