// CBEPUData.cpp - the end-use record: totals, unit conversions and the result file.
#include "model/CBEPUData.h"

#include "settings/CCurEnvSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "base/FileIO.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "base/Text.h"
#include "draftkernel/CMarkup.h"

#include <cmath>
#include <vector>

namespace {

// Tonnes of standard coal per 10^6 units of the report's energy: the meters of the report are in
// kWh while b80 is set, in therms otherwise.
constexpr double kCoalPerMegaKWh = 527.1;
constexpr double kCoalPerMegaTherm = 415.5;
// Tonnes of standard coal per therm, and therms per tonne (its reciprocal).
constexpr double kTonPerTherm = 0.003600859996301091;
constexpr double kThermPerTon = 277.7114358867685;

// The fields in the order of the file.
struct SDoubleField {
  const char* name;
  double CBEPUData::*value;
};
struct SFlagField {
  const char* name;
  bool CBEPUData::*value;
};

constexpr SDoubleField kDoubles[] = {
    {"AreaLights", &CBEPUData::AreaLights}, {"MiscEquipmt", &CBEPUData::MiscEquipmt},
    {"SpaceHeat", &CBEPUData::SpaceHeat},   {"SpaceCool", &CBEPUData::SpaceCool},
    {"HeatReject", &CBEPUData::HeatReject}, {"PumpMisc", &CBEPUData::PumpMisc},
    {"VentFans", &CBEPUData::VentFans},     {"Tolal", &CBEPUData::Tolal},
    {"SpaceHeat2", &CBEPUData::SpaceHeat2}, {"Tolal2", &CBEPUData::Tolal2},
};

constexpr SFlagField kFlags[] = {
    {"bHasAreaLights", &CBEPUData::bHasAreaLights}, {"bHasMiscEquipmt", &CBEPUData::bHasMiscEquipmt},
    {"bHasSpaceHeat", &CBEPUData::bHasSpaceHeat},   {"bHasSpaceCool", &CBEPUData::bHasSpaceCool},
    {"bHasHeatReject", &CBEPUData::bHasHeatReject}, {"bHasPumpMisc", &CBEPUData::bHasPumpMisc},
    {"bHasVentFans", &CBEPUData::bHasVentFans},     {"bHasTolal", &CBEPUData::bHasTolal},
    {"bHasSpaceHeat2", &CBEPUData::bHasSpaceHeat2}, {"bHasTolal2", &CBEPUData::bHasTolal2},
    {"b80", &CBEPUData::b80},                       {"bBase", &CBEPUData::bBase},
};

void SetError(std::string* error, std::string text) {
  if (error)
    *error = std::move(text);
}

} // namespace

void CBEPUData::clear() {
  for (const SDoubleField& f : kDoubles)
    this->*f.value = 0.0;
  // The ten "bHas" flags; b80 goes back to kWh and bBase, which names the record's file, stays.
  for (const SFlagField& f : kFlags)
    if (f.value != &CBEPUData::b80 && f.value != &CBEPUData::bBase)
      this->*f.value = false;
  b80 = true;
}

double CBEPUData::GetTotalWithoutHeatReject() const {
  const CVesStdSetting& standard = CVesStdSetting::g_stdSet;
  double total = AreaLights;
  if (standard.CalcMiscEquipEnergy())
    total += MiscEquipmt;
  total += SpaceHeat + SpaceCool + PumpMisc;
  if (standard.CalcVentFansEnergy())
    total += VentFans;
  return total;
}

double CBEPUData::GetTotalEnergy() const { return GetTotalWithoutHeatReject() + SpaceHeat2; }

double CBEPUData::GetTotalCoalTon() const {
  // The record's second-meter flag is no energy and is not added.
  const double factor = b80 ? kCoalPerMegaKWh : kCoalPerMegaTherm;
  return GetTotalWithoutHeatReject() * factor * 0.000001;
}

double CBEPUData::GetSpaceHeat2Ton() const { return b80 ? SpaceHeat2 : SpaceHeat2 * kTonPerTherm; }

double CBEPUData::GetSpaceHeat2Therm() const { return b80 ? SpaceHeat2 * kThermPerTon : SpaceHeat2; }

double CBEPUData::GetTotalEnergyWithPlusEnergy(bool bDesign, double area) const {
  const TPlusEnergy& p = CVesStdSetting::g_stdSet.GetPlusEnergy(bDesign);
  // The intensities are single precision and summed as such, equipment first.
  const float perArea = p.m_fEquip + p.m_fHotWater + p.m_fPower + p.m_fLight;
  return SpaceHeat + SpaceHeat2 + SpaceCool + perArea * area;
}

std::string CBEPUData::GetDefualtFile() const {
  std::string file;
  if (const TWorkSet* ws = GetCurWorkSetPtr()) {
    file = ws->GetFilePath() + ws->m_curEnvSetting.GetPrjName(0);
    if (bBase)
      file += "_BASE";
  }
  return file + ".dornres";
}

void CBEPUData::SaveTo(std::string& xml) const {
  CMarkup doc;
  doc.AddElem("Root");
  for (const SDoubleField& f : kDoubles)
    doc.AddChildElem(f.name, StrFormatC("%g", this->*f.value));
  for (const SFlagField& f : kFlags)
    doc.AddChildElem(f.name, StrFormatC("%d", this->*f.value ? 1 : 0));
  xml = "<?xml version=\"1.0\"?>\r\n" + doc.GetDoc();
}

bool CBEPUData::LoadFrom(const char* xml, std::string* error) {
  CMarkup doc;
  if (!xml || !doc.SetDoc(xml)) {
    SetError(error, "result text: no XML" + (doc.GetError().empty() ? std::string() : ": " + doc.GetError()));
    return false;
  }
  if (!doc.FindElem()) {
    SetError(error, "result text: no element");
    return false;
  }
  // Each search starts again at the first child, so the order of the elements does not matter.
  // Every value is checked before any is taken, so a damaged text changes nothing.
  auto find = [&doc](const char* name, std::string& text) {
    doc.ResetChildPos();
    if (!doc.FindChildElem(name))
      return false;
    text = Trim(doc.GetChildData());
    return true;
  };
  std::vector<std::pair<double CBEPUData::*, double>> doubles;
  std::vector<std::pair<bool CBEPUData::*, bool>> flags;
  std::string text;
  for (const SDoubleField& f : kDoubles) {
    if (!find(f.name, text))
      continue;
    double v = 0.0;
    if (!ParseDouble(text, v) || !std::isfinite(v)) {
      SetError(error, StrFormatC("element %s: \"%s\" is not a number", f.name, text.c_str()));
      return false;
    }
    doubles.emplace_back(f.value, v);
  }
  for (const SFlagField& f : kFlags) {
    if (!find(f.name, text))
      continue;
    int v = 0;
    if (!ParseInt(text, v)) {
      SetError(error, StrFormatC("element %s: \"%s\" is not a number", f.name, text.c_str()));
      return false;
    }
    flags.emplace_back(f.value, v != 0);
  }
  for (const auto& [field, v] : doubles)
    this->*field = v;
  for (const auto& [field, v] : flags)
    this->*field = v;
  SetError(error, {});
  return true;
}

bool CBEPUData::SaveToFile(const char* path, std::string* error) const {
  std::string xml;
  SaveTo(xml);
  return WriteFileAtomic(path ? path : "", xml, error);
}

bool CBEPUData::LoadFromFile(const char* path, std::string* error) {
  std::string bytes;
  if (!ReadFileBytes(path ? path : "", bytes, error))
    return false;
  // The lines are joined without separators.
  std::string joined;
  joined.reserve(bytes.size());
  for (char c : bytes)
    if (c != '\r' && c != '\n')
      joined += c;
  std::string why;
  if (!LoadFrom(joined.c_str(), &why)) {
    SetError(error, std::string(path ? path : "") + ": " + why);
    return false;
  }
  SetError(error, {});
  return true;
}
