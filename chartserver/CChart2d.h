// CChart2d.h - the 2D chart object (coclass Chart2d, "ChartServer.Chart2d.1"): a thin layer over one
// 2D graph window made inside a window of the client's. Every member calls one operation of the
// window or, through it, of its current graph.
//
// Members answer S_OK, or S_FALSE for a null out pointer or title; members called before Create, or
// data members of a graph kind that is not the current one, do nothing and answer S_OK. Create
// answers E_FAIL, keeping no window object, when the window cannot be made (no live parent).
// Late-bound calls go through the type library's table of IChart2d, once the library is registered.
#pragma once

#include "CChartDispatch.h"
#include "CGraphObject.h"
#include "IChart2d.h"

#include <memory>

class CChart2d final : public CChartDispatch<IChart2d> {
public:
  // The object map's instance creator: plain, or aggregated in `outer` (then `riid` is IUnknown).
  static HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) {
    return CreateObject<CChart2d>(outer, riid, object);
  }

  HRESULT ShowGraphLegend(LONG legend) override;
  HRESULT GetGraphLegendTextColor(ULONG* color) override;
  HRESULT SetGraphLegendTextColor(ULONG color) override;
  HRESULT GetGraphLegendBackgroundColor(ULONG* pColor) override;
  HRESULT SetGraphLegendBackgroundColor(ULONG color) override;
  HRESULT SetGraphLabelsColor(ULONG color) override;
  HRESULT GetGraphLabelsColor(ULONG* pColor) override;
  HRESULT GetGraphSubtitleColor(ULONG* pColor) override;
  HRESULT SetGraphSubtitleColor(ULONG color) override;
  HRESULT GetGraphTitleColor(ULONG* pColor) override;
  HRESULT SetGraphTitleColor(ULONG color) override;
  HRESULT GetGraphSubtitleShadow(LONG* bShadow) override;
  HRESULT SetGraphSubtitleShadow(LONG bShadow) override;
  HRESULT GetGraphTitleShadow(LONG* pbShadow) override;
  HRESULT SetGraphTitleShadow(LONG bShadow) override;
  HRESULT GetGradientFillType(int* nType) override;
  HRESULT SetGradientFillType(int nType) override;
  HRESULT SetGraphGradientColors(ULONG col1, ULONG col2) override;
  HRESULT GetGraphFillType(int* nType) override;
  HRESULT SetGraphFillType(int nType) override;
  HRESULT Delete2DLineGraphSeries(int index) override;
  HRESULT Add2DLineGraphSeries(BSTR bstrText, ULONG color) override;
  HRESULT Set2DLineGraphValue(int segment, int series, int value) override;
  HRESULT Delete2DLineGraphSegment(int index) override;
  HRESULT Add2DLineGraphSegment(BSTR bstrText) override;
  HRESULT Detele2DBarGraphSeries(int index) override;
  HRESULT Add2DBarGraphSeries(BSTR bstrText, ULONG color) override;
  HRESULT Set2DBarGraphValue(int segment, int series, int value) override;
  HRESULT Delete2DBarGraphSegment(int index) override;
  HRESULT Add2DBarGraphSegment(BSTR bstrText) override;
  HRESULT SetGraphPosition(int x, int y) override;
  HRESULT SetGraphSize(int width, int height) override;
  HRESULT Update2DPieGraphSegment(int index, int percent, ULONG color, BSTR bstrText) override;
  HRESULT SetGraphSubtitle(BSTR bstrsubtitle) override;
  HRESULT SetGraphTitle(BSTR bstrtitle) override;
  HRESULT GetGraphBackgroundColor(ULONG* pColor) override;
  HRESULT SetGraphBackgroundColor(ULONG color) override;
  HRESULT GetGraphAnimation(LONG* pbAnimation) override;
  HRESULT SetGraphAnimation(LONG animation, int type) override;
  HRESULT Delete2DPieGraphSegment(int index) override;
  HRESULT Add2DPieGraphSegment(double percent, ULONG color, BSTR bstrText) override;
  HRESULT Clear2DPieGraph() override;
  HRESULT CreateGraph(int type) override;
  HRESULT Invalidate(LONG bErase) override;
  HRESULT GetHandle(HWND* phWnd) override;
  HRESULT Create(tagRECT* rect, HWND hWnd, UINT nID) override;

  // The window object (null before Create).
  CGraphObject* GetWindowObject() const { return m_pGraph.get(); }

private:
  friend class CChartDispatch<IChart2d>;
  CChart2d();
  ~CChart2d() override;
  void MakeInvokers();

  std::unique_ptr<CGraphObject> m_pGraph;
};
