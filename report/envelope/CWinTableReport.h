// CWinTableReport.h - the openable-area sections ("OpenArea", "OpenWallRatio", "WinGrdRatio",
// "OpGrdOpWinRatio"): room by room the openings and their ratios, each room judged by the item's
// value table, written as a room table (or the text form), a small check table and a conclusion row.
#pragma once

#include "envelope/COpenAreaRoom.h"
#include "report/CEnergyReport.h"

#include <string>
#include <vector>

class CReportItem;
class CROpenAreaItem;
class CSGrid;
class CWordTable;
class SEBuilding;

class CWinTableReport {
public:
  explicit CWinTableReport(CEnergyReport* report) : m_report(report), m_pBuilding(report ? report->m_pBuilding : nullptr) {}
  // For the check dialog's grid only: no document.
  explicit CWinTableReport(SEBuilding* building) : m_report(nullptr), m_pBuilding(building) {}
  virtual ~CWinTableReport() = default;

  // The room table, check table and list note (text form with LIST 0); with a requirement the
  // conclusion row. Undetermined rooms make the item undetermined unless a room fails.
  void Write(CReportItem& item, CConclusionRowList& rows);

  // Header texts and widths (points); the column count.
  virtual int AddColumns(std::vector<std::string>& header, std::vector<double>& widths, const CReportItem& item);
  // The rooms of all storeys (openings of any kind, all walls). The overall pass flag.
  virtual bool Gather(CReportItem& item, std::string& text);
  // Rooms storey by storey: `openingMode` 1 any exterior opening, 0 exterior windows; `allWalls`
  // takes every exterior wall.
  virtual bool GatherByStorey(CReportItem& item, std::string& text, int openingMode, bool allWalls);
  virtual void WriteTable(CReportItem& item);

  // The dwellings of the air-conditioning systems the model gives.
  bool GatherBySystem(CReportItem& item, std::string& text);

  void MakeRoomVariables(const CReportItem& item);
  void MakeSystemVariables(const CReportItem& item);
  bool EvaluateRoom(COpenAreaRoom& room, const CReportItem& item);
  bool EvaluateSystem(COpenAreaSystem& system, const CReportItem& item);
  int CountRows() const;

  // The Guangdong calculation book: dwellings and rooms into the template table "外窗可开启面积表";
  // the conclusion row and the name-map entry "可开启面积" even without that table.
  void WriteToTemplate(CReportItem& item, CConclusionRowList& rows);
  void WriteTemplateTable(const CReportItem& item, const std::string& text, bool passed);

  // The check dialog's grid: grouping 0 storey rows ("%d层") over room rows over opening rows, with
  // the ratios and results on the room rows; grouping 1 system rows (name, dwelling ratio, result)
  // over room and opening rows.
  void FillGrid(CReportItem& item, CSGrid& grid, int grouping);

  // Whether a table of `rows` rows is within the settings' limit; else the message at the cursor.
  bool CheckRowLimit(int rows);
  // The same with the message in the bookmark "外窗可开启面积表说明".
  bool CheckRowLimitAtBookmark(int rows);
  void WriteCheckTable(const CReportItem& item, const std::string& text, bool pass);
  void WriteListNote(const CReportItem& item);

  const std::vector<std::unique_ptr<COpenAreaStorey>>& Storeys() const { return m_storeys; }
  const std::vector<std::unique_ptr<COpenAreaSystem>>& Systems() const { return m_systems; }
  // True when a gathered room (or system) was undetermined (-2).
  bool HasUndetermined() const { return m_bUndetermined; }

  // The settings key of the row limit and its default.
  static constexpr const char* kRowLimitKey = "开启面积表最大行数";
  static constexpr int kDefaultRowLimit = 100;

protected:
  // A room's ratio `value` of the item's variable `name` ("wg", "og", ...) with `prec` decimals and,
  // beside the limit the item's check compares it with, the decimals that tell a failing one from it
  // (LimitFigureText); "－" for a ratio that cannot be formed (negative).
  static void SetRatio(CWordTable& table, int row, int col, const CReportItem& item, const char* name, double value,
                       int prec);
  // The storey column and, for each room, `room` on its first row and `opening` on every row; the
  // room columns `merged` are merged down over the room's rows.
  template <class RoomCells, class OpeningCells>
  void FillRows(CWordTable& table, RoomCells room, OpeningCells opening, const std::vector<int>& merged);
  void FinishTable(CWordTable& table, const CReportItem& item);

  CEnergyReport* m_report;  // not owned; null for the dialog
  SEBuilding* m_pBuilding; // not owned
  std::vector<std::unique_ptr<COpenAreaStorey>> m_storeys;
  std::vector<std::unique_ptr<COpenAreaSystem>> m_systems;
  // One variable of the check: a room ratio (or the dwelling ratio) or a building attribute.
  enum VarKind { kOg, kOw, kOh, kOc, kWg, kOpWall, kDog, kBuilding };
  struct SVariable {
    std::string m_sName;
    int m_kind = kBuilding;
    double m_dValue = 0.0; // building attributes
    int m_nPrec = 2;
  };
  // Declared attributes as variables (`system`: the dwelling ratio instead of the room ratios).
  void MakeVariables(const CReportItem& item, bool system);
  // The row limit of the settings file; "" when within it, else the message.
  static std::string RowLimitMessage(int rows);
  std::vector<SVariable> m_vars;
  // Display precisions; oh 0: oh not declared.
  int m_precOg = 2, m_precOw = 2, m_precOh = 0, m_precOc = 2, m_precWg = 2, m_precOpWall = 2, m_precDog = 2;
  int m_precArea = 2;
  bool m_bUndetermined = false;
};

// "OpenWallRatio": openable facade ratio.
class COpenWallRatioReport : public CWinTableReport {
public:
  using CWinTableReport::CWinTableReport;
  int AddColumns(std::vector<std::string>& header, std::vector<double>& widths, const CReportItem& item) override;
  void WriteTable(CReportItem& item) override;
};

// "WinGrdRatio": window-to-floor ratio (exterior windows, filtered walls).
class CWinGrdRatioReport : public CWinTableReport {
public:
  using CWinTableReport::CWinTableReport;
  int AddColumns(std::vector<std::string>& header, std::vector<double>& widths, const CReportItem& item) override;
  bool Gather(CReportItem& item, std::string& text) override;
  void WriteTable(CReportItem& item) override;
};

// "OpGrdOpWinRatio": ventilation opening ratios.
class COpGrdOpWinRatioReport : public CWinTableReport {
public:
  using CWinTableReport::CWinTableReport;
  int AddColumns(std::vector<std::string>& header, std::vector<double>& widths, const CReportItem& item) override;
  void WriteTable(CReportItem& item) override;
};
