// CDC.cpp - the recording device context, its objects and the text metric.
#include "ui/CDC.h"

#include "base/Cp936.h"
#include "ui/CWnd.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>

CSize TextExtent(std::string_view text) {
  return {static_cast<int>(Cp936Length(text)) * kTextByteWidth, kTextLineHeight};
}

COLORREF GetSysColor(int index) {
  switch (index) {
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
