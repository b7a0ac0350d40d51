// UntouchedDialogsHostTest.cpp - the dialogs that write the project or the library on OK, through
// cadhost on a copy of the residential sample and of the installation's data folder: cancelled, or
// confirmed without a change, they leave the drawing, the working set and the library byte for byte
// as they were.
#include "OptionsTestSupport.h"

#include "support/DataFolderCopy.h"

#include "base/FileIO.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

namespace fs = std::filesystem;
using optionstest::TempFolder;

namespace {

// Copies the residential sample into FOLDER/project and the installation's data folder into
// FOLDER/data.
void CopySample(const std::string& folder) {
  fs::copy(std::string(VESK_SOURCE_DIR) + "/samples/residential", folder + "/project", fs::copy_options::recursive);
  testsupport::CopyDataFolder(std::string(VESK_SOURCE_DIR) + "/data", folder + "/data");
}

std::string RunHost(const TempFolder& dir, const std::string& script, int& status) {
  dir.WriteBytes("run.scr", script);
  const std::string plugins = std::string("EnergyModel,'") + PROJECT_OPTIONS_PLUGIN + "','" + CHECK_TOOLS_PLUGIN + "','" +
                              COMPLIANCE_BOOK_PLUGIN + "','" + SCENE_VIEWER_PLUGIN + "'";
  const std::string cmd = "cd '" + dir.File("project") + (std::string("' && ") + CADHOST_PATH + " --data '") +
                          dir.File("data") + "' --load " + plugins + " '" + dir.File("project/residential-2storey.dwx") +
                          "' --save --script '" + dir.File("run.scr") + "' </dev/null";
  std::string out;
  status = optionstest::RunCommand(cmd, out);
  fs::remove(dir.File("run.scr"));
  return out;
}

// Every file of a folder with its bytes; the backups of a save, the program's temporary files and
// the list of cities the settings sheet offers (a record of what was shown, not project data) left
// out.
std::map<std::string, std::string> FolderBytes(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    const fs::path relative = fs::relative(e.path(), folder);
    if (!e.is_regular_file() || e.path().extension() == ".bak" || testsupport::IsTransientDataFile(relative) ||
        relative.filename() == "LoadedCity.cfg")
      continue;
    std::string bytes;
    EXPECT_TRUE(ReadFileBytes(e.path().string(), bytes)) << e.path();
    files[relative.string()] = bytes;
  }
  return files;
}

// The names of the files whose bytes differ, or that one side lacks.
std::string Changed(const std::map<std::string, std::string>& before, const std::map<std::string, std::string>& after) {
  std::string changed;
  for (const auto& [name, bytes] : before) {
    const auto it = after.find(name);
    if (it == after.end() || it->second != bytes)
      changed += " " + name;
  }
  for (const auto& [name, bytes] : after)
    if (!before.count(name))
      changed += " +" + name;
  return changed;
}

} // namespace

TEST(UntouchedDialogs, cancel_or_ok_without_a_change_leaves_drawing_working_set_and_library_as_they_were) {
  // Saved once first: the save itself writes the working set in the current form. Each case runs on
  // a copy of that, so that a value one dialog stores is not hidden from the next.
  TempFolder saved;
  CopySample(saved.Path());
  int status = -1;
  std::string out = RunHost(saved, "", status);
  ASSERT_EQ(status, 0) << out;
  const struct {
    const char* what;
    const char* script;
    // The command writes a document into the project folder: only the drawing and the working set
    // are compared there.
    bool writesDocument = false;
  } cases[] = {
      {"project settings, cancelled", "GCSZ\nCancel\n"},
      {"project settings, OK", "GCSZ\nOK\n"},
      {"room types, cancelled", "FJLX\nCancel\n"},
      {"room types, OK", "FJLX\nOK\n"},
      {"air-conditioning systems, cancelled", "XTLX\nCancel\n"},
      {"air-conditioning systems, OK", "XTLX\nOK\n"},
      {"building data, cancelled", "SJTQ\nCancel\n"},
      {"wall K and D, cancelled", "PJKZ\nA\nCancel\n"},
      {"door and window table, closed", "MCB1\nCancel\n"},
      {"layer usage, cancelled", "TCYT\nCancel\n"},
      {"layer usage, OK", "TCYT\nOK\n"},
      {"opening types, OK", "MCLX\nin 201 OK\n"},
      {"average shading coefficients, cancelled", "ZYXS\nA\nCancel\n"},
      {"average shading coefficients, OK", "ZYXS\nA\nOK\n"},
      {"window-to-wall ratios, shown", "CQB\nshow\n"},
      {"hot water and lifts, OK", "RSDL\nOK\n"},
      {"shading types, OK", "ZYLX\nOK\n"},
      {"inner surface temperature, cancelled", "GRJS\nCancel\n"},
      {"inner surface temperature, OK", "GRJS\nOK\n"},
      {"inner surface temperatures of the building, cancelled", "GRJS2\nCancel\n"},
      {"inner surface temperatures of the building, OK", "GRJS2\nOK\n"},
      {"energy-conservation check, cancelled", "JNJC\nCancel\n"},
      {"gbXML export, OK and no file chosen", "DCGB\nOK\n"},
      {"storey combination, cancelled", "SWZH1\nCancel\n"},
      {"evaluation report, cancelled", "BSBG\nCancel\n"},
      {"evaluation report, OK", "BSBG\nOK\n", true},
      {"review form, cancelled", "BSB\nCancel\n"},
      {"review form, OK", "BSB\nOK\n", true},
      {"label form, cancelled", "BSBB\nCancel\n"},
      {"label form, OK", "BSBB\nOK\n", true},
  };
  for (const auto& c : cases) {
    TempFolder dir;
    fs::copy(saved.Path(), dir.Path(), fs::copy_options::recursive);
    std::map<std::string, std::string> project = FolderBytes(dir.File("project"));
    const std::map<std::string, std::string> data = FolderBytes(dir.File("data"));
    out = RunHost(dir, c.script, status);
    EXPECT_EQ(status, 0) << c.what << "\n" << out;
    std::map<std::string, std::string> after = FolderBytes(dir.File("project"));
    if (c.writesDocument)
      for (auto* files : {&project, &after})
        std::erase_if(*files, [](const auto& file) {
          return file.first != "residential-2storey.dwx" && file.first != "qel_workset.ws";
        });
    EXPECT_EQ(Changed(project, after), "") << c.what << "\n" << out;
    EXPECT_EQ(Changed(data, FolderBytes(dir.File("data"))), "") << c.what << "\n" << out;
  }
}
