// CellAddress.cpp - A1 cell names and sheet references.
#include "office/CellAddress.h"

#include <algorithm>
#include <cctype>

namespace office {

std::string ColumnLetters(int column) {
  if (column < 1 || column > kMaxSheetColumns)
    return {};
  std::string s;
  while (column > 0) {
    const int r = (column - 1) % 26;
    s.insert(s.begin(), static_cast<char>('A' + r));
    column = (column - 1) / 26;
  }
  return s;
}

std::string CellName(int row, int column, bool absolute) {
  const std::string d = absolute ? "$" : "";
  return d + ColumnLetters(column) + d + std::to_string(row);
}

std::string AreaName(const CellArea& a, bool absolute) {
  std::string s = CellName(a.row1, a.col1, absolute);
  if (a.row1 != a.row2 || a.col1 != a.col2)
    s += ":" + CellName(a.row2, a.col2, absolute);
  return s;
}

bool ParseCellName(const std::string& text, int& row, int& column) {
  size_t i = 0;
  if (i < text.size() && text[i] == '$')
    ++i;
  long col = 0;
  size_t letters = 0;
  while (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i])) && letters < 4) {
    col = col * 26 + (std::toupper(static_cast<unsigned char>(text[i])) - 'A' + 1);
    ++i;
    ++letters;
  }
  if (letters == 0 || col > kMaxSheetColumns)
    return false;
  if (i < text.size() && text[i] == '$')
    ++i;
  long r = 0;
  size_t digits = 0;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && digits < 8) {
    r = r * 10 + (text[i] - '0');
    ++i;
    ++digits;
  }
  if (digits == 0 || i != text.size() || r < 1 || r > kMaxSheetRows)
    return false;
  row = static_cast<int>(r);
  column = static_cast<int>(col);
  return true;
}

bool ParseAreaName(const std::string& text, CellArea& area) {
  const size_t colon = text.find(':');
  int r1, c1, r2, c2;
  if (colon == std::string::npos) {
    if (!ParseCellName(text, r1, c1))
      return false;
    area = {r1, c1, r1, c1};
    return true;
  }
  if (!ParseCellName(text.substr(0, colon), r1, c1) || !ParseCellName(text.substr(colon + 1), r2, c2))
    return false;
  area = {std::min(r1, r2), std::min(c1, c2), std::max(r1, r2), std::max(c1, c2)};
  return true;
}

bool ParseSheetReference(const std::string& text, std::string& sheet, CellArea& area) {
  std::string s = text;
  if (!s.empty() && s[0] == '=')
    s.erase(0, 1);
  std::string name;
  size_t i = 0;
  if (!s.empty() && s[0] == '\'') {
    for (i = 1; i < s.size(); ++i) {
      if (s[i] == '\'') {
        if (i + 1 < s.size() && s[i + 1] == '\'') {
          name += '\'';
          ++i;
          continue;
        }
        break;
      }
      name += s[i];
    }
    if (i >= s.size() || i + 1 >= s.size() || s[i + 1] != '!')
      return false;
    i += 2;
  } else {
    const size_t bang = s.rfind('!');
    if (bang == std::string::npos)
      return false;
    name = s.substr(0, bang);
    i = bang + 1;
  }
  if (name.empty() || !ParseAreaName(s.substr(i), area))
    return false;
  sheet = name;
  return true;
}

std::string SheetReference(const std::string& sheet, const CellArea& area) {
  bool plain = !sheet.empty() && !std::isdigit(static_cast<unsigned char>(sheet[0]));
  for (unsigned char c : sheet)
    if (!(std::isalnum(c) || c == '_' || c >= 0x80))
      plain = false;
  std::string name = sheet;
  if (!plain) {
    std::string q = "'";
    for (char c : sheet) {
      q += c;
      if (c == '\'')
        q += '\'';
    }
    name = q + "'";
  }
  return name + "!" + AreaName(area, true);
}

} // namespace office
