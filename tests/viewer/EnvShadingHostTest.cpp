// EnvShadingHostTest.cpp - HJZY, HJZY1, HJZY2 and DCFSZY through cadhost on a copy of the sample
// house: the method of "extshade.ini" picks the road, the run's steps are printed in order, and the
// saved drawing is read back here to see which windows hold a coefficient text.
#include "records/CPrWindow.h"

#include "base/Cp936.h"
#include "base/FileIO.h"
#include "cad/AcApDocManager.h"
#include "cad/AcApDocument.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbEntity.h"
#include "cad/AcDbHandle.h"
#include "draftkernel/ArchEntities.h"
#include "host/cases/HostProcess.h"
#include "support/DataFolderCopy.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kSample = std::string(VESK_SOURCE_DIR) + "/samples/residential/";
const std::string kData = std::string(VESK_SOURCE_DIR) + "/data";
const char* const kGrids = "\n 环境遮阳用窗分网格... 完成.";
const char* const kCompute = "\n 环境遮阳计算耗...";
const char* const kStore = "\n 保存环境遮阳到图中...";
const char* const kHint = "\n 还没有启用环境遮阳，请在extshade.ini中配置。";

// A scratch folder with the sample drawing and its project settings, and (when a method is given)
// a data folder whose "extshade.ini" names that environment-shading method and the sun directions.
class ShadingFolder {
public:
  explicit ShadingFolder(int method = -1, const std::string& extraSettings = {}) {
    std::string pattern = (fs::temp_directory_path() / "viewer-hjzy-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
      throw std::runtime_error("cannot make a temporary folder");
    m_dir = pattern + "/";
    for (const char* f : {"residential-2storey.dwx", "qel_workset.ws"})
      fs::copy_file(kSample + f, m_dir + f);
    m_data = kData;
    if (method >= 0) {
      m_data = m_dir + "data";
      testsupport::CopyDataFolder(kData, m_data);
      // Four light directions per class ("azimuth,altitude" in degrees; azimuth 0 sends the rays
      // north): low and oblique suns, so that the building's own walls shade.
      const std::string text = "[基本设置]\n环境遮阳=" + std::to_string(method) +
                               "\n窗网格大小=0.25\n" + extraSettings +
                               "[东窗]\n组1=90,15\n组2=130,30\n组3=60,45\n组4=90,60\n"
                               "[南窗]\n组1=0,10\n组2=40,25\n组3=-45,35\n组4=0,60\n"
                               "[西窗]\n组1=270,15\n组2=230,30\n组3=300,45\n组4=270,60\n"
                               "[北窗]\n组1=180,10\n组2=140,25\n组3=220,35\n组4=180,50\n"
                               "[天窗]\n组1=0,30\n组2=90,45\n组3=180,60\n组4=270,75\n";
      EXPECT_TRUE(WriteFileAtomic(m_data + "/sys/extshade.ini", Cp936FromUtf8Lossy(text)));
    }
  }
  ~ShadingFolder() {
    std::error_code ec;
    fs::remove_all(m_dir, ec);
  }
  // Runs the commands (";"-separated answers) on the sample, then saves it as out.dwx.
  HostProcess Run(const std::string& commands) const {
    std::error_code ec;
    fs::remove(m_dir + "out.dwx", ec);
    return RunHost("--data '" + m_data + "' --load EnergyModel,SceneViewer residential-2storey.dwx -c \"" +
                       commands + ";SAVEAS;out.dwx\"",
                   m_dir);
  }
  // Runs a script of command and dialog lines on the sample.
  HostProcess RunScript(const std::string& lines) const {
    EXPECT_TRUE(WriteFileAtomic(m_dir + "s.scr", lines));
    return RunHost("--data '" + m_data + "' --load EnergyModel,SceneViewer residential-2storey.dwx --script s.scr", m_dir);
  }
  // The coefficient text of every window of the saved drawing, by handle.
  std::map<std::string, std::string> SavedCoefficients() const {
    std::map<std::string, std::string> texts;
    RegisterArchEntities();
    AcApDocument* previous = acDocManager->curDocument();
    std::string error;
    AcApDocument* doc = acDocManager->openDocument(m_dir + "out.dwx", error);
    EXPECT_NE(doc, nullptr) << error;
    if (!doc)
      return texts;
    for (const std::string& handle : WindowHandles()) {
      AcDbObjectId id;
      AcDbEntity* ent = nullptr;
      if (doc->database()->getAcDbObjectId(id, false, AcDbHandle(handle.c_str())) != Acad::eOk ||
          acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk) {
        texts[handle] = "<no entity>";
        continue;
      }
      texts[handle] = CPrWindow::GetEnvShadeCo(ent);
      ent->close();
    }
    acDocManager->closeDocument(doc);
    if (previous)
      acDocManager->setCurDocument(previous);
    return texts;
  }
  // Handles of the sample's openings and of its walls, read from the drawing file itself.
  static std::vector<std::string> Handles(const char* cls) {
    std::string text;
    EXPECT_TRUE(ReadFileBytes(kSample + "residential-2storey.dwx", text));
    std::vector<std::string> handles;
    const std::regex re(std::string("<object class=\"") + cls + "\" handle=\"([0-9A-F]+)\"");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
      handles.push_back((*it)[1].str());
    return handles;
  }
  static std::vector<std::string> WindowHandles() { return Handles("TDbOpening"); }
  // The data folder the runs use.
  const std::string& Data() const { return m_data; }

private:
  std::string m_dir;
  std::string m_data;
};

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
    ++n;
  return n;
}

int Stored(const std::map<std::string, std::string>& texts) {
  int n = 0;
  for (const auto& [handle, text] : texts)
    n += text.empty() ? 0 : 1;
  return n;
}

} // namespace

TEST(EnvShadingHost, without_a_method_HJZY_prints_the_hint_and_builds_nothing) {
  const ShadingFolder folder; // the shipped settings: method 0
  const HostProcess run = folder.Run("HJZY");
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_NE(run.out.find(kHint), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("环境遮阳用窗分网格"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("选择外窗或玻璃幕墙"), std::string::npos) << run.out;
  EXPECT_EQ(Stored(folder.SavedCoefficients()), 0);
}

TEST(EnvShadingHost, HJZY_with_rays_stores_the_coefficients_of_every_window) {
  const ShadingFolder folder(1);
  const HostProcess run = folder.Run("HJZY;B");
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  const size_t prompt = run.out.find("\n选择外窗或玻璃幕墙或 [计算全部外窗(B)/计算平均遮阳系数(A)]<退出>:");
  ASSERT_NE(prompt, std::string::npos) << run.out;
  const size_t grids = run.out.find(kGrids, prompt);
  ASSERT_NE(grids, std::string::npos) << run.out;
  const size_t compute = run.out.find(kCompute, grids);
  ASSERT_NE(compute, std::string::npos) << run.out;
  EXPECT_NE(run.out.find(kStore, compute), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find(kHint), std::string::npos) << run.out;
  const auto texts = folder.SavedCoefficients();
  ASSERT_FALSE(texts.empty());
  EXPECT_GT(Stored(texts), 0) << "the sample's exterior windows take a coefficient";
  for (const auto& [handle, text] : texts)
    if (!text.empty()) {
      // The text starts with a number between 0 and 1 (the share of the window left in light).
      const double first = std::atof(text.c_str());
      EXPECT_GE(first, 0.0) << handle << ": " << text;
      EXPECT_LE(first, 1.0) << handle << ": " << text;
    }
}

TEST(EnvShadingHost, without_details_only_the_grids_are_made) {
  // HJZY2 runs HJZY1 with the detail switch off, whatever the method; the switch is back on after.
  const ShadingFolder folder(1);
  const HostProcess run = folder.Run("HJZY2;B");
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(Count(run.out, kGrids), 1u) << run.out;
  EXPECT_EQ(run.out.find("环境遮阳计算耗"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("保存环境遮阳到图中"), std::string::npos) << run.out;
  EXPECT_EQ(Stored(folder.SavedCoefficients()), 0);

  const HostProcess again = folder.Run("HJZY2;B;HJZY1;B");
  EXPECT_EQ(again.status, 0) << again.out << again.err;
  EXPECT_EQ(Count(again.out, kGrids), 2u) << again.out;
  EXPECT_EQ(Count(again.out, kCompute), 1u) << again.out;
  EXPECT_EQ(Count(again.out, kStore), 1u) << again.out;
  EXPECT_GT(Stored(folder.SavedCoefficients()), 0);
}

TEST(EnvShadingHost, a_plain_wall_is_refused_and_the_picked_window_alone_is_stored) {
  const ShadingFolder folder(1);
  const std::vector<std::string> walls = ShadingFolder::Handles("TDbWall");
  const std::vector<std::string> windows = ShadingFolder::WindowHandles();
  ASSERT_FALSE(walls.empty());
  ASSERT_FALSE(windows.empty());
  // Every opening in turn until one is an exterior window that takes a coefficient.
  bool found = false;
  for (const std::string& window : windows) {
    const HostProcess run = folder.Run("HJZY1;handle=" + walls.front() + ";handle=" + window);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    const size_t invalid = run.out.find("\n选择无效, 重新选择!\n");
    ASSERT_NE(invalid, std::string::npos) << run.out;
    ASSERT_NE(run.out.find(kStore, invalid), std::string::npos) << run.out;
    const auto texts = folder.SavedCoefficients();
    if (Stored(texts) == 0)
      continue;
    EXPECT_EQ(Stored(texts), 1) << window;
    EXPECT_FALSE(texts.at(window).empty()) << window;
    found = true;
    break;
  }
  EXPECT_TRUE(found) << "no opening of the sample took a coefficient";
}

TEST(EnvShadingHost, the_protocol_window_is_computed_but_not_stored_and_emptied_afterwards) {
  // The radiation of the clear-sky model: the run needs no station data.
  const ShadingFolder folder(1, "[辐射计算]\n辐射数据来源=0\n");
  const std::vector<std::string> windows = ShadingFolder::WindowHandles();
  ASSERT_FALSE(windows.empty());
  // DCFSZY asks twice: for the protocol window, then in the interaction; a later HJZY1 stores again.
  const HostProcess run = folder.Run("DCFSZY;handle=" + windows.front() + ";B");
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  const size_t first = run.out.find("\n选择外窗或玻璃幕墙<退出>:");
  ASSERT_NE(first, std::string::npos) << run.out;
  const size_t second = run.out.find("[计算全部外窗(B)/计算平均遮阳系数(A)]<退出>:", first);
  ASSERT_NE(second, std::string::npos) << run.out;
  EXPECT_NE(run.out.find(std::string(kCompute) + " 完成.", second), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("保存环境遮阳到图中"), std::string::npos) << run.out;
  EXPECT_EQ(Stored(folder.SavedCoefficients()), 0);

  const HostProcess again = folder.Run("DCFSZY;handle=" + windows.front() + ";B;HJZY1;B");
  EXPECT_EQ(again.status, 0) << again.out << again.err;
  EXPECT_EQ(Count(again.out, kStore), 1u) << "the protocol window was emptied: " << again.out;
  EXPECT_GT(Stored(folder.SavedCoefficients()), 0);
}

TEST(EnvShadingHost, the_protocol_run_without_station_data_says_so_and_fails) {
  // The radiation of the stations (the settings' default), none of which the data folder holds.
  const ShadingFolder folder(1);
  std::error_code ec;
  fs::remove_all(folder.Data() + "/sys/SolarDatas", ec);
  const std::vector<std::string> windows = ShadingFolder::WindowHandles();
  ASSERT_FALSE(windows.empty());
  const HostProcess run = folder.Run("DCFSZY;handle=" + windows.front() + ";B");
  EXPECT_EQ(run.status, 1) << run.out << run.err;
  EXPECT_NE(run.out.find(std::string(kCompute) + "\n 没有对应的气象文件!"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("没有对应的气象文件! 完成."), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("保存环境遮阳到图中"), std::string::npos) << run.out;
  EXPECT_EQ(Stored(folder.SavedCoefficients()), 0);
}

namespace {

TEST(EnvShadingHost, the_model_view_opens_after_the_run_when_the_settings_ask_for_it) {
  const ShadingFolder folder(1, "环境遮阳启用模型观察=1\n");
  const HostProcess run = folder.RunScript("HJZY\nB\nshow\nCancel\n");
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  const size_t stored = run.out.find(kStore);
  const size_t view = run.out.find("dialog 200 \"模型观察");
  ASSERT_NE(stored, std::string::npos) << run.out;
  ASSERT_NE(view, std::string::npos) << run.out;
  EXPECT_LT(stored, view) << "the view comes after the coefficients are stored";
  EXPECT_NE(run.out.find("- 总图", view), std::string::npos) << run.out;
  // Without the switch the run ends without a view.
  const ShadingFolder plain(1);
  const HostProcess quiet = plain.RunScript("HJZY\nB\n");
  EXPECT_EQ(quiet.status, 0) << quiet.out << quiet.err;
  EXPECT_EQ(quiet.out.find("dialog 200"), std::string::npos) << quiet.out;
}

} // namespace

namespace {

TEST(EnvShadingHost, the_simulation_view_takes_a_window_a_choice_and_opens_the_model_view) {
  const ShadingFolder folder(1);
  const std::vector<std::string> walls = ShadingFolder::Handles("TDbWall");
  const std::vector<std::string> windows = ShadingFolder::WindowHandles();
  ASSERT_FALSE(walls.empty());
  ASSERT_FALSE(windows.empty());
  // A plain wall is refused; Enter at the choice is "no shading"; the view opens and the command
  // waits at its own prompt until a line comes.
  const HostProcess run = folder.RunScript("MNZYMXGC\nhandle=" + walls.front() + "\nhandle=" + windows.front() +
                                           "\n\nin 200 show\n\n");
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  const size_t invalid = run.out.find("\n选择无效, 重新选择!\n");
  const size_t choice = run.out.find("请选择[无外遮阳(N)/有外遮阳(W)/无外遮阳且SC=0(S)/退出(X)]<N>:");
  const size_t wait = run.out.find("\n mxgc:");
  const size_t view = run.out.find("dialog 200 \"模型观察");
  ASSERT_NE(invalid, std::string::npos) << run.out;
  ASSERT_NE(choice, std::string::npos) << run.out;
  ASSERT_NE(wait, std::string::npos) << run.out;
  ASSERT_NE(view, std::string::npos) << run.out;
  EXPECT_LT(invalid, choice);
  EXPECT_LT(choice, wait);
  EXPECT_LT(wait, view) << "the view is shown while the command waits";

  // "eXit" ends the command before anything is computed or shown.
  const HostProcess quit = folder.RunScript("MNZYMXGC\nhandle=" + windows.front() + "\nX\n");
  EXPECT_EQ(quit.status, 0) << quit.out << quit.err;
  EXPECT_NE(quit.out.find("<N>:"), std::string::npos) << quit.out;
  EXPECT_EQ(quit.out.find("\n mxgc:"), std::string::npos) << quit.out;
  EXPECT_EQ(quit.out.find("dialog 200"), std::string::npos) << quit.out;
}

} // namespace
