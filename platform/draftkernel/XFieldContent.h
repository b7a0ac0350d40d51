// XFieldContent.h - one column of an open dBase table, read and written on the table's current row.
//
// Reading: the text of a character column loses its padding blanks at the end (the blanks it begins
// with are kept); numbers, dates and logicals lose the blanks on both sides. The integer and double
// conversions take the leading number of the text (0 for a blank field). Texts are UTF-8.
//
// Writing goes to the current row and marks the table changed. A text too long for a character
// column is cut at the column width, never inside a character, and the setter answers false; a
// number too wide for a numeric column, a text code page 936 cannot store, a write on a table opened
// read-only or with no current row is refused (false, nothing written).
#pragma once

#include "draftkernel/CodeBase.h"

#include <string>
#include <string_view>

class XDbfTable;

class XFieldContent {
public:
  XFieldContent(XDbfTable* table, int index, FieldInfo info)
      : m_table(table), m_index(index), m_info(std::move(info)) {}

  const FieldInfo& GetInfo() const { return m_info; }
  const std::string& GetName() const { return m_info.name; }

  std::string GetText() const;
  int GetInt() const;
  double GetDouble() const;
  // The text as a character pointer, valid until the next read of this column.
  operator const char*() const;

  bool SetText(std::string_view text);
  bool SetInt(int value);
  // Numeric columns take the value with their decimals; character columns the shortest "%g" text of
  // up to 15 digits that fits the width.
  bool SetDouble(double value);
  XFieldContent& operator=(const char* text);
  XFieldContent& operator=(std::string_view text);
  XFieldContent& operator=(int value);
  XFieldContent& operator=(double value);

private:
  bool Store(const std::string& bytes, bool rightAlign);

  XDbfTable* m_table;
  int m_index;
  FieldInfo m_info;
  mutable std::string m_cache;
};
