// CSGraphDataSerie.h - the wrapper of a chart curve (coclass SGraphDataSerie).
#pragma once

#include "ISGraphDataSerieImpl.h"

// Adds only creation and the interface's id and name; the curve members come from
// ISGraphDataSerieImpl.
class CSGraphDataSerie final : public ISGraphDataSerieImpl<ISGraphDataSerie> {
public:
  static HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) {
    return CreateObject<CSGraphDataSerie>(outer, riid, object);
  }

private:
  // The constructor is private, so the base needs friendship to build the object for
  // CreateInstance.
  friend class CChartDispatch<ISGraphDataSerie>;
  CSGraphDataSerie() : ISGraphDataSerieImpl(IID_ISGraphDataSerie, "ISGraphDataSerie") {}
  ~CSGraphDataSerie() override = default;
};
