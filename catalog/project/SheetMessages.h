// SheetMessages.h - the private messages between the pages of the project construction sheet, their
// grids and the sheet. The layer grid's own messages (0x0500 to 0x0504) are in TMultiMatGrid.h.
#pragma once

#include "grids/TMultiMatGrid.h"

constexpr UINT WM_RECALC_STRUCT = 0x0600;     // recalculate K and D of the current construction
constexpr UINT WM_STRUCT_ADJUST_K = 0x0601;   // adjust the insulating layer to the wanted K
constexpr UINT WM_STRUCT_ADJUST_KD = 0x0602;  // adjust two layers to the wanted K and D
constexpr UINT WM_NEW_STRUCT_ID = 0x0603;     // a row was inserted: wParam its index, lParam its id
constexpr UINT WM_LINK_BRIDGES = 0x0604;      // carry the wall's insulation over to the bridges
constexpr UINT WM_STRUCTS_CHANGED = 0x0700;   // constructions changed: recount the material uses
constexpr UINT WM_MATERIALS_CHANGED = 0x0800; // a project material was edited
constexpr UINT WM_MATERIAL_PICKED = 0x0801;   // the user picked a project material

// The sheet's button "选择" (enabled by the material grid while rows are selected).
constexpr int IDC_SHEET_SELECT = 1109;
