// ISGraphObjects.h - the dual interfaces of the chart-object wrappers, their members in vtable order
// after IDispatch's as the type library lists them. A wrapper holds the address of one object of a
// curve chart (its handle) and forwards each member to it.
//
// A member repeated by a derived interface under a dispatch id of its own (ISGraphLogAxis's
// GetValueForPos and SetAxisType, ISGraphLabel's SetColor and GetColor, ISGraphDataSerie's GetGraph)
// is the same member here: both ids reach it.
//
// Trend and average arrays are allocated with CoTaskMemAlloc; the client frees them with
// CoTaskMemFree. A trend holds the series' point count plus the points asked for beyond the last;
// an average one point per point of the series.
#pragma once

#include "IChart2d.h"

#include "ui/LOGFONTW.h"
#include "xgraph/TDataPoint.h"
#include "xgraph/XGraphDefs.h"

// Declares the abstract interfaces through which clients reach curves, axes, labels and bitmaps of
// a chart. A client first attaches an object with SetObjectHandle; the later calls act on whatever
// that handle then stands for. The graph interfaces build on ISObject by single inheritance, so a
// derived pointer also serves as a base pointer and the base entries keep their vtable places. For
// early-bound clients the order of the declarations is therefore part of the binary contract, and
// a member may not be moved or inserted in the middle.
class ISObject : public IDispatch {
public:
  // Accepts any address and checks nothing at this point; ISObjectImpl tests the handle when a
  // later member uses it.
  virtual HRESULT SetObjectHandle(void* hObj) = 0;
  virtual HRESULT GetObjectHandle(void** hObj) = 0;

protected:
  // Protected, so a client can't delete a wrapper through an interface pointer and has to end its
  // use with Release.
  ~ISObject() = default;
};

// These entries come before those of every interface derived from this one, so a member added here
// would shift all of theirs.
class ISGraphObject : public ISObject {
public:
  virtual HRESULT SetRect(tagRECT* pRect) = 0;
  virtual HRESULT GetRect(tagRECT* pRect) = 0;
  // Flags travel as LONG, not as bool, to keep a fixed size across the binary interface.
  // ISGraphObjectImpl takes any nonzero value as true and gives back 1 or 0.
  virtual HRESULT SetSelected(LONG bValue) = 0;
  virtual HRESULT GetSelected(LONG* pbValue) = 0;
  virtual HRESULT SetVisible(LONG bValue) = 0;
  virtual HRESULT GetVisible(LONG* pbValue) = 0;
  virtual HRESULT SetColor(ULONG color) = 0;
  virtual HRESULT GetColor(ULONG* pColor) = 0;
  // A success code doesn't promise a pointer here, so test the pointer itself before use.
  virtual HRESULT GetGraph(IDispatch** pGraph) = 0;

protected:
  ~ISGraphObject() = default;
};

// Axis settings come as set and get pairs, while markers and colour ranges are addressed by number
// and have no getters for their contents.
class ISGraphAxis : public ISGraphObject {
public:
  virtual HRESULT SetAxisType(EAxisType type) = 0;
  virtual HRESULT GetAxisType(EAxisType* pType) = 0;
  virtual HRESULT SetShowMarker(LONG bValue) = 0;
  virtual HRESULT GetShowMarker(LONG* pbValue) = 0;
  virtual HRESULT SetDateTime(LONG bValue) = 0;
  virtual HRESULT GetDateTime(LONG* pbValue) = 0;
  virtual HRESULT SetShowGrid(LONG bValue) = 0;
  virtual HRESULT GetShowGrid(LONG* pbValue) = 0;
  virtual HRESULT SetAutoScale(LONG bValue) = 0;
  virtual HRESULT GetAutoScale(LONG* pbValue) = 0;
  virtual HRESULT SetArcSize(int nValue) = 0;
  virtual HRESULT GetArcSize(int* pnValue) = 0;
  virtual HRESULT SetMarkerSize(int nValue) = 0;
  virtual HRESULT GetMarkerSize(int* pnValue) = 0;
  virtual HRESULT SetTickSize(int nValue) = 0;
  virtual HRESULT GetTickSize(int* pnValue) = 0;
  virtual HRESULT SetGridStyle(UINT nValue) = 0;
  virtual HRESULT GetGridStyle(UINT* pnValue) = 0;
  virtual HRESULT SetLabel(BSTR bstrValue) = 0;
  virtual HRESULT GetLabel(BSTR* pbstrValue) = 0;
  virtual HRESULT SetDisplayFmt(BSTR bstrValue) = 0;
  virtual HRESULT GetDisplayFmt(BSTR* pbstrValue) = 0;
  virtual HRESULT SetGridColor(ULONG color) = 0;
  virtual HRESULT GetGridColor(ULONG* pColor) = 0;
  virtual HRESULT SetPlacement(EAxisPlacement placement) = 0;
  virtual HRESULT GetPlacement(EAxisPlacement* pPlacement) = 0;
  virtual HRESULT GetAxisMarkerCount(LONG* pValue) = 0;
  virtual HRESULT GetValueForPos(int nPos, double* pValue) = 0;
  virtual HRESULT SetAxisMarker(int nMarker, double fValue, ULONG crColor, UINT nStyle) = 0;
  virtual HRESULT SetMaskerLabel(int nPos, BSTR bstrValue) = 0;
  virtual HRESULT SetColorRange(int nRange, double fMin, double fMax, ULONG crMinColor, ULONG crMaxColor,
                                BSTR bstrLabel, UINT nStyle) = 0;
  virtual HRESULT DeleteColorRange(int nRange) = 0;
  virtual HRESULT DeleteAllColorRanges() = 0;

protected:
  ~ISGraphAxis() = default;
};

// Adds a single entry after those of ISGraphAxis, so code written for a plain axis works on a log
// axis through the same pointer.
class ISGraphLogAxis : public ISGraphAxis {
public:
  virtual HRESULT SetRange(double fMin, double fMax) = 0;

protected:
  ~ISGraphLogAxis() = default;
};

// The text colour has members of its own, apart from the SetColor and GetColor inherited from
// ISGraphObject.
class ISGraphLabel : public ISGraphObject {
public:
  virtual HRESULT SetFont(LOGFONTW* pLogFontw) = 0;
  virtual HRESULT SetText(BSTR pText) = 0;
  virtual HRESULT GetText(BSTR* pText) = 0;
  virtual HRESULT SetTextColor(ULONG color) = 0;
  virtual HRESULT GetTextColor(ULONG* pColor) = 0;
  virtual HRESULT SetBorder(LONG bValue) = 0;
  virtual HRESULT GetBorder(LONG* bpValue) = 0;
  virtual HRESULT SetTransparent(LONG bValue) = 0;
  virtual HRESULT GetTransparent(LONG* bpValue) = 0;
  virtual HRESULT SetAlignment(UINT value) = 0;
  virtual HRESULT GetAlignment(UINT* pValue) = 0;
  virtual HRESULT SetCurve(int value) = 0;
  virtual HRESULT GetCurve(int* pValue) = 0;

protected:
  ~ISGraphLabel() = default;
};

// ISGraphDataSerieImpl binds these members to dispatch ids 21 to 57 in the order in which they
// stand here. A new member belongs at the end, with the next id.
class ISGraphDataSerie : public ISGraphObject {
public:
  // The out pointer carries no length. With 10 points in the series and `nPoints` 5, the client
  // should expect 15 entries, and should ask GetCount before the series changes.
  virtual HRESULT GetLinearTrend(TDataPoint** pRef, LONG nPoints) = 0;
  virtual HRESULT GetCubicTrend(TDataPoint** pRef, LONG nPoints) = 0;
  virtual HRESULT GetPolynomialTrend(TDataPoint** pRef, int nDegree, int nPoints) = 0;
  // The averages take no point count; their length is the one GetCount reports for the same state
  // of the series.
  virtual HRESULT GetSimpleMovingAverage(TDataPoint** pRef, int span) = 0;
  virtual HRESULT GetExponentialMovingAverage(TDataPoint** pRef, int span) = 0;
  virtual HRESULT GetLinearMovingAverage(TDataPoint** pRef, int span) = 0;
  virtual HRESULT GetTriangularMovingAverage(TDataPoint** pRef, int span) = 0;
  virtual HRESULT GetSineWeightedMovingAverage(TDataPoint** pRef, int span) = 0;
  virtual HRESULT SetLineSize(int nValue) = 0;
  virtual HRESULT SetFillStyle(int nValue) = 0;
  virtual HRESULT SetMarkerType(int nValue) = 0;
  virtual HRESULT SetMarker(int nValue) = 0;
  virtual HRESULT SetMarkerSize(int nValue) = 0;
  virtual HRESULT SetShowMarker(LONG bValue) = 0;
  virtual HRESULT SetFillColor(ULONG color) = 0;
  virtual HRESULT SetFillCurve(int nValue) = 0;
  // Sets two values at once, but they are read back apart: the flag through GetFillBeneath, the
  // number through GetFillCurve.
  virtual HRESULT SetFillBeneath(LONG bValue, int nValue) = 0;
  virtual HRESULT SetFillTransparent(LONG bValue) = 0;
  virtual HRESULT SetLabel(BSTR bstrText) = 0;
  virtual HRESULT SetType(EGraphType type) = 0;
  virtual HRESULT GetCount(LONG* pnValue) = 0;
  virtual HRESULT GetIndex(int* pnValue) = 0;
  virtual HRESULT GetXAxis(int* pnValue) = 0;
  virtual HRESULT GetYAxis(int* pnValue) = 0;
  virtual HRESULT GetLineSize(int* pnValue) = 0;
  virtual HRESULT GetFillStyle(int* pnValue) = 0;
  virtual HRESULT GetMarkerType(int* pnValue) = 0;
  virtual HRESULT GetMarker(int* pnValue) = 0;
  virtual HRESULT GetMarkerSize(int* pnValue) = 0;
  virtual HRESULT GetLineStyle(UINT* pnValue) = 0;
  virtual HRESULT GetShowMarker(LONG* pnValue) = 0;
  virtual HRESULT GetFillBeneath(LONG* pnValue) = 0;
  virtual HRESULT GetFillCurve(int* pnValue) = 0;
  virtual HRESULT GetFillTransparent(LONG* pnValue) = 0;
  // The string goes in and out: hand in null or a BSTR the client owns, since a string found there
  // is reallocated. The client frees the result with SysFreeString.
  virtual HRESULT GetLabel(BSTR* psVale) = 0;
  virtual HRESULT GetType(EGraphType* pType) = 0;
  // Stands apart from the other setters because its entry comes last; grouping it with them would
  // renumber the entries between.
  virtual HRESULT SetLineStyle(UINT nValue) = 0;

protected:
  ~ISGraphDataSerie() = default;
};

// The bitmap handle passes as a bare void pointer, so the signatures say nothing about who deletes
// it.
class ISGraphBitmap : public ISGraphObject {
public:
  virtual HRESULT SetBorder(LONG bValue) = 0;
  virtual HRESULT SetBitmap(void* hBitmap) = 0;
  virtual HRESULT GetBorder(LONG* pbValue) = 0;
  virtual HRESULT GetBitmap(void** hBitmap) = 0;

protected:
  ~ISGraphBitmap() = default;
};

// Derives straight from IDispatch and so has no object handle: it can't be passed where an
// ISObject is expected. It adds no vtable entries of its own.
class ISGraphDataNotation : public IDispatch {
protected:
  ~ISGraphDataNotation() = default;
};

// Each interface has an id for QueryInterface and a matching class id for creating the wrapper.
// The names pair up one to one, so a new interface needs both.
extern const IID IID_ISObject, IID_ISGraphObject, IID_ISGraphAxis, IID_ISGraphLogAxis, IID_ISGraphLabel,
    IID_ISGraphDataSerie, IID_ISGraphBitmap, IID_ISGraphDataNotation;
extern const CLSID CLSID_SObject, CLSID_SGraphObject, CLSID_SGraphAxis, CLSID_SGraphLogAxis, CLSID_SGraphLabel,
    CLSID_SGraphDataSerie, CLSID_SGraphBitmap, CLSID_SGraphDataNotation;
