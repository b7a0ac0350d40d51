// CVesStdSettingPaths.cpp - the standard's lookups that combine it with the project: DOE-2 weather
// files and the school vacation periods.
#include "settings/CVesStdSetting.h"

#include "settings/SettingsContext.h"

#include "CQxcsItem.h"
#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/NumberText.h"
#include "base/Text.h"
#include "draftkernel/XIniAccess.h"

#include <optional>

std::string CVesStdSetting::GetDOE2WeaLib() {
  SCurWorkSetInfo info;
  GetCurWorkSetInfo(info);
  if (!info.sWeaName.empty())
    return "doe2.1e\\weather.pack\\" + info.sWeaName;
  return "sys\\doe2.wea";
}

namespace {

// The weather file name the pack's list gives for the city number, empty when none. Lines are
// "number,name" with ";" starting a comment.
std::string FindInPackList(const std::string& weaName, int cityNo) {
  std::string stem = weaName;
  size_t dot = stem.rfind('.');
  if (dot != std::string::npos && dot > 0)
    stem.resize(dot);
  std::string path;
  if (!ResolveInside(g_sAppRoot + "doe2.1e\\weather.pack\\", stem + ".lst", path))
    return {};
  std::string bytes;
  if (!ReadFileBytes(path, bytes))
    return {};
  int lineNo = 0;
  for (std::string line : Split(Utf8FromCp936(bytes), "\n")) {
    ++lineNo;
    size_t semi = line.find(';');
    if (semi != std::string::npos)
      line.resize(semi);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
      line.pop_back();
    std::vector<std::string> pieces = Split(line, ",");
    if (pieces.size() < 2)
      continue;
    // The number is read whole: a line whose number is not one names no city (and is named).
    std::string refusal;
    const std::optional<int> number = ReadFieldInt("城市编号", pieces[0], &refusal);
    if (!number)
      adsout << "\n 文件\"" << stem << ".lst\"第" << lineNo << "行：" << refusal << "，该行未取。";
    else if (*number == cityNo)
      return Trim(pieces[1]);
  }
  return {};
}

} // namespace

std::string CVesStdSetting::GetDOE2WeaBinFile() {
  SCurWorkSetInfo info;
  GetCurWorkSetInfo(info);
  if (!info.pCity)
    return {};
  if (!info.sWeaName.empty()) {
    std::string name = FindInPackList(info.sWeaName, info.pCity->m_iNo);
    if (!name.empty())
      return name + ".bin";
  }
  std::string name;
  if (info.pCity->GetDoe2FileName(0, name, true))
    return name;
  return {};
}

ACPeriodSetting CVesStdSetting::GetVacationPeriodFromIni() {
  int v[8] = {1, 19, 2, 16, 7, 12, 8, 31};
  std::string path;
  if (FindFile("vesk.ini", &path)) {
    XIniAccess ini(path);
    if (ini.IsFileValid() && ini.GetSection("寒暑假日期") == XIniAccess::kFound) {
      static const char* const kKeys[8] = {"寒假开始月", "寒假开始日", "寒假结束月", "寒假结束日",
                                           "暑假开始月", "暑假开始日", "暑假结束月", "暑假结束日"};
      for (int i = 0; i < 8; ++i)
        if (const XIniDesc* entry = ini.SetCurrent(kKeys[i])) // one not whole: named, the default kept
          v[i] = entry->ReadSettingInt("vesk.ini").value_or(v[i]);
    }
  }
  return ACPeriodSetting(ACPeriod(ACDate(v[0], v[1]), ACDate(v[2], v[3])),
                         ACPeriod(ACDate(v[4], v[5]), ACDate(v[6], v[7])));
}
