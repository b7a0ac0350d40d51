// AuditDocTest.cpp - the document back-ends of the review forms: the factory by extension, the
// word-processor back-end on a template made here (fields, red marks, dates, paste, the document
// left in the project), the spreadsheet back-end (reserved names, red text, value rows, formulas),
// and the quiet mode that writes nothing and fills the keyword-value cache. What is left to the user
// is read back by LibreOffice.
#include "forms/CAuditDoc.h"
#include "forms/CAuditExcelDoc.h"
#include "forms/CAuditWordDoc.h"
#include "forms/CKeyValueCache.h"
#include "forms/TemplateFiles.h"

#include "app/CurWorkSet.h"
#include "settings/TWorkSet.h"

#include "report/writer/WriterTestSupport.h"
#include "platform/office/OfficeOracle.h"

#include "office/DatePicture.h"
#include "office/ExcelApp.h"
#include "office/OfficePrograms.h"
#include "office/RunningPrograms.h"
#include "office/WordApp.h"
#include "office/WordDocument.h"
#include "office/WordRange.h"
#include "office/WordSelection.h"
#include "office/WordTable.h"
#include "office/Workbook.h"
#include "office/Worksheet.h"
#include "office/SheetRange.h"

#include "base/AdsOut.h"
#include "base/FileIO.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using officetest::TempFolder;

// Each test runs against process-wide state: the Excel-installed flag, the office clock, the
// keyword-value cache and the current work set. SetUp() puts all four into a known condition and
// TearDown() puts back the saved flag and work set, so one test's settings don't reach the next.
class AuditDocTest : public writertest::WriterTest {
protected:
  void SetUp() override {
    writertest::WriterTest::SetUp();
    // The old flag has to be read before the next line overwrites it, or TearDown() would restore
    // the wrong value.
    m_excelWas = office::IsProgramInstalled(office::OfficeProgram::Excel);
    office::SetProgramInstalled(office::OfficeProgram::Excel, true);
    // A month and day of one digit tell the two date forms apart: a document filled through the
    // picture shows 2024年3月5日, the cache and the spreadsheet 2024年03月05日.
    office::SetClock([] { return office::CivilDate{2024, 3, 5}; });
    GetKeyValueCache().Reset();
    m_prevWorkSet = GetCurWorkSet();
    // The work set path ends in a slash, and the word-processor test later expects the default
    // file path in exactly that form.
    m_ws.SetPath((m_project.Path() + "/").c_str());
    SetCurWorkSet(&m_ws);
  }
  void TearDown() override {
    // The current work set points at m_ws, a member of this fixture, so the pointer must be put
    // back before the fixture is destroyed.
    SetCurWorkSet(m_prevWorkSet);
    GetKeyValueCache().Reset();
    office::SetClock({});
    office::SetProgramInstalled(office::OfficeProgram::Excel, m_excelWas);
    writertest::WriterTest::TearDown();
  }

  // A word-processor template "表.dotx" whose bookmarks in document order are 日期, 工程名称 and
  // 检查表 (the word processor lists them by name).
  std::string MakeWordTemplate() {
    // The file is saved as 表.dotx but the returned name ends in .dot, which doesn't exist on disk.
    // Every test using this name therefore also goes through the search for the package.
    office::WordApp app;
    auto doc = app.AddDocument();
    office::Selection& sel = doc->GetSelection();
    // The bookmark covers only the bracketed placeholder: its start is taken after the label, its
    // end before the line break. Filling 工程名称 thus turns "工程：[工程名称]" into "工程：某住宅楼" and leaves the
    // label and the paragraph alone.
    auto field = [&](const std::string& label, const std::string& name) {
      sel.TypeText(label);
      const size_t at = sel.Start();
      sel.TypeText("[" + name + "]");
      doc->AddBookmark(name, doc->MakeRange(at, sel.Start()));
      sel.TypeText("\n");
    };
    field("日期：", "日期");
    field("工程：", "工程名称");
    field("检查：", "检查表");
    doc->SaveAs(m_templates.File("表.dotx"), 1);
    return m_templates.File("表.dot");
  }

  // A spreadsheet template "簿.xltx" with the defined names 工程名称 (B2), 日期 (B3), Print_Area,
  // Sheet1!Print_Area and Database.
  std::string MakeSheetTemplate() {
    office::ExcelApp app;
    auto book = app.AddWorkbook();
    // The label goes to A2, beside the named cell B2, so the CSV check can look for label and
    // value as neighbours: "工程名称,某住宅楼".
    book->Sheet(1).Cells(2, 1).SetValue("工程名称");
    book->AddName("工程名称", "=Sheet1!$B$2");
    book->AddName("日期", "=Sheet1!$B$3");
    book->AddName("Print_Area", "=Sheet1!$A$1:$D$9");
    book->AddName("Sheet1!Print_Area", "=Sheet1!$A$1:$D$9");
    book->AddName("Database", "=Sheet1!$A$8");
    book->SaveAs(m_templates.File("簿.xltx"), 54);
    // As with the word-processor template, the name handed out has the legacy extension, here in
    // mixed case, while the file on disk is 簿.xltx.
    return m_templates.File("簿.Xlt");
  }

  TempFolder m_templates;
  // Kept apart from the templates so that a test can check that the project folder received the
  // document, or stayed empty after a quiet fill.
  TempFolder m_project;
  TWorkSet m_ws;
  TWorkSet* m_prevWorkSet = nullptr;
  bool m_excelWas = true;
};

} // namespace

TEST_F(AuditDocTest, factory_picks_the_back_end_by_extension_and_leaves_nothing_open_on_failure) {
  MakeWordTemplate();
  MakeSheetTemplate();
  // This package can be found under the name 图.dwg, so the null result for that case comes from
  // the kind of file and not from a missing one.
  ASSERT_TRUE(WriteFileAtomic(m_templates.File("图.dwx"), "<drawing/>"));
  ASSERT_TRUE(WriteFileAtomic(m_templates.File("说明.txt"), "text"));
  // A legacy binary document (compound file signature) without a package of its name.
  ASSERT_TRUE(WriteFileAtomic(m_templates.File("旧.doc"), std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(504, '\0')));
  struct Case {
    const char* name;
    int kind; // -1: no back-end
  };
  // 表.doc and 簿.XLS have no .docx or .xlsx beside them and must fall back to the template
  // packages. The two 无 names match nothing at all, and 旧.doc exists but can't be opened as a
  // package.
  const Case cases[] = {
      {"表.DOT", CAuditDoc::kWordProcessor}, {"表.doc", CAuditDoc::kWordProcessor},
      {"簿.Xlt", CAuditDoc::kSpreadsheet},   {"簿.XLS", CAuditDoc::kSpreadsheet},
      {"图.dwg", -1},                        {"说明.txt", -1},
      {"无.dot", -1},                        {"无.xls", -1},
      {"旧.doc", -1},
  };
  for (const Case& c : cases) {
    AdsOutCapture out;
    std::unique_ptr<CAuditDoc> doc(CreateAuditDoc(m_templates.File(c.name)));
    if (c.kind < 0) {
      EXPECT_EQ(doc, nullptr) << c.name;
      // A failed creation must also end any program it started, since the caller gets no object
      // through which to close it.
      EXPECT_EQ(office::RunningProgramCount(), 0) << c.name;
      continue;
    }
    ASSERT_NE(doc, nullptr) << c.name;
    EXPECT_EQ(doc->m_nKind, c.kind) << c.name;
    EXPECT_EQ(doc->m_pOwner, nullptr);
    doc->Quit();
    EXPECT_EQ(office::RunningProgramCount(), 0) << c.name;
  }
}

TEST_F(AuditDocTest, word_back_end_fills_bookmarks_and_leaves_the_document_in_the_project) {
  const std::string tmpl = MakeWordTemplate();
  // What the check dialog leaves on the clipboard.
  {
    // The block ends this program before the form is created; the count of one running program
    // further down would not hold otherwise. The copied fragment stays on the clipboard.
    office::WordApp app;
    auto doc = app.AddDocument();
    doc->GetSelection().TypeText("粘贴的检查表");
    office::OfficeClipboardCopy(doc->CopyFragment(0, doc->GetSelection().Start()));
  }
  AdsOutCapture out;
  std::unique_ptr<CAuditDoc> doc(CreateAuditDoc(tmpl));
  ASSERT_NE(doc, nullptr);
  EXPECT_NE(out.Text().find("\n 启动Word...\n"), std::string::npos);
  auto* word = dynamic_cast<CAuditWordFileDoc*>(doc.get());
  ASSERT_NE(word, nullptr);
  std::vector<std::string> names;
  doc->GetFieldNames(names);
  // The order is by pinyin (gong, jian, ri), neither document order nor code point order, which
  // would put 日 (U+65E5) before 检 (U+68C0).
  EXPECT_EQ(names, (std::vector<std::string>{"工程名称", "检查表", "日期"}));
  EXPECT_EQ(doc->SetFieldValue("工程名称", "某住宅楼", true), 1);
  // An unknown field is reported by 0 and is no error; 1 means the field was handled.
  EXPECT_EQ(doc->SetFieldValue("无此字段", "x", false), 0);
  EXPECT_EQ(doc->SetDateField("日期", "yyyy'年'M'月'd'日'"), 1);
  EXPECT_EQ(doc->SetFieldTable({"a"}, 1, 1, 1, 1), 1); // nothing to write in a document
  EXPECT_EQ(doc->PasteAt("检查表"), 1);
  office::Document& d = *word->GetWriter().GetDocument();
  // Reading the value back through the bookmark also shows that the bookmark survives the fill and
  // spans the new text.
  EXPECT_EQ(d.BookmarkRange("工程名称").Text(), "某住宅楼");
  // The true passed as the last argument of SetFieldValue() above is what marks the value red.
  EXPECT_EQ(d.BookmarkRange("工程名称").ColorIndex(), 6);
  EXPECT_NE(d.BookmarkRange("日期").Text().find("2024年3月5日"), std::string::npos);
  doc->Finish();
  EXPECT_TRUE(word->GetWriter().IsVisible());
  EXPECT_EQ(word->GetWriter().App()->DefaultFilePath(), m_project.Path() + "/");
  doc.reset(); // the document stays open in the word processor
  ASSERT_EQ(office::RunningProgramCount(), 1);

  const std::vector<office::LeftDocument> left = office::LeaveDocumentsToUser();
  ASSERT_EQ(left.size(), 1u);
  ASSERT_TRUE(left[0].error.empty()) << left[0].error;
  EXPECT_EQ(std::filesystem::path(left[0].path).parent_path(), std::filesystem::path(m_project.Path()));
  // The clipboard outlives the test, so it is emptied to keep this text from being pasted by a
  // later one.
  office::OfficeClipboardCopy(office::WordFragment{});

  VESK_NEED_SOFFICE("libreoffice-writer-nogui");
  TempFolder conv;
  const std::string txt = officeoracle::SofficeConvert(left[0].path, "txt:Text", conv.Path(), "txt");
  ASSERT_FALSE(txt.empty());
  const std::string text = officetest::ReadText(txt);
  EXPECT_NE(text.find("工程：某住宅楼"), std::string::npos) << text;
  EXPECT_NE(text.find("2024年3月5日"), std::string::npos) << text;
  EXPECT_NE(text.find("粘贴的检查表"), std::string::npos) << text;
}

// A table of checks pasted into a form goes over pages as the report's tables do once the form is
// finished: its first three checks together (under the header its writer keeps with them), its
// overall conclusion ("结论") with its last three checks; a table of checks is kept by its ends, not
// whole, its rows of requirements being too tall for one page together. Rows: the header, eight
// checks (2-9), the conclusion (10).
TEST_F(AuditDocTest, a_pasted_table_of_checks_keeps_its_conclusion_with_its_last_checks) {
  const std::string tmpl = MakeWordTemplate();
  {
    office::WordApp app;
    auto doc = app.AddDocument();
    office::Table t = doc->AddTable(doc->GetSelection().GetRange(), 10, 3);
    t.SetHeadingRows(1);
    t.CellRange(1, 1).SetText("检查项");
    for (int r = 2; r <= 9; ++r)
      t.CellRange(r, 1).SetText("检查" + std::to_string(r));
    t.CellRange(10, 1).SetText("结论");
    // The fragment stops one position short of the document's end, so what follows the table isn't
    // copied whole.
    office::OfficeClipboardCopy(doc->CopyFragment(0, doc->Size() - 1));
  }
  std::unique_ptr<CAuditDoc> doc(CreateAuditDoc(tmpl));
  ASSERT_NE(doc, nullptr);
  auto* word = dynamic_cast<CAuditWordFileDoc*>(doc.get());
  ASSERT_NE(word, nullptr);
  EXPECT_EQ(doc->PasteAt("检查表"), 1);
  doc->Finish();
  office::Document& d = *word->GetWriter().GetDocument();
  ASSERT_EQ(d.TableCount(), 1);
  const office::Table t = d.TableItem(1);
  std::vector<int> kept;
  for (int r = 1; r <= t.RowCount(); ++r)
    if (t.CellRange(r, 1).KeepWithNext())
      kept.push_back(r);
  // A row's flag ties it to the row below. Flags on 2 and 3 hold rows 2-4 together, flags on 7, 8
  // and 9 hold rows 7-10; after rows 4, 5 and 6 a page may break. Row 1 is absent because the
  // table built above sets no such flag on its header.
  EXPECT_EQ(kept, (std::vector<int>{2, 3, 7, 8, 9}));
  office::OfficeClipboardCopy(office::WordFragment{});
}

TEST_F(AuditDocTest, quiet_word_fill_writes_nothing_and_fills_the_cache) {
  const std::string tmpl = MakeWordTemplate();
  CKeyValueCache& cache = GetKeyValueCache();
  // Quiet mode must be on before the document is created, as creation itself would print the start
  // message. The test doesn't switch it off again; later tests rely on the fixture's Reset() for
  // that.
  cache.SetQuiet(true);
  AdsOutCapture out;
  std::unique_ptr<CAuditDoc> doc(CreateAuditDoc(tmpl));
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(out.Text(), "");
  EXPECT_EQ(doc->SetFieldValue("工程名称", "某住宅楼", false), 1);
  // A second value for the same keyword replaces the first in the cache, whatever the red flag
  // says.
  EXPECT_EQ(doc->SetFieldValue("工程名称", "另一栋", true), 1);
  EXPECT_EQ(doc->SetDateField("日期", "yyyy'年'M'月'd'日'"), 1);
  doc->Finish();
  std::string v;
  ASSERT_TRUE(cache.GetValue("工程名称", v));
  EXPECT_EQ(v, "另一栋");
  ASSERT_TRUE(cache.GetValue("日期", v));
  // The cached date is zero-padded although the picture asks for a single M and d: in quiet mode
  // the picture has no effect on the form stored.
  EXPECT_EQ(v, "2024年03月05日");
  auto* word = dynamic_cast<CAuditWordFileDoc*>(doc.get());
  EXPECT_FALSE(word->GetWriter().IsVisible());
  // The placeholder is still in place, so the successful return values above came from the cache
  // alone.
  EXPECT_EQ(word->GetWriter().GetDocument()->BookmarkRange("工程名称").Text(), "[工程名称]");
  EXPECT_TRUE(office::LeaveDocumentsToUser().empty()); // a hidden program leaves nothing
  doc->Close();
  doc.reset();
  EXPECT_EQ(office::RunningProgramCount(), 0);
  EXPECT_TRUE(std::filesystem::is_empty(m_project.Path()));
}

TEST_F(AuditDocTest, spreadsheet_back_end_fills_named_cells_and_rows_and_keeps_formulas) {
  const std::string tmpl = MakeSheetTemplate();
  AdsOutCapture out;
  std::unique_ptr<CAuditDoc> doc(CreateAuditDoc(tmpl));
  ASSERT_NE(doc, nullptr);
  EXPECT_NE(out.Text().find("\n 启动Excel..."), std::string::npos);
  auto* excel = dynamic_cast<CAuditExcelFileDoc*>(doc.get());
  ASSERT_NE(excel, nullptr);
  std::vector<std::string> names;
  doc->GetFieldNames(names);
  // All five defined names are listed, reserved ones included; they are refused only when
  // something is written to them.
  EXPECT_EQ(names.size(), 5u);
  for (const char* reserved : {"Print_Area", "Sheet1!Print_Area", "Database"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), reserved), names.end()) << reserved;
    EXPECT_EQ(doc->SetFieldValue(reserved, "不应写入", false), 0) << reserved;
    EXPECT_EQ(doc->SetDateField(reserved, ""), 0) << reserved;
  }
  EXPECT_EQ(doc->SetFieldValue("工程名称", "某住宅楼", true), 1);
  EXPECT_EQ(doc->SetFieldValue("无此名称", "x", false), 0);
  EXPECT_EQ(doc->SetDateField("日期", "yyyy'年'M'月'd'日'"), 1); // the picture is not used
  // The third and fourth arguments are the starting row and column, the last one the direction: 1
  // fills A5, B5, C5, while 2 in the next call fills D5, D6.
  EXPECT_EQ(doc->SetFieldTable({"甲", "乙", "=1.5*4"}, 1, 5, 1, 1), 1); // along row 5
  EXPECT_EQ(doc->SetFieldTable({"丙", "丁"}, 1, 5, 4, 2), 1);         // down column D
  // An empty list counts as success and writes nothing.
  EXPECT_EQ(doc->SetFieldTable({}, 1, 9, 1, 1), 1);
  // Pasting is not supported by the spreadsheet back-end, even for a name that exists.
  EXPECT_EQ(doc->PasteAt("工程名称"), 0);

  office::Worksheet& sheet = excel->GetBook().Book()->Sheet(1);
  EXPECT_EQ(sheet.Cells(2, 2).FontColor(), 255u);
  EXPECT_EQ(sheet.Cells(5, 3).Formula(), "=1.5*4");
  EXPECT_EQ(sheet.Find(1, 1), nullptr); // the print area and database cells were not written
  EXPECT_EQ(sheet.Find(8, 1), nullptr);
  doc->Finish();
  EXPECT_TRUE(excel->GetApp().App()->Visible());
  doc.reset();
  const std::vector<office::LeftDocument> left = office::LeaveDocumentsToUser();
  ASSERT_EQ(left.size(), 1u);
  ASSERT_TRUE(left[0].error.empty()) << left[0].error;
  EXPECT_EQ(std::filesystem::path(left[0].path).parent_path(), std::filesystem::path(m_project.Path()));

  VESK_NEED_SOFFICE("libreoffice-calc-nogui");
  TempFolder conv;
  const std::string csv =
      officeoracle::SofficeConvert(left[0].path, "csv:Text - txt - csv (StarCalc):44,34,76", conv.Path(), "csv");
  ASSERT_FALSE(csv.empty());
  const std::string cells = officetest::ReadText(csv);
  EXPECT_NE(cells.find("工程名称,某住宅楼"), std::string::npos) << cells;
  EXPECT_NE(cells.find("2024年03月05日"), std::string::npos) << cells;
  // Row 5 joins both calls: 甲 and 乙, then the formula worked out by LibreOffice as 1.5*4 = 6, then
  // 丙 from the column call. 丁 stands alone in D6, hence the three commas before it in the next
  // check.
  EXPECT_NE(cells.find("甲,乙,6,丙"), std::string::npos) << cells;
  EXPECT_NE(cells.find(",,,丁"), std::string::npos) << cells;
}

TEST_F(AuditDocTest, quiet_spreadsheet_fill_is_never_visible_and_closes_without_alerts) {
  const std::string tmpl = MakeSheetTemplate();
  CKeyValueCache& cache = GetKeyValueCache();
  cache.SetQuiet(true);
  std::unique_ptr<CAuditDoc> doc(CreateAuditDoc(tmpl));
  ASSERT_NE(doc, nullptr);
  auto* excel = dynamic_cast<CAuditExcelFileDoc*>(doc.get());
  EXPECT_FALSE(excel->GetApp().GetDisplay());
  // This shared pointer keeps the application object alive after doc.reset(), so its visibility
  // can still be checked then.
  std::shared_ptr<office::ExcelApp> app = excel->GetApp().AppPtr();
  EXPECT_EQ(doc->SetFieldValue("工程名称", "某住宅楼", true), 1);
  EXPECT_EQ(doc->SetFieldValue("Database", "x", false), 0);
  EXPECT_EQ(doc->SetDateField("日期", ""), 1);
  EXPECT_EQ(doc->SetFieldTable({"甲"}, 1, 5, 1, 1), 1);
  // The row was accepted with 1, yet cell A5 was never created.
  EXPECT_EQ(excel->GetBook().Book()->Sheet(1).Find(5, 1), nullptr);
  doc->Finish();
  EXPECT_FALSE(app->Visible());
  doc->Close();
  // With alerts off, closing can't stop at a question in a window nobody sees.
  EXPECT_FALSE(app->DisplayAlerts());
  doc.reset();
  EXPECT_FALSE(app->Visible());
  EXPECT_EQ(office::RunningProgramCount(), 0);
  std::string v;
  ASSERT_TRUE(cache.GetValue("日期", v));
  EXPECT_EQ(v, "2024年03月05日");
  ASSERT_TRUE(cache.GetValue("工程名称", v));
  EXPECT_EQ(v, "某住宅楼");
  // A reserved name is refused before it reaches the cache, so quiet mode keeps the same rule as a
  // real fill.
  EXPECT_FALSE(cache.GetValue("Database", v));
}

TEST(TemplateFilesTest, legacy_names_find_the_package_of_the_same_name) {
  TempFolder dir;
  // Only c has both a document and a template package, which shows the preference: .xls takes
  // c.xlsx, .XLT takes c.xltx. The contents are a mere "x", so the search goes by name and not by
  // what is inside.
  for (const char* file : {"a.dotx", "b.docx", "c.xlsx", "c.xltx", "d.xltx", "e.dwx", "f.doc"})
    ASSERT_TRUE(WriteFileAtomic(dir.File(file), "x"));
  // With no package of its name, an existing legacy file is returned itself (f.doc). An extension
  // outside the known families (a.txt) or a name with no file at all (g.dot) gives an empty
  // string.
  const std::pair<const char*, const char*> cases[] = {
      {"a.DOT", "a.dotx"}, {"a.doc", "a.dotx"}, {"b.Doc", "b.docx"}, {"c.xls", "c.xlsx"}, {"c.XLT", "c.xltx"},
      {"d.xls", "d.xltx"}, {"e.dwg", "e.dwx"},  {"e.DWT", "e.dwx"},  {"f.doc", "f.doc"},  {"a.txt", ""},
      {"g.dot", ""},
  };
  for (auto [name, want] : cases) {
    const std::string found = FindTemplatePackage(dir.File(name));
    EXPECT_EQ(found.empty() ? "" : std::filesystem::path(found).filename().string(), want) << name;
  }
  // A dot in a folder name must not be taken for the start of an extension.
  EXPECT_EQ(LowerExtension("x/y.Z/name"), "");
  EXPECT_EQ(LowerExtension("name.XLT"), ".xlt");
}
