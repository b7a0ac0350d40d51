// CTreeCtrlEx.cpp - the tree control with per-item colour, font and bold.
#include "browsers/CTreeCtrlEx.h"

#include "ui/CDC.h"

// Keeps a colour and a font face per tree item in a map keyed by item handle, and draws those
// items again over the base control's painting. The setters create or update records, the delete
// methods drop them before the base class removes the items, and painting looks up each visible
// item.
void CTreeCtrlEx::SetItemColor(HTREEITEM item, COLORREF color) {
  if (item)
    m_colorFonts[item].color = color;
}

bool CTreeCtrlEx::GetItemColor(HTREEITEM item, COLORREF& color) const {
  const auto it = m_colorFonts.find(item);
  // An item given only a font still has a record, so this can answer true with kDefaultColor. On
  // false `color` is left untouched.
  if (it == m_colorFonts.end())
    return false;
  color = it->second.color;
  return true;
}

void CTreeCtrlEx::SetItemFont(HTREEITEM item, std::string faceName) {
  if (item)
    m_colorFonts[item].faceName = std::move(faceName);
}

void CTreeCtrlEx::SetItemBold(HTREEITEM item, bool bold) { SetItemState(item, bold ? TVIS_BOLD : 0, TVIS_BOLD); }

bool CTreeCtrlEx::IsItemBold(HTREEITEM item) const { return (GetItemState(item, TVIS_BOLD) & TVIS_BOLD) != 0; }

// Must run while the items still exist, since it walks the sub-tree through the control.
void CTreeCtrlEx::ForgetRecords(HTREEITEM item) {
  m_colorFonts.erase(item);
  for (HTREEITEM child = GetChildItem(item); child; child = GetNextSiblingItem(child))
    ForgetRecords(child);
}

bool CTreeCtrlEx::DeleteItem(HTREEITEM item) {
  if (item == TVI_ROOT)
    return DeleteAllItems();
  if (item)
    ForgetRecords(item);
  return CTreeCtrl::DeleteItem(item);
}

bool CTreeCtrlEx::DeleteAllItems() {
  m_colorFonts.clear();
  return CTreeCtrl::DeleteAllItems();
}

void CTreeCtrlEx::OnPaint() {
  CTreeCtrl::OnPaint();
  if (m_colorFonts.empty())
    return;
  CPaintDC dc(this);
  const bool focused = GetFocus() == this;
  for (HTREEITEM item : GetVisibleItems()) {
    const auto it = m_colorFonts.find(item);
    if (it == m_colorFonts.end())
      continue;
    // A selected item keeps the system's selection look while the tree has the focus.
    if (focused && (GetItemState(item, TVIS_SELECTED) & TVIS_SELECTED))
      continue;
    CRect rect;
    if (!GetItemRect(item, &rect, true))
      continue;
    CFont font;
    CFont* previous = nullptr;
    // The size is in tenths of a point, so 90 is 9 points.
    if (!it->second.faceName.empty() && font.CreatePointFont(90, it->second.faceName))
      previous = dc.SelectObject(&font);
    dc.SetTextColor(it->second.color == kDefaultColor ? GetSysColor(COLOR_WINDOWTEXT) : it->second.color);
    dc.SetBkColor(GetSysColor(COLOR_WINDOW));
    CRect text(rect.left + 2, rect.top + 1, rect.right + 2, rect.bottom + 1);
    dc.DrawText(GetItemText(item), text, DT_LEFT | DT_SINGLELINE);
    // `font` dies at the end of this pass, so it may not stay selected in the DC.
    if (previous)
      dc.SelectObject(previous);
  }
}
