// CPieChart3d.h - the shaded pie chart object (coclass PieChart3d): it makes one pie chart window
// inside a window of the client's and hands every member to it. Colours arrive as COLORREF values
// and reach the window as opaque ARGB, all but the parent colour.
//
// Members answer S_OK, or S_FALSE for the null pointers their rules name; members that need the
// window do nothing before Create and answer S_OK (getters then write nothing). Create answers
// E_FAIL, keeping no window object, when the window cannot be made. Element addresses are looked up
// among the chart's current elements: an unknown one counts as none.
#pragma once

#include "CPieChartWnd.h"
#include "CChartDispatch.h"
#include "IPieChart3d.h"

#include <memory>

class CPieChart3d final : public CChartDispatch<IPieChart3d> {
public:
  // The object map's instance creator: plain, or aggregated in `outer` (then `riid` is IUnknown).
  static HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) {
    return CreateObject<CPieChart3d>(outer, riid, object);
  }
  // COLORREF 0x00BBGGRR to opaque ARGB.
  static Gdiplus::ARGB ToArgb(ULONG color);

  HRESULT Create(BSTR bstrCaption, tagRECT* rect, HWND hWnd, UINT nID) override;
  HRESULT PostMessage(UINT message, std::uintptr_t wParam, std::intptr_t lParam) override;
  HRESULT SendMessage(UINT message, std::uintptr_t wParam, std::intptr_t lParam) override;
  HRESULT InsertItem(BSTR bstrElement, BSTR bstrLabel, double dValue, ULONG crColor) override;
  HRESULT RemoveItem(BSTR bstrElement) override;
  HRESULT RemoveItemByIndex(int iElementID) override;
  HRESULT RemoveAllItem() override;
  HRESULT UpdateItemLabel(VARIANT* pItem, BSTR bstrLabel) override;
  HRESULT UpdateItemValue(VARIANT* pItem, double dVal) override;
  HRESULT UpdateItemColor(VARIANT* pItem, ULONG crItem) override;
  HRESULT SetLabelFont(VARIANT* lf) override;
  HRESULT SetLabelFontName(BSTR bstrName) override;
  HRESULT SetTitleFont(VARIANT* lf) override;
  HRESULT SetTitleFontName(BSTR bstrName) override;
  HRESULT SetLabelBoxColor(ULONG crItem) override;
  HRESULT SetBackgrndColor(ULONG crItem) override;
  HRESULT SetLabelColor(ULONG crLbColor) override;
  HRESULT SetParentWindowColor(ULONG crParent) override;
  HRESULT SetPieElementGradientLight(VARIANT* pItem, float flGradientVal) override;
  HRESULT SetPieElementGradientDark(VARIANT* pItem, float flGradientVal) override;
  HRESULT SetBackGroundGradientLight(float flGradientVal) override;
  HRESULT SetBackGroundGradientDark(float flGradientVal) override;
  HRESULT SetPieElementGradientDarkAll(float flGradientVal) override;
  HRESULT SetPieElementGradientLightAll(float flGradientVal) override;
  HRESULT SetPieChartTitle(BSTR bstrTittle) override;
  HRESULT SetPieChartStyle(int nChartStyle) override;
  HRESULT SetStartAngle(float flAngle) override;
  HRESULT SetInclineAngle(float flAngle) override;
  HRESULT SetDepth(float fDepth) override;
  HRESULT sortPiechartElements(LONG bClockWise) override;
  HRESULT SortToOrginalOrder() override;
  HRESULT GetSelectedElement(VARIANT** pItem) override;
  HRESULT GetPieChartItem(BSTR bstrElement, VARIANT** pItem) override;
  HRESULT GetElementID(BSTR bstrElement, int* nID) override;
  HRESULT GetBackGroungGrLight(float* flGradientVal) override;
  HRESULT GetBackgroundGrDark(float* flGradientVal) override;
  HRESULT GetElementGrLight(VARIANT* pItem, float* flGrLight) override;
  HRESULT GetElementGrDark(VARIANT* pItem, float* flGrDark) override;
  HRESULT GetElementName(VARIANT* pItem, BSTR* pbstrName) override;
  HRESULT GetHandle(HWND* phWnd) override;
  HRESULT Invalidate(LONG bErase) override;

  // The window object (null before Create).
  CPieChartWnd* GetWindowObject() const { return m_pWnd.get(); }

private:
  friend class CChartDispatch<IPieChart3d>;
  CPieChart3d();
  ~CPieChart3d() override;
  void MakeInvokers();

  std::unique_ptr<CPieChartWnd> m_pWnd;
};
