// WindowPlacement.h - a window's placement as the 44-byte record dialogs keep in the profile, and
// the profile's binary values.
//
// The record, little-endian 32-bit fields: length (44), flags, show command, minimised position
// (x, y), maximised position (x, y), normal rectangle (left, top, right, bottom). The profile is the
// per-user settings store under the application key "Software\Vesk": GetProfileBinary("CMatLibDlg",
// "WindowPlacement", ...) reads "Software\Vesk\CMatLibDlg".
#pragma once

#include "ui/UiDefs.h"

#include <cstdint>
#include <string>
#include <string_view>

class CWnd;

constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;

struct WINDOWPLACEMENT {
  std::uint32_t length = 44;
  std::uint32_t flags = 0;
  std::uint32_t showCmd = SW_SHOWNORMAL;
  CPoint ptMinPosition{-1, -1};
  CPoint ptMaxPosition{-1, -1};
  CRect rcNormalPosition;
};

constexpr std::size_t kWindowPlacementSize = 44;

// The window's rectangle (in its parent, or on the screen for a top-level window) as the normal
// position; a shown window is SW_SHOWNORMAL, a hidden one SW_HIDE.
bool GetWindowPlacement(const CWnd& wnd, WINDOWPLACEMENT& placement);
// Moves the window to the normal position (the headless host has no minimised or maximised
// state); false for a record of another length.
bool SetWindowPlacement(CWnd& wnd, const WINDOWPLACEMENT& placement);
std::string PlacementToBytes(const WINDOWPLACEMENT& placement);
// False unless `bytes` holds exactly 44 bytes with the length field 44.
bool PlacementFromBytes(std::string_view bytes, WINDOWPLACEMENT& placement);

// Binary values of the application profile; false when missing or not written.
bool GetProfileBinary(std::string_view section, std::string_view entry, std::string& bytes);
bool WriteProfileBinary(std::string_view section, std::string_view entry, std::string_view bytes);
