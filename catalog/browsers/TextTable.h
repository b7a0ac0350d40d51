// TextTable.h - the line syntax of the installation's small reference tables (the material
// correction coefficients, the window reference tables): comments, block comments and
// comma-separated data lines, the first two of them the column titles and widths.
#pragma once

#include <string>
#include <vector>

struct TextTable {
  std::vector<std::string> titles;           // the first data line
  std::vector<int> widths;                   // the second data line
  std::vector<std::vector<std::string>> rows; // each later data line
  std::vector<int> rowLines;                 // the physical line (from 1) of each row
};

// One line that is neither blank nor a comment, trimmed, with its physical line number (from 1).
struct TextDataLine {
  int number = 0;
  std::string text;
};

// The comment rules of the tables: blanks around a line are trimmed; empty lines and lines starting
// with ";" or "//" are skipped (inside a block comment too, so that "// ... */" closes nothing); a
// line starting with "/*" opens a block comment and is skipped whole, even when it ends with "*/"
// itself; inside the block every line is skipped and the first one ending with "*/" closes it.
std::vector<TextDataLine> ScanTextDataLines(const std::vector<std::string>& lines);
// A data line's fields: "，" counts as ",", the line is split at "," and empty fields are dropped.
std::vector<std::string> SplitTextFields(const std::string& line);
// " 警告：文件 "NAME" 第 N 行有错误，忽略该行！" on the command line.
void WarnBadTextLine(const std::string& displayName, int lineNo);

// Reads `path` (code page 936) line by line with the comment rules above. Any other line is data: "，" counts as ",", the line is split at "," with
// empty fields dropped. The first two data lines need `headerFields` fields (the second, integers),
// later ones `rowFields`; a line with another count is skipped with the warning
// " 警告：文件 "NAME" 第 N 行有错误，忽略该行！" on the command line (N counts physical lines from 1,
// NAME is `displayName`). False when the file cannot be read (the table is then empty).
bool ReadTextTable(const std::string& path, const std::string& displayName, int headerFields, int rowFields,
                   TextTable& table);
