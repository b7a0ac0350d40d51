// ISGraphBitmapImpl.h - the bitmap level of the chart-object wrappers: the border flag of a
// picture placed on a chart.
#pragma once

#include "ISGraphObjectImpl.h"

#include "xgraph/CXGraphBitmap.h"

template <class Itf> class ISGraphBitmapImpl : public ISGraphObjectImpl<Itf> {
  using Bm = CXGraphBitmap;

public:
  HRESULT SetBorder(LONG v) override { return this->template Set<Bm>([v](Bm& b) { b.m_bBorder = v != 0; }); }
  HRESULT GetBorder(LONG* p) override {
    return this->template Get<Bm>(p, [](const Bm& b) { return b.m_bBorder ? 1 : 0; });
  }
  // The picture a bitmap object carries is not reachable through this interface: both members
  // leave the bitmap and the output alone.
  HRESULT SetBitmap(void*) override { return S_OK; }
  HRESULT GetBitmap(void**) override { return S_OK; }

protected:
  ISGraphBitmapImpl(const IID& iid, const char* interfaceName) : ISGraphObjectImpl<Itf>(iid, interfaceName) {
    auto& inv = this->m_invokers;
    inv[20] = DispBind(this, &ISGraphBitmapImpl::SetBorder);
    inv[21] = DispBind(this, &ISGraphBitmapImpl::SetBitmap);
    inv[22] = DispBind(this, &ISGraphBitmapImpl::GetBorder);
    inv[23] = DispBind(this, &ISGraphBitmapImpl::GetBitmap);
  }
};
