// WindowTable.cpp - the external-window table of the window-to-wall ratio sections.
#include "envelope/WindowTable.h"

#include "report/CEnergyReport.h"
#include "report/SectionConventions.h"
#include "writer/CWordTable.h"

#include "model/ModelModes.h"
#include "model/ModelSetupSettings.h"
#include "model/StdPredicates.h"
#include "rules/framework/CReportItem.h"
#include "rules/items/CWinScStat.h"
#include "settings/CVesStdSetting.h"

#include "base/PrivateProfile.h"
#include "base/StrFormat.h"

#include <cmath>

namespace {

constexpr int kNoGatherFlag = 4096; // the standard's other flag switched off while gathering
constexpr int kTemplateRows = 5;    // rows of the template's table
constexpr int kStoreyWidth = 15;    // storeys texts longer than this are broken at commas

const std::vector<double> kWidths = {58.015, 78.108, 69.335, 76.41, 58.581, 63.109, 63.109};
const std::vector<std::string> kHeader = {"朝向", "编号", "尺寸", "楼层", "数量", "单个面积\n（m2）", "合计面积\n（m2）"};

// These words are both the text of the orientation cell and the key that ListOf compares, so the
// spelling has to stay the same in both places. The order decides the order of the blocks in the
// table.
const char* const kAppendOrder[4] = {"南向", "北向", "东向", "西向"};
const char* const kTemplateOrder[4] = {"东向", "西向", "南向", "北向"};

std::string OverLimitText(int rows, int limit) {
  return StrFormat("  表格行数为%d，大于%d，如果输出将影响速度，所以略去。如要输出，请修改文件vesk.ini。", rows, limit);
}

// A text the statistics could not give (a window without label, an opening the drawing no longer
// holds) reads "－", as every cell without a value.
std::string OrDash(const std::string& text) { return text.empty() ? std::string("－") : text; }

// Whatever is not south, north or east gives the west list, so callers may pass only the four
// words above.
const CRptOpenList& ListOf(const CWinScStat& stat, const std::string& word) {
  if (word == "南向")
    return stat.m_southWins;
  if (word == "北向")
    return stat.m_northWins;
  if (word == "东向")
    return stat.m_eastWins;
  return stat.m_westWins;
}

} // namespace

// Without the ini file or the setting the limit is 0, which holds back a table with even one
// window row.
int GetWindowTableRowLimit() {
  const std::string ini = FindVeskIni();
  return ini.empty() ? 0 : ReadProfileSettingInt("节能报告", "外窗表最大行数", 0, ini);
}

bool CheckWindowTableRowLimit(CEnergyReport& report, int rows) {
  const int limit = GetWindowTableRowLimit();
  // The limit itself is still allowed: with 200 set, 200 rows pass and 201 do not.
  if (limit >= rows)
    return true;
  report.m_writer.GoToEnd();
  // A line of its own: the cursor goes back to the start of the document's last line, and a message
  // left on that line would be pushed on by everything written after it, to the end of the report.
  report.m_writer.TypeText(OverLimitText(rows, limit) + "\r\n");
  report.m_writer.GoToEnd();
  return false;
}

bool CheckWindowTableRowLimitAtBookmark(CEnergyReport& report, int rows) {
  const int limit = GetWindowTableRowLimit();
  if (limit >= rows)
    return true;
  // The note goes to its own bookmark instead of the document's end, and the table's bookmark is
  // not touched.
  report.m_writer.SetBookmarkText("外窗表说明", OverLimitText(rows, limit));
  return false;
}

// The flag belongs to the global standard setting, so it is switched off only while the statistics
// run and put back on both ways out, the exception included.
void GatherWindowTable(CEnergyReport& report, CWinScStat& stat) {
  CVesStdSetting& std = CVesStdSetting::g_stdSet;
  const bool flag = std.HasOtherFlag(kNoGatherFlag);
  std.SetOtherFlag(kNoGatherFlag, 0);
  try {
    stat.StatWinInfo(report.m_pBuilding, 1, -1);
  } catch (...) {
    std.SetOtherFlag(kNoGatherFlag, flag);
    throw;
  }
  std.SetOtherFlag(kNoGatherFlag, flag);
}

// Writes one block of rows per orientation that has windows and returns the row after the last
// one. Two south and three west windows from row 2 fill rows 2 to 3 and 4 to 6, and 7 is returned.
// The caller must have sized the table to the window count beforehand.
int FillWindowTable(CWordTable& table, const CWinScStat& stat, int firstRow, const char* const order[4]) {
  int row = firstRow;
  for (int i = 0; i < 4; ++i) {
    const CRptOpenList& list = ListOf(stat, order[i]);
    if (list.Length() == 0)
      continue;
    // Written in the block's first row only; the merge stretches it over the others. A block of
    // one row needs no merge.
    table.SetCellText(row, 1, StrFormat("%s\n%.2f", order[i], list.m_dTotalArea));
    if (list.Length() > 1)
      table.AddMergeCell(row, 1, row + list.Length() - 1, 1);
    for (int k = 0; k < list.Length(); ++k, ++row) {
      const CRptOpen& w = list[k];
      table.SetCellText(row, 2, OrDash(w.m_sLabel));
      table.SetCellText(row, 3, OrDash(w.m_sSizeDesc));
      // The length is counted in bytes, not characters. "1,2,3,4,5,6,7,8" has exactly 15 and stays
      // whole; with ",9" it has 17 and is broken.
      const std::string storeys = static_cast<int>(w.m_sStoreyDesc.size()) > kStoreyWidth
                                      ? DivideLongStr(w.m_sStoreyDesc, kStoreyWidth, ",")
                                      : w.m_sStoreyDesc;
      table.SetCellText(row, 4, OrDash(storeys));
      table.SetCellInt(row, 5, w.m_nCount);
      table.SetCellDouble(row, 6, w.m_dArea, 2);
      table.SetCellDouble(row, 7, w.TotalArea(), 2);
    }
  }
  table.ApplyMerges();
  return row;
}

void WriteWindowTable(CEnergyReport& report, int level) {
  const int bayMode = CVesStdSetting::g_stdSet.GetBayWinMode();
  // Modes 0, 6 and 12 set the side window mode to 1, the rest to 0. It has to be in place before
  // the statistics are gathered.
  CModelModeGuard<> sideMode(g_iBaySideWinMode, bayMode == 0 || bayMode == 6 || bayMode == 12 ? 1 : 0);
  CWinScStat stat;
  GatherWindowTable(report, stat);
  const int n = stat.TotalCount();
  if (n == 0)
    return;
  CWordWriter& writer = report.m_writer;
  writer.GoToEnd();
  writer.AppendHeading("外窗表", level);
  if (!CheckWindowTableRowLimit(report, n)) {
    // Over the limit the note is followed by the header with one blank row, so the section still
    // shows the form of the table.
    writer.AddTableWithHeader(2, 7, kWidths, kHeader, 1);
    writer.GoToEnd();
    return;
  }
  CWordTable table = writer.AddTableWithHeader(n + 1, 7, kWidths, kHeader, 1);
  FillWindowTable(table, stat, 2, kAppendOrder);
  writer.GoToEnd();
}

void WriteWindowTableToTemplate(CEnergyReport& report) {
  CWordTable table;
  // Looked up first, so that a template without this table is spared the statistics.
  if (!FindTemplateTable(report.m_writer, "外窗表", table))
    return;
  CWinScStat stat;
  GatherWindowTable(report, stat);
  const int n = stat.TotalCount();
  if (n == 0) {
    report.m_writer.DeleteBookmarkContent("外窗表");
    report.m_writer.SetBookmarkText("外窗表说明", "本工程无此项内容\r\n");
    return;
  }
  // Over the limit the template's table is left at its original size and unfilled.
  if (!CheckWindowTableRowLimitAtBookmark(report, n))
    return;
  table.ResizeRows(n + 1, kTemplateRows, 1);
  FillWindowTable(table, stat, 2, kTemplateOrder);
}

// The table is wanted unless the attribute says otherwise: a missing attribute, or one without a
// readable number, counts as yes. The attribute's own value goes first, then its external value.
// Rounding decides the rest: 0.4 refuses the table, 0.5 keeps it.
bool ItemWantsWindowTable(const CReportItem& item) {
  const CRItemAttrib* a = item.FindAttribByKey("外窗表");
  if (!a)
    return true;
  double value = a->m_dValue;
  if (!a->HasValue()) {
    const CROperand* v = a->GetExtVal();
    if (!v || !v->AsNumberic(value))
      return true;
  }
  return std::lround(value) != 0;
}
