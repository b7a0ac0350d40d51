// CLinearThermalData.cpp - reading and writing one row of a linear thermal bridge table.
#include "library/CLinearThermalData.h"

#include "library/ThermalTol.h"
#include "settings/CEGlobalSetting.h"

#include "base/AdsOut.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "draftkernel/CMarkup.h"

#include <cmath>

std::optional<double> LinearThermalNumber(const CMarkup& xml, const char* name, double whenBlank, bool whole) {
  const std::string text = xml.GetAttrib(name);
  std::string why;
  std::optional<double> v;
  if (whole) {
    if (const std::optional<int> n = ReadFieldIntOrBlank(name, text, static_cast<int>(whenBlank), &why))
      v = *n;
  } else {
    v = ReadFieldNumberOrBlank(name, text, whenBlank, &why);
  }
  if (!v)
    adsout << "\n 线性热桥 <" << xml.GetTagName() << "> 的 " << why << "，未取用。";
  return v;
}

namespace {
double Attrib(const CMarkup& xml, const char* name) { return LinearThermalNumber(xml, name, 0.0).value_or(0.0); }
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
