// CBalcPerformItm.cpp - the closed-balcony check item.
#include "rules/items/CBalcPerformItm.h"

#include "rules/items/ItemRowText.h"
#include "rules/items/MissingFigures.h"

#include "model/MatchOriAttribKey.h"
#include "model/SCalMeanValue.h"
#include "model/SEBuilding.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "model/SEWall.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "base/Text.h"
#include "ui/MessageBoxService.h"

#include <optional>
#include <string_view>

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
  const char* limitAttrib; // its value is the limit text; null or not declared: the limit of `limitOf`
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
    // The ratio's limit: "限值-阳台窗墙比" where the rule file declares it, else the ratio's own LIMIT.
    {"BalExtPrfmc", "BalcExtWinRatio", "阳台窗墙比", "限值-阳台窗墙比", "阳台窗墙比", Flag::Env},
};
// The parts whose K the rows read from the room (its partition to the balcony) or from the balcony,
// with the element kind the model's mean collects for them. A part the space does not have reads "无"
// (its figure stays 0, so that its comparison holds: there is nothing to judge); one whose elements
// lack their K is missing ("－", no verdict), never a 0 that passes.
struct SPartKind {
  const char* key;
  bool balcony;
  SEEnclosure::EnclosureType kind;
  bool oneHeated;
};
const SPartKind kPartKinds[] = {
    {"开间不采暖阳台隔墙K", false, SEEnclosure::kBalconyAdjWall, true},
    {"开间不采暖阳台窗K", false, SEEnclosure::kClosedBalconyWindow, true},
    {"开间不采暖阳台门K", false, SEEnclosure::kClosedBalconyDoor, true},
    {"阳台外墙K", true, SEEnclosure::kBalconyExtWall, false},
    {"阳台外窗K", true, SEEnclosure::kBalconyExtWindow, false},
};
// The balcony's slabs to the outside: 0 when no such slab meets the outside (SESpace::BalcTopSlabK).
const char* const kSlabKeys[] = {"阳台接触室外顶板K", "阳台接触室外底板K"};
// The rows name the room's current figures "当前-<key>"; a rule file that declares no such copy
// gives them under the key itself.
constexpr std::string_view kCurrentPrefix = "当前-";

const SRowSpec kHeatRows[] = {
    {"BalExtHeatPrfmc", "BalcRoof", "阳台接触室外顶板K", nullptr, "阳台外部墙板K", Flag::Heat},
    {"BalExtHeatPrfmc", "BalcExtWall", "阳台外墙K", nullptr, "阳台外部墙板K", Flag::Heat},
    {"BalExtHeatPrfmc", "BalcOuterFloor", "阳台接触室外底板K", nullptr, "阳台外部墙板K", Flag::Heat},
};

} // namespace

const CRItemAttrib* CBalcPerformItm::RowAttrib(const std::string& key) const {
  if (const CRItemAttrib* a = FindAttribByKey(key.c_str()))
    return a;
  if (key.rfind(kCurrentPrefix, 0) == 0)
    return FindAttribByKey(key.substr(kCurrentPrefix.size()).c_str());
  return nullptr;
}

std::string CBalcPerformItm::RowFigureText(const std::string& key, const std::vector<std::string>& absent) const {
  const CRItemAttrib* a = RowAttrib(key);
  if (!a)
    return std::string();
  for (const std::string& k : absent)
    if (k == a->m_sKey)
      return "无";
  if (a->HasValue())
    return GetAttribByKey(a->m_sKey.c_str());
  return a->m_state == CRItemAttrib::kNoValue ? std::string("无") : std::string(kMissingFigure);
}

std::vector<std::string> CBalcPerformItm::CheckPartFigures(const SESpace& room, const SESpace* balcony) {
  std::vector<std::string> absent;
  for (int i = 0; i < m_attribs.Length(); ++i) {
    CRItemAttrib& a = m_attribs[i];
    if (a.m_state != CRItemAttrib::kComputed && a.m_state != CRItemAttrib::kNoValue)
      continue;
    for (const char* slab : kSlabKeys)
      if (a.m_sKey == slab && a.m_state == CRItemAttrib::kComputed && a.m_dValue == 0.0)
        absent.push_back(a.m_sKey);
    for (const SPartKind& p : kPartKinds) {
      int o = -1;
      if (!MatchOriAttribKey(a.m_sKey, p.key, o))
        continue;
      const SESpace* space = p.balcony ? balcony : &room;
      if (!space)
        break;
      SCalMeanValue parts;
      DStack<SEWall>& walls = const_cast<SESpace*>(space)->GetWalls();
      for (int wi = 0; wi < walls.Length(); ++wi)
        if (const SEWall* w = walls[wi])
          w->AddEnclosureK(parts, static_cast<Vesk::OrientType>(o), p.kind, p.oneHeated);
      const SElementFigures figures = ElementKFigures(parts);
      if (!figures.present)
        absent.push_back(a.m_sKey);
      else
        MarkMissingK(a, figures);
      break;
    }
  }
  return absent;
}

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

void CBalcPerformItm::MakeRows(CBalcPrFrmOriData& entry, const CRVarableList& vars,
                               const std::vector<std::string>& absent) {
  auto make = [&](const SRowSpec& spec) {
    const CReportItem* holder = spec.parent ? FindChildItemByEngKey(spec.parent) : this;
    const CReportItem* nested = holder ? holder->FindChildItemByEngKey(spec.key) : nullptr;
    if (!nested)
      return;
    CBalcPrFrmOriDataItm row;
    row.m_sEnKey = nested->GetEnKey();
    row.m_sChsName = nested->GetChsName();
    row.m_sDesc = nested->GetValidation().m_sDesc;
    row.m_sValue = RowFigureText(spec.valueAttrib, absent);
    if (spec.limitAttrib && (RowAttrib(spec.limitAttrib) || !spec.limitOf))
      row.m_sLimit = RowFigureText(spec.limitAttrib, {});
    else if (spec.limitOf)
      row.m_sLimit = GetAttribLmtByKey(spec.limitOf);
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
  const std::string heatSwitch = GetAttribByKey("隔墙热工");
  const bool balcOn = balcSwitch == "1";
  // The partition rows are given unless the switch reads a whole 0: a switch without a value, or
  // one that is no number ("nan"), never turns them off.
  const std::optional<int> partChoice = SwitchFigure(*this, "是否判断隔墙热工");
  const bool partOn = !partChoice || *partChoice != 0;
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
        const std::vector<std::string> absent = CheckPartFigures(room, balc);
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
        MakeRows(entry, vars, absent);
      }
    }
  }
  m_bldData.Sort();
  if (m_iBalcNotFound > 0)
    AfxMessageBox(StrFormat("发现有 %d 个封闭阳台没有建模！\n", m_iBalcNotFound));
  return m_iBalcNotFound;
}

Vesk::CheckStatus CBalcPerformItm::DoValidate(CRItemCheckList& rows, SEBuilding*) {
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
    int failing = 0;
    for (const auto& st : m_bldData.m_storeys)
      for (const auto& sp : st->m_spaces)
        for (const auto& w : sp->m_walls)
          failing += IsFailure(w->Status()) ? 1 : 0;
    row->m_sValue = StrFormat("封闭阳台隔墙%d处", m_bldData.GetBalcCount());
    if (failing > 0)
      row->m_sValue += StrFormat(", 不满足%d处", failing);
  } else {
    row->m_sValue = "无";
    row->m_sResult = "无";
  }
  row->m_status = status;
  return status;
}
