// ScrollBarDefs.h - the scroll bars of a window and the line codes of WM_HSCROLL / WM_VSCROLL.
#pragma once

constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;
constexpr unsigned SB_LINEUP = 0;
constexpr unsigned SB_LINELEFT = 0;
constexpr unsigned SB_LINEDOWN = 1;
constexpr unsigned SB_LINERIGHT = 1;
