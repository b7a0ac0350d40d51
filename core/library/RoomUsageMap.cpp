// RoomUsageMap.cpp - the room usage map "SYS\RoomType.dbf".
#include "library/RoomUsageMap.h"

#include "base/AppPaths.h"
#include "draftkernel/CodeBase.h"
#include "draftkernel/XDbfTable.h"
#include "draftkernel/XStringList.h"
#include "settings/SettingsContext.h"

#include <chrono>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

constexpr const char* kResidential = "居住建筑";
constexpr const char* kCancelled = "x";
constexpr int kResidentialProject = 1;

struct UsageRecord {
  std::string spaceType;  // "type_name"
  int buildingType = -1;  // index into the building type names
  std::string oldUsage;   // "rk_type"
  std::string showName;   // "show_name"
};

struct UsageMap {
  std::vector<UsageRecord> records;
  std::vector<std::string> buildingTypes;
};

UsageMap& Map() {
  static UsageMap map;
  return map;
}

// A table found missing is not looked for again while its folder stays as it was: rooms ask for
// their usage one by one, and each look-up of a missing file reads the whole folder. Within one
// command (StableInstallEpoch, AppPaths.h) it is looked for once.
struct MissingTable {
  bool set = false;
  std::string root;
  std::filesystem::file_time_type folderStamp;
  unsigned long epoch = 0; // the command that looked last (0: none)
};

MissingTable& Missing() {
  static MissingTable missing;
  return missing;
}

// The folder's modification time, when it can be read and lies more than two seconds back: a
// folder changed just now may change again within the clock's resolution unseen.
// Without a "SYS" folder the root's time stands for it (the folder may be made there).
bool FolderStamp(std::filesystem::file_time_type& stamp) {
  std::error_code ec;
  stamp = std::filesystem::last_write_time(ResolvePath("SYS"), ec);
  if (ec) {
    ec.clear();
    stamp = std::filesystem::last_write_time(g_sAppRoot.empty() ? std::string(".") : g_sAppRoot, ec);
  }
  return !ec && stamp < std::filesystem::file_time_type::clock::now() - std::chrono::seconds(2);
}

std::string ColumnText(XDbfTable& t, const char* name) {
  XFieldContent* f = t.GetFieldContent(name);
  return f ? f->GetText() : std::string();
}

const UsageRecord* FindUsage(const std::string& usage) {
  for (const UsageRecord& r : Map().records)
    if (r.oldUsage == usage)
      return &r;
  return nullptr;
}

std::string BuildingTypeOf(const UsageRecord& r) {
  const auto& names = Map().buildingTypes;
  return r.buildingType >= 0 && r.buildingType < static_cast<int>(names.size()) ? names[r.buildingType] : std::string();
}

void AppendDwelling(XStringList& list) {
  for (const UsageRecord& r : Map().records)
    if (BuildingTypeOf(r) == kResidential)
      list.Append(r.oldUsage);
}

} // namespace

bool LoadUsageMap() {
  UsageMap& map = Map();
  if (!map.records.empty())
    return true;
  MissingTable& missing = Missing();
  const unsigned long epoch = StableInstallEpoch();
  if (epoch != 0 && missing.epoch == epoch && missing.root == g_sAppRoot)
    return false;
  std::filesystem::file_time_type stamp;
  const bool stamped = FolderStamp(stamp);
  if (missing.set && stamped && missing.root == g_sAppRoot && missing.folderStamp == stamp) {
    missing.epoch = epoch;
    return false;
  }
  CodeBase cb;
  cb.SetReadOnly(true);
  XDbfTable* t = cb.Open(g_sAppRoot + "SYS\\RoomType.dbf");
  if (!t) {
    missing = MissingTable{stamped, g_sAppRoot, stamp, epoch};
    return false;
  }
  missing = MissingTable{};
  for (t->MoveFirst(1); !t->IsEOF(); t->MoveNext(1)) {
    if (t->IsDeleted()) // a deleted row is no usage any more
      continue;
    UsageRecord r;
    r.spaceType = ColumnText(*t, "type_name");
    r.oldUsage = ColumnText(*t, "rk_type");
    r.showName = ColumnText(*t, "show_name");
    const std::string building = ColumnText(*t, "bd_type");
    int index = 0;
    while (index < static_cast<int>(map.buildingTypes.size()) && map.buildingTypes[index] != building)
      ++index;
    if (index == static_cast<int>(map.buildingTypes.size()))
      map.buildingTypes.push_back(building);
    r.buildingType = index;
    map.records.push_back(std::move(r));
  }
  t->Close();
  return true;
}

void UnloadUsageMap() {
  Map().records.clear();
  Missing() = MissingTable{};
}

std::string GetSpaceType(const std::string& usage) {
  const UsageRecord* r = FindUsage(usage);
  return r ? r->spaceType : usage;
}

std::string GetShowName(const std::string& usage) {
  LoadUsageMap();
  const UsageRecord* r = FindUsage(usage);
  if (!r || r->showName.empty() || r->showName == kCancelled)
    return usage;
  return r->showName;
}

std::string GetOldUsage(const std::string& showName) {
  LoadUsageMap();
  if (showName.empty())
    return showName;
  for (const UsageRecord& r : Map().records)
    if (r.showName == showName)
      return r.oldUsage;
  return showName;
}

bool IsNotUsedUsage(const std::string& usage) {
  LoadUsageMap();
  const UsageRecord* r = FindUsage(usage);
  return r && r->showName == kCancelled;
}

void GetPublicRoomTypes(XStringList& list) {
  LoadUsageMap();
  for (const UsageRecord& r : Map().records)
    if (BuildingTypeOf(r) != kResidential && !r.showName.empty() && r.showName != kCancelled)
      list.Append(r.showName);
}

void GetDwellingRoomTypes(XStringList& list) {
  LoadUsageMap();
  AppendDwelling(list);
}

void GetCurRoomTypes(XStringList& list) {
  LoadUsageMap();
  SCurWorkSetInfo info;
  if (GetCurWorkSetInfo(info) && info.iProjectType == kResidentialProject)
    AppendDwelling(list);
  else
    GetPublicRoomTypes(list);
}

void GetCalceledRoomTypes(XStringList& list) {
  LoadUsageMap();
  for (const UsageRecord& r : Map().records)
    if (r.showName == kCancelled)
      list.Append(r.spaceType);
}

int GetUsageBuildingTypeCount() { return static_cast<int>(Map().buildingTypes.size()); }

std::string GetUsageBuildingType(int index) {
  const auto& names = Map().buildingTypes;
  return index >= 0 && index < static_cast<int>(names.size()) ? names[index] : std::string();
}

int GetUsageBuildingTypeIndex(const std::string& usage) {
  const UsageRecord* r = FindUsage(usage);
  return r ? r->buildingType : -1;
}
