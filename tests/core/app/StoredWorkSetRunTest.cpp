// StoredWorkSetRunTest.cpp - the commands that build the model of the drawing only to show, check,
// list or export something, run through cadhost with the installation's plug-ins on a copy of the
// saved residential sample: the project's working set is byte for byte as stored afterwards. (The
// dialogs that may write the project on OK are ProjectOptionsTests' UntouchedDialogs.)
#include "core/app/AppTestUtil.h"
#include "host/cases/HostProcess.h"
#include "support/DataFolderCopy.h"

#include "base/FileIO.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// Runs the script on the drawing of `project` with the data folder `data`, saving every open
// drawing (and so the working set) afterwards.
HostProcess StoredWorkSetRun(const fs::path& project, const fs::path& data, const std::string& script) {
  const fs::path file = project.parent_path() / "run.scr";
  EXPECT_TRUE(WriteFileAtomic(file.string(), script));
  return RunHost("residential-2storey.dwx --save --script '" + file.string() + "'", project.string(),
                 data.string().c_str());
}

std::string StoredWorkSetBytes(const fs::path& project) {
  std::string bytes;
  EXPECT_TRUE(ReadFileBytes((project / "qel_workset.ws").string(), bytes));
  return bytes;
}

} // namespace

TEST(StoredWorkSet, commands_that_only_build_the_model_leave_the_working_set_as_stored) {
  CScratchFolder dir;
  const fs::path data = fs::path(dir.Path()) / "data";
  const fs::path saved = fs::path(dir.Path()) / "saved";
  testsupport::CopyDataFolder(fs::path(VESK_SOURCE_DIR) / "data", data);
  fs::copy(fs::path(VESK_SOURCE_DIR) / "samples" / "residential", saved, fs::copy_options::recursive);
  // Saved once first: the save writes the working set in the current form.
  HostProcess run = StoredWorkSetRun(saved, data, "");
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  const std::string stored = StoredWorkSetBytes(saved);

  // Each command with its dialog confirmed as it opens (a message box takes its default button, a
  // file dialog is cancelled), then Esc for every prompt it still has.
  const struct {
    const char* command;
    const char* what;
  } cases[] = {
      {"TJZMJ", "building figures"},
  };
  for (const auto& c : cases) {
    const fs::path project = fs::path(dir.Path()) / c.command;
    fs::copy(saved, project, fs::copy_options::recursive);
    run = StoredWorkSetRun(project, data, std::string(c.command) + "\nOK\n^C\n^C\n^C\n^C\n");
    EXPECT_TRUE(run.status == 0 || run.status == 1) << c.command << "\n" << run.err;
    EXPECT_NE(run.out.find(std::string("命令: ") + c.command), std::string::npos) << c.command;
    EXPECT_TRUE(StoredWorkSetBytes(project) == stored) << c.command << " (" << c.what << ") changed the working set\n"
                                                       << run.out;
    fs::remove_all(project);
  }
}
