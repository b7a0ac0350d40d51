// CSubOriSpcWinSCzItem.h - the room check of one orientation by the K of the exterior windows, or
// their SCz when the rule file declares no K ("SubOriSpcExtWinSCz"); the room rows show the value
// under "K" or "SCc" against the item's description.
#pragma once

#include "rules/items/CSubOriSpcWinOverallItem.h"

class CSubOriSpcWinSCzItem : public CSubOriSpcWinOverallItem {
  DECLARE_DYNAMIC(CSubOriSpcWinSCzItem)

public:
  CSubOriSpcWinSCzItem() = default;
  ~CSubOriSpcWinSCzItem() override = default;

  // The base's opening steps (no bay-window attribute looked for), then one record per room with
  // exterior windows facing the orientation. False, without records, when the evaluation failed or
  // no orientation was found.
  bool EvaluateAttrib(SEBuilding& building) override;

protected:
  // Each room row "<label>=<value>" against DESC.
  void AppendRecordRow(CRItemCheckList& rows, const std::string& path, const CSpcWinKDat& rec) const override;
};
