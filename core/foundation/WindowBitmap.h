// WindowBitmap.h - a bitmap of a window's image, for pictures of dialogs in reports.
#pragma once

class CBitmap;
class CWnd;

// A new bitmap (the caller's) of the window's size (whole != 0: the window rectangle, 0: the client
// rectangle), holding the window's image from its top-left corner. Headless windows draw no
// pixels: the bitmap is filled with the window background colour (the dialog face colour,
// COLOR_BTNFACE). Null for a null window or one whose size is not a bitmap size (empty, too large).
CBitmap* MakeWndBmp(const CWnd* wnd, int whole);
