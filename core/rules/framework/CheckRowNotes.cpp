// CheckRowNotes.cpp - the figures of note rows and the reason a check has no limit.
#include "rules/framework/CheckRowNotes.h"

#include "rules/framework/CRItemAttrib.h"
#include "rules/framework/CReportItem.h"
#include "rules/framework/CReportRule.h"
#include "rules/framework/CTextNoteItem.h"
#include "rules/language/CRCaseStatement.h"
#include "rules/language/CRCaseStatement1.h"
#include "rules/language/CRExpress.h"
#include "rules/language/CRItemCheck.h"
#include "rules/language/CRStatement.h"
#include "rules/language/CRVarableList.h"

#include "model/SEBuilding.h"

#include "draftkernel/Ftoa.h"
#include "foundation/SVeskUtil.h"

#include <algorithm>
#include <string_view>

namespace {

// The text of a figure the model has no value for.
constexpr const char* kNoFigure = "－";

void AddName(std::vector<std::string>& names, std::string_view name) {
  if (std::find(names.begin(), names.end(), name) == names.end())
    names.emplace_back(name);
}

// The variables an operand reads, in order of first appearance: a text naming a variable, the
// "[name]"s of a template, the names on both sides of an expression. A variable the rule declares but
// never assigned is not in `vars`: the names of a template and of an expression count whether they
// are there or not (a literal text there names no limit table's variable and is passed over later).
void NamesRead(const CROperand& op, const CRVarableList& vars, std::vector<std::string>& names, bool inExpr = false) {
  if (op.GetKind() == CROperand::kExpress) {
    if (const CRExpress* e = op.GetExpress()) {
      NamesRead(e->GetLeft(), vars, names, true);
      NamesRead(e->GetRight(), vars, names, true);
    }
    return;
  }
  if (op.GetKind() != CROperand::kText)
    return;
  const std::string& text = op.GetText();
  if (text.find('[') == std::string::npos) {
    if (inExpr || vars.FindVar(text))
      AddName(names, text);
    return;
  }
  for (size_t open = text.find('['); open != std::string::npos; open = text.find('[', open + 1)) {
    const size_t close = text.find(']', open);
    if (close == std::string::npos)
      break;
    AddName(names, std::string_view(text).substr(open + 1, close - open - 1));
  }
}

// The variables the item's check compares: its value and the values of its table's rows.
std::vector<std::string> CheckNames(const CReportItem& item, const CRVarableList& vars) {
  std::vector<std::string> names;
  const CRValidateTable& table = item.GetValidation().m_table;
  NamesRead(table.GetValue(), vars, names);
  const DList<CRCaseStatement>& rows = table.GetRows();
  for (int i = 0; i < rows.Length(); ++i)
    if (const CROperand* v = rows[i].GetValue())
      NamesRead(*v, vars, names);
  return names;
}

bool HasVarValue(const CRVarableList& vars, const std::string& name) {
  const CRVarable* v = vars.FindVar(name);
  return v && v->GetKind() != CROperand::kNone;
}

// The description a rule declares a variable with ("DECLARE "气候分区" ZONE"), searched in the item
// and its parent items; empty when none does.
std::string DeclaredDesc(const CReportItem& item, const std::string& name) {
  for (const CReportItem* at = &item; at; at = at->GetParent()) {
    CRStatementList& statements = const_cast<CReportItem*>(at)->GetStatements();
    for (int i = 0; i < statements.Length(); ++i)
      if (const CRItemAttrib* d = statements[i].GetDeclare(); d && d->m_sBrief == name && !d->m_sKey.empty())
        return d->m_sKey;
  }
  return {};
}

// "desc=value" of a variable, its name when nothing describes it, "－" without a value. A figure the
// rule gives as a text of its own (a zone's name, "2B 寒冷(B)区") reads as that text.
std::string VarFigureText(const CReportItem& item, const CRVarableList& vars, const std::string& name) {
  const CRVarable* v = vars.FindVar(name);
  std::string desc = v ? v->GetDesc() : std::string();
  if (desc.empty())
    desc = DeclaredDesc(item, name);
  std::string value = v && v->GetKind() != CROperand::kNone ? v->GetValidateDesc(vars) : std::string();
  if (value.empty() && v && v->GetKind() == CROperand::kText)
    value = v->GetText();
  return (desc.empty() ? name : desc) + "=" + (value.empty() ? kNoFigure : value);
}

// The name the rule gives the value of the figure `name`: the text of the variable it declares as
// "<description>名称" ("气候分区名称" beside "气候分区"), in the item or its parent items, as
// "(name)"; empty when the rule declares none or gives it no text.
std::string FigureName(const CReportItem& item, const CRVarableList& vars, const std::string& name) {
  const CRVarable* v = vars.FindVar(name);
  std::string desc = v ? v->GetDesc() : std::string();
  if (desc.empty())
    desc = DeclaredDesc(item, name);
  if (desc.empty())
    return {};
  const std::string key = desc + "名称";
  for (const CReportItem* at = &item; at; at = at->GetParent()) {
    CRStatementList& statements = const_cast<CReportItem*>(at)->GetStatements();
    for (int i = 0; i < statements.Length(); ++i) {
      const CRItemAttrib* d = statements[i].GetDeclare();
      if (!d || d->m_sKey != key)
        continue;
      const CRVarable* named = vars.FindVar(d->m_sBrief);
      if (named && named->GetKind() == CROperand::kText && !named->GetText().empty())
        return "(" + named->GetText() + ")";
      return {};
    }
  }
  return {};
}

// The figures of a limit table that took no case although each of its conditions could be decided;
// empty when a case applies or a condition reads a figure without value.
std::vector<std::string> UnmatchedTableFigures(const CRCaseStatement1List& cases, const CRVarableList& vars) {
  std::vector<std::string> names;
  for (int i = 0; i < cases.Length(); ++i) {
    const CRCaseStatement1& c = cases[i];
    if (!c.m_pCond)
      continue;
    CROperand result;
    if (!c.m_pCond->EvaluateAs(vars, result) || result.GetKind() != CROperand::kInt || result.GetInt() != 0)
      return {};
    NamesRead(*c.m_pCond, vars, names);
  }
  return names;
}

} // namespace

std::vector<std::string> NoteFigureLines(const CReportItem& item) {
  std::vector<std::string> texts, lines;
  item.GetTabContentArr(texts);
  for (const std::string& t : texts) {
    if (t.empty())
      continue;
    lines.push_back(t.back() == '=' ? t + kNoFigure : t);
  }
  return lines;
}

std::string NoteRowValue(const CReportItem& item) {
  std::string out;
  for (const std::string& line : NoteFigureLines(item))
    out += (out.empty() ? "" : "; ") + line;
  CRVarableList vars;
  item.AppendParameters(vars);
  for (const std::string& name : CheckNames(item, vars)) {
    const std::string figure = VarFigureText(item, vars, name);
    // With the name the rule gives its value: a zone named without its sub-zone says so.
    if (out.find(figure.substr(0, figure.find('=') + 1)) == std::string::npos)
      out += (out.empty() ? "" : "; ") + figure + FigureName(item, vars, name);
  }
  return out;
}

namespace {

// The numbers a condition compares the variable `name` with, on either side, through "and" and "or".
void BoundsOf(const CROperand& op, const CRVarableList& vars, const std::string& name, std::vector<double>& bounds) {
  const CRExpress* e = op.GetKind() == CROperand::kExpress ? op.GetExpress() : nullptr;
  if (!e)
    return;
  const CROperand& l = e->GetLeft();
  const CROperand& r = e->GetRight();
  const auto names = [&name](const CROperand& side) { return side.GetKind() == CROperand::kText && side.GetText() == name; };
  double bound = 0.0;
  if (names(l) && r.EvaluateAs(vars, bound))
    bounds.push_back(bound);
  else if (names(r) && l.EvaluateAs(vars, bound))
    bounds.push_back(bound);
  BoundsOf(l, vars, name, bounds);
  BoundsOf(r, vars, name, bounds);
}

} // namespace

std::string BandFigureText(const CReportItem& item, const std::string& name, double value, int precision) {
  CRVarableList vars;
  item.AppendParameters(vars);
  std::vector<double> bounds;
  for (const CReportItem* at = &item; at; at = at->GetParent()) {
    CRStatementList& statements = const_cast<CReportItem*>(at)->GetStatements();
    for (int i = 0; i < statements.Length(); ++i)
      if (const CRCaseStatement1List* cases = statements[i].GetCases())
        for (int c = 0; c < cases->Length(); ++c)
          if ((*cases)[c].m_pCond)
            BoundsOf(*(*cases)[c].m_pCond, vars, name, bounds);
  }
  // The decimals that tell the figure from every bound it is not: the most any bound asks for.
  std::string text = ftoa(value, precision);
  for (const double bound : bounds) {
    const std::string apart = ftoaAgainstLimit(value, bound, precision, true);
    if (apart.size() > text.size())
      text = apart;
  }
  return text;
}

std::string NoLimitBandReason(const CReportItem& item) {
  CRVarableList vars;
  item.AppendParameters(vars);
  std::vector<std::string> limits;
  for (const std::string& name : CheckNames(item, vars))
    if (!HasVarValue(vars, name))
      limits.push_back(name);
  if (limits.empty())
    return {};
  std::vector<std::string> figures;
  for (const CReportItem* at = &item; at; at = at->GetParent()) {
    CRStatementList& statements = const_cast<CReportItem*>(at)->GetStatements();
    for (int i = 0; i < statements.Length(); ++i) {
      const CRCaseStatement1List* cases = statements[i].GetCases();
      if (!cases)
        continue;
      bool assignsLimit = false;
      for (int c = 0; c < cases->Length() && !assignsLimit; ++c)
        for (int v = 0; v < (*cases)[c].m_vars.Length(); ++v)
          if (std::find(limits.begin(), limits.end(), (*cases)[c].m_vars[v]->GetName()) != limits.end())
            assignsLimit = true;
      if (!assignsLimit)
        continue;
      for (const std::string& name : UnmatchedTableFigures(*cases, vars))
        AddName(figures, name);
    }
  }
  if (figures.empty())
    return {};
  // A figure the model has no value for is the reason itself (a condition decided before it was
  // read, as a band of area by the shape coefficient never stored): the check says so, not a band.
  for (const std::string& name : figures)
    if (!HasVarValue(vars, name))
      return {};
  std::string text;
  for (const std::string& name : figures)
    text += (text.empty() ? "" : "、") + VarFigureText(item, vars, name) + FigureName(item, vars, name);
  return text + "不在限值表的任何一档内";
}

std::string RefusedValueReason(const CReportItem& item) {
  const CReportRule* rule = CReportRule::g_pCurRule;
  if (!rule || rule->m_refusedValues.empty())
    return {};
  CRVarableList vars;
  item.AppendParameters(vars);
  // The variables the check compares, and the item's own attributes (an item that builds its rows
  // itself reads its limits from them).
  std::vector<std::string> names = CheckNames(item, vars);
  const CRItemAttribList& attribs = item.GetAttribs();
  for (int i = 0; i < attribs.Length(); ++i)
    if (!attribs[i].m_sBrief.empty())
      AddName(names, attribs[i].m_sBrief);
  std::string text;
  for (const std::string& name : names) {
    const auto it = rule->m_refusedValues.find(name);
    if (it != rule->m_refusedValues.end() && !HasVarValue(vars, name))
      text += (text.empty() ? "" : "；") + it->second;
  }
  return text;
}

std::vector<std::string> CheckVariables(const CReportItem& item) {
  CRVarableList vars;
  item.AppendParameters(vars);
  return CheckNames(item, vars);
}

bool ReadsBuildingVolume(const CReportItem& item) {
  for (const CReportItem* at = &item; at; at = at->GetParent()) {
    CRStatementList& statements = const_cast<CReportItem*>(at)->GetStatements();
    for (int i = 0; i < statements.Length(); ++i)
      if (const CRItemAttrib* d = statements[i].GetDeclare())
        if (d->m_sKey == "体形系数" || d->m_sKey == "体型系数" || d->m_sKey == "建筑体积")
          return true;
  }
  return false;
}

void ExplainCheckRows(CRItemCheckList& rows, int from, const SEBuilding* building) {
  const bool netVolume = building && building->IsVolumeNet();
  auto add = [](CRItemCheck& row, const std::string& text) {
    if (!text.empty() && row.m_sRequire.find(text) == std::string::npos)
      row.m_sRequire += (row.m_sRequire.empty() ? "" : "；") + text;
  };
  for (int i = std::max(from, 0); i < rows.Length(); ++i) {
    CRItemCheck& row = rows[i];
    if (!row.m_pItem)
      continue;
    if (row.m_sValue.empty() && dynamic_cast<const CTextNoteItem*>(row.m_pItem))
      row.m_sValue = NoteRowValue(*row.m_pItem);
    if (row.m_status == Vesk::kCheckUnknown) {
      add(row, NoLimitBandReason(*row.m_pItem));
      add(row, RefusedValueReason(*row.m_pItem));
    }
    // Whatever the verdict: a coefficient, or a band chosen by it, taken from a net volume is
    // overstated.
    if (netVolume && ReadsBuildingVolume(*row.m_pItem))
      add(row, kNetVolumeText);
  }
}

Vesk::CheckStatus WithModelDoubt(CRItemCheckList& rows, int from, Vesk::CheckStatus status, const SEBuilding* building) {
  if (!building || building->IncompleteNote().empty())
    return status;
  const auto concludes = [](Vesk::CheckStatus s) {
    return s == Vesk::kCheckSatisfied || s == Vesk::kCheckFailed || s == Vesk::kCheckFailedTradeOff;
  };
  const std::string& note = building->IncompleteNote();
  for (int i = std::max(from, 0); i < rows.Length(); ++i) {
    CRItemCheck& row = rows[i];
    if (!concludes(row.m_status))
      continue;
    row.m_status = Vesk::kCheckUnknown;
    row.m_sResult = SVeskUtil::GetCheckStatus(Vesk::kCheckUnknown);
    if (row.m_sRequire.find(note) == std::string::npos)
      row.m_sRequire += (row.m_sRequire.empty() ? "" : "；") + note;
  }
  return concludes(status) ? Vesk::kCheckUnknown : status;
}
