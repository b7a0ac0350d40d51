// ISGraph.h - the dual interface of the chart control object: its members in vtable order after
// IDispatch's, as the type library lists them (dispatch ids 1 to 69).
#pragma once

#include "ISGraphObjects.h"

#include <cstdint>

// Declares the calls on a whole chart: feeding it data, reaching its axes and curves, and setting
// how it looks and responds. Axes and curves are picked by int index, and GetXAxis, GetYAxis and
// GetCurve turn such an index into an object interface of its own. The members are pure virtual
// and return HRESULT, with results in pointer arguments. Their order is part of the binary
// contract, so SetData stays at dispatch id 1 and GetXGraphXgcInfo at 69.
class ISGraph : public IDispatch {
public:
  // nCurve, nXAxis and nYAxis are adjacent ints, so a swapped pair still compiles. The series
  // interface comes back through the first argument, whereas InsertLabel and InsertBitmap return
  // theirs through the last.
  virtual HRESULT SetData(ISGraphDataSerie** pSerie, TDataPoint* pValues, LONG nCount, int nCurve, int nXAxis,
                          int nYAxis, LONG bAutoDelete) = 0;
  // By COM convention an interface pointer returned through an argument carries a reference, which
  // the caller drops with Release.
  virtual HRESULT GetXAxis(ISGraphAxis** pGraphAxis, int nAxis) = 0;
  virtual HRESULT GetYAxis(ISGraphAxis** pGraphAxis, int nAxis) = 0;
  // Despite its name, pGraphAxis receives a data series, as its type shows.
  virtual HRESULT GetCurve(ISGraphDataSerie** pGraphAxis, int nCurve) = 0;
  virtual HRESULT DeleteXAxis(int nAxis) = 0;
  virtual HRESULT DeleteYAxis(int nAxis) = 0;
  virtual HRESULT DeleteCurve(int nCurve) = 0;
  virtual HRESULT InsertDataNotation(int nCurve, int nIndex) = 0;
  // Takes the series object and not a curve index, so a client holding only an index calls
  // GetCurve first.
  virtual HRESULT AddLinearTrend(ISGraphDataSerie* pSerie) = 0;
  virtual HRESULT AddCubicTrend(ISGraphDataSerie* pSerie) = 0;
  virtual HRESULT GetXAxisCount(int* pnValue) = 0;
  virtual HRESULT GetYAxisCount(int* pnValue) = 0;
  virtual HRESULT GetCurveCount(int* pnValue) = 0;
  virtual HRESULT SelectXAxis(int nAxis) = 0;
  virtual HRESULT SelectYAxis(int nAxis) = 0;
  virtual HRESULT SelectCurve(int nCurve) = 0;
  virtual HRESULT SetGraphMargins(int nLeft, int nTop, int nRight, int nBottom) = 0;
  virtual HRESULT SaveBitmap(BSTR bstrText) = 0;
  virtual HRESULT Edit() = 0;
  virtual HRESULT Zoom() = 0;
  virtual HRESULT ResetZoom() = 0;
  virtual HRESULT Pan() = 0;
  virtual HRESULT NoOp() = 0;
  virtual HRESULT Cursor() = 0;
  virtual HRESULT Measure() = 0;
  virtual HRESULT ResetAll() = 0;
  virtual HRESULT GetZoomDepth(int* pnValue) = 0;
  virtual HRESULT SetBackgroundBitmap(ISGraphBitmap* pBitmap, UINT nFlags) = 0;
  virtual HRESULT InsertLabel(BSTR bstrText, tagRECT* pRect, ISGraphLabel** pGraphLabel) = 0;
  // pBitmapin is the bitmap supplied, while pBitmapout receives an interface and so has one more
  // level of indirection.
  virtual HRESULT InsertBitmap(tagRECT* pRect, ISGraphBitmap* pBitmapin, ISGraphBitmap** pBitmapout) = 0;
  virtual HRESULT SetBackColor(ULONG color) = 0;
  virtual HRESULT SetGraphColor(ULONG color) = 0;
  virtual HRESULT SetInnerColor(ULONG color) = 0;
  virtual HRESULT SetDoubleBuffer(LONG bValue) = 0;
  virtual HRESULT SetShowLegend(LONG bValue) = 0;
  virtual HRESULT SetInteraction(LONG bValue) = 0;
  virtual HRESULT SetSnapCursor(LONG bValue) = 0;
  virtual HRESULT SetLegendAlignment(EAlignment align) = 0;
  virtual HRESULT SetSnapRange(int nValue) = 0;
  virtual HRESULT SetPrintHeader(BSTR bstrText) = 0;
  virtual HRESULT SetPrintFooter(BSTR bstrText) = 0;
  virtual HRESULT SetCursor(LONG x, LONG y) = 0;
  virtual HRESULT SetCursorFlags(UINT nFlags) = 0;
  virtual HRESULT Autoscale(int nXAxis, int nYAxis, int nCurve) = 0;
  virtual HRESULT DeleteMeasures() = 0;
  virtual HRESULT ForceSnap(int nCurve) = 0;
  virtual HRESULT GetBackColor(ULONG* pColor) = 0;
  virtual HRESULT GetGraphColor(ULONG* pColor) = 0;
  virtual HRESULT GetInnerColor(ULONG* pColor) = 0;
  virtual HRESULT GetDoubleBuffer(LONG* pbValue) = 0;
  virtual HRESULT GetShowLegend(LONG* pbValue) = 0;
  virtual HRESULT GetInteraction(LONG* pbValue) = 0;
  virtual HRESULT GetSnapCursor(LONG* pbValue) = 0;
  virtual HRESULT GetLegendAlignment(EAlignment* pAalign) = 0;
  virtual HRESULT GetSnapRange(int* pnValue) = 0;
  virtual HRESULT GetCursor(LONG* px, LONG* py) = 0;
  virtual HRESULT GetOperation(EOperation* peop) = 0;
  // Reports a TDataPoint for the curve given by nCurve, whereas GetCursor reports a pair of LONG
  // coordinates.
  virtual HRESULT GetCursorAbsolute(int nCurve, TDataPoint* pPoint) = 0;
  virtual HRESULT SetCursorAbsolute(int nCurve, TDataPoint* pPoint, LONG bForceVisible) = 0;
  // The flags are given only when saving; Load takes just the file name.
  virtual HRESULT Save(BSTR bstrFile, UINT nFlags) = 0;
  virtual HRESULT Load(BSTR bstrFile) = 0;
  virtual HRESULT Create(BSTR bstrCaption, tagRECT* rect, HWND hWnd, UINT nID) = 0;
  virtual HRESULT Invalidate(LONG bErase) = 0;
  virtual HRESULT PostMessage(UINT message, std::uintptr_t wParam, std::intptr_t lParam) = 0;
  virtual HRESULT SendMessage(UINT message, std::uintptr_t wParam, std::intptr_t lParam) = 0;
  virtual HRESULT GetHandle(HWND* phWnd) = 0;
  virtual HRESULT GetXGraphMsgInfo(XGRAPH_MSG nMsg, BSTR bstrCaption) = 0;
  virtual HRESULT GetXGraphPersistInfo(XGRAPH_PERSIST nMsg, BSTR bstrCaption) = 0;
  virtual HRESULT GetXGraphXgcInfo(XGRAPH_XGC nMsg, BSTR bstrCaption) = 0;

protected:
  ~ISGraph() = default;
};
extern const IID IID_ISGraph;
extern const CLSID CLSID_SGraph;
