// RuleOperandTest.cpp - evaluation, value texts, requirement texts and filtering of rule operands.
#include "rules/language/CRExpress.h"
#include "rules/language/CRVarableList.h"
#include "rules/language/RuleFormula.h"

#include "support/DecimalCommaLocale.h"
#include "base/AdsOut.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

CROperand Text(const char* t) { return CROperand(t); }
CROperand Expr(int type, const CROperand& l, const CROperand& r) { return CROperand(new CRExpress(type, l, r)); }
CROperand Cmp(const char* name, int type, double limit) { return Expr(type, Text(name), CROperand(limit)); }

// "kind:value" of an operand, for the tables.
std::string Show(const CROperand& o) {
  switch (o.GetKind()) {
  case CROperand::kInt:
    return "int:" + std::to_string(o.GetInt());
  case CROperand::kDouble:
    return "double:" + ftoa(o.GetDouble(), 6);
  case CROperand::kText:
    return "text:" + o.GetText();
  case CROperand::kExpress:
    return "expr";
  default:
    return "none";
  }
}

// Evaluates into a result that starts as the marker text "unset", so that a result left alone shows.
std::string Eval(const CROperand& o, const CRVarableList& vars) {
  CROperand result(std::string_view("unset"));
  const bool ok = o.EvaluateAs(vars, result);
  return (ok ? "" : "fail ") + Show(result);
}

class RuleOperandTest : public ::testing::Test {
protected:
  void SetUp() override {
    vars.Add("K", CROperand(0.504, 2));
    vars.Add("A", CROperand(1.5));
    vars.Add("N", CROperand(3));
    vars.Add("Unset", CROperand());
    vars.Add("Name", Text("外墙"));
    vars.Add("Q2", CROperand(0.456, 2));
  }
  CRVarableList vars;
};

TEST_F(RuleOperandTest, EvaluationTable) {
  const struct {
    CROperand operand;
    const char* expected;
  } cases[] = {
      // 0.504 at precision 2 against 0.5: compared by full value (GB/T 8170-2008 4.3.1), never as
      // the 0.50 both read at two decimals
      {Cmp("K", CRExpress::kLessEqual, 0.5), "int:0"},
      {Cmp("K", CRExpress::kLess, 0.5), "int:0"},
      {Cmp("K", CRExpress::kEqual, 0.5), "int:0"},
      {Cmp("K", CRExpress::kNotEqual, 0.5), "int:1"},
      {Cmp("K", CRExpress::kLessEqual, 0.504), "int:1"},
      {Cmp("K", CRExpress::kGreater, 0.5), "int:1"},
      {Cmp("K", CRExpress::kGreater, 0.49), "int:1"},
      {Cmp("K", CRExpress::kGreaterEqual, 0.51), "int:0"},
      {Expr(CRExpress::kEqual, Text("N"), CROperand(3.0)), "int:1"},   // int 3 and double 3.0
      {Expr(CRExpress::kLess, Text("N"), CROperand(4)), "int:1"},     // two ints, exactly
      // A missing figure (no value, a name that is no variable, a text) makes a comparison unknown:
      // it fails and leaves the result alone, never passing or failing the requirement.
      {Cmp("Unset", CRExpress::kGreater, 1.0), "fail text:unset"},
      {Cmp("nothing", CRExpress::kGreater, 1.0), "fail text:unset"},
      {Cmp("Name", CRExpress::kLess, 1.0), "fail text:unset"},
      {Expr(CRExpress::kEqual, CROperand(), CROperand()), "fail text:unset"},
      {Expr(CRExpress::kAnd, Cmp("A", CRExpress::kGreater, 1.0), CROperand(2.5)), "text:unset"},
      {Expr(CRExpress::kAnd, Cmp("A", CRExpress::kGreater, 1.0), Cmp("K", CRExpress::kLess, 0.5)), "int:0"},
      {Expr(CRExpress::kOr, Cmp("A", CRExpress::kGreater, 1.0), Cmp("K", CRExpress::kLess, 0.5)), "int:1"},
      {Expr(CRExpress::kAnd, Cmp("Unset", CRExpress::kGreater, 1.0), CROperand()), "fail text:unset"},
      // Three-valued "and"/"or": a known side decides only when it settles the whole.
      {Expr(CRExpress::kAnd, Cmp("K", CRExpress::kGreater, 1.0), Cmp("Unset", CRExpress::kGreater, 1.0)), "int:0"},
      {Expr(CRExpress::kAnd, Cmp("nothing", CRExpress::kGreater, 1.0), Cmp("K", CRExpress::kGreater, 1.0)), "int:0"},
      {Expr(CRExpress::kAnd, Cmp("K", CRExpress::kLess, 1.0), Cmp("Unset", CRExpress::kGreater, 1.0)), "fail text:unset"},
      {Expr(CRExpress::kOr, Cmp("K", CRExpress::kLess, 1.0), Cmp("nothing", CRExpress::kGreater, 1.0)), "int:1"},
      {Expr(CRExpress::kOr, Cmp("Unset", CRExpress::kGreater, 1.0), Cmp("K", CRExpress::kLess, 1.0)), "int:1"},
      {Expr(CRExpress::kOr, Cmp("K", CRExpress::kGreater, 1.0), Cmp("Unset", CRExpress::kGreater, 1.0)), "fail text:unset"},
      {Expr(CRExpress::kAnd, Cmp("Unset", CRExpress::kLess, 0.0), Cmp("Unset", CRExpress::kGreater, 0.0)), "fail text:unset"},
      {Expr(CRExpress::kAnd, CROperand(1.5), Cmp("Unset", CRExpress::kGreater, 0.0)), "fail text:unset"},
      {CROperand(new CRExpress()), "fail text:unset"},
      {Text("A*2"), "double:3.000000"},
      {Text("@A*2"), "text:A*2"},
      {Text("N/2-A"), "double:0.000000"},
      {Text("外墙[Q2]"), "text:外墙0.46"},
      {Text("@[Name][Q2]m"), "text:0.46m"},  // a text variable has no value text
      {Text("外墙[Q]"), "fail text:unset"},
      {Text("外墙[Q2"), "fail text:unset"},
      {Text("Name"), "text:外墙"},
      {Text("Wall"), "text:Wall"},
      {Text("A/0"), "text:A/0"},          // not finite: the formula step fails, the template stays
      {Text("B*2"), "text:B*2"},          // an unknown name: the template
      {Text("A*(2"), "text:A*(2"},        // bad syntax: the template
      {CROperand(), "none"},
      {CROperand(2), "int:2"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Eval(c.operand, vars), c.expected) << Show(c.operand) << " " << c.operand.GetText();
}

TEST_F(RuleOperandTest, FormulaVariablesAndNumbersReadTheSameInEveryLocale) {
  double value = 0.0;
  ASSERT_TRUE(EvaluateRuleFormula("A*2+N", vars, value));
  EXPECT_DOUBLE_EQ(value, 6.0);
  ASSERT_TRUE(EvaluateRuleFormula("0.25*4-1", vars, value));
  EXPECT_DOUBLE_EQ(value, 0.0);
  // A variable name the parser refuses fails the step quietly.
  CRVarableList odd;
  odd.Add("外墙K", CROperand(1.0));
  EXPECT_FALSE(EvaluateRuleFormula("2*3", odd, value));
  EXPECT_EQ(Eval(Text("2*3"), odd), "text:2*3");
  EXPECT_FALSE(IsRuleFormula("@A*2"));
  EXPECT_FALSE(IsRuleFormula("A"));
  EXPECT_TRUE(IsRuleFormula("A-B"));
}

class RuleFormulaCommaLocaleTest : public DecimalCommaLocaleTest {};

TEST_F(RuleFormulaCommaLocaleTest, DecimalPointUnderADecimalCommaLocale) {
  CRVarableList vars;
  vars.Add("A", CROperand(1.5));
  double value = 0.0;
  ASSERT_TRUE(EvaluateRuleFormula("A+0.25", vars, value));
  EXPECT_DOUBLE_EQ(value, 1.75);
  EXPECT_EQ(ftoa(1.75, 2), "1.75");
}

TEST_F(RuleOperandTest, ValueTexts) {
  EXPECT_EQ(CROperand(7).GetValidateDesc(vars), "7");
  EXPECT_EQ(CROperand(0.125, 2).GetValidateDesc(vars), "0.13");
  EXPECT_EQ(Text("Q2").GetValidateDesc(vars), "0.456000"); // the operand's own precision, 6
  EXPECT_EQ(Text("N").GetValidateDesc(vars), "");         // an int variable has no value text here
  EXPECT_EQ(Text("Name").GetValidateDesc(vars), "");
  EXPECT_EQ(CROperand().GetValidateDesc(vars), "");
  std::string s = "x";
  EXPECT_FALSE(Text("A").GetNumbericStr(s));
  EXPECT_EQ(s, "");
  EXPECT_TRUE(CROperand(2.5, 1).GetNumbericStr(s));
  EXPECT_EQ(s, "2.5");
}

TEST_F(RuleOperandTest, RequirementTexts) {
  CRVarableList v;
  v.Add("Kw", CROperand(0.5, 2));
  const struct {
    CROperand operand;
    const char* text;
  } cases[] = {
      {Cmp("Kw", CRExpress::kLessEqual, 0.5), "Kw≤0.50"},
      {Cmp("Kw", CRExpress::kLessEqual, 10), "Kw(不限制)"},
      {Cmp("Kw", CRExpress::kLess, 10.004), "Kw(不限制)"}, // equal to 10 at the variable's precision
      {Cmp("Kw", CRExpress::kLessEqual, 0), "Kw(不允许)"},
      {Cmp("Kw", CRExpress::kGreaterEqual, 10), "Kw≥10.00"},
      {Cmp("Rw", CRExpress::kGreaterEqual, 0), "Rw(不限制)"},
      {Cmp("Rw", CRExpress::kGreater, 10), "Rw(不允许)"},
      {Cmp("Rw", CRExpress::kGreater, 1.234), "Rw＞1.23"}, // no such variable: precision 2
      {Cmp("SkyRatio", CRExpress::kLessEqual, 0), "SkyRatio(不允许)"},
      {Cmp("D", CRExpress::kNotEqual, 2.5), "D≠2.50"},
      {Expr(CRExpress::kAnd, Cmp("Kw", CRExpress::kLessEqual, 0.5), Cmp("D", CRExpress::kGreaterEqual, 2.5)), "Kw≤0.50且D≥2.50"},
      {Expr(CRExpress::kOr, Cmp("Kw", CRExpress::kLessEqual, 0.5), CROperand()), "Kw≤0.50"},
      {Expr(CRExpress::kLessEqual, CROperand(1.0), Text("Kw")), ""}, // the name must be on the left
      {Expr(CRExpress::kLessEqual, Text("Kw"), Text("nothing")), ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.operand.GetValidateDesc(v), c.text);
  EXPECT_STREQ(CRExpress::GetTypeDesc(0), "");
  EXPECT_STREQ(CRExpress::GetTypeDesc(9), "");
  EXPECT_STREQ(CRExpress::GetTypeDesc(2), "或");
}

TEST_F(RuleOperandTest, FilteringKeepsTheComparisonsOfOneVariable) {
  CRVarableList v;
  v.Add("D", CROperand(3.0, 1));
  const CROperand req = Expr(CRExpress::kAnd, Cmp("K", CRExpress::kLessEqual, 0.5), Cmp("D", CRExpress::kGreaterEqual, 2.5));
  CROperand byD;
  ASSERT_TRUE(req.FilterValidation("D", byD));
  ASSERT_EQ(byD.GetKind(), CROperand::kExpress);
  EXPECT_EQ(byD.GetExpress()->GetType(), CRExpress::kGreaterEqual);
  EXPECT_EQ(byD.GetValidateDesc(v), "D≥2.5");
  CROperand byZ(5);
  EXPECT_FALSE(req.FilterValidation("Z", byZ));
  EXPECT_EQ(Show(byZ), "int:5");
  const CROperand both = Expr(CRExpress::kOr, Cmp("D", CRExpress::kLess, 9), req);
  CROperand kept;
  ASSERT_TRUE(both.FilterValidation("D", kept));
  EXPECT_EQ(kept.GetValidateDesc(v), "D＜9.0或D≥2.5");
  EXPECT_FALSE(CROperand(1.0).FilterValidation("D", kept));
}

TEST_F(RuleOperandTest, CopiesAreDeepAndVariablesPrintThemselves) {
  CROperand a = Cmp("K", CRExpress::kLessEqual, 0.5);
  CROperand b(a);
  a = CROperand(1);
  ASSERT_EQ(b.GetKind(), CROperand::kExpress);
  EXPECT_EQ(b.GetExpress()->GetLeft().GetText(), "K");
  b = b.GetExpress()->GetRight();                                  // an operand of its own expression
  EXPECT_EQ(Show(b), "double:0.500000");
  CRVarableList copy(vars);
  vars.FindVar("A")->SetName("Z");
  EXPECT_NE(copy.FindVar("A"), nullptr);
  EXPECT_EQ(copy.FindVar("a"), nullptr);
  CRVarable* q = copy.FindVar("Q2");
  q->SetDesc("窗墙比");
  EXPECT_EQ(copy.FindVarByDesc("窗墙比"), q);
  AdsOutCapture out;
  q->PrintOut();
  copy.FindVar("Unset")->PrintOut();
  copy.FindVar("Name")->PrintOut();
  copy.FindVar("N")->PrintOut();
  EXPECT_EQ(out.Text(), "窗墙比  Q2：0.456.\n  Unset：未知.\n  Name：外墙.\n  N：3.\n");
}

} // namespace
