// CSplitCtrl.h - a splitter bar between two panes of a dialog. Moving it by an offset grows the
// windows of pane 1 (left of a vertical bar, above a horizontal one) by that much and shrinks and
// moves those of pane 2; a script moves it with `set ID OFFSET` (pixels, negative to the left or up).
// A pane never shrinks below `kMinPane` pixels: the move is cut short there.
#pragma once

#include "ui/CWnd.h"

#include <vector>

class CSplitCtrl : public CWnd {
public:
  enum Orientation { kVertical = 0, kHorizontal = 1 };
  static constexpr int kMinPane = 10;

  CSplitCtrl() = default;

  bool Create(CWnd* parent, int id, const CRect& rect, Orientation orientation);
  Orientation GetOrientation() const { return m_orientation; }
  // Adds a window to pane 1 or 2.
  void AddPane(int pane, CWnd* wnd);
  // Moves the bar by `delta` pixels; returns the offset taken.
  int MoveBy(int delta);

  bool DoUserAction(const CUiAction& action, std::string& error) override;
  std::string Describe() const override;

private:
  Orientation m_orientation = kVertical;
  std::vector<CWnd*> m_pane1;
  std::vector<CWnd*> m_pane2;
};
