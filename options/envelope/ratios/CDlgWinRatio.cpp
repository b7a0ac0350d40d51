// CDlgWinRatio.cpp - the average window-to-wall ratio page.
#include "ratios/CDlgWinRatio.h"

#include "app/CurWorkSet.h"
#include "model/ModelModes.h"
#include "model/SEBuilding.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"

#include "base/StrFormat.h"

#include <algorithm>

namespace {

// A wall area not above this (m²) gives the ratio 0.
constexpr double kNoWallArea = 0.000001;
// The list's background and the background of its texts: pale cyan.
constexpr COLORREF kListBack = RGB(221, 255, 255);
// Pixels below the list for the two lines, and where the lines sit above the bottom.
constexpr int kBelowList = 45;
constexpr int kNoteAbove = 35;
constexpr int kStdAbove = 20;

// The array order is the row order of the list, and RowLabel and RowOrient index it directly, so
// its length must stay kRowCount.
const struct {
  const char* label;
  int orient;
} kRows[CDlgWinRatio::kRowCount] = {
    {"东", Vesk::kEast}, {"南", Vesk::kSouth}, {"西", Vesk::kWest},
    {"北", Vesk::kNorth}, {"平均", Vesk::kOrientUndetermined}, {"屋顶", Vesk::kUp},
};

} // namespace

// Can be called repeatedly: once the template is registered under the id, later calls return at
// once.
void EnsureWinRatioPageTemplate() {
  if (CUiResources::Find(VESK_MODULE_NAME, CDlgWinRatio::IDD))
    return;
  CDialogTemplate t;
  t.id = CDlgWinRatio::IDD;
  t.caption = "平均窗墙比";
  t.rect = DialogUnitsRect(0, 0, 300, 170);
  t.Add("listctrl", CDlgWinRatio::IDC_LIST, "", DialogUnitsRect(0, 0, 300, 140));
  t.Add("static", CDlgWinRatio::IDC_NOTE, "注：外墙和屋顶面积均按轴线面积计算。", DialogUnitsRect(4, 146, 290, 10));
  t.Add("static", CDlgWinRatio::IDC_STD, "当前标准--", DialogUnitsRect(4, 157, 290, 10));
  CUiResources::Register(VESK_MODULE_NAME, t);
}

CDlgWinRatio::CDlgWinRatio(SEBuilding* building, CWnd* parent) : CModelessDialog(IDD, parent), m_pBuilding(building) {}

const char* CDlgWinRatio::RowLabel(int row) { return row >= 0 && row < kRowCount ? kRows[row].label : ""; }
int CDlgWinRatio::RowOrient(int row) { return row >= 0 && row < kRowCount ? kRows[row].orient : Vesk::kOrientUndetermined; }

// Example: 12 m² of windows in 40 m² of wall give 0.3. The wall area includes the openings, so it
// is the whole divisor.
void CDlgWinRatio::Figures(const SEBuilding& building, int orient, double& window, double& wall, double& ratio) {
  window = building.CalWinArea(orient);
  {
    // The guard lives only inside this block, so the slab mode applies to the wall area alone; the
    // window area is taken before it.
    const CModelModeGuard slabs(g_iBaySlabMode, CVesStdSetting::g_stdSet.IsBayBoards() ? 1 : 0);
    wall = building.CalEnvelopArea(orient);
  }
  ratio = wall > kNoWallArea ? window / wall : 0.0;
}

// The base call comes first because its data exchange attaches m_list to the control, and the
// calls below need that window.
bool CDlgWinRatio::OnInitDialog() {
  CModelessDialog::OnInitDialog();
  m_list.SetBkColor(kListBack);
  m_list.SetTextBkColor(kListBack);
  m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  CRect client;
  m_list.GetClientRect(&client);
  // A quarter for each of the four columns less one pixel, so that they fit without a horizontal
  // scroll bar: a width of 300 gives 74 each, 296 together.
  const int width = client.Width() / 4 - 1;
  int col = 0;
  for (const char* heading : {"朝向", "窗面积", "墙面积(包括洞)", "窗墙比"})
    m_list.InsertColumn(col++, heading, LVCFMT_LEFT, width);
  if (CWnd* std = GetDlgItem(IDC_STD)) {
    TWorkSet* ws = GetCurWorkSet();
    // Without a current work set only the prefix is shown.
    std->SetWindowText("当前标准--" + (ws ? ws->GetStdName() : std::string()));
    if (veskSet.HasOtherFlag(CEGlobalSetting::OF_PROJECT_SHEETS))
      std->ShowWindow(SW_HIDE);
  }
  RefreshData();
  return true;
}

void CDlgWinRatio::DoDataExchange(CDataExchange* pDX) {
  CModelessDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_LIST, m_list);
}

void CDlgWinRatio::RefreshData() {
  // Emptying first lets the refill run any number of times, and leaves an empty list when there is
  // no building.
  m_list.DeleteAllItems();
  if (!m_pBuilding)
    return;
  for (int row = 0; row < kRowCount; ++row) {
    double window = 0, wall = 0, ratio = 0;
    Figures(*m_pBuilding, kRows[row].orient, window, wall, ratio);
    const int item = m_list.InsertItem(row, kRows[row].label);
    m_list.SetItemText(item, 1, StrFormatC("%.3f", window));
    m_list.SetItemText(item, 2, StrFormatC("%.3f", wall));
    m_list.SetItemText(item, 3, StrFormatC("%.3f", ratio));
  }
}

// A size message can arrive before the list is attached, hence the test of both windows.
void CDlgWinRatio::Layout() {
  if (!IsWindow() || !m_list.IsWindow())
    return;
  CRect client;
  GetClientRect(&client);
  // A page lower than kBelowList gives the list height 0 instead of a negative one.
  m_list.MoveWindow(0, 0, client.Width(), std::max(0, client.Height() - kBelowList));
  CRect inner;
  // The inner width is read after the move, so the columns follow the new size, by the same rule
  // as in OnInitDialog.
  m_list.GetClientRect(&inner);
  for (int col = 0; col < m_list.GetColumnCount(); ++col)
    m_list.SetColumnWidth(col, inner.Width() / 4 - 1);
  const struct {
    int id, above;
  } lines[] = {{IDC_NOTE, kNoteAbove}, {IDC_STD, kStdAbove}};
  // Offsets count up from the bottom edge: at a client height of 200 the note's top is at 165 and
  // the standard's at 180. Both lines keep their size.
  for (const auto& l : lines)
    if (CWnd* w = GetDlgItem(l.id)) {
      CRect r;
      w->GetWindowRect(&r);
      w->MoveWindow(r.left, client.Height() - l.above, r.Width(), r.Height());
    }
}

void CDlgWinRatio::OnSize(UINT type, int cx, int cy) {
  CModelessDialog::OnSize(type, cx, cy);
  Layout();
}
