// CExpression.h - the expression evaluator of the review-form templates.
//
// A conditional or computed field of a form holds an expression over the form's keywords. The text
// is parsed once into a tree and evaluated to a double as often as wanted. Names are variables: the
// object's own table first, then the caller's resolver (m_pfnFindVar), which answers the keywords.
//
// Grammar, loosest binding first (every two-operand level is left-associative):
//   expression  term { ("+" | "-") term }
//   term        power { ("*" | "/") power }
//   power       logic { "^" logic }                    2^3^2 is (2^3)^2
//   logic       comparison { ("&&" | "||") comparison }
//   comparison  negation { (">=" | "<=" | "!=" | "==" | "<" | ">") negation }
//   negation    sign { "!" sign }                      a!b is NOT b; a leading "!" does not parse
//   sign        "-" sign | primary                     -2^2 is 4
//   primary     "(" expression ")" | "|" expression "|" | number | name | function "(" [args] ")"
// So comparisons bind more tightly than arithmetic: 1+3>2 is 1 + (3>2). Templates rely on it.
// Numbers are digits and points, no sign, exponent or leading point; a number followed by a letter,
// "_" or a non-ASCII byte is a name (1e5 is a name). Names run over letters, digits, ".", "_" and
// non-ASCII bytes, so Chinese keywords are names. Only the blank is skipped; a tab reads as "||".
//
// Evaluation error codes (m_nError, and the result of Evaluate): 0 none, 1 division by zero (the
// value is the left operand times -1000), 3 a variable not found (its name in m_strMissingName),
// 4 SQRT of a negative number or LOG of a number not above 0 (value 0), 10 a missing operand (an
// empty first function argument, value 0), -1 (Evaluate only) no parsed tree. The last error
// evaluated stays; evaluation never stops early.
//
// Parsing, evaluating and freeing a tree go down it by calls, so a text too deep for the stack
// does not parse: one nested more than kMaxNesting levels (parentheses, absolute values, signs,
// function calls), or one whose tree would be more than kMaxHeight nodes tall (a sum of n terms is
// n nodes tall). Its stop position is where the limit was met, and m_bTooDeep tells such a text from
// one that does not parse for its own sake.
#pragma once

#include "forms/CExprNode.h"
#include "forms/CExprVar.h"

#include "base/CObject.h"

#include <memory>
#include <string>
#include <vector>

class CArchive;

class CExpression : public CObject {
  DECLARE_SERIAL(CExpression)

public:
  // The caller's variable resolver: gets the name as written and an empty record to fill; true when
  // it knows the name.
  using FindVarFn = bool (*)(const std::string& name, CExprVar& var);

  static constexpr int kFunctionCount = 14;
  // Far beyond any form's expression, well within the stack of any thread.
  static constexpr int kMaxNesting = 200;
  static constexpr int kMaxHeight = 2000;

  CExpression();
  ~CExpression() override;
  CExpression(const CExpression&) = delete;
  CExpression& operator=(const CExpression&) = delete;

  // Prepares and parses the text. With `autoDefine` set the table of own variables is emptied first
  // and names nobody knows become variables of value 0. -1 when the whole text parsed into a tree;
  // otherwise the byte position in the prepared text where parsing stopped (0 for an empty text),
  // and there is no tree.
  int SetExpression(const std::string& text, int autoDefine);
  // Evaluates the tree into `value`; the result is the error code (-1 and 0 without a tree).
  int Evaluate(double& value);

  // Stores the prepared text; loading reads it back and parses it again.
  void Serialize(CArchive& ar) override;

  bool HasTree() const { return m_pRoot != nullptr; }

  FindVarFn m_pfnFindVar = nullptr;
  std::string m_strFuncNames[kFunctionCount];
  int m_nFuncCodes[kFunctionCount];
  std::string m_strExpr;
  int m_nPos = 0;
  std::unique_ptr<CExprNode> m_pRoot;
  int m_nError = 0;
  std::vector<CExprVar> m_arrVars;
  int m_bAutoDefine = 0;
  std::string m_strMissingName;
  bool m_bTooDeep = false; // the last text parsed met a limit

private:
  // Parses m_strExpr from position 0; -1 or the stop position.
  int Parse();
  char At(int pos) const;
  void SkipSpaces();

  std::unique_ptr<CExprNode> ParseExpression();
  std::unique_ptr<CExprNode> ParseTerm();
  std::unique_ptr<CExprNode> ParsePower();
  std::unique_ptr<CExprNode> ParseLogic();
  std::unique_ptr<CExprNode> ParseComparison();
  std::unique_ptr<CExprNode> ParseNegation();
  std::unique_ptr<CExprNode> ParseSign();
  std::unique_ptr<CExprNode> ParsePrimary();
  std::unique_ptr<CExprNode> ParseNumberOrName();
  std::unique_ptr<CExprNode> ParseFunction(int code);
  // Notes that a limit was met; null.
  std::unique_ptr<CExprNode> TooDeep();
  // A node of `type` over the operands; null when it would make the tree taller than kMaxHeight.
  std::unique_ptr<CExprNode> Join(unsigned char type, std::unique_ptr<CExprNode> left, std::unique_ptr<CExprNode> right);

  // The variable by name: the own table (without regard to case), then the resolver.
  bool FindVar(const std::string& name, CExprVar& var) const;
  double Eval(const CExprNode* node);
  double EvalFunction(const CExprNode* node);

  int m_nNesting = 0; // the nesting levels open while parsing
};
