// DbfColumn.cpp - reading and writing a named column of the current row of a dBase table.
#include "DbfColumn.h"

#include "draftkernel/XDbfTable.h"
#include "draftkernel/XFieldContent.h"

std::string DbfText(XDbfTable& table, std::string_view column) {
  XFieldContent* f = table.GetFieldContent(column);
  return f && !table.IsEOF() ? f->GetText() : std::string();
}

int DbfInt(XDbfTable& table, std::string_view column) {
  XFieldContent* f = table.GetFieldContent(column);
  return f && !table.IsEOF() ? f->GetInt() : 0;
}

double DbfDouble(XDbfTable& table, std::string_view column) {
  XFieldContent* f = table.GetFieldContent(column);
  return f && !table.IsEOF() ? f->GetDouble() : 0.0;
}

bool DbfSetText(XDbfTable& table, std::string_view column, std::string_view value) {
  XFieldContent* f = table.GetFieldContent(column);
  return f && f->SetText(value);
}

bool DbfSetInt(XDbfTable& table, std::string_view column, int value) {
  XFieldContent* f = table.GetFieldContent(column);
  return f && f->SetInt(value);
}

bool DbfSetDouble(XDbfTable& table, std::string_view column, double value) {
  XFieldContent* f = table.GetFieldContent(column);
  return f && f->SetDouble(value);
}
