// StdLists.cpp - reading and filtering the standard, weather and structure type lists.
#include "project/StdLists.h"

#include "project/CStdListPage.h"

#include "CReadFileInfo.h"

#include "app/CurWorkSet.h"
#include "foundation/ComboDroppedWidth.h"
#include "library/IniKeyAccess.h"
#include "model/StdPredicates.h"
#include "settings/CEGlobalSetting.h"
#include "settings/COutWeaData.h"
#include "settings/CStdSubPath.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/Cp936.h"
#include "base/FileIO.h"

#include <utility>

std::string g_sCalcTargetNames[3] = {"空调系统节能率", "围护结构节能率", "能效标识节能率"};

namespace {

// Characters a line buffer of 2047 wide characters takes besides its terminating zero.
constexpr std::size_t kPieceChars = 2046;

std::string Root() { return g_sAppRoot; }

// The pieces of one line (line feed included) as a reader with the fixed buffer takes them.
void AppendPieces(std::string_view line, std::vector<std::string>& pieces) {
  std::size_t start = 0, chars = 0, i = 0;
  while (i < line.size()) {
    const unsigned char c = static_cast<unsigned char>(line[i]);
    const std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    i += len;
    if (++chars == kPieceChars) {
      pieces.emplace_back(line.substr(start, i - start));
      start = i;
      chars = 0;
    }
  }
  if (start < line.size())
    pieces.emplace_back(line.substr(start));
}

std::string StdPath(const std::string& name, bool label) {
  std::string path = ResolvePath(Root() + (label ? "SYS\\STE\\" : "SYS\\STD\\") + name);
  if (!FileExists(path)) {
    CareStdSubPath(path, name, label ? 1 : 0, nullptr);
    path = ResolvePath(path);
  }
  return path;
}

// The weather-data condition of a standard line: a standard with a weather data file of its own is
// offered only for a city that file lists.
bool WeatherDataKnowsCity(const std::string& stdName, const CStdListPage& page, const std::string& cityPart) {
  CVesStdSetting temp;
  const std::string label = page.SteComboText();
  if (!LoadStdSetting(temp, &page, &stdName, &label))
    return true;
  const std::string weaFile = temp.GetWeaLibFile();
  if (weaFile.empty())
    return true;
  std::string saved = std::exchange(g_sStdNameForSubPath, stdName);
  COutWeaData data(weaFile.c_str());
  const bool known = data.FindWeaDataByCityName(cityPart) != nullptr;
  g_sStdNameForSubPath = std::move(saved);
  return known;
}

std::string ListFile(const CStdListPage& page, bool label) {
  return ResolvePath(Root() + (label ? "SYS\\STE\\" : "SYS\\STD\\") +
                     (page.IsPublicBuilding() ? "公建标准.lst" : "居建标准.lst"));
}

} // namespace

std::string CStdListPage::SteComboText() const { return const_cast<CStdListPage*>(this)->SteCombo().GetText(); }

int CStdListPage::CalcTargetCode() const {
  const TWorkSet* ws = GetCurWorkSet();
  return ws ? ws->m_dornOptions.GetCalGoal() : CDornCalcOpt::LabelGoal;
}

bool ReadStdListLines(const std::string& path, bool weather, std::vector<std::string>& lines) {
  lines.clear();
  std::string bytes;
  if (!FileExists(path) || !ReadFileBytes(path, bytes))
    return false;
  const std::string text = Utf8FromCp936(bytes);
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    end = end == std::string::npos ? text.size() : end + 1;
    AppendPieces(std::string_view(text).substr(start, end - start), pieces);
    start = end;
  }
  for (std::string& piece : pieces) {
    if (weather)
      if (const std::size_t semi = piece.find(';'); semi != std::string::npos)
        piece.erase(semi);
    if (!piece.empty() && piece.back() == '\n')
      piece.pop_back();
    if (!piece.empty() && piece.back() == '\r') // a text-mode read takes CR LF as one line feed
      piece.pop_back();
    if (!piece.empty())
      lines.push_back(std::move(piece));
  }
  return true;
}

bool LoadStdSetting(CVesStdSetting& target, const CStdListPage* page, const std::string* design, const std::string* label) {
  const std::string designName = design ? *design : page ? const_cast<CStdListPage*>(page)->StdCombo().GetText() : "";
  if (!target.LoadFromFile(StdPath(designName, false)))
    return false;
  const std::string labelName = label ? *label : page ? page->SteComboText() : "";
  if (veskSet.IsTARN() && !labelName.empty())
    return target.LoadFromFileNoReset(StdPath(labelName, true));
  return true;
}

void FillStdList(CStdListPage& page) {
  CComboBox& combo = page.StdCombo();
  const std::string city = page.GetCity();
  std::vector<std::string> lines;
  if (!city.empty() && ReadStdListLines(ListFile(page, false), false, lines)) {
    combo.ResetContent();
    page.m_arrStdName.clear();
    page.m_arrStdDesc.clear();
    const TWorkSet* ws = GetCurWorkSet();
    // The target as chosen on the page now, not as stored: a saving-rate target offers only the
    // standards without a region.
    const int goal = page.CalcTargetCode();
    const bool exclusion = veskSet.IsTARN() && (goal == 1 || goal == 2);
    const SSplitCity parts = SplitCity(city);
    const bool bothParts = !parts.province.empty() && !parts.city.empty();
    const std::string current = ws ? ws->GetStdName() : std::string();
    int remembered = -1;
    for (const std::string& line : lines) {
      if (line[0] == ';')
        continue;
      const std::vector<std::string> f = SplitListFields(line, ',');
      if (f.empty() || f[0].empty())
        continue;
      const std::string restriction = f.size() > 1 ? f[1] : std::string();
      bool accepted = true;
      if (!IsRegionRestriction(restriction)) {
        if (bothParts)
          accepted = WeatherDataKnowsCity(f[0], page, parts.city);
      } else {
        accepted = PassRegionTest(restriction, city);
        if (accepted && bothParts && SplitListFields(restriction, '-')[0] == parts.province)
          accepted = WeatherDataKnowsCity(f[0], page, parts.city);
        if (exclusion)
          accepted = false;
      }
      if (!accepted)
        continue;
      if (!FileExists(StdPath(f[0], false)))
        continue;
      const int index = combo.AddString(f[0]);
      CVesStdSetting temp;
      const std::string label = page.SteComboText();
      if (LoadStdSetting(temp, &page, &f[0], &label)) {
        page.m_arrStdName.push_back(f[0]);
        page.m_arrStdDesc.push_back(temp.GetStdDesc());
      }
      if (f[0] == current)
        remembered = index;
    }
    combo.SetCurSel(remembered);
  }
  SetMaxDroppedWidth(&combo);
}

void FillSteList(CStdListPage& page) {
  CComboBox& combo = page.SteCombo();
  if (!veskSet.IsTARN()) {
    if (CWnd* label = page.SteLabel())
      label->ShowWindow(SW_HIDE);
    combo.ShowWindow(SW_HIDE);
    return;
  }
  const std::string city = page.GetCity();
  std::vector<std::string> lines;
  if (!city.empty() && ReadStdListLines(ListFile(page, true), false, lines)) {
    combo.ResetContent();
    page.m_arrSteName.clear();
    page.m_arrSteDesc.clear();
    const TWorkSet* ws = GetCurWorkSet();
    const std::string current = ws ? ws->GetSteName() : std::string();
    const std::string design = page.StdCombo().GetText();
    int remembered = -1;
    for (const std::string& line : lines) {
      if (line[0] == ';')
        continue;
      const std::vector<std::string> f = SplitListFields(line, ',');
      if (f.empty() || f[0].empty())
        continue;
      if (f.size() > 1 && !PassRegionTest(f[1], city))
        continue;
      if (!FileExists(StdPath(f[0], true)))
        continue;
      const int index = combo.AddString(f[0]);
      CVesStdSetting temp;
      if (LoadStdSetting(temp, &page, &design, &f[0])) {
        page.m_arrSteName.push_back(f[0]);
        page.m_arrSteDesc.push_back(temp.GetStdDesc());
      }
      if (f[0] == current)
        remembered = index;
    }
    combo.SetCurSel(remembered);
  }
  SetMaxDroppedWidth(&combo);
}

void FillWeaList(CStdListPage& page) {
  CComboBox& combo = page.WeaCombo();
  const std::string city = page.GetCity();
  const std::string folder = Root() + "doe2.1e\\weather.pack\\";
  std::vector<std::string> lines;
  if (!city.empty() && ReadStdListLines(ResolvePath(folder + "wea.lst"), true, lines)) {
    combo.ResetContent();
    page.m_arrWeaName.clear();
    page.m_arrWeaFile.clear();
    int remembered = -1;
    for (const std::string& line : lines) {
      const std::vector<std::string> f = SplitListFields(line, ',');
      if (f.size() < 2)
        continue;
      if (f.size() > 2 && !PassRegionTest(f[2], city))
        continue;
      if (!FileExists(ResolvePath(folder + f[1])))
        continue;
      const int index = combo.AddString(f[0]);
      page.m_arrWeaName.push_back(f[0]);
      page.m_arrWeaFile.push_back(f[1]);
      if (f[1] == page.m_sWeaFile)
        remembered = index;
    }
    combo.SetCurSel(remembered);
    if (remembered < 0 && page.m_arrWeaFile.size() == 1) {
      page.m_sWeaFile = page.m_arrWeaFile[0];
      combo.SetCurSel(0);
    }
  }
  SetMaxDroppedWidth(&combo);
}

void FillStructList(CStdListPage& page) {
  CReadFileInfo reader(ResolvePath(Root() + "sys\\结构类型.txt"), 3);
  if (reader.HasErrorInfo()) {
    for (const std::string& error : reader.GetErrorInfo())
      adsout << "\n" << error;
    adsout << "\n";
  }
  for (std::string type : reader.GetInfo()) {
    while (!type.empty() && (type.back() == ' ' || type.back() == '\t' || type.back() == '\r'))
      type.pop_back();
    if (!type.empty())
      page.StructCombo().AddString(type);
  }
}

int CalcTargetToCode(int entry) {
  switch (entry) {
  case 0:
    return 1;
  case 1:
    return 2;
  default:
    return 0;
  }
}

int CodeToCalcTarget(int code) {
  switch (code) {
  case 1:
    return 0;
  case 2:
    return 1;
  case 3:
    return -1;
  default:
    return 2;
  }
}

void RenameCalcTargets() {
  if (!veskSet.IsTARN())
    return;
  const std::string ini = ResolvePath(Root() + "sys\\dorn.ini");
  if (!FileExists(ini))
    return;
  for (std::string& name : g_sCalcTargetNames) {
    std::string value;
    if (ReadFromIni(ini.c_str(), "计算目标", name.c_str(), value) && !value.empty())
      name = value;
  }
}
