// SkyAndWallItemsTest.cpp - the skylight items (the "无" row without skylights, the value texts of
// the item row) and the exterior-wall overall and sub-orientation items (display names of wall
// attributes, rows per named attribute, the per-orientation variable listing).
#include "ItemTestUtil.h"

#include "rules/items/CRSkyItems.h"
#include "rules/items/CRWallOverallItem.h"

namespace {

// ---- Skylights ----

TEST(CRSkyItems, NoSkylightRequirementZeroAndValueTexts) {
  // Each case is one rule text holding a single top-level item, the skylight flag the building
  // answers with, and the status and rows Validate must then give.
  const struct Case {
    const char* what;
    std::string rule;
    // 0 plays a building without skylights, 1 one with them. The flag is kept apart from the
    // figures, which the rule text assigns itself.
    int skylight; // GetAttribFlag("天窗K")
    // Status that Validate returns for the top-level item: 1 satisfied, -1 failed, 0 nothing
    // judged.
    int status;
    // Expected rows in order, a parent before its child, whose title carries the parent's name
    // before a backslash. Empty means that not even a "无" row may appear.
    std::vector<Row> rows;
  } cases[] = {
      {"no skylight", "ITEM P \"屋面\" { ITEM SkyRatio \"天窗\" { VALIDATE { REQ = 2; DESC = \"≤20%\"; VALUE = 0; } } }", 0, 0,
       {{"屋面", "", "", "无", 0}, {"屋面\\天窗", "无", "≤20%", "无", 0}}},
      // A description that asks for the computed requirement ("@") shows without its marker when the
      // building has no skylight to compute it for.
      {"no skylight, computed description", "ITEM SkyWinType \"天窗类型\" { DECLARE \"天窗K\" K PREC 2; DECLARE \"限值-天窗K\" LK PREC 2;"
                                            " LK = 2.5; VALIDATE { REQ = 2; DESC = \"@查表\"; VALUE = K <= LK; } }", 0, 0,
       {{"天窗类型", "无", "查表", "无", 0}}},
      {"requirement 0: nothing, skylights or not", "ITEM SkyRatio \"天窗\" { VALIDATE { REQ = 0; VALUE = 0; } }", 0, 0, {}},
      {"ratio by its description",
       "ITEM SkyRatio \"天窗\" { DECLARE \"天窗屋顶比\" R PREC 3; R = 0.1234; VALIDATE { REQ = 2; DESC = \"≤20%\"; VALUE = R <= 0.2; } }",
       1, 1, {{"天窗", "0.123", "≤20%", "满足", 1}}},
      {"atrium ratio", "ITEM SkyAtriumRatio \"中庭\" { DECLARE \"天窗中庭比\" R PREC 2; R = 0.5; VALIDATE { REQ = 1; TradeOff = 0; VALUE = R <= 0.4; } }",
       1, -1, {{"中庭", "0.50", "", "不满足", -1}}},
      {"the other ratio's description is not taken",
       "ITEM SkyAtriumRatio \"中庭\" { DECLARE \"天窗屋顶比\" R PREC 2; R = 0.5; VALIDATE { REQ = 2; VALUE = R <= 0.6; } }", 1, 1,
       {{"中庭", "", "", "满足", 1}}},
      {"K and SC",
       "ITEM SkyWinType \"天窗类型\" { DECLARE \"天窗K\" K PREC 1; DECLARE \"天窗SC\" SC PREC 2; K = 2.5; SC = 0.35;"
       " VALIDATE { REQ = 2; VALUE = K <= 3; } }",
       1, 1, {{"天窗类型", "K=2.5; SC=0.35", "", "满足", 1}}},
      {"K and SHGC", "ITEM SkyWinType \"天窗类型\" { DECLARE \"天窗SHGC\" G PREC 2; DECLARE \"天窗K\" K PREC 2; K = 2.5; G = 0.3;"
                     " VALIDATE { REQ = 2; VALUE = K <= 3; } }",
       1, 1, {{"天窗类型", "K=2.50; G=0.30", "", "满足", 1}}},
      // A figure beside the limit its value table compares it with reads apart from it when it fails
      // by less than its last decimal (0.2004 against 0.2 at three decimals, K 2.504 against 2.50).
      {"a failing ratio by its description",
       "ITEM SkyRatio \"天窗\" { DECLARE \"天窗屋顶比\" R PREC 3; R = 0.2004; VALIDATE { REQ = 2; TradeOff = 0; DESC = \"≤20%\"; VALUE = R <= 0.2; } }",
       1, -1, {{"天窗", "0.2004", "≤20%", "不满足", -1}}},
      {"failing figures beside their limits",
       "ITEM SkyWinType \"天窗类型\" { DECLARE \"天窗K\" K PREC 2; DECLARE \"天窗SHGC\" G PREC 2; DECLARE \"限值-天窗K\" LK PREC 2;"
       " DECLARE \"限值-天窗SHGC\" LH PREC 2; K = 2.504; G = 0.404; LK = 2.5; LH = 0.4;"
       " VALIDATE { REQ = 2; TradeOff = 0; DESC = \"@查表\"; VALUE = (K <= LK) && (G <= LH); } }",
       1, -1, {{"天窗类型", "K=2.504; G=0.404", "K≤2.50且G≤0.40 [查表]", "不满足", -1}}},
      // A limit the table does not set ("不限制") is printed in the standard's words and judges nothing.
      {"a part the table does not limit",
       "ITEM SkyWinType \"天窗类型\" { DECLARE \"天窗K\" K PREC 2; DECLARE \"天窗SHGC\" G PREC 2; DECLARE \"限值-天窗K\" LK PREC 2;"
       " DECLARE \"限值-天窗SHGC\" LH PREC 2; K = 2.4; G = 0.9; LK = 2.5; LH = \"不限制\";"
       " VALIDATE { REQ = 2; TradeOff = 0; DESC = \"@查表\"; VALUE = (K <= LK) && (G <= LH); } }",
       1, 1, {{"天窗类型", "K=2.40; G=0.90", "K≤2.50且G(不限制) [查表]", "满足", 1}}},
      {"a status of 0 keeps the base's texts", "ITEM SkyWinType \"天窗类型\" { DECLARE \"天窗K\" K PREC 1; K = 2.5; VALIDATE { REQ = 2; VALUE = 1.5; } }",
       1, 0, {{"天窗类型", "", "", "无", 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // LoadItems takes no rule argument, and its items turn up in the rule constructed just before
    // it, so this declaration has to come first. A new rule per case also keeps index 0 on the
    // case's own item.
    CReportRule rule;
    LoadItems(c.rule + "\n");
    CReportItem& item = rule.m_items[0];
    // Runs assignments such as R = 0.1234, so the figures exist before Validate compares and
    // prints them. The loop below reaches direct children only, which is as deep as the cases
    // nest.
    item.EvaluateSelfAttribFromRules();
    for (int i = 0; i < item.GetChildren().Length(); ++i)
      item.GetChildren()[i].EvaluateSelfAttribFromRules();
    TableBuilding b;
    b.missing = c.skylight;
    CRItemCheckList rows;
    EXPECT_EQ(item.Validate(rows, &b), c.status);
    std::vector<Row> got = Rows(rows);
    // Only the first row is adjusted, and only at status 0 with a value other than "无". That
    // covers the parent row "屋面" and the last case, where VALUE = 1.5 gives status 0. The "无" rows
    // of the skylight items keep their own result text, so it is really compared.
    if (!got.empty() && got[0].status == 0 && got[0].value != "无")
      got[0].result = "无"; // the text of status 0 is the status table's
    EXPECT_EQ(got, c.rows);
  }
}

TEST(CRSkyWinTypeItem, SettingsAndShgcColumn) {
  CReportRule rule;
  // 甲 writes LIST as a number and 乙 as a quoted string, to show that the two are read differently.
  LoadItems("ITEM SkyWinType \"甲\" { LIST = 2; CHECK = 1; DECLARE \"天窗SHGC\" G; }\n"
            "ITEM SkyWinType \"乙\" { LIST = \"2\"; DECLARE \"天窗SC\" S; }\n");
  // The cast to a reference throws if the key SkyWinType made an item of another type, which fails
  // the test here.
  auto& a = dynamic_cast<CRSkyWinTypeItem&>(rule.m_items[0]);
  auto& b = dynamic_cast<CRSkyWinTypeItem&>(rule.m_items[1]);
  EXPECT_EQ(a.GetListMode(), 2);
  EXPECT_EQ(a.GetCheckMode(), 1);
  // Declaring "天窗SHGC" is enough for the answer 1: no value is assigned and nothing has been
  // evaluated. 乙 declares only "天窗SC" and gets 0.
  EXPECT_EQ(a.IfHasSHGCItem(), 1);
  EXPECT_EQ(b.IfHasSHGCItem(), 0);
  // Called directly to see its return value: the quoted "2" is refused, and the list mode reads 1,
  // not 2.
  EXPECT_FALSE(b.InitAttribsFromStatement());
  EXPECT_EQ(b.GetListMode(), 1);
}

// ---- Exterior walls ----

TEST(CRWallOverallItem, DisplayNamesOfWallAttributeKeys) {
  // An accepted key is 外墙, then K, D or R, then a hyphen. The text after the hyphen goes before
  // the quantity's name, so "外墙K-东向" gives "东向" + "传热系数". It may be empty, and of two orientations
  // the later one is used.
  const struct {
    const char* key;
    bool ok;
    const char* name;
  } cases[] = {
      {"外墙K-东向", true, "东向传热系数"}, {"外墙D-平均", true, "平均热惰性指标"}, {"外墙R-", true, "传热阻"},
      {"外墙K-北向南向", true, "南向传热系数"}, {"外墙K东向", false, ""}, {"屋顶K-东向", false, ""},
      {"外墙M-东向", false, ""}, {"外墙", false, ""},
  };
  for (const auto& c : cases) {
    // Starts non-empty so that a refused key is seen to clear the name, not merely leave it
    // untouched.
    std::string name = "old";
    EXPECT_EQ(CRWallOverallItem::CoverKeyName(c.key, name), c.ok) << c.key;
    EXPECT_EQ(name, c.name) << c.key;
  }
}

TEST(CRWallOverallItem, SubItemRowsFollowTheGenericOnesAndLeaveTheResult) {
  CReportRule rule;
  LoadItems("ITEM WallOverallItem \"外墙\" {\n"
            "  DECLARE \"外墙K-东向\" AS KE PREC 2; DECLARE \"外墙K-南向\" AS KS PREC 2; DECLARE \"外墙D-平均\" AS D PREC 1;\n"
            "  DECLARE \"外墙K-西向\" AS KW PREC 2;\n"
            "  VALIDATE { REQ = 2; TradeOff = 0; DESC = \"外墙\"; VALUE = KE <= 0.6 && KS <= 0.6; } }\n");
  CReportItem& item = rule.m_items[0];
  // The values are set directly, with no evaluation step, so each attribute's state can be chosen
  // as well as its figure.
  Computed(item, "外墙K-东向", 0.5);
  Computed(item, "外墙K-南向", 0.7);
  Computed(item, "外墙D-平均", 2.5);              // the table does not name D: no row
  Computed(item, "外墙K-西向", 0.5, CRItemAttrib::kNoValue); // not computed: no row
  CRItemCheckList rows;
  // KE 0.5 ≤ 0.6 holds but KS 0.7 ≤ 0.6 does not, so the joined condition fails.
  EXPECT_EQ(item.Validate(rows, nullptr), Vesk::kCheckFailed);
  // One generic row, then one each for KE and KS. The assertion stops the test before the indexing
  // below could run past the end.
  ASSERT_EQ(rows.Length(), 3);
  EXPECT_EQ(rows[1].m_sTitle, "外墙\\东向传热系数");
  EXPECT_EQ(rows[1].m_sValue, "KE=0.50");
  // A sub-row is judged on its own part of the condition: KE passes although the item as a whole
  // fails.
  EXPECT_EQ(rows[1].m_status, Vesk::kCheckSatisfied);
  EXPECT_EQ(rows[2].m_sTitle, "外墙\\南向传热系数");
  EXPECT_EQ(rows[2].m_sValue, "KS=0.70");
  EXPECT_EQ(rows[2].m_status, Vesk::kCheckFailed);
  EXPECT_FALSE(rows[2].m_sRequire.empty());
  DStack<const CRItemAttrib> attribs;
  CRItemCheckList sub;
  // Called without the generic validation, the sub-items still report the failure of KS. The
  // attributes that earned a row are handed back in attribs, in declaration order.
  EXPECT_EQ(dynamic_cast<CRWallOverallItem&>(item).ValidateSubItems(sub, attribs), Vesk::kCheckFailed);
  ASSERT_EQ(attribs.Length(), 2);
  EXPECT_EQ(attribs[0]->m_sKey, "外墙K-东向");

  // Requirement 0: the generic validation alone.
  CReportRule quiet;
  LoadItems("ITEM WallOverallItem \"外墙\" { DECLARE \"外墙K-东向\" AS KE PREC 2; VALIDATE { REQ = 0; VALUE = KE <= 0.6; } }\n");
  // 0.9 would break the limit of 0.6, so the silence checked below can only come from REQ = 0.
  Computed(quiet.m_items[0], "外墙K-东向", 0.9);
  CRItemCheckList none;
  EXPECT_EQ(quiet.m_items[0].Validate(none, nullptr), Vesk::kCheckNotNeeded);
  EXPECT_EQ(none.Length(), 0);
}

TEST(CRSubOriStrucItem, ListsThePerOrientationVariables) {
  CReportRule rule;
  LoadItems("ITEM SubOriStruc \"分朝向\" {\n"
            "  DECLARE \"南K\" AS KS PREC 2; DECLARE \"西R\" AS RW PREC 1; DECLARE \"杂\" AS KSW PREC 2; DECLARE \"X\" AS KX PREC 2;\n"
            "  DECLARE \"北D\" AS DN PREC 2;\n"
            "  VALIDATE { REQ = 2; DESC = \"分朝向构造\"; VALUE = KS <= 0.6; } }\n");
  CReportItem& item = rule.m_items[0];
  Computed(item, "南K", 0.45);
  Computed(item, "西R", 1.24);
  Computed(item, "杂", 1.0);
  Computed(item, "X", 1.0);
  // The 0.0 comes with the no-value state and must not be printed as a figure: the listing ends in
  // a bare "DN=".
  Computed(item, "北D", 0.0, CRItemAttrib::kNoValue);
  CRItemCheckList rows;
  EXPECT_EQ(item.Validate(rows, nullptr), Vesk::kCheckSatisfied);
  // KS, RW and DN are listed in declaration order although VALUE names only KS, and 1.24 at one
  // decimal reads 1.2. KSW and KX have values too but stay out of the listing.
  EXPECT_EQ(Rows(rows), (std::vector<Row>{{"分朝向", "KS=0.45; RW=1.2; DN=", "分朝向构造", "满足", 1}}));
}

} // namespace
