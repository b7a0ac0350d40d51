// CListBox.h - a list box: items with a data word, one selection or (multi-select) a set.
#pragma once

#include "ui/CUiItemList.h"
#include "ui/CWnd.h"

#include <vector>

class CListBox : public CWnd {
public:
  explicit CListBox(bool multiSelect = false, bool sorted = false) : m_items(sorted), m_multi(multiSelect) {}

  int AddString(std::string_view text);
  int InsertString(int index, std::string_view text);
  int DeleteString(int index);
  void ResetContent();
  int GetCount() const { return m_items.Count(); }
  int GetText(int index, std::string& text) const;
  std::string GetText(int index) const { return m_items.Valid(index) ? m_items.Text(index) : std::string(); }
  using CWnd::GetText;
  int FindString(int startAfter, std::string_view text) const { return m_items.Find(startAfter, text, false); }
  int FindStringExact(int startAfter, std::string_view text) const { return m_items.Find(startAfter, text, true); }
  int SetItemData(int index, std::uintptr_t data);
  std::uintptr_t GetItemData(int index) const;

  // Single selection.
  int GetCurSel() const;
  int SetCurSel(int index);
  // Multiple selection (also answers for a single-selection box).
  int SetSel(int index, bool select = true);
  int GetSel(int index) const;
  int GetSelCount() const;
  std::vector<int> GetSelItems() const;

  // What the user does: clicks an item (LBN_SELCHANGE; toggles it in a multi-select box) or
  // double-clicks it (LBN_DBLCLK after the selection).
  bool UserSelect(int index);
  bool UserDoubleClick(int index);

  bool DoUserAction(const CUiAction& action, std::string& error) override;
  std::string Describe() const override;

private:
  void Shift(int from, int by);

  CUiItemList m_items;
  bool m_multi;
  std::vector<int> m_sel; // selected indexes, ascending
};
