// CThreeStateTreeCtrl.h - a tree whose items carry a check box with three states, spread to the
// subtree and gathered up to the parents.
//
// The check state of an item is its state image index, bits 12 to 15 of its state (mask 0xF000):
// 0 no check box, 1 unchecked, 2 partly checked, 3 checked. Checking an item gives its whole subtree
// its state; a parent then takes its children's state when they all agree, and every ancestor
// becomes partly checked when they do not. The user toggles an item by pressing its check box or
// with the space key: a checked item becomes unchecked, any other checked; a deriving class may
// veto (OnSetItemState). The checked items can be listed as paths of labels joined by a backslash.
// The tree does this propagation itself: the window layer's own three-state mode stays off.
#pragma once

#include "ui/CImageList.h"
#include "ui/CTreeCtrl.h"

#include <string>
#include <vector>

class CThreeStateTreeCtrl : public CTreeCtrl {
public:
  // The check states as item states.
  static constexpr UINT kNoCheck = 0x0000;
  static constexpr UINT kUnchecked = 0x1000;
  static constexpr UINT kPartlyChecked = 0x2000;
  static constexpr UINT kChecked = 0x3000;
  static constexpr UINT kCheckMask = 0xF000;
  // The library's bitmaps: four 13 x 13 state images (none, unchecked, partly checked, checked)
  // and two 16 x 16 item images.
  static constexpr UINT IDB_STATE_IMAGES = 129;
  static constexpr UINT IDB_ITEM_IMAGES = 130;

  // An unchecked item with image 0 (1 when selected).
  HTREEITEM AddItem(std::string_view text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST);
  // An unchecked item with `image` as image and selected image.
  HTREEITEM AddItem(std::string_view text, int image, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST);

  // The item images from bitmap `bitmapId`, 16 pixels wide, white transparent; the state images,
  // 13 pixels wide. The bitmap is the current module's, else the host's, else this library's own.
  bool InitDftListImage(UINT bitmapId);
  bool InitDftStateImage(UINT bitmapId);
  // A demonstration: the library's images and "item1" to "item3", each with "subItem1" and then
  // "subItem2" inserted as first child.
  void InitTest();

  // 1 for partly checked and checked, 0 for unchecked or no check box.
  int IsChecked(HTREEITEM item) const;
  // Sets the item's state; a new check state (under `mask`) then goes to the subtree when
  // `withChildren` is set and, in any case, up to the ancestors. Returns whether the state was set.
  int SetItemState(HTREEITEM item, UINT state, UINT mask, bool withChildren);
  bool SetItemState(HTREEITEM item, UINT state, UINT mask) { return CTreeCtrl::SetItemState(item, state, mask); }
  // Checks or unchecks the item and its subtree, whatever OnSetItemState would say.
  void CheckItem(HTREEITEM item, bool check);
  // CheckItem on every item of the root level.
  void SelectAll(bool check);

  // The checked paths (see CalcuSelectPath); null when there are none. The list stays the tree's.
  const std::vector<std::string>* GetSelectPath(bool parentAsPartial);
  // Shows the checked paths, each followed by "\r\n", in one message box; nothing when none.
  void ShowSelectPath(bool parentAsPartial);
  // Lists the checked paths: a checked top-level item gives its label and a backslash ("Walls\");
  // a checked deeper item its path ("Walls\Outer"); partly checked items are looked into. With
  // parent-as-partial, a checked item with children is looked into as if partly checked, so its
  // children are listed instead.
  void CalcuSelectPath();
  UINT GetLastHitFlags() const { return m_uHitFlags; }

  // A script checks or clears an item by pressing its check box until it shows the state asked:
  // "check ID PATH [0|1]".
  bool DoUserAction(const CUiAction& action, std::string& error) override;

protected:
  // Asked before a change by the user; 0 vetoes it. The base allows every change.
  virtual int OnSetItemState(HTREEITEM item, UINT state, UINT mask);
  void TravelChild(HTREEITEM item, UINT stateIndex);
  void TravelSiblingAndParent(HTREEITEM item, UINT stateIndex);
  void CalcuSelectSubPath(HTREEITEM item, const std::string& prefix);

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnLButtonDown(UINT flags, CPoint point);
  // Space: toggles the selected item; true when the key was taken.
  bool OnKeyDown(UINT key);

private:
  UINT CheckIndex(HTREEITEM item) const { return CTreeCtrl::GetItemState(item, kCheckMask) >> 12; }
  // The user's toggle of one item under the veto.
  void ToggleByUser(HTREEITEM item);
  // The index the path rule uses: 2 for a checked item with children under parent-as-partial.
  UINT PathIndex(HTREEITEM item) const;

  UINT m_uHitFlags = 0;
  CImageList m_imgList;
  CImageList m_imgState;
  std::vector<std::string> m_selPaths;
  bool m_bParentAsPartial = false;
};
