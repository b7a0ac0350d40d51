// CDC.h - device contexts that record what is drawn, pens, brushes, fonts and the text metric.
//
// A device context keeps every line, ellipse, fill, text, frame control, focus rectangle and copy
// drawn on it, with the pen, colours, background mode and font in force, so that paint and
// owner-draw code runs headless and its drawing can be checked. A paint context (CPaintDC) hands
// its recording to its window when it ends (CWnd::GetLastPaint).
//
// Pixels exist only in bitmaps (CBitmap.h). A memory context (CreateCompatibleDC) with a bitmap
// selected into it also draws everything into the bitmap's pixels (cairo and Pango, antialiasing
// off, so every pixel is exact): lines of cosmetic pens one pixel wide by the classic stepping
// rule (the last point left out), wider and geometric pens with their caps, shapes filled with the
// brush and outlined with the pen, text in its font. A copy from it (BitBlt) carries those pixels.
// Windows have no pixels: a copy into a window's context is recorded with the pixels it brought.
// Every context is one of 96 pixels per inch and 32-bit colour (GetDeviceCaps).
//
// Text drawn into a bitmap is measured by its font (GetTextExtent of a memory context). Text of
// windows follows one documented metric, whatever font is selected: text is measured as 9-point
// "宋体" at 96 dots per inch, where every code-page-936 byte is 6 pixels wide (a Latin letter or
// digit 6, a Chinese character 12) and a line is 12 pixels high.
//
// The recording of a memory context replays as an SVG picture (SaveSvgPicture): shapes and text as
// vectors, copies as embedded images. An operation that covers the whole bitmap opaquely drops what
// was recorded before it, so the recording of a context that is redrawn again and again stays small.
#pragma once

#include "ui/CBitmap.h"
#include "ui/UiDefs.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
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
// Pen styles (low four bits), end caps and joins of geometric pens, and background modes.
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_DASHDOT = 3;
constexpr int PS_DASHDOTDOT = 4;
constexpr int PS_NULL = 5;
constexpr int PS_INSIDEFRAME = 6;
constexpr int PS_STYLE_MASK = 0x0000000F;
constexpr int PS_ENDCAP_ROUND = 0x00000000;
constexpr int PS_ENDCAP_SQUARE = 0x00000100;
constexpr int PS_ENDCAP_FLAT = 0x00000200;
constexpr int PS_ENDCAP_MASK = 0x00000F00;
constexpr int PS_JOIN_ROUND = 0x00000000;
constexpr int PS_JOIN_BEVEL = 0x00001000;
constexpr int PS_JOIN_MITER = 0x00002000;
constexpr int PS_JOIN_MASK = 0x0000F000;
constexpr int PS_COSMETIC = 0x00000000;
constexpr int PS_GEOMETRIC = 0x00010000;
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Brush styles and the brush record of a geometric pen.
constexpr UINT BS_SOLID = 0;
constexpr UINT BS_NULL = 1;
struct LOGBRUSH {
  UINT lbStyle = BS_SOLID;
  COLORREF lbColor = 0;
  std::uintptr_t lbHatch = 0;
};

// A pen: cosmetic (CreatePen: round caps and joins when wider than one pixel) or geometric (its
// style carries PS_GEOMETRIC with caps and joins, its colour comes from a solid brush record).
// Dashed styles of a cosmetic pen one pixel wide step in pixels (dash 18 on 6 off, dot 3 on 3 off);
// those of a wider or geometric pen in multiples of its width.
class CPen {
public:
  CPen() = default;
  CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
  CPen(int style, int width, const LOGBRUSH* brush) { CreatePen(style, width, brush); }
  bool CreatePen(int style, int width, COLORREF color);
  bool CreatePen(int style, int width, const LOGBRUSH* brush);
  bool DeleteObject() { return true; }
  int GetStyle() const { return m_style; }
  int GetWidth() const { return m_width; }
  COLORREF GetColor() const { return m_color; }

private:
  int m_style = PS_SOLID;
  int m_width = 1;
  COLORREF m_color = 0;
};

// A solid brush of one colour, or the null brush that leaves shapes unfilled.
class CBrush {
public:
  CBrush() = default;
  explicit CBrush(COLORREF color) : m_color(color) {}
  bool CreateSolidBrush(COLORREF color) {
    m_color = color;
    m_null = false;
    return true;
  }
  bool DeleteObject() { return true; }
  COLORREF GetColor() const { return m_color; }
  bool IsNull() const { return m_null; }
  // The shared null brush (never to be deleted).
  static CBrush* Null();

private:
  COLORREF m_color = RGB(255, 255, 255);
  bool m_null = false;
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

// The message that asks a window to erase its background before it is painted (wParam: a CDC* of
// the window); a window that handles it answers non-zero.
constexpr UINT WM_ERASEBKGND = 0x0014;

// Raster operations: BitBlt's straight copy, PatBlt's fill with the brush.
constexpr std::uint32_t SRCCOPY = 0x00CC0020;
constexpr std::uint32_t PATCOPY = 0x00F00021;

// Text alignment (SetTextAlign): horizontal and vertical reference of TextOut's point.
constexpr UINT TA_LEFT = 0;
constexpr UINT TA_RIGHT = 2;
constexpr UINT TA_CENTER = 6;
constexpr UINT TA_TOP = 0;
constexpr UINT TA_BOTTOM = 8;
constexpr UINT TA_BASELINE = 24;

// GradientFill: vertices with 16-bit channels (the colour's byte in the high byte), rectangles by
// vertex index, the two rectangle modes.
struct TRIVERTEX {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::uint16_t Red = 0, Green = 0, Blue = 0, Alpha = 0;
};
struct GRADIENT_RECT {
  std::uint32_t UpperLeft = 0;
  std::uint32_t LowerRight = 0;
};
constexpr std::uint32_t GRADIENT_FILL_RECT_H = 0;
constexpr std::uint32_t GRADIENT_FILL_RECT_V = 1;

// AlphaBlend's blend: constant source alpha over the target (no per-pixel alpha is held here).
constexpr std::uint8_t AC_SRC_OVER = 0;
constexpr std::uint8_t AC_SRC_ALPHA = 1;
struct BLENDFUNCTION {
  std::uint8_t BlendOp = AC_SRC_OVER;
  std::uint8_t BlendFlags = 0;
  std::uint8_t SourceConstantAlpha = 255;
  std::uint8_t AlphaFormat = 0;
};

// number x numerator / denominator, rounded half away from zero, in 64-bit arithmetic; -1 when
// the denominator is 0 or the result does not fit an int.
int MulDiv(int number, int numerator, int denominator);

// Font weights.
constexpr int FW_DONTCARE = 0;
constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;

// A logical font: height in pixels (above 0 the cell's height, below 0 the characters' height,
// 0 a default of 16), average character width in pixels (0: the face's own), escapement in tenths
// of a degree anticlockwise, weight 100..900 (0: normal), face name.
struct LOGFONT {
  int lfHeight = 0;
  int lfWidth = 0;
  int lfEscapement = 0;
  int lfOrientation = 0;
  int lfWeight = 0;
  std::uint8_t lfItalic = 0, lfUnderline = 0, lfStrikeOut = 0, lfCharSet = 0;
  std::uint8_t lfOutPrecision = 0, lfClipPrecision = 0, lfQuality = 0, lfPitchAndFamily = 0;
  std::string lfFaceName;
};

// A font by face name and size. Windows' text follows the metric above whatever the font; text in
// a bitmap is drawn and measured in the font (a face the machine lacks is replaced by a like one).
class CFont {
public:
  // `pointSize10`: tenths of a point (90 is 9 points) at 96 pixels per inch.
  bool CreatePointFont(int pointSize10, std::string_view face);
  bool CreateFont(int height, int width, int escapement, int orientation, int weight, std::uint8_t italic,
                  std::uint8_t underline, std::uint8_t strikeOut, std::uint8_t charSet, std::uint8_t outPrecision,
                  std::uint8_t clipPrecision, std::uint8_t quality, std::uint8_t pitchAndFamily, std::string_view face);
  bool CreateFontIndirect(const LOGFONT* font);
  // The font can be made again.
  bool DeleteObject();
  // Non-null once the font is made.
  const void* GetSafeHandle() const { return m_created ? this : nullptr; }
  const std::string& GetFaceName() const { return m_log.lfFaceName; }
  int GetPointSize10() const { return m_point10; }
  int GetLogFont(LOGFONT* font) const;
  const LOGFONT& Log() const { return m_log; }

private:
  bool m_created = false;
  int m_point10 = 0;
  LOGFONT m_log;
};

// One drawing operation as recorded.
struct CDCOp {
  enum Kind { kLine, kEllipse, kRectangle, kFill, kText, kFrameControl, kFocusRect, kCopy, kPie, kPolygon, kPolyline,
              kGradient };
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
  // kCopy: the pixels the copy left (rect's size, row by row from the top): the source's when the
  // target is a window's context, which keeps no pixels of its own, the target's result when it is
  // a bitmap (a blend or a keyed copy shows there as what it made).
  std::vector<COLORREF> pixels;
  int penStyle = PS_SOLID;       // shapes and lines
  bool filled = false;           // ellipse, rectangle, pie, polygon: filled with fillColor
  COLORREF fillColor = 0;        // the brush's colour; kGradient: the second colour
  std::vector<CPoint> points;    // kPolygon, kPolyline; kPie: the two radial points
  LOGFONT font;                  // kText: the font in force
  UINT align = 0;                // kText drawn by TextOut: TA_ flags (format is then 0xFFFFFFFF)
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
  // The text's extent: in the selected font for a memory context, by the metric above for a window's.
  CSize GetTextExtent(std::string_view text) const;
  // Text at a point with the alignment of SetTextAlign and the font's escapement; in OPAQUE mode on
  // the background colour.
  bool TextOut(int x, int y, std::string_view text);
  UINT SetTextAlign(UINT align) { return std::exchange(m_align, align); }
  UINT GetTextAlign() const { return m_align; }
  bool Polyline(const CPoint* points, int count);
  // Filled with the brush (alternate rule), outlined with the pen.
  bool Polygon(const CPoint* points, int count);
  // The wedge of the ellipse in the box from the radial through (x1, y1) anticlockwise to the radial
  // through (x2, y2); both radials alike give the whole ellipse.
  bool Pie(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);
  // Fills with the selected brush (PATCOPY only).
  bool PatBlt(int x, int y, int width, int height, std::uint32_t rop);
  // Rectangle gradients between pairs of vertices (GRADIENT_FILL_RECT_H left to right,
  // GRADIENT_FILL_RECT_V top to bottom), each channel interpolated from the first vertex's colour
  // at the first row or column to the second's at the last.
  bool GradientFill(const TRIVERTEX* vertices, std::uint32_t vertexCount, const void* mesh, std::uint32_t meshCount,
                    std::uint32_t mode);
  // Blends the source rectangle (stretched to the target's size by nearest pixel) onto the target
  // with the constant source alpha: target = (source * a + target * (255 - a)) / 255.
  bool AlphaBlend(int x, int y, int width, int height, const CDC* src, int xSrc, int ySrc, int widthSrc,
                  int heightSrc, BLENDFUNCTION blend);
  // Copies the source rectangle (stretched by nearest pixel), leaving out its pixels of `transparent`.
  bool TransparentBlt(int x, int y, int width, int height, const CDC* src, int xSrc, int ySrc, int widthSrc,
                      int heightSrc, COLORREF transparent);
  // The part of the context that is drawn on: the bitmap's rectangle (empty for a window's context).
  int GetClipBox(CRect* rect) const;
  CPen* GetCurrentPen() const { return m_pen; }
  CBrush* GetCurrentBrush() const { return m_brush; }
  CFont* GetCurrentFont() const { return m_font; }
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
  // Draws a recording again on this context (a window's last paint into a memory context).
  void Replay(const CDCRecording& recording);

protected:
  CDCRecording m_recording;

private:
  CPen m_defaultPen;
  CBrush m_defaultBrush;
  CFont m_systemFont;
  CPen* m_pen;
  CBrush* m_brush;
  CFont* m_font;
  void Record(CDCOp op);
  void StampShape(CDCOp& op) const;

  COLORREF m_textColor = RGB(0, 0, 0);
  COLORREF m_bkColor = RGB(255, 255, 255);
  int m_bkMode = OPAQUE;
  UINT m_align = TA_LEFT | TA_TOP;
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

// The recording of a context as an SVG picture of `size` (shapes and text as vectors, copies as
// embedded images), written whole or not at all; false with the reason in `error` on failure.
bool SaveSvgPicture(const CDCRecording& recording, CSize size, const std::string& path, std::string* error = nullptr);
