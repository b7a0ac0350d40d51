// CApartmentWinRatioItm.cpp - the dwelling window-to-wall ratio check: the dwelling records, the
// judgement of rooms and dwellings by the nested rules, and the rows.
#include "rules/items/CApartmentWinRatioItm.h"

#include "rules/items/DwellingTypes.h"
#include "rules/items/ItemRowText.h"
#include "rules/items/RoomRatioHelpers.h"
#include "rules/language/CombineCheckStatus.h"

#include "model/SEApartment.h"
#include "model/SEBuilding.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"

#include "library/CompareFloat.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"

#include "draftkernel/Ftoa.h"
#include "foundation/SVeskUtil.h"
#include "ui/MessageBoxService.h"

#include <memory>
#include <string>
#include <vector>

IMPLEMENT_DYNAMIC(CApartmentWinRatioItm, CObject)

namespace {

// A room's ratio below this is no ratio: the room is not judged and gets no row.
constexpr double kMinRatio = 1e-5;
// Bit of the standard's internal flags: a failing room row shows the dwelling rule's requirement
// text instead of the room limit, and never the "超限值" wording.
constexpr int kInnerFlagRoomDesc = 32;

const char* const kOrientKeys[] = {"东向", "南向", "西向", "北向"};

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// The dwelling figures that are written only when exactly one room fails; a dwelling without that
// room must not see the previous dwelling's.
const char* const kOneFailingRoomKeys[] = {"不满足开间主朝向", "不满足开间窗墙比"};

} // namespace

bool CApartmentWinRatioItm::CheckSubItm() const {
  return m_children.Length() > 0 && m_children[0].GetChildren().Length() > 0;
}

CReportItem* CApartmentWinRatioItm::DwellingRule() const { return CheckSubItm() ? &m_children[0] : nullptr; }

CReportItem* CApartmentWinRatioItm::RoomRule() const {
  return CheckSubItm() ? &m_children[0].GetChildren()[0] : nullptr;
}

const CReportItem& CApartmentWinRatioItm::GetValidationItm() const {
  const CReportItem* room = RoomRule();
  return room ? *room : *this;
}

double CApartmentWinRatioItm::GetSpcWinRatioLimit_Avg2() const {
  const CReportItem* dwelling = DwellingRule();
  const CRItemAttrib* a = dwelling ? dwelling->FindAttribByKey("限值-房间窗墙比-平均") : nullptr;
  return a ? a->m_dValue : 0.0;
}

void CApartmentWinRatioItm::StatDataSpace(DList<SESpace>& spaces, CSpcWinRatioDat_Storey* dat) const {
  DList<const SESpace> constSpaces(0);
  for (int i = 0; i < spaces.Length(); ++i)
    constSpaces.Append(spaces[i]);
  StatDataSpace(constSpaces, dat);
}

void CApartmentWinRatioItm::StatDataSpace(const DList<const SESpace>& spaces, CSpcWinRatioDat_Storey* dat) const {
  FillSpcWinRatioDatStorey(spaces, dat);
}

void CApartmentWinRatioItm::StatData(SEBuilding& building) {
  m_dwellings.m_storeys.Reset();
  m_dwellings.m_labels.Reset();
  // A dwelling without rooms still stands for its type: later ones of its name are not taken.
  ForEachDwellingType(building, true, [&](SEApartment& dwelling) {
    DStack<SESpace>& spaces = dwelling.GetSpcLst();
    if (spaces.Length() == 0)
      return;
    auto record = std::make_unique<CSpcWinRatioDat_Aprt>();
    StatDataSpace(spaces, record.get());
    if (record->Count() == 0)
      return;
    record->m_sName = dwelling.GetCode();
    m_dwellings.m_storeys.Append(record.release());
  });
  StatData2();
  if (veskSet.IsTARN() || m_dwellings.m_storeys.Length() > 0)
    return;
  g_bBreakRepTest = true;
  AfxMessageBox("\"" + m_sChsName + "\"检查项无法进行，没有找到户型对象！", MB_OK);
}

void CApartmentWinRatioItm::JudgeRoom(CSpcWinRatioDat_Space& room, CReportItem& roomRule,
                                      const CReportItem& dwellingRule, const RoomLimits& limits) const {
  // The room rule's room figures come from this room.
  if (room.m_pSpace) {
    const CRItemAttribList& attribs = roomRule.GetAttribs();
    for (int i = 0; i < attribs.Length(); ++i) {
      CRItemAttrib& a = attribs[i];
      if (!StartsWith(a.m_sKey, "开间") && !StartsWith(a.m_sKey, "房间"))
        continue;
      const int answer = room.m_pSpace->CalAttrib(a.m_sKey, a.m_dValue);
      a.m_state = answer == 1    ? CRItemAttrib::kComputed
                  : answer == -1 ? CRItemAttrib::kUnknownKey
                                 : CRItemAttrib::kNoValue;
    }
  }
  CRVarableList vars;
  roomRule.AppendParameters(vars);
  roomRule.EvaluateAttribBySet(vars, true);

  const CSpcWinRatioDat_Orient* last = nullptr;
  for (int i = 0; i < room.m_orients.Length(); ++i) {
    CSpcWinRatioDat_Orient& rec = room.m_orients[i];
    const double ratio = rec.GetWinRatio();
    if (ratio < kMinRatio)
      continue;
    // East, south and west by their own limits; any other orientation counts as north.
    const int o = rec.m_orient >= Vesk::kEast && rec.m_orient <= Vesk::kWest ? rec.m_orient : Vesk::kNorth;
    rec.m_dLimit = limits.limit[o];
    rec.m_nPrec = limits.prec[o];
    rec.m_bOK = CompareFullValue(ratio, rec.m_dLimit) <= 0;
    last = &rec;
  }
  if (!last)
    return;
  const int o = last->m_orient >= Vesk::kEast && last->m_orient <= Vesk::kWest ? last->m_orient : Vesk::kNorth;
  const std::string key = std::string("限值2-房间窗墙比-") + kOrientKeys[o];
  const CRItemAttrib* limit2 = dwellingRule.FindAttribByKey(key.c_str());
  if (!limit2)
    return;
  const double ratio = last->GetWinRatio();
  room.m_bInLimit2 = CompareFullValue(ratio, limit2->m_dValue) <= 0;
  room.m_sWinRatio = last->RatioText();
  room.m_sDesc = dwellingRule.GetValidation().m_sDesc;
}

void CApartmentWinRatioItm::StatData2() {
  if (!CheckSubItm())
    return;
  CReportItem& dwellingRule = *DwellingRule();
  CReportItem& roomRule = *RoomRule();
  const RoomLimits limits{{GetSpcWinRatioLimit_East(), GetSpcWinRatioLimit_South(), GetSpcWinRatioLimit_West(),
                           GetSpcWinRatioLimit_North()},
                          {GetSpcWinRatioPrec_East(), GetSpcWinRatioPrec_South(), GetSpcWinRatioPrec_West(),
                           GetSpcWinRatioPrec_North()}};

  // Each dwelling starts from the figures the evaluation left, not from the previous dwelling's.
  struct Saved {
    CRItemAttrib* attrib;
    double value;
    int state;
  };
  std::vector<Saved> saved;
  for (const char* key : kOneFailingRoomKeys)
    if (CRItemAttrib* a = dwellingRule.FindAttribByKey(key))
      saved.push_back({a, a->m_dValue, a->m_state});

  for (int i = 0; i < m_dwellings.m_storeys.Length(); ++i) {
    auto* dwelling = dynamic_cast<CSpcWinRatioDat_Aprt*>(&m_dwellings.m_storeys[i]);
    if (!dwelling)
      continue;
    for (int k = 0; k < dwelling->m_spaces.Length(); ++k)
      JudgeRoom(dwelling->m_spaces[k], roomRule, dwellingRule, limits);

    for (const Saved& s : saved) {
      s.attrib->m_dValue = s.value;
      s.attrib->m_state = s.state;
    }
    dwelling->SetTo(dwellingRule);
    CRVarableList vars;
    dwellingRule.AppendParameters(vars);
    dwellingRule.EvaluateAttribBySet(vars, true);
    CRVarableList judged;
    dwellingRule.AppendParameters(judged);
    dwelling->m_status = TradeOffStatus(dwellingRule, dwellingRule.GetValidation().m_table.Evaluate(judged));
  }
}

Vesk::CheckStatus CApartmentWinRatioItm::ValidateDwelling(const CSpcWinRatioDat_Aprt& dwelling,
                                                          CRItemCheckList& rows) const {
  std::string catName;
  GetCatName(catName);
  auto* row = new CRItemCheck;
  row->m_sTitle = catName + "\\" + dwelling.m_sName;
  row->m_sRequire = m_validation.m_sDesc;
  row->m_status = dwelling.m_status;
  row->m_sResult = SVeskUtil::GetCheckStatus(dwelling.m_status);
  rows.Append(row);

  const CReportItem* roomRule = RoomRule();
  const bool roomTradeOff = roomRule && roomRule->IfCanTradeOff();
  const bool descForFailing = CVesStdSetting::g_stdSet.HasInnerFlag(kInnerFlagRoomDesc);
  // Complying rooms first, then failing ones, each in room order; within a room the orientation
  // records are read in order until the first of the other kind.
  for (const bool complying : {true, false}) {
    for (int k = 0; k < dwelling.m_spaces.Length(); ++k) {
      const CSpcWinRatioDat_Space& room = dwelling.m_spaces[k];
      for (int i = 0; i < room.m_orients.Length(); ++i) {
        const CSpcWinRatioDat_Orient& rec = room.m_orients[i];
        const double ratio = rec.GetWinRatio();
        if (ratio < kMinRatio)
          continue;
        if (rec.m_bOK != complying)
          break;
        auto* roomRow = new CRItemCheck;
        roomRow->m_sTitle = row->m_sTitle + "\\" + room.m_sCode + "-" + rec.OrtStr();
        roomRow->m_sValue = rec.RatioText();
        roomRow->m_object.SetObject(room.m_pSpace);
        Vesk::CheckStatus status = Vesk::kCheckSatisfied;
        if (!rec.m_bOK && dwelling.m_status != Vesk::kCheckSatisfied)
          status = roomTradeOff ? Vesk::kCheckFailedTradeOff : Vesk::kCheckFailed;
        roomRow->m_sRequire = descForFailing && !rec.m_bOK ? room.m_sDesc : ftoa(rec.m_dLimit, rec.m_nPrec);
        roomRow->m_sResult = !descForFailing && !rec.m_bOK && room.m_bInLimit2 ? "超限值"
                                                                                : SVeskUtil::GetCheckStatus(status);
        // Only the dwelling rows count against the item.
        roomRow->m_status = status == Vesk::kCheckSatisfied ? status : Vesk::kCheckNotNeeded;
        rows.Append(roomRow);
      }
    }
  }
  return dwelling.m_status;
}

Vesk::CheckStatus CApartmentWinRatioItm::ValidateSpace(CRItemCheckList& rows) {
  Vesk::CheckStatus status = m_dwellings.GetResult();
  if (!CheckSubItm())
    return Vesk::kCheckUnknown;
  int listing = m_iNumber;
  if (HasOtherFlag(kRowsInCheckList))
    listing = g_iDlgRptChkList == 1 ? -1 : -2;
  if (listing < -1)
    return status;
  for (int i = 0; i < m_dwellings.m_storeys.Length(); ++i)
    if (const auto* dwelling = dynamic_cast<const CSpcWinRatioDat_Aprt*>(&m_dwellings.m_storeys[i]))
      status = CombineCheckStatus(status, ValidateDwelling(*dwelling, rows));
  return status;
}
