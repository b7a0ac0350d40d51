// CQxcsItemTest.cpp - the city climate record: codes, defaults, accessors and copies.
#include "CQxcsItem.h"

#include <gtest/gtest.h>

namespace {

// The code comes from the number's whole thousands, so 33000 and 33999 both give 3 while 1000
// gives 2. Division truncates toward zero, which puts -999 in the same group as 0 and 999. Groups
// 0 and 26 answer 9999, but group 29 answers 99999, so a caller cannot test for one value alone.
TEST(CityRecord, province_code_follows_the_thousands_of_the_city_number) {
  struct Case {
    int number, code;
  };
  const Case cases[] = {{0, 9999},     {999, 9999},   {-999, 9999}, {1000, 2},  {2500, 1},  {26000, 9999},
                        {26999, 9999}, {29000, 99999}, {29999, 99999}, {33000, 3}, {33999, 3}, {31001, 30}};
  for (const Case& c : cases) {
    CQxcsItem item;
    item.m_iNo = c.number;
    EXPECT_EQ(item.GetRegionCode(), c.code) << c.number;
  }
}

TEST(CityRecord, only_user_rows_may_be_modified) {
  struct Case {
    const char* style;
    int canModify;
  };
  // The rule works by exclusion: an empty style and "System" in any of these spellings are locked,
  // and another text such as "x" counts as modifiable.
  for (const Case& c : {Case{"", 0}, Case{"System", 0}, Case{"SYSTEM", 0}, Case{"system", 0}, Case{"User", 1},
                        Case{"x", 1}}) {
    CQxcsItem item;
    item.m_sRecordStyle = c.style;
    EXPECT_EQ(item.CanModify(), c.canModify) << c.style;
  }
}

TEST(CityRecord, region_texts_map_to_codes) {
  CQxcsItem item;
  struct Case {
    const char* region;
    Vesk::RegionType type;
  };
  // The match is exact, so a trailing space already gives RT_NONE. One item serves all rows, and
  // the unmatched texts come last, which would expose a type left over from an earlier row.
  for (const Case& c : {Case{"严寒", Vesk::RT_SEVERE_COLD}, Case{"寒冷", Vesk::RT_COLD},
                        Case{"夏热冬冷", Vesk::RT_HOT_SUMMER_COLD_WINTER},
                        Case{"夏热冬暖", Vesk::RT_HOT_SUMMER_WARM_WINTER}, Case{"温和", Vesk::RT_MILD},
                        Case{"严寒 ", Vesk::RT_NONE}, Case{"", Vesk::RT_NONE}}) {
    item.SetFieldText("region", c.region);
    EXPECT_EQ(item.GetRegionType(), c.type) << c.region;
  }
  struct Sub {
    const char* text;
    Vesk::SubRegionType type;
  };
  for (const Sub& s : {Sub{"A区", Vesk::SRT_A}, Sub{"B区", Vesk::SRT_B}, Sub{"北区", Vesk::SRT_NORTH},
                       Sub{"南区", Vesk::SRT_SOUTH}, Sub{"C区", Vesk::SRT_NONE}}) {
    item.SetFieldText("sub_region", s.text);
    EXPECT_EQ(item.GetSubRegionType(), s.type) << s.text;
  }
  item.SetFieldText("region", "夏热冬暖");
  item.SetFieldText("sub_region", "南区");
  EXPECT_EQ(item.GetFullRegion(), "夏热冬暖南区");
}

TEST(CityRecord, defaults_of_a_new_record) {
  CQxcsItem item;
  EXPECT_EQ(item.m_sRecordStyle, "User");
  EXPECT_EQ(item.m_iTransparent, 3);
  EXPECT_EQ(item.IsShow(), 1);
  EXPECT_EQ(item.GetH(), -1.0);
  EXPECT_EQ(item.GetQR(), -1.0);
  EXPECT_EQ(item.IsScaled(), 0);
}

TEST(CityRecord, scaled_only_beyond_a_thousandth) {
  CQxcsItem item;
  // Off by 0.0005 is still within the tolerance, off by 0.002 is not.
  item.m_dScaleH = 1.0005;
  EXPECT_EQ(item.IsScaled(), 0);
  item.m_dScaleH = 1.002;
  EXPECT_EQ(item.IsScaled(), 1);
}

TEST(CityRecord, summer_mean_falls_back_to_the_ventilation_temperature) {
  CQxcsItem item;
  item.SetFieldText("v13", "29.7");
  // StrToDbl turns the field texts into the numbers the getters use, so v13 must be set before it.
  // AvgTemp is changed afterwards without another call and must still take effect.
  item.StrToDbl();
  // An empty text and "0" both mean no data here, so a mean of exactly 0 cannot be expressed.
  for (const char* avg : {"", "0"}) {
    item.SetFieldText("AvgTemp", avg);
    EXPECT_DOUBLE_EQ(item.GetEncSummerAvgTemp(), 29.7) << avg;
  }
  item.SetFieldText("AvgTemp", "30.1");
  EXPECT_DOUBLE_EQ(item.GetEncSummerAvgTemp(), 30.1);
  item.SetColdsetAvgTemp(-4.25);
  EXPECT_EQ(item.GetFieldText("Cold_Avg_T"), "-4.25");
}

TEST(CityRecord, summer_daily_range_divides_by_052) {
  CQxcsItem item;
  item.SetFieldText("v14", "33.5");
  item.SetFieldText("v15", "29.6");
  item.StrToDbl();
  // 33.5 - 29.6 = 3.9, and 3.9 / 0.52 = 7.5. The tolerance absorbs the binary rounding of the
  // subtraction.
  EXPECT_NEAR(item.GetDryBallTempSummerAirDif(), 3.9 / 0.52, 1e-9);
}

TEST(CityRecord, copies_keep_their_reference_pointers_on_their_own_numbers) {
  CQxcsItem a;
  a.m_sProvince = "北京";
  a.m_sCity = "北京";
  a.SetFieldText("v9", "-7.6");
  a.StrToDbl();
  CQxcsItem b(a);
  CQxcsItem c;
  c = a;
  const CQxcsItem& itself = a;
  a = itself; // assigned to itself
  // Each reference must point into the m_dValue array of its own record. A plain memberwise copy
  // would leave b and c pointing into a, and the write through b below would then change a's
  // heating temperature.
  for (CQxcsItem* r : {&a, &b, &c})
    for (int i = 0; i < CQxcsItem::kRefCount; ++i)
      EXPECT_TRUE(r->GetRefValue(i) >= r->m_dValue && r->GetRefValue(i) < r->m_dValue + CQxcsItem::kValueCount);
  *b.GetRefValue(4) = -10.0;
  EXPECT_DOUBLE_EQ(a.GetHeatTemp(), -7.6);
  EXPECT_DOUBLE_EQ(b.GetHeatTemp(), -10.0);
  EXPECT_DOUBLE_EQ(c.GetHeatTemp(), -7.6);
  EXPECT_EQ(c.GetFullCityName(), "北京-北京");
}

TEST(CityRecord, doe2_file_name_without_a_file_and_without_nearest_leaves_the_name) {
  CQxcsItem item;
  std::string name = "keep";
  EXPECT_EQ(item.GetDoe2FileName(name, false), 0);
  EXPECT_EQ(name, "keep");
  item.SetFieldText("Doe2File", "Beijing");
  EXPECT_EQ(item.GetDoe2FileName(name, false), 1);
  EXPECT_EQ(name, "Beijing.bin");
  EXPECT_EQ(item.GetDoe2FileNameGB(name), 1);
  EXPECT_EQ(name, ".bin");
}

TEST(CityRecord, display_texts_have_sixty_positions_in_six_lines) {
  CQxcsItem item;
  item.m_iNo = 1001;
  item.m_sProvince = "北京";
  std::string names = item.ColNameStr();
  std::string values = item.MakeStr();
  std::string pairs = item.MakeColValStr();
  for (const std::string* s : {&names, &values, &pairs}) {
    // Sixty positions in six lines make ten per line, hence nine tabs in each and 54 in total. The
    // last line ends with a newline too.
    EXPECT_EQ(std::count(s->begin(), s->end(), '\n'), 6);
    EXPECT_EQ(std::count(s->begin(), s->end(), '\t'), 54);
    EXPECT_EQ(s->back(), '\n');
  }
  EXPECT_EQ(names.substr(0, names.find('\n')), "编号\tv1\tv2\trecordstyl\tv3\tv4\tv6\tv7\tv9\tv10");
  // The search for the second tab cuts the text after the first two pairs.
  EXPECT_EQ(pairs.substr(0, pairs.find('\t', pairs.find('\t') + 1)), "编号: 1001\tv1: 北京");
  EXPECT_NE(pairs.find("DjSwZdFxPjFs: 0\n"), std::string::npos);
  EXPECT_NE(values.find("\t1\t1\t1\t0\n"), std::string::npos); // Bshow, ScaleH, ScaleC, DjSwZdFxPj
}

} // namespace
