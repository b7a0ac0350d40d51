// ViewZoom.h - zooming the drawing window of the current document to a window of two points.
#pragma once

#include "draftkernel/XPoint.h"

// Zooms the current document's view so that the window between the two corners (world
// coordinates, drawing units) fills the drawing window, as the host's "ZOOM Window" does; the
// previous view can be zoomed back to. RTNORM (5100), or RTERROR without a document or for
// corners that are not finite.
int arxZoom(const XPoint& corner1, const XPoint& corner2);
