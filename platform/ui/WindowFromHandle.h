// WindowFromHandle.h - a window handle from outside (a number a late-bound caller passes) turned
// back into a window only when a living window has that address.
#pragma once

class CWnd;

// The living window at `handle`; null for any other address (one never followed).
CWnd* CWndFromHandle(const void* handle);
