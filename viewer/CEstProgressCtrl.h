// CEstProgressCtrl.h - the progress bar of the observation window, which paints its own face: the
// client area in the button-face colour, its left part (position / upper end of the range, of the
// client width) in the highlight colour, and centred on one line the caption (the window text)
// followed by the percentage, "%s %.0f%%", or the percentage alone, "%.0f%%", without a caption.
// The text is drawn in the inverse of the highlight colour on black and combined with the face by
// an inverting copy, so that it shows white over the filled part and in the face colour's
// complement beside it.
//
// An upper end of 0 (a run of unknown length) fills nothing and shows 0%.
#pragma once

#include "ui/CProgressCtrl.h"

#include <string>

class CEstProgressCtrl : public CProgressCtrl {
public:
  // A new range starts a new run: the position goes back to the lower end and the bar is redrawn.
  void SetRange(int lower, int upper);
  void SetRange32(int lower, int upper) { SetRange(lower, upper); }
  // The text the bar shows for its caption and position.
  std::string ProgressText() const;
  // The width of the filled part for a client area `width` pixels wide.
  int FilledWidth(int width) const;

protected:
  void OnPaint() override;

private:
  // The share of the upper end the position has reached (0 when the upper end is 0 or below).
  double Share() const;
};
