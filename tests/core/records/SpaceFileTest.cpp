// SpaceFileTest.cpp - room types read from space files, the hours derived from schedules, the
// lookup of a room type's file and the fixed room types.
#include "core/records/RoomTypeTestUtil.h"

#include "base/AdsOut.h"
#include "records/ScheduleHours.h"

#include <chrono>
#include <filesystem>
#include <set>
#include <thread>

namespace {

TEST(ScheduleHours, FirstAndLastOccupiedHourCountedFromOne) {
  struct Row {
    const char* sch;
    int start, end;
  };
  const Row rows[] = {
      {"6*0, 12*1, 6*0", 7, 18}, {"7*0, 14*1, 3*0", 8, 21}, {"17*0, 5*0.8, 2*0", 18, 22},
      {"24*1", 0, 23},           {"24*0", 0, 23},           {"16*0, 7*1, 0", 17, 23},
      {"", 0, 23},               {"0,0,1", 3, 3},
  };
  for (const Row& r : rows) {
    int start = -1, end = -1;
    ScheduleHours(r.sch, start, end);
    EXPECT_EQ(start, r.start) << r.sch;
    EXPECT_EQ(end, r.end) << r.sch;
  }
}

TEST(ScheduleHours, HoursPastTheDayAreIgnored) {
  double hours[24];
  ParseHourlySchedule("20*1, 10*0", hours);
  for (int h = 0; h < 24; ++h)
    EXPECT_EQ(hours[h], h < 20 ? 1 : 0) << h;
  ParseHourlySchedule("23*0, 2, 5", hours); // the 25th value is dropped
  EXPECT_EQ(hours[23], 2);
  ParseHourlySchedule("1000000000*1", hours); // a huge count costs nothing
  EXPECT_EQ(hours[23], 1);
}

TEST(SpaceFile, SectionsAndKeysFillTheRecord) {
  RoomTypeInstall install;
  ASSERT_TRUE(install.Root().Write("a.sp", "[基本概况]\n建筑类型 = 居住建筑 \n"
                                           "[能耗分析]\n是否空调=否\n冬季温度=18\n夏季温度=26\n冬季湿度=30\n"
                                           "夏季湿度=60\n新风量=30\n人员密度=4\n照明得热=11\n设备得热=20\n"
                                           "人员显热=61\n人员潜热=73\n使用人员总热=1\n休息日=WEEK7\n"
                                           "空调作息=24*1\n人员作息=6*0, 12*1, 6*0\n照明作息=24*1\n"
                                           "设备作息=17*0, 5*0.8, 2*0\n工作最高温度=24*26\n工作最低温度=24*18\n"
                                           "休息最高温度=24*28\n休息最低温度=24*16\n其他=1\n"
                                           "[其他]\n冬季温度=5\n"));
  CPrRoomType rt;
  rt.FreshAirFlow = 99;
  ASSERT_TRUE(rt.LoadFromSp(install.Root().Dir() + "/a.sp"));
  EXPECT_EQ(rt.IsCustom, 0);
  EXPECT_EQ(rt.BldgType, "居住建筑");
  EXPECT_EQ(rt.sACSch, "24*1"); // no preset: the building type is stored as it stands
  EXPECT_EQ(rt.eZoneType, 1);
  EXPECT_EQ(rt.Cooling, 0);
  EXPECT_EQ(rt.Heating, 0);
  EXPECT_EQ(rt.WinterT, 18);
  EXPECT_EQ(rt.SummerT, 26);
  EXPECT_EQ(rt.WinterFa, 30);
  EXPECT_EQ(rt.SummerFa, 60);
  EXPECT_EQ(rt.FreshAirFlow, 30);
  EXPECT_EQ(rt.FAFUnit, CPrRoomType::UT_PER_PERSON);
  EXPECT_EQ(rt.People, 4);
  EXPECT_EQ(rt.PersonUnit, CPrRoomType::UT_PER_PERSON);
  EXPECT_EQ(rt.Light, 11);
  EXPECT_EQ(rt.LightUnit, CPrRoomType::UT_PER_AREA);
  EXPECT_EQ(rt.Equip, 20);
  EXPECT_EQ(rt.dPerSensHG, 61);
  EXPECT_EQ(rt.dPerLatHG, 73);
  EXPECT_EQ(rt.bDoe2UseToltalHG, 1);
  EXPECT_EQ(rt.sRestDay, "WEEK7");
  EXPECT_EQ(rt.PersonST, 7);
  EXPECT_EQ(rt.PersonET, 18);
  EXPECT_EQ(rt.iLightStartTime, 0);
  EXPECT_EQ(rt.iLightEndTime, 23);
  EXPECT_EQ(rt.EquipST, 18);
  EXPECT_EQ(rt.EquipET, 22);
  EXPECT_EQ(rt.sRestLowTSch, "24*16");
}

TEST(SpaceFile, ZoneKindAndDesignLoadFlags) {
  struct Row {
    const char* text;
    int zone, cooling, heating;
  };
  const Row rows[] = {
      {"[能耗分析]\n是否空调=否\n", 1, 0, 0},
      {"[能耗分析]\n是否空调=否\n[设计负荷]\n是否采暖=是\n", 1, 0, 1},
      {"[能耗分析]\n是否空调=有\n", 2, 0, 0},
      {"[能耗分析]\n是否空调=是\n", 0, 1, 1},
      {"[设计负荷]\n是否空调=否\n群集系数=0.9\n劳动强度=3\n", 0, 0, 1},
  };
  for (const Row& r : rows) {
    RoomTypeInstall install;
    ASSERT_TRUE(install.Root().Write("a.sp", r.text));
    CPrRoomType rt;
    ASSERT_TRUE(rt.LoadFromSp(install.Root().Dir() + "/a.sp"));
    EXPECT_EQ(rt.eZoneType, r.zone) << r.text;
    EXPECT_EQ(rt.Cooling, r.cooling) << r.text;
    EXPECT_EQ(rt.Heating, r.heating) << r.text;
  }
}

// The fields the energy runs need are empty until the file gives them; the program's defaults in
// the record do not count. A design override in use gives the value; copies carry the marks; a
// custom type (from its preset) has every field, and so does a type a new space file fills.
TEST(SpaceFile, FieldsTheFileDoesNotGiveStayEmpty) {
  using F = CPrRoomType::SpaceField;
  const F all[] = {CPrRoomType::kFieldWinterTemp, CPrRoomType::kFieldSummerTemp, CPrRoomType::kFieldLight,
                   CPrRoomType::kFieldEquip};
  const F schedules[] = {CPrRoomType::kFieldPersonSch, CPrRoomType::kFieldLightSch, CPrRoomType::kFieldEquipSch,
                         CPrRoomType::kFieldCoolTempSch, CPrRoomType::kFieldHeatTempSch};
  RoomTypeInstall install;
  ASSERT_TRUE(install.Root().Write("part.sp", "[能耗分析]\n冬季温度=18\n照明得热=0\n"));
  ASSERT_TRUE(install.Root().Write("full.sp", "[能耗分析]\n冬季温度=18\n夏季温度=26\n照明得热=5\n设备得热=3.8\n"));
  CPrRoomType rt;
  for (const F f : all)
    EXPECT_TRUE(rt.HasFieldValue(f, false)) << CPrRoomType::SpaceFieldKey(f) << ": a custom type has them all";
  ASSERT_TRUE(rt.LoadFromSp(install.Root().Dir() + "/part.sp"));
  EXPECT_TRUE(rt.HasFieldValue(CPrRoomType::kFieldWinterTemp, false));
  EXPECT_TRUE(rt.HasFieldValue(CPrRoomType::kFieldLight, false)) << "a zero the file gives is a value";
  EXPECT_FALSE(rt.HasFieldValue(CPrRoomType::kFieldSummerTemp, false));
  EXPECT_FALSE(rt.HasFieldValue(CPrRoomType::kFieldEquip, true));
  EXPECT_STREQ(CPrRoomType::SpaceFieldKey(CPrRoomType::kFieldSummerTemp), "夏季温度");
  EXPECT_STREQ(CPrRoomType::SpaceFieldKey(CPrRoomType::kFieldEquip), "设备得热");

  // A schedule the file does not give is empty too, though the record holds its preset text; the
  // project's own schedule gives it.
  EXPECT_FALSE(rt.GetPersonSch(0).empty());
  EXPECT_FALSE(rt.HasFieldValue(CPrRoomType::kFieldPersonSch, true));
  rt.SetPersonSch("24*1");
  EXPECT_TRUE(rt.HasFieldValue(CPrRoomType::kFieldPersonSch, false));
  EXPECT_STREQ(CPrRoomType::SpaceFieldKey(CPrRoomType::kFieldCoolTempSch), "工作最高温度");

  rt.SetSummerTempDesign(27); // the project's own design value
  EXPECT_TRUE(rt.HasFieldValue(CPrRoomType::kFieldSummerTemp, true));
  EXPECT_FALSE(rt.HasFieldValue(CPrRoomType::kFieldSummerTemp, false)) << "the type's own field stays empty";
  const CPrRoomType copy(rt);
  EXPECT_FALSE(copy.HasFieldValue(CPrRoomType::kFieldEquip, true));
  rt.FillField(CPrRoomType::kFieldEquip);
  EXPECT_TRUE(rt.HasFieldValue(CPrRoomType::kFieldEquip, false));

  ASSERT_TRUE(rt.LoadFromSp(install.Root().Dir() + "/full.sp"));
  for (const F f : all)
    EXPECT_TRUE(rt.HasFieldValue(f, false)) << CPrRoomType::SpaceFieldKey(f);
  // The file gives no schedule; the project's own people schedule set above still counts.
  for (const F f : schedules)
    EXPECT_EQ(rt.HasFieldValue(f, false), f == CPrRoomType::kFieldPersonSch) << CPrRoomType::SpaceFieldKey(f);
  rt.ResetData();
  EXPECT_TRUE(rt.HasFieldValue(CPrRoomType::kFieldSummerTemp, false)) << "a reset type is a custom one";
}

TEST(SpaceFile, AMissingFileChangesOnlyTheKindAndDoe2Values) {
  RoomTypeInstall install;
  CPrRoomType rt;
  rt.dFurnWeight = 1;
  rt.SummerT = 30;
  EXPECT_FALSE(rt.LoadFromSp(install.Root().Dir() + "/none.sp"));
  EXPECT_EQ(rt.IsCustom, 0);
  EXPECT_EQ(rt.dFurnWeight, 13.5);
  EXPECT_EQ(rt.SummerT, 30);
}

// A value that is no finite number, or outside the plain range of its quantity, refuses the file
// naming the file, section, key and value: nothing of the file is kept (values read before the
// damage included), and the fields the runs need stay empty.
TEST(SpaceFile, DamagedNumbersRefuseTheFileAndKeepNothingOfIt) {
  const struct {
    const char* entry;   // the damaged line
    const char* section; // its section
    const char* reason;
  } kCases[] = {
      {"照明得热=abc", "能耗分析", "照明得热“abc”不是数字"},
      {"人员密度=nan", "能耗分析", "人员密度“nan”不是数字"},
      {"夏季温度=1e999", "能耗分析", "夏季温度“1e999”不是数字"},
      {"照明得热=-11", "能耗分析", "照明得热“-11”不应小于 0"},
      {"设备得热=12abc", "能耗分析", "设备得热“12abc”不是数字"},
      {"设备得热=inf", "能耗分析", "设备得热“inf”不是数字"},
      {"新风量=-30", "能耗分析", "新风量“-30”不应小于 0"},
      {"换气次数=-0.5", "能耗分析", "换气次数“-0.5”不应小于 0"},
      {"人员潜热=-1", "能耗分析", "人员潜热“-1”不应小于 0"},
      {"冬季湿度=120", "能耗分析", "冬季湿度“120”应在 0 到 100 之间"},
      {"冬季温度=-300", "能耗分析", "冬季温度“-300”不应低于绝对零度 -273.15"},
      {"使用人员总热=yes", "能耗分析", "使用人员总热“yes”不是整数"},
      {"群集系数=0,9", "设计负荷", "群集系数“0,9”不是数字"},
      {"劳动强度=2.5", "设计负荷", "劳动强度“2.5”不是整数"},
  };
  RoomTypeInstall install;
  const std::string path = install.Root().Dir() + "/bad.sp";
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.entry);
    const std::string text = "[基本概况]\n建筑类型=居住建筑\n[能耗分析]\n冬季温度=18\n照明得热=5\n" +
                             (std::string(c.section) == "能耗分析" ? std::string(c.entry) + "\n[设计负荷]\n"
                                                                   : std::string("[设计负荷]\n") + c.entry + "\n");
    ASSERT_TRUE(install.Root().Write("bad.sp", text));
    CPrRoomType rt;
    rt.Name = "原有";
    rt.People = 7;
    std::string error;
    EXPECT_FALSE(rt.LoadFromSp(path, &error));
    EXPECT_EQ(error, path + " [" + c.section + "] " + c.reason);
    EXPECT_EQ(rt.Name, "原有");
    EXPECT_EQ(rt.BldgType, CPrRoomType().BldgType) << "nothing of the file is kept";
    EXPECT_EQ(rt.People, 7);
    EXPECT_FALSE(rt.HasFieldValue(CPrRoomType::kFieldWinterTemp, false));
    EXPECT_FALSE(rt.HasFieldValue(CPrRoomType::kFieldLight, false));
  }
}

// An empty value is no value: the field keeps the record's own, one the runs need stays empty
// (shown "－", named by the runs), never 0.
TEST(SpaceFile, EmptyValuesAreNoValue) {
  RoomTypeInstall install;
  ASSERT_TRUE(install.Root().Write("empty.sp", "[能耗分析]\n冬季温度=18\n夏季温度=\n照明得热= \n设备得热=\n"
                                               "人员密度=\n新风量=\n冬季湿度=\n[设计负荷]\n群集系数=\n"));
  CPrRoomType rt;
  const CPrRoomType fresh;
  std::string error;
  ASSERT_TRUE(rt.LoadFromSp(install.Root().Dir() + "/empty.sp", &error)) << error;
  EXPECT_TRUE(error.empty());
  EXPECT_TRUE(rt.HasFieldValue(CPrRoomType::kFieldWinterTemp, false));
  EXPECT_EQ(rt.WinterT, 18);
  for (const auto f : {CPrRoomType::kFieldSummerTemp, CPrRoomType::kFieldLight, CPrRoomType::kFieldEquip})
    EXPECT_FALSE(rt.HasFieldValue(f, false)) << CPrRoomType::SpaceFieldKey(f);
  EXPECT_EQ(rt.People, fresh.People);
  EXPECT_EQ(rt.PersonUnit, fresh.PersonUnit);
  EXPECT_EQ(rt.FreshAirFlow, fresh.FreshAirFlow);
  EXPECT_EQ(rt.FAFUnit, fresh.FAFUnit);
  EXPECT_EQ(rt.WinterFa, fresh.WinterFa);
  EXPECT_EQ(rt.MassCo, fresh.MassCo);
}

TEST(SpaceFile, LookupOrderIsProjectLabelStandardStandardLibrary) {
  RoomTypeInstall install;
  install.UseSpaceFolder("全国");
  const std::string name = "会议室";
  install.AddToLibrary({{name, SpaceFile("办公建筑", 4)}});
  CPrRoomType rt;
  ASSERT_TRUE(rt.LoadFromSpLib(name.c_str()));
  EXPECT_EQ(rt.SummerT, 4); // library only

  ASSERT_TRUE(install.Root().Write("sys/std/spl/全国/会议室.sp", SpaceFile("办公建筑", 3)));
  ASSERT_TRUE(rt.LoadFromSpLib(name.c_str()));
  EXPECT_EQ(rt.SummerT, 3);

  ASSERT_TRUE(install.Root().Write("sys/ste/spl/全国/会议室.sp", SpaceFile("办公建筑", 2)));
  ASSERT_TRUE(rt.LoadFromSpLib(name.c_str()));
  EXPECT_EQ(rt.SummerT, 3); // label mode off
  veskSet.SetTARN(1);
  ASSERT_TRUE(rt.LoadFromSpLib(name.c_str()));
  EXPECT_EQ(rt.SummerT, 2);

  install.WorkSet(2);
  ASSERT_TRUE(install.Root().Write("prj/spl/会议室.sp", "[基本概况]\n建筑类型=办公建筑\n[能耗分析]\n夏季温度=1\n"));
  CPrRoomType fromProject;
  ASSERT_TRUE(fromProject.LoadFromSpLib(name.c_str()));
  EXPECT_EQ(fromProject.SummerT, 1);
  EXPECT_EQ(fromProject.Name, name); // the asked name, whatever the file says
}

TEST(SpaceFile, UnsafeNamesAndUnknownNamesAreRefusedAndNoTemporaryFileStays) {
  RoomTypeInstall install;
  install.AddToLibrary({{"卧室", SpaceFile("居住建筑", 5)}});
  // The temporary folder is shared with the other test programs running at the same time, which
  // extract space files too: a file of theirs comes and goes, a leaked one of ours stays.
  const auto tempFiles = [] {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(GetTempFolder()))
      if (e.path().filename().string().rfind("space-", 0) == 0)
        names.insert(e.path().string());
    return names;
  };
  const std::set<std::string> before = tempFiles();
  for (const char* bad : {"../卧室", "a/b", "a\\b", "..", ""}) {
    CPrRoomType rt;
    rt.Name = "kept";
    EXPECT_FALSE(rt.LoadFromSpLib(bad)) << bad;
    EXPECT_EQ(rt.Name, "kept");
    EXPECT_EQ(rt.IsCustom, 1);
  }
  CPrRoomType rt;
  EXPECT_FALSE(rt.LoadFromSpLib(nullptr));
  EXPECT_FALSE(rt.LoadFromSpLib("书房"));
  EXPECT_EQ(rt.IsCustom, 1); // unchanged
  EXPECT_TRUE(rt.LoadFromSpLib("卧室"));
  EXPECT_EQ(rt.SummerT, 5);
  std::set<std::string> stayed;
  for (int attempt = 0; attempt < 40; ++attempt) {
    stayed.clear();
    for (const std::string& name : tempFiles())
      if (!before.count(name))
        stayed.insert(name);
    if (stayed.empty())
      break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_TRUE(stayed.empty()) << *stayed.begin();
}

TEST(FixedRoomTypes, LoadFromLibraryVariantsAndStandardFile) {
  RoomTypeInstall install;
  install.UseSpaceFolder("全国");
  install.AddToLibrary({{"夏热冬暖标准房间", SpaceFile("居住建筑", 1)},
                        {"夏热冬暖楼梯间", SpaceFile("居住建筑", 2, "否")},
                        {"会议室", SpaceFile("办公建筑", 3)}});
  ASSERT_TRUE(install.Root().Write("sys/std/spl/全国/SpcTpInfo.ini",
                                   "[添加类型]\n类型=\"办公室，大堂\"\n其他=走廊\n类型=\",, 卧室 , 没有\"\n"));
  ASSERT_TRUE(install.Root().Write("sys/std/spl/全国/办公室.sp", SpaceFile("办公建筑", 7)));
  ASSERT_TRUE(install.Root().Write("sys/std/spl/全国/大堂.sp", SpaceFile("办公建筑", 8)));
  ASSERT_TRUE(install.Root().Write("sys/std/spl/全国/卧室.sp", SpaceFile("居住建筑", 9)));
  AdsOutCapture out;
  // 2 residential library types + 12 for the variants + 3 extra types of the standard.
  EXPECT_EQ(LoadFixedTypes(), 2 + 12 + 3);
  std::vector<std::string> names;
  for (int i = 0; i < g_FixedTypes.Length(); ++i)
    names.push_back(g_FixedTypes.At(i)->Name);
  // Extra types in front (each inserted at the front), then the library's residential types in
  // the reverse of library order, then the variants.
  const std::vector<std::string> expected = {"卧室", "大堂", "办公室", "夏热冬暖楼梯间", "夏热冬暖标准房间",
                                             "夏热冬暖餐厅", "夏热冬暖过厅", "夏热冬暖走廊"};
  EXPECT_EQ(names, expected);
  EXPECT_EQ(g_FixedTypes.GetFixedRoomType("夏热冬暖走廊")->SummerT, 2);
  EXPECT_EQ(g_FixedTypes.GetFixedRoomType("夏热冬暖走廊")->eZoneType, 1);
  EXPECT_EQ(g_FixedTypes.GetFixedRoomType("大堂")->SummerT, 8);
  // Reloading takes each type's values from its file again.
  g_FixedTypes.GetFixedRoomType("大堂")->SummerT = 40;
  ReLoadFixedTypes();
  EXPECT_EQ(g_FixedTypes.GetFixedRoomType("大堂")->SummerT, 8);
  EXPECT_EQ(out.Text(), "");
}

// A damaged space file of the library or of the standard is not loaded, and the command line says
// which file and what is wrong; the sound ones load.
TEST(FixedRoomTypes, DamagedFilesAreNamedAndLeftOut) {
  RoomTypeInstall install;
  install.UseSpaceFolder("全国");
  install.AddToLibrary({{"夏热冬暖标准房间", SpaceFile("居住建筑", 1)},
                        {"坏房间", "[基本概况]\n建筑类型=居住建筑\n[能耗分析]\n照明得热=-11\n"}});
  ASSERT_TRUE(install.Root().Write("sys/std/spl/全国/SpcTpInfo.ini", "[添加类型]\n类型=\"大堂\"\n"));
  ASSERT_TRUE(install.Root().Write("sys/std/spl/全国/大堂.sp", "[能耗分析]\n人员密度=nan\n"));
  CPrRoomType rt;
  std::string error;
  EXPECT_FALSE(rt.LoadFromSpLib("坏房间", &error));
  EXPECT_EQ(error, CPrRoomType::GetSpaceLibFile() + " 中的 坏房间.sp [能耗分析] 照明得热“-11”不应小于 0");
  AdsOutCapture out;
  LoadFixedTypes();
  EXPECT_EQ(g_FixedTypes.GetFixedRoomType("坏房间"), nullptr);
  EXPECT_EQ(g_FixedTypes.GetFixedRoomType("大堂"), nullptr);
  EXPECT_NE(g_FixedTypes.GetFixedRoomType("夏热冬暖标准房间"), nullptr);
  EXPECT_NE(out.Text().find("\n房间类型文件有误，未读入：" + error), std::string::npos) << out.Text();
  EXPECT_NE(out.Text().find("大堂.sp [能耗分析] 人员密度“nan”不是数字"), std::string::npos) << out.Text();
}

TEST(FixedRoomTypes, VariantsAreAddedOnce) {
  RoomTypeInstall install;
  install.AddToLibrary({{"严寒标准房间", SpaceFile("居住建筑", 1)}});
  EXPECT_EQ(LoadFixedTypes(), 1 + 12);
  EXPECT_EQ(g_FixedTypes.Length(), 3);
  CRoomTypeList list(1);
  EXPECT_EQ(list.LoadFixedTypes(nullptr), 3);
  EXPECT_EQ(list.LoadFixedTypes(nullptr), 3);
  EXPECT_EQ(list.Length(), 3);
}

} // namespace
