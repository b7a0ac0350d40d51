// CRWinRatioItem.cpp - the building's window-to-wall ratio check item.
#include "rules/items/CRWinRatioItem.h"

#include "rules/items/ItemRowText.h"
#include "rules/items/RoomRatioHelpers.h"
#include "rules/language/CombineCheckStatus.h"

#include "foundation/SVeskUtil.h"
#include "model/ModelModes.h"
#include "model/SEApartment.h"
#include "model/SEBuilding.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "model/StdPredicates.h"

#include "base/StrFormat.h"
#include "base/Text.h"
#include "draftkernel/Ftoa.h"

namespace {

// The comparison "value ≤ limit" of the rule language.
constexpr int kLessEqual = 6;
// A limit above 1 (100 %) asks nothing; a limit of 1 within this nudge is still a requirement.
constexpr double kRatioLimitNudge = 0.00001;

// The label of a ratio attribute's row: the text after the first "-" of its key ("南向"), with the
// facade name under the 2015 public-building standard ("南向-立面3").
std::string RatioLabel(const std::string& key) {
  const size_t dash = key.find('-');
  if (dash == std::string::npos)
    return key;
  const std::string label = key.substr(dash + 1);
  return IsPublic2015GB_LMTmp() ? label + "-" + GetOrientFacadeName(label.c_str()) : label;
}

// The ratio attributes that take their limit from "限值-<key>".
const char* const kRatioKeys[] = {"窗墙比-东向", "窗墙比-西向", "窗墙比-南向", "窗墙比-北向", "窗墙比-平均"};

// The per-bay ratio of each orientation, with the orientation's own ratio whose limit it takes.
struct SWinRatioBayKey {
  const char* bayKey;
  const char* ratioKey;
  Vesk::OrientType orient;
  const char* name;
};
constexpr SWinRatioBayKey kWinRatioBayKeys[] = {
    {"开间窗墙比-东向", "窗墙比-东向", Vesk::kEast, "东向"},
    {"开间窗墙比-南向", "窗墙比-南向", Vesk::kSouth, "南向"},
    {"开间窗墙比-西向", "窗墙比-西向", Vesk::kWest, "西向"},
    {"开间窗墙比-北向", "窗墙比-北向", Vesk::kNorth, "北向"},
};
// Bays whose excess over their limit differs by less than this are equally bad: the first in storey
// and room order is the worst (the same bay on every model of the building, whatever its rounding).
constexpr double kBayTieTol = 1e-9;
// A bay whose windows of an orientation are less than this (m²) has no ratio there.
constexpr double kMinWinRatioBayArea = 1e-6;

// The exception's limit of one room per dwelling (GB 55015-2021 3.1.4).
constexpr const char* kOneRoomLimitKey = "每套住宅单一房间窗墙比限值";
// The four orientations of the room ratios, with the ratio attribute whose limit each takes.
constexpr std::pair<Vesk::OrientType, const char*> kRoomOrients[] = {
    {Vesk::kEast, "窗墙比-东向"}, {Vesk::kSouth, "窗墙比-南向"}, {Vesk::kWest, "窗墙比-西向"}, {Vesk::kNorth, "窗墙比-北向"}};

// The room's dwelling: the dwelling of its storey whose rooms hold it; null when none does.
const SEApartment* DwellingOf(const SESpace& space) {
  SEStorey* storey = space.GetStorey();
  if (!storey)
    return nullptr;
  XList<SEApartment>& dwellings = storey->GetApartments();
  for (int i = 0; i < dwellings.Length(); ++i) {
    const DStack<SESpace>& rooms = dwellings[i].GetSpcLst();
    for (int k = 0; k < rooms.Length(); ++k)
      if (const_cast<DStack<SESpace>&>(rooms)[k] == &space)
        return &dwellings[i];
  }
  return nullptr;
}

bool IsRatioKey(const std::string& key) {
  for (const char* k : kRatioKeys)
    if (EqualsNoCase(key, k))
      return true;
  return false;
}

} // namespace

void CRWinRatioItem::CopyLimits() {
  for (const char* key : kRatioKeys) {
    CRItemAttrib* a = FindAttribByKey(key);
    if (!a || a->m_compare != 0)
      continue;
    // A limit attribute without a value (declared but never assigned, or one the model cannot give)
    // is no limit: its 0 would fail every ratio. The ratio keeps no comparison; Validate says
    // "未知结论" for it.
    const CRItemAttrib* limit = FindAttribByKey((std::string("限值-") + key).c_str());
    if (limit && limit->HasValue()) {
      a->m_compare = kLessEqual;
      a->m_dLimit = limit->m_dValue;
    }
  }
}

bool CRWinRatioItem::HasUnvaluedLimit(const CRItemAttrib& a) const {
  if (a.m_compare != 0 || !IsRatioKey(a.m_sKey))
    return false;
  const CRItemAttrib* limit = FindAttribByKey(("限值-" + a.m_sKey).c_str());
  return limit && !limit->HasValue();
}

Vesk::CheckStatus CRWinRatioItem::DoValidate(CRItemCheckList& rows, SEBuilding*) {
  if (m_validation.m_iReq == 0)
    return Vesk::kCheckNotNeeded;
  CRItemCheck* head = AppendHeadRow(rows);
  // The design values the item judges: every ratio it declares, in its order ("南向=0.23; 北向=0.18").
  for (int i = 0; i < m_attribs.Length(); ++i) {
    const CRItemAttrib& a = m_attribs[i];
    if (!IsRatioKey(a.m_sKey))
      continue;
    const size_t dash = a.m_sKey.find('-');
    const std::string value = a.HasValue()                             ? a.GetJudgedValueStr()
                              : a.m_state == CRItemAttrib::kNoValue ? std::string("无")
                                                                      : std::string(kMissingFigure);
    head->m_sValue += (head->m_sValue.empty() ? "" : "; ") + a.m_sKey.substr(dash + 1) + "=" + value;
  }

  Vesk::CheckStatus status = Vesk::kCheckNotNeeded;
  for (int i = 0; i < m_attribs.Length(); ++i) {
    const CRItemAttrib& a = m_attribs[i];
    if (HasUnvaluedLimit(a)) {
      // The rule file asks for this ratio to be judged but its limit has no value: no verdict
      // ("无" as usual when the building has no such ratio).
      auto* row = new CRItemCheck;
      row->m_sTitle = m_sTitle + "\\" + RatioLabel(a.m_sKey);
      row->m_sRequire = "限值未知";
      row->m_pItem = this;
      const bool none = a.m_state == CRItemAttrib::kNoValue;
      row->m_sValue = none ? "无" : (a.HasValue() ? ftoa(a.m_dValue, a.m_nPrec) : std::string(kMissingFigure));
      row->m_status = none ? Vesk::kCheckNotNeeded : Vesk::kCheckUnknown;
      row->m_sResult = none ? "无" : ItemStatusText(*this, row->m_status);
      rows.Append(row);
      status = CombineCheckStatus(status, row->m_status);
      continue;
    }
    if (a.m_compare != kLessEqual)
      continue;
    const Vesk::CheckStatus s = AppendLessEqualRow(
        *this, rows, a, m_sTitle + "\\" + RatioLabel(a.m_sKey),
        a.m_dLimit <= 1.0 + kRatioLimitNudge ? "≤" + ftoa(a.m_dLimit, a.m_nPrec) : "不要求");
    status = CombineCheckStatus(status, s);
  }

  status = CombineCheckStatus(status, ValidateBays(rows));
  status = CombineCheckStatus(status, ValidateDwellingRooms(rows));

  CRVarableList vars;
  if (AppendParameters(vars)) {
    status = CombineCheckStatus(status, TradeOffStatus(*this, m_validation.m_table.Evaluate(vars)));
  } else {
    // Without the item's figures its own verdict is unknown; a failure of its rows still stands.
    status = CombineCheckStatus(status, Vesk::kCheckUnknown);
  }
  head->m_sResult = ItemStatusText(*this, status);
  head->m_status = status;
  return status;
}

bool CRWinRatioItem::EvaluateAttrib(SEBuilding& building) {
  const bool ok = CReportItem::EvaluateAttrib(building);
  CopyLimits();
  StatBays(building);
  StatDwellingRooms(building);
  return ok;
}

void CRWinRatioItem::StatDwellingRooms(SEBuilding& building) {
  m_rooms.clear();
  m_roomDwellings.clear();
  m_bHasDwellings = false;
  if (!FindAttribByKey(kOneRoomLimitKey))
    return;
  XList<SEStorey>& storeys = building.GetStoreys();
  for (int si = 0; si < storeys.Length(); ++si)
    m_bHasDwellings = m_bHasDwellings || storeys[si].HasApartment();
  std::vector<Vesk::OrientType> orients;
  for (const auto& [o, key] : kRoomOrients)
    orients.push_back(o);
  m_rooms = CollectWinRatioBays(building, orients);
  for (CRBayWinRatioDat& r : m_rooms) {
    for (const auto& [o, key] : kRoomOrients) {
      if (o != r.m_iOrient)
        continue;
      const CRItemAttrib* ratio = FindAttribByKey(key);
      if (ratio)
        r.m_nPrec = ratio->m_nPrec;
      if (ratio && ratio->m_compare == kLessEqual) {
        r.m_bHasLimit = true;
        r.m_dLimit = ratio->m_dLimit;
        r.m_bOk = LessEqualStatus(r.m_dRatio, r.m_dLimit, r.m_nPrec) != Vesk::kCheckFailed;
      }
    }
    m_roomDwellings.push_back(r.m_pSpace ? DwellingOf(*r.m_pSpace) : nullptr);
  }
}

void CRWinRatioItem::StatBays(SEBuilding& building) {
  m_bays.clear();
  std::vector<Vesk::OrientType> declared;
  for (const SWinRatioBayKey& k : kWinRatioBayKeys)
    if (FindAttribByKey(k.bayKey))
      declared.push_back(k.orient);
  if (declared.empty())
    return;
  m_bays = CollectWinRatioBays(building, declared);
  HoldToOrientLimits(m_bays);
}

void CRWinRatioItem::HoldToOrientLimits(std::vector<CRBayWinRatioDat>& bays) const {
  for (CRBayWinRatioDat& r : bays)
    for (const SWinRatioBayKey& k : kWinRatioBayKeys) {
      if (k.orient != r.m_iOrient)
        continue;
      // The bay's own ratio's decimals where the item declares it, else its orientation's.
      const CRItemAttrib* ratio = FindAttribByKey(k.ratioKey);
      if (const CRItemAttrib* bay = FindAttribByKey(k.bayKey))
        r.m_nPrec = bay->m_nPrec;
      else if (ratio)
        r.m_nPrec = ratio->m_nPrec;
      r.m_bHasLimit = false;
      r.m_dLimit = 0.0;
      r.m_bOk = true;
      // The orientation's own limit (Table 4.1.4 limits every bay of the orientation alike).
      if (ratio && ratio->m_compare == kLessEqual) {
        r.m_bHasLimit = true;
        r.m_dLimit = ratio->m_dLimit;
        r.m_bOk = LessEqualStatus(r.m_dRatio, r.m_dLimit, r.m_nPrec) != Vesk::kCheckFailed;
      }
    }
}

std::vector<CRBayWinRatioDat> CollectWinRatioBays(SEBuilding& building, std::span<const Vesk::OrientType> orients) {
  std::vector<CRBayWinRatioDat> bays;
  std::vector<std::string> taken;
  XList<SEStorey>& storeys = building.GetStoreys();
  for (int si = 0; si < storeys.Length(); ++si) {
    SEStorey& storey = storeys[si];
    XList<SESpace>& spaces = storey.GetSpaces();
    for (int pi = 0; pi < spaces.Length(); ++pi) {
      SESpace& space = spaces[pi];
      if (!SpcIfCalcWinRatio(space))
        continue;
      // A room code repeated on another storey is the same room (a standard storey's copy).
      if (IsRepeatedRoomCode(taken, space.GetCode()))
        continue;
      for (const Vesk::OrientType o : orients) {
        const char* desc = SVeskUtil::GetOriDesc(o);
        if (!desc)
          continue;
        const double win = space.CalWinArea(o);
        if (win < kMinWinRatioBayArea)
          continue;
        CRBayWinRatioDat r;
        r.m_sOrient = std::string(desc) + "向";
        if (space.CalAttrib("开间窗墙比-" + r.m_sOrient, r.m_dRatio) != 1)
          continue;
        r.m_pSpace = &space;
        r.m_sCode = space.GetCode().empty() ? StrFormat("第%d个房间", pi + 1) : space.GetCode();
        r.m_iStorey = storey.GetStoreyIndex();
        r.m_iStoreyCount = storey.GetStoreyCount();
        r.m_iOrient = o;
        r.m_dWinArea = win;
        {
          const CModelModeGuard areaMode(g_iSpcAreaMode, 1); // as the ratio itself takes the wall
          r.m_dWallArea = space.CalEnvelopArea2(o);
        }
        bays.push_back(r);
      }
    }
  }
  return bays;
}

const CRBayWinRatioDat* CRWinRatioItem::GetWorstBay(int orient) const {
  const CRBayWinRatioDat* worst = nullptr;
  for (const CRBayWinRatioDat& b : m_bays)
    if (b.m_bHasLimit && (orient == -1 || b.m_iOrient == orient) && (!worst || b.Excess() > worst->Excess() + kBayTieTol))
      worst = &b;
  return worst;
}

Vesk::CheckStatus CRWinRatioItem::ValidateDwellingRooms(CRItemCheckList& rows) {
  const CRItemAttrib* cap = FindAttribByKey(kOneRoomLimitKey);
  if (!cap)
    return Vesk::kCheckNotNeeded;
  const std::string title = m_sTitle + "\\房间";
  const std::string rule = "每套住宅允许一个房间在一个朝向上的窗墙面积比超过本朝向的限值";
  Vesk::CheckStatus status = Vesk::kCheckNotNeeded;
  auto add = [&](const std::string& rowTitle, std::string value, std::string require, Vesk::CheckStatus s,
                 SESpace* room) {
    auto* row = new CRItemCheck;
    row->m_sTitle = rowTitle;
    row->m_pItem = this;
    row->m_object.SetObject(room);
    row->m_sValue = std::move(value);
    row->m_sRequire = std::move(require);
    row->m_status = s;
    row->m_sResult = ItemStatusText(*this, s);
    rows.Append(row);
    status = CombineCheckStatus(status, s);
  };
  const auto where = [](const CRBayWinRatioDat& r) { return r.Where() + " " + r.m_sOrient; };
  if (m_rooms.empty()) {
    add(title, "无", rule, Vesk::kCheckNotNeeded, nullptr);
    rows[rows.Length() - 1].m_sResult = "无";
    return status;
  }
  const bool hasCap = cap->HasValue() && !cap->GetExtVal();
  const std::string capText = hasCap ? ftoa(cap->m_dValue, m_rooms.front().m_nPrec) : std::string();

  // A room above the exception's own limit fails whatever its dwelling.
  for (const CRBayWinRatioDat& r : m_rooms) {
    if (!hasCap || LessEqualStatus(r.m_dRatio, cap->m_dValue, r.m_nPrec) != Vesk::kCheckFailed)
      continue;
    add(title + "\\" + where(r), ftoaAgainstLimit(r.m_dRatio, cap->m_dValue, r.m_nPrec, true),
        "≤" + capText + " (" + rule + ", 且不应大于" + capText + ")", TradeOffStatus(*this, Vesk::kCheckFailed),
        r.m_pSpace);
  }

  // The rooms above their orientation's limit, by dwelling (in the order the dwellings are met).
  std::vector<const SEApartment*> dwellings;
  std::vector<std::vector<size_t>> above;
  std::vector<size_t> homeless;
  bool unlimited = false;
  for (size_t i = 0; i < m_rooms.size(); ++i) {
    const CRBayWinRatioDat& r = m_rooms[i];
    if (!r.m_bHasLimit) {
      unlimited = true;
      continue;
    }
    if (r.m_bOk)
      continue;
    const SEApartment* d = m_roomDwellings[i];
    if (!d) {
      homeless.push_back(i);
      continue;
    }
    size_t k = 0;
    while (k < dwellings.size() && dwellings[k] != d)
      ++k;
    if (k == dwellings.size()) {
      dwellings.push_back(d);
      above.emplace_back();
    }
    above[k].push_back(i);
  }
  const auto list = [&](const std::vector<size_t>& ids) {
    std::string text;
    for (size_t i : ids) {
      const CRBayWinRatioDat& r = m_rooms[i];
      text += (text.empty() ? "" : "; ") + where(r) + " " + r.RatioText() + "＞" + ftoa(r.m_dLimit, r.m_nPrec);
    }
    return text;
  };
  for (size_t k = 0; k < dwellings.size(); ++k) {
    const std::string name = dwellings[k]->GetCode().empty() ? std::string("住户") : dwellings[k]->GetCode();
    const bool two = above[k].size() > 1;
    add(title + "\\" + name, StrFormat("%d处超过朝向限值: ", static_cast<int>(above[k].size())) + list(above[k]),
        rule + (hasCap ? ", 且不应大于" + capText : std::string()),
        two ? TradeOffStatus(*this, Vesk::kCheckFailed) : Vesk::kCheckSatisfied, m_rooms[above[k].front()].m_pSpace);
  }
  if (!homeless.empty()) {
    // Rooms of no dwelling: one of them alone cannot be a second room of any dwelling.
    const bool one = homeless.size() == 1 && dwellings.empty();
    const std::string why = m_bHasDwellings ? "房间不在任何住户内, 不能按套核对" : "模型中没有住户(套)的划分, 不能按套核对";
    add(title + "\\未划入住户的房间", StrFormat("%d处超过朝向限值: ", static_cast<int>(homeless.size())) + list(homeless),
        rule + (one ? std::string() : " (" + why + ")"), one ? Vesk::kCheckSatisfied : Vesk::kCheckUnknown,
        m_rooms[homeless.front()].m_pSpace);
  }
  if (dwellings.empty() && homeless.empty()) {
    // No room above its limit: the exception is not used. The room that comes nearest.
    const CRBayWinRatioDat* worst = nullptr;
    for (const CRBayWinRatioDat& r : m_rooms)
      if (r.m_bHasLimit && (!worst || r.Excess() > worst->Excess() + kBayTieTol))
        worst = &r;
    if (unlimited && !worst)
      add(title, "－", "限值未知 (" + rule + ")", Vesk::kCheckUnknown, nullptr);
    else if (worst)
      add(title, where(*worst) + " " + worst->RatioText(), "≤" + ftoa(worst->m_dLimit, worst->m_nPrec) + " (" + rule + ")",
          unlimited ? Vesk::kCheckUnknown : Vesk::kCheckSatisfied, worst->m_pSpace);
  }
  return status;
}

Vesk::CheckStatus CRWinRatioItem::ValidateBays(CRItemCheckList& rows) {
  Vesk::CheckStatus status = Vesk::kCheckNotNeeded;
  for (const SWinRatioBayKey& k : kWinRatioBayKeys) {
    std::vector<const CRBayWinRatioDat*> bays;
    for (const CRBayWinRatioDat& b : m_bays)
      if (b.m_iOrient == k.orient)
        bays.push_back(&b);
    if (bays.empty())
      continue;
    const std::string title = m_sTitle + "\\开间\\" + k.name;
    const CRBayWinRatioDat* worst = GetWorstBay(k.orient);
    auto* row = new CRItemCheck;
    row->m_sTitle = title;
    row->m_pItem = this;
    if (!worst) {
      // The orientation's limit has no value: no verdict on its bays either.
      const CRBayWinRatioDat* largest = bays.front();
      for (const CRBayWinRatioDat* b : bays)
        if (b->m_dRatio > largest->m_dRatio + kBayTieTol)
          largest = b;
      row->m_sValue = ftoa(largest->m_dRatio, largest->m_nPrec);
      row->m_sRequire = "限值未知 (最大开间: " + largest->Where() + ")";
      row->m_status = Vesk::kCheckUnknown;
      row->m_sResult = ItemStatusText(*this, row->m_status);
      rows.Append(row);
      status = CombineCheckStatus(status, row->m_status);
      continue;
    }
    const std::string limit = ftoa(worst->m_dLimit, worst->m_nPrec);
    row->m_sValue = worst->RatioText();
    row->m_sRequire = "≤" + limit + " (最不利开间: " + worst->Where() + ")";
    row->m_object.SetObject(worst->m_pSpace);
    Vesk::CheckStatus s = Vesk::kCheckNotNeeded;
    for (const CRBayWinRatioDat* b : bays)
      s = CombineCheckStatus(s, b->m_bOk ? Vesk::kCheckSatisfied : TradeOffStatus(*this, Vesk::kCheckFailed));
    row->m_status = s;
    row->m_sResult = ItemStatusText(*this, s);
    rows.Append(row);
    status = CombineCheckStatus(status, s);
    // Every other bay above the limit, each where it is.
    for (const CRBayWinRatioDat* b : bays) {
      if (b == worst || b->m_bOk)
        continue;
      auto* bayRow = new CRItemCheck;
      bayRow->m_sTitle = title + "\\" + b->Where();
      bayRow->m_pItem = this;
      bayRow->m_object.SetObject(b->m_pSpace);
      bayRow->m_sValue = b->RatioText();
      bayRow->m_sRequire = "≤" + limit;
      bayRow->m_status = TradeOffStatus(*this, Vesk::kCheckFailed);
      bayRow->m_sResult = ItemStatusText(*this, bayRow->m_status);
      rows.Append(bayRow);
    }
  }
  return status;
}
