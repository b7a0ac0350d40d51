// CAdUiTab.cpp - child dialogs behind tabs.
#include "ui/CAdUiTab.h"

#include "ui/CAdUiTabMainDialog.h"

bool CAdUiTab::AddTab(int index, std::string_view name, UINT templateId, CAdUiTabChildDialog* child) {
  if (!child || !IsWindow())
    return false;
  if (index < 0 || index > GetTabCount())
    index = GetTabCount();
  InsertItem(index, name);
  m_children.insert(m_children.begin() + index, child);
  CWnd* dialog = GetParent();
  child->m_main = dynamic_cast<CAdUiTabMainDialog*>(dialog);
  if (!child->IsWindow()) {
    child->Create(templateId, dialog);
    child->ShowWindow(SW_HIDE);
  }
  if (GetTabCount() == 1)
    Show(0);
  else if (GetCurSel() >= 0)
    Show(GetCurSel());
  return true;
}

void CAdUiTab::Show(int index) {
  SetCurSel(index);
  for (int i = 0; i < GetTabCount(); ++i) {
    CAdUiTabChildDialog* c = m_children[static_cast<std::size_t>(i)];
    const bool active = i == index;
    if (c->IsWindowVisible() != active || active) {
      c->ShowWindow(active ? SW_SHOW : SW_HIDE);
      c->OnTabActivation(active);
    }
  }
}

bool CAdUiTab::SetActiveTab(int index) {
  if (index < 0 || index >= GetTabCount())
    return false;
  if (index == GetCurSel())
    return true;
  if (CAdUiTabChildDialog* current = GetActiveDialog(); current && !current->OnTabChanging())
    return false;
  Show(index);
  return true;
}

CAdUiTabChildDialog* CAdUiTab::GetDialogPtr(int index) const {
  return index >= 0 && index < GetTabCount() ? m_children[static_cast<std::size_t>(index)] : nullptr;
}
