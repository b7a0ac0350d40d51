// CScrollBar.h - a scroll bar control: a range, a page, a position and the position of a thumb being
// dragged. Headless: the owner moves it with SetScrollPos or the tracking position, and is told by
// WM_HSCROLL / WM_VSCROLL messages it sends itself (DoScroll).
#pragma once

#include "ui/CWnd.h"

#include <algorithm>

// Fields of SCROLLINFO that a call sets or asks for.
constexpr UINT SIF_RANGE = 0x0001;
constexpr UINT SIF_PAGE = 0x0002;
constexpr UINT SIF_POS = 0x0004;
constexpr UINT SIF_TRACKPOS = 0x0010;
constexpr UINT SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;

// Scroll bar styles and the bar of ShowScrollBar on a control.
constexpr unsigned SBS_HORZ = 0x0000;
constexpr unsigned SBS_VERT = 0x0001;
constexpr int SB_CTL = 2;

// The scroll codes of WM_HSCROLL / WM_VSCROLL besides those of UiDefs.h.
constexpr UINT SB_LINEUP = 0;
constexpr UINT SB_LINEDOWN = 1;
constexpr UINT SB_PAGEUP = 2;
constexpr UINT SB_PAGEDOWN = 3;
constexpr UINT SB_THUMBTRACK = 5;

struct SCROLLINFO {
  UINT cbSize = sizeof(SCROLLINFO);
  UINT fMask = 0;
  int nMin = 0;
  int nMax = 0;
  UINT nPage = 0;
  int nPos = 0;
  int nTrackPos = 0;
};

class CScrollBar : public CWnd {
public:
  // Makes the bar a child of `parent`; `style` SBS_VERT for a vertical one, WS_VISIBLE to show it.
  bool Create(unsigned style, const CRect& rect, CWnd* parent, UINT id) {
    if (!CreateChild(parent, static_cast<int>(id), rect))
      return false;
    m_vertical = (style & SBS_VERT) != 0;
    ShowWindow((style & WS_VISIBLE) ? SW_SHOW : SW_HIDE);
    return true;
  }
  bool IsVertical() const { return m_vertical; }

  bool SetScrollInfo(const SCROLLINFO* info, bool redraw = true) {
    (void)redraw;
    if (!info)
      return false;
    if (info->fMask & SIF_RANGE) {
      m_min = info->nMin;
      m_max = std::max(info->nMin, info->nMax);
    }
    if (info->fMask & SIF_PAGE)
      m_page = info->nPage;
    if (info->fMask & SIF_POS)
      m_pos = info->nPos;
    m_pos = Clamp(m_pos);
    m_trackPos = Clamp(m_trackPos);
    return true;
  }
  bool GetScrollInfo(SCROLLINFO* info, UINT mask = SIF_ALL) const {
    if (!info || !IsWindow())
      return false;
    info->fMask = mask;
    info->nMin = m_min;
    info->nMax = m_max;
    info->nPage = m_page;
    info->nPos = m_pos;
    info->nTrackPos = m_trackPos;
    return true;
  }
  int GetScrollPos() const { return m_pos; }
  // Returns the old position.
  int SetScrollPos(int pos, bool redraw = true) {
    (void)redraw;
    const int old = m_pos;
    m_pos = m_trackPos = Clamp(pos);
    return old;
  }
  // The largest position the thumb can take: max - page + 1 with a page, else max.
  int GetScrollLimit() const {
    const int limit = m_page > 0 ? m_max - static_cast<int>(m_page) + 1 : m_max;
    return std::max(m_min, limit);
  }
  void ShowScrollBar(bool show = true) { ShowWindow(show ? SW_SHOW : SW_HIDE); }

  // What the user does: drags the thumb to `pos` and lets it go; the owner hears SB_THUMBTRACK and
  // then SB_THUMBPOSITION. Any other code is sent as it is (a click on an arrow or the track).
  void DoScroll(UINT code, int pos = 0) {
    CWnd* owner = GetParent();
    if (!owner)
      return;
    const UINT msg = m_vertical ? WM_VSCROLL : WM_HSCROLL;
    if (code == SB_THUMBTRACK || code == SB_THUMBPOSITION) {
      m_trackPos = Clamp(pos);
      owner->SendMessage(msg, MAKEWPARAM(SB_THUMBTRACK, static_cast<UINT>(m_trackPos)), reinterpret_cast<LPARAM>(this));
      owner->SendMessage(msg, MAKEWPARAM(SB_THUMBPOSITION, static_cast<UINT>(m_trackPos)), reinterpret_cast<LPARAM>(this));
      return;
    }
    owner->SendMessage(msg, MAKEWPARAM(code, 0), reinterpret_cast<LPARAM>(this));
  }

private:
  int Clamp(int pos) const { return std::clamp(pos, m_min, GetScrollLimit()); }

  bool m_vertical = false;
  int m_min = 0;
  int m_max = 0;
  UINT m_page = 0;
  int m_pos = 0;
  int m_trackPos = 0;
};
