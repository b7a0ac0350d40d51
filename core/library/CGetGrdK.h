// CGetGrdK.h - the ground-floor K tables of the applied standard and their look-ups.
//
// Some standards give the heat-transfer coefficient of ground floors by tables (JGJ 26-2010
// Appendix C): for a thermal resistance R of the insulation layer (m²·K/W) the K value
// (W/(m²·K)) is read from a table whose columns are either the mean outdoor temperature of the
// heating period (°C) or a climate sub-zone. The standard names its ground data file, a text file
// (code page 936, comments as in C) of "[全局设置]" with "模式=", "列名=" and "分区名=", then one
// section per table ("[地面构造1-周边地面]" ...) with rows "R,K1,K2,..." from the largest R down.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

// One cell: the column value T (°C, 0 for a zone column) and K (W/(m²·K)).
class CGrdTK {
public:
  CGrdTK(double t, double k) : m_T(t), m_K(k) {}
  double GetT() const { return m_T; }
  double GetK() const { return m_K; }

private:
  double m_T;
  double m_K;
};

// One row: the cells in column order and the insulation resistance R (m²·K/W).
class CGrdRToK {
public:
  explicit CGrdRToK(double r) : m_R(r) {}
  double GetR() const { return m_R; }
  std::vector<CGrdTK>& Cells() { return m_cells; }
  const std::vector<CGrdTK>& Cells() const { return m_cells; }
  // The cell whose T is nearest (ties go to the higher T); null without cells.
  const CGrdTK* FindItem(double t) const;
  std::string MakeString() const;

private:
  std::vector<CGrdTK> m_cells;
  double m_R;
};

// One table: rows in file order (descending R), the ground kind (0 perimeter "周边地面",
// 1 non-perimeter "非周边地面") and the construction (0 "地面构造1", 1 "地面构造2").
class CGrdTab {
public:
  CGrdTab(int grdMode, int structMode) : m_grdMode(grdMode), m_structMode(structMode) {}
  int GetGrdMode() const { return m_grdMode; }
  int GetStructMode() const { return m_structMode; }
  std::vector<CGrdRToK>& Rows() { return m_rows; }
  const std::vector<CGrdRToK>& Rows() const { return m_rows; }

  // The row whose R is nearest (ties at the midpoint go to the larger R); null without rows.
  const CGrdRToK* FindItem(double r) const;
  // The row values (column values of the first row) bracketing R (T); outside the table both are
  // the nearest end.
  void GetR1R2(double r, double& r1, double& r2) const;
  void GetT1T2(double t, double& t1, double& t2) const;
  // K of the nearest cell; K of the nearest row in a column (0-based), 0 when there is none.
  double GetK_ChkTab(double r, double t) const;
  double GetK_ChkTabCol(double r, int column) const;
  // Bilinear interpolation over R and T; linear over R in a column. R is rounded to 0.01 first.
  double GetK_InsertVal(double r, double t) const;
  double GetK_InsertValCol(double r, int column) const;
  std::string MakeString() const;

private:
  std::vector<CGrdRToK> m_rows;
  int m_grdMode;
  int m_structMode;
};

class CGetGrdK {
public:
  CGetGrdK() = default;

  // Loads the tables from the standard's ground data file unless tables are loaded; false when the
  // file is missing or unreadable (the tables stay empty).
  bool Get();
  // Loads the tables from a file at a path (tests and tools); replaces what was loaded. A row whose
  // R or K is no number is reported with its line and skipped; a mode other than 0 or 1, or (in
  // mode 0) a column name that is no temperature, is reported with its line and refuses the file:
  // false, no tables.
  bool LoadFile(const std::string& path);
  // K (W/(m²·K)) for the insulation resistance R of the project: reloads the file, then takes the
  // project's heating-period temperature or severe-cold sub-zone. 0 (no figure, never a K) when
  // there is no table or the project has no heating-period temperature; an R or a temperature
  // outside the table's rows or columns takes the nearest row or column. Each of these cases says
  // so on the command line, once for the same text.
  double GrdK(double r, int grdMode, int structMode);
  // K for a temperature column value (°C) or a sub-zone (1-based); 0 when there is no such table.
  double GrdK(double r, double t, int grdMode, int structMode);
  double GrdKZone(double r, int zone, int grdMode, int structMode);

  int GetMode() const { return m_mode; }
  const std::vector<std::string>& GetColNames() const { return m_colNames; }
  const std::vector<std::string>& GetZoneNames() const { return m_zoneNames; }
  const std::vector<CGrdTab>& GetTables() const { return m_tables; }
  // Name of sub-zone n (1-based); "未知分区" outside the zone names.
  std::string GetGrdZoneName(int n) const;
  // The column index of a sub-zone: its name among the column names, else 0.
  int ZoneColumn(int zone) const;
  const CGrdTab* FindItem(int grdMode, int structMode) const;
  // The section name of a table: "地面构造1-周边地面" ... "地面构造2-非周边地面".
  static const char* TableName(int grdMode, int structMode);
  void Empty();
  std::string MakeString() const;

  static CGetGrdK gs_GrdK;

private:
  void FillDftRgnName();
  bool ParseLines(const std::vector<std::string>& lines, const std::string& fileName);
  void Sort();
  double ValueMethod(const CGrdTab& tab, double r, double t) const;
  // Writes a look-up's notice on the command line unless the same text was written before.
  void Notice(const std::string& text);
  // Notices of an R and a temperature outside the table's rows and columns.
  void NoticeOutside(const CGrdTab& tab, double r, std::optional<double> t);

  std::vector<CGrdTab> m_tables;
  int m_mode = 0; // 0: columns are heating-period mean temperatures; 1: climate sub-zones
  std::vector<std::string> m_colNames;
  std::vector<std::string> m_zoneNames;
  std::string m_fileName;            // the loaded file's name, for the notices
  std::set<std::string> m_noticed;   // notices already written (kept over reloads)
};

// The mean outdoor temperature of the heating period of the project city (°C), from the project's
// climate record, overlaid by the outdoor climate table when the standard's ground-K method is 1;
// empty when neither has one. Computed afresh at every call.
std::optional<double> GetHeatingPeriodAvgTempl();
// The project city's severe-cold sub-zone 1, 2 or 3 from its HDD18.
int GetSevereColdSubZone();
