// CDornColdPara.cpp - the cooling plant of the energy-consumption parameters.
#include "settings/CDornColdPara.h"

#include "base/CArchive.h"
#include "draftkernel/CMarkup.h"
#include "draftkernel/XPushPrec.h"
#include "settings/DornRecordIo.h"
#include "settings/SettingsContext.h"

#include <cmath>

IMPLEMENT_SERIAL(CDornColdPara, CObject, 3)

int CDornColdPara::g_iVersion = 3;

namespace {

constexpr int kColdResidentialProject = 1;
constexpr int kDesignRows = 4;

CDornChillUnit* NewChiller() { return new CDornChillUnit; }
CDornColdPump* NewCoolPump() {
  return new CDornColdPump(CDornColdPara::kCoolPumpHead, CDornColdPara::kCoolPumpShaftPower);
}
CDornColdPump* NewFreezePump() {
  return new CDornColdPump(CDornColdPara::kFreezePumpHead, CDornColdPara::kFreezePumpShaftPower);
}
CDornColdLoadPara* NewRow() { return new CDornColdLoadPara; }

int Flag(int stored) { return stored > 0 ? 1 : 0; }

} // namespace

CDornColdPara::CDornColdPara() { ChkNeedDefault(); }

CDornColdPara::CDornColdPara(const CDornColdPara& other) : CObject() { *this = other; }

CDornColdPara& CDornColdPara::operator=(const CDornColdPara& other) {
  if (this == &other)
    return *this;
  CopyDornList(ChillUnits, other.ChillUnits);
  CopyDornList(CoolPumps, other.CoolPumps);
  CopyDornList(FreezePumps, other.FreezePumps);
  CopyDornList(LoadParas, other.LoadParas);
  maxL = other.maxL;
  DesChilUnit = other.DesChilUnit;
  NoCentCool = other.NoCentCool;
  NoCoolWaterPump = other.NoCoolWaterPump;
  CoWaterPumpEHR = other.CoWaterPumpEHR;
  RefChilUnit = other.RefChilUnit;
  CopyDornList(LoadParasRef, other.LoadParasRef);
  maxLRef = other.maxLRef;
  return *this;
}

double CDornColdPara::GetChillUnitTotalCoolCapacity() const {
  double sum = 0;
  for (int i = 0; i < ChillUnits.Length(); ++i)
    sum += ChillUnits[i].GetToltalCoolCapacity();
  return sum;
}

int CDornColdPara::IsAllAirSourceHeatPump() const {
  if (NoCoolWaterPump)
    return 1;
  for (int i = 0; i < ChillUnits.Length(); ++i)
    if (!ChillUnits[i].IsAirSourceHeatPump())
      return 0;
  return 1;
}

void CDornColdPara::AutoColdType() {
  SCurWorkSetInfo info;
  if (GetCurWorkSetInfo(info) && info.iProjectType == kColdResidentialProject)
    NoCentCool = 1;
}

void CDornColdPara::SetRefLoadParaFrmDes() { CopyDornList(LoadParasRef, LoadParas); }

void CDornColdPara::ChkNeedDefault() {
  if (ChillUnits.Length() == 0)
    ChillUnits.Append(NewChiller());
  if (CoolPumps.Length() == 0)
    CoolPumps.Append(NewCoolPump());
  if (FreezePumps.Length() == 0)
    FreezePumps.Append(NewFreezePump());
  if (LoadParas.Length() != kDesignRows) {
    // Capacity (kW) and the energies of the chillers, the two pumps and the tower at 25 to 100 %.
    LoadParas.Reset();
    LoadParas.Append(new CDornColdLoadPara("25", 125, 30, 10, 8, 0));
    LoadParas.Append(new CDornColdLoadPara("50", 250, 55, 10, 8, 0));
    LoadParas.Append(new CDornColdLoadPara("75", 375, 75, 10, 8, 0));
    LoadParas.Append(new CDornColdLoadPara("100", 500, 100, 10, 8, 0));
  }
  if (CoWaterPumpEHR < 0 || std::fabs(CoWaterPumpEHR) < _distSnap)
    CoWaterPumpEHR = kDefaultCoWaterPumpEHR;
}

void CDornColdPara::SaveTo(CMarkup& xml) const {
  xml.AddElem("DornColdPara");
  SetRealAttrib(xml, "maxL", maxL);
  SetRealAttrib(xml, "maxLRef", maxLRef);
  xml.SetAttrib("NoCentCool", NoCentCool);
  SetRealAttrib(xml, "CoWaterPumpEHR", CoWaterPumpEHR);
  xml.SetAttrib("NoCoolWaterPump", NoCoolWaterPump);
  xml.IntoElem();
  SaveDornXmlList(xml, "ChillUnit", "UnitItem", ChillUnits);
  SaveDornXmlList(xml, "CoolPump", "PumpItem", CoolPumps);
  SaveDornXmlList(xml, "FreezePump", "PumpItem", FreezePumps);
  SaveDornXmlList(xml, "LoadPara", "LoadCoef", LoadParas);
  SaveDornXmlList(xml, "LoadParaRef", "LoadCoefRef", LoadParasRef);
  RefChilUnit.SaveTo(xml, "RefChilUnit");
  DesChilUnit.SaveTo(xml, "DesChilUnit");
  xml.OutOfElem();
}

void CDornColdPara::LoadFrom(CMarkup& xml) {
  if (xml.FindElem("DornColdPara")) {
    maxL = RealAttrib(xml, "maxL");
    maxLRef = RealAttrib(xml, "maxLRef");
    NoCentCool = IntAttrib(xml, "NoCentCool");
    CoWaterPumpEHR = RealAttrib(xml, "CoWaterPumpEHR");
    NoCoolWaterPump = IntAttrib(xml, "NoCoolWaterPump");
    xml.IntoElem();
    // Each list is replaced by what its element holds; a missing element leaves it empty.
    auto read = [&](const char* listTag, const char* itemTag, auto& list, auto make) {
      if (!LoadDornXmlList(xml, listTag, itemTag, list, make))
        list.Reset();
    };
    read("ChillUnit", "UnitItem", ChillUnits, NewChiller);
    read("CoolPump", "PumpItem", CoolPumps, NewCoolPump);
    read("FreezePump", "PumpItem", FreezePumps, NewFreezePump);
    read("LoadPara", "LoadCoef", LoadParas, NewRow);
    read("LoadParaRef", "LoadCoefRef", LoadParasRef, NewRow);
    RefChilUnit.LoadFrom(xml, "RefChilUnit");
    DesChilUnit.LoadFrom(xml, "DesChilUnit");
    xml.OutOfElem();
  }
  ChkNeedDefault();
}

void CDornColdPara::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << g_iVersion;
    StoreDornList(ar, ChillUnits);
    StoreDornList(ar, CoolPumps);
    StoreDornList(ar, FreezePumps);
    StoreDornList(ar, LoadParas);
    RefChilUnit.Serialize(ar);
    ar << NoCentCool << maxL;
    DesChilUnit.Serialize(ar);
    StoreDornList(ar, LoadParasRef);
    ar << maxLRef << CoWaterPumpEHR << NoCoolWaterPump;
    return;
  }
  const int version = ReadDornVersion(ar, g_iVersion);
  CDornColdPara r(*this); // read whole before anything changes
  r.ChillUnits = LoadDornList<CDornChillUnit>(ar, "CDornColdPara chillers", NewChiller);
  r.CoolPumps = LoadDornList<CDornColdPump>(ar, "CDornColdPara cooling-water pumps", NewCoolPump);
  r.FreezePumps = LoadDornList<CDornColdPump>(ar, "CDornColdPara chilled-water pumps", NewFreezePump);
  r.LoadParas = LoadDornList<CDornColdLoadPara>(ar, "CDornColdPara part-load rows", NewRow);
  if (version >= 2)
    r.RefChilUnit.Serialize(ar);
  if (version >= 3) {
    ar >> r.NoCentCool >> r.maxL;
    r.NoCentCool = Flag(r.NoCentCool);
    r.DesChilUnit.Serialize(ar);
    r.LoadParasRef = LoadDornList<CDornColdLoadPara>(ar, "CDornColdPara reference part-load rows", NewRow);
    ar >> r.maxLRef >> r.CoWaterPumpEHR >> r.NoCoolWaterPump;
    r.NoCoolWaterPump = Flag(r.NoCoolWaterPump);
  }
  *this = r;
}
