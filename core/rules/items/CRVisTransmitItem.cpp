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
#include "settings/CWinStructTrans.h"
#include "settings/TWorkSet.h"
#include "settings/SettingsContext.h"

#include "library/CompareFloat.h"

#include "VeskOrient.h"
#include "base/NumberText.h"
#include "base/Text.h"
#include "draftkernel/Ftoa.h"
#include "foundation/SVeskUtil.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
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
// A window's transmittance within this of the least so far takes its place (the last of equal ones).
constexpr double kTransTie = 1e-6;
// How a row names a window that has neither label nor handle.
constexpr const char* kUnlabelled = "(无编号)";
// The room's figure and its limit.
constexpr const char* kRoomTransKey = "开间可见光透射比";
constexpr const char* kRoomLimitKey = "限值-开间可见光透射比";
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
  const TWorkSet* ws = building.GetWorkSet();
  for (int f = 0; f < kFacadeCount; ++f) {
    double ratio = 0.0;
    const bool hasRatio = building.CalAttrib(std::string("窗墙比-") + kFacadeNames[f], ratio) == 1;
    m_dWinRatio[f] = ratio;
    // Every window facing the facade: those of its walls and the dormers' windows that face it (an
    // upright external window of that facade, though counted with the roof in the areas).
    SCalMeanValue windows;
    building.GetWinKSC(windows, 1, kFacadeOrients[f], 0);
    building.GetDormerFacingWinKSC(windows, kFacadeOrients[f]);
    // A facade has windows when it has window area (a window-to-wall ratio above 0) or the model
    // collects windows facing it.
    m_bWindows[f] = (hasRatio && ratio > kNoRatio) || windows.Length() > 0;
    // The least transmittance of those whose make-up has one (a later window of equal transmittance
    // takes the place, as the building's least does), and the labels of those without: the
    // building reads 1.0 for such a window, which is no figure, and the facade's check cannot
    // conclude on it.
    m_lacking[f].clear();
    m_dVisTrans[f] = 1.0;
    m_sLabel[f].clear();
    bool anyFigure = false;
    for (int i = 0; i < windows.Length(); ++i) {
      const SCalItem& item = *windows[i];
      const auto* win = dynamic_cast<const SCalWinSC*>(&item);
      std::string label = win ? win->m_sLabel : std::string();
      if (label.empty())
        label = item.m_sName.empty() ? std::string(kUnlabelled) : item.m_sName;
      const CWinStructTrans* make = ws ? ws->GetWinStructTrans(item.m_iStructId) : nullptr;
      if (!make) {
        if (std::find(m_lacking[f].begin(), m_lacking[f].end(), label) == m_lacking[f].end())
          m_lacking[f].push_back(label);
        continue;
      }
      if (!anyFigure || make->m_dTrans < m_dVisTrans[f] + kTransTie) {
        m_dVisTrans[f] = make->m_dTrans;
        m_sLabel[f] = label;
      }
      anyFigure = true;
    }
    m_bLacking[f] = !m_lacking[f].empty();
    // The window without a figure is the one the facade's verdict waits for.
    if (m_bLacking[f])
      m_sLabel[f] = Join(m_lacking[f], ",");
    // The facade's figure is this least, the dormers' windows included.
    CRItemAttrib* a = FindAttribByKey((std::string("可见光透射比-") + kFacadeNames[f]).c_str());
    if (a && anyFigure && (a->m_state == CRItemAttrib::kComputed || a->m_state == CRItemAttrib::kNoValue)) {
      a->m_dValue = m_dVisTrans[f];
      a->m_state = CRItemAttrib::kComputed;
    }
  }
  return ok;
}

Vesk::CheckStatus CRVisTransmitItem::DoValidate(CRItemCheckList& rows, SEBuilding* building) {
  CRItemCheckList own;
  Vesk::CheckStatus status = CReportItem::DoValidate(own, building);
  if (m_validation.m_iReq == 0) {
    rows << own;
    return status;
  }
  const Vesk::CheckStatus itemVerdict = status;
  const std::string path = RowTitle();
  bool anyWindows = false;
  for (int f : {kEastIdx, kSouthIdx, kWestIdx, kNorthIdx}) {
    const char* name = kFacadeNames[f];
    auto* row = new CRItemCheck;
    row->m_sTitle = path + "\\" + name;
    if (IsPublic2015GB_LMTmp())
      row->m_sTitle += "-" + GetOrientFacadeName(name);
    row->m_pItem = this;
    // Under the item's own row, as every item's rows stand.
    own.Append(row);
    anyWindows = anyWindows || m_bWindows[f];
    const std::string key = std::string("可见光透射比-") + name;
    const CRItemAttrib* a = FindAttribByKey(key.c_str());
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
    } else if (!none && itemVerdict == Vesk::kCheckUnknown) {
      // Windows that are there, without a limit of the facade, while the item's own verdict is open
      // (its limits are not known): the facade is as open as the item, never "不需要"; a limit
      // declared without a value is shown missing.
      s = Vesk::kCheckUnknown;
      const CRItemAttrib* limit = FindAttribByKey(("限值-" + key).c_str());
      if (limit && !limit->HasValue())
        row->m_sRequire = std::string("大于等于") + kMissingFigure;
    }
    // The windows the verdict waits for, by name.
    if (!none && m_bLacking[idx] && s == Vesk::kCheckUnknown)
      row->m_sRequire = "外窗" + Join(m_lacking[idx], ",") + "没有可见光透射比" +
                        (row->m_sRequire.empty() ? "" : "；" + row->m_sRequire);
    row->m_status = s;
    row->m_sResult = none ? "无" : ItemStatusText(*this, s);
    status = CombineCheckStatus(status, s);
  }
  // The item's own row concludes what its facades do; a building without windows has nothing to
  // judge, whatever the item's own expression made of the figures it lacks.
  const bool nothing = !anyWindows;
  if (nothing)
    status = Vesk::kCheckNotNeeded;
  for (int i = 0; i < own.Length(); ++i)
    if (own[i].m_pItem == this && own[i].m_sTitle == path) {
      own[i].m_status = status;
      own[i].m_sResult = nothing ? "无" : ItemStatusText(*this, status);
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

bool CRSpcVisTransmitItem::ReadRoomFigures(CSpcVsTrnsmtItm& room) {
  room.m_sNote.clear();
  std::string why;
  const std::optional<double> limit = ReadFieldNumber(kRoomLimitKey, room.m_sLimit, &why);
  if (limit && *limit < kNoLimit)
    return false;
  if (!limit)
    room.m_sNote = why;
  if (!ReadFieldNumber(kRoomTransKey, room.m_sVisTrans, &why))
    room.m_sNote += (room.m_sNote.empty() ? "" : "；") + why;
  if (!room.m_sNote.empty())
    room.m_status = Vesk::kCheckUnknown;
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
      room->m_sVisTrans = GetAttribByKey(kRoomTransKey);
      room->m_sLimit = GetAttribByKey(kRoomLimitKey);
      if (room->m_sVisTrans.empty())
        room->m_sVisTrans = kMissingFigure;
      if (room->m_sLimit.empty())
        room->m_sLimit = kMissingFigure;
      if (!ReadRoomFigures(*room))
        continue;
      if (room->m_sNote.empty()) {
        CRVarableList vars;
        AppendParameters(vars);
        room->m_status = TradeOffStatus(*this, m_validation.m_table.Evaluate(vars));
      }
      found.push_back(std::move(room));
    }
  }
  // Lowest first; a room without a transmittance figure leads, as the row its verdict waits for.
  const auto order = [](const CSpcVsTrnsmtItm& room) {
    return ParseFiniteDouble(room.m_sVisTrans).value_or(-std::numeric_limits<double>::infinity());
  };
  std::stable_sort(found.begin(), found.end(),
                   [&](const auto& a, const auto& b) { return order(*a) < order(*b) - kNoLimit; });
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
    if (!room.m_sNote.empty())
      row->m_sRequire += "；" + room.m_sNote;
    row->m_status = room.m_status;
    row->m_sResult = ItemStatusText(*this, room.m_status);
    row->m_pItem = const_cast<CRSpcVisTransmitItem*>(this);
    rows.Append(row);
    status = CombineCheckStatus(status, room.m_status);
  }
  return status;
}

Vesk::CheckStatus CRSpcVisTransmitItem::DoValidate(CRItemCheckList& rows, SEBuilding*) {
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
