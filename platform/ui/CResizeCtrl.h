// CResizeCtrl.h - the resize helper of sizeable dialogs: a size grip and a minimum tracking size.
//
// The controls' own following of the size is the dialog's (CAdUiBaseDialog); this helper keeps the
// grip shown or hidden and refuses sizes below the minimum.
#pragma once

#include "ui/CWnd.h"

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

private:
  CWnd* m_parent = nullptr;
  bool m_enabled = false;
  int m_maxPart = 100;
  bool m_grip = false;
  CSize m_minimum{0, 0};
};
