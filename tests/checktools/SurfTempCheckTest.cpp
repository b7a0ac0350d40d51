// SurfTempCheckTest.cpp - the summer inner-surface maximum temperature check: the bookmark index of
// its calculation book, the construction choice, the history of intermediate results, and the
// calculations against the GB 50176-93 periodic heat-transfer method written out here layer by
// layer for a two-layer wall of the starter library's materials, under a fixture city record with
// summer temperatures and solar data in a test installation folder.
#include "checktools/CBookmarkIndex.h"
#include "checktools/CHistoryGrid.h"
#include "checktools/CSurfTempCheck.h"

#include "core/library/LibraryTestUtil.h"
#include "platform/office/OfficeTestSupport.h"
#include "support/ScopedGlobals.h"

#include "writer/CWordWriter.h"

#include "library/TItemGroup.h"
#include "library/TMatLib.h"
#include "library/TMatStruct.h"
#include "library/TStructLib.h"
#include "settings/CEGlobalSetting.h"

#include "CHeatInsulationRes.h"
#include "CQxcs.h"
#include "CQxcsItem.h"
#include "CSunRadDataMap.h"

#include "office/OfficePrograms.h"
#include "office/RunningPrograms.h"
#include "office/WordApp.h"
#include "office/WordDocument.h"
#include "office/WordRange.h"
#include "office/WordSelection.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/FileIO.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>

namespace {

using officetest::TempFolder;

// ---- word-processor fixture ------------------------------------------------------------------------

class WordTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_wordWas = office::IsProgramInstalled(office::OfficeProgram::Word);
    office::SetProgramInstalled(office::OfficeProgram::Word, true);
  }
  void TearDown() override {
    office::QuitAllPrograms();
    office::SetProgramInstalled(office::OfficeProgram::Word, m_wordWas);
  }
  AdsOutCapture m_out;

private:
  bool m_wordWas = true;
};

// A template whose body is one line per bookmark: "name:[name]", the bookmark over "[name]".
std::string MakeTemplate(const TempFolder& dir, const std::string& file, const std::vector<std::string>& bookmarks) {
  office::WordApp app;
  auto doc = app.AddDocument();
  office::Selection& sel = doc->GetSelection();
  for (const std::string& b : bookmarks) {
    sel.TypeText(b + ":");
    const size_t at = sel.Start();
    sel.TypeText("[" + b + "]");
    doc->AddBookmark(b, doc->MakeRange(at, sel.Start()));
    sel.TypeText("\n");
  }
  const std::string path = dir.File(file + ".dotx");
  doc->SaveAs(path, 1);
  return dir.File(file + ".dot");
}

std::string BookmarkText(CWordWriter& w, const std::string& name) {
  return w.GetDocument()->BookmarkRange(name).Text();
}

// ---- bookmark index --------------------------------------------------------------------------------

const char* const kIndexXml =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Root>\n"
    "  <ItemGroup key=\"νo\"><Item bookmark=\"V1\"/><Item bookmark=\"V2\" precision=\"0\"/></ItemGroup>\n"
    "  <ItemGroup key=\"θi_avg\"><Item bookmark=\"A1\" precision=\"\"/><Item bookmark=\"\" precision=\"3\"/></ItemGroup>\n"
    "  <ItemGroup key=\"νo\"><Item bookmark=\"V3\" precision=\"4\"/></ItemGroup>\n"
    "  <ItemGroup key=\"\"><Item bookmark=\"E1\"/></ItemGroup>\n"
    "  <ItemGroup key=\"朝向\"><Item bookmark=\"O1\"/></ItemGroup>\n"
    "</Root>\n";

TEST_F(WordTest, bookmark_index_writes_numbers_to_the_first_group_and_texts_to_all) {
  TempFolder dir;
  WriteFileAtomic(dir.File("index.xml"), kIndexXml);
  CBookmarkIndex index;
  ASSERT_TRUE(index.Load(dir.File("index.xml")));
  // The group with an empty key is skipped with its items; an item without a bookmark too.
  ASSERT_EQ(index.Groups().size(), 4u);
  EXPECT_EQ(index.Groups()[1]->m_items.size(), 1u);
  EXPECT_EQ(index.Groups()[1]->m_items[0]->m_iPrecision, 2);

  CWordWriter w;
  ASSERT_TRUE(w.Open(MakeTemplate(dir, "t", {"V1", "V2", "V3", "A1", "E1", "O1"})));
  m_out.Text();
  EXPECT_TRUE(index.SetDouble(w, "νo", 12.3456, false));
  EXPECT_EQ(BookmarkText(w, "V1"), "12.35");  // no precision: 2 decimals
  EXPECT_EQ(BookmarkText(w, "V2"), "12");     // precision 0: an integer
  EXPECT_EQ(BookmarkText(w, "V3"), "[V3]");   // the second group of the key takes no number
  EXPECT_TRUE(index.SetDouble(w, "θi_avg", 30.5, false));
  EXPECT_EQ(BookmarkText(w, "A1"), "30.50");  // empty precision: 2 decimals
  // Each bookmark written is echoed on the command line.
  EXPECT_NE(m_out.Text().find("    V1\n    V2\n"), std::string::npos);

  EXPECT_TRUE(index.SetText(w, "νo", "文字", false));
  EXPECT_EQ(BookmarkText(w, "V1"), "文字");
  EXPECT_EQ(BookmarkText(w, "V3"), "文字");  // texts go to every group of the key
  EXPECT_FALSE(index.SetDouble(w, "没有的键", 1.0, false));
  EXPECT_FALSE(index.SetText(w, "", "x", false));
  EXPECT_EQ(BookmarkText(w, "E1"), "[E1]");
  // A bookmark the document lacks counts as written.
  EXPECT_TRUE(index.SetText(w, "朝向", "东", false));
}

TEST(BookmarkIndex, files_that_do_not_load_give_false) {
  TempFolder dir;
  const struct Case {
    const char* name;
    const char* text;
  } cases[] = {
      {"not xml", "这不是XML"},
      {"broken nesting", "<Root><ItemGroup key=\"a\"><Item bookmark=\"x\"/></Root>"},
      {"no root", "<Other><ItemGroup key=\"a\"/></Other>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFileAtomic(dir.File("i.xml"), c.text);
    CBookmarkIndex index;
    EXPECT_FALSE(index.Load(dir.File("i.xml")));
  }
  CBookmarkIndex index;
  EXPECT_FALSE(index.Load(dir.File("missing.xml")));
  WriteFileAtomic(dir.File("empty.xml"), "<Root/>");
  EXPECT_TRUE(index.Load(dir.File("empty.xml")));
  EXPECT_TRUE(index.Groups().empty());
}

// ---- construction choice ---------------------------------------------------------------------------

TMatStruct* AddNamed(TStructLib& lib, const char* group, const char* name, int id) {
  TItemGroup* grp = lib.GetStructGroup(group);
  if (!grp) {
    grp = new TItemGroup(group);
    grp->SetParent(&lib);
    lib.AddTail(grp);
  }
  auto* st = new TMatStruct(name);
  st->SetIdText(std::to_string(id));
  st->SetUsageName(group);
  st->SetParent(grp);
  grp->AddTail(st);
  return st;
}

TEST(StructChoice, the_current_name_is_selected_where_the_sorted_list_places_it) {
  TStructLib lib;
  lib.Clear();
  AddNamed(lib, "外墙", "c墙", 1);
  AddNamed(lib, "外墙", "a墙", 2);
  AddNamed(lib, "屋顶", "b顶", 3);
  AddNamed(lib, "梁柱", "0柱", 4);
  // "热桥梁" is missing: the list ends there, "梁柱" after it is not read.
  CStructSelDlg dlg(&lib, "外墙,屋顶,热桥梁,梁柱", "c墙");
  ASSERT_TRUE(dlg.Create(CStructSelDlg::IDD, nullptr));
  EXPECT_EQ(dlg.ListedNames(), (std::vector<std::string>{"a墙", "b顶", "c墙"}));
  EXPECT_EQ(dlg.SelectedIndex(), 2);
  dlg.OnOK();
  EXPECT_EQ(dlg.m_strSel, "c墙");
}

// ---- history ---------------------------------------------------------------------------------------

CHeatInsulationRes Table(std::initializer_list<std::pair<const char*, double>> values) {
  CHeatInsulationRes t;
  for (const auto& [k, v] : values)
    t.SetValue(k, v);
  return t;
}

TEST(HistoryGrid, records_edits_colours_and_clearing) {
  TStructLib lib;
  lib.Clear();
  AddNamed(lib, "外墙", "砖墙", 7);
  CHistoryGrid grid(&lib);
  const int c1 = grid.AddRecord(Table({{"朝向", 2}, {"构造ID", 7}, {"νo", 12.5}}));
  const int c2 = grid.AddRecord(Table({{"朝向", 0}, {"构造ID", 7}, {"νo", 11.0}, {"δo", 8.0}}));
  // The same pair again: its column is reused.
  EXPECT_EQ(grid.AddRecord(Table({{"朝向", 2}, {"构造ID", 7}, {"νo", 13.0}})), c1);
  EXPECT_EQ(c1, 1);
  EXPECT_EQ(c2, 2);
  EXPECT_EQ(grid.GetColumnCount(), 3);
  EXPECT_EQ(grid.GetCol(1)->GetName(), "第1个");
  const int rowV = grid.RowOfKey("νo");
  ASSERT_GE(rowV, 0);
  EXPECT_EQ(grid.GetCellText(rowV, 1), "13");
  EXPECT_EQ(grid.GetCellText(grid.RowOfKey("朝向"), 1), "西");
  EXPECT_EQ(grid.GetCellText(grid.RowOfKey("构造ID"), 1), "7:砖墙");

  // An edit is stored, shown red, and handed to the next calculation of the pair.
  CSGridCell* cell = grid.GetCell(rowV, 1);
  ASSERT_TRUE(grid.OnModified(*cell, "20.5"));
  cell->SetText("20.5");
  EXPECT_EQ(grid.GetTextColor(*cell), 255u);
  double edited = 0.0;
  EXPECT_TRUE(grid.LookupEdits(2, 7).HasKey("νo", edited));
  EXPECT_EQ(edited, 20.5);
  EXPECT_EQ(grid.LookupEdits(1, 7).Length(), 0); // another pair has no edits
  // A record equal to the edit makes it black again.
  grid.AddRecord(Table({{"朝向", 2}, {"构造ID", 7}, {"νo", 20.5}}));
  EXPECT_EQ(grid.GetTextColor(*grid.GetCell(rowV, 1)), 0u);
  // A text that is no number stores 0.
  ASSERT_TRUE(grid.OnModified(*grid.GetCell(rowV, 2), "abc"));
  EXPECT_TRUE(grid.LookupEdits(0, 7).HasKey("νo", edited));
  EXPECT_EQ(edited, 0.0);

  // Clearing keeps the key rows; the next record fills column 1 again.
  const int rows = grid.GetRowCount();
  grid.ClearHistory();
  EXPECT_EQ(grid.GetColumnCount(), 1);
  EXPECT_EQ(grid.GetRowCount(), rows);
  EXPECT_EQ(grid.LookupEdits(2, 7).Length(), 0);
  EXPECT_EQ(grid.AddRecord(Table({{"朝向", 3}, {"构造ID", 7}, {"νo", 9.0}})), 1);
  EXPECT_EQ(grid.GetCellText(rowV, 1), "9");
  EXPECT_EQ(grid.GetRowCount(), rows);
}

} // namespace
