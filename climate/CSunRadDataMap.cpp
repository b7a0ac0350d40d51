// CSunRadDataMap.cpp - measured summer solar radiation by city.
#include "CSunRadDataMap.h"

#include "CQxcs.h"
#include "CSunRadDataCityName.h"

#include "draftkernel/XIniAccess.h"

#include "base/AppPaths.h"
#include "base/FileIO.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "base/Text.h"

#include <optional>
#include <vector>

namespace {

const char* const kFile = "CitySunRad.ini";
const char* const kListSection = "列表";
const char* const kListKey = "城市列表";
// The four rows of a city: their keys and the orientation codes they are stored under.
const char* const kRowKeys[CSunRadData::kRows] = {"S", "W", "N", "H"};
const int kRowCodes[CSunRadData::kRows] = {1, 2, 3, 4};

CSunRadDataMap g_radMap;

std::vector<std::string> SplitItems(const std::string& text) {
  return text.empty() ? std::vector<std::string>() : Split(text, ",");
}

std::string RowLine(const CSunRadData& d, int code) {
  std::string line;
  for (int h = 6; h <= 18; ++h) {
    if (h > 6)
      line += ',';
    line += StrFormat("%4.0f", d.GetValue(code, h));
  }
  const double avg = d.GetDayAverage(code);
  line += StrFormat(",%4d,%5.0f,%6.0f,%6.1f", d.GetMaxHour(code), d.GetMaxValue(code), avg * 24.0, avg);
  return line;
}

} // namespace

CSunRadDataMap& g_qel_mapRad = g_radMap;

CSunRadDataMap& GetRadMap() {
  if (!g_qel_mapRad.HasLoaded())
    g_qel_mapRad.LoadFormIni();
  return g_qel_mapRad;
}

CSunRadDataMap::CSunRadDataMap(const CSunRadDataMap& other) { *this = other; }

CSunRadDataMap& CSunRadDataMap::operator=(const CSunRadDataMap& other) {
  if (this == &other)
    return *this;
  m_map.clear();
  for (const auto& [name, data] : other.m_map)
    m_map.emplace(name, std::make_unique<CSunRadData>(*data));
  m_iLoaded = other.m_iLoaded;
  m_sReported = other.m_sReported;
  return *this;
}

void CSunRadDataMap::Unload() {
  m_map.clear();
  m_iLoaded = 0;
}

CSunRadData& CSunRadDataMap::Entry(const std::string& city) {
  std::unique_ptr<CSunRadData>& slot = m_map[city];
  if (!slot)
    slot = std::make_unique<CSunRadData>();
  return *slot;
}

void CSunRadDataMap::Fail(const std::string& error) {
  // A half-read map would read the missing cities as zero radiation: drop it all.
  Unload();
  if (error != m_sReported)
    ShowClimateMessage(error);
  m_sReported = error;
}

int CSunRadDataMap::LoadFormIni() {
  Unload();
  const std::string path = g_sAppRoot + "sys\\" + kFile;
  XIniAccess ini(path);
  if (!ini.IsFileValid())
    return 0;
  if (ini.GetSection(kListSection) != XIniAccess::kFound || !ini.SetCurrent(kListKey)) {
    Fail(StrFormat("文件\"%s\"没有[%s]段的\"%s\"键, 未加载城市太阳辐射数据", path, kListSection, kListKey));
    return 0;
  }
  std::vector<std::string> names;
  for (const std::string& item : SplitItems(ini.SetCurrent(kListKey)->GetValue()))
    if (std::string name = Trim(item); !name.empty())
      names.push_back(name);
  for (const std::string& name : names) {
    CSunRadData& data = Entry(name);
    if (ini.GetSection(name) != XIniAccess::kFound) {
      Fail(StrFormat("文件\"%s\"没有城市\"%s\"的数据段, 未加载城市太阳辐射数据", path, name));
      return 0;
    }
    for (int r = 0; r < CSunRadData::kRows; ++r) {
      const XIniDesc* row = ini.SetCurrent(kRowKeys[r]);
      if (!row) {
        Fail(StrFormat("文件\"%s\"城市\"%s\"没有\"%s\"行, 未加载城市太阳辐射数据", path, name, kRowKeys[r]));
        return 0;
      }
      const std::vector<std::string> items = SplitItems(row->GetValue());
      for (int i = 0; i < CSunRadData::kHours && i < static_cast<int>(items.size()); ++i) {
        // Each hour's figure read whole: a damaged one drops the map, named, as a missing row does.
        const std::string& item = items[static_cast<size_t>(i)];
        std::string refusal;
        const std::optional<double> v =
            ReadFieldNumber(StrFormat("城市\"%s\"\"%s\"行第%d项", name, kRowKeys[r], i + 1), Trim(item), &refusal);
        if (!v) {
          Fail(StrFormat("文件\"%s\"%s, 未加载城市太阳辐射数据", path, refusal));
          return 0;
        }
        data.SetValue(kRowCodes[r], 6 + i, *v);
      }
    }
  }
  m_iLoaded = 1;
  m_sReported.clear();
  return 1;
}

bool CSunRadDataMap::OutputToIni(const std::string& name) const {
  std::string path;
  std::string bytes;
  bool ok = ResolveInside(g_sAppRoot + "sys", name, path);
  if (ok) {
    std::string text = StrFormat("[%s]\n%s=", kListSection, kListKey);
    bool first = true;
    for (const auto& entry : m_map) {
      if (!first)
        text += ',';
      text += entry.first;
      first = false;
    }
    text += '\n';
    for (const auto& [city, data] : m_map) {
      text += "[" + city + "]\n";
      for (int r = 0; r < CSunRadData::kRows; ++r)
        text += std::string(kRowKeys[r]) + "=" + RowLine(*data, kRowCodes[r]) + "\n";
    }
    ok = Cp936FromUtf8(text, bytes) && WriteFileAtomic(path, bytes);
  }
  if (!ok)
    ShowClimateMessage("无法打开输出文件");
  return ok;
}

void CSunRadDataMap::GetDataCity2(const std::string& province, std::string& city) const {
  if (HasData(city))
    return;
  CQxcs& lib = GetWeaLib();
  const std::string capital = lib.GetProvCap(province);
  if (!capital.empty() && HasData(capital)) {
    city = capital;
    return;
  }
  const CQxcsItem* record = lib.GetItem(province + "-" + city);
  if (!record || m_map.empty())
    return;
  const double latitude = record->m_dValue[CQxcsItem::V3];
  const std::string* best = nullptr;
  double bestDistance = 0.0;
  for (const auto& entry : m_map) {
    const CQxcsItem* other = lib.GetItem(entry.first);
    if (!other)
      continue;
    const double d = other->m_dValue[CQxcsItem::V3] - latitude;
    if (!best || d * d < bestDistance) { // the first in map order wins ties
      best = &entry.first;
      bestDistance = d * d;
    }
  }
  if (best)
    city = *best;
}

void CSunRadDataMap::GetDataCity(const std::string& province, std::string& city) const {
  if (g_pSunRadCity && g_pSunRadCity->IsCityNameValid()) {
    std::string name = g_pSunRadCity->CityName();
    if (!name.empty())
      city = name;
  }
  GetDataCity2(province, city);
}

CSunRadData* CSunRadDataMap::GetData(const std::string& province, const std::string& city) const {
  std::string name;
  if (g_pSunRadCity && g_pSunRadCity->IsCityNameValid())
    name = g_pSunRadCity->CityName();
  if (name.empty())
    name = city;
  return GetData2(province, name);
}

CSunRadData* CSunRadDataMap::GetData2(const std::string& province, const std::string& name) const {
  std::string d = name;
  if (!HasData(name))
    GetDataCity(province, d);
  if (g_pSunRadCity && g_pSunRadCity->CityName() != d) {
    g_pSunRadCity->SetCityName(d);
    g_pSunRadCity->SetCityNameValid(true);
  }
  auto it = m_map.find(d);
  return it == m_map.end() ? nullptr : it->second.get();
}
