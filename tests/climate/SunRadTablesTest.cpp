// SunRadTablesTest.cpp - the summer irradiance tables by latitude: mirrored orientations,
// interpolation between latitudes, the "SunRad.ini" text file, the cached sub-table set and the
// filling of city records.
#include "CQxcsItem.h"
#include "CSRSubTableSet_WeaData.h"
#include "CSunRadDataSet_WeaData.h"
#include "CSunRadQxcs.h"
#include "ClimateTestUtil.h"

#include "draftkernel/XIniAccess.h"

#include "base/Cp936.h"
#include "base/Text.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Sub = CSRSubTable_WeaData;

// A distinct value for every cell: data set, latitude index, grade, orientation column, hour.
double Cell(int set, int lat, int grade, int column, int hour) {
  return 1000.0 * set + 100.0 * lat + 10.0 * grade + column + 0.01 * hour;
}

std::unique_ptr<CSunRadDataSet_WeaData> MakeTables() {
  auto all = std::make_unique<CSunRadDataSet_WeaData>();
  for (int d = 0; d < 3; ++d)
    for (int l = 0; l < CSunRadData_Latitudes::kLatitudes; ++l)
      for (int g = 1; g <= 6; ++g) {
        Sub& sub = all->GetData(d).GetTable(l).GetSubTable(g);
        for (int c = 0; c < Sub::kColumns; ++c) {
          const int orient = Sub::kOwnOrients[c];
          for (int h = 6; h <= 18; ++h)
            sub.SetData(orient, h, Cell(d, l, g, c, h));
          sub.SetTolData(orient, 500.0 + c);
          sub.SetAvgData(orient, 20.0 + c);
        }
      }
  return all;
}

TEST(SunRadColumn, hour_index_and_its_mirror) {
  struct Case {
    int hour;
    bool mirror;
    int index;
  };
  for (const Case& c : {Case{6, false, 0}, Case{18, false, 12}, Case{5, false, 0}, Case{19, false, 0},
                        Case{8, true, 10}, Case{16, true, 2}, Case{12, true, 6}, Case{3, true, 0}})
    EXPECT_EQ(CSRColumn_WeaData::Time2Index(c.hour, c.mirror), c.index) << c.hour << " " << c.mirror;
}

TEST(SunRadSubTable, west_faces_read_the_east_columns_mirrored_about_noon) {
  auto all = MakeTables();
  const Sub& sub = all->GetData(0).GetTable(2).GetSubTable(3);
  EXPECT_DOUBLE_EQ(sub.GetData(Sub::W, 8), sub.GetData(Sub::E, 16));
  EXPECT_DOUBLE_EQ(sub.GetData(Sub::SW, 9), sub.GetData(Sub::SE, 15));
  EXPECT_DOUBLE_EQ(sub.GetData(Sub::NW, 18), sub.GetData(Sub::NE, 6));
  EXPECT_DOUBLE_EQ(sub.GetData(Sub::H, 12), Cell(0, 2, 3, 5, 12));
  EXPECT_DOUBLE_EQ(sub.GetData(Sub::S, 5), 0.0);
  EXPECT_DOUBLE_EQ(sub.GetData(9, 12), 0.0); // no such orientation
  EXPECT_DOUBLE_EQ(sub.GetTolData(Sub::W), sub.GetTolData(Sub::E));
  EXPECT_DOUBLE_EQ(sub.GetAvgData(Sub::NW), sub.GetAvgData(Sub::NE));
  EXPECT_EQ(sub.GetColumn(Sub::W, false), nullptr);
  EXPECT_EQ(sub.GetColumn(Sub::W, true), sub.GetColumn(Sub::E, false));
}

TEST(SunRadSubTable, writes_to_mirrored_orientations_or_night_hours_change_nothing) {
  auto all = MakeTables();
  Sub& sub = all->GetData(0).GetTable(0).GetSubTable(1);
  const Sub before = sub;
  sub.SetData(Sub::SW, 9, 1e6);
  sub.SetData(Sub::S, 19, 1e6);
  sub.SetData(Sub::S, 5, 1e6);
  sub.SetTolData(Sub::W, 1e6);
  sub.SetAvgData(11, 1e6);
  for (int o : Sub::kOwnOrients) {
    for (int h = 0; h < 24; ++h)
      EXPECT_EQ(sub.GetData(o, h), before.GetData(o, h));
    EXPECT_EQ(sub.GetTolData(o), before.GetTolData(o));
    EXPECT_EQ(sub.GetAvgData(o), before.GetAvgData(o));
  }
}

TEST(SunRadLatitudeTable, unknown_grades_read_grade_one) {
  auto all = MakeTables();
  const CSRTable_WeaData& t = all->GetData(1).GetTable(4);
  EXPECT_EQ(&t.GetSubTable(0), &t.GetSubTable(1));
  EXPECT_EQ(&t.GetSubTable(7), &t.GetSubTable(1));
  EXPECT_DOUBLE_EQ(t.GetData(6, Sub::N, 10), Cell(1, 4, 6, 4, 10));
  // Reading grade 3 and then grade 1 returns each grade's own values.
  EXPECT_DOUBLE_EQ(t.GetData(3, Sub::S, 12), Cell(1, 4, 3, 0, 12));
  EXPECT_DOUBLE_EQ(t.GetData(1, Sub::S, 12), Cell(1, 4, 1, 0, 12));
}

TEST(SunRadLatitudes, interpolates_between_the_bracketing_latitudes_and_extends_the_ends) {
  auto all = MakeTables();
  const CSunRadData_Latitudes& set = all->GetData(2);
  auto at = [](int latIndex) { return Cell(2, latIndex, 4, 1, 10); }; // grade 4, south-east, 10 o'clock
  struct Case {
    double latitude;
    double lat1, lat2;
    double expected;
  };
  const Case cases[] = {
      {25.0, 20, 25, at(1)},                                   // exactly on a table: the pair 20/25
      {25.01, 25, 30, at(1) + (at(2) - at(1)) * 0.01 / 5},     // just above: the pair 25/30
      {20.0, 20, 25, at(0)},
      {22.5, 20, 25, (at(0) + at(1)) / 2},
      {50.0, 45, 50, at(6)},
      {52.0, 45, 50, at(6) + 0.4 * (at(6) - at(5))},           // beyond 50: the last pair extended
      {15.0, 20, 25, at(0) - (at(1) - at(0))},                 // below 20: the first pair extended
      {45.0, 40, 45, at(5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.latitude);
    EXPECT_NEAR(set.GetData(c.latitude, 4, Sub::SE, 10), c.expected, 1e-9);
    CSRTable_WeaData t1, t2;
    double l1 = 0, l2 = 0;
    set.GetTbl12(c.latitude, t1, t2, l1, l2);
    EXPECT_EQ(l1, c.lat1);
    EXPECT_EQ(l2, c.lat2);
  }
  // Mirrored orientations interpolate their partner's mirrored hour.
  EXPECT_NEAR(set.GetData(32.5, 2, Sub::W, 9), set.GetData(32.5, 2, Sub::E, 15), 1e-9);
  EXPECT_NEAR(set.GetTolData(27.5, 1, Sub::H), 505.0, 1e-9);
}

TEST(SunRadLatitudes, sub_table_read_for_a_latitude_holds_the_interpolated_values) {
  auto all = MakeTables();
  Sub sub;
  all->ReadSubTable(sub, 0, 33.0, 5);
  for (int o : Sub::kOwnOrients)
    for (int h = 0; h < 24; ++h)
      EXPECT_NEAR(sub.GetData(o, h), all->GetData(0, 33.0, 5, o, h), 1e-9) << o << " " << h;
  EXPECT_NEAR(sub.GetAvgData(Sub::N), 24.0, 1e-9);
}

class SunRadFile : public ::testing::Test {
protected:
  TempInstallation inst;
};

TEST_F(SunRadFile, saved_tables_read_back_and_have_126_sections) {
  auto all = MakeTables();
  ASSERT_TRUE(all->Save());
  std::string text;
  ASSERT_TRUE(ReadFileBytes(inst.SysPath("SunRad.ini"), text));
  const std::vector<std::string> lines = Split(text, "\n", false);
  ASSERT_EQ(lines.size(), 126u * 7u);
  EXPECT_EQ(lines[0], "[Tol-20-1]");
  EXPECT_EQ(lines[1], "S=10.06,10.07,10.08,10.09,10.1,10.11,10.12,10.13,10.14,10.15,10.16,10.17,10.18,500,20");
  EXPECT_EQ(lines[6], "H=15.06,15.07,15.08,15.09,15.1,15.11,15.12,15.13,15.14,15.15,15.16,15.17,15.18,505,25");
  EXPECT_EQ(lines.back().substr(0, 2), "H=");
  EXPECT_EQ(lines[126u * 7u - 7u], "[WinS-50-6]");

  CSunRadDataSet_WeaData back;
  ASSERT_TRUE(back.Open());
  for (int d = 0; d < 3; ++d)
    for (double lat : {20.0, 27.0, 50.0})
      for (int o : Sub::kOwnOrients)
        for (int h = 6; h <= 18; ++h)
          ASSERT_DOUBLE_EQ(back.GetData(d, lat, 2, o, h), all->GetData(d, lat, 2, o, h));
}

TEST_F(SunRadFile, missing_file_or_section_fails_and_keeps_what_was_found) {
  CSunRadDataSet_WeaData none;
  EXPECT_FALSE(none.Open()); // no file at all

  auto all = MakeTables();
  ASSERT_TRUE(all->Save());
  std::string text;
  ASSERT_TRUE(ReadFileBytes(inst.SysPath("SunRad.ini"), text));
  ReplaceAll(text, "[WinZ-35-2]", "[WinZ-35-9]");
  ASSERT_TRUE(inst.WriteSys("SunRad.ini", text));
  CSunRadDataSet_WeaData back;
  EXPECT_FALSE(back.Open());
  EXPECT_DOUBLE_EQ(back.GetData(1).GetTable(3).GetData(2, Sub::S, 12), 0.0);
  EXPECT_DOUBLE_EQ(back.GetData(1).GetTable(3).GetData(3, Sub::S, 12), Cell(1, 3, 3, 0, 12));
}

TEST_F(SunRadFile, short_key_line_sets_the_first_hours_and_recomputes_a_missing_total) {
  ASSERT_TRUE(inst.WriteSys("t.ini", "[Tol-20-1]\nS=1,2,3\nSE=5,5,5,5,5,5,5,5,5,5,5,5,5,0,0\n"
                                     "E=1,1,1,1,1,1,1,1,1,1,1,1,1,40,7\n"));
  XIniAccess ini(inst.SysPath("t.ini"));
  Sub sub;
  sub.SetData(Sub::S, 10, 99.0);
  EXPECT_FALSE(sub.Open(ini, 0, 20, 1)); // NE, N and H are missing
  EXPECT_DOUBLE_EQ(sub.GetData(Sub::S, 6), 1.0);
  EXPECT_DOUBLE_EQ(sub.GetData(Sub::S, 8), 3.0);
  EXPECT_DOUBLE_EQ(sub.GetData(Sub::S, 10), 99.0); // kept
  EXPECT_DOUBLE_EQ(sub.GetTolData(Sub::S), 105.0); // 1 + 2 + 3 + 99
  EXPECT_DOUBLE_EQ(sub.GetAvgData(Sub::S), 105.0 / 24);
  EXPECT_DOUBLE_EQ(sub.GetTolData(Sub::SE), 65.0); // a stored 0 is recomputed too
  EXPECT_DOUBLE_EQ(sub.GetTolData(Sub::E), 40.0);  // a stored total stays
  EXPECT_DOUBLE_EQ(sub.GetAvgData(Sub::E), 7.0);
}

// A key line whose item is not one finite number is refused whole, naming the key, the item and its
// text: the hour keeps no leading digits and no 0 ("30度" was 30, "abc" and "" were 0), nothing of
// the line is taken, and a good line beside it is still read.
TEST_F(SunRadFile, a_key_line_item_that_is_no_number_refuses_the_line_naming_key_item_and_text) {
  const struct {
    const char* item;
    const char* refusal; // null: the line is read, its third item the 8 o'clock figure
    double at8;
  } cases[] = {
      {"abc", "S 第3项“abc”不是数值", 0},
      {"", "S 第3项“”不是数值", 0},
      {"nan", "S 第3项“nan”不是有限数值", 0},
      {"1e400", "S 第3项“1e400”不是有限数值", 0},
      {"30度", "S 第3项“30度”数值后有多余字符", 0},
      {"2e6", "S 第3项“2e6”超出任何辐射值", 0},
      {" 7.5 ", nullptr, 7.5},
      {"1,5", nullptr, 1.0}, // two good items: the hours move on by one
  };
  for (const auto& c : cases) {
    // The installation's ini files are code page 936.
    ASSERT_TRUE(inst.WriteSys("t.ini", Cp936FromUtf8Lossy(std::string("[Tol-20-1]\nS=1,2,") + c.item +
                                                          ",4,5,6,7,8,9,10,11,12,13,100,4\nSE=5,5,5,5,5,5,5,5,5,5,5,5,5,65,3\n")));
    XIniAccess ini(inst.SysPath("t.ini"));
    Sub sub;
    sub.SetData(Sub::S, 6, 99.0);
    sub.SetData(Sub::S, 8, 99.0);
    std::string error;
    EXPECT_FALSE(sub.Open(ini, 0, 20, 1, &error)) << c.item; // E to H are missing all the same
    EXPECT_DOUBLE_EQ(sub.GetData(Sub::SE, 9), 5.0) << c.item;
    if (c.refusal) {
      EXPECT_EQ(error, std::string("节[Tol-20-1]：") + c.refusal) << c.item;
      EXPECT_DOUBLE_EQ(sub.GetData(Sub::S, 6), 99.0) << c.item; // nothing of the line taken
      EXPECT_DOUBLE_EQ(sub.GetData(Sub::S, 8), 99.0) << c.item;
    } else {
      EXPECT_EQ(error, "节[Tol-20-1]：缺少键 E") << c.item;
      EXPECT_DOUBLE_EQ(sub.GetData(Sub::S, 6), 1.0) << c.item;
      EXPECT_DOUBLE_EQ(sub.GetData(Sub::S, 8), c.at8) << c.item;
    }
  }
}

// One damaged figure in the installation's file: the file is not loaded, the provider says which
// file, section, key and item, and a city record gets no figures (its table stays unfilled, no 0s).
TEST_F(SunRadFile, a_damaged_figure_leaves_the_file_unloaded_named_and_the_city_without_figures) {
  auto all = MakeTables();
  ASSERT_TRUE(all->Save());
  std::string text;
  ASSERT_TRUE(ReadFileBytes(inst.SysPath("SunRad.ini"), text));
  const std::size_t at = text.find("[WinZ-35-2]");
  ASSERT_NE(at, std::string::npos);
  const std::size_t line = text.find("\nSE=", at);
  ASSERT_NE(line, std::string::npos);
  const std::size_t comma = text.find(',', line);
  text.replace(line + 4, comma - line - 4, "3O5.2"); // a letter O for a zero
  ASSERT_TRUE(inst.WriteSys("SunRad.ini", text));
  CSunRadQxcs provider;
  EXPECT_EQ(provider.IsLoaded(), 0);
  EXPECT_EQ(provider.GetLoadError(),
            CSunRadDataSet_WeaData::DefaultPath() + "：节[WinZ-35-2]：SE 第1项“3O5.2”数值后有多余字符");
  CQxcsItem item;
  item.SetFieldText("v3", "31.5");
  item.StrToDbl();
  item.m_iTransparent = 2;
  EXPECT_EQ(provider.SetSunRadFromIni(&item), 0);
  EXPECT_FALSE(item.m_SunRad.m_bFilled);
}

TEST_F(SunRadFile, cached_set_reloads_only_for_a_new_latitude_or_grade_and_sums_the_window_tables) {
  CSRSubTableSet_WeaData set;
  EXPECT_TRUE(set.IsNeedReload(30.0, 3));
  EXPECT_FALSE(set.Load(30.0, 3)); // no file: nothing changes
  EXPECT_EQ(set.GetGrade(), -1);
  EXPECT_EQ(set.GetLatitude(), -100.0);

  auto all = MakeTables();
  ASSERT_TRUE(all->Save());
  ASSERT_TRUE(set.Load(30.0, 3));
  EXPECT_FALSE(set.IsNeedReload(30.0005, 3));
  EXPECT_TRUE(set.IsNeedReload(30.002, 3));
  EXPECT_TRUE(set.IsNeedReload(30.0, 4));
  for (int o : Sub::kOwnOrients)
    for (int h = 6; h <= 18; ++h) {
      EXPECT_DOUBLE_EQ(set.GetSubTable(0).GetData(o, h), all->GetData(0, 30.0, 3, o, h));
      EXPECT_DOUBLE_EQ(set.GetWinSum(o, h), all->GetData(1, 30.0, 3, o, h) + all->GetData(2, 30.0, 3, o, h));
    }
  EXPECT_DOUBLE_EQ(set.GetWinSum(Sub::W, 17), set._GetWinSum(Sub::E, 7));
  EXPECT_DOUBLE_EQ(set.GetWinSumMax(Sub::S), set.GetWinSum(Sub::S, 18)); // values rise with the hour
}

TEST_F(SunRadFile, provider_fills_a_city_record_once_for_its_latitude_and_grade) {
  auto all = MakeTables();
  ASSERT_TRUE(all->Save());
  CSunRadQxcs provider;
  ASSERT_EQ(provider.IsLoaded(), 1);
  CQxcsItem item;
  item.SetFieldText("v3", "31.5");
  item.StrToDbl();
  item.m_iTransparent = 4;
  ASSERT_EQ(provider.SetSunRadFromIni(&item), 1);
  const CSunRadTable& t = item.m_SunRad;
  EXPECT_TRUE(t.m_bFilled);
  EXPECT_EQ(t.m_dLatLow, 30.0);
  EXPECT_EQ(t.m_dLatHigh, 35.0);
  for (int d = 0; d < 3; ++d)
    for (int c = 0; c < Sub::kColumns; ++c)
      for (int h = 6; h <= 18; ++h)
        ASSERT_DOUBLE_EQ(t.m_dValue[d][c][h - 6], all->GetData(d, 31.5, 4, Sub::kOwnOrients[c], h));

  // A filled table is left as it is.
  item.SetFieldText("v3", "45");
  item.StrToDbl();
  const double before = t.m_dValue[0][0][6];
  EXPECT_EQ(provider.SetSunRadFromIni(&item), 1);
  EXPECT_EQ(t.m_dValue[0][0][6], before);
  EXPECT_EQ(provider.SetSunRadFromIni(static_cast<CQxcsItem*>(nullptr)), 0);
}

TEST_F(SunRadFile, provider_without_the_file_fills_nothing) {
  CSunRadQxcs provider;
  EXPECT_EQ(provider.IsLoaded(), 0);
  CQxcsItem item;
  EXPECT_EQ(provider.SetSunRadFromIni(&item), 0);
  EXPECT_FALSE(item.m_SunRad.m_bFilled);
  EXPECT_EQ(provider.SetSunRadFromIni(static_cast<CQxcs*>(nullptr)), 0);
}

} // namespace
