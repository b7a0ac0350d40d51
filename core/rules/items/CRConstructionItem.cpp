// CRConstructionItem.cpp - the construction check items.
#include "rules/items/CRConstructionItem.h"

#include "rules/items/GetStructDatByKey.h"
#include "rules/items/ItemRowText.h"
#include "rules/items/MissingFigures.h"
#include "rules/language/CRExpress.h"
#include "rules/language/CombineCheckStatus.h"
#include "rules/means/WallBridgeTreatment.h"
#include "library/CompareFloat.h"

#include "model/ModelModes.h"
#include "model/SCalItem.h"
#include "model/SCalMeanValue.h"
#include "model/SEBuilding.h"
#include "library/ThermalTol.h"
#include "library/TMatStruct.h"
#include "library/TThermalParams.h"
#include "settings/CVesStdSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "base/StrFormat.h"
#include "base/Text.h"
#include "draftkernel/Ftoa.h"
#include "foundation/SVeskUtil.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

// A limit the rule file gives as "不限制": the standard's table sets no requirement there.
bool SetsNoRequirement(const CRItemAttrib& limit) {
  const CROperand* v = limit.GetExtVal();
  return v && v->GetKind() == CROperand::kText && v->GetText() == CRExpress::kNoRequirement;
}

// The verdict of a construction whose figures may lack its K: without K nothing is known, unless
// the table asks nothing of the part there ("不限制": no verdict needed whatever the figures).
Vesk::CheckStatus LacksFigureStatus(bool lacksK, Vesk::CheckStatus judged) {
  return lacksK && judged != Vesk::kCheckNotNeeded ? Vesk::kCheckUnknown : judged;
}

// A K or R limit above this means "no limit" (K) or "not allowed" (R) in the standards' rule files.
constexpr double kNoLimit = 9.0;
// The area listing shows at most this many elements.
constexpr int kMaxAreaRows = 10;
// Bits of the listed properties; the report reads them.
constexpr int kListPropsPublicGround = 6;
constexpr int kListPropsResidentialGround = 5;
constexpr int kListPropsWallRoof = 16;
// Other-extension flag of the standard: roofs are judged per construction even with fire bands.
constexpr int kRoofPerStructWithFireBands = 128;

bool Has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The orientation a value names, cut to an int (-1 all, 0 east ... 5 down), into `o`, and its word;
// null and `o` untouched for a value that names none (NaN, out of range).
const char* OrientOf(double value, int& o) {
  if (!(value > Vesk::kOrientUndetermined - 1 && value < Vesk::kDown + 1))
    return nullptr;
  const char* desc = SVeskUtil::GetOriDesc(static_cast<int>(value));
  if (desc)
    o = static_cast<int>(value);
  return desc;
}

// The walls' mean K in the row's value ("K=…") as every page prints it, apart also from the limit of
// the table φ was read at where that asks for more decimals (Km 0.351 reads 0.351 beside that limit
// of 0.35, also in a row whose own limit, the trade-off bound 0.60, it meets); then the treatment's
// words, their factors multiplying to that figure.
void AppendTreatment(CRItemCheck& head, const SWallBridgeTreatment& t, int precision) {
  std::string printed = t.meanK ? WallMeanKFigure(t, precision) : std::string();
  for (size_t at = head.m_sValue.find("K="); t.meanK && at != std::string::npos; at = head.m_sValue.find("K=", at + 2)) {
    if (at != 0 && head.m_sValue.compare(at - 2, 2, "; ") != 0)
      continue;
    const size_t begin = at + 2, end = std::min(head.m_sValue.find(';', begin), head.m_sValue.size());
    if (printed.size() > end - begin)
      head.m_sValue.replace(begin, end - begin, printed);
    else
      printed = head.m_sValue.substr(begin, end - begin);
    break;
  }
  head.m_sValue += (head.m_sValue.empty() ? "" : "; ") + (t.meanK ? WallTreatmentNote(t, printed) : t.note);
}

} // namespace

int CRConstructionItem::GetStructDat(SCalMeanValue& items, DStack<TMatStruct>& used, SEBuilding* building) const {
  return GetStructDatByKey(building, WorkingKey().c_str(), items, used, Vesk::kOrientUndetermined);
}

int CRConstructionItem::GetStructDat(DStack<TMatStruct>& used, SEBuilding* building) const {
  return GetStructDatByKey(building, WorkingKey().c_str(), used, Vesk::kOrientUndetermined);
}

std::string CRConstructionItem::WorkingKey() const {
  std::string key = m_sGroup;
  ReplaceAll(key, "构造", "");
  return key;
}

bool CRConstructionItem::InitAttribsFromStatement() {
  bool ok = CReportItem::InitAttribsFromStatement();
  if (Has(m_sChsName, "地面") || (Has(m_sChsName, "地下") && Has(m_sChsName, "墙")))
    m_iListProps = CVesStdSetting::g_stdSet.IsPublicBldg() ? kListPropsPublicGround : kListPropsResidentialGround;
  if (Has(m_sChsName, "外墙") || Has(m_sChsName, "屋顶"))
    m_iListProps |= kListPropsWallRoof;
  ok = ReadIntSettings({{"CHECK", &m_iCheckMode},
                        {"LIST", &m_iListMode},
                        {"ListArea", &m_iListArea},
                        {"ListProps", &m_iListProps}}) &&
       ok;
  // A given listing keeps its bits as written (no widening of combined bits); one that names
  // neither of the first two properties lists nothing (every default names one of them).
  if ((m_iListProps & 3) == 0)
    m_iListProps = 0;
  for (int i = 0; i < m_statements.Length(); ++i) {
    const CRVarable* v = m_statements[i].GetVarable();
    if (!v)
      continue;
    const std::string& name = v->GetName();
    std::string* text = EqualsNoCase(name, "CALTITLE_K")  ? &m_sCalTitle
                        : EqualsNoCase(name, "CALDESC_K") ? &m_sCalDesc
                        : EqualsNoCase(name, "GROUP")     ? &m_sGroup
                                                          : nullptr;
    if (text && v->GetKind() == CROperand::kText)
      *text = v->GetText();
  }
  if (m_sGroup.empty())
    m_sGroup = m_sTitle;
  if (Has(m_sChsName, "屋顶") && !CVesStdSetting::g_stdSet.HasOtherExtFlag2(kRoofPerStructWithFireBands)) {
    const TWorkSet* ws = GetCurWorkSetPtr();
    if (ws && ws->IfUseAntiFireBar(1))
      m_iCheckMode = 0;
  }
  return ok;
}

double CRConstructionItem::RefreshValue(const CRVarableList& vars, const char* key) {
  CRItemAttrib* a = FindAttribByKey(key);
  if (!a)
    return 0.0;
  a->m_state = CRItemAttrib::kToAssign;
  CRVarableList all(vars);
  AppendParameters(all);
  EvaluateSelfAttribBySet(all, true);
  return a->m_dValue;
}

void CRConstructionItem::GroupRequirement(CRItemCheck& head, const CRVarableList& vars) const {
  const std::string key = WorkingKey();
  vars.ForEach([&](const CRVarable& v) {
    const std::string& name = v.GetName();
    if (name != "K" && name != "D" && name != "R")
      return;
    double value = 0.0;
    const CRItemAttrib* own = FindAttribByKey((key + name).c_str());
    if (!own && name == "R")
      own = FindAttribByKey((key + "保温层R").c_str());
    const bool missing = (own && own->m_state == CRItemAttrib::kMissing) || (m_bNoConstruction && own);
    if (!missing && !v.AsNumberic(value))
      return;
    const CRItemAttrib* limit = FindAttribByKey(("限值-" + key + name).c_str());
    if (!limit)
      limit = FindAttribByKey(("限值-" + v.GetDesc()).c_str());
    // A figure beyond its limit is written with the decimals that tell it from the limit (K=0.304
    // beside K≤0.30); K at most, R and D at least.
    std::string figure = missing ? std::string(kMissingFigure) : ftoa(value, v.GetPrecision());
    if (!missing && limit && limit->HasValue() && !SetsNoRequirement(*limit) && limit->m_dValue <= kNoLimit) {
      const int c = CompareFullValue(value, limit->m_dValue);
      figure = ftoaAgainstLimit(value, limit->m_dValue, v.GetPrecision(), name == "K" ? c > 0 : c < 0);
    }
    if (!head.m_sValue.empty())
      head.m_sValue += "; ";
    head.m_sValue += name + "=" + figure;
    // Only the first K, D or R variable sets the requirement: the markers are gone after it, so the
    // limits of later variables are not listed.
    if (head.m_sRequire.empty() || head.m_sRequire[0] != '@')
      return;
    const std::string rest = head.m_sRequire.substr(1);
    head.m_sRequire = StripMarkers(head.m_sRequire);
    // A limit the rule file declares but did not assign (no table row holds) is not known: "－",
    // never its unset 0.
    if (limit && SetsNoRequirement(*limit)) {
      head.m_sRequire = name + "(不限制)";
    } else if (limit && !limit->HasValue()) {
      head.m_sRequire = StrFormat("%s%s%s", name.c_str(), name == "K" ? "≤" : "≥", kMissingFigure);
    } else if (limit) {
      const std::string text = ftoa(limit->m_dValue, limit->m_nPrec);
      if (name == "R" && limit->m_dValue > kNoLimit)
        head.m_sRequire = StrFormat("%s(不允许)", name.c_str());
      else if (!(name == "K" && limit->m_dValue > kNoLimit))
        head.m_sRequire = StrFormat("%s%s%s", name.c_str(), name == "K" ? "≤" : "≥", text.c_str());
    }
    if (!rest.empty() && !Has(head.m_sRequire, rest.c_str()))
      head.m_sRequire += "[" + rest + "]";
  });
}

bool CRConstructionItem::GetJudgedFigure(const std::string& key, SJudgedFigure& figure) const {
  if (CReportItem::GetJudgedFigure(key, figure))
    return true;
  const std::string stem = WorkingKey();
  const std::string name = key.rfind(stem, 0) == 0 ? key.substr(stem.size()) : std::string();
  const CRItemAttrib* a = FindAttribByKey(key.c_str());
  const CRItemAttrib* limit = FindAttribByKey(("限值-" + key).c_str());
  if ((name != "K" && name != "R" && name != "D") || !a || a->m_state != CRItemAttrib::kComputed || !limit ||
      !limit->HasValue() || SetsNoRequirement(*limit) || limit->m_dValue > kNoLimit)
    return false;
  const int c = CompareFullValue(a->m_dValue, limit->m_dValue);
  figure = {a->m_dValue, limit->m_dValue, a->m_nPrec, name == "K" ? c > 0 : c < 0};
  return true;
}

void CRConstructionItem::AddAreaRows(CRItemCheckList& rows, const std::string& title, SCalMeanValue& items) const {
  // Every piece the mean is taken over, so that the listed areas add up to the area judged: the
  // columns and beams of a wall's thermal bridges and the pieces counted once (a dormer's) as well as
  // the elements, the first kMaxAreaRows each in a row of its own, the rest in one row.
  const auto append = [&](const std::string& name, double area, const SCalItem* item) {
    auto* row = new CRItemCheck;
    row->m_sTitle = title + "\\" + name;
    row->m_sValue = StrFormat("面积:%.2f(m2)", area);
    row->m_status = Vesk::kCheckSatisfied;
    if (item && item->m_pElement)
      row->m_object.SetObject(item->m_pElement);
    row->m_pItem = const_cast<CRConstructionItem*>(this);
    rows.Append(row);
  };
  double rest = 0.0;
  int restCount = 0;
  for (int i = 0; i < items.Length(); ++i) {
    const SCalItem* item = items[i];
    if (!item)
      continue;
    if (i >= kMaxAreaRows) {
      rest += item->m_dWeight;
      ++restCount;
      continue;
    }
    const char* kind = item->IsColu() ? "(柱)" : item->IsGirder() ? "(梁)" : "";
    append(StrFormat("第%d个%s", i + 1, kind), item->m_dWeight, item);
  }
  if (restCount > 0)
    append(StrFormat("其余%d个", restCount), rest, nullptr);
}

Vesk::CheckStatus CRConstructionItem::ValidateStructs(CRItemCheckList& rows, const std::string& title,
                                                      DStack<TMatStruct>& used) {
  const std::string key = WorkingKey();
  Vesk::CheckStatus status = Vesk::kCheckNotNeeded;
  for (int i = 0; i < used.Length(); ++i) {
    TMatStruct* st = used[i];
    if (!st)
      continue;
    CRVarableList vars;
    auto* row = new CRItemCheck;
    row->m_sTitle = title + "\\" + st->GetName();
    row->m_pItem = this;
    bool lacksK = false;
    // The figures of the row and their limits, written once the verdict is known.
    struct SFigure {
      const char* name;
      double value, limit;
      int prec;
      bool missing, limited, upper;
    };
    std::vector<SFigure> figures;
    // D, K, R, M of the construction, and SC (window and skylight make-ups).
    for (const char* p : {"D", "K", "R", "M", "SC"}) {
      const CRItemAttrib* a = FindAttribByKey((key + p).c_str());
      if (!a && std::string(p) == "R")
        a = FindAttribByKey((key + "保温层R").c_str());
      if (!a)
        a = FindAttribByKey((key + "-控温" + p).c_str());
      if (!a)
        continue;
      double value = 0.0;
      switch (p[0]) {
      case 'D': value = st->GetDValue(); break;
      case 'K': value = st->IsUnderGndStruct() ? st->CalcK() : st->GetUValue(0); break;
      case 'R':
        if (Has(a->m_sKey, "保温层")) {
          const CModelModeGuard insulation(g_iCalcInsAttrib, 1);
          value = st->CalcCheckR();
        } else {
          value = st->CalcCheckR();
        }
        break;
      case 'S': value = st->GetSC(); break;
      default: value = st->CalcWeightPerArea(); break;
      }
      // A construction without K (a window make-up without one, a ground without its table row)
      // reads 0: no figure, and the row concludes nothing.
      const bool missing = p[0] == 'K' && value <= kTolThermalZero;
      vars.Add(a->m_sBrief.empty() ? a->m_sKey : a->m_sBrief, missing ? CROperand() : CROperand(value, a->m_nPrec))
          ->SetDesc(a->m_sKey);
      if (missing)
        lacksK = true;
      figures.push_back({p, value, 0.0, a->m_nPrec, missing, false, p[0] != 'D' && p[0] != 'R'});
      const std::string limitKey = "限值-" + a->m_sKey;
      const CRItemAttrib* limit = FindAttribByKey(limitKey.c_str());
      if (!limit)
        continue;
      const double lim = RefreshValue(vars, limitKey.c_str());
      const bool free = SetsNoRequirement(*limit);
      figures.back().limit = lim;
      figures.back().limited = !free && !((p[0] == 'K' || p[0] == 'R') && lim > kNoLimit);
      vars.Add(limit->m_sBrief.empty() ? limit->m_sKey : limit->m_sBrief,
               free ? CROperand(CRExpress::kNoRequirement) : CROperand(lim, limit->m_nPrec))
          ->SetDesc(limit->m_sKey);
      std::string entry;
      const bool upper = p[0] != 'D' && p[0] != 'R';
      if (free)
        entry = std::string(p) + "(不限制)";
      else if (p[0] == 'K' && lim > kNoLimit)
        entry.clear();
      else if (p[0] == 'R' && lim > kNoLimit)
        entry = std::string(p) + "(不允许)";
      else
        entry = std::string(p) + (upper ? "≤" : "≥") + ftoa(lim, limit->m_nPrec);
      if (!entry.empty())
        row->m_sRequire += (row->m_sRequire.empty() ? "" : "; ") + entry;
    }
    AppendParameters(vars);
    const Vesk::CheckStatus s = LacksFigureStatus(lacksK, TradeOffStatus(*this, m_validation.m_table.Evaluate(vars)));
    // A failing figure is written with the decimals that tell it from its limit.
    const bool failed = s == Vesk::kCheckFailed || s == Vesk::kCheckFailedTradeOff;
    for (const SFigure& f : figures) {
      if (!row->m_sValue.empty())
        row->m_sValue += "; ";
      const int c = CompareFullValue(f.value, f.limit);
      const bool beyond = f.limited && (f.upper ? c > 0 : c < 0);
      row->m_sValue += std::string(f.name) + "=" +
                       (f.missing ? std::string(kMissingFigure) : ftoaAgainstLimit(f.value, f.limit, f.prec, failed && beyond));
    }
    row->m_status = s;
    row->m_sResult = ItemStatusText(*this, s);
    rows.Append(row);
    status = CombineCheckStatus(status, s);
  }
  return status;
}

Vesk::CheckStatus CRConstructionItem::DoValidate(CRItemCheckList& rows, SEBuilding* building) {
  if (m_validation.m_iReq == 0)
    return Vesk::kCheckNotNeeded;
  CRItemCheckList childRows;
  Vesk::CheckStatus status = Vesk::kCheckNotNeeded;
  for (int i = 0; i < m_children.Length(); ++i)
    status = CombineCheckStatus(status, TradeOffStatus(*this, m_children[i].Validate(childRows, building)));

  // A top-level item with a largest-window-ratio orientation looks at that orientation only; a
  // value that names no orientation is not one (all orientations, no note in the title).
  int o = Vesk::kOrientUndetermined;
  auto* head = new CRItemCheck;
  head->m_sTitle = RowTitle();
  if (!m_pParent)
    if (const CRItemAttrib* maxOri = FindAttribByKey("最大窗墙比朝向"))
      if (const char* desc = OrientOf(maxOri->m_dValue, o))
        head->m_sTitle += StrFormat("(%s向为最大窗墙比朝向)", desc);
  head->m_sRequire = m_validation.m_sDesc;
  head->m_pItem = this;
  rows.Append(head);

  const std::string key = WorkingKey();
  const auto orient = static_cast<Vesk::OrientType>(o);
  // The group's elements: a group the building has reads its figures, never "无"; a K the elements
  // lack is missing, and the group's check concludes nothing.
  SElementFigures figures;
  std::optional<SWallBridgeTreatment> bridges;
  CRItemAttrib* ownK = FindAttribByKey((key + "K").c_str());
  if (building) {
    SCalMeanValue items;
    DStack<TMatStruct> used;
    GetStructDatByKey(building, key.c_str(), items, used, orient, false);
    figures = ElementKFigures(items);
    if (ownK)
      MarkMissingK(*ownK, figures);
    // The external walls' mean K with their structural thermal bridges, where the standard's limit
    // is one (JGJ 26-2018 4.2.3): the entered bridges, else the standard's simplified correction, φ
    // at the wall's limit of the standard's table whichever limit this item judges (the trade-off
    // bound judges the same mean K).
    if (key == "外墙" && m_iCheckMode == 0 && ownK && ownK->HasValue() && figures.present && !figures.noConstruction &&
        WallBridgeTreatmentApplies()) {
      bridges = TreatWallBridges(*building, items, ownK->m_dValue);
      if (!bridges->meanK)
        ownK->m_state = CRItemAttrib::kMissing;
    }
  } else if (ownK) {
    MarkMissingK(*ownK, figures);
  }
  // An element without a construction in the library has no K, D or R at all.
  m_bNoConstruction = figures.noConstruction;
  if (figures.noConstruction)
    for (const char* q : {"K", "D", "R", "保温层R"})
      if (CRItemAttrib* a = FindAttribByKey((key + q).c_str()); a && a->m_state != CRItemAttrib::kNoValue)
        a->m_state = CRItemAttrib::kMissing;
  const bool lacksK = (ownK && ownK->m_state == CRItemAttrib::kMissing) || figures.noConstruction;
  if (!building || (!figures.present && building->GetAttribFlag(key + "K") == 0)) {
    head->m_sValue = "无";
    head->m_sRequire = StripMarkers(head->m_sRequire);
    head->m_status = status;
    head->m_sResult = m_iCheckMode == 0 ? "无" : ItemStatusText(*this, status);
  } else if (m_iCheckMode == 0) {
    CRVarableList vars;
    if (AppendParameters(vars)) {
      if (bridges && bridges->meanK)
        if (CRVarable* k = vars.FindVarByDesc(key + "K"))
          *k = CROperand(*bridges->meanK, ownK->m_nPrec);
      status = CombineCheckStatus(
          status, LacksFigureStatus(lacksK, TradeOffStatus(*this, m_validation.m_table.Evaluate(vars))));
      GroupRequirement(*head, vars);
      if (bridges)
        AppendTreatment(*head, *bridges, ownK->m_nPrec);
    } else {
      // Without the item's figures its own verdict is unknown; a failure of its rows still stands.
      status = CombineCheckStatus(status, Vesk::kCheckUnknown);
    }
    head->m_sRequire = StripMarkers(head->m_sRequire);
    head->m_sResult = ItemStatusText(*this, status);
    head->m_status = status;
  } else {
    // Each construction the group uses, in the order the building's collection gives them.
    DStack<TMatStruct> used;
    GetStructDatByKey(building, key.c_str(), used, orient);
    status = CombineCheckStatus(status, ValidateStructs(rows, head->m_sTitle, used));
    head->m_sRequire = StripMarkers(head->m_sRequire);
    head->m_sResult = ItemStatusText(*this, status);
    head->m_status = status;
  }
  // The group's elements one by one, unmerged, also when the building computes no K for it.
  if (m_iCheckMode == 0 && m_iListArea == 1 && building) {
    SCalMeanValue items;
    DStack<TMatStruct> used;
    GetStructDatByKey(building, key.c_str(), items, used, orient, false);
    AddAreaRows(rows, head->m_sTitle, items);
  }
  rows << childRows;
  return status;
}

int CRDoorConstructionItem::IfHasSHGCItem() const {
  for (const char* key : {"外窗SHGC-东向", "外窗SHGC-南向", "外窗SHGC-西向", "外窗SHGC-北向", "外窗SHGC"})
    if (FindAttribByKey(key))
      return 1;
  return 0;
}

Vesk::CheckStatus CROriDoorConstructionItem::DoValidate(CRItemCheckList& rows, SEBuilding*) {
  if (m_validation.m_iReq == 0)
    return Vesk::kCheckNotNeeded;
  CRItemCheck* head = AppendHeadRow(rows);
  Vesk::CheckStatus status = Vesk::kCheckNotNeeded;
  for (int i = 0; i < m_attribs.Length(); ++i) {
    const CRItemAttrib& a = m_attribs[i];
    if (a.m_compare != 6)
      continue;
    const size_t dash = a.m_sKey.find('-');
    const Vesk::CheckStatus s =
        AppendLessEqualRow(*this, rows, a, m_sTitle + "\\" + (dash == std::string::npos ? a.m_sKey : a.m_sKey.substr(dash + 1)),
                           "≤" + ftoa(a.m_dLimit, a.m_nPrec));
    status = CombineCheckStatus(status, s);
  }
  CRVarableList vars;
  if (AppendParameters(vars)) {
    const Vesk::CheckStatus t = TradeOffStatus(*this, m_validation.m_table.Evaluate(vars));
    if (t != Vesk::kCheckSatisfied || status != Vesk::kCheckNotNeeded)
      status = CombineCheckStatus(status, t);
  } else {
    // Without the item's figures its own verdict is unknown; a failure of its rows still stands.
    status = CombineCheckStatus(status, Vesk::kCheckUnknown);
  }
  head->m_sResult = ItemStatusText(*this, status);
  head->m_status = status;
  return status;
}
