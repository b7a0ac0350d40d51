// DialogScriptTest.cpp - cadhost runs a plug-in's dialog from the script: actions, checks on OK,
// message box answers, Cancel, the state kept per dialog class.
#include "platform/draftkernel/RunCommand.h"

#include "base/FileIO.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace {

TEST(CadHostDialogs, a_script_drives_the_sample_dialog_through_ok_cancel_and_unanswered_boxes) {
  const auto dir = std::filesystem::temp_directory_path() / ("cadhost-dialogs-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string script = (dir / "dialogs.scr").string();
  ASSERT_TRUE(WriteFileAtomic(script, R"(TPDSAMPLE
type 3011 综合楼
type 3012 7.2
page 1
edit 3022 0 1 abc
OK
box ok
edit 3022 0 1 240
OK
box no
type 3012 5.4
OK
TPDSAMPLE
type 3011 作废
Cancel
TPDSAMPLE
page 0
type 3012 8
OK
TPDTOOL
in 3100 type 11 北墙
in 3100 check 12 1
in 3101 press 2
TPDTOOL
in 3100 Cancel
乙
)"));
  // A load list file naming the plug-in (a lone path given to --load is read as a list file).
  const std::string list = (dir / "plugins.lst").string();
  ASSERT_TRUE(WriteFileAtomic(list, std::string(TEST_PLUGIN_DIR) + "libTestPlugDialog.so\n"));
  int raw = 0;
  // The dialog state goes to a settings file of the test's own, not the user's.
  const std::string out = RunCommand("XDG_CONFIG_HOME=" + dir.string() + " " + CADHOST_PATH + " --data " + VESK_DATA_DIR +
                                         " --load " + list + " --script " + script +
                                         " </dev/null 2>&1",
                                     raw);
  EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << out;
  const std::size_t first = out.find("sample OK: 综合楼 5.40 m, 2 layers");
  ASSERT_NE(first, std::string::npos) << out;
  EXPECT_NE(out.find("钢筋混凝土 240 混凝土", first), std::string::npos) << out;
  const std::size_t cancel = out.find("sample Cancel: 综合楼 5.40 m", first);
  EXPECT_NE(cancel, std::string::npos) << "Cancel leaves the project as OK left it\n" << out;
  // The last height question has no answer in the script: its default (Yes) lets OK through.
  EXPECT_NE(out.find("层高大于6米，是否继续?\" -> Yes (default, not answered by the script)"), std::string::npos) << out;
  EXPECT_NE(out.find("sample OK: 综合楼 8.00 m", cancel), std::string::npos) << out;

  // Lines for the open tool window act on it while the prompt waits; a line naming no open
  // window is an ordinary answer.
  EXPECT_NE(out.find("tool 5100 in 3101 press 2: edit \"北墙\", check 1, clicks 1, open"), std::string::npos) << out;
  EXPECT_NE(out.find("tool 5100 乙: edit \"\", check 0, clicks 0, closed"), std::string::npos) << out;

  std::string settings;
  ASSERT_TRUE(ReadFileBytes((dir / "vesk" / "settings.reg").string(), settings));
  EXPECT_NE(settings.find("[Software\\Vesk\\Settings\\SampleSettingsSheet]"), std::string::npos) << settings;
  EXPECT_NE(settings.find("\"m_iActivePage\"=dword:00000000"), std::string::npos) << settings;
  std::filesystem::remove_all(dir);
}

} // namespace
