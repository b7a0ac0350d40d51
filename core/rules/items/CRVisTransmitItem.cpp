// CRVisTransmitItem.cpp - the visible transmittance checks by facade and by room.
#include "rules/items/CRVisTransmitItem.h"

#include "rules/framework/FilterList.h"
#include "rules/items/ItemRowText.h"
#include "rules/items/RoomRatioHelpers.h"
#include "rules/language/CRValidateTable.h"
#include "rules/language/CombineCheckStatus.h"

#include "model/SCalItem.h"
#include "model/SCalMeanValue.h"
#include "model/SEBuilding.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "model/StdPredicates.h"

#include "settings/CCurEnvSetting.h"
#include "settings/TWorkSet.h"
#include "settings/SettingsContext.h"

#include "library/CompareFloat.h"

#include "VeskOrient.h"
#include "base/NumberText.h"
#include "base/Text.h"
#include "draftkernel/Ftoa.h"
#include "foundation/SVeskUtil.h"

#include <algorithm>
#include <memory>
#include <vector>

IMPLEMENT_DYNAMIC(CRVisTransmitItem, CObject)
IMPLEMENT_DYNAMIC(CRSpcVisTransmitItem, CObject)

namespace {

// The comparison "value ≥ limit" of the rule language.
constexpr int kGreaterEqual = 8;
// A limit at most this asks nothing; transmittances closer than this count as equal.
constexpr double kNoLimit = 0.00001;
// A window-to-wall ratio at most this is no window area.
constexpr double kNoRatio = 1e-6;
// The room name that stands for no name.
constexpr const char* kGenericRoomName = "房间";

const char* const kFacadeNames[CRVisTransmitItem::kFacadeCount] = {"东向", "西向", "南向", "北向"};
const Vesk::OrientType kFacadeOrients[CRVisTransmitItem::kFacadeCount] = {Vesk::kEast, Vesk::kWest, Vesk::kSouth,
                                                                          Vesk::kNorth};

} // namespace

// ---- VisTransmit ----

void CRVisTransmitItem::CopyLimits() {
  // East, south, west, north as the rule files list them.
  for (int f : {kEastIdx, kSouthIdx, kWestIdx, kNorthIdx}) {
    const std::string key = std::string("可见光透射比-") + kFacadeNames[f];
    CRItemAttrib* a = FindAttribByKey(key.c_str());
    const CRItemAttrib* limit = FindAttribByKey(("限值-" + key).c_str());
    // A facade whose limit has a value is judged, whatever became of its transmittance: one the
    // model has no value for (or does not know) is judged "no conclusion" in Validate.
    if (!a || !limit || !limit->HasValue())
      continue;
    m_dLimit[f] = limit->m_dValue;
    a->m_dLimit = limit->m_dValue;
    a->m_compare = kGreaterEqual;
  }
}

bool CRVisTransmitItem::EvaluateAttrib(SEBuilding& building) {
  const bool ok = CReportItem::EvaluateAttrib(building);
  CopyLimits();
  for (int f = 0; f < kFacadeCount; ++f) {
    double ratio = 0.0;
    const bool hasRatio = building.CalAttrib(std::string("窗墙比-") + kFacadeNames[f], ratio) == 1;
    m_dWinRatio[f] = ratio;
    m_sLabel[f].clear();
    m_dVisTrans[f] = building.GetVisTransmit(kFacadeOrients[f], m_sLabel[f]);
    // The building's least transmittance reads 1.0 for a window whose make-up has no record: that is
    // no figure, and the facade's check cannot conclude on it.
    SCalMeanValue windows;
    building.GetWinKSC(windows, 1, kFacadeOrients[f], 0);
    const TWorkSet* ws = building.GetWorkSet();
    // A facade has windows when it has window area (a window-to-wall ratio above 0) or the model
    // collects windows facing it.
    m_bWindows[f] = (hasRatio && ratio > kNoRatio) || windows.Length() > 0;
    m_bLacking[f] = false;
    for (int i = 0; i < windows.Length(); ++i)
      if (!ws || !ws->GetWinStructTrans(windows[i]->m_iStructId))
        m_bLacking[f] = true;
  }
  return ok;
}

Vesk::CheckStatus CRVisTransmitItem::Validate(CRItemCheckList& rows, SEBuilding* building) {
  CRItemCheckList own;
  Vesk::CheckStatus status = CReportItem::Validate(own, building);
  if (m_validation.m_iReq == 0) {
    rows << own;
    return status;
  }
  const std::string path = RowTitle();
  for (int f : {kEastIdx, kSouthIdx, kWestIdx, kNorthIdx}) {
    const char* name = kFacadeNames[f];
    auto* row = new CRItemCheck;
    row->m_sTitle = path + "\\" + name;
    if (IsPublic2015GB_LMTmp())
      row->m_sTitle += "-" + GetOrientFacadeName(name);
    row->m_pItem = this;
    // Under the item's own row, as every item's rows stand.
    own.Append(row);
    const CRItemAttrib* a = FindAttribByKey((std::string("可见光透射比-") + name).c_str());
    if (!a)
      continue;
    const int idx = f;
    // The facade's figure: none without windows, missing when a window has no transmittance of its
    // own or the model gave no value.
    const bool none = !m_bWindows[idx];
    const bool missing = !none && (m_bLacking[idx] || !a->HasValue());
    row->m_sValue = none ? "无" : missing ? kMissingFigure : a->GetJudgedValueStr();
    Vesk::CheckStatus s = Vesk::kCheckNotNeeded;
    if (a->m_compare == kGreaterEqual) {
      row->m_sRequire = a->m_dLimit <= kNoLimit ? "不要求" : "大于等于" + ftoa(a->m_dLimit, a->m_nPrec);
      if (none)
        s = Vesk::kCheckNotNeeded;
      else if (missing)
        s = Vesk::kCheckUnknown; // no transmittance to judge: neither pass nor fail
      else
        s = CompareFullValue(a->m_dValue, a->m_dLimit) < 0
                ? TradeOffStatus(*this, Vesk::kCheckFailed)
                : Vesk::kCheckSatisfied;
    }
    row->m_status = s;
    row->m_sResult = none ? "无" : ItemStatusText(*this, s);
    status = CombineCheckStatus(status, s);
  }
  // The item's own row concludes what its facades do.
  for (int i = 0; i < own.Length(); ++i)
    if (own[i].m_pItem == this && own[i].m_sTitle == path) {
      own[i].m_status = status;
      own[i].m_sResult = ItemStatusText(*this, status);
    }
  rows << own;
  return status;
}

// ---- SpcVisTransmit ----

bool LstSpcVsTrnmtItm::HasFailItem() const {
  for (int i = 0; i < Length(); ++i)
    if (!(*this)[i].IsVsTrnsmtOk())
      return true;
  return false;
}

bool CRSpcVisTransmitItem::InitAttribsFromStatement() {
  bool ok = CReportItem::InitAttribsFromStatement();
  ok = ReadIntSettings({{"LIST", &m_iListMode}, {"FilterIsExclude", &m_iFilterIsExclude}, {"NUMBER", &m_iNumber}}) && ok;
  ok = ReadTextSettings({{"FILTER", &m_sFilter}}) && ok;
  return ok;
}

bool CRSpcVisTransmitItem::Filter(const char* name) const {
  const bool match = MatchFilterList(name, &m_filterNames);
  return m_iFilterIsExclude != 0 ? !match : match;
}

bool CRSpcVisTransmitItem::EvaluateAttrib(SEBuilding& building) {
  SplitFilterList(m_sFilter.c_str(), &m_filterNames);
  StatData(&building);
  return true;
}

void CRSpcVisTransmitItem::StatData(SEBuilding* building) {
  m_rooms.Reset();
  if (!building)
    return;
  std::vector<std::string> handled;
  const int usageMode = IfChkUseSpcUsage();
  std::string projectUsage;
  bool projectUsageRead = false;
  std::vector<std::unique_ptr<CSpcVsTrnsmtItm>> found;
  XList<SEStorey>& storeys = building->GetStoreys();
  for (int i = 0; i < storeys.Length(); ++i) {
    XList<SESpace>& spaces = storeys[i].GetSpaces();
    for (int j = 0; j < spaces.Length(); ++j) {
      SESpace& space = spaces[j];
      if (IfSpcCodeInWinGrdRatioCodeArr(handled, space.GetCode().c_str()))
        continue;
      handled.push_back(space.GetCode());
      if (!space.HasExtOpening())
        continue;
      std::string name = usageMode != 0 ? space.GetUsage() : space.GetDesc();
      if (usageMode == 0 && name == kGenericRoomName)
        name.clear();
      if (name.empty()) {
        // The project's room usage is asked only when a room has no name of its own.
        if (!projectUsageRead) {
          const CCurEnvSetting* env = GetCurEnvSettingPtr();
          projectUsage = env ? env->GetRoomUsing() : std::string();
          projectUsageRead = true;
        }
        name = projectUsage;
      }
      if (!Filter(name.c_str()))
        continue;
      EvaluateSpcAttrib(space, false, nullptr);
      auto room = std::make_unique<CSpcVsTrnsmtItm>();
      room->m_pSpace = &space;
      room->m_sCode = space.GetCode();
      space.GetVisTransmit(-1, room->m_sWinLabel);
      room->m_sWinGrdRatio = GetAttribByKey("开间窗地比");
      room->m_sVisTrans = GetAttribByKey("开间可见光透射比");
      room->m_sLimit = GetAttribByKey("限值-开间可见光透射比");
      if (AtofC(room->m_sLimit) < kNoLimit)
        continue;
      CRVarableList vars;
      AppendParameters(vars);
      room->m_status = TradeOffStatus(*this, m_validation.m_table.Evaluate(vars));
      found.push_back(std::move(room));
    }
  }
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    return AtofC(a->m_sVisTrans) < AtofC(b->m_sVisTrans) - kNoLimit;
  });
  for (auto& room : found)
    m_rooms.Append(room.release());
}

Vesk::CheckStatus CRSpcVisTransmitItem::ValidateByStorey(CRItemCheckList& rows) const {
  const std::string path = RowTitle();
  const bool anyFail = m_rooms.HasFailItem();
  const int count = std::min(anyFail ? m_iNumber : 1, m_rooms.Length());
  Vesk::CheckStatus status = Vesk::kCheckNotNeeded;
  for (int i = 0; i < count; ++i) {
    const CSpcVsTrnsmtItm& room = m_rooms[i];
    auto* row = new CRItemCheck;
    row->m_sTitle = path + "\\" + room.m_sCode;
    if (!anyFail)
      row->m_sTitle += "(最不利房间)";
    row->m_object.SetObject(room.m_pSpace);
    row->m_sValue = room.m_sVisTrans;
    row->m_sRequire = "≥" + room.m_sLimit;
    row->m_status = room.m_status;
    row->m_sResult = ItemStatusText(*this, room.m_status);
    row->m_pItem = const_cast<CRSpcVisTransmitItem*>(this);
    rows.Append(row);
    status = CombineCheckStatus(status, room.m_status);
  }
  return status;
}

Vesk::CheckStatus CRSpcVisTransmitItem::Validate(CRItemCheckList& rows, SEBuilding*) {
  if (m_validation.m_iReq == 0)
    return Vesk::kCheckNotNeeded;
  CRItemCheck* head = AppendHeadRow(rows);
  const Vesk::CheckStatus status = ValidateByStorey(rows);
  head->m_status = status;
  head->m_sResult = ItemStatusText(*this, status);
  return status;
}

int CRSpcVisTransmitItem::GetReportRowNum() const {
  if (m_rooms.Length() == 0)
    return 0;
  if (!m_rooms.HasFailItem())
    return 1;
  return std::min(m_iNumber, m_rooms.Length());
}
