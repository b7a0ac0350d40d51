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
#include <vector>
#include <tuple>

bool CRSealItem::InitAttribsFromStatement() {
  const bool ok = CReportItem::InitAttribsFromStatement();
  return ReadIntSettings({{"MinFloor", &m_iMinFloor}, {"MaxFloor", &m_iMaxFloor}}) && ok;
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

bool CRSealItem::EvaluateSeal(SEBuilding& building) {
  const int kind = OpeningKind();
  XStringList labels;
  const bool ok = kind == 2 ? building.GetDepartDoorLabels(m_iMinFloor, m_iMaxFloor, labels)
                            : building.GetExtWinLabels(m_iMinFloor, m_iMaxFloor, labels);
  TWorkSet* ws = building.GetWorkSet();
  const COpeningType* worst = ws ? ws->GetWorstSeal(kind, labels) : nullptr;
  m_bFound = worst != nullptr;
  // Curtain walls share the windows' labels, so an untyped label says nothing about them.
  m_untyped.clear();
  if (kind != 1) {
    XStringList typed;
    if (ws)
      for (int i = 0; i < ws->m_openingTypes.Length(); ++i)
        typed.Append(ws->m_openingTypes[i].GetLabel());
    for (const XString& label : labels)
      if (typed.Index(label, 1) < 0 && std::find(m_untyped.begin(), m_untyped.end(), label) == m_untyped.end())
        m_untyped.push_back(label);
  }
  if (worst) {
    m_iWorstLevel = worst->GetSealLevel();
    m_sWorstName = worst->GetLabel();
  }
  // The greatest permeabilities of the types of that kind among the labels (those the grade is
  // taken from), each from the first type that has it.
  m_dMaxFlowPerLen = m_dMaxFlowPerArea = 0;
  m_sMaxFlowPerLenType.clear();
  m_sMaxFlowPerAreaType.clear();
  m_noFlows.clear();
  bool anyFlow = false;
  if (ws)
    for (int i = 0; i < ws->m_openingTypes.Length(); ++i) {
      const COpeningType& type = ws->m_openingTypes[i];
      if (!TWorkSet::IsOfSealKind(type.GetGlazType(), kind) || labels.Index(type.GetLabel(), 1) < 0)
        continue;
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
    }
  return ok;
}

Vesk::CheckStatus CRSealItem::Validate(CRItemCheckList& rows, SEBuilding*) {
  if (m_validation.m_iReq == 0 || (!m_bFound && m_untyped.empty() && m_noFlows.empty()))
    return Vesk::kCheckNotNeeded;
  CRItemCheck* head = AppendHeadRow(rows);
  if (!m_untyped.empty()) {
    // The least air-tight grade is not known while an opening has no type: no verdict, and the row
    // says which openings lack one.
    head->m_sValue = kMissingFigure;
    head->m_sRequire = StrFormat("%s%s没有门窗类型，气密性等级未知", OpeningKind() == 2 ? "户门" : "外窗",
                                 Join(m_untyped, ",").c_str()) +
                       (head->m_sRequire.empty() ? "" : "；" + head->m_sRequire);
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
  head->m_status = status;
  head->m_sResult = ItemStatusText(*this, status);
  return status;
}

bool CRSealItem::EvaluateAttrib(SEBuilding& building) {
  CReportItem::EvaluateAttrib(building);
  return EvaluateSeal(building);
}
