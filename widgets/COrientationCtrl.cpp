// COrientationCtrl.cpp - the compass's angles, dragging and painting.
#include "COrientationCtrl.h"

#include "base/StrFormat.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kDefaultAngles[4] = {45, 135, 225, 315};
// Pi as the painting and the dragging use it.
constexpr double kPi = 3.1415926;

} // namespace

COrientationCtrl::COrientationCtrl() {
  std::copy(std::begin(kDefaultAngles), std::end(kDefaultAngles), m_angles);
  m_font.CreatePointFont(90, "宋体");
}

bool COrientationCtrl::Create(const CRect& rect, CWnd* parent, int id) {
  if (IsWindow())
    return false;
  ModifyStyle(0, WS_CHILD | WS_VISIBLE | WS_BORDER | SS_NOTIFY);
  return CreateChild(parent, id, rect, "");
}

void COrientationCtrl::PreSubclassWindow() {
  std::copy(std::begin(kDefaultAngles), std::end(kDefaultAngles), m_angles);
  GetClientRect(&m_rect);
  ModifyStyle(0, SS_NOTIFY);
  SetNotify(true);
  CStatic::PreSubclassWindow();
}

int COrientationCtrl::GetAngle(int which) const { return which >= 0 && which < 4 ? m_angles[which] : -1; }

void COrientationCtrl::SetAngle(int which, int degrees) {
  if (which < 0 || which >= 4)
    return;
  m_angles[which] = degrees;
  Invalidate(false);
}

int COrientationCtrl::QuadrantOf(CPoint p) const {
  const CPoint c = CenterOf(m_rect);
  if (p.x > c.x && p.y < c.y)
    return 1;
  if (p.x < c.x && p.y < c.y)
    return 2;
  if (p.x < c.x && p.y > c.y)
    return 3;
  if (p.x > c.x && p.y > c.y)
    return 4;
  return 0;
}

CRect COrientationCtrl::QuadrantRegion(int q) const {
  // The quadrant, reaching 20 pixels (a number's box) past the centre lines, holds the divider, its
  // end and its number wherever the divider points inside the quadrant.
  const CPoint c = CenterOf(m_rect);
  constexpr int m = 20;
  switch (q) {
  case 1:
    return {c.x - m, m_rect.top, m_rect.right, c.y + m};
  case 2:
    return {m_rect.left, m_rect.top, c.x + m, c.y + m};
  case 3:
    return {m_rect.left, c.y - m, c.x + m, m_rect.bottom};
  default:
    return {c.x - m, c.y - m, m_rect.right, m_rect.bottom};
  }
}

void COrientationCtrl::Follow(CPoint p) {
  if (m_bReadOnly || m_nDrag < 1 || m_nDrag > 4)
    return;
  const CPoint c = CenterOf(m_rect);
  int angle = static_cast<int>(std::atan2(static_cast<double>(c.y - p.y), static_cast<double>(p.x - c.x)) * 180.0 / kPi);
  if (m_nDrag == 3 || m_nDrag == 4)
    angle += 360;
  m_angles[m_nDrag - 1] = angle;
  const CRect region = QuadrantRegion(m_nDrag);
  InvalidateRect(&region, false);
}

void COrientationCtrl::OnLButtonDown(UINT, CPoint point) {
  SetCapture();
  m_nDrag = QuadrantOf(point);
  Follow(point);
}

void COrientationCtrl::OnMouseMove(UINT flags, CPoint point) {
  if (flags == MK_LBUTTON && m_nDrag != 0 && QuadrantOf(point) == m_nDrag)
    Follow(point);
}

void COrientationCtrl::OnLButtonUp(UINT, CPoint) {
  if (GetCapture() == this)
    ReleaseCapture();
}

LRESULT COrientationCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_LBUTTONDOWN:
    OnLButtonDown(static_cast<UINT>(wParam), PointOfLParam(lParam));
    return 0;
  case WM_MOUSEMOVE:
    OnMouseMove(static_cast<UINT>(wParam), PointOfLParam(lParam));
    return 0;
  case WM_LBUTTONUP:
    OnLButtonUp(static_cast<UINT>(wParam), PointOfLParam(lParam));
    return 0;
  default:
    return CStatic::WindowProc(message, wParam, lParam);
  }
}

void COrientationCtrl::OnPaint() {
  CPaintDC dc(this);
  const int s = std::min(m_rect.Width(), m_rect.Height());
  const int h = s / 2;
  const int R = h - 20;
  const CPoint c = CenterOf(m_rect);

  // The compass: circle and cross in the context's pen.
  dc.Ellipse(c.x - R, c.y - R, c.x + R, c.y + R);
  dc.MoveTo(c.x - R, c.y);
  dc.LineTo(c.x + R, c.y);
  dc.MoveTo(c.x, c.y - R);
  dc.LineTo(c.x, c.y + R);

  // The four directions.
  dc.SetBkMode(TRANSPARENT);
  const UINT centred = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
  dc.DrawText("N", CRect(c.x - 10, c.y - h, c.x + 10, c.y - R), centred);
  dc.DrawText("S", CRect(c.x - 10, c.y + R, c.x + 10, c.y + R + 20), centred);
  dc.DrawText("W", CRect(c.x - R - 22, c.y - 10, c.x - R, c.y + 10), centred);
  dc.DrawText("E", CRect(c.x + R, c.y - 10, c.x + R + 20, c.y + 10), centred);

  // The dividers in red, their length and angles in single precision as the control always drew
  // them; the ends are truncated to whole pixels.
  CPen red(PS_SOLID, 1, RGB(255, 0, 0));
  CPen* oldPen = dc.SelectObject(&red);
  const float length = static_cast<float>(s - 40) * 0.5f;
  const float perDegree = 1.0f / 180.0f;
  CPoint ends[4];
  for (int i = 0; i < 4; ++i) {
    const double radians = static_cast<float>(m_angles[i]) * perDegree * kPi;
    ends[i] = CPoint(static_cast<int>(c.x + length * std::cos(radians)), static_cast<int>(c.y - length * std::sin(radians)));
  }
  // One-pixel nudges that keep the default diagonals symmetric on screen.
  if (m_angles[0] == 45)
    ends[0].x += 1;
  if (m_angles[2] == 225)
    ends[2].y += 1;
  for (const CPoint& end : ends) {
    dc.MoveTo(c);
    dc.LineTo(end);
  }
  dc.SelectObject(oldPen);

  // The numbers: the boxes of the last paint are wiped, then each angle goes beside its divider's end.
  CFont* oldFont = dc.SelectObject(&m_font);
  for (const CRect& r : m_numberRects)
    dc.FillSolidRect(r, GetSysColor(COLOR_BTNFACE));
  for (int i = 0; i < 4; ++i) {
    const CPoint e = ends[i];
    CRect box;
    UINT format = DT_SINGLELINE;
    switch (i) {
    case 0:
      box = CRect(e.x, e.y - 10, e.x + 12, e.y);
      format |= DT_BOTTOM;
      break;
    case 1:
      box = CRect(e.x - 17, e.y - 11, e.x, e.y);
      format |= DT_RIGHT | DT_BOTTOM;
      break;
    case 2:
      box = CRect(e.x - 18, e.y, e.x, e.y + 11);
      format |= DT_RIGHT | DT_BOTTOM;
      break;
    default:
      box = CRect(e.x, e.y, e.x + 18, e.y + 11);
      format |= DT_LEFT | DT_TOP;
      break;
    }
    dc.DrawText(StrFormat("%d", m_angles[i]), box, format);
    m_numberRects[i] = box;
  }
  dc.SelectObject(oldFont);
}
