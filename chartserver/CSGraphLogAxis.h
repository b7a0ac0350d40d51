// CSGraphLogAxis.h - the wrapper of a logarithmic chart axis (coclass SGraphLogAxis): the axis
// members, the logarithmic range, and the logarithmic axis's own value at a position.
//
// On an axis that is not a logarithmic axis object the members act as on an SGraphAxis and
// SetRange does nothing. SetAxisType on a logarithmic axis object records the value in the axis's
// own type value and leaves the axis logarithmic.
#pragma once

#include "ISGraphAxisImpl.h"

class CSGraphLogAxis final : public ISGraphAxisImpl<ISGraphLogAxis> {
public:
  static HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) {
    return CreateObject<CSGraphLogAxis>(outer, riid, object);
  }

  HRESULT SetRange(double fMin, double fMax) override {
    return Set<CXGraphLogAxis>([=](CXGraphLogAxis& a) { a.SetLogRange(fMin, fMax); });
  }
  HRESULT GetValueForPos(int nPos, double* pValue) override {
    if (Kit<CXGraphLogAxis>())
      return Get<CXGraphLogAxis>(pValue, [nPos](const CXGraphLogAxis& a) { return a.CXGraphLogAxis::GetValueForPos(nPos); });
    return ISGraphAxisImpl::GetValueForPos(nPos, pValue);
  }
  HRESULT SetAxisType(EAxisType type) override {
    if (Kit<CXGraphLogAxis>())
      return Set<CXGraphLogAxis>([type](CXGraphLogAxis& a) { a.m_nLogType = type; });
    return ISGraphAxisImpl::SetAxisType(type);
  }

private:
  friend class CChartDispatch<ISGraphLogAxis>;
  CSGraphLogAxis() : ISGraphAxisImpl(IID_ISGraphLogAxis, "ISGraphLogAxis") {
    m_invokers[60] = DispBind(this, &CSGraphLogAxis::SetRange);
    m_invokers[61] = m_invokers[48];
    m_invokers[62] = m_invokers[21];
  }
  ~CSGraphLogAxis() override = default;
};
