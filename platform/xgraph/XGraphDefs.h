// XGraphDefs.h - the values that cross the curve chart kit's interface: axis kinds and placements,
// curve kinds, legend alignment, mouse operations, the notifications posted to the chart's parent,
// what an archive holds and the cursor's flags.
#pragma once

#include <cstdint>

enum EAxisType : int { atLog = 0, atLinear = 1 };
enum EAxisPlacement : int { apLeft = 0, apRight = 1, apAutomatic = 2 };
enum EGraphType : int { gtLine = 0, gtScatter = 1 };
// Scoped: its names are the plain words left, right, top and bottom.
enum class EAlignment : int { left = 0, right = 1, top = 2, bottom = 3 };
enum EOperation : int {
  opNone = 0,
  opZoom = 1,
  opReset = 2,
  opPan = 3,
  opCursor = 4,
  opMoveObject = 5,
  opEditObject = 6,
  opEditCurve = 7,
  opMeasure = 8
};

// Notifications posted to the parent window: wParam is the chart's control id, lParam the number
// of the axis or curve concerned (the point's number for XG_POINTCHANGED), else 0.
enum XGRAPH_MSG : int {
  XG_YAXISCLICK = 1025,
  XG_XAXISCLICK = 1026,
  XG_CURVECLICK = 1027,
  XG_YAXISDBLCLICK = 1028,
  XG_XAXISDBLCLICK = 1029,
  XG_CURVEDBLCLICK = 1030,
  XG_GRAPHDBLCLICK = 1031,
  XG_RBUTTONUP = 1032,
  XG_CURSORMOVED = 1033,
  XG_ZOOMCHANGE = 1034,
  XG_POINTCHANGED = 1035
};

// What an archive holds; values combine.
enum XGRAPH_PERSIST : int { PERSIST_PROPERTIES = 1, PERSIST_DATA = 2, PERSIST_OBJECTS = 4 };

// Cursor flags; values combine.
enum XGRAPH_XGC : int { XGC_HORIZ = 1, XGC_VERT = 2, XGC_LEGEND = 4, XGC_ADJUSTSMOOTH = 8 };
