// OutputGridToExcel.h - the weather table's spreadsheet button: the table, as folded on screen, into
// a workbook made from a template, through the library's grid writer (export/TGridToExcel.h) with
// "│" for the tree's vertical lines.
#pragma once

#include <string>

class CSGrid;

// Writes `grid` under `title` into a workbook from `templateName` and prints "完成" when everything
// was written. Nothing without a grid.
void OutputGridToExcel(const CSGrid* grid, const std::string& title, const std::string& templateName);
