// CSubOriSpcWinExtSCAllShadeItem.cpp - the room check of full-cover or movable external shading.
#include "rules/items/CSubOriSpcWinExtSCAllShadeItem.h"

#include "model/ModelModes.h"
#include "model/SEBuilding.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"

#include "rules/items/ItemRowText.h"

#include "base/NumberText.h"

#include <optional>
#include <string>
#include <vector>

// Records, for one orientation, whether each main room (and on request each closed balcony) has
// the full-cover or movable shading asked for. EvaluateAttrib picks the first declared shading
// attribute, filters the spaces of every storey and lets the base's NewRecord judge each one left.
// The switch is read only after that, because judging recomputes the attributes held on this same
// item. The records collect in m_spaces, and the base's Validate later turns them into rows
// through AppendRecordRow, so evaluation has to come before listing.
IMPLEMENT_DYNAMIC(CSubOriSpcWinExtSCAllShadeItem, CSubOriSpcWinOverallItem)

namespace {

// The shading attributes this item reads, in the order they are looked for.
const char* const kShadingKeys[] = {
    "开间外窗-全遮蔽-东向",         "开间外窗-全遮蔽-西向",
    "开间外窗-全遮蔽-含阳台外窗-东向", "开间外窗-全遮蔽-含阳台外窗-西向",
    "开间外窗-活动外遮阳-东向",       "开间外窗-活动外遮阳-西向",
    "开间外窗-活动外遮阳-含阳台外窗-东向", "开间外窗-活动外遮阳-含阳台外窗-西向",
};

// No choice of the switch: its text is no whole number.
constexpr int kNoSwitch = -99;

} // namespace

bool CSubOriSpcWinExtSCAllShadeItem::InitAttribsFromStatement() {
  const bool ok = CSubOriSpcWinOverallItem::InitAttribsFromStatement();
  // The call stands left of && so that the setting is read even when the base reported failure.
  return ReadIntSettings({{"ChkClosedBalc", &m_iChkClosedBalc}}) && ok;
}

bool CSubOriSpcWinExtSCAllShadeItem::EvaluateAttrib(SEBuilding& building) {
  if (!BeginEvaluate(building, true))
    return false;
  const CRItemAttrib* shadingAttr = nullptr;
  for (const char* key : kShadingKeys)
    if ((shadingAttr = Find1stAttribByKey(key, true)) != nullptr)
      break;
  if (!shadingAttr)
    return false;
  m_sLabel = "K";

  const bool withBalc = m_iChkClosedBalc != 0;
  // A setting of 1 judges closed balconies under mode 1, another non-zero value such as 2 judges
  // them under mode 0, and 0 leaves them out.
  const int balcMode = m_iChkClosedBalc == 1 ? 1 : 0;
  XList<SEStorey>& storeys = building.GetStoreys();
  for (int si = 0; si < storeys.Length(); ++si) {
    XList<SESpace>& spaces = storeys[si].GetSpaces();
    for (int pi = 0; pi < spaces.Length(); ++pi) {
      SESpace& space = spaces[pi];
      const bool closedBalc = withBalc && space.IsClosedBalc();
      // A closed balcony that was asked for passes both this test and the main-room test below,
      // whatever the two say of it.
      if (!SpcIfCalcWinRatio(space) && !closedBalc)
        continue;
      if (!closedBalc && space.IsMainSpace() == 0)
        continue;
      std::vector<int> structs;
      {
        const CModelModeGuard closedBalcMode(g_nClosedBalcMode, balcMode);
        if (!GatherWindows(space, GatherWinMode(g_nCalWinMode), structs))
          continue;
        // Declared after GatherWindows so that it affects the HasExtWin test alone; both guards
        // end with this block, before the room is judged.
        const CModelModeGuard sideBay(g_iBaySideWinMode, 1);
        if (!space.HasExtWin(m_orient))
          continue;
      }
      CSpcWinKDat* rec = NewRecord(space, false);
      const std::optional<int> shaded = SwitchFigure(*this, shadingAttr->m_sKey.c_str());
      if (!shaded) {
        // Whether the room has external shading is not known: no "无" of a switch that has no value.
        rec->m_sValue = kShadingUnknown;
        rec->m_sLimit = m_sSubReq + "；" + SwitchRefusal(*this, shadingAttr->m_sKey.c_str());
        rec->m_status = Vesk::kCheckUnknown;
      }
      // An unknown switch becomes -99 and lands in default, which keeps the texts set just above.
      // For 0 and 1 the value table's status stands; only -1 replaces it.
      switch (shaded.value_or(kNoSwitch)) {
      case 0:
        rec->m_sValue = "无";
        rec->m_sLimit = m_sSubReq;
        break;
      case 1:
        rec->m_sValue = "有";
        rec->m_sLimit = m_sSubReq;
        break;
      case -1:
        rec->m_sValue = "无";
        rec->m_sLimit = "无要求";
        rec->m_status = Vesk::kCheckNotNeeded;
        break;
      default:
        break;
      }
      rec->m_winStructs = std::move(structs);
      m_spaces.Append(rec);
    }
  }
  CSpcWinKDat::SortBySpcCode(m_spaces);
  return true;
}

void CSubOriSpcWinExtSCAllShadeItem::AppendRecordRow(CRItemCheckList& rows, const std::string& path,
                                                     const CSpcWinKDat& rec) const {
  // Remarks can be fixed to true here because no record exists unless a shading key was found.
  AppendValueRow(rows, path, rec, true, "＜");
}
