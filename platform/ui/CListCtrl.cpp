// CListCtrl.cpp - columns, rows, states and user actions of a report-view list.
#include "ui/CListCtrl.h"

#include <algorithm>

#include "ui/CDC.h"
#include "ui/UiActionArgs.h"

CListCtrl::CListCtrl(bool singleSelection)
    : m_single(singleSelection), m_bkColor(GetSysColor(COLOR_WINDOW)), m_textColor(GetSysColor(COLOR_WINDOWTEXT)),
      m_textBkColor(GetSysColor(COLOR_WINDOW)) {}

bool CListCtrl::SetBkColor(COLORREF color) {
  m_bkColor = color;
  return true;
}

bool CListCtrl::SetTextColor(COLORREF color) {
  m_textColor = color;
  return true;
}

bool CListCtrl::SetTextBkColor(COLORREF color) {
  m_textBkColor = color;
  return true;
}

bool CListCtrl::GetPaintColors(int item, int subItem, COLORREF& text, COLORREF& textBk) {
  if (!Valid(item) || subItem < 0 || subItem >= std::max(1, GetColumnCount()))
    return false;
  // A colour left at CLR_DEFAULT by the parent is the list's own.
  const auto own = [](COLORREF c, COLORREF mine) { return c == CLR_DEFAULT ? mine : c; };
  NMLVCUSTOMDRAW cd;
  cd.nmcd.hdr.code = NM_CUSTOMDRAW;
  cd.nmcd.dwDrawStage = CDDS_PREPAINT;
  COLORREF rowText = m_textColor, rowBk = m_textBkColor;
  if (NotifyParent(cd.nmcd.hdr) & CDRF_NOTIFYITEMDRAW) {
    cd.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
    cd.nmcd.dwItemSpec = static_cast<std::uintptr_t>(item);
    cd.iSubItem = 0;
    cd.clrText = m_textColor;
    cd.clrTextBk = m_textBkColor;
    const LRESULT answer = NotifyParent(cd.nmcd.hdr);
    rowText = own(cd.clrText, m_textColor);
    rowBk = own(cd.clrTextBk, m_textBkColor);
    if (answer & CDRF_NOTIFYSUBITEMDRAW) {
      cd.nmcd.dwDrawStage = CDDS_ITEMPREPAINT | CDDS_SUBITEM;
      cd.iSubItem = subItem;
      cd.clrText = rowText;
      cd.clrTextBk = rowBk;
      NotifyParent(cd.nmcd.hdr);
      rowText = own(cd.clrText, m_textColor);
      rowBk = own(cd.clrTextBk, m_textBkColor);
    }
  }
  text = rowText;
  textBk = rowBk;
  return true;
}

int CListCtrl::InsertColumn(int index, std::string_view heading, int format, int width) {
  if (index < 0 || index > GetColumnCount())
    index = GetColumnCount();
  m_columns.insert(m_columns.begin() + index, Column{std::string(heading), format, width < 0 ? 80 : width});
  for (Row& r : m_rows)
    if (static_cast<int>(r.texts.size()) > index)
      r.texts.insert(r.texts.begin() + index, std::string());
  return index;
}

bool CListCtrl::DeleteColumn(int index) {
  if (index < 0 || index >= GetColumnCount())
    return false;
  m_columns.erase(m_columns.begin() + index);
  for (Row& r : m_rows)
    if (static_cast<int>(r.texts.size()) > index)
      r.texts.erase(r.texts.begin() + index);
  return true;
}

std::string CListCtrl::GetColumnHeading(int index) const {
  return index >= 0 && index < GetColumnCount() ? m_columns[static_cast<std::size_t>(index)].heading : std::string();
}

int CListCtrl::GetColumnWidth(int index) const {
  return index >= 0 && index < GetColumnCount() ? m_columns[static_cast<std::size_t>(index)].width : 0;
}

bool CListCtrl::SetColumnWidth(int index, int width) {
  if (index < 0 || index >= GetColumnCount())
    return false;
  m_columns[static_cast<std::size_t>(index)].width = width;
  return true;
}

int CListCtrl::InsertItem(int index, std::string_view text) {
  if (index < 0)
    return -1;
  if (index > GetItemCount())
    index = GetItemCount();
  Row row;
  row.texts.push_back(std::string(text));
  m_rows.insert(m_rows.begin() + index, std::move(row));
  return index;
}

bool CListCtrl::SetItemText(int item, int subItem, std::string_view text) {
  if (!Valid(item) || subItem < 0 || (subItem > 0 && subItem >= GetColumnCount()))
    return false;
  auto& texts = m_rows[static_cast<std::size_t>(item)].texts;
  if (static_cast<int>(texts.size()) <= subItem)
    texts.resize(static_cast<std::size_t>(subItem) + 1);
  texts[static_cast<std::size_t>(subItem)] = std::string(text);
  return true;
}

std::string CListCtrl::GetItemText(int item, int subItem) const {
  if (!Valid(item) || subItem < 0)
    return {};
  const auto& texts = m_rows[static_cast<std::size_t>(item)].texts;
  return subItem < static_cast<int>(texts.size()) ? texts[static_cast<std::size_t>(subItem)] : std::string();
}

bool CListCtrl::DeleteItem(int item) {
  if (!Valid(item))
    return false;
  m_rows.erase(m_rows.begin() + item);
  return true;
}

bool CListCtrl::DeleteAllItems() {
  m_rows.clear();
  return true;
}

bool CListCtrl::SetItemData(int item, std::uintptr_t data) {
  if (!Valid(item))
    return false;
  m_rows[static_cast<std::size_t>(item)].data = data;
  return true;
}

std::uintptr_t CListCtrl::GetItemData(int item) const { return Valid(item) ? m_rows[static_cast<std::size_t>(item)].data : 0; }

void CListCtrl::ChangeState(int item, UINT state, UINT mask, bool notify) {
  Row& r = m_rows[static_cast<std::size_t>(item)];
  const UINT old = r.state;
  r.state = (r.state & ~mask) | (state & mask);
  if (notify && old != r.state) {
    NMLISTVIEW nm;
    nm.hdr.code = LVN_ITEMCHANGED;
    nm.iItem = item;
    nm.uNewState = r.state;
    nm.uOldState = old;
    NotifyParent(nm.hdr);
  }
}

bool CListCtrl::SetItemState(int item, UINT state, UINT mask) {
  if (item == -1) {
    for (int i = 0; i < GetItemCount(); ++i)
      ChangeState(i, state, mask, false);
    return true;
  }
  if (!Valid(item))
    return false;
  if (m_single && (mask & LVIS_SELECTED) && (state & LVIS_SELECTED))
    for (int i = 0; i < GetItemCount(); ++i)
      if (i != item)
        ChangeState(i, 0, LVIS_SELECTED, false);
  ChangeState(item, state, mask, false);
  return true;
}

UINT CListCtrl::GetItemState(int item, UINT mask) const {
  return Valid(item) ? m_rows[static_cast<std::size_t>(item)].state & mask : 0;
}

int CListCtrl::GetNextItem(int start, int flags) const {
  for (int i = start + 1; i < GetItemCount(); ++i)
    if (!(flags & LVNI_SELECTED) || (m_rows[static_cast<std::size_t>(i)].state & LVIS_SELECTED))
      return i;
  return -1;
}

int CListCtrl::GetSelectedCount() const {
  int n = 0;
  for (const Row& r : m_rows)
    n += (r.state & LVIS_SELECTED) != 0;
  return n;
}

bool CListCtrl::SetCheck(int item, bool check) {
  if (!Valid(item))
    return false;
  m_rows[static_cast<std::size_t>(item)].checked = check;
  return true;
}

bool CListCtrl::GetCheck(int item) const { return Valid(item) && m_rows[static_cast<std::size_t>(item)].checked; }

UINT CListCtrl::SetExtendedStyle(UINT style) {
  const UINT old = m_exStyle;
  m_exStyle = style;
  return old;
}

bool CListCtrl::UserSelect(int item) {
  if (!IsWindowEnabled() || !Valid(item))
    return false;
  for (int i = 0; i < GetItemCount(); ++i)
    if (i != item)
      ChangeState(i, 0, LVIS_SELECTED | LVIS_FOCUSED, true);
  ChangeState(item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED, true);
  NMLISTVIEW nm;
  nm.hdr.code = NM_CLICK;
  nm.iItem = item;
  NotifyParent(nm.hdr);
  return true;
}

bool CListCtrl::UserDoubleClick(int item) {
  if (!UserSelect(item))
    return false;
  NMLISTVIEW nm;
  nm.hdr.code = NM_DBLCLK;
  nm.iItem = item;
  NotifyParent(nm.hdr);
  return true;
}

bool CListCtrl::UserCheck(int item, bool check) {
  if (!IsWindowEnabled() || !Valid(item) || !(m_exStyle & LVS_EX_CHECKBOXES))
    return false;
  if (GetCheck(item) == check)
    return true;
  SetCheck(item, check);
  NMLISTVIEW nm;
  nm.hdr.code = LVN_ITEMCHANGED;
  nm.iItem = item;
  nm.uNewState = check ? 0x2000 : 0x1000; // state image 2 = checked, 1 = clear
  nm.uOldState = check ? 0x1000 : 0x2000;
  NotifyParent(nm.hdr);
  return true;
}

bool CListCtrl::DoUserAction(const CUiAction& action, std::string& error) {
  int item = -1;
  const bool haveItem = UiArgInt(action, 0, item);
  const std::string who = "list control " + std::to_string(GetDlgCtrlID());
  if (action.verb == "select" || action.verb == "dblclick") {
    if (!haveItem || !(action.verb == "select" ? UserSelect(item) : UserDoubleClick(item))) {
      error = who + ": no row \"" + (action.args.empty() ? "" : action.args[0]) + "\" or disabled";
      return false;
    }
    return true;
  }
  if (action.verb == "check") {
    int state = 1;
    if (!haveItem || (action.args.size() > 1 && !UiArgInt(action, 1, state)) || !UserCheck(item, state != 0)) {
      error = who + ": cannot check that row";
      return false;
    }
    return true;
  }
  return CWnd::DoUserAction(action, error);
}

std::string CListCtrl::Describe() const {
  std::string s = "listctrl " + std::to_string(GetDlgCtrlID()) + " (";
  for (std::size_t c = 0; c < m_columns.size(); ++c)
    s += (c ? " | " : "") + m_columns[c].heading;
  s += ")";
  for (int i = 0; i < GetItemCount(); ++i) {
    s += "\n    " + std::to_string(i) + ((m_rows[static_cast<std::size_t>(i)].state & LVIS_SELECTED) ? "*" : "") + ":";
    for (const std::string& t : m_rows[static_cast<std::size_t>(i)].texts)
      s += " " + t;
  }
  return s;
}

bool CListCtrl::GetItemRect(int item, CRect* rect, UINT code) const {
  if (!rect || !Valid(item))
    return false;
  int width = 0;
  for (std::size_t c = 0; c < m_columns.size(); ++c) {
    width += std::max(0, m_columns[c].width);
    if (code == LVIR_LABEL)
      break;
  }
  const int top = kHeaderHeight + item * kRowHeight;
  *rect = CRect(0, top, width, top + kRowHeight);
  return true;
}
