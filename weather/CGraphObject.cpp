// CGraphObject.cpp - creation, data, painting and resizing of the weather chart window.
#include "weather/CGraphObject.h"

#include "ui/MessageBoxService.h"

// Keeps a line graph and a bar graph filled with the same data and shows one of them through a
// memory bitmap. The calls build on each other: Create makes the window, CreateGraph the graphs
// and the buffer, then come segments, series and values, as a series needs a segment and a value
// needs both. m_layout sets the size of the window, the buffer and the graph area, so a new size
// has to go through SetGraphSize. OnPaint draws into the buffer and copies it to the window.
const std::array<COLORREF, 14> CGraphObject::kPalette = {
    RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(0, 0, 255),   RGB(255, 255, 0), RGB(255, 0, 255),
    RGB(0, 255, 255), RGB(0, 57, 76),   RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(0, 0, 128),
    RGB(128, 128, 0), RGB(128, 0, 128), RGB(0, 128, 128), RGB(128, 128, 128)};

CGraphObject::CGraphObject() = default;

CGraphObject::~CGraphObject() {
  KillTimer(kTimerId);
  m_line.reset();
  m_bar.reset();
  m_largeFont.DeleteObject();
  m_smallFont.DeleteObject();
  FreeBuffer();
  DestroyWindow();
}

bool CGraphObject::Create(const CRect& rect, CWnd* parent, UINT id) {
  if (!parent || !parent->IsWindow() || IsWindow())
    return false;
  // Releases the fonts of an earlier call that failed at CreateChild; once the window exists,
  // Create returns above.
  m_largeFont.DeleteObject();
  m_smallFont.DeleteObject();
  m_largeFont.CreateFont(40, 8, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  m_smallFont.CreateFont(14, 6, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  CRect r = rect;
  r.right = r.left + std::max(r.Width(), 200);
  r.bottom = r.top + std::max(r.Height(), 200);
  // Uses the widened size and is set before the window is created, since OnEraseBkgnd reads it.
  m_layout = LayoutGraph(r.Width(), r.Height());
  if (!CreateChild(parent, static_cast<int>(id), r))
    return false;
  ModifyStyle(0, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER);
  m_repaintPending = true;
  return true;
}

void CGraphObject::CreateGraph(int type, bool resize) {
  // Types add up as bits: kLine and then kBar give 3, so both graphs exist while only the bar
  // graph is current. Make both before adding data, because nothing copies categories or series
  // from one to the other.
  m_graphSet |= type;
  m_graphType = type;
  const CRect area = m_layout.graph;
  if (m_graphSet & kLine) {
    if (resize && m_line)
      m_line->SetArea(area);
    else if (!m_line)
      m_line = std::make_unique<C2DLineGraph>(area);
  }
  if (m_graphSet & kBar) {
    if (resize && m_bar)
      m_bar->SetArea(area);
    else if (!m_bar)
      m_bar = std::make_unique<C2DBarGraph>(area);
  }
  FreeBuffer();
  MakeBuffer();
}

void CGraphObject::SetGraphSize(const CRect& rect) {
  m_layout = LayoutGraph(rect.Width(), rect.Height());
  // Moved without a repaint, as the buffer keeps its old size until CreateGraph makes it anew.
  if (IsWindow())
    MoveWindow(CRect(rect.left, rect.top, rect.left + m_layout.width, rect.top + m_layout.height), false);
  CreateGraph(m_graphType, true);
}

void CGraphObject::MakeBuffer() {
  if (m_layout.width < 1)
    return;
  CClientDC windowDC(this);
  m_drawDC = std::make_unique<CDC>();
  m_drawBitmap = std::make_unique<CBitmap>();
  m_drawDC->CreateCompatibleDC(&windowDC);
  m_drawBitmap->CreateCompatibleBitmap(&windowDC, m_layout.width, m_layout.height);
  m_drawDC->SelectObject(m_drawBitmap.get());
  // A new bitmap has no defined content, and OnPaint clears only the graph area, so the rest has
  // to be filled here.
  m_drawDC->FillSolidRect(CRect(0, 0, m_layout.width, m_layout.height), m_backColor);
  m_repaintPending = true;
}

void CGraphObject::FreeBuffer() {
  // The DC goes before the bitmap, which GDI cannot delete while it is selected.
  if (m_drawDC)
    m_drawDC->DeleteDC();
  m_drawDC.reset();
  m_drawBitmap.reset();
}

void CGraphObject::ClearGraphData() {
  if (m_line)
    m_line->Clear();
  if (m_bar)
    m_bar->Clear();
  // The next series then starts at the first colour again.
  m_palettePos = -1;
}

void CGraphObject::AddGraphSegment(const std::string& label) {
  if (m_bar)
    m_bar->AddCategory(label);
  if (m_line)
    m_line->AddCategory(label);
}

void CGraphObject::AddGraphSeries(const std::string& name) {
  const C2DGraphBase* any = m_line ? static_cast<const C2DGraphBase*>(m_line.get()) : m_bar.get();
  if (!any || any->Categories().empty()) {
    AfxMessageBox("No graph segments...");
    return;
  }
  // Advanced only after the check, so a refused series uses up no colour. From -1 the first series
  // gets index 0, and after index 13 the fifteenth series gets 0 again.
  m_palettePos = (m_palettePos + 1) % static_cast<int>(kPalette.size());
  const COLORREF color = kPalette[static_cast<size_t>(m_palettePos)];
  if (m_line)
    m_line->AddSeries(name, color);
  if (m_bar)
    m_bar->AddSeries(name, color);
}

void CGraphObject::SetGraphValue(int category, int series, double value) {
  // One graph answers for both, since they receive the same data. Without a graph the counts are 0
  // and every index is refused.
  const C2DGraphBase* any = m_line ? static_cast<const C2DGraphBase*>(m_line.get()) : m_bar.get();
  const int categories = any ? static_cast<int>(any->Categories().size()) : 0;
  const int seriesCount = any ? static_cast<int>(any->Series().size()) : 0;
  if (category < 1 || category > categories) {
    AfxMessageBox("Segments index is out of bounds...");
    return;
  }
  if (series < 1 || series > seriesCount) {
    AfxMessageBox("Series index is out of bounds...");
    return;
  }
  if (m_bar)
    m_bar->SetValue(category, series, value);
  if (m_line)
    m_line->SetValue(category, series, value);
}

void CGraphObject::SetGraphAnimation(bool on, int) {
  if (m_line)
    m_line->SetAnimation(on);
  if (m_bar)
    m_bar->SetAnimation(on);
  if (!on)
    KillTimer(kTimerId);
}

void CGraphObject::InvalidateGraph() {
  if (IsWindow()) {
    CClientDC dc(this);
    // WindowProc turns WPARAM back into a CDC pointer, so the address is converted to CDC* first.
    // Sending the message wipes the buffer at once, before the paint that follows.
    SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(static_cast<CDC*>(&dc)));
  }
  InvalidateRect(nullptr, true);
}

// Compares with single types, so kNone or a combination such as 3 gives null and OnPaint then
// draws no graph.
C2DGraphBase* CGraphObject::Current() const {
  if (m_graphType == kLine)
    return m_line.get();
  if (m_graphType == kBar)
    return m_bar.get();
  return nullptr;
}

LRESULT CGraphObject::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ERASEBKGND) {
    OnEraseBkgnd(reinterpret_cast<CDC*>(wParam));
    return 1;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

void CGraphObject::OnEraseBkgnd(CDC* dc) {
  m_repaintPending = true;
  const CRect all(0, 0, m_layout.width, m_layout.height);
  if (dc)
    dc->FillSolidRect(all, m_backColor);
  if (m_drawDC)
    m_drawDC->FillSolidRect(all, m_backColor);
}

void CGraphObject::OnPaint() {
  CPaintDC paint(this);
  if (!m_drawDC)
    return;
  CDC& dc = *m_drawDC;
  const CRect& g = m_layout.graph;
  dc.FillSolidRect(g, m_backColor);
  C2DGraphBase* graph = Current();
  if (graph) {
    graph->SetAxisTitles(m_xTitle, m_yTitle);
    graph->Draw(dc);
    // The legend is drawn only after the buffer was made or wiped; later paints clear just the
    // graph area and leave it alone.
    if (m_repaintPending && m_legendShown) {
      graph->DrawLegend(dc, m_layout.legendWidth);
      m_repaintPending = false;
    }
  }
  CRect client;
  GetClientRect(&client);
  paint.BitBlt(0, 0, client.Width(), client.Height(), &dc, 0, 0, SRCCOPY);
}
