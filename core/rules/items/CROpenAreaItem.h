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
  Vesk::CheckStatus DoValidate(CRItemCheckList& rows, SEBuilding* building) override;
  using CReportItem::Validate;
  // The rooms with exterior openings (of any kind).
  virtual Vesk::CheckStatus ValidateByStorey(CRItemCheckList& rows, SEBuilding* building);
  // The rooms with exterior openings (`openings` true) or exterior windows (false).
  virtual Vesk::CheckStatus ValidateByStorey0(CRItemCheckList& rows, bool openings, SEBuilding* building);
  // The dwellings (air-conditioning systems) of the project; none when the item declares no
  // dwelling ratio ("户型开地比"): it asks nothing of the dwellings.
  virtual Vesk::CheckStatus ValidateByAcSys(CRItemCheckList& rows, SEBuilding* building);

  // The item's own part of the evaluation: the filter text split into the filter list.
  void InitFilterLst();
  // The filter list, then the base's evaluation: the item's figures and limits (the climate zone, a
  // limit that depends on it, a limit given as a fraction) are what the room rows are judged with
  // besides each room's ratios. The room ratios themselves are worked out room by room at
  // validation. The base's answer.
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

  // How the room pass takes a room (AdmitRoom).
  enum class RoomAdmission { kJudged, kLeftOut, kKindUnknown };
  // Whether the room is one the item judges. Plainly (`byRoomKind` false, or an empty filter): its
  // filter name is, with the room filter mode `filterMode` 0 (IfChkUseSpcUsage), its name
  // (SESpace::GetDesc; the generic "房间", alone, is no name), else its usage; the filter admits that
  // name (the project's default room usage standing in for none), or the room is left out.
  // By kind (`byRoomKind` and a non-empty filter: the window-to-floor check, whose filter names the
  // main rooms of a dwelling), whatever the filter mode: the room's type when it is set (its usage,
  // SESpace::GetUsage, unless that is empty, generic or only the working set's default space type
  // that the model fills in for a room without one), else its name (not a generic "房间1"), each
  // taken as the filter names it or by the kind of room it says (DwellingRoomKind: "主卧" a 卧室,
  // "客厅" an 起居室, "主卫" a 卫生间): judged when the filter admits that kind, left out when it does
  // not. A room with neither type nor name is taken as the project's default room usage says
  // (CCurEnvSetting::GetRoomUsing of the room's working set; `defaultUsage`, when given, receives it
  // then, and is emptied otherwise). A room that nothing tells of ("房间A1", "餐厅", or a default
  // usage that names no kind) is of unknown kind. In exclude mode the first of type and name that
  // the room has decides by the filter alone.
  RoomAdmission AdmitRoom(const SESpace& space, bool byRoomKind, int filterMode,
                          std::string* defaultUsage = nullptr) const;
  // What the row of a room taken as the project's default usage says: "按工程默认房间功能<usage>".
  static std::string DefaultUsageNote(const std::string& usage);

protected:
  // The room pass both room items share. `withOpWall`: the openable-to-envelope ratio is among the
  // ratios; `codeBeforeFilter`: a room's code counts as handled before the filter is asked (else
  // only rooms the filter admits leave their code); a room without a code of its own is its own room
  // (IsOwnRoomCode). `byRoomKind`: the rooms are admitted by kind (AdmitRoom); the rooms of unknown
  // kind are named (RoomTitle) in one row that concludes nothing ("未知结论") instead of being passed
  // over; a room taken as the project's default usage says so in its row's requirement. A room whose
  // ratios cannot be computed concludes nothing either ("－", "未知结论"), and its row is listed
  // whatever the list mode, as are the rows whose check could not be made. Each room is judged by
  // the value table over its ratios and then the item's own figures and limits (a ratio the room
  // does not give is no figure, whatever the item holds under its name); a failing ratio is written
  // with the decimals that tell it from the limit it is compared with.
  Vesk::CheckStatus ValidateRooms(CRItemCheckList& rows, bool openings, SEBuilding* building, bool withOpWall,
                                  bool codeBeforeFilter, bool byRoomKind = false);

  int m_iListMode = 2;
  std::string m_sFilter;
  XStringList m_filterList;
  int m_iOpenFlags = 0;
};

// The generic check of an item whose attributes compute openable ratios by orientation
// ("OriOpenAreaRatio"), plus one row per attribute with a display record.
class CROriOpenAreaRatioItem : public CReportItem {
public:
  Vesk::CheckStatus DoValidate(CRItemCheckList& rows, SEBuilding* building) override;
  using CReportItem::Validate;
};
