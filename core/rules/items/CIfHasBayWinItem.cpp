// CIfHasBayWinItem.cpp - the bay-window item: presence rows, and each bay window judged on its own.
#include "rules/items/CIfHasBayWinItem.h"

#include "rules/items/AttribRowsFrame.h"
#include "rules/items/ItemRowText.h"
#include "rules/items/MissingFigures.h"
#include "rules/items/RoomRatioHelpers.h"
#include "rules/language/CRItemCheck.h"
#include "rules/language/CombineCheckStatus.h"

#include "model/BayGlassLabel.h"
#include "model/ModelModes.h"
#include "model/SCalMeanValue.h"
#include "model/SEBuilding.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "model/SEWall.h"
#include "model/SEWindow.h"

#include "base/NumberText.h"
#include "draftkernel/Ftoa.h"

#include <algorithm>
#include <cmath>
#include <string>

// The rule items have no runtime class of their own; CObject heads the chain.
IMPLEMENT_DYNAMIC(CIfHasBayWinItem, CObject)

namespace {

// The window's own figures the item gives, and what the rule file assigns for each window.
constexpr const char* kBayK = "单樘凸窗K";
constexpr const char* kBayRatio = "单樘凸窗开间窗墙比";
constexpr const char* kBayDepth = "单樘凸窗凸出长度";
constexpr const char* kBayOrient = "单樘凸窗朝向";
constexpr const char* kBayMainRoom = "单樘凸窗房间为卧室或起居室";
constexpr const char* kBandKLimit = "单樘凸窗对应外窗K限值";
constexpr const char* kKReduction = "凸窗K限值降低比例";
constexpr const char* kDepthLimit = "限值-单樘凸窗凸出长度";
constexpr const char* kAllowed = "单樘凸窗可设置";
constexpr const char* kPlaceRequire = "单樘凸窗设置要求";
const char* const kPerWindowLimits[] = {kBandKLimit, kDepthLimit, kAllowed, kPlaceRequire};

// The opaque panels of the bays, by the construction group the building's key reads.
struct SPanel {
  const char* key;
  const char* group;
  const char* name;
};
const SPanel kPanels[] = {
    {"凸窗顶板K", "凸窗顶板", "顶板"},
    {"凸窗底板K", "凸窗底板", "底板"},
    {"凸窗侧板K", "凸窗侧板", "侧板"},
};

constexpr double kMmPerMetre = 1000.0;
constexpr double kPercent = 100.0;
// Decimals a limit is written with at most, beyond those of its figure, until it reads as it is.
constexpr int kLimitExtraDecimals = 4;
// A limit reads "as it is" when its text stands this close to it.
constexpr double kLimitTextTol = 1e-9;

// The limit with the decimals of its figure, and more where it has them (1.275, never 1.28).
std::string LimitText(double limit, int decimals) {
  for (int d = decimals; d < decimals + kLimitExtraDecimals; ++d) {
    const std::string text = ftoa(limit, d);
    if (std::fabs(AtofC(text) - limit) <= kLimitTextTol * std::max(1.0, std::fabs(limit)))
      return text;
  }
  return ftoa(limit, decimals + kLimitExtraDecimals);
}

// A figure beyond its "≤" limit as the row prints it: at its decimals, more where those read as not
// above the limit (1.5301 beside 1.53; 1.28 beside 1.275 as it is).
std::string FigureBeyond(double value, double limit, int decimals) {
  for (int d = decimals; d < kFtoaMaxDecimals; ++d) {
    const std::string text = ftoa(value, d);
    if (AtofC(text) > limit + kLimitTextTol * std::max(1.0, std::fabs(limit)))
      return text;
  }
  return ftoa(value, kFtoaMaxDecimals);
}

// The window this record stands for: a bay window still carrying its bay data, the front glass the
// bay conversion made of one, or a small bay made flat. A bay's side glass is no window of its own.
bool IsBayWindowRecord(const SEWindow& w) {
  if (w.GetBaywin())
    return true;
  if (!w.HasFeature(SEEnclosure::kBayWindowPart))
    return false;
  return w.HasFeature(SEEnclosure::kFlatBayWindow) || w.IsBayMainWin();
}

void SetFigure(CRItemAttrib* a, bool known, double value) {
  if (!a)
    return;
  a->EmptyExtVal();
  a->m_dValue = known ? value : 0.0;
  a->m_state = known ? CRItemAttrib::kComputed : CRItemAttrib::kMissing;
}

} // namespace

bool CIfHasBayWinItem::JudgesBayWins() const { return FindAttribByKey(kBayK) != nullptr; }

bool CIfHasBayWinItem::EvaluateAttrib(SEBuilding& building) {
  const bool ok = CReportItem::EvaluateAttrib(building);
  MarkMissingPanelK(building);
  StatBayWins(building);
  return ok;
}

void CIfHasBayWinItem::MarkMissingPanelK(SEBuilding& building) {
  if (building.GetBayMode() != SEBuilding::kBayConverted)
    return;
  for (const SPanel& p : kPanels) {
    CRItemAttrib* a = FindAttribByKey(p.key);
    if (!a || a->m_state == CRItemAttrib::kToAssign || a->m_state == CRItemAttrib::kGiven)
      continue;
    // The panels the building's key takes its mean over (the same list).
    const CModelModeGuard slab(g_iBaySlabMode, 2);
    SCalMeanValue panels;
    for (const Vesk::OrientType o : {Vesk::kUp, static_cast<Vesk::OrientType>(-1), Vesk::kDown})
      building.GetExtWallK(panels, o);
    panels.LeaveItemsByStructKey(p.group, building.GetWorkSet());
    MarkMissingK(*a, ElementKFigures(panels));
  }
}

void CIfHasBayWinItem::StatBayWins(SEBuilding& building) {
  m_bays.clear();
  CRItemAttrib* k = FindAttribByKey(kBayK);
  if (!k)
    return;
  const bool metres = building.GetUnitMode() != SEBuilding::kUnitMM;
  std::vector<std::string> taken;
  XList<SEStorey>& storeys = building.GetStoreys();
  for (int si = 0; si < storeys.Length(); ++si) {
    XList<SEWall>& walls = storeys[si].GetWalls();
    // A room whose code was met on an earlier storey is the same room (a standard storey's copy):
    // its bays once. The rooms of this storey are taken after its walls are gone through.
    std::vector<std::string> here;
    for (int wi = 0; wi < walls.Length(); ++wi) {
      XList<SEOpening>& openings = walls[wi].GetOpenings();
      for (int oi = 0; oi < openings.Length(); ++oi) {
        auto* win = dynamic_cast<SEWindow*>(&openings[oi]);
        if (!win || !IsBayWindowRecord(*win))
          continue;
        SESpace* room = win->GetLeftSpace() ? win->GetLeftSpace() : win->GetRightSpace();
        const int orient = win->CalOrientType1();
        const char* orientName = MainOrientName(static_cast<Vesk::OrientType>(orient));
        if (!*orientName)
          continue; // no facade of the four (a window lying in a roof is no bay window)
        if (room && IsOwnRoomCode(room->GetCode())) {
          if (IfSpcCodeInWinGrdRatioCodeArr(taken, room->GetCode().c_str()))
            continue;
          here.push_back(room->GetCode());
        }

        CBayWinCheckDat rec;
        rec.m_pSpace = room;
        rec.m_sRoom = room ? RoomLabel(*room) : std::string();
        rec.m_sLabel = BayGlassLabelBase(win->GetLabel());
        rec.m_iOrient = orient;
        rec.m_sOrient = orientName;

        // The glazing's K as the window means read it (a make-up without K is missing, never 0).
        SCalMeanValue glazing;
        {
          const CModelModeGuard bay(g_iBayWinMode, 0);
          win->AddCalWinKSC(0, static_cast<Vesk::OrientType>(-1), glazing, 0);
        }
        const SElementFigures figures = ElementKFigures(glazing);
        rec.m_bHasK = figures.present && !figures.lacking;
        rec.m_dK = rec.m_bHasK ? glazing.CalMeanValue() : 0.0;
        rec.m_nKPrec = k->m_nPrec;
        SetFigure(k, rec.m_bHasK, rec.m_dK);

        double ratio = 0.0;
        rec.m_bHasRatio = room && room->CalAttrib(std::string("开间窗墙比-") + orientName, ratio) == 1;
        rec.m_dRatio = ratio;
        if (CRItemAttrib* r = FindAttribByKey(kBayRatio)) {
          rec.m_nRatioPrec = r->m_nPrec;
          SetFigure(r, rec.m_bHasRatio, ratio);
        }
        rec.m_dDepth = win->GetBayDepth() * (metres ? kMmPerMetre : 1.0);
        SetFigure(FindAttribByKey(kBayDepth), true, rec.m_dDepth);
        SetFigure(FindAttribByKey(kBayOrient), true, orient);
        if (room) {
          rec.m_sRoomKind = DwellingRoomKind(room->GetUsage());
          if (rec.m_sRoomKind.empty())
            rec.m_sRoomKind = DwellingRoomKind(room->GetDesc());
        }
        SetFigure(FindAttribByKey(kBayMainRoom), !rec.m_sRoomKind.empty(),
                  rec.m_sRoomKind == "卧室" || rec.m_sRoomKind == "起居室" ? 1.0 : 0.0);

        // The rule file's limits of this window: none left from the window before.
        for (const char* key : kPerWindowLimits)
          if (CRItemAttrib* a = FindAttribByKey(key)) {
            a->EmptyExtVal();
            a->m_dValue = 0.0;
            a->m_state = CRItemAttrib::kToAssign;
          }
        CRVarableList vars;
        AppendParameters(vars);
        EvaluateSelfAttribBySet2(vars, true);

        const CRItemAttrib* band = FindAttribByKey(kBandKLimit);
        const CRItemAttrib* share = FindAttribByKey(kKReduction);
        const auto number = [](const CRItemAttrib* a) { return a && a->HasValue() && !a->GetExtVal(); };
        rec.m_bHasKLimit = number(band) && number(share);
        if (rec.m_bHasKLimit)
          rec.m_dKLimit = band->m_dValue * (1.0 - share->m_dValue / kPercent);
        rec.m_kStatus = rec.m_bHasK && rec.m_bHasKLimit
                            ? TradeOffStatus(*this, LessEqualStatus(rec.m_dK, rec.m_dKLimit, rec.m_nKPrec))
                            : Vesk::kCheckUnknown;

        const CRItemAttrib* depth = FindAttribByKey(kDepthLimit);
        rec.m_bHasDepthLimit = number(depth);
        rec.m_dDepthLimit = rec.m_bHasDepthLimit ? depth->m_dValue : 0.0;
        rec.m_depthStatus = rec.m_bHasDepthLimit
                                ? TradeOffStatus(*this, LessEqualStatus(rec.m_dDepth, rec.m_dDepthLimit, 0))
                                : Vesk::kCheckUnknown;

        const CRItemAttrib* allowed = FindAttribByKey(kAllowed);
        rec.m_iAllowed = number(allowed) ? (std::lround(allowed->m_dValue) != 0 ? 1 : 0) : -1;
        const CRItemAttrib* wording = FindAttribByKey(kPlaceRequire);
        if (wording && wording->GetExtVal() && wording->GetExtVal()->GetKind() == CROperand::kText)
          rec.m_sPlaceRequire = wording->GetExtVal()->GetText();
        rec.m_placeStatus = rec.m_iAllowed < 0    ? Vesk::kCheckUnknown
                            : rec.m_iAllowed == 1 ? Vesk::kCheckSatisfied
                                                  : TradeOffStatus(*this, Vesk::kCheckFailed);
        m_bays.push_back(std::move(rec));
      }
    }
    taken.insert(taken.end(), here.begin(), here.end());
  }
}

void CIfHasBayWinItem::AppendPresenceRows(CRItemCheckList& rows) {
  for (const char* key : {"有凸窗-东向", "有凸窗-西向", "有凸窗-南向", "有凸窗-北向", "有凸窗-平均"}) {
    const CRItemAttrib* a = FindAttribByKey(key);
    if (!a || (a->m_state != CRItemAttrib::kComputed && a->m_state != CRItemAttrib::kGiven))
      continue;
    const bool has = GetAttribByKey(key) == "1";
    CRItemCheck* row = NewAttribRow(*this, *a);
    row->m_sValue = has ? "有凸窗" : "无凸窗";
    row->m_sRequire = "不得设置凸窗";
    // Bay windows fail a computed answer; a given one cannot be judged.
    const Vesk::CheckStatus status = a->m_state == CRItemAttrib::kComputed
                                         ? TradeOffStatus(*this, has ? Vesk::kCheckFailed : Vesk::kCheckSatisfied)
                                         : Vesk::kCheckUnknown;
    row->m_status = status;
    row->m_sResult = ItemStatusText(*this, status);
    rows.Append(row);
  }
}

void CIfHasBayWinItem::AppendPanelRows(CRItemCheckList& rows) {
  for (const SPanel& p : kPanels) {
    const CRItemAttrib* a = FindAttribByKey(p.key);
    if (!a)
      continue;
    const CRItemAttrib* limit = FindAttribByKey((std::string("限值-") + p.key).c_str());
    const std::string title = m_sTitle + "\\" + p.name;
    if (limit && limit->HasValue() && !limit->GetExtVal()) {
      CRItemAttrib judged = *a;
      judged.m_dLimit = limit->m_dValue;
      AppendLessEqualRow(*this, rows, judged, title, "K≤" + LimitText(limit->m_dValue, a->m_nPrec));
      continue;
    }
    // No limit the rule file could give: the panel is named, not judged ("无" when there is none).
    auto* row = new CRItemCheck;
    row->m_sTitle = title;
    row->m_pItem = this;
    const bool none = a->m_state == CRItemAttrib::kNoValue;
    row->m_sValue = none ? "无" : a->m_state == CRItemAttrib::kComputed ? "K=" + ftoa(a->m_dValue, a->m_nPrec)
                                                                        : std::string(kMissingFigure);
    row->m_sRequire = "限值未知";
    row->m_status = none ? Vesk::kCheckNotNeeded : Vesk::kCheckUnknown;
    row->m_sResult = none ? "无" : ItemStatusText(*this, row->m_status);
    rows.Append(row);
  }
}

void CIfHasBayWinItem::AppendBayRows(CRItemCheckList& rows) {
  for (const CBayWinCheckDat& b : m_bays) {
    const std::string path = m_sTitle + "\\" + b.Name();
    const auto add = [&](const char* what, std::string value, std::string require, Vesk::CheckStatus status) {
      auto* row = new CRItemCheck;
      row->m_sTitle = path + "\\" + what;
      row->m_pItem = this;
      row->m_object.SetObject(b.m_pSpace);
      row->m_sValue = std::move(value);
      row->m_sRequire = std::move(require);
      row->m_status = status;
      row->m_sResult = ItemStatusText(*this, status);
      rows.Append(row);
    };
    const std::string ratio =
        b.m_bHasRatio ? "开间窗墙比=" + ftoa(b.m_dRatio, b.m_nRatioPrec) : std::string("开间窗墙比未知");
    add("传热系数",
        !b.m_bHasK                  ? "K=" + std::string(kMissingFigure)
        : IsFailure(b.m_kStatus) ? "K=" + FigureBeyond(b.m_dK, b.m_dKLimit, b.m_nKPrec)
                                   : "K=" + ftoa(b.m_dK, b.m_nKPrec),
        b.m_bHasKLimit ? "K≤" + LimitText(b.m_dKLimit, b.m_nKPrec) + " (" + ratio + ")"
                       : "限值未知 (" + ratio + ")",
        b.m_kStatus);
    add("凸出长度",
        (IsFailure(b.m_depthStatus) ? FigureBeyond(b.m_dDepth, b.m_dDepthLimit, 0) : ftoa(b.m_dDepth, 0)) + "mm",
        b.m_bHasDepthLimit ? "≤" + LimitText(b.m_dDepthLimit, 0) + "mm (从外墙面至凸窗外表面)" : std::string("限值未知"),
        b.m_depthStatus);
    std::string place = b.m_sOrient;
    if (!b.m_sRoomKind.empty())
      place += ", " + b.m_sRoomKind;
    std::string require = b.m_sPlaceRequire.empty() ? std::string("限值未知") : b.m_sPlaceRequire;
    if (b.m_iAllowed < 0 && !b.m_sPlaceRequire.empty() && b.m_sRoomKind.empty())
      require += " (房间类型未知)";
    add("设置位置", place, require, b.m_placeStatus);
  }
}

Vesk::CheckStatus CIfHasBayWinItem::DoValidate(CRItemCheckList& rows, SEBuilding*) {
  const int first = rows.Length();
  const bool judges = JudgesBayWins();
  const Vesk::CheckStatus status = ValidateWithAttribRows(*this, rows, [&](CRItemCheckList& out) {
    AppendPresenceRows(out);
    if (!judges)
      return;
    if (m_bays.empty()) {
      // The building has no bay window: nothing to judge.
      auto* row = new CRItemCheck;
      row->m_sTitle = m_sTitle + "\\凸窗";
      row->m_pItem = this;
      row->m_sValue = "无";
      row->m_sRequire = StripMarkers(m_validation.m_sDesc);
      row->m_status = Vesk::kCheckNotNeeded;
      row->m_sResult = "无";
      out.Append(row);
      return;
    }
    AppendPanelRows(out);
    AppendBayRows(out);
  });
  if (judges && m_bays.empty() && status == Vesk::kCheckNotNeeded && rows.Length() > first) {
    rows[first].m_sValue = "无";
    rows[first].m_sResult = "无";
  }
  return status;
}
