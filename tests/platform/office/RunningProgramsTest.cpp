// RunningProgramsTest.cpp - the table of running office programs and the documents a run leaves to
// the user: which are saved, under which names, where, and what a failure says.
#include "OfficeTestSupport.h"

#include "office/ExcelApp.h"
#include "office/OfficePrograms.h"
#include "office/RunningPrograms.h"
#include "office/WordApp.h"

#include "base/AdsOut.h"
#include "base/FileIO.h"
#include "base/Text.h"
#include "support/ScopedGlobals.h"

#include <gtest/gtest.h>

#include <algorithm>

// The tests of this file and the names they take from their suite's namespace.
namespace RunningProgramsCases {

using namespace office;
using officetest::TempFolder;

namespace {

class RunningPrograms : public ::testing::Test {
protected:
  void SetUp() override {
    SetProgramInstalled(OfficeProgram::Word, true);
    SetProgramInstalled(OfficeProgram::Excel, true);
    ASSERT_EQ(RunningProgramCount(), 0);
  }
  void TearDown() override {
    QuitAllPrograms();
    SetProgramInstalled(OfficeProgram::Word, wordWas);
    SetProgramInstalled(OfficeProgram::Excel, excelWas);
  }
  // A template "<name>.dotx" holding one line of text.
  std::string WordTemplate(const std::string& name) {
    WordApp app;
    auto doc = app.AddDocument();
    doc->GetSelection().TypeText("模板正文");
    doc->SaveAs(dir.File(name + ".dotx"), 1);
    return dir.File(name + ".dot");
  }
  bool wordWas = IsProgramInstalled(OfficeProgram::Word);
  bool excelWas = IsProgramInstalled(OfficeProgram::Excel);
  TempFolder dir;
};

} // namespace

TEST_F(RunningPrograms, started_programs_run_until_quit) {
  const auto a = StartWordApp();
  const auto b = StartWordApp();
  const auto x = StartExcelApp();
  ASSERT_TRUE(a && b && x);
  EXPECT_EQ(RunningProgramCount(), 3);
  EXPECT_EQ(ActiveWordApp(), b);
  EXPECT_EQ(ActiveExcelApp(), x);
  EXPECT_EQ(FindRunning(a.get()), a);
  auto doc = b->AddDocument();
  QuitProgram(*b);
  EXPECT_TRUE(doc->IsClosed());
  EXPECT_EQ(FindRunning(b.get()), nullptr);
  EXPECT_EQ(ActiveWordApp(), a);
  QuitAllPrograms();
  EXPECT_EQ(RunningProgramCount(), 0);
  EXPECT_EQ(ActiveExcelApp(), nullptr);

  SetProgramInstalled(OfficeProgram::Word, false);
  EXPECT_EQ(StartWordApp(), nullptr);
  EXPECT_EQ(RunningProgramCount(), 0);
}

// Named after the template or file they came from, a blank one after its own name; never over an
// existing file; only what holds unsaved content; a hidden program's documents never.
TEST_F(RunningPrograms, documents_left_open_become_files_named_after_their_origin) {
  const std::string tmpl = WordTemplate("节能报告");
  WriteFileAtomic(dir.File("节能报告.docx"), "the user's own file");
  {
    WordApp maker;
    auto own = maker.AddDocument();
    own->GetSelection().TypeText("已有");
    own->SaveAs(dir.File("已有.docx"));
    own->SaveAs(dir.File("改过.docx"));
  }
  TempFolder out;
  WriteFileAtomic(out.File("节能报告.docx"), "an earlier report");

  const auto word = StartWordApp();
  word->SetVisible(true);
  word->SetDefaultFilePath(out.Path());
  word->AddDocument(tmpl)->GetSelection().TypeText("报告一");     // 文档1: changed
  word->AddDocument()->GetSelection().TypeText("空白");           // 文档2: blank, changed
  word->AddDocument();                                            // 文档3: blank, nothing in it
  word->AddDocument(tmpl);                                        // 文档4: the template's content
  word->OpenDocument(dir.File("已有.docx"));                      // saved, unchanged
  word->OpenDocument(dir.File("改过.docx"))->GetSelection().TypeText("又改"); // changed since saved

  const auto hidden = StartWordApp();
  hidden->SetDefaultFilePath(out.Path());
  hidden->AddDocument()->GetSelection().TypeText("从未显示");

  const auto excel = StartExcelApp();
  excel->SetVisible(true);
  excel->SetDefaultFilePath(out.Path());
  excel->AddWorkbook()->Sheet(1).GetRange("A1").SetValue("负荷");
  excel->AddWorkbook()->Touch();

  AdsOutCapture lines;
  const std::vector<LeftDocument> left = LeaveDocumentsToUser();
  std::vector<std::string> names;
  for (const LeftDocument& l : left) {
    EXPECT_TRUE(l.error.empty()) << l.name << ": " << l.error;
    names.push_back(PathFileName(l.path));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"节能报告(2).docx", "文档2.docx", "节能报告(3).docx",
                                             "改过.docx", "Book1.xlsx", "Book2.xlsx"}));
  EXPECT_EQ(left[0].path, out.File("节能报告(2).docx"));
  // One line per file, in order.
  std::string expected;
  for (const LeftDocument& l : left)
    expected += "\n已保存" + std::string(EndsWithNoCase(l.path, ".xlsx") ? "工作簿" : "文档") + " " + l.path;
  EXPECT_EQ(lines.Text(), expected);
  // Nothing was overwritten, the programs have quit, and the files read back.
  EXPECT_EQ(officetest::ReadText(out.File("节能报告.docx")), "an earlier report");
  EXPECT_EQ(RunningProgramCount(), 0);
  EXPECT_EQ(word->DocumentCount(), 0);
  WordApp reader;
  EXPECT_EQ(reader.OpenDocument(out.File("节能报告(2).docx"))->Text(), "报告一模板正文\r");
  EXPECT_EQ(reader.OpenDocument(out.File("改过.docx"))->Text(), "又改已有\r");
  EXPECT_FALSE(FileExists(out.File("文档3.docx")));
  EXPECT_FALSE(FileExists(out.File("文档1.docx"))) << "the hidden program's document was never shown";
}

// A folder that cannot take the file: one line naming the document and the reason, no file; the
// other programs still save and every program quits.
TEST_F(RunningPrograms, a_document_that_cannot_be_saved_gives_its_line) {
  WriteFileAtomic(dir.File("一个文件"), "not a folder");
  const auto bad = StartWordApp();
  bad->SetVisible(true);
  bad->SetDefaultFilePath(dir.File("一个文件"));
  bad->AddDocument()->GetSelection().TypeText("存不下");
  const auto good = StartWordApp();
  good->SetVisible(true);
  good->SetDefaultFilePath(dir.Path());
  good->AddDocument()->GetSelection().TypeText("存得下");

  AdsOutCapture lines;
  const auto left = LeaveDocumentsToUser();
  ASSERT_EQ(left.size(), 2u);
  EXPECT_TRUE(left[0].path.empty());
  EXPECT_FALSE(left[0].error.empty());
  EXPECT_EQ(left[1].path, dir.File("文档1.docx"));
  const std::vector<std::string> got = Split(lines.Text(), "\n", false);
  ASSERT_EQ(got.size(), 2u) << lines.Text();
  EXPECT_EQ(got[0].rfind("文档 文档1 保存失败: ", 0), 0u) << got[0];
  EXPECT_NE(got[0].find("一个文件"), std::string::npos) << got[0];
  EXPECT_EQ(got[1], "已保存文档 " + dir.File("文档1.docx"));
  EXPECT_EQ(RunningProgramCount(), 0);
}

} // namespace RunningProgramsCases
