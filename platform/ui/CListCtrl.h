// CListCtrl.h - a list control in report view: columns, rows of texts, data words, selection,
// check boxes and colours.
//
// Colours: the background of the list (where no row is), the text colour and the background of
// the texts, for every row alike; the parent may change them per row or per cell through custom
// draw (ListCustomDraw.h) as the list paints. GetPaintColors paints one cell in that manner and
// gives the colours it ends with.
#pragma once

#include "ui/CWnd.h"
#include "ui/ListCustomDraw.h"

#include <cstdint>
#include <vector>

constexpr UINT LVIS_FOCUSED = 0x0001;
constexpr UINT LVIS_SELECTED = 0x0002;
constexpr int LVNI_ALL = 0x0000;
constexpr int LVNI_SELECTED = 0x0002;
constexpr UINT LVS_EX_GRIDLINES = 0x0001;
constexpr UINT LVS_EX_CHECKBOXES = 0x0004;
constexpr UINT LVS_EX_FULLROWSELECT = 0x0020;
constexpr UINT LVIR_BOUNDS = 0;
constexpr UINT LVIR_LABEL = 2;
constexpr int LVCFMT_LEFT = 0;
constexpr int LVCFMT_RIGHT = 1;
constexpr int LVCFMT_CENTER = 2;

// WM_NOTIFY payload of list-control notifications.
struct NMLISTVIEW {
  NMHDR hdr;
  int iItem = -1;
  int iSubItem = 0;
  UINT uNewState = 0;
  UINT uOldState = 0;
};

class CListCtrl : public CWnd {
public:
  explicit CListCtrl(bool singleSelection = true);

  int InsertColumn(int index, std::string_view heading, int format = LVCFMT_LEFT, int width = -1);
  bool DeleteColumn(int index);
  int GetColumnCount() const { return static_cast<int>(m_columns.size()); }
  std::string GetColumnHeading(int index) const;
  int GetColumnWidth(int index) const;
  bool SetColumnWidth(int index, int width);

  // Inserts a row before `index` (at the end when past it); returns its index or -1.
  int InsertItem(int index, std::string_view text);
  bool SetItemText(int item, int subItem, std::string_view text);
  std::string GetItemText(int item, int subItem) const;
  bool DeleteItem(int item);
  bool DeleteAllItems();
  int GetItemCount() const { return static_cast<int>(m_rows.size()); }
  bool SetItemData(int item, std::uintptr_t data);
  std::uintptr_t GetItemData(int item) const;
  bool SetItemState(int item, UINT state, UINT mask);
  UINT GetItemState(int item, UINT mask) const;
  // The next row after `start` (-1: from the top) with the flags; -1 when none.
  int GetNextItem(int start, int flags) const;
  int GetSelectedCount() const;
  bool SetCheck(int item, bool check = true);
  bool GetCheck(int item) const;
  UINT SetExtendedStyle(UINT style);
  UINT GetExtendedStyle() const { return m_exStyle; }
  bool EnsureVisible(int item, bool) const { return item >= 0 && item < GetItemCount(); }

  // The list's own colours (the system's window colours at first). Setting one returns true.
  bool SetBkColor(COLORREF color);
  COLORREF GetBkColor() const { return m_bkColor; }
  bool SetTextColor(COLORREF color);
  COLORREF GetTextColor() const { return m_textColor; }
  bool SetTextBkColor(COLORREF color);
  COLORREF GetTextBkColor() const { return m_textBkColor; }
  // The text and background colours the cell (row `item`, column `subItem`) is painted with, the
  // parent asked through custom draw; false (colours untouched) for a cell that does not exist.
  bool GetPaintColors(int item, int subItem, COLORREF& text, COLORREF& textBk);

  // Report-view geometry (client coordinates, nothing scrolled): a header of kHeaderHeight pixels,
  // then rows of kRowHeight. LVIR_BOUNDS is the whole row across all columns, LVIR_LABEL its first
  // column. False for an item that does not exist.
  static constexpr int kHeaderHeight = 20;
  static constexpr int kRowHeight = 17;
  bool GetItemRect(int item, CRect* rect, UINT code) const;

  // What the user does: clicks a row (selection, LVN_ITEMCHANGED, NM_CLICK), double-clicks it
  // (NM_DBLCLK after the click) or ticks its check box.
  bool UserSelect(int item);
  bool UserDoubleClick(int item);
  bool UserCheck(int item, bool check);

  bool DoUserAction(const CUiAction& action, std::string& error) override;
  std::string Describe() const override;

private:
  struct Column {
    std::string heading;
    int format;
    int width;
  };
  struct Row {
    std::vector<std::string> texts;
    std::uintptr_t data = 0;
    UINT state = 0;
    bool checked = false;
  };
  bool Valid(int item) const { return item >= 0 && item < GetItemCount(); }
  void ChangeState(int item, UINT state, UINT mask, bool notify);

  bool m_single;
  UINT m_exStyle = 0;
  COLORREF m_bkColor;
  COLORREF m_textColor;
  COLORREF m_textBkColor;
  std::vector<Column> m_columns;
  std::vector<Row> m_rows;
};
