// CDC.h - device contexts that record what is drawn, pens, brushes, fonts and the text metric.
//
// A device context keeps every line, ellipse, fill, text, frame control, focus rectangle and copy
// drawn on it, with the pen, colours, background mode and font in force, so that paint and
// owner-draw code runs headless and its drawing can be checked. A paint context (CPaintDC) hands
// its recording to its window when it ends (CWnd::GetLastPaint).
//
// Pixels exist only in bitmaps (CBitmap.h). A memory context (CreateCompatibleDC) with a bitmap
// selected into it also writes its fills and copies into the bitmap's pixels, and a copy from it
// (BitBlt) carries those pixels; lines, shapes and text are recorded, never rasterised. Windows
// have no pixels: a copy into a window's context is recorded with the pixels it brought.
// Every context is one of 96 pixels per inch and 32-bit colour (GetDeviceCaps).
//
// Text extents follow one documented metric, whatever font is selected: text is measured as
// 9-point "宋体" at 96 dots per inch, where every code-page-936 byte is 6 pixels wide (a Latin
// letter or digit 6, a Chinese character 12) and a line is 12 pixels high.
#pragma once

#include "ui/CBitmap.h"
#include "ui/UiDefs.h"

#include <string>
#include <string_view>
#include <vector>

class CWnd;

constexpr int kTextByteWidth = 6;   // pixels per code-page-936 byte
constexpr int kTextLineHeight = 12; // pixels per line
// The extent of one line of text under the metric above.
CSize TextExtent(std::string_view text);

// System colours: the classic scheme, fixed.
constexpr int COLOR_MENU = 4;
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_BTNTEXT = 18;
COLORREF GetSysColor(int index);

// DrawText formats.
constexpr UINT DT_TOP = 0x0000;
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004;
constexpr UINT DT_BOTTOM = 0x0008;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_CALCRECT = 0x0400;
// DrawFrameControl kinds and states.
constexpr UINT DFC_SCROLL = 3;
constexpr UINT DFC_BUTTON = 4;
constexpr UINT DFCS_SCROLLDOWN = 0x0001;
constexpr UINT DFCS_BUTTONPUSH = 0x0010;
constexpr UINT DFCS_INACTIVE = 0x0100;
constexpr UINT DFCS_PUSHED = 0x0200;
// Pen styles and background modes.
constexpr int PS_SOLID = 0;
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

class CPen {
public:
  CPen() = default;
  CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
  bool CreatePen(int style, int width, COLORREF color);
  int GetStyle() const { return m_style; }
  int GetWidth() const { return m_width; }
  COLORREF GetColor() const { return m_color; }

private:
  int m_style = PS_SOLID;
  int m_width = 1;
  COLORREF m_color = 0;
};

class CBrush {
public:
  CBrush() = default;
  explicit CBrush(COLORREF color) : m_color(color) {}
  COLORREF GetColor() const { return m_color; }

private:
  COLORREF m_color = RGB(255, 255, 255);
};

// The brush of a system colour (shared, never changed, never to be deleted).
const CBrush* GetSysColorBrush(int index);

// GetDeviceCaps indices.
constexpr int BITSPIXEL = 12;
constexpr int PLANES = 14;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
// Pixels per inch of every context, both ways.
constexpr int kScreenPixelsPerInch = 96;

// Raster operation of BitBlt: a straight copy.
constexpr std::uint32_t SRCCOPY = 0x00CC0020;

// number x numerator / denominator, rounded half away from zero, in 64-bit arithmetic; -1 when
// the denominator is 0 or the result does not fit an int.
int MulDiv(int number, int numerator, int denominator);

// A font by face name and size; the size does not change the metric above.
class CFont {
public:
  // `pointSize10`: tenths of a point (90 is 9 points).
  bool CreatePointFont(int pointSize10, std::string_view face);
  // Non-null once the font is made.
  const void* GetSafeHandle() const { return m_created ? this : nullptr; }
  const std::string& GetFaceName() const { return m_face; }
  int GetPointSize10() const { return m_point10; }

private:
  bool m_created = false;
  std::string m_face;
  int m_point10 = 0;
};

// One drawing operation as recorded.
struct CDCOp {
  enum Kind { kLine, kEllipse, kRectangle, kFill, kText, kFrameControl, kFocusRect, kCopy };
  Kind kind = kLine;
  CRect rect;       // the shape's bounds, the filled rectangle, the text's box
  CPoint from, to;  // a line's ends
  std::string text; // kText
  UINT format = 0;  // kText: DT_ flags; kFrameControl: DFC_ kind
  UINT state = 0;   // kFrameControl: DFCS_ flags
  COLORREF color = 0; // the pen's colour (line, ellipse, rectangle), the fill's, the text's
  int penWidth = 0;
  int bkMode = 0;                // kText: TRANSPARENT or OPAQUE
  COLORREF bkColor = 0;          // kText
  std::string fontFace;          // kText
  int fontPoint10 = 0;           // kText
  // kCopy: the source's pixels (rect's size, row by row from the top) when the target is a
  // window's context, which keeps no pixels of its own; empty for a copy into a bitmap.
  std::vector<COLORREF> pixels;
};

class CDCRecording {
public:
  std::vector<CDCOp> ops;
  // The operations of one kind, in drawing order.
  std::vector<CDCOp> Of(CDCOp::Kind kind) const;
};

class CDC {
public:
  CDC();
  virtual ~CDC();
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  // Selecting returns what was selected before (the context's own default the first time).
  CPen* SelectObject(CPen* pen);
  CBrush* SelectObject(CBrush* brush);
  CFont* SelectObject(CFont* font);
  COLORREF SetTextColor(COLORREF color);
  COLORREF GetTextColor() const { return m_textColor; }
  COLORREF SetBkColor(COLORREF color);
  COLORREF GetBkColor() const { return m_bkColor; }
  int SetBkMode(int mode);
  int GetBkMode() const { return m_bkMode; }

  CPoint MoveTo(int x, int y);
  CPoint MoveTo(CPoint p) { return MoveTo(p.x, p.y); }
  // A line in the current pen from the current position; the end becomes the current position.
  bool LineTo(int x, int y);
  bool LineTo(CPoint p) { return LineTo(p.x, p.y); }
  bool Ellipse(int left, int top, int right, int bottom);
  bool Ellipse(const CRect& r) { return Ellipse(r.left, r.top, r.right, r.bottom); }
  bool Rectangle(const CRect& r);
  // Fills with a colour, which becomes the background colour (as the desktop protocol does it).
  void FillSolidRect(const CRect& rect, COLORREF color);
  // Draws text in its box with DT_ flags; with DT_CALCRECT measures instead (the box's right and
  // bottom are set) and draws nothing. Returns the text's height.
  int DrawText(std::string_view text, CRect* rect, UINT format);
  int DrawText(std::string_view text, const CRect& rect, UINT format);
  CSize GetTextExtent(std::string_view text) const { return TextExtent(text); }
  bool DrawFrameControl(const CRect& rect, UINT kind, UINT state);
  void DrawFocusRect(const CRect& rect);
  // Fills with the brush's colour (the background colour stays).
  void FillRect(const CRect& rect, const CBrush* brush);

  // Makes this a memory context compatible with `dc` (may be null: the screen). False when it is
  // one already.
  bool CreateCompatibleDC(const CDC* dc);
  bool IsMemoryDC() const { return m_memory; }
  // Ends a memory context: its bitmap is deselected (the bitmap lives on). False when it is none.
  bool DeleteDC();
  // Selects a made bitmap into a memory context and returns the one selected before (the
  // context's own 1 x 1 bitmap the first time); null, selecting nothing, for a window's context or
  // a bitmap that is not made.
  CBitmap* SelectObject(CBitmap* bitmap);
  // The bitmap drawn into: the selected one, null for a window's context.
  CBitmap* GetCurrentBitmap() const { return m_memory ? m_bitmap : nullptr; }
  // Copies cx x cy pixels at (xSrc, ySrc) of `src` to (x, y) (SRCCOPY only). False when the source
  // holds no pixels (not a memory context) or the operation is another.
  bool BitBlt(int x, int y, int cx, int cy, const CDC* src, int xSrc, int ySrc, std::uint32_t rop);
  // A pixel of the selected bitmap; CLR_INVALID outside it or without one.
  COLORREF GetPixel(int x, int y) const;
  COLORREF SetPixel(int x, int y, COLORREF color);
  // LOGPIXELSX, LOGPIXELSY: 96; BITSPIXEL: 32; PLANES: 1; 0 for other indices.
  int GetDeviceCaps(int index) const;

  const CDCRecording& Recording() const { return m_recording; }

protected:
  CDCRecording m_recording;

private:
  CPen m_defaultPen;
  CBrush m_defaultBrush;
  CFont m_systemFont;
  CPen* m_pen;
  CBrush* m_brush;
  CFont* m_font;
  COLORREF m_textColor = RGB(0, 0, 0);
  COLORREF m_bkColor = RGB(255, 255, 255);
  int m_bkMode = OPAQUE;
  CPoint m_pos;
  bool m_memory = false;
  CBitmap m_stockBitmap; // what a new memory context holds: 1 x 1, black
  CBitmap* m_bitmap = nullptr;
};

// The context of one WM_PAINT; its recording becomes the window's last paint when it ends.
class CPaintDC : public CDC {
public:
  explicit CPaintDC(CWnd* wnd) : m_wnd(wnd) {}
  ~CPaintDC() override;

private:
  CWnd* m_wnd;
};

// A context of a window's client area outside painting (measuring text); its drawing is dropped.
class CClientDC : public CDC {
public:
  explicit CClientDC(CWnd* wnd) : m_wnd(wnd) {}
  CWnd* GetWindow() const { return m_wnd; }

private:
  CWnd* m_wnd;
};
