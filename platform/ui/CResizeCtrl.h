// CResizeCtrl.h - the resize helper of sizeable dialogs: a size grip and a minimum tracking size.
//
// Dialogs based on CAdUiBaseDialog move their controls themselves; other dialogs register their
// controls here (Add) with shares of the size change, and pass their size changes to Layout.
#pragma once

#include "ui/CWnd.h"

#include <vector>

class CResizeCtrl {
public:
  // Attaches to `parent`; `enable` and `maxPart` (percent) as the dialogs pass them. False without a
  // window.
  bool Create(CWnd* parent, bool enable = true, int maxPart = 100);
  bool IsCreated() const { return m_parent != nullptr; }
  void SetGripEnabled(bool enable) { m_grip = enable; }
  bool GetGripEnabled() const { return m_grip; }
  void SetMinimumTrackingSize(CSize size) { m_minimum = size; }
  // The dialog's present size as the minimum.
  void SetMinimumTrackingSize();
  CSize GetMinimumTrackingSize() const { return m_minimum; }
  // `size` kept at or above the minimum in both directions.
  CSize Track(CSize size) const;
  // Registers control `id` of the parent with its shares, in parts of maxPart, of the change of the
  // parent's client size: its left and top edges move by `left`·Δcx and `top`·Δcy, its width and
  // height grow by `width`·Δcx and `height`·Δcy. The change counts from the sizes at this call.
  bool Add(int id, int left, int top, int width, int height);
  // Moves and sizes the registered controls for the parent's new client size.
  void Layout(int cx, int cy);

private:
  CWnd* m_parent = nullptr;
  bool m_enabled = false;
  int m_maxPart = 100;
  bool m_grip = false;
  CSize m_minimum{0, 0};
  struct Item {
    int id;
    int left, top, width, height;
    CRect start;    // the control's rectangle when it was registered
    CSize client;   // the parent's client size then
  };
  std::vector<Item> m_items;
};
