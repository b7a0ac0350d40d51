// CTreeCtrl.h - a tree control: items with text, images, data, expansion, state images (check
// boxes, with a third "partly checked" state), the selection and label editing.
//
// Item handles stay valid until their item is deleted. A script names an item by its path of
// labels from the root, separated by "/" ("墙体/外墙"); a step "#n" takes the n-th child (from 0).
// With three-state checks on, checking an item by the user checks or clears its whole subtree and
// sets each ancestor to checked, clear or partly checked (state image 3) from its children.
//
// Layout, for hit tests and item rectangles: the items shown (top-level items and the children of
// expanded items) are rows of kItemHeight pixels from the top; an item of depth n starts
// n x kIndent pixels from the left with its state image (as wide as the state image list's images,
// 16 pixels without one, nothing when neither the list nor the item has a state image), then its
// image (as wide as the normal image list's images, nothing without one), then its label (the
// text's extent + 4 pixels). A press of the left button selects the item under it and sends NM_CLICK;
// when the owner lets it (answer 0), a press on a check box (state image 1 or 2) toggles it as the
// user's check does. The space key does the same to the selected item; up and down arrows move the
// selection (with Ctrl held they scroll one row instead). An item with children below the top level has its expand button in the indent column
// just left of it; a press there expands or collapses the item and selects nothing.
//
// The selected item is the caret: SelectItem asks the owner (TVN_SELCHANGING, a non-zero answer
// refuses), moves TVIS_SELECTED from the old caret to the new one and tells it (TVN_SELCHANGED).
// TVIS_SELECTED is an item state like the others, so SetItemState may set it on other items too or
// clear it on the caret (a tree that keeps several selected items does so).
//
// Scrolling: the vertical position counts rows, the horizontal one pixels; the rows scrolled out
// lie above the client area (HitTest, GetItemRect and the expand button follow the positions).
// WM_VSCROLL / WM_HSCROLL with a line code move one row or kIndent pixels, kept within the items.
#pragma once

#include "ui/CWnd.h"
#include "ui/ScrollBarDefs.h"

class CImageList;

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

struct CTreeItem;
using HTREEITEM = CTreeItem*;

inline const HTREEITEM TVI_ROOT = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x10000));
inline const HTREEITEM TVI_FIRST = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x0FFFF));
inline const HTREEITEM TVI_LAST = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x0FFFE));
inline const HTREEITEM TVI_SORT = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x0FFFD));

constexpr UINT TVE_COLLAPSE = 0x0001;
constexpr UINT TVE_EXPAND = 0x0002;
constexpr UINT TVE_TOGGLE = 0x0003;
constexpr UINT TVIS_FOCUSED = 0x0001;
constexpr UINT TVIS_SELECTED = 0x0002;
constexpr UINT TVIS_BOLD = 0x0010;
constexpr UINT TVIS_EXPANDED = 0x0020;
constexpr UINT TVIS_STATEIMAGEMASK = 0xF000;
constexpr UINT INDEXTOSTATEIMAGEMASK(UINT i) { return i << 12; }
// Image lists of a tree.
constexpr int TVSIL_NORMAL = 0;
constexpr int TVSIL_STATE = 2;
// Hit-test results.
constexpr UINT TVHT_NOWHERE = 0x0001;
constexpr UINT TVHT_ONITEMICON = 0x0002;
constexpr UINT TVHT_ONITEMLABEL = 0x0004;
constexpr UINT TVHT_ONITEMINDENT = 0x0008;
constexpr UINT TVHT_ONITEMBUTTON = 0x0010;
constexpr UINT TVHT_ONITEMRIGHT = 0x0020;
constexpr UINT TVHT_ONITEMSTATEICON = 0x0040;
constexpr UINT TVHT_ONITEM = TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON;
constexpr UINT TVHT_ABOVE = 0x0100;

// Tree styles (GetStyle / ModifyStyle).
constexpr unsigned TVS_DISABLEDRAGDROP = 0x0010; // the tree sends no begin-drag notifications
constexpr unsigned TVS_CHECKBOXES = 0x0100;      // items carry check boxes as state images
// Item fields named in a notification's item (the item's handle and its data are always there).
constexpr UINT TVIF_PARAM = 0x0004;
constexpr UINT TVIF_HANDLE = 0x0010;
// Tree notifications besides those of UiDefs.h.
constexpr UINT TVN_SELCHANGING = static_cast<UINT>(-401);
constexpr UINT TVN_ITEMEXPANDING = static_cast<UINT>(-405);
constexpr UINT TVN_BEGINDRAG = static_cast<UINT>(-407);
constexpr UINT TVN_BEGINRDRAG = static_cast<UINT>(-408);

// WM_NOTIFY payloads of tree notifications. The items are named by their handles (their data:
// GetItemData); `action` is the expand code of the expand notifications, `ptDrag` the point where a
// drag began.
struct NMTREEVIEW {
  NMHDR hdr;
  HTREEITEM itemOld = nullptr;
  HTREEITEM itemNew = nullptr;
  UINT action = 0;
  CPoint ptDrag;
};
struct NMTVDISPINFO {
  NMHDR hdr;
  HTREEITEM item = nullptr;
  const char* pszText = nullptr; // the edited label; null when the edit was cancelled
};

class CTreeCtrl : public CWnd {
public:
  CTreeCtrl();
  ~CTreeCtrl() override;

  HTREEITEM InsertItem(std::string_view text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST);
  HTREEITEM InsertItem(std::string_view text, int image, int selectedImage, HTREEITEM parent = TVI_ROOT,
                       HTREEITEM after = TVI_LAST);
  bool DeleteItem(HTREEITEM item);
  bool DeleteAllItems();
  unsigned GetCount() const;

  HTREEITEM GetRootItem() const;
  HTREEITEM GetChildItem(HTREEITEM item) const;
  HTREEITEM GetNextSiblingItem(HTREEITEM item) const;
  HTREEITEM GetPrevSiblingItem(HTREEITEM item) const;
  HTREEITEM GetParentItem(HTREEITEM item) const;
  bool ItemHasChildren(HTREEITEM item) const;

  std::string GetItemText(HTREEITEM item) const;
  bool SetItemText(HTREEITEM item, std::string_view text);
  std::uintptr_t GetItemData(HTREEITEM item) const;
  bool SetItemData(HTREEITEM item, std::uintptr_t data);
  bool GetItemImage(HTREEITEM item, int& image, int& selectedImage) const;
  bool SetItemImage(HTREEITEM item, int image, int selectedImage);
  bool SetItemState(HTREEITEM item, UINT state, UINT mask);
  UINT GetItemState(HTREEITEM item, UINT mask) const;
  // Check boxes: state image 1 clear, 2 checked, 3 partly checked.
  bool SetCheck(HTREEITEM item, bool check = true);
  bool GetCheck(HTREEITEM item) const;
  void SetThreeState(bool on = true) { m_threeState = on; }

  // Expands or collapses: TVN_ITEMEXPANDING first (a non-zero answer refuses), then the change and
  // TVN_ITEMEXPANDED; both carry the code in `action`. Nothing is sent when nothing changes.
  bool Expand(HTREEITEM item, UINT code);
  // Makes the item the caret (null clears it); see above. False when the owner refuses.
  bool SelectItem(HTREEITEM item);
  HTREEITEM GetSelectedItem() const { return m_selected; }
  bool SortChildren(HTREEITEM item);

  // The item at a script path ("a/b", "#0/#2"); null when there is none.
  HTREEITEM FindPath(std::string_view path) const;
  // The path of labels of an item, "/" between them.
  std::string GetItemPath(HTREEITEM item) const;

  // What the user does: checks an item (cascading with three-state checks, then TVN_CHECKCHANGED)
  // or edits a label: TVN_BEGINLABELEDIT (a non-zero answer refuses), then TVN_ENDLABELEDIT whose
  // non-zero answer accepts the new text.
  bool UserCheck(HTREEITEM item, bool check);
  bool UserEditLabel(HTREEITEM item, std::string_view text);

  static constexpr int kItemHeight = 16; // pixels
  static constexpr int kIndent = 19;     // pixels per level

  // The image list of a kind (TVSIL_NORMAL, TVSIL_STATE), not owned; returns the previous one.
  CImageList* SetImageList(CImageList* list, int kind);
  CImageList* GetImageList(int kind) const;
  // The item under a client point and where on it (TVHT_ flags); null off the items.
  HTREEITEM HitTest(CPoint point, UINT* flags = nullptr) const;
  // The item's row, or with `textOnly` its label; false when the item is not shown.
  bool GetItemRect(HTREEITEM item, CRect* rect, bool textOnly) const;
  // The items shown, top to bottom (scrolled out or not).
  std::vector<HTREEITEM> GetVisibleItems() const;
  // The walk over the items shown: the first top-level item, the item shown after or before one.
  HTREEITEM GetFirstVisibleItem() const { return GetRootItem(); }
  HTREEITEM GetNextVisibleItem(HTREEITEM item) const;
  HTREEITEM GetPrevVisibleItem(HTREEITEM item) const;
  // Scroll positions: SB_VERT in rows, SB_HORZ in pixels.
  int GetScrollPos(int bar) const { return bar == SB_VERT ? m_scrollY : m_scrollX; }

  // Label editing started by code: TVN_BEGINLABELEDIT (a non-zero answer refuses); true while an
  // edit is open. EndEditLabelNow ends it with `text` (TVN_ENDLABELEDIT, whose non-zero answer
  // accepts the text) or cancels it (the notification's text is null).
  bool EditLabel(HTREEITEM item);
  HTREEITEM GetEditedItem() const { return m_editing; }
  bool EndEditLabelNow(bool cancel, std::string_view text = {});

  bool DoUserAction(const CUiAction& action, std::string& error) override;
  std::string Describe() const override;

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The left of the state image, the image and the label of an item at depth `level`.
  void ItemColumns(HTREEITEM item, int level, int& state, int& image, int& label) const;

private:
  HTREEITEM Real(HTREEITEM parent) const;
  std::vector<std::unique_ptr<CTreeItem>>& ChildList(HTREEITEM parent) const;
  bool Contains(HTREEITEM item) const;
  void UpdateAncestors(HTREEITEM item);

  std::unique_ptr<CTreeItem> m_root; // invisible holder of the top-level items
  std::unordered_set<const CTreeItem*> m_all; // every live item: handles are checked in O(1)
  HTREEITEM m_selected = nullptr;
  bool m_threeState = false;
  HTREEITEM m_editing = nullptr;
  int m_scrollX = 0;
  int m_scrollY = 0;
  void LineScroll(bool vertical, UINT code);
  CImageList* m_normalImages = nullptr;
  CImageList* m_stateImages = nullptr;
};
