// CXGraph.h - the interactive curve chart window: x axes, y axes and curves in three lists, an
// object list of labels, data notations and bitmaps (its first object is the legend box, which
// stays), a cursor, measures and the mouse operation in force. Notifications (XGRAPH_MSG) are
// posted to the parent window with the chart's control id as wParam.
//
// Axis, curve and point numbers outside the lists are refused (null, false) or ignored. The chart
// holds every object on the heap: an object keeps its address until the chart deletes it, and
// CXGraphObject::FromHandle tells whether it still lives.
//
// Mouse operations: opZoom drags a rectangle that every axis zooms to; opPan drags the ranges of
// every axis; opCursor moves the cursor (to the nearest point within the snap range when snapping
// is on); opMeasure drags a measure between two points; opEditCurve drags a point of a curve that
// holds its own copy of its points up or down; opMoveObject drags a label, notation or bitmap
// along, opEditObject drags its lower right corner; opReset undoes the zoom on a click; opNone
// selects what is clicked. A double click
// reports the curve, the axis or the chart under it; the right button reports its release. The
// Delete key deletes the selected labels, notations and bitmaps.
//
// The archive (Save, Load) is the kit's own file, documented in docs/xgraph-archive.md.
#pragma once

#include "xgraph/CXGraphAxis.h"
#include "xgraph/CXGraphBitmap.h"
#include "xgraph/CXGraphDataNotation.h"
#include "xgraph/CXGraphDataSerie.h"
#include "xgraph/CXGraphLabel.h"
#include "xgraph/XGraphDefs.h"

#include "ui/CWnd.h"
#include "ui/GdiPlus.h"

#include <memory>
#include <string>
#include <vector>

// A measure: the distance between two points, in values of x axis 0 and y axis 0.
struct CXGraphMeasure {
  TDataPoint from, to;
};

class CXGraph : public CWnd {
public:
  static const CRuntimeClass classCXGraph;
  const CRuntimeClass* GetRuntimeClass() const override { return &classCXGraph; }

  CXGraph();
  ~CXGraph() override;

  // Makes the visible child window of `parent` at `rect` with id `id`; false for a parent that is
  // not a live window or a chart that already has its window.
  bool Create(const CRect& rect, CWnd* parent, UINT id);
  // With `on`, the chart object deletes itself once its window is destroyed (a chart made with new
  // and handed to its window).
  void SetFreeWithWindow(bool on) { m_bFreeWithWindow = on; }
  // Expires when the chart object is deleted.
  std::weak_ptr<const void> LifeToken() const { return m_life; }

  // Values for curve `nCurve`: the count of curves appends a curve, a smaller number refills that
  // curve; `nXAxis` (`nYAxis`) equal to the count of x (y) axes adds such an axis. With
  // `bAutoDelete` the curve keeps a copy, otherwise it reads `pValues` in place. Then the curve's axes are
  // rescaled and the chart repaints. Null for no values, a count of 0 or less, or a number beyond
  // its list.
  CXGraphDataSerie* SetData(const TDataPoint* pValues, long nCount, int nCurve, int nXAxis, int nYAxis,
                            bool bAutoDelete);
  CXGraphAxis* GetXAxis(int n) const;
  CXGraphAxis* GetYAxis(int n) const;
  CXGraphDataSerie* GetCurve(int n) const;
  int GetXAxisCount() const { return static_cast<int>(m_XAxis.size()); }
  int GetYAxisCount() const { return static_cast<int>(m_YAxis.size()); }
  int GetCurveCount() const { return static_cast<int>(m_Data.size()); }
  // Deleting an axis renumbers the curves drawn against the axes behind it; curves drawn against
  // the deleted axis are no longer drawn until they get an axis again.
  bool DeleteXAxis(int n);
  bool DeleteYAxis(int n);
  bool DeleteCurve(int n);
  CXGraphDataNotation* InsertDataNotation(int nCurve, int nIndex);
  // A new curve of the trend of `serie` at its points, against its axes, labelled with its label
  // and " linear trend" (" cubic trend"); null when the trend cannot be fitted.
  CXGraphDataSerie* AddLinearTrend(const CXGraphDataSerie& serie);
  CXGraphDataSerie* AddCubicTrend(const CXGraphDataSerie& serie);
  void SelectXAxis(int n);
  void SelectYAxis(int n);
  void SelectCurve(int n);
  void SetGraphMargins(int left, int top, int right, int bottom);
  CRect GetGraphMargins() const { return m_Margins; }
  // Writes the chart's picture as a bitmap file (PNG for a ".png" name); false when it cannot.
  bool SaveBitmap(const std::string& path);

  void SetOperation(EOperation op);
  EOperation GetOperation() const { return m_opOperation; }
  // Every axis back to its range before the first zoom.
  void ResetZoom();
  // Pan mode: auto-scale goes off on every axis.
  void Pan();
  // Drops the curves, the axes and every object but the first.
  void ResetAll();
  // Zoom levels recorded by x axis 0 (0 without one).
  int GetZoomDepth() const;
  // A label with `text` at `rect`, or a 100 by 100 box centred in the chart.
  CXGraphLabel* InsertLabel(const std::string& text, const CRect* rect);
  // Rescales x axis `nXAxis` and y axis `nYAxis` for curve `nCurve`.
  void Autoscale(int nXAxis, int nYAxis, int nCurve);
  void DeleteMeasures() { m_Measures.clear(); }
  void AddMeasure(const CXGraphMeasure& m) { m_Measures.push_back(m); }
  const std::vector<CXGraphMeasure>& GetMeasures() const { return m_Measures; }
  void ForceSnap(int nCurve) { m_nForcedSnapCurve = nCurve; }
  int GetForcedSnap() const { return m_nForcedSnapCurve; }
  void SetCursor(CPoint p) { m_CursorPosition = p; }
  CPoint GetCursor() const { return m_CursorPosition; }
  // The values at the cursor on the axes of curve `nCurve`; false for a curve or axis beyond its list.
  bool GetCursorAbsolute(int nCurve, TDataPoint& point) const;
  // The cursor to the position of `point` on the axes of curve `nCurve`; with `bForceVisible`, axes
  // whose range does not hold the value move to centre it. False for numbers beyond the lists.
  bool SetCursorAbsolute(int nCurve, const TDataPoint& point, bool bForceVisible);
  const std::vector<std::unique_ptr<CXGraphObject>>& Objects() const { return m_Objects; }

  // Writes the chart to `path` (created or replaced whole) with the sections `flags` selects
  // (XGRAPH_PERSIST values); false for flags 0 (no file touched) or a file that cannot be written.
  bool Save(const std::string& path, unsigned flags);
  // Reads a chart written by Save; false, and the chart as it was, for a file that cannot be read,
  // is not such an archive, or is damaged or cut short.
  bool Load(const std::string& path);

  // The plot area: the client rectangle within the margins.
  CRect PlotRect() const;
  // Lays the axes out over the plot area.
  void LayoutAxes();
  // Composes the chart's picture.
  void Render(Gdiplus::Bitmap& picture);
  // The picture of the last paint (null before the first).
  const Gdiplus::Bitmap* Picture() const { return m_picture.get(); }

  COLORREF m_crBackColor = 0x00FFFFFF;
  COLORREF m_crGraphColor = 0x00000000;
  COLORREF m_crInnerColor = 0x00FFFFFF;
  bool m_bDoubleBuffer = true;
  bool m_bShowLegend = false;
  bool m_bInteraction = true;
  bool m_bSnapCursor = false;
  EAlignment m_LegendAlignment = EAlignment::right;
  int m_nSnapRange = 10;
  unsigned m_nCursorFlags = XGC_HORIZ | XGC_VERT;
  std::string m_cPrintHeader;
  std::string m_cPrintFooter;

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;
  void OnSize(UINT type, int cx, int cy) override;
  void PostNcDestroy() override;

private:
  void Repaint();
  // Drops the drag in progress (its object may be about to go).
  void EndDrag() {
    m_bDragging = false;
    m_pDragObject = nullptr;
    m_nEditCurve = -1;
  }
  void Notify(int message, LPARAM lParam);
  void Rescale(CXGraphDataSerie& curve);
  CXGraphDataSerie* AddTrendCurve(const CXGraphDataSerie& serie, bool cubic);
  void OnLButtonDown(CPoint p);
  void OnMouseMove(CPoint p, bool dragging);
  void OnLButtonUp(CPoint p);
  void OnLButtonDblClk(CPoint p);
  void OnDeleteKey();
  CPoint SnapCursor(CPoint p) const;
  int CurveAt(CPoint p) const;
  int AxisAt(CPoint p, bool horizontal) const;
  // The number and point of the curve point nearest `p` within the snap range; false for none.
  bool NearestPoint(CPoint p, int onlyCurve, int& curve, long& index) const;
  void PaintAxis(Gdiplus::Graphics& g, const CXGraphAxis& axis, const CRect& plot);
  void PaintCurve(Gdiplus::Graphics& g, const CXGraphDataSerie& curve, const CRect& plot);
  void PaintObjects(Gdiplus::Graphics& g);
  void PaintLegend(Gdiplus::Graphics& g, const CRect& plot);
  void PaintCursorAndMeasures(Gdiplus::Graphics& g, const CRect& plot);

  std::vector<std::unique_ptr<CXGraphAxis>> m_XAxis, m_YAxis;
  std::vector<std::unique_ptr<CXGraphDataSerie>> m_Data;
  std::vector<std::unique_ptr<CXGraphObject>> m_Objects;
  std::vector<CXGraphMeasure> m_Measures;
  EOperation m_opOperation = opNone;
  int m_nForcedSnapCurve = -1;
  CPoint m_CursorPosition;
  CRect m_Margins{60, 20, 20, 40}; // left, top, right, bottom space around the plot (pixels)
  bool m_bFreeWithWindow = false;
  std::shared_ptr<const void> m_life;
  std::unique_ptr<Gdiplus::Bitmap> m_picture;
  // the drag in progress
  bool m_bDragging = false;
  CPoint m_DragStart, m_DragNow;
  int m_nEditCurve = -1;
  long m_nEditPoint = -1;
  CXGraphObject* m_pDragObject = nullptr;
};
