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

// Reads `path` (code page 936) line by line: blanks around a line are trimmed; empty lines and lines
// starting with ";" or "//" are skipped; a line starting with "/*" opens a block comment that a line
// ending with "*/" closes. Any other line is data: "，" counts as ",", the line is split at "," with
// empty fields dropped. The first two data lines need `headerFields` fields (the second, integers),
// later ones `rowFields`; a line with another count is skipped with the warning
// " 警告：文件 "NAME" 第 N 行有错误，忽略该行！" on the command line (N counts physical lines from 1,
// NAME is `displayName`). False when the file cannot be read (the table is then empty).
bool ReadTextTable(const std::string& path, const std::string& displayName, int headerFields, int rowFields,
                   TextTable& table);
