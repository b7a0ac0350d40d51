// CMultiSelTree.cpp - selection state, the notification protocol, clicks, band, keys, collapsing.
#include "simulation/CMultiSelTree.h"

#include "ui/InputMessages.h"
#include "ui/KeyState.h"
#include "ui/MessageLoop.h"
#include "ui/SystemMetrics.h"

#include <algorithm>
#include <cstdlib>

// Gives a tree control, which by itself has one selected item, a selection of many. The selection
// lives in the TVIS_SELECTED bit of the items, while the base control's own selected item serves
// as the caret that carries the focus. Most changes go through SetItemState, which asks the two
// Can... methods, notifies the parent and moves the caret without losing other selections.
// WindowProc brackets each mouse press and key with ClearFlags and EndChg, so the parent gets at
// most one WM_TREESEL_CHANGED per action. Clicks and the selection band run message loops of their
// own until the button is released or the capture is lost.
const CRuntimeClass CMultiSelTree::classCMultiSelTree = {"CMultiSelTree", 0xFFFF, nullptr, &CWnd::classCWnd};

namespace {

constexpr UINT kBandTimer = 1;
constexpr UINT kBandElapse = 75; // ms
constexpr UINT kCollapseAlone = 0x8000;

bool Listed(const std::vector<HTREEITEM>& list, HTREEITEM h) { return std::find(list.begin(), list.end(), h) != list.end(); }

bool BeyondDrag(CPoint from, CPoint to) {
  // Exceeding the system's drag distance along one axis is enough.
  return std::abs(to.x - from.x) > GetSystemMetrics(SM_CXDRAG) || std::abs(to.y - from.y) > GetSystemMetrics(SM_CYDRAG);
}

} // namespace

CMultiSelTree::CMultiSelTree() = default;
CMultiSelTree::~CMultiSelTree() = default;

// An answer of 0 makes SetItemState refuse the selection. With nothing selected yet the first
// argument is null, which IsSiblingItems accepts.
int CMultiSelTree::CanSelectedAtOneTime(HTREEITEM hFirstSelected, HTREEITEM hItem) {
  return m_bOnlySelectSibling ? IsSiblingItems(hFirstSelected, hItem) : 1;
}

int CMultiSelTree::CanDeselectItem(HTREEITEM hItem) {
  (void)hItem;
  return 1;
}

// ---- queries

UINT CMultiSelTree::GetItemState(HTREEITEM hItem, UINT nMask) const {
  // The focus bit of the base control is dropped and derived from the caret instead, so one item
  // at most reports it.
  UINT state = CTreeCtrl::GetItemState(hItem, nMask) & ~TVIS_FOCUSED;
  if ((nMask & TVIS_FOCUSED) && hItem && hItem == GetSelectedItem())
    state |= TVIS_FOCUSED;
  return state;
}

// Returns exactly 1 or 0: SelectAllIgnore and SelectChildren compare the answer with such a
// number.
int CMultiSelTree::IsSelected(HTREEITEM hItem) const {
  return hItem && (CTreeCtrl::GetItemState(hItem, TVIS_SELECTED) & TVIS_SELECTED) ? 1 : 0;
}

// Follows the control's chain of visible items, so a selected item outside that chain is not
// found. The count, the list and the change test all rest on this walk.
HTREEITEM CMultiSelTree::GetFirstSelectedItem() const {
  for (HTREEITEM h = GetFirstVisibleItem(); h; h = GetNextVisibleItem(h))
    if (IsSelected(h))
      return h;
  return nullptr;
}

HTREEITEM CMultiSelTree::GetNextSelectedItem(HTREEITEM hItem) const {
  for (HTREEITEM h = GetNextVisibleItem(hItem); h; h = GetNextVisibleItem(h))
    if (IsSelected(h))
      return h;
  return nullptr;
}

UINT CMultiSelTree::GetSelectedCount() const {
  UINT n = 0;
  for (HTREEITEM h = GetFirstSelectedItem(); h; h = GetNextSelectedItem(h))
    ++n;
  return n;
}

void CMultiSelTree::GetSelectedList(std::vector<HTREEITEM>& list) const {
  list.clear();
  for (HTREEITEM h = GetFirstSelectedItem(); h; h = GetNextSelectedItem(h))
    list.push_back(h);
}

// A null item or the same item twice counts as siblings, so a first selection is accepted. Items
// without a parent are compared along the root chain and are siblings of one another.
int CMultiSelTree::IsSiblingItems(HTREEITEM a, HTREEITEM b) const {
  if (!a || !b || a == b)
    return 1;
  const HTREEITEM parent = GetParentItem(a);
  for (HTREEITEM c = parent ? GetChildItem(parent) : GetRootItem(); c; c = GetNextSiblingItem(c))
    if (c == b)
      return 1;
  return 0;
}

// ---- settings

int CMultiSelTree::SetMultiSelect(int bMultiSelect) {
  const int old = m_bMultiSelect;
  m_bMultiSelect = bMultiSelect;
  if (!bMultiSelect) {
    const HTREEITEM caret = GetSelectedItem();
    // The caret item survives the switch to single selection only if it was selected itself;
    // otherwise nothing stays selected.
    const bool keep = caret && IsSelected(caret);
    // Clears the bits through the base class, so neither the Can... methods nor the parent are
    // asked.
    for (HTREEITEM h = GetFirstVisibleItem(); h; h = GetNextVisibleItem(h))
      if (!(keep && h == caret) && IsSelected(h))
        CTreeCtrl::SetItemState(h, 0, TVIS_SELECTED);
    if (keep)
      CTreeCtrl::SelectItem(caret);
  }
  return old;
}

// Affects later selections only; items already selected together stay so.
int CMultiSelTree::SetOnlySelectSibling(int bOnly) {
  const int old = m_bOnlySelectSibling;
  m_bOnlySelectSibling = bOnly;
  return old;
}

int CMultiSelTree::SetBandingHit(int bLabelOnly) {
  const int old = m_bBandingHit;
  m_bBandingHit = bLabelOnly;
  return old;
}

// ---- selection changes

LRESULT CMultiSelTree::_SendNotify(NMHDR* hdr) {
  hdr->hwndFrom = this;
  hdr->idFrom = GetDlgCtrlID();
  CWnd* parent = GetParent();
  if (!parent)
    return 0;
  // The flag lets OnChildNotify tell these notices from the control's own. It is saved and
  // restored because the parent may change the selection while handling one, which nests the
  // calls.
  const int old = m_bEmulatedNotify;
  m_bEmulatedNotify = 1;
  const LRESULT answer = parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(hdr));
  m_bEmulatedNotify = old;
  // A nonzero answer to TVN_SELCHANGING is a veto. Without a parent the answer is 0, which is
  // consent.
  return answer;
}

// Translates the focus bit into caret moves and repairs the selection that the base control
// changes on the way. Example: caret A is selected and B is to get focus and selection. The caret
// is taken off A, A's bit is set again, the caret moves to B and thereby selects it, and the mask
// is empty, so the call ends with both selected.
int CMultiSelTree::SetItemState(HTREEITEM hItem, UINT nState, UINT nMask) {
  if (!hItem)
    return 0;
  if (!m_bMultiSelect)
    return CTreeCtrl::SetItemState(hItem, nState, nMask) ? 1 : 0;
  // Both questions come before any change, so a refusal here leaves caret and selection untouched.
  if (nMask & TVIS_SELECTED) {
    if (nState & TVIS_SELECTED) {
      if (!CanSelectedAtOneTime(GetFirstSelectedItem(), hItem))
        return 0;
    } else if (!CanDeselectItem(hItem)) {
      return 0;
    }
  }
  // Set even if the parent vetoes later; IsChged also compares the lists, so the flag alone
  // reports no change.
  m_bSelChanged = 1;

  // These states have to be taken before the caret moves, because SelectItem changes both the
  // caret and the selected bits.
  const HTREEITEM caret = GetSelectedItem();
  const bool isCaret = hItem == caret;
  const bool caretSelected = caret && IsSelected(caret);
  const bool itemSelected = IsSelected(hItem) != 0;
  // The focus bit is not passed on to the base class; the caret moves below stand for it.
  UINT state = nState & ~TVIS_FOCUSED;
  UINT mask = nMask & ~TVIS_FOCUSED;

  if (nMask & TVIS_FOCUSED) {
    if (nState & TVIS_FOCUSED) {
      if (!isCaret && caretSelected) {
        // A selected item keeps its selection when the focus leaves it.
        CTreeCtrl::SelectItem(nullptr);
        CTreeCtrl::SetItemState(caret, TVIS_SELECTED, TVIS_SELECTED);
        RedrawWindow(nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
      }
      if (!CTreeCtrl::SelectItem(hItem))
        return 0;
      if (mask & TVIS_SELECTED) {
        // The exception is an unselected item that already is the caret: selecting it again moves
        // nothing, so its bit still has to be set below.
        if ((state & TVIS_SELECTED) && !(isCaret && !itemSelected))
          mask &= ~TVIS_SELECTED; // moving the caret selected the item
      } else if (!itemSelected) {
        mask |= TVIS_SELECTED; // giving the focus never selects
        state &= ~TVIS_SELECTED;
      }
    } else if (isCaret) {
      CTreeCtrl::SelectItem(nullptr);
      // Taking the caret away also cleared the item's selection, so it is put back.
      if (itemSelected)
        CTreeCtrl::SetItemState(hItem, TVIS_SELECTED, TVIS_SELECTED);
      if ((mask & TVIS_SELECTED) && (state & TVIS_SELECTED))
        mask &= ~TVIS_SELECTED;
    }
  }
  if (!mask)
    return 1;
  if (mask & TVIS_SELECTED) {
    NMTREEVIEW nm;
    if (state & TVIS_SELECTED)
      nm.itemNew = hItem;
    else
      nm.itemOld = hItem;
    nm.hdr.code = TVN_SELCHANGING;
    // A veto stops the selection change, but a caret move made above remains.
    if (_SendNotify(&nm.hdr) != 0)
      return 0;
    CTreeCtrl::SetItemState(hItem, state, TVIS_SELECTED);
    nm.hdr.code = TVN_SELCHANGED;
    _SendNotify(&nm.hdr);
    mask &= ~TVIS_SELECTED;
  }
  // Bits other than focus and selection are passed on without a notice.
  if (mask)
    return CTreeCtrl::SetItemState(hItem, state, mask) ? 1 : 0;
  return 1;
}

// Goes straight to the base control, past the Can... methods and the notices made in SetItemState.
int CMultiSelTree::SelectItem(HTREEITEM hItem) { return CTreeCtrl::SelectItem(hItem) ? 1 : 0; }

int CMultiSelTree::FocusItem(HTREEITEM hItem) {
  // Gives the focus without selecting the item. A null item takes the focus away from the present
  // caret, and without a caret the answer is 0.
  if (hItem)
    return SetItemState(hItem, TVIS_FOCUSED, TVIS_FOCUSED);
  const HTREEITEM caret = GetSelectedItem();
  return caret ? SetItemState(caret, 0, TVIS_FOCUSED) : 0;
}

void CMultiSelTree::SelectItems(const std::vector<HTREEITEM>& list) {
  if (list.empty())
    return;
  for (HTREEITEM h : list)
    AddSelectItem(h);
  // Comes after the loop so that the last item of the list ends up as the caret.
  FocusItem(list.back());
}

void CMultiSelTree::SelectAll(int bSelect) { SelectAllIgnore(bSelect, nullptr); }

void CMultiSelTree::SelectAllIgnore(int bSelect, HTREEITEM hIgnore) {
  // Works on a list taken beforehand, so changes made along the way do not disturb the walk.
  const std::vector<HTREEITEM> shown = GetVisibleItems();
  // Items already in the wanted state are skipped, which saves the parent a pair of notices for
  // each.
  for (HTREEITEM h : shown)
    if (h != hIgnore && IsSelected(h) != (bSelect ? 1 : 0))
      SetItemState(h, bSelect ? TVIS_SELECTED : 0, TVIS_SELECTED);
}

// The ends may come in either order. With A to E shown, hFirst = D and hLast = B, the walk opens
// the range at B, sets D as its closing end and selects B, C and D; with bOnly it deselects A and
// E. If just one end is shown, the range runs on to the last shown item.
void CMultiSelTree::SelectRange(HTREEITEM hFirst, HTREEITEM hLast, int bOnly) {
  const std::vector<HTREEITEM> shown = GetVisibleItems();
  int phase = 0; // 0 before the range, 1 inside it, 2 after it
  HTREEITEM closing = nullptr;
  for (HTREEITEM h : shown) {
    if (phase == 0 && (h == hFirst || h == hLast)) {
      phase = 1;
      closing = h == hFirst ? hLast : hFirst;
      if (!IsSelected(h))
        SetItemState(h, TVIS_SELECTED, TVIS_SELECTED);
      // Both ends are the same item, so the range closes where it opened.
      if (h == closing)
        phase = 2;
      continue;
    }
    if (phase == 1) {
      if (!IsSelected(h))
        SetItemState(h, TVIS_SELECTED, TVIS_SELECTED);
      if (h == closing)
        phase = 2;
      continue;
    }
    if (bOnly && IsSelected(h))
      SetItemState(h, 0, TVIS_SELECTED);
  }
}

// Tells whether the caret is among the items visited, which OnCollapsing needs to know. hParent
// itself is neither changed nor tested.
int CMultiSelTree::SelectChildren(HTREEITEM hParent, int bSelect, int bRecurse) {
  int caretSeen = 0;
  for (HTREEITEM c = GetChildItem(hParent); c; c = GetNextSiblingItem(c)) {
    if (IsSelected(c) != (bSelect ? 1 : 0))
      SetItemState(c, bSelect ? TVIS_SELECTED : 0, TVIS_SELECTED);
    if (c == GetSelectedItem())
      caretSeen = 1;
    // Descends into expanded items only. The answers are combined, so a caret found at any depth
    // reaches the top call.
    if (bRecurse && (CTreeCtrl::GetItemState(c, TVIS_EXPANDED) & TVIS_EXPANDED))
      caretSeen |= SelectChildren(c, bSelect, bRecurse);
  }
  return caretSeen;
}

// ---- the change bracket

void CMultiSelTree::ClearFlags() {
  m_bSelChanged = 0;
  // The snapshot against which IsChged compares once the action is over.
  GetSelectedList(m_listSelected);
}

// The flag is a quick way out; the lists decide. An item deselected and selected again within one
// action therefore counts as no change.
int CMultiSelTree::IsChged() const {
  if (!m_bSelChanged)
    return 0;
  std::vector<HTREEITEM> now;
  GetSelectedList(now);
  if (now.size() != m_listSelected.size())
    return 1;
  if (now.empty())
    return 0;
  // Equal sizes and no duplicates make this one-way test enough: if every present item was in the
  // old list, the two sets are equal.
  for (HTREEITEM h : now)
    if (!Listed(m_listSelected, h))
      return 1;
  return 0;
}

void CMultiSelTree::EndChg() {
  if (!IsChged())
    return;
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_TREESEL_CHANGED, 0, 0);
  SetFocus();
}

// ---- messages

LRESULT CMultiSelTree::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_LBUTTONDOWN:
  case WM_RBUTTONDOWN:
    ClearFlags();
    // In multi-select mode the click and band loops run inside this call, so EndChg sees the
    // selection as it is after they end.
    OnButtonDown(message == WM_LBUTTONDOWN, static_cast<UINT>(wParam), PointOfLParam(lParam), message, lParam);
    EndChg();
    return 0;
  case WM_KEYDOWN:
    ClearFlags();
    _OnKeyDown(static_cast<UINT>(wParam), lParam);
    EndChg();
    return 0;
  case WM_SETFOCUS:
  case WM_KILLFOCUS: {
    // The default handling goes first, so the items are repainted with the focus state already
    // changed.
    const LRESULT r = DefaultProc(message, wParam, lParam);
    if (m_bMultiSelect)
      InvalidateSelected();
    return r;
  }
  default:
    return DefaultProc(message, wParam, lParam);
  }
}

bool CMultiSelTree::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_NOTIFY && lParam) {
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    // Without the test for emulated notices, those sent by SetItemState would be taken for moves
    // made by the control.
    if (hdr->hwndFrom == this && hdr->code == TVN_SELCHANGED && !m_bEmulatedNotify)
      m_bSelChanged = 1; // the control moved its caret (and its selection) itself
    if (hdr->hwndFrom == this && hdr->code == TVN_ITEMEXPANDING) {
      const auto* nm = reinterpret_cast<const NMTREEVIEW*>(lParam);
      // TVE_TOGGLE contains both the collapse and the expand bit, so the expand bit has to be
      // absent for a collapse.
      if (m_bMultiSelect && ((nm->action & TVE_COLLAPSE) || nm->action == kCollapseAlone) && !(nm->action & TVE_EXPAND))
        OnCollapsing(nm->itemNew);
      *result = 0;
      return false; // the parent still hears of it
    }
  }
  return CTreeCtrl::OnChildNotify(message, wParam, lParam, result);
}

void CMultiSelTree::OnCollapsing(HTREEITEM hItem) {
  if (!hItem)
    return;
  // The notice arrives before the item collapses, so its descendants can still be reached and
  // deselected instead of staying selected out of sight.
  const int caretInside = SelectChildren(hItem, 0, 1);
  // The control moves a caret inside a collapsing branch to the parent and selects it. Removing
  // the caret first keeps an unselected parent unselected.
  if (caretInside && !IsSelected(hItem))
    CTreeCtrl::SelectItem(nullptr);
}

void CMultiSelTree::InvalidateSelected() {
  for (HTREEITEM h = GetFirstSelectedItem(); h; h = GetNextSelectedItem(h)) {
    CRect r;
    if (GetItemRect(h, &r, true))
      InvalidateRect(&r, true);
  }
}

void CMultiSelTree::SendItemNotify(UINT code, HTREEITEM hItem, CPoint ptDrag) {
  NMTREEVIEW nm;
  nm.hdr.code = code;
  nm.itemNew = hItem;
  nm.ptDrag = ptDrag;
  _SendNotify(&nm.hdr);
}

// Decides by the spot hit: expand buttons and check boxes keep the control's own behaviour, empty
// space starts a band, and an icon or label goes through DoPreSelection at the press and DoAction
// until the release.
void CMultiSelTree::OnButtonDown(bool bLeft, UINT nFlags, CPoint point, UINT message, LPARAM lParam) {
  if (!m_bMultiSelect) {
    DefaultProc(message, nFlags, lParam);
    return;
  }
  UINT where = 0;
  const HTREEITEM hItem = HitTest(point, &where);
  if (hItem && (where & TVHT_ONITEMBUTTON)) {
    DefaultProc(message, nFlags, lParam);
    return;
  }
  if (hItem && bLeft && (where & TVHT_ONITEMSTATEICON) && (GetStyle() & TVS_CHECKBOXES)) {
    DefaultProc(message, nFlags, lParam);
    return;
  }
  if (!hItem || (where & (TVHT_ONITEMINDENT | TVHT_ONITEMRIGHT | TVHT_NOWHERE))) {
    DoBanding(bLeft, nFlags, point);
    return;
  }
  DoPreSelection(hItem, bLeft, nFlags);
  DoAction(hItem, bLeft, nFlags, point);
}

void CMultiSelTree::DoPreSelection(HTREEITEM hItem, bool bLeft, UINT nFlags) {
  // Uses the key flags delivered with the press; DoAction gets the same ones, so both halves of a
  // click agree even if a key is released in between.
  const bool shift = (nFlags & MK_SHIFT) != 0;
  const bool ctrl = (nFlags & MK_CONTROL) != 0;
  if (bLeft) {
    if (shift) {
      // The anchor stays over successive shift clicks, so each of them spans the range from the
      // same starting item.
      if (!m_hSelectAnchor)
        m_hSelectAnchor = GetSelectedItem();
      // With Ctrl held as well, items outside the range keep their selection.
      SelectRange(m_hSelectAnchor, hItem, !ctrl);
      SetItemState(hItem, TVIS_FOCUSED, TVIS_FOCUSED);
    } else if (ctrl) {
      m_hSelectAnchor = nullptr; // toggled at button up
    } else {
      // Pressing on a selected item leaves the others selected, so that a drag can take them all
      // along. DoAction reduces the selection to this item if the press turns out to be a click.
      if (!IsSelected(hItem))
        SelectAllIgnore(0, hItem);
      SetItemState(hItem, TVIS_FOCUSED | TVIS_SELECTED, TVIS_FOCUSED | TVIS_SELECTED);
      m_hSelectAnchor = nullptr;
    }
    return;
  }
  if (shift)
    return;
  if (ctrl) {
    m_hSelectAnchor = hItem;
    return;
  }
  // A right press inside the selection keeps it whole; outside it, the item under the pointer
  // becomes the selection.
  if (!IsSelected(hItem)) {
    SelectAllIgnore(0, hItem);
    SetItemState(hItem, TVIS_FOCUSED | TVIS_SELECTED, TVIS_FOCUSED | TVIS_SELECTED);
  }
}

void CMultiSelTree::DoAction(HTREEITEM hItem, bool bLeft, UINT nFlags, CPoint point) {
  SetCapture();
  bool click = false;
  bool drag = false;
  MSG msg;
  // Ends without click or drag when another window takes the capture; the selection then stays as
  // DoPreSelection left it.
  while (GetCapture() == this && TakeNextPostedMessage(&msg)) {
    if (msg.hwnd == this && msg.message == WM_MOUSEMOVE && BeyondDrag(point, PointOfLParam(msg.lParam))) {
      drag = true;
      break;
    }
    if (msg.hwnd == this && (msg.message == WM_LBUTTONUP || msg.message == WM_RBUTTONUP)) {
      click = true;
      break;
    }
    DispatchLoopMessage(msg);
  }
  if (GetCapture() == this)
    ReleaseCapture();
  if (click) {
    if (bLeft && !(nFlags & MK_SHIFT)) {
      if (nFlags & MK_CONTROL) {
        // Toggles: the mask covers the selected bit in both cases, while the state holds it only
        // if the item was not selected.
        SetItemState(hItem, TVIS_FOCUSED | (IsSelected(hItem) ? 0 : TVIS_SELECTED), TVIS_FOCUSED | TVIS_SELECTED);
      } else {
        SelectAllIgnore(0, hItem);
        SetItemState(hItem, TVIS_FOCUSED | TVIS_SELECTED, TVIS_FOCUSED | TVIS_SELECTED);
      }
    }
    if (GetFocus() != this)
      SetFocus();
    SendItemNotify(bLeft ? NM_CLICK : NM_RCLICK, hItem);
  } else if (drag) {
    // Makes sure the dragged item belongs to the selection, for example after a Ctrl press, which
    // selects nothing by itself.
    SetItemState(hItem, TVIS_FOCUSED | TVIS_SELECTED, TVIS_FOCUSED | TVIS_SELECTED);
    if (!(GetStyle() & TVS_DISABLEDRAGDROP))
      SendItemNotify(bLeft ? TVN_BEGINDRAG : TVN_BEGINRDRAG, hItem, point);
  }
}

void CMultiSelTree::DrawBand(const CRect& rect) {
  // An empty band is not drawn, so the first erasing in DoBanding leaves no mark.
  if (rect.Width() > 0 || rect.Height() > 0)
    m_bandDC.DrawFocusRect(rect); // exclusive-or: a second drawing erases it
}

void CMultiSelTree::DoBanding(bool bLeft, UINT nFlags, CPoint point) {
  const bool keep = (nFlags & (MK_SHIFT | MK_CONTROL)) != 0;
  SetFocus();
  SetCapture();
  std::vector<HTREEITEM> list;
  // The selection to preserve. It stays empty for a plain band, which replaces the old selection.
  if (keep)
    GetSelectedList(list);
  SetTimer(kBandTimer, kBandElapse);
  int itemHeight = 0;
  CRect row;
  if (GetRootItem() && GetItemRect(GetRootItem(), &row, false))
    itemHeight = row.Height();
  // The anchor is kept in content coordinates so that it moves with the items; the vertical
  // position counts rows. A press at y = 30, scrolled by 5 rows of 16, is stored as 110; after
  // scrolling to row 7 it lies at 110 - 112 = -2.
  const CPoint anchor(point.x + GetScrollPos(SB_HORZ), point.y + GetScrollPos(SB_VERT) * itemHeight);

  bool started = false;
  CRect band;
  MSG msg;
  MSG ending;
  bool ended = false;
  while (GetCapture() == this && TakeNextPostedMessage(&msg)) {
    if (msg.hwnd == this && (msg.message == WM_LBUTTONUP || msg.message == WM_RBUTTONUP)) {
      // Held back and dispatched at the very end, when timer, capture and band are already gone.
      ending = msg;
      ended = true;
      break;
    }
    if (msg.hwnd == this && msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
      // Escape clears everything, including a selection that Shift or Ctrl had preserved.
      SelectAll(0);
      break;
    }
    if (msg.hwnd == this && msg.message == WM_TIMER) {
      CPoint cursor;
      // The position is asked for because a timer message carries none.
      GetCursorPos(&cursor);
      ScreenToClient(&cursor);
      CRect client;
      GetClientRect(&client);
      if (client.PtInRect(cursor.x, cursor.y)) {
        DispatchLoopMessage(msg);
        continue;
      }
      msg.message = WM_MOUSEMOVE; // the band keeps scrolling while the pointer stays outside
      msg.lParam = MAKELPARAM(cursor.x, cursor.y);
    }
    if (msg.hwnd == this && msg.message == WM_MOUSEMOVE) {
      const CPoint p = PointOfLParam(msg.lParam);
      if (!started) {
        // Small movements do not start a band, so a slightly shaky click still counts as a click.
        if (!BeyondDrag(point, p))
          continue;
        started = true;
        if (!keep) {
          SelectAll(0);
          UpdateWindow();
        }
        band = CRect();
      }
      // The old band is erased before any scrolling; scrolled pixels would no longer match the
      // second drawing.
      DrawBand(band);
      CRect client;
      GetClientRect(&client);
      if (p.y < client.top)
        SendMessage(WM_VSCROLL, SB_LINEUP, 0);
      else if (p.y >= client.bottom)
        SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
      if (p.x < client.left)
        SendMessage(WM_HSCROLL, SB_LINELEFT, 0);
      else if (p.x >= client.right)
        SendMessage(WM_HSCROLL, SB_LINERIGHT, 0);
      // Brings the anchor back to window coordinates with the scroll positions as they are now.
      const CPoint from(anchor.x - GetScrollPos(SB_HORZ), anchor.y - GetScrollPos(SB_VERT) * itemHeight);
      band = CRect(std::min(from.x, p.x), std::min(from.y, p.y), std::max(from.x, p.x), std::max(from.y, p.y));
      UpdateSelectionForRect(band, nFlags, list);
      DrawBand(band);
      continue;
    }
    DispatchLoopMessage(msg);
  }
  KillTimer(kBandTimer);
  if (GetCapture() == this)
    ReleaseCapture();
  if (started)
    DrawBand(band);
  else if (!keep)
    SelectAll(0); // a click on empty space clears the selection
  NMHDR hdr;
  hdr.code = bLeft ? NM_CLICK : NM_RCLICK;
  _SendNotify(&hdr);
  if (ended)
    DispatchLoopMessage(ending);
}

// Works from `list`, the selection before the band. Items inside are added, or with Ctrl removed
// if they were listed; items outside return to their listed state. If A was selected and a Ctrl
// band covers A and B, A is deselected and B selected, and both revert when the band shrinks away.
void CMultiSelTree::UpdateSelectionForRect(const CRect& rect, UINT nFlags, std::vector<HTREEITEM>& list) {
  const std::vector<HTREEITEM> shown = GetVisibleItems();
  for (HTREEITEM h : shown) {
    CRect r;
    if (!GetItemRect(h, &r, m_bBandingHit != 0))
      continue;
    // The comparisons are strict, so a band that merely touches an item's edge does not count.
    const bool inside = r.left < rect.right && rect.left < r.right && r.top < rect.bottom && rect.top < r.bottom;
    const bool selected = IsSelected(h) != 0;
    const bool listed = Listed(list, h);
    if (inside) {
      if (!selected && !listed)
        SetItemState(h, TVIS_SELECTED, TVIS_SELECTED);
      else if ((nFlags & MK_CONTROL) && listed)
        SetItemState(h, 0, TVIS_SELECTED);
      else if ((nFlags & MK_SHIFT) && listed)
        std::erase(list, h); // now part of the band: deselected when the band leaves it
    } else if (selected != listed) {
      SetItemState(h, listed ? TVIS_SELECTED : 0, TVIS_SELECTED);
    }
  }
  Invalidate();
}

void CMultiSelTree::_OnKeyDown(UINT nChar, LPARAM lParam) {
  if (!m_bMultiSelect) {
    DefaultProc(WM_KEYDOWN, nChar, lParam);
    return;
  }
  const bool ctrl = GetKeyState(VK_CONTROL) < 0;
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const bool arrow = nChar == VK_UP || nChar == VK_DOWN;
  // Remembered before the default handling, which may move the caret.
  const HTREEITEM oldCaret = GetSelectedItem();
  if (arrow) {
    // The first arrow with Shift or Ctrl fixes the anchor, and further ones extend from it. An
    // arrow without them drops it again.
    if (!m_hSelectAnchor)
      m_hSelectAnchor = oldCaret;
    if (!ctrl && !shift) {
      m_hSelectAnchor = nullptr;
      // Clears before the control moves its caret, so the item reached is the one left selected.
      SelectAll(0);
    }
  }
  DefaultProc(WM_KEYDOWN, nChar, lParam);
  if (arrow && (ctrl || shift) && oldCaret) {
    // Computed from the old caret, whatever the default handling did with the key. At the top or
    // bottom there is no neighbour, and the old caret stays the target.
    HTREEITEM target = nChar == VK_UP ? GetPrevVisibleItem(oldCaret) : GetNextVisibleItem(oldCaret);
    if (!target)
      target = oldCaret;
    // Shift selects exactly the range from the anchor, so going back shortens it. Ctrl alone moves
    // the focus and leaves the selection as it is.
    if (shift)
      SelectRange(m_hSelectAnchor, target, 1);
    else
      SetItemState(target, TVIS_FOCUSED, TVIS_FOCUSED);
  }
}
