// IPieChart3d.h - the dual interface of the shaded pie chart object: its members in vtable order
// after IDispatch's, as the type library lists them (dispatch ids 1 to 41). An element crosses the
// interface as an opaque address in a VARIANT* (VARIANT** for results); a font description as the
// address of a LOGFONTW in a VARIANT*.
#pragma once

#include "IChart2d.h"

#include <cstdint>

// Declares the calls on a pie chart made of named elements, as pure virtual members returning
// HRESULT. A client inserts an element by name, obtains its address from GetPieChartItem or
// GetSelectedElement, and passes that address to the members that change or read the one element.
// Chart-wide settings take plain values instead. HWND and UINT come from IChart2d.h. Members must
// keep their order, since clients call by vtable slot.
class IPieChart3d : public IDispatch {
public:
  virtual HRESULT Create(BSTR bstrCaption, tagRECT* rect, HWND hWnd, UINT nID) = 0;
  // wParam and lParam have pointer width, so a message can carry an address on 32-bit and 64-bit
  // builds alike.
  virtual HRESULT PostMessage(UINT message, std::uintptr_t wParam, std::intptr_t lParam) = 0;
  virtual HRESULT SendMessage(UINT message, std::uintptr_t wParam, std::intptr_t lParam) = 0;
  virtual HRESULT InsertItem(BSTR bstrElement, BSTR bstrLabel, double dValue, ULONG crColor) = 0;
  virtual HRESULT RemoveItem(BSTR bstrElement) = 0;
  virtual HRESULT RemoveItemByIndex(int iElementID) = 0;
  virtual HRESULT RemoveAllItem() = 0;
  // pItem does not point to a real VARIANT, so a client must not read its vt or call VariantClear
  // on it.
  virtual HRESULT UpdateItemLabel(VARIANT* pItem, BSTR bstrLabel) = 0;
  virtual HRESULT UpdateItemValue(VARIANT* pItem, double dVal) = 0;
  virtual HRESULT UpdateItemColor(VARIANT* pItem, ULONG crItem) = 0;
  virtual HRESULT SetLabelFont(VARIANT* lf) = 0;
  virtual HRESULT SetLabelFontName(BSTR bstrName) = 0;
  virtual HRESULT SetTitleFont(VARIANT* lf) = 0;
  virtual HRESULT SetTitleFontName(BSTR bstrName) = 0;
  virtual HRESULT SetLabelBoxColor(ULONG crItem) = 0;
  virtual HRESULT SetBackgrndColor(ULONG crItem) = 0;
  virtual HRESULT SetLabelColor(ULONG crLbColor) = 0;
  virtual HRESULT SetParentWindowColor(ULONG crParent) = 0;
  virtual HRESULT SetPieElementGradientLight(VARIANT* pItem, float flGradientVal) = 0;
  virtual HRESULT SetPieElementGradientDark(VARIANT* pItem, float flGradientVal) = 0;
  virtual HRESULT SetBackGroundGradientLight(float flGradientVal) = 0;
  virtual HRESULT SetBackGroundGradientDark(float flGradientVal) = 0;
  virtual HRESULT SetPieElementGradientDarkAll(float flGradientVal) = 0;
  virtual HRESULT SetPieElementGradientLightAll(float flGradientVal) = 0;
  virtual HRESULT SetPieChartTitle(BSTR bstrTittle) = 0;
  virtual HRESULT SetPieChartStyle(int nChartStyle) = 0;
  // This, SetInclineAngle and SetDepth have no matching getter, so a client that needs the value
  // later must keep it.
  virtual HRESULT SetStartAngle(float flAngle) = 0;
  virtual HRESULT SetInclineAngle(float flAngle) = 0;
  virtual HRESULT SetDepth(float fDepth) = 0;
  virtual HRESULT sortPiechartElements(LONG bClockWise) = 0;
  virtual HRESULT SortToOrginalOrder() = 0;
  virtual HRESULT GetSelectedElement(VARIANT** pItem) = 0;
  // The caller passes the address of its own VARIANT* variable, which receives the element's
  // address.
  virtual HRESULT GetPieChartItem(BSTR bstrElement, VARIANT** pItem) = 0;
  virtual HRESULT GetElementID(BSTR bstrElement, int* nID) = 0;
  virtual HRESULT GetBackGroungGrLight(float* flGradientVal) = 0;
  virtual HRESULT GetBackgroundGrDark(float* flGradientVal) = 0;
  virtual HRESULT GetElementGrLight(VARIANT* pItem, float* flGrLight) = 0;
  virtual HRESULT GetElementGrDark(VARIANT* pItem, float* flGrDark) = 0;
  // By COM convention the caller owns a BSTR returned this way and frees it with SysFreeString.
  virtual HRESULT GetElementName(VARIANT* pItem, BSTR* pbstrName) = 0;
  virtual HRESULT GetHandle(HWND* phWnd) = 0;
  virtual HRESULT Invalidate(LONG bErase) = 0;

protected:
  ~IPieChart3d() = default;
};
extern const IID IID_IPieChart3d;
extern const CLSID CLSID_PieChart3d;
