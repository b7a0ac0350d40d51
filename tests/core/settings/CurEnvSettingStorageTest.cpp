// CurEnvSettingStorageTest.cpp - the project settings through their archive file: a round trip with
// Chinese texts, a truncated file, and the outdoor-table overlay hook.
#include "settings/CurEnvSettingStorage.h"

#include "SettingsTestUtil.h"
#include "settings/CCurEnvSetting.h"
#include "settings/COutWeaData.h"
#include "settings/CQxcsItemEx.h"
#include "settings/CSettingGroupList.h"
#include "settings/SPrjSettingsArchive.h"
#include "settings/SettingsArchiveBlock.h"

#include "base/AdsOut.h"
#include "base/CArchive.h"
#include "base/CMemFile.h"
#include "base/FileIO.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

void CurEnvSettingStorageFill(CCurEnvSetting& s) {
  s.SetPrjName("节能示范住宅楼");
  s.SetAddress("中山路1号");
  s.SetOwner("某开发公司");
  s.SetDesigner("设计院");
  s.SetConstructor("建设单位");
  s.SetLocalSettingCode("本地");
  s.SetArea(12345.67);
  s.SetAngle(1.2345678);
  s.SetArcSegNum(12);
  s.SetProjectType(2);
  s.SetBitInf(CCurEnvSetting::BI_SHAPE_POINT, 1);
  s.SetDornType(0);
  s.SetModiWallAvgK(1);
  s.SetModiRoofK(0);
  s.SetInOutDistance(300);
  s.SetNumStoreyAboveGround(18);
  s.GetDefaultEnclosureAr().SetId(CDefaultEnclosureId::ROOF, 33);
  CCurEnvSetting::DesignParm design;
  design.v[2] = 25;
  s.SetDefaultRoomParm(design);
  // Values no switch or sheet sets, which only the archive carries: the version, bits above the
  // named switches (a newer version's), the heat-guide block, and a city named the old way.
  s.SetVersion(3);
  s.SetBits(s.GetBits() | (1u << 20) | (1u << 31));
  CHeatGuideData guide;
  guide.m_iEnabled = 1;
  guide.m_rows[0][0] = 1.25;
  guide.m_rows[3][1] = -2.5;
  guide.m_rows[6][2] = 7.125;
  guide.m_dValue = 0.375;
  guide.m_iSwitch = 1;
  guide.m_dCoef1 = 0.85;
  guide.m_dCoef2 = 0.6;
  s.SetHeatGuideData(guide);
  s.SetCityText("广东省-广州");
  // A user-added city travels with the project.
  CQxcsItemEx& q = s.GetMemberQXCS();
  q.m_sRecordStyle = "User";
  q.m_sText[CQxcsItem::T_REGION] = "寒冷地区";
}

} // namespace

TEST(CurEnvSettingStorage, FileRoundTripKeepsTheSettingsAndATruncatedFileFails) {
  TempInstall install;
  const std::string path = install.Dir() + "/项目.prj";
  CCurEnvSetting original;
  CSettingGroupList groups;
  CurEnvSettingStorageFill(original);
  std::string error;
  ASSERT_EQ(WriteCurEnvSettingFile(original, groups, path, &error), 1) << error;

  CCurEnvSetting read;
  CSettingGroupList readGroups;
  std::string out;
  auto previous = adsout.SetSink([&](std::string_view s) { out += s; });
  const int ok = ReadCurEnvSettingFile(read, readGroups, path, &error);
  adsout.SetSink(previous);
  ASSERT_EQ(ok, 1) << error;
  EXPECT_EQ(read.GetPrjName(), "节能示范住宅楼");
  EXPECT_EQ(read.GetAddress(), "中山路1号");
  EXPECT_EQ(read.GetOwner(), "某开发公司");
  EXPECT_EQ(read.GetDesigner(), "设计院");
  EXPECT_EQ(read.GetConstructor(), "建设单位");
  EXPECT_EQ(read.GetLocalSettingCode(), "本地");
  EXPECT_DOUBLE_EQ(read.GetArea(), 12345.67);
  EXPECT_DOUBLE_EQ(read.GetAngle(), 1.2345678);
  EXPECT_EQ(read.GetArcSegNum(), 12);
  EXPECT_EQ(read.GetProjectType(), 2);
  EXPECT_EQ(read.GetBitInf(CCurEnvSetting::BI_SHAPE_POINT), 1);
  EXPECT_EQ(read.GetDornType(), 0);
  EXPECT_EQ(read.IsModiWallAvgK(), 1);
  EXPECT_EQ(read.IsModiRoofK(), 0);
  EXPECT_EQ(read.GetInOutDistance(), 300);
  EXPECT_EQ(read.GetBuildingStatData().storeysAboveGround, 18);
  EXPECT_EQ(read.GetDefaultEnclosureAr().GetId(CDefaultEnclosureId::ROOF), 33);
  EXPECT_DOUBLE_EQ(read.GetDefaultRoomParm().v[2], 25.0);
  EXPECT_EQ(read.GetMemberQXCS().m_sRecordStyle, "User");
  EXPECT_EQ(read.GetMemberQXCS().m_sText[CQxcsItem::T_REGION], "寒冷地区");
  EXPECT_EQ(read.GetVersion(), 3);
  EXPECT_EQ(read.GetBits(), original.GetBits());
  EXPECT_EQ(read.GetBits() >> 20 & 1u, 1u);
  EXPECT_EQ(read.GetBits() >> 31 & 1u, 1u);
  const CHeatGuideData& guide = read.GetHeatGuideData();
  EXPECT_EQ(guide.m_iEnabled, 1);
  EXPECT_DOUBLE_EQ(guide.m_rows[0][0], 1.25);
  EXPECT_DOUBLE_EQ(guide.m_rows[3][1], -2.5);
  EXPECT_DOUBLE_EQ(guide.m_rows[6][2], 7.125);
  EXPECT_DOUBLE_EQ(guide.m_dValue, 0.375);
  EXPECT_EQ(guide.m_iSwitch, 1);
  EXPECT_DOUBLE_EQ(guide.m_dCoef1, 0.85);
  EXPECT_DOUBLE_EQ(guide.m_dCoef2, 0.6);
  // The province comes up to its present name as text; the stored climate record is kept, so the
  // weather library is not asked for the city (it would report it missing).
  EXPECT_EQ(read.GetCity(), "广东-广州");
  EXPECT_EQ(out.find("气象库中没有该城市"), std::string::npos) << out;

  // Cut anywhere, the file is refused and the reader says why.
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(path, bytes));
  for (size_t keep : {size_t(5), bytes.size() / 3, bytes.size() - 2}) {
    const std::string cut = install.Dir() + "/cut.prj";
    ASSERT_TRUE(WriteFileAtomic(cut, bytes.substr(0, keep)));
    CCurEnvSetting partial;
    error.clear();
    previous = adsout.SetSink([&](std::string_view) {});
    EXPECT_EQ(ReadCurEnvSettingFile(partial, readGroups, cut, &error), 0) << keep;
    adsout.SetSink(previous);
    EXPECT_FALSE(error.empty());
  }
}

TEST(CurEnvSettingStorage, TheSettingsStoreThemselvesThroughAnArchiveAndAFile) {
  TempInstall install;
  CCurEnvSetting original;
  CurEnvSettingStorageFill(original);
  EXPECT_EQ(original.GetSettingGroupList().GetOwner(), &original);

  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    original.Serialize(ar);
  }
  CCurEnvSetting back;
  {
    CMemFile in(file.Data());
    CArchive ar(&in, CArchive::load);
    back.Serialize(ar);
  }
  EXPECT_EQ(back.GetPrjName(), "节能示范住宅楼");
  EXPECT_EQ(back.GetCity(), "广东-广州");
  EXPECT_EQ(back.GetVersion(), 3);
  EXPECT_EQ(back.GetBits(), original.GetBits());
  EXPECT_EQ(back.GetInOutDistance(), 300);
  EXPECT_EQ(back.GetMemberQXCS().m_sText[CQxcsItem::T_REGION], "寒冷地区");

  // A cut archive throws out of Serialize instead of passing for a whole one.
  const std::string whole = file.Data();
  CMemFile cut(whole.substr(0, whole.size() / 2));
  CArchive ar(&cut, CArchive::load);
  CCurEnvSetting partial;
  EXPECT_ANY_THROW(partial.Serialize(ar));

  const std::string path = install.Dir() + "/设置.prj";
  std::string error;
  ASSERT_EQ(original.WriteToFile(path, &error), 1) << error;
  CCurEnvSetting read;
  ASSERT_EQ(read.ReadFromFile(path, &error), 1) << error;
  EXPECT_EQ(read.GetAddress(), "中山路1号");
  EXPECT_EQ(read.GetHeatGuideData().m_iSwitch, 1);
  EXPECT_EQ(read.GetDefaultEnclosureAr().GetId(CDefaultEnclosureId::ROOF), 33);
  error.clear();
  EXPECT_EQ(read.ReadFromFile(install.Dir() + "/无此文件.prj", &error), 0);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(read.GetPrjName(), "节能示范住宅楼"); // a missing file changes nothing
}

namespace {

// The settings as the bytes of their archive.
std::string ArchiveOf(CCurEnvSetting& s, CSettingGroupList& groups) {
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  SerializeCurEnvSetting(s, groups, ar);
  ar.Close();
  return file.Data();
}

// An archive of the filled settings with its record changed by `change`.
std::string ArchiveWith(const std::function<void(SPrjSettingsArchive&)>& change) {
  CCurEnvSetting s;
  CurEnvSettingStorageFill(s);
  SPrjSettingsArchive record;
  FillPrjArchive(s, record);
  record.sMarkup = "<Root><SettingGroups/><StatData><NumFloor>3</NumFloor></StatData><AutoA0>1</AutoA0>"
                   "<CWWV>0</CWWV><DornType>0</DornType></Root>";
  change(record);
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  record.Serialize(ar);
  ar.Close();
  return file.Data();
}

// The archive's bytes with the int32 after the first occurrence of a block tag's text replaced: the
// block's magic number is 4 bytes on, its value count 8.
std::string WithCount(std::string bytes, const std::string& tag, int count) {
  const size_t at = bytes.find(tag) + tag.size() + 4;
  for (int i = 0; i < 4; ++i)
    bytes[at + static_cast<size_t>(i)] = static_cast<char>((static_cast<unsigned>(count) >> (8 * i)) & 0xFF);
  return bytes;
}

std::string WithMarkup(const std::string& markup) {
  return ArchiveWith([&](SPrjSettingsArchive& r) { r.sMarkup = markup; });
}

} // namespace

// A value that stands for a kind, a count or a switch and lies out of its range makes the archive
// damaged: it is refused as a whole, naming the file and the value, and the settings stay as they
// were. The first case is the reproducer: a project type of 2147483647 was stored as it stood, and
// writing the settings back converted it to an enumeration that cannot hold it.
TEST(CurEnvSettingStorage, ArchivesWithValuesOutOfRangeAreRefusedAndTheSettingsKept) {
  TempInstall install;
  const struct {
    const char* what;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"project type", ArchiveWith([](SPrjSettingsArchive& r) { r.iProjectType = 2147483647; }),
       "PUBLIC value 19: project type 2147483647 is not 0 to 3"},
      {"negative project type", ArchiveWith([](SPrjSettingsArchive& r) { r.iProjectType = -1; }),
       "project type -1"},
      {"arc segments", ArchiveWith([](SPrjSettingsArchive& r) { r.lArcSegNum = 0; }),
       "PUBLIC value 2: arc segment number 0 is not a count of segments"},
      {"public count", WithCount(ArchiveWith([](SPrjSettingsArchive&) {}), "PUBLIC", -1), "PUBLIC: value count -1"},
      {"closure count", WithCount(ArchiveWith([](SPrjSettingsArchive&) {}), "DEFAULT_CLOSURE", -5),
       "DEFAULT_CLOSURE: value count -5"},
      {"switch", WithMarkup("<Root><SettingGroups/><AutoA0>7</AutoA0></Root>"),
       "markup text: AutoA0: switch value 7 is not 0 or 1"},
      {"switch after the climate record", WithMarkup("<Root><QXCS/><CWWV>-1</CWWV></Root>"),
       "markup text: CWWV: switch value -1 is not 0 or 1"},
      {"storey count", WithMarkup("<Root><StatData><NumFloor>-2</NumFloor></StatData></Root>"),
       "markup text: NumFloor: storey count -2"},
  };
  for (const auto& c : cases) {
    const std::string path = install.Dir() + "/损坏.prj";
    ASSERT_TRUE(WriteFileAtomic(path, c.bytes));
    CCurEnvSetting s;
    s.SetPrjName("原项目");
    s.SetProjectType(1);
    s.SetDornType(0);
    CSettingGroupList groups;
    const std::string before = ArchiveOf(s, groups);
    std::string error, out;
    auto previous = adsout.SetSink([&](std::string_view t) { out += t; });
    EXPECT_EQ(ReadCurEnvSettingFile(s, groups, path, &error), 0) << c.what;
    adsout.SetSink(previous);
    EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << c.what << ": " << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    EXPECT_EQ(ArchiveOf(s, groups), before) << c.what << ": the settings changed";
    EXPECT_EQ(s.GetPrjName(), "原项目") << c.what;
    EXPECT_EQ(out, "") << c.what;
  }

  // The limits themselves are sound, and so is a switch left out.
  for (int type : {0, 3}) {
    const std::string path = install.Dir() + "/边界.prj";
    ASSERT_TRUE(WriteFileAtomic(path, ArchiveWith([&](SPrjSettingsArchive& r) {
      r.iProjectType = type;
      r.lArcSegNum = 1;
      r.sMarkup = "<Root><SettingGroups/><StatData><NumFloor>0</NumFloor></StatData><AutoA0>0</AutoA0></Root>";
    })));
    CCurEnvSetting s;
    CSettingGroupList groups;
    std::string error;
    auto previous = adsout.SetSink([](std::string_view) {});
    EXPECT_EQ(ReadCurEnvSettingFile(s, groups, path, &error), 1) << error;
    adsout.SetSink(previous);
    EXPECT_EQ(s.GetProjectType(), type);
    EXPECT_EQ(s.GetArcSegNum(), 1);
    EXPECT_EQ(s.IsAutoCalBldgArea(), 0);
  }
}

// An evaluation type other than 0 and 1 means "any other evaluation" (1): it is taken as 1 and the
// command line says so; the rest of the file is read.
TEST(CurEnvSettingStorage, AnUnknownEvaluationTypeIsReadAsAnyOtherEvaluationWithAWarning) {
  TempInstall install;
  const std::string path = install.Dir() + "/测评.prj";
  ASSERT_TRUE(WriteFileAtomic(path, WithMarkup("<Root><SettingGroups/><DornType>5</DornType></Root>")));
  CCurEnvSetting s;
  s.SetDornType(0);
  CSettingGroupList groups;
  std::string error, out;
  auto previous = adsout.SetSink([&](std::string_view t) { out += t; });
  EXPECT_EQ(ReadCurEnvSettingFile(s, groups, path, &error), 1) << error;
  adsout.SetSink(previous);
  EXPECT_EQ(s.GetDornType(), CCurEnvSetting::DT_OTHER);
  EXPECT_NE(out.find("警告发现不认识的测评类型 5，当作其他测评!"), std::string::npos) << out;
  EXPECT_EQ(s.GetPrjName(), "节能示范住宅楼");
}

// A markup text nested 200,000 deep (the XML reader's stack overflowed) is not XML the settings can
// read: it counts as absent, as any text that is not XML does.
TEST(CurEnvSettingStorage, AMarkupTextNestedTooDeepIsReadAsAbsent) {
  TempInstall install;
  std::string deep = "<Root>";
  for (int i = 0; i < 200000; ++i)
    deep += "<a>";
  const std::string path = install.Dir() + "/深.prj";
  ASSERT_TRUE(WriteFileAtomic(path, WithMarkup(deep)));
  CCurEnvSetting s;
  CSettingGroupList groups;
  std::string error;
  auto previous = adsout.SetSink([](std::string_view) {});
  EXPECT_EQ(ReadCurEnvSettingFile(s, groups, path, &error), 1) << error;
  adsout.SetSink(previous);
  EXPECT_EQ(s.GetMarkupText(), "");
  EXPECT_EQ(s.GetPrjName(), "节能示范住宅楼");
}

TEST(CurEnvSettingStorage, OutdoorTableOverlayHook) {
  COutWeaData::gs_OutWea.ReadText("哈尔滨,50953,5032,14,-8.5,,167\n");
  CQxcsItemEx record;
  EXPECT_TRUE(OverlayOutWeaOnRecord("哈尔滨", record));
  EXPECT_EQ(record.m_sHDD18, "5032");
  EXPECT_EQ(record.m_iHsDay, 167);
  EXPECT_FALSE(OverlayOutWeaOnRecord("北京", record));

  // The project settings take their standard record from the table without anything installed.
  CCurEnvSetting s;
  s.SetCityText("黑龙江-哈尔滨");
  s.UpdCurStdQxcs();
  EXPECT_NE(&s.GetQXCS(), &s.GetMemberQXCS());
  EXPECT_EQ(s.GetQXCS().m_sHDD18, "5032");
  s.SetCityText("北京-北京");
  s.UpdCurStdQxcs();
  EXPECT_EQ(&s.GetQXCS(), &s.GetMemberQXCS());
  COutWeaData::gs_OutWea.Init(nullptr);
}
