// CQNFHShowRstDlg.cpp - the table pane of the annual weather dialog.
#include "weather/CQNFHShowRstDlg.h"

#include "weather/CDRSDlg.h"
#include "weather/CDlgWinDirSpeCal.h"
#include "weather/DegreeDays.h"
#include "weather/OutputGridToExcel.h"
#include "weather/WeatherTree.h"
#include "weather/WindStatistics.h"

#include <functional>

#include "ui/CButton.h"
#include "ui/CMessageMap.h"
#include "ui/CTreeCtrl.h"
#include "ui/CUiResources.h"
#include "ui/MessageBoxService.h"
#include "ui/DialogDataExchange.h"

// Holds the weather table with its fold list, unit buttons and evaluation buttons as a child pane.
// The degree-day and wind commands collect their records through the owner's tree, and a unit
// switch is carried out by the owner's callback. The owner hands over the tree and both callbacks
// with SetOwner after CreatePane; until then a unit button springs back and closing does nothing.
// The rectangles recorded in OnInitDialog are the base for Resize.
void CQNFHShowRstDlg::EnsureTemplate() {
  if (CUiResources::Find(VESK_MODULE_NAME, IDD))
    return;
  CDialogTemplate t;
  t.id = IDD;
  t.rect = DialogUnitsRect(0, 0, 263, 217);
  t.Add("static", IDC_LEVEL_LABEL, "显示至：", DialogUnitsRect(4, 4, 32, 10));
  t.Add("combo", IDC_LEVEL, "", DialogUnitsRect(36, 2, 50, 80));
  t.Add("radio", IDC_SI, "公制", DialogUnitsRect(96, 4, 30, 10)).Group();
  t.Add("radio", IDC_IP, "英制", DialogUnitsRect(130, 4, 30, 10));
  t.Add("button", IDC_EXCEL, "输出到Excel", DialogUnitsRect(4, 18, 60, 14));
  t.Add("button", IDC_DEGREE_DAYS, "度日数统计", DialogUnitsRect(70, 18, 60, 14));
  t.Add("button", IDC_WIND, "风向风速统计", DialogUnitsRect(136, 18, 64, 14));
  t.Add("custom", IDC_GRID, "", DialogUnitsRect(2, 36, 259, 179));
  CUiResources::Register(VESK_MODULE_NAME, t);
}

CQNFHShowRstDlg::CQNFHShowRstDlg() : CDialog(IDD) {
  SetChildDialog(true);
  CMessageMap& map = GetMessageMap();
  map.OnCommand(IDC_LEVEL, [this] { ApplyLevel(); }, CBN_SELCHANGE);
  map.OnCommand(IDC_SI, [this] { OnUnit(); });
  map.OnCommand(IDC_IP, [this] { OnUnit(); });
  map.OnCommand(IDC_EXCEL, [this] { OnExcel(); });
  map.OnCommand(IDC_DEGREE_DAYS, [this] { OnDegreeDays(); });
  map.OnCommand(IDC_WIND, [this] { OnWind(); });
}

CQNFHShowRstDlg::~CQNFHShowRstDlg() { DestroyWindow(); }

bool CQNFHShowRstDlg::CreatePane(CWnd* parent) {
  EnsureTemplate();
  return Create(IDD, parent);
}

void CQNFHShowRstDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_LEVEL, m_level);
}

bool CQNFHShowRstDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_grid.SetupColumns();
  m_grid.Create(this, IDC_GRID, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_BORDER);
  for (const char* level : {"第一级", "第二级", "第三级", "全部"})
    m_level.AddString(level);
  // Index 2 is the third entry, so Level starts at 3.
  m_level.SetCurSel(2);
  CheckRadioButton(IDC_SI, IDC_IP, IDC_SI);
  m_tips.Create(this);
  m_tips.Activate(true);
  m_tips.AddTool(GetDlgItem(IDC_EXCEL), "把列表数据输出到Excel");
  m_tips.AddTool(&m_level, "选择列表数据显示至第几级");
  GetClientRect(&m_viewRect);
  m_grid.GetWindowRect(&m_gridRect);
  return true;
}

int CQNFHShowRstDlg::Level() const {
  const int sel = m_level.GetCurSel();
  // Indexes 0, 1 and 2 give levels 1, 2 and 3; the last entry, index 3, gives 0, and so does no
  // selection. The "全部" entry is known only by being last, so it has to stay at the end of the
  // list.
  return sel < 0 || sel == m_level.GetCount() - 1 ? 0 : sel + 1;
}

void CQNFHShowRstDlg::OnUnit() {
  const int wanted = GetCheckedRadioButton(IDC_SI, IDC_IP) == IDC_IP ? 1 : 0;
  // A click on the unit already in force must not start another switch.
  if (wanted == m_unit)
    return;
  if (m_switchUnit && m_switchUnit(wanted)) {
    m_unit = wanted;
    return;
  }
  // The switch failed or no owner is set: m_unit is unchanged, so the buttons go back to the unit
  // still in force.
  CheckRadioButton(IDC_SI, IDC_IP, m_unit == 1 ? IDC_IP : IDC_SI);
}

void CQNFHShowRstDlg::OnExcel() {
  // The selected item's text goes along in double quotes; without a tree or a selection only the
  // pair of quotes is left.
  const std::string text = m_tree && m_tree->GetSelectedItem() ? m_tree->GetItemText(m_tree->GetSelectedItem()) : "";
  OutputGridToExcel(&m_grid, "\"" + text + "\"", "RfhGrid.xlt");
}

void CQNFHShowRstDlg::OnDegreeDays() {
  if (!m_tree)
    return;
  std::vector<const SDayPubLoad*> days;
  // Depth first from the root, in tree order: the day items.
  std::function<void(HTREEITEM)> walk = [&](HTREEITEM item) {
    // Siblings are walked by the loop and children by recursion, so the call depth follows the
    // levels of the tree and not the number of days. A null item, as in an empty tree, ends it at
    // once.
    for (; item; item = m_tree->GetNextSiblingItem(item)) {
      // An item counts only when its text holds "日" and its record is of type 6; the type test is
      // what makes the cast to SDayPubLoad valid.
      if (m_tree->GetItemText(item).find("日") != std::string::npos)
        if (const SBaseLoad* r = WeatherTreeRecord(*m_tree, item); r && r->GetType() == 6)
          days.push_back(static_cast<const SDayPubLoad*>(r));
      walk(m_tree->GetChildItem(item));
    }
  };
  walk(m_tree->GetRootItem());
  const SDegreeDays dd = CalcDegreeDays(days, m_unit == 1);
  CDRSDlg dlg(dd.hdd18, dd.cdd26, this);
  dlg.DoModal();
}

void CQNFHShowRstDlg::OnWind() {
  const SBaseLoad* root = m_tree ? WeatherTreeRecord(*m_tree, m_tree->GetRootItem()) : nullptr;
  std::vector<SWindHour> hours;
  // Type 8 has to be checked before the cast to CYearPubLoad.
  if (root && root->GetType() == 8)
    hours = WindHoursOfYear(static_cast<const CYearPubLoad&>(*root));
  // A missing tree, a root without a year record and a year that yields no hours all end in this
  // message.
  if (hours.empty()) {
    AfxMessageBox("风向风速数据获取失败!");
    return;
  }
  CDlgWinDirSpeCal dlg(std::move(hours), m_unit == 1 ? "knots" : "m/s", {}, this);
  dlg.DoModal();
}

void CQNFHShowRstDlg::Resize(int dx, int dy) {
  CRect at;
  GetWindowRect(&at);
  // The size is the first one plus dx and dy, which are therefore the total growth and not the
  // step since the last call: a pane first 520 wide is 580 with dx = 60, however often it is
  // called.
  MoveWindow(CRect(at.left, at.top, at.left + m_viewRect.Width() + dx, at.top + m_viewRect.Height() + dy), true);
  m_grid.MoveWindow(CRect(m_gridRect.left, m_gridRect.top, m_gridRect.right + dx, m_gridRect.bottom + dy), true);
}

// The base handler is not called: confirming or cancelling inside the pane closes the owner's
// whole dialog through m_close and not the pane alone.
void CQNFHShowRstDlg::OnOK() {
  if (m_close)
    m_close();
}

void CQNFHShowRstDlg::OnCancel() {
  if (m_close)
    m_close();
}
