// CRSealItem.cpp - the air-tightness check item.
#include "rules/items/CRSealItem.h"

#include "rules/items/ItemRowText.h"

#include "model/SEBuilding.h"
#include "settings/COpeningType.h"
#include "settings/TWorkSet.h"

#include "base/StrFormat.h"
#include "base/Text.h"
#include "draftkernel/Ftoa.h"
#include "draftkernel/XStringList.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// The kinds in the order a row names them.
constexpr CRSealItem::Kind kRowOrder[] = {CRSealItem::kWindows, CRSealItem::kCurtainWalls,
                                          CRSealItem::kOpenBalconyDoors, CRSealItem::kEntranceDoors};

// The kinds judged with their openings' labels: one kind as "外窗C1,C2"; several each followed by ": "
// and `figures(kind)` when that says something, joined by "；".
template <class Figures>
std::string KindsText(const CRSealItem& item, Figures figures) {
  const std::vector<CRSealItem::Kind> kinds = item.FoundKinds();
  std::vector<std::string> parts;
  for (CRSealItem::Kind k : kinds) {
    std::string part = CRSealItem::KindName(k) + Join(item.GetKindFound(k).labels, ",");
    if (kinds.size() > 1) {
      const std::string f = figures(k);
      if (!f.empty())
        part += ": " + f;
    }
    parts.push_back(part);
  }
  return Join(parts, "；");
}

} // namespace

bool CRSealItem::InitAttribsFromStatement() {
  const bool ok = CReportItem::InitAttribsFromStatement();
  return ReadIntSettings({{"MinFloor", &m_iMinFloor},
                          {"MaxFloor", &m_iMaxFloor},
                          {"WithBalconyDoor", &m_iWithBalconyDoor},
                          {"WithCurtainWall", &m_iWithCurtainWall}}) &&
         ok;
}

int CRSealItem::OpeningKind() const {
  if (!m_pParent)
    return 0;
  if (m_pParent->GetChsName() == "幕墙气密性")
    return 1;
  if (m_pParent->GetChsName() == "户门气密性")
    return 2;
  return 0;
}

const char* CRSealItem::KindName(Kind kind) {
  switch (kind) {
  case kWindows: return "外窗";
  case kCurtainWalls: return "幕墙";
  case kEntranceDoors: return "户门";
  case kOpenBalconyDoors: return "开敞阳台外门";
  default: return "";
  }
}

std::vector<CRSealItem::Kind> CRSealItem::FoundKinds() const {
  std::vector<Kind> kinds;
  for (Kind k : kRowOrder)
    if (m_kinds[k].found)
      kinds.push_back(k);
  return kinds;
}

std::string CRSealItem::JudgedKindsText(bool grades, bool flows) const {
  return KindsText(*this, [&](Kind k) {
    const SKindFound& f = m_kinds[k];
    std::vector<std::string> parts;
    if (grades)
      parts.push_back(StrFormat("%d级", f.level));
    if (flows && f.hasFlows)
      parts.push_back("q1=" + ftoa(f.flowPerLen, 2) + ", q2=" + ftoa(f.flowPerArea, 2));
    return Join(parts, ", ");
  });
}

bool CRSealItem::EvaluateSeal(SEBuilding& building) {
  const int kind = OpeningKind();
  XStringList labels, doorLabels;
  bool ok = kind == 2 ? building.GetDepartDoorLabels(m_iMinFloor, m_iMaxFloor, labels)
                      : building.GetExtWinLabels(m_iMinFloor, m_iMaxFloor, labels);
  // The doors to an open balcony are judged with the windows when the standard names them.
  if (kind == 0 && WithBalconyDoor())
    ok = building.GetOpenBalcDoorLabels(m_iMinFloor, m_iMaxFloor, doorLabels) && ok;
  TWorkSet* ws = building.GetWorkSet();

  // The kind a type is judged as, -1 for none: a window's type of a window kind (a curtain wall's when
  // asked), a balcony door's whatever its kind; a curtain wall's or an entrance door's of its kind.
  // Curtain walls share the windows' labels.
  const auto judgedAs = [&](const COpeningType& t) -> int {
    const bool window = labels.Index(t.GetLabel(), 1) >= 0;
    const int glaz = t.GetGlazType();
    switch (kind) {
    case 1: return window && TWorkSet::IsOfSealKind(glaz, 1) ? kCurtainWalls : -1;
    case 2: return window && TWorkSet::IsOfSealKind(glaz, 2) ? kEntranceDoors : -1;
    default:
      if (window && TWorkSet::IsOfSealKind(glaz, 0))
        return kWindows;
      if (window && WithCurtainWall() && TWorkSet::IsOfSealKind(glaz, 1))
        return kCurtainWalls;
      return doorLabels.Index(t.GetLabel(), 1) >= 0 ? kOpenBalconyDoors : -1;
    }
  };

  for (SKindFound& f : m_kinds)
    f = SKindFound();
  m_bFound = false;
  m_iWorstLevel = 0;
  m_sWorstName.clear();
  m_dMaxFlowPerLen = m_dMaxFlowPerArea = 0;
  m_sMaxFlowPerLenType.clear();
  m_sMaxFlowPerAreaType.clear();
  m_noFlows.clear();
  bool anyFlow = false;
  // The types judged, each with its kind, in the working set's order: the least grade and the
  // greatest flows of all of them and of each kind, the first type of equal ones.
  std::vector<std::pair<std::string, int>> judged;
  if (ws)
    for (int i = 0; i < ws->m_openingTypes.Length(); ++i) {
      const COpeningType& type = ws->m_openingTypes[i];
      const int k = judgedAs(type);
      if (k < 0)
        continue;
      judged.emplace_back(type.GetLabel(), k);
      SKindFound& f = m_kinds[k];
      const int level = type.GetSealLevel();
      if (!m_bFound || level < m_iWorstLevel) {
        m_iWorstLevel = level;
        m_sWorstName = type.GetLabel();
      }
      if (!f.found || level < f.level) {
        f.level = level;
        f.levelType = type.GetLabel();
      }
      m_bFound = f.found = true;
      // A type whose flows were refused has no grade and no figures to take the greatest of.
      if (!type.HasFlows()) {
        m_noFlows.push_back(type.GetLabel() + "：" + type.GetFlowRefusal());
        continue;
      }
      if (!anyFlow || type.GetFlowPerLen() > m_dMaxFlowPerLen) {
        m_dMaxFlowPerLen = type.GetFlowPerLen();
        m_sMaxFlowPerLenType = type.GetLabel();
      }
      if (!anyFlow || type.GetFlowPerArea() > m_dMaxFlowPerArea) {
        m_dMaxFlowPerArea = type.GetFlowPerArea();
        m_sMaxFlowPerAreaType = type.GetLabel();
      }
      anyFlow = true;
      if (!f.hasFlows || type.GetFlowPerLen() > f.flowPerLen) {
        f.flowPerLen = type.GetFlowPerLen();
        f.flowPerLenType = type.GetLabel();
      }
      if (!f.hasFlows || type.GetFlowPerArea() > f.flowPerArea) {
        f.flowPerArea = type.GetFlowPerArea();
        f.flowPerAreaType = type.GetLabel();
      }
      f.hasFlows = true;
    }
  // The openings judged of each kind, in the building's order.
  const auto isJudged = [&](const std::string& label, int k) {
    return std::find(judged.begin(), judged.end(), std::pair<std::string, int>(label, k)) != judged.end();
  };
  for (Kind k : kRowOrder) {
    const XStringList& from = k == kOpenBalconyDoors ? doorLabels : labels;
    for (const XString& label : from)
      if (isJudged(label, k) &&
          std::find(m_kinds[k].labels.begin(), m_kinds[k].labels.end(), label) == m_kinds[k].labels.end())
        m_kinds[k].labels.push_back(label);
  }
  // Windows, balcony doors and entrance doors without any opening type: their grade is not known.
  // Curtain walls share the windows' labels, so an untyped label says nothing about them.
  m_untyped.clear();
  m_untypedKinds.clear();
  if (kind != 1) {
    XStringList typed;
    if (ws)
      for (int i = 0; i < ws->m_openingTypes.Length(); ++i)
        typed.Append(ws->m_openingTypes[i].GetLabel());
    const std::pair<const XStringList*, Kind> sources[] = {{&labels, kind == 2 ? kEntranceDoors : kWindows},
                                                           {&doorLabels, kOpenBalconyDoors}};
    for (const auto& [from, k] : sources)
      for (const XString& label : *from)
        if (typed.Index(label, 1) < 0 && std::find(m_untyped.begin(), m_untyped.end(), label) == m_untyped.end()) {
          m_untyped.push_back(label);
          m_untypedKinds.push_back(k);
        }
  }
  return ok;
}

std::string CRSealItem::UntypedText() const {
  std::vector<std::string> parts;
  for (Kind k : kRowOrder) {
    std::vector<std::string> of;
    for (size_t i = 0; i < m_untyped.size(); ++i)
      if (m_untypedKinds[i] == k)
        of.push_back(m_untyped[i]);
    if (!of.empty())
      parts.push_back(KindName(k) + Join(of, ","));
  }
  return Join(parts, "、") + "没有门窗类型，气密性等级未知";
}

Vesk::CheckStatus CRSealItem::DoValidate(CRItemCheckList& rows, SEBuilding*) {
  if (m_validation.m_iReq == 0 || (!m_bFound && m_untyped.empty() && m_noFlows.empty()))
    return Vesk::kCheckNotNeeded;
  CRItemCheck* head = AppendHeadRow(rows);
  if (!m_untyped.empty()) {
    // The least air-tight grade is not known while an opening has no type: no verdict, and the row
    // says which openings lack one.
    head->m_sValue = kMissingFigure;
    head->m_sRequire = UntypedText() + (head->m_sRequire.empty() ? "" : "；" + head->m_sRequire);
    head->m_status = Vesk::kCheckUnknown;
    head->m_sResult = ItemStatusText(*this, head->m_status);
    return head->m_status;
  }
  if (!m_noFlows.empty()) {
    // The least air-tight grade is not known while a type's flows are no figures.
    head->m_sValue = kMissingFigure;
    head->m_sRequire = "门窗类型" + Join(m_noFlows, "，") + " 不是有限的非负数，气密性等级未知" +
                       (head->m_sRequire.empty() ? "" : "；" + head->m_sRequire);
    head->m_status = Vesk::kCheckUnknown;
    head->m_sResult = ItemStatusText(*this, head->m_status);
    return head->m_status;
  }

  CRVarableList vars;
  AppendParameters(vars);
  const CRItemAttrib* lastSeal = nullptr;
  for (int i = 0; i < m_attribs.Length(); ++i) {
    const CRItemAttrib& a = m_attribs[i];
    if (a.m_sKey != "最不利外窗气密性等级" && a.m_sKey != "最不利幕墙气密性等级" && a.m_sKey != "最不利户门气密性等级")
      continue;
    CROperand level(m_iWorstLevel);
    level.SetPrecision(a.m_nPrec);
    vars.Add(a.m_sBrief.empty() ? a.m_sKey : a.m_sBrief, level)->SetDesc(a.m_sKey);
    lastSeal = &a;
  }
  // The permeabilities, each shown with the precision of its (last) attribute beside the limit the
  // table compares it with.
  struct SFlow {
    const char* code;
    std::string name;
    double figure;
    int prec;
  };
  std::vector<SFlow> shown;
  for (const auto& [key, figure, code] : {std::tuple{kFlowPerLenKey, m_dMaxFlowPerLen, "q1"},
                                          std::tuple{kFlowPerAreaKey, m_dMaxFlowPerArea, "q2"}}) {
    const CRItemAttrib* last = nullptr;
    for (int i = 0; i < m_attribs.Length(); ++i) {
      const CRItemAttrib& a = m_attribs[i];
      if (a.m_sKey != key)
        continue;
      vars.Add(a.m_sBrief.empty() ? a.m_sKey : a.m_sBrief, CROperand(figure, a.m_nPrec))->SetDesc(a.m_sKey);
      last = &a;
    }
    if (last)
      shown.push_back({code, last->m_sBrief.empty() ? last->m_sKey : last->m_sBrief, figure, last->m_nPrec});
  }
  // The parameters once more behind the seal variables, as the value tables of the standards expect.
  AppendParameters(vars);
  std::string flows;
  for (const SFlow& f : shown)
    flows += std::string(flows.empty() ? "" : "; ") + f.code + "=" + TableFigureText(*this, vars, f.name, f.figure, f.prec);
  const Vesk::CheckStatus status = TradeOffStatus(*this, m_validation.m_table.Evaluate(vars));
  // The computed requirement, then the description in the standard's words (without its marker).
  if (m_validation.m_sDesc.find('@') != std::string::npos)
    head->m_sRequire = m_validation.m_table.GetValidateDesc(vars) + " [" + StripMarkers(m_validation.m_sDesc) + "]";
  if (lastSeal)
    head->m_sValue = ftoa(m_iWorstLevel, lastSeal->m_nPrec);
  if (!flows.empty())
    head->m_sValue += (head->m_sValue.empty() ? "" : "; ") + flows;
  // The openings judged, kind by kind; with several kinds each with its own least grade and greatest
  // flows, so that the row tells which kind decides.
  const std::string kinds = KindsText(*this, [&](Kind k) {
    const SKindFound& f = m_kinds[k];
    std::vector<std::string> parts;
    if (lastSeal)
      parts.push_back(StrFormat("%d级", f.level));
    for (const SFlow& flow : shown)
      if (f.hasFlows)
        parts.push_back(std::string(flow.code) + "=" +
                        TableFigureText(*this, vars, flow.name, flow.code[1] == '1' ? f.flowPerLen : f.flowPerArea,
                                        flow.prec));
    return Join(parts, ", ");
  });
  if (!kinds.empty())
    head->m_sValue += "（" + kinds + "）";
  head->m_status = status;
  head->m_sResult = ItemStatusText(*this, status);
  return status;
}

bool CRSealItem::EvaluateAttrib(SEBuilding& building) {
  CReportItem::EvaluateAttrib(building);
  return EvaluateSeal(building);
}
