// CRAntiHotItem.h - the summer heat-insulation check ("AntiHot"): for every construction of the
// chosen groups and every orientation in which the building uses it, the greatest inner surface
// temperature in summer against the summer maximum outdoor temperature of the project's city.
//
// One report line per construction and orientation (CAntiHotRptDat). Filter expressions of the
// rule file ("WALL_FILTER", "ROOF_FILTER", "OUTFLOOR_FILTER") over the construction's K, D and mass
// per area decide which constructions need the check at all (light ones, for example); the item's
// value table judges each line that does.
#pragma once

#include "rules/framework/CReportItem.h"

#include "foundation/XList.h"

#include <string>
#include <vector>

class CFilterItem;
class CRVarable;
class TMatStruct;

// One line of the report: a construction in one orientation.
class CAntiHotRptDat {
public:
  CAntiHotRptDat() = default;
  CAntiHotRptDat(const CAntiHotRptDat&) = default;
  CAntiHotRptDat& operator=(const CAntiHotRptDat&) = default;

  std::string m_sStructName;
  std::string m_sGroupAlias;   // the standard's display name of the construction's group
  std::string m_sOrient = "－"; // "东", "南", "西", "北", "上", "下" once an orientation is set
  double m_dK = 0.0;           // W/(m²·K)
  double m_dD = 0.0;           // as the construction stores it
  double m_dArea = 0.0;        // m², in this orientation
  double m_dMaxT = 0.0;        // greatest inner surface temperature in summer, °C
  double m_dMass = 0.0;        // kg/m²
  int m_iNeedCheck = 1;        // 1 when the group's filter passed (or there is none)
  int m_iFurther = 0;
  std::string m_sFurther;
};

class CRAntiHotItem : public CReportItem {
public:
  CRAntiHotItem();
  ~CRAntiHotItem() override;

  // "FILTER" (a text), "PROTRUDE" (a number) and the three filter expressions besides the base's;
  // false when the base's is, "FILTER" is no text or "PROTRUDE" does not evaluate to a number.
  bool InitAttribsFromStatement() override;
  // Collects the report lines with the Hainan coating left out of K; true when there is a line.
  bool EvaluateAttrib(SEBuilding& building) override;
  // REQ 0: no row, satisfied. Otherwise a header row and one row per line; the combined status.
  Vesk::CheckStatus DoValidate(CRItemCheckList& rows, SEBuilding* building) override;
  using CReportItem::Validate;

  const std::string& GetFilterText() const { return m_sFilter; }
  double GetProtrude() const { return m_dProtrude; }
  double GetSummerMaxT() const { return m_dSummerMaxT; }
  const XList<CFilterItem>& GetFilterItems() const { return m_filters; }
  const XList<CAntiHotRptDat>& GetRptDats() const { return m_lines; }

  // Rebuilds the filter items from a text such as "外墙（东，西），屋顶": terms separated by "," or
  // "，", a bracketed list of orientations kept with its group key. An opening bracket that never
  // closes takes the rest of the text into its term.
  void InitFilterLst(const char* text);
  // Writes the text of orientation `o` (0 east ... 5 down) into `text`; other numbers leave it as
  // it is. Returns `o`.
  static int Int2OrientStr(int o, std::string& text);

protected:
  // The summer maximum outdoor temperature of the current project's city (°C); NaN without
  // project settings.
  double SummerMaxT() const;
  // Adds the lines of a construction in the orientations given, each orientation once.
  void StatStruct(SEBuilding& building, TMatStruct& st, const std::vector<int>& orients, int needCheck);

private:
  // The filter expression for a group key ("外墙...", "屋顶...", "挑空楼板..."), or null.
  const CRVarable* GroupFilter(const std::string& groupKey) const;
  // 1 when the construction needs the check by its group's filter, else 0.
  int NeedCheck(const std::string& groupKey, TMatStruct& st) const;

  std::string m_sFilter;
  double m_dProtrude = 0.0; // m
  const CRVarable* m_pWallFilter = nullptr;
  const CRVarable* m_pRoofFilter = nullptr;
  const CRVarable* m_pOutFloorFilter = nullptr;
  XList<CFilterItem> m_filters;
  XList<CAntiHotRptDat> m_lines;
  double m_dSummerMaxT = 0.0; // °C
};
