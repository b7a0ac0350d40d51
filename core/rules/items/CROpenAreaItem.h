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

  // How the room pass takes a room (AdmitRoom).
  enum class RoomAdmission { kJudged, kLeftOut, kKindUnknown };
  // Whether the room is one the item judges. Its filter name is, with the room filter mode
  // `filterMode` 0 (IfChkUseSpcUsage), its room-type name (SESpace::GetDesc; the generic "房间", alone or numbered,
  // is no name), else its usage. Plainly: the filter admits the name (the project's default room
  // usage standing in for none), or the room is left out. With `byRoomKind` and a non-empty filter
  // (the window-to-floor check, whose filter names the main rooms of a dwelling), a room whose type
  // the filter does not admit is told by the kind of room its type, else its name, says
  // (DwellingRoomKind: "主卧" a 卧室, "客厅" an 起居室, "主卫" a 卫生间): judged when the filter admits
  // that kind, left out when it does not; a room whose type and name say no kind ("房间1",
  // "房间A1", no name) is of unknown kind, whatever the project's default usage. In exclude mode a
  // room with a type is judged or left out by the filter alone.
  RoomAdmission AdmitRoom(const SESpace& space, bool byRoomKind, int filterMode) const;

protected:
  // The room pass both room items share. `withOpWall`: the openable-to-envelope ratio is among the
  // ratios; `codeBeforeFilter`: a room's code counts as handled before the filter is asked (else
  // only rooms the filter admits leave their code); a room without a code of its own is its own room
  // (IsOwnRoomCode). `byRoomKind`: the rooms are admitted by kind (AdmitRoom); the rooms of unknown
  // kind are named (RoomTitle) in one row that concludes nothing ("未知结论") instead of being passed
  // over. A room whose ratios cannot be computed concludes nothing either ("－", "未知结论"), and its
  // row is listed whatever the list mode, as are the rows whose check could not be made.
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
  Vesk::CheckStatus Validate(CRItemCheckList& rows, SEBuilding* building) override;
  using CReportItem::Validate;
};
