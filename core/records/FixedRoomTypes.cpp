// FixedRoomTypes.cpp - loading and reloading the fixed room types.
#include "records/FixedRoomTypes.h"

#include "base/AdsOut.h"
#include "base/SaidOnce.h"
#include "base/AppPaths.h"
#include "base/Text.h"
#include "draftkernel/XIniAccess.h"
#include "draftkernel/XStringList.h"
#include "library/RoomUsageMap.h"
#include "library/XSpaceLib.h"
#include "records/RecordsContext.h"
#include "settings/CVesStdSetting.h"
#include "settings/SettingsContext.h"

#include <memory>
#include <vector>

CRoomTypeList g_FixedTypes(1);

void SayNotFound(const std::string& name) {
  SayOnce(name.empty() ? std::string("\n有房间没有指定房间类型。") : "\n没有找到房间类型：" + name);
}

namespace {
// A room type file that was found and refused, followed by the file and what is wrong.
constexpr const char* kDamaged = "\n房间类型文件有误，未读入：";

// Climate-zone variants: each added type is a full copy of its base under a new name.
struct SVariants {
  const char* base;
  std::vector<const char*> added;
};
const SVariants kVariants[] = {
    {"夏热冬暖标准房间", {"夏热冬暖餐厅", "夏热冬暖过厅"}},
    {"夏热冬冷标准房间", {"夏热冬冷餐厅", "夏热冬冷过厅"}},
    {"严寒标准房间", {"严寒餐厅", "严寒过厅"}},
    {"寒冷标准房间", {"寒冷餐厅", "寒冷过厅"}},
    {"夏热冬暖楼梯间", {"夏热冬暖走廊"}},
    {"夏热冬冷楼梯间", {"夏热冬冷走廊"}},
    {"严寒楼梯间", {"严寒走廊"}},
    {"寒冷楼梯间", {"寒冷走廊"}},
};
// Whether the variants were added counts as this many, whatever bases were found.
constexpr int kVariantCount = 12;

// The names of the space library's residential room types, walked from its last item to its first,
// then the public room types of the usage map.
std::vector<std::string> CandidateNames() {
  std::vector<std::string> names;
  XSpaceLib lib(CPrRoomType::GetSpaceLibFile(), XASLibMan::kOpenRead);
  if (!lib.fail()) {
    std::vector<std::string> all;
    lib.GetAll(all);
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
      // A damaged file stays a candidate: loading it names the damage.
      CPrRoomType probe;
      std::string error;
      const bool read = probe.LoadFromSpLib(it->c_str(), &error);
      if ((read && !probe.IsPublicBldgType()) || !error.empty())
        names.push_back(*it);
    }
  }
  LoadUsageMap();
  XStringList publicTypes;
  GetPublicRoomTypes(publicTypes);
  for (const auto& name : publicTypes)
    names.emplace_back(name);
  return names;
}

int AddVariants() {
  if (g_FixedTypes.GetFixedRoomType("夏热冬暖餐厅"))
    return 0;
  for (const SVariants& row : kVariants) {
    const CPrRoomType* base = g_FixedTypes.GetFixedRoomType(row.base);
    if (!base)
      continue;
    for (const char* name : row.added) {
      auto copy = std::make_unique<CPrRoomType>(*base);
      copy->Name = name;
      if (g_FixedTypes.Append(copy.get()))
        copy.release();
    }
  }
  return kVariantCount;
}

// The applied standard's extra room types ("SpcTpInfo.ini", section "添加类型", entries "类型").
int AddStandardTypes() {
  const std::string spaceDir = CVesStdSetting::g_stdSet.GetRoomFuncDir();
  if (spaceDir.empty())
    return 0;
  std::string folder;
  if (!ResolveInside(g_sAppRoot + "sys/std/spl/", spaceDir, folder))
    return 0;
  folder += '/';
  XIniAccess ini(folder + "SpcTpInfo.ini");
  if (!ini.IsFileValid() || ini.GetSection("添加类型") != XIniAccess::kFound)
    return 0;
  std::string joined;
  for (int i = 0; i < ini.GetDescCount(); ++i) {
    const XIniDesc* d = ini.GetDesc(i);
    if (d->GetKey() != "类型")
      continue;
    std::string value = d->GetValue();
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    joined += value;
  }
  joined = Trim(joined);
  ReplaceAll(joined, "，", ",");
  int count = 0;
  for (const std::string& piece : Split(joined, ",")) {
    const std::string name = Trim(piece);
    std::string path;
    if (name.empty() || !ResolveInside(folder, name + ".sp", path) || !FileExists(path) ||
        g_FixedTypes.GetFixedRoomType(name.c_str()))
      continue;
    auto rt = std::make_unique<CPrRoomType>();
    std::string error;
    if (!rt->LoadFromSp(path, &error)) {
      if (!error.empty())
        adsout << kDamaged << error;
      continue;
    }
    rt->Name = name;
    g_FixedTypes.MoveTo(0);
    if (g_FixedTypes.Insert(rt.get())) {
      rt.release();
      ++count;
    }
  }
  return count;
}
} // namespace

int LoadFixedTypes() {
  g_FixedTypes.Reset();
  const std::vector<std::string> names = CandidateNames();
  int count = 0;
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    // A fresh record for every name: a record that read one file holds its values, and the next
    // file need not name them all.
    auto rt = std::make_unique<CPrRoomType>();
    std::string error;
    if (!rt->LoadFromSpLib(it->c_str(), &error)) {
      if (error.empty())
        SayNotFound(*it);
      else
        adsout << kDamaged << error;
      continue;
    }
    g_FixedTypes.MoveTo(0);
    if (g_FixedTypes.Insert(rt.get())) {
      rt.release();
      ++count;
    }
  }
  return count + AddVariants() + AddStandardTypes();
}

void ReLoadFixedTypes() {
  for (int i = 0; i < g_FixedTypes.Length(); ++i) {
    CPrRoomType* rt = g_FixedTypes.At(i);
    const std::string name = rt->Name;
    std::string error;
    if (!rt->LoadFromSpLib(name.c_str(), &error) && !error.empty())
      adsout << kDamaged << error;
  }
}

int SetFixedRoomTypeFreshAir() {
  const CVesStdSetting& standard = CVesStdSetting::g_stdSet;
  if (!GetCurWorkSetPtr() || standard.GetPerfRuleFile().empty() || standard.IsPublicBldg())
    return 0;
  IRecordsContext* context = g_RecordsContext.Get("the reference building's air change");
  if (!context || context->IsRuleCurrent())
    return 0;
  // Air changes per hour of the reference building; a standard without one is taken at 1.0.
  const double airChange = context->PerfRuleRefAirChange().value_or(1.0);
  for (int i = 0; i < g_FixedTypes.Length(); ++i) {
    CPrRoomType* rt = g_FixedTypes.At(i);
    if (rt->IsPublicBldgType())
      continue;
    rt->FAFUnit = CPrRoomType::UT_AIR_CHANGE;
    rt->FreshAirFlow = airChange;
  }
  return 1;
}

void ResetFixedTypes() { g_FixedTypes.Reset(); }
