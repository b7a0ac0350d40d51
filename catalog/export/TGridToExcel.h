// TGridToExcel.h - a tree grid, as folded on screen, copied into a new workbook: the title merged
// above, the column names in the header row, the rows with tree glyphs before their names in the
// first column, and thin borders round the table. The library browsers export their grids with it,
// and so does the weather table (from a template of its own, with its own line glyph).
//
// Glyphs of the first column: m_sExpanded an unfolded row with children, m_sCollapsed a folded one
// (its children are not written), " " a row without children; before them, per ancestor below the
// top level, m_sLine when that ancestor has further siblings and m_sBlank when not, then m_sBranch
// for a row with further siblings below and m_sLastBranch for the last of its level.
#pragma once

#include "export/TOutput2Xls.h"

#include <string>
#include <vector>

class CSGrid;
class CSGridTreeRow;

class TGridToExcel : public TOutput2Xls {
public:
  // Without a template name the workbook is a plain new one; with one, it is made from the template
  // "sys/template/" + `templateName` under the installation root.
  explicit TGridToExcel(const std::string& templateName = {});

  std::string m_title;
  int m_firstRow = 3; // rows left above the table: the header goes to row m_firstRow + 1
  int m_firstCol = 0; // columns left of the table
  std::string m_sExpanded = "○";
  std::string m_sLine = "︱";
  std::string m_sBranch = "├";
  std::string m_sLastBranch = "└";
  std::string m_sBlank = "  ";
  std::string m_sCollapsed = "⊙";

  const std::string& TemplatePath() const { return m_templatePath; }
  void SetTitle(const std::string& title, int rowOffset, int colOffset);
  // Starts the spreadsheet application: "请先安装OFFICE!" when there is none; its default file path
  // becomes the current drawing's folder. False when it did not start.
  bool StartApp();
  // Adds the workbook and writes `grid` into its first sheet with manual calculation, set back to
  // automatic afterwards. "未找到模板文件:%s!" without the template; "出现了意外错误!" when writing
  // fails (what was written stays). True when all was written.
  bool WriteWorkbook(const CSGrid& grid);
  // Start and write; "完成" on the command line when both succeeded.
  bool Export(const CSGrid& grid);

  // Cell (row, col), both from 1; `asText` gives it the text number format first.
  void WriteCell(int row, int col, const std::string& text, bool asText = false);
  void MergeRange(int row1, int col1, int row2, int col2);
  // Continuous thin lines round every cell of the range.
  void DrawBorders(int row1, int col1, int row2, int col2);

private:
  void WriteTable(const CSGrid& grid);
  void WriteRow(const CSGridTreeRow& row, bool topLevel);
  office::SheetRange& Range(int row1, int col1, int row2, int col2);

  std::string m_templatePath;
  int m_columns = 0;
  int m_row = 0;                // the spreadsheet row written next
  std::vector<int> m_lastChild; // per level: 1 when the row of that level is a last child
};

// The library browsers' spreadsheet button: `grid` under `title` into a new workbook, "完成" when
// everything was written. Nothing without a grid.
void ExportGridToExcel(const CSGrid* grid, const std::string& title);
