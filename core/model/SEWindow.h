// SEWindow.h - a window of the model with its external shading device and bay-window data.
#pragma once

#include "model/SEOpening.h"

#include <memory>

class SEBaywinData;
class SEExtShading;

class SEWindow : public SEOpening {
public:
  SEWindow();
  SEWindow(const SEWindow& other);
  SEWindow& operator=(const SEWindow& other);
  ~SEWindow() override;

  SEObject* Clone() const override { return new SEWindow(*this); }
  bool IsWindow2() const override { return true; }
  EnclosureType GetEnclosureType() override { return m_kind; }
  void SetEnclosureType(EnclosureType k) { m_kind = k; }
  void UnitConvert(double f) override;
  // OnWindowBegin, the opening walk, the shading (OnExtShadingBegin/End), the bay data,
  // OnWindowEnd.
  CScanner::TNextAction Scan(CBldgScanner& scanner) override;
  void CopyTo(SEOpening& dst, CPtrMap& map) const override;

  SEExtShading* GetShading() const { return m_pShading.get(); }
  // Takes the device (null removes it).
  void SetShading(SEExtShading* s);
  void DeleteShading();
  SEBaywinData* GetBaywin() const { return m_pBaywin.get(); }
  // Takes the data (null removes it) and points it back at this window.
  void SetBaywin(SEBaywinData* d);

private:
  EnclosureType m_kind = kExtWindow;
  std::unique_ptr<SEExtShading> m_pShading;
  std::unique_ptr<SEBaywinData> m_pBaywin;
};
