// COrientationCtrl.h - a compass on which the user drags four direction dividers.
//
// Angles are whole degrees counted counterclockwise from east (the right-hand direction). Each
// divider lives in one quadrant of the control: GA_FLG 0 upper right, 1 upper left, 2 lower left,
// 3 lower right (defaults 45, 135, 225 and 315). Pressing the left button in a quadrant picks its
// divider (a press on a centre line picks none), which then follows the mouse while the button is
// held and the mouse stays in that quadrant. Coordinates are the control's client pixels.
#pragma once

#include "ui/CDC.h"
#include "ui/CStatic.h"

class COrientationCtrl : public CStatic {
public:
  enum GA_FLG { GA_UPPER_RIGHT = 0, GA_UPPER_LEFT = 1, GA_LOWER_LEFT = 2, GA_LOWER_RIGHT = 3 };

  COrientationCtrl();

  // A visible bordered child static control with an empty text that notifies its parent of clicks.
  bool Create(const CRect& rect, CWnd* parent, int id);

  // The angle of divider `which`; -1 for an index outside 0..3.
  int GetAngle(int which) const;
  // Stores the angle (an index outside 0..3 changes nothing) and repaints the whole control
  // without erasing.
  void SetAngle(int which, int degrees);
  void SetReadOnly(bool readOnly = true) { m_bReadOnly = readOnly; }
  bool IsReadOnly() const { return m_bReadOnly; }
  // The quadrant being dragged: 0 none, 1 upper right, 2 upper left, 3 lower left, 4 lower right.
  int GetDragQuadrant() const { return m_nDrag; }
  // The quadrant of a client point against the centre of the stored rectangle (strict
  // comparisons; 0 on a centre line).
  int QuadrantOf(CPoint point) const;
  // The rectangles where the angle numbers were written by the last paint (empty before).
  const CRect& GetNumberRect(int which) const { return m_numberRects[which & 3]; }
  const CFont& GetCtrlFont() const { return m_font; }

protected:
  // Creation or subclassing: default angles, the client rectangle stored, the notify style added.
  void PreSubclassWindow() override;
  void OnPaint() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnLButtonDown(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);

private:
  // Sets the dragged divider from the point (nothing when read-only) and repaints its region.
  void Follow(CPoint point);
  // The region the divider of quadrant `q` (its line, end and number) is drawn in.
  CRect QuadrantRegion(int q) const;

  int m_angles[4];
  CRect m_rect;
  int m_nDrag = 0;
  bool m_bReadOnly = false;
  CFont m_font;
  CRect m_numberRects[4];
};
