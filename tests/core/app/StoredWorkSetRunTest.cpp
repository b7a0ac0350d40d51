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

  // Each command as a user who only looks runs it: the answers that take it to its model (a report
  // of the prescriptive checks for "JNBG"), then Esc for every prompt it still has. A message box
  // takes its default button, a file dialog is cancelled. Each has built its model on the drawing's
  // own working set when the systems stored there were not those the project settings give.
  const struct {
    const char* command;
    const char* answers;
    const char* what;
  } cases[] = {
      {"TJZMJ", "", "building areas and volume"},
      {"TWinRatio", "", "window-to-wall ratios"},
      {"TestKD", "", "mean K and D by orientation"},
      {"TestSC", "", "mean shading coefficients"},
      {"TEncArea", "", "areas by enclosure type"},
      {"TestRep", "", "check rows listed"},
      {"TCWDB", "", "the model built, nothing shown"},
      {"TWinType", "", "openable shares, none answered"},
      {"GDBG", "", "energy report, prescriptive"},
      {"XNBG", "", "energy report, performance"},
      {"DCSTXML", "", "audit package"},
      {"HDZS", "", "power consumption index"},
      {"SZBG", "", "Shenzhen book"},
      {"JNBG", "0\n", "compliance report"},
  };
  for (const auto& c : cases) {
    const fs::path project = fs::path(dir.Path()) / c.command;
    fs::copy(saved, project, fs::copy_options::recursive);
    run = StoredWorkSetRun(project, data, std::string(c.command) + "\n" + c.answers + "^C\n^C\n^C\n^C\n");
    // A run that fails is not saved (--save): it would tell nothing.
    EXPECT_EQ(run.status, 0) << c.command << "\n" << run.out << run.err;
    EXPECT_NE(run.out.find("已保存 " + (project / "residential-2storey.dwx").string()), std::string::npos)
        << c.command << "\n" << run.out;
    EXPECT_TRUE(StoredWorkSetBytes(project) == stored) << c.command << " (" << c.what << ") changed the working set\n"
                                                       << run.out;
    fs::remove_all(project);
  }
}
