// CPieChart3d.cpp - the members of the shaded pie chart object and their late-bound calls.
#include "CPieChart3d.h"

#include "ui/LOGFONTW.h"

#include <cstring>

// Gives COM clients, early or late bound, a thin front to one CPieChartWnd. Create makes the
// window and stores it in m_pWnd; the other members convert their arguments (BSTR to UTF-8,
// COLORREF to ARGB, handle to element pointer), forward the call and report an HRESULT. Without a
// window the setters fall through WITH_WND and still answer S_OK. The constructor fills the table
// of invokers through which late-bound calls reach the same members.
const IID IID_IPieChart3d = MakeGuid("{89A56F93-B412-440B-BE54-0E9E93412BEB}");
const CLSID CLSID_PieChart3d = MakeGuid("{13BB52F1-4CD8-439F-B89A-0D066AFF5EBF}");

namespace {

// A null BSTR becomes an empty string, so the window methods do not have to deal with null text.
// InsertItem on the window then refuses a null name, because it refuses an empty one.
std::string PieTextOf(BSTR b) { return b ? Utf8FromBstr(b) : std::string(); }

// The interface types elements as VARIANT*, but the value is the address of a CPieChartElement and
// must not be read as a VARIANT. The window compares it with its current elements before it reads
// through it.
const CPieChartElement* ElementOf(const VARIANT* item) { return reinterpret_cast<const CPieChartElement*>(item); }

// The reverse of ElementOf; null stays null. The window keeps ownership, so a client must not free
// the handle. Sorting and renumbering move the owning pointers and not the elements, so a handle
// holds until its element is removed.
VARIANT* HandleOf(const CPieChartElement* e) { return reinterpret_cast<VARIANT*>(const_cast<CPieChartElement*>(e)); }

// The window's font description from the 92 bytes at `lf`.
PieFontDesc FontOf(const VARIANT* lf) {
  LOGFONTW font;
  // Copying bytes avoids reading a LOGFONTW through a pointer of another type or alignment. The
  // caller must supply a whole LOGFONTW, since sizeof font bytes are read whatever a VARIANT's own
  // size is.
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

// Runs the statement when a window object exists and otherwise does nothing. The do/while wrapper
// makes it one statement, so it can stand under an if without braces, as in UpdateItemLabel. The
// value of the statement is dropped: a 0 or null from the window does not change the HRESULT.
#define WITH_WND(stmt)                                                                                                 \
  do {                                                                                                                 \
    if (m_pWnd) {                                                                                                      \
      stmt;                                                                                                            \
    }                                                                                                                  \
  } while (0)

// Red and blue change places, green stays and alpha is forced to FF. For example 0x00102030 (blue
// 10, green 20, red 30) becomes 0xFF302010. The top byte of the input is ignored.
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
  // The numbers follow the order in which the header declares the members, so a member added in
  // between would shift those after it. Places 11 and 13 belong to SetLabelFont and SetTitleFont.
  auto& inv = m_invokers;
  // A font description's address cannot be taken from a late-bound caller: refused.
  const DispInvoker refuseFont = [](const DispArgs&, VARIANT*) { return DISP_E_TYPEMISMATCH; };
  inv[1] = DispBind(this, &CPieChart3d::Create);
  inv[2] = DispBindMessage(this, &CPieChart3d::PostMessage);
  inv[3] = DispBindMessage(this, &CPieChart3d::SendMessage);
  inv[4] = DispBind(this, &CPieChart3d::InsertItem);
  inv[5] = DispBind(this, &CPieChart3d::RemoveItem);
  inv[6] = DispBind(this, &CPieChart3d::RemoveItemByIndex);
  inv[7] = DispBind(this, &CPieChart3d::RemoveAllItem);
  inv[8] = DispBind(this, &CPieChart3d::UpdateItemLabel);
  inv[9] = DispBind(this, &CPieChart3d::UpdateItemValue);
  inv[10] = DispBind(this, &CPieChart3d::UpdateItemColor);
  inv[11] = refuseFont;
  inv[12] = DispBind(this, &CPieChart3d::SetLabelFontName);
  inv[13] = refuseFont;
  inv[14] = DispBind(this, &CPieChart3d::SetTitleFontName);
  inv[15] = DispBind(this, &CPieChart3d::SetLabelBoxColor);
  inv[16] = DispBind(this, &CPieChart3d::SetBackgrndColor);
  inv[17] = DispBind(this, &CPieChart3d::SetLabelColor);
  inv[18] = DispBind(this, &CPieChart3d::SetParentWindowColor);
  inv[19] = DispBind(this, &CPieChart3d::SetPieElementGradientLight);
  inv[20] = DispBind(this, &CPieChart3d::SetPieElementGradientDark);
  inv[21] = DispBind(this, &CPieChart3d::SetBackGroundGradientLight);
  inv[22] = DispBind(this, &CPieChart3d::SetBackGroundGradientDark);
  inv[23] = DispBind(this, &CPieChart3d::SetPieElementGradientDarkAll);
  inv[24] = DispBind(this, &CPieChart3d::SetPieElementGradientLightAll);
  inv[25] = DispBind(this, &CPieChart3d::SetPieChartTitle);
  inv[26] = DispBind(this, &CPieChart3d::SetPieChartStyle);
  inv[27] = DispBind(this, &CPieChart3d::SetStartAngle);
  inv[28] = DispBind(this, &CPieChart3d::SetInclineAngle);
  inv[29] = DispBind(this, &CPieChart3d::SetDepth);
  inv[30] = DispBind(this, &CPieChart3d::sortPiechartElements);
  inv[31] = DispBind(this, &CPieChart3d::SortToOrginalOrder);
  inv[32] = DispBind(this, &CPieChart3d::GetSelectedElement);
  inv[33] = DispBind(this, &CPieChart3d::GetPieChartItem);
  inv[34] = DispBind(this, &CPieChart3d::GetElementID);
  inv[35] = DispBind(this, &CPieChart3d::GetBackGroungGrLight);
  inv[36] = DispBind(this, &CPieChart3d::GetBackgroundGrDark);
  inv[37] = DispBind(this, &CPieChart3d::GetElementGrLight);
  inv[38] = DispBind(this, &CPieChart3d::GetElementGrDark);
  inv[39] = DispBind(this, &CPieChart3d::GetElementName);
  inv[40] = DispBind(this, &CPieChart3d::GetHandle);
  inv[41] = DispBind(this, &CPieChart3d::Invalidate);
}

// An object makes at most one window: a second call after success answers S_FALSE and leaves the
// first window alone, as does a null rect. After E_FAIL the call may be repeated, because m_pWnd
// is set on success and not before.
HRESULT CPieChart3d::Create(BSTR bstrCaption, tagRECT* rect, HWND hWnd, UINT nID) {
  if (m_pWnd || !rect)
    return S_FALSE;
  auto wnd = std::make_unique<CPieChartWnd>();
  if (!wnd->Create(PieTextOf(bstrCaption), CRect(rect->left, rect->top, rect->right, rect->bottom), hWnd, nID))
    return E_FAIL; // the window object is freed and the object stays without a window
  m_pWnd = std::move(wnd);
  return S_OK;
}

HRESULT CPieChart3d::PostMessage(UINT message, std::uintptr_t wParam, std::intptr_t lParam) {
  // The window object can exist while its window is already gone, so the handle is tested as well
  // as the pointer.
  if (!m_pWnd || !m_pWnd->GetSafeHwnd())
    return S_FALSE;
  m_pWnd->PostMessage(message, wParam, lParam);
  return S_OK;
}

HRESULT CPieChart3d::SendMessage(UINT message, std::uintptr_t wParam, std::intptr_t lParam) {
  if (!m_pWnd || !m_pWnd->GetSafeHwnd())
    return S_FALSE;
  // The message's result is not passed back; S_OK says that it was sent.
  m_pWnd->SendMessage(message, wParam, lParam);
  return S_OK;
}

HRESULT CPieChart3d::InsertItem(BSTR bstrElement, BSTR bstrLabel, double dValue, ULONG crColor) {
  WITH_WND(m_pWnd->InsertItem(PieTextOf(bstrElement), PieTextOf(bstrLabel), dValue, ToArgb(crColor)));
  return S_OK;
}

HRESULT CPieChart3d::RemoveItem(BSTR bstrElement) {
  WITH_WND(m_pWnd->RemoveItem(PieTextOf(bstrElement)));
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

// The null test comes before PieTextOf, which would turn null into an empty string. A null label
// thus leaves the old one in place, while an empty BSTR clears it.
HRESULT CPieChart3d::UpdateItemLabel(VARIANT* pItem, BSTR bstrLabel) {
  if (bstrLabel)
    WITH_WND(m_pWnd->UpdateItemLabel(ElementOf(pItem), PieTextOf(bstrLabel)));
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
  // FontOf copies from this address, so null has to be turned away first.
  if (!lf)
    return S_FALSE;
  WITH_WND(m_pWnd->SetLabelFont(FontOf(lf)));
  return S_OK;
}

HRESULT CPieChart3d::SetLabelFontName(BSTR bstrName) {
  WITH_WND(m_pWnd->SetLabelFontName(PieTextOf(bstrName)));
  return S_OK;
}

HRESULT CPieChart3d::SetTitleFont(VARIANT* lf) {
  if (!lf)
    return S_FALSE;
  WITH_WND(m_pWnd->SetTitleFont(FontOf(lf)));
  return S_OK;
}

HRESULT CPieChart3d::SetTitleFontName(BSTR bstrName) {
  WITH_WND(m_pWnd->SetTitleFontName(PieTextOf(bstrName)));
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
  // Passed on as it came, without ToArgb: the red and blue order stays that of a COLORREF.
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
  WITH_WND(m_pWnd->SetPieChartTitle(PieTextOf(bstrTittle)));
  return S_OK;
}

HRESULT CPieChart3d::SetPieChartStyle(int nChartStyle) {
  // Client style 1 becomes window style 0 (pie with a hole), 2 becomes 1 (flat pie) and any other
  // number, such as 3 or -5, becomes 2 (tilted pie).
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
  // Any nonzero value is reduced to 1, which asks the window for the largest value first; 0 asks
  // for the smallest first.
  WITH_WND(m_pWnd->sortPiechartElements(bClockWise != 0 ? 1 : 0));
  return S_OK;
}

HRESULT CPieChart3d::SortToOrginalOrder() {
  WITH_WND(m_pWnd->SortToOrginalOrder());
  return S_OK;
}

// Writes null both when there is no window and when no element is selected.
HRESULT CPieChart3d::GetSelectedElement(VARIANT** pItem) {
  if (!pItem)
    return S_FALSE;
  *pItem = m_pWnd ? HandleOf(m_pWnd->GetSelectedElement()) : nullptr;
  return S_OK;
}

HRESULT CPieChart3d::GetPieChartItem(BSTR bstrElement, VARIANT** pItem) {
  if (!bstrElement || !pItem)
    return S_FALSE;
  *pItem = m_pWnd ? HandleOf(m_pWnd->GetPieChartItem(PieTextOf(bstrElement))) : nullptr;
  return S_OK;
}

// The result -1 covers a missing window as well as an unknown name, with S_OK in both cases.
HRESULT CPieChart3d::GetElementID(BSTR bstrElement, int* nID) {
  if (!bstrElement || !nID)
    return S_FALSE;
  *nID = m_pWnd ? m_pWnd->GetElementID(PieTextOf(bstrElement)) : -1;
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

// Writes -1 when there is no window or the handle matches no current element, so a caller has to
// look at the value and not at the HRESULT.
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

// The caller owns the resulting string. On entry *pbstrName must be null or a valid BSTR, because
// a non-null one is reallocated and its old text freed. An unknown element yields an empty string.
HRESULT CPieChart3d::GetElementName(VARIANT* pItem, BSTR* pbstrName) {
  if (!pbstrName)
    return S_FALSE;
  const std::string name = m_pWnd ? m_pWnd->GetElementName(ElementOf(pItem)) : std::string();
  BSTR text = BstrFromUtf8(name);
  if (*pbstrName)
    SysReAllocString(pbstrName, text);
  else
    *pbstrName = SysAllocString(text);
  // Both branches above made their own copy, so the temporary is freed here.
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
  // The null rectangle marks the whole client area for repainting.
  WITH_WND(m_pWnd->InvalidateRect(nullptr, bErase != 0));
  return S_OK;
}

#undef WITH_WND
