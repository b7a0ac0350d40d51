// CROpenAreaItem.cpp - the openable-area check items and their shared room pass.
#include "rules/items/CROpenAreaItem.h"

#include "rules/framework/FilterList.h"
#include "rules/items/CROpenAreaRowRec.h"
#include "rules/items/ItemRowText.h"
#include "rules/items/RoomRatioHelpers.h"
#include "rules/language/CRExpress.h"
#include "rules/language/CombineCheckStatus.h"

#include "model/CWorkSetAcSystems.h"
#include "model/SEBuilding.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "settings/CCurEnvSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "base/StrFormat.h"
#include "base/Text.h"
#include "draftkernel/Ftoa.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace {

// A ratio whose denominator (or summed openable area) is not above this many m² is not given.
constexpr double kMinRatioArea = 0.01;
// The generic room type counts as no room-type name.
constexpr const char* kGenericRoomType = "房间";

// The names a room is given before anyone types it: the generic "房间", alone or numbered ("房间1").
bool IsGenericRoomName(const std::string& name) {
  const std::string stem = kGenericRoomType;
  if (name.compare(0, stem.size(), stem) != 0)
    return false;
  return std::all_of(name.begin() + stem.size(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The project's default room usage: that of the room's working set, else of the current project;
// empty without either.
std::string ProjectRoomUsage(const SESpace& space) {
  if (const TWorkSet* ws = space.GetWorkSet())
    return ws->m_curEnvSetting.GetRoomUsing();
  const CCurEnvSetting* env = GetCurEnvSettingPtr();
  return env ? env->GetRoomUsing() : std::string();
}

// The room's type: its usage, unless that is empty, generic, or the working set's default space
// type, which the model gives a room whose record names none (then the room has no type of its own).
std::string RoomTypeOf(const SESpace& space) {
  const std::string& usage = space.GetUsage();
  if (usage.empty() || IsGenericRoomName(usage))
    return {};
  if (const TWorkSet* ws = space.GetWorkSet(); ws && usage == ws->GetDefaultSpaceTypeForOpm())
    return {};
  return usage;
}

// The room ratios in the order of the value texts and the records.
enum Ratio { kOg, kOw, kOh, kOc, kWg, kOpWall, kRatioCount };
const char* const kRatioKeys[kRatioCount] = {"开地比", "开窗比", "开洞比", "开幕比", "窗地比", "开墙比"};
const char* const kRatioCodes[kRatioCount] = {"og", "ow", "oh", "oc", "wg", "opwall"};
// The dwelling's openable area over its floor area hands its ratio to the table under this key.
constexpr const char* kDwellingRatioKey = "户型开地比";

struct RoomRatios {
  std::array<double, kRatioCount> value{};
  std::array<bool, kRatioCount> given{};
  // A share of the room's openings of a kind it has none of (no window, no opening, no curtain
  // wall): the requirement on it does not apply, and the table takes it as no requirement.
  std::array<bool, kRatioCount> vacuous{};
  bool failed = false;
};

RoomRatios ComputeRatios(SESpace& space, int areaSwitch, bool withOpWall) {
  RoomRatios r;
  double a = 0.0, b = 0.0, x = 0.0;
  const bool ocOk = space.CalCurtainOpenRatio(a, b, x);
  const double curtainOpen = a;
  r.value[kOc] = x;
  r.given[kOc] = ocOk && b > kMinRatioArea;
  r.vacuous[kOc] = ocOk && !r.given[kOc];
  const bool ohOk = space.CalOpenRatio2Hole(a, b, x, true, -1);
  r.value[kOh] = x;
  r.given[kOh] = ohOk && b > kMinRatioArea;
  r.vacuous[kOh] = ohOk && !r.given[kOh];
  const double envelope = space.CalEnvelopArea(-1);
  const bool wgOk = space.CalWinRatio2Ground(a, b, x, areaSwitch);
  r.value[kWg] = x;
  r.given[kWg] = wgOk;
  const bool ogOk = space.CalOpenRatio2Ground(a, b, x, areaSwitch);
  r.value[kOg] = x;
  // Without floor area the share of the floor is not known (the model gives it as 0).
  r.given[kOg] = ogOk && b > kMinRatioArea;
  bool owOk = false;
  double winOpen = 0.0;
  if (ogOk) {
    owOk = space.CalOpenRatio2Hole(a, b, x, false, -1);
    winOpen = a;
    r.value[kOw] = x;
    r.given[kOw] = owOk && b > kMinRatioArea;
    r.vacuous[kOw] = owOk && !r.given[kOw];
  }
  if (withOpWall) {
    const double open = curtainOpen + winOpen;
    r.value[kOpWall] = envelope > 0.0 ? open / envelope : 0.0;
    r.given[kOpWall] = open > kMinRatioArea;
  }
  r.failed = (!ogOk || !owOk) && !wgOk;
  return r;
}

// The rows of one pass over rooms or dwellings, placed by the item's list mode: a row without a
// verdict is listed whatever the mode ("－" when it shows no figure), after the others; a row the
// mode lists (1 every row, 2 the failing ones) is listed as it comes; any other row with a figure is
// held back with its record, and when the pass listed no row the least favourable of them is.
class CPassRows {
public:
  CPassRows(CRItemCheckList& rows, int listMode) : m_rows(rows), m_before(rows.Length()), m_listMode(listMode) {}

  void Place(std::unique_ptr<CRItemCheck> row, std::unique_ptr<CROpenAreaRowRec> rec) {
    const Vesk::CheckStatus s = row->m_status;
    if (s == Vesk::kCheckUnknown) {
      if (row->m_sValue.empty())
        row->m_sValue = kMissingFigure;
      m_unknown.push_back(std::move(row));
    } else if (m_listMode == 1 || (m_listMode == 2 && IsFailure(s))) {
      m_rows.Append(row.release());
    } else if (!row->m_sValue.empty()) {
      rec->m_pRow = std::move(row);
      m_records.push_back(std::move(rec));
    }
  }

  // The least favourable held-back row with the marker, when the pass listed none; then the rows
  // without a verdict.
  void Finish(const char* marker) {
    if (m_rows.Length() == m_before && !m_records.empty()) {
      std::stable_sort(m_records.begin(), m_records.end(),
                       [](const auto& a, const auto& b) { return CompareOpenAreaRowRec(*a, *b) < 0; });
      std::unique_ptr<CRItemCheck> row = std::move(m_records.front()->m_pRow);
      row->m_sTitle += marker;
      m_rows.Append(row.release());
    }
    for (auto& row : m_unknown)
      m_rows.Append(row.release());
    m_unknown.clear();
  }

private:
  CRItemCheckList& m_rows;
  const int m_before;
  const int m_listMode;
  std::vector<std::unique_ptr<CROpenAreaRowRec>> m_records;
  std::vector<std::unique_ptr<CRItemCheck>> m_unknown;
};

} // namespace

bool CROpenAreaItem::InitAttribsFromStatement() {
  bool ok = CReportItem::InitAttribsFromStatement();
  ok = ReadIntSettings({{"LIST", &m_iListMode}}) && ok;
  ok = ReadTextSettings({{"FILTER", &m_sFilter}}) && ok;
  // A flag word of another kind is passed over.
  for (int i = 0; i < m_statements.Length(); ++i) {
    const CRVarable* v = m_statements[i].GetVarable();
    if (v && EqualsNoCase(v->GetName(), "OPENWINFLAG") && v->GetKind() == CROperand::kInt)
      m_iOpenFlags = v->GetInt();
  }
  return ok;
}

void CROpenAreaItem::InitFilterLst() { SplitFilterList(m_sFilter.c_str(), &m_filterList); }

bool CROpenAreaItem::FilterIsExcludeMode() const {
  for (int i = 0; i < m_statements.Length(); ++i) {
    const CRVarable* v = m_statements[i].GetVarable();
    if (v && EqualsNoCase(v->GetName(), "FilterIsExclude") && v->GetKind() == CROperand::kInt)
      return v->GetInt() != 0;
  }
  return false;
}

bool CROpenAreaItem::Filter(const char* name) const {
  const bool match = MatchFilterList(name, &m_filterList);
  return FilterIsExcludeMode() ? !match : match;
}

Vesk::CheckStatus CROpenAreaItem::DoValidate(CRItemCheckList& rows, SEBuilding* building) {
  if (m_validation.m_iReq == 0)
    return Vesk::kCheckNotNeeded;
  CRItemCheck* head = AppendHeadRow(rows);
  const Vesk::CheckStatus rooms = ValidateByStorey(rows, building);
  const Vesk::CheckStatus status = CombineCheckStatus(rooms, ValidateByAcSys(rows, building));
  head->m_status = status;
  head->m_sResult = ItemStatusText(*this, status);
  return status;
}

Vesk::CheckStatus CROpenAreaItem::ValidateByStorey(CRItemCheckList& rows, SEBuilding* building) {
  return ValidateByStorey0(rows, true, building);
}

Vesk::CheckStatus CROpenAreaItem::ValidateByStorey0(CRItemCheckList& rows, bool openings, SEBuilding* building) {
  return ValidateRooms(rows, openings, building, true, true);
}

// The project's dwellings are the air-conditioning systems of the building's working set, their
// rooms collected from the building again.
Vesk::CheckStatus CROpenAreaItem::ValidateByAcSys(CRItemCheckList& rows, SEBuilding* building) {
  SEAcSystemList* systems = building ? CWorkSetAcSystems::Of(building->GetWorkSet()) : nullptr;
  if (!systems || !FindAttribByKey(kDwellingRatioKey))
    return Vesk::kCheckNotNeeded;
  std::vector<std::string> handled;
  CPassRows placed(rows, m_iListMode);
  Vesk::CheckStatus status = Vesk::kCheckNotNeeded;
  systems->CollectAcSystem(*building);
  const std::string path = RowTitle();
  for (int i = 0; i < systems->Length(); ++i) {
    const SEAcSystem& system = *(*systems)[i];
    if (system.Label.empty() || IfSpcCodeInWinGrdRatioCodeArr(handled, system.Label.c_str()))
      continue;
    handled.push_back(system.Label);
    if (system.GetSpaceCount() == 0)
      continue;
    auto row = std::make_unique<CRItemCheck>();
    row->m_sTitle = path + "\\户:" + system.Label;
    row->m_pItem = this;
    double open = 0.0, floor = 0.0, ratio = 0.0;
    // A dwelling whose ratio cannot be computed is not known to fail: no verdict.
    Vesk::CheckStatus s = Vesk::kCheckUnknown;
    bool hasVar = false;
    int prec = 0;
    // Without floor area the dwelling's share is not known (the model gives it as 0).
    if (system.CalOpenRatio2Ground(open, floor, ratio) && floor > kMinRatioArea) {
      CRVarableList vars;
      for (int k = 0; k < m_attribs.Length(); ++k) {
        const CRItemAttrib& a = m_attribs[k];
        if (a.m_sKey != kDwellingRatioKey)
          continue;
        vars.Add(a.m_sBrief.empty() ? a.m_sKey : a.m_sBrief, CROperand(ratio, a.m_nPrec))->SetDesc(a.m_sKey);
        if (!hasVar)
          prec = a.m_nPrec;
        hasVar = true;
      }
      AppendParameters(vars);
      s = TradeOffStatus(*this, m_validation.m_table.Evaluate(vars));
    }
    row->m_status = s;
    row->m_sResult = ItemStatusText(*this, s);
    auto rec = std::make_unique<CROpenAreaRowRec>();
    rec->m_values.push_back(hasVar ? ratio : 0.0);
    if (hasVar)
      row->m_sValue = std::string(kRatioCodes[kOg]) + "=" + ftoa(ratio, prec);
    status = CombineCheckStatus(status, s);
    placed.Place(std::move(row), std::move(rec));
  }
  placed.Finish("(最不利户型)");
  return status;
}

std::string CROpenAreaItem::DefaultUsageNote(const std::string& usage) { return "按工程默认房间功能" + usage; }

CROpenAreaItem::RoomAdmission CROpenAreaItem::AdmitRoom(const SESpace& space, bool byRoomKind, int filterMode,
                                                        std::string* defaultUsage) const {
  if (defaultUsage)
    defaultUsage->clear();
  if (!byRoomKind || m_filterList.Length() == 0) {
    std::string name = filterMode == 0 ? space.GetDesc() : space.GetUsage();
    if (filterMode == 0 && name == kGenericRoomType)
      name.clear();
    if (name.empty())
      name = ProjectRoomUsage(space);
    return Filter(name.c_str()) ? RoomAdmission::kJudged : RoomAdmission::kLeftOut;
  }
  // A text that says what the room is: the filter names it, or it names a kind of room the filter
  // admits or not; in exclude mode the filter alone decides.
  const auto byText = [this](const std::string& text) {
    if (Filter(text.c_str()))
      return RoomAdmission::kJudged;
    if (FilterIsExcludeMode())
      return RoomAdmission::kLeftOut;
    const std::string kind = DwellingRoomKind(text);
    if (kind.empty())
      return RoomAdmission::kKindUnknown;
    return Filter(kind.c_str()) ? RoomAdmission::kJudged : RoomAdmission::kLeftOut;
  };
  const std::string type = RoomTypeOf(space);
  const std::string name = IsGenericRoomName(space.GetDesc()) ? std::string() : space.GetDesc();
  if (!type.empty() || !name.empty()) {
    for (const std::string& text : {type, name})
      if (!text.empty())
        if (const RoomAdmission a = byText(text); a != RoomAdmission::kKindUnknown)
          return a;
    return RoomAdmission::kKindUnknown;
  }
  const std::string usage = ProjectRoomUsage(space);
  if (usage.empty())
    return RoomAdmission::kKindUnknown;
  const RoomAdmission a = byText(usage);
  if (a != RoomAdmission::kKindUnknown && defaultUsage)
    *defaultUsage = usage;
  return a;
}

Vesk::CheckStatus CROpenAreaItem::ValidateRooms(CRItemCheckList& rows, bool openings, SEBuilding* building,
                                                bool withOpWall, bool codeBeforeFilter, bool byRoomKind) {
  if (!building)
    return Vesk::kCheckNotNeeded;
  std::vector<std::string> handled;
  CPassRows placed(rows, m_iListMode);
  Vesk::CheckStatus status = Vesk::kCheckNotNeeded;
  const int filterMode = IfChkUseSpcUsage();
  const int areaSwitch = HasOpAreaFlag(kAxisArea) ? 1 : 0;
  const int ratioCount = withOpWall ? kRatioCount : kOpWall;
  const std::string path = RowTitle();
  std::vector<std::string> unknownKind; // room titles, in the building's order

  XList<SEStorey>& storeys = building->GetStoreys();
  for (int si = 0; si < storeys.Length(); ++si) {
    XList<SESpace>& spaces = storeys[si].GetSpaces();
    for (int pi = 0; pi < spaces.Length(); ++pi) {
      SESpace& space = spaces[pi];
      const bool hasOpening = openings ? space.HasExtOpening() : space.HasExtWin();
      if (!hasOpening && !HasOpAreaFlag(kJudgeAlways) && !(space.HasExtWall() && HasOpAreaFlag(kJudgeWithExtWall)))
        continue;
      if (codeBeforeFilter && IsRepeatedRoomCode(handled, space.GetCode()))
        continue;
      std::string byDefault; // the project's default usage, when that told the room's kind
      const RoomAdmission admission = AdmitRoom(space, byRoomKind, filterMode, &byDefault);
      if (admission == RoomAdmission::kLeftOut)
        continue;
      if (!codeBeforeFilter && IsRepeatedRoomCode(handled, space.GetCode()))
        continue;
      if (admission == RoomAdmission::kKindUnknown) {
        unknownKind.push_back(RoomTitle(space));
        continue;
      }

      auto row = std::make_unique<CRItemCheck>();
      row->m_sTitle = path + "\\" + RoomTitle(space);
      row->m_object.SetObject(&space);
      row->m_pItem = this;
      if (!byDefault.empty())
        row->m_sRequire = DefaultUsageNote(byDefault);
      const RoomRatios r = ComputeRatios(space, areaSwitch, withOpWall);
      std::array<int, kRatioCount> prec{};
      std::array<bool, kRatioCount> hasVar{};
      std::array<std::string, kRatioCount> names; // of the variable each ratio is judged under
      CRVarableList vars;
      // A room whose ratios cannot be computed is not known to fail: no verdict.
      Vesk::CheckStatus s = Vesk::kCheckUnknown;
      if (!r.failed) {
        for (int i = 0; i < m_attribs.Length(); ++i) {
          const CRItemAttrib& a = m_attribs[i];
          const std::string& name = a.m_sBrief.empty() ? a.m_sKey : a.m_sBrief;
          for (int k = 0; k < ratioCount; ++k) {
            if (a.m_sKey != kRatioKeys[k])
              continue;
            if (r.vacuous[k])
              vars.Add(name, CROperand(CRExpress::kNoRequirement))->SetDesc(a.m_sKey);
            if (!r.given[k]) {
              // No figure of the room's: never one the item holds under the same name.
              vars.Add(name, CROperand())->SetDesc(a.m_sKey);
              continue;
            }
            vars.Add(name, CROperand(r.value[k], a.m_nPrec))->SetDesc(a.m_sKey);
            if (!hasVar[k]) {
              prec[k] = a.m_nPrec;
              names[k] = name;
            }
            hasVar[k] = true;
          }
        }
        // The item's own figures and limits after the room's ratios: the first variable of a name
        // counts.
        AppendParameters(vars);
        s = TradeOffStatus(*this, m_validation.m_table.Evaluate(vars));
      }
      row->m_status = s;
      row->m_sResult = ItemStatusText(*this, s);
      auto rec = std::make_unique<CROpenAreaRowRec>();
      for (int k = 0; k < ratioCount; ++k) {
        rec->m_values.push_back(hasVar[k] ? r.value[k] : 0.0);
        if (!hasVar[k])
          continue;
        if (!row->m_sValue.empty())
          row->m_sValue += "; ";
        // A failing ratio never reads as the limit it fell short of (0.14285707 beside 1/7).
        int type = 0;
        double limit = 0.0;
        const bool against = IsFailure(s) && m_validation.m_table.FindComparedLimit(vars, names[k], type, limit);
        row->m_sValue += std::string(kRatioCodes[k]) + "=" +
                         (against ? ftoaAgainstLimit(r.value[k], limit, prec[k], true) : ftoa(r.value[k], prec[k]));
      }
      status = CombineCheckStatus(status, s);
      placed.Place(std::move(row), std::move(rec));
    }
  }
  placed.Finish("(最不利房间)");
  if (!unknownKind.empty()) {
    // Whether these rooms are of the kinds the check names is not known: no verdict for them.
    auto* row = new CRItemCheck;
    row->m_sTitle = path + "\\无房间类型";
    row->m_pItem = this;
    row->m_sValue = kMissingFigure;
    row->m_sRequire = StrFormat("%s没有房间类型，不能判断是否为本项检查的房间(%s)", Join(unknownKind, ",").c_str(),
                                m_sFilter.c_str());
    row->m_status = Vesk::kCheckUnknown;
    row->m_sResult = ItemStatusText(*this, row->m_status);
    rows.Append(row);
    status = CombineCheckStatus(status, Vesk::kCheckUnknown);
  }
  return status;
}

Vesk::CheckStatus CROriOpenAreaRatioItem::DoValidate(CRItemCheckList& rows, SEBuilding*) {
  if (m_validation.m_iReq == 0)
    return Vesk::kCheckNotNeeded;
  CRItemCheck* head = AppendHeadRow(rows);
  CRVarableList vars;
  AppendParameters(vars);
  Vesk::CheckStatus status =
      CombineCheckStatus(Vesk::kCheckNotNeeded, TradeOffStatus(*this, m_validation.m_table.Evaluate(vars)));
  head->m_sResult = ItemStatusText(*this, status);
  head->m_status = status;

  for (int i = 0; i < m_attribs.Length(); ++i) {
    const CRItemAttrib& a = m_attribs[i];
    if (!a.HasDisplayRecord())
      continue;
    auto* row = new CRItemCheck;
    row->m_sTitle = m_sTitle + "\\" + a.GetTitleShow();
    row->m_sValue = a.GetValueShow();
    row->m_sRequire = a.GetRequireShow();
    row->m_pItem = this;
    Vesk::CheckStatus s = Vesk::kCheckUnknown;
    bool none = false;
    if (a.m_state == CRItemAttrib::kNoValue) {
      s = Vesk::kCheckNotNeeded;
      none = true;
      row->m_sValue = "无";
    } else if (a.m_state == CRItemAttrib::kComputed) {
      s = TradeOffStatus(*this, a.GetResultStatus());
      none = s == Vesk::kCheckNotNeeded;
    }
    if (none) {
      row->m_sResult = "无";
    } else {
      const std::string shown = a.GetResultShow();
      row->m_sResult = shown.empty() ? SVeskUtil::GetCheckStatus(s) : shown;
      if (m_validation.m_iReq == 1)
        row->m_sResult = SuitableWording(row->m_sResult);
    }
    row->m_status = s;
    rows.Append(row);
    status = CombineCheckStatus(status, s);
  }
  return status;
}

bool CROpenAreaItem::EvaluateAttrib(SEBuilding& building) {
  InitFilterLst();
  return CReportItem::EvaluateAttrib(building);
}
