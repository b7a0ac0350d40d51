// CROperand.h - one value of the rule language: nothing, an int, a double, a text or an expression.
//
// A text names a variable, holds a formula ("A*2") or a template ("外墙[K]"); it is resolved when the
// operand is evaluated against a list of variables. Copies are deep: a text is duplicated and an
// expression rebuilt over copies of its operands. Evaluation never throws and never changes the
// operand; a failed evaluation leaves the caller's result as it was.
#pragma once

#include "rules/language/CRNumPrec.h"

#include <memory>
#include <string>
#include <string_view>

class CRExpress;
class CRVarableList;

class CROperand : public CRNumPrec {
public:
  enum Kind : int { kNone = 0, kInt = 1, kDouble = 2, kText = 3, kExpress = 4 };

  // No value, precision 6.
  CROperand();
  explicit CROperand(int value);
  explicit CROperand(double value);
  CROperand(double value, int precision);
  explicit CROperand(std::string_view text);
  explicit CROperand(const char* text) : CROperand(std::string_view(text ? text : "")) {}
  // Takes over the expression; null gives an operand without value.
  explicit CROperand(CRExpress* express);
  CROperand(const CROperand& other);
  CROperand(CROperand&& other) noexcept;
  CROperand& operator=(const CROperand& other);
  CROperand& operator=(CROperand&& other) noexcept;
  virtual ~CROperand();

  // Frees an owned text or expression; no value afterwards. The precision stays.
  void ReInit();

  int GetKind() const { return m_kind; }
  int GetInt() const { return m_iVal; }
  double GetDouble() const { return m_dVal; }
  const std::string& GetText() const { return m_sVal; }
  const CRExpress* GetExpress() const { return m_pExpr.get(); }

  // Evaluates the operand against the variables into `result` (below); false when it cannot be
  // evaluated, and then `result` keeps what it held.
  //   int, double: a copy. No value: no value. Expression: the expression's evaluation.
  //   Text: the value of the variable of that name (its precision, kind and value); else, for a
  //   formula (no "@", one of + - * /), its value as a double of precision 6; else a template:
  //   leading "@"s dropped, every "[name]" replaced by the value text of that variable; an unclosed
  //   "[" or an unknown name fails. A name of no variable and no operator evaluates to itself.
  bool EvaluateAs(const CRVarableList& vars, CROperand& result) const;
  // True and the number when the evaluation gives an int (converted) or a double.
  bool EvaluateAs(const CRVarableList& vars, double& value) const;
  // True and the number for an int (converted) or double operand; no variable is looked up.
  bool AsNumberic(double& value) const;
  // The number as text with the operand's precision (ftoa); false and an empty text for other kinds.
  bool GetNumbericStr(std::string& text) const;
  // The value text: an int in decimal, a double by ftoa with the operand's precision, a text the
  // value of the variable it names when that holds a double (with this operand's precision), an
  // expression its requirement text; empty otherwise.
  std::string GetValidateDesc(const CRVarableList& vars) const;
  // Keeps of a requirement only the comparisons that name `name`: a text answers whether it is the
  // name (and leaves `result`), an expression filters itself into `result`, other kinds answer false.
  bool FilterValidation(std::string_view name, CROperand& result) const;

private:
  bool EvaluateText(const CRVarableList& vars, CROperand& result) const;

  int m_kind = kNone;
  int m_iVal = 0;
  double m_dVal = 0.0;
  std::string m_sVal;
  std::unique_ptr<CRExpress> m_pExpr;
};
