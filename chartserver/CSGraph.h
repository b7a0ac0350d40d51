// CSGraph.h - the chart control object (coclass SGraph): one interactive curve chart window made
// inside a window of the client's, its axes, curves and labels handed out as chart-object wrappers
// (each carrying one reference for the caller), its mouse operation, options, archive and picture.
//
// Create makes the window once; the window object is freed when its window is destroyed (with the
// client's window), not when this object goes, so the chart keeps working for the user after the
// client released it. Members other than Create, GetHandle, PostMessage, SendMessage and the three
// information members answer S_FALSE before Create or after the window is gone (getters then write
// nothing). Axis, curve and point numbers outside the chart's lists, and series of another chart,
// are refused with S_FALSE.
//
// Choices where the object's contract is open: Cursor switches to the cursor operation; SetGraphColor
// sets the graph colour (frame, cursor and measures) that GetGraphColor reads; SetBackgroundBitmap
// and InsertBitmap answer S_FALSE and change nothing (a picture cannot reach the chart through the
// interface); a curve given new values by SetData keeps a copy of them when bAutoDelete is set, as a
// new curve does.
#pragma once

#include "CChartDispatch.h"
#include "ISGraph.h"

#include "xgraph/CXGraph.h"

#include <memory>

class CSGraph final : public CChartDispatch<ISGraph> {
public:
  static HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) {
    return CreateObject<CSGraph>(outer, riid, object);
  }

  HRESULT SetData(ISGraphDataSerie** pSerie, TDataPoint* pValues, LONG nCount, int nCurve, int nXAxis, int nYAxis,
                  LONG bAutoDelete) override;
  HRESULT GetXAxis(ISGraphAxis** pGraphAxis, int nAxis) override;
  HRESULT GetYAxis(ISGraphAxis** pGraphAxis, int nAxis) override;
  HRESULT GetCurve(ISGraphDataSerie** pGraphAxis, int nCurve) override;
  HRESULT DeleteXAxis(int nAxis) override;
  HRESULT DeleteYAxis(int nAxis) override;
  HRESULT DeleteCurve(int nCurve) override;
  HRESULT InsertDataNotation(int nCurve, int nIndex) override;
  HRESULT AddLinearTrend(ISGraphDataSerie* pSerie) override;
  HRESULT AddCubicTrend(ISGraphDataSerie* pSerie) override;
  HRESULT GetXAxisCount(int* pnValue) override;
  HRESULT GetYAxisCount(int* pnValue) override;
  HRESULT GetCurveCount(int* pnValue) override;
  HRESULT SelectXAxis(int nAxis) override;
  HRESULT SelectYAxis(int nAxis) override;
  HRESULT SelectCurve(int nCurve) override;
  HRESULT SetGraphMargins(int nLeft, int nTop, int nRight, int nBottom) override;
  HRESULT SaveBitmap(BSTR bstrText) override;
  HRESULT Edit() override { return Operate(opEditCurve); }
  HRESULT Zoom() override { return Operate(opZoom); }
  HRESULT ResetZoom() override;
  HRESULT Pan() override;
  HRESULT NoOp() override { return Operate(opNone); }
  HRESULT Cursor() override { return Operate(opCursor); }
  HRESULT Measure() override { return Operate(opMeasure); }
  HRESULT ResetAll() override;
  HRESULT GetZoomDepth(int* pnValue) override;
  HRESULT SetBackgroundBitmap(ISGraphBitmap* pBitmap, UINT nFlags) override;
  HRESULT InsertLabel(BSTR bstrText, tagRECT* pRect, ISGraphLabel** pGraphLabel) override;
  HRESULT InsertBitmap(tagRECT* pRect, ISGraphBitmap* pBitmapin, ISGraphBitmap** pBitmapout) override;
  HRESULT SetBackColor(ULONG color) override;
  HRESULT SetGraphColor(ULONG color) override;
  HRESULT SetInnerColor(ULONG color) override;
  HRESULT SetDoubleBuffer(LONG bValue) override;
  HRESULT SetShowLegend(LONG bValue) override;
  HRESULT SetInteraction(LONG bValue) override;
  HRESULT SetSnapCursor(LONG bValue) override;
  HRESULT SetLegendAlignment(EAlignment align) override;
  HRESULT SetSnapRange(int nValue) override;
  HRESULT SetPrintHeader(BSTR bstrText) override;
  HRESULT SetPrintFooter(BSTR bstrText) override;
  HRESULT SetCursor(LONG x, LONG y) override;
  HRESULT SetCursorFlags(UINT nFlags) override;
  HRESULT Autoscale(int nXAxis, int nYAxis, int nCurve) override;
  HRESULT DeleteMeasures() override;
  HRESULT ForceSnap(int nCurve) override;
  HRESULT GetBackColor(ULONG* pColor) override;
  HRESULT GetGraphColor(ULONG* pColor) override;
  HRESULT GetInnerColor(ULONG* pColor) override;
  HRESULT GetDoubleBuffer(LONG* pbValue) override;
  HRESULT GetShowLegend(LONG* pbValue) override;
  HRESULT GetInteraction(LONG* pbValue) override;
  HRESULT GetSnapCursor(LONG* pbValue) override;
  HRESULT GetLegendAlignment(EAlignment* pAalign) override;
  HRESULT GetSnapRange(int* pnValue) override;
  HRESULT GetCursor(LONG* px, LONG* py) override;
  HRESULT GetOperation(EOperation* peop) override;
  HRESULT GetCursorAbsolute(int nCurve, TDataPoint* pPoint) override;
  HRESULT SetCursorAbsolute(int nCurve, TDataPoint* pPoint, LONG bForceVisible) override;
  HRESULT Save(BSTR bstrFile, UINT nFlags) override;
  HRESULT Load(BSTR bstrFile) override;
  HRESULT Create(BSTR bstrCaption, tagRECT* rect, HWND hWnd, UINT nID) override;
  HRESULT Invalidate(LONG bErase) override;
  HRESULT PostMessage(UINT message, std::uintptr_t wParam, std::intptr_t lParam) override;
  HRESULT SendMessage(UINT message, std::uintptr_t wParam, std::intptr_t lParam) override;
  HRESULT GetHandle(HWND* phWnd) override;
  HRESULT GetXGraphMsgInfo(XGRAPH_MSG, BSTR) override { return S_FALSE; }
  HRESULT GetXGraphPersistInfo(XGRAPH_PERSIST, BSTR) override { return S_FALSE; }
  HRESULT GetXGraphXgcInfo(XGRAPH_XGC, BSTR) override { return S_FALSE; }

  // The chart window object while it lives (null before Create and once its window is destroyed).
  CXGraph* Chart() const { return m_life.expired() ? nullptr : m_pChart; }

private:
  friend class CChartDispatch<ISGraph>;
  CSGraph();
  ~CSGraph() override = default;
  void MakeInvokers();
  HRESULT Operate(EOperation op);
  // The series a wrapper stands for when it is a curve of this chart.
  CXGraphDataSerie* SerieOf(ISGraphDataSerie* serie) const;
  template <class F> HRESULT WithChart(F f) {
    CXGraph* chart = Chart();
    if (!chart)
      return S_FALSE;
    f(*chart);
    return S_OK;
  }
  template <class V, class F> HRESULT ReadChart(V* out, F read) const {
    const CXGraph* chart = Chart();
    if (!chart || !out)
      return S_FALSE;
    *out = static_cast<V>(read(*chart));
    return S_OK;
  }

  CXGraph* m_pChart = nullptr;
  std::weak_ptr<const void> m_life;
};
