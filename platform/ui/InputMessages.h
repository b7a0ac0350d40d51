// InputMessages.h - window messages of mouse and menu input besides those of UiDefs.h.
#pragma once

#include "ui/UiDefs.h"

constexpr UINT WM_CONTEXTMENU = 0x007B; // wParam: the window clicked; lParam: the screen point
constexpr UINT WM_RBUTTONUP = 0x0205;
