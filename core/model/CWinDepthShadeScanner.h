// CWinDepthShadeScanner.h - the visitor that takes the set-back of a bay's side glass off the
// slab shading of that glass.
//
// The side glass of a converted bay stands in its panel's face, whereas the opening type of the
// window places the glass its set-back distance behind the wall face; a slab device measured
// from the wall face would reach that much too far over the side glass.
#pragma once

#include "model/CBldgScanner.h"

class CWinDepthShadeScanner : public CBldgScanner {
public:
  // With a current working set, for a window whose host is a bay part but not the bay's front
  // (kBayWindowPart set, kBayMainWindow clear) and whose entity names a glazing kind other than
  // "内窗": the opening type of its label (else of the label cut before its first "[") gives the
  // set-back d (type value × 1000, millimetres). When d > 1e-5 and the window has a slab device:
  // a device without glass distance of its own gets d off its overhang and fin projections
  // (d × 0.001 in a model in metres, told by a projection below 10), results below 1e-5 becoming
  // 0, and the device is dropped when both and its baffle height are then below 1e-5; a device
  // that carries a glass distance has that distance set to 0 instead.
  R OnWindowBegin(SEWindow& w) override;
};
