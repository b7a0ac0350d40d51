// CDC.cpp - the recording device context, its objects and the text metric.
#include "ui/CDC.h"

#include "base/Cp936.h"
#include "ui/CWnd.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <memory>
#include <utility>

CSize TextExtent(std::string_view text) {
  return {static_cast<int>(Cp936Length(text)) * kTextByteWidth, kTextLineHeight};
}

COLORREF GetSysColor(int index) {
  switch (index) {
  case COLOR_MENU:
    return RGB(240, 240, 240);
  case COLOR_WINDOW:
    return RGB(255, 255, 255);
  case COLOR_WINDOWTEXT:
  case COLOR_BTNTEXT:
    return RGB(0, 0, 0);
  case COLOR_BTNFACE:
    return RGB(240, 240, 240);
  case COLOR_GRAYTEXT:
    return RGB(109, 109, 109);
  default:
    return RGB(0, 0, 0);
  }
}

const CBrush* GetSysColorBrush(int index) {
  constexpr int kColours = 31; // system colour indices 0..30
  static const std::vector<CBrush> brushes = [] {
    std::vector<CBrush> b;
    for (int i = 0; i < kColours; ++i)
      b.emplace_back(GetSysColor(i));
    return b;
  }();
  if (index < 0 || index >= kColours)
    return nullptr;
  return &brushes[static_cast<std::size_t>(index)];
}

int MulDiv(int number, int numerator, int denominator) {
  if (denominator == 0)
    return -1;
  const std::int64_t product = std::int64_t{number} * numerator;
  std::int64_t q = product / denominator;
  const std::int64_t r = product % denominator;
  // Round half away from zero: compare twice the remainder with the divisor, by magnitude.
  if (2 * (r < 0 ? -r : r) >= (denominator < 0 ? -std::int64_t{denominator} : denominator))
    q += ((product < 0) != (denominator < 0)) ? -1 : 1;
  if (q > std::numeric_limits<int>::max() || q < std::numeric_limits<int>::min())
    return -1;
  return static_cast<int>(q);
}

bool CPen::CreatePen(int style, int width, COLORREF color) {
  m_style = style;
  m_width = width;
  m_color = color;
  return true;
}

bool CFont::CreatePointFont(int pointSize10, std::string_view face) {
  m_point10 = pointSize10;
  m_face = std::string(face);
  m_created = true;
  return true;
}

std::vector<CDCOp> CDCRecording::Of(CDCOp::Kind kind) const {
  std::vector<CDCOp> out;
  std::copy_if(ops.begin(), ops.end(), std::back_inserter(out), [&](const CDCOp& op) { return op.kind == kind; });
  return out;
}

CDC::CDC() : m_pen(&m_defaultPen), m_brush(&m_defaultBrush), m_font(&m_systemFont) {
  m_systemFont.CreatePointFont(90, "System");
  m_stockBitmap.CreateBitmap(1, 1);
}

CDC::~CDC() = default;

CPen* CDC::SelectObject(CPen* pen) {
  CPen* old = m_pen;
  m_pen = pen ? pen : &m_defaultPen;
  return old;
}

CBrush* CDC::SelectObject(CBrush* brush) {
  CBrush* old = m_brush;
  m_brush = brush ? brush : &m_defaultBrush;
  return old;
}

CFont* CDC::SelectObject(CFont* font) {
  CFont* old = m_font;
  m_font = font ? font : &m_systemFont;
  return old;
}

COLORREF CDC::SetTextColor(COLORREF color) { return std::exchange(m_textColor, color); }
COLORREF CDC::SetBkColor(COLORREF color) { return std::exchange(m_bkColor, color); }
int CDC::SetBkMode(int mode) { return std::exchange(m_bkMode, mode); }

CPoint CDC::MoveTo(int x, int y) { return std::exchange(m_pos, CPoint(x, y)); }

bool CDC::LineTo(int x, int y) {
  CDCOp op;
  op.kind = CDCOp::kLine;
  op.from = m_pos;
  op.to = CPoint(x, y);
  op.color = m_pen->GetColor();
  op.penWidth = m_pen->GetWidth();
  m_recording.ops.push_back(op);
  m_pos = op.to;
  return true;
}

bool CDC::Ellipse(int left, int top, int right, int bottom) {
  CDCOp op;
  op.kind = CDCOp::kEllipse;
  op.rect = CRect(left, top, right, bottom);
  op.color = m_pen->GetColor();
  op.penWidth = m_pen->GetWidth();
  m_recording.ops.push_back(op);
  return true;
}

bool CDC::Rectangle(const CRect& r) {
  CDCOp op;
  op.kind = CDCOp::kRectangle;
  op.rect = r;
  op.color = m_pen->GetColor();
  op.penWidth = m_pen->GetWidth();
  m_recording.ops.push_back(op);
  return true;
}

void CDC::FillSolidRect(const CRect& rect, COLORREF color) {
  m_bkColor = color;
  CDCOp op;
  op.kind = CDCOp::kFill;
  op.rect = rect;
  op.color = color;
  m_recording.ops.push_back(op);
  if (CBitmap* b = GetCurrentBitmap())
    b->FillRect(rect, color);
}

void CDC::FillRect(const CRect& rect, const CBrush* brush) {
  const COLORREF color = brush ? brush->GetColor() : m_brush->GetColor();
  CDCOp op;
  op.kind = CDCOp::kFill;
  op.rect = rect;
  op.color = color;
  m_recording.ops.push_back(op);
  if (CBitmap* b = GetCurrentBitmap())
    b->FillRect(rect, color);
}

bool CDC::CreateCompatibleDC(const CDC* dc) {
  (void)dc;
  if (m_memory)
    return false;
  m_memory = true;
  m_bitmap = &m_stockBitmap;
  return true;
}

bool CDC::DeleteDC() {
  if (!m_memory)
    return false;
  m_memory = false;
  m_bitmap = nullptr;
  return true;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
  if (!m_memory || !bitmap || !bitmap->GetSafeHandle())
    return nullptr;
  return std::exchange(m_bitmap, bitmap);
}

bool CDC::BitBlt(int x, int y, int cx, int cy, const CDC* src, int xSrc, int ySrc, std::uint32_t rop) {
  const CBitmap* from = src ? src->GetCurrentBitmap() : nullptr;
  if (rop != SRCCOPY || !from || cx < 0 || cy < 0)
    return false;
  CDCOp op;
  op.kind = CDCOp::kCopy;
  op.rect = CRect(x, y, x + cx, y + cy);
  if (CBitmap* to = GetCurrentBitmap()) {
    to->CopyFrom(x, y, cx, cy, *from, xSrc, ySrc); // also within one bitmap: it buffers the rows
  } else {
    // A window keeps no pixels: the recording carries what was copied (outside the source: black).
    CBitmap copied;
    if (CBitmap::IsValidSize(cx, cy) && copied.CreateBitmap(cx, cy)) {
      copied.CopyFrom(0, 0, cx, cy, *from, xSrc, ySrc);
      op.pixels = copied.Pixels();
    }
  }
  m_recording.ops.push_back(std::move(op));
  return true;
}

COLORREF CDC::GetPixel(int x, int y) const {
  const CBitmap* b = GetCurrentBitmap();
  return b ? b->GetPixel(x, y) : CLR_INVALID;
}

COLORREF CDC::SetPixel(int x, int y, COLORREF color) {
  CBitmap* b = GetCurrentBitmap();
  return b && b->SetPixel(x, y, color) ? color : CLR_INVALID;
}

int CDC::GetDeviceCaps(int index) const {
  switch (index) {
  case LOGPIXELSX:
  case LOGPIXELSY:
    return kScreenPixelsPerInch;
  case BITSPIXEL:
    return 32;
  case PLANES:
    return 1;
  default:
    return 0;
  }
}

int CDC::DrawText(std::string_view text, CRect* rect, UINT format) {
  if (!rect)
    return 0;
  const CSize size = TextExtent(text);
  if (format & DT_CALCRECT) {
    rect->right = rect->left + size.cx;
    rect->bottom = rect->top + size.cy;
    return size.cy;
  }
  CDCOp op;
  op.kind = CDCOp::kText;
  op.rect = *rect;
  op.text = std::string(text);
  op.format = format;
  op.color = m_textColor;
  op.bkMode = m_bkMode;
  op.bkColor = m_bkColor;
  op.fontFace = m_font->GetFaceName();
  op.fontPoint10 = m_font->GetPointSize10();
  m_recording.ops.push_back(op);
  return size.cy;
}

int CDC::DrawText(std::string_view text, const CRect& rect, UINT format) {
  CRect r = rect;
  return DrawText(text, &r, format & ~DT_CALCRECT);
}

bool CDC::DrawFrameControl(const CRect& rect, UINT kind, UINT state) {
  CDCOp op;
  op.kind = CDCOp::kFrameControl;
  op.rect = rect;
  op.format = kind;
  op.state = state;
  m_recording.ops.push_back(op);
  return true;
}

void CDC::DrawFocusRect(const CRect& rect) {
  CDCOp op;
  op.kind = CDCOp::kFocusRect;
  op.rect = rect;
  m_recording.ops.push_back(op);
}

CPaintDC::~CPaintDC() {
  if (m_wnd)
    m_wnd->SetLastPaint(std::make_shared<const CDCRecording>(std::move(m_recording)));
}
