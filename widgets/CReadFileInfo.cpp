// CReadFileInfo.cpp - comment stripping of hand-edited text files.
#include "CReadFileInfo.h"

#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/StrFormat.h"

CReadFileInfo::CReadFileInfo(const char* fileName, int mode) : m_fileName(fileName ? fileName : ""), m_mode(mode) {
  if (!m_fileName.empty())
    Get();
}

bool CReadFileInfo::Get(const char* fileName) {
  if (fileName)
    m_fileName = fileName;
  m_inBlockComment = false;
  m_lineNo = 1;
  m_lines.clear();
  m_errors.clear();

  std::string bytes;
  if (m_fileName.empty() || !ReadFileBytes(m_fileName, bytes))
    return false;
  const std::string text = Utf8FromCp936(bytes);
  // Lines end with LF or CR LF; a last line without its end still counts.
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    const size_t next = end == std::string::npos ? text.size() : end + 1;
    if (end == std::string::npos)
      end = text.size();
    else if (end > pos && text[end - 1] == '\r')
      --end;
    const std::string line = text.substr(pos, end - pos);
    m_lines.push_back(m_mode == 2 ? JudgeStr2(line) : JudgeStr13(line));
    ++m_lineNo;
    pos = next;
  }
  return true;
}

std::string CReadFileInfo::JudgeStr2(const std::string& line) {
  const size_t semicolon = line.find(';');
  return semicolon == std::string::npos ? line : line.substr(0, semicolon);
}

// Markers are ASCII, and ASCII bytes never occur inside a multi-byte UTF-8 character, so plain
// searches find only whole markers.
std::string CReadFileInfo::JudgeStr13(std::string line) {
  constexpr size_t npos = std::string::npos;
  for (;;) {
    if (line.empty())
      return line;
    if (m_inBlockComment) {
      const size_t close = line.find("*/");
      if (close == npos)
        return {};
      m_inBlockComment = false;
      if (close + 2 == line.size())
        return {};
      line.erase(0, close + 2);
      continue;
    }
    size_t lineComment = line.find("//");
    if (lineComment == 0)
      return {};
    if (m_mode == 3) {
      const size_t semicolon = line.find(';');
      if (semicolon != npos && (lineComment == npos || semicolon < lineComment))
        lineComment = semicolon;
    }
    const size_t open = line.find("/*");
    const size_t close = line.find("*/");
    bool unmatched = false;
    if (lineComment == npos && open == npos) {
      if (close == npos)
        return line;
      unmatched = true;
    } else if (lineComment != npos && (open == npos || lineComment < open)) {
      if (close == npos || lineComment < close)
        return line.substr(0, lineComment);
      unmatched = true;
    } else if (close == npos) {
      m_inBlockComment = true;
      return line.substr(0, open);
    } else if (close >= open + 2) {
      line = line.substr(0, open) + line.substr(close + 2);
      continue;
    } else if (close == open + 1) {
      // "/*/": the last slash closes nothing; drop it so that the line reads as an opening "/*".
      line.erase(close + 1, 1);
      continue;
    } else {
      unmatched = true;
    }
    if (unmatched) {
      m_errors.push_back(
          StrFormat("文件\"%s\"第 %d 行格式有误，没有匹配的 */ !", m_fileName, m_lineNo));
      return line;
    }
  }
}
