// SPrjMarkup.cpp - the XML form of the newer project settings.
#include "settings/SPrjMarkup.h"

#include "settings/CQxcsItemEx.h"
#include "settings/CSettingGroupList.h"

#include "base/AdsOut.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "draftkernel/CMarkup.h"

#include <numbers>
#include <optional>

namespace {

// The next element of that name after the current position; a missing one leaves the position.
bool Next(CMarkup& xml, const char* name, std::string& data) {
  if (!xml.FindElem(name))
    return false;
  data = xml.GetData();
  return true;
}

// A number of the markup: written as one, so a text that is not one is damage, named in `damaged`
// with the element and the text.
bool ReadInt(const char* name, const std::string& data, int& value, std::string& damaged) {
  if (const std::optional<int> v = ReadFieldInt(name, data, &damaged)) {
    value = *v;
    return true;
  }
  return false;
}
bool ReadReal(const char* name, const std::string& data, double& value, std::string& damaged) {
  if (const std::optional<double> v = ReadFieldNumber(name, data, &damaged)) {
    value = *v;
    return true;
  }
  return false;
}

// A switch (0 or 1); another value stored is damage. `missing` when the element is not there.
bool ReadSwitch(CMarkup& xml, const char* name, int& value, int missing, std::string& damaged) {
  std::string data;
  if (!Next(xml, name, data)) {
    value = missing;
    return true;
  }
  if (!ReadInt(name, data, value, damaged))
    return false;
  if (value == 0 || value == 1)
    return true;
  damaged = StrFormat("%s: switch value %d is not 0 or 1", name, value);
  return false;
}

// The values after "SettingGroups" and "QXCS" (the cursor stands where reading those left it), in
// document order. False, with the reason in `damaged`, at a switch or count out of its range.
// An evaluation type other than 0 and 1 is taken as 1 ("any other evaluation"), with a notice.
bool ReadValues(CMarkup& xml, SPrjMarkup& m, std::string& damaged, std::string& notice) {
  std::string data;
  if (xml.FindElem("StatData")) {
    xml.IntoElem();
    m.iNumFloor = 0;
    const bool read = !Next(xml, "NumFloor", data) || ReadInt("NumFloor", data, m.iNumFloor, damaged);
    xml.OutOfElem();
    if (!read)
      return false;
    if (m.iNumFloor < 0) {
      damaged = StrFormat("NumFloor: storey count %d", m.iNumFloor);
      return false;
    }
  }
  if (!ReadSwitch(xml, "AutoA0", m.iAutoA0, 0, damaged) || !ReadSwitch(xml, "AutoH", m.iAutoH, 0, damaged) ||
      !ReadSwitch(xml, "AutoNumFloor", m.iAutoNumFloor, 0, damaged) ||
      !ReadSwitch(xml, "SpHByStr", m.iSpHByStr, 0, damaged) || !ReadSwitch(xml, "ModiWK", m.iModiWK, 0, damaged) ||
      !ReadSwitch(xml, "ModiRoofK", m.iModiRoofK, m.iModiWK, damaged) || // older files knew one switch for both
      !ReadSwitch(xml, "SWNotCl", m.iSWNotCl, 0, damaged))
    return false;
  m.dAngMain = std::numbers::pi / 2;
  if (Next(xml, "AngMain", data) && !ReadReal("AngMain", data, m.dAngMain, damaged))
    return false;
  if (!ReadSwitch(xml, "CWWV", m.iCWWV, 1, damaged))
    return false;
  if (Next(xml, "DoorAbsorbCo", data) && !ReadReal("DoorAbsorbCo", data, m.dDoorAbsorbCo, damaged))
    return false;
  if (Next(xml, "InOutDist", data) && !ReadInt("InOutDist", data, m.iInOutDist, damaged))
    return false;
  if (!ReadSwitch(xml, "AutoCompassAng", m.iAutoCompassAng, m.iAutoCompassAng, damaged))
    return false;
  if (Next(xml, "DornType", data)) {
    if (!ReadInt("DornType", data, m.iDornType, damaged))
      return false;
    if (m.iDornType != 0 && m.iDornType != 1) {
      notice = StrFormat("\n警告发现不认识的测评类型 %d，当作其他测评!", m.iDornType);
      m.iDornType = 1;
    }
  }
  return true;
}

// The document of a markup text, positioned inside "Root"; false when the text is not one.
bool OpenRoot(const std::string& text, CMarkup& xml) {
  if (text.empty() || text == "起居室" || text.find('<') == std::string::npos)
    return false;
  if (!xml.SetDoc(text) || !xml.FindElem("Root"))
    return false;
  xml.IntoElem();
  return true;
}

} // namespace

std::string SPrjMarkup::Save(CSettingGroupList& groups, const CQxcsItemEx& climate) const {
  CMarkup xml;
  xml.AddElem("Root");
  xml.IntoElem();
  groups.SaveTo(xml);
  if (climate.CanModify())
    climate.SaveTo(xml);
  xml.AddElem("StatData");
  xml.IntoElem();
  xml.AddElem("NumFloor", StrFormatC("%d", iNumFloor));
  xml.OutOfElem();
  xml.AddElem("AutoA0", iAutoA0);
  xml.AddElem("AutoH", iAutoH);
  xml.AddElem("AutoNumFloor", iAutoNumFloor);
  xml.AddElem("SpHByStr", iSpHByStr);
  xml.AddElem("ModiWK", iModiWK);
  xml.AddElem("ModiRoofK", iModiRoofK);
  xml.AddElem("SWNotCl", iSWNotCl);
  xml.AddElem("AngMain", StrFormatC("%g", dAngMain));
  xml.AddElem("CWWV", iCWWV);
  xml.AddElem("DoorAbsorbCo", StrFormatC("%g", dDoorAbsorbCo));
  xml.AddElem("InOutDist", iInOutDist);
  xml.AddElem("AutoCompassAng", iAutoCompassAng);
  xml.AddElem("DornType", iDornType);
  xml.OutOfElem();
  return xml.GetDoc();
}

bool SPrjMarkup::Check(const std::string& text, std::string& damaged) const {
  CMarkup xml;
  if (!OpenRoot(text, xml))
    return true; // not XML: read as absent
  // The cursor moves as reading the groups and the climate record moves it.
  xml.FindElem("SettingGroups");
  xml.FindElem("QXCS");
  SPrjMarkup probe = *this;
  std::string notice;
  return ReadValues(xml, probe, damaged, notice);
}

bool SPrjMarkup::Load(const std::string& text, CSettingGroupList& groups, CQxcsItemEx& climate, bool& climateFound,
                      const std::string& source) {
  climateFound = false;
  CMarkup xml;
  if (!OpenRoot(text, xml))
    return false;
  groups.LoadFrom(xml);
  climateFound = climate.LoadFrom(xml, nullptr, source);
  std::string damaged, notice;
  ReadValues(xml, *this, damaged, notice);
  if (!notice.empty())
    adsout << notice;
  return true;
}
