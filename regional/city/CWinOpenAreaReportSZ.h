// CWinOpenAreaReportSZ.h - the openable-area table of the Shenzhen book: storey by storey and room
// by room the external openings with their openable areas, each room's openable ratio and its
// verdict (at least the limit of the floor area; under the 2009 public standard the window and
// curtain-wall openable shares).
//
// The rule file's item "OpenArea" chooses the rooms. A table longer than the installation's row
// limit ("开启面积表最大行数" of section "节能报告" of "VESK.INI", default 100) is not written: a note
// stands in its place and the verdicts are still computed.
#pragma once

#include "city/SZVerdict.h"

#include <string>
#include <vector>

class CEnergyReportSZ;
class CWordTable;

// One external opening of a room.
struct SOpeningRow {
  int kind = 0; // 0 window, 1 door, 2 curtain wall; any other value neither
  std::string label;
  double area = 0.0;      // m²
  double openRatio = 0.0; // openable share of the area
  double width = 0.0, height = 0.0;
  double openLen = 0.0, openWidth = 0.0; // explicit openable size (m), 0 when not given
  double frame = 0.0;                    // frame factor of the explicit size

  bool HasExplicitSize() const { return openLen >= 0.00001 || openWidth >= 0.00001; }
  double First() const { return HasExplicitSize() ? openLen : openRatio * area; }
  double Second() const { return HasExplicitSize() ? openWidth : 1.0; }
  double Third() const { return HasExplicitSize() ? frame : 1.0; }
  double Product() const { return First() * Second() * Third(); }
  // "first×second*third", each with at most 3 decimals and no trailing zeros.
  std::string FormulaText() const;
};

// One room and its openings.
struct SRoomOpenArea {
  std::string code;
  std::string text2;
  double floorArea = 0.0; // m²
  std::vector<SOpeningRow> openings;
  double totalRatio = -2.0;   // openable area / floor area; -2 without floor area
  // Whether the room has a floor area to divide by; without one its share is no figure and its
  // verdict unknown, never the -2 marker compared with the limit.
  bool HasFloorArea() const;
  double winRatio = -2.0;     // of the window area; -2 without windows
  double curtainRatio = -2.0; // of the curtain-wall area; -2 without curtain walls

  // Σ open ratio × area over all openings (m²).
  double OpenArea() const;
  // Σ area of the openings of that kind (m²).
  double AreaOf(int kind) const;
  // The three ratios from the openings.
  void CalcRatios();
};

struct SRoomTypeGroup {
  std::string name; // the rooms' system label
  std::vector<SRoomOpenArea> rooms;
};

struct SStoreyOpenArea {
  int number = 0;
  std::vector<SRoomTypeGroup> groups;
};

class CWinOpenAreaReportSZ {
public:
  explicit CWinOpenAreaReportSZ(CEnergyReportSZ* report) : m_pReport(report) {}
  virtual ~CWinOpenAreaReportSZ() = default;
  CWinOpenAreaReportSZ(const CWinOpenAreaReportSZ&) = delete;
  CWinOpenAreaReportSZ& operator=(const CWinOpenAreaReportSZ&) = delete;

  // Collect, the table of the variant, the conclusion.
  void Run();
  // The storeys, room groups, rooms and openings of the building the filter lets through.
  void Collect();
  // Whether rooms of this usage are judged ("OpenArea" of the rule file; all rooms without it).
  bool PassesOpenAreaFilter(const std::string& usage) const;
  // Whether a table of `rows` rows may be written; when not, the note at "开启面积表超过最大行数".
  bool CheckRowLimit(int rows);
  void WriteTable();
  void WriteTablePublic2009();
  // ANDs the verdict into both overall verdicts; "外窗可开启面积比结论".
  void WriteConclusion();

  // The room's verdict in this report.
  SZVerdict RoomVerdict(const SRoomOpenArea& room) const;

  std::vector<SStoreyOpenArea> m_storeys;
  SZVerdict m_verdict = SZVerdict::kNone; // "无" while no room is judged

protected:
  CEnergyReportSZ* m_pReport; // not owned

private:
  // Finds the table and checks the row limit; false when nothing is to be written (the verdicts
  // are computed then when the table was too long).
  bool PrepareTable(CWordTable& table);
  void JudgeAll();
  int OpeningCount() const;
};
