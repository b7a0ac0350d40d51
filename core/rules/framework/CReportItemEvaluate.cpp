// CReportItemEvaluate.cpp - check items over the building model: the values the building, a space
// or a balcony gives for the attribute keys, the climate row of the building's city, and the traces
// of spaces and dwelling units.
#include "rules/framework/CReportItem.h"

#include "rules/framework/CRFigureCandidates.h"
#include "rules/framework/CReportRule.h"
#include "rules/framework/CSideBayWinOriMode1.h"

#include "base/AdsOut.h"
#include "base/Text.h"
#include "model/SEApartment.h"
#include "model/SEBuilding.h"
#include "model/SESpace.h"

#include <cmath>
#include <string_view>

namespace {

// The key the building answers with the project's city number (the code of the climate tables).
constexpr const char* kCityNumberKey = "城市编号";
// Attribute keys a space answers, and those its balcony answers.
constexpr std::string_view kSpaceKeyPrefix = "开间";
constexpr std::string_view kBalconyKeyPrefix = "阳台";

bool StartsWith(const std::string& text, std::string_view prefix) {
  return std::string_view(text).substr(0, prefix.size()) == prefix;
}

// True when the DEBUGSPACE list is empty or holds the code (any case).
bool TracesCode(const std::vector<std::string>& codes, const std::string& code) {
  if (codes.empty())
    return true;
  for (const std::string& c : codes)
    if (EqualsNoCase(c, code))
      return true;
  return false;
}

} // namespace

void CReportItem::SetStateFromAnswer(CRItemAttrib& attrib, int answer, bool trace) const {
  if (answer == 1 && !std::isfinite(attrib.m_dValue)) {
    // The building has the elements but the figure is no number (a mean over a window whose
    // shading coefficient is unknown): missing, "－" and no conclusion.
    attrib.m_state = CRItemAttrib::kMissing;
    attrib.m_dValue = 0.0;
    if (trace)
      adsout << attrib.m_sKey << "  " << attrib.m_sBrief << "：－.\n";
  } else if (answer == 1) {
    attrib.m_state = CRItemAttrib::kComputed;
    if (trace)
      attrib.PrintOut();
  } else if (answer == -1) {
    attrib.m_state = CRItemAttrib::kUnknownKey;
  } else {
    attrib.m_state = CRItemAttrib::kNoValue;
  }
}

bool CReportItem::EvaluateSelfAttribByKeyName(SEBuilding& building) {
  const bool trace = (m_iDebug & kTraceItem) != 0;
  for (int i = 0; i < m_attribs.Length(); ++i) {
    CRItemAttrib& a = m_attribs[i];
    if (a.m_state == CRItemAttrib::kToAssign || a.m_state == CRItemAttrib::kGiven)
      continue;
    SetStateFromAnswer(a, building.CalAttrib(a.m_sKey, a.m_dValue), trace);
  }
  return true;
}

bool CReportItem::EvaluateOutWea(SEBuilding& building) {
  double city = 0.0;
  if (building.CalAttrib(kCityNumberKey, city) != 1)
    return false;
  return EvaluateOutWeaByCityNumber(city);
}

bool CReportItem::EvaluateSelfAttrib(SEBuilding& building) {
  if (m_iDebug & kTraceItem)
    PrintOut();
  // A rule set judging under one value of a figure the building leaves open takes that value.
  if (const CReportRule* rule = CReportRule::g_pCurRule)
    for (const auto& [key, value] : rule->m_fixedFigures)
      CRFigureCandidates::Fix(*this, key, value, false);
  {
    const CSideBayWinOriMode1 mode(*this);
    EvaluateSelfAttribByKeyName(building);
    if (m_iOutWea == 1)
      EvaluateOutWea(building);
  }
  return EvaluateSelfAttribFromRules();
}

bool CReportItem::EvaluateAttrib(SEBuilding& building) {
  if (IsGlbItem())
    return true;
  if (!EvaluateSelfAttrib(building))
    return false;
  bool ok = true;
  for (int i = 0; i < m_children.Length(); ++i)
    ok = m_children[i].EvaluateAttrib(building) && ok;
  return ok;
}

bool CReportItem::EvaluateSpcAttrib(const SESpace& space, bool trace, const SESpace* balcony) {
  // The space's attribute query is not const: it sets the model's counting switches for the time of
  // one key (and puts them back) and fills the elements' mean-value caches.
  auto& spc = const_cast<SESpace&>(space);
  auto* balc = const_cast<SESpace*>(balcony);
  for (int i = 0; i < m_attribs.Length(); ++i) {
    CRItemAttrib& a = m_attribs[i];
    if (StartsWith(a.m_sKey, kSpaceKeyPrefix))
      SetStateFromAnswer(a, spc.CalAttrib(a.m_sKey, a.m_dValue), trace);
    else if (StartsWith(a.m_sKey, kBalconyKeyPrefix))
      SetStateFromAnswer(a, balc ? balc->CalAttrib(a.m_sKey, a.m_dValue) : 0, trace);
  }
  CRVarableList vars;
  AppendParameters(vars);
  EvaluateAttribBySet(vars, true);
  EvaluateSelfAttribByLimit(vars);
  return true;
}

namespace {

void TraceOwnVariables(const CReportItem& item, const char* label, const std::string& code) {
  CRVarableList vars;
  item.AppendSelfParameters(vars);
  item.PrintOut();
  adsout << label << code << ".\n";
  vars.ForEach([](const CRVarable& v) { v.PrintOut(); });
}

} // namespace

void CReportItem::OutputSpcPrintInfo(const SESpace& space) const {
  if ((m_iDebug & kTraceVariables) && TracesCode(m_pExt->m_dbgSpaces, space.GetCode()))
    TraceOwnVariables(*this, "房间编号： ", space.GetCode());
}

void CReportItem::OutputSpcPrintInfo(const SEApartment& apartment) const {
  if ((m_iDebug & kTraceVariables) && TracesCode(m_pExt->m_dbgSpaces, apartment.GetCode()))
    TraceOwnVariables(*this, "户型编号： ", apartment.GetCode());
}
