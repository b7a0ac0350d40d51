// RuleUtilTest.cpp - filter lists, tolerance comparisons, the condition tree, TEXPR and the
// apartment layer's LISP functions.
#include "rules/framework/FilterList.h"
#include "rules/util/CCondNode.h"
#include "rules/util/DblCompare.h"
#include "rules/util/RuleUtilCommands.h"

#include "../app/AppTestUtil.h"
#include "base/AdsOut.h"
#include "cad/AcDbLayerTableRecord.h"
#include "draftkernel/AddCommand.h"
#include "draftkernel/StdLayers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

std::vector<std::string> Entries(const XStringList& list) { return {list.begin(), list.end()}; }

TEST(FilterList, SplitsAtBothCommasKeepingBlanksOfEntries) {
  const struct {
    const char* text;
    std::vector<std::string> entries;
  } cases[] = {
      {"卧室，客厅,厨房", {"卧室", "客厅", "厨房"}},
      {"卧室, 客厅", {"卧室", " 客厅"}},
      {"  卧室,", {"卧室"}},
      {",,卧室，，客厅,", {"卧室", "客厅"}},
      {" \t ", {}},
      {"a,，b", {"a", "b"}},
  };
  for (const auto& c : cases) {
    XStringList list;
    list.Append("stale");
    SplitFilterList(c.text, &list);
    EXPECT_EQ(Entries(list), c.entries) << c.text;
  }
  XStringList kept;
  kept.Append("卧室");
  SplitFilterList(nullptr, &kept);
  SplitFilterList("", &kept);
  EXPECT_EQ(Entries(kept), std::vector<std::string>{"卧室"});
}

TEST(FilterList, MatchIsASubstringTestAndAnEmptyListMatchesAll) {
  XStringList list;
  EXPECT_TRUE(MatchFilterList("任何", &list));
  EXPECT_TRUE(MatchFilterList("任何", nullptr));
  SplitFilterList("卧室,Bath", &list);
  EXPECT_TRUE(MatchFilterList("主卧室", &list));
  EXPECT_TRUE(MatchFilterList("卧室1", &list));
  EXPECT_TRUE(MatchFilterList("MyBath", &list));
  EXPECT_FALSE(MatchFilterList("mybath", &list)); // case counts
  EXPECT_FALSE(MatchFilterList("客厅", &list));
  EXPECT_FALSE(MatchFilterList(nullptr, &list));
}

TEST(DblCompare, StrictToleranceAndNaN) {
  const double tol = 0.01;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(DblEqual(1.0, 1.0 + 0.5 * tol, tol));
  EXPECT_FALSE(DblEqual(0.5, 0.5 + 0.25, 0.25)); // exactly the tolerance (binary-exact values)
  EXPECT_FALSE(DblEqual(nan, nan, tol));
  EXPECT_FALSE(DblEqual(1.0, nan, 1e300));
  EXPECT_FALSE(DblEqual(1.0, 1.0, 0.0));
  EXPECT_TRUE(DblGreater(1.0 + tol, 1.0, tol));
  EXPECT_TRUE(DblGreater(0.75, 0.5, 0.25)); // exactly the tolerance counts as greater
  EXPECT_FALSE(DblGreater(1.0 + 0.5 * tol, 1.0, tol));
  EXPECT_FALSE(DblGreater(1.0, 2.0, tol));
  EXPECT_FALSE(DblGreater(nan, 1.0, 0.0));
  EXPECT_TRUE(DblGreater(1.0 + 1e-12, 1.0, 0.0));
  EXPECT_FALSE(DblGreater(1.0, 1.0, 0.0));
}

CCondNode* Term(int op, const char* name, double c, int prec = 2) { return new CCondNode(CCondTerm(op, name, c, prec)); }

TEST(CCondNode, ThreeValuedAndOrTables) {
  const CCondValueList values = {{"met", 1.0}, {"D", 2.004}, {"E", 2.006}};
  // terms giving 1 (met), -1 (failed), 0 (undecided: no value of that name)
  const auto met = [] { return Term(CCondTerm::kEqual, "met", 1.0); };
  const auto failed = [] { return Term(CCondTerm::kGreater, "met", 1.0); };
  const auto undecided = [] { return Term(CCondTerm::kEqual, "Z", 1.0); };
  using Make = CCondNode* (*)();
  const Make makers[3] = {+met, +failed, +undecided};
  const int outcomes[3] = {1, -1, 0};
  // An undecided side decides nothing: met and undecided is undecided, failed or undecided too.
  const int andTable[3][3] = {{1, -1, 0}, {-1, -1, -1}, {0, -1, 0}};
  const int orTable[3][3] = {{1, 1, 1}, {1, -1, 0}, {1, 0, 0}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(std::unique_ptr<CCondNode>(makers[i]())->Evaluate(values), outcomes[i]);
    for (int j = 0; j < 3; ++j) {
      EXPECT_EQ(CCondNode(CCondNode::kAnd, makers[i](), makers[j]()).Evaluate(values), andTable[i][j]) << i << j;
      EXPECT_EQ(CCondNode(CCondNode::kOr, makers[i](), makers[j]()).Evaluate(values), orTable[i][j]) << i << j;
    }
  }
  EXPECT_EQ(CCondNode(7, met(), met()).Evaluate(values), 0);
  // D is 2.004: compared by full value, not as the 2.00 it reads at precision 2
  EXPECT_EQ(CCondTerm(CCondTerm::kEqual, "D", 2.0, 2).Evaluate(values), -1);
  EXPECT_EQ(CCondTerm(CCondTerm::kEqual, "D", 2.004, 2).Evaluate(values), 1);
  EXPECT_EQ(CCondTerm(CCondTerm::kEqual, "E", 2.0, 2).Evaluate(values), -1);
  const struct {
    int op;
    double c;
    int outcome;
  } ops[] = {{CCondTerm::kLess, 2.0, -1}, {CCondTerm::kLessEqual, 2.0, -1}, {CCondTerm::kGreater, 2.0, 1},
             {CCondTerm::kLessEqual, 2.004, 1}, {CCondTerm::kGreater, 1.99, 1},
             {CCondTerm::kGreaterEqual, 2.01, -1}, {5, 2.0, 0}, {-1, 2.0, 0}};
  for (const auto& o : ops)
    EXPECT_EQ(CCondTerm(o.op, "D", o.c, 2).Evaluate(values), o.outcome) << o.op;
  EXPECT_EQ(CCondTerm(CCondTerm::kEqual, "", 0.0, 2).Evaluate({{"", 0.0}}), 0);
}

TEST(RuleUtilCommands, TExprPrintsItsOutcome) {
  AdsOutCapture out;
  TExprCmd();
  EXPECT_EQ(out.Text(), "\nCheck Result: 未知") << "the undecided Z leaves the and undecided";
}

TEST(RuleUtilCommands, ApartmentLayerModeOnAFixtureDrawing) {
  int (*const fns[])() = {GApartmentLayerMode, SApartmentLayerMode};

  auto db = std::make_unique<AcDbDatabase>();
  CWorkingDatabaseScope scope(db.get());
  const std::string layer = LayerKey2Name("建筑-房间-套房", 1);
  {
    AdsOutCapture out;
    EXPECT_EQ(fns[0](), -1); // no apartment layer yet
    EXPECT_EQ(out.Text(), "\n图层 " + layer + " 不存在!");
  }
  ASSERT_FALSE(InitStdLayer("建筑-房间-套房", 1, db.get()).isNull());
  AdsOutCapture out;
  EXPECT_EQ(fns[0](), 1);
  EXPECT_EQ(fns[1](), 0);
  EXPECT_EQ(fns[0](), 0);
  EXPECT_EQ(fns[1](), 1);
  EXPECT_EQ(out.Text(), "\n图层 " + layer + ": 开\n图层 " + layer + ": 关\n图层 " + layer + ": 关\n图层 " + layer + ": 开");
  const AcDbObjectId id = GetLayerIdFromString(layer, db.get());
  AcDbLayerTableRecord* rec = nullptr;
  ASSERT_EQ(acdbOpenObject(rec, id, AcDb::kForRead), Acad::eOk);
  EXPECT_FALSE(rec->isOff());
  rec->close();
}

} // namespace
