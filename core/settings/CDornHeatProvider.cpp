// CDornHeatProvider.cpp - the heat source of a project's heating plant.
#include "settings/CDornHeatProvider.h"

#include "base/CArchive.h"
#include "draftkernel/CMarkup.h"
#include "settings/DornRecordIo.h"
#include "settings/SettingsContext.h"

#include <iterator>

IMPLEMENT_SERIAL(CDornHeatProvider, CObject, 3)

int CDornHeatProvider::g_iVersion = 3;

namespace {

constexpr int kResidentialProject = 1;
constexpr int kTotalEnergyIndex = 35; // energy kind "总能耗指标"
constexpr int kLastType = 3;          // heat source types and fuels are 0..3

// Standard coal consumed per kWh of electricity generated, kg/kWh: the rate of the total energy
// index and the general rate.
constexpr double kCoalPerKWhTotalEnergyIndex = 0.326;
constexpr double kCoalPerKWh = 0.36;

// Minimum design efficiency of boilers (fraction) by local fuel and rated capacity, the values of
// JGJ 26-2010 Table 5.2.4. A band runs from one capacity of the table up to the next; the value of
// the band below 1.4 MW also holds for the smallest boilers.
constexpr double kBandUpper[] = {1.4, 2.8, 4.2, 7, 14, 28}; // MW; 28 and more is the last band
constexpr int kBands = static_cast<int>(std::size(kBandUpper)) + 1;
constexpr double kMinBoilerEff[][kBands] = {
    {0.73, 0.73, 0.73, 0.74, 0.78, 0.79, 0.80}, // 0 烟煤II (bituminous coal II)
    {0.74, 0.74, 0.74, 0.76, 0.78, 0.80, 0.82}, // 1 烟煤III (bituminous coal III)
    {0.86, 0.87, 0.87, 0.88, 0.89, 0.90, 0.90}, // oil and gas, and any other fuel
};
// Capacity added before the band is chosen, MW: a boiler just under a column's capacity is rated
// against that column.
constexpr double kBandMargin = 0.01;

CDornBoiler* NewBoiler() { return new CDornBoiler; }
CDornHeatPumpUnit* NewPumpUnit() { return new CDornHeatPumpUnit; }

} // namespace

CDornHeatProvider::CDornHeatProvider(const CDornHeatProvider& other) : CObject() { *this = other; }

CDornHeatProvider& CDornHeatProvider::operator=(const CDornHeatProvider& other) {
  if (this == &other)
    return *this;
  HeatTypeVal = other.HeatTypeVal;
  FuelVal = other.FuelVal;
  CopyDornList(BoilerList, other.BoilerList);
  Municipal = other.Municipal;
  CopyDornList(PumpUnits, other.PumpUnits);
  BoilerRef = other.BoilerRef;
  BoilerDes = other.BoilerDes;
  return *this;
}

void CDornHeatProvider::ChkNeedDefault() {
  if (HeatTypeVal < 0 || HeatTypeVal > kLastType)
    HeatTypeVal = Boilers;
  if (FuelVal < 0 || FuelVal > kLastType)
    FuelVal = CDornBoiler::BituminousCoalII;
  if (BoilerList.Length() == 0)
    BoilerList.Append(NewBoiler());
  if (PumpUnits.Length() == 0)
    PumpUnits.Append(NewPumpUnit());
}

void CDornHeatProvider::AutoHeatType() {
  SCurWorkSetInfo info;
  if (!GetCurWorkSetInfo(info) || info.iProjectType != kResidentialProject)
    return;
  switch (info.iClimateRegion) {
  case 1: // severe cold
  case 2: // cold
    HeatTypeVal = MunicipalHeat;
    break;
  case 3: // hot summer and cold winter
  case 4: // hot summer and warm winter
    HeatTypeVal = NoCentralHeat;
    break;
  default:
    break;
  }
}

double CDornHeatProvider::GetBoilersCapacity() const {
  double sum = 0;
  for (int i = 0; i < BoilerList.Length(); ++i)
    sum += BoilerList[i].Count * BoilerList[i].Capacity;
  return 1000 * sum; // MW to kW
}

double CDornHeatProvider::GetPumpUnitCapacity() const {
  double sum = 0;
  for (int i = 0; i < PumpUnits.Length(); ++i)
    sum += PumpUnits[i].GetCapacity();
  return sum;
}

double CDornHeatProvider::GetLimitOfBoilerEff(double capacity) const {
  const int row = FuelVal == CDornBoiler::BituminousCoalII ? 0 : FuelVal == CDornBoiler::BituminousCoalIII ? 1 : 2;
  const double c = capacity + kBandMargin;
  int band = 0;
  while (band < kBands - 1 && !(c < kBandUpper[band]))
    ++band;
  return kMinBoilerEff[row][band];
}

double CDornHeatProvider::GetGenerateElectCoalConsumeRatio() const {
  SCurWorkSetInfo info;
  return GetCurWorkSetInfo(info) && info.iEnergyKind == kTotalEnergyIndex ? kCoalPerKWhTotalEnergyIndex : kCoalPerKWh;
}

void CDornHeatProvider::SaveTo(CMarkup& xml) const {
  xml.AddElem("HeatType");
  xml.SetAttrib("HeatTypeVal", HeatTypeVal);
  xml.SetAttrib("FuelVal", FuelVal);
  xml.IntoElem();
  SaveDornXmlList(xml, "HeatBoiler", "HeatItem", BoilerList);
  SaveDornXmlList(xml, "HeatPumpUnit", "HeatItem", PumpUnits);
  xml.AddElem("Municipal");
  Municipal.SaveTo(xml);
  xml.AddElem("BoilerRef");
  BoilerRef.SaveTo(xml);
  xml.AddElem("BoilerDes");
  BoilerDes.SaveTo(xml);
  xml.OutOfElem();
}

void CDornHeatProvider::LoadFrom(CMarkup& xml) {
  if (!xml.FindElem("HeatType"))
    return;
  HeatTypeVal = IntAttrib(xml, "HeatTypeVal");
  FuelVal = IntAttrib(xml, "FuelVal");
  xml.IntoElem();
  // Both lists are emptied whether or not their elements are there.
  if (!LoadDornXmlList(xml, "HeatBoiler", "HeatItem", BoilerList, NewBoiler))
    BoilerList.Reset();
  if (!LoadDornXmlList(xml, "HeatPumpUnit", "HeatItem", PumpUnits, NewPumpUnit))
    PumpUnits.Reset();
  if (xml.FindElem("Municipal"))
    Municipal.LoadFrom(xml);
  if (xml.FindElem("BoilerRef"))
    BoilerRef.LoadFrom(xml);
  if (xml.FindElem("BoilerDes"))
    BoilerDes.LoadFrom(xml);
  xml.OutOfElem();
}

void CDornHeatProvider::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << g_iVersion << HeatTypeVal << FuelVal;
    StoreDornList(ar, BoilerList);
    StoreDornList(ar, PumpUnits);
    Municipal.Serialize(ar);
    BoilerRef.Serialize(ar);
    BoilerDes.Serialize(ar);
    return;
  }
  const int version = ReadDornVersion(ar, g_iVersion);
  CDornHeatProvider r(*this); // read whole before anything changes
  ar >> r.HeatTypeVal >> r.FuelVal;
  r.BoilerList = LoadDornList<CDornBoiler>(ar, "CDornHeatProvider boilers", NewBoiler);
  r.PumpUnits = LoadDornList<CDornHeatPumpUnit>(ar, "CDornHeatProvider heat-pump units", NewPumpUnit);
  r.Municipal.Serialize(ar);
  if (version >= 2)
    r.BoilerRef.Serialize(ar);
  if (version >= 3)
    r.BoilerDes.Serialize(ar);
  *this = r;
}
