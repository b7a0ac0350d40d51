// RuleValidationTest.cpp - validation blocks, their tables and the combination of check statuses.
#include "rules/language/CRExpress.h"
#include "rules/language/CRItemAttribValidate.h"
#include "rules/language/CRItemCheck.h"
#include "rules/language/CRValidation.h"
#include "rules/language/CRVarableList.h"
#include "rules/language/CombineCheckStatus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

CROperand RuleValidationText(const char* t) { return CROperand(t); }
CROperand RuleValidationCmp(const char* name, int type, double limit) {
  return CROperand(new CRExpress(type, RuleValidationText(name), CROperand(limit)));
}

// Three-valued folding: a definite failure is never hidden by a check without a conclusion, a
// failure the trade-off may offset (-3) stays a failure beside an unknown row, "no conclusion" (-2)
// only when nothing fails, "satisfied" only when every row meets; "not needed" (0, a quantity the
// standard does not limit there) changes nothing.
TEST(CombineCheckStatus, WholeTable) {
  const int values[] = {1, 0, -1, -2, -3, 7};
  // rows: a; columns: b, in the order of `values`
  const int expected[6][6] = {
      {1, 1, -1, -2, -3, 7},
      {1, 0, -1, -2, -3, 7},
      {-1, -1, -1, -1, -1, -1},
      {-2, -2, -1, -2, -3, -2},
      {-3, -3, -1, -3, -3, -3},
      {7, 7, 7, 7, 7, 7},
  };
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j)
      EXPECT_EQ(CombineCheckStatus(Vesk::CheckStatus(values[i]), Vesk::CheckStatus(values[j])), expected[i][j])
          << values[i] << " with " << values[j];
}

// Every set of rows (each of 满足, 不满足, 不满足-可权衡, 未知, no requirement present or not), folded in
// every order from "not needed", gives the three-valued conclusion worked out from the set alone.
TEST(CombineCheckStatus, EveryCombinationOfRowsInEveryOrder) {
  const Vesk::CheckStatus kinds[] = {Vesk::kCheckSatisfied, Vesk::kCheckFailed, Vesk::kCheckFailedTradeOff,
                                     Vesk::kCheckUnknown, Vesk::kCheckNotNeeded};
  for (int mask = 0; mask < 32; ++mask) {
    std::vector<Vesk::CheckStatus> rows;
    for (int k = 0; k < 5; ++k)
      if (mask & (1 << k))
        rows.push_back(kinds[k]);
    const auto has = [&](Vesk::CheckStatus s) { return std::find(rows.begin(), rows.end(), s) != rows.end(); };
    const Vesk::CheckStatus expected = has(Vesk::kCheckFailed)            ? Vesk::kCheckFailed
                                       : has(Vesk::kCheckFailedTradeOff) ? Vesk::kCheckFailedTradeOff
                                       : has(Vesk::kCheckUnknown)        ? Vesk::kCheckUnknown
                                       : has(Vesk::kCheckSatisfied)      ? Vesk::kCheckSatisfied
                                                                         : Vesk::kCheckNotNeeded;
    std::sort(rows.begin(), rows.end());
    do {
      Vesk::CheckStatus folded = Vesk::kCheckNotNeeded;
      for (Vesk::CheckStatus s : rows)
        folded = CombineCheckStatus(folded, s);
      EXPECT_EQ(folded, expected) << "rows " << mask;
    } while (std::next_permutation(rows.begin(), rows.end()));
  }
}

TEST(CRValidateTable, EvaluationWithoutRows) {
  CRVarableList vars;
  vars.Add("K", CROperand(0.6));
  vars.Add("Unset", CROperand());
  vars.Add("T", RuleValidationText("文字"));
  const struct {
    CROperand value;
    int status;
  } cases[] = {
      {CROperand(), 0},                                  // a block with only REQ
      {RuleValidationCmp("K", CRExpress::kLessEqual, 0.5), -1},
      {RuleValidationCmp("K", CRExpress::kLessEqual, 0.6), 1},
      {RuleValidationCmp("Unset", CRExpress::kLessEqual, 0.5), -2},    // a missing figure: no conclusion
      {RuleValidationCmp("NoSuch", CRExpress::kLessEqual, 0.5), -2},   // nor a name that is no variable
      {CROperand(1.5), 0},
      {RuleValidationText("T"), 0},
      {CROperand(0), -1},
      {CROperand(2), 1},
      {RuleValidationText("外墙[Q]"), -2},                           // the value cannot be evaluated
  };
  for (const auto& c : cases) {
    CRValidateTable table;
    table.SetValue(c.value);
    EXPECT_EQ(table.Evaluate(vars), c.status) << c.value.GetKind();
  }
}

// A limit the rule file gives as "不限制" (the standard's table sets no requirement there): the
// comparison needs no verdict, even without the figure, and the table reads "not needed" (0), never
// "未知结论"; beside another part of an "and" or "or" it drops out and the other part decides.
TEST(CRValidateTable, ALimitOfNoRequirementNeedsNoVerdict) {
  const auto cmp = [](const char* name, const char* limit) {
    return CROperand(new CRExpress(CRExpress::kLessEqual, RuleValidationText(name), RuleValidationText(limit)));
  };
  const auto join = [](int type, CROperand a, CROperand b) { return CROperand(new CRExpress(type, a, b)); };
  CRVarableList vars;
  vars.Add("K", CROperand(2.6));
  vars.Add("H", CROperand(0.3));
  vars.Add("Unset", CROperand());
  vars.Add("LK", CROperand(2.5));
  vars.Add("LH", CROperand(0.35));
  vars.Add("Free", RuleValidationText(CRExpress::kNoRequirement));
  const struct {
    CROperand value;
    int status;
  } cases[] = {
      {cmp("K", "Free"), 0},
      {cmp("Unset", "Free"), 0},                                          // no figure needed
      {join(CRExpress::kAnd, cmp("K", "LK"), cmp("H", "Free")), -1},      // K decides: fails
      {join(CRExpress::kAnd, cmp("H", "LH"), cmp("K", "Free")), 1},       // H decides: meets
      {join(CRExpress::kAnd, cmp("Unset", "LK"), cmp("H", "Free")), -2},  // the other part unknown
      {join(CRExpress::kOr, cmp("H", "Free"), cmp("K", "LK")), -1},
      {join(CRExpress::kAnd, cmp("H", "Free"), cmp("K", "Free")), 0},
  };
  for (const auto& c : cases) {
    CRValidateTable table;
    table.SetValue(c.value);
    EXPECT_EQ(table.Evaluate(vars), c.status);
    // In a table of rows the taken row needs no verdict either.
    CRValidateTable rows;
    rows.AddRow(new CRCaseStatement(new CROperand(1), new CROperand(c.value)));
    EXPECT_EQ(rows.Evaluate(vars), c.status);
  }
  CRValidateTable table;
  table.SetValue(cmp("K", "Free"));
  EXPECT_EQ(table.GetValidateDesc(vars), "K(不限制)");
}

TEST(CRValidateTable, EvaluationWithRowsTakesTheFirstTrueRow) {
  CRValidateTable table;
  table.AddRow(new CRCaseStatement(new CROperand(RuleValidationCmp("x", CRExpress::kLess, 2)), new CROperand(RuleValidationCmp("y", CRExpress::kLess, 1))));
  table.AddRow(new CRCaseStatement(new CROperand(RuleValidationCmp("x", CRExpress::kGreaterEqual, 2)), new CROperand(RuleValidationCmp("y", CRExpress::kLess, 3))));
  table.SetValue(CROperand(0)); // not consulted when there are rows
  const struct {
    CROperand x, y;
    int status;
    const char* desc;
  } cases[] = {
      {CROperand(2), CROperand(2), 1, "y＜3.000000"},
      {CROperand(1), CROperand(2), -1, "y＜1.000000"},
      {CROperand(1), CROperand(0.5), 1, "y＜1.000000"},
      // A condition that cannot be evaluated leaves open which row applies: no conclusion.
      {RuleValidationText("t"), CROperand(0), -2, ""},
      {CROperand(), CROperand(0), -2, ""},
      // The taken row's requirement has no figure to compare: no conclusion.
      {CROperand(5), RuleValidationText("t"), -2, "y＜3.000000"},
      {CROperand(5), CROperand(), -2, "y＜3.000000"},
  };
  for (const auto& c : cases) {
    CRVarableList vars;
    vars.Add("x", c.x);
    vars.Add("y", c.y);
    EXPECT_EQ(table.Evaluate(vars), c.status);
    EXPECT_EQ(table.GetValidateDesc(vars), c.desc);
  }
  // No row whose condition holds: not satisfied; a known false condition before an unknown one
  // still lets the unknown decide nothing.
  CRValidateTable none;
  none.AddRow(new CRCaseStatement(new CROperand(RuleValidationCmp("x", CRExpress::kGreater, 10)), new CROperand(1)));
  none.AddRow(new CRCaseStatement(new CROperand(RuleValidationCmp("z", CRExpress::kGreater, 10)), new CROperand(1)));
  none.AddRow(new CRCaseStatement(new CROperand(1), new CROperand(1)));
  CRVarableList small;
  small.Add("x", CROperand(1));
  EXPECT_EQ(none.Evaluate(small), -2); // z is missing: the always-true last row may not stand in
  small.Add("z", CROperand(1));
  EXPECT_EQ(none.Evaluate(small), 1);
  CRValidateTable noRow;
  noRow.AddRow(new CRCaseStatement(new CROperand(RuleValidationCmp("x", CRExpress::kGreater, 10)), new CROperand(1)));
  EXPECT_EQ(noRow.Evaluate(small), -1);
  // The copy is deep and filtering keeps the rows about one variable.
  CRValidateTable copy(table);
  table.ResetRows();
  EXPECT_EQ(copy.GetRows().Length(), 2);
  CRValidateTable byY, byZ;
  EXPECT_TRUE(copy.FilterValidation("y", byY));
  EXPECT_EQ(byY.GetRows().Length(), 2);
  EXPECT_FALSE(copy.FilterValidation("z", byZ));
  EXPECT_EQ(byZ.GetRows().Length(), 0);
  // An incomplete row copies as an empty one and is never taken.
  CRCaseStatement half(new CROperand(1), nullptr);
  CRCaseStatement copied(half);
  EXPECT_FALSE(copied.IsValid());
  EXPECT_EQ(copied.GetCondition(), nullptr);
}

TEST(CRValidation, InitFromReadsItsKeysAndRefusesWrongKinds) {
  CRValidation v;
  EXPECT_FALSE(v.InitFrom(nullptr));
  EXPECT_EQ(v.m_iReq, 0);
  EXPECT_EQ(v.m_tradeOff.GetKind(), CROperand::kInt);
  EXPECT_EQ(v.m_tradeOff.GetInt(), 1);

  CRVarableList vars;
  vars.Add("REQ", CROperand(2));
  vars.Add("TradeOff", CROperand(0));
  vars.Add("DESC", RuleValidationText("第一行\\n第二行\\"));
  vars.Add("REF", RuleValidationText("4.2.1"));
  vars.Add("VALUE", RuleValidationCmp("K", CRExpress::kLessEqual, 0.5));
  vars.Add("req", RuleValidationText("ignored"));
  v.m_table.AddRow(CRCaseStatement(new CROperand(1), new CROperand(1)));
  ASSERT_TRUE(v.InitFrom(&vars));
  EXPECT_EQ(v.m_iReq, 2);
  EXPECT_EQ(v.m_tradeOff.GetInt(), 0);
  EXPECT_EQ(v.m_sDesc, "第一行\n第二行\\");
  EXPECT_EQ(v.m_sRef, "4.2.1");
  EXPECT_EQ(v.m_table.GetRows().Length(), 0);
  EXPECT_EQ(v.m_table.GetValue().GetKind(), CROperand::kExpress);

  const struct {
    const char* key;
    CROperand value;
  } refused[] = {
      {"REQ", CROperand(1.0)},
      {"REQ", RuleValidationText("1")},
      {"DESC", CROperand(1)},
      {"REF", CROperand(1.5)},
  };
  for (const auto& r : refused) {
    CRVarableList bad;
    bad.Add(r.key, r.value);
    CRValidation w;
    EXPECT_FALSE(w.InitFrom(&bad)) << r.key;
  }
}

TEST(CRItemCheck, RowsAndRecordsCopyEveryField) {
  CRItemCheck row;
  EXPECT_EQ(row.m_status, 0);
  EXPECT_EQ(row.m_object.GetObject(), nullptr);
  EXPECT_EQ(row.m_pItem, nullptr);
  row.m_sTitle = "外墙\\K";
  row.m_status = Vesk::kCheckFailedTradeOff;
  row.m_object.SetObject(reinterpret_cast<SESpace*>(&row));
  const CRItemCheck copy(row);
  EXPECT_EQ(copy.m_sTitle, row.m_sTitle);
  EXPECT_EQ(copy.m_status, -3);
  EXPECT_EQ(copy.m_object.GetType(), CRItemEObject::kSpace);
  EXPECT_EQ(copy.m_object.GetObject(), &row);
  CRItemAttribValidate rec;
  rec.m_sResult = "满足";
  rec.m_status = Vesk::kCheckSatisfied;
  CRItemAttribValidate recCopy;
  recCopy = rec;
  EXPECT_EQ(recCopy.m_sResult, "满足");
  EXPECT_EQ(recCopy.m_status, 1);
}

} // namespace
