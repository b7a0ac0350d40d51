// CEnergyResultPage.cpp - filling the result template and writing the page.
#include "simulation/CEnergyResultPage.h"

#include "simulation/BuildTypeNames.h"
#include "simulation/EnergyResultWindows.h"

#include "model/CEnergyERes_Dwelling.h"
#include "settings/CDornColdPara.h"
#include "settings/CVesStdSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/NumberText.h"
#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/Text.h"
#include "draftkernel/XStringList.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

namespace {

// Energy kinds the page treats apart: 23 the regional whole energy, 33 the dwellings' heating.
constexpr int kWholeEnergyKind = 23;
constexpr int kPageDwellingHeatKind = 33;
// A dwelling bookmark whose number is nearer 0 than this is shown as "-".
constexpr double kMinBookmark = 0.001;

const std::string_view kOpen = "<?--";
const std::string_view kClose = "-->";

bool IsPlaceholder(std::string_view trimmed) {
  return trimmed.size() >= kOpen.size() + kClose.size() && trimmed.substr(0, kOpen.size()) == kOpen &&
         trimmed.substr(trimmed.size() - kClose.size()) == kClose;
}

// The key of a placeholder: leading '<', '?', '-' and trailing '-', '>' removed.
std::string PlaceholderKey(std::string_view trimmed) {
  const std::size_t begin = trimmed.find_first_not_of("<?-");
  if (begin == std::string_view::npos)
    return {};
  const std::size_t end = trimmed.find_last_not_of("->");
  if (end == std::string_view::npos || end < begin)
    return {};
  return std::string(trimmed.substr(begin, end - begin + 1));
}

std::string PageTypeName(SSimRes::Type type) {
  std::string name;
  GetTypeChsStr(type, name);
  return name;
}

// The template's lines: UTF-8, or code page 936 converted.
bool ReadTemplateLines(const std::string& path, std::vector<std::string>& lines) {
  std::string bytes;
  if (!ReadFileBytes(path, bytes))
    return false;
  if (!IsValidUtf8(bytes))
    bytes = Utf8FromCp936(bytes);
  lines.clear();
  std::size_t from = 0;
  while (from < bytes.size()) {
    std::size_t eol = bytes.find('\n', from);
    std::string line = bytes.substr(from, eol == std::string::npos ? std::string::npos : eol - from);
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    lines.push_back(std::move(line));
    if (eol == std::string::npos)
      break;
    from = eol + 1;
  }
  return true;
}

} // namespace

std::string GetEnergyResultTemplate() {
  std::string name = CVesStdSetting::g_stdSet.GetDotEnergyEfficienyResult();
  ReplaceAll(name, ".doc", ".htm");
  // The name comes from the standard's file: it must name a file inside the template folder.
  std::string path;
  if (!name.empty() && ResolveInside(ResolvePath("sys\\html\\"), name, path) && FileExists(path))
    return path;
  adsout << "\n缺少模板文件：" << name;
  return {};
}

std::string CEnergyResultPage::PlaceholderValue(const std::string& line, const std::string& trimmed, bool kind33,
                                                bool kind23, bool allAirHeatPump) const {
  const std::string key = PlaceholderKey(trimmed);
  if (key.empty())
    return line;
  std::string text = "-";
  if (m_data.GetPlantCapacityText(key.c_str(), text))
    return text;
  if (kind33) {
    // The dwelling record is read anew for each placeholder, into a record of its own: the run's
    // global record is left as the engines filled it.
    CEnergyERes_Dwelling dwelling;
    const bool loaded = dwelling.LoadFromFile() != 0;
    std::string mark;
    if (dwelling.GetBookmarkValue(key.c_str(), mark)) {
      if (!loaded)
        return "-"; // no stored record: no figure
      // A value that is no number ("nan", a damaged record) is no figure either.
      const std::optional<double> v = ParseFiniteDouble(mark);
      return !v || std::fabs(*v) < kMinBookmark ? "-" : mark;
    }
    return m_data.GetDesignValueText(key.c_str(), text) ? text : "-";
  }
  bool ok = true;
  if (m_data.GetSavingRateText(key.c_str(), text, ok))
    return text;
  if (kind23)
    return m_data.GetAttribText(key.c_str());
  static const std::string kBase = "基础建筑";
  static const std::string kRef = "参照建筑";
  if (StartsWithNoCase(key, kBase))
    return m_data.GetBaseValueText(key.substr(kBase.size()).c_str(), text) ? text : "-";
  if (StartsWithNoCase(key, kRef))
    return m_data.GetRefValueText(key.substr(kRef.size()).c_str(), text) ? text : "-";
  if (!m_data.GetDesignValueText(key.c_str(), text))
    text = "-";
  // Air-source heat pumps have no cooling-water pumps and no cooling towers.
  if (allAirHeatPump &&
      (key == PageTypeName(SSimRes::E_Ac_CoolingWaterPump) || key == PageTypeName(SSimRes::E_Ac_CoolingTower)))
    text = "-";
  return text;
}

bool CEnergyResultPage::FillTemplate(XStringList& lines) {
  const std::string path = GetEnergyResultTemplate();
  if (path.empty())
    return false;
  std::vector<std::string> source;
  if (!ReadTemplateLines(path, source)) {
    adsout << "\n没有模板文件：" << path;
    return false;
  }
  bool kind33 = false, kind23 = false, allAirHeatPump = false;
  if (const TWorkSet* ws = GetCurWorkSetPtr()) {
    const int kind = ws->GetEnType();
    kind33 = kind == kPageDwellingHeatKind;
    kind23 = !kind33 && kind == kWholeEnergyKind;
    allAirHeatPump = ws->m_dornOptions.ColdPara.IsAllAirSourceHeatPump() != 0;
  }
  const std::string design = GetDesignBuildTypeName2();
  const std::string reference = GetRefBuildTypeName2();
  for (const std::string& line : source) {
    const std::string trimmed = Trim(line);
    if (EqualsNoCase(trimmed, "标识建筑"))
      lines.Append(design);
    else if (EqualsNoCase(trimmed, "比对建筑"))
      lines.Append(reference);
    else if (EqualsNoCase(trimmed, "比对节能率(%)"))
      lines.Append(reference == "参照建筑" ? "参照节能率(%)" : trimmed);
    else if (IsPlaceholder(trimmed))
      lines.Append(PlaceholderValue(line, trimmed, kind33, kind23, allAirHeatPump));
    else
      lines.Append(line);
  }
  return true;
}

bool CEnergyResultPage::WritePage(XStringList& lines) {
  std::string page;
  for (const XString& line : lines) {
    page += line;
    page += "\n";
  }
  const std::string path = GetEnergyResultPagePath();
  std::string error;
  if (WriteFileAtomic(path, page, &error))
    return true;
  adsout << "\n" << error;
  return false;
}
