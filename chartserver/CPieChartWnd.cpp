// CPieChartWnd.cpp - the pie chart window's elements, layout, legend scrolling and hit-testing.
#include "CPieChartWnd.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using Gdiplus::ARGB;

// Keeps the slices of a pie chart in a map from position to element and derives from them the
// shares, the legend's scroll range and the slice under a click. Keys run from 0 to m_count - 1
// without gaps, and m_total is the sum of the values; inserting, removing and sorting keep this
// so. Changes flow from values to fractions, then to legend height and scroll bar, then to a
// repaint. Layout starts from PieSquare, which needs the right limit set by OnSize. For the tilted
// style, ProjectAngles and FaceRects supply the angles and ellipses that hit-testing uses.
const CRuntimeClass CPieChartWnd::classCPieChartWnd = {"CPieChartWnd", 0xFFFF, nullptr, &CWnd::classCWnd};

namespace {

// Characters of a UTF-8 text.
std::size_t CharCount(const std::string& s) {
  // UTF-8 continuation bytes have the form 10xxxxxx, so counting the others counts characters: the
  // two bytes C3 A9 count as one.
  return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// A single-precision channel value truncated toward zero and reduced to its low eight bits.
ARGB Channel(float v) {
  // Written so that NaN fails the test as well. Values beyond the range give 0 and do not reach
  // the integer conversion, which would be undefined for a float that does not fit.
  if (!(v > -2.0e9f && v < 2.0e9f))
    return 0;
  return static_cast<ARGB>(static_cast<std::int64_t>(v)) & 0xFF;
}

constexpr double kRad = std::numbers::pi / 180.0;

} // namespace

CPieChartWnd::CPieChartWnd() = default;

// Order matters here: each element owns a GraphicsPath, and GDI+ objects must be gone before
// GdiplusShutdown. Left to the member destructors, the elements would be freed after it.
CPieChartWnd::~CPieChartWnd() {
  m_elements.clear();
  if (m_token)
    Gdiplus::GdiplusShutdown(m_token);
  m_token = 0;
  if (IsWindow())
    DestroyWindow();
}

// Moves each channel towards 255 by k times its relative distance from 255. With k = 120 a channel
// of 0 becomes 120, 128 becomes 187 (128 + 59.76, truncated) and 255 stays. The result is opaque
// whatever alpha came in.
ARGB CPieChartWnd::Lighten(ARGB color, float k) {
  ARGB out = 0xFF000000;
  for (int shift : {16, 8, 0}) {
    const float c = static_cast<float>((color >> shift) & 0xFF);
    out |= Channel(std::min(255.0f, (255.0f - c) / 255.0f * k + c)) << shift;
  }
  return out;
}

// Lowers each channel in proportion to its own size, down to 0 at the least. With k = 10 a channel
// of 255 becomes 245, 128 becomes 122 (128 - 5.02, truncated) and 0 stays.
ARGB CPieChartWnd::Darken(ARGB color, float k) {
  ARGB out = 0xFF000000;
  for (int shift : {16, 8, 0}) {
    const float c = static_cast<float>((color >> shift) & 0xFF);
    out |= Channel(std::max(0.0f, c - c / 255.0f * k)) << shift;
  }
  return out;
}

bool CPieChartWnd::Create(const std::string& caption, const CRect& rect, CWnd* parent, UINT id) {
  // The title is kept even when the checks below make the call fail.
  m_title = caption;
  if (!parent || !parent->IsWindow() || IsWindow())
    return false; // a child window needs a live parent
  if (!CreateChild(parent, static_cast<int>(id), rect))
    return false;
  ModifyStyle(0, WS_CHILD | WS_VISIBLE);
  // The handler is run by an explicit send once the window exists; a result of -1 refuses
  // creation, and the new window is taken down again.
  if (SendMessage(WM_CREATE) == -1) {
    DestroyWindow();
    return false;
  }
  CRect client;
  GetClientRect(&client);
  // Must follow WM_CREATE: OnSize places the scroll bar that OnCreate makes, and it sets the
  // limits that PieSquare needs.
  SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
  return true;
}

LRESULT CPieChartWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_CREATE:
    return OnCreate();
  case WM_VSCROLL:
    OnVScroll(LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
    return CWnd::WindowProc(message, wParam, lParam);
  case WM_LBUTTONDOWN:
    // The casts to short keep the sign: a packed coordinate of 0xFFFF is -1, a point left of or
    // above the client area, and not 65535.
    OnLButtonDown(static_cast<short>(lParam & 0xFFFF), static_cast<short>((lParam >> 16) & 0xFFFF));
    return CWnd::WindowProc(message, wParam, lParam);
  default:
    return CWnd::WindowProc(message, wParam, lParam);
  }
}

// A failed GDI+ start leaves the token at 0, which makes the destructor skip the shutdown; the
// window is created all the same. The scroll bar's rectangle here is provisional, since OnSize
// moves it.
int CPieChartWnd::OnCreate() {
  ModifyStyle(0, WS_CLIPCHILDREN);
  if (!m_token && Gdiplus::GdiplusStartup(&m_token) != Gdiplus::Status::Ok)
    m_token = 0;
  CRect client;
  GetClientRect(&client);
  if (!m_scrollBar.IsWindow())
    m_scrollBar.Create(SBS_VERT, CRect(client.right - 40, client.top + 10, client.right - 20, client.bottom - 10), this, kScrollBarId);
  return 0;
}

// The square starts at (30, 100) in the client area and takes the smaller of the free height and
// width, but at least 150. With a client of 600 x 400 the right limit is 400, so height 270 and
// width 370 are free and the square spans (30, 100) to (300, 370). In a small window the minimum
// makes it reach past the client area. SetDepth relies on the side not being 0.
CRect CPieChartWnd::PieSquare() const {
  CRect client;
  GetClientRect(&client);
  CRect sq;
  sq.left = client.left + 30;
  sq.top = client.top + 100;
  const int h = client.bottom - 30 - sq.top;
  const int w = m_pieRightLimit - sq.left;
  if (h <= w) {
    sq.bottom = std::max(sq.top + 150, client.bottom - 30);
    sq.right = sq.left + (sq.bottom - sq.top);
  } else {
    sq.right = std::max(sq.left + 150, m_pieRightLimit);
    sq.bottom = sq.top + (sq.right - sq.left);
  }
  return sq;
}

void CPieChartWnd::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  // The floor of 180 is the left margin of 30 plus the smallest side of 150. It has to be set
  // before PieSquare is called, which reads it.
  m_pieRightLimit = std::max(2 * cx / 3, 180);
  m_rightMargin = cx / 20;
  const CRect sq = PieSquare();
  const int h = sq.Height(), w = sq.Width();
  // Legend rows scale with the pie up to a cap. A side of 270 gives rows of 18, gaps of 13 and
  // swatches 33 wide.
  m_rowHeight = std::min(h / 15, 25);
  m_swatchWidth = std::min(w, 375) / 8;
  m_rowSpacing = std::min(h / 20, 18);
  CRect client;
  GetClientRect(&client);
  if (m_scrollBar.IsWindow())
    m_scrollBar.MoveWindow(client.right - m_rightMargin, sq.top, 20, h, true);
  // Depends on the row sizes just set, and the scroll bar's range depends on it in turn. The first
  // visible row comes last because the same scroll position can mean another row once the step has
  // changed.
  RecomputeLegendHeight();
  UpdateScrollBar();
  RowsFromScroll(m_scrollBar.GetScrollPos(), false);
}

void CPieChartWnd::RecomputeFractions() {
  // A total of 0 or less would give meaningless shares, so the elements keep the ones they had.
  if (!(m_total > 0))
    return;
  for (auto& [key, e] : m_elements) {
    e->fraction = static_cast<float>(e->value / m_total);
    e->sweep = e->fraction * 360.0f;
    // The flat angle stands in until ProjectAngles works out the tilted one. Values 1 and 3, for
    // example, give 90 and 270 degrees.
    e->projectedSweep = e->sweep;
  }
}

void CPieChartWnd::RecomputeLegendHeight() {
  // There is one gap fewer than there are rows: 5 rows of 18 with gaps of 13 take 5 * 31 - 13 =
  // 142.
  m_legendHeight = static_cast<int>(m_elements.size()) * (m_rowHeight + m_rowSpacing) - m_rowSpacing;
}

// Scans all labels again, since the longest may have been removed or changed. Among labels of
// equal length the first in key order stays.
void CPieChartWnd::RecomputeLongestLabel() {
  m_longestLabel.clear();
  for (auto& [key, e] : m_elements)
    if (CharCount(e->label) > CharCount(m_longestLabel))
      m_longestLabel = e->label;
}

void CPieChartWnd::UpdateScrollBar() {
  if (!m_scrollBar.IsWindow())
    return;
  const int side = PieSquare().Height();
  SCROLLINFO info;
  info.fMask = SIF_RANGE | SIF_PAGE;
  info.nMin = 0;
  info.nMax = m_legendHeight;
  // The page size makes the thumb show the visible share of the legend and lowers the farthest
  // position it can reach.
  info.nPage = static_cast<UINT>(std::max(0, side));
  m_scrollBar.SetScrollInfo(&info, true);
  m_scrollBar.ShowScrollBar(m_legendHeight > side);
}

// Turns a scroll position into the first visible legend row: with a step of 31, position 100 gives
// row 3. A negative position changes nothing. With snap set, as for thumb messages, a bar that
// stands less than one row from its end shows the last full page.
void CPieChartWnd::RowsFromScroll(int pos, bool snap) {
  const int limit = m_scrollBar.GetScrollLimit();
  const int current = m_scrollBar.GetScrollPos();
  const int step = m_rowSpacing + m_rowHeight;
  if (limit == 0 && snap)
    return;
  if (snap && limit - current < m_rowHeight) {
    const int side = PieSquare().Height();
    // The quotient counts the rows that fit below the first one. With 20 rows, side 270, row
    // height 18 and step 31 it is 252 / 31 = 8, so the first row is 11 and rows 11 to 19 are
    // shown.
    m_firstVisibleRow = m_count - (step > 0 ? (side - m_rowHeight) / step : 0) - 1;
    m_scrollBar.SetScrollPos(limit, true);
  } else if (pos >= 1) {
    m_firstVisibleRow = step > 0 ? pos / step : 0;
  } else if (pos == 0) {
    m_firstVisibleRow = 0;
  }
}

void CPieChartWnd::OnVScroll(UINT code, int messagePos) {
  int pos = m_scrollBar.GetScrollPos();
  const int limit = m_scrollBar.GetScrollLimit();
  const int step = m_rowSpacing + m_rowHeight;
  const int page = PieSquare().Height();
  switch (code) {
  case SB_LINEUP:
    pos -= step;
    if (m_firstVisibleRow != 0) {
      // Row 1 moving up means the top, so the position is set to exactly 0; it need not be a
      // multiple of the step.
      if (m_firstVisibleRow == 1)
        pos = 0;
      --m_firstVisibleRow;
    }
    break;
  case SB_LINEDOWN:
    if (m_firstVisibleRow != m_count) {
      pos += step;
      const int last = m_count - (step > 0 ? (page - m_rowHeight) / step : 0) - 1;
      if (m_firstVisibleRow != last) {
        ++m_firstVisibleRow;
        // On reaching the last page the thumb goes to the very end, as the steps need not add up
        // to the limit.
        if (m_firstVisibleRow == last)
          pos = limit;
      }
    }
    break;
  case SB_PAGEUP:
    pos = std::max(0, pos - page);
    RowsFromScroll(pos, false);
    break;
  case SB_PAGEDOWN:
    pos = pos + page >= limit ? limit : pos + page;
    RowsFromScroll(pos, false);
    break;
  case SB_THUMBPOSITION:
  case SB_THUMBTRACK: {
    SCROLLINFO info;
    // The position in the message has 16 bits, so the full tracking position is asked for first
    // and the message's is the fallback.
    if (m_scrollBar.GetScrollInfo(&info, SIF_TRACKPOS))
      pos = info.nTrackPos;
    else
      pos = messagePos;
    RowsFromScroll(pos, true);
    break;
  }
  default:
    // Other codes, such as the end of scrolling, change neither the row nor the bar.
    return;
  }
  Repaint();
  m_scrollBar.SetScrollPos(pos, true);
}

CPieChartElement* CPieChartWnd::ElementAt(int key) const {
  // Uses find because operator[] would insert an empty entry for an unknown key.
  auto it = m_elements.find(key);
  return it == m_elements.end() ? nullptr : it->second.get();
}

// Compares addresses without reading through the given pointer, so a handle to a removed element
// is not dereferenced here. It also turns the client's const pointer into the window's own mutable
// one.
CPieChartElement* CPieChartWnd::Find(const CPieChartElement* element) const {
  if (!element)
    return nullptr;
  for (auto& [key, e] : m_elements)
    if (e.get() == element)
      return e.get();
  return nullptr;
}

CPieChartElement* CPieChartWnd::InsertItem(const std::string& name, const std::string& label, double value, ARGB color) {
  // The negated comparison rejects NaN together with 0 and negative values; infinity is caught by
  // isfinite. An empty or already used name is refused too, since names serve as unique keys.
  if (name.empty() || GetPieChartItem(name) || !(value > 0) || !std::isfinite(value))
    return nullptr;
  auto e = std::make_unique<CPieChartElement>();
  e->value = value;
  e->label = label;
  e->name = name;
  e->baseColor = color;
  e->lightColor = Lighten(color, e->lightAmount);
  e->darkColor = Darken(color, e->darkAmount);
  e->id = m_count;
  CPieChartElement* raw = e.get();
  // As keys run from 0 without gaps, m_count is the next free one. The map owns the element, and
  // the returned pointer is just a handle to it.
  m_elements[m_count] = std::move(e);
  ++m_count;
  m_total += value;
  if (CharCount(label) > CharCount(m_longestLabel))
    m_longestLabel = label;
  RecomputeFractions();
  RecomputeLegendHeight();
  UpdateScrollBar();
  Repaint();
  return raw;
}

// Closes the gap left by a removal while keeping the order: keys 0, 2, 3 become 0, 1, 2. Without
// it the next insertion at m_count could overwrite a live element. Elements keep their addresses,
// so handles stay valid.
void CPieChartWnd::Rekey() {
  std::map<int, std::unique_ptr<CPieChartElement>> moved;
  int key = 0;
  for (auto& [old, e] : m_elements)
    moved[key++] = std::move(e);
  m_elements = std::move(moved);
}

int CPieChartWnd::RemoveKey(int key) {
  auto it = m_elements.find(key);
  if (it == m_elements.end())
    return 0;
  // Has to come before the erase, which frees the element. The steps after it rebuild what was
  // derived from the old set.
  m_total -= it->second->value;
  m_elements.erase(it);
  --m_count;
  Rekey();
  RecomputeLongestLabel();
  RecomputeFractions();
  RecomputeLegendHeight();
  RowsFromScroll(m_scrollBar.GetScrollPos(), false);
  UpdateScrollBar();
  Repaint();
  return 1;
}

int CPieChartWnd::RemoveItem(const std::string& name) {
  for (auto& [key, e] : m_elements)
    if (e->name == name)
      return RemoveKey(key);
  return 0;
}

int CPieChartWnd::RemoveItemByIndex(int key) { return RemoveKey(key); }

void CPieChartWnd::RemoveAllItem() {
  m_total = 0;
  m_count = 0;
  m_elements.clear();
}

int CPieChartWnd::UpdateItemLabel(const CPieChartElement* element, const std::string& label) {
  CPieChartElement* e = Find(element);
  if (!e)
    return 0;
  e->label = label;
  // A full scan is needed because the old label may have been the longest.
  RecomputeLongestLabel();
  Repaint();
  return 1;
}

// Kept as the chart has always done: any value but exactly 0 is taken, a negative one included,
// and the total follows it.
int CPieChartWnd::UpdateItemValue(const CPieChartElement* element, double value) {
  CPieChartElement* e = Find(element);
  if (!e || value == 0 || !std::isfinite(value))
    return 0;
  // Swaps the old share for the new one, so it must run before e->value is overwritten: total 10
  // with 4 changed to 6 gives 12.
  m_total = m_total - e->value + value;
  e->value = value;
  RecomputeFractions();
  Repaint();
  return 1;
}

int CPieChartWnd::UpdateItemColor(const CPieChartElement* element, ARGB color) {
  CPieChartElement* e = Find(element);
  if (!e)
    return 0;
  // The base colour is stored so that later gradient changes start from it and not from an already
  // shaded colour.
  e->baseColor = color;
  e->darkColor = Darken(color, e->darkAmount);
  e->lightColor = Lighten(color, e->lightAmount);
  Repaint();
  return 1;
}

namespace {
int StyleBits(const PieFontDesc& f) {
  // Combines the flags into GDI+ font style bits: italic with underline adds 2 + 4 = 6.
  return (f.weight != 0 ? 1 : 0) + (f.italic != 0 ? 2 : 0) + (f.underline != 0 ? 4 : 0) + (f.strikeOut != 0 ? 8 : 0);
}
} // namespace

void CPieChartWnd::SetLabelFont(const PieFontDesc& font) {
  m_labelFace = font.faceName;
  m_labelStyle = StyleBits(font);
  Repaint();
}

void CPieChartWnd::SetLabelFontName(const std::string& face) {
  m_labelFace = face;
  Repaint();
}

void CPieChartWnd::SetTitleFont(const PieFontDesc& font) {
  m_titleFace = font.faceName;
  m_titleStyle |= StyleBits(font);
  Repaint();
}

void CPieChartWnd::SetTitleFontName(const std::string& face) {
  m_titleFace = face;
  Repaint();
}

void CPieChartWnd::SetLabelBoxColor(ARGB color) {
  m_labelBoxColor = color;
  Repaint();
}

void CPieChartWnd::SetBackgrndColor(ARGB color) {
  m_bgColor = color;
  // Both shades are derived again with the stored amounts, so a gradient set earlier survives a
  // change of colour.
  m_bgDark = Darken(color, m_bgDarkAmount);
  m_bgLight = Lighten(color, m_bgLightAmount);
  Repaint();
}

void CPieChartWnd::SetLabelColor(ARGB color) {
  m_labelColor = color;
  Repaint();
}

int CPieChartWnd::SetPieElementGradientLight(const CPieChartElement* element, float amount) {
  CPieChartElement* e = Find(element);
  if (!e)
    return 0;
  // The amount is stored as well as applied, because UpdateItemColor reuses it for a new colour.
  e->lightAmount = amount;
  e->lightColor = Lighten(e->baseColor, amount);
  Repaint();
  return 1;
}

int CPieChartWnd::SetPieElementGradientDark(const CPieChartElement* element, float amount) {
  CPieChartElement* e = Find(element);
  if (!e)
    return 0;
  e->darkAmount = amount;
  e->darkColor = Darken(e->baseColor, amount);
  Repaint();
  return 1;
}

void CPieChartWnd::SetBackGroundGradientLight(float amount) {
  m_bgLightAmount = amount;
  m_bgLight = Lighten(m_bgColor, amount);
  Repaint();
}

void CPieChartWnd::SetBackGroundGradientDark(float amount) {
  m_bgDarkAmount = amount;
  m_bgDark = Darken(m_bgColor, amount);
  Repaint();
}

// Applies to the elements present now; one inserted later starts with the default amount of its
// struct.
int CPieChartWnd::SetPieElementGradientDarkAll(float amount) {
  for (auto& [key, e] : m_elements) {
    e->darkAmount = amount;
    e->darkColor = Darken(e->baseColor, amount);
  }
  Repaint();
  return 1;
}

int CPieChartWnd::SetPieElementGradientLightAll(float amount) {
  for (auto& [key, e] : m_elements) {
    e->lightAmount = amount;
    e->lightColor = Lighten(e->baseColor, amount);
  }
  Repaint();
  return 1;
}

void CPieChartWnd::SetPieChartTitle(const std::string& text) {
  m_title = text;
  Repaint();
}

void CPieChartWnd::SetPieChartStyle(int style) {
  m_style = style;
  Repaint();
}

void CPieChartWnd::SetStartAngle(float degrees) {
  // Whole turns come off; a huge angle is reduced at once rather than by turns that a float can no
  // longer tell apart.
  if (std::isfinite(degrees) && degrees >= 720.0f)
    degrees = std::fmod(degrees, 360.0f);
  else if (degrees >= 360.0f)
    degrees -= 360.0f;
  // For example 400 is stored as 40 and 1000 as 280. The projected start takes the flat angle
  // until ProjectAngles replaces it.
  m_startAngle = m_projectedStart = degrees;
  Repaint();
}

void CPieChartWnd::SetInclineAngle(float degrees) {
  // NaN would pass through clamp unchanged, so it is mapped to 0 first. The cap keeps the tilted
  // ellipse from collapsing: with side 200, 85 degrees leaves a face 12 high, while 90 would leave
  // none.
  m_incline = std::isnan(degrees) ? 0.0f : std::clamp(degrees, 0.0f, 85.0f);
  Repaint();
}

int CPieChartWnd::SetDepth(float pixels) {
  if (pixels < 0 || !std::isfinite(pixels))
    return 0;
  const int side = PieSquare().Height();
  const int range = side * 85 / 180;
  // Stored as a ratio to the inset at the steepest tilt, so the wall scales with window size and
  // incline. With side 200 the range is 94, and 47 pixels give 0.5. The smallest side of 150 still
  // gives 70, so the divisor is not 0.
  m_depthRatio = pixels / static_cast<float>(range);
  Repaint();
  return 1;
}

// Selection sort that repeatedly takes the best remaining element and gives it the next key. Only
// the owning pointers move, so handles, ids and selection are kept. The map is cleared in between
// because its entries are empty after the move.
void CPieChartWnd::SortBy(bool (*better)(const CPieChartElement&, const CPieChartElement&)) {
  std::vector<std::unique_ptr<CPieChartElement>> rest;
  for (auto& [key, e] : m_elements)
    rest.push_back(std::move(e));
  m_elements.clear();
  int key = 0;
  while (!rest.empty()) {
    std::size_t pick = 0;
    for (std::size_t i = 1; i < rest.size(); ++i)
      if (better(*rest[i], *rest[pick]))
        pick = i;
    m_elements[key++] = std::move(rest[pick]);
    rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(pick));
  }
  Repaint();
}

void CPieChartWnd::sortPiechartElements(int descending) {
  if (descending)
    SortBy([](const CPieChartElement& a, const CPieChartElement& b) { return a.value >= b.value; });
  else
    SortBy([](const CPieChartElement& a, const CPieChartElement& b) { return a.value <= b.value; });
}

void CPieChartWnd::SortToOrginalOrder() {
  SortBy([](const CPieChartElement& a, const CPieChartElement& b) { return a.id <= b.id; });
}

CPieChartElement* CPieChartWnd::GetSelectedElement() const {
  // Returns the first match in key order if a click marked more than one element.
  for (auto& [key, e] : m_elements)
    if (e->selected)
      return e.get();
  return nullptr;
}

CPieChartElement* CPieChartWnd::GetPieChartItem(const std::string& name) const {
  for (auto& [key, e] : m_elements)
    if (e->name == name)
      return e.get();
  return nullptr;
}

int CPieChartWnd::GetElementID(const std::string& name) const {
  const CPieChartElement* e = GetPieChartItem(name);
  // The id is fixed at insertion, whereas keys change with sorting and removal. RemoveItemByIndex
  // takes a key, so the two can differ.
  return e ? e->id : -1;
}

std::string CPieChartWnd::GetElementName(const CPieChartElement* element) const {
  const CPieChartElement* e = Find(element);
  return e ? e->name : std::string();
}

float CPieChartWnd::GetElementGrLight(const CPieChartElement* element) const {
  const CPieChartElement* e = Find(element);
  return e ? e->lightAmount : -1.0f;
}

float CPieChartWnd::GetElementGrDark(const CPieChartElement* element) const {
  const CPieChartElement* e = Find(element);
  return e ? e->darkAmount : -1.0f;
}

// Gives the boxes of the tilted pie's two faces. The square is squeezed by d at top and bottom,
// then copied up and down by half the wall height. With side 200, incline 45 and depth ratio 0.5,
// d is 50, the face is 100 high and each copy moves by 12 (12.5, truncated). At incline 0 both
// faces coincide.
void CPieChartWnd::FaceRects(CRect* top, CRect* bottom) const {
  const CRect sq = PieSquare();
  const float d = std::trunc(static_cast<float>(sq.Height()) * m_incline / 180.0f);
  CRect middle = sq;
  middle.top += static_cast<int>(d);
  middle.bottom -= static_cast<int>(d);
  // The wall height stays within a window's reach whatever depth was set.
  const float half = std::clamp(std::trunc(d * m_depthRatio * 0.5f), -100000.0f, 100000.0f);
  const int up = -static_cast<int>(half);
  const int down = static_cast<int>(half);
  *top = middle;
  top->OffsetRect(0, up);
  *bottom = middle;
  bottom->OffsetRect(0, down);
}

// Finds where each slice's end falls on the tilted ellipse and turns it back into an angle for
// AddPie. It reads the sweeps, so RecomputeFractions must have run. With side 200 and incline 45,
// a flat 45 degrees lies at (70.7, 35.4) from the centre and becomes about 26.6 degrees.
void CPieChartWnd::ProjectAngles() {
  const CRect sq = PieSquare();
  const double d = std::trunc(static_cast<float>(sq.Height()) * m_incline / 180.0f);
  const int cx = (sq.left + sq.right) / 2, cy = (sq.top + sq.bottom) / 2;
  const int hw = sq.Width() / 2, hh = sq.Height() / 2;
  auto point = [&](double a, double* x, double* y) {
    *x = std::cos(a * kRad) * hw + cx;
    *y = std::sin(a * kRad) * hh + cy - std::sin(a * kRad) * d;
  };
  auto angleOf = [&](double x, double y) {
    const double dx = x - cx, dy = y - cy;
    // atan covers just the right half, so the left half gets 180 added and the upper right 360,
    // giving angles from 0 up to 360. Straight above or below the centre the division yields an
    // infinity, for which atan returns 90 degrees with the matching sign.
    double a = std::atan(dy / dx) / kRad;
    if (dx < 0)
      a += 180;
    else if (dy < 0)
      a += 360;
    return a;
  };
  double x = 0, y = 0;
  point(m_startAngle, &x, &y);
  m_projectedStart = static_cast<float>(angleOf(x, y));
  float a = m_startAngle;
  float run = m_projectedStart;
  for (auto& [key, e] : m_elements) {
    a += e->sweep;
    point(a, &x, &y);
    e->endX = static_cast<float>(x);
    e->endY = static_cast<float>(y);
    const float end = static_cast<float>(angleOf(x, y));
    // A single full slice ends where it starts, which would otherwise come out as a sweep of 0.
    if (end == run && e->sweep == 360.0f)
      e->projectedSweep = 360.0f;
    else
      e->projectedSweep = end - run + (end < run ? 360.0f : 0.0f);
    run += e->projectedSweep;
  }
}

// Marks the slice under the point and clears the others, so a click beside the pie removes the
// selection. The angles are accumulated in key order.
void CPieChartWnd::OnLButtonDown(int x, int y) {
  const float px = static_cast<float>(x), py = static_cast<float>(y);
  if (m_style == 2) {
    CRect top, bottom;
    FaceRects(&top, &bottom);
    const Gdiplus::RectF face{static_cast<float>(top.left), static_cast<float>(top.top), static_cast<float>(top.Width()), static_cast<float>(top.Height())};
    float a = m_projectedStart;
    for (auto& [key, e] : m_elements) {
      Gdiplus::GraphicsPath pie;
      pie.AddPie(face, a, e->projectedSweep);
      // A tilted slice counts as hit on its top face or on its side wall, whose outline dates from
      // the last tilted paint.
      e->selected = (e->hitOutline.IsVisible(px, py) || pie.IsVisible(px, py)) ? 1 : 0;
      a += e->projectedSweep;
    }
  } else {
    const CRect sq = PieSquare();
    const Gdiplus::RectF r{static_cast<float>(sq.left), static_cast<float>(sq.top), static_cast<float>(sq.Width()), static_cast<float>(sq.Height())};
    const float k = static_cast<float>(sq.Height()) / 15.0f;
    // The hole's box is 6/15 of the side: with side 270, k is 18 and the box is 108 wide.
    const Gdiplus::RectF hole{static_cast<float>((sq.left + sq.right) / 2) - 3 * k, static_cast<float>((sq.top + sq.bottom) / 2) - 3 * k, 6 * k, 6 * k};
    float a = m_startAngle;
    for (auto& [key, e] : m_elements) {
      Gdiplus::GraphicsPath path;
      path.AddPie(r, a, e->sweep);
      if (m_style == 0)
        path.AddPie(hole, a, e->sweep);
      e->selected = path.IsVisible(px, py) ? 1 : 0;
      a += e->sweep;
    }
  }
  Repaint();
}
