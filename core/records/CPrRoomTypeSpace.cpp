// CPrRoomTypeSpace.cpp - reading a room type from its space file (".sp", code page 936 ini form)
// and finding that file: project folder, label standard, standard, then the space library.
#include "records/CPrRoomType.h"

#include "base/AppPaths.h"
#include "base/FileIO.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "base/Text.h"
#include "draftkernel/XIniAccess.h"
#include "library/XSpaceLib.h"
#include "records/RoomTypeNumber.h"
#include "records/ScheduleHours.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include <cstdio>

namespace {
constexpr const char* kYes = "是";
constexpr const char* kNo = "否";
} // namespace

std::string CPrRoomType::GetSpaceLibFile() { return g_sAppRoot + "sys/SpaceLib.spb"; }

namespace {
// The file `file` inside `folder` when it exists there.
bool ExistingInside(const std::string& folder, const std::string& file, std::string& path) {
  return !folder.empty() && ResolveInside(folder, file, path) && FileExists(path);
}

// Takes the library item `name` out of the space library into a new temporary file of a unique
// name; empty when the library does not open, holds no such item or the item cannot be written.
std::string ExtractFromSpaceLib(const std::string& name) {
  XSpaceLib lib(CPrRoomType::GetSpaceLibFile(), XASLibMan::kOpenRead);
  if (lib.fail())
    return {};
  const int index = lib.FindIndex(name);
  if (index < 0)
    return {};
  std::string tmp = MakeTempFile("space-", ".sp");
  if (tmp.empty())
    return {};
  if (!lib.Copy(index, tmp)) {
    std::remove(tmp.c_str());
    return {};
  }
  return tmp;
}
} // namespace

bool CPrRoomType::LoadFromSpLib(const char* name, std::string* error) {
  // The name becomes part of file names: one that could leave its folder is refused.
  if (!name || !XASLibMan::IsSafeItemName(name))
    return false;
  const std::string file = std::string(name) + ".sp";
  std::string path;
  const TWorkSet* workSet = GetCurWorkSetPtr();
  bool found = workSet && ExistingInside(workSet->GetFilePath(), "spl/" + file, path);
  const std::string spaceDir = CVesStdSetting::g_stdSet.GetRoomFuncDir();
  if (!found && !spaceDir.empty()) {
    if (veskSet.IsTARN())
      found = ExistingInside(ResolvePath("sys/ste/spl/" + spaceDir) + "/", file, path);
    if (!found)
      found = ExistingInside(ResolvePath("sys/std/spl/" + spaceDir) + "/", file, path);
  }
  std::string tmp;
  if (!found) {
    tmp = ExtractFromSpaceLib(name);
    if (tmp.empty())
      return false;
    path = tmp;
  }
  std::string why;
  const bool read = LoadFromSp(path, &why);
  Name = name;
  if (!tmp.empty()) {
    std::remove(tmp.c_str());
    // The library's item is named, not the temporary file it was taken to.
    if (why.rfind(tmp, 0) == 0)
      why = GetSpaceLibFile() + " 中的 " + file + why.substr(tmp.size());
  }
  if (!read && error)
    *error = why;
  return read;
}

bool CPrRoomType::LoadFromSp(const std::string& path, std::string* error) {
  IsCustom = 0;
  LightType = 1;
  SetOtherInf();
  // The fields the energy runs need stay empty until the file gives them.
  m_emptyFields = kFieldWinterTemp | kFieldSummerTemp | kFieldLight | kFieldEquip | kFieldPersonSch |
                  kFieldLightSch | kFieldEquipSch | kFieldCoolTempSch | kFieldHeatTempSch;
  XIniAccess ini(path);
  if (!ini.IsFileValid())
    return false;

  // Read into a copy: a damaged value refuses the file and nothing of it is kept.
  CPrRoomType rt(*this);
  std::string damage;
  // A number of the section's entry `d`: true with `given` set when the value is one number of its
  // range; true with `given` clear for an empty value (no value: the field keeps what it has, a
  // field the runs need stays empty); false, with the reason kept, for anything else.
  auto number = [&](const XIniDesc* d, const char* section, RoomTypeRange range, double& out, bool& given) {
    const std::string value = Trim(d->GetValue());
    given = false;
    if (value.empty())
      return true;
    double v = 0.0;
    const std::string why = CheckRoomTypeNumber(value, range, v);
    if (!why.empty()) {
      damage = StrFormat("%s [%s] %s“%s”%s", path, section, d->GetKey(), value, why);
      return false;
    }
    out = v;
    given = true;
    return true;
  };

  // Keys are compared exactly, entries walked in file order.
  if (ini.GetSection("基本概况") == XIniAccess::kFound) {
    for (int i = 0; i < ini.GetDescCount(); ++i) {
      const XIniDesc* d = ini.GetDesc(i);
      if (d->GetKey() == "建筑类型")
        rt.BldgType = Trim(d->GetValue()); // stored unchanged: a fixed type takes no preset
    }
  }
  bool ok = true;
  if (ini.GetSection("能耗分析") == XIniAccess::kFound) {
    constexpr const char* kSection = "能耗分析";
    for (int i = 0; ok && i < ini.GetDescCount(); ++i) {
      const XIniDesc* d = ini.GetDesc(i);
      const std::string& key = d->GetKey();
      const std::string value = Trim(d->GetValue());
      double v = 0.0;
      bool given = false;
      // A value of the key into `field`, clearing `mark` when given.
      auto take = [&](RoomTypeRange range, double& field, unsigned mark = 0) {
        ok = number(d, kSection, range, v, given);
        if (given) {
          field = v;
          rt.m_emptyFields &= ~mark;
        }
        return given;
      };
      if (key == "是否空调") {
        rt.eZoneType = value == kYes ? 0 : value == kNo ? 1 : 2;
      } else if (key == "冬季温度") {
        take(RoomTypeRange::kTemperature, rt.WinterT, kFieldWinterTemp);
      } else if (key == "夏季温度") {
        take(RoomTypeRange::kTemperature, rt.SummerT, kFieldSummerTemp);
      } else if (key == "冬季湿度") {
        take(RoomTypeRange::kPercent, rt.WinterFa);
      } else if (key == "夏季湿度") {
        take(RoomTypeRange::kPercent, rt.SummerFa);
      } else if (key == "新风量") { // m³/h per person
        if (take(RoomTypeRange::kNotNegative, rt.FreshAirFlow))
          rt.FAFUnit = UT_PER_PERSON;
      } else if (key == "换气次数") { // fresh air as air changes per hour
        if (take(RoomTypeRange::kNotNegative, rt.FreshAirFlow))
          rt.FAFUnit = UT_AIR_CHANGE;
      } else if (key == "人员密度") { // m² per person
        if (take(RoomTypeRange::kNotNegative, rt.People))
          rt.PersonUnit = UT_PER_PERSON;
      } else if (key == "照明得热") { // W/m²
        if (take(RoomTypeRange::kNotNegative, rt.Light, kFieldLight))
          rt.LightUnit = UT_PER_AREA;
      } else if (key == "设备得热") { // W/m²
        if (take(RoomTypeRange::kNotNegative, rt.Equip, kFieldEquip))
          rt.EquipUnit = UT_PER_AREA;
      } else if (key == "人员显热") { // W per person
        take(RoomTypeRange::kNotNegative, rt.dPerSensHG);
      } else if (key == "人员潜热") { // W per person
        take(RoomTypeRange::kNotNegative, rt.dPerLatHG);
      } else if (key == "使用人员总热") {
        double flag = rt.bDoe2UseToltalHG;
        if (take(RoomTypeRange::kInteger, flag))
          rt.bDoe2UseToltalHG = static_cast<int>(flag);
      } else if (key == "休息日") {
        rt.sRestDay = value;
      } else if (key == "空调作息") {
        rt.sACSch = value;
      } else if (key == "人员作息") {
        rt.sPersonSch = value;
        ScheduleHours(rt.sPersonSch, rt.PersonST, rt.PersonET);
        rt.m_emptyFields &= ~kFieldPersonSch;
      } else if (key == "照明作息") {
        rt.sLightSch = value;
        ScheduleHours(rt.sLightSch, rt.iLightStartTime, rt.iLightEndTime);
        rt.m_emptyFields &= ~kFieldLightSch;
      } else if (key == "设备作息") {
        rt.sEquipSch = value;
        ScheduleHours(rt.sEquipSch, rt.EquipST, rt.EquipET);
        rt.m_emptyFields &= ~kFieldEquipSch;
      } else if (key == "工作最高温度") {
        rt.sWorkHighTSch = value;
        rt.m_emptyFields &= ~kFieldCoolTempSch;
      } else if (key == "工作最低温度") {
        rt.sWorkLowTSch = value;
        rt.m_emptyFields &= ~kFieldHeatTempSch;
      } else if (key == "休息最高温度") {
        rt.sRestHighTSch = value;
      } else if (key == "休息最低温度") {
        rt.sRestLowTSch = value;
      }
    }
    rt.Cooling = rt.Heating = rt.eZoneType == 0 ? 1 : 0;
  }
  if (ok && ini.GetSection("设计负荷") == XIniAccess::kFound) {
    constexpr const char* kSection = "设计负荷";
    for (int i = 0; ok && i < ini.GetDescCount(); ++i) {
      const XIniDesc* d = ini.GetDesc(i);
      const std::string& key = d->GetKey();
      const std::string value = Trim(d->GetValue());
      double v = 0.0;
      bool given = false;
      if (key == "群集系数") {
        ok = number(d, kSection, RoomTypeRange::kNotNegative, v, given);
        if (given)
          rt.MassCo = v;
      } else if (key == "劳动强度") {
        ok = number(d, kSection, RoomTypeRange::kInteger, v, given);
        if (given)
          rt.LabLev = static_cast<int>(v);
      } else if (key == "是否空调") {
        rt.Cooling = value == kYes ? 1 : 0;
      } else if (key == "是否采暖") {
        rt.Heating = value == kYes ? 1 : 0;
      }
    }
  }
  if (!ok) {
    if (error)
      *error = damage;
    return false;
  }
  *this = rt;
  return true;
}
