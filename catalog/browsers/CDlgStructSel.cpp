// CDlgStructSel.cpp - the construction chooser of an import.
#include "browsers/CDlgStructSel.h"

#include "library/TItemGroup.h"

#include "ui/CDataExchange.h"
#include "ui/CDialogTemplate.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"

namespace {

// Lets the user tick constructions of a library group and collects their paths. SetItemGroup has
// to be called before the dialog opens, since OnInitDialog fills the tree from the group once.
// Fill descends through the group recursively, and OnOK reads the ticks while the tree still
// exists, before the base class ends the dialog.
void EnsureStructSelTemplate() {
  if (CUiResources::Find(CUiResources::CurrentModule(), CDlgStructSel::IDD))
    return;
  CDialogTemplate t;
  t.id = CDlgStructSel::IDD;
  t.caption = "选择导入的构造";
  t.rect = DialogUnitsRect(0, 0, 220, 240);
  t.Add("tree", CDlgStructSel::IDC_TREE, "", DialogUnitsRect(7, 7, 150, 226));
  t.Add("default", IDOK, "确定(&O)", DialogUnitsRect(163, 7, 50, 14));
  t.Add("button", IDCANCEL, "取消(&C)", DialogUnitsRect(163, 25, 50, 14));
  t.Add("button", CDlgStructSel::IDC_ALL, "全选(&S)", DialogUnitsRect(163, 51, 50, 14));
  t.Add("button", CDlgStructSel::IDC_NONE, "全空(&E)", DialogUnitsRect(163, 69, 50, 14));
  CUiResources::Register(CUiResources::CurrentModule(), t);
}

} // namespace

CDlgStructSel::CDlgStructSel(CWnd* parent) : CDialog(IDD, parent) { EnsureStructSelTemplate(); }

void CDlgStructSel::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_TREE, m_tree);
}

bool CDlgStructSel::OnInitDialog() {
  CDialog::OnInitDialog();
  m_tree.InitDftListImage(CThreeStateTreeCtrl::IDB_ITEM_IMAGES);
  m_tree.InitDftStateImage(CThreeStateTreeCtrl::IDB_STATE_IMAGES);
  if (m_group)
    Fill(*m_group, TVI_ROOT);
  return true;
}

void CDlgStructSel::Fill(const TItemGroup& group, HTREEITEM parent) {
  // The walk goes from slot to slot, so an empty slot is skipped without ending it; only a null
  // slot pointer does.
  for (TTreeItem* const* p = group.GetFirst(); p; p = group.GetNext(p)) {
    const TTreeItem* item = *p;
    if (!item)
      continue;
    if (item->IsParent()) {
      const HTREEITEM sub = m_tree.AddItem(item->GetName(), parent);
      // The cast relies on IsParent() being true only for items that are a TItemGroup.
      Fill(static_cast<const TItemGroup&>(*item), sub);
    } else {
      m_tree.AddItem(item->GetName(), 2, parent);
    }
  }
}

bool CDlgStructSel::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED && (LOWORD(wParam) == IDC_ALL || LOWORD(wParam) == IDC_NONE)) {
    // The comparison doubles as the argument: IDC_ALL ticks everything, IDC_NONE passes false and
    // clears it.
    m_tree.SelectAll(LOWORD(wParam) == IDC_ALL);
    return true;
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CDlgStructSel::OnOK() {
  // A null list adds nothing to m_paths, and the dialog still closes with OK.
  if (const std::vector<std::string>* paths = m_tree.GetSelectPath(true))
    m_paths.insert(m_paths.end(), paths->begin(), paths->end());
  CDialog::OnOK();
}
