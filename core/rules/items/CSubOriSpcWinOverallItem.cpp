// CSubOriSpcWinOverallItem.cpp - the room window check of one orientation: the main attribute, the
// shading remark, the room records and their rows.
#include "rules/items/CSubOriSpcWinOverallItem.h"

#include "rules/items/CRWinOrientSCItem.h"
#include "rules/items/ItemRowText.h"
#include "rules/items/RoomRatioHelpers.h"
#include "rules/language/CombineCheckStatus.h"

#include "model/ModelModes.h"
#include "model/SCalMeanValue.h"
#include "model/SEBuilding.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "base/Text.h"
#include "draftkernel/Ftoa.h"

#include <iterator>
#include <string_view>
#include <vector>

// The rule items have no runtime class of their own; CObject heads the chain.
IMPLEMENT_DYNAMIC(CSubOriSpcWinOverallItem, CObject)

namespace {

// The main attributes, tried from top to bottom: key prefix (the orientation follows), label,
// second attribute's prefix and label, whether it is a bay-window attribute.
struct MainRow {
  const char* key;
  const char* label;
  const char* key2;
  const char* label2;
  bool bay;
};
const MainRow kMainRows[] = {
    {"开间外窗K-", "K", nullptr, nullptr, false},
    {"开间外窗-不含非采暖阳台隔墙窗K-", "K", nullptr, nullptr, false},
    {"开间凸窗K-", "K", nullptr, nullptr, true},
    {"开间外窗SC-", "SC", "开间外窗SCg-", "SCg", false},
    {"开间外窗SC-夏季-", "SumSC", "开间外窗SC-冬季-", "WinSC", false},
    {"开间凸窗SC-", "SC", "开间凸窗SCg-", "SCg", true},
    {"开间凸窗SC-夏季-", "SumSC", "开间凸窗SC-冬季-", "WinSC", true},
};

// The shading keys in their order and the shading mode each gives.
const std::pair<const char*, int> kShadingKeys[] = {
    {"开间外窗-全遮蔽-东向", 1},
    {"开间外窗-全遮蔽-西向", 1},
    {"开间外窗-全遮蔽-含阳台外窗-东向", 2},
    {"开间外窗-全遮蔽-含阳台外窗-西向", 2},
    {"开间外窗-活动外遮阳-东向", 3},
    {"开间外窗-活动外遮阳-西向", 3},
    {"开间外窗-活动外遮阳-含阳台外窗-东向", 4},
    {"开间外窗-活动外遮阳-含阳台外窗-西向", 4},
    {"开间外窗-外遮阳-东向", 5},
    {"开间外窗-外遮阳-西向", 5},
    {"开间外窗-外遮阳-南向", 5},
    {"开间外窗-外遮阳-北向", 5},
    {"开间外窗-外遮阳-不含幕墙-东向", 6},
    {"开间外窗-外遮阳-不含幕墙-西向", 6},
    {"开间外窗-外遮阳-不含幕墙-南向", 6},
    {"开间外窗-外遮阳-不含幕墙-北向", 6},
};

// The attribute keys a room answers.
bool IsRoomKey(const std::string& key) {
  const std::string_view k(key);
  return k.starts_with("开间") || k.starts_with("房间");
}

} // namespace

CSubOriSpcWinOverallItem::CSubOriSpcWinOverallItem() : m_iBayWinMode(CVesStdSetting::g_stdSet.IsBayGlass() ? 1 : 0) {}

bool CSubOriSpcWinOverallItem::InitAttribsFromStatement() {
  const bool ok = CReportItem::InitAttribsFromStatement();
  return ReadTextSettings({{"LOWERTYPES", &m_sLowerTypes}, {"SubReq", &m_sSubReq}}) && ok;
}

bool CSubOriSpcWinOverallItem::IsSubOriSpcWinExtSCAllShade() const {
  return EqualsNoCase(m_sEnKey, "SubOriSpcWinExtSCAllShade");
}

Vesk::CheckStatus CSubOriSpcWinOverallItem::GetChkStatus() const {
  Vesk::CheckStatus status = Vesk::kCheckNotNeeded;
  for (int i = 0; i < m_spaces.Length(); ++i)
    status = CombineCheckStatus(status, m_spaces[i].m_status);
  return status;
}

Vesk::CheckStatus CSubOriSpcWinOverallItem::Validate_Space(SESpace& space) {
  for (int i = 0; i < m_attribs.Length(); ++i) {
    CRItemAttrib& a = m_attribs[i];
    if (a.m_state == CRItemAttrib::kToAssign || a.m_state == CRItemAttrib::kGiven || !IsRoomKey(a.m_sKey))
      continue;
    const int answer = space.CalAttrib(a.m_sKey, a.m_dValue);
    a.m_state = answer == 1 ? CRItemAttrib::kComputed : answer == -1 ? CRItemAttrib::kUnknownKey : CRItemAttrib::kNoValue;
  }
  if (!m_sLowerTypes.empty())
    if (CRItemAttrib* filter = FindAttribByKey("开间功能过滤")) {
      filter->m_dValue = m_sLowerTypes.find(space.GetUsage()) != std::string::npos ? 1.0 : 0.0;
      filter->m_state = CRItemAttrib::kComputed;
    }
  CRVarableList vars;
  AppendParameters(vars);
  EvaluateSelfAttribBySet2(vars, true);
  EvaluateSelfAttribByLimit(vars);
  const Vesk::CheckStatus status = TradeOffStatus(*this, m_validation.m_table.Evaluate(vars));
  OutputSpcPrintInfo(space);
  return status;
}

bool CSubOriSpcWinOverallItem::BeginEvaluate(SEBuilding& building, bool bayKey) {
  m_spaces.Reset();
  m_iBayWinMode = CVesStdSetting::g_stdSet.IsBayGlass() ? 1 : 0;
  bool ok = CReportItem::EvaluateAttrib(building);
  const struct {
    const char* ch;
    Vesk::OrientType o;
    const char* name;
  } orients[] = {{"东", Vesk::kEast, "东向"}, {"西", Vesk::kWest, "西向"}, {"南", Vesk::kSouth, "南向"}, {"北", Vesk::kNorth, "北向"}};
  bool found = false;
  for (const auto& c : orients)
    if (m_sChsName.find(c.ch) != std::string::npos) {
      m_orient = c.o;
      m_sOriName = c.name;
      found = true;
      break;
    }
  ok = ok && found;
  if (bayKey && FindAttribByKey(("开间凸窗K-" + m_sOriName).c_str()))
    m_iBayWinMode = 2;
  m_sLabel2.clear();
  return ok;
}

const CRItemAttrib* CSubOriSpcWinOverallItem::FindShadingAttrib(int& mode) const {
  for (const auto& [key, m] : kShadingKeys)
    if (const CRItemAttrib* a = Find1stAttribByKey(key, true)) {
      mode = m;
      return a;
    }
  mode = 0;
  return nullptr;
}

int CSubOriSpcWinOverallItem::GatherWinMode(int fallback) const {
  const CReportItem* grand = m_pParent ? m_pParent->GetParent() : nullptr;
  if (const auto* win = dynamic_cast<const CRWinOrientSCItem*>(grand))
    if (win->GetTypeMode() != -1)
      return win->GetTypeMode();
  return fallback;
}

bool CSubOriSpcWinOverallItem::GatherWindows(SESpace& space, int calWinMode, std::vector<int>& structs) const {
  SCalMeanValue mean;
  {
    const CModelModeGuard winMode(g_nCalWinMode, calWinMode);
    space.AddCalWinKSC(0, m_orient, mean, 0);
  }
  mean.SumList(false, false);
  structs.clear();
  for (int i = 0; i < mean.Length(); ++i)
    structs.push_back(mean[i]->m_iStructId);
  return mean.Length() > 0;
}

CSpcWinKDat* CSubOriSpcWinOverallItem::NewRecord(SESpace& space, bool judgeAlways) {
  auto* rec = new CSpcWinKDat;
  rec->m_pSpace = &space;
  const bool noResult = veskSet.DoNotGiveResult() != 0;
  if (judgeAlways || !noResult)
    rec->m_status = Validate_Space(space);
  if (noResult)
    rec->m_status = Vesk::kCheckNotNeeded;
  rec->m_sSpcCode = space.GetCode();
  return rec;
}

bool CSubOriSpcWinOverallItem::EvaluateAttrib(SEBuilding& building) {
  if (!BeginEvaluate(building, true))
    return false;

  // The main attribute: the first row that exists. The rows tried leave their label and calculation
  // mode behind; a bay-window row sets the bay-window mode only when it is the one that exists (a
  // rule without main attribute keeps the windows of step one in view).
  int calWinMode = g_nCalWinMode;
  const CRItemAttrib* mainAttr = nullptr;
  const CRItemAttrib* limitAttr = nullptr;
  const CRItemAttrib* secondAttr = nullptr;
  const CRItemAttrib* secondLimit = nullptr;
  for (size_t i = 0; i < std::size(kMainRows) && !mainAttr; ++i) {
    const MainRow& row = kMainRows[i];
    m_sLabel = row.label;
    if (i > 0)
      calWinMode = 1;
    const std::string key = row.key + m_sOriName;
    mainAttr = FindAttribByKey(key.c_str());
    if (!mainAttr)
      continue;
    if (row.bay)
      m_iBayWinMode = 2;
    limitAttr = FindAttribByKey(("限值-" + key).c_str());
    if (row.key2) {
      const std::string key2 = row.key2 + m_sOriName;
      secondAttr = FindAttribByKey(key2.c_str());
      if (secondAttr) {
        m_sLabel2 = row.label2;
        secondLimit = FindAttribByKey(("限值-" + key2).c_str());
      }
    }
  }

  int shadingMode = 0;
  const bool shading = FindShadingAttrib(shadingMode) != nullptr;
  const CRItemAttrib* fullCover = Find1stAttribByKey("开间外窗-全遮蔽-东向", true);
  if (!fullCover)
    fullCover = Find1stAttribByKey("开间外窗-全遮蔽-西向", true);
  const CRItemAttrib* ratioAttr = FindAttribByKey(("开间窗墙比-" + m_sOriName).c_str());

  const CModelModeGuard bayMode(g_iBayWinMode, m_iBayWinMode);
  const CModelModeGuard winMode(g_nCalWinMode, calWinMode);
  std::vector<std::string> handled;
  XList<SEStorey>& storeys = building.GetStoreys();
  for (int si = 0; si < storeys.Length(); ++si) {
    XList<SESpace>& spaces = storeys[si].GetSpaces();
    for (int pi = 0; pi < spaces.Length(); ++pi) {
      SESpace& space = spaces[pi];
      if (!SpcIfCalcWinRatio(space) || IfSpcCodeInWinGrdRatioCodeArr(handled, space.GetCode().c_str()))
        continue;
      handled.push_back(space.GetCode());
      std::vector<int> structs;
      if (!GatherWindows(space, GatherWinMode(calWinMode), structs))
        continue;
      if (shading) {
        const CModelModeGuard sideBay(g_iBaySideWinMode, 1);
        if (!space.HasExtWin(m_orient))
          continue;
      }
      CSpcWinKDat* rec = NewRecord(space, true);
      if (mainAttr) {
        rec->m_sValue = ftoa(mainAttr->m_dValue, mainAttr->m_nPrec);
        if (limitAttr)
          rec->m_sLimit = ftoa(limitAttr->m_dValue, mainAttr->m_nPrec);
        rec->m_sWinRatio = ratioAttr ? ftoa(ratioAttr->m_dValue, ratioAttr->m_nPrec)
                                     : StrFormatC("%.2f", space.CalWinRatio2(m_orient));
        if (shading) {
          if (fullCover) {
            const int v = AtoiC(GetAttribByKey(fullCover->m_sKey.c_str()));
            if (GetAttribByKey("开间-主要房间") == "1") {
              if (v == 1) {
                rec->m_sValue = "有";
                rec->m_sLimit = m_sSubReq;
              } else if (v == -1) {
                rec->m_sValue = "无";
                rec->m_status = Vesk::kCheckNotNeeded;
              }
            } else if (space.IsBalcSpace() != 0) {
              rec->m_sValue = "无";
              rec->m_status = Vesk::kCheckNotNeeded;
            }
          } else if (shadingMode == 5 || shadingMode == 6) {
            const bool special = GetAttribByKey("特殊条件满足") == "1";
            const char* has = shadingMode == 5 ? "有外遮阳" : "幕墙或有外遮阳";
            rec->m_sValue = "窗墙比=" + rec->m_sWinRatio + "，" + (special ? has : "无外遮阳");
            rec->m_sLimit = m_sSubReq;
          } else if (GetAttribByKey("特殊条件满足") == "1") {
            rec->m_sValue = "有";
            rec->m_sLimit = m_sSubReq;
          }
        }
      }
      if (secondAttr) {
        rec->m_sValue2 = ftoa(secondAttr->m_dValue, secondAttr->m_nPrec);
        if (secondLimit)
          rec->m_sLimit2 = ftoa(secondLimit->m_dValue, secondAttr->m_nPrec);
      }
      rec->m_winStructs = std::move(structs);
      m_spaces.Append(rec);
    }
  }
  m_spaces.QuickSort(&CSpcWinKDat::CompBySpcCode);
  return true;
}

Vesk::CheckStatus CSubOriSpcWinOverallItem::Validate(CRItemCheckList& rows, SEBuilding*) { return Validate(rows, 0); }

Vesk::CheckStatus CSubOriSpcWinOverallItem::AppendOrientRow(CRItemCheckList& rows, int number, int& count,
                                                            bool& failingOnly, std::string& path) const {
  GetCatName(path);
  const Vesk::CheckStatus status = GetChkStatus();
  auto* row = new CRItemCheck;
  row->m_sTitle = path;
  row->m_sRequire = m_validation.m_sDesc;
  row->m_status = status;
  row->m_sResult = ItemStatusText(*this, status);
  rows.Append(row);
  failingOnly = number == 0 || (number > 0 && IsFailed(status));
  count = m_spaces.Length();
  if (!failingOnly && number > 0 && number < count)
    count = number;
  return status;
}

void CSubOriSpcWinOverallItem::AppendSpaceRow(CRItemCheckList& rows, const std::string& path, const CSpcWinKDat& rec,
                                              std::string value, std::string require) const {
  auto* row = new CRItemCheck;
  row->m_sTitle = path + "\\" + rec.m_sSpcCode;
  row->m_object.SetObject(rec.m_pSpace);
  row->m_status = rec.m_status;
  row->m_sResult = SVeskUtil::GetCheckStatus(rec.m_status);
  row->m_sValue = std::move(value);
  row->m_sRequire = std::move(require);
  rows.Append(row);
}

Vesk::CheckStatus CSubOriSpcWinOverallItem::Validate(CRItemCheckList& rows, int number) const {
  if (m_spaces.Length() == 0)
    return Vesk::kCheckNotNeeded;
  int count = 0;
  bool failingOnly = false;
  std::string path;
  const Vesk::CheckStatus status = AppendOrientRow(rows, number, count, failingOnly, path);
  if (number < -1)
    return status;
  for (int i = 0; i < count; ++i) {
    const CSpcWinKDat& rec = m_spaces[i];
    if (failingOnly && !IsFailed(rec.m_status))
      continue;
    AppendRecordRow(rows, path, rec);
  }
  return status;
}

void CSubOriSpcWinOverallItem::AppendRecordRow(CRItemCheckList& rows, const std::string& path,
                                               const CSpcWinKDat& rec) const {
  int mode = 0;
  AppendValueRow(rows, path, rec, FindShadingAttrib(mode) != nullptr, "≤");
}

void CSubOriSpcWinOverallItem::AppendValueRow(CRItemCheckList& rows, const std::string& path, const CSpcWinKDat& rec,
                                              bool remarks, const char* sign) const {
  if (remarks && (rec.m_sValue.find("有") != std::string::npos || rec.m_sValue.find("无") != std::string::npos)) {
    AppendSpaceRow(rows, path, rec, rec.m_sValue, rec.m_sLimit);
    return;
  }
  std::string value = m_sLabel + "=" + rec.m_sValue;
  std::string require = m_sLabel + sign + rec.m_sLimit + " (窗墙比=" + rec.m_sWinRatio + ")";
  if (!m_sLabel2.empty()) {
    value += ", " + m_sLabel2 + "=" + rec.m_sValue2;
    require += ", " + m_sLabel2 + "≥" + rec.m_sLimit2;
  }
  AppendSpaceRow(rows, path, rec, std::move(value), std::move(require));
}

Vesk::CheckStatus CSubOriSpcWinOverallItem::GetExpSpcDat(XList<CSpcWinKDat>& out, bool& onlyFailing, int number,
                                                         int maxNumber) const {
  const Vesk::CheckStatus status = GetChkStatus();
  onlyFailing = number == 0 || (number > 0 && IsFailed(status));
  int limit = m_spaces.Length();
  if (!onlyFailing && number > 0 && number < limit)
    limit = number;
  if (maxNumber > 0 && maxNumber < limit)
    limit = maxNumber;
  int copied = 0;
  for (int i = 0; i < m_spaces.Length() && copied < limit; ++i) {
    if (onlyFailing && !IsFailed(m_spaces[i].m_status))
      continue;
    out.Append(new CSpcWinKDat(m_spaces[i]));
    ++copied;
  }
  return status;
}
