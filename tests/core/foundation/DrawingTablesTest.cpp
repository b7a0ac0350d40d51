// DrawingTablesTest.cpp - placing drawing tables with the jig, the table's look, the default
// construction of an enclosure kind, the audit progress meter, the clipboard clean-up, window
// bitmaps and the debug log.
#include "foundation/CAuditStatusBar.h"
#include "core/SceneBarFixture.h"
#include "foundation/CSheetJig.h"
#include "foundation/CleanClipboard.h"
#include "foundation/DebugLog.h"
#include "foundation/DrawingTables.h"
#include "foundation/EnclosureDftStruct.h"
#include "foundation/WindowBitmap.h"

#include "core/CoreTestContext.h"
#include "core/GlobalSettingsGuard.h"
#include "support/ScopedGlobals.h"

#include "library/TStructLib.h"
#include "settings/CEGlobalSetting.h"

#include "draftkernel/DrawingSpace.h"
#include "draftkernel/SGlobalSetting.h"
#include "draftkernel/TDbConfig.h"
#include "draftkernel/TDbSheet.h"
#include "draftkernel/TDbText.h"

#include "ui/CBitmap.h"
#include "ui/CDC.h"
#include "ui/CWnd.h"

#include "cad/AcApDocManager.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbPolyline.h"
#include "cad/AcGePoint2d.h"
#include "cad/AcRxDynamicLinker.h"
#include "cad/AdsCodes.h"
#include "cad/AcutResbuf.h"
#include "cad/EdProgressMeter.h"
#include "cad/EdResponder.h"
#include "cad/EdScriptResponder.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/Clipboard.h"
#include "base/FileIO.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A fresh drawing made current for the test; the previous one comes back after it.
class DrawingTables : public ::testing::Test {
protected:
  void SetUp() override {
    m_previous = acDocManager->curDocument();
    m_doc = acDocManager->newDocument();
    ASSERT_NE(m_doc, nullptr);
    ASSERT_EQ(acdbWorkingDatabase(), m_doc->database());
  }
  void TearDown() override {
    acDocManager->closeDocument(m_doc);
    if (m_previous)
      acDocManager->setCurDocument(m_previous);
  }
  // The entities of the drawing's model space, by class.
  template <class T>
  std::vector<T*> Opened() {
    std::vector<AcDbObjectId> ids;
    GetEntityFromDatabase(ids);
    std::vector<T*> out;
    for (AcDbObjectId id : ids) {
      AcDbEntity* ent = nullptr;
      if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk)
        continue;
      if (T* t = T::cast(ent))
        out.push_back(t);
      else
        ent->close();
    }
    return out;
  }
  template <class T>
  static void CloseAll(const std::vector<T*>& objs) {
    for (T* o : objs)
      o->close();
  }
  AcApDocument* m_previous = nullptr;
  AcApDocument* m_doc = nullptr;
};

std::vector<AcGePoint2d> Vertices(const AcDbEntity* ent) {
  std::vector<AcGePoint2d> out;
  const auto* pl = AcDbPolyline::cast(ent);
  if (pl == nullptr)
    return out;
  for (unsigned i = 0; i < pl->numVerts(); ++i) {
    AcGePoint2d p;
    pl->getPointAt(i, p);
    out.push_back(p);
  }
  return out;
}

TEST_F(DrawingTables, the_jig_rectangle_hangs_right_and_down_from_the_point) {
  CSheetJig jig(50.0, 30.0);
  EdScriptResponder script("~10,10\n100,200\n");
  EdResponderScope scope(&script);
  AdsOutCapture out;
  EXPECT_EQ(jig.DoIt("\n指定数据表插入点:"), RTNORM);
  EXPECT_EQ(jig.GetInsertPt().x, 100.0);
  EXPECT_EQ(jig.GetInsertPt().y, 200.0);
  const std::vector<AcGePoint2d> expected = {{100, 200}, {150, 200}, {150, 170}, {100, 170}};
  EXPECT_EQ(Vertices(jig.entity()), expected);
  EXPECT_TRUE(AcDbPolyline::cast(jig.entity())->isClosed());

  // A copy owns a rectangle of its own with the same outline.
  CSheetJig copy(jig);
  EXPECT_NE(copy.entity(), jig.entity());
  EXPECT_EQ(Vertices(copy.entity()), expected);
  EXPECT_EQ(copy.GetInsertPt().x, 100.0);
  CSheetJig assigned(1.0, 1.0);
  assigned = jig;
  EXPECT_EQ(Vertices(assigned.entity()), expected);
  EXPECT_EQ(assigned.GetWidth(), 50.0);
}

TEST_F(DrawingTables, a_new_table_gets_the_program_look) {
  TDbSheet sheet;
  ASSERT_TRUE(InitQelTable(sheet, 3, 4, "门窗表"));
  EXPECT_EQ(sheet.GetRowCount(), 3);
  EXPECT_EQ(sheet.GetColCount(), 4);
  EXPECT_EQ(sheet.GetRowHeight(0, 1), 8.0);
  EXPECT_EQ(sheet.GetColumnWidth(0, 1), 20.0);
  const SGridStyle& st = sheet.GetGridStyle();
  EXPECT_EQ(st.m_nColor, 255);
  EXPECT_EQ(st.m_nLineType, 1);
  EXPECT_EQ(st.m_nAlign, 2);
  EXPECT_EQ(st.m_nTextStyle, 7);
  EXPECT_EQ(st.m_nFlag, 0);
  EXPECT_EQ(st.m_dMargin, 0.2);
  EXPECT_EQ(st.m_dTextHeight, 3.5);
  EXPECT_EQ(sheet.GetColHead(), 0);
  EXPECT_EQ(sheet.GetTextCell().GetText(), "256");
  EXPECT_TRUE(sheet.GetTitleFlag());
  EXPECT_EQ(sheet.GetTitle(), "门窗表");

  TDbSheet untitled;
  ASSERT_TRUE(InitQelTable(untitled, 3, 4, nullptr));
  EXPECT_FALSE(untitled.GetTitleFlag());
  EXPECT_EQ(untitled.CalTabHeight(1, 1, 1), 24.0) << "no title band without a title";

  TDbSheet bad;
  EXPECT_FALSE(InitQelTable(bad, 0, 4, "x"));
  EXPECT_EQ(bad.GetRowCount(), 0);
  EXPECT_TRUE(bad.GetTitle().empty()) << "a refused table is left as it was";
}

// The column-head flag, the title flag and the extra text cell survive saving and reading the
// drawing; a table that never set them shows heads and title.
TEST_F(DrawingTables, the_table_flags_and_extra_cell_survive_the_drawing_file) {
  auto* sheet = new TDbSheet();
  ASSERT_TRUE(InitQelTable(*sheet, 2, 2, "表"));
  ASSERT_FALSE(AddToCurrentSpace(sheet).isNull());
  const fs::path dir = fs::temp_directory_path() / ("vesk-sheet-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string path = (dir / "t.dwx").string();
  ASSERT_EQ(m_doc->database()->saveAs(path.c_str()), Acad::eOk);
  AcDbDatabase db(false);
  ASSERT_EQ(db.readDwgFile(path.c_str()), Acad::eOk) << db.lastError();
  std::vector<AcDbObjectId> ids;
  GetEntityFromDatabase(ids, &db);
  ASSERT_EQ(ids.size(), 1u);
  TDbSheet* read = nullptr;
  ASSERT_EQ(acdbOpenObject(read, ids[0], AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(read->GetColHead(), 0);
  EXPECT_TRUE(read->GetTitleFlag());
  EXPECT_EQ(read->GetTextCell().GetText(), "256");
  read->close();

  TDbSheet fresh;
  EXPECT_EQ(fresh.GetColHead(), 1);
  EXPECT_TRUE(fresh.GetTitleFlag());
  fs::remove_all(dir);
}

struct PlaceCase {
  const char* what;
  const char* script;
  int deleteOnCancel;
  int rc;
  bool placed;
};

TEST_F(DrawingTables, placing_a_table_adds_it_and_its_title_or_leaves_the_drawing_unchanged) {
  const PlaceCase kCases[] = {
      {"picked", "100,200\n", 0, RTNORM, true},
      {"picked, flag set", "100,200\n", 1, RTNORM, true},
      {"cancelled, kept", "^C\n", 0, RTCAN, false},
      {"cancelled, deleted", "^C\n", 1, RTCAN, false},
      {"Enter, kept", "\n", 0, RTNONE, false},
  };
  for (const PlaceCase& c : kCases) {
    AcApDocument* doc = acDocManager->newDocument();
    auto* sheet = new TDbSheet();
    ASSERT_TRUE(InitQelTable(*sheet, 2, 3, nullptr));
    int rc = 0;
    {
      EdScriptResponder script(c.script);
      EdResponderScope scope(&script);
      AdsOutCapture out;
      rc = PlaceDbSheet(sheet, "数据表", c.deleteOnCancel);
      EXPECT_NE(out.Text().find("指定数据表插入点:"), std::string::npos) << c.what;
    }
    EXPECT_EQ(rc, c.rc) << c.what;
    const auto sheets = Opened<TDbSheet>();
    const auto texts = Opened<TDbText>();
    EXPECT_EQ(sheets.size(), c.placed ? 1u : 0u) << c.what;
    EXPECT_EQ(texts.size(), c.placed ? 1u : 0u) << c.what;
    if (c.placed && sheets.size() == 1 && texts.size() == 1) {
      EXPECT_EQ(sheets[0]->GetInsertPoint().x, 100.0);
      EXPECT_EQ(sheets[0]->GetInsertPoint().y, 200.0);
      EXPECT_EQ(texts[0]->GetText(), "数据表");
      // 3.5 paper mm at the drawing's 1:100: as tall as the table's own texts (the grid style's
      // paper height times the table's scale), not a hundredth of them.
      EXPECT_EQ(texts[0]->GetHeight(), 3.5 * archSet.m_dDefaultScale);
      EXPECT_EQ(texts[0]->GetHeight(), sheets[0]->GetGridStyle().m_dTextHeight * sheets[0]->GetPScale());
      EXPECT_EQ(texts[0]->GetStyleName(), "QEL_STANDARD");
      EXPECT_EQ(texts[0]->GetPosition().x, 100.0);
      EXPECT_EQ(texts[0]->GetPosition().y, 200.0 + 1.5 * archSet.m_dDefaultScale);
    }
    CloseAll(sheets);
    CloseAll(texts);
    if (!c.placed && !c.deleteOnCancel)
      delete sheet; // still the caller's (the sanitizer build catches a table deleted twice)
    acDocManager->closeDocument(doc);
    acDocManager->setCurDocument(m_doc);
  }
}

TEST_F(DrawingTables, a_table_that_cannot_be_placed_is_refused_without_harm) {
  EXPECT_EQ(PlaceDbSheet(nullptr, "x", 1), RTERROR);
  auto* sheet = new TDbSheet();
  ASSERT_TRUE(InitQelTable(*sheet, 1, 1, nullptr));
  const AcDbObjectId id = AddToCurrentSpace(sheet);
  ASSERT_FALSE(id.isNull());
  EXPECT_EQ(PlaceDbSheet(sheet, "x", 1), RTERROR) << "a table in a drawing is neither placed again nor deleted";
  TDbSheet* still = nullptr;
  ASSERT_EQ(acdbOpenObject(still, id, AcDb::kForRead), Acad::eOk);
  still->close();
}

void SetIntVar(const char* name, int value) {
  resbuf rb{};
  rb.restype = RTSHORT;
  rb.resval.rint = static_cast<short>(value);
  ASSERT_EQ(acedSetVar(name, &rb), RTNORM);
}

TEST_F(DrawingTables, the_drawing_scale_is_one_in_a_layout_paper_space) {
  EXPECT_EQ(DrawingOutputScale(), archSet.m_dDefaultScale) << "model space";
  SetIntVar("TILEMODE", 0);
  EXPECT_EQ(DrawingOutputScale(), archSet.m_dDefaultScale) << "a floating viewport of a layout";
  SetIntVar("CVPORT", 1);
  EXPECT_EQ(DrawingOutputScale(), 1.0) << "the layout's paper space; the drawing has no scale variable";

  auto* sheet = new TDbSheet();
  ASSERT_TRUE(InitQelTable(*sheet, 1, 1, nullptr));
  EdScriptResponder script("0,0\n");
  EdResponderScope scope(&script);
  AdsOutCapture out;
  ASSERT_EQ(PlaceDbSheet(sheet, "T", 0), RTNORM);
  const auto texts = Opened<TDbText>();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->GetPosition().y, 1.5);
  EXPECT_EQ(texts[0]->GetHeight(), 3.5) << "paper space: drawing units are paper mm";
  CloseAll(texts);
}

// In model space the drawing's own scale, kept in its configuration record, sizes the note of a
// placed table; a drawing without a record, or with a record that keeps no scale, takes the
// library's default. A layout's paper space stays at 1 whatever the drawing keeps.
TEST_F(DrawingTables, the_drawing_scale_is_the_one_the_drawing_keeps) {
  const double own = 50.0;
  ASSERT_NE(own, archSet.m_dDefaultScale);
  EXPECT_EQ(DrawingOutputScale(), archSet.m_dDefaultScale) << "no configuration record";
  ASSERT_TRUE(AddDwgGlobal());
  EXPECT_EQ(DrawingOutputScale(), archSet.m_dDefaultScale) << "a record that keeps no scale";
  {
    std::unique_ptr<TDbConfig> config = GetDwgGlobal(nullptr, 1);
    ASSERT_NE(config, nullptr);
    ASSERT_TRUE(config->SetScale(own));
  }
  EXPECT_EQ(DrawingOutputScale(), own);

  auto* sheet = new TDbSheet();
  ASSERT_TRUE(InitQelTable(*sheet, 1, 1, nullptr));
  {
    EdScriptResponder script("10,20\n");
    EdResponderScope scope(&script);
    AdsOutCapture out;
    ASSERT_EQ(PlaceDbSheet(sheet, "T", 0), RTNORM);
  }
  const auto texts = Opened<TDbText>();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->GetHeight(), 3.5 * own);
  EXPECT_EQ(texts[0]->GetPosition().y, 20.0 + 1.5 * own);
  CloseAll(texts);

  SetIntVar("TILEMODE", 0);
  SetIntVar("CVPORT", 1);
  EXPECT_EQ(DrawingOutputScale(), 1.0) << "the layout's paper space";
}

// The working set's library answers through the settings' context of the test program.
TStructLib* g_testLib = nullptr;
bool FillWithLib(SCurWorkSetInfo& info) {
  info.pStructLib = g_testLib;
  return true;
}

TEST(EnclosureDftStruct, the_first_construction_of_the_group_or_minus_one) {
  TStructLib lib; // groups 外墙 .. 屋顶 with constructions "1" .. "8"
  g_testLib = &lib;
  EXPECT_EQ(GetEnclosureDftStructId("外墙"), -1) << "no working set";
  TestSettings().workSetInfo = FillWithLib;
  const struct {
    const char* kind;
    long id;
  } kCases[] = {{"外墙", 1}, {"窗", 5}, {"屋顶", 8}, {"阳台", -1}, {"", -1}};
  for (const auto& c : kCases)
    EXPECT_EQ(GetEnclosureDftStructId(c.kind), c.id) << c.kind;

  // An identifier that is not a whole number names no construction: never read as 0.
  lib.IndexStruct(0, "门")->SetIdText("D-1");
  EXPECT_EQ(GetEnclosureDftStructId("门"), -1);
  lib.IndexStruct(0, "门")->SetIdText("12");
  EXPECT_EQ(GetEnclosureDftStructId("门"), 12);
  g_testLib = nullptr;
}

// The view module is stood in for by a test plug-in that writes every call it gets.
class AuditStatusBar : public SceneBarFixture {};

struct AuditCase {
  int flags;
  bool statusBar;
  const char* viewCalls; // with the view module loaded
};

const AuditCase kAuditCases[] = {
    {0, false, ""},
    {1, true, ""},
    {2, false, "[SetKorDlgBar s:检查 l:10][SetKorDlgBarPos l:4][RestoreKorDlgBar]"},
    {3, true, "[SetKorDlgBar s:检查 l:10][SetKorDlgBarPos l:4][RestoreKorDlgBar]"},
    {4, false, ""}, // other bits have no effect
};

void RunAudit(const AuditCase& c, bool viewLoaded) {
  AdsOutCapture out;
  {
    CAuditStatusBar bar("检查", 10, c.flags);
    EXPECT_EQ(EdProgress().running, c.statusBar) << c.flags;
    bar.SetPos(4);
    if (c.statusBar) {
      EXPECT_EQ(EdProgress().label, "检查");
      EXPECT_EQ(EdProgress().maxPos, 10);
      EXPECT_EQ(EdProgress().pos, 4);
    }
  }
  EXPECT_FALSE(EdProgress().running) << c.flags;
  EXPECT_EQ(out.Text(), viewLoaded ? c.viewCalls : "") << c.flags;
}

TEST_F(AuditStatusBar, the_flags_choose_the_status_bar_and_the_view_bar) {
  for (const AuditCase& c : kAuditCases)
    RunAudit(c, false);
  LoadViewModule();
  for (const AuditCase& c : kAuditCases)
    RunAudit(c, true);
}

TEST_F(AuditStatusBar, steps_move_the_meter_by_hundredths_of_the_range) {
  for (const auto& [range, moves] : {std::pair{1000L, 100}, std::pair{50L, 50}, std::pair{0L, 0}}) {
    CAuditStatusBar bar("读入", range, CAuditStatusBar::kStatusBar);
    for (long k = 1; k <= range; ++k)
      bar.StepTo(k);
    EXPECT_EQ(EdProgress().updates, moves) << range;
    EXPECT_EQ(EdProgress().pos, range > 0 ? range - std::max(1L, range / 100) + 1 : 0) << range;
  }
}

TEST(CleanClipboard, empties_the_clipboard_unless_someone_holds_it_open) {
  ClipboardReplace("Test", std::make_shared<const int>(7));
  ASSERT_TRUE(OpenClipboard());
  CleanClipboard();
  EXPECT_EQ(ClipboardItemCount(), 1) << "held open by another user: left alone";
  EXPECT_TRUE(IsClipboardOpen());
  ASSERT_TRUE(CloseClipboard());

  CleanClipboard();
  EXPECT_EQ(ClipboardItemCount(), 0);
  EXPECT_FALSE(IsClipboardOpen());
}

TEST(MakeWndBmp, a_bitmap_of_the_window_or_client_size_in_the_background_colour) {
  EXPECT_EQ(MakeWndBmp(nullptr, 1), nullptr);
  CWnd wnd;
  ASSERT_TRUE(wnd.CreateChild(nullptr, 1, CRect(10, 20, 110, 70)));
  for (int whole : {0, 1}) {
    std::unique_ptr<CBitmap> bmp(MakeWndBmp(&wnd, whole));
    ASSERT_NE(bmp, nullptr);
    EXPECT_EQ(bmp->Width(), 100);
    EXPECT_EQ(bmp->Height(), 50);
    EXPECT_EQ(bmp->GetPixel(99, 49), GetSysColor(COLOR_BTNFACE));
  }
  CWnd empty;
  ASSERT_TRUE(empty.CreateChild(nullptr, 2, CRect(0, 0, 0, 0)));
  EXPECT_EQ(MakeWndBmp(&empty, 1), nullptr);
}

class DebugLog : public ::testing::Test {
protected:
  void SetUp() override {
    m_dir = fs::temp_directory_path() / ("vesk-log-" + std::to_string(::getpid()));
    fs::create_directories(m_dir);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(m_dir, ec);
    fs::remove_all(m_log, ec);
  }
  fs::path m_dir;
  // The log in the test program's own cache folder.
  const std::string m_log = GetAppTempFolder(false) + "log.txt";
  GlobalSettingsGuard m_guard;
};

TEST_F(DebugLog, appends_in_the_users_cache_while_the_switch_is_on_and_nothing_otherwise) {
  // The installation root: a folder with one file, which stays as it is.
  ScopedAppRoot root(m_dir.string());
  ASSERT_TRUE(WriteFileAtomic((m_dir / "shipped.txt").string(), "shipped"));
  const std::string cache = GetUserCacheFolder();
  ASSERT_FALSE(cache.empty());
  EXPECT_EQ(m_log.rfind(cache, 0), 0u) << m_log;
  fs::remove(m_log);
  veskSet.SetExpDebugInfo(false);
  ExportToLogFile("x");
  EXPECT_FALSE(fs::exists(m_log));

  veskSet.SetExpDebugInfo(true);
  ExportToLogFile("a");
  ExportToLogFile("b");
  std::string text;
  ASSERT_TRUE(ReadFileBytes(m_log, text));
  EXPECT_EQ(text, "ab");
  ASSERT_TRUE(WriteFileAtomic(m_log, "kept\n"));
  ExportToLogFile("一行\n");
  ASSERT_TRUE(ReadFileBytes(m_log, text));
  EXPECT_EQ(text, "kept\n一行\n") << "what the log holds is kept";
  std::vector<std::string> installed;
  for (const auto& e : fs::recursive_directory_iterator(m_dir))
    installed.push_back(fs::relative(e.path(), m_dir).string());
  EXPECT_EQ(installed, std::vector<std::string>{"shipped.txt"}) << "nothing written into the installation";
  ASSERT_TRUE(ReadFileBytes((m_dir / "shipped.txt").string(), text));
  EXPECT_EQ(text, "shipped");

  // A log that cannot be written is skipped silently.
  fs::remove(m_log);
  fs::create_directory(m_log);
  ExportToLogFile("lost");
  EXPECT_TRUE(fs::is_directory(m_log));
}

} // namespace
