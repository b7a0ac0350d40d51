// RuleParse.cpp - a recursive-descent parser of the rule-file grammar.
#include "rules/language/RuleParse.h"

#include "rules/framework/CReportRule.h"
#include "rules/language/CRExpress.h"
#include "rules/language/CRStatement.h"
#include "rules/language/RuleLex.h"

#include <memory>
#include <string>

namespace {

struct Token {
  int code = RuleTok::END;
  RuleTokenValue value;
};

class CRuleParser {
public:
  explicit CRuleParser(CReportRule& rule) : m_rule(rule) {}

  void File() {
    Expect(RuleTok::MAGIC);
    Expect(RuleTok::VERSION);
    Expect(RuleTok::INTEGER);
    if (m_last.value.intValue > CReportRule::g_iVersion)
      RuleParseError("File Version too newer");
    CRVarableList globals;
    while (Peek().code == RuleTok::IDENT)
      globals.Append(Assignment().release());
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
      RuleParseError("parse error");
    return Next();
  }

  struct Depth {
    explicit Depth(int& d) : depth(++d) {
      if (depth > kRuleParseMaxDepth)
        RuleParseError("parser stack overflow");
    }
    ~Depth() { --depth; }
    int& depth;
  };
  Depth Deeper() { return Depth(m_depth); }

  // IDENT = (STRING | expression) ;
  std::unique_ptr<CRVarable> Assignment() {
    const std::string name = Expect(RuleTok::IDENT).value.text;
    Expect(RuleTok::ASSIGN);
    std::unique_ptr<CRVarable> var;
    if (Peek().code == RuleTok::STRING)
      var = std::make_unique<CRVarable>(name, CROperand(std::string_view(Next().value.text)));
    else
      var = std::make_unique<CRVarable>(name, Expression());
    Expect(RuleTok::SEMI);
    return var;
  }

  std::unique_ptr<CReportItem> Item() {
    const auto depth = Deeper();
    Expect(RuleTok::ITEM);
    const std::string key = Expect(RuleTok::IDENT).value.text;
    const std::string name = Expect(RuleTok::STRING).value.text;
    Expect(RuleTok::LBRACE);
    CRStatementList statements;
    while (Peek().code != RuleTok::RBRACE)
      statements.Append(Statement().release());
    Next();
    std::unique_ptr<CReportItem> item(m_rule.NewItem(key.c_str()));
    if (!item)
      RuleParseError("Unknown Item");
    item->SetChsName(name);
    item->GetStatements() << statements;
    item->InitRepItemFromStatement();
    return item;
  }

  std::unique_ptr<CRStatement> Statement() {
    switch (Peek().code) {
    case RuleTok::IDENT:
      return std::make_unique<CRStatement>(Assignment().release());
    case RuleTok::ITEM:
      return std::make_unique<CRStatement>(Item().release());
    case RuleTok::ATTRIB: {
      Next();
      auto block = std::make_unique<CRAttribStatement>();
      block->m_sName = Expect(RuleTok::IDENT).value.text;
      Expect(RuleTok::LBRACE);
      while (Peek().code == RuleTok::IDENT)
        block->Append(Assignment().release());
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
      RuleParseError("parse error");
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
      attrib->m_nPrec = Expect(RuleTok::INTEGER).value.intValue;
      attrib->m_state = CRItemAttrib::kDeclared;
    } else {
      attrib->m_sBrief = Expect(RuleTok::IDENT).value.text;
      if (Peek().code == RuleTok::PREC) {
        Next();
        attrib->m_nPrec = Expect(RuleTok::INTEGER).value.intValue;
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
      vars.Append(Assignment().release());
    CRValidateTable rows;
    if (Peek().code == RuleTok::VALUE_TAB) {
      Next();
      Expect(RuleTok::LBRACE);
      do {
        Expect(RuleTok::CASE);
        Expect(RuleTok::LPAREN);
        auto cond = std::make_unique<CROperand>(Expression());
        Expect(RuleTok::RPAREN);
        auto value = std::make_unique<CROperand>(Expression());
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
    do {
      Expect(RuleTok::CASE);
      Expect(RuleTok::LPAREN);
      auto c = std::make_unique<CRCaseStatement1>();
      c->m_pCond = std::make_unique<CROperand>(Expression());
      Expect(RuleTok::RPAREN);
      while (Peek().code == RuleTok::IDENT)
        c->m_vars.Append(Assignment().release());
      cases->Append(c.release());
    } while (Peek().code == RuleTok::CASE);
    Expect(RuleTok::RBRACE);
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
  // test (a op1 x) and (x op2 b), whose right side takes the rest of the chain.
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

  CROperand Primary() {
    const Token& t = Next();
    switch (t.code) {
    case RuleTok::LPAREN: {
      CROperand inner = Expression();
      Expect(RuleTok::RPAREN);
      return inner;
    }
    case RuleTok::REAL:
      return CROperand(t.value.realValue);
    case RuleTok::INTEGER:
      return CROperand(t.value.intValue);
    case RuleTok::IDENT:
      return CROperand(std::string_view(t.value.text));
    default:
      RuleParseError("parse error");
    }
  }

  CReportRule& m_rule;
  std::vector<Token> m_buffer;
  Token m_last;
  int m_depth = 0;
};

} // namespace

int RuleParse() {
  if (!CReportRule::g_pCurRule)
    RuleParseError("parse error");
  CRuleParser parser(*CReportRule::g_pCurRule);
  parser.File();
  return 0;
}
