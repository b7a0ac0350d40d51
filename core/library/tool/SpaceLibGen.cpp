// SpaceLibGen.cpp - writes the installation's room-type files, its space library and its room usage
// map.
//
// Usage: SpaceLibGen ROOMTYPES.csv [ROOMUSAGE.csv] DATA
// The source (data/sys/src/RoomTypes.csv, UTF-8) holds one row per entry of a room-type file:
// folder, room type, section, key, value. A folder names a standard's room-function folder, whose
// files go to DATA/sys/STD/spl/<folder>/<room type>.sp (the program looks them up as
// "sys\std\spl\...", case-insensitively); the folder "SpaceLib" names the space
// library DATA/sys/SpaceLib.spb, whose items are the room types' files. Files are written in code
// page 936, sections in the order 基本概况, 能耗分析, 设计负荷 and entries in source order; each file
// and the library are written to a temporary name and renamed into place.
// The usage source (data/sys/src/RoomUsage.csv) holds the rows of the room usage map
// DATA/sys/RoomType.dbf (rk_type, type_name, bd_type, show_name): each names a room type of the
// room-type source with that room type's building type, or nothing is written. The table is written
// under a temporary name and renamed into place.
#include "library/XSpaceLib.h"
#include "library/tool/SourceCsv.h"

#include "base/Cp936.h"
#include "base/FileIO.h"
#include "draftkernel/CodeBase.h"
#include "draftkernel/XDbfTable.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kLibraryFolder = "SpaceLib";
const char* const kSections[] = {"基本概况", "能耗分析", "设计负荷"};

bool Fail(const std::string& message) {
  std::fprintf(stderr, "SpaceLibGen: %s\n", message.c_str());
  return false;
}

struct SRoomTypeFile {
  std::map<std::string, std::vector<std::pair<std::string, std::string>>> sections;
};

// The text of one room-type file, code page 936.
bool FileText(const SRoomTypeFile& file, std::string& out) {
  std::string utf8;
  for (const char* section : kSections) {
    auto it = file.sections.find(section);
    if (it == file.sections.end())
      continue;
    utf8 += std::string("[") + section + "]\r\n";
    for (const auto& [key, value] : it->second)
      utf8 += key + "=" + value + "\r\n";
  }
  return Cp936FromUtf8(utf8, out);
}

bool WriteLibrary(const std::map<std::string, SRoomTypeFile>& types, const std::string& dataDir) {
  const fs::path work = fs::path(dataDir) / "sys" / "SpaceLib.tmp";
  std::error_code ec;
  fs::remove_all(work, ec);
  fs::create_directories(work, ec);
  const std::string tmp = (fs::path(dataDir) / "sys" / "SpaceLib.tmp.spb").string();
  fs::remove(tmp, ec); // left over from an interrupted run
  bool ok = true;
  {
    XSpaceLib lib(tmp, XASLibMan::kOpenReadWrite);
    if (lib.fail())
      ok = Fail(tmp + ": cannot create the library");
    for (auto it = types.begin(); ok && it != types.end(); ++it) {
      std::string bytes;
      const std::string file = (work / (it->first + ".sp")).string();
      if (!FileText(it->second, bytes) || !WriteFileAtomic(file, bytes))
        ok = Fail(file + ": cannot write");
      else if (!lib.Append(file, it->first))
        ok = Fail(tmp + ": cannot add " + it->first);
    }
  }
  fs::remove_all(work, ec);
  if (ok && std::rename(tmp.c_str(), (fs::path(dataDir) / "sys" / "SpaceLib.spb").c_str()) != 0)
    ok = Fail(tmp + ": cannot rename the library into place");
  if (!ok)
    fs::remove(tmp, ec);
  return ok;
}

// The building type ("基本概况" / "建筑类型") of a room type of any folder; empty when none gives one.
// Every folder that gives one gives the same, or `clash` is set.
std::string BuildingTypeOf(const std::map<std::string, std::map<std::string, SRoomTypeFile>>& folders,
                           const std::string& name, bool& clash) {
  std::string type;
  clash = false;
  for (const auto& [folder, types] : folders) {
    auto it = types.find(name);
    if (it == types.end())
      continue;
    auto section = it->second.sections.find("基本概况");
    if (section == it->second.sections.end())
      continue;
    for (const auto& [key, value] : section->second)
      if (key == "建筑类型") {
        clash = clash || (!type.empty() && type != value);
        type = value;
      }
  }
  return type;
}

// The room usage map DATA/sys/RoomType.dbf from its source.
bool WriteUsageMap(const std::string& csvPath, const std::map<std::string, std::map<std::string, SRoomTypeFile>>& folders,
                   const std::string& dataDir) {
  std::vector<SourceRow> rows;
  std::string error;
  if (!ReadSourceCsv(csvPath, rows, error) ||
      !SourceHasColumns(rows, csvPath, {"rk_type", "type_name", "bd_type", "show_name"}, error))
    return Fail(error);
  for (const SourceRow& r : rows) {
    bool clash = false;
    const std::string type = BuildingTypeOf(folders, r.at("type_name"), clash);
    if (r.at("rk_type").empty() || type.empty() || clash || type != r.at("bd_type"))
      return Fail(csvPath + ": line " + r.at("#line") +
                  ": the usage must name a room type of the room-type source with its building type");
  }
  const fs::path sys = fs::path(dataDir) / "sys";
  const std::string tmp = (sys / "RoomType.tmp.dbf").string();
  std::error_code ec;
  fs::remove(tmp, ec); // left over from an interrupted run
  bool ok = true;
  {
    CodeBase cb;
    const int width = 60;
    XDbfTable* t = cb.Create(tmp, {{"rk_type", 'C', width, 0}, {"type_name", 'C', width, 0}, {"bd_type", 'C', width, 0},
                                   {"show_name", 'C', width, 0}});
    if (!t)
      return Fail(cb.GetError());
    for (const SourceRow& r : rows) {
      ok = ok && t->AppendEnd();
      for (const char* col : {"rk_type", "type_name", "bd_type", "show_name"})
        ok = ok && t->GetFieldContent(col)->SetText(r.at(col));
    }
    ok = t->Close() && ok;
  }
  if (ok && std::rename(tmp.c_str(), (sys / "RoomType.dbf").c_str()) != 0)
    ok = false;
  if (!ok) {
    fs::remove(tmp, ec);
    return Fail((sys / "RoomType.dbf").string() + ": cannot write (a text too long or one code page 936 cannot hold)");
  }
  return true;
}

bool Run(const std::string& csvPath, const std::string& usagePath, const std::string& dataDir) {
  std::vector<SourceRow> rows;
  std::string error;
  if (!ReadSourceCsv(csvPath, rows, error) ||
      !SourceHasColumns(rows, csvPath, {"folder", "room_type", "section", "key", "value"}, error))
    return Fail(error);
  // folder -> room type -> file
  std::map<std::string, std::map<std::string, SRoomTypeFile>> folders;
  for (const SourceRow& r : rows) {
    const std::string& section = r.at("section");
    bool known = false;
    for (const char* s : kSections)
      known = known || section == s;
    if (!known || r.at("folder").empty() || r.at("room_type").empty() || r.at("key").empty())
      return Fail(csvPath + ": line " + r.at("#line") + ": no folder, room type or key, or an unknown section");
    if (!XASLibMan::IsSafeItemName(r.at("room_type")) || !XASLibMan::IsSafeItemName(r.at("folder")))
      return Fail(csvPath + ": line " + r.at("#line") + ": a name holding a path separator or \"..\"");
    folders[r.at("folder")][r.at("room_type")].sections[section].emplace_back(r.at("key"), r.at("value"));
  }
  for (const auto& [folder, types] : folders) {
    if (folder == kLibraryFolder) {
      if (!WriteLibrary(types, dataDir))
        return false;
      continue;
    }
    const fs::path dir = fs::path(dataDir) / "sys" / "STD" / "spl" / folder;
    std::error_code ec;
    fs::create_directories(dir, ec);
    for (const auto& [name, file] : types) {
      std::string bytes;
      const std::string path = (dir / (name + ".sp")).string();
      if (!FileText(file, bytes))
        return Fail(path + ": a text that code page 936 cannot hold");
      if (!WriteFileAtomic(path, bytes, &error))
        return Fail(error);
    }
  }
  return usagePath.empty() || WriteUsageMap(usagePath, folders, dataDir);
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: SpaceLibGen ROOMTYPES.csv [ROOMUSAGE.csv] DATA\n");
    return 2;
  }
  return Run(argv[1], argc == 4 ? argv[2] : "", argv[argc - 1]) ? 0 : 1;
}
