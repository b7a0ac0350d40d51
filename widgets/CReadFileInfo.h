// CReadFileInfo.h - reads a hand-edited text file line by line with its comments stripped.
//
// The files are code page 936 on disk and become UTF-8 lines here. Every input line gives one output
// line, in order (a line that held only a comment becomes empty), so line numbers keep their
// meaning. Comment modes:
//   2      ";" starts a comment that runs to the end of the line;
//   3      C-style comments ("//" to the end of the line, "/*" ... "*/" across lines) and ";" to
//          the end of the line (the default);
//   other  C-style comments only.
// A "*/" without its "/*" is reported in the error texts and its line kept as it is.
#pragma once

#include <string>
#include <vector>

class CReadFileInfo {
public:
  // Stores the name and the mode; reads the file at once when the name is not empty.
  explicit CReadFileInfo(const char* fileName = nullptr, int mode = 3);
  explicit CReadFileInfo(const std::string& fileName, int mode = 3) : CReadFileInfo(fileName.c_str(), mode) {}

  // Reads the file (a non-null name replaces the stored one) afresh. False, with no lines and no
  // errors, when the file cannot be opened.
  bool Get(const char* fileName = nullptr);
  bool Get(const std::string& fileName) { return Get(fileName.c_str()); }

  const std::vector<std::string>& GetInfo() const { return m_lines; }
  const std::vector<std::string>& GetErrorInfo() const { return m_errors; }
  bool HasErrorInfo() const { return !m_errors.empty(); }

  const std::string& fileName() const { return m_fileName; }
  int mode() const { return m_mode; }

  // One line stripped in mode 2: the text before the first ";".
  static std::string JudgeStr2(const std::string& line);
  // One line stripped in mode 3 or C-style mode, carrying the block-comment state from the line
  // before; may append an error text.
  std::string JudgeStr13(std::string line);

private:
  std::string m_fileName;
  int m_mode;
  std::vector<std::string> m_lines;
  std::vector<std::string> m_errors;
  bool m_inBlockComment = false;
  int m_lineNo = 1;
};
