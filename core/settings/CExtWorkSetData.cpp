// CExtWorkSetData.cpp - the working set's extra settings.
#include "settings/CExtWorkSetData.h"

#include "base/StrFormat.h"
#include "draftkernel/CMarkup.h"
#include "settings/StoredNumber.h"

namespace {

// A width with up to three decimals, trailing zeros and a trailing point removed.
std::string Width(double value) {
  std::string text = StrFormat("%.3f", value);
  if (text.find('.') != std::string::npos) {
    while (!text.empty() && text.back() == '0')
      text.pop_back();
    if (!text.empty() && text.back() == '.')
      text.pop_back();
  }
  return text == "-0" ? "0" : text;
}

bool Find(CMarkup& xml, const char* tag, std::string& text) {
  if (!xml.FindElem(tag))
    return false;
  text = xml.GetData();
  return true;
}

} // namespace

void CExtWorkSetData::Reset() {
  m_bSunRadCityValid = false;
  m_sSteName.clear();
  m_bUseEnvShading = false;
  m_bExpPMJT = false;
  m_bUseAntiFireBar = false;
  m_dRoofAFBarWidth = kDefaultRoofAFBarWidth;
  m_dExtWallAFBarWidth = kDefaultExtWallAFBarWidth;
  m_iActiveBld = 0;
  m_iEnclSeries = 1;
  m_iTopLivingSpc = 1;
  m_iJSCalcStoreyFlag = -1;
  m_sWeaName.clear();
  m_iXZSunEgMode = 1;
}

bool CExtWorkSetData::SaveTo(CMarkup& xml) const {
  auto flag = [](bool b) { return b ? "1" : "0"; };
  xml.AddElem("FrameType", m_sFrameType);
  xml.AddElem("SunRadCity", m_sSunRadCity);
  xml.AddElem("SunRadCityValid", flag(m_bSunRadCityValid));
  xml.AddElem("ste", m_sSteName);
  xml.AddElem("UseEnvShading", flag(m_bUseEnvShading));
  xml.AddElem("ExpPMJT", flag(m_bExpPMJT));
  xml.AddElem("UseAntiFireBar", flag(m_bUseAntiFireBar));
  xml.AddElem("RoofAFBarWidth", Width(m_dRoofAFBarWidth));
  xml.AddElem("ExtWallAFBarWidth", Width(m_dExtWallAFBarWidth));
  xml.AddElem("IfActiveBld", m_iActiveBld);
  xml.AddElem("EnclSeries", m_iEnclSeries);
  xml.AddElem("TopLivingSpc", m_iTopLivingSpc);
  xml.AddElem("JSCalcStoreyFlag", m_iJSCalcStoreyFlag);
  xml.AddElem("wea", m_sWeaName);
  xml.AddElem("XZSunEgMode", m_iXZSunEgMode);
  return true;
}

bool CExtWorkSetData::LoadFrom(CMarkup& xml) {
  std::string t;
  // Every number was written as one: another text is damage (StoredNumber.h).
  const auto real = [&](const char* tag) { return StoredReal(StrFormat("扩展设置%s", tag), t); };
  const auto integer = [&](const char* tag) { return StoredInt(StrFormat("扩展设置%s", tag), t); };
  if (Find(xml, "FrameType", t))
    m_sFrameType = t;
  if (Find(xml, "SunRadCity", t))
    m_sSunRadCity = t;
  if (Find(xml, "SunRadCityValid", t))
    m_bSunRadCityValid = t != "0";
  if (Find(xml, "ste", t))
    m_sSteName = t;
  if (Find(xml, "UseEnvShading", t))
    m_bUseEnvShading = integer("UseEnvShading") != 0;
  if (Find(xml, "ExpPMJT", t))
    m_bExpPMJT = t != "0";
  if (Find(xml, "UseAntiFireBar", t))
    m_bUseAntiFireBar = t != "0";
  if (Find(xml, "RoofAFBarWidth", t))
    m_dRoofAFBarWidth = real("RoofAFBarWidth");
  if (Find(xml, "ExtWallAFBarWidth", t))
    m_dExtWallAFBarWidth = real("ExtWallAFBarWidth");
  if (Find(xml, "IfActiveBld", t))
    m_iActiveBld = integer("IfActiveBld");
  if (Find(xml, "EnclSeries", t))
    m_iEnclSeries = integer("EnclSeries");
  if (Find(xml, "TopLivingSpc", t))
    m_iTopLivingSpc = integer("TopLivingSpc");
  if (Find(xml, "JSCalcStoreyFlag", t))
    m_iJSCalcStoreyFlag = integer("JSCalcStoreyFlag");
  if (Find(xml, "wea", t))
    m_sWeaName = t;
  if (Find(xml, "XZSunEgMode", t))
    m_iXZSunEgMode = integer("XZSunEgMode");
  return true;
}
