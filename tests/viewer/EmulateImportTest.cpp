// EmulateImportTest.cpp - the observation window's package import in process, through the
// compliance-book plug-in's "ImpAudit" and packages built here: the drawing opened with the proxy
// notice off meanwhile, the title naming the package, the previous import closed as unmodified
// (its modification counter put back), and a cancelled choice that changes nothing.
#include "viewer/CEmulate3DDlg.h"

#include "base/AppPaths.h"
#include "base/FileIO.h"
#include "cad/AcApDocManager.h"
#include "cad/AcApDocManagerReactor.h"
#include "cad/AcApDocument.h"
#include "cad/AcDbBlockTable.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbLine.h"
#include "cad/AcRxDynamicLinker.h"
#include "draftkernel/Pack.h"
#include "draftkernel/SGlobalSetting.h"
#include "support/ScopedGlobals.h"
#include "ui/CUiResponder.h"

#include "base/AdsOut.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Answers file dialogs from a queue (an empty answer cancels); message boxes are recorded.
class FileAnswers : public CUiResponder {
public:
  bool NextAction(CDialog&, CUiAction&) override { return false; }
  int AnswerMessageBox(const MessageBoxCall& call, bool&) override {
    boxes.push_back(call.text);
    return IDOK;
  }
  bool AnswerFileDialog(CFileDialogRequest& request) override {
    if (answers.empty())
      return false;
    request.path = answers.front();
    answers.pop_front();
    return !request.path.empty();
  }
  std::deque<std::string> answers;
  std::vector<std::string> boxes;
};

// PROXYNOTICE of a drawing when a document is created, DBMOD of a document about to close.
struct DocWatch : AcApDocManagerReactor {
  AcDbDatabase* watched = nullptr;
  std::vector<int> noticeAtOpen;
  std::vector<std::pair<AcApDocument*, int>> dbmodAtClose;
  void documentCreated(AcApDocument*) override {
    AcDbResValue v;
    if (watched && watched->getSysVar("PROXYNOTICE", v) == Acad::eOk)
      noticeAtOpen.push_back(static_cast<int>(v.intValue()));
  }
  void documentToBeDestroyed(AcApDocument* doc) override { dbmodAtClose.emplace_back(doc, doc->database()->dbmod()); }
};

std::string Int32(std::int32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i)
    s.push_back(static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF));
  return s;
}

int ProxyNotice(AcDbDatabase* db) {
  AcDbResValue v;
  EXPECT_EQ(db->getSysVar("PROXYNOTICE", v), Acad::eOk);
  return static_cast<int>(v.intValue());
}

void AddLine(AcDbDatabase* db) {
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0));
  AcDbObjectId id;
  if (ms->appendAcDbEntity(id, line) == Acad::eOk)
    line->close();
  else
    delete line;
  ms->close();
}

class EmulateImport : public ::testing::Test {
protected:
  void SetUp() override {
    m_dir = (fs::temp_directory_path() / ("viewer-import-" + std::to_string(getpid()))).string() + "/";
    fs::create_directories(m_dir);
    m_previous = acDocManager->curDocument();
    m_own = acDocManager->newDocument();
    ASSERT_NE(m_own, nullptr);
    acDocManager->setCurDocument(m_own);
    {
      AdsOutCapture quiet;
      ASSERT_TRUE(acrxDynamicLinker->loadModule(COMPLIANCE_BOOK_PLUGIN, false));
    }
    acDocManager->addReactor(&m_watch);
    m_watch.watched = m_own->database();
  }
  void TearDown() override {
    acDocManager->removeReactor(&m_watch);
    if (CEmulate3DDlg* open = ObservationWindow())
      open->DestroyWindow();
    for (AcApDocument* d : acDocManager->documents())
      if (d != m_own && d != m_previous && std::find(m_before.begin(), m_before.end(), d) == m_before.end())
        acDocManager->closeDocument(d);
    if (m_own) {
      acDocManager->setCurDocument(m_own);
      acrxDynamicLinker->unloadModule(COMPLIANCE_BOOK_PLUGIN);
      acDocManager->closeDocument(m_own);
    }
    if (m_previous)
      acDocManager->setCurDocument(m_previous);
    std::error_code ec;
    fs::remove_all(m_dir, ec);
  }
  // A package of one drawing holding `lines` lines, written as <name>.vdf; its path.
  std::string MakePackage(const std::string& name, int lines) {
    AcDbDatabase db;
    for (int i = 0; i < lines; ++i)
      AddLine(&db);
    const std::string drawing = m_dir + name + "-src.dwx";
    EXPECT_EQ(db.saveAs(drawing.c_str()), Acad::eOk);
    EXPECT_EQ(Pack(drawing, m_dir + name + ".pk"), kPackOk);
    std::string packed;
    EXPECT_TRUE(ReadFileBytes(m_dir + name + ".pk", packed));
    const std::string member = name + ".dwx";
    std::string package(1, '\1');
    package += Int32(static_cast<std::int32_t>(packed.size() + member.size() + 4));
    package += Int32(static_cast<std::int32_t>(member.size() + 4));
    package += member + packed;
    const std::string path = m_dir + name + ".vdf";
    EXPECT_TRUE(WriteFileAtomic(path, package));
    return path;
  }

  std::string m_dir;
  AcApDocument* m_previous = nullptr;
  AcApDocument* m_own = nullptr;
  std::vector<AcApDocument*> m_before = acDocManager->documents();
  DocWatch m_watch;
};

TEST_F(EmulateImport, packages_open_in_turn_and_a_cancelled_choice_changes_nothing) {
  ScopedAppRoot root((std::string(VESK_SOURCE_DIR) + "/data"));
  const std::string first = MakePackage("First", 1), second = MakePackage("Second", 2);
  auto* dlg = new CEmulate3DDlg(nullptr);
  ASSERT_TRUE(dlg->CreateWindowed());
  const int open = dlg->ButtonId("ID_OPEN");
  ASSERT_NE(open, 0);
  const std::string title = dlg->GetText();
  FileAnswers answers;
  CUiResponderScope scope(&answers);
  AdsOutCapture out;
  const int docs = acDocManager->documentCount();

  // Cancelled: nothing opened, closed or renamed.
  answers.answers = {""};
  dlg->ToolBar().SendMessage(WM_COMMAND, static_cast<WPARAM>(open), 0);
  EXPECT_EQ(acDocManager->documentCount(), docs);
  EXPECT_EQ(acDocManager->curDocument(), m_own);
  EXPECT_EQ(dlg->GetText(), title);
  EXPECT_EQ(dlg->ImportedDocument(), nullptr);
  EXPECT_TRUE(m_watch.noticeAtOpen.empty());
  EXPECT_EQ(ProxyNotice(m_own->database()), 1);

  // The first package: its drawing is current, the own drawing stays open with its notice back.
  answers.answers = {first};
  dlg->ToolBar().SendMessage(WM_COMMAND, static_cast<WPARAM>(open), 0);
  ASSERT_EQ(acDocManager->documentCount(), docs + 1) << out.Text();
  AcApDocument* a = acDocManager->curDocument();
  ASSERT_NE(a, m_own);
  EXPECT_EQ(PathFileName(a->fileName()), "First.dwx");
  EXPECT_EQ(dlg->ImportedDocument(), a);
  EXPECT_EQ(dlg->GetText(), archSet.m_sNameCn + "-[" + first + "]");
  EXPECT_EQ(m_watch.noticeAtOpen, std::vector<int>{0});
  EXPECT_EQ(ProxyNotice(m_own->database()), 1);
  EXPECT_TRUE(m_watch.dbmodAtClose.empty());
  const int pushed = a->database()->dbmod();
  AddLine(a->database());
  EXPECT_GT(a->database()->dbmod(), pushed);

  // Cancelled again: the first import stays as it is, changes and all.
  answers.answers = {""};
  const int changed = a->database()->dbmod();
  dlg->ToolBar().SendMessage(WM_COMMAND, static_cast<WPARAM>(open), 0);
  EXPECT_EQ(acDocManager->curDocument(), a);
  EXPECT_EQ(a->database()->dbmod(), changed);
  EXPECT_EQ(dlg->GetText(), archSet.m_sNameCn + "-[" + first + "]");

  // The second package: the first import closes unmodified, the own drawing stays.
  m_watch.watched = a->database();
  answers.answers = {second};
  dlg->ToolBar().SendMessage(WM_COMMAND, static_cast<WPARAM>(open), 0);
  AcApDocument* b = acDocManager->curDocument();
  ASSERT_NE(b, a);
  EXPECT_EQ(PathFileName(b->fileName()), "Second.dwx");
  EXPECT_EQ(dlg->ImportedDocument(), b);
  EXPECT_EQ(dlg->GetText(), archSet.m_sNameCn + "-[" + second + "]");
  ASSERT_EQ(m_watch.dbmodAtClose.size(), 1u);
  EXPECT_EQ(m_watch.dbmodAtClose[0].first, a);
  EXPECT_EQ(m_watch.dbmodAtClose[0].second, pushed);
  EXPECT_EQ(m_watch.noticeAtOpen, (std::vector<int>{0, 0}));
  EXPECT_EQ(acDocManager->documentCount(), docs + 1);
  const auto all = acDocManager->documents();
  EXPECT_NE(std::find(all.begin(), all.end(), m_own), all.end());
  EXPECT_TRUE(answers.boxes.empty());
  dlg->DestroyWindow();
}

} // namespace
