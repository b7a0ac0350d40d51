// MXGC through cadhost on a copy of the sample house: the storey tree, the time controls switched
// with the shadows, the sun's angles following the time and the date, the emulation state kept
// when the window is closed and opened again, the window brought back rather than made twice.
#include "base/FileIO.h"
#include "host/cases/HostProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kSample = std::string(VESK_SOURCE_DIR) + "/samples/residential/";

class SampleCopy {
public:
  SampleCopy() {
    std::string pattern = (fs::temp_directory_path() / "viewer-mxgc-XXXXXX").string();
    m_dir = mkdtemp(pattern.data()) ? pattern + "/" : std::string();
    for (const char* f : {"residential-2storey.dwx", "qel_workset.ws"})
      fs::copy_file(kSample + f, m_dir + f);
  }
  ~SampleCopy() {
    std::error_code ec;
    fs::remove_all(m_dir, ec);
  }
  HostProcess Run(const std::string& lines) const {
    WriteFileAtomic(m_dir + "s.scr", lines);
    return RunHost("--data '" VESK_SOURCE_DIR "/data' --load EnergyModel,SceneViewer residential-2storey.dwx --script s.scr",
                   m_dir);
  }

private:
  std::string m_dir;
};

// The dialog descriptions ("show") in the output, in order.
std::vector<std::string> Shown(const std::string& out) {
  std::vector<std::string> shown;
  const std::string head = "dialog 200 ";
  for (size_t at = out.find(head); at != std::string::npos;) {
    const size_t next = out.find(head, at + 1);
    shown.push_back(out.substr(at, next == std::string::npos ? std::string::npos : next - at));
    at = next;
  }
  return shown;
}

// The text of an edit line "edit ID "TEXT"..." of a description, and whether it is disabled.
std::string EditText(const std::string& shown, int id, bool* disabled = nullptr) {
  const std::regex re("edit " + std::to_string(id) + " \"([^\"]*)\"( disabled)?");
  std::smatch m;
  if (!std::regex_search(shown, m, re))
    return "<none>";
  if (disabled)
    *disabled = m[2].matched;
  return m[1].str();
}

TEST(ModelView, the_tree_lists_ground_site_and_storeys_and_shadows_switch_the_time_controls) {
  SampleCopy s;
  const HostProcess run = s.Run("MXGC\nin 200 show\nin 200 check 213 1\nin 200 show\n");
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  const std::vector<std::string> shown = Shown(run.out);
  ASSERT_EQ(shown.size(), 2u) << run.out;
  const std::regex item("\n    - ([^ \n]+)");
  std::vector<std::string> items;
  for (auto it = std::sregex_iterator(shown[0].begin(), shown[0].end(), item); it != std::sregex_iterator(); ++it)
    items.push_back((*it)[1].str());
  ASSERT_GE(items.size(), 4u) << shown[0];
  EXPECT_EQ(items[0], "地坪");
  EXPECT_EQ(items[1], "总图");
  for (size_t i = 2; i < items.size(); ++i)
    EXPECT_EQ(items[i], std::to_string(i - 1) + "层");
  // The building's own lines are shown before anything is picked.
  EXPECT_NE(shown[0].find("建筑面积"), std::string::npos) << shown[0];
  // Shadows off at first: times and angles are disabled; on: enabled.
  for (int id : {204, 206, 209, 210}) {
    bool off = false, on = true;
    EditText(shown[0], id, &off);
    EditText(shown[1], id, &on);
    EXPECT_TRUE(off) << id;
    EXPECT_FALSE(on) << id;
  }
  EXPECT_EQ(EditText(shown[0], 204), "08:00");
  EXPECT_EQ(EditText(shown[0], 206), "16:00");
}

TEST(ModelView, time_and_date_move_the_sun_and_the_state_outlives_the_window) {
  SampleCopy s;
  const HostProcess run = s.Run("MXGC\nin 200 check 213 1\nin 200 show\nin 200 set 202 720\nin 200 show\n"
                                "in 200 set 203 2026-12-22\nin 200 show\nMXGC\nin 200 close\nMXGC\nin 200 show\n");
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  const std::vector<std::string> shown = Shown(run.out);
  ASSERT_EQ(shown.size(), 4u) << run.out;
  const double alt10 = std::atof(EditText(shown[0], 210).c_str());
  const double alt12 = std::atof(EditText(shown[1], 210).c_str());
  const double winter = std::atof(EditText(shown[2], 210).c_str());
  // Midsummer: higher at noon than at ten. At noon the altitude is 90 - latitude + declination, so
  // the two solstices' noons differ by twice 23.45 degrees whatever the project's latitude (the clock
  // noons lie within a few minutes of the sun's on both days).
  EXPECT_GT(alt12, alt10);
  EXPECT_NEAR(alt12 - winter, 2 * 23.45, 0.3);
  // Closed and opened again: the same date, time and shadows.
  EXPECT_NE(shown[3].find("date 203 2026-12-22"), std::string::npos) << shown[3];
  EXPECT_NE(shown[3].find("check 213 \"显示阴影\" [1]"), std::string::npos) << shown[3];
  EXPECT_EQ(EditText(shown[3], 210), EditText(shown[2], 210));
}

} // namespace
