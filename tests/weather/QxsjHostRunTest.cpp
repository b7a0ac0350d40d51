// QxsjHostRunTest.cpp - cadhost runs of QXSJ on a private installation root (the shipped data
// folder's entries linked in, the weather folders of its own) with the converter double: what is
// read, what is printed and what is left behind.
#include "WeatherFixtures.h"

#include "library/XWeatherLib.h"

#include "base/FileIO.h"
#include "office/Workbook.h"
#include "office/Worksheet.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// The tests of this file and the names they take from their suite's namespace.
namespace QxsjHostRunCases {

using namespace weather_test;
namespace fs = std::filesystem;

namespace {

class QxsjHostRun : public ::testing::Test {
protected:
  void SetUp() override {
    work = fs::path(GetTempFolder()) / ("qxsj-host-" + std::to_string(getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(work / "data" / "doe2.1e" / "EXE");
    fs::create_directories(work / "data" / "doe2.1e" / "WEATHER");
    fs::create_directories(work / "tmp");
    // The shipped data linked in, "sys" as a folder of links so that a weather library can be added.
    fs::create_directories(work / "data" / "sys");
    for (const auto& entry : fs::directory_iterator((std::string(VESK_SOURCE_DIR) + "/data")))
      if (entry.path().filename() != "sys")
        fs::create_symlink(entry.path(), work / "data" / entry.path().filename());
    for (const auto& entry : fs::directory_iterator((std::string(VESK_SOURCE_DIR) + "/data/sys")))
      fs::create_symlink(entry.path(), work / "data" / "sys" / entry.path().filename());
    fs::copy_file(FAKE_BIN2TXT_PATH, work / "data" / "doe2.1e" / "EXE" / "BIN2TXT.exe");
    WriteFileAtomic((work / "fixture.fmt").string(), MakeFmt(8760, false));
    WriteFileAtomic((work / "data" / "doe2.1e" / "WEATHER" / "TEST.bin").string(), "binary weather");
    // Files the user picks in another folder: only their names count.
    fs::create_directories(work / "elsewhere");
    WriteFileAtomic((work / "elsewhere" / "TEST.bin").string(), "another file");
    WriteFileAtomic((work / "elsewhere" / "NOWHERE.bin").string(), "another file");
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(work, ec);
  }
  // Runs cadhost on a new drawing with the script lines (";" between them), the double's settings in
  // its environment and a temporary folder of its own; its output, and the exit status.
  std::string Run(const std::string& lines, int& status, const std::string& env = {}) {
    const std::string cmd = "cd '" + work.string() + "' && TMPDIR='" + (work / "tmp").string() +
                            "' FAKE_BIN2TXT_FIXTURE='" + (work / "fixture.fmt").string() + "' " + env + " " +
                            CADHOST_PATH + " --data '" + (work / "data").string() +
                            "' --load EnergyModel,ClimateTables,SheetBridge,ClimateCharts -c '" + lines +
                            "' </dev/null 2>&1";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p)
      return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
      out.append(buf, n);
    const int raw = pclose(p);
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return out;
  }
  // QXSJ with the file dialog answered by a file of the other folder.
  std::string Pick(const std::string& name) { return "QXSJ;file " + (work / "elsewhere" / name).string(); }
  bool Exists(const std::string& rel) { return fs::exists(work / "data" / rel); }
  // Files left in the run's temporary folder (its private sub-folder included).
  int TempFiles() {
    int n = 0;
    for (const auto& e : fs::recursive_directory_iterator(work / "tmp"))
      n += e.is_regular_file() ? 1 : 0;
    return n;
  }
  fs::path work;
};

TEST_F(QxsjHostRun, installed_file_is_converted_and_only_weather_bin_is_removed) {
  int status = -1;
  const std::string out = Run(Pick("TEST.bin"), status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_TRUE(Exists("doe2.1e/WEATHER/TEST.bin"));
  // The dialog read the header and the file name and took them away; closed with the host, it
  // took the converter's files too.
  EXPECT_FALSE(Exists("doe2.1e/EXE/WEATHER.BIN"));
  EXPECT_FALSE(Exists("doe2.1e/EXE/WEATHER.FMT"));
  EXPECT_FALSE(Exists("doe2.1e/EXE/noTimeWeaDataFile.txt"));
  EXPECT_FALSE(Exists("doe2.1e/EXE/cuBinFileName.txt"));
  EXPECT_EQ(TempFiles(), 0);
}

TEST_F(QxsjHostRun, a_library_item_is_extracted_to_a_private_copy_that_goes_afterwards) {
  // The default project names no weather pack: the library is "sys\doe2.wea".
  const std::string item = (work / "elsewhere" / "LIBONLY.bin").string();
  WriteFileAtomic(item, std::string("library weather\0\x01\xfe", 18));
  {
    XWeatherLib lib((work / "data" / "sys" / "doe2.wea").string(), XASLibMan::kOpenReadWrite);
    ASSERT_FALSE(lib.fail()) << lib.GetError();
    ASSERT_NE(lib.Append(item, "LIBONLY"), 0) << lib.GetError();
  }
  int status = -1;
  const std::string kept = (work / "kept.bin").string();
  const std::string out = Run(Pick("LIBONLY.bin"), status, "FAKE_BIN2TXT_KEEP='" + kept + "'");
  EXPECT_EQ(status, 0) << out;
  std::string converted;
  ASSERT_TRUE(ReadFileBytes(kept, converted));
  EXPECT_EQ(converted, std::string("library weather\0\x01\xfe", 18));
  EXPECT_FALSE(Exists("doe2.1e/EXE/WEATHER.BIN"));
  EXPECT_FALSE(Exists("doe2.1e/WEATHER/LIBONLY.bin"));
  EXPECT_EQ(TempFiles(), 0);
}

TEST_F(QxsjHostRun, missing_converter_and_failed_conversion_are_reported) {
  int status = -1;
  std::string out = Run(Pick("TEST.bin"), status, "FAKE_BIN2TXT_FIXTURE=");
  EXPECT_NE(status, 0);
  EXPECT_NE(out.find("生成WEATHER.FMT文件出错!"), std::string::npos) << out;
  EXPECT_FALSE(Exists("doe2.1e/EXE/WEATHER.BIN"));
  fs::remove(work / "data" / "doe2.1e" / "EXE" / "BIN2TXT.exe");
  out = Run(Pick("TEST.bin"), status);
  EXPECT_NE(status, 0);
  EXPECT_NE(out.find("未找到bin文件转换工具BIN2TXT.EXE"), std::string::npos) << out;
  EXPECT_EQ(TempFiles(), 0);
}

TEST_F(QxsjHostRun, a_file_in_neither_place_is_reported) {
  int status = -1;
  const std::string out = Run(Pick("NOWHERE.bin"), status);
  EXPECT_NE(status, 0);
  EXPECT_NE(out.find("加载气象数据失败：NOWHERE.bin"), std::string::npos) << out;
  EXPECT_NE(out.find("气象数据显示失败"), std::string::npos) << out;
  EXPECT_EQ(TempFiles(), 0);
}

} // namespace

// The dialog driven by a script: a day chosen, inch-pound units, the chart saved as a picture, the
// table written as a workbook, the dialog closed; the exchange files are gone afterwards.
TEST_F(QxsjHostRun, the_annual_weather_dialog_is_driven_by_a_script_and_cleans_up) {
  int status = -1;
  const std::string png = (work / "chart.png").string();
  const std::string out = Run(Pick("TEST.bin") + ";in 1062 select 1046 全年气象数据/3月/3月5日" +
                                  ";in 1062 press 1061;in 1062 press 1050;in 1062 select 1106 干球温度;in 1062 press 1084;file " + png +
                                  ";in 1062 press 1048;in 1062 press 1089;in 1062 show;in 1062 close",
                              status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find("地区:TEST"), std::string::npos) << out;
  EXPECT_NE(out.find("3月5日"), std::string::npos) << out;
  EXPECT_NE(out.find("完成"), std::string::npos) << out;
  std::string picture;
  ASSERT_TRUE(ReadFileBytes(png, picture)) << out;
  EXPECT_EQ(picture.substr(1, 3), "PNG");
  // The workbook left to the user in the drawing's folder: the day's table in inch-pound units.
  office::Workbook book;
  book.Load((work / "RfhGrid.xlsx").string());
  office::Worksheet& sheet = book.Sheet(1);
  EXPECT_EQ(sheet.GetRange("A2").Text(), "\"3月5日\"");
  EXPECT_EQ(sheet.GetRange("B4").Text(), "干球温度\n   ℉");
  EXPECT_EQ(sheet.GetRange("A5").Text(), "○3月5日");
  EXPECT_EQ(sheet.GetRange("A29").Text(), "└ 24时");
  EXPECT_FALSE(Exists("doe2.1e/EXE/WEATHER.BIN"));
  EXPECT_FALSE(Exists("doe2.1e/EXE/WEATHER.FMT"));
  EXPECT_FALSE(Exists("doe2.1e/EXE/noTimeWeaDataFile.txt"));
  EXPECT_FALSE(Exists("doe2.1e/EXE/cuBinFileName.txt"));
}

} // namespace QxsjHostRunCases
