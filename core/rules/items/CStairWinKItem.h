// CStairWinKItem.h - the staircase window check ("StairWinK"): every staircase space is judged by
// itself from the item's "开间" attributes (the attribute of brief "K" gives its value and limit) and
// the item's value table; the item's row carries the combination, one row per staircase follows,
// by default only while the report fills its check list.
#pragma once

#include "rules/framework/CReportItem.h"

#include "foundation/DList.h"

#include <string>

class SESpace;

// One staircase space of the last evaluation.
class CStairWinKData {
public:
  std::string m_sName;    // the space's code
  std::string m_sValue;   // K at the attribute's precision, W/(m²·K)
  std::string m_sRequire; // the K limit at the attribute's precision
  SESpace* m_pSpace = nullptr; // borrowed from the building model
  // A staircase with windows: its K text reads whole as at least 1e-5, or is no number ("－": windows
  // whose K is missing, never a staircase without windows); an empty text (no K computed) is none.
  bool HasWindowFigure() const;
  // 0 until judged: a staircase whose K could not be computed counts as nothing to check.
  Vesk::CheckStatus m_status = Vesk::kCheckNotNeeded;
};

class LstStairWinKData : public DList<CStairWinKData> {
public:
  LstStairWinKData() : DList<CStairWinKData>(1) {}
  // The statuses of all entries combined (0 for none).
  Vesk::CheckStatus Validate() const;
  // Entries whose value reads whole as at least 1e-5, or is no number ("－": a staircase with windows
  // whose K is missing); of those, the ones with
  // status 1; and every entry that failed (-1 or -3: an undetermined or unchecked one is no failure).
  int NoZeroCount() const;
  int NoZeroOkCount() const;
  int FailCount() const;
};

class CStairWinKItem : public CReportItem {
  DECLARE_DYNAMIC(CStairWinKItem)

public:
  // OTHERFLAG 4 unless the rule file assigns one: staircase rows only in the report's check list.
  CStairWinKItem();
  ~CStairWinKItem() override = default;

  // "LIST" and "NUMBER" (integers) besides the base's.
  bool InitAttribsFromStatement() override;
  // The base's evaluation, then StatData whatever it gave; the base's result.
  bool EvaluateAttrib(SEBuilding& building) override;
  // The header row with the combined status of the staircases, then the staircase rows as OTHERFLAG
  // and the report's check-list mode say. The building is not read.
  Vesk::CheckStatus DoValidate(CRItemCheckList& rows, SEBuilding* building) override;
  using CReportItem::Validate;

  // Rebuilds the staircase data over the storeys and spaces of the building.
  void StatData(SEBuilding* building);
  // The staircase rows; always 0, and nothing for a mode below -1.
  Vesk::CheckStatus Validate(CRItemCheckList& rows, int mode) const;

  const LstStairWinKData& GetStairData() const { return m_data; }
  int GetListMode() const { return m_iListMode; }
  int GetRowCount() const { return m_iRowCount; }

private:
  LstStairWinKData m_data;
  int m_iListMode = 1; // for the report writer
  int m_iRowCount = 1; // staircase rows given when all pass
};
