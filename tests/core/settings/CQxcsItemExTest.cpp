// CQxcsItemExTest.cpp - the project's climate record: its XML form, the library lookup with its
// fallback, the outdoor-table overlay and the province renames.
#include "settings/CQxcsItemEx.h"

#include "SettingsTestUtil.h"
#include "settings/COutWeaItm.h"

#include "CQxcs.h"
#include "base/AdsOut.h"
#include "draftkernel/CMarkup.h"

#include <gtest/gtest.h>

namespace {

// The shipped weather library (北京-北京 is its first city), unloaded again at the end.
class ShippedWeatherLibrary : public ::testing::Test {
protected:
  // Loaded from the shipped table whatever an earlier test left loaded (a library loaded under another
  // installation root would be read again from there).
  void SetUp() override {
    g_qel_weather.Unload();
    ASSERT_EQ(g_qel_weather.Load(SettingsDataRoot() + "/sys/WeaData.dbf"), 1);
  }
  void TearDown() override { g_qel_weather.Unload(); }
};

CQxcsItemEx UserCity() {
  CQxcsItemEx c;
  c.m_iNo = 99001;
  c.m_sProvince = "自定义省";
  c.m_sCity = "新城";
  c.m_sRecordStyle = "User";
  c.m_iTransparent = 4;
  c.m_iHsDay = 140;
  c.m_sText[CQxcsItem::V3] = "40.5";
  c.m_sText[CQxcsItem::V4] = "116.25";
  c.m_sText[CQxcsItem::V9] = "-9.5";
  c.m_sText[CQxcsItem::VS] = "1.05";
  c.m_sText[CQxcsItem::T_REGION] = "寒冷地区";
  c.m_sText[CQxcsItem::T_SUB_REGION] = "B区";
  c.m_sText[CQxcsItem::T_DOE2FILE] = "新城";
  c.m_sText[CQxcsItem::T_HS_AVG_T] = "-1.2";
  c.StrToDbl();
  c.m_dH = 55.5;
  c.m_sHDD18 = "2800";
  c.m_sCDD26 = "95";
  c.m_dScaleH = 1.1;
  c.m_dDjSwZdFxPj = 3.5;
  return c;
}

std::string Saved(const CQxcsItemEx& c) {
  CMarkup xml;
  c.SaveTo(xml);
  return xml.GetDoc();
}

} // namespace

TEST_F(ShippedWeatherLibrary, UserCityRoundTripsThroughXml) {
  const CQxcsItemEx original = UserCity();
  CMarkup xml(Saved(original));
  CQxcsItemEx read;
  ASSERT_TRUE(read.LoadFrom(xml));
  EXPECT_EQ(read.m_iNo, 99001); // written before the names, still read back
  EXPECT_EQ(read.m_sProvince, "自定义省");
  EXPECT_EQ(read.m_sCity, "新城");
  EXPECT_EQ(read.m_sRecordStyle, "User");
  EXPECT_EQ(read.m_iTransparent, 4);
  EXPECT_EQ(read.m_iHsDay, 140);
  EXPECT_DOUBLE_EQ(read.m_dValue[CQxcsItem::V3], 40.5);
  EXPECT_DOUBLE_EQ(read.m_dValue[CQxcsItem::V9], -9.5);
  EXPECT_DOUBLE_EQ(read.m_dValue[CQxcsItem::VS], 1.05);
  EXPECT_EQ(read.m_sText[CQxcsItem::T_REGION], "寒冷地区");
  EXPECT_EQ(read.m_sText[CQxcsItem::T_SUB_REGION], "B区");
  EXPECT_EQ(read.m_sText[CQxcsItem::T_DOE2FILE], "新城");
  EXPECT_EQ(read.m_sHDD18, "2800");
  EXPECT_EQ(read.m_sCDD26, "95");
  EXPECT_DOUBLE_EQ(read.m_dH, 55.5);
  EXPECT_DOUBLE_EQ(read.m_dScaleH, 1.1);
  EXPECT_DOUBLE_EQ(read.m_dDjSwZdFxPj, 3.5);
  // Columns the user city left empty are written empty and stay without a value: never the figure
  // of another city (a city the library lacks reads its missing keys from the fallback, 北京).
  ASSERT_FALSE(g_qel_weather.GetItem("北京-北京")->m_sText[CQxcsItem::V6].empty());
  EXPECT_EQ(read.m_sText[CQxcsItem::V6], "");
}

TEST_F(ShippedWeatherLibrary, MissingKeysComeFromTheLibrarysRecordOfTheCity) {
  const CQxcsItem* beijing = g_qel_weather.GetItem("北京-北京");
  ASSERT_NE(beijing, nullptr);
  ASSERT_FALSE(beijing->m_sText[CQxcsItem::V6].empty());
  CMarkup xml("<QXCS><Prov>北京</Prov><City>北京</City><v9>-20</v9></QXCS>");
  CQxcsItemEx read;
  read.m_sHDD18 = "before";
  ASSERT_TRUE(read.LoadFrom(xml));
  EXPECT_EQ(read.m_sText[CQxcsItem::V6], beijing->m_sText[CQxcsItem::V6]);
  EXPECT_DOUBLE_EQ(read.m_dValue[CQxcsItem::V6], beijing->m_dValue[CQxcsItem::V6]);
  EXPECT_DOUBLE_EQ(read.m_dValue[CQxcsItem::V9], -20.0);
  EXPECT_EQ(read.m_iNo, beijing->m_iNo);
  EXPECT_EQ(read.m_sHDD18, "before"); // a missing HDD18 keeps the record's own

  CMarkup none("<Root/>");
  EXPECT_FALSE(read.LoadFrom(none));
}

TEST_F(ShippedWeatherLibrary, UnknownCityFallsBackToTheFirstCityAndSaysSo) {
  CQxcsItemEx rec;
  std::string out;
  auto previous = adsout.SetSink([&](std::string_view s) { out += s; });
  rec.SetCityData("无此省-无此城", true);
  adsout.SetSink(previous);
  EXPECT_EQ(out, "\n气象库中没有该城市:无此省-无此城，气象数据已经设置为:北京-北京");
  EXPECT_EQ(rec.GetFullCityName(), "北京-北京");
  EXPECT_TRUE(WeaLibHasLoaded()); // loaded before the call: stays loaded

  // Not loaded before: unloaded again afterwards.
  g_qel_weather.Unload();
  CQxcsItemEx quiet;
  out.clear();
  previous = adsout.SetSink([&](std::string_view s) { out += s; });
  quiet.SetCityData("北京-北京", true);
  adsout.SetSink(previous);
  EXPECT_EQ(out, "");
  EXPECT_EQ(quiet.m_sCity, "北京");
  EXPECT_FALSE(WeaLibHasLoaded());
}

TEST(CQxcsItemEx, OutdoorTableOverlaysOnlyValidFigures) {
  CQxcsItemEx rec = UserCity();
  COutWeaItm full("新城", "1", 3100, 80);
  full.m_dAvrgOutT = -2.5;
  full.m_iHeatDayNum = 120;
  rec.SetOutWeaDat(full);
  EXPECT_EQ(rec.m_sHDD18, "3100");
  EXPECT_EQ(rec.m_sCDD26, "80");
  EXPECT_EQ(rec.m_sText[CQxcsItem::T_HS_AVG_T], "-2.5");
  EXPECT_EQ(rec.m_iHsDay, 120);
  // A row without figures (-1, -1000, -1) leaves every one of them as it was.
  rec.SetOutWeaDat(COutWeaItm("新城", "1", -1, -1));
  EXPECT_EQ(rec.m_sHDD18, "3100");
  EXPECT_EQ(rec.m_sCDD26, "80");
  EXPECT_EQ(rec.m_sText[CQxcsItem::T_HS_AVG_T], "-2.5");
  EXPECT_EQ(rec.m_iHsDay, 120);
}

TEST(CQxcsItemEx, SystemRecordRegionWithoutAProject) {
  CQxcsItemEx rec = UserCity();
  EXPECT_EQ(rec.GetRegion(), "寒冷地区");
  EXPECT_EQ(rec.GetFullRegion(), "寒冷地区B区");
}

TEST(ProvinceNames, OldNamesBecomePresentOnes) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"广东省", "广东"}, {"广东", "广东"},   {"宁  夏", "宁夏"}, {"新  疆", "新疆"},
               {"重庆市", "重庆"}, {"内蒙古", "内蒙古"}, {"火星", "火星"}, {"", ""}};
  for (const Case& c : cases)
    EXPECT_EQ(ToNewProvinceName(c.in), c.out) << c.in;
  EXPECT_EQ(g_arrProvince.size(), 33u);
  EXPECT_EQ(g_arrOldProvince.size(), 33u);
  EXPECT_EQ(ToNewProvinceCity("广东省-广州"), "广东-广州");
  EXPECT_EQ(ToNewProvinceCity("广东省"), "广东省");
  EXPECT_EQ(ToNewProvinceCity("广东省-广州-天河"), "广东省-广州-天河");
}

// The project's city record as the project file holds it is read whole, field by field: a value that
// is not one finite number in its field's range is refused and named with the file, the field, the
// text and the reason, and is no value: never 0, never its leading digits, and the built-in degree-day
// table does not stand in for a refused degree day (温州 has one there: 1226/143).
TEST_F(ShippedWeatherLibrary, HostileCityRecordValuesAreRefusedAndNamed) {
  struct Case {
    const char* text;
    const char* reason;
  };
  const Case cases[] = {
      {"abc", "不是数值"},
      {"nan", "不是有限数值"},
      {"1e999", "不是有限数值"},  // overflows a double
      {"1e308", "超出度日数可能的范围"}, // finite, but no climate has it
      {"-5", "超出度日数可能的范围"},    // degree days are never negative
      {"2699abc", "数值后有多余字符"},
  };
  for (const char* field : {"HDD18", "CDD26"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(field) + " = " + c.text);
      CMarkup xml(std::string("<QXCS><Prov>浙江</Prov><City>温州</City><") + field + ">" + c.text + "</" + field +
                  "></QXCS>");
      CQxcsItemEx read;
      std::string notice;
      ASSERT_TRUE(read.LoadFrom(xml, &notice, "项目.ws"));
      EXPECT_NE(notice.find(std::string("项目.ws: 城市气象记录(QXCS) ") + field + "字段“" + c.text + "”" + c.reason),
                std::string::npos)
          << notice;
      EXPECT_NE(notice.find("该项无值"), std::string::npos) << notice;
      const bool cooling = std::string(field) == "CDD26";
      double value = -1.0;
      EXPECT_EQ(cooling ? read.GetCDD26(value) : read.GetHDD18(value), 0);
      EXPECT_EQ(value, 0.0);
      EXPECT_EQ(read.GetDegreeDaySource(cooling), CQxcsItem::kDegreeDaysNone);
      // The other figure is untouched: the built-in table's.
      EXPECT_EQ(read.GetDegreeDaySource(!cooling), CQxcsItem::kDegreeDaysBuiltIn);
      // The text is kept as written, so saving the project loses nothing the user typed.
      EXPECT_EQ(cooling ? read.m_sCDD26 : read.m_sHDD18, c.text);
    }
  }
  // Other number fields: a text-held one is left without a value, a number-held one takes what a
  // missing key gives (the library's city number; the record's own altitude); all are named.
  const CQxcsItem* beijing = g_qel_weather.GetItem("北京-北京");
  ASSERT_NE(beijing, nullptr);
  CMarkup xml("<QXCS><Prov>北京</Prov><City>北京</City><Code>12x</Code><v9>-7.6abc</v9><H>inf</H>"
              "<HDD18>2699</HDD18></QXCS>");
  CQxcsItemEx read;
  std::string notice;
  ASSERT_TRUE(read.LoadFrom(xml, &notice, "项目.ws"));
  EXPECT_NE(notice.find("v9字段“-7.6abc”数值后有多余字符，该项无值"), std::string::npos) << notice;
  EXPECT_EQ(read.m_sText[CQxcsItem::V9], "");
  EXPECT_NE(notice.find("Code字段“12x”数值后有多余字符，取气象库该城市的值"), std::string::npos) << notice;
  EXPECT_EQ(read.m_iNo, beijing->m_iNo);
  EXPECT_NE(notice.find("H字段“inf”不是有限数值，保留原值"), std::string::npos) << notice;
  EXPECT_DOUBLE_EQ(read.GetH(), CQxcsItemEx().GetH());
  double hdd = 0.0;
  EXPECT_EQ(read.GetHDD18(hdd), 1);
  EXPECT_DOUBLE_EQ(hdd, 2699.0);
  // Without a notice to fill, the refusals go to the command line.
  std::string out;
  auto previous = adsout.SetSink([&](std::string_view s) { out += s; });
  CMarkup again("<QXCS><Prov>北京</Prov><City>北京</City><CDD26>nan</CDD26></QXCS>");
  CQxcsItemEx quiet;
  quiet.LoadFrom(again);
  adsout.SetSink(previous);
  EXPECT_NE(out.find("CDD26字段“nan”不是有限数值，该项无值"), std::string::npos) << out;
}
