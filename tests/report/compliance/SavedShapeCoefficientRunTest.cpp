// SavedShapeCoefficientRunTest.cpp - the shape coefficient that "SJTQ" stores with the project
// reaches the check rows of a later run ("TestRep") through a "QSAVE" made beside the user's own
// files under the names a save once staged its files under ("qel_workset.ws.new", a copy of the
// settings the user keeps; "residential-2storey.dwx.new"). A save once wrote the drawing there but
// not its project settings, exited 0, and every later "TestRep" showed the coefficient as "－".
//
// A save that cannot write the project settings is refused whole: the command fails, cadhost exits
// non-zero, and neither the drawing nor its settings change.
//
// The oracle: the sample's shape coefficient 0.70 (its dimensions, samples/buildings/SampleBuildings.cpp,
// worked out by hand in BuildingStatTest), and the same project's row before anything was stored.
#include "support/ScopedGlobals.h"

#include "app/SettingsLink.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "base/AdsOut.h"
#include "base/FileIO.h"
#include "base/Text.h"
#include "platform/office/OfficeTestSupport.h"
#include "report/writer/WriterTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using writertest::TempFolder;

namespace {

// The design value of the "体形系数" row of the run's "TestRep"; "(no row)" when there is none.
std::string ShapeRowValue(const std::string& out) {
  const size_t at = out.find("命令: TestRep\n");
  if (at == std::string::npos)
    return "(no row)";
  const size_t end = out.find("命令: ", at + 1);
  for (const std::string& line : Split(out.substr(at, end == std::string::npos ? std::string::npos : end - at), "\n")) {
    const std::vector<std::string> f = Split(line, " | ");
    if (f.size() == 4 && f[0] == "体形系数")
      return f[1];
  }
  return "(no row)";
}

int RunSample(const TempFolder& dir, const std::string& script, std::string& out) {
  const std::string file = dir.File("run.scr");
  if (!WriteFileAtomic(file, script))
    return -1;
  const std::string cmd = "cd '" + dir.Path() + "' && " + CADHOST_PATH + " --data '" + VESK_SOURCE_DIR +
                          "/data' --load ClimateTables,EnergyModel,ProjectOptions,ComplianceBook '" +
                          dir.File("residential-2storey.dwx") + "' --script '" + file + "' </dev/null 2>&1";
  out.clear();
  return officetest::RunCommand(cmd, &out);
}

TEST(SavedShapeCoefficientRun, the_stored_coefficient_reaches_the_next_runs_check_rows_beside_the_users_staged_name_files) {
  for (const char* stray : {"qel_workset.ws.new", "residential-2storey.dwx.new"}) {
    SCOPED_TRACE(stray);
    TempFolder dir;
    fs::copy(std::string(VESK_SOURCE_DIR) + "/samples/residential", dir.Path(), fs::copy_options::recursive);
    {
      // The project without stored building data: only the save can bring the coefficient.
      ScopedProvider<ISettingsContext> link{g_SettingsContext, &CoreSettingsLink()};
      ScopedAppRoot installed(std::string(VESK_SOURCE_DIR) + "/data");
      AdsOutCapture quiet;
      TWorkSet ws;
      ASSERT_TRUE(ws.OpenWsFile(dir.File("qel_workset.ws"), 0));
      ws.m_curEnvSetting.SetBuildingStatData(CCurEnvSetting::BuildingStatData());
      ASSERT_TRUE(ws.SaveWsFile(dir.File("qel_workset.ws"), 0));
    }
    ASSERT_TRUE(WriteFileAtomic(dir.File(stray), "the user's own file"));
    std::string out;
    ASSERT_EQ(RunSample(dir, "TestRep\n", out), 0) << out;
    ASSERT_EQ(ShapeRowValue(out), "－") << "the row reads the stored figures: " << out;

    ASSERT_EQ(RunSample(dir, "SJTQ\npress 1089\nOK\nQSAVE\n", out), 0) << out;
    EXPECT_NE(out.find(std::string(stray) + " 不是保存时写的，已保留"), std::string::npos) << out;
    EXPECT_EQ(out.find("未能写入"), std::string::npos) << out;

    ASSERT_EQ(RunSample(dir, "TestRep\n", out), 0) << out;
    EXPECT_EQ(ShapeRowValue(out), "0.70") << out;
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(dir.File(stray), bytes));
    EXPECT_EQ(bytes, "the user's own file");
    for (const auto& e : fs::directory_iterator(dir.Path())) {
      const std::string name = e.path().filename().string();
      EXPECT_TRUE(name == stray || name.find(".new") == std::string::npos) << "left behind: " << name;
    }
  }
}

TEST(SavedShapeCoefficientRun, a_save_that_cannot_write_the_settings_exits_non_zero_and_changes_neither_file) {
  TempFolder dir;
  fs::copy(std::string(VESK_SOURCE_DIR) + "/samples/residential", dir.Path(), fs::copy_options::recursive);
  std::string drawing, settings;
  ASSERT_TRUE(ReadFileBytes(dir.File("residential-2storey.dwx"), drawing));
  ASSERT_TRUE(ReadFileBytes(dir.File("qel_workset.ws"), settings));
  // No write permission, which the save refuses whoever runs it.
  fs::permissions(dir.File("qel_workset.ws"), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  std::string out;
  EXPECT_NE(RunSample(dir, "SJTQ\npress 1089\nOK\nQSAVE\n", out), 0) << out;
  fs::permissions(dir.File("qel_workset.ws"), fs::perms::owner_write, fs::perm_options::add);
  EXPECT_NE(out.find("保存失败"), std::string::npos) << out;
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(dir.File("residential-2storey.dwx"), bytes));
  EXPECT_EQ(bytes, drawing);
  ASSERT_TRUE(ReadFileBytes(dir.File("qel_workset.ws"), bytes));
  EXPECT_EQ(bytes, settings);
  for (const auto& e : fs::directory_iterator(dir.Path()))
    EXPECT_EQ(e.path().filename().string().find(".new"), std::string::npos) << "left behind: " << e.path();
}

} // namespace
