// ETSLayoutMgr.cpp - panes that share a window's growth, and the window's kept position.
#include "ui/ETSLayoutMgr.h"

#include "ui/SystemMetrics.h"
#include "ui/WindowPlacement.h"

#include <algorithm>
#include <climits>

namespace {

CRect Union(const CRect& a, const CRect& b) {
  return CRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom));
}

} // namespace

ETSLayoutMgr::Pane& ETSLayoutMgr::Pane::AddControl(CWnd* wnd, bool grows, bool stretches, int minimum) {
  if (wnd)
    m_items.push_back(Item{wnd, nullptr, grows, stretches, minimum, {}});
  return *this;
}

ETSLayoutMgr::Pane& ETSLayoutMgr::Pane::AddPane(std::shared_ptr<Pane> pane, bool grows, int minimum) {
  if (pane)
    m_items.push_back(Item{nullptr, std::move(pane), grows, true, minimum, {}});
  return *this;
}

ETSLayoutMgr::Pane& ETSLayoutMgr::Pane::AddGap() {
  m_items.push_back(Item{nullptr, nullptr, true, false, 0, {}});
  return *this;
}

void ETSLayoutMgr::Pane::Capture() {
  bool first = true;
  for (Item& item : m_items) {
    if (item.pane) {
      item.pane->Capture();
      item.start = item.pane->CapturedArea();
    } else if (item.wnd) {
      item.wnd->GetWindowRect(&item.start);
    } else {
      continue;
    }
    m_area = first ? item.start : Union(m_area, item.start);
    first = false;
  }
}

void ETSLayoutMgr::Pane::Arrange(const CRect& area) {
  const bool horizontal = m_direction == Direction::Horizontal;
  const int along = horizontal ? area.Width() - m_area.Width() : area.Height() - m_area.Height();
  const int across = horizontal ? area.Height() - m_area.Height() : area.Width() - m_area.Width();
  const int growers = static_cast<int>(std::count_if(m_items.begin(), m_items.end(), [](const Item& i) { return i.grows; }));
  int grower = 0;
  int shift = 0;
  for (Item& item : m_items) {
    int growth = 0;
    if (item.grows) {
      // Integer shares that add up to the whole change.
      growth = along * (grower + 1) / growers - along * grower / growers;
      ++grower;
    }
    if (!item.wnd && !item.pane) {
      shift += growth;
      continue;
    }
    const int startAlong = horizontal ? item.start.left - m_area.left : item.start.top - m_area.top;
    const int startLength = horizontal ? item.start.Width() : item.start.Height();
    const int length = std::max({item.grows ? item.minimum : 0, startLength + growth, 0});
    const int startAcross = horizontal ? item.start.top - m_area.top : item.start.left - m_area.left;
    const int startBreadth = horizontal ? item.start.Height() : item.start.Width();
    const int breadth = std::max(0, startBreadth + (item.stretches ? across : 0));
    CRect r;
    if (horizontal) {
      r.left = area.left + startAlong + shift;
      r.top = area.top + startAcross;
      r.right = r.left + length;
      r.bottom = r.top + breadth;
    } else {
      r.top = area.top + startAlong + shift;
      r.left = area.left + startAcross;
      r.bottom = r.top + length;
      r.right = r.left + breadth;
    }
    shift += length - startLength;
    if (item.pane)
      item.pane->Arrange(r);
    else if (item.wnd->IsWindow())
      item.wnd->MoveWindow(r);
  }
}

void ETSLayoutMgr::SetRoot(CWnd* owner, std::shared_ptr<Pane> root) {
  m_owner = owner;
  m_root = std::move(root);
  if (!m_owner || !m_root)
    return;
  m_root->Capture();
  CRect client;
  m_owner->GetClientRect(&client);
  m_client = CSize(client.Width(), client.Height());
  m_current = m_client;
}

void ETSLayoutMgr::UpdateLayout(int cx, int cy) {
  if (!m_root)
    return;
  m_current = CSize(cx, cy);
  const CSize growth = GetGrowth();
  CRect area = m_root->CapturedArea();
  area.right += growth.cx;
  area.bottom += growth.cy;
  m_root->Arrange(area);
  for (const Fitted& f : m_fitted)
    if (f.wnd->IsWindow())
      f.wnd->MoveWindow(CRect(f.start.left, f.start.top, f.start.right + growth.cx, f.start.bottom + growth.cy));
}

CSize ETSLayoutMgr::GetGrowth() const {
  if (!m_root)
    return CSize(0, 0);
  return CSize(m_current.cx - m_client.cx, m_current.cy - m_client.cy);
}

void ETSLayoutMgr::FitChild(CWnd& child) {
  CRect start;
  child.GetWindowRect(&start);
  auto known = std::find_if(m_fitted.begin(), m_fitted.end(), [&](const Fitted& f) { return f.wnd == &child; });
  if (known == m_fitted.end())
    m_fitted.push_back(Fitted{&child, start});
  else
    start = known->start;
  const CSize growth = GetGrowth();
  if (growth.cx != 0 || growth.cy != 0)
    child.MoveWindow(CRect(start.left, start.top, start.right + growth.cx, start.bottom + growth.cy));
}

bool ETSLayoutMgr::RestorePlacement(CWnd& wnd) const {
  if (m_placementKey.empty())
    return false;
  std::string bytes;
  WINDOWPLACEMENT placement;
  if (!GetProfileBinary(m_placementKey, kPlacementEntry, bytes) || !PlacementFromBytes(bytes, placement))
    return false;
  const CRect& r = placement.rcNormalPosition;
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
  // Measured in 64 bits: a damaged record may hold coordinates whose difference overflows an int.
  const long long width = static_cast<long long>(r.right) - r.left;
  const long long height = static_cast<long long>(r.bottom) - r.top;
  const bool sized = width > 0 && height > 0 && width <= INT_MAX && height <= INT_MAX;
  const bool onScreen = r.right > 0 && r.bottom > 0 && r.left < screenWidth && r.top < screenHeight;
  if (!sized || !onScreen)
    return false;
  return SetWindowPlacement(wnd, placement);
}

bool ETSLayoutMgr::SavePlacement(const CWnd& wnd) const {
  if (m_placementKey.empty())
    return false;
  WINDOWPLACEMENT placement;
  if (!GetWindowPlacement(wnd, placement))
    return false;
  if (placement.showCmd != SW_SHOWMAXIMIZED)
    placement.showCmd = SW_SHOWNORMAL;
  return WriteProfileBinary(m_placementKey, kPlacementEntry, PlacementToBytes(placement));
}
