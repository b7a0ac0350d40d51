// CThreeStateTreeCtrl.cpp - check states, their propagation, user toggles and checked paths.
#include "CThreeStateTreeCtrl.h"

#include "WidgetKitBitmaps.h"
#include "ui/MessageBoxService.h"
#include "ui/UiActionArgs.h"

HTREEITEM CThreeStateTreeCtrl::AddItem(std::string_view text, HTREEITEM parent, HTREEITEM after) {
  HTREEITEM item = InsertItem(text, 0, 1, parent, after);
  if (item)
    CTreeCtrl::SetItemState(item, kUnchecked, kCheckMask);
  return item;
}

HTREEITEM CThreeStateTreeCtrl::AddItem(std::string_view text, int image, HTREEITEM parent, HTREEITEM after) {
  HTREEITEM item = InsertItem(text, image, image, parent, after);
  if (item)
    CTreeCtrl::SetItemState(item, kUnchecked, kCheckMask);
  return item;
}

namespace {

// The bitmap from the current module or the host, else WidgetKit's own.
const CUiBitmap* FindBitmap(UINT id) {
  if (const CUiBitmap* b = CUiResources::FindBitmap(id))
    return b;
  return CUiResources::FindBitmap(WidgetKitModuleName(), id);
}

} // namespace

bool CThreeStateTreeCtrl::InitDftListImage(UINT bitmapId) {
  const CUiBitmap* b = FindBitmap(bitmapId);
  m_imgList.DeleteImageList();
  if (!b || !m_imgList.Create(*b, 16, 1, RGB(255, 255, 255)))
    return false;
  SetImageList(&m_imgList, TVSIL_NORMAL);
  return true;
}

bool CThreeStateTreeCtrl::InitDftStateImage(UINT bitmapId) {
  const CUiBitmap* b = FindBitmap(bitmapId);
  m_imgState.DeleteImageList();
  if (!b || !m_imgState.Create(*b, 13, 1, RGB(255, 255, 255)))
    return false;
  SetImageList(&m_imgState, TVSIL_STATE);
  return true;
}

void CThreeStateTreeCtrl::InitTest() {
  InitDftStateImage(IDB_STATE_IMAGES);
  InitDftListImage(IDB_ITEM_IMAGES);
  for (const char* name : {"item1", "item2", "item3"}) {
    HTREEITEM item = AddItem(name);
    AddItem("subItem1", item, TVI_FIRST);
    AddItem("subItem2", item, TVI_FIRST);
  }
}

int CThreeStateTreeCtrl::IsChecked(HTREEITEM item) const { return CheckIndex(item) >= 2 ? 1 : 0; }

int CThreeStateTreeCtrl::SetItemState(HTREEITEM item, UINT state, UINT mask, bool withChildren) {
  const bool set = CTreeCtrl::SetItemState(item, state, mask);
  const UINT index = (state & mask & kCheckMask) >> 12;
  if (set && index >= 1) {
    if (withChildren)
      TravelChild(item, index);
    TravelSiblingAndParent(item, index);
  }
  return set ? 1 : 0;
}

void CThreeStateTreeCtrl::TravelChild(HTREEITEM item, UINT stateIndex) {
  for (HTREEITEM child = GetChildItem(item); child; child = GetNextSiblingItem(child)) {
    if (CheckIndex(child) != 0)
      CTreeCtrl::SetItemState(child, INDEXTOSTATEIMAGEMASK(stateIndex), kCheckMask);
    TravelChild(child, stateIndex);
  }
}

void CThreeStateTreeCtrl::TravelSiblingAndParent(HTREEITEM item, UINT stateIndex) {
  for (HTREEITEM current = item; HTREEITEM parent = GetParentItem(current); current = parent) {
    bool differs = false;
    for (HTREEITEM s = GetNextSiblingItem(current); s && !differs; s = GetNextSiblingItem(s))
      differs = CheckIndex(s) != 0 && CheckIndex(s) != stateIndex;
    for (HTREEITEM s = GetPrevSiblingItem(current); s && !differs; s = GetPrevSiblingItem(s))
      differs = CheckIndex(s) != 0 && CheckIndex(s) != stateIndex;
    if (differs) {
      for (HTREEITEM a = parent; a; a = GetParentItem(a))
        if (CheckIndex(a) != 0)
          CTreeCtrl::SetItemState(a, kPartlyChecked, kCheckMask);
      return;
    }
    if (CheckIndex(parent) != 0)
      CTreeCtrl::SetItemState(parent, INDEXTOSTATEIMAGEMASK(stateIndex), kCheckMask);
  }
}

void CThreeStateTreeCtrl::CheckItem(HTREEITEM item, bool check) {
  SetItemState(item, check ? kChecked : kUnchecked, kCheckMask, true);
}

void CThreeStateTreeCtrl::SelectAll(bool check) {
  for (HTREEITEM item = GetRootItem(); item; item = GetNextSiblingItem(item))
    CheckItem(item, check);
}

int CThreeStateTreeCtrl::OnSetItemState(HTREEITEM, UINT, UINT) { return 1; }

void CThreeStateTreeCtrl::ToggleByUser(HTREEITEM item) {
  const UINT state = CheckIndex(item) == 3 ? kUnchecked : kChecked;
  if (OnSetItemState(item, state, kCheckMask))
    SetItemState(item, state, kCheckMask, true);
}

void CThreeStateTreeCtrl::OnLButtonDown(UINT, CPoint point) {
  HTREEITEM item = HitTest(point, &m_uHitFlags);
  if (item && (m_uHitFlags & TVHT_ONITEMSTATEICON))
    ToggleByUser(item);
}

bool CThreeStateTreeCtrl::OnKeyDown(UINT key) {
  if (key != VK_SPACE)
    return false;
  HTREEITEM item = GetSelectedItem();
  if (item && CheckIndex(item) != 0)
    ToggleByUser(item);
  return true; // taken, with or without a check box
}

LRESULT CThreeStateTreeCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONDOWN)
    OnLButtonDown(static_cast<UINT>(wParam), PointOfLParam(lParam)); // then as usual
  else if (message == WM_KEYDOWN && OnKeyDown(static_cast<UINT>(wParam)))
    return 0;
  return CTreeCtrl::WindowProc(message, wParam, lParam);
}

bool CThreeStateTreeCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == NM_CLICK) {
    // A press on a check box was handled above: the click's default processing is suppressed.
    *result = (m_uHitFlags & TVHT_ONITEMSTATEICON) ? 1 : 0;
    return *result != 0;
  }
  return CTreeCtrl::OnChildNotify(message, wParam, lParam, result);
}

UINT CThreeStateTreeCtrl::PathIndex(HTREEITEM item) const {
  const UINT k = CheckIndex(item);
  return m_bParentAsPartial && k == 3 && ItemHasChildren(item) ? 2 : k;
}

void CThreeStateTreeCtrl::CalcuSelectPath() {
  m_selPaths.clear();
  for (HTREEITEM item = GetRootItem(); item; item = GetNextSiblingItem(item)) {
    const UINT k = PathIndex(item);
    if (k == 3)
      m_selPaths.push_back(GetItemText(item) + "\\");
    else if (k == 2)
      CalcuSelectSubPath(item, GetItemText(item));
  }
}

void CThreeStateTreeCtrl::CalcuSelectSubPath(HTREEITEM item, const std::string& prefix) {
  for (HTREEITEM child = GetChildItem(item); child; child = GetNextSiblingItem(child)) {
    const std::string path = prefix + "\\" + GetItemText(child);
    const UINT k = PathIndex(child);
    if (k == 3)
      m_selPaths.push_back(path);
    else if (k == 2)
      CalcuSelectSubPath(child, path);
  }
}

const std::vector<std::string>* CThreeStateTreeCtrl::GetSelectPath(bool parentAsPartial) {
  m_bParentAsPartial = parentAsPartial;
  CalcuSelectPath();
  return m_selPaths.empty() ? nullptr : &m_selPaths;
}

void CThreeStateTreeCtrl::ShowSelectPath(bool parentAsPartial) {
  const std::vector<std::string>* paths = GetSelectPath(parentAsPartial);
  if (!paths)
    return;
  std::string text;
  for (const std::string& p : *paths)
    text += p + "\r\n";
  AfxMessageBox(text);
}

bool CThreeStateTreeCtrl::DoUserAction(const CUiAction& action, std::string& error) {
  if (action.verb != "check")
    return CTreeCtrl::DoUserAction(action, error);
  const std::string who = "tree " + std::to_string(GetDlgCtrlID());
  std::string path;
  UiArgText(action, 0, path);
  HTREEITEM item = FindPath(path);
  int want = 1;
  if (!item || CheckIndex(item) == 0) {
    error = who + " has no check box at \"" + path + "\"";
    return false;
  }
  if (action.args.size() > 1 && (!UiArgInt(action, 1, want) || (want != 0 && want != 1))) {
    error = "check: state must be 0 or 1";
    return false;
  }
  if (!IsWindowEnabled()) {
    error = who + " is disabled";
    return false;
  }
  // The way to the item is opened so that its check box can be pressed; a press toggles it, and a
  // partly checked item needs two presses to clear.
  for (HTREEITEM p = GetParentItem(item); p; p = GetParentItem(p))
    Expand(p, TVE_EXPAND);
  const UINT target = want ? 3 : 1;
  for (int press = 0; press < 2 && CheckIndex(item) != target; ++press) {
    CRect label;
    GetItemRect(item, &label, true);
    int state = 0, image = 0, labelLeft = 0;
    int level = 0;
    for (HTREEITEM p = GetParentItem(item); p; p = GetParentItem(p))
      ++level;
    ItemColumns(item, level, state, image, labelLeft);
    const UINT before = CheckIndex(item);
    SendMouse(WM_LBUTTONDOWN, CPoint(state + (image - state) / 2, label.top + kItemHeight / 2), MK_LBUTTON);
    if (CheckIndex(item) == before) {
      error = who + ": \"" + path + "\" refused the change";
      return false;
    }
  }
  return true;
}
