// ProjectFilesHostTest.cpp - the project's files through cadhost as a user meets them: a project
// file that does not load is never written over by a save unless the project was changed (and then
// kept as ".bad"); a drawing saved into another project's folder asks which settings to keep; a
// drawing opened through a symbolic link belongs to the project of the file the link leads to; a
// rule file named outside the standards' folder, a rule file that does not parse and a standard file
// that is missing are named, and the command fails.
#include "core/app/AppTestUtil.h"
#include "core/app/ProjectFileTestUtil.h"
#include "host/cases/HostProcess.h"
#include "support/ScopedGlobals.h"

#include "settings/CCurEnvSetting.h"
#include "settings/TWorkSet.h"
#include "support/DataRoot.h"

#include "base/AdsOut.h"
#include "base/Cp936.h"
#include "base/FileIO.h"

#include "support/DataFolderCopy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
const std::string kSamples = std::string(VESK_SOURCE_DIR) + "/samples/";
const std::string kDrawing = "residential-2storey.dwx";
const std::string kResidentialStd = "严寒和寒冷区居建2018.std"; // the residential sample's
const std::string kPublicStd = "公共建筑2005.std";

// cadhost with EnergyModel on the drawing, running the script; `data` is the installation.
HostProcess ProjectFilesHostRunScript(const CScratchFolder& dir, const std::string& drawing, const std::string& script,
                      const std::string& data = kDataRoot) {
  const std::string file = dir.Path() + "run.scr";
  EXPECT_TRUE(WriteFileAtomic(file, script));
  return RunHost("--data '" + data + "' --load " + ENERGYMODEL_MODULE + " '" + drawing + "' --script '" + file + "'",
                 dir.Path());
}

// A project folder under the scratch folder holding the residential sample drawing and, unless
// `withProject` is false, the sample's project file (whose standard is JGJ 26-2018).
std::string SampleProject(const CScratchFolder& dir, const std::string& name, bool withProject = true) {
  const std::string folder = dir.Path() + name + "/";
  fs::create_directories(folder);
  EXPECT_TRUE(CopyFileBytes(kSamples + "residential/" + kDrawing, folder + kDrawing));
  if (withProject) {
    EXPECT_TRUE(CopyFileBytes(kSamples + "residential/qel_workset.ws", folder + "qel_workset.ws"));
  }
  return folder;
}

// The standard the project file of the folder names; "<unreadable>" when it does not load.
std::string StandardOf(const std::string& folder) {
  ScopedAppRoot installed(kDataRoot + "/");
  AdsOutCapture quiet;
  TWorkSet ws;
  return ws.Open(folder.c_str(), 0) ? ws.GetStdName() : std::string("<unreadable>");
}

// The sample's project file with its project type out of the range the reader takes.
std::string DamagedSampleProject(int type) {
  ScopedAppRoot installed(kDataRoot + "/");
  TWorkSet ws;
  EXPECT_TRUE(ws.Open((kSamples + "residential/").c_str(), 0));
  return WorkSetFileWithProjectType(ws, type);
}

// A project file whose settings did not load is left as it was by a save of the unchanged project;
// once the project is changed (an opening's openable share typed in "TWinType") the save keeps the
// unreadable file as ".bad" and writes the project; a later save never touches the ".bad".
TEST(ProjectFilesHost, a_project_file_that_did_not_load_is_not_lost_by_saves) {
  for (const int type : {2147483647, -1, 7}) {
    SCOPED_TRACE(testing::Message() << "project type " << type);
    CScratchFolder dir;
    const std::string folder = SampleProject(dir, "P", false);
    const std::string damaged = DamagedSampleProject(type);
    ASSERT_TRUE(WriteFileAtomic(folder + "qel_workset.ws", damaged));
    ASSERT_EQ(StandardOf(folder), "<unreadable>");

    const HostProcess unchanged = ProjectFilesHostRunScript(dir, folder + kDrawing, "QSAVE\n");
    EXPECT_EQ(unchanged.status, 0) << unchanged.out << unchanged.err;
    EXPECT_NE(unchanged.out.find("项目设置文件 " + folder + "qel_workset.ws 未能完整读入"), std::string::npos)
        << unchanged.out;
    EXPECT_NE(unchanged.out.find("项目设置未改动"), std::string::npos) << unchanged.out;
    EXPECT_EQ(FileText(folder + "qel_workset.ws"), damaged) << "the original bytes are still on disk";
    EXPECT_FALSE(fs::exists(folder + "qel_workset.ws.bad"));
    EXPECT_FALSE(fs::exists(folder + "qel_workset.ws.bak"));

    // Seven window labels in the sample (its dormer's LHC1 among the external windows): the first
    // gets a share of its own, the rest keep theirs.
    const HostProcess changed = ProjectFilesHostRunScript(dir, folder + kDrawing, "TWinType\n0.45\n\n\n\n\n\n\nQSAVE\n");
    EXPECT_EQ(changed.status, 0) << changed.out << changed.err;
    EXPECT_EQ(FileText(folder + "qel_workset.ws.bad"), damaged) << "the unreadable file is kept beside";
    EXPECT_NE(changed.out.find("已另存为 " + folder + "qel_workset.ws.bad"), std::string::npos) << changed.out;
    ScopedAppRoot installed(kDataRoot + "/");
    AdsOutCapture quiet;
    TWorkSet written;
    ASSERT_TRUE(written.Open(folder.c_str(), 0)) << "the project is written whole";
    const COpeningType* c1 = nullptr;
    for (int i = 0; i < written.m_openingTypes.Length(); ++i)
      if (written.m_openingTypes[i].GetLabel() == "C1")
        c1 = &written.m_openingTypes[i];
    ASSERT_NE(c1, nullptr);
    EXPECT_DOUBLE_EQ(c1->GetOpenRatio(), 0.45);

    const HostProcess later = ProjectFilesHostRunScript(dir, folder + kDrawing, "TWinType\n0.5\n\n\n\n\n\n\nQSAVE\n");
    EXPECT_EQ(later.status, 0) << later.out << later.err;
    EXPECT_EQ(FileText(folder + "qel_workset.ws.bad"), damaged) << "a later save leaves the .bad alone";
  }
}

// Saving the drawing into a folder whose project file names another standard asks which to keep;
// without an answer the folder's file is kept and the command line says so. A kept folder's project
// is the drawing's from then on: the next save writes it again, unchanged.
TEST(ProjectFilesHost, saving_into_another_projects_folder_asks_which_settings_to_keep) {
  struct Case {
    const char* what;
    const char* answer; // the script's line after the file name
    std::string standardAfter;
    const char* said;
  };
  const Case cases[] = {
      {"no answer: the folder's file is kept", "", kPublicStd, "保留了文件夹"},
      {"yes: the folder's file is kept", "box yes\n", kPublicStd, "保留了文件夹"},
      {"no: the drawing's settings replace it", "box no\n", kResidentialStd, "已用本图的项目设置替换"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CScratchFolder dir;
    const std::string mine = SampleProject(dir, "A");
    const std::string other = dir.Path() + "B/";
    fs::create_directories(other);
    ASSERT_TRUE(CopyFileBytes(kSamples + "public/qel_workset.ws", other + "qel_workset.ws"));
    {
      // The other project's own standard (GB 50189-2005), whatever the public sample's is.
      ScopedAppRoot installed(kDataRoot + "/");
      AdsOutCapture quiet;
      TWorkSet ws;
      ASSERT_TRUE(ws.Open(other.c_str(), 0));
      ws.SetStdName(kPublicStd.c_str());
      ASSERT_TRUE(ws.Save(0));
      fs::remove(other + "qel_workset.ws.bak");
    }
    const std::string before = FileText(other + "qel_workset.ws");
    const bool kept = c.standardAfter == kPublicStd;
    const HostProcess run = ProjectFilesHostRunScript(dir, mine + kDrawing,
                                      "SAVEAS\n" + other + "copy.dwx\n" + c.answer + "TestRep\n" + (kept ? "QSAVE\n" : ""));
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_TRUE(fs::exists(other + "copy.dwx"));
    if (!*c.answer) { // the question is printed with the answer the box took by itself
      EXPECT_NE(run.out.find("已有项目设置文件 qel_workset.ws，其设置与本图的项目设置不同"), std::string::npos) << run.out;
      EXPECT_NE(run.out.find("-> Yes (default"), std::string::npos) << run.out;
    }
    EXPECT_NE(run.out.find(c.said), std::string::npos) << run.out;
    // The check runs the rules of the standard the drawing has now (their first rows differ).
    EXPECT_NE(run.out.find(kept ? "\n气候分区 | " : "\n气候子区 | "), std::string::npos) << run.out;
    EXPECT_EQ(StandardOf(other), c.standardAfter);
    EXPECT_EQ(StandardOf(mine), kResidentialStd) << "the drawing's own folder is not touched";
    // Kept: the save after wrote the folder's project over its own file; replaced: the file before.
    EXPECT_EQ(FileText(other + "qel_workset.ws.bak"), before);
  }
}

// A folder whose project file holds the drawing's own settings asks nothing.
TEST(ProjectFilesHost, saving_into_a_folder_of_the_same_settings_asks_nothing) {
  CScratchFolder dir;
  const std::string mine = SampleProject(dir, "A");
  const std::string other = SampleProject(dir, "B");
  const HostProcess run = ProjectFilesHostRunScript(dir, mine + kDrawing, "SAVEAS\n" + other + "copy.dwx\n");
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.out.find("已有项目设置文件"), std::string::npos) << run.out;
  EXPECT_EQ(StandardOf(other), kResidentialStd);
}

// A drawing opened through a symbolic link (relative or absolute, from another folder) belongs to
// the project of the file the link leads to: its standard is found, and a save writes that
// project's file and none beside the link.
TEST(ProjectFilesHost, a_drawing_opened_through_a_link_uses_the_project_of_its_target) {
  for (const bool relative : {true, false}) {
    SCOPED_TRACE(relative ? "relative link" : "absolute link");
    CScratchFolder dir;
    const std::string project = SampleProject(dir, "P");
    const std::string links = dir.Path() + "L/";
    fs::create_directories(links);
    fs::create_symlink(relative ? fs::path("../P/" + kDrawing) : fs::path(project + kDrawing), links + "link.dwx");
    const HostProcess run = ProjectFilesHostRunScript(dir, links + "link.dwx", "TDumpWs\nTestRep\nQSAVE\n");
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("\n    路径:" + project + "\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("请设置节能标准"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("结论："), std::string::npos) << "the project's rules ran\n" << run.out;
    EXPECT_FALSE(fs::exists(links + "qel_workset.ws")) << "no project file beside the link";
    EXPECT_TRUE(fs::exists(project + "qel_workset.ws.bak")) << "the save wrote the target's project";
    EXPECT_TRUE(fs::is_symlink(links + "link.dwx")) << "the drawing is saved through the link";
    EXPECT_EQ(StandardOf(project), kResidentialStd);
  }
}

// An installation of the test's own: the shipped data with the residential standard's file changed
// line by line (UTF-8 lines, written back in code page 936).
std::string InstallWith(const CScratchFolder& dir, const std::string& key, const std::string& value) {
  const std::string data = dir.Path() + "inst/data";
  fs::create_directories(dir.Path() + "inst");
  testsupport::CopyDataFolder(kDataRoot, data);
  const std::string stdPath = data + "/sys/STD/" + kResidentialStd;
  std::string bytes;
  EXPECT_TRUE(ReadFileBytes(stdPath, bytes));
  std::string text = Utf8FromCp936(bytes);
  const size_t at = text.find("\n" + key + "=");
  EXPECT_NE(at, std::string::npos) << key;
  const size_t end = text.find('\n', at + 1);
  text.replace(at + 1, end - at - 1, key + "=" + value);
  std::string cp936;
  EXPECT_TRUE(Cp936FromUtf8(text, cp936));
  EXPECT_TRUE(WriteFileAtomic(stdPath, cp936));
  return data;
}

// The faults of the rule files through the check command: each is named with its file, and the
// command fails, so a script ends with status 1. A rule file named outside the standards' folder is
// never read, even though a file lies there.
TEST(ProjectFilesHost, rule_and_standard_files_that_cannot_be_used_are_named_and_the_command_fails) {
  const std::string outsideRule = "RK-VESK-STD VERSION 1\nITEM TextNote \"越界规则\" { VALIDATE { REQ = 3; } }\n";
  struct Case {
    const char* what;
    const char* key;   // the standard file's key changed ("" for none)
    const char* value;
    const char* brokenRule; // written over the prescriptive rule file ("" for none)
    const char* projectStd; // the standard the project names ("" for the sample's)
    std::string said;
  };
  const Case cases[] = {
      {"a rule file name climbing out of the folder", "规定指标", "..\\..\\..\\outside-rule.rul", "", "",
       "规则文件名 ..\\..\\..\\outside-rule.rul 越出了标准文件夹，未读取。"},
      {"an absolute rule file name", "规定指标", "/etc/hostname", "", "", "规则文件名 /etc/hostname 越出了标准文件夹"},
      {"a rule file with a syntax error", "", "", "RK-VESK-STD VERSION 1\nITEM A \"a\" {}\nITEM B \"b\" { X = ; }\n", "",
       "第3行有误：语法错误（“;”不该在这里）"},
      {"a standard file that is missing", "", "", "", "无此标准.std", "找不到项目的节能标准文件："},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CScratchFolder dir;
    const std::string data = InstallWith(dir, c.key[0] ? c.key : "规定指标",
                                         c.key[0] ? c.value : "严寒和寒冷区居建2018规定指标.rul");
    ASSERT_TRUE(WriteFileAtomic(dir.Path() + "inst/outside-rule.rul", outsideRule));
    const std::string ruleFile = data + "/sys/STD/严寒和寒冷区居建2018规定指标.rul";
    if (c.brokenRule[0]) {
      ASSERT_TRUE(WriteFileAtomic(ruleFile, c.brokenRule));
    }
    const std::string project = SampleProject(dir, "P");
    if (c.projectStd[0]) {
      ScopedAppRoot installed(data + "/");
      AdsOutCapture quiet;
      TWorkSet ws;
      ASSERT_TRUE(ws.Open(project.c_str(), 0));
      ws.SetStdName(c.projectStd);
      ASSERT_TRUE(ws.Save(0));
    }
    const HostProcess run = ProjectFilesHostRunScript(dir, project + kDrawing, "TestRep\n", data);
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    EXPECT_NE(run.out.find(c.said), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("越界规则"), std::string::npos) << "the file outside was read\n" << run.out;
    EXPECT_EQ(run.out.find("结论："), std::string::npos) << run.out;
    if (c.brokenRule[0]) {
      EXPECT_NE(run.out.find("规则文件 " + fs::canonical(ruleFile).string() + " 第3行有误"), std::string::npos) << run.out;
      EXPECT_EQ(run.out.find("发生语法错误"), std::string::npos) << "said once\n" << run.out;
    }
    if (c.projectStd[0]) {
      EXPECT_NE(run.out.find("/无此标准.std"), std::string::npos) << run.out;
      EXPECT_EQ(run.out.find("请设置节能标准!"), std::string::npos) << "no misleading message\n" << run.out;
    }
  }
}

} // namespace

namespace {

// The drawing text with the class version (group 280) of the object of `handle` set to `version`.
std::string WithObjectVersion(std::string text, const std::string& handle, int version) {
  const size_t at = text.find("handle=\"" + handle + "\">");
  EXPECT_NE(at, std::string::npos) << handle;
  const std::string item = "<i c=\"280\" v=\"";
  const size_t v = text.find(item, at) + item.size();
  text.replace(v, text.find('"', v) - v, std::to_string(version));
  return text;
}

// Architecture objects of a later release stay in the drawing as proxies, which the model cannot
// read: opening the drawing names each one and why, once, however many commands build the model;
// the objects this release reads are not named.
TEST(ProjectFilesHost, architecture_objects_of_a_later_release_are_named_once_as_left_out_of_the_model) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, int>> versions; // handle, version
    std::vector<std::string> named;
  };
  const Case cases[] = {
      {"a wall", {{"11", 9}}, {"QEL_WALL (句柄 11)"}},
      {"a wall and a window", {{"11", 2}, {"1E", 7}}, {"QEL_WALL (句柄 11)", "QEL_OPENING (句柄 1E)"}},
      {"the versions this release reads", {{"11", 1}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CScratchFolder dir;
    const std::string folder = SampleProject(dir, "P");
    std::string text = FileText(folder + kDrawing);
    for (const auto& [handle, version] : c.versions)
      text = WithObjectVersion(text, handle, version);
    ASSERT_TRUE(WriteFileAtomic(folder + kDrawing, text));
    const HostProcess run = ProjectFilesHostRunScript(dir, folder + kDrawing, "TJZMJ\nTestRep\nTJZMJ\n");
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    size_t lines = 0;
    for (size_t at = 0; (at = run.out.find("由较新版本的程序保存", at)) != std::string::npos; ++at)
      ++lines;
    EXPECT_EQ(lines, c.named.size()) << run.out;
    for (const std::string& name : c.named)
      EXPECT_NE(run.out.find("\n 对象 " + name + " 由较新版本的程序保存，本程序读不了它的数据：它未计入建筑模型，图中原样保留。"),
                std::string::npos)
          << run.out;
  }
}

} // namespace
