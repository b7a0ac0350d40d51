// ShellExecuteTest.cpp - the shell's "open": recorded while a recorder lives, the shell's result
// codes for a missing file and an unknown verb, and nothing started by an unattended run.
#include "ui/ShellExecute.h"

#include "ui/CUiResponder.h"
#include "ui/UiDefs.h"

#include "base/FileIO.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// A temporary file that is removed again.
class TempDoc {
public:
  TempDoc() : m_path(MakeTempFile("shell-open-", ".html")) {}
  ~TempDoc() {
    std::error_code ec;
    std::filesystem::remove(m_path, ec);
  }
  const std::string& Path() const { return m_path; }

private:
  std::string m_path;
};

TEST(ShellExecute, every_call_is_recorded_with_the_shells_result) {
  TempDoc doc;
  ASSERT_FALSE(doc.Path().empty());
  const std::filesystem::path p(doc.Path());
  struct Case {
    const char* what;
    const char* verb;
    std::string file, directory;
    std::intptr_t result;
  } cases[] = {
      {"an existing document", "open", doc.Path(), "", kShellExecuteOk},
      {"no verb means open", nullptr, doc.Path(), "", kShellExecuteOk},
      {"a name inside the given folder", "open", p.filename().string(), p.parent_path().string(), kShellExecuteOk},
      {"a missing document", "open", doc.Path() + ".gone", "", SE_ERR_FNF},
      {"no file at all", "open", "", "", SE_ERR_FNF},
      {"a verb the shell does not know", "print", doc.Path(), "", SE_ERR_NOASSOC},
      {"a web address, whatever the folder", "open", "https://www.example.org/notice?id=3", "/nonexistent", kShellExecuteOk},
      {"a web address in capitals", nullptr, "HTTP://example.org", "", kShellExecuteOk},
      {"a scheme alone", "open", "http://", "", SE_ERR_FNF},
      {"an address with a space", "open", "http://example.org/a b", "", SE_ERR_FNF},
      {"another scheme is a file name", "open", "javascript:alert(1)", "", SE_ERR_FNF},
      {"a web address with a verb the shell does not know", "print", "https://example.org", "", SE_ERR_NOASSOC},
  };
  ShellExecuteRecorder recorder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ShellExecute(nullptr, c.verb, c.file.c_str(), nullptr, c.directory.c_str(), SW_SHOWNORMAL), c.result);
    ASSERT_FALSE(recorder.Calls().empty());
    const ShellExecuteCall& call = recorder.Calls().back();
    EXPECT_EQ(call.verb, c.verb ? c.verb : "open");
    EXPECT_EQ(call.file, c.file);
    EXPECT_EQ(call.show, SW_SHOWNORMAL);
    EXPECT_EQ(call.result, c.result);
  }
  EXPECT_EQ(recorder.Calls().size(), std::size(cases));
}

TEST(ShellExecute, recorders_nest_and_the_inner_one_gets_the_calls) {
  TempDoc doc;
  ShellExecuteRecorder outer;
  {
    ShellExecuteRecorder inner;
    ShellExecute(nullptr, "open", doc.Path().c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    EXPECT_EQ(inner.Calls().size(), 1u);
  }
  EXPECT_TRUE(outer.Calls().empty());
  ShellExecute(nullptr, "open", doc.Path().c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  EXPECT_EQ(outer.Calls().size(), 1u);
}

// Without a person at the terminal (no responder, or a scripted one) the document is found and the
// call succeeds, but no opener is started: a test or build run never opens a window.
TEST(ShellExecute, an_unattended_run_succeeds_without_starting_anything) {
  TempDoc doc;
  CUiResponderScope none(nullptr);
  EXPECT_EQ(ShellExecute(nullptr, "open", doc.Path().c_str(), nullptr, nullptr, SW_SHOWNORMAL), kShellExecuteOk);
  EXPECT_EQ(ShellExecute(nullptr, "open", (doc.Path() + ".gone").c_str(), nullptr, nullptr, SW_SHOWNORMAL),
            SE_ERR_FNF);
}

} // namespace
