// RuleParse.cpp - a recursive-descent parser of the rule-file grammar.
#include "rules/language/RuleParse.h"

#include "rules/framework/CReportRule.h"
#include "rules/language/CRExpress.h"
#include "rules/language/CRStatement.h"
#include "rules/language/CRuleScanner.h"
#include "rules/language/RuleFormula.h"
#include "rules/language/RuleLex.h"

#include "base/AdsOut.h"
#include "base/Text.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

struct Token {
  int code = RuleTok::END;
  RuleTokenValue value;
  std::string written; // the token's text as the file has it
  int line = 0;
};

// The names of a file, read ahead over the whole text by a quiet scanner of their own (an error
// stops it; the parse itself reports it).
struct SFileNames {
  // The names the file gives a value to ("NAME =") or declares (DECLARE "key" [AS] NAME): what a
  // bare name standing where a number is expected may refer to.
  std::set<std::string> defined;
  // The names of the limits the file declares (DECLARE "key" [AS] NAME with "限值" in the key): the
  // checks compare figures with their values, which are numbers.
  std::set<std::string> limits;
  // Of those, the limits of a quantity that cannot be negative (a K, R, ratio, coefficient or grade;
  // not a temperature).
  std::set<std::string> nonNegativeLimits;
  // The names the file gives a value to somewhere ("NAME ="), and the figures it declares of the
  // model (DECLARE "key" AS NAME), which have their values before any assignment is worked out.
  std::set<std::string> assigned;
  std::set<std::string> figures;
};


// The word that makes a declared key a limit ("限值-外墙K", "体形系数限值").
constexpr std::string_view kLimitWord = "限值";

SFileNames FileNames(const std::string& text) {
  SFileNames names;
  CRuleScanner scanner;
  scanner.SetText(text);
  scanner.SetQuiet(true);
  int back[3] = {RuleTok::END, RuleTok::END, RuleTok::END}; // the codes of the last three tokens
  std::string lastIdent, key;
  try {
    for (int code = scanner.Lex(); code != RuleTok::END; code = scanner.Lex()) {
      if (code == RuleTok::ASSIGN && back[0] == RuleTok::IDENT) {
        names.defined.insert(lastIdent);
        names.assigned.insert(lastIdent);
      }
      if (code == RuleTok::STRING && back[0] == RuleTok::DECLARE)
        key = scanner.Value().text;
      if (code == RuleTok::IDENT) {
        if ((back[0] == RuleTok::STRING && back[1] == RuleTok::DECLARE) ||
            (back[0] == RuleTok::AS && back[1] == RuleTok::STRING && back[2] == RuleTok::DECLARE)) {
          names.defined.insert(scanner.Value().text);
          if (back[0] == RuleTok::AS)
            names.figures.insert(scanner.Value().text);
          if (key.find(kLimitWord) != std::string::npos) {
            names.limits.insert(scanner.Value().text);
            if (CRItemAttrib::IsNonNegativeLimitKey(key))
              names.nonNegativeLimits.insert(scanner.Value().text);
          }
        }
        lastIdent = scanner.Value().text;
      }
      back[2] = back[1];
      back[1] = back[0];
      back[0] = code;
    }
  } catch (int) {
  }
  return names;
}

// Whether a quoted text may stand as the value of a limit: the word of a limit the standard does not
// set ("不限制") or a formula, which evaluates to a number ("LK0*0.9"). Any other text - a number in
// quotes ("0.35") or a word ("abc") - is no number, and a limit of it would be judged as 0.
bool QuotedValueOfALimit(const std::string& text) {
  return text == CRExpress::kNoRequirement || IsRuleFormula(text);
}

bool IsNonFiniteName(const std::string& name) {
  return EqualsNoCase(name, "nan") || EqualsNoCase(name, "inf") || EqualsNoCase(name, "infinity");
}

// A value the file writes where a number is expected and that is none: what was written, why, where.
struct SRefused {
  int line = 0;
  std::string written;
  std::string reason;
  // What the value is, said before the reason: no number, or a number this limit cannot take.
  std::string what = "不是数";
};

std::string FileAndLine(int line) {
  const std::string& file = RuleLexFileName();
  return "\n规则文件" + (file.empty() ? std::string() : " " + file + " ") + "第" + std::to_string(line) + "行：";
}

class CRuleParser {
public:
  CRuleParser(CReportRule& rule, SFileNames names)
      : m_rule(rule), m_defined(std::move(names.defined)), m_limits(std::move(names.limits)),
        m_nonNegativeLimits(std::move(names.nonNegativeLimits)), m_assigned(std::move(names.assigned)),
        m_figures(std::move(names.figures)) {}

  void File() {
    Expect(RuleTok::MAGIC);
    Expect(RuleTok::VERSION);
    ExpectInteger();
    if (m_last.value.intValue > CReportRule::g_iVersion)
      RuleParseError("文件的版本比本程序能读的（" + std::to_string(CReportRule::g_iVersion) + "）新");
    RefuseGluedWord();
    CRVarableList globals;
    while (Peek().code == RuleTok::IDENT)
      if (std::unique_ptr<CRVarable> v = Assignment(kInOrder))
        globals.Append(v.release());
    m_rule.m_assignments << globals;
    if (!m_rule.InitDataFromAssignments())
      RuleParseError("赋值错误");
    XList<CReportItem> items(1);
    do
      items.Append(Item().release());
    while (Peek().code == RuleTok::ITEM);
    Expect(RuleTok::END);
    m_rule.m_items << items;
  }

private:
  const Token& Peek(int ahead = 0) {
    while (static_cast<int>(m_buffer.size()) <= ahead) {
      Token t;
      t.code = RuleLex();
      t.value = RuleLexValue();
      t.written = RuleLexText();
      t.line = RuleLexLine();
      m_buffer.push_back(std::move(t));
    }
    return m_buffer[static_cast<size_t>(ahead)];
  }
  const Token& Next() {
    Peek();
    m_last = std::move(m_buffer.front());
    m_buffer.erase(m_buffer.begin());
    return m_last;
  }
  const Token& Expect(int code) {
    if (Peek().code != code)
      RuleParseError(Peek().code == RuleTok::END ? "语法错误（文件没有完就结束了）"
                                                  : "语法错误（“" + Peek().written + "”不该在这里）");
    return Next();
  }
  // An integer the file's structure needs (a version, a precision): one that is no 32-bit integer,
  // or has letters right after it, is an error of the file.
  const Token& ExpectInteger() {
    Expect(RuleTok::INTEGER);
    if (!m_last.value.refused.empty())
      RuleParseError("“" + m_last.written + "”不能作整数：" + m_last.value.refused);
    return m_last;
  }
  // Letters right after the integer just read make it no integer (a look at the next token: call it
  // once the integer's own checks are made, so that they name its line).
  void RefuseGluedWord() {
    if (Peek().code == RuleTok::IDENT && Peek().value.glued)
      RuleParseError("“" + m_last.written + Peek().value.text + "”不是整数");
  }

  // A value refused while an expression is read; said once the expression is whole.
  void Refuse(int line, const std::string& written, const std::string& reason, const std::string& what = "不是数") {
    m_refused.push_back(SRefused{line, written, reason, what});
  }
  // An assignment whose value is refused is dropped: the variable stays without it, and a check that
  // compares with it has no limit to judge by ("未知结论") rather than a number the file never gave.
  void SayDropped(const std::string& name) {
    for (const SRefused& r : m_refused) {
      adsout << FileAndLine(r.line) << name << " 的值“" << r.written << "”" << r.what << "（" << r.reason
             << "），未取；用到它的检查为“未知结论”。";
      m_rule.m_refusedValues.emplace(name, "规则文件第" + std::to_string(r.line) + "行 " + name + " 的值“" + r.written +
                                               "”" + r.what + "（" + r.reason + "），未取");
    }
    m_refused.clear();
  }
  // A comparison holding a refused value stays, and judges nothing: the value evaluates to no number.
  void SayUnjudged() {
    for (const SRefused& r : m_refused)
      adsout << FileAndLine(r.line) << "“" << r.written << "”不是数（" << r.reason << "），含它的比较不作判定（未知结论）。";
    m_refused.clear();
  }
  CROperand CheckedExpression() {
    m_refused.clear();
    CROperand value = Expression();
    SayUnjudged();
    return value;
  }

  struct Depth {
    explicit Depth(int& d) : depth(++d) {
      if (depth > kRuleParseMaxDepth)
        RuleParseError("嵌套层数超过" + std::to_string(kRuleParseMaxDepth) + "层");
    }
    ~Depth() { --depth; }
    int& depth;
  };
  Depth Deeper() { return Depth(m_depth); }

  // How an assignment's value is worked out: kInOrder, with the file's other assignments in the order
  // they are written (global assignments, an item's statements, the cases of its value tables), so
  // that a name it reads must have its value by then; kAfterwards, once every value is known (the
  // validation's and the attribute blocks' entries).
  enum Order { kInOrder, kAfterwards };

  // IDENT = (STRING | expression) ; - null when the value is refused (said on the command line).
  std::unique_ptr<CRVarable> Assignment(Order order) {
    const int line = Peek().line;
    const std::string name = Expect(RuleTok::IDENT).value.text;
    Expect(RuleTok::ASSIGN);
    std::unique_ptr<CRVarable> var;
    m_refused.clear();
    m_read.clear();
    if (Peek().code == RuleTok::STRING) {
      const Token& quoted = Next();
      if (m_limits.count(name) && !QuotedValueOfALimit(quoted.value.text))
        Refuse(quoted.line, quoted.written, "加了引号的是文本；限值写作数，不加引号，如 0.35");
      var = std::make_unique<CRVarable>(name, CROperand(std::string_view(quoted.value.text)));
    } else if (Peek().code == RuleTok::IDENT && Peek(1).code == RuleTok::SEMI) {
      // A bare name as the whole value: a variable of the file ("LKE = K30;"), else no number.
      var = std::make_unique<CRVarable>(name, Primary(true));
    } else {
      var = std::make_unique<CRVarable>(name, Expression());
    }
    Expect(RuleTok::SEMI);
    if (order == kInOrder)
      RefuseValueWithoutValue(line, name);
    if (m_nonNegativeLimits.count(name) && !(!m_negativeLimits.empty() && m_negativeLimits.back()) &&
        IsNegativeNumber(*var))
      Refuse(line, NumberText(*var), "该限值的量不能为负", "不能作限值");
    if (!m_refused.empty()) {
      SayDropped(name);
      return nullptr;
    }
    if (order == kInOrder)
      m_assignedSoFar.insert(name);
    return var;
  }

  // A value that reads a variable the file gives a value to only here or further on (the variable
  // itself: "LE = LE;"; one of a cycle: "LE = LWE; LWE = LE;"; one assigned later on the same line:
  // "LE = LWE; LWE = 0.35;") has no number when it is worked out: refused, not judged as 0.
  void RefuseValueWithoutValue(int line, const std::string& name) {
    for (const std::string& read : m_read) {
      if (!m_assigned.count(read) || m_figures.count(read) || m_assignedSoFar.count(read))
        continue;
      Refuse(line, read, read == name ? "由它自身求出，而它此前没有值" : "“" + read + "”在此之后才赋值，此时还没有值",
             "没有值");
    }
  }
  static bool IsNegativeNumber(const CROperand& v) {
    double x = 0.0;
    return (v.GetKind() == CROperand::kInt || v.GetKind() == CROperand::kDouble) && v.AsNumberic(x) && x < 0.0;
  }
  // The number as the file would write it ("-0.35").
  static std::string NumberText(const CROperand& v) {
    double x = 0.0;
    v.AsNumberic(x);
    std::string t = std::to_string(x);
    while (t.size() > 1 && t.back() == '0')
      t.pop_back();
    if (!t.empty() && t.back() == '.')
      t.pop_back();
    return t;
  }

  std::unique_ptr<CReportItem> Item() {
    const auto depth = Deeper();
    Expect(RuleTok::ITEM);
    const std::string key = Expect(RuleTok::IDENT).value.text;
    const std::string name = Expect(RuleTok::STRING).value.text;
    Expect(RuleTok::LBRACE);
    // Whether this item's limits may be written below zero, asked of an item of its class.
    const std::unique_ptr<CReportItem> kind(m_rule.NewItem(key.c_str()));
    m_negativeLimits.push_back(kind && kind->AcceptsNegativeLimits());
    CRStatementList statements;
    while (Peek().code != RuleTok::RBRACE)
      if (std::unique_ptr<CRStatement> s = Statement())
        statements.Append(s.release());
    Next();
    m_negativeLimits.pop_back();
    std::unique_ptr<CReportItem> item(m_rule.NewItem(key.c_str()));
    if (!item)
      RuleParseError("未知的检查项“" + key + "”");
    item->SetChsName(name);
    item->GetStatements() << statements;
    item->InitRepItemFromStatement();
    return item;
  }

  // Null for an assignment whose value was refused.
  std::unique_ptr<CRStatement> Statement() {
    switch (Peek().code) {
    case RuleTok::IDENT: {
      std::unique_ptr<CRVarable> v = Assignment(kInOrder);
      return v ? std::make_unique<CRStatement>(v.release()) : nullptr;
    }
    case RuleTok::ITEM:
      return std::make_unique<CRStatement>(Item().release());
    case RuleTok::ATTRIB: {
      Next();
      auto block = std::make_unique<CRAttribStatement>();
      block->m_sName = Expect(RuleTok::IDENT).value.text;
      Expect(RuleTok::LBRACE);
      while (Peek().code == RuleTok::IDENT)
        if (std::unique_ptr<CRVarable> v = Assignment(kAfterwards))
          block->Append(v.release());
      Expect(RuleTok::RBRACE);
      return std::make_unique<CRStatement>(block.release());
    }
    case RuleTok::DECLARE:
      return std::make_unique<CRStatement>(Declaration().release());
    case RuleTok::VALIDATE:
      return Validation();
    case RuleTok::VALUE_TAB:
      return std::make_unique<CRStatement>(Cases().release());
    default:
      Expect(RuleTok::ITEM); // says what stands there instead
      return nullptr;
    }
  }

  std::unique_ptr<CRItemAttrib> Declaration() {
    Expect(RuleTok::DECLARE);
    auto attrib = std::make_unique<CRItemAttrib>();
    attrib->m_sKey = Expect(RuleTok::STRING).value.text;
    if (Peek().code == RuleTok::AS) {
      Next();
      attrib->m_sBrief = Expect(RuleTok::IDENT).value.text;
      Expect(RuleTok::PREC);
      attrib->m_nPrec = ExpectInteger().value.intValue;
      RefuseGluedWord();
      attrib->m_state = CRItemAttrib::kDeclared;
    } else {
      attrib->m_sBrief = Expect(RuleTok::IDENT).value.text;
      if (Peek().code == RuleTok::PREC) {
        Next();
        attrib->m_nPrec = ExpectInteger().value.intValue;
        RefuseGluedWord();
      }
      attrib->m_state = CRItemAttrib::kToAssign;
    }
    Expect(RuleTok::SEMI);
    return attrib;
  }

  std::unique_ptr<CRStatement> Validation() {
    Expect(RuleTok::VALIDATE);
    Expect(RuleTok::LBRACE);
    CRVarableList vars;
    while (Peek().code == RuleTok::IDENT)
      if (std::unique_ptr<CRVarable> v = Assignment(kAfterwards))
        vars.Append(v.release());
    CRValidateTable rows;
    if (Peek().code == RuleTok::VALUE_TAB) {
      Next();
      Expect(RuleTok::LBRACE);
      do {
        Expect(RuleTok::CASE);
        Expect(RuleTok::LPAREN);
        auto cond = std::make_unique<CROperand>(CheckedExpression());
        Expect(RuleTok::RPAREN);
        auto value = std::make_unique<CROperand>(CheckedExpression());
        Expect(RuleTok::SEMI);
        rows.AddRow(new CRCaseStatement(cond.release(), value.release()));
      } while (Peek().code == RuleTok::CASE);
      Expect(RuleTok::RBRACE);
    }
    Expect(RuleTok::RBRACE);
    auto validation = std::make_unique<CRValidation>();
    if (!validation->InitFrom(&vars))
      return std::make_unique<CRStatement>(static_cast<CRValidation*>(nullptr));
    for (int i = 0; i < rows.GetRows().Length(); ++i)
      validation->m_table.AddRow(rows.GetRows()[i]);
    return std::make_unique<CRStatement>(validation.release());
  }

  std::unique_ptr<CRCaseStatement1List> Cases() {
    Expect(RuleTok::VALUE_TAB);
    Expect(RuleTok::LBRACE);
    auto cases = std::make_unique<CRCaseStatement1List>();
    // The cases are alternatives: one case's assignments give no value to another's. After the
    // table, a name any case assigns may have its value.
    const std::set<std::string> before = m_assignedSoFar;
    std::set<std::string> after = before;
    do {
      m_assignedSoFar = before;
      Expect(RuleTok::CASE);
      Expect(RuleTok::LPAREN);
      auto c = std::make_unique<CRCaseStatement1>();
      c->m_pCond = std::make_unique<CROperand>(CheckedExpression());
      Expect(RuleTok::RPAREN);
      while (Peek().code == RuleTok::IDENT)
        if (std::unique_ptr<CRVarable> v = Assignment(kInOrder))
          c->m_vars.Append(v.release());
      cases->Append(c.release());
      after.insert(m_assignedSoFar.begin(), m_assignedSoFar.end());
    } while (Peek().code == RuleTok::CASE);
    Expect(RuleTok::RBRACE);
    m_assignedSoFar = std::move(after);
    return cases;
  }

  CROperand Expression() {
    const auto depth = Deeper();
    CROperand left = AndExpression();
    while (Peek().code == RuleTok::OR) {
      Next();
      left = CROperand(new CRExpress(CRExpress::kOr, left, AndExpression()));
    }
    return left;
  }

  CROperand AndExpression() {
    CROperand left = Comparison();
    while (Peek().code == RuleTok::AND) {
      Next();
      left = CROperand(new CRExpress(CRExpress::kAnd, left, Comparison()));
    }
    return left;
  }

  // Comparisons group from the left; "a op1 x op2 b" with an identifier x in the middle is the range
  // test (a op1 x) and (x op2 b), whose right side takes the rest of the chain. A name on either side
  // may be a figure the check lacks ("20 < ZONE" as well as "ZONE > 20"): it is not refused, and
  // evaluates to no number when no variable has that name, so the comparison judges nothing.
  CROperand Comparison() {
    CROperand left = Primary();
    while (Peek().code == RuleTok::RELOP) {
      const int op1 = Next().value.intValue;
      if (Peek().code == RuleTok::IDENT && Peek(1).code == RuleTok::RELOP) {
        const CROperand x(std::string_view(Next().value.text));
        const int op2 = Next().value.intValue;
        const auto depth = Deeper();
        const CROperand right = Comparison();
        return CROperand(new CRExpress(CRExpress::kAnd, CROperand(new CRExpress(op1, left, x)),
                                       CROperand(new CRExpress(op2, x, right))));
      }
      left = CROperand(new CRExpress(op1, left, Primary()));
    }
    return left;
  }

  // `numberExpected`: a name standing here must be a variable of the file. A value refused here
  // stands as a text that never evaluates to a number ("@" keeps it from being read as a formula or
  // a variable), so nothing is judged by it.
  CROperand Primary(bool numberExpected = false) {
    if (Peek().code != RuleTok::LPAREN && Peek().code != RuleTok::REAL && Peek().code != RuleTok::INTEGER &&
        Peek().code != RuleTok::IDENT)
      Expect(RuleTok::IDENT); // says what stands there instead
    const Token t = Next();
    switch (t.code) {
    case RuleTok::LPAREN: {
      CROperand inner = Expression();
      Expect(RuleTok::RPAREN);
      return inner;
    }
    case RuleTok::REAL:
    case RuleTok::INTEGER: {
      if (Peek().code == RuleTok::IDENT && Peek().value.glued) {
        const std::string written = t.written + Next().written;
        Refuse(t.line, written, "数字后紧跟着字母；规则文件的数写作 12、-0.6、1.5e3");
        return CROperand(std::string_view("@" + written));
      }
      if (!t.value.refused.empty()) {
        Refuse(t.line, t.written, t.value.refused);
        return CROperand(std::string_view("@" + t.written));
      }
      return t.code == RuleTok::REAL ? CROperand(t.value.realValue) : CROperand(t.value.intValue);
    }
    default: { // IDENT
      const std::string& name = t.value.text;
      m_read.push_back(name);
      if (numberExpected && !m_defined.count(name)) {
        Refuse(t.line, name, IsNonFiniteName(name) ? "不是有限的数" : "规则文件中没有这个名字的变量");
        return CROperand(std::string_view("@" + name));
      }
      return CROperand(std::string_view(name));
    }
    }
  }

  CReportRule& m_rule;
  std::set<std::string> m_defined;
  std::set<std::string> m_limits;
  std::set<std::string> m_nonNegativeLimits;
  std::set<std::string> m_assigned;
  std::set<std::string> m_figures;
  // The names given a value so far, in the order the file's assignments are worked out.
  std::set<std::string> m_assignedSoFar;
  // The names the value of the assignment being read reads.
  std::vector<std::string> m_read;
  // For each item being read, innermost last: whether its limits may be written below zero.
  std::vector<bool> m_negativeLimits;
  std::vector<SRefused> m_refused;
  std::vector<Token> m_buffer;
  Token m_last;
  int m_depth = 0;
};

} // namespace

int RuleParse() {
  if (!CReportRule::g_pCurRule)
    RuleParseError("没有当前的规则集");
  CRuleParser parser(*CReportRule::g_pCurRule, FileNames(RuleLexInputText()));
  parser.File();
  return 0;
}
