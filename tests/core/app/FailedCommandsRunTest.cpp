// FailedCommandsRunTest.cpp - commands that could not do their work, run through cadhost as a
// script runs them: each says why and the run exits with status 1; the same command where it can
// work exits 0 without a failure line.
//
// The documents the commands leave open are written when the run ends. The obstacles: a project
// folder on a small file system that is full (made where the test may mount one, in a mount
// namespace of the run's own), a file size limit on the host (the write stops part-way, as on a
// full disk, made without special rights) and a project folder without write permission (for the
// superuser, whose permission checks would pass, the host runs without the capabilities that
// override them).
#include "core/app/AppTestUtil.h"
#include "support/DataFolderCopy.h"
#include "support/DataRoot.h"
#include "platform/draftkernel/RunCommand.h"

#include "base/FileIO.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

// The tests of this file and the names they take from their suite's namespace.
namespace FailedCommandsCases {

namespace fs = std::filesystem;

namespace {

const std::string kSample = std::string(VESK_SOURCE_DIR) + "/samples/residential";
const std::string kDrawing = "residential-2storey.dwx";

struct HostRun {
  int status = -1;
  std::string out; // standard output and standard error
};

// The host's command line: `cadhost --data DATA DRAWING -c SCRIPT` in `folder`, started through
// `wrap` (a program and its options that run the host, or empty).
std::string HostCommand(const std::string& folder, const std::string& data, const std::string& script,
                        const std::string& wrap) {
  return "cd '" + folder + "' && env -u VESK_ROOT " + wrap + " " + CADHOST_PATH + " --data '" + data + "' " +
         kDrawing + " -c '" + script + "' </dev/null 2>&1";
}

HostRun RunShell(const std::string& command) {
  HostRun r;
  int raw = 0;
  r.out = RunCommand(command, raw);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

HostRun RunScript(const std::string& folder, const std::string& data, const std::string& script,
                  const std::string& wrap = {}) {
  // A file size limit stops a write with an error only when its signal is ignored.
  return RunShell("trap '' XFSZ; " + HostCommand(folder, data, script, wrap));
}

// Whether this test may mount a file system of its own (in a mount namespace of its own).
bool CanMountScratch() {
  return RunShell("unshare --mount sh -c 'mount -t tmpfs -o size=64k tmpfs /mnt' 2>&1").status == 0;
}

// Runs the host in `folder` made a file system just big enough for the sample's files; what the
// folder holds after the run is copied to `after`.
HostRun RunOnFullDisk(const std::string& folder, const std::string& after, const std::string& data,
                      const std::string& script) {
  std::uintmax_t bytes = 0;
  for (const auto& e : fs::directory_iterator(kSample))
    bytes += (fs::file_size(e.path()) + 4095) / 4096 * 4096;
  const std::string size = std::to_string(bytes / 1024) + "k";
  fs::create_directories(folder);
  fs::create_directories(after);
  return RunShell("unshare --mount sh -c \"mount -t tmpfs -o size=" + size + " tmpfs '" + folder + "' && cp '" +
                  kSample + "'/* '" + folder + "'/ && " + HostCommand(folder, data, script, {}) +
                  "; status=\\$?; cp -p '" + folder + "'/* '" + after + "'/; exit \\$status\"");
}
// Every file below `folder` by its relative path, with its bytes.
std::map<std::string, std::string> Contents(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    std::string bytes;
    if (e.is_regular_file())
      EXPECT_TRUE(ReadFileBytes(e.path().string(), bytes)) << e.path();
    files[fs::relative(e.path(), folder).string()] = bytes;
  }
  return files;
}

std::string CopySample(const CScratchFolder& scratch) {
  const std::string project = scratch.Path() + "project";
  fs::copy(kSample, project, fs::copy_options::recursive);
  return project;
}

enum class EObstacle { kNone, kFullDisk, kSizeLimit, kReadOnlyFolder };

} // namespace

// A document command whose document cannot be written fails the run, names the file and the
// system's reason, and leaves the project folder as it was, byte for byte; where it can be written
// the run exits 0 and says it was saved.
TEST(FailedCommandsRun, a_document_that_cannot_be_written_fails_the_run_and_changes_nothing) {
  const struct {
    const char* script;
    const char* document;
  } commands[] = {
      {"JNBG;0", "建筑节能计算报告.docx"},
      {"GDBG", "建筑节能计算报告.docx"},
      {"BSBB;OK", "严寒和寒冷区居建2018审查表.docx"},
  };
  const struct {
    EObstacle obstacle;
    const char* what;
    const char* reason; // the system's reason in the failure line
  } obstacles[] = {
      {EObstacle::kNone, "a folder that takes it", nullptr},
      {EObstacle::kFullDisk, "a full disk", "无法写入（No space left on device）"},
      {EObstacle::kSizeLimit, "a write stopped part-way", "无法写入（File too large）"},
      {EObstacle::kReadOnlyFolder, "a read-only project folder", "无法在其旁边建立临时文件（Permission denied）"},
  };
  const bool mount = CanMountScratch();
  if (!mount)
    std::printf("[ note     ] no file system of the test's own can be mounted here: the full disk is the size limit alone\n");
  for (const auto& c : commands)
    for (const auto& o : obstacles) {
      SCOPED_TRACE(std::string(c.script) + ", " + o.what);
      CScratchFolder scratch;
      if (o.obstacle == EObstacle::kFullDisk) {
        if (!mount)
          continue;
        const std::string project = scratch.Path() + "project", after = scratch.Path() + "after";
        const HostRun run = RunOnFullDisk(project, after, kDataRoot, c.script);
        EXPECT_EQ(run.status, 1) << run.out;
        EXPECT_NE(run.out.find("保存失败: " + project + "/" + c.document + "：" + o.reason), std::string::npos) << run.out;
        EXPECT_EQ(Contents(after), Contents(kSample)) << run.out;
        continue;
      }
      const std::string project = CopySample(scratch);
      std::string wrap;
      if (o.obstacle == EObstacle::kSizeLimit)
        wrap = "prlimit --fsize=4096 --";
      if (o.obstacle == EObstacle::kReadOnlyFolder) {
        fs::permissions(project, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
        if (::geteuid() == 0)
          wrap = "setpriv --bounding-set=-dac_override,-dac_read_search --";
      }
      const auto before = Contents(project);
      const HostRun run = RunScript(project, kDataRoot, c.script, wrap);
      const std::string path = project + "/" + c.document;
      if (o.obstacle == EObstacle::kNone) {
        EXPECT_EQ(run.status, 0) << run.out;
        EXPECT_NE(run.out.find("已保存文档 " + path), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("保存失败"), std::string::npos) << run.out;
        EXPECT_TRUE(fs::exists(path)) << run.out;
        continue;
      }
      EXPECT_EQ(run.status, 1) << run.out;
      EXPECT_NE(run.out.find("保存失败: " + path + "：" + o.reason), std::string::npos) << run.out;
      EXPECT_EQ(Contents(project), before) << run.out;
      fs::permissions(project, fs::perms::owner_all);
    }
}

// Commands whose input is missing say why and fail, and leave the project as it was. The data
// folder is a copy without the inputs: the standard's result page template, the solar stations'
// data, the coating table in each of its forms, the help pages; the project has no stored energy
// results, and its standard judges the trade-off by limits (no reference building is made); the
// weather table chosen for export does not exist.
TEST(FailedCommandsRun, a_command_without_its_input_says_why_and_fails) {
  CScratchFolder scratch;
  const std::string data = scratch.Path() + "data";
  testsupport::CopyDataFolder(kDataRoot, data);
  for (const auto& e : fs::directory_iterator(data + "/sys/html"))
    if (e.path().filename().string().rfind("能效计算结果", 0) == 0)
      fs::remove(e.path());
  fs::remove_all(data + "/sys/SolarDatas");
  fs::remove_all(data + "/newStructLib/反射隔热涂料");
  fs::remove_all(data + "/sys/faq");
  const struct {
    const char* script;
    const char* reason;
  } cases[] = {
      {"NXJG", "\n缺少模板文件："},
      // A window of the sample picked at both prompts of the protocol run.
      {"DCFSZY;handle=1E;handle=1E", "\n 没有对应的气象文件!"},
      {"JMGRTL", "\n 没有找到源文件 "},
      {"JMFSGRTL", "\n 找不到 "},
      {"FJMFSGRTL", "\n 找不到 "},
      {"CPJK", "box \"请先计算设计建筑能耗!\""},
      {"CZGZ", "\n标准的权衡判断按限值进行，没有参照建筑，无参照建筑工程构造可显示。"},
      {"FAQ", "/sys/faq 无法打开。"},
      {"DCQXSJ;file no-such-table.dbf", "box \"没有成功导出！\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    CScratchFolder folder;
    const std::string project = CopySample(folder);
    const auto before = Contents(project);
    const HostRun run = RunScript(project, data, c.script);
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find(c.reason), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find(std::string(c.reason) + " 完成."), std::string::npos) << "the failure is no success";
    EXPECT_EQ(Contents(project), before) << run.out;
  }
}

// On a new drawing, never saved and under no standard: the commands that need a saved drawing or a
// standard say so and fail.
TEST(FailedCommandsRun, a_command_that_needs_a_saved_drawing_or_a_standard_fails_without_one) {
  const struct {
    const char* script;
    const char* reason;
  } cases[] = {
      {"DCST", "box \"需要先保存当前文档!\""},
      {"DCSTXML", "box \"需要先保存当前文档!\""},
      {"XTSZ", "box \"请先用【工程设置】命令选择标准!\""},
      {"DOE2Trad", "box \"请先用【工程设置】命令选择标准!\""},
      {"BSBG", "请设置节能标准!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    CScratchFolder folder;
    const HostRun run = RunShell("cd '" + folder.Path() + "' && env -u VESK_ROOT " + CADHOST_PATH + " --data '" +
                                 kDataRoot + "' -c '" + c.script + "' </dev/null 2>&1");
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find(c.reason), std::string::npos) << run.out;
  }
}

} // namespace FailedCommandsCases
