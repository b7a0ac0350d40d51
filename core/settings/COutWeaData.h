// COutWeaData.h - the outdoor climate table of the applied standard: one row per city.
//
// The table is read from a text file (code page 936) named by the standard; the file lies under
// "SYS\STE\" (label mode) or "SYS\STD\", or in the standard's sub-folder there. A data line is
// "city name,city code,HDD18,CDD26[,mean heating-period temperature,air-leakage coefficient,heating
// days]"; comments are written as in C. Malformed lines are reported on the command line with their
// line number and skipped. An empty cell is a figure not given; a cell that is not one number is
// reported with its line, city and text and read as not given (the row's Is...Valid is false).
#pragma once

#include "foundation/DList.h"
#include "settings/COutWeaItm.h"

#include <string>

class COutWeaData : public DList<COutWeaItm> {
public:
  explicit COutWeaData(const char* fileName = nullptr);
  COutWeaData(const COutWeaData&) = delete;
  COutWeaData& operator=(const COutWeaData&) = delete;
  ~COutWeaData() override = default;

  // Empties the table; a non-null name is stored and, when not empty, its file is read. A null name
  // only empties the table.
  void Init(const char* fileName);
  // The first row (file order) of the city name or code; null when none. The table owns the rows.
  COutWeaItm* FindWeaDataByCityName(std::string_view name) const;
  COutWeaItm* FindWeaDataByCityCode(std::string_view code) const;
  const std::string& GetFileName() const { return m_sFileName; }

  // Interprets the lines of a file text (UTF-8) as the file reader does; for tests and tools.
  void ReadText(std::string_view text);

  // The table of the current standard, refilled whenever a drawing is activated.
  static COutWeaData gs_OutWea;

private:
  bool Get();
  void JudgeStr(std::string line, bool& inComment, int lineNo);
  void ReportFormatError(const char* message, int lineNo) const;

  std::string m_sFileName;
};

// The climate zone text of the project's city ("province-city") as the report and the review forms
// print it: the row of the applied standard's outdoor-climate table when the standard has one and it
// lists the city (its zone, or what it lacks to decide one), else the project's climate record's
// region text `recordRegion`.
std::string ProjectZoneText(const std::string& cityText, const std::string& recordRegion);
