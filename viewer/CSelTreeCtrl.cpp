#include "viewer/CSelTreeCtrl.h"

#include "ui/CUiAction.h"
#include "ui/CUiResources.h"
#include "ui/UiActionArgs.h"
#include "ui/UiDefs.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

constexpr int kImage = 13;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kInk = RGB(0, 0, 0);
constexpr COLORREF kGrey = RGB(128, 128, 128);

// Four 13-pixel images on white (transparent): none, not ticked, partly ticked, ticked; as boxes
// or, for the single choice, as round buttons.
CUiBitmap StateBitmap(UINT id, bool round) {
  CUiBitmap b;
  b.id = id;
  b.width = 4 * kImage;
  b.height = kImage;
  b.pixels.assign(static_cast<std::size_t>(b.width * b.height), kWhite);
  auto put = [&](int image, int x, int y, COLORREF c) {
    b.pixels[static_cast<std::size_t>(y * b.width + image * kImage + x)] = c;
  };
  for (int image = 1; image < 4; ++image)
    for (int y = 1; y < kImage - 1; ++y)
      for (int x = 1; x < kImage - 1; ++x) {
        const int dx = x - kImage / 2, dy = y - kImage / 2;
        const int r2 = dx * dx + dy * dy;
        const bool edge = round ? (r2 >= 20 && r2 <= 30) : (x == 1 || y == 1 || x == kImage - 2 || y == kImage - 2);
        const bool inside = round ? r2 < 9 : (x > 3 && y > 3 && x < kImage - 4 && y < kImage - 4);
        if (edge)
          put(image, x, y, kInk);
        else if (inside && image == 2)
          put(image, x, y, kGrey);
        else if (inside && image == 3)
          put(image, x, y, kInk);
      }
  return b;
}

void CreateStateImages(CImageList& list, UINT id, bool round) {
  if (!CUiResources::FindBitmap(VESK_MODULE_NAME, id))
    CUiResources::RegisterBitmap(VESK_MODULE_NAME, StateBitmap(id, round));
  if (const CUiBitmap* b = CUiResources::FindBitmap(VESK_MODULE_NAME, id))
    list.Create(*b, kImage, 0, kWhite);
}

} // namespace

CSelTreeCtrl::CSelTreeCtrl() = default;
CSelTreeCtrl::~CSelTreeCtrl() = default;

int CSelTreeCtrl::KeyOfText(std::string_view text) {
  if (text == kGroundText)
    return kGroundKey;
  return std::atoi(std::string(text).c_str());
}

void CSelTreeCtrl::PreSubclassWindow() {
  CTreeCtrl::PreSubclassWindow();
  if (!m_tickImages.GetSafeHandle())
    CreateStateImages(m_tickImages, kTickImages, false);
  if (!m_choiceImages.GetSafeHandle())
    CreateStateImages(m_choiceImages, kChoiceImages, true);
  UpdateStateImages();
}

void CSelTreeCtrl::UpdateStateImages() {
  SetImageList(m_singleChoice ? &m_choiceImages : &m_tickImages, TVSIL_STATE);
}

void CSelTreeCtrl::SetSingleChoice(bool single) {
  m_singleChoice = single;
  UpdateStateImages();
}

void CSelTreeCtrl::Remember(int key, bool ticked) {
  for (SKeyState& s : m_states)
    if (s.key == key) {
      s.ticked = ticked;
      return;
    }
  m_states.push_back({key, ticked});
}

bool CSelTreeCtrl::IsRemembered(int key) const {
  return std::any_of(m_states.begin(), m_states.end(), [key](const SKeyState& s) { return s.key == key; });
}

HTREEITEM CSelTreeCtrl::InsertKeyItem(std::string_view text, HTREEITEM parent, int stateImage) {
  HTREEITEM item = InsertItem(text, 0, 1, parent, TVI_FIRST);
  if (!item)
    return nullptr;
  SetItemState(item, INDEXTOSTATEIMAGEMASK(static_cast<UINT>(stateImage)), TVIS_STATEIMAGEMASK);
  Remember(KeyOfText(text), stateImage == 3);
  return item;
}

void CSelTreeCtrl::Clear() {
  m_states.clear();
  m_currentKey = 1;
  DeleteAllItems();
}

int CSelTreeCtrl::GetStateImage(HTREEITEM item) const {
  return static_cast<int>((GetItemState(item, TVIS_STATEIMAGEMASK) & TVIS_STATEIMAGEMASK) >> 12);
}

bool CSelTreeCtrl::IsKeyTicked(int key) const {
  if (m_singleChoice)
    return key == m_currentKey;
  for (const SKeyState& s : m_states)
    if (s.key == key)
      return s.ticked;
  return false;
}

void CSelTreeCtrl::RememberStates() {
  if (m_singleChoice) {
    for (HTREEITEM item = GetRootItem(); item; item = GetNextSiblingItem(item))
      if (GetStateImage(item) == 3) {
        m_currentKey = KeyOfText(GetItemText(item));
        return;
      }
    return;
  }
  for (HTREEITEM item = GetRootItem(); item; item = GetNextSiblingItem(item))
    Remember(KeyOfText(GetItemText(item)), GetStateImage(item) == 3);
}

void CSelTreeCtrl::PropagateDown(HTREEITEM item, int state) {
  for (HTREEITEM child = GetChildItem(item); child; child = GetNextSiblingItem(child)) {
    SetItemState(child, INDEXTOSTATEIMAGEMASK(static_cast<UINT>(state)), TVIS_STATEIMAGEMASK);
    PropagateDown(child, state);
  }
}

void CSelTreeCtrl::PropagateUp(HTREEITEM item) {
  for (HTREEITEM parent = GetParentItem(item); parent; parent = GetParentItem(parent)) {
    int common = -1;
    for (HTREEITEM child = GetChildItem(parent); child; child = GetNextSiblingItem(child)) {
      const int s = GetStateImage(child);
      common = common < 0 ? s : (common == s ? s : 2);
    }
    if (common >= 0)
      SetItemState(parent, INDEXTOSTATEIMAGEMASK(static_cast<UINT>(common)), TVIS_STATEIMAGEMASK);
  }
}

void CSelTreeCtrl::SetStateImage(HTREEITEM item, int state, bool propagate) {
  if (!item)
    return;
  if (m_singleChoice) {
    for (HTREEITEM top = GetRootItem(); top; top = GetNextSiblingItem(top)) {
      SetItemState(top, INDEXTOSTATEIMAGEMASK(1), TVIS_STATEIMAGEMASK);
      if (propagate)
        PropagateDown(top, 1);
    }
    state = 3;
  }
  SetItemState(item, INDEXTOSTATEIMAGEMASK(static_cast<UINT>(state)), TVIS_STATEIMAGEMASK);
  if (propagate && (state == 1 || state == 3)) {
    PropagateDown(item, state);
    PropagateUp(item);
  }
}

void CSelTreeCtrl::ToggleItem(HTREEITEM item) {
  SetStateImage(item, GetStateImage(item) == 3 ? 1 : 3, true);
}

void CSelTreeCtrl::AdjustGroundItem() {
  HTREEITEM one = nullptr;
  HTREEITEM ground = nullptr;
  for (HTREEITEM item = GetRootItem(); item; item = GetNextSiblingItem(item)) {
    const int key = KeyOfText(GetItemText(item));
    if (key == 1 && !one)
      one = item;
    else if (key == kGroundKey && !ground)
      ground = item;
  }
  if (!one)
    return;
  if (m_singleChoice) {
    if (ground)
      DeleteItem(ground);
    return;
  }
  if (ground)
    return;
  // A ground item never seen before follows the site plan's tick.
  const bool ticked = IsRemembered(kGroundKey) ? IsKeyTicked(kGroundKey) : IsKeyTicked(0);
  Remember(kGroundKey, ticked);
  HTREEITEM item = InsertItem(kGroundText, 0, 1, TVI_ROOT, one);
  SetItemState(item, INDEXTOSTATEIMAGEMASK(ticked ? 3 : 1), TVIS_STATEIMAGEMASK);
}

void CSelTreeCtrl::RestoreStates() {
  AdjustGroundItem();
  if (m_singleChoice) {
    for (HTREEITEM item = GetRootItem(); item; item = GetNextSiblingItem(item))
      if (IsKeyTicked(KeyOfText(GetItemText(item)))) {
        SetStateImage(item, 3, true);
        return;
      }
    return;
  }
  for (HTREEITEM item = GetRootItem(); item; item = GetNextSiblingItem(item))
    SetStateImage(item, IsKeyTicked(KeyOfText(GetItemText(item))) ? 3 : 1, true);
}

LRESULT CSelTreeCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONDOWN) {
    UINT where = 0;
    HTREEITEM item = HitTest(PointOfLParam(lParam), &where);
    if (item && (where & TVHT_ONITEMSTATEICON)) {
      ToggleItem(item);
      SetFocus();
      SelectItem(item);
      NMHDR hdr;
      hdr.code = NM_CLICK;
      NotifyParent(hdr);
      return 0;
    }
  }
  if (message == WM_KEYDOWN && wParam == VK_SPACE) {
    HTREEITEM item = GetSelectedItem();
    if (item && GetStateImage(item) != 0)
      ToggleItem(item);
    return 0;
  }
  return CTreeCtrl::WindowProc(message, wParam, lParam);
}

bool CSelTreeCtrl::DoUserAction(const CUiAction& action, std::string& error) {
  if (action.verb != "check")
    return CTreeCtrl::DoUserAction(action, error);
  std::string path;
  UiArgText(action, 0, path);
  HTREEITEM item = FindPath(path);
  if (!item || GetStateImage(item) == 0) {
    error = "tree " + std::to_string(GetDlgCtrlID()) + " has no item with a box \"" + path + "\"";
    return false;
  }
  if (!IsWindowEnabled()) {
    error = "tree " + std::to_string(GetDlgCtrlID()) + " is disabled";
    return false;
  }
  int want = 1;
  if (action.args.size() > 1 && !UiArgInt(action, 1, want)) {
    error = "check: state must be 0 or 1";
    return false;
  }
  if ((GetStateImage(item) == 3) != (want != 0))
    ToggleItem(item);
  SelectItem(item);
  NMHDR hdr;
  hdr.code = NM_CLICK;
  NotifyParent(hdr);
  return true;
}
