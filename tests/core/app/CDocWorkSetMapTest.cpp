// CDocWorkSetMapTest.cpp - the working sets of the open drawings, followed through the host's
// document manager with EnergyModel started: sharing by folder, untitled drawings, saves into other
// folders, closing, the dump, the current working set after saves, the north taken from the saved
// drawing, the reloads on activation, and a failing save that keeps the project's file.
#include "app/CDocWorkSetMap.h"
#include "app/CoreReactors.h"
#include "app/CurWorkSet.h"
#include "app/SettingsLink.h"
#include "core/app/AppTestUtil.h"
#include "core/app/ProjectFileTestUtil.h"
#include "buildings/BuildingBuilder.h"
#include "core/records/RoomTypeTestUtil.h"
#include "core/settings/SettingsTestUtil.h"
#include "model/CWorkSetAcSystems.h"
#include "records/CWorkSetRoomTypes.h"
#include "support/ScopedGlobals.h"

#include "settings/CCurEnvSetting.h"
#include "settings/CSettingGroupList.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "cad/AcApDocManager.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbResValue.h"
#include "cad/AcRxEntry.h"
#include "cad/AdsCodes.h"

#include "base/AdsOut.h"
#include "base/FileIO.h"
#include "base/Text.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId);

namespace {

// EnergyModel started in a private installation, with the shell's provider of the settings' context
// in force; every drawing a test made is closed and EnergyModel unloaded afterwards.
class DocWorkSets : public ::testing::Test {
protected:
  // Activation records in the module-wide fix-up record whether a working set came from the defaults.
  ScopedValue<SBalcFixup> m_fixup{g_BalcFixup, SBalcFixup()};
  void SetUp() override {
    ASSERT_EQ(acDocManager->documentCount(), 0) << "the tests expect no drawing open before them";
    AdsOutCapture quiet;
    acrxEntryPoint(AcRx::kInitAppMsg, &m_appId);
  }
  void TearDown() override {
    AdsOutCapture quiet;
    for (auto it = m_docs.rbegin(); it != m_docs.rend(); ++it)
      if (*it)
        acDocManager->closeDocument(*it);
    acrxEntryPoint(AcRx::kUnloadAppMsg, &m_appId);
    EXPECT_EQ(g_DocWorkSets.Count(), 0);
    EXPECT_EQ(GetCurWorkSet(), nullptr);
  }

  AcApDocument* New() {
    AcApDocument* doc = acDocManager->newDocument();
    m_docs.push_back(doc);
    return doc;
  }
  // A folder of the scratch folder (made when missing), ending with '/'.
  std::string Folder(const std::string& name) {
    std::filesystem::create_directories(m_scratch.Path() + name);
    return m_scratch.Path() + name + "/";
  }
  bool SaveAs(AcApDocument* doc, const std::string& folder, const std::string& file) {
    std::string error;
    const bool ok = acDocManager->saveDocumentAs(doc, Folder(folder) + file, error);
    EXPECT_TRUE(ok) << error;
    return ok;
  }
  void Close(AcApDocument* doc) {
    acDocManager->closeDocument(doc);
    std::replace(m_docs.begin(), m_docs.end(), doc, static_cast<AcApDocument*>(nullptr));
  }
  // The dump with the scratch folder written "~/", its entries sorted (untitled drawings are keyed
  // by identity, so their order is the allocator's) and their running numbers dropped.
  std::string Dump() const {
    std::string text = g_DocWorkSets.Dump();
    std::string::size_type at;
    while ((at = text.find(m_scratch.Path())) != std::string::npos)
      text.replace(at, m_scratch.Path().size(), "~/");
    std::vector<std::string> parts = Split(text, "\n  第");
    for (std::size_t i = 1; i < parts.size(); ++i)
      parts[i] = parts[i].substr(parts[i].find(':') + 1);
    std::sort(parts.begin() + 1, parts.end());
    std::string out = parts[0];
    for (std::size_t i = 1; i < parts.size(); ++i)
      out += " |" + parts[i];
    return out;
  }

  TempInstall m_root;
  CActivationReloadScope m_reloads;
  ScopedProvider<ISettingsContext> m_link{g_SettingsContext, &CoreSettingsLink()};
  CScratchFolder m_scratch;
  std::vector<AcApDocument*> m_docs;
  int m_appId = 0;
};

// One step of a case: an operation on the test's drawings by their index.
struct Step {
  enum Op { NEW, SAVEAS, QSAVE, CLOSE, OPEN } op;
  int doc = 0;           // index of the drawing (in the order NEW or OPEN made them)
  const char* path = ""; // "folder/file" under the scratch folder
};

TEST_F(DocWorkSets, the_registry_follows_new_open_save_and_close) {
  struct Case {
    const char* what;
    std::vector<Step> steps;
    const char* dump;
  };
  using S = Step;
  const Case cases[] = {
      {"two drawings of one folder share one working set",
       {{S::NEW}, {S::SAVEAS, 0, "A/one.dwx"}, {S::NEW}, {S::SAVEAS, 1, "A/two.dwx"}},
       "\n目前共有1个ws, 当前:1 |\n    路径:~/A/\n    AcDocs(2):1 2 \n    wsPtr:1"},
      {"closing one keeps the shared working set",
       {{S::NEW}, {S::SAVEAS, 0, "A/one.dwx"}, {S::NEW}, {S::SAVEAS, 1, "A/two.dwx"}, {S::CLOSE, 0}},
       "\n目前共有1个ws, 当前:1 |\n    路径:~/A/\n    AcDocs(1):2 \n    wsPtr:1"},
      {"closing both frees it",
       {{S::NEW}, {S::SAVEAS, 0, "A/one.dwx"}, {S::NEW}, {S::SAVEAS, 1, "A/two.dwx"}, {S::CLOSE, 0}, {S::CLOSE, 1}},
       "\n目前共有0个ws, 当前:0"},
      {"two untitled drawings have one working set each",
       {{S::NEW}, {S::NEW}},
       "\n目前共有2个ws, 当前:2 |\n    AcDoc:1\n    wsPtr:1 |\n    AcDoc:2\n    wsPtr:2"},
      {"saving into an empty folder takes the working set along",
       {{S::NEW}, {S::NEW}, {S::SAVEAS, 1, "A/x.dwx"}},
       "\n目前共有2个ws, 当前:2 |\n    AcDoc:1\n    wsPtr:1 |\n    路径:~/A/\n    AcDocs(1):2 \n    wsPtr:2"},
      {"saving into a folder in use joins its working set and frees its own",
       {{S::NEW}, {S::SAVEAS, 0, "A/x.dwx"}, {S::NEW}, {S::SAVEAS, 1, "A/y.dwx"}},
       "\n目前共有1个ws, 当前:1 |\n    路径:~/A/\n    AcDocs(2):1 2 \n    wsPtr:1"},
      {"saving one of two drawings of a folder elsewhere gives it a copy",
       {{S::NEW}, {S::SAVEAS, 0, "A/x.dwx"}, {S::NEW}, {S::SAVEAS, 1, "A/y.dwx"}, {S::SAVEAS, 1, "B/z.dwx"}},
       "\n目前共有2个ws, 当前:3 |\n    路径:~/A/\n    AcDocs(1):1 \n    wsPtr:1 |\n    路径:~/B/\n    AcDocs(1):2 \n    wsPtr:3"},
      {"a drawing saved as .DWX counts, an exchange file does not",
       {{S::NEW}, {S::SAVEAS, 0, "A/X.DWX"}, {S::NEW}, {S::SAVEAS, 1, "A/y.dxf"}},
       "\n目前共有2个ws, 当前:2 |\n    AcDoc:2\n    wsPtr:2 |\n    路径:~/A/\n    AcDocs(1):1 \n    wsPtr:1"},
      {"folders that differ only in letter case are two projects",
       {{S::NEW}, {S::SAVEAS, 0, "Proj/a.dwx"}, {S::NEW}, {S::SAVEAS, 1, "proj/b.dwx"}},
       "\n目前共有2个ws, 当前:2 |\n    路径:~/Proj/\n    AcDocs(1):1 \n    wsPtr:1 |\n    路径:~/proj/\n    AcDocs(1):2 \n    wsPtr:2"},
      {"a saved drawing opened again after all closed starts the numbers afresh",
       {{S::NEW}, {S::SAVEAS, 0, "A/x.dwx"}, {S::CLOSE, 0}, {S::OPEN, 0, "A/x.dwx"}, {S::QSAVE, 1}},
       "\n目前共有1个ws, 当前:1 |\n    路径:~/A/\n    AcDocs(1):1 \n    wsPtr:1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both spellings exist on disk, so that the host's path matching keeps each as written.
    Folder("Proj");
    Folder("proj");
    std::vector<AcApDocument*> docs;
    {
      AdsOutCapture quiet;
      for (const Step& s : c.steps) {
        std::string error;
        switch (s.op) {
        case Step::NEW: docs.push_back(New()); break;
        case Step::OPEN:
          docs.push_back(acDocManager->openDocument(m_scratch.Path() + s.path, error));
          ASSERT_NE(docs.back(), nullptr) << error;
          m_docs.push_back(docs.back());
          break;
        case Step::SAVEAS: {
          const std::string path = s.path;
          SaveAs(docs[s.doc], path.substr(0, path.find('/')), path.substr(path.find('/') + 1));
          break;
        }
        case Step::QSAVE: EXPECT_TRUE(acDocManager->saveDocument(docs[s.doc], error)) << error; break;
        case Step::CLOSE: Close(docs[s.doc]); break;
        }
      }
    }
    EXPECT_EQ(Dump(), c.dump);
    TearDown();
    m_docs.clear();
    SetUp();
  }
}

TEST_F(DocWorkSets, the_dump_is_printed_by_TDumpWs_in_one_text) {
  New();
  AdsOutCapture out;
  DumpWorkSets();
  EXPECT_EQ(out.Text(), "\n目前共有1个ws, 当前:1\n  第1个:\n    AcDoc:1\n    wsPtr:1");
}

TEST_F(DocWorkSets, after_saving_a_drawing_that_is_not_active_the_active_one_keeps_its_project) {
  AdsOutCapture quiet; // saves say they cannot write while the working set has no file of its own
  AcApDocument* a = New();
  SaveAs(a, "A", "a.dwx");
  AcApDocument* b = New();
  SaveAs(b, "B", "b.dwx");
  ASSERT_EQ(acDocManager->mdiActiveDocument(), b);
  TWorkSet* activeWs = FindDocWorkSet(b);
  ASSERT_NE(activeWs, nullptr);
  ASSERT_NE(FindDocWorkSet(a), activeWs);
  std::string error;
  ASSERT_TRUE(acDocManager->saveDocument(a, error)) << error;
  EXPECT_EQ(GetCurWorkSet(), activeWs);
  EXPECT_EQ(GetCurEnvSettingPtr(), &activeWs->m_curEnvSetting) << "the settings read the active project";
}

// A save of a drawing and its project stopped (the process ends there, as a kill would end it) after
// each of its steps: the drawing written beside its file, the project's backup and the project
// written beside theirs, the journal written, each file put in place, the journal removed. The user
// keeps files of their own beside them, among them a "qel_workset.ws.new" and a "plan.dwx.new" (a
// copy, another program's), which the save neither writes over nor stops at. The next open of the
// drawing completes a save whose journal was written, or removes what a save stopped before its
// journal left, and says which: the drawing and its project are both of the save before or both of
// the stopped one, the user's files beside them are kept byte for byte and named, and nothing else is
// left.
TEST_F(DocWorkSets, a_save_stopped_at_any_step_leaves_the_drawing_and_its_project_both_old_or_both_new) {
  const std::string folder = Folder("P");
  std::map<std::string, std::string> before; // the folder after the save before the stopped one
  {
    AdsOutCapture quiet;
    AcApDocument* doc = New();
    SaveAs(doc, "P", "plan.dwx");
    FindDocWorkSet(doc)->SetStdName("old.std");
    std::string error;
    ASSERT_TRUE(acDocManager->saveDocument(doc, error)) << error;
    Close(doc);
  }
  ASSERT_TRUE(WriteFileAtomic(folder + "notes.txt", "the user's"));
  ASSERT_TRUE(WriteFileAtomic(folder + "notes.txt.new", "the user's too"));
  ASSERT_TRUE(WriteFileAtomic(folder + "qel_workset.ws.new", "the user's copy of the settings"));
  ASSERT_TRUE(WriteFileAtomic(folder + "plan.dwx.new", "another program's drawing"));
  for (const auto& e : std::filesystem::directory_iterator(folder))
    before[e.path().filename().string()] = FileText(e.path().string());
  ASSERT_EQ(before.size(), 7u) << "plan.dwx, qel_workset.ws and .bak, the user's four files";
  auto listing = [&] {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  };
  const std::vector<std::string> expectedNames = {"notes.txt",      "notes.txt.new",      "plan.dwx",          "plan.dwx.new",
                                                  "qel_workset.ws", "qel_workset.ws.bak", "qel_workset.ws.new"};
  // Steps: 3 files staged, the journal written, 3 files put in place, the journal removed.
  for (int stopAt = 1; stopAt <= 8; ++stopAt) {
    SCOPED_TRACE("stop at " + std::to_string(stopAt));
    for (const auto& e : std::filesystem::directory_iterator(folder))
      std::filesystem::remove(e.path());
    for (const auto& [name, bytes] : before)
      ASSERT_TRUE(WriteFileAtomic(folder + name, bytes));
    std::string error;
    AcApDocument* doc = nullptr;
    {
      AdsOutCapture quiet;
      doc = acDocManager->openDocument(folder + "plan.dwx", error);
      ASSERT_NE(doc, nullptr) << error;
      m_docs.push_back(doc);
    }
    // The stopped save's drawing and project.
    ASSERT_EQ(doc->database()->setSysVar("USERI1", AcDbResValue::integer(RTSHORT, stopAt)), Acad::eOk);
    FindDocWorkSet(doc)->SetStdName(("new" + std::to_string(stopAt) + ".std").c_str());
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      int steps = 0;
      acDocManager->setSaveStepHook([&steps, stopAt] {
        if (++steps == stopAt)
          _exit(0);
      });
      AdsOutCapture quiet;
      acDocManager->saveDocument(doc, error);
      _exit(1); // not stopped
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    Close(doc);
    // The next open.
    AdsOutCapture out;
    doc = acDocManager->openDocument(folder + "plan.dwx", error);
    ASSERT_NE(doc, nullptr) << error;
    m_docs.push_back(doc);
    const bool saved = stopAt >= 4; // the journal written
    if (stopAt <= 3) {
      EXPECT_NE(out.Text().find("上次保存在中途停止：已删除未写完的 "), std::string::npos) << out.Text();
    } else if (stopAt <= 7) {
      EXPECT_NE(out.Text().find("上次保存在中途停止：已按其记录完成那次保存"), std::string::npos) << out.Text();
    } else {
      EXPECT_EQ(out.Text().find("上次保存"), std::string::npos) << "the save was complete: " << out.Text();
    }
    EXPECT_NE(out.Text().find("plan.dwx.new、qel_workset.ws.new 不是保存时写的，已保留"), std::string::npos) << out.Text();
    AcDbResValue marker;
    ASSERT_EQ(doc->database()->getSysVar("USERI1", marker), Acad::eOk);
    EXPECT_EQ(marker.intValue(), saved ? stopAt : 0);
    EXPECT_EQ(FindDocWorkSet(doc)->GetStdName(), saved ? "new" + std::to_string(stopAt) + ".std" : "old.std");
    EXPECT_EQ(listing(), expectedNames);
    EXPECT_EQ(FileText(folder + "notes.txt"), "the user's");
    EXPECT_EQ(FileText(folder + "notes.txt.new"), "the user's too");
    EXPECT_EQ(FileText(folder + "qel_workset.ws.new"), "the user's copy of the settings");
    EXPECT_EQ(FileText(folder + "plan.dwx.new"), "another program's drawing");
    EXPECT_EQ(FileText(folder + "qel_workset.ws.bak"), saved ? before["qel_workset.ws"] : before["qel_workset.ws.bak"]);
    Close(doc);
  }
}

// A project file and its backup that are links to files of another folder (shared by link between
// two projects, or received so with the project) are never written through: the save puts the
// project's own files in the links' places, in the drawing's staged set. Stopped after each of its
// steps (the process ends there, as a kill would end it), the next open finds the drawing and the
// project both as before (the links, the shared settings) or both new (own files with the new
// settings); the shared files stay byte for byte, and nothing is written into their folder.
TEST_F(DocWorkSets, a_project_file_linked_out_of_the_folder_is_replaced_with_the_drawing_and_never_written_through) {
  const std::string folder = Folder("P");
  const std::string shared = Folder("Shared");
  std::map<std::string, std::string> sharedFiles;
  {
    AdsOutCapture quiet;
    AcApDocument* doc = New();
    SaveAs(doc, "Shared", "other.dwx");
    FindDocWorkSet(doc)->SetStdName("shared.std");
    std::string error;
    ASSERT_TRUE(acDocManager->saveDocument(doc, error)) << error;
    Close(doc);
    doc = New();
    SaveAs(doc, "P", "plan.dwx");
    Close(doc);
  }
  for (const auto& e : std::filesystem::directory_iterator(shared))
    sharedFiles[e.path().filename().string()] = FileText(e.path().string());
  std::string drawingBefore = FileText(folder + "plan.dwx");
  // Steps: 3 files staged, the journal written, 3 files put in place, the journal removed.
  for (int stopAt = 1; stopAt <= 9; ++stopAt) {
    SCOPED_TRACE("stop at " + std::to_string(stopAt));
    for (const auto& e : std::filesystem::directory_iterator(folder))
      std::filesystem::remove(e.path());
    ASSERT_TRUE(WriteFileAtomic(folder + "plan.dwx", drawingBefore));
    std::filesystem::create_symlink("../Shared/qel_workset.ws", folder + "qel_workset.ws");
    std::filesystem::create_symlink(shared + "qel_workset.ws.bak", folder + "qel_workset.ws.bak");
    std::string error;
    AcApDocument* doc = nullptr;
    {
      AdsOutCapture quiet;
      doc = acDocManager->openDocument(folder + "plan.dwx", error);
      ASSERT_NE(doc, nullptr) << error;
      m_docs.push_back(doc);
    }
    ASSERT_EQ(FindDocWorkSet(doc)->GetStdName(), "shared.std") << "read through the link";
    ASSERT_EQ(doc->database()->setSysVar("USERI1", AcDbResValue::integer(RTSHORT, stopAt)), Acad::eOk);
    FindDocWorkSet(doc)->SetStdName("mine.std");
    std::string said;
    if (stopAt <= 8) {
      std::fflush(nullptr);
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        int steps = 0;
        acDocManager->setSaveStepHook([&steps, stopAt] {
          if (++steps == stopAt)
            _exit(0);
        });
        AdsOutCapture quiet;
        acDocManager->saveDocument(doc, error);
        _exit(1); // not stopped
      }
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    } else {
      AdsOutCapture out;
      ASSERT_TRUE(acDocManager->saveDocument(doc, error)) << error;
      said = out.Text();
    }
    Close(doc);
    {
      AdsOutCapture quiet;
      doc = acDocManager->openDocument(folder + "plan.dwx", error);
      ASSERT_NE(doc, nullptr) << error;
      m_docs.push_back(doc);
    }
    const bool saved = stopAt >= 4; // the journal written
    AcDbResValue marker;
    ASSERT_EQ(doc->database()->getSysVar("USERI1", marker), Acad::eOk);
    EXPECT_EQ(marker.intValue(), saved ? stopAt : 0);
    EXPECT_EQ(FindDocWorkSet(doc)->GetStdName(), saved ? "mine.std" : "shared.std");
    for (const char* name : {"qel_workset.ws", "qel_workset.ws.bak"})
      EXPECT_EQ(std::filesystem::is_symlink(folder + name), !saved) << name;
    if (saved)
      EXPECT_EQ(FileText(folder + "qel_workset.ws.bak"), sharedFiles["qel_workset.ws"]) << "the backup: what was read";
    std::map<std::string, std::string> sharedNow;
    for (const auto& e : std::filesystem::directory_iterator(shared))
      sharedNow[e.path().filename().string()] = FileText(e.path().string());
    EXPECT_EQ(sharedNow, sharedFiles) << "the shared folder is not touched";
    if (stopAt == 9)
      EXPECT_NE(said.find("项目设置文件 " + folder + "qel_workset.ws 是指向文件夹之外（" + folder +
                          "../Shared/qel_workset.ws）的链接：保存时以本项目自己的文件取代该链接，链接所指的文件不改动。"),
                std::string::npos)
          << said;
    Close(doc);
  }
}

// A project file that cannot be written fails the save whole: the drawing and the project both stay
// as they were, and the command that saved says why.
TEST_F(DocWorkSets, a_failing_save_says_so_and_keeps_the_projects_file_and_the_drawing) {
  AcApDocument* doc = New();
  {
    AdsOutCapture quiet;
    SaveAs(doc, "A", "a.dwx");
  }
  // A file without write permission is refused even to the superuser, so this fails under CI too.
  // (The project's file as the drawing's save wrote it: one written by another program since would
  // meet that other save first.)
  const std::string folder = m_scratch.Path() + "A/";
  std::string old;
  ASSERT_TRUE(ReadFileBytes(folder + "qel_workset.ws", old));
  std::filesystem::permissions(folder + "qel_workset.ws", std::filesystem::perms::owner_read |
                                                               std::filesystem::perms::group_read |
                                                               std::filesystem::perms::others_read);
  // The drawing changed since its last save: the refused save must not put it in place alone.
  std::string drawingBefore;
  ASSERT_TRUE(ReadFileBytes(folder + "a.dwx", drawingBefore));
  ASSERT_EQ(doc->database()->setSysVar("USERI1", AcDbResValue::integer(RTSHORT, 7)), Acad::eOk);
  AdsOutCapture out;
  std::string error;
  EXPECT_FALSE(acDocManager->saveDocument(doc, error)) << "the drawing is not saved without its project";
  EXPECT_EQ(out.Text(), "\n 工作集未能写入 " + folder + "qel_workset.ws，原有文件保留。");
  EXPECT_NE(error.find("项目设置 " + folder + "qel_workset.ws 未能写入"), std::string::npos) << error;
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(folder + "qel_workset.ws", bytes));
  EXPECT_EQ(bytes, old);
  ASSERT_TRUE(ReadFileBytes(folder + "a.dwx", bytes));
  EXPECT_EQ(bytes, drawingBefore);
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a.dwx", "qel_workset.ws"})) << "nothing staged, no backup of a save that did not happen";
}

// A project file that exists but does not load gives the drawing the defaults; saves leave that file
// as it is while the project stays unchanged, and once it changed keep the file as ".bad" before
// writing. A ".bad" is never overwritten: a file damaged again later is kept as ".bad.2".
TEST_F(DocWorkSets, a_project_file_that_did_not_load_is_written_over_only_after_a_change_and_kept_as_bad) {
  const std::string folder = Folder("P");
  {
    AdsOutCapture quiet;
    AcApDocument* first = New();
    SaveAs(first, "P", "x.dwx");
    FindDocWorkSet(first)->SetStdName("own.std");
    std::string error;
    ASSERT_TRUE(acDocManager->saveDocument(first, error)) << error;
    Close(first);
  }
  std::string sound;
  ASSERT_TRUE(ReadFileBytes(folder + "qel_workset.ws", sound));
  TWorkSet project;
  {
    AdsOutCapture quiet;
    ASSERT_TRUE(project.Open(folder.c_str(), 0));
  }
  std::string newer = sound;
  newer[0] = 9; // the file's version number (int32, little end first): above what this program reads
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"project type 2147483647", WorkSetFileWithProjectType(project, 2147483647)},
      {"project type -1", WorkSetFileWithProjectType(project, -1)},
      {"project type 7", WorkSetFileWithProjectType(project, 7)},
      {"cut short", sound.substr(0, sound.size() / 2)},
      {"a newer version", newer},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* name : {"qel_workset.ws.bad", "qel_workset.ws.bad.2", "qel_workset.ws.bak"})
      std::filesystem::remove(folder + name);
    ASSERT_TRUE(WriteFileAtomic(folder + "qel_workset.ws", c.bytes));
    AdsOutCapture out;
    std::string error;
    AcApDocument* doc = acDocManager->openDocument(folder + "x.dwx", error);
    ASSERT_NE(doc, nullptr) << error;
    m_docs.push_back(doc);
    EXPECT_NE(out.Text().find("未能完整读入，本图暂用默认设置"), std::string::npos) << out.Text();
    EXPECT_TRUE(acDocManager->saveDocument(doc, error)) << error;
    EXPECT_EQ(FileText(folder + "qel_workset.ws"), c.bytes) << "an unchanged project writes nothing";
    EXPECT_FALSE(FileExists(folder + "qel_workset.ws.bad"));

    FindDocWorkSet(doc)->SetStdName("changed.std");
    EXPECT_TRUE(acDocManager->saveDocument(doc, error)) << error;
    EXPECT_EQ(FileText(folder + "qel_workset.ws.bad"), c.bytes);
    EXPECT_FALSE(FileExists(folder + "qel_workset.ws.bak")) << "the unreadable file is not the .bak generation";
    TWorkSet written;
    ASSERT_TRUE(written.Open(folder.c_str(), 0));
    EXPECT_EQ(written.GetStdName(), "changed.std");

    // Damaged again behind the program's back: the next changed save keeps it beside the first.
    Close(doc);
    const std::string again = sound.substr(0, sound.size() / 3);
    ASSERT_TRUE(WriteFileAtomic(folder + "qel_workset.ws", again));
    doc = acDocManager->openDocument(folder + "x.dwx", error);
    ASSERT_NE(doc, nullptr) << error;
    m_docs.push_back(doc);
    FindDocWorkSet(doc)->SetStdName("again.std");
    EXPECT_TRUE(acDocManager->saveDocument(doc, error)) << error;
    EXPECT_EQ(FileText(folder + "qel_workset.ws.bad"), c.bytes) << "a .bad is never overwritten";
    EXPECT_EQ(FileText(folder + "qel_workset.ws.bad.2"), again);
    Close(doc);
  }
}

// A drawing saved into a folder whose project file does not load keeps that file by default (the
// box's default answer): the drawing goes on with its own project, which is written there only once
// it changed, the unreadable file kept as ".bad" first.
TEST_F(DocWorkSets, saving_into_a_folder_whose_project_file_does_not_load_keeps_that_file) {
  const std::string folder = Folder("A");
  ASSERT_TRUE(WriteFileAtomic(folder + "qel_workset.ws", "NOT A PROJECT"));
  AcApDocument* doc = New();
  AdsOutCapture out;
  EXPECT_TRUE(SaveAs(doc, "A", "a.dwx"));
  EXPECT_NE(out.Text().find("保留了文件夹 " + folder + " 未能读入的 qel_workset.ws，未覆盖"), std::string::npos)
      << out.Text();
  EXPECT_EQ(FileText(folder + "qel_workset.ws"), "NOT A PROJECT");
  std::string error;
  ASSERT_TRUE(acDocManager->saveDocument(doc, error)) << error;
  EXPECT_EQ(FileText(folder + "qel_workset.ws"), "NOT A PROJECT") << "an unchanged project writes nothing";
  FindDocWorkSet(doc)->SetStdName("mine.std");
  ASSERT_TRUE(acDocManager->saveDocument(doc, error)) << error;
  EXPECT_EQ(FileText(folder + "qel_workset.ws.bad"), "NOT A PROJECT");
  TWorkSet written;
  ASSERT_TRUE(written.Open(folder.c_str(), 0));
  EXPECT_EQ(written.GetStdName(), "mine.std");
}

TEST_F(DocWorkSets, a_save_takes_the_north_of_the_saved_drawing_when_the_project_asks_for_it) {
  AdsOutCapture quiet;
  struct Case {
    const char* what;
    const char* folder;
    bool automatic, arrow;
    double want;
  } cases[] = {
      {"automatic, the saved drawing has an arrow", "N1", true, true, 1.25},
      {"automatic, no arrow: the project keeps its angle", "N2", true, false, 2.0},
      {"not automatic", "N3", false, true, 2.0},
  };
  for (const Case& c : cases) {
    AcApDocument* saved = New();
    if (c.arrow) {
      BuildingBuilder b(*saved->database());
      b.AddFrame(XPoint(0, 0), XPoint(10000, 8000), "1", 3000.0);
      ASSERT_TRUE(b.WriteFloorTable());
      b.AddNorthArrow(XPoint(5000, 4000), 1.25);
    }
    AcApDocument* active = New(); // saving the other drawing: its own arrow counts, not the active one's
    ASSERT_EQ(acDocManager->mdiActiveDocument(), active);
    for (AcApDocument* d : {saved, active}) {
      TWorkSet* ws = FindDocWorkSet(d);
      ASSERT_NE(ws, nullptr) << c.what;
      ws->m_curEnvSetting.SetAutoCompassAng(c.automatic ? 1 : 0);
      ws->m_curEnvSetting.SetAngle(2.0);
    }
    SaveAs(saved, c.folder, "n.dwx");
    EXPECT_EQ(FindDocWorkSet(saved)->m_curEnvSetting.GetAngle(), c.want) << c.what;
    EXPECT_EQ(FindDocWorkSet(active)->m_curEnvSetting.GetAngle(), 2.0) << c.what;
    Close(active);
    Close(saved);
  }
}

TEST_F(DocWorkSets, two_saves_leave_one_backup_holding_the_state_before_the_last) {
  AcApDocument* doc = New();
  SaveAs(doc, "A", "a.dwx");
  const std::string folder = m_scratch.Path() + "A/";
  std::string first;
  ASSERT_TRUE(ReadFileBytes(folder + "qel_workset.ws", first));
  GetCurWorkSet()->SetStdName("changed.std");
  std::string error;
  ASSERT_TRUE(acDocManager->saveDocument(doc, error)) << error;
  ASSERT_TRUE(acDocManager->saveDocument(doc, error)) << error;
  std::string bak, now;
  ASSERT_TRUE(ReadFileBytes(folder + "qel_workset.ws.bak", bak));
  ASSERT_TRUE(ReadFileBytes(folder + "qel_workset.ws", now));
  EXPECT_EQ(bak, now);
  EXPECT_NE(now, first);
  int backups = 0;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    backups += e.path().filename().string().ends_with(".bak") ? 1 : 0;
  EXPECT_EQ(backups, 1);
}

TEST_F(DocWorkSets, activation_reloads_the_standard_of_the_project_on_every_switch) {
  ASSERT_TRUE(m_root.CopyShipped("sys/STD/严寒和寒冷区居建2010.std"));
  ASSERT_TRUE(m_root.CopyShipped("sys/STD/严寒和寒冷区居建气象参数.wd"));
  CVesStdSetting expected;
  ASSERT_TRUE(expected.LoadFromFile(m_root.Dir() + "/sys/STD/严寒和寒冷区居建2010.std"));
  ASSERT_EQ(expected.GetWeatherParamFile(), "严寒和寒冷区居建气象参数.wd");

  AdsOutCapture quiet;
  AcApDocument* a = New();
  SaveAs(a, "A", "a.dwx");
  AcApDocument* a2 = New();
  SaveAs(a2, "A", "a2.dwx");
  AcApDocument* b = New(); // untitled: no standard
  FindDocWorkSet(a)->SetStdName("严寒和寒冷区居建2010.std");

  acDocManager->activateDocument(a);
  EXPECT_TRUE(CVesStdSetting::g_stdSet == expected);
  EXPECT_EQ(CVesStdSetting::g_stdSet.GetWeatherParamFile(), "严寒和寒冷区居建气象参数.wd");
  EXPECT_EQ(COutWeaData::gs_OutWea.GetFileName(), "严寒和寒冷区居建气象参数.wd");
  {
    AdsOutCapture out;
    EXPECT_TRUE(CheckCurStd());
    EXPECT_EQ(out.Text(), "");
  }

  // A switch to a drawing of the same project reloads the standard too.
  CVesStdSetting::g_stdSet = CVesStdSetting();
  acDocManager->activateDocument(a2);
  EXPECT_TRUE(CVesStdSetting::g_stdSet == expected);

  // No standard named: the default standard, and the commands that need one say so.
  acDocManager->activateDocument(b);
  CVesStdSetting defaults;
  defaults.EnsureDefaultKeyAlias();
  EXPECT_TRUE(CVesStdSetting::g_stdSet == defaults);
  AdsOutCapture out; // the innermost capture sees the line
  EXPECT_FALSE(CheckCurStd());
  EXPECT_EQ(out.Text(), "\n请设置节能标准!");

  // Thermal method 5: the standard tells the calculations the bridges come from the node table.
  FindDocWorkSet(b)->SetThermalMethod(5);
  acDocManager->activateDocument(a);
  acDocManager->activateDocument(b);
  EXPECT_TRUE(CVesStdSetting::g_stdSet.HasOtherExtFlag(16));
  acDocManager->activateDocument(a);
  EXPECT_EQ(CVesStdSetting::g_stdSet.HasOtherExtFlag(16), expected.HasOtherExtFlag(16));
}

TEST_F(DocWorkSets, activation_loads_the_fixed_room_types_into_the_working_set_keeping_its_overrides) {
  {
    XSpaceLib lib(CPrRoomType::GetSpaceLibFile(), XASLibMan::kOpenReadWrite);
    ASSERT_FALSE(lib.fail());
    ASSERT_TRUE(m_root.Write("pack/寒冷标准房间.sp", SpaceFile("居住建筑", 1)));
    ASSERT_TRUE(lib.Append(m_root.Dir() + "/pack/寒冷标准房间.sp", "寒冷标准房间")) << lib.GetError();
  }
  AdsOutCapture quiet;
  AcApDocument* a = New();
  SaveAs(a, "A", "a.dwx");
  AcApDocument* b = New();
  acDocManager->activateDocument(a);
  CRoomTypeList* list = CWorkSetRoomTypes::Of(FindDocWorkSet(a));
  ASSERT_NE(list, nullptr);
  CPrRoomType* room = list->GetFixedRoomType("寒冷标准房间");
  ASSERT_NE(room, nullptr);
  EXPECT_NE(list->GetFixedRoomType("寒冷餐厅"), nullptr); // the climate-zone variants come along
  room->SetSummerTempDesign(27);
  // Switching away and back reloads the fixed types; the project's override stays.
  acDocManager->activateDocument(b);
  acDocManager->activateDocument(a);
  room = list->GetFixedRoomType("寒冷标准房间");
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->GetSummerTemp2(true), 27);
  EXPECT_EQ(list->Length(), 3);
}

// A folder's project file of the drawing's own settings asks nothing whether the program that wrote
// it held the fixed room types (a schedule entry for each) or not (none); an override of a fixed
// type is a different setting and is asked about.
TEST_F(DocWorkSets, saving_into_a_folder_compares_the_settings_not_which_fixed_room_types_were_held) {
  {
    XSpaceLib lib(CPrRoomType::GetSpaceLibFile(), XASLibMan::kOpenReadWrite);
    ASSERT_FALSE(lib.fail());
    ASSERT_TRUE(m_root.Write("pack/寒冷标准房间.sp", SpaceFile("居住建筑", 1)));
    ASSERT_TRUE(lib.Append(m_root.Dir() + "/pack/寒冷标准房间.sp", "寒冷标准房间")) << lib.GetError();
  }
  AdsOutCapture out;
  AcApDocument* a = New();
  SaveAs(a, "A", "a.dwx");
  acDocManager->activateDocument(a);
  TWorkSet* mine = FindDocWorkSet(a);
  ASSERT_NE(CWorkSetRoomTypes::Of(mine)->GetFixedRoomType("寒冷标准房间"), nullptr);
  // The same settings written by a program state that held no fixed room types.
  auto plainCopyIn = [&](const std::string& folder) {
    TWorkSet plain(*mine);
    CWorkSetRoomTypes::Of(&plain)->ClearFixedTypes();
    ASSERT_TRUE(plain.SaveWsFile(Folder(folder) + "qel_workset.ws", 0));
  };
  plainCopyIn("B");
  out.Clear();
  SaveAs(a, "B", "a.dwx");
  // A question answered by the box's default keeps the folder's file and says so.
  EXPECT_EQ(out.Text().find("保留了文件夹"), std::string::npos) << out.Text();

  plainCopyIn("C");
  CWorkSetRoomTypes::Of(FindDocWorkSet(a))->GetFixedRoomType("寒冷标准房间")->SetSummerTempDesign(27);
  out.Clear();
  SaveAs(a, "C", "a.dwx");
  EXPECT_NE(out.Text().find("保留了文件夹 " + Folder("C") + " 的项目设置 qel_workset.ws"), std::string::npos)
      << out.Text();
}

TEST_F(DocWorkSets, in_label_mode_the_label_standard_is_read_over_the_standard) {
  ASSERT_TRUE(m_root.CopyShipped("sys/STD/严寒和寒冷区居建2010.std"));
  const std::string ste = "《建筑能效标识技术标准》(JGJ_T 288-2012)-严寒寒冷居建.ste";
  ASSERT_TRUE(m_root.CopyShipped("sys/STE/" + ste));
  veskSet.SetTARN(1);
  AdsOutCapture quiet; // the label standard's own warnings
  CVesStdSetting expected;
  ASSERT_TRUE(expected.LoadFromFile(m_root.Dir() + "/sys/STD/严寒和寒冷区居建2010.std"));
  ASSERT_TRUE(expected.LoadFromFileNoReset(m_root.Dir() + "/sys/STE/" + ste));

  AcApDocument* a = New();
  AcApDocument* b = New();
  FindDocWorkSet(a)->SetStdName("严寒和寒冷区居建2010.std");
  FindDocWorkSet(a)->SetSteName(ste.c_str());
  acDocManager->activateDocument(a);
  EXPECT_TRUE(CVesStdSetting::g_stdSet == expected);
  acDocManager->activateDocument(b);
}

// In label mode activation tells the plant what the project's air-conditioning systems need: room
// units heating and cooling need no central heat or cold source, a fan-coil system needs both.
TEST_F(DocWorkSets, in_label_mode_activation_sets_the_central_plant_from_the_systems) {
  AdsOutCapture quiet;
  AcApDocument* a = New();
  SaveAs(a, "A", "a.dwx");
  AcApDocument* b = New();
  TWorkSet* ws = FindDocWorkSet(a);
  SEAcSystemList& systems = *CWorkSetAcSystems::Of(ws);
  systems.GetDefaultAcSystem()->SysType = SEAcSystem::kUnitaryRoomAc;
  systems.GetDefaultAcSystem()->AcType = SEAcSystem::kCoolingAndHeating;
  ws->m_dornOptions.HeatPara.HeatProvider.HeatTypeVal = CDornHeatProvider::Boilers;
  ws->m_dornOptions.ColdPara.NoCentCool = 0;
  acDocManager->activateDocument(b);
  acDocManager->activateDocument(a); // outside label mode: nothing changes
  EXPECT_EQ(ws->m_dornOptions.HeatPara.HeatProvider.HeatTypeVal, CDornHeatProvider::Boilers);
  EXPECT_EQ(ws->m_dornOptions.ColdPara.NoCentCool, 0);
  veskSet.SetTARN(1);
  acDocManager->activateDocument(b);
  acDocManager->activateDocument(a);
  EXPECT_EQ(ws->m_dornOptions.HeatPara.HeatProvider.HeatTypeVal, CDornHeatProvider::NoCentralHeat);
  EXPECT_EQ(ws->m_dornOptions.ColdPara.NoCentCool, 1);
  systems.GetDefaultAcSystem()->SysType = SEAcSystem::kTwoPipeFanCoil;
  acDocManager->activateDocument(b);
  acDocManager->activateDocument(a);
  EXPECT_EQ(ws->m_dornOptions.ColdPara.NoCentCool, 0);
  EXPECT_EQ(ws->m_dornOptions.HeatPara.HeatProvider.HeatTypeVal, CDornHeatProvider::NoCentralHeat);
}

TEST_F(DocWorkSets, without_a_working_set_the_accessors_answer_none_and_the_walk_calls_nothing) {
  EXPECT_EQ(GetCurWorkSet(), nullptr);
  CCurEnvSetting& none = GetCurEnvSetting();
  EXPECT_EQ(&none, &GetCurEnvSetting()) << "one object kept for that case";
  int calls = 0;
  EXPECT_TRUE(ForEachWorkSet([&](TWorkSet&) { return ++calls, true; }));
  EXPECT_EQ(calls, 0);
  AdsOutCapture out;
  EXPECT_FALSE(CheckCurStd());
  EXPECT_EQ(out.Text(), "\n请设置节能标准!");
  // A document the registry does not know is ignored on closing and on saving.
  ReleaseDocWorkSet(nullptr);
  EXPECT_FALSE(SaveDocWorkSet(nullptr));
}

TEST_F(DocWorkSets, the_walk_stops_at_the_first_false_and_reaches_every_project_from_the_setting_groups) {
  New();
  New();
  New();
  int calls = 0;
  EXPECT_FALSE(ForEachWorkSet([&](TWorkSet&) { return ++calls < 2; }));
  EXPECT_EQ(calls, 2);
  ASSERT_NE(CSettingGroupList::s_pfnForEachOpen, nullptr);
  int lists = 0;
  CSettingGroupList::s_pfnForEachOpen([&](CSettingGroupList&) { ++lists; });
  EXPECT_EQ(lists, 3);
}

TEST_F(DocWorkSets, after_unload_no_reactor_remains_and_no_working_set_is_kept) {
  New();
  ASSERT_EQ(g_DocWorkSets.Count(), 1);
  acrxEntryPoint(AcRx::kUnloadAppMsg, &m_appId);
  EXPECT_EQ(g_DocWorkSets.Count(), 0);
  EXPECT_EQ(GetCurWorkSet(), nullptr);
  EXPECT_EQ(CSettingGroupList::s_pfnForEachOpen, nullptr);
  AdsOutCapture quiet;
  AcApDocument* later = New(); // activated with nobody listening
  SaveAs(later, "A", "a.dwx");
  EXPECT_EQ(g_DocWorkSets.Count(), 0);
  EXPECT_FALSE(FileExists(m_scratch.Path() + "A/qel_workset.ws"));
  EXPECT_EQ(quiet.Text(), "");
  acrxEntryPoint(AcRx::kInitAppMsg, &m_appId); // TearDown unloads again
}

} // namespace
