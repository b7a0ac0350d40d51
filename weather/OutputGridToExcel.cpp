// OutputGridToExcel.cpp - the weather table into a workbook from its template.
#include "weather/OutputGridToExcel.h"

#include "export/TGridToExcel.h"

void OutputGridToExcel(const CSGrid* grid, const std::string& title, const std::string& templateName) {
  if (!grid)
    return;
  TGridToExcel writer(templateName);
  writer.m_sLine = "│";
  writer.SetTitle(title, 3, 0);
  writer.Export(*grid);
}
