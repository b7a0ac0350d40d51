// CTreeCtrlEx.h - a tree control that gives single items their own text colour, font and bold
// state (the library folder tree highlights libraries with it).
//
// An item's record holds its colour (kDefaultColor: the system's window text colour) and a font
// face (empty: the control's own font). Bold is the tree's own item state. Painting draws the
// items that have a record, unless selected or drop-highlighted while the tree has the focus, in
// their colour and font (weight 700 when bold) over the tree's own painting.
#pragma once

#include "ui/CTreeCtrl.h"

#include <string>
#include <unordered_map>

class CTreeCtrlEx : public CTreeCtrl {
public:
  // The colour that stands for the system's window text colour.
  static constexpr COLORREF kDefaultColor = static_cast<COLORREF>(-1);

  struct Color_Font {
    COLORREF color = kDefaultColor;
    std::string faceName; // empty: the control's font
  };

  // Creates or updates the item's record with that colour; a new record has no face name.
  void SetItemColor(HTREEITEM item, COLORREF color);
  // The item's record; false when it has none.
  bool GetItemColor(HTREEITEM item, COLORREF& color) const;
  void SetItemFont(HTREEITEM item, std::string faceName);
  // Sets or clears the item's bold state.
  void SetItemBold(HTREEITEM item, bool bold);
  bool IsItemBold(HTREEITEM item) const;

  // Deletes the item with its sub-tree and their records (a later item may get the same handle).
  bool DeleteItem(HTREEITEM item);
  bool DeleteAllItems();

protected:
  void OnPaint() override;

private:
  void ForgetRecords(HTREEITEM item);

  std::unordered_map<HTREEITEM, Color_Font> m_colorFonts;
};
