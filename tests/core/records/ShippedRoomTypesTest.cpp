// ShippedRoomTypesTest.cpp - the shipped room-type files and space library against their readable
// source (data/sys/src/RoomTypes.csv), and the room types the shipped standards give a project.
#include "core/SourceCsvTestUtil.h"
#include "core/records/RoomTypeTestUtil.h"

#include "base/Cp936.h"
#include "base/FileIO.h"
#include "draftkernel/XIniAccess.h"
#include "draftkernel/XStringList.h"
#include "library/RoomUsageMap.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Entries = std::map<std::string, std::string>; // "section/key" -> value

// The entries of a space file, read with the ini reader the program reads them with.
Entries ReadSpaceFile(const std::string& path) {
  Entries out;
  XIniAccess ini(path);
  EXPECT_TRUE(ini.IsFileValid()) << path;
  for (const char* section : {"基本概况", "能耗分析", "设计负荷"}) {
    if (ini.GetSection(section) != XIniAccess::kFound)
      continue;
    for (int i = 0; i < ini.GetDescCount(); ++i)
      out[std::string(section) + "/" + ini.GetDesc(i)->GetKey()] = Trim(ini.GetDesc(i)->GetValue());
  }
  return out;
}

// The source's entries by folder and room type.
std::map<std::string, std::map<std::string, Entries>> SourceFiles() {
  std::map<std::string, std::map<std::string, Entries>> out;
  for (const SourceCsvRow& r : ReadSourceRows("RoomTypes.csv"))
    out[r.at("folder")][r.at("room_type")][r.at("section") + "/" + r.at("key")] = r.at("value");
  return out;
}

// The 24 values of a day text ("24*1", "0,0.5,1,..."): each item a value or a count "*" a value.
std::vector<double> DayValues(const std::string& text) {
  std::vector<double> out;
  for (const std::string& item : Split(text, ",")) {
    const size_t star = item.find('*');
    const int count = star == std::string::npos ? 1 : std::atoi(item.substr(0, star).c_str());
    const double value = SourceNum(Trim(star == std::string::npos ? item : item.substr(star + 1)));
    out.insert(out.end(), static_cast<size_t>(count), value);
  }
  return out;
}

// The hourly values an evidence quotes: the caption, then the row's half for the hours 1 to 12 and
// its half for 13 to 24, separated by " … "; each half holds 12 cells that are numbers. A caption
// marked "(%)" gives per cent, read as fractions.
std::vector<double> QuotedHours(const std::string& evidence) {
  std::vector<std::string> parts;
  std::string rest = evidence;
  for (size_t at; (at = rest.find(" … ")) != std::string::npos; rest = rest.substr(at + std::string(" … ").size()))
    parts.push_back(rest.substr(0, at));
  parts.push_back(rest);
  std::vector<double> out;
  EXPECT_EQ(parts.size(), 3u) << evidence;
  if (parts.size() != 3)
    return out;
  const double divisor = parts[0].find("(%)") != std::string::npos ? 100.0 : 1.0;
  for (size_t half = 1; half < 3; ++half) {
    size_t cells = 0;
    for (const std::string& cell : Split(parts[half], "|")) {
      double v = 0;
      if (!Trim(cell).empty() && ParseDouble(Trim(cell), v)) {
        out.push_back(v / divisor);
        ++cells;
      }
    }
    EXPECT_EQ(cells, 12u) << parts[half];
  }
  return out;
}

// The operating hours an evidence quotes: "0:00～24:00" is the whole day; "a：00～b：00" (the tables'
// hour numbers 1 to 24) the hours a to b: 1 in those hours, 0 in the others.
std::vector<double> OperatingHours(const std::string& evidence) {
  if (evidence.find("0:00～24:00") != std::string::npos)
    return std::vector<double>(24, 1.0);
  const std::string colon = "：00";
  const size_t tilde = evidence.find("～");
  if (tilde == std::string::npos) {
    ADD_FAILURE() << "no operating time in " << evidence;
    return {};
  }
  const size_t startEnd = evidence.rfind(colon, tilde);
  size_t startBegin = startEnd;
  while (startBegin > 0 && std::isdigit(static_cast<unsigned char>(evidence[startBegin - 1])))
    --startBegin;
  const int first = std::atoi(evidence.substr(startBegin, startEnd - startBegin).c_str());
  const int last = std::atoi(evidence.substr(tilde + std::string("～").size()).c_str());
  std::vector<double> out;
  for (int h = 1; h <= 24; ++h)
    out.push_back(h >= first && h <= last ? 1.0 : 0.0);
  EXPECT_TRUE(first >= 1 && last <= 24 && first <= last) << evidence;
  return out;
}

TEST(ShippedRoomTypes, every_value_is_a_published_one_standing_in_its_evidence) {
  // A number comes from a clause and stands in its quoted text; an hourly schedule is the 24 values
  // of the two half-rows it quotes (per cent as fractions), an operating schedule the hours of the
  // quoted operating time; kinds (building type, conditioned, heated, cooled) are words and carry no
  // number. The mappings of the source's header add only a zero lighting gain and an all-day schedule
  // beside a published equipment gain, and thermostat schedules holding the file's own design
  // temperature all day.
  const std::set<std::string> numeric = {"冬季温度", "夏季温度", "换气次数", "设备得热", "照明得热", "人员密度", "新风量"};
  const std::set<std::string> hourly = {"人员作息", "照明作息", "设备作息"};
  const auto source = SourceFiles();
  auto mappedValue = [&source](const SourceCsvRow& r) -> std::string {
    const Entries& file = source.at(r.at("folder")).at(r.at("room_type"));
    auto value = [&file](const char* key) {
      auto it = file.find(std::string("能耗分析/") + key);
      return it == file.end() ? std::string("<none>") : it->second;
    };
    const std::string& key = r.at("key");
    if (key == "工作最低温度")
      return "24*" + value("冬季温度");
    if (key == "工作最高温度")
      return "24*" + value("夏季温度");
    if (key == "空调作息")
      return value("冬季温度") == "<none>" ? "<no design temperature beside it>" : "24*1";
    if (value("设备得热") == "<none>")
      return "<no published equipment gain beside it>";
    return key == "照明得热" ? "0" : key == "设备作息" ? "24*1" : "<no mapping of this key>";
  };
  int numbers = 0;
  for (const SourceCsvRow& r : ReadSourceRows("RoomTypes.csv")) {
    SCOPED_TRACE(r.at("folder") + "/" + r.at("room_type") + "/" + r.at("key"));
    const std::string& source = r.at("source");
    const std::string& key = r.at("key");
    if (source == "mapping") {
      EXPECT_EQ(r.at("value"), mappedValue(r));
      EXPECT_TRUE(r.at("evidence").empty());
    } else if (source == "kind") {
      EXPECT_TRUE(r.at("evidence").empty());
    } else if (hourly.count(key)) {
      ++numbers;
      EXPECT_EQ(DayValues(r.at("value")), QuotedHours(r.at("evidence")));
    } else if (key == "空调作息") {
      EXPECT_EQ(DayValues(r.at("value")), OperatingHours(r.at("evidence")));
    } else if (numeric.count(key)) {
      ++numbers;
      EXPECT_TRUE(EvidenceShows(r.at("evidence"), {r.at("value")}));
    } else {
      ADD_FAILURE() << "a published value of a key no rule covers";
    }
  }
  EXPECT_GT(numbers, 0);
}

TEST(ShippedRoomTypes, files_and_library_hold_exactly_the_source_entries) {
  const std::string data = SettingsDataRoot();
  const auto source = SourceFiles();
  ASSERT_TRUE(source.count("SpaceLib"));
  for (const auto& [folder, types] : source) {
    if (folder == "SpaceLib")
      continue;
    const std::string dir = data + "/sys/STD/spl/" + folder;
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(dir))
      files += entry.path().extension() == ".sp";
    EXPECT_EQ(files, types.size()) << folder << ": no file without a source";
    for (const auto& [name, entries] : types)
      EXPECT_EQ(ReadSpaceFile(dir + "/" + name + ".sp"), entries) << folder << "/" << name;
  }
  // The library: its items are the source's room types, each decoding to the source's entries.
  TempInstall scratch;
  XSpaceLib lib(data + "/sys/SpaceLib.spb", XASLibMan::kOpenRead);
  ASSERT_FALSE(lib.fail());
  std::vector<std::string> names;
  lib.GetAll(names);
  const auto& libTypes = source.at("SpaceLib");
  ASSERT_EQ(names.size(), libTypes.size());
  for (const std::string& name : names) {
    ASSERT_TRUE(libTypes.count(name)) << name;
    const std::string out = scratch.Dir() + "/item.sp";
    ASSERT_TRUE(lib.CopyItem(name, out)) << name;
    EXPECT_EQ(ReadSpaceFile(scratch.Dir() + "/item.SP"), libTypes.at(name)) << name;
  }
}

// What a project gets from the shipped installation: the room type of a standard's folder, else
// the library's; a value no source gives stays empty (HasFieldValue false), whatever the program's
// own default in the field.
TEST(ShippedRoomTypes, standards_give_their_zone_s_design_conditions) {
  struct Case {
    const char* std;   // the applied standard's file
    const char* name;  // the room type
    double winterT;    // °C
    double summerT;    // °C; negative: none given
    double airChanges; // 1/h; negative: none given
    int heating, cooling;
    double equip;      // W/m²; negative: none given (the lighting gain then neither)
  };
  const Case cases[] = {
      // JGJ 26-2010's folder: the cold zone's clause 3.0.2, heated only, and the internal gain of
      // its clause 4.3.3 (3.8 W/m², all of it as the equipment gain, lighting 0).
      {"严寒和寒冷区居建2010.std", "起居室", 18, -1, 0.5, 1, 0, 3.8},
      {"严寒和寒冷区居建2010.std", "卧室", 18, -1, 0.5, 1, 0, 3.8},
      // the Guizhou and Jiangsu sets: the hot-summer-cold-winter clauses 3.0.3 and 3.0.4.
      {"江苏居建2008.std", "起居室", 18, 26, 1.0, 1, 1, -1},
      {"贵州居建2005.std", "卧室", 18, 26, 1.0, 1, 1, -1},
      // a standard without a folder of room types: the library's, winter 18 °C only.
      {"公共建筑2005.std", "起居室", 18, -1, -1, 1, 1, -1},
  };
  const std::string data = SettingsDataRoot();
  ScopedAppRoot root(data);
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet);
  const CPrRoomType fresh;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.std) + " " + c.name);
    ASSERT_TRUE(CVesStdSetting::g_stdSet.LoadFromFile(data + "/sys/STD/" + c.std));
    CPrRoomType rt;
    ASSERT_TRUE(rt.LoadFromSpLib(c.name));
    EXPECT_EQ(rt.GetBldgType(), "居住建筑");
    EXPECT_EQ(rt.eZoneType, 0); // kept at a temperature
    EXPECT_DOUBLE_EQ(rt.WinterT, c.winterT);
    EXPECT_TRUE(rt.HasFieldValue(CPrRoomType::kFieldWinterTemp, true));
    // The thermostat schedules hold the design temperatures all day; none is the record's preset.
    EXPECT_EQ(rt.GetWorkLowTSch(0), "24*18");
    EXPECT_EQ(rt.HasFieldValue(CPrRoomType::kFieldCoolTempSch, true), c.summerT >= 0);
    if (c.summerT >= 0) {
      EXPECT_EQ(rt.GetWorkHighTSch(0), "24*26");
    }
    EXPECT_EQ(rt.GetACSch(0), "24*1");
    EXPECT_FALSE(rt.IsHasRestDayBldgType()) << "no office rest days";
    EXPECT_FALSE(rt.HasFieldValue(CPrRoomType::kFieldPersonSch, true));
    EXPECT_FALSE(rt.HasFieldValue(CPrRoomType::kFieldLightSch, true));
    EXPECT_EQ(rt.HasFieldValue(CPrRoomType::kFieldEquipSch, true), c.equip >= 0);
    EXPECT_EQ(rt.HasFieldValue(CPrRoomType::kFieldSummerTemp, true), c.summerT >= 0);
    if (c.summerT >= 0) {
      EXPECT_DOUBLE_EQ(rt.SummerT, c.summerT);
    }
    EXPECT_EQ(rt.HasFieldValue(CPrRoomType::kFieldEquip, true), c.equip >= 0);
    EXPECT_EQ(rt.HasFieldValue(CPrRoomType::kFieldLight, true), c.equip >= 0);
    if (c.equip >= 0) {
      EXPECT_DOUBLE_EQ(rt.Equip, c.equip);
      EXPECT_EQ(rt.EquipUnit, CPrRoomType::UT_PER_AREA);
      EXPECT_DOUBLE_EQ(rt.Light, 0.0);
      EXPECT_EQ(rt.GetEquipSch(0), "24*1");
    }
    if (c.airChanges < 0) {
      EXPECT_EQ(rt.FAFUnit, fresh.FAFUnit);
      EXPECT_DOUBLE_EQ(rt.FreshAirFlow, fresh.FreshAirFlow);
    } else {
      EXPECT_EQ(rt.FAFUnit, CPrRoomType::UT_AIR_CHANGE);
      EXPECT_DOUBLE_EQ(rt.FreshAirFlow, c.airChanges);
    }
    EXPECT_EQ(rt.GetHeating(), c.heating);
    EXPECT_EQ(rt.GetCooling(), c.cooling);
  }
}

// The room types of the folders of the standards in force, as a project under a standard naming the
// folder reads them: each value the source gives is the record's, and each field the energy runs
// need is given exactly when the source has its key (an empty one is named by a DOE-2 run).
TEST(ShippedRoomTypes, folders_of_the_standards_in_force_give_what_their_source_gives) {
  const std::string data = SettingsDataRoot();
  TempInstall scratch;
  ScopedAppRoot root(data);
  ScopedValue<CVesStdSetting> standard(CVesStdSetting::g_stdSet);
  const auto source = SourceFiles();
  const struct {
    const char* key;
    CPrRoomType::SpaceField field;
  } fields[] = {{"冬季温度", CPrRoomType::kFieldWinterTemp},   {"夏季温度", CPrRoomType::kFieldSummerTemp},
                {"照明得热", CPrRoomType::kFieldLight},        {"设备得热", CPrRoomType::kFieldEquip},
                {"人员作息", CPrRoomType::kFieldPersonSch},    {"照明作息", CPrRoomType::kFieldLightSch},
                {"设备作息", CPrRoomType::kFieldEquipSch},     {"工作最高温度", CPrRoomType::kFieldCoolTempSch},
                {"工作最低温度", CPrRoomType::kFieldHeatTempSch}};
  const struct {
    const char* folder;
    size_t types;
  } folders[] = {{"严寒和寒冷区居建2018", 5}, {"公共建筑2021", 6}, {"居住建筑2021", 5}};
  for (const auto& f : folders) {
    ASSERT_TRUE(source.count(f.folder)) << f.folder;
    ASSERT_EQ(source.at(f.folder).size(), f.types) << f.folder;
    ASSERT_TRUE(scratch.Write("sys/STD/in-force.std", std::string("[能耗计算]\n房间功能目录=") + f.folder + "\n"));
    ASSERT_TRUE(CVesStdSetting::g_stdSet.LoadFromFile(scratch.Dir() + "/sys/STD/in-force.std"));
    for (const auto& [name, file] : source.at(f.folder)) {
      SCOPED_TRACE(std::string(f.folder) + "/" + name);
      const Entries& entries = file; // a name the lambdas can capture
      auto given = [&entries](const std::string& key) { return entries.count("能耗分析/" + key) > 0; };
      auto text = [&entries](const std::string& key) { return entries.at("能耗分析/" + key); };
      CPrRoomType rt;
      std::string error;
      ASSERT_TRUE(rt.LoadFromSpLib(name.c_str(), &error)) << error;
      EXPECT_EQ(rt.GetBldgType(), entries.at("基本概况/建筑类型"));
      for (const auto& fv : fields)
        EXPECT_EQ(rt.HasFieldValue(fv.field, false), given(fv.key)) << fv.key;
      if (given("冬季温度")) {
        EXPECT_DOUBLE_EQ(rt.WinterT, SourceNum(text("冬季温度")));
        EXPECT_EQ(rt.GetWorkLowTSch(1), text("工作最低温度"));
      }
      EXPECT_DOUBLE_EQ(rt.Light, SourceNum(text("照明得热")));
      EXPECT_EQ(rt.LightUnit, CPrRoomType::UT_PER_AREA);
      EXPECT_DOUBLE_EQ(rt.Equip, SourceNum(text("设备得热")));
      EXPECT_EQ(rt.EquipUnit, CPrRoomType::UT_PER_AREA);
      EXPECT_EQ(rt.GetPersonSch(1), text("人员作息"));
      if (given("照明作息")) {
        EXPECT_EQ(rt.GetLightSch(1), text("照明作息"));
      }
      if (given("设备作息")) {
        EXPECT_EQ(rt.GetEquipSch(1), text("设备作息"));
      }
      EXPECT_EQ(rt.GetACSch(1), text("空调作息"));
      if (given("人员密度")) {
        EXPECT_DOUBLE_EQ(rt.People, SourceNum(text("人员密度")));
        EXPECT_EQ(rt.PersonUnit, CPrRoomType::UT_PER_PERSON);
      } else {
        EXPECT_DOUBLE_EQ(rt.People, 0.0) << "no occupancy but the source's";
      }
      ASSERT_NE(given("新风量"), given("换气次数")) << "fresh air by person or by air changes";
      EXPECT_DOUBLE_EQ(rt.FreshAirFlow, SourceNum(text(given("新风量") ? "新风量" : "换气次数")));
      EXPECT_EQ(rt.FAFUnit, given("新风量") ? CPrRoomType::UT_PER_PERSON : CPrRoomType::UT_AIR_CHANGE);
      EXPECT_EQ(rt.eZoneType, 0);
      EXPECT_EQ(rt.GetHeating(), 1);
      EXPECT_EQ(rt.GetCooling(), entries.at("设计负荷/是否空调") == "是" ? 1 : 0);
      // Offices and teaching buildings rest on holidays; hotels, shops, hospitals and homes do not.
      const bool restDays = rt.GetBldgType() == "办公建筑" || rt.GetBldgType() == "学校建筑";
      EXPECT_EQ(rt.IsHasRestDayBldgType(), restDays);
      EXPECT_EQ(rt.GetPersonSchWEH(1), restDays ? "24*0" : text("人员作息"));
    }
  }
}

// The usage map is its source, row for row; every use it lists is a room type under any standard
// (the standard's folder, else the space library), with the map's building type. The room type
// library offers its residential uses to a residential project and its public ones to a public one.
TEST(ShippedRoomTypes, usage_map_lists_a_room_type_for_every_use) {
  const std::string data = SettingsDataRoot();
  std::vector<std::vector<std::string>> table, want;
  for (const TableRow& row : ReadTable(data + "/sys/RoomType.dbf")) {
    EXPECT_EQ(row.at("*"), "0") << "no deleted row";
    table.push_back({row.at("rk_type"), row.at("type_name"), row.at("bd_type"), row.at("show_name")});
  }
  std::vector<std::string> dwelling, open;
  for (const SourceCsvRow& r : ReadSourceRows("RoomUsage.csv")) {
    want.push_back({r.at("rk_type"), r.at("type_name"), r.at("bd_type"), r.at("show_name")});
    if (r.at("bd_type") == "居住建筑")
      dwelling.push_back(r.at("rk_type"));
    else if (!r.at("show_name").empty() && r.at("show_name") != "x")
      open.push_back(r.at("show_name"));
  }
  EXPECT_EQ(table, want);
  ASSERT_EQ(dwelling.size(), 5u);
  ASSERT_EQ(open.size(), 6u);

  TempInstall scratch;
  ScopedAppRoot root(data);
  ScopedValue<CVesStdSetting> standard(CVesStdSetting::g_stdSet);
  CVesStdSetting::g_stdSet = CVesStdSetting(); // no folder of room types
  UnloadUsageMap();
  XStringList residential, publicTypes;
  GetDwellingRoomTypes(residential);
  GetPublicRoomTypes(publicTypes);
  auto texts = [](const XStringList& list) {
    std::vector<std::string> out;
    for (const auto& text : list)
      out.emplace_back(text);
    return out;
  };
  EXPECT_EQ(texts(residential), dwelling);
  EXPECT_EQ(texts(publicTypes), open);
  UnloadUsageMap();
  for (const auto& row : want) {
    SCOPED_TRACE(row[0]);
    CPrRoomType rt;
    ASSERT_TRUE(rt.LoadFromSpLib(row[1].c_str()));
    EXPECT_EQ(rt.GetBldgType(), row[2]);
  }
}

} // namespace
