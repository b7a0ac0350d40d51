// SPrjMarkup.cpp - the XML form of the newer project settings.
#include "settings/SPrjMarkup.h"

#include "settings/CQxcsItemEx.h"
#include "settings/CSettingGroupList.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "draftkernel/CMarkup.h"

#include <numbers>

namespace {

// The next element of that name after the current position; a missing one leaves the position.
bool Next(CMarkup& xml, const char* name, std::string& data) {
  if (!xml.FindElem(name))
    return false;
  data = xml.GetData();
  return true;
}

void ReadInt(CMarkup& xml, const char* name, int& value, int missing) {
  std::string data;
  value = Next(xml, name, data) ? AtoiC(data) : missing;
}

void ReadIntOrKeep(CMarkup& xml, const char* name, int& value) {
  std::string data;
  if (Next(xml, name, data))
    value = AtoiC(data);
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

bool SPrjMarkup::Load(const std::string& text, CSettingGroupList& groups, CQxcsItemEx& climate, bool& climateFound) {
  climateFound = false;
  if (text.empty() || text == "起居室" || text.find('<') == std::string::npos)
    return false;
  CMarkup xml;
  if (!xml.SetDoc(text) || !xml.FindElem("Root"))
    return false;
  xml.IntoElem();
  groups.LoadFrom(xml);
  climateFound = climate.LoadFrom(xml);
  std::string data;
  if (xml.FindElem("StatData")) {
    xml.IntoElem();
    iNumFloor = Next(xml, "NumFloor", data) ? AtoiC(data) : 0;
    xml.OutOfElem();
  }
  ReadInt(xml, "AutoA0", iAutoA0, 0);
  ReadInt(xml, "AutoH", iAutoH, 0);
  ReadInt(xml, "AutoNumFloor", iAutoNumFloor, 0);
  ReadInt(xml, "SpHByStr", iSpHByStr, 0);
  ReadInt(xml, "ModiWK", iModiWK, 0);
  ReadInt(xml, "ModiRoofK", iModiRoofK, iModiWK); // older files knew one switch for both
  ReadInt(xml, "SWNotCl", iSWNotCl, 0);
  dAngMain = Next(xml, "AngMain", data) ? AtofC(data) : std::numbers::pi / 2;
  ReadInt(xml, "CWWV", iCWWV, 1);
  if (Next(xml, "DoorAbsorbCo", data))
    dDoorAbsorbCo = AtofC(data);
  ReadIntOrKeep(xml, "InOutDist", iInOutDist);
  ReadIntOrKeep(xml, "AutoCompassAng", iAutoCompassAng);
  ReadIntOrKeep(xml, "DornType", iDornType);
  return true;
}
