// CRWinOverallItem.cpp - the building's window check by orientation and its rows.
#include "rules/items/CRWinOverallItem.h"

#include "rules/items/ItemRowText.h"
#include "rules/items/MissingFigures.h"
#include "rules/items/RoomRatioHelpers.h"
#include "rules/language/CombineCheckStatus.h"

#include "rules/items/CRptOpen.h"

#include "model/SCalMeanValue.h"
#include "model/SEBuilding.h"
#include "model/SESpace.h"
#include "model/StdPredicates.h"

#include "library/ThermalTol.h"

#include "library/CompareFloat.h"

#include "base/StrFormat.h"
#include "draftkernel/Ftoa.h"

#include <string>
#include <string_view>

IMPLEMENT_DYNAMIC(CRWinOverallItem, CWinReportItem)

namespace {

// The shading attribute of a facade's windows, named by the orientation: the first declared of the
// plain, summer and weighted forms; `weighted` says whether it is a weighted one (SCw).
const CRItemAttrib* FindScAttrib(const CReportItem& item, const std::string& name, bool& weighted) {
  const char* const prefixes[] = {"外窗SC-", "外窗SC-夏季-", "外窗SCw-", "外窗SCw-夏季-", "外窗SCw-冬季-"};
  for (int i = 0; i < 5; ++i)
    if (const CRItemAttrib* sc = item.FindAttribByKey((prefixes[i] + name).c_str())) {
      weighted = i >= 2;
      return sc;
    }
  weighted = false;
  return nullptr;
}

// The comparison "value ≤ limit" of the rule language.
constexpr int kLessEqual = 6;
// A limit above this is no limit: the rule files write a table cell that sets no requirement ("—")
// as 10, the language's "(不限制)" of a K limit.
constexpr double kNoLimit = 9.0;

const char* const kValuePrefixes[] = {"外窗K-",  "外窗SC-",       "外窗SC-夏季-",   "凸窗K-",
                                      "外窗SCw-", "外窗SCw-夏季-", "外窗SCw-冬季-", "外窗SHGC-"};
const char* const kOrientNames[] = {"东向", "南向", "西向", "北向", "平均"};

// One quantity of an orientation row: the part it adds to the requirement and value texts and its
// status.
struct RowPart {
  std::string require, value;
};

// The K part starts the texts; SC and SHGC parts add to them ("无" for a value the building lacks,
// "－" for one its windows lack: no verdict). `limit` is the part's "限值-" attribute when the item
// declares one: declared without a value, the limit is not known and the part stays undetermined;
// given as a text, the part is shown, not judged, and its requirement reads that text; above
// kNoLimit it sets no requirement ("<label>(不限制)") and the part is shown, not judged.
Vesk::CheckStatus AddPart(RowPart& row, const CRItemAttrib& a, const CRItemAttrib* limit, const char* label,
                          bool first) {
  if (a.m_state == CRItemAttrib::kNoValue) {
    row.require = row.value = "无";
    return Vesk::kCheckNotNeeded;
  }
  // A value without a limit is shown, not judged; its requirement is not known.
  const bool unlimited = a.m_compare == kLessEqual && a.m_dLimit > kNoLimit;
  const bool judged = a.m_compare == kLessEqual && !unlimited;
  const bool limitUnknown = a.m_compare != kLessEqual && limit && !limit->HasValue();
  const bool limitText = a.m_compare != kLessEqual && limit && IsTextLimit(*limit);
  if (!first && !row.require.empty() && (judged || unlimited || limitUnknown || limitText))
    row.require += ", ";
  if (unlimited)
    row.require += std::string(label) + "(不限制)";
  else if (judged)
    row.require += std::string(label) + "≤" + ftoa(a.m_dLimit, a.m_nPrec);
  else if (limitUnknown)
    row.require += std::string(label) + "≤" + kMissingFigure;
  else if (limitText)
    // "不限制" as every requirement words it ("SHGC(不限制)"); another text as it stands.
    row.require += std::string(label) + (limit->GetExtVal()->GetText() == CRExpress::kNoRequirement
                                             ? "(不限制)"
                                             : limit->GetExtVal()->GetText());
  if (!first && !row.value.empty())
    row.value += "; ";
  if (a.m_state == CRItemAttrib::kMissing) {
    row.value += std::string(label) + "=" + kMissingFigure;
    return unlimited ? Vesk::kCheckNotNeeded : Vesk::kCheckUnknown;
  }
  if (!a.HasValue()) {
    row.value += std::string(label) + "=" + kMissingFigure;
    return judged || limitUnknown ? Vesk::kCheckUnknown : Vesk::kCheckNotNeeded;
  }
  if (!judged) {
    row.value += std::string(label) + "=" + ftoa(a.m_dValue, a.m_nPrec);
    return limitUnknown ? Vesk::kCheckUnknown : Vesk::kCheckNotNeeded;
  }
  const bool meets = CompareFullValue(a.m_dValue, a.m_dLimit) <= 0;
  row.value += std::string(label) + "=" + ftoaAgainstLimit(a.m_dValue, a.m_dLimit, a.m_nPrec, !meets);
  return meets ? Vesk::kCheckSatisfied : Vesk::kCheckFailed;
}

// Whether the item declares a window figure of one of the four facades (the facades' limits then
// say which windows it judges; without any, its limits are the windows' mean's).
bool HasFacadeAttribs(const CReportItem& item) {
  for (const char* prefix : kValuePrefixes)
    for (const char* orient : {"东向", "南向", "西向", "北向"})
      if (item.FindAttribByKey((std::string(prefix) + orient).c_str()))
        return true;
  return false;
}

} // namespace

bool CRWinOverallItem::InitAttribsFromStatement() {
  const bool ok = CWinReportItem::InitAttribsFromStatement();
  return ReadIntSettings({{"CHECK", &m_iCheckMode}, {"SetFlag", &m_iSetFlag}}) && ok;
}

void CRWinOverallItem::CopyLimits() {
  for (const char* prefix : kValuePrefixes)
    for (const char* orient : kOrientNames) {
      const std::string key = std::string(prefix) + orient;
      CRItemAttrib* a = FindAttribByKey(key.c_str());
      const CRItemAttrib* limit = FindAttribByKey(("限值-" + key).c_str());
      // A limit given as a text holds no number: its value 0 would fail every window.
      if (!a || !limit ||
          !(a->HasValue() || a->m_state == CRItemAttrib::kNoValue || a->m_state == CRItemAttrib::kMissing) ||
          !limit->HasValue() || IsTextLimit(*limit))
        continue;
      a->m_dLimit = limit->m_dValue;
      a->m_compare = kLessEqual;
    }
}

bool CRWinOverallItem::EvaluateAttrib(SEBuilding& building) {
  {
    const CNoBayWinScope scope(*this);
    if (!CReportItem::EvaluateAttrib(building))
      return false;
  }
  // A K of windows that are there but lack theirs is missing, not "none" and not a mean with zeros.
  const struct {
    const char* name;
    Vesk::OrientType o;
  } orients[] = {{"东向", Vesk::kEast}, {"南向", Vesk::kSouth}, {"西向", Vesk::kWest},
                 {"北向", Vesk::kNorth}, {"平均", Vesk::kOrientUndetermined}};
  for (const auto& [name, o] : orients)
    for (const char* prefix : {"外窗K-", "凸窗K-"})
      if (CRItemAttrib* a = FindAttribByKey((std::string(prefix) + name).c_str()))
        MarkMissingK(*a, WindowKFigures(building, o));
  CopyLimits();

  // The dormers' windows, each an external window of the facade it faces.
  m_dormerWins.clear();
  SCalMeanValue dormers;
  {
    const CNoBayWinScope scope(*this);
    building.GetDormerFacingWinKSC(dormers, Vesk::kOrientUndetermined);
  }
  for (int i = 0; i < dormers.Length(); ++i) {
    const SCalItem& item = *dormers[i];
    SDormerWin w;
    const auto* win = dynamic_cast<const SCalWinSC*>(&item);
    w.label = win && !win->m_sLabel.empty() ? win->m_sLabel : StrFormat("老虎窗%d", i + 1);
    w.facing = static_cast<Vesk::OrientType>(item.m_orients.Get1stOrient());
    w.area = item.m_dWeight;
    // Without its construction in the library the window has no K and no SC of its own.
    w.hasFigures = item.GetStruct() != nullptr && item.m_dK > kTolThermalZero;
    w.k = item.m_dK;
    w.sc = item.m_dValue2;
    m_dormerWins.push_back(w);
  }
  return true;
}

bool CRWinOverallItem::DormerFigure(const SDormerWin& w, const std::string& prefix, double& value) {
  if (!w.hasFigures)
    return false;
  const std::string_view p(prefix);
  if (p.starts_with("外窗K-"))
    value = w.k;
  else if (p.starts_with("外窗SHGC-"))
    value = w.sc * CRptOpen::kShgcPerSc;
  else if (p.starts_with("外窗SCw"))
    value = 1.0; // a dormer's window has no external shading device: its external coefficient is 1
  else if (p.starts_with("外窗SC-"))
    value = w.sc;
  else
    return false;
  return true;
}

std::string CRWinOverallItem::DormerRowTitle(const SDormerWin& w) const {
  const char* name = SVeskUtil::GetOriDesc(w.facing);
  return RowTitle() + "\\老虎窗\\" + w.label + "(" + (name ? name : "") + "向)";
}

bool CRWinOverallItem::IfCanTradeOffOri(Vesk::OrientType o) const {
  if (o != Vesk::kOrientUndetermined)
    if (const char* text = SVeskUtil::GetOriDesc(o))
      if (const CRItemAttrib* a = Find1stAttribByKey((std::string("可否性能权衡-") + text + "向").c_str(), true))
        return a->IsBoolTrue();
  return IfCanTradeOff();
}

Vesk::CheckStatus CRWinOverallItem::DoValidate(CRItemCheckList& rows, SEBuilding* building) {
  CRItemCheckList own;
  Vesk::CheckStatus status = Vesk::kCheckNotNeeded;
  {
    const CNoBayWinScope scope(*this);
    status = CReportItem::DoValidate(own, building);
  }
  const Vesk::CheckStatus itemVerdict = status;
  if (m_validation.m_iReq == 0) {
    rows << own;
    return status;
  }
  const std::string path = RowTitle();
  const bool allStates = HasSetFlag(kRowsForUnavailable);
  const struct {
    Vesk::OrientType o;
    const char* name;
  } orients[] = {{Vesk::kSouth, "南向"}, {Vesk::kEast, "东向"}, {Vesk::kWest, "西向"},
                 {Vesk::kNorth, "北向"}, {Vesk::kOrientUndetermined, "平均"}};
  bool anyStatus = false;
  for (const auto& [o, n] : orients) {
    const std::string name = n;
    const CRItemAttrib* k = FindAttribByKey(("外窗K-" + name).c_str());
    if (!k)
      k = FindAttribByKey(("凸窗K-" + name).c_str());
    bool weighted = false;
    const CRItemAttrib* sc = FindScAttrib(*this, name, weighted);
    const CRItemAttrib* shgc = FindAttribByKey(("外窗SHGC-" + name).c_str());
    const CRItemAttrib* shgcLimit = FindAttribByKey(("限值-外窗SHGC-" + name).c_str());
    const auto counts = [allStates](const CRItemAttrib* a) {
      return a && (allStates || a->m_state != CRItemAttrib::kNoValue);
    };
    const bool useK = counts(k), useSC = counts(sc), useSHGC = shgcLimit && counts(shgc);
    if (!useK && !useSC && !useSHGC)
      continue;

    std::string title = path + "\\" + name;
    if (IsPublic2015GB_LMTmp())
      title += "-" + GetOrientFacadeName(n);
    CRItemCheck* orientRow = nullptr;
    auto* row = new CRItemCheck;
    row->m_pItem = this;
    if (building && FindAttribByKey(("最不利开间窗墙比-" + name).c_str())) {
      orientRow = new CRItemCheck;
      orientRow->m_sTitle = title;
      orientRow->m_pItem = this;
      own.Append(orientRow);
      const SESpace* worst = nullptr;
      building->CalWorstSpcWinRatio(worst, o, 0);
      row->m_sTitle = title + "\\房间" + (worst ? worst->GetCode() : std::string());
    } else {
      row->m_sTitle = title;
    }

    RowPart texts;
    Vesk::CheckStatus s = Vesk::kCheckNotNeeded;
    bool judged = false;
    const auto part = [&](const CRItemAttrib& a, const char* label, bool first) {
      const CRItemAttrib* limit = FindAttribByKey(("限值-" + a.m_sKey).c_str());
      s = CombineCheckStatus(s, AddPart(texts, a, limit, label, first));
      judged = judged || a.m_compare == kLessEqual;
    };
    if (useK)
      part(*k, "K", true);
    if (useSC)
      part(*sc, weighted ? "SD" : "SC", false);
    if (useSHGC)
      part(*shgc, "SHGC", false);
    // Figures of windows that are there, none with a limit, while the item's own verdict is open
    // (its limits are not known): the orientation is as open as the item, never "不需要".
    const bool shown = !texts.value.empty() && texts.value != "无";
    if (s == Vesk::kCheckNotNeeded && !judged && shown && itemVerdict == Vesk::kCheckUnknown)
      s = Vesk::kCheckUnknown;
    if (s == Vesk::kCheckFailed && IfCanTradeOffOri(o))
      s = Vesk::kCheckFailedTradeOff;
    row->m_sRequire = texts.require;
    row->m_sValue = texts.value;
    row->m_sResult = s == Vesk::kCheckNotNeeded ? NotNeededText(*row) : SVeskUtil::GetCheckStatus(s);
    if (orientRow)
      orientRow->m_sResult = row->m_sResult;
    if (m_validation.m_iReq == 1)
      row->m_sResult = SuitableWording(row->m_sResult);
    row->m_status = s;
    own.Append(row);
    status = CombineCheckStatus(status, s);
    anyStatus = anyStatus || s != Vesk::kCheckNotNeeded;
  }
  // Each dormer's window against the limits of the facade it faces, on the same attributes as that
  // facade's row (K, SC or SD, SHGC), with the window's own figures.
  for (const SDormerWin& w : m_dormerWins) {
    const char* desc = SVeskUtil::GetOriDesc(w.facing);
    if (!desc)
      continue;
    // The facade's attributes; an item that limits no facade of its own but the windows' mean (one
    // limit for every window) holds the dormer's window to that.
    const CRItemAttrib* k = nullptr;
    const CRItemAttrib* sc = nullptr;
    const CRItemAttrib* shgc = nullptr;
    bool weighted = false;
    std::string name;
    for (const std::string& candidate : {std::string(desc) + "向", std::string("平均")}) {
      name = candidate;
      k = FindAttribByKey(("外窗K-" + name).c_str());
      sc = FindScAttrib(*this, name, weighted);
      shgc = FindAttribByKey(("外窗SHGC-" + name).c_str());
      if (!FindAttribByKey(("限值-外窗SHGC-" + name).c_str()))
        shgc = nullptr;
      if (k || sc || shgc || HasFacadeAttribs(*this))
        break;
    }
    if (!k && !sc && !shgc)
      continue; // the item judges nothing of that facade's windows
    RowPart texts;
    Vesk::CheckStatus s = Vesk::kCheckNotNeeded;
    const auto part = [&](const CRItemAttrib& facade, const char* label, bool first) {
      // The facade's attribute with its limit, holding the dormer window's own figure.
      CRItemAttrib figure(facade);
      const std::string prefix = facade.m_sKey.substr(0, facade.m_sKey.size() - name.size());
      figure.m_state = DormerFigure(w, prefix, figure.m_dValue) ? CRItemAttrib::kComputed : CRItemAttrib::kMissing;
      const CRItemAttrib* limit = FindAttribByKey(("限值-" + facade.m_sKey).c_str());
      s = CombineCheckStatus(s, AddPart(texts, figure, limit, label, first));
    };
    if (k)
      part(*k, "K", true);
    if (sc)
      part(*sc, weighted ? "SD" : "SC", !k);
    if (shgc)
      part(*shgc, "SHGC", !k && !sc);
    if (s == Vesk::kCheckFailed && IfCanTradeOffOri(w.facing))
      s = Vesk::kCheckFailedTradeOff;
    auto* row = new CRItemCheck;
    row->m_pItem = this;
    row->m_sTitle = DormerRowTitle(w);
    row->m_sRequire = texts.require;
    row->m_sValue = texts.value;
    row->m_sResult = SVeskUtil::GetCheckStatus(s);
    if (m_validation.m_iReq == 1)
      row->m_sResult = SuitableWording(row->m_sResult);
    row->m_status = s;
    own.Append(row);
    status = CombineCheckStatus(status, s);
    anyStatus = anyStatus || s != Vesk::kCheckNotNeeded;
  }

  // Nothing judged: without windows' figures the item has nothing to check and its rows read "无";
  // windows whose figures no limit applies to read "不需要"; with figures whose check could not be
  // made (a limit or a figure is missing) it stays undetermined.
  const bool hasWindows = HasBuildingFigure(*this, {"外窗", "凸窗"});
  if (!anyStatus && (status != Vesk::kCheckUnknown || !hasWindows)) {
    status = Vesk::kCheckNotNeeded;
    for (int i = 0; i < own.Length(); ++i) {
      own[i].m_status = Vesk::kCheckNotNeeded;
      own[i].m_sResult = NotNeededText(own[i], hasWindows);
    }
  }
  // The item's own row stands for the orientations under it: a failure of one of them is the
  // item's failure, whatever the item's own validation (which judges no figure of its own) says.
  if (anyStatus) {
    for (int i = 0; i < own.Length(); ++i) {
      if (own[i].m_pItem != this || own[i].m_sTitle != path)
        continue;
      own[i].m_status = status;
      own[i].m_sResult = ItemStatusText(*this, status);
      break;
    }
  }
  rows << own;
  return status;
}
