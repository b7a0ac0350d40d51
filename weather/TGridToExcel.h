// TGridToExcel.h - the weather table, as folded on screen, copied into a new workbook made from a
// template: the title merged above, the column titles in the header row, the rows with tree glyphs
// before their labels in the first column, and thin borders round the table.
//
// Glyphs of the first column: "○" an unfolded row with children, "⊙" a folded one (its children
// are not written), " " a row without children; before them, per ancestor below the top level, "│"
// when that ancestor has further siblings and two spaces when not, then "├" for a middle child and
// "└" for a last child.
#pragma once

#include "weather/TOutput2Xls.h"

#include <string>
#include <vector>

class CSGrid;
class CSGridTreeRow;

class TGridToExcel : public TOutput2Xls {
public:
  // The template "sys/template/" + `templateName` under the installation root.
  explicit TGridToExcel(const std::string& templateName);

  std::string m_title;
  int m_firstRow = 3; // the header goes to row m_firstRow + 1
  int m_firstCol = 0; // the table starts in column m_firstCol + 1

  const std::string& TemplatePath() const { return m_templatePath; }
  // Starts the spreadsheet application: "请先安装OFFICE!" when there is none; its default file path
  // becomes the current drawing's folder. False when it did not start.
  bool StartApp();
  // Adds the workbook from the template and writes `grid` into its first sheet with manual
  // calculation, set back to automatic afterwards. "未找到模板文件:%s!" without the template;
  // "出现了意外错误!" when writing fails (what was written stays). True when all was written.
  bool WriteWorkbook(const CSGrid& grid);

private:
  void WriteTable(const CSGrid& grid);
  void WriteRow(const CSGridTreeRow& row, bool topLevel);

  std::string m_templatePath;
  int m_columns = 0;
  int m_row = 0;                     // the spreadsheet row written next
  std::vector<int> m_lastChild;      // per level: 1 when the row of that level is a last child
};

// The spreadsheet button of the weather table: writes `grid` under `title` into a workbook from
// `templateName` and prints "完成" when everything was written. Nothing without a grid.
void OutputGridToExcel(const CSGrid* grid, const std::string& title, const std::string& templateName);
