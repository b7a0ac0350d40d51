// Doe2ReportText.h - reading the text of a DOE-2 result file: its lines decoded from code page 936
// and numbers taken from fixed columns of a line.
//
// A field is (offset, width) in characters of the decoded line; a line that ends early gives a
// shorter or empty field, and a field reads like the C library's atof (no number: 0; a number that
// is not finite: 0).
#pragma once

#include <fstream>
#include <string>

// The lines of a report file, decoded, without their line ends.
class CReportLines {
public:
  // Opens the file; on failure writes "\n无法打开结果文件! error:" and the system's reason (at most
  // 1023 characters) to the command line.
  bool Open(const std::string& path);
  // The next line; false at the end of the file.
  bool Next(std::string& line);

private:
  std::ifstream m_in;
  std::string m_raw;
};

// The number in characters [offset, offset + width) of the line.
double ReportField(const std::string& line, size_t offset, size_t width);
// The text of characters [offset, offset + width) of the line (shorter or empty where it ends).
std::string ReportText(const std::string& line, size_t offset, size_t width);
// The text without leading and trailing blanks (spaces and tabs).
std::string TrimBlanks(const std::string& text);
