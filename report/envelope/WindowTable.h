// WindowTable.h - the external-window table ("外窗表") that the window-to-wall ratio sections append
// after their own table: the building's windows grouped by orientation with label, size, storeys,
// count, single and total area; and its template form for the Guangdong calculation book.
//
// A large table slows the word processor down: it is written only when its row count is within the
// limit "外窗表最大行数" of section "节能报告" of "VESK.INI" (0 when the file or the key is missing, so
// by default a message takes its place). Areas in m².
#pragma once

#include <string>

class CEnergyReport;
class CReportItem;
class CWinScStat;
class CWordTable;

// The row limit of the window table from the installation's "VESK.INI"; 0 without one.
int GetWindowTableRowLimit();

// Whether a table of `rows` window rows may be written. When not, the message saying so is typed at
// the end of the document (CheckWindowTableRowLimit) or written into the bookmark "外窗表说明"
// (CheckWindowTableRowLimitAtBookmark).
bool CheckWindowTableRowLimit(CEnergyReport& report, int rows);
bool CheckWindowTableRowLimitAtBookmark(CEnergyReport& report, int rows);

// The window statistics of the report's building (storeys first to last), gathered with the
// standard's other flag 4096 off; the flag is back to its old state afterwards.
void GatherWindowTable(CEnergyReport& report, CWinScStat& stat);

// Fills the window rows from table row `firstRow`, orientation after orientation in `order` (four
// of "南向", "北向", "东向", "西向"); the first cell of a group reads the orientation and its total
// area and is merged down over the group when it has more than one row. Records the merges and
// applies them at the end. Returns the row after the last one written.
int FillWindowTable(CWordTable& table, const CWinScStat& stat, int firstRow, const char* const order[4]);

// The appended form: heading "外窗表" at `level` and the table at the end of the document; nothing
// at all for a building without windows. The bay-window side mode follows the standard's bay-window
// treatment while it runs and is back to its old value afterwards.
void WriteWindowTable(CEnergyReport& report, int level);

// The template form: fills the table at the bookmark "外窗表" (resized from its 5 rows); without
// windows its content is deleted and "外窗表说明" says "本工程无此项内容".
void WriteWindowTableToTemplate(CEnergyReport& report);

// Whether the item asks for the window table: its attribute "外窗表" rounded half away from zero is
// not 0; an item without the attribute does.
bool ItemWantsWindowTable(const CReportItem& item);
