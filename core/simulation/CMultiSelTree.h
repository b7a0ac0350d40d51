// CMultiSelTree.h - a tree control in which several items are selected at once.
//
// The selection is the items' TVIS_SELECTED state; the keyboard focus item is the control's caret
// (TVIS_FOCUSED is never stored: an item has the focus exactly when it is the caret). Clicks,
// rubber-band selection, arrow keys and collapsing act on the set of selected items. Before an item
// is selected or deselected the two questions CanSelectedAtOneTime and CanDeselectItem are asked;
// every change is told to the parent with TVN_SELCHANGING / TVN_SELCHANGED (IsEmulatedNotify is
// true while these are sent), and after a key or mouse event that changed the set of selected
// items the parent gets WM_TREESEL_CHANGED. Walks over all items go through the items shown, top
// to bottom: items inside collapsed branches are never selected.
#pragma once

#include "ui/CDC.h"
#include "ui/CTreeCtrl.h"

#include <vector>

// Sent to the parent (both parameters 0) after a key or mouse event changed the selected items.
constexpr UINT WM_TREESEL_CHANGED = WM_USER + 202;

class CMultiSelTree : public CTreeCtrl {
public:
  CMultiSelTree();
  ~CMultiSelTree() override;

  static const CRuntimeClass classCMultiSelTree;
  const CRuntimeClass* GetRuntimeClass() const override { return &classCMultiSelTree; }

  // May hItem be selected while hFirstSelected (the first selected item, or null) is selected.
  virtual int CanSelectedAtOneTime(HTREEITEM hFirstSelected, HTREEITEM hItem);
  // May hItem be deselected.
  virtual int CanDeselectItem(HTREEITEM hItem);

  UINT GetItemState(HTREEITEM hItem, UINT nMask) const;
  int IsSelected(HTREEITEM hItem) const;
  HTREEITEM GetFocusedItem() const { return GetSelectedItem(); }
  HTREEITEM GetFirstSelectedItem() const;
  HTREEITEM GetNextSelectedItem(HTREEITEM hItem) const;
  UINT GetSelectedCount() const;
  void GetSelectedList(std::vector<HTREEITEM>& list) const;
  int IsSiblingItems(HTREEITEM a, HTREEITEM b) const;
  int IsMultiSelect() const { return m_bMultiSelect; }
  int IsEmulatedNotify() const { return m_bEmulatedNotify; }
  int IsOnlySelectSibling() const { return m_bOnlySelectSibling; }
  HTREEITEM GetSelectAnchor() const { return m_hSelectAnchor; }

  // Settings; each returns the previous value.
  int SetMultiSelect(int bMultiSelect);
  int SetOnlySelectSibling(int bOnly);
  int SetBandingHit(int bLabelOnly);

  // Selection changes: 1 on success, 0 when refused or the item is null.
  int SetItemState(HTREEITEM hItem, UINT nState, UINT nMask);
  int SelectItem(HTREEITEM hItem);
  int FocusItem(HTREEITEM hItem);
  int AddSelectItem(HTREEITEM hItem) { return SetItemState(hItem, TVIS_SELECTED, TVIS_SELECTED); }
  int RemoveSelectItem(HTREEITEM hItem) { return SetItemState(hItem, 0, TVIS_SELECTED); }
  void SelectItems(const std::vector<HTREEITEM>& list);
  void SelectAll(int bSelect);
  void SelectAllIgnore(int bSelect, HTREEITEM hIgnore);
  void SelectRange(HTREEITEM hFirst, HTREEITEM hLast, int bOnly);
  int SelectChildren(HTREEITEM hParent, int bSelect, int bRecurse);

  // The band as drawn while banding: focus rectangles, each drawn twice (drawn, then erased).
  const CDCRecording& GetBandRecording() const { return m_bandDC.Recording(); }

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  // Sends a notification to the parent as the control's own; returns the parent's answer.
  LRESULT _SendNotify(NMHDR* hdr);
  // Key handling inside the change bracket.
  void _OnKeyDown(UINT nChar, LPARAM lParam);

  int m_bMultiSelect = 1;
  HTREEITEM m_hSelectAnchor = nullptr;
  int m_bEmulatedNotify = 0;
  int m_bBandingHit = 0;
  int m_bOnlySelectSibling = 0;
  int m_bSelChanged = 0;
  std::vector<HTREEITEM> m_listSelected;

private:
  LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) { return CTreeCtrl::WindowProc(message, wParam, lParam); }
  void OnButtonDown(bool bLeft, UINT nFlags, CPoint point, UINT message, LPARAM lParam);
  void DoPreSelection(HTREEITEM hItem, bool bLeft, UINT nFlags);
  void DoAction(HTREEITEM hItem, bool bLeft, UINT nFlags, CPoint point);
  void DoBanding(bool bLeft, UINT nFlags, CPoint point);
  void UpdateSelectionForRect(const CRect& rect, UINT nFlags, std::vector<HTREEITEM>& list);
  void DrawBand(const CRect& rect);
  void OnCollapsing(HTREEITEM hItem);
  void InvalidateSelected();
  void ClearFlags();
  int IsChged() const;
  void EndChg();
  void SendItemNotify(UINT code, HTREEITEM hItem, CPoint ptDrag = {});

  CDC m_bandDC;
};
