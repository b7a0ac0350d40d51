// CSGraphAxis.h - the wrapper of a chart axis (coclass SGraphAxis).
#pragma once

#include "ISGraphAxisImpl.h"

class CSGraphAxis final : public ISGraphAxisImpl<ISGraphAxis> {
public:
  static HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) {
    return CreateObject<CSGraphAxis>(outer, riid, object);
  }

private:
  friend class CChartDispatch<ISGraphAxis>;
  CSGraphAxis() : ISGraphAxisImpl(IID_ISGraphAxis, "ISGraphAxis") {}
  ~CSGraphAxis() override = default;
};
