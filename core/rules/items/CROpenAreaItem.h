// CROpenAreaItem.h - the openable-area check ("OpenArea", "OpenWallRatio", "OpGrdOpWinRatio"): room
// by room the openable area against the floor, window, opening, curtain-wall and envelope areas,
// judged by the item's value table; the failing rooms, every room or only the least favourable one
// are listed as the item's list mode says.
#pragma once

#include "rules/framework/CReportItem.h"

#include "draftkernel/XStringList.h"

#include <string>

class CROpenAreaItem : public CReportItem {
public:
  // Bits of the opening flags ("OPENWINFLAG").
  enum OpAreaFlag : int {
    kJudgeWithExtWall = 1, // a room without exterior openings is judged when it has an exterior wall
    kJudgeAlways = 2,      // a room without exterior openings is judged in any case
    kAxisArea = 4          // floor areas are the rooms' axis-line areas, not their usable areas
  };

  // "LIST" (integer), "FILTER" (text) and "OPENWINFLAG" (integer) besides the base's.
  bool InitAttribsFromStatement() override;
  // A summary row, then the room rows and the dwelling rows.
  Vesk::CheckStatus Validate(CRItemCheckList& rows, SEBuilding* building) override;
  using CReportItem::Validate;
  // The rooms with exterior openings (of any kind).
  virtual Vesk::CheckStatus ValidateByStorey(CRItemCheckList& rows, SEBuilding* building);
  // The rooms with exterior openings (`openings` true) or exterior windows (false).
  virtual Vesk::CheckStatus ValidateByStorey0(CRItemCheckList& rows, bool openings, SEBuilding* building);
  // The dwellings (air-conditioning systems) of the project.
  virtual Vesk::CheckStatus ValidateByAcSys(CRItemCheckList& rows, SEBuilding* building);

  // The item's own part of the evaluation: the filter text split into the filter list.
  void InitFilterLst();
  // Only InitFilterLst: the rooms are judged from the model at validation. True.
  bool EvaluateAttrib(SEBuilding& building) override;
  // Whether a room of that filter name is judged: the filter list matches it (an empty list matches
  // every name), negated in exclude mode.
  bool Filter(const char* name) const;
  // The first "FilterIsExclude" assignment holding an integer: true when it is not 0.
  bool FilterIsExcludeMode() const;
  void SetOpAreaFlag(OpAreaFlag flag, int on) { m_iOpenFlags = on ? (m_iOpenFlags | flag) : (m_iOpenFlags & ~flag); }
  bool HasOpAreaFlag(OpAreaFlag flag) const { return (m_iOpenFlags & flag) != 0; }

  int GetListMode() const { return m_iListMode; }
  const std::string& GetFilterText() const { return m_sFilter; }

protected:
  // The room pass both room items share. `withOpWall`: the openable-to-envelope ratio is among the
  // ratios; `codeBeforeFilter`: a room's code counts as handled before the filter is asked (else
  // only rooms the filter admits leave their code). `untypedUnknown`: a room without a type of its
  // own (no filter name, or by name the generic "房间", alone or numbered) cannot be told in or out
  // of a non-empty filter, whatever the project's default usage; such rooms are named (by code, else
  // by name) in one row that concludes nothing ("未知结论") instead of being passed over.
  Vesk::CheckStatus ValidateRooms(CRItemCheckList& rows, bool openings, SEBuilding* building, bool withOpWall,
                                  bool codeBeforeFilter, bool untypedUnknown = false);

  int m_iListMode = 2;
  std::string m_sFilter;
  XStringList m_filterList;
  int m_iOpenFlags = 0;
};

// The generic check of an item whose attributes compute openable ratios by orientation
// ("OriOpenAreaRatio"), plus one row per attribute with a display record.
class CROriOpenAreaRatioItem : public CReportItem {
public:
  Vesk::CheckStatus Validate(CRItemCheckList& rows, SEBuilding* building) override;
  using CReportItem::Validate;
};
