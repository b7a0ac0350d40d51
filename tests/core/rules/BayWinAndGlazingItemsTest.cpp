// BayWinAndGlazingItemsTest.cpp - the bay-window presence item and the ground-floor glazing item:
// made by the rule set's factory from their keys, their attribute rows by state, precision and
// trade-off, the item row's status with the value table, and the report's table choice.
#include "rules/items/CGrdFloor1GlsWinRatioItem.h"
#include "rules/items/CIfHasBayWinItem.h"

#include "ItemTestUtil.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A row in short: "name|value|requirement|conclusion|status".
std::vector<std::string> RowTexts(const CRItemCheckList& rows) {
  std::vector<std::string> out;
  for (int i = 0; i < rows.Length(); ++i) {
    const CRItemCheck& r = rows[i];
    out.push_back(r.m_sTitle + "|" + r.m_sValue + "|" + r.m_sRequire + "|" + r.m_sResult + "|" +
                  std::to_string(static_cast<int>(r.m_status)));
  }
  return out;
}

void SetAttrib(CReportItem& item, const char* key, int state, double value, int precision) {
  CRItemAttrib* a = item.FindAttribByKey(key);
  ASSERT_NE(a, nullptr) << key;
  a->m_state = state;
  a->m_dValue = value;
  a->m_nPrec = precision;
}

TEST(ReportRuleFactory, BayWindowAndGlazingKeysMakeTheirItemsWithoutRegardToCase) {
  CReportRule rule;
  const struct {
    const char* key;
    bool bay, glazing;
  } cases[] = {
      {"IfHasBayWin", true, false},          {"IFHASBAYWIN", true, false},
      {"GrdFloor1GlsWinRatio", false, true}, {"grdfloor1glswinratio", false, true},
      {"IfHasBayWin2", false, false},
  };
  for (const auto& c : cases) {
    std::unique_ptr<CReportItem> item(rule.NewItem(c.key));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(dynamic_cast<CIfHasBayWinItem*>(item.get()) != nullptr, c.bay) << c.key;
    EXPECT_EQ(dynamic_cast<CGrdFloor1GlsWinRatioItem*>(item.get()) != nullptr, c.glazing) << c.key;
    EXPECT_EQ(item->GetEnKey(), c.key);
  }
}

// The south facade's attribute in each state, precision and trade-off setting; the other facades
// are declared but not computed and give no row.
TEST(CIfHasBayWinItem, RowsByStatePrecisionAndTradeOff) {
  const struct {
    int state;
    double value;
    int precision;
    int tradeOff;
    const char* row; // empty: no row
    int status;      // the item's
  } cases[] = {
      {CRItemAttrib::kComputed, 1.0, 0, 0, "凸窗\\南向|有凸窗|不得设置凸窗|不满足|-1", -1},
      {CRItemAttrib::kComputed, 1.0, 0, 1, "凸窗\\南向|有凸窗|不得设置凸窗|不满足|-3", -3},
      {CRItemAttrib::kComputed, 0.0, 0, 0, "凸窗\\南向|无凸窗|不得设置凸窗|满足|1", 1},
      // At precision 2 the value reads "1.00", which is not "1": no bay window is reported.
      {CRItemAttrib::kComputed, 1.0, 2, 0, "凸窗\\南向|无凸窗|不得设置凸窗|满足|1", 1},
      {CRItemAttrib::kGiven, 1.0, 0, 0, "凸窗\\南向|有凸窗|不得设置凸窗|未知结论|-2", -2},
      {CRItemAttrib::kNoValue, 1.0, 0, 0, "", 1},
      {CRItemAttrib::kUnknownKey, 1.0, 0, 0, "", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.state) + " " + std::to_string(c.precision) + " " + std::to_string(c.tradeOff));
    CReportRule rule;
    LoadItems("ITEM IfHasBayWin \"凸窗\" { DECLARE \"有凸窗-东向\" E; DECLARE \"有凸窗-南向\" S; DECLARE \"有凸窗-平均\" A;\n"
         "  VALIDATE { REQ = 2; DESC = \"不得设置凸窗\"; TradeOff = " +
         std::to_string(c.tradeOff) + "; VALUE = 1; } }\n");
    CReportItem& item = rule.m_items[0];
    ASSERT_NE(dynamic_cast<CIfHasBayWinItem*>(&item), nullptr);
    SetAttrib(item, "有凸窗-南向", c.state, c.value, c.precision);
    CRItemCheckList rows;
    EXPECT_EQ(item.Validate(rows, nullptr), c.status);
    std::vector<std::string> expected = {"凸窗||不得设置凸窗|" + std::string(c.status == 1 ? "满足" : c.status == -2 ? "未知结论" : "不满足") +
                                         "|" + std::to_string(c.status)};
    if (*c.row)
      expected.push_back(c.row);
    EXPECT_EQ(RowTexts(rows), expected);
  }
}

TEST(CIfHasBayWinItem, FacadesInTheirFixedOrderTheValueTableAndRequirementLevels) {
  CReportRule rule;
  LoadItems("ITEM Parent \"围护\" {\n"
       "  ITEM IfHasBayWin \"凸窗\" { DECLARE \"有凸窗-平均\" A; DECLARE \"有凸窗-北向\" N; DECLARE \"有凸窗-东向\" E;\n"
       "    VALIDATE { REQ = 1; DESC = \"不得设置凸窗\"; TradeOff = 0; VALUE = 0; } } }\n");
  CReportItem& item = rule.m_items[0].GetChildren()[0];
  SetAttrib(item, "有凸窗-平均", CRItemAttrib::kComputed, 0.0, 0);
  SetAttrib(item, "有凸窗-北向", CRItemAttrib::kComputed, 0.0, 0);
  SetAttrib(item, "有凸窗-东向", CRItemAttrib::kComputed, 0.0, 0);
  CRItemCheckList rows;
  // Every facade passes (worded "适宜" at level 1); the value table fails the item.
  EXPECT_EQ(item.Validate(rows, nullptr), Vesk::kCheckFailed);
  const std::vector<std::string> expected = {
      "围护\\凸窗||不得设置凸窗|不满足|-1",
      "凸窗\\东向|无凸窗|不得设置凸窗|适宜|1",
      "凸窗\\北向|无凸窗|不得设置凸窗|适宜|1",
      "凸窗\\平均|无凸窗|不得设置凸窗|适宜|1",
  };
  EXPECT_EQ(RowTexts(rows), expected);

  // Requirement level 0: no rows and status 0.
  CReportRule quiet;
  LoadItems("ITEM IfHasBayWin \"凸窗\" { DECLARE \"有凸窗-南向\" S; VALIDATE { REQ = 0; VALUE = 0; } }\n");
  SetAttrib(quiet.m_items[0], "有凸窗-南向", CRItemAttrib::kComputed, 1.0, 0);
  CRItemCheckList none;
  EXPECT_EQ(quiet.m_items[0].Validate(none, nullptr), Vesk::kCheckNotNeeded);
  EXPECT_EQ(none.Length(), 0);
}

TEST(CGrdFloor1GlsWinRatioItem, RowsOfTheUpperLimitAttributesInDeclarationOrder) {
  const struct {
    int state;
    double value;
    int tradeOff;
    const char* row;
    int status;
  } cases[] = {
      {CRItemAttrib::kComputed, 0.30, 0, "玻璃\\首层非中空窗面积比|0.30|≤0.30|满足|1", 1},     // equal at 2 decimals
      // above the limit by full value, though equal at 2 decimals: the figure shows the decimal that
      // tells it from the limit
      {CRItemAttrib::kComputed, 0.304, 0, "玻璃\\首层非中空窗面积比|0.304|≤0.30|不满足|-1", -1},
      {CRItemAttrib::kComputed, 0.31, 0, "玻璃\\首层非中空窗面积比|0.31|≤0.30|不满足|-1", -1},
      {CRItemAttrib::kComputed, 0.31, 1, "玻璃\\首层非中空窗面积比|0.31|≤0.30|不满足|-3", -3},
      {CRItemAttrib::kNoValue, 0.31, 0, "玻璃\\首层非中空窗面积比|无|≤0.30|无|0", 1},
      {CRItemAttrib::kGiven, 0.1, 0, "玻璃\\首层非中空窗面积比|0.10|≤0.30|未知结论|-2", -2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.state) + " " + std::to_string(c.value));
    CReportRule rule;
    LoadItems("ITEM GrdFloor1GlsWinRatio \"玻璃\" {\n"
         "  DECLARE \"首层非中空窗面积比\" G PREC 2; DECLARE \"首层窗面积\" W PREC 2; DECLARE \"非中空窗面积比-南向\" S PREC 1;\n"
         "  ATTRIB G { LIMIT = 0.3; } ATTRIB S { LIMIT = 0.25; }\n"
         "  VALIDATE { REQ = 2; DESC = \"非中空窗\"; TradeOff = " +
         std::to_string(c.tradeOff) + "; VALUE = 1; } }\n");
    CReportItem& item = rule.m_items[0];
    auto* glazing = dynamic_cast<CGrdFloor1GlsWinRatioItem*>(&item);
    ASSERT_NE(glazing, nullptr);
    EXPECT_EQ(glazing->GetPropModeFlag(), 1);
    SetAttrib(item, "首层非中空窗面积比", c.state, c.value, 2);
    SetAttrib(item, "首层窗面积", CRItemAttrib::kComputed, 12.0, 2); // no limit: no row
    SetAttrib(item, "非中空窗面积比-南向", CRItemAttrib::kComputed, 0.2, 1);
    CRItemCheckList rows;
    const int status = item.Validate(rows, nullptr);
    EXPECT_EQ(status, c.status);
    const std::vector<std::string> got = RowTexts(rows);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[1], c.row);
    // The limit is written with "≤" at the attribute's precision, whatever it is.
    EXPECT_EQ(got[2], "玻璃\\南向|0.2|≤0.3|满足|1"); // 0.25 at 1 decimal
  }
}

TEST(CGrdFloor1GlsWinRatioItem, TheReportTableFollowsTheSouthFacadeAttribute) {
  CReportRule rule;
  LoadItems("ITEM GrdFloor1GlsWinRatio \"玻璃\" { DECLARE \"首层非中空窗面积比\" G PREC 2; VALIDATE { REQ = 2; VALUE = 1; } }\n"
       "ITEM GrdFloor1GlsWinRatio \"玻璃2\" { DECLARE \"非中空窗面积比-北向\" N PREC 2; VALIDATE { REQ = 2; VALUE = 1; } }\n");
  for (int i = 0; i < 2; ++i) {
    auto* item = dynamic_cast<CGrdFloor1GlsWinRatioItem*>(&rule.m_items[i]);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetPropModeFlag(), 0);
  }
}

} // namespace
