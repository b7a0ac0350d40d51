// CDornAirEquipPara.cpp - the air-side equipment of one air-conditioning system.
#include "settings/CDornAirEquipPara.h"

#include "base/CArchive.h"
#include "base/CArchiveException.h"
#include "base/StrFormat.h"
#include "draftkernel/CMarkup.h"

IMPLEMENT_SERIAL(CDornAirEquipPara, CObject, 1)

int CDornAirEquipPara::g_iVersion = 1;

namespace {
constexpr const char* kTag = "DornAirEquipParar";
} // namespace

CDornAirEquipPara::CDornAirEquipPara() = default;

double CDornAirEquipPara::GetEnergy(int hours) const {
  return Fans.GetEnergy(hours) + FanCoils.GetEnergy(hours) + Others.GetEnergy(hours);
}

void CDornAirEquipPara::SaveTo(CMarkup& xml) const {
  if (!xml.AddElem(kTag))
    return;
  xml.IntoElem();
  Fans.SaveTo(xml);
  FanCoils.SaveTo(xml);
  Others.SaveTo(xml);
  xml.OutOfElem();
}

void CDornAirEquipPara::LoadFrom(CMarkup& xml) {
  if (!xml.FindElem(kTag))
    return;
  xml.IntoElem();
  Fans.LoadFrom(xml);
  FanCoils.LoadFrom(xml);
  Others.LoadFrom(xml);
  xml.OutOfElem();
}

void CDornAirEquipPara::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << g_iVersion;
    return;
  }
  int version = 0;
  ar >> version;
  if (version > g_iVersion)
    throw CArchiveException(CArchiveException::badSchema, std::string(),
                            StrFormat("air-side equipment of version %d", version));
}
