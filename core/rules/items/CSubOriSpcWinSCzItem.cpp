// CSubOriSpcWinSCzItem.cpp - the room check of window K or SCz by orientation.
#include "rules/items/CSubOriSpcWinSCzItem.h"

#include "model/ModelModes.h"
#include "model/SEBuilding.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"

#include "base/StrFormat.h"

#include <string>
#include <vector>

IMPLEMENT_DYNAMIC(CSubOriSpcWinSCzItem, CSubOriSpcWinOverallItem)

bool CSubOriSpcWinSCzItem::EvaluateAttrib(SEBuilding& building) {
  if (!BeginEvaluate(building, false))
    return false;
  std::string key = "开间外窗K-" + m_sOriName;
  m_sLabel = "K";
  const CRItemAttrib* mainAttr = FindAttribByKey(key.c_str());
  if (!mainAttr) {
    key = "开间外窗SCz-" + m_sOriName;
    m_sLabel = "SCc";
    mainAttr = FindAttribByKey(key.c_str());
  }
  SQuantityAttribs q;
  q.value = mainAttr;
  q.limit = FindAttribByKey(("限值-" + key).c_str());
  const CRItemAttrib* ratioAttr = FindAttribByKey(("开间窗墙比-" + m_sOriName).c_str());

  const CModelModeGuard bayMode(g_iBayWinMode, m_iBayWinMode);
  const CModelModeGuard winMode(g_nCalWinMode, g_nCalWinMode);
  XList<SEStorey>& storeys = building.GetStoreys();
  for (int si = 0; si < storeys.Length(); ++si) {
    XList<SESpace>& spaces = storeys[si].GetSpaces();
    for (int pi = 0; pi < spaces.Length(); ++pi) {
      SESpace& space = spaces[pi];
      if (!SpcIfCalcWinRatio(space))
        continue;
      std::vector<int> structs;
      if (!GatherWindows(space, GatherWinMode(g_nCalWinMode), structs))
        continue;
      {
        const CModelModeGuard sideBay(g_iBaySideWinMode, 1);
        if (!space.HasExtWin(m_orient))
          continue;
      }
      CSpcWinKDat* rec = NewRecord(space, false);
      FillValueTexts(*rec, q, ratioAttr, [&] { return StrFormatC("%.2f", space.CalWinRatio2(m_orient)); });
      rec->m_winStructs = std::move(structs);
      m_spaces.Append(rec);
    }
  }
  CSpcWinKDat::SortBySpcCode(m_spaces);
  return true;
}

void CSubOriSpcWinSCzItem::AppendRecordRow(CRItemCheckList& rows, const std::string& path,
                                           const CSpcWinKDat& rec) const {
  AppendSpaceRow(rows, path, rec, m_sLabel + "=" + rec.m_sValue, m_validation.m_sDesc);
}
