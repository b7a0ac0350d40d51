// CRFigureCandidates.cpp - the values an open figure may take, fixing one of them, and folding the
// verdicts of the runs under each.
#include "rules/framework/CRFigureCandidates.h"

#include "rules/framework/CRItemAttrib.h"
#include "rules/framework/CReportItem.h"
#include "rules/language/CRAttribStatement.h"
#include "rules/language/CRCaseStatement.h"
#include "rules/language/CRCaseStatement1.h"
#include "rules/language/CRExpress.h"
#include "rules/language/CRItemCheck.h"
#include "rules/language/CRStatement.h"

#include "base/NumberText.h"
#include "base/Text.h"
#include "base/Utf32Text.h"
#include "foundation/SVeskUtil.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>

namespace {

// Two candidate values are one when they differ by less than this (they are codes written as
// numbers, and the figure's own value is compared with them).
constexpr double kSameValue = 1e-9;

// What joins the candidates' verdicts in a requirement.
constexpr const char* kOpenLead = "未定, 按其可能值逐一判定: ";

// The entries of a candidate text: "<value> <name>" separated by "," "，" ";" or "；"; an entry
// without a leading number is passed over.
std::vector<SFigureCandidate> ParseCandidates(std::string text) {
  for (const char* sep : {"，", ";", "；"})
    ReplaceAll(text, sep, ",");
  std::vector<SFigureCandidate> out;
  for (const std::string& piece : Split(text, ",")) {
    const std::string entry = Trim(piece);
    const NumberPrefix<double> n = ScanDouble(entry);
    if (n.length == 0 || n.outOfRange || !std::isfinite(n.value))
      continue;
    SFigureCandidate c{n.value, Trim(std::string_view(entry).substr(n.length))};
    if (c.name.empty())
      c.name = Trim(entry.substr(0, n.length));
    out.push_back(std::move(c));
  }
  return out;
}

// Whether the operand reads the variable `name`: a text that is the name, or an expression with a
// side that does. A template ("外墙[K]") is a text of a report, not a limit: it is passed over.
bool Reads(const CROperand& op, const std::string& name) {
  if (op.GetKind() == CROperand::kText)
    return op.GetText() == name;
  if (op.GetKind() != CROperand::kExpress || !op.GetExpress())
    return false;
  return Reads(op.GetExpress()->GetLeft(), name) || Reads(op.GetExpress()->GetRight(), name);
}

bool ReadsAny(const CRVarableList& vars, const std::string& name) {
  bool found = false;
  vars.ForEach([&](const CRVarable& v) { found = found || Reads(v, name); });
  return found;
}

// Whether the limit tables (VALUE_TAB conditions and values), the ATTRIB settings or the validation
// of the item or of one of its descendants read the variable.
bool LimitsRead(const CReportItem& item, const std::string& name) {
  CRStatementList& statements = const_cast<CReportItem&>(item).GetStatements();
  for (int i = 0; i < statements.Length(); ++i) {
    const CRStatement& s = statements[i];
    if (const CRCaseStatement1List* cases = s.GetCases()) {
      for (int c = 0; c < cases->Length(); ++c)
        if (((*cases)[c].m_pCond && Reads(*(*cases)[c].m_pCond, name)) || ReadsAny((*cases)[c].m_vars, name))
          return true;
    } else if (const CRAttribStatement* block = s.GetAttrib()) {
      if (ReadsAny(*block, name))
        return true;
    }
  }
  const CRValidateTable& table = item.GetValidation().m_table;
  if (Reads(table.GetValue(), name))
    return true;
  const DList<CRCaseStatement>& rows = table.GetRows();
  for (int i = 0; i < rows.Length(); ++i)
    if ((rows[i].GetCondition() && Reads(*rows[i].GetCondition(), name)) ||
        (rows[i].GetValue() && Reads(*rows[i].GetValue(), name)))
      return true;
  XList<CReportItem>& children = const_cast<CReportItem&>(item).GetChildren();
  for (int i = 0; i < children.Length(); ++i)
    if (LimitsRead(children[i], name))
      return true;
  return false;
}

// A character that belongs to a limit as a requirement writes it ("K≤1.00", "R≥1.50", "0.30＜"):
// a requirement is cut between the candidates' texts only where no such run is split.
bool InLimitText(char32_t c) {
  return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') ||
         std::u32string_view(U"._<>=%≤≥＜＞＝≠").find(c) != std::u32string_view::npos;
}

// The candidates' requirements cut into what they share before and after the part that differs.
struct SRequireParts {
  std::string before, after;
  std::vector<std::string> own; // by candidate
};

SRequireParts SplitRequirements(const std::vector<std::string>& texts) {
  std::vector<std::u32string> chars;
  size_t shortest = std::u32string::npos;
  for (const std::string& t : texts) {
    chars.push_back(Utf32FromUtf8(t));
    shortest = std::min(shortest, chars.back().size());
  }
  SRequireParts parts;
  if (chars.empty())
    return parts;
  const std::u32string& first = chars[0];
  size_t p = 0;
  while (p < shortest && std::all_of(chars.begin(), chars.end(), [&](const std::u32string& c) { return c[p] == first[p]; }))
    ++p;
  while (p > 0 && InLimitText(first[p - 1]))
    --p;
  size_t s = 0;
  while (s < shortest - p && std::all_of(chars.begin(), chars.end(), [&](const std::u32string& c) {
           return c[c.size() - 1 - s] == first[first.size() - 1 - s];
         }))
    ++s;
  while (s > 0 && InLimitText(first[first.size() - s]))
    --s;
  parts.before = Utf8FromUtf32(first.substr(0, p));
  parts.after = Utf8FromUtf32(first.substr(first.size() - s));
  for (const std::u32string& c : chars)
    parts.own.push_back(Utf8FromUtf32(c.substr(p, c.size() - s - p)));
  return parts;
}

// Whether the list may follow the text `before` (begin the text `after`) without a blank: it ends
// in a blank, a separator or an opening bracket (begins with a blank, a separator or a closing one).
bool JoinsWithoutBlank(const std::string& text, bool before) {
  const std::u32string chars = Utf32FromUtf8(text);
  if (chars.empty())
    return true;
  const std::u32string_view marks = before ? U" ；;，,：:、(（[【" : U" ；;，,：:、)）]】";
  return marks.find(before ? chars.back() : chars.front()) != std::u32string_view::npos;
}

// The requirement of a row judged under every candidate: the candidates' own texts with the part
// they differ in replaced by the list of every candidate's limit and verdict (`list`); texts that do
// not differ are kept whole, the list after them.
std::string OpenRequirement(const std::vector<std::string>& texts, const SRequireParts& parts, const std::string& list) {
  if (std::all_of(texts.begin(), texts.end(), [&](const std::string& t) { return t == texts[0]; }))
    return texts[0].empty() ? list : texts[0] + "；" + list;
  std::string out = parts.before;
  if (!JoinsWithoutBlank(out, true))
    out += " ";
  out += list;
  if (!JoinsWithoutBlank(parts.after, false))
    out += " ";
  return out + parts.after;
}

bool IsFailure(Vesk::CheckStatus s) { return s == Vesk::kCheckFailed || s == Vesk::kCheckFailedTradeOff; }

} // namespace

Vesk::CheckStatus CRFigureCandidates::FoldStatus(const std::vector<Vesk::CheckStatus>& statuses) {
  if (statuses.empty())
    return Vesk::kCheckUnknown;
  bool anyFailed = false, allFailed = true, allTradeOff = true, anyPassed = false;
  for (const Vesk::CheckStatus s : statuses) {
    if (s != Vesk::kCheckSatisfied && s != Vesk::kCheckNotNeeded && !IsFailure(s))
      return Vesk::kCheckUnknown;
    anyFailed = anyFailed || IsFailure(s);
    allFailed = allFailed && IsFailure(s);
    allTradeOff = allTradeOff && s == Vesk::kCheckFailedTradeOff;
    anyPassed = anyPassed || s == Vesk::kCheckSatisfied;
  }
  if (allFailed)
    return allTradeOff ? Vesk::kCheckFailedTradeOff : Vesk::kCheckFailed;
  if (anyFailed)
    return Vesk::kCheckUnknown;
  return anyPassed ? Vesk::kCheckSatisfied : Vesk::kCheckNotNeeded;
}

bool CRFigureCandidates::Find(const CReportItem& item) {
  m_sKey.clear();
  m_sBrief.clear();
  m_candidates.clear();
  const std::string_view prefix(kKeyPrefix);
  const CRItemAttribList& attribs = item.GetAttribs();
  for (int i = 0; i < attribs.Length(); ++i) {
    const CRItemAttrib& a = attribs[i];
    if (a.m_sKey.size() <= prefix.size() || std::string_view(a.m_sKey).substr(0, prefix.size()) != prefix)
      continue;
    const CROperand* text = a.GetExtVal();
    if (!a.HasValue() || !text || text->GetKind() != CROperand::kText)
      continue;
    const CRItemAttrib* figure = item.FindAttribByKey(a.m_sKey.substr(prefix.size()).c_str());
    if (!figure)
      continue;
    std::vector<SFigureCandidate> candidates = ParseCandidates(text->GetText());
    if (candidates.empty())
      continue;
    // A figure that has one of the values is no longer open.
    const bool known = figure->HasValue() && std::any_of(candidates.begin(), candidates.end(), [&](const SFigureCandidate& c) {
                         return std::fabs(c.value - figure->m_dValue) < kSameValue;
                       });
    const std::string& brief = figure->m_sBrief.empty() ? figure->m_sKey : figure->m_sBrief;
    if (known || !LimitsRead(item, brief))
      continue;
    m_sKey = figure->m_sKey;
    m_sBrief = brief;
    m_candidates = std::move(candidates);
    return true;
  }
  return false;
}

void CRFigureCandidates::Fix(CReportItem& item, const std::string& key, double value, bool withChildren) {
  if (CRItemAttrib* a = item.FindAttribByKey(key.c_str())) {
    a->m_dValue = value;
    a->EmptyExtVal();
    a->m_state = CRItemAttrib::kGiven;
    a->m_bFixed = true;
  }
  XList<CReportItem>& children = item.GetChildren();
  for (int i = 0; withChildren && i < children.Length(); ++i)
    Fix(children[i], key, value, true);
}

void CRFigureCandidates::FoldRow(CRItemCheck& row, const std::vector<const CRItemCheck*>& answers,
                                 const std::vector<SCandidateVerdict>& runs) const {
  std::vector<Vesk::CheckStatus> statuses;
  std::vector<std::string> requirements, values;
  for (const CRItemCheck* a : answers) {
    statuses.push_back(a ? a->m_status : Vesk::kCheckUnknown);
    requirements.push_back(a ? a->m_sRequire : std::string());
    values.push_back(a ? a->m_sValue : std::string());
  }
  // The figure a run shows: one text for all, unless the value changes the figure itself (a mean K
  // corrected by a factor the limit chooses); a run that shows none does not differ.
  std::string shown;
  bool sameValue = true;
  for (const std::string& v : values)
    if (!v.empty() && v != "－") {
      sameValue = sameValue && (shown.empty() || v == shown);
      shown = v;
    }
  const SRequireParts parts = SplitRequirements(requirements);
  // Candidates that ask and conclude the same go together: "1A 严寒A区、1B 严寒B区 K≤0.25 不满足".
  std::vector<std::pair<std::string, std::string>> groups; // names, what they ask and conclude
  for (size_t r = 0; r < answers.size(); ++r) {
    std::string said;
    if (!sameValue && !values[r].empty())
      said += " " + values[r];
    if (!parts.own[r].empty())
      said += " " + parts.own[r];
    said += " " + (answers[r] ? answers[r]->m_sResult : std::string(SVeskUtil::GetCheckStatus(Vesk::kCheckUnknown)));
    const std::string name = r < runs.size() && runs[r].candidate ? runs[r].candidate->name : std::string();
    auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.second == said; });
    if (it == groups.end())
      groups.emplace_back(name, said);
    else
      it->first += "、" + name;
  }
  std::string list;
  for (const auto& [names, said] : groups)
    list += (list.empty() ? "" : "; ") + names + said;
  row.m_sRequire = OpenRequirement(requirements, parts, m_sKey + kOpenLead + list);
  if (sameValue && !shown.empty() && (row.m_sValue.empty() || row.m_sValue == "－"))
    row.m_sValue = shown;
  const Vesk::CheckStatus folded = FoldStatus(statuses);
  row.m_status = folded;
  row.m_sResult = SVeskUtil::GetCheckStatus(folded);
  for (const CRItemCheck* a : answers)
    if (a && a->m_status == folded) {
      row.m_sResult = a->m_sResult; // as the item words it ("适宜")
      break;
    }
}

Vesk::CheckStatus CRFigureCandidates::Fold(CRItemCheckList& rows, int from, Vesk::CheckStatus status,
                                           const std::vector<SCandidateVerdict>& runs) const {
  if (runs.empty())
    return status;
  from = std::max(from, 0);
  // Each run's rows by title, in their order: the n-th row of a title answers the n-th of the item's.
  std::vector<std::map<std::string, std::vector<const CRItemCheck*>>> byTitle(runs.size());
  for (size_t r = 0; r < runs.size(); ++r)
    for (int i = 0; runs[r].rows && i < runs[r].rows->Length(); ++i)
      byTitle[r][(*runs[r].rows)[i].m_sTitle].push_back(&(*runs[r].rows)[i]);
  const auto answersOf = [&](const std::string& title, size_t occurrence) {
    std::vector<const CRItemCheck*> answers;
    for (size_t r = 0; r < runs.size(); ++r) {
      const auto it = byTitle[r].find(title);
      answers.push_back(it != byTitle[r].end() && occurrence < it->second.size() ? it->second[occurrence] : nullptr);
    }
    return answers;
  };
  std::map<std::string, size_t> seen;
  for (int i = from; i < rows.Length(); ++i) {
    CRItemCheck& row = rows[i];
    const size_t occurrence = seen[row.m_sTitle]++;
    if (row.m_status != Vesk::kCheckUnknown)
      continue;
    const std::vector<const CRItemCheck*> answers = answersOf(row.m_sTitle, occurrence);
    // Unknown under every value: the open figure is not why; the row says its own reason.
    if (std::all_of(answers.begin(), answers.end(), [](const CRItemCheck* a) { return !a || a->m_status == Vesk::kCheckUnknown; }))
      continue;
    FoldRow(row, answers, runs);
  }
  // Rows every run has and the item's own run lacks (the bays that fail a limit, listed only where the
  // limit is known) go where the first run has them: after the row that precedes them there.
  if (const CRItemCheckList* lead = runs[0].rows) {
    std::map<std::string, size_t> leadSeen;
    int at = from; // where the next row goes
    for (int k = 0; k < lead->Length(); ++k) {
      const CRItemCheck& l = (*lead)[k];
      const size_t occurrence = leadSeen[l.m_sTitle]++;
      int own = -1;
      for (int i = from, n = 0; i < rows.Length() && own < 0; ++i)
        if (rows[i].m_sTitle == l.m_sTitle && static_cast<size_t>(n++) == occurrence)
          own = i;
      if (own >= 0) {
        at = own + 1;
        continue;
      }
      const std::vector<const CRItemCheck*> answers = answersOf(l.m_sTitle, occurrence);
      if (std::any_of(answers.begin(), answers.end(), [](const CRItemCheck* a) { return !a; }))
        continue;
      auto* row = new CRItemCheck(l);
      row->m_sValue.clear();
      // The row belongs to the item's own run: the item of the row it follows.
      row->m_pItem = at > from ? rows[at - 1].m_pItem : (rows.Length() > from ? rows[from].m_pItem : nullptr);
      FoldRow(*row, answers, runs);
      if (at < rows.Length()) {
        (void)rows[at]; // the cursor on the row it goes before
        rows.Insert(row);
      } else {
        rows.Append(row);
      }
      ++at;
    }
  }
  if (status != Vesk::kCheckUnknown)
    return status;
  std::vector<Vesk::CheckStatus> statuses;
  for (const SCandidateVerdict& run : runs)
    statuses.push_back(run.status);
  const Vesk::CheckStatus folded = FoldStatus(statuses);
  return folded == Vesk::kCheckUnknown ? status : folded;
}
