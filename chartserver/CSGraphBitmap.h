// CSGraphBitmap.h - the wrapper of a picture placed on a chart (coclass SGraphBitmap).
#pragma once

#include "ISGraphBitmapImpl.h"

class CSGraphBitmap final : public ISGraphBitmapImpl<ISGraphBitmap> {
public:
  static HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) {
    return CreateObject<CSGraphBitmap>(outer, riid, object);
  }

private:
  friend class CChartDispatch<ISGraphBitmap>;
  CSGraphBitmap() : ISGraphBitmapImpl(IID_ISGraphBitmap, "ISGraphBitmap") {}
  ~CSGraphBitmap() override = default;
};
