// FieldPicture.h - the temperature field of a window as a bitmap file: the window rendered pixel by
// pixel in the colour scale's colours at the right of a 100-pixel band holding the colour bar with
// six labels, the minimum-temperature mark and its legend; saved and opened with the desktop's
// program for it.
#pragma once

#include "draftkernel/PickSet.h"
#include "draftkernel/XPoint.h"

#include <string>

class STemperatureField;

// The window's width in pixels of the drawing window at the current zoom; -1 without a document.
int WindowPixelWidth(const XPoint& lowerLeft, const XPoint& upperRight);

// Asks for the file and writes the picture of the window at its on-screen width. True when the
// picture was written and opened.
bool WriteFieldPicture(const PickSet& rects, const STemperatureField& field, const XPoint& lowerLeft,
                       const XPoint& upperRight, bool showTmin);

// The picture of a window `pixelWidth` pixels wide on screen, written to `path` and opened: the
// field is `pixelWidth` rounded up to a multiple of 4 wide (plus the 100-pixel band) and as high as
// the window's proportions give. False with nothing opened when no region lies in the window, the
// picture cannot be made, the user breaks off ("\n输出被取消.") or the file cannot be written
// ("\n保存失败").
bool WriteFieldPictureOfWidth(const std::string& path, int pixelWidth, const PickSet& rects,
                              const STemperatureField& field, const XPoint& lowerLeft, const XPoint& upperRight,
                              bool showTmin);
