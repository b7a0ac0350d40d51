// CDlgSelectAbsorbCo.cpp - the absorption coefficient picker, its pages and the floating parts.
#include "foundation/CDlgSelectAbsorbCo.h"

#include "foundation/FoundationContext.h"
#include "foundation/PicturePages.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/StrFormat.h"
#include "base/Text.h"
#include "ui/CAcModuleResourceOverride.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"

int CDlgSelectAbsorbCo::s_lastTab = 0;

namespace {

void EnsureSelectAbsorbCoTemplates() {
  if (CUiResources::Find(VESK_MODULE_NAME, CDlgSelectAbsorbCo::IDD))
    return;
  CDialogTemplate main;
  main.id = CDlgSelectAbsorbCo::IDD;
  main.caption = "外表面太阳辐射吸收系数ρ选择对话框";
  main.rect = DialogUnitsRect(0, 0, 364, 268);
  main.Add("static", -1, "典型建筑围护结构外表面太阳辐射吸收系数ρ表：", DialogUnitsRect(7, 7, 177, 8));
  main.Add("tab", CDlgSelectAbsorbCo::IDC_TAB, "", DialogUnitsRect(8, 20, 296, 229));
  main.Add("default", IDOK, "确定", DialogUnitsRect(307, 20, 50, 14));
  main.Add("button", IDCANCEL, "取消", DialogUnitsRect(307, 37, 50, 14));
  main.Add("button", CDlgSelectAbsorbCo::IDC_DESCRIPTION, "", DialogUnitsRect(205, 4, 19, 12));
  main.controls.back().hidden = true;
  main.Add("static", CDlgSelectAbsorbCo::IDC_SOURCE_NOTE, "资料来源：广东居住建筑节能实施细则", DialogUnitsRect(7, 254, 351, 10));
  main.controls.back().hidden = true;
  main.Add("link", CDlgSelectAbsorbCo::IDC_LINK, "", DialogUnitsRect(7, 254, 351, 10));
  main.controls.back().hidden = true;
  CUiResources::Register(VESK_MODULE_NAME, main);

  CDialogTemplate typical;
  typical.id = CDlgSelectAbsorbCo::IDD_TYPICAL;
  typical.rect = DialogUnitsRect(0, 0, 305, 228);
  typical.Add("listctrl", CDlgSelectAbsorbCo::IDC_LIST_TYPICAL, "", DialogUnitsRect(2, 2, 293, 213));
  CUiResources::Register(VESK_MODULE_NAME, typical);

  CDialogTemplate coating;
  coating.id = CDlgSelectAbsorbCo::IDD_COATING;
  coating.rect = DialogUnitsRect(0, 0, 306, 223);
  coating.Add("listctrl", CDlgSelectAbsorbCo::IDC_LIST_COATING, "", DialogUnitsRect(2, 2, 293, 213));
  CUiResources::Register(VESK_MODULE_NAME, coating);
}

bool OfferedIn(const std::string& rowRegion, const std::string& region) {
  return rowRegion.empty() || rowRegion == "全国" || rowRegion.find(region) != std::string::npos;
}

} // namespace

// ---- pages ------------------------------------------------------------------------------------------

CAbsorbCoPage::CAbsorbCoPage(UINT templateId, int listId, bool coatings, CDlgSelectAbsorbCo& owner)
    : CDialog(templateId), m_owner(owner), m_listId(listId), m_coatings(coatings) {
  SetChildDialog(true);
}

void CAbsorbCoPage::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, m_listId, m_list);
}

void CAbsorbCoPage::Fill(const std::vector<CRouRow>& rows, const std::string& region) {
  m_list.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  m_list.ModifyStyle(0, WS_BORDER);
  m_list.DeleteAllItems();
  while (m_list.GetColumnCount() > 0)
    m_list.DeleteColumn(0);
  m_rows.clear();
  if (!m_coatings) {
    const std::pair<const char*, int> columns[] = {{"编号", 40}, {"面层类型", 140}, {"表面性质", 80}, {"表面颜色", 90}, {"吸收系数ρ", 80}};
    for (int c = 0; c < 5; ++c)
      m_list.InsertColumn(c, columns[c].first, LVCFMT_LEFT, columns[c].second);
    for (const CRouRow& row : rows) {
      if (!row.m_sMaker.empty())
        continue;
      const int item = m_list.InsertItem(m_list.GetItemCount(), StrFormat("%d", static_cast<int>(m_rows.size()) + 1));
      m_list.SetItemText(item, 1, row.m_sType);
      m_list.SetItemText(item, 2, row.m_sProperty);
      m_list.SetItemText(item, 3, row.m_sColor);
      m_list.SetItemText(item, 4, StrFormat("%.2f", row.m_dRou));
      m_rows.push_back(row);
    }
  } else {
    const std::pair<const char*, int> columns[] = {{"厂商名称", 140}, {"涂料名称", 110}, {"涂料说明", 110}, {"吸收系数ρ", 80}};
    for (int c = 0; c < 4; ++c)
      m_list.InsertColumn(c, columns[c].first, LVCFMT_LEFT, columns[c].second);
    for (const CRouRow& row : rows) {
      if (row.m_sMaker.empty() || !OfferedIn(row.m_sRegion, region))
        continue;
      const int item = m_list.InsertItem(m_list.GetItemCount(), row.m_sType);
      m_list.SetItemText(item, 1, row.m_sProperty);
      m_list.SetItemText(item, 2, row.m_sColor);
      m_list.SetItemText(item, 3, StrFormat("%.2f", row.m_dRou));
      m_rows.push_back(row);
    }
  }
}

void CAbsorbCoPage::TakeSelection() {
  m_selected = m_list.GetNextItem(-1, LVNI_SELECTED);
  m_rou.clear();
  m_description.clear();
  if (m_selected < 0)
    return;
  const int first = m_coatings ? 0 : 1;
  m_rou = m_list.GetItemText(m_selected, m_coatings ? 3 : 4);
  m_description = m_list.GetItemText(m_selected, first) + "-" + m_list.GetItemText(m_selected, first + 1) + "-" +
                  m_list.GetItemText(m_selected, first + 2);
}

const CRouRow* CAbsorbCoPage::SelectedRow() const {
  const int item = m_list.GetNextItem(-1, LVNI_SELECTED);
  return item >= 0 && item < static_cast<int>(m_rows.size()) ? &m_rows[static_cast<std::size_t>(item)] : nullptr;
}

bool CAbsorbCoPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
  if (hdr && hdr->idFrom == m_listId) {
    if (hdr->code == LVN_ITEMCHANGED) {
      m_owner.UpdateLayout();
      return true;
    }
    if (hdr->code == NM_DBLCLK) {
      m_owner.TakeAndEnd();
      return true;
    }
  }
  return CDialog::OnNotify(wParam, lParam, result);
}

// Escape in a page cancels the whole picker.
void CAbsorbCoPage::OnCancel() { m_owner.OnCancel(); }

LRESULT CAbsorbCoPage::CWheelList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MOUSEWHEEL)
    m_page.m_owner.HideDescriptionButton(); // the rows move under the button
  return CListCtrl::WindowProc(message, wParam, lParam);
}

// ---- the picker -------------------------------------------------------------------------------------

CDlgSelectAbsorbCo::CDlgSelectAbsorbCo(std::string region, CWnd* parent)
    : CDialog(IDD, parent), m_typical(IDD_TYPICAL, IDC_LIST_TYPICAL, false, *this),
      m_coating(IDD_COATING, IDC_LIST_COATING, true, *this), m_region(std::move(region)) {
  EnsureSelectAbsorbCoTemplates();
}

int CDlgSelectAbsorbCo::DoModal() {
  EnsureSelectAbsorbCoTemplates();
  CAcModuleResourceOverride resources;
  return CDialog::DoModal();
}

void CDlgSelectAbsorbCo::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_TAB, m_tab);
  DDX_Control(pDX, IDC_DESCRIPTION, m_descButton);
  DDX_Control(pDX, IDC_SOURCE_NOTE, m_sourceNote);
  DDX_Control(pDX, IDC_LINK, m_link);
}

bool CDlgSelectAbsorbCo::OnInitDialog() {
  CDialog::OnInitDialog();
  m_tab.InsertItem(0, "典型表面");
  m_tab.InsertItem(1, "厂商涂料");
  CRect area;
  m_tab.GetWindowRect(&area);
  area = CRect(area.left + 1, area.top + 20, area.right - 1, area.bottom - 1);
  for (CAbsorbCoPage* page : {&m_typical, &m_coating}) {
    page->Create(page == &m_typical ? IDD_TYPICAL : IDD_COATING, this);
    page->MoveWindow(area, true);
    std::vector<CRouRow> rows;
    const IFoundationContext* context = g_FoundationContext.Get("the reflective-coating table");
    if ((!context || !context->ReadCoatingRows(rows)) && !m_noDataReported) {
      adsout << "\n没有太阳辐射吸收系数数据：反射隔热涂料数据表缺失、无法解密或没有数据行。";
      m_noDataReported = true;
    }
    page->Fill(rows, m_region);
  }
  const int tab = s_lastTab == 1 ? 1 : 0;
  m_tab.SetCurSel(tab);
  ShowTab(tab);
  UpdateLayout();
  return true;
}

void CDlgSelectAbsorbCo::ShowTab(int tab) {
  m_typical.ShowWindow(tab == 0 ? SW_SHOW : SW_HIDE);
  m_coating.ShowWindow(tab == 1 ? SW_SHOW : SW_HIDE);
}

void CDlgSelectAbsorbCo::HideDescriptionButton() {
  if (m_descButton.IsWindowVisible())
    m_descButton.ShowWindow(SW_HIDE);
}

void CDlgSelectAbsorbCo::UpdateLayout() {
  m_descButton.ShowWindow(SW_HIDE);
  if (m_tab.GetCurSel() != 1) {
    m_sourceNote.ShowWindow(SW_SHOW);
    m_link.ShowWindow(SW_HIDE);
    return;
  }
  m_sourceNote.ShowWindow(SW_HIDE);
  CListCtrl& list = m_coating.GetList();
  const int item = list.GetNextItem(-1, LVNI_SELECTED);
  const CRouRow* row = m_coating.SelectedRow();
  if (item < 0 || !row) {
    m_link.ShowWindow(SW_HIDE); // no maker to link to
    return;
  }
  m_link.SetWindowText(row->m_sMaker);
  m_link.SetURL(LinkAddress(row->m_sLink));
  m_link.ShowWindow(SW_SHOW);
  CRect label;
  list.GetItemRect(item, &label, LVIR_LABEL);
  CRect listRect, pageRect;
  list.GetWindowRect(&listRect);
  m_coating.GetWindowRect(&pageRect);
  label.OffsetRect(listRect.left + pageRect.left, listRect.top + pageRect.top); // into the dialog's coordinates
  const int left = std::max(label.left, label.right - static_cast<int>(1.2 * label.Height()));
  m_descButton.MoveWindow(CRect(left, label.top, label.right, label.bottom), true);
  m_descButton.ShowWindow(SW_SHOW);
}

bool CDlgSelectAbsorbCo::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
  if (hdr && hdr->idFrom == IDC_TAB && hdr->code == TCN_SELCHANGE) {
    s_lastTab = m_tab.GetCurSel() == 1 ? 1 : 0;
    ShowTab(s_lastTab);
    UpdateLayout();
    m_rou.clear();
    m_description.clear();
    return true;
  }
  return CDialog::OnNotify(wParam, lParam, result);
}

bool CDlgSelectAbsorbCo::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_DESCRIPTION && HIWORD(wParam) == BN_CLICKED) {
    OnDescription();
    return true;
  }
  if (LOWORD(wParam) == IDC_LINK && HIWORD(wParam) == STN_CLICKED)
    return true; // the link opens itself
  return CDialog::OnCommand(wParam, lParam);
}

void CDlgSelectAbsorbCo::TakeAndEnd() {
  CAbsorbCoPage& page = CurrentPage();
  page.TakeSelection();
  m_rou = page.GetRou();
  m_description = page.GetDescription();
  EndDialog(IDOK);
}

void CDlgSelectAbsorbCo::OnOK() { TakeAndEnd(); }

void CDlgSelectAbsorbCo::OnCancel() { EndDialog(IDCANCEL); }

std::string CDlgSelectAbsorbCo::LinkAddress(const std::string& address) {
  const std::string a = Trim(address);
  if (StartsWithNoCase(a, "http://") || StartsWithNoCase(a, "https://"))
    return a;
  if (StartsWithNoCase(a, "www.") && a.find_first_of(":\\") == std::string::npos)
    return "http://" + a;
  return {}; // another scheme (file:, javascript:, a program) or a path: nothing to open
}

std::string CDlgSelectAbsorbCo::DescriptionPath() {
  const CRouRow* row = CurrentPage().SelectedRow();
  if (!row)
    return {};
  const std::size_t start = row->m_sFile.find_first_not_of("/ \\");
  const std::string name = start == std::string::npos ? std::string() : row->m_sFile.substr(start);
  // A document lies in one of the two folders: a name that climbs out or reaches into a
  // sub-folder is refused.
  if (name.empty() || name.find("..") != std::string::npos || name.find_first_of("/\\:") != std::string::npos)
    return {};
  const std::string beside = ResolvePath("newSTRUCTLIB\\反射隔热涂料\\" + name);
  return FileExists(beside) ? beside : ResolvePath("sys\\" + name);
}

void CDlgSelectAbsorbCo::OnDescription() {
  const std::string path = DescriptionPath();
  if (path.empty())
    return;
  CAcModuleResourceOverride resources;
  CDlgDescription page(path, this);
  page.DoModal();
}

bool SelectAbsorbCo(std::string& rou, std::string& description, CWnd* parent) {
  std::string region;
  if (rou.find(',') != std::string::npos) {
    const std::vector<std::string> parts = Split(rou, ",", true);
    if (parts.size() == 2) {
      rou = parts[0];
      region = parts[1].substr(0, parts[1].find('-'));
    }
  }
  CAcModuleResourceOverride resources;
  CDlgSelectAbsorbCo dlg(region, parent);
  if (dlg.DoModal() != IDOK || dlg.GetRou().empty())
    return false;
  rou = dlg.GetRou();
  description = dlg.GetDescription();
  return true;
}

bool SelectAbsorbCo(std::string& rou, CWnd* parent) {
  std::string description;
  return SelectAbsorbCo(rou, description, parent);
}
