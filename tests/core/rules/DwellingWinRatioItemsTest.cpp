// DwellingWinRatioItemsTest.cpp - the dwelling window-to-wall ratio items on a small building of two
// storeys, each with the same two dwelling types (areas easy by hand): the records filled from the
// model, the ratio of each dwelling type by orientation, the dwelling window K and shading items, and
// the room-by-room ratio items.
#include "DwellingBench.h"
#include "../SourceCsvTestUtil.h"
#include "ItemTestUtil.h"

#include "core/model/ElementTestUtil.h"
#include "core/model/MeanFixture.h"

#include "rules/items/CAptOriWinRtRptItm.h"
#include "rules/items/CRAptmtWinOverallItem.h"
#include "rules/items/CRMaxWinRatioItem.h"
#include "rules/items/CRWinRatioItem.h"
#include "rules/items/CRWinRatioRoomItem.h"
#include "rules/items/CSpcWinRatioDat.h"
#include "rules/items/CSubOriAptmtWinOverallItem.h"
#include "rules/language/CombineCheckStatus.h"

#include "model/ModelModes.h"
#include "model/SEApartment.h"
#include "settings/CVesStdSetting.h"
#include "support/ScopedGlobals.h"

#include "buildings/BuildingBuilder.h"
#include "draftkernel/Ftoa.h"
#include "ui/MessageBoxService.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using E = SEEnclosure;

// ---- records filled from the model ----

TEST(FillSpcWinRatioDat, OneRecordPerRoomInItsMainOrientation) {
  DwellingBench b;
  b.m.Storey(1)->SetStoreyCount(3);
  CSpcWinRatioDat_Bld bld;
  FillSpcWinRatioDatBld(bld, &b.Building());
  ASSERT_EQ(bld.m_storeys.Length(), 2);
  EXPECT_EQ(bld.m_storeys[0].m_sName, "第1层");
  EXPECT_EQ(bld.m_labels[0], "1");
  EXPECT_EQ(bld.m_labels[1], "2~4");
  // Five rooms a storey: the blank room without any window has a record (main orientation by the
  // smallest envelope, ratio 0) and no listing line.
  const CSpcWinRatioDat_Storey& first = bld.m_storeys[0];
  ASSERT_EQ(first.Count(), 5);
  EXPECT_EQ(first.m_spaces[0].m_sCode, "");
  EXPECT_DOUBLE_EQ(first.m_spaces[0].First()->GetWinRatio(), 0.0);
  EXPECT_EQ(first.m_spaces[0].GetListLine(1), 0);
  const struct {
    const char* code;
    Vesk::OrientType o;
    double ratio;
  } rooms[] = {{"A101", Vesk::kSouth, 0.30}, {"A102", Vesk::kEast, 0.40}, {"B101", Vesk::kSouth, 0.50},
               {"B102", Vesk::kNorth, 0.19}};
  for (int i = 0; i < 4; ++i) {
    const CSpcWinRatioDat_Space& s = first.m_spaces[i + 1];
    EXPECT_EQ(s.m_sCode, rooms[i].code);
    EXPECT_EQ(s.m_sUsage, "卧室");
    EXPECT_EQ(s.IsAtStorey(1), 1);
    ASSERT_EQ(s.m_orients.Length(), 1);
    EXPECT_EQ(s.First()->m_orient, rooms[i].o) << s.m_sCode;
    EXPECT_NEAR(s.First()->GetWinRatio(), rooms[i].ratio, 1e-9) << s.m_sCode;
  }
  EXPECT_EQ(first.GetListLine2(1), 5) << "four windowed rooms and a heading";

  // A storey without rooms to record gets no record; no building leaves the records as they are.
  AddStorey(b.Building(), 5);
  FillSpcWinRatioDatBld(bld, &b.Building());
  EXPECT_EQ(bld.m_storeys.Length(), 2);
  EXPECT_EQ(bld.m_labels.Length(), 2);
  FillSpcWinRatioDatBld(bld, nullptr);
  EXPECT_EQ(bld.m_storeys.Length(), 2);
}

// ---- dwelling types by orientation ----

const char* kOriRule = "ITEM ApartmentOriWinRatio \"户型窗墙比\" {\n"
                       "  DECLARE \"户型窗墙比-南向\" AS S PREC 2; DECLARE \"户型窗墙比-北向\" AS N PREC 2;\n"
                       "  DECLARE \"户型窗墙比-东向\" AS E PREC 2; DECLARE \"户型窗墙比-西向\" AS W PREC 2;\n"
                       "  DECLARE \"最小限值-户型窗墙比-北向\" MINN; MINN = 0.20;\n"
                       "  DECLARE \"限值-户型窗墙比-东向\" LE; LE = 0.35;\n"
                       "  ATTRIB S { LIMIT = 0.45; } ATTRIB N { LIMIT = 0.35; } ATTRIB W { LIMIT = 0.35; }\n"
                       "  %SETTINGS%\n"
                       "  VALIDATE { REQ = 2; TradeOff = 0; DESC = \"户型窗墙比\"; VALUE = 1; }\n"
                       "}\n";

std::string OriRule(const std::string& settings) {
  std::string t = kOriRule;
  t.replace(t.find("%SETTINGS%"), 10, settings);
  return t;
}

std::vector<Row> OriRows(DwellingBench& b, const std::string& settings, Vesk::CheckStatus& status, int passes = 1) {
  CReportRule rule;
  LoadItems(OriRule(settings));
  auto& item = dynamic_cast<CAptOriWinRtRptItm&>(rule.m_items[0]);
  for (int i = 0; i < passes; ++i)
    item.EvaluateAttrib(b.Building());
  CRItemCheckList rows;
  status = item.Validate(rows, &b.Building());
  return Rows(rows);
}

TEST(CAptOriWinRtRptItm, EachDwellingTypeOncePerOrientationAgainstItsLimits) {
  DwellingBench b;
  Vesk::CheckStatus status = Vesk::kCheckNotNeeded;
  const std::vector<Row> rows = OriRows(b, "NUMBER = -1;", status);
  EXPECT_EQ(status, Vesk::kCheckFailed);
  const std::string t = "户型窗墙比\\";
  // South, north, east in this order (west has no dwelling); the storey-2 dwellings "a@2"/"b@2" are
  // the same types and are not taken. North: 0.19 is below the minimum 0.20; east: the given limit
  // 0.35 replaced the missing LIMIT.
  EXPECT_EQ(rows, (std::vector<Row>{
                      {"户型窗墙比", "", "户型窗墙比", "不满足", -1},
                      {t + "南向", "", "南向窗墙比≤0.45", "不满足", -1},
                      {t + "南向\\B@1", "0.50", "0.45", "不满足", -1},
                      {t + "南向\\A@1", "0.30", "0.45", "满足", 1},
                      {t + "北向", "", "0.20≤北向窗墙比≤0.35", "不满足", -1},
                      {t + "北向\\B@1", "0.19", "(0.20,0.35)", "不满足", -1},
                      {t + "东向", "", "东向窗墙比≤0.35", "不满足", -1},
                      {t + "东向\\A@1", "0.40", "0.35", "不满足", -1},
                  }));
  // Evaluated twice: the same rows.
  EXPECT_EQ(OriRows(b, "NUMBER = -1;", status, 2), rows);
  EXPECT_TRUE(ModelModesAtRest());
}

TEST(CAptOriWinRtRptItm, NumberChoosesOrientationsAndDwellings) {
  DwellingBench b;
  // A complying orientation: west with both types at 0.20.
  b.Room(0, "A103", XPoint(4000, 1000), Vesk::kWest, 2.0);
  b.Room(0, "B103", XPoint(14000, 1000), Vesk::kWest, 1.0);
  for (int i = 0; i < b.m.Storey(0)->GetApartments().Length(); ++i)
    b.m.Storey(0)->GetApartments()[i].GetSpc(b.m.Storey(0));
  const auto titles = [](const std::vector<Row>& rows) {
    std::vector<std::string> out;
    for (const Row& r : rows)
      out.push_back(r.title.substr(std::string("户型窗墙比").size()));
    return out;
  };
  Vesk::CheckStatus status = Vesk::kCheckNotNeeded;
  const struct {
    const char* settings;
    std::vector<std::string> titles;
  } cases[] = {
      // 0: failing orientations with their failing dwellings only.
      {"NUMBER = 0;", {"", "\\南向", "\\南向\\B@1", "\\北向", "\\北向\\B@1", "\\东向", "\\东向\\A@1"}},
      // 1: the complying west shows its largest ratio, failing ones still only failing dwellings.
      {"NUMBER = 1;",
       {"", "\\南向", "\\南向\\B@1", "\\北向", "\\北向\\B@1", "\\东向", "\\东向\\A@1", "\\西向", "\\西向\\A@1"}},
      {"NUMBER = 2;",
       {"", "\\南向", "\\南向\\B@1", "\\北向", "\\北向\\B@1", "\\东向", "\\东向\\A@1", "\\西向", "\\西向\\A@1",
        "\\西向\\B@1"}},
      // MaxNUMBER caps every orientation.
      {"NUMBER = -1; MaxNUMBER = 1;",
       {"", "\\南向", "\\南向\\B@1", "\\北向", "\\北向\\B@1", "\\东向", "\\东向\\A@1", "\\西向", "\\西向\\A@1"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(titles(OriRows(b, c.settings, status)), c.titles) << c.settings;
    EXPECT_EQ(status, Vesk::kCheckFailed);
  }
}

TEST(CAptOriWinRtRptItm, CheckListFlagDecidesTheDwellingRows) {
  DwellingBench b;
  Vesk::CheckStatus status = Vesk::kCheckNotNeeded;
  // OTHERFLAG 4 outside the report's check list: the orientation rows alone.
  std::vector<Row> rows = OriRows(b, "OTHERFLAG = 4;", status);
  EXPECT_EQ(rows.size(), 4u);
  EXPECT_EQ(status, Vesk::kCheckFailed);
  g_iDlgRptChkList = 1;
  rows = OriRows(b, "OTHERFLAG = 4;", status);
  EXPECT_EQ(rows.size(), 8u) << "every orientation with every dwelling";
}

TEST(CAptOriWinRtRptItm, NoDwellingStopsTheCheckAndSaysSo) {
  DwellingBench b(false);
  MessageBoxRecorder boxes;
  Vesk::CheckStatus status = Vesk::kCheckSatisfied;
  const std::vector<Row> rows = OriRows(b, "NUMBER = -1;", status);
  EXPECT_TRUE(g_bBreakRepTest);
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, "\"户型窗墙比\"检查项无法进行，没有找到户型对象！");
  EXPECT_EQ(status, Vesk::kCheckNotNeeded);
  EXPECT_EQ(rows.size(), 1u) << "the head row alone";
}

TEST(CAptOriWinRtRptItm, MissingMaximumFailsEveryDwellingWithWindows) {
  DwellingBench b;
  CReportRule rule;
  LoadItems("ITEM ApartmentOriWinRatio \"户型窗墙比\" {\n"
            "  NUMBER = -1;\n"
            "  VALIDATE { REQ = 2; TradeOff = 1; DESC = \"\"; VALUE = 1; }\n"
            "}\n");
  auto& item = dynamic_cast<CAptOriWinRtRptItm&>(rule.m_items[0]);
  item.EvaluateAttrib(b.Building());
  ASSERT_EQ(item.GetOriLists().Length(), 3);
  for (int i = 0; i < item.GetOriLists().Length(); ++i) {
    EXPECT_FALSE(item.GetOriLists()[i].IsOk());
    EXPECT_DOUBLE_EQ(item.GetOriLists()[i].m_dMaxRatio, 0.0);
  }
  EXPECT_EQ(item.GetSpcWinRatioPrec_South(), 2);
  EXPECT_DOUBLE_EQ(item.GetSpcWinRatioLimit_South(), 0.0);
  CRItemCheckList rows;
  EXPECT_EQ(item.Validate(rows, &b.Building()), Vesk::kCheckFailedTradeOff) << "the trade-off may offset it";
}

// ---- dwelling window K and shading ----

const char* kKRule = "ITEM AptmtWinOverall \"户型外窗\" {\n"
                     "  %GROUP%\n"
                     "  ITEM SubOriAptmtWinOverall \"南向外窗\" {\n"
                     "    %SUB%\n"
                     "    VALIDATE { REQ = 2; TradeOff = 0; DESC = \"南向户型外窗\"; VALUE = %VALUE%; }\n"
                     "  }\n"
                     "  VALIDATE { REQ = 2; TradeOff = 0; DESC = \"户型外窗\"; VALUE = 1; }\n"
                     "}\n";

std::string KRule(const std::string& group, const std::string& sub, const std::string& value) {
  std::string t = kKRule;
  t.replace(t.find("%GROUP%"), 7, group);
  t.replace(t.find("%SUB%"), 5, sub);
  t.replace(t.find("%VALUE%"), 7, value);
  return t;
}

std::string SubK(const char* limit) {
  return std::string("DECLARE \"户型外窗K-南向\" AS K PREC 2; DECLARE \"限值-户型外窗K-南向\" LK; LK = ") + limit +
         ";\nDECLARE \"户型窗墙比-南向\" AS R PREC 2;";
}

TEST(CRAptmtWinOverallItem, SouthWindowKOfEachDwellingTypeLargestRatioFirst) {
  DwellingBench b;
  g_iDlgRptChkList = 1;
  CReportRule rule;
  LoadItems(KRule("", SubK("2.8"), "K <= LK"));
  auto& group = dynamic_cast<CRAptmtWinOverallItem&>(rule.m_items[0]);
  const std::string t = "户型外窗\\南向外窗";
  const std::vector<Row> expected = {
      {"户型外窗", "", "户型外窗", "满足", 1},
      {t, "", "南向户型外窗", "满足", 1},
      {t + "\\B@1", "K=2.50", "K≤2.80 (窗墙比=0.50)", "满足", 1},
      {t + "\\A@1", "K=2.50", "K≤2.80 (窗墙比=0.30)", "满足", 1},
  };
  for (int pass = 1; pass <= 2; ++pass) {
    // A second evaluation must not keep the first one's dwellings.
    ASSERT_TRUE(group.EvaluateAttrib(b.Building()));
    CRItemCheckList rows;
    EXPECT_EQ(group.Validate(rows, &b.Building()), Vesk::kCheckSatisfied);
    EXPECT_EQ(Rows(rows), expected) << "pass " << pass;
  }
  EXPECT_TRUE(ModelModesAtRest());
  auto& sub = dynamic_cast<CSubOriAptmtWinOverallItem&>(group.GetChildren()[0]);
  EXPECT_EQ(sub.GetOrient(), Vesk::kSouth);
  EXPECT_EQ(sub.GetName1(), "K");
  ASSERT_EQ(sub.GetResults().Length(), 2);
  EXPECT_EQ(sub.GetResults()[0].m_windows.size(), 1u);

  // Outside the report's check list the constructor's OTHERFLAG shows only the head row... and the
  // orientation row.
  g_iDlgRptChkList = 0;
  CRItemCheckList rows;
  group.Validate(rows, &b.Building());
  EXPECT_EQ(rows.Length(), 2);

  XList<COriAptmtWinKDat> lists(1);
  bool onlyFailing = false;
  EXPECT_EQ(group.GetSpaceWinKDat(lists, onlyFailing), 0) << "NUMBER 0 of a complying orientation shows none";
  EXPECT_TRUE(onlyFailing);
  ASSERT_EQ(lists.Length(), 1);
  EXPECT_EQ(lists[0].m_sName, "南向");
}

TEST(CRAptmtWinOverallItem, FailingDwellingsAndListingByNumber) {
  DwellingBench b;
  CReportRule rule;
  // K 2.5 against 2.4 fails; NUMBER without OTHERFLAG 4 decides the dwelling rows.
  LoadItems(KRule("OTHERFLAG = 0; NUMBER = 1;", SubK("2.4"), "K <= LK"));
  auto& group = dynamic_cast<CRAptmtWinOverallItem&>(rule.m_items[0]);
  ASSERT_TRUE(group.EvaluateAttrib(b.Building()));
  CRItemCheckList rows;
  EXPECT_EQ(group.Validate(rows, &b.Building()), Vesk::kCheckFailed);
  // A failing orientation lists all its failing dwellings whatever NUMBER says.
  ASSERT_EQ(rows.Length(), 4);
  EXPECT_EQ(rows[2].m_sRequire, "K≤2.40 (窗墙比=0.50)");
  EXPECT_EQ(rows[2].m_sResult, "不满足");

  auto& sub = dynamic_cast<CSubOriAptmtWinOverallItem&>(group.GetChildren()[0]);
  XList<CAptmtWinKDat> out(1);
  bool onlyFailing = false;
  EXPECT_EQ(sub.GetExpSpcDat(out, onlyFailing, 1, 1), Vesk::kCheckFailed);
  EXPECT_TRUE(onlyFailing);
  ASSERT_EQ(out.Length(), 1) << "capped by the maximum";
  EXPECT_EQ(out[0].m_sName, "B@1");
}

// Windows whose construction gives no K: no dwelling has a mean K to judge ("－"), and neither the
// orientation nor the group concludes.
TEST(CRAptmtWinOverallItem, DwellingsWithWindowsWithoutKConcludeNothing) {
  DwellingBench b;
  TMatStruct* window = b.Building().GetWorkSet()->m_structLib.GetStruct(5, "外窗");
  ASSERT_NE(window, nullptr);
  window->SetUValue(0.0);
  const ScopedValue checkList(g_iDlgRptChkList, 1);
  CReportRule rule;
  LoadItems(KRule("", SubK("2.8"), "K <= LK"));
  auto& group = dynamic_cast<CRAptmtWinOverallItem&>(rule.m_items[0]);
  ASSERT_TRUE(group.EvaluateAttrib(b.Building()));
  CRItemCheckList rows;
  EXPECT_EQ(group.Validate(rows, &b.Building()), Vesk::kCheckUnknown);
  const std::string t = "户型外窗\\南向外窗";
  EXPECT_EQ(Rows(rows), (std::vector<Row>{
                            {"户型外窗", "", "户型外窗", "未知结论", -2},
                            {t, "", "南向户型外窗", "未知结论", -2},
                            {t + "\\B@1", "K=－", "K≤2.80 (窗墙比=0.50)", "未知结论", -2},
                            {t + "\\A@1", "K=－", "K≤2.80 (窗墙比=0.30)", "未知结论", -2},
                        }));
}

TEST(CRAptmtWinOverallItem, SummerAndWinterShadingTexts) {
  DwellingBench b;
  g_iDlgRptChkList = 1;
  CReportRule rule;
  LoadItems(KRule("", "DECLARE \"户型外窗SC-夏季-南向\" AS SS PREC 2; DECLARE \"限值-户型外窗SC-夏季-南向\" LS; LS = 0.7;\n"
                      "DECLARE \"户型外窗SC-冬季-南向\" AS SW PREC 2; DECLARE \"限值-户型外窗SC-冬季-南向\" LW; LW = 0.5;",
                  "SS <= LS"));
  auto& group = dynamic_cast<CRAptmtWinOverallItem&>(rule.m_items[0]);
  ASSERT_TRUE(group.EvaluateAttrib(b.Building()));
  CRItemCheckList rows;
  group.Validate(rows, &b.Building());
  ASSERT_EQ(rows.Length(), 4);
  const CRItemAttrib* summer = group.GetChildren()[0].FindAttribByKey("户型外窗SC-夏季-南向");
  const CRItemAttrib* winter = group.GetChildren()[0].FindAttribByKey("户型外窗SC-冬季-南向");
  const std::string s = ftoa(summer->m_dValue, 2), w = ftoa(winter->m_dValue, 2);
  EXPECT_EQ(rows[3].m_sValue, "SumSC=" + s + ", WinSC=" + w);
  // Without a ratio attribute the ratio is the dwelling's own at three decimals.
  EXPECT_EQ(rows[3].m_sRequire, "SumSC≤0.70 (窗墙比=0.300), WinSC≥0.50");
  EXPECT_EQ(dynamic_cast<CSubOriAptmtWinOverallItem&>(group.GetChildren()[0]).GetName2(), "WinSC");
}

TEST(CSubOriAptmtWinOverallItem, WindowsTowardUnheatedBalconiesLeftOutByTheirOwnKey) {
  DwellingBench b;
  // Dwelling B's only east window opens onto a closed balcony.
  b.Room(0, "B104", XPoint(14000, 1000), Vesk::kEast, 2.0, 10.0, E::kClosedBalconyWindow);
  b.m.Storey(0)->GetApartments()[1].GetSpc(b.m.Storey(0));
  const struct {
    const char* key;
    std::vector<std::string> dwellings;
  } cases[] = {
      {"户型外窗K-东向", {"A@1", "B@1"}},                  // the current selection: balcony windows count
      {"户型外窗-不含非采暖阳台隔墙窗K-东向", {"A@1"}}, // selection 1: they do not
  };
  for (const auto& c : cases) {
    CReportRule rule;
    LoadItems(std::string("ITEM AptmtWinOverall \"户型外窗\" {\n  ITEM SubOriAptmtWinOverall \"东向外窗\" {\n") +
              "    DECLARE \"" + c.key + "\" AS K PREC 2;\n" +
              "    VALIDATE { REQ = 2; TradeOff = 0; DESC = \"\"; VALUE = 1; }\n  }\n" +
              "  VALIDATE { REQ = 2; TradeOff = 0; DESC = \"\"; VALUE = 1; }\n}\n");
    auto& sub = dynamic_cast<CSubOriAptmtWinOverallItem&>(rule.m_items[0].GetChildren()[0]);
    ASSERT_TRUE(rule.m_items[0].EvaluateAttrib(b.Building()));
    std::vector<std::string> names;
    for (int i = 0; i < sub.GetResults().Length(); ++i)
      names.push_back(sub.GetResults()[i].m_sName);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, c.dwellings) << c.key;
    EXPECT_EQ(sub.GetName1(), "K");
    EXPECT_TRUE(ModelModesAtRest());
  }
}

TEST(CSubOriAptmtWinOverallItem, NameWithoutOrientationGivesNoResults) {
  DwellingBench b;
  CReportRule rule;
  LoadItems("ITEM AptmtWinOverall \"户型外窗\" {\n"
            "  ITEM SubOriAptmtWinOverall \"外窗\" {\n"
            "    VALIDATE { REQ = 2; TradeOff = 0; DESC = \"\"; VALUE = 1; }\n"
            "  }\n"
            "  VALIDATE { REQ = 2; TradeOff = 0; DESC = \"\"; VALUE = 1; }\n"
            "}\n");
  auto& sub = dynamic_cast<CSubOriAptmtWinOverallItem&>(rule.m_items[0].GetChildren()[0]);
  EXPECT_FALSE(sub.EvaluateAttrib(b.Building()));
  CRItemCheckList rows;
  EXPECT_EQ(sub.Validate(rows, &b.Building()), Vesk::kCheckNotNeeded);
  EXPECT_EQ(rows.Length(), 0);
}

TEST(CAptmtWinKDat, EqualRatioTextsOrderByName) {
  XList<CAptmtWinKDat> list(1);
  const std::pair<const char*, const char*> input[] = {{"b", "0.300"}, {"A", "0.3"}, {"C", "0.5"}, {"a2", "0.3004"}};
  for (const auto& [name, ratio] : input) {
    auto* d = new CAptmtWinKDat;
    d->m_sName = name;
    d->m_sWinRatio = ratio;
    list.Append(d);
  }
  list.QuickSort(&CAptmtWinKDat::CompByWinRatio);
  std::string order;
  for (int i = 0; i < list.Length(); ++i)
    order += list[i].m_sName + " ";
  EXPECT_EQ(order, "C A a2 b ") << "0.3004 is 0.300 at three decimals";
}

// A ratio text that is no number whole leads the list (the rows shown are taken from its head), never
// sorted as its leading digits or as 0 at the tail.
TEST(CAptmtWinKDat, RatioTextsThatAreNoNumberComeFirst) {
  for (const char* hostile : {"abc", "1,5", "nan", "1e400", "－", "0.2x"}) {
    SCOPED_TRACE(hostile);
    XList<CAptmtWinKDat> list(1);
    const std::pair<const char*, const char*> input[] = {{"low", "0.100"}, {"odd", hostile}, {"high", "0.900"}, {"mid", "0.5"}};
    for (const auto& [name, ratio] : input) {
      auto* d = new CAptmtWinKDat;
      d->m_sName = name;
      d->m_sWinRatio = ratio;
      list.Append(d);
    }
    list.QuickSort(&CAptmtWinKDat::CompByWinRatio);
    std::string order;
    for (int i = 0; i < list.Length(); ++i)
      order += list[i].m_sName + " ";
    EXPECT_EQ(order, "odd high mid low ");
  }
}

// ---- room by room ----

const char* kRoomRule = "ITEM WinRatioRoom \"房间窗墙比\" {\n"
                        "  DECLARE \"窗墙比-南向\" AS S PREC 2; DECLARE \"限值-窗墙比-南向\" LS; LS = 0.45;\n"
                        "  DECLARE \"窗墙比-平均\" AS A PREC 2;\n"
                        "  ATTRIB A { LIMIT = 0.45; }\n"
                        "  %SETTINGS%\n"
                        "  VALIDATE { REQ = 2; TradeOff = 0; DESC = \"房间窗墙比\"; VALUE = 1; }\n"
                        "}\n";

std::vector<Row> RoomRows(DwellingBench& b, const std::string& settings, Vesk::CheckStatus& status) {
  std::string text = kRoomRule;
  text.replace(text.find("%SETTINGS%"), 10, settings);
  CReportRule rule;
  LoadItems(text);
  auto& item = dynamic_cast<CRWinRatioRoomItem&>(rule.m_items[0]);
  item.EvaluateAttrib(b.Building());
  CRItemCheckList rows;
  status = item.Validate(rows, &b.Building());
  // Evaluated again: the same rows.
  item.EvaluateAttrib(b.Building());
  CRItemCheckList again;
  item.Validate(again, &b.Building());
  EXPECT_EQ(Rows(again), Rows(rows));
  return Rows(rows);
}

TEST(CRWinRatioRoomItem, AboveGroundRoomsWithOpeningsJudgedPerOrientation) {
  DwellingBench b(false);
  // An underground storey whose room has a large south window: never judged.
  SEStorey* basement = AddStorey(b.Building(), -1);
  SESpace* cellar = NewSpace(&b.Building());
  cellar->SetStorey(basement);
  cellar->SetCode("D01");
  basement->AddSpace(cellar);
  SEWall* w = NewWall(&b.Building());
  w->SetStorey(basement);
  w->SetCatalog(SEWall::kCatalogExterior);
  w->SetEnclosureType(E::kExtWall);
  w->SetOrientType(Vesk::kSouth);
  w->SetStructureId(1);
  w->SetLeftSpace(cellar);
  basement->AddWall(w);
  cellar->AddWall(w);
  ASSERT_TRUE(SetFace(*w, Upright(PlanRect(0, 0, 10, 1))));
  SEWindow* win = b.m.AddWindow(w, E::kExtWindow, 5);
  ASSERT_TRUE(SetFace(*win, Upright(PlanRect(0, 0, 9, 1))));
  win->SetOrientType(Vesk::kSouth);

  Vesk::CheckStatus status = Vesk::kCheckNotNeeded;
  const std::vector<Row> failing = RoomRows(b, "", status);
  EXPECT_EQ(status, Vesk::kCheckFailed);
  const std::string t = "房间窗墙比\\";
  // LIST 2 (default): the failing rooms only: B101 (0.50) and every storey-2 room (0.90); the
  // south limit came from "限值-窗墙比-南向".
  EXPECT_EQ(failing, (std::vector<Row>{
                         {"房间窗墙比", "", "房间窗墙比", "不满足", -1},
                         {t + "B101", "", "", "不满足", -1},
                         {t + "B101\\南向", "0.50", "≤0.45", "不满足", -1},
                         {t + "B101\\平均", "0.50", "≤0.45", "不满足", -1},
                         {t + "A101@2", "", "", "不满足", -1},
                         {t + "A101@2\\南向", "0.90", "≤0.45", "不满足", -1},
                         {t + "A101@2\\平均", "0.90", "≤0.45", "不满足", -1},
                         {t + "A102@2", "", "", "不满足", -1},
                         {t + "A102@2\\平均", "0.90", "≤0.45", "不满足", -1},
                         {t + "B101@2", "", "", "不满足", -1},
                         {t + "B101@2\\南向", "0.90", "≤0.45", "不满足", -1},
                         {t + "B101@2\\平均", "0.90", "≤0.45", "不满足", -1},
                         {t + "B102@2", "", "", "不满足", -1},
                         {t + "B102@2\\平均", "0.90", "≤0.45", "不满足", -1},
                     }));

  // LIST 1: every judged orientation; a room with no south window gets no south row.
  const std::vector<Row> all = RoomRows(b, "LIST = 1;", status);
  ASSERT_GE(all.size(), 6u);
  EXPECT_EQ(all[1], (Row{t + "A101", "", "", "满足", 1}));
  EXPECT_EQ(all[2], (Row{t + "A101\\南向", "0.30", "≤0.45", "满足", 1}));
  EXPECT_EQ(all[3], (Row{t + "A101\\平均", "0.30", "≤0.45", "满足", 1}));
  EXPECT_EQ(all[4], (Row{t + "A102", "", "", "满足", 1}));
  EXPECT_EQ(all[5], (Row{t + "A102\\平均", "0.40", "≤0.45", "满足", 1}));
  EXPECT_EQ(all.size(), 21u) << "per storey A101 3, A102 2, B101 3, B102 2; no row of the cellar or of the rooms without openings";

  // Any other LIST: no rows but the head, the status still counts.
  EXPECT_EQ(RoomRows(b, "LIST = 0;", status).size(), 1u);
  EXPECT_EQ(status, Vesk::kCheckFailed);

  // The filter takes rooms by their usage or room-type name.
  EXPECT_EQ(RoomRows(b, "FILTER = \"厨房\";", status).size(), 1u);
  EXPECT_EQ(status, Vesk::kCheckNotNeeded);
}

TEST(CRWinRatioRoomItem, RoomRecordsForTheReport) {
  DwellingBench b(false);
  CReportRule rule;
  std::string text = kRoomRule;
  text.replace(text.find("%SETTINGS%"), 10, "LIST = 1;");
  LoadItems(text);
  auto& item = dynamic_cast<CRWinRatioRoomItem&>(rule.m_items[0]);
  item.EvaluateAttrib(b.Building());
  CRItemCheckList rows;
  XList<CRWinRatioDat> records(1);
  const SESpace& b101 = b.m.Storey(0)->GetSpaces()[3];
  ASSERT_EQ(b101.GetCode(), "B101");
  EXPECT_EQ(item.ValidateRoomSubItems(b101, rows, records), Vesk::kCheckFailed);
  ASSERT_EQ(records.Length(), 2);
  EXPECT_EQ(records[0].m_sName, "南向");
  EXPECT_NEAR(records[0].m_dWinArea, 5.0, 1e-9);
  EXPECT_NEAR(records[0].m_dEnvelopArea, 10.0, 1e-9);
  EXPECT_NEAR(records[0].m_dRatio, 0.5, 1e-9);
  EXPECT_EQ(records[0].m_sLimit, "0.45");
  EXPECT_EQ(records[0].m_sResult, "不满足");
  EXPECT_EQ(records[1].m_sName, "平均");
  EXPECT_TRUE(item.Filter("anything")) << "an empty filter takes every room";
}

TEST(CRMaxWinRatioItem, TheRoomOfTheLargestRatioFollowsTheHeadRow) {
  DwellingBench b(false);
  b.Room(0, "C101", XPoint(30000, 0), Vesk::kWest, 9.5);
  CReportRule rule;
  LoadItems("ITEM MaxWinRatio \"最大窗墙比\" {\n"
            "  DECLARE \"窗墙比-最大\" AS M PREC 2;\n"
            "  VALIDATE { REQ = 2; TradeOff = 0; DESC = \"最大窗墙比\"; VALUE = 1; }\n"
            "}\n");
  auto& item = dynamic_cast<CRMaxWinRatioItem&>(rule.m_items[0]);
  for (int pass = 1; pass <= 2; ++pass) {
    item.EvaluateAttrib(b.Building());
    Computed(item, "窗墙比-最大", 0.95);
    CRItemCheckList rows;
    EXPECT_EQ(item.Validate(rows, &b.Building()), Vesk::kCheckSatisfied);
    EXPECT_EQ(Rows(rows), (std::vector<Row>{{"最大窗墙比", "0.95", "最大窗墙比", "满足", 1},
                                            {"最大窗墙比\\C101:西", "0.95", "最大窗墙比", "满足", 1}}))
        << "pass " << pass;
  }
  // Not required: no rows.
  CReportRule advisory;
  LoadItems("ITEM MaxWinRatio \"最大窗墙比\" {\n"
            "  VALIDATE { REQ = 0; TradeOff = 0; DESC = \"\"; VALUE = 1; }\n"
            "}\n");
  CRItemCheckList none;
  EXPECT_EQ(advisory.m_items[0].Validate(none, &b.Building()), Vesk::kCheckNotNeeded);
  EXPECT_EQ(none.Length(), 0);
}

} // namespace

namespace {

TEST(DwellingWinRatioItems, RuleFileKeysMakeTheirItems) {
  CReportRule rule;
  const auto made = [&rule](const char* key) { return std::unique_ptr<CReportItem>(rule.NewItem(key)); };
  EXPECT_NE(dynamic_cast<CAptOriWinRtRptItm*>(made("apartmentoriwinratio").get()), nullptr);
  EXPECT_NE(dynamic_cast<CRAptmtWinOverallItem*>(made("AptmtWinOverall").get()), nullptr);
  EXPECT_NE(dynamic_cast<CSubOriAptmtWinOverallItem*>(made("SubOriAptmtWinOverall").get()), nullptr);
  EXPECT_NE(dynamic_cast<CRWinRatioRoomItem*>(made("WinRatioRoom").get()), nullptr);
  EXPECT_NE(dynamic_cast<CRMaxWinRatioItem*>(made("MaxWinRatio").get()), nullptr);
  // The group item lists its dwellings in the report's check list unless the rule file says else.
  EXPECT_EQ(made("AptmtWinOverall")->GetOtherFlag(), CReportItem::kRowsInCheckList);
}

} // namespace

namespace {

// GB 55015-2021 3.1.4 from the residential source rows (the test's own reading): Table 3.1.4's limit of
// each orientation in 夏热冬冷地区 (东, 南, 西, 北) and the exception's limit of one room per dwelling.
struct SClause314 {
  double east = 0, south = 0, west = 0, north = 0, oneRoom = 0;
};
SClause314 Clause314() {
  SClause314 c;
  for (const SourceCsvRow& r : ReadSourceRows("GB55015-2021-ResidentialLimits.csv")) {
    if (r.at("clause") != "3.1.4")
      continue;
    const double v = SourceNum(r.at("value"));
    if (r.at("row_condition").find("每套住宅") != std::string::npos) {
      c.oneRoom = v;
      continue;
    }
    if (r.at("zone") != "夏热冬冷地区")
      continue;
    const std::string& o = r.at("row_condition");
    if (o.find("东") != std::string::npos)
      c.east = c.west = v;
    else if (o.find("南") != std::string::npos)
      c.south = v;
    else if (o.find("北") != std::string::npos)
      c.north = v;
  }
  EXPECT_TRUE(c.east > 0 && c.south > 0 && c.north > 0 && c.oneRoom > 0);
  return c;
}

// The window-ratio item with Table 3.1.4's limits and the one-room exception, as the residential rule
// file declares them, the values the source's.
std::string OneRoomRule(const SClause314& c) {
  return "ITEM WinRatio \"窗墙面积比\" {\n"
         "  DECLARE \"窗墙比-东向\" AS RE PREC 2; DECLARE \"窗墙比-南向\" AS RS PREC 2;\n"
         "  DECLARE \"窗墙比-西向\" AS RW PREC 2; DECLARE \"窗墙比-北向\" AS RN PREC 2;\n"
         "  DECLARE \"限值-窗墙比-东向\" LE PREC 2; DECLARE \"限值-窗墙比-南向\" LSO PREC 2;\n"
         "  DECLARE \"限值-窗墙比-西向\" LWE PREC 2; DECLARE \"限值-窗墙比-北向\" LN PREC 2;\n"
         "  DECLARE \"每套住宅单一房间窗墙比限值\" LONE PREC 2;\n"
         "  LE = " + ftoa(c.east, 2) + "; LSO = " + ftoa(c.south, 2) + "; LWE = " + ftoa(c.west, 2) +
         "; LN = " + ftoa(c.north, 2) + "; LONE = " + ftoa(c.oneRoom, 2) + ";\n"
         "  VALIDATE { REQ = 2; TradeOff = 0; DESC = \"表3.1.4\"; }\n"
         "}\n";
}

} // namespace

// GB 55015-2021 3.1.4's exception, room by room and dwelling by dwelling on the bench (storey 1: A101
// south, A102 east in dwelling A; B101 south, B102 north in dwelling B; walls of 10 m²; storey 2
// repeats the codes and is taken once). One room of each dwelling above its orientation's limit but
// not above the exception's 0.6 meets; a second one in the same dwelling fails; a room above 0.6 fails
// whatever its dwelling; without dwellings in the model two rooms above their limits conclude nothing.
TEST(CRWinRatioItem, OneRoomPerDwellingMayExceedItsOrientationsLimitUpToTheExceptionsLimit) {
  const SClause314 lim = Clause314();
  struct Case {
    const char* what;
    bool dwellings;
    double a102, b101, b102; // window m² of the 10 m² walls (east, south, north)
    Vesk::CheckStatus status;
  };
  const Case cases[] = {
      {"one room of each dwelling above its limit", true, 4.0, 5.0, 1.9, Vesk::kCheckSatisfied},
      {"dwelling B with a second room above", true, 4.0, 5.0, 4.5, Vesk::kCheckFailed},
      {"A102 above the exception's limit", true, 6.5, 3.0, 1.9, Vesk::kCheckFailed},
      {"every room within its limit", true, 3.0, 4.0, 1.9, Vesk::kCheckSatisfied},
      {"no dwellings, two rooms above", false, 4.0, 5.0, 1.9, Vesk::kCheckUnknown},
      {"no dwellings, one room above", false, 4.0, 3.0, 1.9, Vesk::kCheckSatisfied},
      {"no dwellings, a room above 0.6", false, 6.5, 3.0, 1.9, Vesk::kCheckFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The case's premises against the source's limits.
    ASSERT_EQ(c.a102 / 10.0 > lim.east, c.a102 != 3.0);
    ASSERT_EQ(c.a102 / 10.0 > lim.oneRoom, c.a102 == 6.5);
    ASSERT_EQ(c.b101 / 10.0 > lim.south, c.b101 == 5.0);
    ASSERT_EQ(c.b102 / 10.0 > lim.north, c.b102 == 4.5);
    DwellingBench b(c.dwellings);
    // Storey 1's rooms take the case's windows.
    SEStorey* s1 = b.m.Storey(0);
    for (int i = 0; i < s1->GetSpaces().Length(); ++i) {
      SESpace& sp = s1->GetSpaces()[i];
      double area = -1;
      if (sp.GetCode() == "A102")
        area = c.a102;
      else if (sp.GetCode() == "B101")
        area = c.b101;
      else if (sp.GetCode() == "B102")
        area = c.b102;
      if (area > 0) {
        ASSERT_TRUE(SetFace(sp.GetWalls()[0]->GetOpenings()[0], Upright(PlanRect(0, 0, area, 1))));
      }
    }
    CReportRule rule;
    LoadItems(OneRoomRule(lim));
    auto& item = dynamic_cast<CRWinRatioItem&>(rule.m_items[0]);
    ASSERT_TRUE(item.EvaluateAttrib(b.Building()));
    CRItemCheckList rows;
    item.Validate(rows, &b.Building());
    Vesk::CheckStatus rooms = Vesk::kCheckNotNeeded;
    std::vector<Row> roomRows;
    for (const Row& r : Rows(rows))
      if (r.title.rfind("窗墙面积比\\房间", 0) == 0) {
        roomRows.push_back(r);
        rooms = CombineCheckStatus(rooms, static_cast<Vesk::CheckStatus>(r.status));
      }
    EXPECT_EQ(rooms, c.status) << testing::PrintToString(roomRows);
    if (c.status == Vesk::kCheckUnknown) {
      bool says = false;
      for (const Row& r : roomRows)
        says = says || r.require.find("没有住户") != std::string::npos;
      EXPECT_TRUE(says) << testing::PrintToString(roomRows);
    }
  }
}
