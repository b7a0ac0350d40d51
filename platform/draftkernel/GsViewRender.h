// GsViewRender.h - the picture of a graphics-system view: the blocks it shows, rendered off-screen
// through OpenGL in one of the preview's render modes.
//
// Render modes (the numbering of the preview control's mode operation):
//   0 2D wireframe, 1 (as 0), 2 3D wireframe: edges of faces, curves and hatch outlines as lines;
//   3 hidden: faces hide what lies behind them (filled with the background), edges drawn;
//   4 flat shaded, 5 smooth shaded: faces lit and filled, hatches filled, curves as lines;
//   6 flat and 7 smooth shaded with their edges drawn over the faces.
// Each entity of a block is taken by what it explodes into: 3D faces and the faces of solids are
// faces, lines, polylines, arcs and circles are curves, hatches are filled loops. Colours are those
// of the entities' colour indexes. Shaded faces are lit by one light at the viewer: a face turned to
// the viewer shows its colour, a face seen at an angle theta its colour times (0.3 + 0.7 cos theta).
#pragma once

#include "ui/UiDefs.h"

class AcGsView;
class CBitmap;

constexpr int kGsRenderModeLast = 7;

// Renders `view`'s drawables into a width x height picture on `background`. The view's field fits
// the picture, centred, without distortion. False when no rendering context can be made.
bool RenderGsView(const AcGsView& view, int renderMode, int width, int height, COLORREF background, CBitmap& out);
