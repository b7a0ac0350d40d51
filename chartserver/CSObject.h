// CSObject.h - the plain chart-object wrapper: only the handle (coclass SObject).
#pragma once

#include "ISObjectImpl.h"

class CSObject final : public ISObjectImpl<ISObject> {
public:
  static HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) {
    return CreateObject<CSObject>(outer, riid, object);
  }

private:
  friend class CChartDispatch<ISObject>;
  CSObject() : ISObjectImpl(IID_ISObject, "ISObject") {}
  ~CSObject() override = default;
};
