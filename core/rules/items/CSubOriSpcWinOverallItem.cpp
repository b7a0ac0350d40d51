// CSubOriSpcWinOverallItem.cpp - the room window check of one orientation: the main attribute, the
// shading remark, the room records and their rows.
#include "rules/items/CSubOriSpcWinOverallItem.h"

#include "rules/items/ItemRowText.h"
#include "rules/items/RoomRatioHelpers.h"

#include "model/ModelModes.h"
#include "model/SCalMeanValue.h"
#include "model/SEBuilding.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "settings/CEGlobalSetting.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "base/Text.h"

#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

// The rule items have no runtime class of their own; CObject heads the chain.
IMPLEMENT_DYNAMIC(CSubOriSpcWinOverallItem, CObject)

namespace {

// The main attributes, tried from top to bottom (every row after the first two selects the windows
// with mode 1; no bay-window kind).
const CSubOriWinItemBase::SWinQuantity kMainRows[] = {
    {"开间外窗K-", "K", nullptr, "", -1, 0, false},
    // The summer SHGC of the same windows (the K row's selection).
    {"开间外窗SHGC-", "SHGC", nullptr, "", -1, 0, false},
    {"开间外窗-不含非采暖阳台隔墙窗K-", "K", nullptr, "", 1, 0, false},
    {"开间凸窗K-", "K", nullptr, "", 1, 0, true},
    {"开间外窗SC-", "SC", "开间外窗SCg-", "SCg", 1, 0, false},
    {"开间外窗SC-夏季-", "SumSC", "开间外窗SC-冬季-", "WinSC", 1, 0, false},
    {"开间凸窗SC-", "SC", "开间凸窗SCg-", "SCg", 1, 0, true},
    {"开间凸窗SC-夏季-", "SumSC", "开间凸窗SC-冬季-", "WinSC", 1, 0, true},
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
  // Only the start of the key counts: "开间凸窗K-东向" passes, "特殊条件满足" does not.
  const std::string_view k(key);
  return k.starts_with("开间") || k.starts_with("房间");
}

} // namespace

// East is just a starting value; BeginEvaluate takes the orientation from the name, and evaluation
// stops when there is none.
CSubOriSpcWinOverallItem::CSubOriSpcWinOverallItem() : CSubOriWinItemBase(Vesk::kEast) {}

bool CSubOriSpcWinOverallItem::IsSubOriSpcWinExtSCAllShade() const {
  return EqualsNoCase(m_sEnKey, "SubOriSpcWinExtSCAllShade");
}

Vesk::CheckStatus CSubOriSpcWinOverallItem::GetChkStatus() const { return CombinedStatus(m_spaces); }

// The room's figures are written into the item's own attributes, so they describe the room judged
// last. Whatever a record needs from them must be read before the next room is judged.
Vesk::CheckStatus CSubOriSpcWinOverallItem::Validate_Space(SESpace& space) {
  ComputeObjectAttribs(space, IsRoomKey);
  if (!m_sLowerTypes.empty())
    if (CRItemAttrib* filter = FindAttribByKey("开间功能过滤")) {
      // The filter must be set before JudgeByValueTable so that the table sees this room's figure.
      // The usage may match anywhere in m_sLowerTypes and then gives 1, otherwise 0; marking it
      // computed makes it count as a figure of the room.
      filter->m_dValue = m_sLowerTypes.find(space.GetUsage()) != std::string::npos ? 1.0 : 0.0;
      filter->m_state = CRItemAttrib::kComputed;
    }
  const Vesk::CheckStatus status = JudgeByValueTable();
  OutputSpcPrintInfo(space);
  return status;
}

bool CSubOriSpcWinOverallItem::BeginEvaluate(SEBuilding& building, bool bayKey) {
  // Emptied before anything can fail, so a failed evaluation leaves no records of an earlier one
  // to be listed.
  m_spaces.Reset();
  m_iBayWinMode = StdBayWinMode();
  bool ok = CReportItem::EvaluateAttrib(building);
  // Called on its own line rather than behind &&, so the orientation is taken even when the base's
  // evaluation failed.
  const bool found = TakeOrientFromName();
  ok = ok && found;
  // Needs m_sOriName, so it has to follow TakeOrientFromName; it overrides the mode taken from the
  // standard above.
  if (bayKey && FindAttribByKey(("开间凸窗K-" + m_sOriName).c_str()))
    m_iBayWinMode = 2;
  m_sLabel2.clear();
  return ok;
}

const CRItemAttrib* CSubOriSpcWinOverallItem::FindShadingAttrib(int& mode) const {
  // Table order decides when several keys are declared: with both "开间外窗-全遮蔽-西向" and "开间外窗-外遮阳-南向"
  // present the mode is 1, not 5.
  for (const auto& [key, m] : kShadingKeys)
    if (const CRItemAttrib* a = Find1stAttribByKey(key, true)) {
      mode = m;
      return a;
    }
  mode = 0;
  return nullptr;
}

bool CSubOriSpcWinOverallItem::GatherWindows(SESpace& space, int calWinMode, std::vector<int>& structs) const {
  SCalMeanValue mean;
  {
    // The guard covers only the gathering; SumList already runs under the caller's mode again.
    const CModelModeGuard winMode(g_nCalWinMode, calWinMode);
    space.AddCalWinKSC(0, m_orient, mean, 0);
  }
  mean.SumList(false, false);
  structs.clear();
  for (int i = 0; i < mean.Length(); ++i)
    structs.push_back(mean[i]->m_iStructId);
  // An empty mean tells the caller that the room has no windows to judge here, and both
  // evaluations then skip it without a record.
  return mean.Length() > 0;
}

// With judgeAlways the room is judged even when no results are to be given, and its status is then
// overwritten. The judging still matters, since it fills the attributes from which the caller
// takes texts and switches. The caller has to append the returned record to m_spaces.
CSpcWinKDat* CSubOriSpcWinOverallItem::NewRecord(SESpace& space, bool judgeAlways) {
  auto* rec = new CSpcWinKDat;
  rec->m_pSpace = &space;
  const bool noResult = veskSet.DoNotGiveResult() != 0;
  if (judgeAlways || !noResult)
    rec->m_status = Validate_Space(space);
  if (noResult)
    rec->m_status = Vesk::kCheckNotNeeded;
  rec->m_sSpcCode = RoomLabel(space); // a room without a code by where it is
  return rec;
}

bool CSubOriSpcWinOverallItem::EvaluateAttrib(SEBuilding& building) {
  if (!BeginEvaluate(building, true))
    return false;

  // The main attribute: the first row that exists. The rows tried leave their label and calculation
  // mode behind; a bay-window row sets the bay-window mode only when it is the one that exists (a
  // rule without main attribute keeps the windows of step one in view).
  const SQuantityAttribs q = FindQuantity(kMainRows, g_nCalWinMode);
  // The label of the row found, else of the last row tried.
  m_sLabel = (q.row ? *q.row : std::end(kMainRows)[-1]).label;
  // Must be settled before the guard below copies m_iBayWinMode into the global mode.
  if (q.row && q.row->bayOnly)
    m_iBayWinMode = 2;
  if (q.value2)
    m_sLabel2 = q.row->label2;
  const int calWinMode = q.winMode;

  int shadingMode = 0;
  const bool shading = FindShadingAttrib(shadingMode) != nullptr;
  // Only the two plain full-cover keys count here. The variants that include balcony windows (mode
  // 2) go to the last remark branch instead.
  const CRItemAttrib* fullCover = Find1stAttribByKey("开间外窗-全遮蔽-东向", true);
  if (!fullCover)
    fullCover = Find1stAttribByKey("开间外窗-全遮蔽-西向", true);
  const CRItemAttrib* ratioAttr = FindAttribByKey(("开间窗墙比-" + m_sOriName).c_str());

  // Both guards last to the end of the function, so judging, the exterior window test and the
  // window-wall ratio of every room see the same window selection.
  const CModelModeGuard bayMode(g_iBayWinMode, m_iBayWinMode);
  const CModelModeGuard winMode(g_nCalWinMode, calWinMode);
  // Room codes met in this evaluation; a later room with the same code is skipped, so the first
  // one stands for its copies.
  std::vector<std::string> handled;
  XList<SEStorey>& storeys = building.GetStoreys();
  for (int si = 0; si < storeys.Length(); ++si) {
    XList<SESpace>& spaces = storeys[si].GetSpaces();
    for (int pi = 0; pi < spaces.Length(); ++pi) {
      SESpace& space = spaces[pi];
      // Rooms without a code are each judged: they are no copies of one another.
      if (!SpcIfCalcWinRatio(space) || IsRepeatedRoomCode(handled, space.GetCode()))
        continue;
      std::vector<int> structs;
      if (!GatherWindows(space, GatherWinMode(calWinMode), structs))
        continue;
      // Only a rule with a shading key also demands an exterior window in the orientation;
      // otherwise the gathered windows suffice.
      if (shading) {
        const CModelModeGuard sideBay(g_iBaySideWinMode, 1);
        if (!space.HasExtWin(m_orient))
          continue;
      }
      CSpcWinKDat* rec = NewRecord(space, true);
      // Has to run before the remarks, which overwrite the value texts where they apply. The ratio
      // is given two decimals, so 0.346 reads "0.35".
      FillValueTexts(*rec, q, ratioAttr, [&] { return StrFormatC("%.2f", space.CalWinRatio2(m_orient)); });
      // Without a main attribute no remark is written, even when a shading key is declared.
      if (q.value) {
        if (shading) {
          if (fullCover) {
            const std::optional<int> cover = SwitchFigure(*this, fullCover->m_sKey.c_str());
            // An unknown switch also gives 0 here, so the test of cover itself must come first. A
            // known 0 matches no branch and keeps the value and limit texts.
            const int v = cover.value_or(0);
            if (GetAttribByKey("开间-主要房间") == "1") {
              if (!cover) {
                // Whether the room is covered is not known: neither "有" nor "无".
                rec->m_sValue = kShadingUnknown;
                rec->m_sLimit = m_sSubReq + "；" + SwitchRefusal(*this, fullCover->m_sKey.c_str());
                rec->m_status = Vesk::kCheckUnknown;
              } else if (v == 1) {
                rec->m_sValue = "有";
                rec->m_sLimit = m_sSubReq;
              } else if (v == -1) {
                rec->m_sValue = "无";
                rec->m_status = Vesk::kCheckNotNeeded;
              }
            } else if (space.IsBalcSpace() != 0) {
              // A balcony that is not a main room has nothing to check; other secondary rooms keep
              // their value texts and status.
              rec->m_sValue = "无";
              rec->m_status = Vesk::kCheckNotNeeded;
            }
          } else if (shadingMode == 5 || shadingMode == 6) {
            const bool special = GetAttribByKey("特殊条件满足") == "1";
            const char* has = shadingMode == 5 ? "有外遮阳" : "幕墙或有外遮阳";
            // In mode 5 a ratio text of "0.35" gives "窗墙比=0.35，有外遮阳" when the condition holds and
            // "窗墙比=0.35，无外遮阳" when not. Either way the text holds "有" or "无", by which
            // AppendValueRow knows a remark.
            rec->m_sValue = "窗墙比=" + rec->m_sWinRatio + "，" + (special ? has : "无外遮阳");
            rec->m_sLimit = m_sSubReq;
          } else if (GetAttribByKey("特殊条件满足") == "1") {
            // Modes 2 to 4 mark only rooms that meet the condition; the others go on showing value
            // against limit.
            rec->m_sValue = "有";
            rec->m_sLimit = m_sSubReq;
          }
        }
      }
      rec->m_winStructs = std::move(structs);
      m_spaces.Append(rec);
    }
  }
  // Sorted before any listing, since Validate takes rooms from the front when a positive number is
  // asked for.
  CSpcWinKDat::SortBySpcCode(m_spaces);
  return true;
}

Vesk::CheckStatus CSubOriSpcWinOverallItem::DoValidate(CRItemCheckList& rows, SEBuilding*) { return Validate(rows, 0); }

void CSubOriSpcWinOverallItem::AppendSpaceRow(CRItemCheckList& rows, const std::string& path, const CSpcWinKDat& rec,
                                              std::string value, std::string require) const {
  AppendObjectRow(rows, path, rec.m_sSpcCode, rec.m_pSpace, rec, std::move(value), std::move(require), nullptr);
}

Vesk::CheckStatus CSubOriSpcWinOverallItem::Validate(CRItemCheckList& rows, int number) const {
  if (m_spaces.Length() == 0)
    return Vesk::kCheckNotNeeded;
  std::string path;
  const Vesk::CheckStatus status = GetChkStatus();
  // Fills path, under which the room rows are placed, so it must come before them; it is added
  // even when no room row follows.
  AppendOrientRow(rows, status, path, nullptr);
  if (number < -1)
    return status;
  int count = 0;
  bool failingOnly = false;
  // For example, number 3 with ten complying rooms lists the first three, while one failing room
  // switches the list to failing rooms only.
  ChooseListing(status, number, m_spaces.Length(), failingOnly, count);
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
  // The mode is not needed here; only whether some shading key is declared decides if remarks are
  // shown as they stand.
  AppendValueRow(rows, path, rec, FindShadingAttrib(mode) != nullptr, "≤");
}

void CSubOriSpcWinOverallItem::AppendValueRow(CRItemCheckList& rows, const std::string& path, const CSpcWinKDat& rec,
                                              bool remarks, const char* sign) const {
  // A remark is recognised by its characters alone. kShadingUnknown contains both, so an unknown
  // room also shows its own text and the refusal in m_sLimit; rewording it without them would send
  // it to the value form below.
  if (remarks && (rec.m_sValue.find("有") != std::string::npos || rec.m_sValue.find("无") != std::string::npos)) {
    AppendSpaceRow(rows, path, rec, rec.m_sValue, rec.m_sLimit);
    return;
  }
  std::string value;
  std::string require;
  ValueTexts(rec, m_sLabel, sign, m_sLabel2, value, require);
  AppendSpaceRow(rows, path, rec, std::move(value), std::move(require));
}

Vesk::CheckStatus CSubOriSpcWinOverallItem::GetExpSpcDat(XList<CSpcWinKDat>& out, bool& onlyFailing, int number,
                                                         int maxNumber) const {
  return CopyListed(m_spaces, out, onlyFailing, number, maxNumber);
}
