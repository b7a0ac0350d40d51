// CEnergyERes_Dwelling.cpp - the dwelling heating results: file, bookmarks and parameter lines.
#include "model/CEnergyERes_Dwelling.h"

#include "settings/CCurEnvSetting.h"
#include "settings/DornOptionQueries.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "base/FileIO.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "base/XmlParse.h"

#include <tinyxml.h>

#include <cmath>
#include <cstring>
#include <vector>

CEnergyERes_Dwelling g_EnergyRes_Dwelling;

namespace {

// The stored fields in the order of the file; the heating days are the one integer.
struct SField {
  const char* name;
  double CEnergyERes_Dwelling::*value; // null for "Z"
};

constexpr SField kFields[] = {
    {"HeQ", &CEnergyERes_Dwelling::m_dHeQ},
    {"Z", nullptr},
    {"HeLoad", &CEnergyERes_Dwelling::m_dHeLoad},
    {"HePumpUnit", &CEnergyERes_Dwelling::m_dHePumpUnit},
    {"N1", &CEnergyERes_Dwelling::m_dN1},
    {"N2", &CEnergyERes_Dwelling::m_dN2},
    {"HeElec", &CEnergyERes_Dwelling::m_dHeElec},
    {"EHR", &CEnergyERes_Dwelling::m_dEHR},
    {"Area", &CEnergyERes_Dwelling::m_dArea},
    {"RateRef", &CEnergyERes_Dwelling::m_dRateRef},
    {"RateBase", &CEnergyERes_Dwelling::m_dRateBase},
    {"HeDwelling", &CEnergyERes_Dwelling::m_dHeDwelling},
    {"Boiler", &CEnergyERes_Dwelling::m_dBoiler},
    {"CirWaterPump", &CEnergyERes_Dwelling::m_dCirWaterPump},
    {"AcUnit", &CEnergyERes_Dwelling::m_dAcUnit},
};

std::string FieldText(const CEnergyERes_Dwelling& r, const SField& f) {
  return f.value ? StrFormatC("%g", r.*f.value) : StrFormatC("%d", r.m_iZ);
}

// An attribute's number: absent or empty gives 0; false when it is something else than a number.
bool AttrNumber(const TiXmlElement& e, const char* name, double& value) {
  const char* text = e.Attribute(name);
  value = 0.0;
  if (!text || !*text)
    return true;
  return ParseDouble(text, value) && std::isfinite(value);
}

void SetField(CEnergyERes_Dwelling& r, const SField& f, double v) {
  if (f.value)
    r.*f.value = v;
  else
    r.m_iZ = static_cast<int>(std::lround(v));
}

// The least area (m²) for which per-area figures mean anything.
constexpr double kMinArea = 0.001;

} // namespace

CEnergyERes_Dwelling& CEnergyERes_Dwelling::operator=(const CEnergyERes_Dwelling& other) {
  if (this == &other)
    return *this;
  for (const SField& f : kFields)
    if (f.value)
      this->*f.value = other.*f.value;
  m_iZ = other.m_iZ;
  m_dUnitMaxHeatLoad = other.m_dUnitMaxHeatLoad;
  m_dECHeat = other.m_dECHeat;
  m_dBudMaxHeatLoad = other.m_dBudMaxHeatLoad;
  return *this;
}

void CEnergyERes_Dwelling::Reset() {
  for (const SField& f : kFields)
    if (f.value)
      this->*f.value = 0.0;
  m_dArea = 1.0;
  m_iZ = 0;
  m_dUnitMaxHeatLoad = m_dECHeat = m_dBudMaxHeatLoad = 0.0;
  m_pRefBudERes.reset();
}

CEnergyERes_Dwelling* CEnergyERes_Dwelling::GetRefBudERes() {
  if (!m_pRefBudERes)
    m_pRefBudERes = std::make_unique<CEnergyERes_Dwelling>();
  return m_pRefBudERes.get();
}

double CEnergyERes_Dwelling::GetRefBudHeatIdx() const { return m_pRefBudERes ? m_pRefBudERes->m_dHeQ : 0.0; }

void CEnergyERes_Dwelling::AddResTo(SSimResults& res) const {
  if (m_dArea < kMinArea)
    return;
  auto put = [&res](SSimRes::Type t, double v) {
    if (res.Has(t))
      res.SetValue(t, v);
  };
  put(SSimRes::E_He_Dwelling, m_dHeDwelling);
  put(SSimRes::E_Boiker, m_dBoiler);
  put(SSimRes::E_Circular_WaterPump, m_dCirWaterPump);
  put(SSimRes::E_HeatPumpUnit, m_dHePumpUnit);
  put(SSimRes::E_AcUnitHe, m_dAcUnit);
  put(SSimRes::E_Bud_h_max, m_dBudMaxHeatLoad / m_dArea);
  put(SSimRes::E_Q_h_max, m_dUnitMaxHeatLoad / m_dArea);
  put(SSimRes::E_C_H, m_dECHeat);
  put(SSimRes::Area, m_dArea);
}

std::string CEnergyERes_Dwelling::GetDefaultFile() const {
  const TWorkSet* ws = GetCurWorkSetPtr();
  if (!ws)
    return ".DwellHeatRes";
  return ws->GetFilePath() + ws->m_curEnvSetting.GetPrjName(0) + ".DwellHeatRes";
}

std::string CEnergyERes_Dwelling::ToXml() const {
  std::string xml = "<?xml version=\"1.0\"?>\r\n<Root>\r\n";
  for (const SField& f : kFields)
    xml += StrFormatC("\t<%s design=\"%s\" Ref=\"%s\" />\r\n", f.name, FieldText(*this, f).c_str(),
                      m_pRefBudERes ? FieldText(*m_pRefBudERes, f).c_str() : "");
  xml += "</Root>\r\n";
  return xml;
}

int CEnergyERes_Dwelling::SaveToFile(std::string* error) const {
  return WriteFileAtomic(GetDefaultFile(), ToXml(), error) ? 1 : 0;
}

int CEnergyERes_Dwelling::LoadFromFile(std::string* error) {
  const std::string file = GetDefaultFile();
  std::string text;
  if (!ReadFileBytes(file, text, error))
    return 0;
  return FromXml(text, file, error);
}

int CEnergyERes_Dwelling::FromXml(const std::string& xml, const std::string& source, std::string* error) {
  TiXmlDocument doc;
  std::string why;
  if (!ParseXml(doc, xml, source, why)) {
    if (error)
      *error = why;
    return 0;
  }
  const TiXmlElement* root = doc.FirstChildElement("Root");
  if (!root)
    return 1;
  std::vector<const TiXmlElement*> children;
  for (const TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement())
    children.push_back(e);

  // Every value is checked before any is taken, so a damaged file changes nothing.
  struct SFound {
    const SField* field;
    double design, ref;
  };
  std::vector<SFound> found;
  size_t from = 0;
  for (const SField& f : kFields) {
    for (size_t i = from; i < children.size(); ++i) {
      if (std::strcmp(children[i]->Value(), f.name) != 0)
        continue;
      from = i + 1;
      SFound hit{&f, 0.0, 0.0};
      for (const char* attr : {"design", "Ref"})
        if (!AttrNumber(*children[i], attr, std::strcmp(attr, "Ref") == 0 ? hit.ref : hit.design)) {
          if (error)
            *error = StrFormatC("%s: element %s: %s=\"%s\" is not a number", source.c_str(), f.name, attr,
                                children[i]->Attribute(attr));
          return 0;
        }
      found.push_back(hit);
      break;
    }
  }
  CEnergyERes_Dwelling* ref = GetRefBudERes();
  for (const SFound& hit : found) {
    SetField(*this, *hit.field, hit.design);
    SetField(*ref, *hit.field, hit.ref);
  }
  if (error)
    error->clear();
  return 1;
}

int CEnergyERes_Dwelling::GetBookmarkValue(const char* key, std::string& text) const {
  text.clear();
  if (!key)
    return 0;
  const std::string k = key;
  struct SMark {
    const char* key;
    const char* format;
    double CEnergyERes_Dwelling::*value; // null: the heating days
  };
  static const SMark kMarks[] = {
      {"耗热量指标", "%.1f", &CEnergyERes_Dwelling::m_dHeQ},
      {"采暖天数", "%d", nullptr},
      {"累计热负荷", "%.1f", &CEnergyERes_Dwelling::m_dHeLoad},
      {"热效率", "%.2f", &CEnergyERes_Dwelling::m_dN1},
      {"外网热输送效率", "%.2f", &CEnergyERes_Dwelling::m_dN2},
      {"热电折算系数", "%.2f", &CEnergyERes_Dwelling::m_dHeElec},
      {"水泵耗电输热比", "%.5f", &CEnergyERes_Dwelling::m_dEHR},
      {"水泵电耗", "%.2f", &CEnergyERes_Dwelling::m_dCirWaterPump},
      {"采暖能耗", "%.2f", &CEnergyERes_Dwelling::m_dHeDwelling},
      {"单元式热泵", "%.2f", &CEnergyERes_Dwelling::m_dAcUnit},
  };
  auto format = [](const CEnergyERes_Dwelling& r, const SMark& m) {
    return m.value ? StrFormatC(m.format, r.*m.value) : StrFormatC("%d", r.m_iZ);
  };
  for (const SMark& m : kMarks)
    if (k == m.key) {
      text = format(*this, m);
      return 1;
    }
  if (k == "折算电耗") {
    // By the heat source of the current working set's heating plant.
    const TWorkSet* ws = GetCurWorkSetPtr();
    const int kind = ws ? ws->m_dornOptions.HeatPara.HeatProvider.HeatTypeVal : -1;
    if (kind == CDornHeatProvider::Boilers || kind == CDornHeatProvider::MunicipalHeat)
      text = StrFormatC("%.2f", m_dBoiler);
    else if (kind == CDornHeatProvider::HeatPumpUnits)
      text = StrFormatC("%.2f", m_dHePumpUnit);
    return 1;
  }
  if (k == "相对于比对建筑节能率") {
    text = StrFormatC("%.2f%%", m_dRateRef * 100.0);
    return 1;
  }
  if (k == "相对于基础建筑节能率") {
    text = StrFormatC("%.2f%%", m_dRateBase * 100.0);
    return 1;
  }
  static const char kRef[] = "Ref";
  if (!m_pRefBudERes || k.size() <= 3 || k.compare(k.size() - 3, 3, kRef) != 0)
    return 0;
  const std::string base = k.substr(0, k.size() - 3);
  if (base == "折算电耗") {
    text = StrFormatC("%.2f", m_pRefBudERes->m_dBoiler); // the reference is always boiler-heated
    return 1;
  }
  for (const SMark& m : kMarks)
    if (base == m.key) {
      text = format(*m_pRefBudERes, m);
      return 1;
    }
  return 0;
}

void CEnergyERes_Dwelling::GetParameter(std::string& text, bool bRef) const {
  if (bRef && m_pRefBudERes) {
    m_pRefBudERes->GetParameter(text, false);
    return;
  }
  // Below these a value counts as not computed and is left out.
  constexpr double kShownMin = 0.0001, kEhrShownMin = 1e-8;
  if (m_dHeQ > kShownMin)
    text += StrFormatC("耗热量指标(W/㎡):%.1f\n", m_dHeQ);
  if (GetDornCalGoal() == 2)
    return;
  if (m_iZ > 0)
    text += StrFormatC("采暖天数:%d\n", m_iZ);
  if (m_dHeLoad > kShownMin)
    text += StrFormatC("累计热负荷(kWH/m2):%.1f\n", m_dHeLoad);
  if (m_dN1 > kShownMin)
    text += StrFormatC("锅炉/市政热效率%.2f\n", m_dN1);
  if (m_dN2 > kShownMin)
    text += StrFormatC("外网热输送效率%.2f\n", m_dN2);
  if (m_dHeElec > kShownMin)
    text += StrFormatC("热电折算系数%.2f\n", m_dHeElec);
  if (m_dEHR > kEhrShownMin)
    text += StrFormatC("水泵耗电输热比%.5f\n", m_dEHR);
}
