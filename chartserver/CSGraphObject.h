// CSGraphObject.h - the wrapper of any chart object: rectangle, flags, colour (coclass SGraphObject).
#pragma once

#include "ISGraphObjectImpl.h"

class CSGraphObject final : public ISGraphObjectImpl<ISGraphObject> {
public:
  static HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) {
    return CreateObject<CSGraphObject>(outer, riid, object);
  }

private:
  friend class CChartDispatch<ISGraphObject>;
  CSGraphObject() : ISGraphObjectImpl(IID_ISGraphObject, "ISGraphObject") {}
  ~CSGraphObject() override = default;
};
