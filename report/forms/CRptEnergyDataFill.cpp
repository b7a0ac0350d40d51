// CRptEnergyDataFill.cpp - filling a review form: the field names of the template, their keywords,
// the alias file beside the template, conditional and expression fields, value lists, the deferred
// limit and conclusion fields, and the runs that fill one form into a document.
#include "forms/CRptEnergyData.h"

#include "forms/CAuditExcelDoc.h"
#include "forms/CAuditWordDoc.h"
#include "forms/CExprVar.h"
#include "forms/CExpression.h"
#include "forms/CKeyValueCache.h"
#include "forms/KeyFamilies.h"
#include "forms/TemplateFiles.h"

#include "report/CEnergyCheckDlg.h"
#include "report/SectionConventions.h"
#include "writer/CWordWriter.h"
#include "writer/OfficeErrorBox.h"

#include "foundation/CAuditStatusBar.h"
#include "foundation/SVeskUtil.h"
#include "model/SEBuilding.h"
#include "model/StdPredicates.h"
#include "rules/framework/CRItemAttrib.h"
#include "rules/framework/CReportItem.h"
#include "rules/framework/CReportRule.h"
#include "rules/items/CRTradeOffItem.h"

#include "cad/EdPrompts.h"
#include "draftkernel/DelQuote.h"
#include "office/OfficeError.h"
#include "ui/MessageBoxService.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/CException.h"
#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "base/Text.h"

#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The run whose keywords the expression variables read; set during one evaluation only.
CRptEnergyData* g_pCurForm = nullptr;

constexpr int kCalcManual = -4135;
constexpr int kCalcAutomatic = -4105;

// Unless the cache is quiet: the progress line of a field.
void PrintProgress(const std::string& name) {
  if (!GetKeyValueCache().IsQuiet())
    adsout << "\n 正在输出\"" << name << "\"，请稍候...";
}

void PrintValue(const std::string& value) {
  if (!GetKeyValueCache().IsQuiet())
    adsout << " \t" << value;
}

// A ":" after the first character cuts the text before its first ":".
void CutAtColon(std::string& text) {
  if (text.find(':', 1) != std::string::npos)
    text.erase(text.find(':'));
}

// The text enclosed in double quotes, without them.
bool QuotedText(const std::string& text, std::string& inner) {
  if (text.size() < 2 || text.front() != '"' || text.back() != '"')
    return false;
  inner = text.substr(1, text.size() - 2);
  return true;
}

// The arguments of "name(a, b, ...)" between its first "(" and its last ")", split at the commas
// outside double quotes and trimmed; none without the parentheses.
std::vector<std::string> CallArgs(const std::string& text) {
  std::vector<std::string> args;
  const size_t open = text.find('(');
  const size_t close = text.rfind(')');
  if (open == std::string::npos || close == std::string::npos || close < open)
    return args;
  std::string arg;
  bool quoted = false;
  for (size_t i = open + 1; i < close; ++i) {
    const char c = text[i];
    if (c == '"')
      quoted = !quoted;
    if (c == ',' && !quoted) {
      args.push_back(Trim(arg));
      arg.clear();
    } else {
      arg += c;
    }
  }
  args.push_back(Trim(arg));
  return args;
}

// The item key of a conclusion field that stands for the rule's overall conclusion (the "结论："
// line of the check), not for one of its items.
constexpr const char* kOverallKey = "全部";

std::string AliasOr(const std::map<std::string, std::string>& aliases, const std::string& key) {
  auto it = aliases.find(key);
  return it != aliases.end() ? it->second : key;
}

} // namespace

void NormalizeKeyword(std::string& text) {
  static const std::pair<const char*, const char*> kSigns[] = {
      {"—", "-"}, {"－", "-"}, {"。", "."}, {"．", "."}, {"≤", "<="}, {"≥", ">="}, {"≠", "!="},
      {"＝", "="}, {"＜", "<"}, {"＞", ">"}, {"！", "!"}, {"＆", "&"}, {"｜", "|"},  {"＋", "+"},
      {"＊", "*"}, {"×", "*"},  {"／", "/"}, {"÷", "/"},  {"ˇ", "^"},  {"（", "("}, {"）", ")"},
      {"，", ","}, {"＃", "#"}, {"：", ":"}, {"“", "\""}, {"”", "\""}, {"＂", "\""},
  };
  for (const auto& [from, to] : kSigns)
    ReplaceAll(text, from, to);
  CutAtColon(text);
}

void ParseAliasText(const std::string& text, std::map<std::string, std::string>& aliases) {
  for (std::string line : Split(text, "\n")) {
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    size_t at = line.find(',');
    size_t width = 1;
    if (at == std::string::npos) {
      at = line.find("，");
      width = std::string("，").size();
    }
    if (at == std::string::npos)
      continue;
    std::string key = Trim(line.substr(0, at));
    std::string value = Trim(line.substr(at + width));
    NormalizeKeyword(key);
    NormalizeKeyword(value);
    aliases[key] = value;
  }
}

bool ParseCallArgs(const std::string& text, std::string& first, std::string& second, std::string& third) {
  const size_t open = text.find('(');
  if (open == std::string::npos)
    return false;
  const size_t comma1 = text.find(',', open + 1);
  if (comma1 == std::string::npos)
    return false;
  const size_t comma2 = text.find(',', comma1 + 1);
  const size_t close = text.rfind(')');
  if (close == std::string::npos || close < comma1 + 1)
    return false;
  first = text.substr(open + 1, comma1 - open - 1);
  if (comma2 == std::string::npos || comma2 > close) {
    second = text.substr(comma1 + 1, close - comma1 - 1);
    third.clear();
  } else {
    second = text.substr(comma1 + 1, comma2 - comma1 - 1);
    third = text.substr(comma2 + 1, close - comma2 - 1);
  }
  return true;
}

bool ParseParenText(const std::string& text, std::string& inner) {
  const size_t open = text.find('(');
  const size_t close = text.rfind(')');
  if (open == std::string::npos || close == std::string::npos || close < open)
    return false;
  inner = text.substr(open + 1, close - open - 1);
  return true;
}

bool ResolveExprVar(const std::string& name, CExprVar& var) {
  if (!g_pCurForm)
    return false;
  std::string value;
  if (!g_pCurForm->GetKeyValue(DelQuote(name), value))
    return false;
  // A value that is no number ("－", "未计算") is no 0 of the expression: the expression has none.
  std::string refusal;
  const std::optional<double> number = ReadFieldNumber(DelQuote(name), value, &refusal);
  if (!number) {
    g_pCurForm->NoteExprRefusal(refusal);
    return false;
  }
  var.m_nKind = CExprVar::kReal;
  var.m_strName = name;
  var.m_dReal = *number;
  return true;
}

void CRptEnergyData::LoadAliasFile(const std::string& path) {
  m_aliasMap.clear();
  std::string bytes;
  if (!ReadFileBytes(path, bytes))
    return;
  ParseAliasText(Utf8FromCp936(bytes), m_aliasMap);
}

bool CRptEnergyData::EvalExpression(const std::string& text, double& value) {
  CExpression expr;
  struct CurrentForm {
    explicit CurrentForm(CRptEnergyData* form) { g_pCurForm = form; }
    ~CurrentForm() { g_pCurForm = nullptr; }
  } current(this);
  m_sExprRefusal.clear();
  expr.m_pfnFindVar = &ResolveExprVar;
  expr.SetExpression(text, 1);
  if (expr.m_bTooDeep)
    m_bTooDeep = true;
  double result = 0.0;
  // A name whose value is no number is no unknown name counted 0: the expression has no value.
  if (expr.Evaluate(result) != 0 || !m_sExprRefusal.empty())
    return false;
  value = result;
  return true;
}

bool CRptEnergyData::EvalIfField(const std::string& keyword, std::string& value, int nesting) {
  value.clear();
  if (nesting >= kMaxIfNesting) {
    m_bTooDeep = true;
    return false;
  }
  std::string condition, thenText, elseText;
  if (!ParseCallArgs(keyword, condition, thenText, elseText))
    return false;
  double test = 0.0;
  if (!EvalExpression(condition, test))
    return false;
  const std::string& chosen = test != 0.0 ? thenText : elseText;
  if (chosen.empty())
    return true;
  if (QuotedText(chosen, value))
    return true;
  if (StartsWithNoCase(chosen, "if"))
    return EvalIfField(chosen, value, nesting + 1);
  if (!GetKeyValue(chosen, value))
    value.clear();
  return true;
}

bool CRptEnergyData::FillField(const std::string& fieldName, const std::string& keyword) {
  CAuditDoc* doc = m_pDoc.get();
  if (!doc)
    return false;
  PrintProgress(fieldName);
  // The alias is looked up by the field name as the template lists it.
  auto alias = m_aliasMap.find(fieldName);
  std::string text = alias != m_aliasMap.end() ? alias->second : keyword;
  CutAtColon(text);
  if (text == "报告日期") {
    doc->SetDateField(fieldName, "yyyy'年'M'月'd'日'");
    return true;
  }
  std::string value;
  m_bTooDeep = false;
  if (StartsWithNoCase(text, "if")) {
    EvalIfField(text, value);
  } else if (StartsWithNoCase(text, "expression")) {
    std::string inner;
    double number = 0.0;
    if (ParseParenText(text, inner) && EvalExpression(inner, number))
      value = StrFormat("%.3g", number);
    else if (!m_sExprRefusal.empty()) {
      // Said also in a quiet run: the figure is none, for a reason the project's figures hold.
      value = "－";
      adsout << "\n 报审表栏目“" << fieldName << "”的式子无法计算：" << m_sExprRefusal << "。";
    }
  } else if (text.rfind("多尺寸_", 0) == 0 || text.rfind("多线性_", 0) == 0) {
    std::vector<std::string> values;
    int sheet = 0, row = 0, column = 0;
    const bool sizes = text.rfind("多尺寸_", 0) == 0;
    const bool ok = sizes ? GetSizeKeyList(m_pBuilding, text, values, sheet, row, column)
                          : GetBridgeKeyList(m_pBuilding, text, values, sheet, row, column);
    // A list keyword the calculator does not read has no place to go: nothing is written.
    if (!ok)
      return false;
    if (GetKeyValueCache().IsQuiet())
      GetKeyValueCache().AddArray(text, values, 1);
    doc->SetFieldTable(values, sheet, row, column, 1);
    return true;
  } else if (!GetKeyValue(text, value)) {
    value.clear();
  }
  doc->SetFieldValue(fieldName, value, false);
  PrintValue(value);
  // Said also in a quiet run: the field stays empty for a reason the form's author must see.
  if (m_bTooDeep)
    adsout << "\n 报审表栏目“" << fieldName << "”的式子嵌套过深（括号、函数或 if 超过 " << CExpression::kMaxNesting
           << " 层、式子超过 " << CExpression::kMaxHeight << " 项或 if 超过 " << kMaxIfNesting << " 层），该栏未填写。";
  return true;
}

void CRptEnergyData::FillForm() {
  CAuditDoc* doc = m_pDoc.get();
  if (!doc)
    return;
  CKeyValueCache& cache = GetKeyValueCache();
  std::vector<std::string> names;
  doc->GetFieldNames(names);
  const std::string title =
      cache.IsQuiet() ? StrFormat("正在处理第 %d 个报审表", cache.GetFormIndex() + 1) : std::string("报审表输出");
  CAuditStatusBar meter(title, static_cast<long>(names.size()),
                        CAuditStatusBar::kStatusBar | CAuditStatusBar::kDialogBar);
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  Pairs limits, retry, conclusions;
  bool energyCheck = false;
  for (size_t i = 0; i < names.size(); ++i) {
    if (acedUsrBrk())
      break;
    meter.SetPos(static_cast<long>(i));
    const std::string& name = names[i];
    if (name.rfind("节能检查", 0) == 0) {
      energyCheck = true;
      continue;
    }
    std::string keyword = name;
    NormalizeKeyword(keyword);
    if (!keyword.empty() && keyword.find('#') != std::string::npos)
      keyword.erase(keyword.find('#'));
    if (keyword.rfind("限值-", 0) == 0)
      limits.emplace_back(keyword, name);
    else if (keyword.rfind("结论", 0) == 0)
      conclusions.emplace_back(keyword, name);
    else
      FillField(name, keyword);
  }

  // The deferred groups load other rule files; each on a rule set of its own, so that the run's rule
  // (whose items the run object points into) and every later form see what they saw before.
  auto writeLimit = [&](CReportRule& rule, const std::pair<std::string, std::string>& p, bool always) {
    const std::string text = AliasOr(m_aliasMap, p.first);
    CRItemAttrib* attrib = rule.Find1stAttribByKey(text.c_str());
    if (!attrib && !always)
      return false;
    std::string value;
    if (attrib)
      attrib->GetValueStr(value);
    PrintProgress(p.first);
    doc->SetFieldValue(p.second, value, false);
    PrintValue(value);
    return true;
  };
  if (!limits.empty()) {
    CReportRuleScope scope;
    if (InitReportRule(false)) {
      scope.Get()->Evaluate(*m_pBuilding);
      for (const auto& p : limits)
        if (!writeLimit(*scope.Get(), p, false))
          retry.push_back(p);
    }
  }
  if (!retry.empty()) {
    CReportRuleScope scope;
    if (InitReportRule(true)) {
      scope.Get()->Evaluate(*m_pBuilding);
      for (const auto& p : retry)
        writeLimit(*scope.Get(), p, true);
    }
  }
  if (!conclusions.empty()) {
    CReportRuleScope scope;
    if (InitReportTableRule()) {
      scope.Get()->Evaluate(*m_pBuilding);
      for (const auto& [keyword, field] : conclusions) {
        PrintProgress(keyword);
        const std::string text = AliasOr(m_aliasMap, keyword);
        std::string value;
        const std::vector<std::string> args = CallArgs(text);
        if (StartsWithNoCase(text, "结论") && args.size() >= 2) {
          // 结论(item, pass, fail[, unknown]): the pass text for a satisfied item, the fail text for
          // a failed one (with or without the trade-off), the unknown text for an item that
          // concludes nothing or that the rule does not hold (empty without one: a form that does
          // not ask for it). An item that needs no check reads as its check rows read ("无" for a
          // part the building lacks, also for an item without a row of its own), never "failed" and
          // never empty. The item key "全部" stands for the rule's overall conclusion, as the
          // check's "结论：" line.
          const std::string& key = args[0];
          CReportItem* item = scope.Get()->GetItemByChsKey(key.c_str());
          CRItemCheckList rows;
          Vesk::CheckStatus status = Vesk::kCheckUnknown;
          if (item)
            status = item->Validate(rows, m_pBuilding);
          else if (key == kOverallKey)
            status = scope.Get()->Validate(m_pBuilding);
          const bool failed = status == Vesk::kCheckFailed || status == Vesk::kCheckFailedTradeOff;
          const std::string none;
          const std::string& chosen = status == Vesk::kCheckSatisfied ? args[1]
                                      : failed                        ? (args.size() > 2 ? args[2] : none)
                                      : status == Vesk::kCheckUnknown ? (args.size() > 3 ? args[3] : none)
                                                                      : none;
          if (!chosen.empty() && !QuotedText(chosen, value) && !GetKeyValue(chosen, value))
            value.clear();
          if (status == Vesk::kCheckNotNeeded)
            value = NotNeededConclusion(item, rows);
        }
        doc->SetFieldValue(field, value, false);
        PrintValue(value);
      }
    }
  }
  if (energyCheck) {
    ShowEnergyCheckDlg(m_pRule, m_pBuilding);
    if (!cache.IsQuiet())
      doc->PasteAt("节能检查");
  }
}

bool CRptEnergyData::OutputForm(const std::string& templatePath) {
  std::string alias = templatePath;
  const size_t dot = alias.rfind('.');
  const size_t slash = alias.find_last_of("/\\");
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
    alias.erase(dot);
  LoadAliasFile(alias + ".bk2k");
  if (m_pBuilding)
    m_pWorkSet = m_pBuilding->GetWorkSet();
  CAuditDoc* doc = CreateAuditDoc(templatePath);
  if (!doc)
    return false;
  SetDoc(doc);
  CKeyValueCache& cache = GetKeyValueCache();
  auto* sheet = dynamic_cast<CAuditExcelDoc*>(doc);
  try {
    if (!cache.IsQuiet())
      adsout << "\n 输出报审表...";
    if (sheet)
      sheet->GetApp().SetCalc(kCalcManual);
    FillForm();
    if (sheet)
      sheet->GetApp().SetCalc(kCalcAutomatic);
    doc->Finish();
  } catch (const CException& e) {
    AfxMessageBox(e.GetErrorMessage(), MB_ICONEXCLAMATION);
    doc->Quit();
  } catch (const office::OfficeError& e) {
    ShowOfficeErrorBox(e);
    doc->Quit();
  } catch (...) {
    AfxMessageBox("报审表输出过程出现异常");
    doc->Quit();
  }
  if (cache.IsQuiet())
    doc->Close();
  return true;
}

bool CRptEnergyData::OutputFormTo(CWordWriter* writer) {
  if (!writer)
    return false;
  if (m_pBuilding)
    m_pWorkSet = m_pBuilding->GetWorkSet();
  auto* doc = new CAuditWordHostDoc(writer);
  SetDoc(doc);
  try {
    adsout << "\n 输出报审表...";
    FillForm();
    doc->Finish();
  } catch (const CException& e) {
    AfxMessageBox(e.GetErrorMessage(), MB_ICONEXCLAMATION);
    doc->Quit();
  } catch (const office::OfficeError& e) {
    ShowOfficeErrorBox(e);
    doc->Quit();
  } catch (...) {
    AfxMessageBox("报审表输出过程出现异常");
    doc->Quit();
  }
  return true;
}

bool CRptEnergyData::WriteCalcConditions(CWordWriter* writer) {
  CRTradeOffItem* item = GetTradeOffItem();
  if (!writer || !item || item->GetCalCondition().empty())
    return false;
  const std::string name = item->GetCalCondition();
  // The name comes from the rule file: it must stay inside the standards' template folder.
  std::string path, inside;
  if (ResolveInside(g_sAppRoot + "sys/std", name, inside))
    path = FindTemplatePackage(inside);
  if (path.empty()) {
    std::string sub;
    CareOtherFileStdSubPath(sub, name.c_str(), 0);
    if (!sub.empty())
      path = FindTemplatePackage(ResolvePath(sub));
  }
  if (path.empty()) {
    adsout << "\n缺少模板文件：std\\" << name;
    return false;
  }
  std::shared_ptr<office::Document> previous = writer->NewFromTemplate(path);
  if (OutputFormTo(writer)) {
    writer->CopyFirstTable();
    writer->CloseDocument();
  }
  SetDoc(nullptr);
  writer->SetDocument(previous);
  writer->GoToBookmark("书签：计算条件");
  writer->PasteIntoDocument();
  writer->GoToStoryEnd();
  return true;
}
