// CReportItem.cpp - the check item base: building from statements, variables, validation, look-ups.
#include "rules/framework/CReportItem.h"

#include "rules/framework/CReportRule.h"
#include "rules/framework/CheckRowNotes.h"
#include "rules/language/CRExpress.h"
#include "rules/language/CombineCheckStatus.h"

#include "base/AdsOut.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "base/Text.h"
#include "draftkernel/Ftoa.h"
#include "foundation/SVeskUtil.h"
#include "settings/CEGlobalSetting.h"
#include "settings/COutWeaData.h"

#include <cmath>

// Turns the parsed statements of a check item into a tree of items with attributes, gives those
// attributes values and limits, and reports verdicts as rows. Inclusion of the global item copies
// statements in, building fills the attributes from them, evaluation then runs assignments, limits
// and display links in that order, and validation combines the children's statuses with the item's
// own table. Expressions read a variable list gathered from the item and its ancestors, which
// assignments extend as they run. An attribute's state decides whether it appears there with a
// value, as an empty operand or not at all.
int g_iDlgRptChkList = 0;
bool g_bBreakRepTest = false;

namespace {

template <class T, class F> void ForEach(const DList<T>& list, F f) {
  for (int i = 0; i < list.Length(); ++i)
    f(list[i]);
}

// The pointer leads into the list, which keeps the element. With duplicates the earliest one is
// found, and that decides which attribute or child the look-ups below return.
template <class T, class P> T* FindFirst(const DList<T>& list, P pred) {
  for (int i = 0; i < list.Length(); ++i)
    if (pred(list[i]))
      return &list[i];
  return nullptr;
}

// A "K≤" limit above 9 means no limit: its computed text is not shown.
bool IsUnlimitedK(const std::string& t) {
  // "K≤10" reads 10 and counts as unlimited; "K≤9" and "K≤0.45" do not, and neither does a text
  // with no number after the sign.
  static const std::string kPrefix = "K≤";
  if (t.find(kPrefix) == std::string::npos || t.size() < kPrefix.size())
    return false;
  const NumberPrefix<double> n = ScanDouble(std::string_view(t).substr(kPrefix.size()));
  return n.length > 0 && n.value > 9.0;
}

} // namespace

namespace {

constexpr const char* kGlbItemKey = "GlbRptItm";
// A "验证-值-" link counts a value as true from this magnitude on.
constexpr double kValidLinkMin = 0.00001;

// An INCLUDE text as paths: full-width commas made ASCII, trailing blanks cut.
std::string IncludeText(std::string text) {
  ReplaceAll(text, "，", ",");
  return TrimRight(text);
}

// Copies of the statements an inclusion takes over: all but child items and VALIDATE blocks.
std::vector<CRStatement*> IncludedCopies(const CRStatementList& statements) {
  // The copies belong to the caller until it puts them into a statement list. Their order is that
  // of the source.
  std::vector<CRStatement*> copies;
  for (int i = 0; i < statements.Length(); ++i) {
    const CRStatement& s = statements[i];
    if (s.GetKind() != CRStatement::kItem && s.GetKind() != CRStatement::kValidate)
      copies.push_back(new CRStatement(s));
  }
  return copies;
}

// The case of a value table that applies: the first whose condition gives a non-zero int. A condition
// that cannot be evaluated (a missing figure) ends the search with none: a later case may not stand in
// for one that might have applied. Null when none applies.
// What a TabContent figure without a value reads: the no-data mark of every check row.
constexpr const char* kNoDataText = "－";

// True when the item or one of its parent items declares the variable ("DECLARE ... ZONE").
bool IsDeclaredVariable(const CReportItem& item, const std::string& name) {
  // The declaring statements are searched, not the attributes, because an attribute without a
  // value may add no variable at all. The cast merely reaches the accessor; nothing is changed.
  for (const CReportItem* at = &item; at; at = at->GetParent()) {
    CRStatementList& statements = const_cast<CReportItem*>(at)->GetStatements();
    for (int i = 0; i < statements.Length(); ++i)
      if (const CRItemAttrib* d = statements[i].GetDeclare(); d && d->m_sBrief == name)
        return true;
  }
  return false;
}

// The result points into `cases`. With ZC = 30, the cases (ZC == 20) and (ZC == 30) give the
// second; if ZC has no value, the first condition cannot be worked out and the answer is null.
const CRCaseStatement1* CaseTaken(const CRCaseStatement1List& cases, const CRVarableList& vars) {
  for (int c = 0; c < cases.Length(); ++c) {
    const CRCaseStatement1& cs = cases[c];
    if (!cs.m_pCond)
      continue;
    CROperand cond;
    if (!cs.m_pCond->EvaluateAs(vars, cond))
      return nullptr;
    // A condition that evaluates to something other than an int is passed over like a false one,
    // and the search goes on.
    if (cond.GetKind() == CROperand::kInt && cond.GetInt() != 0)
      return &cs;
  }
  return nullptr;
}

} // namespace

CReportItem::CReportItem() : m_children(1), m_pExt(std::make_unique<CRItemExtData>()) {}

CReportItem::~CReportItem() = default;

// Passes each child item from its statement to m_children, in written order. The list is not
// emptied first, so children taken over by an earlier call stay in it.
void CReportItem::MoveChildrenOut() {
  for (int i = 0; i < m_statements.Length(); ++i)
    if (CReportItem* child = m_statements[i].ReleaseItem())
      m_children.Append(child);
}

// Builds titles and the parent links down the tree but leaves the attributes empty;
// InitAttribsFromStatement is the one that fills them.
bool CReportItem::InitRepItemFromStatement() {
  m_sTitle = m_sChsName;
  m_attribs.Reset();
  MoveChildrenOut();
  bool ok = true;
  for (int i = 0; i < m_children.Length(); ++i) {
    m_children[i].m_pParent = this;
    // The call stands before `&& ok`, so one failing child does not keep its later siblings from
    // being built.
    ok = m_children[i].InitRepItemFromStatement() && ok;
  }
  return ok;
}

namespace {

// Reads the statements `name = <value>;` naming one of the fields (ASCII case ignored) into it when
// the value is of `kind`; false when such a statement holds another kind (its field keeps its value).
template <class T, class Get>
bool ReadSettings(const CRStatementList& statements, std::initializer_list<std::pair<const char*, T*>> fields,
                  int kind, Get get) {
  bool ok = true;
  for (int i = 0; i < statements.Length(); ++i) {
    const CRVarable* v = statements[i].GetVarable();
    if (!v)
      continue;
    for (const auto& [name, field] : fields) {
      if (!EqualsNoCase(v->GetName(), name))
        continue;
      // Of several statements with the same name, the last one of the right kind decides. A wrong
      // kind does not end the scan, so the other fields are still read when the answer is false.
      if (v->GetKind() == kind)
        *field = get(*v);
      else
        ok = false;
    }
  }
  return ok;
}

} // namespace

// The kind must match exactly: a setting whose value is held as a double is refused, not rounded.
bool CReportItem::ReadIntSettings(std::initializer_list<std::pair<const char*, int*>> fields) const {
  return ReadSettings(m_statements, fields, CROperand::kInt, [](const CRVarable& v) { return v.GetInt(); });
}

bool CReportItem::ReadTextSettings(std::initializer_list<std::pair<const char*, std::string*>> fields) const {
  return ReadSettings(m_statements, fields, CROperand::kText, [](const CRVarable& v) { return v.GetText(); });
}

// Starts over from the statements, so values and limits that an earlier evaluation put into the
// attributes are lost. Two passes are needed because an ATTRIB block finds its attribute by brief,
// and the DECLARE may stand further down.
bool CReportItem::InitAttribsFromStatement() {
  m_sTitle = m_sChsName;
  m_attribs.Reset();
  bool ok = true;
  // First pass: declarations, the validation, children still in the statements.
  for (int i = 0; i < m_statements.Length(); ++i) {
    CRStatement& s = m_statements[i];
    // The attribute is a copy, so evaluation does not touch the declaration and a later rebuild
    // starts again from the declared state.
    if (CRItemAttrib* decl = s.GetDeclare())
      m_attribs.Append(new CRItemAttrib(*decl));
    else if (CRValidation* v = s.GetValidation())
      m_validation = *v;
  }
  MoveChildrenOut();
  // Second pass: ATTRIB blocks and the item keys.
  for (int i = 0; i < m_statements.Length(); ++i) {
    CRStatement& s = m_statements[i];
    if (CRAttribStatement* block = s.GetAttrib()) {
      // A block naming a brief that this item does not declare is skipped and makes the result
      // false; attributes of a parent are not searched.
      CRItemAttrib* attrib = FindAttribByBrief(block->m_sName.c_str());
      if (!attrib) {
        ok = false;
        continue;
      }
      block->ForEach([&](const CRVarable& v) {
        if (EqualsNoCase(v.GetName(), "PREC")) {
          if (v.GetKind() == CROperand::kInt)
            attrib->m_nPrec = v.GetInt();
          else
            ok = false;
        } else if (EqualsNoCase(v.GetName(), "LIMIT")) {
          // A numeric LIMIT sets the comparison to 6 at once, while NONE sets it to 0, which
          // ComparisonStatus() answers with an unknown verdict. CompareMethod may later turn the 6
          // into 5.
          double limit = 0.0;
          if (v.GetKind() == CROperand::kText && EqualsNoCase(v.GetText(), "NONE")) {
            attrib->m_compare = 0;
          } else if (v.AsNumberic(limit)) {
            attrib->m_compare = 6;
            attrib->m_dLimit = limit;
          } else {
            // The comparison is set although the limit has no number yet, and the function answers
            // false. A false result therefore does not by itself mean that the attributes were not
            // built.
            attrib->m_compare = 6; // the limit is a formula, worked out at evaluation
            ok = false;
          }
        }
      });
    } else if (CRVarable* v = s.GetVarable()) {
      // A known key whose value has the wrong kind is ignored without changing the result. Other
      // names are ordinary assignments, left for the evaluation.
      const std::string& name = v->GetName();
      const bool text = v->GetKind() == CROperand::kText;
      const bool integer = v->GetKind() == CROperand::kInt;
      if (EqualsNoCase(name, "TITLE") && text)
        m_sTitle = v->GetText();
      else if (EqualsNoCase(name, "NoneInfo") && text)
        m_sNoneInfo = v->GetText();
      else if (EqualsNoCase(name, "OUTWEA") && integer)
        m_iOutWea = v->GetInt();
      else if (EqualsNoCase(name, "DEBUG") && integer)
        m_iDebug = v->GetInt();
      else if (EqualsNoCase(name, "OTHERFLAG") && integer)
        m_iOtherFlag = v->GetInt();
      else if (EqualsNoCase(name, "INCLUDE") && text)
        m_pExt->m_sInclude = v->GetText();
      else if (EqualsNoCase(name, "TabContent") && text)
        m_pExt->m_sTabContent = v->GetText();
      else if (EqualsNoCase(name, "DEBUGSPACE") && text) {
        // Three separators are accepted: "1001，1002|1003" becomes "1001,1002,1003" and gives three
        // codes. An empty text clears the list.
        std::string codes = v->GetText();
        ReplaceAll(codes, "，", ",");
        ReplaceAll(codes, "|", ",");
        codes = TrimRight(codes);
        m_pExt->m_dbgSpaces.clear();
        if (!codes.empty())
          m_pExt->m_dbgSpaces = Split(codes, ",");
      }
    }
  }
  for (int i = 0; i < m_children.Length(); ++i) {
    m_children[i].m_pParent = this;
    ok = m_children[i].InitAttribsFromStatement() && ok;
  }
  return ok;
}

// Attributes that are declared, of an unknown key or still to be assigned add nothing here, so an
// expression finds no variable of this item for them. One without a brief goes in under its key.
void CReportItem::AppendSelfParameters(CRVarableList& vars) const {
  ForEach(m_attribs, [&](const CRItemAttrib& a) {
    const std::string& name = a.m_sBrief.empty() ? a.m_sKey : a.m_sBrief;
    CRVarable* var = nullptr;
    if (a.HasValue()) {
      const CROperand* ext = a.GetExtVal();
      // A text value takes the place of the number, which is 0 for an attribute that was assigned
      // a text.
      var = vars.Add(name, ext && ext->GetKind() == CROperand::kText ? *ext : CROperand(a.m_dValue, a.m_nPrec));
    } else if (a.m_state == CRItemAttrib::kNoValue || a.m_state == CRItemAttrib::kMissing) {
      // No value: an expression of it cannot be worked out; its precision still writes its limit.
      CROperand none;
      none.SetPrecision(a.m_nPrec);
      var = vars.Add(name, none);
    }
    if (var)
      var->SetDesc(a.m_sKey);
  });
}

// Walks from the item up to the root, adding its own variables before those of its ancestors.
// Siblings and children contribute nothing.
bool CReportItem::AppendParameters(CRVarableList& vars) const {
  for (const CReportItem* item = this; item; item = item->m_pParent)
    item->AppendSelfParameters(vars);
  return true;
}

// Names the direct parent alone, even in a deeper tree; GetCatName gives the whole path.
std::string CReportItem::RowTitle() const {
  return (m_pParent ? m_pParent->m_sTitle + "\\" : std::string()) + m_sTitle;
}

// The returned row is already in the list, and its result and status are left for the caller to
// fill in.
CRItemCheck* CReportItem::AppendHeadRow(CRItemCheckList& rows) {
  auto* head = new CRItemCheck;
  head->m_sTitle = RowTitle();
  head->m_sRequire = m_validation.m_sDesc;
  head->m_pItem = this;
  rows.Append(head);
  return head;
}

Vesk::CheckStatus CReportItem::Validate(SEBuilding* building) {
  CRItemCheckList rows;
  return Validate(rows, building);
}

// `rows` may already hold rows of other items, so the length on entry is kept to let
// WithModelDoubt start at this item's first row. The current rule judges the item only if it holds
// it; otherwise the item judges itself.
Vesk::CheckStatus CReportItem::Validate(CRItemCheckList& rows, SEBuilding* building) {
  const int first = rows.Length();
  CReportRule* rule = CReportRule::g_pCurRule;
  const Vesk::CheckStatus status =
      rule && rule->Holds(*this) ? rule->ValidateItem(*this, rows, building) : DoValidate(rows, building);
  return WithModelDoubt(rows, first, status, building);
}

Vesk::CheckStatus CReportItem::DoValidate(CRItemCheckList& rows, SEBuilding* building) {
  // Returning here also skips the children, so nothing below a global or unvalidated item adds a
  // row.
  if (IsGlbItem() || HasOtherFlag(kNoValidate))
    return Vesk::kCheckNotNeeded;
  // Children are judged into a list of their own because the item's row needs their combined
  // status yet must stand above their rows.
  CRItemCheckList childRows;
  Vesk::CheckStatus status = Vesk::kCheckNotNeeded;
  for (int i = 0; i < m_children.Length(); ++i)
    status = CombineCheckStatus(status, m_children[i].Validate(childRows, building));
  // An item without a requirement of its own gets a summary row only if its children produced
  // rows; otherwise it adds none and just hands on their status.
  if (m_validation.m_iReq == 0) {
    if (childRows.Length() > 0) {
      auto* row = new CRItemCheck;
      row->m_sTitle = RowTitle();
      row->m_sResult = SVeskUtil::GetCheckStatus(status);
      row->m_status = status;
      row->m_pItem = this;
      rows.Append(row);
    }
  } else {
    auto* row = new CRItemCheck;
    row->m_sTitle = RowTitle();
    row->m_pItem = this;
    rows.Append(row);
    CRVarableList vars;
    AppendParameters(vars);
    // The item's table is combined with the children's status, so the row can show a failure that
    // comes from a child. The trade-off below then applies to that combined status.
    status = CombineCheckStatus(status, m_validation.m_table.Evaluate(vars));
    if (status == Vesk::kCheckFailed && IfCanTradeOff())
      status = Vesk::kCheckFailedTradeOff;
    // substr(1) drops the first byte of the description and throws on an empty string, so
    // NeedUpdValidateDesc() must not answer true for an empty description.
    if (NeedUpdValidateDesc())
      row->m_sRequire = m_validation.m_table.GetValidateDesc(vars) + " [" + m_validation.m_sDesc.substr(1) + "]";
    else
      row->m_sRequire = m_validation.m_sDesc;
    row->m_sResult = SVeskUtil::GetCheckStatus(status);
    if (m_validation.m_iReq == 1)
      row->m_sResult = SuitableWording(row->m_sResult);
    row->m_status = status;
  }
  // The child rows go in after the item's own row, which keeps parents above children at every
  // level of the recursion.
  rows << childRows;
  return status;
}

std::string CReportItem::TableDesc(const CRVarableList& vars) const {
  std::string t = m_validation.m_table.GetValidateDesc(vars);
  if (IsUnlimitedK(t))
    t.clear();
  return t;
}

// For a description that reads X after its first byte, a table text "K≤0.45" gives "X(K≤0.45)".
// With "K≤10" the limit counts as none and X stands alone.
std::string CReportItem::GetValidateDesc(const CRVarableList& vars) const {
  if (!NeedUpdValidateDesc())
    return m_validation.m_sDesc;
  const std::string d = m_validation.m_sDesc.substr(1);
  const std::string t = TableDesc(vars);
  return t.empty() ? d : d + "(" + t + ")";
}

std::string CReportItem::GetValidateDesc() const {
  CRVarableList vars;
  AppendParameters(vars);
  return GetValidateDesc(vars);
}

// Same parts as GetValidateDesc() but with the limit in front: "K≤0.45[X]". Without a table text
// both give plain X.
std::string CReportItem::GetValidateDesc2() const {
  if (!NeedUpdValidateDesc())
    return m_validation.m_sDesc;
  CRVarableList vars;
  AppendParameters(vars);
  const std::string d = m_validation.m_sDesc.substr(1);
  const std::string t = TableDesc(vars);
  return t.empty() ? d : t + "[" + d + "]";
}

std::string SJudgedFigure::Text(int decimals) const {
  return ftoaAgainstLimit(value, limit, decimals >= 0 ? decimals : precision, failed);
}

// Answers for this item's own attribute alone, and just when the model computed it and it has a
// comparison. On false `figure` is left as it was, so the caller must look at the result first.
bool CReportItem::GetJudgedFigure(const std::string& key, SJudgedFigure& figure) const {
  const CRItemAttrib* a = FindAttribByKey(key.c_str());
  if (!a || a->m_state != CRItemAttrib::kComputed || a->m_compare == 0)
    return false;
  figure = {a->m_dValue, a->m_dLimit, a->m_nPrec, a->ComparisonStatus() == Vesk::kCheckFailed};
  return true;
}

bool CReportItem::GetJudgedFigureText(const std::string& key, int decimals, std::string& text) const {
  SJudgedFigure figure;
  if (!GetJudgedFigure(key, figure))
    return false;
  text = figure.Text(decimals);
  return true;
}

// This implementation takes no assignment and answers false, whatever it is given.
bool CReportItem::SetAttrValue(CRVarable&, CRVarableList&) { return false; }

// The same variable list is handed to every call, so what SetAttrValue adds to it can be read by
// later conditions.
bool CReportItem::InitAttribs() {
  CRVarableList vars;
  AppendParameters(vars);
  bool ok = true;
  for (int i = 0; i < m_statements.Length(); ++i) {
    CRStatement& s = m_statements[i];
    if (CRVarable* v = s.GetVarable()) {
      // A refused plain assignment is ignored, whereas one refused inside the case taken makes the
      // whole result false.
      SetAttrValue(*v, vars);
    } else if (CRCaseStatement1List* cases = s.GetCases()) {
      if (const CRCaseStatement1* cs = CaseTaken(*cases, vars))
        for (int k = 0; k < cs->m_vars.Length(); ++k)
          if (!SetAttrValue(cs->m_vars[k], vars))
            ok = false;
    }
  }
  return ok;
}

CRItemAttrib* CReportItem::FindAttribByKey(const char* key) const {
  return FindFirst(m_attribs, [&](const CRItemAttrib& a) { return CRItemAttrib::CompareFindByKey(&a, key) == 0; });
}

CRItemAttrib* CReportItem::FindAttribByBrief(const char* brief) const {
  return FindFirst(m_attribs, [&](const CRItemAttrib& a) { return CRItemAttrib::CompareFindByBrief(&a, brief) == 0; });
}

namespace {

// Depth first: the item's own attributes, then the whole subtree of the first child before the
// second child is looked at. A match deep in an early child therefore wins over one directly in a
// later child.
template <class P> CRItemAttrib* Find1st(const CReportItem& item, bool inChildren, P pred) {
  if (CRItemAttrib* a = FindFirst(item.GetAttribs(), pred))
    return a;
  if (!inChildren)
    return nullptr;
  auto& children = const_cast<CReportItem&>(item).GetChildren();
  for (int i = 0; i < children.Length(); ++i)
    if (CRItemAttrib* a = Find1st(static_cast<const XList<CReportItem>&>(children)[i], true, pred))
      return a;
  return nullptr;
}

} // namespace

CRItemAttrib* CReportItem::Find1stAttribByKey(const char* key, bool inChildren) const {
  return Find1st(*this, inChildren, [&](const CRItemAttrib& a) { return CRItemAttrib::CompareFindByKey(&a, key) == 0; });
}

CRItemAttrib* CReportItem::Find1stAttribBySubKeyStart(const char* text, bool inChildren) const {
  return Find1st(*this, inChildren,
                 [&](const CRItemAttrib& a) { return CRItemAttrib::CompareFindBySubKeyStart(&a, text) == 0; });
}

// Matches the text anywhere in the key and minds ASCII case, unlike the two searches above.
CRItemAttrib* CReportItem::Find1stAttribIncludeSubKey(const char* text, bool inChildren) const {
  return Find1st(*this, inChildren, [&](const CRItemAttrib& a) { return a.m_sKey.find(text) != std::string::npos; });
}

// The name must match exactly, case included, although the settings read from the same statements
// ignore case.
CRVarable* CReportItem::FindVarable(const char* name) const {
  for (int i = 0; i < m_statements.Length(); ++i)
    if (CRVarable* v = m_statements[i].GetVarable())
      if (v->GetName() == name)
        return v;
  return nullptr;
}

// Looks at direct children only; ResolveGlbPath calls it once per level to go deeper.
CReportItem* CReportItem::FindChildItemByEngKey(const char* key) const {
  return FindFirst(m_children, [&](const CReportItem& c) { return EqualsNoCase(c.m_sEnKey, key); });
}

CReportItem* CReportItem::FindChildItemByChsKey(const char* name) const {
  return FindFirst(m_children, [&](const CReportItem& c) { return EqualsNoCase(c.m_sChsName, name); });
}

bool CReportItem::IsGlbItem() const { return EqualsNoCase(m_sEnKey, "GlbRptItm"); }

// The order matters: a global item is left out even when the TARN setting would report everything
// else. The attribute's number is read whatever its state, so one declared without a value counts
// as its default 0.
int CReportItem::IsExpReport() const {
  if (IsGlbItem())
    return 0;
  if (veskSet.IsTARN())
    return 1;
  const CRItemAttrib* a = FindAttribByKey("输出报告");
  return a ? static_cast<int>(std::lround(a->m_dValue)) : 1;
}

// The attribute, once declared, decides alone: if it has no value the answer is false, and the
// trade-off setting of the validation is not consulted.
bool CReportItem::IfCanTradeOff() const {
  if (const CRItemAttrib* a = FindAttribByKey("可否性能权衡"))
    return a->IsBoolTrue();
  double value = 0.0;
  return m_validation.m_tradeOff.AsNumberic(value) && value != 0.0;
}

// Searches the descendants as well. An empty text means either that no attribute has the key or
// that the first one found has no value; a later match with a value is not tried.
std::string CReportItem::GetAttribByKey(const char* key) const {
  const CRItemAttrib* a = Find1stAttribByKey(key, true);
  return a && a->HasValue() ? AttribPrintNudged(a->m_dValue, a->m_nPrec) : std::string();
}

// Unlike the value above, the limit is given whatever the attribute's state, so without a limit
// set it prints as 0 at its precision.
std::string CReportItem::GetAttribLmtByKey(const char* key) const {
  const CRItemAttrib* a = Find1stAttribByKey(key, true);
  return a ? AttribPrintNudged(a->m_dLimit, a->m_nPrec) : std::string();
}

// Replaces every "[name]" by its variable's text and splits the result at "|". With ZONE declared
// but without a value, "@气候|[ZONE]" gives "气候" and "－".
void CReportItem::GetTabContentArr(std::vector<std::string>& out) const {
  out.clear();
  if (m_pExt->m_sTabContent.empty())
    return;
  CRVarableList vars;
  AppendParameters(vars);
  std::string_view rest(m_pExt->m_sTabContent);
  while (!rest.empty() && rest.front() == '@')
    rest.remove_prefix(1);
  // Kept for falling back: one name that is neither a variable nor declared discards the whole
  // expansion, and all columns come out with their brackets as written.
  const std::string plain(rest);
  std::string expanded;
  bool ok = true;
  for (;;) {
    const size_t open = rest.find('[');
    const size_t close = rest.find(']');
    if (open == std::string_view::npos || close == std::string_view::npos) {
      expanded += rest;
      break;
    }
    // A "]" standing before the "[" gives an empty name, which is treated like an unknown one.
    const std::string_view name = close > open ? rest.substr(open + 1, close - open - 1) : std::string_view();
    const CRVarable* var = name.empty() ? nullptr : vars.FindVar(name);
    // A variable the rule declares that has no value here (a zone the city's record does not name)
    // reads the no-data mark "－", never as its raw "[ZONE]".
    if (!var && (name.empty() || !IsDeclaredVariable(*this, std::string(name)))) {
      ok = false;
      break;
    }
    expanded += rest.substr(0, open);
    expanded += var ? var->GetValidateDesc(vars) : std::string(kNoDataText);
    rest.remove_prefix(close + 1);
  }
  // Splitting comes after the expansion, so a "|" inside a variable's text would start another
  // column.
  out = Split(ok ? expanded : plain, "|");
}

// The recursion reaches the root first, so three levels A, B and C read "A\B\C".
void CReportItem::GetCatName(std::string& out) const {
  out.clear();
  if (m_pParent) {
    m_pParent->GetCatName(out);
    out += "\\";
  }
  out += m_sTitle;
}

void CReportItem::PrintOut() const { adsout << "\n\nItem " << m_sEnKey << " " << m_sChsName << "：\n"; }

// ---- Inclusion of the global item ----

const CReportItem* CReportItem::ResolveGlbPath(const CReportItem& glb, const std::string& path) {
  const std::string whole = Trim(path);
  if (whole.empty())
    return nullptr;
  const CReportItem* at = &glb;
  // Each piece goes one level down by English key, and the global item's own key is skipped.
  // "GlbRptItm.Wall" and "Wall" thus lead to the same child, "GlbRptItm" to the global item
  // itself, and a piece that is not found gives null.
  for (const std::string& piece : Split(whole, ".")) {
    const std::string name = Trim(piece);
    if (EqualsNoCase(name, kGlbItemKey))
      continue;
    at = name.empty() ? nullptr : at->FindChildItemByEngKey(name.c_str());
    if (!at)
      return nullptr;
  }
  return at;
}

// Puts the copies before the statement at `position`; an index out of range means the front. The
// bare indexing below sets the list's cursor for Insert, so removing it would change where the
// copies go.
void CReportItem::AddRItemAttribFrom2(const CReportItem& source, int position) {
  std::vector<CRStatement*> copies = IncludedCopies(source.m_statements);
  if (copies.empty())
    return;
  if (!m_statements.IsValidIndex(position))
    position = 0;
  if (m_statements.Length() == 0) {
    for (CRStatement* c : copies)
      m_statements.Append(c);
    return;
  }
  (void)m_statements[position]; // the cursor on the statement they go before
  for (CRStatement* c : copies)
    m_statements.Insert(c);
}

// A path that leads nowhere is passed over without a message, and the statements stay as they are.
void CReportItem::TreatWithGlbInclude2(const CReportItem& glb, const char* path, int position) {
  if (const CReportItem* found = ResolveGlbPath(glb, path ? path : ""))
    AddRItemAttribFrom2(*found, position);
}

// Works on the INCLUDE statements themselves, so it has to run before the attributes are built
// from the list. Going backwards keeps the indexes still to be visited unchanged. Copies land at
// `i` or after it, so an INCLUDE among them is not expanded in turn.
void CReportItem::TreatWithGlbInclude2(const CReportItem& glb, bool isChild) {
  bool hadInclude = false;
  for (int i = m_statements.Length() - 1; i >= 0; --i) {
    CRStatement* s = &m_statements[i];
    const CRVarable* v = s->GetVarable();
    if (!v || !EqualsNoCase(v->GetName(), "INCLUDE") || v->GetKind() != CROperand::kText)
      continue;
    hadInclude = true;
    const std::string text = IncludeText(v->GetText());
    // A child that includes just the global item gets nothing, since expressions in it already
    // reach its ancestors' variables. The test compares the whole text, so the global key within a
    // longer list is still followed.
    if (!text.empty() && (!isChild || !EqualsNoCase(text, kGlbItemKey))) {
      const std::vector<std::string> paths = Split(text, ",");
      // From the last path to the first, each before the INCLUDE line: they end up in written order.
      for (auto it = paths.rbegin(); it != paths.rend(); ++it)
        TreatWithGlbInclude2(glb, it->c_str(), i);
    }
    // Removed by pointer because the inserted copies have moved it away from index `i`. For "A,B"
    // the list now reads A's statements, then B's.
    m_statements.Remove(s);
  }
  // A top item that has no INCLUDE takes over the global item's statements at its front, as if it
  // had asked for them.
  if (!isChild && !hadInclude)
    TreatWithGlbInclude2(glb, kGlbItemKey, 0);
  for (int i = 0; i < m_children.Length(); ++i)
    m_children[i].TreatWithGlbInclude2(glb, true);
}

// Besides the statements this copies the source's built attributes and its weather flag, so it
// suits items whose attributes are already built. Just the value 1 of the flag is passed on;
// another value leaves the target's own.
void CReportItem::AddRItemAttribFrom(const CReportItem& source) {
  std::vector<CRStatement*> copies = IncludedCopies(source.m_statements);
  if (m_statements.Length() > 0)
    (void)m_statements[0]; // the cursor on the first statement: they go in front (an empty list appends)
  for (CRStatement* c : copies)
    m_statements.Insert(c);
  if (source.m_attribs.Length() > 0) {
    if (m_attribs.Length() > 0)
      (void)m_attribs[0];
    for (int i = 0; i < source.m_attribs.Length(); ++i)
      m_attribs.Insert(new CRItemAttrib(source.m_attribs[i]));
  }
  if (source.m_iOutWea == 1)
    m_iOutWea = 1;
}

void CReportItem::TreatWithGlbInclude(const CReportItem& glb, const char* path) {
  if (const CReportItem* found = ResolveGlbPath(glb, path ? path : ""))
    AddRItemAttribFrom(*found);
}

// Reads the text that InitAttribsFromStatement stored, so that must have run before. Each path is
// put in front, hence the reverse order: for "A,B", B goes in first and A ends up before it. An
// item without an INCLUDE takes nothing over here.
void CReportItem::TreatWithGlbInclude(const CReportItem& glb, bool isChild) {
  const std::string text = IncludeText(m_pExt->m_sInclude);
  if (!text.empty() && (!isChild || !EqualsNoCase(text, kGlbItemKey))) {
    const std::vector<std::string> paths = Split(text, ",");
    for (auto it = paths.rbegin(); it != paths.rend(); ++it)
      TreatWithGlbInclude(glb, it->c_str());
  }
  for (int i = 0; i < m_children.Length(); ++i)
    m_children[i].TreatWithGlbInclude(glb, true);
}

// ---- Evaluation by the rules ----

namespace {

// Why a limit's assignment gave it no value, for the rows that compare with it (the first reason
// of a name stays: the file's own refusal, said when it was read, comes first). `negative` is the
// value as worked out when it was a negative limit, else empty.
void NoteValueWithoutNumber(const CRItemAttrib& target, const CRVarable& assignment, const std::string& negative) {
  CReportRule* rule = CReportRule::g_pCurRule;
  // Only a limit's reason is the rule file's: another quantity without a value (the zone of a city
  // whose record names none) has the reason of the figure it is worked out from.
  if (!rule || target.m_sKey.find("限值") == std::string::npos)
    return;
  const std::string& name = target.m_sBrief;
  std::string written = assignment.GetKind() == CROperand::kText ? assignment.GetText() : std::string();
  // An assignment that is not a text, or is an empty one, is described with an empty variable
  // list, so the message does not draw on the figures of the current evaluation.
  if (written.empty()) {
    CRVarableList none;
    written = assignment.GetValidateDesc(none);
  }
  const std::string reason =
      negative.empty() ? "规则文件中 " + name + " 的值“" + written + "”求不出数（它用到的变量没有值），未取"
                       : "规则文件中 " + name + " 的值“" + written + "”为" + negative + "，该限值的量不能为负，未取";
  rule->m_refusedValues.emplace(name, reason);
}

} // namespace

void CReportItem::TraceAttrib(const CRItemAttrib& a) const {
  if (m_iDebug & kTraceItem)
    a.PrintOut();
}

// Without `force` an attribute must be waiting for assignment, so the first assignment that
// succeeds wins: it turns the state to given and later ones are refused. A failed one leaves the
// state waiting, and a later assignment of the same brief can still set it. True means that a
// value was stored.
bool CReportItem::EvaluateSelfAttribByVarable(CRVarableList& vars, const CRVarable* assignment, bool force) {
  if (!assignment)
    return false;
  CRItemAttrib* target = FindAttribByBrief(assignment->GetName().c_str());
  if (!target || target->m_bFixed || (!force && target->m_state != CRItemAttrib::kToAssign))
    return false;
  CROperand result;
  const bool ok = assignment->EvaluateAs(vars, result);
  CRVarable* var = vars.FindVar(target->m_sBrief);
  double number = 0.0;
  const bool isNumber = ok && (result.GetKind() == CROperand::kInt || result.GetKind() == CROperand::kDouble) &&
                        result.AsNumberic(number);
  // A limit's text is only the word of a limit the standard does not set: any other text (a name
  // without a value, which evaluates to itself) is no number.
  const bool limitWithoutNumber = ok && result.GetKind() == CROperand::kText &&
                                  target->m_sKey.find("限值") != std::string::npos &&
                                  result.GetText() != CRExpress::kNoRequirement;
  // For a limit that cannot be negative, -0.5 is refused here and the reason quotes it, unless
  // AcceptsNegativeLimits() allows it. The same -0.5 for a temperature difference passes.
  if (!ok || limitWithoutNumber ||
      (isNumber && number < 0.0 && !AcceptsNegativeLimits() && CRItemAttrib::IsNonNegativeLimitKey(target->m_sKey))) {
    // A value that cannot be worked out (it reads a variable without a value) or a negative limit of a
    // quantity that cannot be negative: the attribute has no value, so what compares with it says
    // "未知结论" and why, never judged by a 0 the file did not give.
    target->m_dValue = 0.0;
    target->EmptyExtVal();
    target->m_state = CRItemAttrib::kToAssign;
    // Emptying the variable keeps later expressions from reading a number that an earlier
    // assignment left there. The precision survives because it still formats the figure.
    if (var) {
      CROperand none;
      none.SetPrecision(var->GetPrecision());
      *var = none;
    }
    NoteValueWithoutNumber(*target, *assignment, isNumber ? StrFormat("%g", number) : std::string());
    TraceAttrib(*target);
    return false;
  }
  if (isNumber) {
    const double value = number;
    target->m_dValue = value;
    target->EmptyExtVal();
    // A variable already in the list keeps its own precision; a new one takes the declared one.
    // Later statements of the same run see the value at once.
    const int prec = var ? var->GetPrecision() : target->m_nPrec;
    if (!var)
      var = vars.Add(target->m_sBrief, CROperand());
    *var = CROperand(value, prec);
  } else if (ok && result.GetKind() == CROperand::kText) {
    // The number is set to 0 and the text stored beside it; AppendSelfParameters then hands out
    // the text instead of that 0.
    target->m_dValue = 0.0;
    target->SetExtVal(result);
    if (!var)
      var = vars.Add(target->m_sBrief, CROperand());
    *var = result;
  } else {
    target->m_dValue = 0.0; // a value of another kind (a boolean) still gives the attribute
  }
  if (var)
    var->SetDesc(target->m_sKey);
  target->m_state = CRItemAttrib::kGiven;
  TraceAttrib(*target);
  return ok;
}

// Runs the statements in written order on one variable list, so an assignment can use those above
// it but not those below. The result is true even when single assignments failed.
bool CReportItem::EvaluateSelfAttribBySetRule(CRVarableList& vars, bool force, bool rule2) {
  for (int i = 0; i < m_statements.Length(); ++i) {
    CRStatement& s = m_statements[i];
    if (const CRVarable* v = s.GetVarable()) {
      EvaluateSelfAttribByVarable(vars, v, force);
    } else if (CRCaseStatement1List* cases = s.GetCases()) {
      const CRCaseStatement1* cs = CaseTaken(*cases, vars); // only the first true case
      for (int k = 0; cs && k < cs->m_vars.Length(); ++k) {
        const CRVarable& a = cs->m_vars[k];
        // When a plain statement has the same name, the case's value is written into that
        // statement and stays there for later evaluations. With `rule2` it is applied at once;
        // otherwise it takes effect when the loop reaches that statement.
        if (CRVarable* own = FindVarable(a.GetName().c_str())) {
          *own = static_cast<const CROperand&>(a);
          if (rule2)
            EvaluateSelfAttribByVarable(vars, own, force);
        } else {
          EvaluateSelfAttribByVarable(vars, &a, force);
        }
      }
    }
  }
  return true;
}

bool CReportItem::EvaluateSelfAttribBySet(CRVarableList& vars, bool force) {
  return EvaluateSelfAttribBySetRule(vars, force, false);
}

bool CReportItem::EvaluateSelfAttribBySet2(CRVarableList& vars, bool force) {
  return EvaluateSelfAttribBySetRule(vars, force, true);
}

// Children share the list passed in, so what one child assigns can be read by the siblings
// evaluated after it.
bool CReportItem::EvaluateAttribBySet(CRVarableList& vars, bool force) {
  EvaluateSelfAttribBySet(vars, force);
  for (int i = 0; i < m_children.Length(); ++i)
    m_children[i].EvaluateAttribBySet(vars, force);
  return true;
}

// Needs the assignments to have run, since limits and formats read their variables. The result
// tells of the last entry evaluated, not of all of them.
bool CReportItem::EvaluateSelfAttribByLimit(const CRVarableList& vars) {
  bool last = true;
  for (int i = 0; i < m_statements.Length(); ++i) {
    const CRAttribStatement* block = m_statements[i].GetAttrib();
    CRItemAttrib* attrib = block ? FindAttribByBrief(block->m_sName.c_str()) : nullptr;
    if (!attrib)
      continue;
    // A `return` inside this function ends the one entry; the block's other entries are still
    // handled.
    block->ForEach([&](const CRVarable& v) {
      const std::string& name = v.GetName();
      const bool text = v.GetKind() == CROperand::kText;
      if (EqualsNoCase(name, "LIMIT")) {
        // Limits that are numbers were taken over when the attributes were built, and NONE has no
        // figure to work out. If a text limit cannot be evaluated, the previous limit stays.
        if (!text || EqualsNoCase(v.GetText(), "NONE"))
          return;
        double limit = 0.0;
        last = v.EvaluateAs(vars, limit);
        if (last)
          attrib->m_dLimit = limit;
        else
          adsout << "\n语法规则错误：发现限值是未计算的变量!";
      } else if (EqualsNoCase(name, "CompareMethod")) {
        // Another word than LessThan leaves the comparison as the LIMIT entry set it.
        if (text && EqualsNoCase(v.GetText(), "LessThan"))
          attrib->m_compare = 5;
      } else if (EqualsNoCase(name, "TitleShow") || EqualsNoCase(name, "ValueFormat") ||
                 EqualsNoCase(name, "RequireFormat")) {
        if (!text)
          return;
        CROperand r;
        last = v.EvaluateAs(vars, r);
        if (!last || r.GetKind() != CROperand::kText)
          return;
        if (EqualsNoCase(name, "TitleShow"))
          attrib->SetTitleShow(r.GetText().c_str());
        else if (EqualsNoCase(name, "ValueFormat"))
          attrib->SetValueShow(r.GetText().c_str());
        else
          attrib->SetRequireShow(r.GetText().c_str());
      } else if (EqualsNoCase(name, "AttribValid")) {
        // A non-zero int marks the attribute as satisfied and 0 as failed; another kind of result
        // leaves the status unset.
        CROperand r;
        last = v.EvaluateAs(vars, r);
        if (last && r.GetKind() == CROperand::kInt)
          attrib->SetResultStatus(r.GetInt() != 0 ? Vesk::kCheckSatisfied : Vesk::kCheckFailed);
      }
    });
  }
  return last;
}

// Links attributes by key: one keyed "格式-标题-传热系数" with a text value gives its text as the title of
// the attribute "传热系数". The target must be in the same item, and a link without a target is
// ignored.
bool CReportItem::EvaluateSelfAttribByValidProp(const CRVarableList&) {
  static const char* const kTitle = "格式-标题-";
  static const char* const kValue = "格式-值-";
  static const char* const kRequire = "格式-要求-";
  static const char* const kValid = "验证-值-";
  static const char* const kShow = "验证-显示-";
  for (int i = 0; i < m_attribs.Length(); ++i) {
    const CRItemAttrib& a = m_attribs[i];
    for (const char* prefix : {kTitle, kValue, kRequire, kValid, kShow}) {
      const std::string_view p(prefix);
      if (a.m_sKey.size() < p.size() || !EqualsNoCase(std::string_view(a.m_sKey).substr(0, p.size()), p))
        continue;
      CRItemAttrib* target = FindAttribByKey(a.m_sKey.substr(p.size()).c_str());
      // Comparing pointers works because `prefix` takes its values from these very constants; a
      // prefix built elsewhere with equal text would not match.
      if (target && prefix == kValid) {
        // The sign does not matter: 1 and -1 both read as satisfied, 0 as failed. A link attribute
        // that got no value holds its default 0 and so marks its target as failed.
        target->SetResultStatus(std::fabs(a.m_dValue) >= kValidLinkMin ? Vesk::kCheckSatisfied : Vesk::kCheckFailed);
      } else if (target && prefix != kShow) {
        const CROperand* ext = a.GetExtVal();
        if (ext && ext->GetKind() == CROperand::kText) {
          if (prefix == kTitle)
            target->SetTitleShow(ext->GetText().c_str());
          else if (prefix == kValue)
            target->SetValueShow(ext->GetText().c_str());
          else
            target->SetRequireShow(ext->GetText().c_str());
        }
      }
      break;
    }
  }
  return true;
}

bool CReportItem::EvaluateSelfAttribOtherWork(const CRVarableList& vars) {
  EvaluateSelfAttribByValidProp(vars);
  if (m_validation.m_tradeOff.GetKind() == CROperand::kExpress) {
    CROperand r;
    // An expression that cannot be worked out yet, or gives no int, is kept and tried again at the
    // next evaluation.
    if (m_validation.m_tradeOff.EvaluateAs(vars, r) && r.GetKind() == CROperand::kInt)
      m_validation.m_tradeOff = r; // evaluated once; the value is kept
  }
  return true;
}

// The order is needed: assignments fill the variables that limits and formats read, and the
// display links copy texts that the assignments produced. With kSetRule2 assignments are forced
// and also replace values the model computed; otherwise they fill just the attributes still
// waiting for one.
bool CReportItem::EvaluateSelfAttribFromRules() {
  CRVarableList vars;
  AppendParameters(vars);
  if (HasOtherFlag(kSetRule2))
    EvaluateSelfAttribBySet2(vars, true);
  else
    EvaluateSelfAttribBySet(vars, false);
  EvaluateSelfAttribByLimit(vars);
  EvaluateSelfAttribOtherWork(vars);
  // The trace builds a fresh list so that it shows this item's variables after evaluation, without
  // those of its ancestors.
  if (m_iDebug & kTraceVariables) {
    CRVarableList own;
    AppendSelfParameters(own);
    PrintOut();
    own.ForEach([](const CRVarable& v) { v.PrintOut(); });
  }
  return true;
}

// The number is printed without decimals to make the look-up code, so 110100.0 becomes "110100".
// False means that no row was found; true does not promise that an attribute was filled.
bool CReportItem::EvaluateOutWeaByCityNumber(double cityNumber) {
  const COutWeaItm* row = COutWeaData::gs_OutWea.FindWeaDataByCityCode(StrFormat("%.0f", cityNumber));
  if (!row)
    return false;
  // Several keys may take the same column, as both cooling entries do with the CDD26 figure. A
  // column's validity flag keeps an absent figure from being entered as a real number.
  const struct {
    const char* key;
    bool valid;
    double value;
  } fills[] = {
      {"采暖度日数", row->IsHDD18Valid() != 0, row->m_dHDD18},
      {"空调度日数", row->IsCDD26Valid() != 0, row->m_dCDD26},
      {"不低于25度的天数", row->IsCDD26Valid() != 0, row->m_dCDD26},
      {"采暖期室外平均温度", row->IsAvrgOutTValid() != 0, row->m_dAvrgOutT},
      {"采暖期平均外温", row->IsAvrgOutTValid() != 0, row->m_dAvrgOutT},
      {"采暖期天数", row->IsHeatDayNumValid() != 0, static_cast<double>(row->m_iHeatDayNum)},
      {"空气渗透耗热量系数", row->IsAirLeakHtCoefValid() != 0, row->m_dAirLeakHtCoef},
  };
  for (const auto& f : fills) {
    CRItemAttrib* a = FindAttribByKey(f.key);
    // A value computed or assigned earlier has priority over the climate row. An attribute in any
    // other state is filled and becomes given, so this should run before the expressions that read
    // these figures.
    if (!a || a->HasValue() || !f.valid)
      continue;
    a->m_dValue = f.value;
    a->m_state = CRItemAttrib::kGiven;
    TraceAttrib(*a);
  }
  return true;
}
