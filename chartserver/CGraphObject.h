// CGraphObject.h - the child window of one flat graph of the 2D chart: a bar, line or pie graph
// below a title and a subtitle, on a solid or two-colour gradient background, with a legend and an
// animation driven by timer 50000 (50 ms).
//
// It draws through two off-screen surfaces: the background surface holds the gradient, the drawing
// surface receives everything first and is copied onto the window in one piece. With solid fill only
// the plot rectangle is cleared on each paint, so titles and legend drawn earlier stay until they
// change (setting a title, an erase or a resize marks them to be drawn again).
#pragma once

#include "C2DBarGraph.h"
#include "C2DLineGraph.h"
#include "C2DPieGraph.h"

#include "ui/CWnd.h"

#include <memory>

class CGraphObject : public CWnd {
public:
  static const CRuntimeClass classCGraphObject;
  const CRuntimeClass* GetRuntimeClass() const override { return &classCGraphObject; }

  static constexpr UINT kTimerId = 50000;
  static constexpr UINT kTimerPeriod = 50; // ms

  CGraphObject();
  ~CGraphObject() override;

  // Creates the child window at least 200 x 200 in the parent's client coordinates; false, making
  // nothing, without a live parent window.
  bool Create(const CRect& rect, CWnd* parent, UINT id);
  // 0 bar, 1 pie, 2 line: makes that graph in the graph box, and the two surfaces.
  void CreateGraph(int type);
  // Marks the whole window for painting; with `erase` its background is erased first
  // (WM_ERASEBKGND with the window's context).
  void InvalidateGraph(bool erase);

  void ShowGraphLegend(int flag) { m_legendShown = flag; }
  int GetLegendShown() const { return m_legendShown; }
  COLORREF GetGraphTitleColor() const { return m_titleColor; }
  void SetGraphTitleColor(COLORREF c) { m_titleColor = c; }
  COLORREF GetGraphSubtitleColor() const { return m_subtitleColor; }
  void SetGraphSubtitleColor(COLORREF c) { m_subtitleColor = c; }
  int GetGraphTitleShadow() const { return m_titleShadow; }
  void SetGraphTitleShadow(int f) { m_titleShadow = f; }
  int GetGraphSubtitleShadow() const { return m_subtitleShadow; }
  void SetGraphSubtitleShadow(int f) { m_subtitleShadow = f; }
  void SetGraphTitle(const std::string& text);
  void SetGraphSubtitle(const std::string& text);
  const std::string& GetGraphTitle() const { return m_title; }
  const std::string& GetGraphSubtitle() const { return m_subtitle; }
  int GetGraphFillType() const { return m_fillType; }
  void SetGraphFillType(int t) { m_fillType = t == 11 ? 11 : 10; }
  int GetGradientFillType() const { return m_gradientDirection; }
  void SetGradientFillType(int t);
  void SetGraphGradientColors(COLORREF c1, COLORREF c2);
  COLORREF GetGraphBackgroundColor() const { return m_backColor; }
  void SetGraphBackgroundColor(COLORREF c);
  COLORREF GetGraphLegendTextColor() const;
  void SetGraphLegendTextColor(COLORREF c);
  COLORREF GetGraphLegendBackgroundColor() const;
  void SetGraphLegendBackgroundColor(COLORREF c);
  COLORREF GetGraphLabelsColor() const;
  void SetGraphLabelsColor(COLORREF c);
  int GetGraphAnimation() const { return m_animationOn; }
  void SetGraphAnimation(int on, int code);
  void SetGraphPosition(int x, int y);
  void SetGraphSize(int w, int h);

  int GetGraphType() const { return m_graphType; }
  CSize GetWindowSize() const { return m_size; }
  const CFont& TitleFont() const { return m_titleFont; }
  const CFont& SubtitleFont() const { return m_subtitleFont; }
  C2DBarGraph* BarGraph() const { return m_bar.get(); }
  C2DLineGraph* LineGraph() const { return m_line.get(); }
  C2DPieGraph* PieGraph() const { return m_pie.get(); }
  // The drawing surface (what the window shows after a paint); null before CreateGraph.
  CDC* DrawingSurface() const { return m_drawDC ? m_drawDC.get() : nullptr; }

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;
  void OnTimer(UINT id) override;

private:
  void MakeFonts();
  void MakeSurfaces();
  void FreeSurfaces();
  void FillGradient();
  void OnEraseBkgnd(CDC* dc);
  void StepGraph();
  double GraphProgress() const;
  CRect PieBox() const;

  int m_legendShown = 1;
  COLORREF m_subtitleColor = 0;
  COLORREF m_titleColor = 0;
  int m_subtitleShadow = 0;
  int m_titleShadow = 0;
  int m_gradientDirection = 1;
  COLORREF m_gradientColor2 = RGB(0, 0, 216);
  COLORREF m_gradientColor1 = RGB(0, 0, 64);
  int m_fillType = 10;
  int m_animationOn = 0;
  CFont m_subtitleFont;
  std::string m_subtitle = "Add graph subtitle here";
  std::unique_ptr<CBitmap> m_backBitmap;
  std::unique_ptr<CDC> m_backDC;
  std::unique_ptr<CBitmap> m_drawBitmap;
  std::unique_ptr<CDC> m_drawDC;
  int m_titlesDirty = 0;
  CFont m_titleFont;
  std::string m_title = "Add graph title here";
  COLORREF m_backColor = RGB(255, 255, 255);
  int m_graphType = -1;
  CSize m_size;
  CPoint m_position;
  std::unique_ptr<C2DLineGraph> m_line;
  std::unique_ptr<C2DBarGraph> m_bar;
  std::unique_ptr<C2DPieGraph> m_pie;
};
