// CRptOutSetDlg.cpp - the dialog "输出设置" and its tree.
#include "report/CRptOutSetDlg.h"

#include "ui/CAcModuleResourceOverride.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"

namespace {

// Lets the user tick the chapters to be written, editing the current drawing's lists in place.
// LoadTree turns each record of the list chosen by CurrentList into a root item that carries a
// pointer to its record, and CRptOutTreeCtrl::StoreStates writes the ticks back through those
// pointers after each window message or user action. Switching the mode reloads the tree from the
// other list. There is no separate save step: the records already hold the ticks when the dialog
// closes.
void EnsureRptOutSetDlgTemplate() {
  if (CUiResources::Find(VESK_MODULE_NAME, CRptOutSetDlg::IDD))
    return;
  CDialogTemplate t;
  t.id = CRptOutSetDlg::IDD;
  t.caption = "输出设置";
  t.rect = DialogUnitsRect(0, 0, 220, 260);
  t.Add("radio", CRptOutSetDlg::IDC_PRESCRIPTIVE, "规定指标", DialogUnitsRect(10, 8, 60, 10)).Group();
  t.Add("radio", CRptOutSetDlg::IDC_PERFORMANCE, "性能指标", DialogUnitsRect(80, 8, 60, 10));
  t.Add("tree", CRptOutSetDlg::IDC_TREE, "", DialogUnitsRect(10, 22, 150, 230));
  t.Add("button", CRptOutSetDlg::IDC_ALL, "全 选", DialogUnitsRect(166, 22, 46, 14));
  t.Add("button", CRptOutSetDlg::IDC_NONE, "全 空", DialogUnitsRect(166, 40, 46, 14));
  t.Add("button", CRptOutSetDlg::IDC_INVERT, "反 选", DialogUnitsRect(166, 58, 46, 14));
  t.Add("default", CRptOutSetDlg::IDC_OUTPUT, "输 出", DialogUnitsRect(166, 238, 46, 14));
  CUiResources::Register(VESK_MODULE_NAME, t);
}

} // namespace

void CRptOutTreeCtrl::StoreStates() {
  // The tree keeps the state-image number from bit 12 up, so 0x3000 >> 12 gives 3, which is
  // CRptOutItem::kOn. Items without a record are skipped.
  for (HTREEITEM item = GetRootItem(); item; item = GetNextSiblingItem(item))
    if (auto* record = reinterpret_cast<CRptOutItem*>(GetItemData(item)))
      record->m_state = static_cast<int>(GetItemState(item, kCheckMask) >> 12);
}

bool CRptOutTreeCtrl::DoUserAction(const CUiAction& action, std::string& error) {
  const bool done = CThreeStateTreeCtrl::DoUserAction(action, error);
  StoreStates();
  return done;
}

LRESULT CRptOutTreeCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The base class must handle the message first, as the tick changes there; storing earlier would
  // save the old state.
  const LRESULT result = CThreeStateTreeCtrl::WindowProc(message, wParam, lParam);
  StoreStates();
  return result;
}

CRptOutSetDlg::CRptOutSetDlg(int mode) : CDialog(IDD), m_mode(mode) {}

int CRptOutSetDlg::DoModal() {
  CAcModuleResourceOverride resources;
  EnsureRptOutSetDlgTemplate();
  return CDialog::DoModal();
}

void CRptOutSetDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_TREE, m_tree);
  DDX_Radio(pDX, IDC_PRESCRIPTIVE, m_radio);
}

CRptOutItemList* CRptOutSetDlg::CurrentList() {
  CRptOutDoc* record = GetCurRptOutDoc();
  if (!record)
    return nullptr;
  if (m_mode == 2)
    return &record->m_gdItems.List();
  return &record->m_items.List(g_nOutputMode == 1);
}

bool CRptOutSetDlg::OnInitDialog() {
  // Set before the base call, which runs DoDataExchange: that checks the right radio button and
  // attaches m_tree, so the tree can be used only afterwards.
  m_radio = g_nOutputMode;
  CDialog::OnInitDialog();
  m_tree.InitDftStateImage(CThreeStateTreeCtrl::IDB_STATE_IMAGES);
  if (m_mode == 2) {
    if (CWnd* w = GetDlgItem(IDC_PRESCRIPTIVE))
      w->EnableWindow(false);
    if (CWnd* w = GetDlgItem(IDC_PERFORMANCE))
      w->EnableWindow(false);
  }
  LoadTree();
  return true;
}

void CRptOutSetDlg::LoadTree() {
  m_tree.DeleteAllItems();
  CRptOutItemList* list = CurrentList();
  if (!list)
    return;
  for (const auto& record : *list) {
    HTREEITEM item = m_tree.AddItem(record->m_sTitle);
    // The record still belongs to the list, so the list must not be refilled while the tree shows
    // it.
    m_tree.SetItemData(item, reinterpret_cast<std::uintptr_t>(record.get()));
    const UINT state = record->m_state == CRptOutItem::kOn ? CThreeStateTreeCtrl::kChecked
                       : record->m_state == CRptOutItem::kPartly ? CThreeStateTreeCtrl::kPartlyChecked
                                                                  : CThreeStateTreeCtrl::kUnchecked;
    // The qualified call goes straight to the plain tree control, so a stored partly ticked state
    // is set as it is.
    m_tree.CTreeCtrl::SetItemState(item, state, CThreeStateTreeCtrl::kCheckMask);
  }
}

void CRptOutSetDlg::SetAll(bool check) {
  m_tree.SelectAll(check);
  m_tree.StoreStates();
}

void CRptOutSetDlg::Invert() {
  for (HTREEITEM item = m_tree.GetRootItem(); item; item = m_tree.GetNextSiblingItem(item)) {
    // Only a full tick is cleared; states 1 and 2 both become 3, so inverting twice does not bring
    // back a partly ticked item.
    const bool full = m_tree.GetItemState(item, CThreeStateTreeCtrl::kCheckMask) == CThreeStateTreeCtrl::kChecked;
    const UINT state = full ? CThreeStateTreeCtrl::kUnchecked : CThreeStateTreeCtrl::kChecked;
    if (m_tree.AllowsState(item, state, CThreeStateTreeCtrl::kCheckMask))
      m_tree.SetItemState(item, state, CThreeStateTreeCtrl::kCheckMask, true);
  }
  m_tree.StoreStates();
}

bool CRptOutSetDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) != BN_CLICKED)
    return CDialog::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
  case IDC_PRESCRIPTIVE:
  case IDC_PERFORMANCE:
    // A click stores the choice at once and shows that mode's list.
    g_nOutputMode = LOWORD(wParam) == IDC_PERFORMANCE ? 1 : 0;
    m_radio = g_nOutputMode;
    LoadTree();
    return true;
  case IDC_ALL:
    SetAll(true);
    return true;
  case IDC_NONE:
    SetAll(false);
    return true;
  case IDC_INVERT:
    Invert();
    return true;
  case IDC_OUTPUT:
    // The book of mode 2 has a single list, so the shared mode is left alone.
    if (m_mode != 2)
      g_nOutputMode = m_radio;
    EndDialog(IDOK);
    return true;
  default:
    return CDialog::OnCommand(wParam, lParam);
  }
}
