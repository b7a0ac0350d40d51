// SolarDataTest.cpp - the station index, hourly station files and the solar data library, on files
// the tests write (hourly values from the clear-sky model, no measured data).
#include "core/app/AppTestUtil.h"

#include "shading/SEDate.h"
#include "shading/SERadOnPlane.h"
#include "shading/SESunCalc.h"
#include "shading/SolarData.h"

#include "library/XMapCodeLib.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/Cp936.h"
#include "base/FileIO.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

// 8760 lines "diffuse,direct" of a clear sky over Beijing, hour k the hour ending at k + 1.
std::string ClearSkyYear(int lines = SolarHourlyData::kHours, const std::string& lineEnd = "\n") {
  std::string text;
  SESunCalc sun;
  sun.m_dLongitude = 116.47;
  sun.m_dLatitude = 39.8;
  for (int k = 0; k < lines; ++k) {
    const int day = (k / 24) % 365;
    const SEDate date = [day] {
      static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
      SEDate d{2013, 1, day + 1};
      while (d.day > kDays[d.month - 1]) {
        d.day -= kDays[d.month - 1];
        ++d.month;
      }
      return d;
    }();
    sun.SetDate(date);
    double h = 0, a = 0;
    sun.GetAltitudeAzimuth((k % 24) * 60.0 + 30.0, true, h, a);
    const double dni = ClearSkyBeamNormal(date.month, h, 1.0);
    const double dhi = ClearSkyConstants(date.month).C * dni;
    text += std::to_string(dhi) + "," + std::to_string(dni) + lineEnd;
  }
  return text;
}

class SolarFiles : public ::testing::Test {
protected:
  void SetUp() override {
    m_savedRoot = g_sAppRoot;
    SetAppRoot(m_root.Path());
    std::filesystem::create_directories(m_root.Path() + "sys/SolarDatas");
    m_folder = m_root.Path() + "sys/SolarDatas/";
  }
  void TearDown() override { g_sAppRoot = m_savedRoot; }
  void Write(const std::string& name, const std::string& text) {
    ASSERT_TRUE(WriteFileAtomic(m_folder + name, text));
  }
  static int TempSolarFiles() {
    int n = 0;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(GetTempFolder(), ec))
      n += e.path().filename().string().rfind("solar", 0) == 0 ? 1 : 0;
    return n;
  }

  CScratchFolder m_root;
  std::string m_folder;
  std::string m_savedRoot;
};

TEST_F(SolarFiles, index_texts_are_read_from_code_page_936) {
  std::string index;
  ASSERT_TRUE(Cp936FromUtf8("54511,北京,a,b,一级,39.8,116.47,31.3,100650\n", index));
  Write("index.table", index);
  SolarStationIndex idx;
  ASSERT_TRUE(idx.LoadDefault());
  ASSERT_EQ(idx.stations.size(), 1u);
  EXPECT_EQ(idx.stations[0].name, "北京");
  EXPECT_EQ(idx.stations[0].type, "一级");
}

TEST(SolarStation, parse_reads_nine_or_ten_fields_and_refuses_fewer) {
  SolarStation s;
  ASSERT_TRUE(s.Parse("54511,北京,a,b,一级,39.8,116.47,31.3,100650"));
  EXPECT_EQ(s.number, 54511);
  EXPECT_EQ(s.name, "北京");
  EXPECT_EQ(s.type, "一级");
  EXPECT_DOUBLE_EQ(s.latitude, 39.8);
  EXPECT_DOUBLE_EQ(s.longitude, 116.47);
  EXPECT_DOUBLE_EQ(s.altitude, 31.3);
  EXPECT_DOUBLE_EQ(s.pressure, 100650);
  EXPECT_DOUBLE_EQ(s.extra, 0.0);
  ASSERT_TRUE(s.Parse("54511,x,a,b,t,39.8,116.47,31.3,100650,12.5"));
  EXPECT_DOUBLE_EQ(s.extra, 12.5);
  ASSERT_TRUE(s.Parse("54511,x,a,b,t, 39.8 ,116.47,31.3,100650,"));  // blanks; an empty tenth field
  EXPECT_DOUBLE_EQ(s.latitude, 39.8);
  EXPECT_DOUBLE_EQ(s.extra, 0.0);
  std::string reason;
  EXPECT_FALSE(s.Parse("54511,x,a,b,t,39.8,116.47,31.3", &reason));
  EXPECT_EQ(reason, "");  // not a station: no damage to name
  EXPECT_EQ(s.number, 0);  // reset
  EXPECT_DOUBLE_EQ(s.pressure, 102400.0);
}

// A number field that is not one finite number refuses the line with the field named; the record
// is left reset, never holding 0 for the damaged value.
TEST(SolarStation, damaged_number_fields_are_refused_with_their_name) {
  const struct {
    const char* line;
    const char* reason;
  } kCases[] = {
      {"7,x,a,b,t,north,116.47,31.3,100650", "纬度“north”不是数字"},
      {"7,x,a,b,t,39.8,116.47,high,100650", "海拔“high”不是数字"},
      {"abc,x,a,b,t,39.8,116.47,31.3,100650", "站号“abc”不是数字"},
      {"7.5,x,a,b,t,39.8,116.47,31.3,100650", "站号“7.5”不是数字"},
      {"7,x,a,b,t,nan,116.47,31.3,100650", "纬度“nan”不是数字"},
      {"7,x,a,b,t,39.8,inf,31.3,100650", "经度“inf”不是数字"},
      {"7,x,a,b,t,39.8,116.47,31.3,1e999", "气压“1e999”不是数字"},
      {"7,x,a,b,t,39.8,116.47,31.3,", "气压“”不是数字"},
      {"7,x,a,b,t,39.8,116.47,31.3,100650x", "气压“100650x”不是数字"},
      {"7,x,a,b,t,39.8,116.47,31.3,100650,-nan", "第10项“-nan”不是数字"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.line);
    SolarStation s;
    std::string reason;
    EXPECT_FALSE(s.Parse(c.line, &reason));
    EXPECT_EQ(reason, c.reason);
    EXPECT_EQ(s.number, 0);
    EXPECT_DOUBLE_EQ(s.latitude, 0.0);
    EXPECT_DOUBLE_EQ(s.pressure, 102400.0);
  }
}

// A station file with a damaged hour is refused naming the file and the line; one cut short names
// how many hours it holds.
TEST(SolarHourlyData, damaged_or_cut_files_are_refused_with_the_line) {
  CScratchFolder folder;
  const std::string path = folder.Path() + "1.SolarData";
  const std::string year = ClearSkyYear();
  // The year with line `line` (1-based) replaced by `text`.
  auto withLine = [&year](int line, const std::string& text) {
    size_t start = 0;
    for (int i = 1; i < line; ++i)
      start = year.find('\n', start) + 1;
    const size_t end = year.find('\n', start);
    return year.substr(0, start) + text + year.substr(end);
  };
  const struct {
    std::string text;
    std::string error;  // after the path
  } kCases[] = {
      {withLine(3, "abc,12"), " 第 3 行：散射辐照“abc”不是数字"},
      {withLine(100, "12,abc"), " 第 100 行：直射辐照“abc”不是数字"},
      {withLine(8760, "nan,0"), " 第 8760 行：散射辐照“nan”不是数字"},
      {withLine(5, "0,inf"), " 第 5 行：直射辐照“inf”不是数字"},
      {withLine(7, "0,1e999"), " 第 7 行：直射辐照“1e999”不是数字"},
      {withLine(9, ",300"), " 第 9 行：散射辐照“”不是数字"},
      {withLine(11, "12,300,5"), " 第 11 行：直射辐照“300,5”不是数字"},
      {withLine(13, "*****,300"), " 第 13 行：散射辐照“*****”不是数字"},
      // Cut inside its last line: the hour is damaged, or missing, never 0.
      {year.substr(0, year.rfind(',') + 1), " 第 8760 行：直射辐照“”不是数字"},
      {year.substr(0, year.rfind(',')), "：只有 8759 行辐照数据，应为 8760 行（文件不完整）"},
      {ClearSkyYear(4000), "：只有 4000 行辐照数据，应为 8760 行（文件不完整）"},
      {"", "：只有 0 行辐照数据，应为 8760 行（文件不完整）"},
      {year + "1,2\n", " 第 8761 行：多于 8760 行辐照数据"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.error);
    ASSERT_TRUE(WriteFileAtomic(path, c.text));
    auto data = std::make_unique<SolarHourlyData>();
    std::string error;
    EXPECT_FALSE(data->Load(path, &error));
    EXPECT_EQ(error, path + c.error);
  }
}

TEST(SolarHourlyData, load_takes_exactly_8760_value_lines) {
  CScratchFolder folder;
  const std::string path = folder.Path() + "1.SolarData";
  auto data = std::make_unique<SolarHourlyData>();

  ASSERT_TRUE(WriteFileAtomic(path, "# clear sky made by the test\n\n" + ClearSkyYear() + "\n"));
  EXPECT_TRUE(data->Load(path));
  ASSERT_TRUE(WriteFileAtomic(path, ClearSkyYear(SolarHourlyData::kHours, "\r\n")));
  EXPECT_TRUE(data->Load(path));
  ASSERT_TRUE(WriteFileAtomic(path, ClearSkyYear(SolarHourlyData::kHours - 1)));
  EXPECT_FALSE(data->Load(path));
  ASSERT_TRUE(WriteFileAtomic(path, ClearSkyYear(SolarHourlyData::kHours + 1)));
  EXPECT_FALSE(data->Load(path));
  EXPECT_FALSE(data->Load(folder.Path() + "missing.SolarData"));

  // A trailing backslash is cut; the first line is hour 0.
  ASSERT_TRUE(WriteFileAtomic(path, "12.5,300.0\\\n" + ClearSkyYear(SolarHourlyData::kHours - 1)));
  ASSERT_TRUE(data->Load(path));
  EXPECT_FLOAT_EQ(data->diffuse[0], 12.5f);
  EXPECT_FLOAT_EQ(data->direct[0], 300.0f);
  data->Clear();
  EXPECT_EQ(data->direct[0], 0.0f);
}

TEST_F(SolarFiles, index_skips_short_lines_and_the_first_of_equally_near_stations_wins) {
  std::string index;
  ASSERT_TRUE(Cp936FromUtf8("# comment line\n"
                            "1,西站,a,b,t,40,115,0,100000\n"
                            "2,short,a,b,t,40,117\n"
                            "3,东站,a,b,t,40,117,0,100000\n"
                            "4,far,a,b,t,20,100,0,100000\n",
                            index));
  Write("index.table", index);
  SolarStationIndex idx;
  ASSERT_TRUE(idx.LoadDefault());
  ASSERT_EQ(idx.stations.size(), 3u);
  EXPECT_EQ(idx.stations[0].name, "西站");
  std::string folder;
  idx.GetFolder(folder);
  EXPECT_EQ(folder, m_folder);
  auto nearest = idx.FindNearest(116.0, 40.0, false);  // 1 and 3 both one degree away
  ASSERT_TRUE(nearest.has_value());
  EXPECT_EQ(nearest->number, 1);
  nearest = idx.FindNearest(116.5, 40.0, true);
  ASSERT_TRUE(nearest.has_value());
  EXPECT_EQ(nearest->number, 3);
  nearest = idx.FindNearest(101.0, 21.0, false);
  EXPECT_EQ(nearest->number, 4);

  SolarStationIndex empty;
  EXPECT_TRUE(empty.Load(m_folder + "none.table"));  // a missing index is an empty one
  EXPECT_FALSE(empty.FindNearest(116.0, 40.0, false).has_value());
}

TEST_F(SolarFiles, nearest_station_reads_its_file_or_says_there_is_none) {
  auto data = std::make_unique<SolarHourlyData>();
  SolarStation station;
  {
    AdsOutCapture out;  // no index at all
    EXPECT_FALSE(LoadNearestSolarStation(116.47, 39.8, *data, station));
    EXPECT_EQ(out.Text(), "\n 没有对应的气象文件!");
  }
  Write("index.table", "54511,x,a,b,t,39.8,116.47,31.3,100650\n");
  {
    AdsOutCapture out;  // a station without its file
    EXPECT_FALSE(LoadNearestSolarStation(116.47, 39.8, *data, station));
    EXPECT_EQ(out.Text(), "\n 没有对应的气象文件!");
  }
  Write("54511.SolarData", ClearSkyYear(SolarHourlyData::kHours - 1));
  {
    AdsOutCapture out;  // a short file: named, with what is wrong
    EXPECT_FALSE(LoadNearestSolarStation(116.47, 39.8, *data, station));
    EXPECT_EQ(out.Text(), "\n 没有对应的气象文件!\n " + m_folder +
                              "54511.SolarData：只有 8759 行辐照数据，应为 8760 行（文件不完整）");
  }
  Write("54511.SolarData", "0,abc\n" + ClearSkyYear(SolarHourlyData::kHours - 1));
  {
    AdsOutCapture out;  // a damaged hour
    EXPECT_FALSE(LoadNearestSolarStation(116.47, 39.8, *data, station));
    EXPECT_EQ(out.Text(), "\n 没有对应的气象文件!\n " + m_folder + "54511.SolarData 第 1 行：直射辐照“abc”不是数字");
  }
  Write("index.table", "54511,x,a,b,t,39.8,116.47,31.3,100650\n54512,y,a,b,t,nan,116.47,31.3,100650\n");
  {
    AdsOutCapture out;  // a damaged station of the index refuses the index
    EXPECT_FALSE(LoadNearestSolarStation(116.47, 39.8, *data, station));
    EXPECT_EQ(out.Text(), "\n 没有对应的气象文件\n " + m_folder + "index.table 第 2 行：纬度“nan”不是数字");
    SolarStationIndex idx;
    EXPECT_FALSE(idx.LoadDefault());
    EXPECT_TRUE(idx.stations.empty());
  }
  Write("index.table", "54511,x,a,b,t,39.8,116.47,31.3,100650\n");
  Write("54511.SolarData", ClearSkyYear());
  {
    AdsOutCapture out;
    ASSERT_TRUE(LoadNearestSolarStation(116.0, 39.0, *data, station));
    EXPECT_EQ(out.Text(), "");
  }
  EXPECT_EQ(station.number, 54511);
  EXPECT_GT(data->direct[24 * 171 + 12], 500.0f);  // 21 June around noon
  EXPECT_EQ(data->direct[0], 0.0f);                // midnight
  // An index that cannot be read (a folder in its place).
  std::filesystem::remove(m_folder + "index.table");
  std::filesystem::create_directories(m_folder + "index.table");
  AdsOutCapture out;
  EXPECT_FALSE(LoadNearestSolarStation(116.47, 39.8, *data, station));
  EXPECT_EQ(out.Text(), "\n 没有对应的气象文件\n " + m_folder + "index.table：不是普通文件");
}

TEST_F(SolarFiles, station_missing_from_the_folder_is_taken_from_the_library) {
  const std::string source = m_root.Path() + "54511.SolarData";
  ASSERT_TRUE(WriteFileAtomic(source, ClearSkyYear()));
  {
    XMapCodeLib lib(m_folder + "SolarData.lib", ".SolarData", "OST Solar Data Library 1.0",
                    XASLibMan::kOpenReadWrite);
    ASSERT_NE(lib.Append(source), 0);
  }
  Write("index.table", "54511,x,a,b,t,39.8,116.47,31.3,100650\n");
  const int tempBefore = TempSolarFiles();
  auto data = std::make_unique<SolarHourlyData>();
  SolarStation station;
  ASSERT_TRUE(LoadNearestSolarStation(116.47, 39.8, *data, station));
  EXPECT_GT(data->direct[24 * 171 + 12], 500.0f);
  EXPECT_EQ(TempSolarFiles(), tempBefore);  // the extracted copy is gone
  EXPECT_FALSE(FileExists(m_folder + "54511.SolarData"));

  // A station the library does not hold fails and leaves no temporary file either.
  Write("index.table", "54399,x,a,b,t,39.8,116.47,31.3,100650\n");
  AdsOutCapture out;
  auto other = std::make_unique<SolarHourlyData>();
  EXPECT_FALSE(LoadNearestSolarStation(116.47, 39.8, *other, station));
  EXPECT_EQ(out.Text(), "\n 没有对应的气象文件!");
  EXPECT_EQ(TempSolarFiles(), tempBefore);

  // A damaged item of the library is named by the library and the item, not by the temporary copy.
  const std::string damaged = m_root.Path() + "54512.SolarData";
  ASSERT_TRUE(WriteFileAtomic(damaged, "0,nan\n" + ClearSkyYear(SolarHourlyData::kHours - 1)));
  {
    XMapCodeLib lib(m_folder + "SolarData.lib", ".SolarData", "OST Solar Data Library 1.0",
                    XASLibMan::kOpenReadWrite);
    ASSERT_NE(lib.Append(damaged), 0);
  }
  Write("index.table", "54512,x,a,b,t,39.8,116.47,31.3,100650\n");
  {
    AdsOutCapture damagedOut;
    EXPECT_FALSE(LoadNearestSolarStation(116.47, 39.8, *other, station));
    EXPECT_EQ(damagedOut.Text(), "\n 没有对应的气象文件!\n " + m_folder + "SolarData.lib 中的 54512.SolarData 第 1 行："
                                 "直射辐照“nan”不是数字");
  }
  EXPECT_EQ(TempSolarFiles(), tempBefore);

  // Direct extraction: by item name, to a chosen file; names that leave the folder are refused.
  const std::string target = m_root.Path() + "out.SolarData";
  EXPECT_TRUE(ExtractSolarDataFile("C:\\x\\54511.SolarData", target));
  auto copy = std::make_unique<SolarHourlyData>();
  EXPECT_TRUE(copy->Load(target));
  EXPECT_EQ(copy->direct, data->direct);
  EXPECT_FALSE(ExtractSolarDataFile("..", target));
}

TEST_F(SolarFiles, damaged_or_missing_library_is_refused) {
  const std::string target = m_root.Path() + "out.SolarData";
  EXPECT_FALSE(ExtractSolarDataFile("54511.SolarData", target));
  Write("SolarData.lib", "not a library at all, just some bytes");
  EXPECT_FALSE(ExtractSolarDataFile("54511.SolarData", target));
  EXPECT_FALSE(FileExists(target));
}

}  // namespace
