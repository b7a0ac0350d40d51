// WidgetKitBitmaps.h - the bitmaps WidgetKit carries as resources of its own module.
//
// They are drawn here, pixel by pixel, and registered under the library's module name when the
// library loads: 129, the check boxes of the three-state tree (four 13 x 13 images: none, unchecked,
// partly checked, checked; white is transparent), and 130, its two 16 x 16 item images (a folder
// and a sheet).
#pragma once

#include "ui/CUiResources.h"

// The library's module name, under which its resources are registered.
const char* WidgetKitModuleName();
// The bitmaps as drawn.
CUiBitmap MakeTreeStateBitmap();
CUiBitmap MakeTreeItemBitmap();
