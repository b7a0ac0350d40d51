// ProjectLinksHostTest.cpp - a project received with its settings file and its model view's picture
// as symbolic links to files outside its folder (a crafted project, or two projects sharing one
// settings file). Through cadhost: the open reads the settings through the link, a changed project
// is saved ("QSAVE") as the project's own file in the link's place, and the model view ("MXGC")
// writes its picture in the folder: the files outside stay byte for byte, and nothing is made beside
// them.
#include "settings/COpeningType.h"
#include "settings/TWorkSet.h"

#include "base/AdsOut.h"
#include "base/FileIO.h"
#include "host/cases/HostProcess.h"
#include "support/ScopedGlobals.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace {

const std::string kLinksSample = std::string(VESK_SOURCE_DIR) + "/samples/residential/";

std::string LinkedFileBytes(const std::string& path) {
  std::string bytes;
  return ReadFileBytes(path, bytes) ? bytes : std::string("<missing>");
}

// Every file of a folder with its bytes.
std::map<std::string, std::string> FolderFiles(const std::string& folder) {
  std::map<std::string, std::string> all;
  for (const auto& e : fs::directory_iterator(folder))
    all[e.path().filename().string()] = fs::is_symlink(e.path()) ? "-> " + fs::read_symlink(e.path()).string()
                                                                  : LinkedFileBytes(e.path().string());
  return all;
}

// The openable share of an opening type of the folder's project file; -1 when it does not load.
double OpenShareOf(const std::string& folder, const std::string& label) {
  ScopedAppRoot installed(std::string(VESK_SOURCE_DIR) + "/data/");
  AdsOutCapture quiet;
  TWorkSet ws;
  if (!ws.Open(folder.c_str(), 0))
    return -1;
  for (int i = 0; i < ws.m_openingTypes.Length(); ++i)
    if (ws.m_openingTypes[i].GetLabel() == label)
      return ws.m_openingTypes[i].GetOpenRatio();
  return -1;
}

// The first window's openable share typed, then the project saved and the model view's picture.
const char* const kChangeSaveAndPicture = "TWinType\n0.45\n\n\n\n\n\n\nQSAVE\n"
                                          "MXGC\nin 200 menu 12347\nin 200 rclick 200\nbox ok\nin 200 close\n";

TEST(ProjectLinksHost, settings_and_picture_linked_out_of_the_folder_are_replaced_never_written_through) {
  struct Case {
    const char* what;
    std::string settings;       // the outside file the settings link leads to ("" for none there)
    const char* picture;        // what the picture's link leads to, relative to the project folder
    bool settingsRead;          // the settings behind the link load
  };
  std::string sample;
  ASSERT_TRUE(ReadFileBytes(kLinksSample + "qel_workset.ws", sample));
  const Case cases[] = {
      {"another project's settings shared by link", sample, "../outside/picture.bmp", true},
      {"a file that is no project's settings", std::string(40721, 'x'), "../outside/picture.bmp", false},
      {"links to files not there", "", "../outside/none.bmp", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string pattern = (fs::temp_directory_path() / "viewer-links-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::string top = pattern + "/", project = top + "project/", outside = top + "outside/";
    fs::create_directories(project);
    fs::create_directories(outside);
    fs::copy_file(kLinksSample + "residential-2storey.dwx", project + "residential-2storey.dwx");
    if (!c.settings.empty())
      ASSERT_TRUE(WriteFileAtomic(outside + "settings.ws", c.settings));
    ASSERT_TRUE(WriteFileAtomic(outside + "picture.bmp", "someone else's picture"));
    fs::create_symlink("../outside/settings.ws", project + "qel_workset.ws");
    fs::create_symlink(c.picture, project + "模型观察.bmp");
    const auto outsideBefore = FolderFiles(outside);

    WriteFileAtomic(project + "s.scr", kChangeSaveAndPicture);
    const HostProcess saved = RunHost("--data '" + std::string(VESK_SOURCE_DIR) +
                                          "/data' --load EnergyModel,SceneViewer residential-2storey.dwx --script s.scr",
                                      project);
    EXPECT_EQ(saved.status, 0) << saved.out << saved.err;
    EXPECT_EQ(FolderFiles(outside), outsideBefore) << "nothing outside the folder is written or made";
    EXPECT_FALSE(fs::is_symlink(project + "qel_workset.ws"));
    EXPECT_FALSE(fs::is_symlink(project + "模型观察.bmp"));
    EXPECT_EQ(LinkedFileBytes(project + "模型观察.bmp").substr(0, 2), "BM") << "the picture, in the folder";
    if (!c.settings.empty())
      EXPECT_NE(saved.out.find("是指向文件夹之外（"), std::string::npos) << saved.out;
    if (!c.settingsRead && !c.settings.empty())
      EXPECT_EQ(LinkedFileBytes(project + "qel_workset.ws.bad"), c.settings) << "the unread file is kept in the folder";
    // The project's own file holds the change.
    EXPECT_EQ(OpenShareOf(project, "C1"), 0.45);
    std::error_code ec;
    fs::remove_all(top, ec);
  }
}

} // namespace
