// CWinPerformanceReport.h - section "WinPerformance" ("外窗热工"): the building's external windows
// gathered once by orientation (CWinScStat), then one sub-section per sub-item of the rule item in the
// order of the rule file: the window construction table, K by orientation, the whole-window table by
// orientation ("WinOverall"). The statuses of the sub-items merge into one row of the conclusion table.
//
// A window whose construction carries no K or no shading coefficient (the starter library leaves both
// to the product's test report) has K = 0 or SC = 0 in the statistics: every cell, mean and total that
// includes it reads "－", never a 0.00 that looks measured. Areas in m², K in W/(m²·K).
#pragma once

#include "report/CEnergyReport.h"

#include "rules/items/CWinScStat.h"

#include <string>

class CReportItem;
class CRItemCheck;
class CRptOpenList;
class CShadeRatioRowList;
class CWordTable;

class CWinPerformanceReport {
public:
  explicit CWinPerformanceReport(CEnergyReport* report) : m_pReport(report) {}
  CWinPerformanceReport(const CWinPerformanceReport&) = delete;
  CWinPerformanceReport& operator=(const CWinPerformanceReport&) = delete;
  virtual ~CWinPerformanceReport() = default;

  // The whole section at the end of the document, its sub-items as headings of `level`. Any
  // exception is reported on the command line and ends the section; the report goes on.
  void Write(CReportItem& item, CConclusionRowList& rows, int level);

  // The five precisions of the attribute keys "外窗SC", "外窗K", "窗墙比", "单个面积", "总面积" (the
  // first such attribute of the item or its sub-items); a missing key leaves its argument.
  void GetWindowPrecisions(const CReportItem& item, int& sc, int& k, int& ratio, int& single, int& total) const;
  // The window-to-wall ratio of each orientation list (m_dReserve, precision m_nPrec): the item's
  // "窗墙比-东向" ... attribute, else the building's figure of that key with precision 2; 0 without
  // windows.
  void ReadOrientWinRatios(const CReportItem& item);
  // Whether a mean table of `rows` rows is within the cap "平均遮阳系数表最大行数" /
  // "平均传热系数表最大行数" of section "节能报告" of "VESK.INI"; when not, the note is typed.
  bool CheckMeanScRows(int rows);
  bool CheckMeanKRows(int rows);
  // The calculation book's form: the note goes to the bookmark "东向平均遮阳系数表说明" (orientation 0),
  // "南向..." (1), "西向..." (2) or "北向..." (any other value); the template table stays as it is.
  bool CheckMeanScRowsAtBookmark(int rows, int orientation);
  // The note under a room or dwelling table by the listing mode and the maximum.
  void WriteListLimitNote(int mode, int maximum);

  // Sub-tables. Each returns its status and sets `conclusion` when it gives one.
  // The window constructions in one of three layouts by the standard; with a requirement each one
  // checked (CheckConstruction) and the trailer rows; the merged status.
  int WriteConstructionTable(CReportItem& item, std::string& conclusion);
  // One construction by the item's value table: its attributes as variables, "K" taking `k` and "D"
  // taking `sc` (no value when never entered).
  int CheckConstruction(CReportItem& item, double k, double sc, std::string& conclusion);
  int WriteOrientK(CReportItem& item, bool asR);
  int WriteWinOverall(CReportItem& item, std::string& conclusion);
  // Shading coefficients by orientation: detail tables (annual, summer-and-winter or summer-only
  // form) and the summary weighted by the orientation weights b.
  int WriteOrientSC(CReportItem& item, std::string& conclusion);
  // The check that the standard couples to the shading coefficients: the item's attributes as
  // variables holding the building's figures of their keys ("外墙K" and "外墙D" also set the K and D
  // precisions); the status, its conclusion text and the requirement text.
  int EvaluateWallCheck(CReportItem& item, std::string& conclusion, std::string& requirement);
  // ---- the calculation book's forms (template tables at bookmarks) ----
  // The section into the template: construction, shading and shading-coefficient tables and the
  // whole-window evaluations; the conclusion row and the name-map entry "外窗热工".
  void WriteToTemplate(CReportItem& item, CConclusionRowList& rows);
  // "外窗构造表": one row per construction the windows use; always 0.
  int FillConstructionTemplate(CReportItem& item);
  // "外遮阳构造表": one row per shaded window of the drawing's window groups; 0.
  int FillExtShadingTemplate(CReportItem& item);
  // The four orientation tables "平均遮阳系数表_<orientation>" and the overall table; the status of the
  // overall evaluation, the name-map entry "综合遮阳系数" kept at "不满足" once failed.
  int FillOrientScTemplates(CReportItem& item, std::string& conclusion);
  // The external shading devices of the windows by kind (slab, louvre, user-entered), each kind under
  // a heading of `level` with its picture and its table. No conclusion.
  void WriteShadingDevices(CReportItem& item, int level);
  // The shading ratio of the window groups of each orientation whose "遮阳率-<orientation>" the item
  // declares, numbered in the order south, north, east, west; the item's status.
  int WriteOrientShadeRatio(CReportItem& item, std::string& conclusion);
  // The external shading coefficient of each orientation's windows against its limit: the worst
  // window of a passing orientation, the failing windows of a failing one.
  int WriteWinOverallSCw(CReportItem& item, std::string& conclusion);
  // One row per tested window quantity; always sets `conclusion`.
  int WriteWinOverall2(CReportItem& item, std::string& conclusion);
  // The calculation book's whole-window check (no table): the status, and the name-map entry
  // "综合遮阳系数" unless that already reads "不满足". 0 and no conclusion without a requirement.
  int EvaluateWinOverall(CReportItem& item, std::string& conclusion);
  // Window figures per room ("SpcWinOverall", "SpcWinExtSCAllShade") or per dwelling
  // ("AptmtWinOverall") grouped by orientation: the rows the item lists, then the listing note; the
  // check as text when it lists none. Each returns the item's status and always sets `conclusion`.
  int WriteSpaceWinOverall(CReportItem& item, std::string& conclusion);
  int WriteSpaceWinExtSCAllShade(CReportItem& item, std::string& conclusion);
  int WriteApartmentWinOverall(CReportItem& item, std::string& conclusion);

  CWinScStat m_stat;
  int m_nStructShowFlags = 5; // bit 1: K, bit 2: R of a construction
  bool m_bBayWinItem = false;
  int m_nKPrec = 2;
  int m_nDPrec = 2;

private:
  void WriteSection(CReportItem& item, CConclusionRowList& rows, int level);
  void WriteKTable(const CRptOpenList& list, const CReportItem& item, bool asR);
  // kind 0 annual, 1 summer and winter, 2 summer only.
  void WriteScTable(const CRptOpenList& list, const CReportItem& item, int kind, bool shgc);
  void WriteShadeRatioTable(const CShadeRatioRowList& list, CReportItem& item, const CRItemCheck& check);
  void WriteParameterTable(CReportItem& item);
  int WriteScSummary(CReportItem& item, int kind, bool shgc, std::string& conclusion);
  // The room or dwelling table of one of the three forms (see the .cpp).
  int WriteRoomForm(CReportItem& item, int form, bool dwellings, std::string& conclusion);

  CEnergyReport* m_pReport; // not owned
};

// The row caps of the mean tables (module values, 100 at start; read back from "VESK.INI").
int& MeanScRowCap();
int& MeanKRowCap();

// Whether every row of the list has a K (> 0) / an own shading coefficient (> 0); false for an empty
// list (no figure).
bool ListHasK(const CRptOpenList& list);
bool ListHasSc(const CRptOpenList& list);
// The value with `decimals` decimals, or "－" when it is no figure (at most 1e-6: a K or a shading
// coefficient never entered).
void SetFigureOrDash(CWordTable& table, int row, int col, double value, int decimals);
