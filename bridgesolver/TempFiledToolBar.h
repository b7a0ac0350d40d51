// TempFiledToolBar.h - the result frame's tool bar: new field, recalculate, save picture, then the
// four display modes, with the mode of the active result window shown pressed.
#pragma once

#include "draftkernel/CDlgToolBar.h"

#include <optional>
#include <vector>

class TempFiledToolBar : public CDlgToolBar {
public:
  // The size of a button's picture (a cell of bitmap 3025).
  static constexpr int kImageWidth = 48, kImageHeight = 16;

  ~TempFiledToolBar() override;

  // The buttons in order (0: the separator).
  static const std::vector<UINT>& Buttons();
  // The size that shows all the buttons.
  static CSize BarSize();
  // Places the bar in `parent` with its buttons, their tool tips and their pictures.
  bool Create(CWnd* parent, int id, const CRect& rect);
  // Enables the buttons as the frame's command states say and presses the active window's mode
  // (none without an active window).
  void OnUpdateCmdUI(bool busy, std::optional<int> activeMode, bool applyToAll);
  bool IsButtonPressed(UINT command) const;

private:
  std::optional<int> m_pressedMode;
};
