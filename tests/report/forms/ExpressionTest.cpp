// ExpressionTest.cpp - the form expression evaluator: its grammar and precedence, the functions, the
// errors and stop positions, the variables of its own table and of the resolver, storing in an
// archive, and generated expressions cross-checked against an independent parser library.
#include "forms/CExpression.h"

#include "base/CArchive.h"
#include "base/CMemFile.h"

#include <gtest/gtest.h>
#include <muParser.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace {

// The resolver of the tests: "x" is 7 (real), "面积" is the text "12.5", "n" the integer 3; every
// question is counted.
int g_asked = 0;
bool FindTestVar(const std::string& name, CExprVar& var) {
  ++g_asked;
  var.m_strName = name;
  if (name == "x") {
    var.m_nKind = CExprVar::kReal;
    var.m_dReal = 7.0;
    return true;
  }
  if (name == "面积") {
    var.m_nKind = CExprVar::kText;
    var.m_strText = "12.5";
    return true;
  }
  if (name == "n") {
    var.m_nKind = CExprVar::kInteger;
    var.m_nInteger = 3;
    return true;
  }
  return false;
}

struct Case {
  const char* text;
  int autoDefine;
  int parse;      // -1 parsed, else the stop position
  double value;   // when parsed
  int error;      // Evaluate's result
};

} // namespace

TEST(ExpressionTest, cases_of_the_grammar_functions_and_errors) {
  const double pi = std::numbers::pi;
  const Case cases[] = {
      {"2+3*4", 0, -1, 14, 0},
      {"2^3^2", 0, -1, 64, 0},        // (2^3)^2
      {"-2^2", 0, -1, 4, 0},          // the sign binds tightest
      {"1+3>2", 0, -1, 2, 0},         // 1 + (3>2)
      {"(1+3)>2", 0, -1, 1, 0},
      {"5/0", 0, -1, -5000, 1},
      {"SQRT(-4)", 0, -1, 0, 4},
      {"LOG(0)", 0, -1, 0, 4},
      {"SQRT(16)+LOG(1)", 0, -1, 4, 0},
      {"MIN(3,1,2)", 0, -1, 1, 0},
      {"MAX(3,1,2)", 0, -1, 3, 0},
      {"MAX(7)", 0, -1, 7, 0},
      {"SIN()", 0, -1, 0, 10},
      {"floor(2.7)", 0, -1, 2, 0},
      {"FLOOR(2.7)", 0, -1, 2, 0},
      {"CEIL(-1.5)", 0, -1, -1, 0},
      {"FLOOR(3e10)", 1, -1, 0, 0},   // 3e10 is a name: auto-defined 0
      {"pi", 0, -1, pi, 0},
      {"1!0", 0, -1, 1, 0},
      {"1!5", 0, -1, 0, 0},
      {"!1", 0, 0, 0, -1},
      {".5", 0, 0, 0, -1},
      {"1 = 1", 0, 2, 0, -1},
      {"1e5", 1, -1, 0, 0},
      {"1e5", 0, 3, 0, -1},           // unknown without auto-define: stops after the name
      {"3 >= 2 && 1 < 0", 0, -1, 0, 0},
      {"3 >= 2 && 1 > 0", 0, -1, 1, 0},
      {"0 || 2", 0, -1, 1, 0},
      {"2 != 2", 0, -1, 0, 0},
      {"2 == 2", 0, -1, 1, 0},
      {"|1-4|*2", 0, -1, 6, 0},
      {"--2", 0, -1, 2, 0},
      {"1.2.3+1", 0, 0, 0, -1},       // digits and points that are no one number: no expression
      {"1.5+1", 0, -1, 2.5, 0},
      {"( 1 + 2 ) * 3", 0, -1, 9, 0},
      {"(1+2", 0, 4, 0, -1},
      {"|1", 0, 2, 0, -1},
      {"SIN 1", 0, 4, 0, -1},
      {"1+", 0, 2, 0, -1},
      {"", 0, 0, 0, -1},
      {"1\n", 0, 1, 0, -1},           // a line break is no blank
      {"1\t0", 0, -1, 1, 0},          // a tab reads as "||"
      {"x*2", 0, -1, 14, 0},
      {"面积*2", 0, -1, 25, 0},
      {"n+X", 0, -1, 10, 0},          // the resolver gets the name as written: "X" is unknown...
      {"MAX(1,5/0,2)", 0, -1, 2, 1},
      {"TG(0)+CTG(pi/2)", 0, -1, std::cos(pi / 2) / std::sin(pi / 2), 0},
      {"ASIN(1)+ACOS(1)+ATG(1)", 0, -1, pi / 2 + pi / 4, 0},
      {"EXP(1)", 0, -1, std::numbers::e, 0},
      {"2x", 1, -1, 0, 0},
  };
  for (const Case& c : cases) {
    CExpression e;
    e.m_pfnFindVar = FindTestVar;
    const std::string text = c.text;
    if (text == "n+X") {
      // ... so it takes auto-define to read it (as 0).
      EXPECT_EQ(e.SetExpression(text, 0), 3) << text; // stopped after the name
      EXPECT_EQ(e.m_strMissingName, "X");
      EXPECT_EQ(e.SetExpression(text, 1), -1) << text;
      double v = -1;
      EXPECT_EQ(e.Evaluate(v), 0);
      EXPECT_DOUBLE_EQ(v, 3.0);
      continue;
    }
    EXPECT_EQ(e.SetExpression(text, c.autoDefine), c.parse) << text;
    EXPECT_EQ(e.HasTree(), c.parse == -1) << text;
    double v = -1;
    EXPECT_EQ(e.Evaluate(v), c.error) << text;
    if (c.parse == -1)
      EXPECT_NEAR(v, c.value, 1e-12 * std::max(1.0, std::fabs(c.value))) << text;
    else
      EXPECT_EQ(v, 0.0) << text;
  }
}

TEST(ExpressionTest, floor_and_ceil_saturate_to_32_bit_integers) {
  CExpression e;
  const std::pair<const char*, double> cases[] = {
      {"FLOOR(30000000000)", INT_MAX}, {"CEIL(30000000000)", INT_MAX}, {"FLOOR(-30000000000)", INT_MIN},
      {"CEIL(-30000000000.5)", INT_MIN}, {"FLOOR(2147483647.5)", INT_MAX}, {"CEIL(-2147483648.5)", INT_MIN},
      {"FLOOR(LOG(0)/0)", 0}, // error 1 and 4: -1000 * 0 = 0
  };
  for (auto [text, want] : cases) {
    ASSERT_EQ(e.SetExpression(text, 0), -1) << text;
    double v = 0;
    e.Evaluate(v);
    EXPECT_EQ(v, want) << text;
  }
}

namespace {

std::string Repeat(const std::string& piece, int n) {
  std::string out;
  for (int i = 0; i < n; ++i)
    out += piece;
  return out;
}

} // namespace

// Parsing, evaluating and freeing a tree go down it by calls: a text deeper than the limits does not
// parse (no tree, Evaluate -1) rather than overflow the stack; texts at the limits still evaluate.
TEST(ExpressionTest, texts_deeper_than_the_limits_do_not_parse_and_those_at_the_limits_evaluate) {
  const int nest = CExpression::kMaxNesting;
  const int tall = CExpression::kMaxHeight;
  const struct {
    std::string text;
    bool parses;
    double value; // when it parses: counted apart, from the repetitions
  } cases[] = {
      {Repeat("(", 10000) + "1" + Repeat(")", 10000), false, 0},
      {"1" + Repeat("+1", 99999), false, 0},
      {Repeat("-", 100000) + "1", false, 0},
      {Repeat("|", 10000) + "1" + Repeat("|", 10000), false, 0},
      {Repeat("SIN(", 10000) + "0" + Repeat(")", 10000), false, 0},
      {"MAX(1" + Repeat(",1", 99999) + ")", false, 0},
      {"2" + Repeat("^1", 99999), false, 0},
      {"1" + Repeat("!1", 99999), false, 0},
      {"1" + Repeat("*1", 99999), false, 0},
      {Repeat("(", nest) + "1" + Repeat(")", nest), true, 1},
      {Repeat("-", nest) + "1", true, 1}, // an even count of signs
      {Repeat("-(", nest / 2) + "1" + Repeat(")", nest / 2), true, 1},
      {"1" + Repeat("+1", tall - 1), true, tall},
      {"MAX(0" + Repeat(",1", tall - 2) + ")", true, 1},
  };
  for (const auto& c : cases) {
    const std::string head = c.text.substr(0, 24);
    CExpression e;
    const int stop = e.SetExpression(c.text, 0);
    EXPECT_EQ(e.HasTree(), c.parses) << head;
    double v = -1;
    if (c.parses) {
      EXPECT_EQ(stop, -1) << head;
      EXPECT_EQ(e.Evaluate(v), 0) << head;
      EXPECT_EQ(v, c.value) << head;
    } else {
      EXPECT_GE(stop, 0) << head;
      EXPECT_EQ(e.Evaluate(v), -1) << head;
    }
  }
  // The stop of the nested parentheses is the parenthesis one beyond the limit.
  CExpression e;
  EXPECT_EQ(e.SetExpression(Repeat("(", nest + 1) + "1" + Repeat(")", nest + 1), 0), nest);
}

TEST(ExpressionTest, or_does_not_evaluate_its_right_side_and_the_resolver_is_asked_at_parse_and_evaluation) {
  CExpression e;
  e.m_pfnFindVar = FindTestVar;
  g_asked = 0;
  ASSERT_EQ(e.SetExpression("1 || x", 0), -1);
  EXPECT_EQ(g_asked, 1); // looked up while parsing
  double v = 0;
  EXPECT_EQ(e.Evaluate(v), 0);
  EXPECT_EQ(v, 1.0);
  EXPECT_EQ(g_asked, 1); // not evaluated

  g_asked = 0;
  ASSERT_EQ(e.SetExpression("x+0", 0), -1);
  EXPECT_EQ(e.Evaluate(v), 0);
  EXPECT_EQ(v, 7.0);
  EXPECT_EQ(g_asked, 2); // once parsing, once evaluating

  // AND stops at a false left side too; "!" evaluates only its right operand.
  g_asked = 0;
  ASSERT_EQ(e.SetExpression("0 && x", 0), -1);
  EXPECT_EQ(e.Evaluate(v), 0);
  EXPECT_EQ(v, 0.0);
  EXPECT_EQ(g_asked, 1);
}

TEST(ExpressionTest, a_variable_the_resolver_loses_gives_error_3_and_auto_define_keeps_its_own_table) {
  // The resolver knows "x" while parsing, then no more.
  static bool s_know = true;
  CExpression e;
  e.m_pfnFindVar = [](const std::string& name, CExprVar& var) {
    if (!s_know || name != "x") return false;
    var.m_dReal = 1.0;
    return true;
  };
  ASSERT_EQ(e.SetExpression("x+2", 0), -1);
  s_know = false;
  double v = -1;
  EXPECT_EQ(e.Evaluate(v), 3);
  EXPECT_EQ(v, 2.0);
  EXPECT_EQ(e.m_strMissingName, "x");
  s_know = true;

  // Auto-defined names live in the object's table, found again without regard to case; a new text
  // with auto-define empties the table.
  e.m_pfnFindVar = nullptr;
  ASSERT_EQ(e.SetExpression("ab+AB+1", 1), -1);
  EXPECT_EQ(e.m_arrVars.size(), 1u);
  EXPECT_EQ(e.Evaluate(v), 0);
  EXPECT_EQ(v, 1.0);
  ASSERT_EQ(e.SetExpression("cd", 1), -1);
  ASSERT_EQ(e.m_arrVars.size(), 1u);
  EXPECT_EQ(e.m_arrVars[0].m_strName, "cd");
}

// A text variable reads whole: one that is no finite number has no value (error 3 naming it), never
// its leading digits or 0.
TEST(ExpressionTest, a_text_variable_that_is_no_number_has_no_value) {
  static std::string s_text;
  const struct {
    const char* text;
    int error;
    double value;
  } cases[] = {{"2.5", 0, 3.5}, {" 4 ", 0, 5},   {"abc", 3, 0},  {"1,5", 3, 0}, {"", 3, 0},
               {"nan", 3, 0},   {"1e400", 3, 0}, {"30度", 3, 0}, {"－", 3, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    s_text = c.text;
    CExpression e;
    e.m_pfnFindVar = [](const std::string& name, CExprVar& var) {
      if (name != "t") return false;
      var.m_nKind = CExprVar::kText;
      var.m_strText = s_text;
      return true;
    };
    ASSERT_EQ(e.SetExpression("t+1", 0), -1);
    double v = -1;
    EXPECT_EQ(e.Evaluate(v), c.error);
    if (c.error == 0)
      EXPECT_DOUBLE_EQ(v, c.value);
    else
      EXPECT_EQ(e.m_strMissingName, "t");
  }
}

TEST(ExpressionTest, serialize_round_trip_parses_the_stored_text_again) {
  CMemFile file;
  {
    CExpression e;
    ASSERT_EQ(e.SetExpression("MAX(2,3)*|0-1|+(4>=3) && 1", 0), -1);
    CArchive ar(&file, CArchive::store);
    e.Serialize(ar);
    ar.Close();
  }
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  CExpression back;
  back.Serialize(ar);
  EXPECT_TRUE(back.HasTree());
  double v = 0;
  EXPECT_EQ(back.Evaluate(v), 0);
  EXPECT_EQ(v, 4.0); // 3*1 + ((4>=3) && 1)
  EXPECT_EQ(back.GetRuntimeClass()->m_lpszClassName, std::string("CExpression"));
  EXPECT_EQ(back.GetRuntimeClass()->m_wSchema, 0u);
}

namespace {

// A random fully parenthesised expression in both notations: ours and the library's (LOG is its
// "ln"). Arguments of SQRT and LOG are kept positive, divisors away from zero.
struct Gen {
  std::mt19937 rng{20240305};
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
  std::string Number() {
    const double v = std::uniform_real_distribution<double>(0.1, 9.9)(rng);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    return buf;
  }
  void Make(int depth, std::string& ours, std::string& theirs) {
    if (depth == 0 || Pick(4) == 0) {
      ours = theirs = Number();
      return;
    }
    std::string a, b, c, d;
    Make(depth - 1, a, b);
    Make(depth - 1, c, d);
    switch (Pick(10)) {
    case 0: ours = "(" + a + "+" + c + ")"; theirs = "(" + b + "+" + d + ")"; break;
    case 1: ours = "(" + a + "-" + c + ")"; theirs = "(" + b + "-" + d + ")"; break;
    case 2: ours = "(" + a + "*" + c + ")"; theirs = "(" + b + "*" + d + ")"; break;
    case 3: ours = "(" + a + "/(" + c + "*" + c + "+1))"; theirs = "(" + b + "/(" + d + "*" + d + "+1))"; break;
    case 4: ours = "SIN(" + a + ")"; theirs = "sin(" + b + ")"; break;
    case 5: ours = "COS(" + a + ")"; theirs = "cos(" + b + ")"; break;
    case 6: ours = "EXP(SIN(" + a + "))"; theirs = "exp(sin(" + b + "))"; break;
    case 7: ours = "SQRT(" + a + "*" + a + "+1)"; theirs = "sqrt(" + b + "*" + b + "+1)"; break;
    case 8: ours = "LOG(" + a + "*" + a + "+1)"; theirs = "ln(" + b + "*" + b + "+1)"; break;
    default:
      if (Pick(2)) {
        ours = "MIN(" + a + "," + c + ")";
        theirs = "min(" + b + "," + d + ")";
      } else {
        ours = "MAX(" + a + "," + c + ")";
        theirs = "max(" + b + "," + d + ")";
      }
      break;
    }
  }
};

} // namespace

TEST(ExpressionTest, generated_expressions_agree_with_an_independent_parser) {
  Gen gen;
  mu::Parser parser;
  for (int i = 0; i < 500; ++i) {
    std::string ours, theirs;
    gen.Make(5, ours, theirs);
    CExpression e;
    ASSERT_EQ(e.SetExpression(ours, 0), -1) << ours;
    double v = 0;
    ASSERT_EQ(e.Evaluate(v), 0) << ours;
    parser.SetExpr(theirs);
    const double want = parser.Eval();
    EXPECT_NEAR(v, want, 1e-12 * std::max(1.0, std::fabs(want))) << ours;
  }
}
