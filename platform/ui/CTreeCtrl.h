// CTreeCtrl.h - a tree control: items with text, images, data, expansion, state images (check
// boxes, with a third "partly checked" state), the selection and label editing.
//
// Item handles stay valid until their item is deleted. A script names an item by its path of
// labels from the root, separated by "/" ("墙体/外墙"); a step "#n" takes the n-th child (from 0).
// With three-state checks on, checking an item by the user checks or clears its whole subtree and
// sets each ancestor to checked, clear or partly checked (state image 3) from its children.
#pragma once

#include "ui/CWnd.h"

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
constexpr UINT TVIS_SELECTED = 0x0002;
constexpr UINT TVIS_BOLD = 0x0010;
constexpr UINT TVIS_EXPANDED = 0x0020;
constexpr UINT TVIS_STATEIMAGEMASK = 0xF000;
constexpr UINT INDEXTOSTATEIMAGEMASK(UINT i) { return i << 12; }

// WM_NOTIFY payloads of tree notifications.
struct NMTREEVIEW {
  NMHDR hdr;
  HTREEITEM itemOld = nullptr;
  HTREEITEM itemNew = nullptr;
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

  bool Expand(HTREEITEM item, UINT code);
  // Selects the item (null clears) and sends TVN_SELCHANGED when the selection changes.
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

  bool DoUserAction(const CUiAction& action, std::string& error) override;
  std::string Describe() const override;

private:
  HTREEITEM Real(HTREEITEM parent) const;
  std::vector<std::unique_ptr<CTreeItem>>& ChildList(HTREEITEM parent) const;
  bool Contains(HTREEITEM item) const;
  void UpdateAncestors(HTREEITEM item);

  std::unique_ptr<CTreeItem> m_root; // invisible holder of the top-level items
  std::unordered_set<const CTreeItem*> m_all; // every live item: handles are checked in O(1)
  HTREEITEM m_selected = nullptr;
  bool m_threeState = false;
};
