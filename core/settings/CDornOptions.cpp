// CDornOptions.cpp - the energy-consumption options of a working set.
#include "settings/CDornOptions.h"

#include "base/CArchive.h"
#include "draftkernel/CMarkup.h"
#include "settings/DornRecordIo.h"

IMPLEMENT_SERIAL(CDornOptions, CObject, 5)

int CDornOptions::g_iVersion = 5;

namespace {

void SaveSimuPara(CMarkup& xml, const char* tag, const CDornSimuPara& para) {
  xml.AddElem(tag);
  xml.IntoElem();
  para.SaveTo(xml);
  xml.OutOfElem();
}

void LoadSimuPara(CMarkup& xml, const char* tag, CDornSimuPara& para) {
  if (!xml.FindElem(tag))
    return;
  xml.IntoElem();
  para.LoadFrom(xml);
  xml.OutOfElem();
}

} // namespace

double CDornOptions::GetColdSourceCoefficientOfPerformance(bool design) const {
  if (!design || SimuParaDesin.CSSTR)
    return SimuParaRef.CSCOP;
  return SimuParaDesin.GetAvgColdSourceCoefficientOfPerformance();
}

double CDornOptions::GetHeatSourceEfficiency(bool design) const {
  if (!design || SimuParaDesin.HSSTR)
    return SimuParaRef.BE;
  return SimuParaDesin.GetAvgHeatSourceEfficiency();
}

double CDornOptions::GetColdSourceCoefficientOfPerformanceYunNan(bool design) const {
  return design ? SimuParaDesin.CSCOP : SimuParaRef.CSCOP;
}

double CDornOptions::GetHeatSourceEfficiencyYunNan(bool design) const {
  return design ? SimuParaDesin.BE : SimuParaRef.BE;
}

void CDornOptions::SaveTo(CMarkup& xml) const {
  SaveSimuPara(xml, "SimuParaDesin", SimuParaDesin);
  SaveSimuPara(xml, "SimuParaRef", SimuParaRef);
  ParaOther.SaveTo(xml, "DornParaOther");
  ColdPara.SaveTo(xml);
  HeatPara.SaveTo(xml);
  CalcOpt.SaveTo(xml);
  HotWaterElevator.SaveTo(xml, "HotWaterElevator");
}

void CDornOptions::LoadFrom(CMarkup& xml) {
  LoadSimuPara(xml, "SimuParaDesin", SimuParaDesin);
  LoadSimuPara(xml, "SimuParaRef", SimuParaRef);
  ParaOther.LoadFrom(xml, "DornParaOther");
  ColdPara.LoadFrom(xml);
  HeatPara.LoadFrom(xml);
  CalcOpt.LoadFrom(xml);
  HotWaterElevator.LoadFrom(xml, "HotWaterElevator");
}

void CDornOptions::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << g_iVersion;
    SimuParaDesin.Serialize(ar);
    SimuParaRef.Serialize(ar);
    ParaOther.Serialize(ar);
    ColdPara.Serialize(ar);
    HeatPara.Serialize(ar);
    CalcOpt.Serialize(ar);
    HotWaterElevator.Serialize(ar);
    return;
  }
  const int version = ReadDornVersion(ar, g_iVersion);
  CDornOptions r(*this); // read whole before anything changes
  r.SimuParaDesin.Serialize(ar);
  r.SimuParaRef.Serialize(ar);
  if (version >= 2)
    r.ParaOther.Serialize(ar);
  if (version >= 3)
    r.ColdPara.Serialize(ar);
  if (version >= 4)
    r.HeatPara.Serialize(ar);
  if (version >= 5) {
    r.CalcOpt.Serialize(ar);
    r.HotWaterElevator.Serialize(ar);
  }
  *this = r;
}
