// CSubOriSpcWinOverallItem.h - the room window check of one orientation ("SubOriSpcWinOverall"): the
// K or SC (summer and winter SC, SCg of the glass) of each room's exterior windows facing the
// orientation its Chinese name gives, plain or bay windows, and where the rule file asks, whether
// the windows have the required external shading. Each room gets a record with its status, judged
// by the item's value table; the item's status combines them. Normally nested, one per orientation,
// in a room window group item, which hands the records to the report.
#pragma once

#include "rules/items/CSpaceWinRatioDat.h"
#include "rules/items/CSubOriWinItemBase.h"

#include <string>

// The shading remark of a room whose shading switch has no whole value: whether it has external
// shading is not known ("－", never "无"); its row states the switch and its text beside the
// requirement.
inline constexpr const char* kShadingUnknown = "－（有无外遮阳未知）";

class CSubOriSpcWinOverallItem : public CSubOriWinItemBase {
  DECLARE_DYNAMIC(CSubOriSpcWinOverallItem)

public:
  CSubOriSpcWinOverallItem();
  ~CSubOriSpcWinOverallItem() override = default;

  // The base's evaluation, the orientation from the Chinese name, then one record per room (records
  // of an earlier evaluation are dropped first). False when the base's is, or when the name holds
  // none of 东, 西, 南, 北 (no records then).
  bool EvaluateAttrib(SEBuilding& building) override;
  // Validate(rows, 0).
  Vesk::CheckStatus DoValidate(CRItemCheckList& rows, SEBuilding* building) override;
  using CReportItem::Validate;
  // The orientation row and room rows: `number` below -1 the orientation row alone, -1 every room,
  // 0 the failing rooms, positive that many first rooms when all comply (the failing ones when one
  // fails). 0 and no row without records.
  virtual Vesk::CheckStatus Validate(CRItemCheckList& rows, int number) const;
  // The same on a non-const item, so that a literal 0 picks this form rather than the building one.
  Vesk::CheckStatus Validate(CRItemCheckList& rows, int number) {
    return static_cast<const CSubOriSpcWinOverallItem&>(*this).Validate(rows, number);
  }
  // The item's English key is "SubOriSpcWinExtSCAllShade" (any case).
  virtual bool IsSubOriSpcWinExtSCAllShade() const;

  // The records' statuses combined (0 without records).
  Vesk::CheckStatus GetChkStatus() const;
  // Judges one room by the item's value table: the room's attributes, the usage filter, then the
  // table; a failure the trade-off may offset when the item allows that.
  Vesk::CheckStatus Validate_Space(SESpace& space);
  // Copies of the records the report lists (as Validate chooses them for `number`, at most
  // `maxNumber` when positive); `onlyFailing` tells whether only failing rooms were chosen.
  // GetChkStatus.
  Vesk::CheckStatus GetExpSpcDat(XList<CSpcWinKDat>& out, bool& onlyFailing, int number, int maxNumber) const;

  const std::string& GetLabel() const { return m_sLabel; }
  const std::string& GetLabel2() const { return m_sLabel2; }
  const XList<CSpcWinKDat>& GetSpaceRecords() const { return m_spaces; }

protected:
  // Steps every variant shares: the bay-window mode from the standard, the base's evaluation, the
  // orientation from the Chinese name, the records emptied, the second label emptied; with
  // `bayKey`, bay-window mode 2 when "开间凸窗K-" of the orientation is declared. False when the
  // evaluation failed or no orientation was found.
  bool BeginEvaluate(SEBuilding& building, bool bayKey);
  // The first of the sixteen shading keys that exists (items below included) and its shading mode
  // (1 to 6); null and 0 when none.
  const CRItemAttrib* FindShadingAttrib(int& mode) const;
  // The room's windows of the orientation into `mean` (summed), under that window calculation
  // mode; their applied construction ids into `structs`. False when the mean is empty.
  bool GatherWindows(SESpace& space, int calWinMode, std::vector<int>& structs) const;
  // A record of the room: its code and status (Validate_Space), or status 0 when results are not to
  // be given (the room is then judged only with `judgeAlways`).
  CSpcWinKDat* NewRecord(SESpace& space, bool judgeAlways);
  // The space row of a record with value and requirement texts.
  void AppendSpaceRow(CRItemCheckList& rows, const std::string& path, const CSpcWinKDat& rec, std::string value,
                      std::string require) const;
  // The row of one listed record; the base's: a "有" or "无" remark as itself when a shading key is
  // declared, else "<label>=<value>" against "<label>≤<limit> (窗墙比=<ratio>)" (with the second label).
  virtual void AppendRecordRow(CRItemCheckList& rows, const std::string& path, const CSpcWinKDat& rec) const;
  // That row: a "有" or "无" remark as itself when `remarks`, else the value against the limit with
  // `sign` between label and limit.
  void AppendValueRow(CRItemCheckList& rows, const std::string& path, const CSpcWinKDat& rec, bool remarks,
                      const char* sign) const;

  std::string m_sLabel = "K";
  std::string m_sLabel2;
  XList<CSpcWinKDat> m_spaces{1};
};
