// CLinearThermalData.cpp - reading and writing one row of a linear thermal bridge table.
#include "library/CLinearThermalData.h"

#include "library/ThermalTol.h"
#include "settings/CEGlobalSetting.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "draftkernel/CMarkup.h"

#include <cmath>

namespace {
// A number of an attribute; 0 for a missing one or one that is not a finite number.
double Attrib(const CMarkup& xml, const char* name) {
  const double v = AtofC(xml.GetAttrib(name));
  return std::isfinite(v) ? v : 0.0;
}
} // namespace

void CLinearThermalData::LoadFrom(const CMarkup& xml) {
  m_dThick = Attrib(xml, "Thick");
  m_dTran = Attrib(xml, "Tran");
  if (!veskSet.HasOtherFlag(CEGlobalSetting::OF_LINEAR_THERMAL) && m_dTran < kTolPsi)
    m_dTran = 0.0;
}

void CLinearThermalData::SaveTo(CMarkup& xml) const {
  xml.AddElem("Data");
  xml.SetAttrib("Thick", StrFormatC("%g", m_dThick));
  xml.SetAttrib("Tran", StrFormatC("%g", m_dTran));
}
