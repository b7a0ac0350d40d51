// CSGraphDataNotation.h - the data notation object (coclass SGraphDataNotation): it has only the
// dispatch interface, holds no handle and does nothing.
#pragma once

#include "CChartDispatch.h"
#include "ISGraphObjects.h"

class CSGraphDataNotation final : public CChartDispatch<ISGraphDataNotation> {
public:
  static HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) {
    return CreateObject<CSGraphDataNotation>(outer, riid, object);
  }

private:
  friend class CChartDispatch<ISGraphDataNotation>;
  CSGraphDataNotation() : CChartDispatch(IID_ISGraphDataNotation, "ISGraphDataNotation") {}
  ~CSGraphDataNotation() override = default;
};
