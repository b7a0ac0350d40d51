// CCurEnvSettingTest.cpp - the project settings: defaults, the switches of the information bits,
// the settings file, the project city and the building statistics.
#include "core/CoreTestContext.h"
#include "core/settings/ProjectTestUtil.h"
#include "core/settings/SettingsTestUtil.h"

#include "CQxcs.h"
#include "library/CGetJwServer.h"
#include "settings/COutWeaData.h"
#include "base/AdsOut.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

// Checks that project settings built from nothing, from an ini file, by setters or by copying read
// back as the right codes, texts and records. Each test gets its own fixture object and so its own
// temporary installation. A CCurEnvSetting reads sys/vesk.ini while it is being constructed, so a
// test has to write the file first or call SetDefault afterwards. Tests that touch the global
// solar server or the outdoor climate table must put them back, because those outlive the fixture.
class CurEnvSettingTest : public ::testing::Test {
protected:
  TempInstall m_root; // no "sys\vesk.ini" unless a test writes one
};

} // namespace

TEST_F(CurEnvSettingTest, FreshSettingsHoldTheDefaults) {
  CCurEnvSetting s;
  EXPECT_EQ(s.GetPrjName(), "新建项目");
  EXPECT_EQ(s.GetCity(), "北京-北京");
  EXPECT_EQ(s.GetLocalSettingCode(), "STANDARD");
  EXPECT_EQ(s.GetBayWinSideCalcMethod(), CCurEnvSetting::BWS_AUTO);
  // GetDesc is static and takes the method code itself; 99 is the code that stands for the
  // automatic choice by place.
  EXPECT_EQ(CCurEnvSetting::GetDesc(99), "根据所选地点自动选择下列方法");
  EXPECT_EQ(s.GetBuildingType(), 1);
  EXPECT_EQ(s.GetConsiderRQ(), CCurEnvSetting::YN_YES);
  EXPECT_EQ(s.GetConsiderTR(), CCurEnvSetting::YN_YES);
  EXPECT_EQ(s.GetCalcCore(), CCurEnvSetting::CC_DOE2);
  // 1u << 7 is 128, so every other information bit starts clear. A new switch whose default sets a
  // bit changes this number.
  EXPECT_EQ(s.GetBits(), 1u << 7); // only the calculation core
  EXPECT_EQ(s.GetInOutDistance(), 450);
  EXPECT_DOUBLE_EQ(s.GetAngle(), std::numbers::pi / 2);
  EXPECT_DOUBLE_EQ(s.GetMainAngle(), std::numbers::pi / 2);
  EXPECT_DOUBLE_EQ(s._GetWallAbsorbCo(false), 0.75);
  EXPECT_DOUBLE_EQ(s.GetDefaultRoomParm().v[2], 26);
  EXPECT_DOUBLE_EQ(s.GetHeatLoadParm().v[3], -0.225);
  EXPECT_DOUBLE_EQ(s.GetHeatBridge().v[6], 2.0);
  EXPECT_EQ(s.GetDefaultEnclosureAr().GetId(CDefaultEnclosureId::OPEN_FLOOR), 11);
  EXPECT_EQ(s.GetRoomUsing(), "起居室");
  EXPECT_EQ(s.GetDornType(), CCurEnvSetting::DT_OTHER);
}

TEST_F(CurEnvSettingTest, SettingsFileChoosesCoreBridgesAndSoil) {
  // The same key stands in a foreign section, where it must be ignored, and twice in the right
  // one, so both the section filter and the order of entries are tested.
  ASSERT_TRUE(m_root.Write("sys/vesk.ini", "[其它]\n计算核心=1\n[基本设置]\n计算核心=1\n考虑热桥=0\n自动考虑土壤层=1\n"
                                           "计算核心=0\n"));
  CCurEnvSetting s;
  EXPECT_EQ(s.GetCalcCore(), CCurEnvSetting::CC_BUILTIN); // the later entry wins
  // In the file 0 means "no", whereas SetConsiderRQ takes 1 for "no"; the two senses must not be
  // mixed up.
  EXPECT_EQ(s.GetConsiderRQ(), CCurEnvSetting::YN_NO);
  EXPECT_EQ(s.GetConsiderTR(), CCurEnvSetting::YN_YES);
  // Without the section the defaults stand.
  ASSERT_TRUE(m_root.Write("sys/vesk.ini", "[其它]\n计算核心=0\n"));
  // SetDefault reads the file again. Without its section the core goes from CC_BUILTIN back to
  // CC_DOE2, so nothing of the earlier file survives.
  s.SetDefault();
  EXPECT_EQ(s.GetCalcCore(), CCurEnvSetting::CC_DOE2);
}

// A switch that is not one whole number is named on the command line and keeps what it had: "1x" is
// no 1 and "abc" no 0.
TEST_F(CurEnvSettingTest, ASwitchThatIsNotOneWholeNumberKeepsItsValue) {
  for (const char* text : {"abc", "1x", "0x", "1,5", "", "1e400"}) {
    SCOPED_TRACE(text);
    const std::string t = text;
    // Each key comes first with a good value and then with the bad text, so a refused entry must
    // leave the value of the earlier line in place.
    ASSERT_TRUE(m_root.Write("sys/vesk.ini", "[基本设置]\n计算核心=1\n考虑热桥=0\n自动考虑土壤层=1\n计算核心=" + t +
                                                 "\n考虑热桥=" + t + "\n自动考虑土壤层=" + t + "\n"));
    // The capture has to exist before the settings do, because the messages are printed while the
    // constructor reads the file.
    AdsOutCapture out;
    CCurEnvSetting s;
    EXPECT_EQ(s.GetCalcCore(), CCurEnvSetting::CC_DOE2); // the "1" before
    // YN_NO differs from the default YN_YES, which proves that the earlier entry is kept and not
    // the default restored.
    EXPECT_EQ(s.GetConsiderRQ(), CCurEnvSetting::YN_NO);
    EXPECT_EQ(s.GetConsiderTR(), CCurEnvSetting::YN_YES);
    for (const char* key : {"计算核心", "考虑热桥", "自动考虑土壤层"})
      EXPECT_NE(out.Text().find("文件\"vesk.ini\"：" + std::string(key) + "“" + t + "”"), std::string::npos) << out.Text();
  }
}

TEST_F(CurEnvSettingTest, CalculationCoreNeedsAKnownProjectType) {
  CCurEnvSetting s;
  s.SetCalcCore(1);
  // Type 3 is not a known project type here, so the getter answers CC_BUILTIN whatever the bit
  // says. The stored choice shows again once type 2 is set.
  s.SetProjectType(3);
  EXPECT_EQ(s.GetCalcCore(), CCurEnvSetting::CC_BUILTIN);
  EXPECT_EQ(s.GetBitInf(CCurEnvSetting::BI_CALC_CORE), 1); // the bit stays
  s.SetProjectType(2);
  EXPECT_EQ(s.GetCalcCore(), CCurEnvSetting::CC_DOE2);
  EXPECT_EQ(s.GetRoomUsing(), "默认房间");
  s.SetProjectType(3);
  // Under an unknown type the setter does not store the 1 but clears the bit, unlike the change of
  // type above, which left it alone.
  s.SetCalcCore(1);
  EXPECT_EQ(s.GetBitInf(CCurEnvSetting::BI_CALC_CORE), 0);
}

TEST_F(CurEnvSettingTest, BayWindowSideMethodsInTheirBits) {
  CCurEnvSetting s;
  for (int m : {0, 1, 2, 3, 4, 5, 99}) {
    s.SetBayWinSideCalcMethod(m);
    EXPECT_EQ(s.GetBayWinSideCalcMethod(), m);
  }
  s.SetBayWinSideCalcMethod(99); // bits 3 to 5 clear
  s.SetBayWinSideCalcMethod(7);  // not in the table: bit 3 only
  EXPECT_EQ(s.GetBitInf(CCurEnvSetting::BI_BAYSIDE1), 1);
  // The getter can only answer what the bits encode, so the unlisted 7 comes back as the method
  // that bit 3 alone stands for.
  EXPECT_EQ(s.GetBayWinSideCalcMethod(), CCurEnvSetting::BWS_UNFOLD_OVER05);
  // An unknown code such as 42 gets the text of the automatic choice, not an empty one.
  EXPECT_EQ(CCurEnvSetting::GetDesc(42), CCurEnvSetting::GetDesc(99));
  EXPECT_EQ(CCurEnvSetting::GetDesc(5), "展开到窗所在朝向，墙面积不变");
}

TEST_F(CurEnvSettingTest, SwitchesOfTheInformationBits) {
  CCurEnvSetting s;
  // The weight takes two bits, BI_WEIGHT1 for 1 and BI_WEIGHT2 for 2, so 3 sets both. A weight of
  // 5 is stored as 0; cutting it to its two low bits would have given 1.
  struct Case {
    int weight;
    int bit1, bit2, back;
  } cases[] = {{0, 0, 0, 0}, {1, 1, 0, 1}, {2, 0, 1, 2}, {3, 1, 1, 3}, {5, 0, 0, 0}};
  for (const Case& c : cases) {
    // Sets both bits first, so a setter that only adds bits and never clears them would fail for
    // 0, 1 and 2.
    s.SetBldgWeightType(3);
    s.SetBldgWeightType(c.weight);
    EXPECT_EQ(s.GetBitInf(CCurEnvSetting::BI_WEIGHT1), c.bit1) << c.weight;
    EXPECT_EQ(s.GetBitInf(CCurEnvSetting::BI_WEIGHT2), c.bit2) << c.weight;
    EXPECT_EQ(s.GetBldgWeightType(), c.back) << c.weight;
  }
  s.SetBuildingType(2);
  EXPECT_EQ(s.GetBitInf(CCurEnvSetting::BI_SHAPE_POINT), 1);
  // Clearing the bit directly turns type 2 back into 1, since the building type is read from this
  // bit.
  s.SetBitInf(CCurEnvSetting::BI_SHAPE_POINT, 0);
  EXPECT_EQ(s.GetBuildingType(), 1);
  s.SetBldgOrient(1);
  EXPECT_EQ(s.GetBldgOrient(), CCurEnvSetting::BO_EAST_WEST);
  s.SetBldgOrient(2);
  EXPECT_EQ(s.GetBldgOrient(), CCurEnvSetting::BO_NORTH_SOUTH);
  s.SetConsiderRQ(1);
  EXPECT_EQ(s.GetConsiderRQ(), CCurEnvSetting::YN_NO);
  s.SetConsiderTR(7); // only 1 means "no"
  EXPECT_EQ(s.GetConsiderTR(), CCurEnvSetting::YN_YES);
}

TEST_F(CurEnvSettingTest, CityTextsAndTheBayWindowChoiceByPlace) {
  CCurEnvSetting s;
  // A text with exactly one hyphen is split into province and city. With no hyphen, or with two as
  // in "a-b-c", the whole text serves as both.
  struct Case {
    const char* city;
    const char* only, *province;
    int bay;
  } cases[] = {
      {"北京-北京", "北京", "北京", 0},
      {"广东-深圳", "深圳", "广东", 2},
      {"广东-广州", "广州", "广东", 5},
      {"广西-南宁", "南宁", "广西", 5},
      {"北京", "北京", "北京", 0},
      {"a-b-c", "a-b-c", "a-b-c", 0},
  };
  AdsOutCapture out; // unknown cities are reported by the climate record
  for (const Case& c : cases) {
    s.SetCity(c.city);
    EXPECT_EQ(s.GetOnlyCity(), c.only) << c.city;
    EXPECT_EQ(s.GetOnlyProvince(), c.province) << c.city;
    // 深圳 has its own method 2 although it lies in 广东, whose other city here gets 5, so the city
    // must be tested before the province.
    EXPECT_EQ(s.SelectBayWinSideCalcMethod(), c.bay) << c.city;
  }
}

TEST_F(CurEnvSettingTest, SettingTheCityTakesItsClimateRecordAndTellsTheProvidersOnce) {
  ASSERT_TRUE(m_root.CopyShipped("sys/WeaData.dbf"));
  CCurEnvSetting s;
  // Makes s the current project for this test; only the current settings notify the solar
  // providers.
  CurrentProject project(s);
  // A solar provider that counts the notices, and an outdoor climate table with a row for 深圳.
  struct CountingProvider : IGetJ {
    int told = 0;
    bool CanServeCurCity() override { return false; }
    double GetJ(int, Vesk::OrientType) override { return 0; }
    void OnCityChanged() override { ++told; }
  } provider;
  ASSERT_TRUE(g_GetJwServer.AddGetJ(&provider));
  // The global server holds a plain pointer to the local provider. This guard is declared after
  // the provider and so destroyed before it, which unregisters it in time even when an ASSERT
  // leaves the test early.
  struct Unregister {
    IGetJ* p;
    ~Unregister() {
      g_GetJwServer.DelGetJ(p);
      COutWeaData::gs_OutWea.Init(nullptr);
    }
  } unregister{&provider};
  COutWeaData::gs_OutWea.Init(nullptr);
  COutWeaData::gs_OutWea.Append(new COutWeaItm("深圳", "59493", 999, -1));
  int& told = provider.told;
  const bool loaded = WeaLibHasLoaded();
  s.SetCity("广东-深圳");
  EXPECT_EQ(told, 1);
  EXPECT_EQ(s.GetMemberQXCS().GetFullCityName(), "广东-深圳");
  EXPECT_EQ(WeaLibHasLoaded(), loaded); // the library is left as it was found
  s.UpdCurStdQxcs();
  EXPECT_EQ(s.GetQXCS().m_sHDD18, "999"); // the standard record, with the table's row laid over
  // The table's row goes into the standard record only; the project's own record keeps the
  // library's number.
  EXPECT_NE(s.GetMemberQXCS().m_sHDD18, "999");
  s.SetCity("广东-深圳"); // the same city: no notice, the standard record dropped
  EXPECT_EQ(told, 1);
  // With the standard record dropped, GetQXCS falls back to the member record, so both calls
  // return the same object.
  EXPECT_EQ(&s.GetQXCS(), &s.GetMemberQXCS());

  // A city the library lacks keeps its text; the record is the library's first city.
  AdsOutCapture out;
  s.SetCity("火星-基地");
  EXPECT_EQ(told, 2);
  EXPECT_EQ(s.GetCity(), "火星-基地");
  EXPECT_EQ(s.GetMemberQXCS().GetFullCityName(), "北京-北京");
  EXPECT_EQ(out.Text(), "\n气象库中没有该城市:火星-基地，气象数据已经设置为:北京-北京");
  // Settings that are not the current ones tell nobody.
  CCurEnvSetting other;
  other.SetCity("广东-广州");
  EXPECT_EQ(told, 2);
}

TEST_F(CurEnvSettingTest, DefaultCityIsTheLibrarysFirst) {
  ASSERT_TRUE(m_root.CopyShipped("sys/WeaData.dbf"));
  CCurEnvSetting s;
  s.SetCity("广东-深圳");
  s.LoadDefaultQXCS();
  EXPECT_EQ(s.GetCity(), "北京-北京");
  double lat = 0, lon = 0;
  s.GetLatLong(lat, lon);
  // 39 + 48/60 = 39.8 and 116 + 28/60 = 116.467: the library's degrees and minutes come out as
  // decimal degrees.
  EXPECT_NEAR(lat, 39.8, 0.01); // 39°48'
  EXPECT_NEAR(lon, 116.47, 0.01); // 116°28'
}

TEST_F(CurEnvSettingTest, BuildingAreaStoredOrFromTheModel) {
  CCurEnvSetting s;
  CCurEnvSetting::BuildingStatData d;
  d.buildingArea = 0.00005;
  d.storeysAboveGround = 6;
  d.heightAboveGround = 18.0;
  s.SetBuildingStatData(d);
  // These hooks supply the model's figures. They differ from the stored ones, so each result shows
  // which source was used.
  TestSettings().buildingArea = [](const SEBuilding&) { return 1234.5; };
  TestSettings().storeysAboveGround = [](const SEBuilding&) { return 9; };
  TestSettings().heightAboveGround = [](const SEBuilding&) { return 27.0; };
  const SEBuilding* model = reinterpret_cast<const SEBuilding*>(&s); // never looked into here
  // Without a model the stored area is returned as it is, even below the limit that otherwise
  // makes it count as none.
  EXPECT_DOUBLE_EQ(s.GetBuildingArea(nullptr), 0.00005);
  EXPECT_DOUBLE_EQ(s.GetBuildingArea(model), 1234.5);
  s.SetAutoCalBldgArea(0);
  EXPECT_DOUBLE_EQ(s.GetBuildingArea(model), 1234.5); // a stored area below 0.0001 is none
  s.SetBuildingArea(800);
  EXPECT_DOUBLE_EQ(s.GetBuildingArea(model), 800);
  EXPECT_EQ(s.GetNumStoreyAboveGround(model), 9);
  EXPECT_EQ(s.GetNumStoreyAboveGround(nullptr), 6);
  s.SetAutoCalHeightAboveGround(0);
  // Height has its own automatic switch: turned off, it gives the stored 18 and not the model's
  // 27, while the storeys above still came from the model.
  EXPECT_DOUBLE_EQ(s.GetHeightAboveGround(model), 18.0);

  CCurEnvSetting::BuildingStatData src;
  src.shapeCoe = 0.3;
  src.storeysUnderGround = 2;
  d.CopyData(src, 1); // storeys only
  EXPECT_EQ(d.storeysUnderGround, 2);
  EXPECT_DOUBLE_EQ(d.shapeCoe, 0);
  d.CopyData(src, 0);
  EXPECT_DOUBLE_EQ(d.shapeCoe, 0.3);
}

TEST_F(CurEnvSettingTest, ProjectNameCarriesTheLabelSuffixOnlyForSeparateLabelResults) {
  CCurEnvSetting s;
  s.SetPrjName("住宅");
  EXPECT_EQ(s.GetPrjName(0), "住宅");
  EXPECT_EQ(s.GetPrjName(1), "住宅"); // neither separate files nor label mode
  // A null name is accepted and becomes an empty text.
  s.SetPrjName(nullptr);
  EXPECT_EQ(s.GetPrjName(), "");
}

TEST_F(CurEnvSettingTest, CopiesAreWhole) {
  CCurEnvSetting a;
  a.SetOwner("业主");
  a.SetInOutDistance(600);
  a.SetBitInf(CCurEnvSetting::BI_BALC_HEATED, 1);
  a.GetDefaultEnclosureAr().SetId(CDefaultEnclosureId::ROOF, 33);
  CCurEnvSetting b(a);
  EXPECT_EQ(b.GetOwner(), "业主");
  EXPECT_EQ(b.GetInOutDistance(), 600);
  EXPECT_EQ(b.GetBits(), a.GetBits());
  EXPECT_EQ(b.GetDefaultEnclosureAr().GetId(CDefaultEnclosureId::ROOF), 33);
  // The copy must not share state with its source: b changes to 300 while a keeps 600.
  b.SetInOutDistance(300);
  EXPECT_EQ(a.GetInOutDistance(), 600);
}
