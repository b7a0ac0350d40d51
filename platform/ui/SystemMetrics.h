// SystemMetrics.h - the measures of the display that code asks the system for.
//
// The headless host has one primary screen of a fixed size, 1920 x 1080 pixels, so that windows
// placed against the screen's halves land in the same place on every machine (docs/dialog-actions.md
// says so for scripts). Top-level windows are placed in its coordinates (CWnd.h).
#pragma once

constexpr int SM_CXSCREEN = 0; // width of the primary screen (pixels)
constexpr int SM_CYSCREEN = 1; // height of the primary screen (pixels)
constexpr int SM_CXDRAG = 68;   // how far the mouse moves sideways before a press becomes a drag
constexpr int SM_CYDRAG = 69;   // how far it moves up or down before a press becomes a drag

constexpr int kPrimaryScreenWidth = 1920;  // pixels
constexpr int kPrimaryScreenHeight = 1080; // pixels
// The drag distance: the system's documented default of 4 pixels either way.
constexpr int kDragDistance = 4; // pixels

// The measure `index` (SM_...); 0 for a measure this host does not know.
int GetSystemMetrics(int index);
