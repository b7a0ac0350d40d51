// DialogLayoutProperty.h - the host dialog layout's property call: how a control follows the size of
// its dialog, given as flag bits and a share of the size change in percent.
//
// Flags: 1 moves the control with the width, 2 with the height; 16 stretches it with the width, 32
// with the height. Bits may be combined (48 stretches both ways).
#pragma once

#include "ui/CAdUiBaseDialog.h"

inline constexpr unsigned kLayoutMoveX = 1;
inline constexpr unsigned kLayoutMoveY = 2;
inline constexpr unsigned kLayoutStretchX = 16;
inline constexpr unsigned kLayoutStretchY = 32;

inline void SetControlProperty(CAdUiBaseDialog& dialog, int id, unsigned flags, int percent) {
  if (flags & kLayoutMoveX)
    dialog.MoveControlX(id, percent);
  if (flags & kLayoutMoveY)
    dialog.MoveControlY(id, percent);
  if (flags & kLayoutStretchX)
    dialog.StretchControlX(id, percent);
  if (flags & kLayoutStretchY)
    dialog.StretchControlY(id, percent);
}
