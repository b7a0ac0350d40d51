// CRVisTransmitItem.h - the visible transmittance checks: "VisTransmit" judges the least visible
// transmittance of the windows of each facade against a limit per facade; "SpcVisTransmit" judges
// room by room and reports the rooms with the lowest transmittance.
#pragma once

#include "rules/framework/CReportItem.h"

#include "draftkernel/XStringList.h"
#include "foundation/DList.h"

#include <string>
#include <vector>

class SESpace;

class CRVisTransmitItem : public CReportItem {
  DECLARE_DYNAMIC(CRVisTransmitItem)

public:
  // Index of the per-facade fields.
  enum Facade : int { kEastIdx = 0, kWestIdx = 1, kSouthIdx = 2, kNorthIdx = 3, kFacadeCount = 4 };

  CRVisTransmitItem() = default;
  ~CRVisTransmitItem() override = default;

  // The base's evaluation (its result); "可见光透射比-<facade>" takes the value of
  // "限值-可见光透射比-<facade>" (when that has one) as its limit with the comparison "≥"; the facades'
  // window-to-wall ratios, and of every window facing each facade, the dormers' windows included,
  // the least transmittance with its window's label (which becomes the facade attribute's value), and
  // the labels of those without a transmittance of their own (the building reads 1.0 for them).
  bool EvaluateAttrib(SEBuilding& building) override;
  // The item's own row first, its conclusion what the facades conclude ("无" for a building without
  // windows), one row per facade (east, south, west, north), then the generic rows. A facade without
  // windows reads "无"; one with a window without transmittance reads "－" and, when judged,
  // "未知结论" naming those windows; one whose limit is declared without a value, or with a limit but
  // no transmittance value, likewise "未知结论".
  Vesk::CheckStatus DoValidate(CRItemCheckList& rows, SEBuilding* building) override;
  using CReportItem::Validate;

  // The limits copied at evaluation (see EvaluateAttrib).
  void CopyLimits();

  // Per facade (Facade index): window-to-wall ratio, least visible transmittance (1 without
  // windows), the label of the window that has it (empty without), the limit (0 without).
  double GetWinRatio(int facade) const { return m_dWinRatio[facade]; }
  double GetVisTransmit(int facade) const { return m_dVisTrans[facade]; }
  const std::string& GetWinLabel(int facade) const { return m_sLabel[facade]; }
  double GetLimit(int facade) const { return m_dLimit[facade]; }
  // Whether the facade has windows, and whether one of them has no transmittance of its own (their
  // labels then stand as the facade's window label).
  bool HasWindows(int facade) const { return m_bWindows[facade]; }
  bool LacksTransmit(int facade) const { return m_bLacking[facade]; }
  const std::vector<std::string>& GetLackingLabels(int facade) const { return m_lacking[facade]; }

private:
  double m_dWinRatio[kFacadeCount] = {0, 0, 0, 0};
  double m_dVisTrans[kFacadeCount] = {1, 1, 1, 1};
  std::string m_sLabel[kFacadeCount];
  double m_dLimit[kFacadeCount] = {0, 0, 0, 0};
  bool m_bWindows[kFacadeCount] = {false, false, false, false};
  bool m_bLacking[kFacadeCount] = {false, false, false, false};
  std::vector<std::string> m_lacking[kFacadeCount];
};

// One judged room of "SpcVisTransmit".
class CSpcVsTrnsmtItm {
public:
  bool IsVsTrnsmtOk() const { return m_status == Vesk::kCheckSatisfied; }

  std::string m_sCode;
  std::string m_sWinLabel;
  std::string m_sWinGrdRatio; // window-to-floor ratio text
  std::string m_sVisTrans;    // visible transmittance text
  std::string m_sLimit;       // limit text ("－" when the limit has no value)
  std::string m_sNote;        // why the room has no verdict: the figure that is no number, named
  SESpace* m_pSpace = nullptr; // borrowed from the building model
  Vesk::CheckStatus m_status = Vesk::kCheckSatisfied;
};

class LstSpcVsTrnmtItm : public DList<CSpcVsTrnsmtItm> {
public:
  LstSpcVsTrnmtItm() : DList<CSpcVsTrnsmtItm>(1) {}
  // Some room's status is not 1.
  bool HasFailItem() const;
};

class CRSpcVisTransmitItem : public CReportItem {
  DECLARE_DYNAMIC(CRSpcVisTransmitItem)

public:
  CRSpcVisTransmitItem() = default;
  ~CRSpcVisTransmitItem() override = default;

  // "LIST", "FilterIsExclude", "NUMBER" (integers) and "FILTER" (a text) besides the base's; false
  // for a value of another kind (the field kept).
  bool InitAttribsFromStatement() override;
  // The filter names from FILTER, then StatData; true. The base's evaluation is not run: the
  // attributes take their values room by room.
  bool EvaluateAttrib(SEBuilding& building) override;
  // The item's row, then ValidateByStorey; the item's row takes its status.
  Vesk::CheckStatus DoValidate(CRItemCheckList& rows, SEBuilding* building) override;
  using CReportItem::Validate;

  // Rebuilds the judged rooms, lowest transmittance first (a room without a transmittance figure
  // before them all); a room code is judged once. A room whose limit is 0 asks nothing and is left
  // out; one whose limit or transmittance is no number ("－", "nan") is judged "未知结论" naming it.
  void StatData(SEBuilding* building);
  // Reads the room's limit and transmittance texts whole: false when the limit asks nothing (the
  // room is left out); a text that is no finite number makes the room undetermined, m_sNote naming
  // the figure and its text.
  static bool ReadRoomFigures(CSpcVsTrnsmtItm& room);
  // At most NUMBER room rows; when no room fails only the lowest one, marked "(最不利房间)". The
  // combined status of the rows given.
  Vesk::CheckStatus ValidateByStorey(CRItemCheckList& rows) const;
  // Whether a room of that name is judged: the filter names (all rooms without any), inverted by
  // FilterIsExclude.
  bool Filter(const char* name) const;
  // 0 without rooms, 1 when none fails, else the smaller of NUMBER and the room count.
  int GetReportRowNum() const;

  const LstSpcVsTrnmtItm& GetRooms() const { return m_rooms; }
  int GetListMode() const { return m_iListMode; }
  int GetNumber() const { return m_iNumber; }
  int GetFilterIsExclude() const { return m_iFilterIsExclude; }
  const std::string& GetFilter() const { return m_sFilter; }

private:
  int m_iListMode = 2; // for the report
  std::string m_sFilter;
  XStringList m_filterNames;
  int m_iFilterIsExclude = 0;
  int m_iNumber = 10;
  LstSpcVsTrnmtItm m_rooms;
};
