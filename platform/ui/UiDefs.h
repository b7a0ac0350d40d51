// UiDefs.h - message numbers, notification codes, button and style flags and the rectangle of the
// headless window layer.
//
// The numbers are the conventional ones of the desktop window protocol, so that ids and private
// messages written as numbers (WM_USER + 202, message 1224) keep their meaning.
#pragma once

#include <cstdint>
#include <string>

using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using UINT = unsigned;

// Window messages.
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_NOTIFY = 0x004E;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;
// The system's own timer message (caret blinking and the like), delivered through the message loop
// like WM_TIMER.
constexpr UINT WM_SYSTIMER = 0x0118;
constexpr UINT WM_USER = 0x0400;
// Sent to a modal dialog each time its loop turns idle (before it waits for the next user action),
// so that it can bring the state of its controls up to date.
constexpr UINT WM_KICKIDLE = 0x036A;
// Property sheet: shows the page whose index is wParam, as the user choosing its tab does (the page
// left may refuse).
constexpr UINT PSM_SETCURSEL = WM_USER + 101;
// Button messages: check state.
constexpr UINT BM_GETCHECK = 0x00F0;
constexpr UINT BM_SETCHECK = 0x00F1;

// Command notifications (high word of WM_COMMAND's wParam).
constexpr UINT BN_CLICKED = 0;
constexpr UINT BN_DOUBLECLICKED = 5;
constexpr UINT EN_SETFOCUS = 0x0100;
constexpr UINT EN_KILLFOCUS = 0x0200;
constexpr UINT EN_CHANGE = 0x0300;
constexpr UINT LBN_SELCHANGE = 1;
constexpr UINT LBN_DBLCLK = 2;
constexpr UINT CBN_SELCHANGE = 1;
constexpr UINT CBN_DBLCLK = 2;
constexpr UINT CBN_EDITCHANGE = 5;
constexpr UINT STN_CLICKED = 0;

// WM_NOTIFY codes.
constexpr UINT NM_CLICK = static_cast<UINT>(-2);
constexpr UINT NM_DBLCLK = static_cast<UINT>(-3);
constexpr UINT NM_RCLICK = static_cast<UINT>(-5);
constexpr UINT LVN_ITEMCHANGED = static_cast<UINT>(-101);
constexpr UINT TVN_SELCHANGED = static_cast<UINT>(-402);
constexpr UINT TVN_ITEMEXPANDED = static_cast<UINT>(-406);
constexpr UINT TVN_BEGINLABELEDIT = static_cast<UINT>(-410);
constexpr UINT TVN_ENDLABELEDIT = static_cast<UINT>(-411);
constexpr UINT TCN_SELCHANGE = static_cast<UINT>(-551);
constexpr UINT TCN_SELCHANGING = static_cast<UINT>(-552);
constexpr UINT UDN_DELTAPOS = static_cast<UINT>(-722);
constexpr UINT DTN_DATETIMECHANGE = static_cast<UINT>(-759);
// Check state of a tree item changed (our own code; the payload names the item).
constexpr UINT TVN_CHECKCHANGED = static_cast<UINT>(-490);

// Scroll codes of WM_HSCROLL / WM_VSCROLL (low word of wParam).
constexpr UINT SB_THUMBPOSITION = 4;
constexpr UINT SB_ENDSCROLL = 8;

// WM_SIZE kinds.
constexpr UINT SIZE_RESTORED = 0;

// ShowWindow commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOW = 5;

// SetWindowPos flags.
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOREDRAW = 0x0008;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;

// Button check states.
constexpr int BST_UNCHECKED = 0;
constexpr int BST_CHECKED = 1;
constexpr int BST_INDETERMINATE = 2;

// List and combo box results.
constexpr int LB_ERR = -1;
constexpr int CB_ERR = -1;

// Identifier of the property sheet's "Apply" button.
constexpr int ID_APPLY_NOW = 0x3021;

inline UINT LOWORD(WPARAM v) { return static_cast<UINT>(v & 0xFFFF); }
inline UINT HIWORD(WPARAM v) { return static_cast<UINT>((v >> 16) & 0xFFFF); }
inline WPARAM MAKEWPARAM(UINT lo, UINT hi) { return (static_cast<WPARAM>(hi & 0xFFFF) << 16) | (lo & 0xFFFF); }

class CWnd;

// The header of a WM_NOTIFY message: the control that sends it, its id and the code.
struct NMHDR {
  CWnd* hwndFrom = nullptr;
  int idFrom = 0;
  UINT code = 0;
};

// A message as a message loop delivers it: the window it goes to, its number and parameters.
// Every posted or timer message passes a window's PreTranslateMessage first (CWnd.h).
struct MSG {
  CWnd* hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
};

// A colour as 0x00BBGGRR.
using COLORREF = std::uint32_t;
constexpr COLORREF RGB(unsigned r, unsigned g, unsigned b) { return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16); }
constexpr int GetRValue(COLORREF c) { return static_cast<int>(c & 0xFF); }
constexpr int GetGValue(COLORREF c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int GetBValue(COLORREF c) { return static_cast<int>((c >> 16) & 0xFF); }

// A rectangle in dialog pixels; right and bottom are exclusive.
struct CRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  CRect() = default;
  CRect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool PtInRect(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  void OffsetRect(int dx, int dy) { left += dx; right += dx; top += dy; bottom += dy; }
  bool operator==(const CRect&) const = default;
};

// A civil date and time, as date-time controls hold it (no time zone).
struct SYSTEMTIME {
  int wYear = 2000, wMonth = 1, wDay = 1, wHour = 0, wMinute = 0, wSecond = 0;
  bool operator==(const SYSTEMTIME&) const = default;
};

// ---- Points and sizes, input, painting and window placement

// A point in pixels.
struct CPoint {
  int x = 0, y = 0;
  CPoint() = default;
  CPoint(int px, int py) : x(px), y(py) {}
  bool operator==(const CPoint&) const = default;
};

// A width and height in pixels.
struct CSize {
  int cx = 0, cy = 0;
  CSize() = default;
  CSize(int w, int h) : cx(w), cy(h) {}
  bool operator==(const CSize&) const = default;
};

inline CPoint TopLeftOf(const CRect& r) { return {r.left, r.top}; }
// The centre as the desktop protocol rounds it: ((left + right) / 2, (top + bottom) / 2).
inline CPoint CenterOf(const CRect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
inline bool PtInRect(const CRect& r, CPoint p) { return r.PtInRect(p.x, p.y); }
// True when the two rectangles share at least one pixel (their intersection is not empty).
inline bool RectsIntersect(const CRect& a, const CRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}
// Each side moved inwards by its own amount (negative amounts move it outwards).
inline CRect DeflatedRect(const CRect& r, int l, int t, int rt, int b) { return {r.left + l, r.top + t, r.right - rt, r.bottom - b}; }

// More window messages.
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_WINDOWPOSCHANGING = 0x0046;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_MOUSEHOVER = 0x02A1;
constexpr UINT WM_MOUSELEAVE = 0x02A3;
constexpr UINT SIZE_MINIMIZED = 1;
constexpr UINT SIZE_MAXIMIZED = 2;
constexpr UINT CBN_SETFOCUS = 3;
constexpr UINT CBN_KILLFOCUS = 4;

// Mouse buttons and keys held with a mouse message (its wParam).
constexpr UINT MK_LBUTTON = 0x0001;
constexpr UINT MK_RBUTTON = 0x0002;
constexpr UINT MK_SHIFT = 0x0004;
constexpr UINT MK_CONTROL = 0x0008;
// The client point of a mouse message (its lParam) and back.
inline LPARAM MAKELPARAM(int lo, int hi) { return static_cast<LPARAM>((static_cast<std::uint32_t>(hi & 0xFFFF) << 16) | (lo & 0xFFFF)); }
inline CPoint PointOfLParam(LPARAM l) {
  return {static_cast<std::int16_t>(l & 0xFFFF), static_cast<std::int16_t>((l >> 16) & 0xFFFF)};
}

// Virtual keys.
constexpr UINT VK_BACK = 0x08;
constexpr UINT VK_TAB = 0x09;
constexpr UINT VK_RETURN = 0x0D;
constexpr UINT VK_ESCAPE = 0x1B;
constexpr UINT VK_SPACE = 0x20;
constexpr UINT VK_CONTROL = 0x11;
constexpr UINT VK_DELETE = 0x2E;
constexpr UINT VK_LEFT = 0x25;
constexpr UINT VK_UP = 0x26;
constexpr UINT VK_RIGHT = 0x27;
constexpr UINT VK_DOWN = 0x28;
constexpr UINT VK_F2 = 0x71;
constexpr UINT VK_F3 = 0x72;

// Window styles (GetStyle); WS_VISIBLE and WS_DISABLED follow the window's state.
constexpr unsigned WS_CHILD = 0x40000000;
constexpr unsigned WS_VISIBLE = 0x10000000;
constexpr unsigned WS_DISABLED = 0x08000000;
constexpr unsigned WS_CLIPSIBLINGS = 0x04000000;
constexpr unsigned WS_CLIPCHILDREN = 0x02000000;
constexpr unsigned WS_BORDER = 0x00800000;
constexpr unsigned WS_VSCROLL = 0x00200000;
constexpr unsigned WS_HSCROLL = 0x00100000;
constexpr unsigned WS_TABSTOP = 0x00010000;
// Button styles: the low four bits are the kind.
constexpr unsigned BS_PUSHBUTTON = 0x0;
constexpr unsigned BS_AUTOCHECKBOX = 0x3;
constexpr unsigned BS_AUTO3STATE = 0x6;
constexpr unsigned BS_GROUPBOX = 0x7;
constexpr unsigned BS_OWNERDRAW = 0xB;
constexpr unsigned BS_TYPEMASK = 0xF;
// Static, edit, combo box and date-time picker styles.
constexpr unsigned SS_NOTIFY = 0x0100;
constexpr unsigned ES_MULTILINE = 0x0004;
constexpr unsigned ES_AUTOVSCROLL = 0x0040;
constexpr unsigned ES_AUTOHSCROLL = 0x0080;
constexpr unsigned ES_READONLY = 0x0800;
constexpr unsigned ES_WANTRETURN = 0x1000;
constexpr unsigned CBS_DROPDOWN = 0x0002;
constexpr unsigned CBS_DROPDOWNLIST = 0x0003;
constexpr unsigned DTS_UPDOWN = 0x0001;
constexpr unsigned DTS_SHOWNONE = 0x0002;
constexpr unsigned DTS_RIGHTALIGN = 0x0020;

// GetWindow relations (the SetWindowPos flags are above).
constexpr UINT GW_HWNDFIRST = 0;
constexpr UINT GW_HWNDLAST = 1;
constexpr UINT GW_HWNDNEXT = 2;
constexpr UINT GW_HWNDPREV = 3;
constexpr UINT GW_CHILD = 5;

// The place a window is about to take (WM_WINDOWPOSCHANGING's lParam).
struct WINDOWPOS {
  CWnd* hwnd = nullptr;
  const CWnd* hwndInsertAfter = nullptr;
  int x = 0, y = 0, cx = 0, cy = 0;
  UINT flags = 0;
};

// RedrawWindow flags.
constexpr UINT RDW_INVALIDATE = 0x0001;
constexpr UINT RDW_ERASE = 0x0004;
constexpr UINT RDW_UPDATENOW = 0x0100;

// Mouse tracking requests (TrackMouseEvent).
constexpr UINT TME_HOVER = 0x0001;
constexpr UINT TME_LEAVE = 0x0002;
constexpr UINT TME_CANCEL = 0x80000000;
struct TRACKMOUSEEVENT {
  UINT dwFlags = 0;
  CWnd* hwndTrack = nullptr;
  UINT dwHoverTime = 0; // ms
};

// What a window's tool-tip hit test fills in. The tip text is held by value, so nothing is handed
// over to be freed by someone else.
constexpr UINT TTF_NOTBUTTON = 0x80000000; // the tool is no button (its clicks are not relayed)
constexpr UINT TTF_ALWAYSTIP_INACTIVE = 0x40000000; // the tip shows even when the window is inactive
struct TOOLINFO {
  UINT uFlags = 0;
  const CWnd* hwnd = nullptr;
  std::intptr_t uId = 0;
  CRect rect;
  std::string text;
};

// Owner drawing: what a control asks its owner-draw code to draw.
class CDC;
constexpr UINT ODT_BUTTON = 4;
constexpr UINT ODA_DRAWENTIRE = 0x0001;
constexpr UINT ODS_SELECTED = 0x0001;
constexpr UINT ODS_DISABLED = 0x0004;
constexpr UINT ODS_FOCUS = 0x0010;
struct DRAWITEMSTRUCT {
  UINT CtlType = 0;
  UINT CtlID = 0;
  UINT itemID = 0;
  UINT itemAction = 0;
  UINT itemState = 0;
  CWnd* hwndItem = nullptr;
  CDC* hDC = nullptr;
  CRect rcItem;
};

// Non-client messages and hit-test codes: a window that answers WM_NCHITTEST with HTCAPTION over
// its whole area gets every mouse click as a non-client message (and can be dragged anywhere).
constexpr UINT WM_NCHITTEST = 0x0084;
constexpr UINT WM_NCLBUTTONDOWN = 0x00A1;
constexpr UINT WM_NCLBUTTONUP = 0x00A2;
constexpr UINT WM_NCLBUTTONDBLCLK = 0x00A3;
constexpr UINT WM_NCRBUTTONDOWN = 0x00A4;
constexpr UINT WM_NCRBUTTONUP = 0x00A5;
constexpr LRESULT HTCLIENT = 1;
constexpr LRESULT HTCAPTION = 2;
// The mouse wheel turned over a window (high word of wParam: the distance, 120 a notch).
constexpr UINT WM_MOUSEWHEEL = 0x020A;
