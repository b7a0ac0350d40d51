// SEUnitACResList.cpp - the unit air-conditioner results of one building kind and their file.
#include "simulation/SEUnitACResList.h"

#include "settings/CCurEnvSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "draftkernel/CMarkup.h"

#include <memory>

namespace {
constexpr const char* kExtension = ".AcUnitRes";
constexpr int kReferenceBuilding = 1, kBaseBuilding = 2;
} // namespace

SEUnitACResList::SEUnitACResList(int bldgType) : DList<SEUnitACResDat>(1), m_iBldgType(bldgType) {}

std::string SEUnitACResList::GetDefualtFile() const {
  const TWorkSet* ws = GetCurWorkSetPtr();
  if (!ws)
    return kExtension;
  const char* suffix = m_iBldgType == kReferenceBuilding ? "_REF" : m_iBldgType == kBaseBuilding ? "_BASE" : "";
  return ws->GetFilePath() + ws->m_curEnvSetting.GetPrjName(0) + suffix + kExtension;
}

void SEUnitACResList::SaveTo(CMarkup& xml) const {
  xml.AddElem("UnitACRes");
  xml.IntoElem();
  for (int i = 0; i < Length(); ++i) {
    xml.AddElem("UnitAC");
    xml.IntoElem();
    (*this)[i].SaveTo(xml);
    xml.OutOfElem();
  }
  xml.OutOfElem();
}

void SEUnitACResList::LoadFrom(CMarkup& xml) {
  if (!xml.FindElem("UnitACRes"))
    return;
  xml.IntoElem();
  while (xml.FindElem("UnitAC")) {
    auto record = std::make_unique<SEUnitACResDat>();
    xml.IntoElem();
    record->LoadFrom(xml, &m_refusals);
    xml.OutOfElem();
    Append(record.release());
  }
  xml.OutOfElem();
}

bool SEUnitACResList::SaveToFile() const {
  CMarkup xml;
  xml.AddElem("ResRoot");
  xml.IntoElem();
  SaveTo(xml);
  xml.OutOfElem();
  return xml.Save(GetDefualtFile());
}

bool SEUnitACResList::LoadFormFile() {
  Reset();
  m_refusals.clear();
  CMarkup xml;
  const std::string file = GetDefualtFile();
  if (!xml.Load(file))
    return false;
  if (xml.FindElem("ResRoot")) {
    xml.IntoElem();
    LoadFrom(xml);
    xml.OutOfElem();
  }
  for (std::string& r : m_refusals)
    r = file + " " + r;
  return Length() > 0;
}

int SEUnitACResList::HasHeatUnitAc() const {
  for (int i = 0; i < Length(); ++i)
    if ((*this)[i].UnitHeat != 0)
      return 1;
  return 0;
}
