// CComboBox.h - a combo box: a list of items with a data word each, the selection and, for
// drop-down combos, an edit text of its own with its selection.
//
// The drop-down list is as wide as the box, or wider when SetDroppedWidth asks for more. Gaining
// and losing the keyboard focus notify the parent (CBN_SETFOCUS, CBN_KILLFOCUS).
#pragma once

#include "ui/CUiItemList.h"
#include "ui/CWnd.h"

class CComboBox : public CWnd {
public:
  // `dropDown`: the user may type a text that is not in the list.
  explicit CComboBox(bool dropDown = false, bool sorted = false) : m_items(sorted), m_dropDown(dropDown) {}

  int AddString(std::string_view text);
  int InsertString(int index, std::string_view text);
  int DeleteString(int index);
  void ResetContent();
  int GetCount() const { return m_items.Count(); }
  int GetCurSel() const { return m_curSel; }
  // Selects item `index` (-1 clears); returns the index or CB_ERR.
  int SetCurSel(int index);
  int GetLBText(int index, std::string& text) const;
  std::string GetLBText(int index) const;
  int FindString(int startAfter, std::string_view text) const { return m_items.Find(startAfter, text, false); }
  int FindStringExact(int startAfter, std::string_view text) const { return m_items.Find(startAfter, text, true); }
  // Selects the first item starting with `text`; returns its index or CB_ERR.
  int SelectString(int startAfter, std::string_view text);
  int SetItemData(int index, std::uintptr_t data);
  std::uintptr_t GetItemData(int index) const;
  void SetSorted(bool sorted) { m_items.SetSorted(sorted); }
  bool IsDropDown() const { return m_dropDown; }

  // The drop-down list's width: the larger of the box's width and the width asked for.
  int GetDroppedWidth() const;
  // Asks for a list width (pixels); returns the list's width.
  int SetDroppedWidth(UINT width);
  // Height of the selection field (index -1) or of the list's items (any other index).
  int SetItemHeight(int index, UINT height);
  int GetItemHeight(int index) const;
  // The edit field's selection (characters): start in the low word, end in the high word.
  std::uint32_t GetEditSel() const;
  bool SetEditSel(int start, int end);

  // The window text: the selected item's text, or the typed text of a drop-down combo.
  std::string GetText() const override;
  void SetWindowText(std::string_view text) override;

  // What the user does: picks an item (CBN_SELCHANGE) or types into a drop-down (CBN_EDITCHANGE).
  bool UserSelect(int index);
  bool UserType(std::string_view text);

  bool DoUserAction(const CUiAction& action, std::string& error) override;
  std::string Describe() const override;

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  CUiItemList m_items;
  bool m_dropDown;
  int m_curSel = -1;
  std::string m_edit;
  int m_editSelStart = 0;
  int m_editSelEnd = 0;
  int m_droppedWidth = 0;
  int m_fieldHeight = 18;
  int m_itemHeight = 16;
};
