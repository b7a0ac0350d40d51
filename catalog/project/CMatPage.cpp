// CMatPage.cpp - the materials page: its grid, the choice guard and the sheet's check box.
#include "project/CMatPage.h"

#include "project/SheetMessages.h"

#include "settings/TWorkSet.h"

#include "ui/CDialogTemplate.h"
#include "ui/CUiResources.h"
#include "ui/MessageBoxService.h"

namespace {

// Hosts the project's material grid as one page of the construction sheet. The grid is filled in
// the constructor, before its window exists, and OnInitDialog creates and lays it out. Messages
// from the grid are passed up to the sheet, and the page refuses to be left while a material is
// being chosen for another page.
void EnsureMatPageTemplate() {
  if (CUiResources::Find(CUiResources::CurrentModule(), CMatPage::IDD))
    return;
  CDialogTemplate t;
  t.id = CMatPage::IDD;
  t.caption = "材料";
  t.rect = DialogUnitsRect(0, 0, 560, 300);
  t.Add("custom", CMatPage::IDC_GRID, "", DialogUnitsRect(7, 7, 546, 286));
  CUiResources::Register(CUiResources::CurrentModule(), t);
}

} // namespace

// The comma expression registers the template before the base constructor receives IDD, which
// needs it to exist.
CMatPage::CMatPage(TWorkSet* ws) : ETSLayoutPropertyPage((EnsureMatPageTemplate(), IDD)), m_grid(ws), m_ws(ws) {
  m_grid.SetFindKind(3);
  m_grid.SetDeleteKey(1);
  ReloadMaterials();
}

CMatPage::~CMatPage() = default;

void CMatPage::ReloadMaterials() {
  if (m_ws)
    m_grid.ReloadFromGroup(m_ws->m_matLib, 0, {});
  // Clearing the flag makes a fresh load count as unchanged, so IsPageModified reports later edits
  // only.
  m_grid.SetModified(0);
}

bool CMatPage::IsPageModified() {
  // A value still in the open cell editor is committed first, otherwise it would be missed.
  m_grid.EndEdit(true);
  return m_grid.IsModified();
}

// The grid needs the page's window as parent, so it is created after the base call and before the
// layout. The sheet is notified by a posted message, which is handled after this method has
// returned.
bool CMatPage::OnInitDialog() {
  ETSLayoutPropertyPage::OnInitDialog();
  m_grid.Create(this, IDC_GRID, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
  // One pane: the grid fills the page as the sheet is resized.
  auto root = MakePane(Direction::Vertical);
  root->AddControl(&m_grid, true, true, 100);
  SetRoot(this, root);
  if (auto* sheet = dynamic_cast<ETSLayoutMgr*>(GetParent()))
    sheet->FitChild(*this);
  // The first count of the material uses.
  if (CWnd* sheet = GetParent())
    sheet->PostMessage(WM_STRUCTS_CHANGED, 0, 0);
  return true;
}

void CMatPage::OnSize(UINT type, int cx, int cy) {
  ETSLayoutPropertyPage::OnSize(type, cx, cy);
  // A minimized window has no useful size to lay out.
  if (type != SIZE_MINIMIZED)
    UpdateLayout(cx, cy);
}

void CMatPage::ShowParamCheck(bool show) {
  if (CWnd* sheet = GetParent())
    if (CWnd* box = sheet->GetDlgItem(IDC_PARAM_CHECK))
      box->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

bool CMatPage::OnSetActive() {
  ShowParamCheck(true);
  return ETSLayoutPropertyPage::OnSetActive();
}

bool CMatPage::OnKillActive() {
  ShowParamCheck(false);
  // Returning false keeps the page active, so a tab change cannot drop the pending choice.
  if (m_grid.IsAddMode()) {
    MessageBox("请选择要添加的材料，或者点击<返回>按钮取消这次添加操作！", "提示", MB_OK);
    return false;
  }
  if (m_grid.IsReplaceMode()) {
    MessageBox("要更换为那种材料？请选择，或者点击<返回>按钮取消这次更换操作！", "提示", MB_OK);
    return false;
  }
  return ETSLayoutPropertyPage::OnKillActive();
}

// The page is the grid's parent and so receives these two messages, but the sheet handles them;
// its result goes back to the sender.
LRESULT CMatPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MATERIALS_CHANGED || message == WM_MATERIAL_PICKED) {
    CWnd* sheet = GetParent();
    return sheet ? sheet->SendMessage(message, wParam, lParam) : 0;
  }
  return ETSLayoutPropertyPage::WindowProc(message, wParam, lParam);
}
