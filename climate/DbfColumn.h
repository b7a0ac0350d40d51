// DbfColumn.h - reading and writing a named column of the current row of a dBase table.
//
// The climate tables address every column by name. A column the table does not have reads as empty
// text and 0 and refuses writes, so a table of an older layout still loads.
#pragma once

#include <string>
#include <string_view>

class XDbfTable;

std::string DbfText(XDbfTable& table, std::string_view column);
int DbfInt(XDbfTable& table, std::string_view column);
double DbfDouble(XDbfTable& table, std::string_view column);
bool DbfSetText(XDbfTable& table, std::string_view column, std::string_view value);
bool DbfSetInt(XDbfTable& table, std::string_view column, int value);
bool DbfSetDouble(XDbfTable& table, std::string_view column, double value);
