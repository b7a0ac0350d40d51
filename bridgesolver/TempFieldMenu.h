// TempFieldMenu.h - the result frame's menu (3016), tool bar pictures (3025) and prompt strings,
// kept with the module's resources, and the settings popup that a result window shows on a right
// click.
#pragma once

#include "ui/UiDefs.h"

class CMenu;
class CWnd;

// The frame's menu and its resource id.
constexpr UINT IDR_TEMPFIELD_MENU = 3016;
// The tool bar's pictures: cells of 48 x 16 in the order of the buttons.
constexpr UINT IDB_TEMPFIELD_TOOLBAR = 3025;

// Registers menu 3016, the tool bar pictures 3025 and the prompt strings with the module's
// resources (once).
void RegisterTempFieldResources();
// Loads menu 3016 from the module's resources; false when it cannot.
bool LoadTempFieldMenu(CMenu& menu);
// The fifth popup ("设置") without its first three entries, tracked with the right button at
// `point` (frame client coordinates) for `frame`, which receives the command chosen.
void ShowSettingsMenu(CWnd* frame, CPoint point);
