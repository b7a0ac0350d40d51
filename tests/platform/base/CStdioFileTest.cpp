// CStdioFileTest.cpp - text files: code page 936 on disk, CR LF in text mode, bytes as they are in
// binary mode, and nothing on disk until the file is closed.
#include "base/CStdioFile.h"

#include "base/AppPaths.h"
#include "base/Cp936.h"
#include "base/FileIO.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

std::string Read(const std::string& path) {
  std::string bytes;
  ReadFileBytes(path, bytes);
  return bytes;
}

TEST(CStdioFile, text_mode_writes_code_page_936_with_cr_lf_and_binary_mode_as_given) {
  const std::string folder = GetTempFolder();
  const std::string text = folder + "stdio-text.htm";
  const std::string binary = folder + "stdio-binary.txt";
  {
    CStdioFile file;
    ASSERT_TRUE(file.Open(text, CFile::modeCreate | CFile::modeWrite));
    file.WriteString("<p>对象</p>\n");
    file.WriteString("a\r\nb\n\n");
    EXPECT_FALSE(FileExists(text)) << "put in place when closed";
    file.Close();
  }
  EXPECT_EQ(Read(text), Cp936FromUtf8Lossy("<p>对象</p>") + "\r\na\r\r\nb\r\n\r\n");
  {
    CStdioFile file;
    ASSERT_TRUE(file.Open(binary, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary));
    file.WriteString("x\ny😀");
    file.Close();
  }
  EXPECT_EQ(Read(binary), "x\ny?") << "a character code page 936 lacks becomes '?'";
  CStdioFile reader;
  ASSERT_TRUE(reader.Open(binary, CFile::modeRead));
  EXPECT_THROW(reader.WriteString("z"), CFileException);
  std::remove(text.c_str());
  std::remove(binary.c_str());
}

} // namespace
