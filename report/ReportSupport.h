// ReportSupport.h - helpers the compliance report and its section writers share: check statuses and
// their words, note lines, TabContent cells, the conclusion and layer table headers and the standard's
// and project's switches that change a section's wording.
//
// Check statuses are the rule engine's (Vesk::CheckStatus): 1 satisfied, 0 not needed, -1 not
// satisfied without trade-off, -3 not satisfied with trade-off allowed, -2 undetermined. They merge
// as the rule engine folds them (CombineCheckStatus): a failure is never hidden by an undetermined
// check: -1 dominates, then -3, then -2, then 1, and 0 is neutral.
#pragma once

// The building display names of the energy calculation (GetDesignBuildTypeName2 ...).
#include "simulation/BuildTypeNames.h"

#include <string>
#include <vector>

class CReportItem;
class CWordTable;
class SEBuilding;

// The running status r merged with the next status n.
int MergeCheckStatus(int running, int next);
// True unless the status is -1 or -3 (an undetermined check is no failure).
bool IsPassStatus(int status);
// The status word; with requirement level 1 "满足" reads "适宜" ("不满足" reads "不适宜").
std::string GetCheckStatusText(int status, int requirement);
std::string GetCheckStatusTextEx(int status, int requirement, bool& pass);
// "不可" for -1, "可" for -3, empty otherwise.
std::string GetTradeOffText(int status);
// a <= b with both texts read as numbers, compared by their full values as the rule language compares
// (GB/T 8170-2008 4.3.1: "0.451" exceeds "0.45"; `decimals`, the precision the figures are shown
// with, decides nothing): 1 true, -1 false, -2 when either is no number.
int CompareLessEqual(const std::string& a, const std::string& b, int decimals);
// The text of a figure `value` that stands beside the limit the check of `item` compares its figure
// `name` with (the attribute's brief name, or its key): `decimals` decimals and, where the figure lies
// beyond that limit and reads as it at those decimals, the further decimals that tell it apart
// (ftoaAgainstLimit: a roof K of 0.302 beside K≤0.30 reads 0.302, a mean of 2.504 beside K≤2.50 reads
// 2.504), so that a table never shows a failing figure as its limit. A figure the check compares with
// no limit is written as ftoa writes it.
std::string LimitFigureText(const CReportItem& item, const std::string& name, double value, int decimals);
// The text of a figure `value` of the item's variable `name` that chose a band of the item's limit
// tables (a facade's window-to-wall ratio beside the K limit of its band): the further decimals that
// tell it from every bound of those bands (BandFigureText: 0.304 in the band "0.30 < R", never 0.30).
std::string BandKeyFigureText(const CReportItem& item, const std::string& name, double value, int decimals);
// The text of a facade's window-to-wall ratio `ratio` (orientation `orient`: "南向", "北向", "东向",
// "西向") in a table of `item`: the key of the item's bands (BandKeyFigureText of "窗墙比-<orient>") and,
// where the rule's ratio check `ratioItem` (its item "WinRatio"; null without one) holds the ratio to
// its limit "限值-窗墙比-<orient>", apart from that limit too, so that every window table prints the ratio
// as its own check does (0.304 beside that check's 0.30, also in a table whose item has no band).
std::string FacadeRatioText(const CReportItem& item, const CReportItem* ratioItem, const std::string& orient,
                            double ratio, int decimals);
// One note line with its prefix (index < 0: "※ "; 0 none; 1 to 10 by numbering style), ending in
// "\r\n". An index above 10 writes the text without prefix and says so on the command line.
std::string FormatNoteLine(int index, const std::string& text, int style);
// "row,column,text" with ASCII or full-width commas; false when a separator is missing.
bool ParseCellText(const std::string& text, int& row, int& column, std::string& rest);
// Each TabContent text of the item that parses goes into its cell of the table.
void FillTableFromTabContent(CWordTable& table, const CReportItem& item);
// A note item without text lines: its figures ("name=value" pieces of its table content), one per
// line, so its heading is not left bare.
std::vector<std::string> GetNoteFigureLines(const CReportItem& item);
// The conclusion table's columns (widths in points); the trade-off column only in the prescriptive
// report. Returns the column count.
int GetConclusionTableHeader(std::vector<double>& widths, std::vector<std::string>& header, bool performance);
// The layer table's five columns (widths in points) and two header rows. Returns 5.
int GetLayerTableHeader(std::vector<double>& widths, std::vector<std::string>& header,
                        std::vector<std::string>& header2);
// The applied standard has the other-ext flag 8 or 4 (the prescriptive and performance chapters are
// written together).
bool HasExtFlag4Or8();
// The current project is a public building.
bool IsProjectType2();
// Empty after trimming trailing blanks, or containing "无" or "不需要".
bool IsNoneText(const std::string& text);
// Answers a template key by wildcard ("设计建筑别名*", "参照建筑别名*", "软件中文名称*",
// "软件英文名称*", "节能率别名*"); false for any other key.
bool GetAliasKeyText(const std::string& key, std::string& text);
// The building has bay-window slabs among its external walls, roofs or floors over outdoor air.
bool HasBayWindowSlabs(const SEBuilding& building);
// Whether the output settings of the current drawing tick the item fully, in the list of the mode
// chosen there (always when the options are off).
bool IsItemOutputEnabled(const std::string& title);
// Whether the label report's items write the item `name` of the group `group` (the working set's
// choice; written when no working set is current).
bool IsDornRptItemExported(const char* group, const char* name);

// Moves the core progress meter to `position` and throws CStopException when the user has pressed
// the break key.
void CheckUserBreak(int position);
