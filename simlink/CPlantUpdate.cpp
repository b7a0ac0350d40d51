// CPlantUpdate.cpp - the plant document brought up to date before a DOE-2 run.
#include "simlink/CPlantUpdate.h"

#include "simlink/CDoe2.h"

#include "model/SEBuilding.h"
#include "settings/CDornSimuPara.h"
#include "settings/TWorkSet.h"
#include "simulation/CPrDoc.h"
#include "simulation/CPrMgr.h"
#include "simulation/CPrObject.h"
#include "simulation/CPrObjectClass.h"

#include "draftkernel/XIniAccess.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/StrFormat.h"
#include "base/Text.h"

#include <optional>

namespace {

// Sets a ratio keyword from a parameter: the text of `value` when the parameter is positive, else
// the property keeps its text and a line names the parameter (a division by it would be infinite).
void SetByParameter(CPrObject& obj, const char* keyword, double parameter, double value, const char* fmt,
                    const char* name) {
  // A NaN parameter also fails this test and ends in the message. The caller works out `value`
  // before the call, so it has to guard its own division; this test comes too late for that.
  if (parameter > 0) {
    obj.AssurePropertyValue(keyword, 1, StrFormat(fmt, value).c_str());
    return;
  }
  adsout << "\n能耗模拟参数" << name << "无效（" << parameter << "），" << keyword << "不更新";
}

} // namespace

// Reads m_pEngine, which Update sets; the steps that ask this, directly or through SimuPara, need
// Update to have run first.
bool CPlantUpdate::IsDesign() const { return m_pEngine->m_iBldgKind == SEnergySimulator::kDesign; }

// The reference points into the working set, so it follows later changes there and lives no longer
// than the set does.
const CDornSimuPara& CPlantUpdate::SimuPara() const {
  return IsDesign() ? m_pWorkSet->m_dornOptions.SimuParaDesin : m_pWorkSet->m_dornOptions.SimuParaRef;
}

bool CPlantUpdate::Update(CDoe2& engine, CPrDoc& doc) {
  m_pEngine = &engine;
  SEBuilding* building = engine.GetBuilding();
  m_pWorkSet = building ? building->GetWorkSet() : nullptr;
  m_pDoc = &doc;
  if (!m_pWorkSet)
    return false;
  // The chain stops at the first step that fails, and what earlier steps wrote stays in the
  // document: without a PART-LOAD-RATIO object the equipment and plant parameters are already
  // changed.
  return UpdatePlantEquipment() && UpdatePlantParameters() && UpdatePartLoadRatio() && UpdateEnergyResources();
}

bool CPlantUpdate::UpdatePlantEquipment() {
  // For the reference building the equipment stays as the document has it; true lets the chain go
  // on to the next steps.
  if (!IsDesign())
    return true;
  const CDornSimuPara& para = m_pWorkSet->m_dornOptions.SimuParaDesin;
  DStack<CPrObject> all;
  m_pDoc->FindAllObjectByClass("PLANT-EQUIPMENT", all);
  for (int i = 0; i < all.Length(); ++i) {
    CPrObject* obj = all[i];
    const CPrProperty* type = obj->FindProperty("TYPE", 1);
    if (!type)
      continue;
    if (type->GetValue() == "HW-BOILER") {
      obj->AssurePropertyValue("INSTALLED-NUMBER", 1, StrFormat("%d", para.GetAvgHeatSourceCount()).c_str());
    } else if (type->GetValue() == "HERM-CENT-CHLR") {
      obj->AssurePropertyValue("INSTALLED-NUMBER", 1, StrFormat("%d", para.GetAvgColdSourceCount()).c_str());
      // An average size of 350 is written as "3.5".
      obj->AssurePropertyValue("SIZE", 1, StrFormat("%g", para.GetAvgColdSourceSize() / 100.0).c_str());
    }
  }
  return true;
}

bool CPlantUpdate::UpdatePlantParameters() {
  CPrObject* obj = m_pDoc->Find1StObjectByClass("PLANT-PARAMETERS");
  if (!obj) {
    CPrObjectClass* cls = m_pDoc->GetMgr().FindObjectClass("PLANT-PARAMETERS");
    if (!cls) {
      adsout << "\n冷热源文档的模式中没有PLANT-PARAMETERS类";
      return false;
    }
    obj = new CPrObject(*cls, *m_pDoc, nullptr);
    CPrDocNode* node = m_pDoc->AppendObject(obj);
    // The values below go to the object the new node hands back; without a node the step fails.
    obj = node ? node->GetObject() : nullptr;
    if (!obj)
      return false;
  }
  const CDornSimuPara& para = SimuPara();
  const double ehr = para.EnPerEHW, ecr = para.EnPerECW;
  // This 10.0 and the 0.9 of HCIRC-MOTOR-EFF are repeated as literals in the HCIRC-IMPELLER-EFF
  // formula, so change them together. The same holds for 5.0 and 0.9 in the CCIRC group.
  obj->AssurePropertyValue("HCIRC-DESIGN-T-DROP", 1, StrFormat("%.2g", 10.0).c_str());
  obj->AssurePropertyValue("HCIRC-HEAD", 1, StrFormat("%.3g", 15.0).c_str());
  obj->AssurePropertyValue("HCIRC-MOTOR-EFF", 1, StrFormat("%.3g", 0.9).c_str());
  // The conditional keeps a zero parameter out of the division, as arguments are evaluated before
  // the call. With EnPerEHW 0.005: 0.03513 / (0.005 × 10 × 0.9) = 0.7807.
  SetByParameter(*obj, "HCIRC-IMPELLER-EFF", ehr, ehr > 0 ? 0.03513 / (ehr * 10.0 * 0.9) : 0.0, "%.4g", "EnPerEHW");
  obj->AssurePropertyValue("HCIRC-LOSS", 1, "0.05");
  obj->AssurePropertyValue("CCIRC-DESIGN-T-DROP", 1, StrFormat("%.2g", 5.0).c_str());
  obj->AssurePropertyValue("CCIRC-HEAD", 1, StrFormat("%.3g", 35.0).c_str());
  obj->AssurePropertyValue("CCIRC-MOTOR-EFF", 1, StrFormat("%.3g", 0.9).c_str());
  // With EnPerECW 0.025: 0.08197 / (0.025 × 5 × 0.9) = 0.7286.
  SetByParameter(*obj, "CCIRC-IMPELLER-EFF", ecr, ecr > 0 ? 0.08197 / (ecr * 5.0 * 0.9) : 0.0, "%.4g", "EnPerECW");
  obj->AssurePropertyValue("CCIRC-LOSS", 1, "0.05");
  const double e = m_pWorkSet->GetHeatSourceEfficiency(IsDesign());
  // The ratio is the reciprocal of the efficiency: 0.89 gives "1.124". An efficiency of 0.001 or
  // less, or NaN, gives 1.
  obj->AssurePropertyValue("HW-BOILER-HIR", 1, StrFormat("%.4g", e > 0.001 ? 1.0 / e : 1.0).c_str());
  return true;
}

bool CPlantUpdate::UpdatePartLoadRatio() {
  CPrObject* obj = m_pDoc->Find1StObjectByClass("PART-LOAD-RATIO");
  if (!obj) {
    adsout << "\n冷热源文档中没有PART-LOAD-RATIO，能源的单位能量不更新";
    return false;
  }
  // Only the first PART-LOAD-RATIO object is updated, and its TYPE is overwritten whatever it was.
  obj->AssurePropertyValue("TYPE", 1, "HERM-CENT-CHLR");
  const double c = m_pWorkSet->GetColdSourceCoefficientOfPerformance(IsDesign());
  // Reciprocal again: a coefficient of 5 gives "0.2", and one of 0.001 or less gives 1.
  obj->AssurePropertyValue("ELEC-INPUT-RATIO", 1, StrFormat("%.4g", c > 0.001 ? 1.0 / c : 1.0).c_str());
  return true;
}

bool CPlantUpdate::UpdateEnergyResources() {
  DStack<CPrObject> all;
  m_pDoc->FindAllObjectByClass("ENERGY-RESOURCE", all);
  m_factors = ReadConversionFactors(!IsDesign());
  const int boiler = m_pWorkSet->m_dornOptions.SimuParaDesin.BoilerT;
  for (int i = 0; i < all.Length(); ++i) {
    CPrObject* obj = all[i];
    // An object without RESOURCE keeps factor 1 and still gets its unit written.
    double f = 1.0;
    if (const CPrProperty* res = obj->FindProperty("RESOURCE", 1)) {
      // In the design building each resource other than electricity takes the factor of the
      // boiler's fuel, whatever its own name says: BoilerT 0 is coal, 1 oil, 2 gas, anything else
      // electricity. The reference building goes by the resource's name.
      if (IsDesign() && res->GetValue() != "ELECTRICITY")
        f = boiler == 2 ? m_factors.gas : boiler == 0 ? m_factors.coal : boiler == 1 ? m_factors.oil : m_factors.electricity;
      else
        f = FactorOfResource(res->GetValue());
    }
    // A factor that is no positive number leaves the unit as it stands (it would be infinite).
    if (!(f > 0)) {
      adsout << "\n能源转换因子无效（" << f << "），ENERGY/UNIT不更新";
      continue;
    }
    // A larger factor gives a smaller unit: factor 1 writes "3412.97", factor 2 "1706.48".
    obj->AssurePropertyValue("ENERGY/UNIT", 1, StrFormat("%g", 3412.969 / f).c_str());
  }
  return true;
}

// Names match in any letter case; an unknown one gets 1.0, which passes the caller's positive
// test.
double CPlantUpdate::FactorOfResource(const std::string& resource) const {
  if (EqualsNoCase(resource, "NATURAL-GAS"))
    return m_factors.gas;
  if (EqualsNoCase(resource, "COAL"))
    return m_factors.coal;
  if (EqualsNoCase(resource, "OTHER-FUEL"))
    return m_factors.oil;
  if (EqualsNoCase(resource, "ELECTRICITY"))
    return m_factors.electricity;
  return 1.0;
}

CPlantUpdate::SFactors CPlantUpdate::ReadConversionFactors(bool reference) {
  SFactors factors;
  std::string path;
  if (!FindFile("dorn.ini", &path))
    return factors;
  XIniAccess ini(path);
  if (!ini.IsFileValid() || ini.GetSection(reference ? "对比建筑能源转换因子" : "设计建筑能源转换因子") != XIniAccess::kFound)
    return factors;
  for (int i = 0; i < ini.GetDescCount(); ++i) {
    const XIniDesc* desc = ini.GetDesc(i);
    if (!desc)
      continue;
    const std::string& key = desc->GetKey();
    // Keys must match exactly, and others are skipped. If a key is listed twice, the last readable
    // value wins.
    double* target = key == "电" ? &factors.electricity
                     : key == "天然气" ? &factors.gas
                     : key == "煤"    ? &factors.coal
                     : key == "油"    ? &factors.oil
                                     : nullptr;
    if (!target)
      continue;
    // A factor that is not one number is named and the factor stays 1, as for a key not given.
    if (const std::optional<double> v = desc->ReadSettingDouble("dorn.ini"))
      *target = *v;
  }
  return factors;
}
