// IChart2d.h - the dual interface of the 2D chart object: its members in vtable order after
// IDispatch's, as the type library lists them (dispatch ids 1 to 46).
#pragma once

#include "base/Dispatch.h"

// Declares the calls a client makes on a 2D chart object, as pure virtual members with no state or
// code of their own. Each returns an HRESULT, so a getter hands its value back through a pointer
// argument, while flags travel as LONG and text as BSTR. Line, bar and pie data have separate
// members for adding, changing and deleting. Clients call by vtable slot, so inserting, moving or
// removing a member shifts those after it and breaks clients already built.
class CWnd;
// A window handle crossing the interface: the window object itself, at the platform's width.
using HWND = CWnd*;
using UINT = unsigned;

class IChart2d : public IDispatch {
public:
  virtual HRESULT ShowGraphLegend(LONG legend) = 0;
  virtual HRESULT GetGraphLegendTextColor(ULONG* color) = 0;
  virtual HRESULT SetGraphLegendTextColor(ULONG color) = 0;
  virtual HRESULT GetGraphLegendBackgroundColor(ULONG* pColor) = 0;
  virtual HRESULT SetGraphLegendBackgroundColor(ULONG color) = 0;
  virtual HRESULT SetGraphLabelsColor(ULONG color) = 0;
  virtual HRESULT GetGraphLabelsColor(ULONG* pColor) = 0;
  virtual HRESULT GetGraphSubtitleColor(ULONG* pColor) = 0;
  virtual HRESULT SetGraphSubtitleColor(ULONG color) = 0;
  virtual HRESULT GetGraphTitleColor(ULONG* pColor) = 0;
  virtual HRESULT SetGraphTitleColor(ULONG color) = 0;
  virtual HRESULT GetGraphSubtitleShadow(LONG* bShadow) = 0;
  virtual HRESULT SetGraphSubtitleShadow(LONG bShadow) = 0;
  virtual HRESULT GetGraphTitleShadow(LONG* pbShadow) = 0;
  virtual HRESULT SetGraphTitleShadow(LONG bShadow) = 0;
  virtual HRESULT GetGradientFillType(int* nType) = 0;
  virtual HRESULT SetGradientFillType(int nType) = 0;
  virtual HRESULT SetGraphGradientColors(ULONG col1, ULONG col2) = 0;
  virtual HRESULT GetGraphFillType(int* nType) = 0;
  virtual HRESULT SetGraphFillType(int nType) = 0;
  virtual HRESULT Delete2DLineGraphSeries(int index) = 0;
  virtual HRESULT Add2DLineGraphSeries(BSTR bstrText, ULONG color) = 0;
  // The segment comes first and the series second; both are int, so swapped arguments still
  // compile.
  virtual HRESULT Set2DLineGraphValue(int segment, int series, int value) = 0;
  virtual HRESULT Delete2DLineGraphSegment(int index) = 0;
  virtual HRESULT Add2DLineGraphSegment(BSTR bstrText) = 0;
  // The spelling is part of the interface: an implementation must override this exact name, or it
  // stays abstract.
  virtual HRESULT Detele2DBarGraphSeries(int index) = 0;
  virtual HRESULT Add2DBarGraphSeries(BSTR bstrText, ULONG color) = 0;
  virtual HRESULT Set2DBarGraphValue(int segment, int series, int value) = 0;
  virtual HRESULT Delete2DBarGraphSegment(int index) = 0;
  virtual HRESULT Add2DBarGraphSegment(BSTR bstrText) = 0;
  virtual HRESULT SetGraphPosition(int x, int y) = 0;
  virtual HRESULT SetGraphSize(int width, int height) = 0;
  // percent is an int here but a double in Add2DPieGraphSegment, so a C++ caller passing 12.5 adds
  // 12.5 but updates to 12.
  virtual HRESULT Update2DPieGraphSegment(int index, int percent, ULONG color, BSTR bstrText) = 0;
  virtual HRESULT SetGraphSubtitle(BSTR bstrsubtitle) = 0;
  virtual HRESULT SetGraphTitle(BSTR bstrtitle) = 0;
  virtual HRESULT GetGraphBackgroundColor(ULONG* pColor) = 0;
  virtual HRESULT SetGraphBackgroundColor(ULONG color) = 0;
  virtual HRESULT GetGraphAnimation(LONG* pbAnimation) = 0;
  // Takes a flag and a type, while GetGraphAnimation returns only the flag.
  virtual HRESULT SetGraphAnimation(LONG animation, int type) = 0;
  virtual HRESULT Delete2DPieGraphSegment(int index) = 0;
  virtual HRESULT Add2DPieGraphSegment(double percent, ULONG color, BSTR bstrText) = 0;
  virtual HRESULT Clear2DPieGraph() = 0;
  virtual HRESULT CreateGraph(int type) = 0;
  virtual HRESULT Invalidate(LONG bErase) = 0;
  virtual HRESULT GetHandle(HWND* phWnd) = 0;
  virtual HRESULT Create(tagRECT* rect, HWND hWnd, UINT nID) = 0;

protected:
  // Protected, so holding an IChart2d pointer does not allow delete; clients let go through
  // Release.
  ~IChart2d() = default;
};
extern const IID IID_IChart2d;
extern const CLSID CLSID_Chart2d;
