// BalcPerformItemTest.cpp - the closed-balcony check on a fixture building with one modelled and
// one unmodelled closed balcony: the wall entries and their rows by the item's switches, the
// message about the unmodelled balcony, the queries of the report and of the building, the item's
// row, and the building's balcony attribute names answered through the application shell.
#include "ItemTestUtil.h"

#include "core/CoreTestContext.h"

#include "core/model/ElementTestUtil.h"
#include "core/rules/RuleStandardFixture.h"

#include "app/ModelLink.h"
#include "rules/items/CBalcPerformItm.h"

#include "model/BalcPerformKeys.h"
#include "model/ModelContext.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "model/SEWall.h"
#include "model/SEWindow.h"
#include "settings/TWorkSet.h"

#include "ui/MessageBoxService.h"

#include <map>
#include <memory>

namespace {

// Storey 1: room "A" whose south partition (with a window) faces the closed balcony "B"; room "D"
// whose partition to a balcony holds no opening. Storey 2: room "C" whose east partition (with a
// window) has no balcony space on its other side (the balcony was not modelled). Storey 3: a room
// without balcony.
void BuildBalconies(SEBuilding& b) {
  auto space = [&](SEStorey* s, const char* code, const char* usage, bool heated) {
    SESpace* sp = NewSpace(&b);
    sp->SetStorey(s);
    sp->SetCode(code);
    sp->SetUsage(usage);
    sp->SetFeature(SESpace::kHeated, heated);
    s->AddSpace(sp);
    return sp;
  };
  auto partition = [&](SEStorey* s, SESpace* room, SESpace* balcony, Vesk::OrientType o, bool opening) {
    SEWall* w = NewWall(&b);
    w->SetStorey(s);
    w->SetCatalog(SEWall::kCatalogOther);
    w->SetEnclosureType(SEEnclosure::kBalconyAdjWall);
    w->SetLeftSpace(room);
    w->SetRightSpace(balcony);
    w->SetOrientType(o);
    s->AddWall(w);
    room->AddWall(w);
    if (balcony)
      balcony->AddWall(w);
    if (opening) {
      SEWindow* win = NewWindow(&b);
      win->SetStorey(s);
      win->SetEnclosureType(SEEnclosure::kClosedBalconyWindow);
      win->SetHost(w);
      w->AddOpening(win);
    }
  };
  SEStorey* s1 = AddStorey(b, 1);
  SEStorey* s2 = AddStorey(b, 2);
  SEStorey* s3 = AddStorey(b, 3);
  SESpace* a = space(s1, "A", "卧室", true);
  SESpace* balc = space(s1, "B", "封闭阳台", false);
  SESpace* d = space(s1, "D", "卧室", true);
  partition(s1, a, balc, Vesk::kSouth, true);
  partition(s1, d, balc, Vesk::kSouth, false);
  SESpace* c = space(s2, "C", "卧室", true);
  partition(s2, c, nullptr, Vesk::kEast, true);
  space(s3, "E", "卧室", true);
}

// The item with its nested items; `settings` goes in front of the declarations (switch values),
// `own` is the item's own value table.
std::string BalcRule(const std::string& switches, const std::string& own = "WK <= LWK") {
  return "ITEM ClosedBalcPerform \"封闭阳台\" {\n"
         "  LISTNUM = 2;\n"
         "  DECLARE \"是否判断阳台热工\" BS PREC 0; DECLARE \"是否判断隔墙热工\" PS PREC 0; DECLARE \"隔墙热工\" HS PREC 0;\n" +
         switches +
         "\n  DECLARE \"当前-开间不采暖阳台隔墙K\" WK PREC 2; WK = 1.8; DECLARE \"限值-外墙K\" LWK PREC 2; LWK = 1.5;\n"
         "  DECLARE \"当前-开间不采暖阳台窗K\" NK PREC 2; NK = 2.5; DECLARE \"当前-限值-外窗K\" LNK PREC 2; LNK = 2.8;\n"
         "  DECLARE \"当前-开间不采暖阳台门K\" DK PREC 2; DK = 2.0; DECLARE \"限值-阳台门K\" LDK PREC 2; LDK = 2.5;\n"
         "  DECLARE \"当前-开间窗墙比\" WR PREC 2; WR = 0.3; DECLARE \"当前-限值-开间窗墙比\" LWR PREC 2; LWR = 0.35;\n"
         "  DECLARE \"阳台接触室外顶板K\" RK PREC 2; RK = 0.5; DECLARE \"限值-屋顶K2\" LRK PREC 2; LRK = 0.6;\n"
         "  DECLARE \"阳台外墙K\" EK PREC 2; EK = 0.7; DECLARE \"限值-外墙K2\" LEK PREC 2; LEK = 0.8;\n"
         "  DECLARE \"阳台接触室外底板K\" FK PREC 2; FK = 0.9; DECLARE \"限值-挑空楼板K2\" LFK PREC 2; LFK = 0.8;\n"
         "  DECLARE \"阳台外窗K\" XK PREC 2; XK = 2.5; DECLARE \"限值-封闭阳台窗K\" LXK PREC 2; LXK = 3.0;\n"
         "  DECLARE \"阳台窗墙比\" BR PREC 2; BR = 0.5; ATTRIB BR { LIMIT = 0.45; }\n"
         "  DECLARE \"阳台外部墙板K\" PK PREC 2; PK = 0; ATTRIB PK { LIMIT = 0.85; }\n"
         "  VALIDATE { REQ = 2; DESC = \"隔墙或阳台围护满足要求\"; TradeOff = 1; VALUE = " + own + "; }\n"
         "  ITEM BalWallKs \"隔墙\" {\n"
         "    ITEM UnHeatBalcWall \"隔墙K\" { VALIDATE { REQ = 2; DESC = \"K≤1.5\"; VALUE = WK <= LWK; } }\n"
         "    ITEM UnHeatBalcWin \"窗K\" { VALIDATE { REQ = 2; VALUE = NK <= LNK; } }\n"
         "    ITEM UnHeatBalcDoor \"门K\" { VALIDATE { REQ = 2; VALUE = DK <= LDK; } }\n"
         "  }\n"
         "  ITEM BalcWallWinRatio \"开间窗墙比\" { VALIDATE { REQ = 2; VALUE = WR <= LWR; } }\n"
         "  ITEM BalExtPrfmc \"阳台围护\" {\n"
         "    ITEM BalcRoof \"顶板\" { VALIDATE { REQ = 2; VALUE = RK <= LRK; } }\n"
         "    ITEM BalcExtWall \"外墙\" { VALIDATE { REQ = 2; VALUE = EK <= LEK; } }\n"
         "    ITEM BalcOuterFloor \"底板\" { VALIDATE { REQ = 2; VALUE = FK <= LFK; } }\n"
         "    ITEM BalcExtWin \"外窗\" { VALIDATE { REQ = 2; VALUE = XK <= LXK; } }\n"
         "    ITEM BalcExtWinRatio \"阳台窗墙比\" { VALIDATE { REQ = 2; VALUE = BR <= 0.45; } }\n"
         "  }\n"
         "  ITEM BalExtHeatPrfmc \"阳台热工\" {\n"
         "    ITEM BalcRoof \"顶板\" { VALIDATE { REQ = 2; VALUE = RK <= 0.85; } }\n"
         "    ITEM BalcExtWall \"外墙\" { VALIDATE { REQ = 2; VALUE = EK <= 0.85; } }\n"
         "    ITEM BalcOuterFloor \"底板\" { VALIDATE { REQ = 2; VALUE = FK <= 0.85; } }\n"
         "  }\n"
         "}\n";
}

std::string Keys(const CBalcPrFrmOriData& e) {
  std::string out;
  for (const CBalcPrFrmOriDataItm& r : e.m_rows)
    out += (out.empty() ? "" : " ") + r.m_sEnKey + (r.m_bOk ? "" : "!");
  return out;
}

class BalcPerformItem : public ::testing::Test {
protected:
  void SetUp() override {
    BuildBalconies(m_building);
    TestSettings().workSet = &m_ws;
  }
  void TearDown() override { TestSettings().workSet = nullptr; }

  // The item of the rule evaluated on the building; the message boxes it showed.
  CBalcPerformItm& Evaluate(const std::string& switches, const std::string& own = "WK <= LWK") {
    LoadItems(BalcRule(switches, own));
    auto& item = dynamic_cast<CBalcPerformItm&>(m_rule.m_items[0]);
    MessageBoxRecorder boxes;
    item.EvaluateAttrib(m_building);
    m_boxes = boxes.Calls();
    return item;
  }

  CReportRule m_rule;
  TableBuilding m_building;
  TWorkSet m_ws;
  std::vector<MessageBoxCall> m_boxes;
};

TEST_F(BalcPerformItem, EntriesRowsAndTheUnmodelledBalcony) {
  CBalcPerformItm& item = Evaluate("BS = 1; PS = 1; HS = 0;");
  EXPECT_EQ(item.GetListNum(), 2);
  EXPECT_TRUE(item.HasOtherFlag(CReportItem::kRowsInCheckList));
  const CBalcPrFrmBldData& data = item.GetBldData();
  // Storey 3 has no balcony room and is dropped; room D's partition holds no opening.
  ASSERT_EQ(data.m_storeys.size(), 2u);
  EXPECT_EQ(data.m_storeys[0]->m_sName, "第1层");
  EXPECT_EQ(data.m_storeys[1]->m_sName, "第2层");
  ASSERT_EQ(data.m_storeys[0]->m_spaces.size(), 1u);
  ASSERT_EQ(data.m_storeys[0]->m_spaces[0]->m_walls.size(), 1u);
  EXPECT_EQ(data.GetBalcCount(), 2);

  const CBalcPrFrmOriData& south = *data.m_storeys[0]->m_spaces[0]->m_walls[0];
  EXPECT_EQ(south.m_orient, Vesk::kSouth);
  EXPECT_NE(south.m_pBalcSpace, nullptr);
  EXPECT_EQ(south.m_sBalcName, south.m_pBalcSpace->GetSpaceName());
  EXPECT_EQ(Keys(south), "UnHeatBalcWall! UnHeatBalcWin UnHeatBalcDoor BalcWallWinRatio BalcRoof BalcExtWall "
                         "BalcOuterFloor! BalcExtWin BalcExtWinRatio!");
  EXPECT_FALSE(south.m_bWallOk);
  EXPECT_TRUE(south.m_bRatioOk);
  EXPECT_FALSE(south.m_bEnvOk);
  EXPECT_EQ(south.m_iResult, 0);
  const CBalcPrFrmOriDataItm* wall = south.FindByEnKey("unheatbalcwall");
  ASSERT_NE(wall, nullptr);
  EXPECT_EQ(wall->m_sChsName, "隔墙K");
  EXPECT_EQ(wall->m_sDesc, "K≤1.5");
  EXPECT_EQ(wall->m_sValue, "1.80");
  EXPECT_EQ(wall->m_sLimit, "1.50");
  EXPECT_EQ(south.FindByEnKey("BalcExtWinRatio")->m_sLimit, "0.45");
  EXPECT_EQ(south.FindByEnKey("BalcExtWin")->m_sLimit, "3.00");

  // The unmodelled balcony: counted and told once, its envelope rows absent.
  const CBalcPrFrmOriData& east = *data.m_storeys[1]->m_spaces[0]->m_walls[0];
  EXPECT_EQ(east.m_pBalcSpace, nullptr);
  EXPECT_EQ(Keys(east), "UnHeatBalcWall! UnHeatBalcWin UnHeatBalcDoor BalcWallWinRatio");
  EXPECT_FALSE(east.m_bEnvOk);
  EXPECT_EQ(item.GetBalcNotFoundCount(), 1);
  ASSERT_EQ(m_boxes.size(), 1u);
  EXPECT_EQ(m_boxes[0].text, "发现有 1 个封闭阳台没有建模！\n");

  // Both partitions fail: the failing wall of the last room that has one; none that passes.
  EXPECT_EQ(data.FindBalcWallFailItm(-1), &east);
  EXPECT_EQ(data.FindBalcWallFailItm(Vesk::kSouth), &south);
  EXPECT_EQ(data.FindBalcWallOkItm(-1), nullptr);
  EXPECT_EQ(data.GetTabRowCount(0), 13);
  EXPECT_EQ(data.GetTabRowCount(1), 13); // nothing passes
  EXPECT_FALSE(data.IsRstOk());
  EXPECT_TRUE(data.CanTradeoff());
}

TEST_F(BalcPerformItem, SwitchesSelectTheRows) {
  const struct {
    const char* switches;
    const char* south;
    const char* east;
  } cases[] = {
      {"BS = 0; PS = 0; HS = 0;", "", ""},
      {"BS = 0; PS = 1; HS = 0;", "UnHeatBalcWall! UnHeatBalcWin UnHeatBalcDoor BalcWallWinRatio",
       "UnHeatBalcWall! UnHeatBalcWin UnHeatBalcDoor BalcWallWinRatio"},
      // The partition heat rows come with the balcony switch off, balcony modelled or not.
      {"BS = 0; PS = 0; HS = 1;", "BalcRoof BalcExtWall BalcOuterFloor!", "BalcRoof BalcExtWall BalcOuterFloor!"},
      // With the balcony switch on they are not made, and the unmodelled balcony has no envelope rows.
      {"BS = 1; PS = 0; HS = 1;", "BalcRoof BalcExtWall BalcOuterFloor! BalcExtWin BalcExtWinRatio!", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.switches);
    CReportRule rule;
    LoadItems(BalcRule(c.switches));
    auto& item = dynamic_cast<CBalcPerformItm&>(rule.m_items[0]);
    MessageBoxRecorder boxes;
    item.EvaluateAttrib(m_building);
    const CBalcPrFrmBldData& data = item.GetBldData();
    ASSERT_EQ(data.m_storeys.size(), 2u);
    EXPECT_EQ(Keys(*data.m_storeys[0]->m_spaces[0]->m_walls[0]), c.south);
    EXPECT_EQ(Keys(*data.m_storeys[1]->m_spaces[0]->m_walls[0]), c.east);
  }
}

// "是否判断隔墙热工" without a value (not declared) counts as on.
TEST_F(BalcPerformItem, PartitionSwitchWithoutValueIsOn) {
  CReportRule rule;
  std::string text = BalcRule("BS = 0; HS = 0;");
  LoadItems(text);
  auto& item = dynamic_cast<CBalcPerformItm&>(rule.m_items[0]);
  MessageBoxRecorder boxes;
  item.EvaluateAttrib(m_building);
  EXPECT_EQ(Keys(*item.GetBldData().m_storeys[0]->m_spaces[0]->m_walls[0]),
            "UnHeatBalcWall! UnHeatBalcWin UnHeatBalcDoor BalcWallWinRatio");
}

TEST_F(BalcPerformItem, OwnTableDecidesAndTheItemRow) {
  // All rows pass but the item's own table gives 0: not ok.
  {
    CReportRule rule;
    LoadItems(BalcRule("BS = 0; PS = 0; HS = 0;", "0"));
    auto& item = dynamic_cast<CBalcPerformItm&>(rule.m_items[0]);
    MessageBoxRecorder boxes;
    item.EvaluateAttrib(m_building);
    EXPECT_FALSE(item.GetBldData().m_storeys[0]->m_spaces[0]->m_walls[0]->IsRstOk());
    CRItemCheckList rows;
    EXPECT_EQ(item.Validate(rows, &m_building), Vesk::kCheckFailedTradeOff);
    // The value names the walls to balconies and those that fail.
    EXPECT_EQ(Rows(rows), (std::vector<Row>{{"封闭阳台", "封闭阳台隔墙2处, 不满足2处", "隔墙或阳台围护满足要求", "不满足", -3}}));
  }
  // The table gives 1: every wall passes whatever its rows say.
  {
    CReportRule rule;
    LoadItems(BalcRule("BS = 1; PS = 1; HS = 0;", "1"));
    auto& item = dynamic_cast<CBalcPerformItm&>(rule.m_items[0]);
    MessageBoxRecorder boxes;
    item.EvaluateAttrib(m_building);
    EXPECT_TRUE(item.GetBldData().IsRstOk());
    EXPECT_EQ(item.GetBldData().GetTabRowCount(1), 0);
    CRItemCheckList rows;
    EXPECT_EQ(item.Validate(rows, &m_building), Vesk::kCheckSatisfied);
    EXPECT_EQ(Rows(rows)[0].result, "满足");
  }
}

TEST(CBalcPerformItm, WithoutBalconiesNothingAndRequirementZero) {
  TableBuilding b;
  SEStorey* s = AddStorey(b, 1);
  SESpace* room = NewSpace(&b);
  room->SetStorey(s);
  room->SetUsage("卧室");
  s->AddSpace(room);
  CReportRule rule;
  LoadItems(BalcRule("BS = 1; PS = 1; HS = 0;") +
            "ITEM ClosedBalcPerform \"不要求\" { VALIDATE { REQ = 0; VALUE = 1; } }\n");
  auto& item = dynamic_cast<CBalcPerformItm&>(rule.m_items[0]);
  MessageBoxRecorder boxes;
  item.EvaluateAttrib(b);
  EXPECT_TRUE(boxes.Calls().empty());
  EXPECT_FALSE(item.GetBldData().HasValidItm());
  CRItemCheckList rows;
  EXPECT_EQ(item.Validate(rows, &b), Vesk::kCheckNotNeeded);
  EXPECT_EQ(Rows(rows), (std::vector<Row>{{"封闭阳台", "无", "隔墙或阳台围护满足要求", "无", 0}}));
  CRItemCheckList none;
  EXPECT_EQ(rule.m_items[1].Validate(none, &b), Vesk::kCheckNotNeeded);
  EXPECT_EQ(none.Length(), 0);
}

TEST(CBalcPrFrmOriDataItm, ResultTextOfTheBalconyRatioUnderTianjin) {
  TWorkSet ws;
  TestSettings().workSet = &ws;
  CBalcPrFrmOriDataItm row;
  row.m_sEnKey = "balcextwinratio";
  row.m_sLimit = "0.45";
  EXPECT_EQ(row.GetResult(), "满足");
  row.m_bOk = false;
  ws.SetStdName("北京居建2010");
  EXPECT_EQ(row.GetResult(), "不满足");
  ws.SetStdName("天津居建2010(DB29-1-2010)");
  EXPECT_EQ(row.GetResult(), "＞0.45");
  row.m_sEnKey = "BalcExtWin";
  EXPECT_EQ(row.GetResult(), "不满足");
  TestSettings().workSet = nullptr;
}

TEST(CBalcPrFrmData, SortAndQueriesOfEmptyLevels) {
  CBalcPrFrmBldData data;
  EXPECT_TRUE(data.IsRstOk());
  EXPECT_TRUE(data.CanTradeoff());
  EXPECT_EQ(data.FindBalcWallFailItm(-1), nullptr);
  TableBuilding b;
  std::unique_ptr<SESpace> xs(NewSpace(&b)), ys(NewSpace(&b)); // rooms of no storey: ours to free
  SESpace* x = xs.get();
  SESpace* y = ys.get();
  x->SetCode("b2");
  y->SetCode("B1");
  auto storey = std::make_unique<CCBalcPrFrmStoreyData>();
  storey->m_spaces.push_back(std::make_unique<CBalcPrFrmSpcData>(x));
  storey->m_spaces.push_back(std::make_unique<CBalcPrFrmSpcData>(y));
  data.m_storeys.push_back(std::move(storey));
  data.m_storeys.push_back(std::make_unique<CCBalcPrFrmStoreyData>());
  data.Sort();
  EXPECT_EQ(data.m_storeys[0]->m_spaces[0]->m_pSpace, y); // "B1" before "b2", case ignored
  EXPECT_TRUE(data.m_storeys[0]->m_spaces[0]->IsRstOk()); // a room without walls
  data.DelInvalidItm();
  EXPECT_EQ(data.m_storeys.size(), 1u);
}

// The building's balcony attribute names, answered by the application shell from the item of the
// standard's rule file: both partitions fail on their K (1.8 against 1.5), so the not-satisfied names
// carry the values of their facade and the satisfied names 0.
class BalcPerformModelLink : public RuleStandardFixture {};

TEST_F(BalcPerformModelLink, ValuesByFacadeFromTheItemsData) {
  TWorkSet ws;
  TestSettings().workSet = &ws;
  BuildBalconies(m_building);
  // The east room's partition K fails: its own value, 1.8, by the not-satisfied names.
  Standard(BalcRule("BS = 1; PS = 1; HS = 0;", "WK <= LWK"));
  ScopedProvider<IModelContext> link(g_ModelContext, &CoreModelLink());
  CReportRule mine;
  MessageBoxRecorder boxes;
  std::vector<SBalcPerformValue> values = BalcPerformValueTable();
  ASSERT_TRUE(GetClosedBalcPerformValues(m_building, values));
  EXPECT_EQ(CReportRule::g_pCurRule, &mine);
  std::map<std::string, double> byName;
  for (const SBalcPerformValue& v : values)
    byName[v.name] = v.value;
  EXPECT_EQ(byName["阳台隔墙不满足_隔墙窗墙比_南"], 0.3);
  EXPECT_EQ(byName["阳台隔墙不满足_阳台窗墙比_南"], 0.5);
  EXPECT_EQ(byName["阳台隔墙不满足_阳台地板K_南"], 0.9);
  EXPECT_EQ(byName["阳台隔墙不满足_隔墙窗墙比_东"], 0.3);
  EXPECT_EQ(byName["阳台隔墙不满足_阳台外窗K_东"], 0.0); // the unmodelled balcony has no envelope rows
  EXPECT_EQ(byName["阳台隔墙满足_隔墙K_南"], 0.0);        // no south partition passes
  EXPECT_EQ(byName["阳台隔墙不满足_隔墙窗墙比_西"], 0.0); // no west data
  // The building asks the same and caches the forty names; a name outside them answers 0.
  EXPECT_EQ(m_building.CalcBalcEnclsPerformProp({}, "阳台隔墙不满足_阳台侧板K_南"), 0.7);
  EXPECT_EQ(m_building.CalcBalcEnclsPerformProp({}, "不是这四十个之一"), 0.0);
  TestSettings().workSet = nullptr;
}

} // namespace
