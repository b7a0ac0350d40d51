// ListCtrl2Excel.h - exports a report-view list control into a new workbook of the spreadsheet.
#pragma once

#include <string>

class CListCtrl;
class CListSource;

// Starts the program and writes the list into worksheet 1 of a new workbook: the headings in row 2
// from column 1 (blue, bold, row height 20 pt, each column 10 characters wide when its heading has
// fewer than 5 characters, else 15), item i and subitem j in row 3 + i, column 1 + j. A sheet name
// renames the sheet; a title goes into cell A1 (null: neither). The program is left visible. With
// the program missing, only its message is shown.
void ListCtrl2Excel(const CListSource& list, const char* sheetName, const char* title);
void ListCtrl2Excel(const CListCtrl& list, const char* sheetName, const char* title);
