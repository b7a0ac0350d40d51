// ISGraphObjectImpl.h - the second level of the chart-object wrappers: rectangle, selected and
// visible flags, colour. GetGraph answers S_FALSE with a null pointer: a wrapper keeps no link to a
// chart control object. A late-bound GetRect answers the rectangle as a text.
#pragma once

#include "ISObjectImpl.h"

// Gives a wrapper the properties that curves share with the other chart objects, on top of the
// handle kept by ISObjectImpl. Each access resolves the handle to a living CXGraphObject first;
// without one, the rectangle and property members answer S_OK and change nothing. The constructor
// binds the same members to dispatch ids 5 to 13 for late-bound callers, and derived levels add
// theirs after it has run.
template <class Itf> class ISGraphObjectImpl : public ISObjectImpl<Itf> {
  using Obj = CXGraphObject;

public:
  HRESULT SetRect(tagRECT* pRect) override {
    Obj* k = this->template Kit<Obj>();
    if (!k)
      return S_OK;
    if (!pRect)
      return S_FALSE;
    k->m_clRect = CRect(pRect->left, pRect->top, pRect->right, pRect->bottom);
    return S_OK;
  }
  HRESULT GetRect(tagRECT* pRect) override {
    Obj* k = this->template Kit<Obj>();
    if (!k)
      return S_OK;
    if (!pRect)
      return S_FALSE;
    *pRect = {k->m_clRect.left, k->m_clRect.top, k->m_clRect.right, k->m_clRect.bottom};
    return S_OK;
  }
  HRESULT SetSelected(LONG v) override {
    return this->template Set<Obj>([v](Obj& o) { o.m_bSelected = v != 0; });
  }
  HRESULT GetSelected(LONG* p) override {
    return this->template Get<Obj>(p, [](const Obj& o) { return o.m_bSelected ? 1 : 0; });
  }
  HRESULT SetVisible(LONG v) override {
    return this->template Set<Obj>([v](Obj& o) { o.m_bVisible = v != 0; });
  }
  HRESULT GetVisible(LONG* p) override {
    return this->template Get<Obj>(p, [](const Obj& o) { return o.m_bVisible ? 1 : 0; });
  }
  HRESULT SetColor(ULONG c) override {
    return this->template Set<Obj>([c](Obj& o) { o.m_crColor = c; });
  }
  HRESULT GetColor(ULONG* p) override {
    return this->template Get<Obj>(p, [](const Obj& o) { return o.m_crColor; });
  }
  HRESULT GetGraph(IDispatch** pGraph) override {
    // The pointer is cleared before the answer because S_FALSE passes a SUCCEEDED test. A client
    // that checks just the code then finds null instead of a stray address.
    if (pGraph)
      *pGraph = nullptr;
    return S_FALSE;
  }

protected:
  ISGraphObjectImpl(const IID& iid, const char* interfaceName) : ISObjectImpl<Itf>(iid, interfaceName) {
    auto& inv = this->m_invokers;
    inv[5] = DispBind(this, &ISGraphObjectImpl::SetRect);
    // The rectangle comes back to a late-bound caller as the text "left,top,right,bottom".
    inv[6] = [this](const DispArgs&, VARIANT* r) -> HRESULT {
      tagRECT rc;
      // GetRect answers S_OK without an object and leaves `rc` unset, so its result can't show
      // whether there is a rectangle. This flag can, and it keeps unset numbers out of the text.
      const bool attached = this->template Kit<Obj>() != nullptr;
      const HRESULT hr = GetRect(&rc);
      // A caller that wants no result may pass a null `r`.
      if (attached && r) {
        r->vt = VT_BSTR;
        // A rectangle from (10, 20) to (110, 70) becomes "10,20,110,70". The new BSTR belongs to
        // the caller's VARIANT, which frees it when cleared.
        r->bstrVal = BstrFromUtf8(std::to_string(rc.left) + "," + std::to_string(rc.top) + "," +
                                  std::to_string(rc.right) + "," + std::to_string(rc.bottom));
      }
      return hr;
    };
    inv[7] = DispBind(this, &ISGraphObjectImpl::SetSelected);
    inv[8] = DispBind(this, &ISGraphObjectImpl::GetSelected);
    inv[9] = DispBind(this, &ISGraphObjectImpl::SetVisible);
    inv[10] = DispBind(this, &ISGraphObjectImpl::GetVisible);
    inv[11] = DispBind(this, &ISGraphObjectImpl::SetColor);
    inv[12] = DispBind(this, &ISGraphObjectImpl::GetColor);
    inv[13] = DispBind(this, &ISGraphObjectImpl::GetGraph);
  }
};
