// CadViewQueries.h - what the view guards ask the CAD host about the current document.
#pragma once

#include <string>

// True when the current document's user coordinate system is the world system (also when there is
// no document).
bool IsWorldUcsCurrent();

// A name starting with `prefix` that names no saved entry of the table "UCS" or "VIEW" of the
// current document: the prefix followed by the smallest free number from 1. Empty for another
// table or without a document.
std::string FreeSymbolName(const std::string& table, const std::string& prefix);

// The system variable VIEWDIR (the view direction in the user system), normalised; false when it
// cannot be read or is zero.
bool ViewDirection(double dir[3]);

class XPoint;

// The lower left and upper right corners of the drawing window (the square the host shows, of the
// view's height on each side) in world coordinates (mm); false without a document.
bool ScreenCorners(XPoint& corner1, XPoint& corner2);

// Zooms to the window of two corners (world coordinates) with the host's ZOOM Window command;
// returns the command's status (RTNORM when done).
int ZoomToCorners(const XPoint& corner1, const XPoint& corner2);

// Makes the box of two corners (world coordinates) visible: nothing happens when it already lies
// within the drawing window, else the host zooms to it. Returns 0 when the box is visible
// afterwards; -1 when it cannot be shown: without a document, for a box without extent (a point)
// or with coordinates that are not finite, or when the zoom fails.
int EnsureInView(const XPoint& minPt, const XPoint& maxPt);
