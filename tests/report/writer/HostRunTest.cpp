// HostRunTest.cpp - what a cadhost run leaves to the user when a command wrote a document through the
// writer and let go of it: a file named after its template, never over an existing one, in the
// working folder or the word processor's default folder, and nothing of a document never shown; a
// document that cannot be written fails the run.
#include "WriterTestSupport.h"

#include "office/WordDocument.h"

#include "base/AppPaths.h"
#include "base/FileIO.h"

#include <gtest/gtest.h>

#include <filesystem>

// The tests of this file and the names they take from their suite's namespace.
namespace HostRunCases {

using namespace writertest;

namespace {

// Runs the test plug-in's command TWDOC in `cwd`: template ("-" blank), text, show (1/0), default
// folder ("-" unset). Output and exit status.
std::string RunWordDoc(const std::string& cwd, const std::string& answers, int& status) {
  const std::string cmd = "cd '" + cwd + "' && " + CADHOST_PATH + (std::string(" --data ") + VESK_SOURCE_DIR + "/data --load ") +
                          WORD_DOC_PLUGIN + " -c 'TWDOC;" + answers + "' </dev/null";
  std::string out;
  status = officetest::RunCommand(cmd, &out);
  return out;
}

size_t FileCount(const std::string& dir) {
  size_t n = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir))
    ++n;
  return n;
}

} // namespace

TEST(WriterHostRun, documents_left_open_become_files_when_the_run_ends) {
  TempFolder dir, work, folder;
  const std::string tmpl = MakeReportTemplate(dir);
  WriteFileAtomic(dir.File("一个文件"), "not a folder");
  struct Case {
    const char* what;
    std::string answers;
    std::string file; // the file the run leaves; empty: none
    const char* line; // the command line's line about it
    int status = 0;   // the run's exit status
  };
  const Case cases[] = {
      {"named after its template, in the working folder", tmpl + ";第一次;1;-", work.File("节能报告.docx"),
       "已保存文档 "},
      {"a second run does not overwrite", tmpl + ";第二次;1;-", work.File("节能报告(2).docx"), "已保存文档 "},
      {"the default folder set", tmpl + ";项目;1;" + folder.Path(), folder.File("节能报告.docx"), "已保存文档 "},
      {"a blank document", "-;空白;1;-", work.File("文档1.docx"), "已保存文档 "},
      {"a folder that cannot take it", "-;存不下;1;" + dir.File("一个文件"), "", "文档 文档1 保存失败: ", 1},
      {"never shown", "-;隐藏;0;-", "", nullptr},
  };
  for (const Case& c : cases) {
    const size_t before = FileCount(work.Path()) + FileCount(folder.Path());
    int status = -1;
    const std::string out = RunWordDoc(work.Path(), c.answers, status);
    EXPECT_EQ(status, c.status) << c.what << "\n" << out;
    EXPECT_NE(out.find("已写入 "), std::string::npos) << c.what << "\n" << out;
    if (c.line)
      EXPECT_NE(out.find(std::string(c.line) + c.file), std::string::npos) << c.what << "\n" << out;
    else
      EXPECT_EQ(out.find("保存"), std::string::npos) << c.what << "\n" << out;
    EXPECT_EQ(FileCount(work.Path()) + FileCount(folder.Path()), before + (c.file.empty() ? 0 : 1)) << c.what;
    if (!c.file.empty()) {
      ASSERT_TRUE(FileExists(c.file)) << c.what << "\n" << out;
      office::WordApp reader;
      const std::string text = reader.OpenDocument(c.file)->Text();
      const std::string typed = c.answers.substr(c.answers.find(';') + 1);
      EXPECT_NE(text.find(typed.substr(0, typed.find(';'))), std::string::npos) << c.what << ": " << text;
    }
  }
}

} // namespace HostRunCases
