// ReaderReasonsTest.cpp - what the file readers of the platform layer say when a file is missing or
// cannot be read: the file's path and a reason in the suite's language (the system's own reason may
// follow in brackets), never an English sentence.
#include "draftkernel/CSlide.h"
#include "draftkernel/CodeBase.h"
#include "draftkernel/XASLibMan.h"

#include "base/FileIO.h"
#include "base/IniFile.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <stdlib.h>
#include <string>

namespace {

// The reason with the path and the bracketed system reason taken out.
std::string OwnWords(std::string error, const std::string& path) {
  for (size_t at = error.find(path); at != std::string::npos; at = error.find(path))
    error.erase(at, path.size());
  const std::string open = "（", close = "）";
  const size_t from = error.find(open);
  if (from != std::string::npos) {
    const size_t to = error.find(close, from);
    error.erase(from, to == std::string::npos ? std::string::npos : to + close.size() - from);
  }
  return error;
}

bool HasEnglishWord(const std::string& text) {
  int run = 0;
  for (const char c : text) {
    run = std::isalpha(static_cast<unsigned char>(c)) ? run + 1 : 0;
    if (run >= 3)
      return true;
  }
  return false;
}

TEST(ReaderReasons, a_missing_or_unreadable_file_is_named_with_a_chinese_reason) {
  std::string tmpl = GetTempFolder() + "reasons-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  const std::string dir = tmpl + "/";
  // A folder where a file is expected: no reader can read it, whoever runs the test.
  std::filesystem::create_directories(dir + "folder.any");

  using Reader = std::function<std::string(const std::string&)>;
  const struct {
    const char* reader;
    const char* missing; // what it says of a missing file
    const char* folder;  // and of a folder in the file's place
    Reader read;         // the error it gives for the path
  } readers[] = {
      {"ReadFileBytes", "无法打开", "不是普通文件",
       [](const std::string& p) {
         std::string bytes, error;
         EXPECT_FALSE(ReadFileBytes(p, bytes, &error));
         return error;
       }},
      {"AppendFileBytes", "无法打开", "无法打开",
       [](const std::string& p) {
         std::string error;
         EXPECT_FALSE(AppendFileBytes(p + "/none/log.txt", "x", &error));
         return error;
       }},
      {"IniFile", "无法打开", "不是普通文件",
       [](const std::string& p) {
         IniFile ini;
         EXPECT_FALSE(ini.Load(p));
         return ini.Error();
       }},
      {"CSlide", "无法打开", "不是普通文件",
       [](const std::string& p) {
         CSlide slide;
         std::string error;
         EXPECT_FALSE(slide.Load(p, error));
         return error;
       }},
      {"CodeBase", "无法打开", "不是普通文件",
       [](const std::string& p) {
         CodeBase db;
         EXPECT_EQ(db.Open(p), nullptr);
         return db.GetError();
       }},
      {"XASLibMan", "无法打开库文件", "库文件",
       [](const std::string& p) {
         XASLibMan lib(p, ".MAP", "Test Library 1.0", XASLibMan::kOpenRead);
         EXPECT_TRUE(lib.fail());
         return lib.GetError();
       }},
  };
  for (const char* name : {"missing.any", "folder.any"}) {
    const std::string path = dir + name;
    for (const auto& r : readers) {
      SCOPED_TRACE(std::string(r.reader) + " on " + name);
      const std::string error = r.read(path);
      EXPECT_NE(error.find(path), std::string::npos) << error;
      EXPECT_NE(error.find(name == std::string("missing.any") ? r.missing : r.folder), std::string::npos) << error;
      const std::string own = OwnWords(error, std::string(r.reader) == "AppendFileBytes" ? path + "/none/log.txt" : path);
      EXPECT_FALSE(HasEnglishWord(own)) << error;
      EXPECT_NE(own.find("\xEF\xBC\x9A"), std::string::npos) << "\"：\" after the path: " << error;
      EXPECT_GE(own.size(), 6u) << "a reason follows the path: " << error;
    }
  }
  std::filesystem::remove_all(dir);
}

} // namespace
