// SPrjSettingsArchiveTest.cpp - the project settings archive: round trips, newer and shorter blocks,
// truncated files, whole-or-nothing file writes, and the XML form of the newer settings.
#include "settings/SPrjSettingsArchive.h"

#include "SettingsTestUtil.h"
#include "StoredNumberTestUtil.h"
#include "settings/CQxcsItemEx.h"
#include "settings/CSettingGroupList.h"
#include "settings/SPrjMarkup.h"
#include "settings/SettingsArchiveBlock.h"
#include "settings/SettingsArchiveFile.h"

#include "base/CArchive.h"
#include "base/CMemFile.h"
#include "base/FileIO.h"
#include "draftkernel/CMarkup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <stdexcept>

namespace {

SPrjSettingsArchive Filled() {
  SPrjSettingsArchive s;
  s.iVersion = 3;
  s.iInfoBits = 0x85;
  s.sPrjName = "节能示范住宅楼";
  s.sCity = "黑龙江-哈尔滨";
  s.lArcSegNum = 12;
  s.sMarkup = "<Root><DornType>2</DornType></Root>";
  s.dRoofAbsorbCo = 0.7;
  s.dWallAbsorbCo = 0.65;
  s.sAddress = "中山路1号";
  s.sOwner = "某开发公司";
  s.sDesigner = "设计院";
  s.sConstructor = "建设单位";
  s.dArea = 12345.67;
  s.dHeight = 54.3;
  s.dNorthAngle = 1.2345678;
  s.dStatShapeCoe = 0.257;
  s.dStatVolume = 40000.5;
  s.iProjectType = 2;
  s.iHeatInsulation = 3;
  s.sLocalSettingCode = "本地";
  s.closure.SetId(CDefaultEnclosureId::EXT_WALL, 31);
  s.dHeatBridge[2] = 0.35;
  s.dHeatBridge[6] = 1.5;
  s.iHeatGuideEnabled = 1;
  s.dHeatGuideRows[0][0] = 1.25;
  s.dHeatGuideRows[6][2] = 7.5;
  s.dHeatGuideSingle = 0.125;
  s.iHeatGuideSwitch = 1;
  s.dDesign[1] = 60.0;
  s.dDesign[2] = 25.0;
  s.dHeatLoad[5] = 5.5;
  return s;
}

std::string SPrjSettingsArchiveStore(SPrjSettingsArchive& s) {
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  s.Serialize(ar);
  return file.Data();
}

void SPrjSettingsArchiveLoad(const std::string& bytes, SPrjSettingsArchive& s) {
  CMemFile file(bytes);
  CArchive ar(&file, CArchive::load);
  s.Serialize(ar);
}

// A default archive whose "PUBLIC" block holds the given values.
std::string WithPublic(const std::vector<std::string>& values) {
  SPrjSettingsArchive defaults;
  const std::string whole = SPrjSettingsArchiveStore(defaults);
  const size_t rest = whole.find("DEFAULT_CLOSURE") - 1; // the tag's length byte
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  ar << std::string("_VESK2006_PRJ") << 1 << 0;
  WriteSettingBlock(ar, "PUBLIC", kSettingBlockMagic, values);
  return file.Data() + whole.substr(rest);
}

} // namespace

TEST(SPrjSettingsArchive, RoundTripKeepsEveryValueIncludingChineseTexts) {
  SPrjSettingsArchive original = Filled();
  const std::string bytes = SPrjSettingsArchiveStore(original);
  SPrjSettingsArchive read;
  SPrjSettingsArchiveLoad(bytes, read);
  EXPECT_EQ(read.iVersion, 3);
  EXPECT_EQ(read.iInfoBits, 0x85);
  EXPECT_EQ(read.sPrjName, "节能示范住宅楼");
  EXPECT_EQ(read.sCity, "黑龙江-哈尔滨");
  EXPECT_EQ(read.lArcSegNum, 12);
  EXPECT_EQ(read.sMarkup, original.sMarkup);
  EXPECT_EQ(read.sAddress, "中山路1号");
  EXPECT_EQ(read.sOwner, "某开发公司");
  EXPECT_EQ(read.sDesigner, "设计院");
  EXPECT_EQ(read.sConstructor, "建设单位");
  EXPECT_EQ(read.sLocalSettingCode, "本地");
  EXPECT_DOUBLE_EQ(read.dRoofAbsorbCo, 0.7);
  EXPECT_DOUBLE_EQ(read.dArea, 12345.67);
  EXPECT_DOUBLE_EQ(read.dNorthAngle, 1.2345678); // seven decimals kept
  EXPECT_DOUBLE_EQ(read.dStatShapeCoe, 0.257);
  EXPECT_DOUBLE_EQ(read.dStatVolume, 40000.5);
  EXPECT_EQ(read.iProjectType, 2);
  EXPECT_EQ(read.iHeatInsulation, 3);
  EXPECT_EQ(read.closure.GetId(CDefaultEnclosureId::EXT_WALL), 31);
  for (int i = 0; i < 7; ++i)
    EXPECT_DOUBLE_EQ(read.dHeatBridge[i], original.dHeatBridge[i]) << i;
  EXPECT_EQ(read.iHeatGuideEnabled, 1);
  EXPECT_DOUBLE_EQ(read.dHeatGuideRows[0][0], 1.25);
  EXPECT_DOUBLE_EQ(read.dHeatGuideRows[6][2], 7.5);
  EXPECT_DOUBLE_EQ(read.dHeatGuideSingle, 0.125);
  EXPECT_EQ(read.iHeatGuideSwitch, 1);
  EXPECT_DOUBLE_EQ(read.dHeatGuideCoef[1], 0.68);
  for (int i = 0; i < 4; ++i)
    EXPECT_DOUBLE_EQ(read.dDesign[i], original.dDesign[i]) << i;
  EXPECT_DOUBLE_EQ(read.dHeatLoad[5], 5.5);
  EXPECT_EQ(SPrjSettingsArchiveStore(read), bytes);
}

TEST(SPrjSettingsArchive, ValuesComeBackAtTheirStoredPrecision) {
  SPrjSettingsArchive s; // heat-load defaults -0.125 and -0.225 at two decimals
  SPrjSettingsArchive read;
  SPrjSettingsArchiveLoad(SPrjSettingsArchiveStore(s), read);
  EXPECT_NEAR(read.dHeatLoad[2], -0.125, 0.005 + 1e-12);
  EXPECT_NEAR(read.dHeatLoad[3], -0.225, 0.005 + 1e-12);
  EXPECT_DOUBLE_EQ(read.dHeatLoad[2] * 100, std::round(read.dHeatLoad[2] * 100));
  EXPECT_NEAR(read.dNorthAngle, std::numbers::pi / 2, 5e-8);
}

TEST(SPrjSettingsArchive, DisabledHeatGuideStoresOnlyItsFlag) {
  SPrjSettingsArchive off = Filled();
  off.iHeatGuideEnabled = 0;
  SPrjSettingsArchive read;
  read.dHeatGuideRows[3][1] = 9.0;
  read.iHeatGuideSwitch = 1;
  SPrjSettingsArchiveLoad(SPrjSettingsArchiveStore(off), read);
  EXPECT_EQ(read.iHeatGuideEnabled, 0);
  EXPECT_DOUBLE_EQ(read.dHeatGuideRows[3][1], 9.0); // kept
  EXPECT_EQ(read.iHeatGuideSwitch, 1);
  EXPECT_DOUBLE_EQ(read.dDesign[1], 60.0); // the blocks after it are still in step
}

TEST(SPrjSettingsArchive, PublicBlocksOfOtherLengths) {
  // A newer writer's 25 values: the extra ones are dropped and the next blocks still read.
  std::vector<std::string> newer = {"新", "甲-乙", "6", "起居室", "0.5", "0.5", "", "", "", "", "1.00", "2.00",
                                    "0.5000000", "0", "0", "0", "0", "0", "0", "2", "1", "CODE", "x", "y", "z"};
  SPrjSettingsArchive read;
  SPrjSettingsArchiveLoad(WithPublic(newer), read);
  EXPECT_EQ(read.sPrjName, "新");
  EXPECT_EQ(read.sLocalSettingCode, "CODE");
  EXPECT_EQ(read.iProjectType, 2);
  EXPECT_DOUBLE_EQ(read.dHeatLoad[5], 6.0);

  // Only name, city and arc segments: the rest keeps what it held.
  SPrjSettingsArchive shortRead;
  shortRead.sMarkup = "起居室";
  shortRead.sOwner = "原业主";
  SPrjSettingsArchiveLoad(WithPublic({"短", "甲-乙", "8"}), shortRead);
  EXPECT_EQ(shortRead.sPrjName, "短");
  EXPECT_EQ(shortRead.lArcSegNum, 8);
  EXPECT_EQ(shortRead.sMarkup, "起居室");
  EXPECT_EQ(shortRead.sOwner, "原业主");
}

TEST(SPrjSettingsArchive, FilesAreReadWholeAndWrittenWholeOrNotAtAll) {
  TempInstall install;
  const std::string path = install.Dir() + "/项目设置.prj";
  SPrjSettingsArchive original = Filled();
  std::string error;
  ASSERT_EQ(WriteSettingsArchiveFile(path, [&](CArchive& ar) { original.Serialize(ar); }, &error), 1) << error;
  SPrjSettingsArchive read;
  ASSERT_EQ(ReadSettingsArchiveFile(path, [&](CArchive& ar) { read.Serialize(ar); }, &error), 1) << error;
  EXPECT_EQ(read.sPrjName, "节能示范住宅楼");

  // A truncated archive is an error, not a success with half the values.
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(path, bytes));
  for (size_t keep : {size_t(0), size_t(10), bytes.size() / 2, bytes.size() - 1}) {
    const std::string cut = install.Dir() + "/cut.prj";
    ASSERT_TRUE(WriteFileAtomic(cut, bytes.substr(0, keep)));
    SPrjSettingsArchive partial;
    error.clear();
    EXPECT_EQ(ReadSettingsArchiveFile(cut, [&](CArchive& ar) { partial.Serialize(ar); }, &error), 0) << keep;
    EXPECT_FALSE(error.empty());
  }
  EXPECT_EQ(ReadSettingsArchiveFile(install.Dir() + "/none.prj", [&](CArchive& ar) { read.Serialize(ar); }), 0);

  // A write that fails half-way leaves the previous file as it was.
  EXPECT_EQ(WriteSettingsArchiveFile(path,
                                     [&](CArchive& ar) {
                                       ar << std::string("_VESK2006_PRJ");
                                       throw CArchiveException(CArchiveException::genericException, path);
                                     },
                                     &error),
            0);
  std::string after;
  ASSERT_TRUE(ReadFileBytes(path, after));
  EXPECT_EQ(after, bytes);
}

namespace {

struct NoteGroup : CSettingGroup {
  std::string text;
  std::string GetKey() const override { return "Note"; }
  void SaveTo(CMarkup& xml) override { xml.AddElem("Text", text); }
  void LoadFrom(CMarkup& xml) override { text = xml.FindElem("Text") ? xml.GetData() : ""; }
  void Reset() override { text.clear(); }
};

} // namespace

TEST(SPrjMarkup, SwitchesGroupsAndUserCityRoundTrip) {
  CSettingGroupList groups;
  auto* note = new NoteGroup;
  note->text = "备注文字";
  ASSERT_TRUE(groups.AddSettingGroup(note));
  CQxcsItemEx city;
  city.m_sProvince = "自定义";
  city.m_sCity = "城";
  city.m_sRecordStyle = "User";
  SPrjMarkup m;
  m.iNumFloor = 18;
  m.iModiWK = 1;
  m.iModiRoofK = 0;
  m.dAngMain = 0.25;
  m.iCWWV = 0;
  m.dDoorAbsorbCo = 0.6;
  m.iInOutDist = 300;
  m.iDornType = 0; // the default is 1
  const std::string text = m.Save(groups, city);

  note->text.clear();
  SPrjMarkup read;
  CQxcsItemEx readCity;
  bool climateFound = false;
  ASSERT_TRUE(read.Load(text, groups, readCity, climateFound));
  EXPECT_TRUE(climateFound);
  EXPECT_EQ(readCity.m_sCity, "城");
  EXPECT_EQ(note->text, "备注文字");
  EXPECT_EQ(read.iNumFloor, 18);
  EXPECT_EQ(read.iModiWK, 1);
  EXPECT_EQ(read.iModiRoofK, 0);
  EXPECT_DOUBLE_EQ(read.dAngMain, 0.25);
  EXPECT_EQ(read.iCWWV, 0);
  EXPECT_DOUBLE_EQ(read.dDoorAbsorbCo, 0.6);
  EXPECT_EQ(read.iInOutDist, 300);
  EXPECT_EQ(read.iDornType, 0);

  // A system city's record is not written.
  city.m_sRecordStyle = "System";
  EXPECT_EQ(m.Save(groups, city).find("<QXCS>"), std::string::npos);
}

TEST(SPrjMarkup, MissingElementsTakeTheirFallbacks) {
  CSettingGroupList groups;
  CQxcsItemEx city;
  bool climateFound = true;
  SPrjMarkup m;
  m.iDornType = 3;
  m.iInOutDist = 200;
  m.iNumFloor = 9;
  ASSERT_TRUE(m.Load("<Root><SettingGroups/><ModiWK>1</ModiWK></Root>", groups, city, climateFound));
  EXPECT_FALSE(climateFound);
  EXPECT_EQ(m.iModiRoofK, 1); // follows the wall switch
  EXPECT_EQ(m.iAutoA0, 0);
  EXPECT_DOUBLE_EQ(m.dAngMain, std::numbers::pi / 2);
  EXPECT_EQ(m.iCWWV, 1);
  EXPECT_EQ(m.iDornType, 3);  // kept
  EXPECT_EQ(m.iInOutDist, 200);
  EXPECT_EQ(m.iNumFloor, 9);  // no StatData: kept
  ASSERT_TRUE(m.Load("<Root><StatData/></Root>", groups, city, climateFound));
  EXPECT_EQ(m.iNumFloor, 0);  // StatData without NumFloor

  for (const char* notXml : {"起居室", "", "plain text", "<Other/>"})
    EXPECT_FALSE(m.Load(notXml, groups, city, climateFound)) << notXml;
}

// A field of the project's own city record without a value stays without one: left out of the
// file, the next load would take the library's figure for the city in its place.
TEST(SPrjMarkup, AUserCityFieldWithoutAValueStaysWithoutOne) {
  CSettingGroupList groups;
  CQxcsItemEx city;
  city.m_sProvince = "北京";
  city.m_sCity = "北京";
  city.m_sRecordStyle = "User";
  city.m_sText[CQxcsItem::V6].clear();
  city.m_sText[CQxcsItem::V7] = "1000.2";
  city.m_sText[CQxcsItem::T_REGION].clear();
  city.StrToDbl();
  SPrjMarkup m;
  const std::string text = m.Save(groups, city);
  EXPECT_NE(text.find("<v6/>"), std::string::npos) << text;
  EXPECT_NE(text.find("<Region/>"), std::string::npos) << text;
  SPrjMarkup read;
  CQxcsItemEx back;
  bool climateFound = false;
  ASSERT_TRUE(read.Load(text, groups, back, climateFound));
  ASSERT_TRUE(climateFound);
  EXPECT_EQ(back.m_sText[CQxcsItem::V6], "");
  EXPECT_EQ(back.m_sText[CQxcsItem::T_REGION], "");
  EXPECT_EQ(back.m_sText[CQxcsItem::V7], "1000.2");
  EXPECT_EQ(read.Save(groups, back), text);
}

// Every number of the archive was written as one: a value that is not one (a damaged or hand-edited
// file) refuses the archive, named with its block, its place and its text - never a 0 or a prefix.
TEST(SPrjSettingsArchive, AStoredNumberThatIsNotOneRefusesTheArchiveNamingIt) {
  SPrjSettingsArchive original = Filled();
  const std::string bytes = SPrjSettingsArchiveStore(original);
  const struct {
    const char* stored; // as Filled() writes it
    const char* field;
  } places[] = {
      {"12", "项目设置“PUBLIC”第3项"},          {"12345.67", "项目设置“PUBLIC”第11项"},
      {"1.2345678", "项目设置“PUBLIC”第13项"},          {"31", "项目设置“DEFAULT_CLOSURE”第2项"},
      {"1.50", "项目设置“HEAT_BRIDGE”第5项"},   {"7.500", "项目设置“HEAT_GUIDE”第21项"},
      {"25.0", "项目设置“DESIGNPARM”第2项"},    {"5.50", "项目设置“HEATLOAD”第6项"},
  };
  for (const auto& p : places) {
    for (const HostileText& h : kHostileNumbers) {
      SCOPED_TRACE(std::string(p.field) + " \"" + h.text + "\"");
      SPrjSettingsArchive read;
      ExpectArchiveRefusal([&] { SPrjSettingsArchiveLoad(ReplaceStored(bytes, p.stored, h.text), read); },
                           std::string(p.field) + "“" + h.text + "”" + h.why);
    }
  }
  // An integer place refuses a fraction; written numbers with blanks around them are numbers.
  SPrjSettingsArchive read;
  ExpectArchiveRefusal([&] { SPrjSettingsArchiveLoad(ReplaceStored(bytes, "12", "12.5"), read); },
                       "项目设置“PUBLIC”第3项“12.5”不是整数");
  SPrjSettingsArchiveLoad(ReplaceStored(ReplaceStored(bytes, "12345.67", " 765.5 "), "5.50", "+4.25"), read);
  EXPECT_DOUBLE_EQ(read.dArea, 765.5);
  EXPECT_DOUBLE_EQ(read.dHeatLoad[5], 4.25);
  EXPECT_EQ(read.lArcSegNum, 12);
}

// A number of the XML settings that is not one is damage, named with its element and its text.
TEST(SPrjMarkup, ANumberThatIsNotOneIsDamageNamingIt) {
  const SPrjMarkup m;
  const struct {
    const char* element;
    const char* before; // the document up to the value
    const char* after;
  } places[] = {
      {"NumFloor", "<Root><StatData><NumFloor>", "</NumFloor></StatData></Root>"},
      {"AngMain", "<Root><AngMain>", "</AngMain></Root>"},
      {"AutoH", "<Root><AutoH>", "</AutoH></Root>"},
      {"DoorAbsorbCo", "<Root><DoorAbsorbCo>", "</DoorAbsorbCo></Root>"},
      {"InOutDist", "<Root><InOutDist>", "</InOutDist></Root>"},
      {"DornType", "<Root><DornType>", "</DornType></Root>"},
  };
  for (const auto& p : places) {
    for (const HostileText& h : kHostileNumbers) {
      std::string damaged;
      EXPECT_FALSE(m.Check(std::string(p.before) + h.text + p.after, damaged)) << p.element << " " << h.text;
      EXPECT_EQ(damaged, std::string(p.element) + "“" + h.text + "”" + h.why);
    }
    std::string damaged;
    EXPECT_TRUE(m.Check(std::string(p.before) + "1" + p.after, damaged)) << p.element << ": " << damaged;
  }
  // Read whole: the angle as written, blanks around it allowed.
  CSettingGroupList groups;
  CQxcsItemEx city;
  bool climateFound = false;
  SPrjMarkup read;
  ASSERT_TRUE(read.Load("<Root><AngMain> 0.25 </AngMain><DoorAbsorbCo>0.5</DoorAbsorbCo></Root>", groups, city,
                        climateFound));
  EXPECT_DOUBLE_EQ(read.dAngMain, 0.25);
  EXPECT_DOUBLE_EQ(read.dDoorAbsorbCo, 0.5);
}
