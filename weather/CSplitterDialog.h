// CSplitterDialog.h - a dialog with one vertical splitter bar, 4 pixels wide, between a left control
// and the controls right of it. The bar is dragged with the left mouse button; its position keeps
// each side at least its minimum width.
#pragma once

#include "ui/CAcUiDialog.h"

#include <vector>

class CSplitterDialog : public CAcUiDialog {
public:
  static constexpr int kLeft = 3, kRight = 4; // pane sides
  static constexpr int kBarWidth = 4;

  // A control laid out by the bar.
  struct CTRLINFO {
    CWnd* control = nullptr;
    int minWidth = 0;
    int percent = 100;
    int margin = 0;  // to the dialog's left edge (left side) or right edge (right side)
    int top = 0;
    bool bottomAsTop = false;
    int bottomMargin = 0;
    int side = kLeft;
  };

  explicit CSplitterDialog(UINT templateId = 0, CWnd* parent = nullptr);

  // Panes are given after the controls exist; the first of side kLeft is the left control.
  void AddPane(const CTRLINFO& pane) { m_panes.push_back(pane); }
  const std::vector<CTRLINFO>& Panes() const { return m_panes; }
  // The bar's top and bottom margins; kept only when both are 0 or more.
  void SetBarMargins(int top, int bottom);
  // `x` clamped between the left control's margin plus its minimum width and the client width less
  // each right control's margin and minimum width.
  int ClampBar(int x) const;
  // Lays the controls out with the bar at `x` (clamped).
  void LayoutAt(int x);
  const CRect& BarRect() const { return m_bar; }
  bool IsDragging() const { return m_dragging; }

protected:
  // After every layout: the dialog moves what follows the right pane.
  virtual void OnSplitterMoved() {}
  void OnSize(UINT type, int cx, int cy) override;
  // Reads the margins and widths of the panes again from their controls.
  void ReadPanes();

private:
  void OnLButtonDown(CPoint p);
  void OnMouseMove(CPoint p);
  void OnLButtonUp(CPoint p);

  std::vector<CTRLINFO> m_panes;
  CRect m_bar;
  int m_barTop = 0, m_barBottom = 0;
  bool m_dragging = false;
};
