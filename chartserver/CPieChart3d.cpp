// CPieChart3d.cpp - the members of the shaded pie chart object and their late-bound calls.
#include "CPieChart3d.h"

#include "ui/LOGFONTW.h"

#include <cstring>

const IID IID_IPieChart3d = MakeGuid("{89A56F93-B412-440B-BE54-0E9E93412BEB}");
const CLSID CLSID_PieChart3d = MakeGuid("{13BB52F1-4CD8-439F-B89A-0D066AFF5EBF}");

namespace {

std::string TextOf(BSTR b) { return b ? Utf8FromBstr(b) : std::string(); }

const CPieChartElement* ElementOf(const VARIANT* item) { return reinterpret_cast<const CPieChartElement*>(item); }

VARIANT* HandleOf(const CPieChartElement* e) { return reinterpret_cast<VARIANT*>(const_cast<CPieChartElement*>(e)); }

// The window's font description from the 92 bytes at `lf`.
PieFontDesc FontOf(const VARIANT* lf) {
  LOGFONTW font;
  std::memcpy(static_cast<void*>(&font), static_cast<const void*>(lf), sizeof font);
  PieFontDesc desc;
  desc.faceName = FaceNameOf(font);
  desc.weight = font.lfWeight;
  desc.italic = font.lfItalic;
  desc.underline = font.lfUnderline;
  desc.strikeOut = font.lfStrikeOut;
  return desc;
}

} // namespace

#define WITH_WND(stmt)                                                                                                 \
  do {                                                                                                                 \
    if (m_pWnd) {                                                                                                      \
      stmt;                                                                                                            \
    }                                                                                                                  \
  } while (0)

Gdiplus::ARGB CPieChart3d::ToArgb(ULONG c) {
  return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

CPieChart3d::CPieChart3d() : CChartDispatch(IID_IPieChart3d, "IPieChart3d") {
  MakeInvokers();
}

CPieChart3d::~CPieChart3d() {
  m_pWnd.reset(); // destroys the window and its elements
}

// Late-bound calls: an element is passed and returned as its address in a pointer-sized integer.
void CPieChart3d::MakeInvokers() {
  CPieChart3d* self = this;
  m_invokers = {
      {1, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; std::string a0; bool a0null = false; if (HRESULT hr = a.Text(0, a0, &a0null); FAILED(hr)) return hr; tagRECT a1; bool a1given = false; if (HRESULT hr = a.Rect(1, a1, a1given); FAILED(hr)) return hr; std::intptr_t a2 = 0; if (HRESULT hr = a.Handle(2, a2); FAILED(hr)) return hr; std::uint32_t a3 = 0; if (HRESULT hr = a.UInt(3, a3); FAILED(hr)) return hr; BSTR a0b = a0null ? nullptr : BstrFromUtf8(a0); const HRESULT res = self->Create(a0b, a1given ? &a1 : nullptr, reinterpret_cast<HWND>(a2), a3);  SysFreeString(a0b); return res; }},
      {2, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; std::uint32_t a0 = 0; if (HRESULT hr = a.UInt(0, a0); FAILED(hr)) return hr; std::intptr_t a1 = 0; if (HRESULT hr = a.Handle(1, a1); FAILED(hr)) return hr; std::intptr_t a2 = 0; if (HRESULT hr = a.Handle(2, a2); FAILED(hr)) return hr; const HRESULT res = self->PostMessage(a0, static_cast<std::uintptr_t>(a1), a2);  return res; }},
      {3, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; std::uint32_t a0 = 0; if (HRESULT hr = a.UInt(0, a0); FAILED(hr)) return hr; std::intptr_t a1 = 0; if (HRESULT hr = a.Handle(1, a1); FAILED(hr)) return hr; std::intptr_t a2 = 0; if (HRESULT hr = a.Handle(2, a2); FAILED(hr)) return hr; const HRESULT res = self->SendMessage(a0, static_cast<std::uintptr_t>(a1), a2);  return res; }},
      {4, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; std::string a0; bool a0null = false; if (HRESULT hr = a.Text(0, a0, &a0null); FAILED(hr)) return hr; std::string a1; bool a1null = false; if (HRESULT hr = a.Text(1, a1, &a1null); FAILED(hr)) return hr; double a2 = 0; if (HRESULT hr = a.Double(2, a2); FAILED(hr)) return hr; std::uint32_t a3 = 0; if (HRESULT hr = a.UInt(3, a3); FAILED(hr)) return hr; BSTR a0b = a0null ? nullptr : BstrFromUtf8(a0); BSTR a1b = a1null ? nullptr : BstrFromUtf8(a1); const HRESULT res = self->InsertItem(a0b, a1b, a2, a3);  SysFreeString(a0b); SysFreeString(a1b); return res; }},
      {5, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; std::string a0; bool a0null = false; if (HRESULT hr = a.Text(0, a0, &a0null); FAILED(hr)) return hr; BSTR a0b = a0null ? nullptr : BstrFromUtf8(a0); const HRESULT res = self->RemoveItem(a0b);  SysFreeString(a0b); return res; }},
      {6, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; int a0 = 0; if (HRESULT hr = a.Int(0, a0); FAILED(hr)) return hr; const HRESULT res = self->RemoveItemByIndex(a0);  return res; }},
      {7, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r;  const HRESULT res = self->RemoveAllItem();  return res; }},
      {8, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; std::intptr_t a0 = 0; if (HRESULT hr = a.Handle(0, a0); FAILED(hr)) return hr; std::string a1; bool a1null = false; if (HRESULT hr = a.Text(1, a1, &a1null); FAILED(hr)) return hr; BSTR a1b = a1null ? nullptr : BstrFromUtf8(a1); const HRESULT res = self->UpdateItemLabel(reinterpret_cast<VARIANT*>(a0), a1b);  SysFreeString(a1b); return res; }},
      {9, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; std::intptr_t a0 = 0; if (HRESULT hr = a.Handle(0, a0); FAILED(hr)) return hr; double a1 = 0; if (HRESULT hr = a.Double(1, a1); FAILED(hr)) return hr; const HRESULT res = self->UpdateItemValue(reinterpret_cast<VARIANT*>(a0), a1);  return res; }},
      {10, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; std::intptr_t a0 = 0; if (HRESULT hr = a.Handle(0, a0); FAILED(hr)) return hr; std::uint32_t a1 = 0; if (HRESULT hr = a.UInt(1, a1); FAILED(hr)) return hr; const HRESULT res = self->UpdateItemColor(reinterpret_cast<VARIANT*>(a0), a1);  return res; }},
      // A font description's address cannot be taken from a late-bound caller: refused.
      {11, [](const DispArgs&, VARIANT*) { return DISP_E_TYPEMISMATCH; }},
      {12, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; std::string a0; bool a0null = false; if (HRESULT hr = a.Text(0, a0, &a0null); FAILED(hr)) return hr; BSTR a0b = a0null ? nullptr : BstrFromUtf8(a0); const HRESULT res = self->SetLabelFontName(a0b);  SysFreeString(a0b); return res; }},
      // A font description's address cannot be taken from a late-bound caller: refused.
      {13, [](const DispArgs&, VARIANT*) { return DISP_E_TYPEMISMATCH; }},
      {14, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; std::string a0; bool a0null = false; if (HRESULT hr = a.Text(0, a0, &a0null); FAILED(hr)) return hr; BSTR a0b = a0null ? nullptr : BstrFromUtf8(a0); const HRESULT res = self->SetTitleFontName(a0b);  SysFreeString(a0b); return res; }},
      {15, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; std::uint32_t a0 = 0; if (HRESULT hr = a.UInt(0, a0); FAILED(hr)) return hr; const HRESULT res = self->SetLabelBoxColor(a0);  return res; }},
      {16, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; std::uint32_t a0 = 0; if (HRESULT hr = a.UInt(0, a0); FAILED(hr)) return hr; const HRESULT res = self->SetBackgrndColor(a0);  return res; }},
      {17, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; std::uint32_t a0 = 0; if (HRESULT hr = a.UInt(0, a0); FAILED(hr)) return hr; const HRESULT res = self->SetLabelColor(a0);  return res; }},
      {18, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; std::uint32_t a0 = 0; if (HRESULT hr = a.UInt(0, a0); FAILED(hr)) return hr; const HRESULT res = self->SetParentWindowColor(a0);  return res; }},
      {19, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; std::intptr_t a0 = 0; if (HRESULT hr = a.Handle(0, a0); FAILED(hr)) return hr; double a1 = 0; if (HRESULT hr = a.Double(1, a1); FAILED(hr)) return hr; const HRESULT res = self->SetPieElementGradientLight(reinterpret_cast<VARIANT*>(a0), static_cast<float>(a1));  return res; }},
      {20, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; std::intptr_t a0 = 0; if (HRESULT hr = a.Handle(0, a0); FAILED(hr)) return hr; double a1 = 0; if (HRESULT hr = a.Double(1, a1); FAILED(hr)) return hr; const HRESULT res = self->SetPieElementGradientDark(reinterpret_cast<VARIANT*>(a0), static_cast<float>(a1));  return res; }},
      {21, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; double a0 = 0; if (HRESULT hr = a.Double(0, a0); FAILED(hr)) return hr; const HRESULT res = self->SetBackGroundGradientLight(static_cast<float>(a0));  return res; }},
      {22, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; double a0 = 0; if (HRESULT hr = a.Double(0, a0); FAILED(hr)) return hr; const HRESULT res = self->SetBackGroundGradientDark(static_cast<float>(a0));  return res; }},
      {23, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; double a0 = 0; if (HRESULT hr = a.Double(0, a0); FAILED(hr)) return hr; const HRESULT res = self->SetPieElementGradientDarkAll(static_cast<float>(a0));  return res; }},
      {24, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; double a0 = 0; if (HRESULT hr = a.Double(0, a0); FAILED(hr)) return hr; const HRESULT res = self->SetPieElementGradientLightAll(static_cast<float>(a0));  return res; }},
      {25, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; std::string a0; bool a0null = false; if (HRESULT hr = a.Text(0, a0, &a0null); FAILED(hr)) return hr; BSTR a0b = a0null ? nullptr : BstrFromUtf8(a0); const HRESULT res = self->SetPieChartTitle(a0b);  SysFreeString(a0b); return res; }},
      {26, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; int a0 = 0; if (HRESULT hr = a.Int(0, a0); FAILED(hr)) return hr; const HRESULT res = self->SetPieChartStyle(a0);  return res; }},
      {27, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; double a0 = 0; if (HRESULT hr = a.Double(0, a0); FAILED(hr)) return hr; const HRESULT res = self->SetStartAngle(static_cast<float>(a0));  return res; }},
      {28, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; double a0 = 0; if (HRESULT hr = a.Double(0, a0); FAILED(hr)) return hr; const HRESULT res = self->SetInclineAngle(static_cast<float>(a0));  return res; }},
      {29, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; double a0 = 0; if (HRESULT hr = a.Double(0, a0); FAILED(hr)) return hr; const HRESULT res = self->SetDepth(static_cast<float>(a0));  return res; }},
      {30, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; int a0 = 0; if (HRESULT hr = a.Int(0, a0); FAILED(hr)) return hr; const HRESULT res = self->sortPiechartElements(static_cast<LONG>(a0));  return res; }},
      {31, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r;  const HRESULT res = self->SortToOrginalOrder();  return res; }},
      {32, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; VARIANT* out = nullptr; const HRESULT res = self->GetSelectedElement(&out); if (r) { r->vt = VT_I8; r->llVal = reinterpret_cast<std::intptr_t>(out); } return res; }},
      {33, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; std::string a0; bool a0null = false; if (HRESULT hr = a.Text(0, a0, &a0null); FAILED(hr)) return hr; VARIANT* out = nullptr; BSTR a0b = a0null ? nullptr : BstrFromUtf8(a0); const HRESULT res = self->GetPieChartItem(a0b, &out); if (r) { r->vt = VT_I8; r->llVal = reinterpret_cast<std::intptr_t>(out); } SysFreeString(a0b); return res; }},
      {34, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; std::string a0; bool a0null = false; if (HRESULT hr = a.Text(0, a0, &a0null); FAILED(hr)) return hr; int out = 0; BSTR a0b = a0null ? nullptr : BstrFromUtf8(a0); const HRESULT res = self->GetElementID(a0b, &out); if (r) { r->vt = VT_I4; r->lVal = out; } SysFreeString(a0b); return res; }},
      {35, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; float out = 0; const HRESULT res = self->GetBackGroungGrLight(&out); if (r) { r->vt = VT_R4; r->fltVal = out; } return res; }},
      {36, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; float out = 0; const HRESULT res = self->GetBackgroundGrDark(&out); if (r) { r->vt = VT_R4; r->fltVal = out; } return res; }},
      {37, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; std::intptr_t a0 = 0; if (HRESULT hr = a.Handle(0, a0); FAILED(hr)) return hr; float out = 0; const HRESULT res = self->GetElementGrLight(reinterpret_cast<VARIANT*>(a0), &out); if (r) { r->vt = VT_R4; r->fltVal = out; } return res; }},
      {38, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; std::intptr_t a0 = 0; if (HRESULT hr = a.Handle(0, a0); FAILED(hr)) return hr; float out = 0; const HRESULT res = self->GetElementGrDark(reinterpret_cast<VARIANT*>(a0), &out); if (r) { r->vt = VT_R4; r->fltVal = out; } return res; }},
      {39, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; std::intptr_t a0 = 0; if (HRESULT hr = a.Handle(0, a0); FAILED(hr)) return hr; BSTR out = nullptr; const HRESULT res = self->GetElementName(reinterpret_cast<VARIANT*>(a0), &out); if (r) { r->vt = VT_BSTR; r->bstrVal = out; } else { SysFreeString(out); } return res; }},
      {40, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; HWND out = nullptr; const HRESULT res = self->GetHandle(&out); if (r) { r->vt = VT_I8; r->llVal = reinterpret_cast<std::intptr_t>(out); } return res; }},
      {41, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; int a0 = 0; if (HRESULT hr = a.Int(0, a0); FAILED(hr)) return hr; const HRESULT res = self->Invalidate(static_cast<LONG>(a0));  return res; }},
  };
}

HRESULT CPieChart3d::Create(BSTR bstrCaption, tagRECT* rect, HWND hWnd, UINT nID) {
  if (m_pWnd || !rect)
    return S_FALSE;
  auto wnd = std::make_unique<CPieChartWnd>();
  if (!wnd->Create(TextOf(bstrCaption), CRect(rect->left, rect->top, rect->right, rect->bottom), hWnd, nID))
    return E_FAIL; // the window object is freed and the object stays without a window
  m_pWnd = std::move(wnd);
  return S_OK;
}

HRESULT CPieChart3d::PostMessage(UINT message, std::uintptr_t wParam, std::intptr_t lParam) {
  if (!m_pWnd || !m_pWnd->GetSafeHwnd())
    return S_FALSE;
  m_pWnd->PostMessage(message, wParam, lParam);
  return S_OK;
}

HRESULT CPieChart3d::SendMessage(UINT message, std::uintptr_t wParam, std::intptr_t lParam) {
  if (!m_pWnd || !m_pWnd->GetSafeHwnd())
    return S_FALSE;
  m_pWnd->SendMessage(message, wParam, lParam);
  return S_OK;
}

HRESULT CPieChart3d::InsertItem(BSTR bstrElement, BSTR bstrLabel, double dValue, ULONG crColor) {
  WITH_WND(m_pWnd->InsertItem(TextOf(bstrElement), TextOf(bstrLabel), dValue, ToArgb(crColor)));
  return S_OK;
}

HRESULT CPieChart3d::RemoveItem(BSTR bstrElement) {
  WITH_WND(m_pWnd->RemoveItem(TextOf(bstrElement)));
  return S_OK;
}

HRESULT CPieChart3d::RemoveItemByIndex(int iElementID) {
  WITH_WND(m_pWnd->RemoveItemByIndex(iElementID));
  return S_OK;
}

HRESULT CPieChart3d::RemoveAllItem() {
  WITH_WND(m_pWnd->RemoveAllItem());
  return S_OK;
}

HRESULT CPieChart3d::UpdateItemLabel(VARIANT* pItem, BSTR bstrLabel) {
  if (bstrLabel)
    WITH_WND(m_pWnd->UpdateItemLabel(ElementOf(pItem), TextOf(bstrLabel)));
  return S_OK;
}

HRESULT CPieChart3d::UpdateItemValue(VARIANT* pItem, double dVal) {
  WITH_WND(m_pWnd->UpdateItemValue(ElementOf(pItem), dVal));
  return S_OK;
}

HRESULT CPieChart3d::UpdateItemColor(VARIANT* pItem, ULONG crItem) {
  WITH_WND(m_pWnd->UpdateItemColor(ElementOf(pItem), ToArgb(crItem)));
  return S_OK;
}

HRESULT CPieChart3d::SetLabelFont(VARIANT* lf) {
  if (!lf)
    return S_FALSE;
  WITH_WND(m_pWnd->SetLabelFont(FontOf(lf)));
  return S_OK;
}

HRESULT CPieChart3d::SetLabelFontName(BSTR bstrName) {
  WITH_WND(m_pWnd->SetLabelFontName(TextOf(bstrName)));
  return S_OK;
}

HRESULT CPieChart3d::SetTitleFont(VARIANT* lf) {
  if (!lf)
    return S_FALSE;
  WITH_WND(m_pWnd->SetTitleFont(FontOf(lf)));
  return S_OK;
}

HRESULT CPieChart3d::SetTitleFontName(BSTR bstrName) {
  WITH_WND(m_pWnd->SetTitleFontName(TextOf(bstrName)));
  return S_OK;
}

HRESULT CPieChart3d::SetLabelBoxColor(ULONG crItem) {
  WITH_WND(m_pWnd->SetLabelBoxColor(ToArgb(crItem)));
  return S_OK;
}

HRESULT CPieChart3d::SetBackgrndColor(ULONG crItem) {
  WITH_WND(m_pWnd->SetBackgrndColor(ToArgb(crItem)));
  return S_OK;
}

HRESULT CPieChart3d::SetLabelColor(ULONG crLbColor) {
  WITH_WND(m_pWnd->SetLabelColor(ToArgb(crLbColor)));
  return S_OK;
}

HRESULT CPieChart3d::SetParentWindowColor(ULONG crParent) {
  WITH_WND(m_pWnd->SetParentWindowColor(crParent));
  return S_OK;
}

HRESULT CPieChart3d::SetPieElementGradientLight(VARIANT* pItem, float flGradientVal) {
  WITH_WND(m_pWnd->SetPieElementGradientLight(ElementOf(pItem), flGradientVal));
  return S_OK;
}

HRESULT CPieChart3d::SetPieElementGradientDark(VARIANT* pItem, float flGradientVal) {
  WITH_WND(m_pWnd->SetPieElementGradientDark(ElementOf(pItem), flGradientVal));
  return S_OK;
}

HRESULT CPieChart3d::SetBackGroundGradientLight(float flGradientVal) {
  WITH_WND(m_pWnd->SetBackGroundGradientLight(flGradientVal));
  return S_OK;
}

HRESULT CPieChart3d::SetBackGroundGradientDark(float flGradientVal) {
  WITH_WND(m_pWnd->SetBackGroundGradientDark(flGradientVal));
  return S_OK;
}

HRESULT CPieChart3d::SetPieElementGradientDarkAll(float flGradientVal) {
  WITH_WND(m_pWnd->SetPieElementGradientDarkAll(flGradientVal));
  return S_OK;
}

HRESULT CPieChart3d::SetPieElementGradientLightAll(float flGradientVal) {
  WITH_WND(m_pWnd->SetPieElementGradientLightAll(flGradientVal));
  return S_OK;
}

HRESULT CPieChart3d::SetPieChartTitle(BSTR bstrTittle) {
  if (!bstrTittle)
    return S_FALSE;
  WITH_WND(m_pWnd->SetPieChartTitle(TextOf(bstrTittle)));
  return S_OK;
}

HRESULT CPieChart3d::SetPieChartStyle(int nChartStyle) {
  WITH_WND(m_pWnd->SetPieChartStyle(nChartStyle == 1 ? 0 : nChartStyle == 2 ? 1 : 2));
  return S_OK;
}

HRESULT CPieChart3d::SetStartAngle(float flAngle) {
  WITH_WND(m_pWnd->SetStartAngle(flAngle));
  return S_OK;
}

HRESULT CPieChart3d::SetInclineAngle(float flAngle) {
  WITH_WND(m_pWnd->SetInclineAngle(flAngle));
  return S_OK;
}

HRESULT CPieChart3d::SetDepth(float fDepth) {
  WITH_WND(m_pWnd->SetDepth(fDepth));
  return S_OK;
}

HRESULT CPieChart3d::sortPiechartElements(LONG bClockWise) {
  WITH_WND(m_pWnd->sortPiechartElements(bClockWise != 0 ? 1 : 0));
  return S_OK;
}

HRESULT CPieChart3d::SortToOrginalOrder() {
  WITH_WND(m_pWnd->SortToOrginalOrder());
  return S_OK;
}

HRESULT CPieChart3d::GetSelectedElement(VARIANT** pItem) {
  if (!pItem)
    return S_FALSE;
  *pItem = m_pWnd ? HandleOf(m_pWnd->GetSelectedElement()) : nullptr;
  return S_OK;
}

HRESULT CPieChart3d::GetPieChartItem(BSTR bstrElement, VARIANT** pItem) {
  if (!bstrElement || !pItem)
    return S_FALSE;
  *pItem = m_pWnd ? HandleOf(m_pWnd->GetPieChartItem(TextOf(bstrElement))) : nullptr;
  return S_OK;
}

HRESULT CPieChart3d::GetElementID(BSTR bstrElement, int* nID) {
  if (!bstrElement || !nID)
    return S_FALSE;
  *nID = m_pWnd ? m_pWnd->GetElementID(TextOf(bstrElement)) : -1;
  return S_OK;
}

HRESULT CPieChart3d::GetBackGroungGrLight(float* flGradientVal) {
  if (!flGradientVal)
    return S_FALSE;
  WITH_WND(*flGradientVal = m_pWnd->GetBackGroungGrLight());
  return S_OK;
}

HRESULT CPieChart3d::GetBackgroundGrDark(float* flGradientVal) {
  if (!flGradientVal)
    return S_FALSE;
  WITH_WND(*flGradientVal = m_pWnd->GetBackgroundGrDark());
  return S_OK;
}

HRESULT CPieChart3d::GetElementGrLight(VARIANT* pItem, float* flGrLight) {
  if (!flGrLight)
    return S_FALSE;
  *flGrLight = m_pWnd ? m_pWnd->GetElementGrLight(ElementOf(pItem)) : -1.0f;
  return S_OK;
}

HRESULT CPieChart3d::GetElementGrDark(VARIANT* pItem, float* flGrDark) {
  if (!flGrDark)
    return S_FALSE;
  *flGrDark = m_pWnd ? m_pWnd->GetElementGrDark(ElementOf(pItem)) : -1.0f;
  return S_OK;
}

HRESULT CPieChart3d::GetElementName(VARIANT* pItem, BSTR* pbstrName) {
  if (!pbstrName)
    return S_FALSE;
  const std::string name = m_pWnd ? m_pWnd->GetElementName(ElementOf(pItem)) : std::string();
  BSTR text = BstrFromUtf8(name);
  if (*pbstrName)
    SysReAllocString(pbstrName, text);
  else
    *pbstrName = SysAllocString(text);
  SysFreeString(text);
  return S_OK;
}

HRESULT CPieChart3d::GetHandle(HWND* phWnd) {
  if (!phWnd)
    return S_FALSE;
  *phWnd = m_pWnd ? m_pWnd->GetSafeHwnd() : nullptr;
  return S_OK;
}

HRESULT CPieChart3d::Invalidate(LONG bErase) {
  WITH_WND(m_pWnd->InvalidateRect(nullptr, bErase != 0));
  return S_OK;
}
