// CDornParaOther.cpp - the other energy parameters of a building.
#include "settings/CDornParaOther.h"

#include "base/CArchive.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "draftkernel/CMarkup.h"
#include "settings/StoredNumber.h"

IMPLEMENT_SERIAL(CDornParaOther, CObject, 1)

int CDornParaOther::g_iVersion = 1;

namespace {

// Below this the older persons-per-area value is taken as not given.
constexpr double kMinPersonPerArea = 0.0001;

std::string Real(float v) { return StrFormat("%g", static_cast<double>(v)); }

// The scalars of a record, read whole before a record takes them.
struct SScalars {
  float ration, area, waterTemp;
  int level, solar;
  float assurance, conversion;
  int ground;
  float groundTemp;
  int daylight, lights;
  float photovoltaic;
};

} // namespace

CDornParaOther::CDornParaOther() = default;

CPowerEquipParaMgr* CDornParaOther::Sets(int i) {
  CPowerEquipParaMgr* sets[kSetCount] = {&TraTypeEle, &HydrLift, &Escalator, &Pump, &Fan};
  return sets[i];
}

CDornParaOther& CDornParaOther::operator=(const CDornParaOther& o) {
  if (this == &o)
    return *this;
  nHeatWaterRation = o.nHeatWaterRation;
  nAreaPerPerson = o.nAreaPerPerson;
  nInitialWaterTemp = o.nInitialWaterTemp;
  nHeatWaterElecEnergyCoLevel = o.nHeatWaterElecEnergyCoLevel;
  bUseSolarEnergy = o.bUseSolarEnergy;
  nSolarEnergyAssuranceRatio = o.nSolarEnergyAssuranceRatio;
  nConversionRateOfSoalrEnergy = o.nConversionRateOfSoalrEnergy;
  bHasGroundHeatSource = o.bHasGroundHeatSource;
  nInitialGourndWaterTemp = o.nInitialGourndWaterTemp;
  for (int i = 0; i < kSetCount; ++i)
    *Sets(i) = *o.Sets(i);
  DayLightRegion = o.DayLightRegion;
  NumOfLIH = o.NumOfLIH;
  PhotPowerGen = o.PhotPowerGen;
  return *this;
}

float CDornParaOther::GetInitialWaterTemp() const {
  return bHasGroundHeatSource ? nInitialGourndWaterTemp : nInitialWaterTemp;
}

float CDornParaOther::GetSolarEnergyAssuranceRatio() const {
  return bUseSolarEnergy ? nSolarEnergyAssuranceRatio : 0.0f;
}

float CDornParaOther::GetConversionRateOfSoalrEnergy() const {
  return bUseSolarEnergy ? nConversionRateOfSoalrEnergy : 1.0f;
}

double CDornParaOther::GetPowerEnergy(bool withSaving) const {
  double sum = 0;
  for (int i = 0; i < kSetCount; ++i)
    sum += Sets(i)->GetEnergy(withSaving);
  return sum;
}

void CDornParaOther::SaveTo(CMarkup& xml, const std::string& name) const {
  if (!xml.AddElem(name))
    return;
  xml.SetAttrib("bUseSolarEnergy", bUseSolarEnergy ? "1" : "0");
  xml.SetAttrib("bHasGroundHeatSource", bHasGroundHeatSource ? "1" : "0");
  xml.SetAttrib("nHeatWaterElecEnergyCoLevel", nHeatWaterElecEnergyCoLevel);
  xml.SetAttrib("nHeatWaterRation", Real(nHeatWaterRation));
  xml.SetAttrib("nAreaPerPerson", Real(nAreaPerPerson));
  xml.SetAttrib("nInitialWaterTemp", Real(nInitialWaterTemp));
  xml.SetAttrib("nSolarEnergyAssuranceRatio", Real(nSolarEnergyAssuranceRatio));
  xml.SetAttrib("nConversionRateOfSoalrEnergy", Real(nConversionRateOfSoalrEnergy));
  xml.SetAttrib("nInitialGourndWaterTemp", Real(nInitialGourndWaterTemp));
  xml.SetAttrib("DayLightRegion", DayLightRegion);
  xml.SetAttrib("NumOfLIH", NumOfLIH);
  xml.SetAttrib("PhotPowerGen", Real(PhotPowerGen));
  xml.IntoElem();
  for (int i = 0; i < kSetCount; ++i)
    Sets(i)->SaveTo(xml);
  xml.OutOfElem();
}

void CDornParaOther::LoadFrom(CMarkup& xml, const std::string& name) {
  if (!xml.FindElem(name))
    return;
  // An empty or missing attribute keeps the field; any other text was written as one number, and
  // one that is not is damage (StoredNumber.h).
  auto text = [&](const char* key, std::string& out) {
    out = xml.GetAttrib(key);
    return !out.empty();
  };
  std::string t;
  const auto real = [&](const char* key) { return StoredFloat(name + "的" + key, t); };
  const auto integer = [&](const char* key) { return StoredInt(name + "的" + key, t); };
  if (text("bUseSolarEnergy", t))
    bUseSolarEnergy = t == "1" ? 1 : 0;
  if (text("bHasGroundHeatSource", t))
    bHasGroundHeatSource = t == "1" ? 1 : 0;
  if (text("nHeatWaterElecEnergyCoLevel", t))
    nHeatWaterElecEnergyCoLevel = integer("nHeatWaterElecEnergyCoLevel");
  if (text("nHeatWaterRation", t))
    nHeatWaterRation = real("nHeatWaterRation");
  if (text("nPersonPerArea", t)) {
    const double persons = StoredReal(name + "的nPersonPerArea", t);
    if (persons > kMinPersonPerArea)
      nAreaPerPerson = static_cast<float>(1.0 / persons);
  }
  if (text("nAreaPerPerson", t))
    nAreaPerPerson = real("nAreaPerPerson");
  if (text("nInitialWaterTemp", t))
    nInitialWaterTemp = real("nInitialWaterTemp");
  if (text("nSolarEnergyAssuranceRatio", t))
    nSolarEnergyAssuranceRatio = real("nSolarEnergyAssuranceRatio");
  if (text("nConversionRateOfSoalrEnergy", t))
    nConversionRateOfSoalrEnergy = real("nConversionRateOfSoalrEnergy");
  if (text("nInitialGourndWaterTemp", t))
    nInitialGourndWaterTemp = real("nInitialGourndWaterTemp");
  if (text("DayLightRegion", t))
    DayLightRegion = integer("DayLightRegion");
  if (text("NumOfLIH", t))
    NumOfLIH = integer("NumOfLIH");
  if (text("PhotPowerGen", t))
    PhotPowerGen = real("PhotPowerGen");
  xml.IntoElem();
  for (int i = 0; i < kSetCount; ++i)
    Sets(i)->LoadFrom(xml);
  xml.OutOfElem();
}

void CDornParaOther::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << nHeatWaterRation << nAreaPerPerson << nInitialWaterTemp << nHeatWaterElecEnergyCoLevel << bUseSolarEnergy
       << nSolarEnergyAssuranceRatio << nConversionRateOfSoalrEnergy << bHasGroundHeatSource << nInitialGourndWaterTemp
       << DayLightRegion << NumOfLIH << PhotPowerGen;
    return;
  }
  SScalars s{};
  ar >> s.ration >> s.area >> s.waterTemp >> s.level >> s.solar >> s.assurance >> s.conversion >> s.ground >>
      s.groundTemp >> s.daylight >> s.lights >> s.photovoltaic;
  nHeatWaterRation = s.ration;
  nAreaPerPerson = s.area;
  nInitialWaterTemp = s.waterTemp;
  nHeatWaterElecEnergyCoLevel = s.level;
  bUseSolarEnergy = s.solar;
  nSolarEnergyAssuranceRatio = s.assurance;
  nConversionRateOfSoalrEnergy = s.conversion;
  bHasGroundHeatSource = s.ground;
  nInitialGourndWaterTemp = s.groundTemp;
  DayLightRegion = s.daylight;
  NumOfLIH = s.lights;
  PhotPowerGen = s.photovoltaic;
}
