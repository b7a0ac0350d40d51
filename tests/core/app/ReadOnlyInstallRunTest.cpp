// ReadOnlyInstallRunTest.cpp - every command of the suite run once through cadhost on a copy of the
// sample house, with a copy of the installation made read-only: the installation stays as it was and
// no command fails for want of writing there.
#include "core/app/AppTestUtil.h"
#include "host/cases/HostProcess.h"
#include "support/DataFolderCopy.h"
#include "support/ScopedGlobals.h"

#include "base/FileIO.h"
#include "base/PrivateProfile.h"
#include "base/Text.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Takes the write bits off every entry below `root` (and root itself), or gives the owner's back.
void SetWritable(const fs::path& root, bool writable) {
  const auto change = [writable](const fs::path& p) {
    std::error_code ec;
    if (writable)
      fs::permissions(p, fs::perms::owner_write, fs::perm_options::add | fs::perm_options::nofollow, ec);
    else
      fs::permissions(p, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                      fs::perm_options::remove | fs::perm_options::nofollow, ec);
  };
  change(root);
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (!e.is_symlink())
      change(e.path());
}

// The command table of the host with the installation's own load list: (group, name), as the host
// lists them.
std::vector<std::pair<std::string, std::string>> CommandTable(const std::string& cwd, const std::string& data) {
  const HostProcess list = RunHost("--list-commands", cwd, data.c_str());
  EXPECT_EQ(list.status, 0) << list.out << list.err;
  std::vector<std::pair<std::string, std::string>> table;
  for (const std::string& line : Split(list.out, "\n", false)) {
    const size_t tab = line.find('\t');
    if (tab != std::string::npos)
      table.emplace_back(line.substr(0, tab), Trim(line.substr(tab + 1)));
  }
  return table;
}

// Each command of the table, its dialogs answered OK, then Esc for every prompt it still has.
std::string AllCommandsScript(const std::vector<std::pair<std::string, std::string>>& table) {
  std::string script;
  for (const auto& [group, name] : table)
    script += name + "\nOK\n^C\n^C\n^C\n^C\n^C\n";
  return script;
}

// Whether the command prompt read `name` (the command's own output may follow on the same line).
bool ReadAtPrompt(const std::string& out, const std::string& name) {
  const std::string typed = "命令: " + name;
  for (size_t at = out.find(typed); at != std::string::npos; at = out.find(typed, at + 1)) {
    const size_t end = at + typed.size();
    if (end == out.size())
      return true;
    const unsigned char next = static_cast<unsigned char>(out[end]);
    if (!std::isalnum(next) && next != '_' && next != '-')
      return true;
  }
  return false;
}


// The output of each command of the run, by its name: the lines from its prompt to the next
// command's.
std::vector<std::pair<std::string, std::vector<std::string>>>
OutputByCommand(const std::string& out, const std::vector<std::pair<std::string, std::string>>& table) {
  std::vector<std::pair<std::string, std::vector<std::string>>> by;
  for (const std::string& line : Split(out, "\n", false)) {
    if (line.rfind("命令: ", 0) == 0) {
      const std::string typed = Trim(line.substr(std::string("命令: ").size()));
      const auto known = std::find_if(table.begin(), table.end(), [&typed, &line](const auto& c) {
        return typed.rfind(c.second, 0) == 0 && ReadAtPrompt(line, c.second);
      });
      if (known != table.end()) {
        by.emplace_back(known->second, std::vector<std::string>{Trim(line.substr(line.find(known->second) +
                                                                                known->second.size()))});
        continue;
      }
    }
    if (!by.empty())
      by.back().second.push_back(Trim(line));
  }
  return by;
}

bool HasChinese(const std::string& line) {
  for (const char c : line)
    if (static_cast<unsigned char>(c) >= 0xE3)
      return true;
  return false;
}

bool HasEnglishWord(const std::string& line) {
  int run = 0;
  for (const char c : line) {
    run = std::isalpha(static_cast<unsigned char>(c)) ? run + 1 : 0;
    if (run >= 3)
      return true;
  }
  return false;
}

// What a user reads in the run that is said twice by one command, or only in English: one line for
// each, "<command>: <line>". Allowed are what no user reads as a message of the suite (each says why).
std::string MessageFaults(const std::string& out, const std::vector<std::pair<std::string, std::string>>& table) {
  // Commands for checking the suite itself, whose figures and dumps are read by its developers.
  const std::vector<std::string> developerCommands = {"TJZMJ",     "TWinRatio", "TestKD",   "TestSC",
                                                      "TDumpWs",   "TDumpWsWea", "testExcel"};
  // The script's own account of a dialog it did not answer, printed only under a script: a file
  // dialog is left out, a message box is checked by its text.
  const std::string fileDialog = "file dialog ", box = "box \"", boxAnswer = "\" -> ";
  // Prompts the drawing commands have always shown in these words, kept as they stand.
  const std::vector<std::string> prompts = {"Posiotion:", "Pos:", "Select Window:", "Select Material Blocks and baseline:"};
  const auto anyIn = [](const std::string& line, const std::vector<std::string>& parts) {
    return std::any_of(parts.begin(), parts.end(), [&line](const std::string& p) { return line.find(p) != std::string::npos; });
  };
  const auto byCommand = OutputByCommand(out, table);
  EXPECT_GE(byCommand.size(), table.size()) << "the output is read command by command";
  std::string faults;
  for (const auto& [name, lines] : byCommand) {
    std::vector<std::string> seen;
    for (const std::string& line : lines) {
      // The answers the script types ("OK", Esc) and the prompts' echo of them are not messages.
      if (line.empty() || line.rfind("命令:", 0) == 0 || line.find("未知命令“OK”") != std::string::npos ||
          line.rfind(fileDialog, 0) == 0)
        continue;
      std::string text = line.rfind(box, 0) == 0 ? line.substr(box.size()) : line;
      text = text.substr(0, text.find(boxAnswer));
      const bool prompt = line.find(':') != std::string::npos || line.find("：") != std::string::npos;
      if (std::find(seen.begin(), seen.end(), line) != seen.end() &&
          !(prompt && (line.ends_with("OK") || line.ends_with("^C") || line.ends_with("*取消*"))))
        faults += name + " twice: " + line + "\n";
      seen.push_back(line);
      if (HasEnglishWord(text) && !HasChinese(text) && !anyIn(text, prompts) &&
          std::find(developerCommands.begin(), developerCommands.end(), name) == developerCommands.end())
        faults += name + " in English: " + line + "\n";
    }
  }
  return faults;
}
} // namespace

// One host, one script: each command of the table, its dialogs answered OK (a message box takes its
// default button, a file dialog is cancelled), then Esc for every prompt it still has. The texts a
// command takes as its answer ("OK" at a text prompt, a file name) are relative names, which lie in
// the project folder. As the superuser the modes do not hold: the listing (bytes, inodes, times of
// files and folders) is what tells.
TEST(ReadOnlyInstall, every_command_runs_once_and_leaves_the_installation_as_it_was) {
  CScratchFolder dir;
  const fs::path data = fs::path(dir.Path()) / "data";
  const fs::path project = fs::path(dir.Path()) / "project";
  testsupport::CopyDataFolder(fs::path(VESK_SOURCE_DIR) / "data", data);
  // Pages a run in the source tree may have left are not part of the installation.
  for (const char* generated : {"sys/html/SYSTEM_IDD", "sys/html/PLANT_IDD"})
    fs::remove_all(data / generated);
  fs::copy(fs::path(VESK_SOURCE_DIR) / "samples" / "residential", project, fs::copy_options::recursive);

  const auto table = CommandTable(dir.Path(), data.string());
  // The table is the suite's: the commands that once wrote into the installation are among them.
  for (const char* name : {"GCSZ", "BSWY", "NXJG", "JNBG", "JNJC", "BSBG", "AddSp", "ExpSp", "SZBG"}) {
    EXPECT_NE(std::find_if(table.begin(), table.end(), [name](const auto& c) { return c.second == name; }), table.end())
        << name << " is not in the command table";
  }
  ASSERT_GT(table.size(), 150u);
  ASSERT_TRUE(WriteFileAtomic(dir.Path() + "all-commands.scr", AllCommandsScript(table)));
  // The installation's switches that make commands write shared files: the room type library
  // ("FJLX") keeps the user room types in a shared file with "公用新类型" on.
  std::string error;
  ASSERT_TRUE(WritePrivateProfileStringA("房间类型", "公用新类型", "1", (data / "sys" / "vesk.ini").string(), &error)) << error;

  SetWritable(data, false);
  OnScopeExit writableAgain([&] { SetWritable(data, true); });
  const bool superuser = ::geteuid() == 0;
  if (superuser)
    std::printf("[ note     ] run as the superuser: the modes do not hold, the listing tells\n");
  const auto before = testsupport::InstallationListing(data);
  const HostProcess run = RunHost("residential-2storey.dwx --script '" + dir.Path() + "all-commands.scr'",
                                  project.string(), data.string().c_str());
  const auto after = testsupport::InstallationListing(data);

  // Some commands fail on the sample for reasons of their own (no DOE-2 program, data the sample
  // lacks): the run ends with 1, never with a crash or a refused start.
  EXPECT_TRUE(run.status == 0 || run.status == 1) << run.status << "\n" << run.err;
  EXPECT_EQ(testsupport::ListingChanges(before, after), "");
  // Every command was read at the command prompt: no command ate the next one as an answer.
  for (const auto& [group, name] : table)
    EXPECT_TRUE(ReadAtPrompt(run.out, name)) << group << " " << name;
  // No write failed: the project folder, the user's cache and settings and the temporary folder can
  // be written, so a refused write can only be one aimed at the installation.
  for (const std::string* text : {&run.out, &run.err})
    for (const std::string& line : Split(*text, "\n", false))
      for (const char* refused : {"Permission denied", "read-only", "Read-only", "无法写入", "写入失败", "无法保存",
                                  "无法创建", "文件是只读的", "无法替换", "建立临时文件"})
        EXPECT_EQ(line.find(refused), std::string::npos) << line;
  // Each cause is said once, in the suite's language.
  EXPECT_EQ(MessageFaults(run.out, table), "");
}

// The same run on the public-building sample, whose rooms and plant take other paths: each cause is
// said once, in the suite's language.
TEST(ReadOnlyInstall, every_command_on_the_public_sample_says_each_cause_once_in_chinese) {
  CScratchFolder dir;
  const fs::path data = fs::path(dir.Path()) / "data";
  const fs::path project = fs::path(dir.Path()) / "project";
  testsupport::CopyDataFolder(fs::path(VESK_SOURCE_DIR) / "data", data);
  fs::copy(fs::path(VESK_SOURCE_DIR) / "samples" / "public", project, fs::copy_options::recursive);
  const auto table = CommandTable(dir.Path(), data.string());
  ASSERT_GT(table.size(), 150u);
  ASSERT_TRUE(WriteFileAtomic(dir.Path() + "all-commands.scr", AllCommandsScript(table)));
  const HostProcess run = RunHost("public-small.dwx --script '" + dir.Path() + "all-commands.scr'", project.string(),
                                  data.string().c_str());
  EXPECT_TRUE(run.status == 0 || run.status == 1) << run.status << "\n" << run.err;
  EXPECT_EQ(MessageFaults(run.out, table), "");
}
