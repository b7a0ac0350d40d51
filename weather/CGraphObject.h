// CGraphObject.h - the chart window of the weather charts: owns a line graph and a bar graph that
// share their categories and series, lays them out on the window, gives each new series the next
// colour of a fixed palette of 14, and paints the current graph with its legend through an
// off-screen buffer on a white background. Animation is always off; no graph title is drawn.
#pragma once

#include "weather/C2DBarGraph.h"
#include "weather/C2DLineGraph.h"
#include "weather/GraphScale.h"

#include "ui/CBitmap.h"
#include "ui/CWnd.h"

#include <array>
#include <memory>
#include <string>

class CGraphObject : public CWnd {
public:
  static constexpr UINT kTimerId = 50000;
  static constexpr int kNone = 0, kLine = 1, kBar = 2; // graph types; also the bits of the graph set
  static const std::array<COLORREF, 14> kPalette;

  CGraphObject();
  ~CGraphObject() override;

  // Makes the fonts, widens `rect` to at least 200 x 200, lays out and creates the visible child
  // window; false without a live parent.
  bool Create(const CRect& rect, CWnd* parent, UINT id);
  // Adds `type` to the graph set and makes it current; creates (or with `resize` repositions) every
  // graph of the set on the graph area and makes the drawing buffer anew.
  void CreateGraph(int type, bool resize = false);
  void SetGraphSet(int set) { m_graphSet = set; }
  int GetGraphSet() const { return m_graphSet; }
  void SetGraphSize(const CRect& rect);
  void ClearGraphData();
  void SetXAxisTitle(const std::string& text) { m_xTitle = text; }
  void SetYAxisTitle(const std::string& text) { m_yTitle = text; }
  const std::string& GetXAxisTitle() const { return m_xTitle; }
  const std::string& GetYAxisTitle() const { return m_yTitle; }
  void AddGraphSegment(const std::string& label);
  // "No graph segments..." while there is no category.
  void AddGraphSeries(const std::string& name);
  // Category and series from 1; "Segments index is out of bounds..." or "Series index is out of
  // bounds..." outside the counts.
  void SetGraphValue(int category, int series, double value);
  void SetGraphAnimation(bool on, int type);
  void SetGraphType(int type) { m_graphType = type; }
  int GetGraphType() const { return m_graphType; }
  // Marks the window for painting after erasing its background (the refill's repaint).
  void InvalidateGraph();

  int PalettePosition() const { return m_palettePos; }
  const SGraphLayout& Layout() const { return m_layout; }
  C2DBarGraph* BarGraph() const { return m_bar.get(); }
  C2DLineGraph* LineGraph() const { return m_line.get(); }
  // The drawing buffer (what the window shows after a paint); null before CreateGraph.
  CDC* DrawingBuffer() const { return m_drawDC.get(); }

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;

private:
  void MakeBuffer();
  void FreeBuffer();
  void OnEraseBkgnd(CDC* dc);
  C2DGraphBase* Current() const;

  int m_graphSet = 0;
  int m_graphType = kNone;
  std::unique_ptr<C2DLineGraph> m_line;
  std::unique_ptr<C2DBarGraph> m_bar;
  int m_palettePos = -1;
  std::string m_xTitle, m_yTitle;
  bool m_legendShown = true;
  COLORREF m_backColor = RGB(255, 255, 255);
  CFont m_largeFont, m_smallFont;
  SGraphLayout m_layout;
  std::unique_ptr<CBitmap> m_drawBitmap;
  std::unique_ptr<CDC> m_drawDC;
  bool m_repaintPending = false;
};
