// SAntiHotRow.h - one row of the summer anti-heat tables of the Shenzhen book, and the table itself.
#pragma once

#include "city/SZVerdict.h"

#include <optional>
#include <string>
#include <vector>

class CEnergyReportSZ;
class CQxcsItem;
class TMatStruct;

struct SAntiHotRow {
  TMatStruct* construction = nullptr; // the library's; null when the library has none
  std::string label;                  // wall table: "东向外墙" ...
  std::optional<double> k;            // corrected K, W/(m²·K)
  std::optional<double> d;
  std::optional<double> absorptance;  // outer surface, corrected
  std::optional<double> outdoorMax;   // summer outdoor maximum of the city, °C
  std::optional<double> innerMax;     // maximum inner surface temperature, °C
  int orient = 0;                     // 0 east, 2 west, 4 roof
  SZVerdict pass = SZVerdict::kUnknown; // inner maximum at most outdoor maximum (3 decimals)
};

// The summer outdoor maximum of the city record; nothing when the record has neither a summer
// maximum nor a summer mean temperature.
std::optional<double> SummerOutdoorMaxSZ(CQxcsItem& city);
// The same for the project's city; when it has none, or when the city has no solar radiation data,
// one line naming the city and what it lacks goes to the command line.
std::optional<double> ProjectSummerOutdoorMaxSZ();

// The row of a construction (null: every value unknown) facing `orient`, with the city's outdoor
// maximum (nothing: the row's temperatures and verdict are unknown). Without solar radiation data
// of the project's city the inner maximum and the verdict are unknown.
SAntiHotRow MakeAntiHotRow(TMatStruct* construction, const std::string& label, int orient,
                           std::optional<double> outdoorMax);

// AND of the rows' verdicts; "无" without rows (nothing judged is no pass).
SZVerdict AntiHotRowsVerdict(const std::vector<SAntiHotRow>& rows);

// Writes the rows into the table at the bookmark `table` (template rows resized to rows + 1,
// selecting through column 1), the values from column `firstValue`, 3 decimals, "--" for a missing
// one; with `labels` column 1 holds the row's label. False when the table is missing.
bool WriteAntiHotRowsSZ(CEnergyReportSZ& report, const std::string& table, const std::vector<SAntiHotRow>& rows,
                        bool labels);
