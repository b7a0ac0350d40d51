// C2DGraphBase.h - what the bar and the line graph of the weather chart share: categories along
// the x axis, series of values with their colours, the real-valued vertical scale, the axes with
// their arrowheads, category labels and separators, tick labels, the dotted grid with its solid zero
// line, the axis titles and the legend.
//
// The graph lies in the graph area of the chart window: origin (x0, y0) at its lower left, axis
// lengths w and h, the plot pw x ph inside them.
#pragma once

#include "weather/GraphScale.h"

#include "ui/CDC.h"

#include <string>
#include <vector>

struct SGraphCategory {
  int id = 0; // 1, 2, ... in the order of adding
  std::string label;
};

struct SGraphSeries {
  int id = 0;
  COLORREF color = 0;
  std::string name;
  std::vector<double> values; // one per category, in category order
};

constexpr COLORREF kGraphAxisColor = RGB(0, 153, 204);
constexpr COLORREF kGraphGridColor = RGB(120, 120, 120);

class C2DGraphBase {
public:
  C2DGraphBase(const CRect& area, const char* legendFace);
  virtual ~C2DGraphBase() = default;
  C2DGraphBase(const C2DGraphBase&) = delete;
  C2DGraphBase& operator=(const C2DGraphBase&) = delete;

  // Places the graph on the graph area.
  void SetArea(const CRect& area);
  void AddCategory(const std::string& label);
  // False, adding nothing, while the graph has no category.
  bool AddSeries(const std::string& name, COLORREF color);
  // Category and series counted from 1; false, setting nothing, outside the counts.
  bool SetValue(int category, int series, double value);
  void Clear();
  void SetAnimation(bool on) { m_animated = on; }
  bool IsAnimated() const { return m_animated; }
  void SetAxisTitles(const std::string& x, const std::string& y) {
    m_xTitle = x;
    m_yTitle = y;
  }

  const std::vector<SGraphCategory>& Categories() const { return m_categories; }
  const std::vector<SGraphSeries>& Series() const { return m_series; }
  SGraphScale Scale() const;
  int X0() const { return m_area.left; }
  int Y0() const { return m_area.bottom; }
  int Width() const { return m_area.Width(); }
  int Height() const { return m_area.Height(); }
  int PlotWidth() const { return PlotExtent(Width()); }
  int PlotHeight() const { return PlotExtent(Height()); }
  // The y of tick i of `scale`.
  int TickY(const SGraphScale& scale, int i) const;
  // The y of `value` on `scale`.
  int ValueY(const SGraphScale& scale, double value) const;

  virtual void Draw(CDC& dc) = 0;
  // The legend in the band of `legendWidth` right of the graph area.
  void DrawLegend(CDC& dc, int legendWidth);

protected:
  void DrawAxes(CDC& dc) const;
  // Labels centred at `centres`, separators at `separators`.
  void DrawCategories(CDC& dc, const std::vector<int>& centres, const std::vector<int>& separators);
  void DrawAxisTitles(CDC& dc);
  void DrawTicksAndGrid(CDC& dc, const SGraphScale& scale);
  CFont& LabelFont() { return m_labelFont; }

private:
  CRect m_area;
  std::vector<SGraphCategory> m_categories;
  std::vector<SGraphSeries> m_series;
  bool m_animated = false;
  std::string m_xTitle, m_yTitle;
  CFont m_labelFont;
  CFont m_legendFont;
};
