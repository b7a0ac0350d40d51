// CRWinRatioRoomItem.cpp - the room-by-room window-to-wall ratio item.
#include "rules/items/CRWinRatioRoomItem.h"

#include "rules/framework/FilterList.h"
#include "rules/items/ItemRowText.h"
#include "rules/items/RoomRatioHelpers.h"
#include "rules/language/CombineCheckStatus.h"

#include "model/SEBuilding.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"

#include "settings/CCurEnvSetting.h"
#include "settings/SettingsContext.h"

#include "base/Text.h"
#include "draftkernel/Ftoa.h"

#include <memory>

IMPLEMENT_DYNAMIC(CRWinRatioRoomItem, CObject)

namespace {

// The comparison "value ≤ limit" of the rule language.
constexpr int kRoomLessEqual = 6;
// Below this envelope area (m²) an orientation is not judged; below this ratio neither.
constexpr double kMinEnvelopArea = 1e-6;
constexpr double kMinRatio = 0.0001;
// The generic room type, which names no kind of room for the filter.
constexpr const char* kGenericRoomType = "房间";

const char* const kRoomRatioKeys[] = {"窗墙比-东向", "窗墙比-南向", "窗墙比-西向", "窗墙比-北向", "窗墙比-平均"};

// The orientation a ratio attribute judges: one facade for the four facade names (exactly as
// written), all facades (-1) for any other name.
int AttribOrient(const std::string& key) {
  for (int o = Vesk::kEast; o <= Vesk::kNorth; ++o)
    if (key == kRoomRatioKeys[o])
      return o;
  return -1;
}

bool Listed(int list, Vesk::CheckStatus s) {
  return list == CRWinRatioRoomItem::kListAll ||
         (list == CRWinRatioRoomItem::kListFailing && (s == Vesk::kCheckFailed || s == Vesk::kCheckFailedTradeOff));
}

} // namespace

bool CRWinRatioRoomItem::InitAttribsFromStatement() {
  bool ok = CReportItem::InitAttribsFromStatement();
  ok = ReadIntSettings({{"LIST", &m_iList}}) && ok;
  ok = ReadTextSettings({{"FILTER", &m_sFilter}}) && ok;
  return ok;
}

bool CRWinRatioRoomItem::EvaluateAttrib(SEBuilding& building) {
  const bool ok = CReportItem::EvaluateAttrib(building);
  // As the building's ratio item does: a ratio attribute without comparison takes "≤" and the value
  // of its "限值-" attribute.
  for (const char* key : kRoomRatioKeys) {
    CRItemAttrib* a = FindAttribByKey(key);
    if (!a || a->m_compare != 0)
      continue;
    if (const CRItemAttrib* limit = FindAttribByKey((std::string("限值-") + key).c_str())) {
      a->m_compare = kRoomLessEqual;
      a->m_dLimit = limit->m_dValue;
    }
  }
  SplitFilterList(m_sFilter.c_str(), &m_filterList);
  return ok;
}

bool CRWinRatioRoomItem::Filter(const char* name) const { return MatchFilterList(name, &m_filterList); }

Vesk::CheckStatus CRWinRatioRoomItem::DoValidate(CRItemCheckList& rows, SEBuilding* building) {
  if (m_validation.m_iReq == 0)
    return Vesk::kCheckNotNeeded;
  CRItemCheck* head = AppendHeadRow(rows);
  const Vesk::CheckStatus status = ValidateByRoom(rows, building);
  head->m_status = status;
  head->m_sResult = ItemStatusText(*this, status);
  return status;
}

Vesk::CheckStatus CRWinRatioRoomItem::ValidateByRoom(CRItemCheckList& rows, SEBuilding* building) {
  Vesk::CheckStatus status = Vesk::kCheckNotNeeded;
  if (!building)
    return status;
  const int filterMode = IfChkUseSpcUsage();
  const CCurEnvSetting* env = GetCurEnvSettingPtr();
  const std::string defaultUsage = env ? env->GetRoomUsing() : std::string();
  XList<SEStorey>& storeys = building->GetStoreys();
  for (int i = 0; i < storeys.Length(); ++i) {
    if (storeys[i].GetStoreyIndex() < 0)
      continue; // underground
    XList<SESpace>& spaces = storeys[i].GetSpaces();
    for (int j = 0; j < spaces.Length(); ++j) {
      const SESpace& space = spaces[j];
      if (!space.HasExtOpening())
        continue;
      std::string name = filterMode != 0 ? space.GetUsage() : space.GetDesc();
      if (filterMode == 0 && name == kGenericRoomType)
        name.clear();
      if (name.empty())
        name = defaultUsage;
      if (Filter(name.c_str()))
        status = CombineCheckStatus(status, ValidateRoom(space, rows));
    }
  }
  return status;
}

Vesk::CheckStatus CRWinRatioRoomItem::ValidateRoom(const SESpace& space, CRItemCheckList& rows) {
  CRItemCheckList sub;
  const Vesk::CheckStatus status = ValidateRoomSubItems(space, sub);
  if (sub.Length() == 0)
    return status;
  if (Listed(m_iList, status)) {
    auto* row = new CRItemCheck;
    row->m_sTitle = RowTitle() + "\\" + space.GetCode();
    row->m_object.SetObject(const_cast<SESpace*>(&space));
    row->m_status = status;
    row->m_sResult = ItemStatusText(*this, status);
    row->m_pItem = this;
    rows.Append(row);
    rows << sub;
  }
  return status;
}

Vesk::CheckStatus CRWinRatioRoomItem::ValidateRoomSubItems(const SESpace& space, CRItemCheckList& rows) {
  XList<CRWinRatioDat> records(1);
  return ValidateRoomSubItems(space, rows, records);
}

Vesk::CheckStatus CRWinRatioRoomItem::ValidateRoomSubItems(const SESpace& space, CRItemCheckList& rows,
                                                          XList<CRWinRatioDat>& records) {
  Vesk::CheckStatus status = Vesk::kCheckNotNeeded;
  if (m_validation.m_iReq == 0)
    return status;
  const std::string prefix = RowTitle() + "\\" + space.GetCode();
  for (int i = 0; i < m_attribs.Length(); ++i) {
    const CRItemAttrib& a = m_attribs[i];
    if (a.m_compare != kRoomLessEqual)
      continue;
    const int o = AttribOrient(a.m_sKey);
    const double win = space.CalWinArea(o);
    const double envelope = space.CalEnvelopArea(o);
    if (envelope < kMinEnvelopArea)
      continue;
    const double ratio = win / envelope;
    if (ratio < kMinRatio)
      continue;

    const size_t dash = a.m_sKey.find('-');
    auto row = std::make_unique<CRItemCheck>();
    auto record = std::make_unique<CRWinRatioDat>();
    row->m_sTitle = prefix + "\\" + (dash == std::string::npos ? a.m_sKey : a.m_sKey.substr(dash + 1));
    record->m_sName = dash == std::string::npos ? std::string() : a.m_sKey.substr(dash + 1);
    record->m_dWinArea = win;
    record->m_dEnvelopArea = envelope;
    record->m_dRatio = ratio;
    row->m_sValue = ftoa(ratio, a.m_nPrec);
    record->m_sLimit = ftoa(a.m_dLimit, a.m_nPrec);
    row->m_sRequire = "≤" + record->m_sLimit;
    const Vesk::CheckStatus s = TradeOffStatus(*this, LessEqualStatus(ratio, a.m_dLimit, a.m_nPrec));
    row->m_sValue = ftoaAgainstLimit(ratio, a.m_dLimit, a.m_nPrec, IsFailure(s));
    record->m_sRatio = row->m_sValue; // the report's room table prints the row's digits
    row->m_status = s;
    row->m_sResult = ItemStatusText(*this, s);
    row->m_pItem = this;
    record->m_sResult = row->m_sResult;
    record->m_nPrec = a.m_nPrec;
    if (Listed(m_iList, s)) {
      rows.Append(row.release());
      records.Append(record.release());
    }
    status = CombineCheckStatus(status, s);
  }
  return status;
}
