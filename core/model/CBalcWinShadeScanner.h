// CBalcWinShadeScanner.h - the visitor that gives the windows of closed balconies the shading of
// the balcony's slab above them.
#pragma once

#include "model/CBldgScanner.h"

class CBalcWinShadeScanner : public CBldgScanner {
public:
  // The applied standard's other-extension flag under which the model set-up runs this visitor.
  static constexpr int kStdFlag = 0x80;

  ~CBalcWinShadeScanner() override;
  // A closed-balcony window (kind 19) whose left space, else right space, is a closed balcony
  // gets a new shading record in place of its own: the closed-balcony approximation with the
  // balcony's depth in front of it as overhang, or, when that depth cannot be measured, with the
  // overhang of the balcony's outline (moved back into the drawing) above the window's entity.
  // Always goes on.
  R OnWindowBegin(SEWindow& w) override;
};
