// CBalcPerformItm.cpp - the closed-balcony check item.
#include "rules/items/CBalcPerformItm.h"

#include "rules/items/ItemRowText.h"

#include "model/SEBuilding.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "model/SEWall.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "base/Text.h"
#include "ui/MessageBoxService.h"

namespace {

// Walls that are adiabatic, virtual, bodiless or empty bound no balcony.
constexpr unsigned kSkippedWall =
    SEEnclosure::kAdiabatic | SEEnclosure::kVirtual | SEEnclosure::kNoBody | SEEnclosure::kEmpty;

// Which flag of the wall entry a failing row clears.
enum class Flag { Wall, Ratio, Env, Heat };

struct SRowSpec {
  const char* parent; // nested item holding the row's item, or null when the row's item is a child
  const char* key;
  const char* valueAttrib;
  const char* limitAttrib; // its value is the limit text; null: the limit of `limitOf`
  const char* limitOf;
  Flag flag;
};

// Rows 0-3: the partition; rows 4-8: the balcony envelope.
const SRowSpec kPartitionRows[] = {
    {"BalWallKs", "UnHeatBalcWall", "当前-开间不采暖阳台隔墙K", "限值-外墙K", nullptr, Flag::Wall},
    {"BalWallKs", "UnHeatBalcWin", "当前-开间不采暖阳台窗K", "当前-限值-外窗K", nullptr, Flag::Wall},
    {"BalWallKs", "UnHeatBalcDoor", "当前-开间不采暖阳台门K", "限值-阳台门K", nullptr, Flag::Wall},
    {nullptr, "BalcWallWinRatio", "当前-开间窗墙比", "当前-限值-开间窗墙比", nullptr, Flag::Ratio},
};
const SRowSpec kEnvelopeRows[] = {
    {"BalExtPrfmc", "BalcRoof", "阳台接触室外顶板K", "限值-屋顶K2", nullptr, Flag::Env},
    {"BalExtPrfmc", "BalcExtWall", "阳台外墙K", "限值-外墙K2", nullptr, Flag::Env},
    {"BalExtPrfmc", "BalcOuterFloor", "阳台接触室外底板K", "限值-挑空楼板K2", nullptr, Flag::Env},
    {"BalExtPrfmc", "BalcExtWin", "阳台外窗K", "限值-封闭阳台窗K", nullptr, Flag::Env},
    {"BalExtPrfmc", "BalcExtWinRatio", "阳台窗墙比", nullptr, "阳台窗墙比", Flag::Env},
};
const SRowSpec kHeatRows[] = {
    {"BalExtHeatPrfmc", "BalcRoof", "阳台接触室外顶板K", nullptr, "阳台外部墙板K", Flag::Heat},
    {"BalExtHeatPrfmc", "BalcExtWall", "阳台外墙K", nullptr, "阳台外部墙板K", Flag::Heat},
    {"BalExtHeatPrfmc", "BalcOuterFloor", "阳台接触室外底板K", nullptr, "阳台外部墙板K", Flag::Heat},
};

} // namespace

bool CBalcPerformItm::InitAttribsFromStatement() {
  const bool ok = CReportItem::InitAttribsFromStatement();
  return ReadIntSettings({{"LISTNUM", &m_iListNum}}) && ok;
}

void CBalcPerformItm::SetAttribByKey(const char* key, double value, bool inChildren) {
  if (CRItemAttrib* a = Find1stAttribByKey(key, inChildren)) {
    a->m_dValue = value;
    a->m_state = CRItemAttrib::kComputed;
  }
}

bool CBalcPerformItm::EvaluateAttrib(SEBuilding& building) {
  const bool ok = CReportItem::EvaluateAttrib(building);
  StatData(building);
  m_bldData.DelInvalidItm();
  return ok;
}

void CBalcPerformItm::MakeRows(CBalcPrFrmOriData& entry, const CRVarableList& vars) {
  auto make = [&](const SRowSpec& spec) {
    const CReportItem* holder = spec.parent ? FindChildItemByEngKey(spec.parent) : this;
    const CReportItem* nested = holder ? holder->FindChildItemByEngKey(spec.key) : nullptr;
    if (!nested)
      return;
    CBalcPrFrmOriDataItm row;
    row.m_sEnKey = nested->GetEnKey();
    row.m_sChsName = nested->GetChsName();
    row.m_sDesc = nested->GetValidation().m_sDesc;
    row.m_sValue = GetAttribByKey(spec.valueAttrib);
    row.m_sLimit = spec.limitAttrib ? GetAttribByKey(spec.limitAttrib) : GetAttribLmtByKey(spec.limitOf);
    const Vesk::CheckStatus rowStatus = nested->GetValidation().m_table.Evaluate(vars);
    row.m_bOk = rowStatus == Vesk::kCheckSatisfied;
    // An undetermined row fails nothing: it reads "未知结论" (the entry's own table decides the entry).
    row.m_bUnknown = rowStatus == Vesk::kCheckUnknown;
    if (!row.m_bOk && !row.m_bUnknown) {
      switch (spec.flag) {
      case Flag::Wall: entry.m_bWallOk = false; break;
      case Flag::Ratio: entry.m_bRatioOk = false; break;
      case Flag::Env: entry.m_bEnvOk = false; break;
      case Flag::Heat: entry.m_bHeatOk = false; break;
      }
    }
    entry.m_rows.push_back(std::move(row));
  };

  const std::string balcSwitch = GetAttribByKey("是否判断阳台热工");
  const std::string partSwitch = GetAttribByKey("是否判断隔墙热工");
  const std::string heatSwitch = GetAttribByKey("隔墙热工");
  const bool balcOn = balcSwitch == "1";
  const bool partOn = partSwitch.empty() || AtoiC(partSwitch) != 0;
  const bool heatOn = heatSwitch == "1";
  if (partOn)
    for (const SRowSpec& spec : kPartitionRows)
      make(spec);
  if (balcOn && entry.m_pBalcSpace)
    for (const SRowSpec& spec : kEnvelopeRows)
      make(spec);
  if (heatOn && !balcOn)
    for (const SRowSpec& spec : kHeatRows)
      make(spec);
}

int CBalcPerformItm::StatData(SEBuilding& building) {
  m_bldData.Clear();
  m_iBalcNotFound = 0;
  XList<SEStorey>& storeys = building.GetStoreys();
  for (int si = 0; si < storeys.Length(); ++si) {
    SEStorey& storey = storeys[si];
    auto storeyData = std::make_unique<CCBalcPrFrmStoreyData>();
    storeyData->m_sName = StrFormat("第%d层", storey.GetStoreyIndex());
    CCBalcPrFrmStoreyData& sd = *storeyData;
    m_bldData.m_storeys.push_back(std::move(storeyData));
    XList<SESpace>& spaces = storey.GetSpaces();
    for (int ri = 0; ri < spaces.Length(); ++ri) {
      SESpace& room = spaces[ri];
      if (!room.HasBalc(-1))
        continue;
      sd.m_spaces.push_back(std::make_unique<CBalcPrFrmSpcData>(&room));
      CBalcPrFrmSpcData& rd = *sd.m_spaces.back();
      DStack<SEWall>& walls = room.GetWalls();
      for (int wi = 0; wi < walls.Length(); ++wi) {
        SEWall* wall = walls[wi];
        if (!wall || wall->HasFeature(kSkippedWall) || wall->GetEnclosureType2() != SEEnclosure::kBalconyAdjWall ||
            wall->GetOpenings().Length() == 0)
          continue;
        rd.m_walls.push_back(std::make_unique<CBalcPrFrmOriData>());
        CBalcPrFrmOriData& entry = *rd.m_walls.back();
        entry.m_orient = wall->CalOrientType1();
        SESpace* left = wall->GetLeftSpace();
        const SESpace* balc = left && left->IsClosedBalc() ? left : wall->GetRightSpace();
        if (!balc) {
          ++m_iBalcNotFound;
          entry.m_bEnvOk = false;
        } else {
          entry.m_pBalcSpace = balc;
          entry.m_sBalcName = balc->GetSpaceName();
        }
        EvaluateSpcAttrib(room, false, balc);
        OutputSpcPrintInfo(room);
        CRVarableList vars;
        AppendParameters(vars);
        entry.m_bCanTradeoff = IfCanTradeOff();
        const Vesk::CheckStatus own = m_validation.m_table.Evaluate(vars);
        if (own == Vesk::kCheckSatisfied) {
          entry.m_iResult = 1;
          entry.m_bCanTradeoff = true;
        } else {
          entry.m_iResult = own == Vesk::kCheckUnknown ? Vesk::kCheckUnknown : 0;
        }
        MakeRows(entry, vars);
      }
    }
  }
  m_bldData.Sort();
  if (m_iBalcNotFound > 0)
    AfxMessageBox(StrFormat("发现有 %d 个封闭阳台没有建模！\n", m_iBalcNotFound));
  return m_iBalcNotFound;
}

Vesk::CheckStatus CBalcPerformItm::Validate(CRItemCheckList& rows, SEBuilding*) {
  if (m_validation.m_iReq == 0)
    return Vesk::kCheckNotNeeded;
  auto* row = new CRItemCheck;
  GetCatName(row->m_sTitle);
  row->m_sRequire = m_validation.m_sDesc;
  row->m_pItem = this;
  rows.Append(row);
  Vesk::CheckStatus status = Vesk::kCheckNotNeeded;
  if (m_bldData.HasValidItm()) {
    status = m_bldData.Status();
    if (status == Vesk::kCheckFailed && m_bldData.CanTradeoff())
      status = Vesk::kCheckFailedTradeOff;
    row->m_sResult = ItemStatusText(*this, status);
  } else {
    row->m_sResult = "无";
  }
  row->m_status = status;
  return status;
}
