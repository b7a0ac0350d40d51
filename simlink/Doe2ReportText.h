// Doe2ReportText.h - reading the text of a DOE-2 result file: its lines decoded from code page 936
// and numbers taken from fixed columns of a line.
//
// A field is (offset, width) in characters of the decoded line; a line that ends early gives a
// shorter or empty field. A field holds a number when, blanks around it aside, it is one decimal
// number, finite, with fewer digits before the point than the field is wide (the report prints its
// figures in plain digits). Anything else - a blank field, the stars the report prints for a figure
// too wide for its column, text, "nan", "1e999", "1e+99" in a field of 14 - is no figure: never 0.
#pragma once

#include <fstream>
#include <optional>
#include <string>

// The lines of a report file, decoded, without their line ends.
class CReportLines {
public:
  // Opens the file; on failure writes "\n无法打开结果文件! error:" and the system's reason (at most
  // 1023 characters) to the command line.
  bool Open(const std::string& path);
  // The next line; false at the end of the file.
  bool Next(std::string& line);
  // The path opened and the number (from 1) of the line Next gave last; 0 before the first.
  const std::string& Path() const { return m_path; }
  int LineNumber() const { return m_lineNumber; }
  // Whether the last line Next gave was ended by a line feed (a file cut inside its last line is
  // not).
  bool LineEnded() const { return m_ended; }

private:
  std::ifstream m_in;
  std::string m_raw;
  std::string m_path;
  int m_lineNumber = 0;
  bool m_ended = false;
};

// The number in characters [offset, offset + width) of the line; none when the field holds no
// finite number.
std::optional<double> ReportNumber(const std::string& line, size_t offset, size_t width);
// The message for a field that holds no number: "<path>：第N行：“<field>”不是数字" (the field
// trimmed; "（空白）" for an empty one), or "…超出范围" for a finite number the field cannot hold.
std::string ReportFieldProblem(const CReportLines& in, const std::string& line, size_t offset, size_t width);
// The text of characters [offset, offset + width) of the line (shorter or empty where it ends).
std::string ReportText(const std::string& line, size_t offset, size_t width);
// The text without leading and trailing blanks (spaces and tabs).
std::string TrimBlanks(const std::string& text);
