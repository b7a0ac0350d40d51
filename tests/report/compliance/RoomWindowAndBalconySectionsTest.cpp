// RoomWindowSectionsTest.cpp - the room window tables and the closed-balcony listing written into a document and read back: window
// K against the limit that follows from the room's ratio ("WinKRoomOri"), a limit above 9 shown "无限值"
// yet compared, and printed where a window fails it; the text form of LIST 0; no windows, no table; and the room and dwelling tables of
// the window section ("SpcWinOverall") with their forms, construction ids, merges, notes and the
// three-line text when nothing is listed. Ratios and areas worked out in the test from the walls.
#include "report/CEnergyReport.h"
#include "envelope/CClosedBalcPerformReport.h"
#include "envelope/CWinPerformanceReport.h"
#include "envelope/CWinRoomKReports.h"

#include "core/model/ElementTestUtil.h"
#include "core/model/QuantityFixture.h"
#include "core/rules/ItemTestUtil.h"
#include "report/writer/WriterTestSupport.h"
#include "support/ScopedGlobals.h"

#include "app/CurWorkSet.h"
#include "library/TItemGroup.h"
#include "library/TMatStruct.h"
#include "model/SESpace.h"
#include "rules/items/CBalcPerformItm.h"
#include "rules/items/CBalcPrFrmData.h"
#include "model/SEWindow.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"
#include "writer/CWordTable.h"

#include "ui/MessageBoxService.h"

#include "base/AdsOut.h"
#include "base/StrFormat.h"

#include "office/WordDocument.h"
#include "office/WordTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

using writertest::TempFolder;

namespace {

// One storey 3 m high:
//   B1 主卧室, south wall 10 m: C1 2 × 1.5 (construction 25, K 2.5), C2 2 × 1.5 (32, K 3.2);
//   K1 客厅, north wall 5 m: C9 2 × 1.5 (110, K 11).
class RoomWindowTest : public writertest::WriterTest {
protected:
  void SetUp() override {
    WriterTest::SetUp();
    m_previous = GetCurWorkSet();
    SetCurWorkSet(&m_ws);
    m_ws.SetThermalMethod(0);
    m_ws.m_structLib.Clear();
    AddStruct(25, 2.5, 0.7);
    AddStruct(32, 3.2, 0.7);
    AddStruct(110, 11.0, 0.7);
    m_qb.Building().SetWorkSet(&m_ws);
    SEStorey* s = m_qb.AddStorey(1);
    m_b1 = Room(s, "B1", "主卧室");
    m_k1 = Room(s, "K1", "客厅");
    const double pi = std::numbers::pi;
    SEWall* south = m_qb.AddWall(s, m_b1, 0, 0, 10, 0, -pi / 2, Vesk::kSouth);
    m_b1->AddWall(south);
    SEWall* north = m_qb.AddWall(s, m_k1, 20, 5, 25, 5, pi / 2, Vesk::kNorth);
    m_k1->AddWall(north);
    m_qb.AddWindow(south, 2, 1.5, 25)->SetLabel("C1");
    m_qb.AddWindow(south, 2, 1.5, 32)->SetLabel("C2");
    m_qb.AddWindow(north, 2, 1.5, 110)->SetLabel("C9");
    m_report = std::make_unique<CEnergyReport>(&m_qb.Building(), &m_rule, 0);
    ASSERT_TRUE(m_report->m_writer.Open(writertest::MakeReportTemplate(m_dir)));
  }
  void TearDown() override {
    m_report.reset();
    SetCurWorkSet(m_previous);
    WriterTest::TearDown();
  }
  SESpace* Room(SEStorey* s, const char* code, const char* usage) {
    SESpace* sp = m_qb.AddSpace(s, usage, true, 20);
    sp->SetCode(code);
    return sp;
  }
  void AddStruct(int id, double k, double sc) {
    TItemGroup* grp = m_ws.m_structLib.GetStructGroup("外窗");
    if (!grp) {
      grp = new TItemGroup("外窗");
      grp->SetParent(&m_ws.m_structLib);
      m_ws.m_structLib.AddTail(grp);
    }
    auto* st = new TMatStruct("外窗" + std::to_string(id));
    st->SetIdText(std::to_string(id));
    st->SetUValue(k);
    st->SetSC(sc);
    st->SetParent(grp);
    grp->AddTail(st);
  }

  office::Document& Doc() { return *m_report->m_writer.GetDocument(); }
  std::string Text() { return Doc().Content().Text(); }
  int Tables() { return Doc().TableCount(); }
  // The cells of table `index`, row by row, "|" between cells; cells covered by a merge left out.
  std::vector<std::string> Table(int index) {
    std::vector<std::string> rows;
    const office::Table t = Doc().TableItem(index);
    for (int r = 1; r <= t.RowCount(); ++r) {
      std::string line;
      for (int c = 1; c <= t.CellCount(r); ++c) {
        std::string cell;
        try {
          cell = t.CellText(r, c);
        } catch (const std::exception&) {
          continue;
        }
        line += (c == 1 ? "" : "|") + cell;
      }
      rows.push_back(line);
    }
    return rows;
  }
  bool Red(int table, int r, int c) { return Doc().TableItem(table).CellRange(r, c).ColorIndex() == CWordTable::kRedIndex; }

  ScopedValue<CVesStdSetting> m_std{CVesStdSetting::g_stdSet, CVesStdSetting()};
  TempFolder m_dir;
  CReportRule m_rule;
  TWorkSet m_ws;
  TWorkSet* m_previous = nullptr;
  QuantityBuilding m_qb;
  SESpace *m_b1 = nullptr, *m_k1 = nullptr;
  std::unique_ptr<CEnergyReport> m_report;
};

std::string KRoomOri(const char* limit, int req, const char* extra = "") {
  return std::string("ITEM WinKRoomOri \"开间外窗\" { DECLARE \"窗墙比-开间\" R PREC 2; DECLARE \"限值-外窗K\" L PREC 2;\n"
                     " DECLARE \"外窗K\" K PREC 2; DECLARE \"窗墙比-南向\" RS PREC 2; ATTRIB RS { LIMIT = 0.45; }\n"
                     " L = \"") +
         limit + "\"; " + extra + "\n VALIDATE { REQ = " + std::to_string(req) +
         "; TradeOff = 0; REF = \"第4.2.4条\"; DESC = \"外窗K\"; VALUE = 1; } }\n";
}

// The K limit 9.5 is no limit to show ("无限值") where its windows meet it, yet K 11 exceeds it: the
// limit is printed beside "不满足" in red; the ratio of
// K1's north facade has no limit in the rule ("－", "未知结论").
TEST_F(RoomWindowTest, k_by_room_and_orientation_against_the_ratio_limit) {
  CReportRule rule;
  LoadItems(KRoomOri("9.5+R*0", 2));
  CConclusionRowList rows;
  {
    AdsOutCapture quiet;
    CWinKRoomOriReport(m_report.get()).Write(rule.m_items[0], rows, 2);
  }
  ASSERT_EQ(Tables(), 1);
  const std::vector<std::string> t = Table(1);
  const double rB1 = 6.0 / m_b1->CalEnvelopArea(Vesk::kSouth), rK1 = 3.0 / m_k1->CalEnvelopArea(Vesk::kNorth);
  ASSERT_EQ(t.size(), 1u + 3u + 3u);
  EXPECT_EQ(t[0], "楼层|房间编号|朝向|外墙面积|外窗面积|窗墙比|窗墙比限值|结论|外窗K限值|外窗编号|构造编号|外窗K|窗墙K结论");
  EXPECT_EQ(t[1], StrFormat("1|B1|南向|%.2f|6.00|%.2f|0.45|适宜|无限值|C1|25|2.50|满足",
                            m_b1->CalEnvelopArea(Vesk::kSouth), rB1));
  // Cells under a merge are left out; the row goes on after the "|" of the covered first cell.
  EXPECT_EQ(t[2], "|C2|32|3.20|满足");
  EXPECT_EQ(t[3], StrFormat("|K1|北向|%.2f|3.00|%.2f|－|未知结论|9.50|C9|110|11.00|不满足",
                            m_k1->CalEnvelopArea(Vesk::kNorth), rK1));
  EXPECT_TRUE(Red(1, 4, 12));
  EXPECT_TRUE(Red(1, 4, 13));
  EXPECT_EQ(t[4], "标准依据|第4.2.4条");
  EXPECT_EQ(t[5], "标准要求|外窗K");
  EXPECT_EQ(t[6], "结论|不满足");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]->m_status, -1);
  EXPECT_EQ(rows[0]->m_sResult, "不满足");
}

TEST_F(RoomWindowTest, list_0_gives_the_text_form) {
  // LIST 0 with REQ 0: the text form is typed, no conclusion row.
  CReportRule rule;
  LoadItems(KRoomOri("9.5", 0, "LIST = 0;"));
  CConclusionRowList rows;
  CWinKRoomOriReport(m_report.get()).Write(rule.m_items[0], rows, 2);
  EXPECT_EQ(Tables(), 0);
  EXPECT_NE(Text().find("标准依据：第4.2.4条\r标准要求：外窗K\r结论："), std::string::npos) << Text();
  EXPECT_TRUE(rows.empty());
}

} // namespace

namespace {

std::string SubK(const char* settings) {
  return std::string("ITEM SpcWinOverall \"房间外窗\" { ") + settings +
         "\n ITEM SubOriSpcWinOverall \"南向\" { DECLARE \"开间外窗K-南向\" AS k PREC 2;"
         " DECLARE \"限值-开间外窗K-南向\" lk PREC 2; lk = 2.5; DECLARE \"开间窗墙比-南向\" AS r PREC 2;\n"
         " VALIDATE { REQ = 2; TradeOff = 0; DESC = \"外窗K≤2.5\"; VALUE = k <= 2.5; } }\n"
         " VALIDATE { REQ = 2; TradeOff = 0; REF = \"第4.2.2条\"; DESC = \"外窗传热系数\"; VALUE = 1; } }\n";
}

} // namespace

TEST_F(RoomWindowTest, room_table_forms_ids_and_notes) {
  const struct {
    const char* what;
    const char* settings;
    std::vector<std::string> table; // empty: the text form
    const char* note;
  } cases[] = {
      {"all rooms listed", "OTHERFLAG = 0; NUMBER = -1;",
       {"朝向|房间编号|窗构造编号|K值|K限值|窗墙比|是否满足", "南向|B1|25\r32|2.85|2.50|0.20|不满足",
        "标准依据|第4.2.2条", "标准要求|外窗传热系数", "结论|不满足"},
       ""},
      {"only failing rooms: no per-row verdict, the trailer stays", "OTHERFLAG = 0; NUMBER = 0;",
       {"朝向|房间编号|窗构造编号|K值|K限值|窗墙比", "南向|B1|25\r32|2.85|2.50|0.20", "标准依据|第4.2.2条",
        "标准要求|外窗传热系数", "结论|不满足"},
       "注：本表只列出超标的项"},
      {"LIST 0: the text form", "OTHERFLAG = 0; NUMBER = -1; LIST = 0;", {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CReportRule rule;
    LoadItems(SubK(c.settings));
    CReportItem& item = rule.m_items[0];
    item.EvaluateAttrib(m_qb.Building());
    const int before = Tables();
    m_report->m_writer.GoToEnd();
    std::string conclusion;
    const int status = CWinPerformanceReport(m_report.get()).WriteSpaceWinOverall(item, conclusion);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(conclusion, "不满足");
    if (c.table.empty()) {
      EXPECT_EQ(Tables(), before);
      EXPECT_NE(Text().find("标准依据：第4.2.2条\r标准要求：外窗传热系数\r结论：不满足"), std::string::npos);
      continue;
    }
    ASSERT_EQ(Tables(), before + 1);
    EXPECT_EQ(Table(Tables()), c.table);
    if (*c.note) {
      EXPECT_NE(Text().find(c.note), std::string::npos);
    }
  }
}

// ---- ClosedBalcPerform ----

namespace {

// Records by code with their verdict (the item's own table: 1 passed, 0 failed).
std::vector<std::unique_ptr<CBalcPrFrmOriData>> Balconies(const std::vector<std::pair<const char*, int>>& codes) {
  std::vector<std::unique_ptr<CBalcPrFrmOriData>> out;
  for (const auto& [code, result] : codes) {
    auto r = std::make_unique<CBalcPrFrmOriData>();
    r->m_sBalcName = code;
    r->m_iResult = result;
    out.push_back(std::move(r));
  }
  return out;
}

std::vector<std::string> Codes(const std::vector<const CBalcPrFrmOriData*>& list) {
  std::vector<std::string> out;
  for (const CBalcPrFrmOriData* r : list)
    out.push_back(r->m_sBalcName);
  return out;
}

} // namespace

TEST(ClosedBalcPerform, listing_modes_choose_failing_first_and_order_by_code) {
  const auto five = Balconies({{"YT5", 1}, {"yt2", 1}, {"YT4", 0}, {"YT1", 1}, {"YT3", 1}});
  const auto passing = Balconies({{"YT2", 1}, {"YT1", 1}});
  std::vector<const CBalcPrFrmOriData*> all, ok;
  for (const auto& r : five)
    all.push_back(r.get());
  for (const auto& r : passing)
    ok.push_back(r.get());
  using V = std::vector<std::string>;
  EXPECT_EQ(Codes(CClosedBalcPerformReport::ChooseListed(all, -1)), (V{"YT1", "yt2", "YT3", "YT4", "YT5"}));
  EXPECT_EQ(Codes(CClosedBalcPerformReport::ChooseListed(all, 0)), (V{"YT4"}));
  // Mode 2: the failing one and the first passing one by code, listed by code.
  EXPECT_EQ(Codes(CClosedBalcPerformReport::ChooseListed(all, 2)), (V{"YT1", "YT4"}));
  EXPECT_EQ(Codes(CClosedBalcPerformReport::ChooseListed(all, 9)), (V{"YT1", "yt2", "YT3", "YT4", "YT5"}));
  // Mode 0 with every balcony passing lists none.
  EXPECT_TRUE(CClosedBalcPerformReport::ChooseListed(ok, 0).empty());
  // An undetermined balcony is no pass: it is listed with the failing ones.
  auto unknown = Balconies({{"YT1", 1}, {"YT2", -2}});
  EXPECT_EQ(Codes(CClosedBalcPerformReport::ChooseListed({unknown[0].get(), unknown[1].get()}, 0)), (V{"YT2"}));
}

TEST_F(RoomWindowTest, building_without_closed_balconies_gets_the_none_text) {
  CReportRule rule;
  LoadItems("ITEM ClosedBalcPerform \"封闭阳台\" { NoneInfo = \"本工程无封闭阳台\"; "
            "VALIDATE { REQ = 2; TradeOff = 0; DESC = \"d\"; VALUE = 1; } }\n");
  rule.m_items[0].EvaluateAttrib(m_qb.Building());
  CConclusionRowList rows;
  EXPECT_EQ(CClosedBalcPerformReport(m_report.get()).Write(rule.m_items[0], rows, 2), 0);
  EXPECT_EQ(Tables(), 0);
  EXPECT_NE(Text().find("本工程无封闭阳台"), std::string::npos);
  EXPECT_TRUE(rows.empty());
}

// Sub-items of the windows' own shading coefficient: the own-SC form, the limit as "≥…" spanning
// columns 5 and 6, both construction ids of the room on two lines.
TEST_F(RoomWindowTest, own_shading_coefficient_form) {
  CReportRule rule;
  LoadItems("ITEM SpcWinOverall \"房间外窗\" { OTHERFLAG = 0; NUMBER = -1;\n"
            " ITEM SubOriSpcExtWinSCz \"南向\" { DECLARE \"开间外窗SCz-南向\" AS z PREC 2;"
            " DECLARE \"限值-开间外窗SCz-南向\" lz PREC 2; lz = 0.45;\n"
            " VALIDATE { REQ = 2; TradeOff = 0; DESC = \"SCz\"; VALUE = z >= 0.45; } }\n"
            " VALIDATE { REQ = 2; TradeOff = 0; REF = \"第4.2.2条\"; DESC = \"自遮阳系数\"; VALUE = 1; } }\n");
  CReportItem& item = rule.m_items[0];
  item.EvaluateAttrib(m_qb.Building());
  std::string conclusion;
  CWinPerformanceReport(m_report.get()).WriteSpaceWinOverall(item, conclusion);
  ASSERT_EQ(Tables(), 1);
  const std::vector<std::string> t = Table(1);
  ASSERT_GE(t.size(), 2u);
  EXPECT_EQ(t[0], "朝向|房间编号|窗构造编号|自遮阳系数|标准要求|是否满足");
  EXPECT_EQ(t[1].substr(0, t[1].find('|', t[1].find('|', t[1].find('|') + 1) + 1)), "南向|B1|25\r32");
  EXPECT_NE(t[1].find("|≥0.45|"), std::string::npos) << t[1];
}

// Inside the window section the room K and shading coefficient sub-items write their own tables and
// conclusion rows; the window section's own row does not take them in. The K limit grows with the
// room's window area A (m²) and is 0.1 higher for living rooms and bedrooms: B1 (主卧室) 2.0 + 0.6 +
// 0.1, K1 (客厅, not among them for the item) 2.0 + 0.3; the SC limit by orientation: south 0.75,
// north 1.25.
TEST_F(RoomWindowTest, window_section_delegates_room_k_and_sc_tables) {
  CReportRule rule;
  LoadItems("ITEM WinPerformance \"外窗\" {\n"
            " ITEM WinKRoom \"房间外窗K\" { DECLARE \"房间-外窗面积\" A PREC 1; DECLARE \"房间-起居室\" LR PREC 0;"
            " DECLARE \"限值-房间-外窗K\" L PREC 2; DECLARE \"房间-外窗K\" K PREC 2; L = \"2.0+A*0.1+LR*0.1\";"
            " VALIDATE { REQ = 2; TradeOff = 1; REF = \"第1条\"; DESC = \"K\"; VALUE = 1; } }\n"
            " ITEM WinScRoom \"房间外窗SC\" { DECLARE \"房间-外窗面积\" A PREC 1; DECLARE \"房间-起居室\" LR PREC 0;"
            " DECLARE \"房间-外窗-朝向\" O PREC 0; DECLARE \"限值-房间-外窗SC\" L PREC 2; DECLARE \"房间-外窗SC\" SC PREC 2;"
            " L = \"0.5+O*0.25\"; VALIDATE { REQ = 2; TradeOff = 0; REF = \"第2条\"; DESC = \"SC\"; VALUE = 1; } }\n"
            "}\n");
  CReportItem& item = rule.m_items[0];
  item.EvaluateAttrib(m_qb.Building());
  CConclusionRowList rows;
  {
    AdsOutCapture quiet;
    CWinPerformanceReport(m_report.get()).Write(item, rows, 2);
  }
  ASSERT_EQ(Tables(), 2);
  const std::vector<std::string> k = Table(1), sc = Table(2);
  ASSERT_EQ(k.size(), 1u + 3u + 3u);
  EXPECT_EQ(k[0], "楼层|房间编号|房间功能|外窗K限值|朝向|外窗编号|外窗面积|构造编号|外窗K|窗墙K结论");
  EXPECT_EQ(k[1], "1|B1|主卧室|2.70|南向|C1|3.00|25|2.50|满足");
  EXPECT_EQ(k[2], "|C2|3.00|32|3.20|不满足");
  EXPECT_EQ(k[3], "|K1|客厅|2.30|北向|C9|3.00|110|11.00|不满足");
  EXPECT_EQ(k.back(), "结论|不满足");
  ASSERT_EQ(sc.size(), 1u + 3u + 3u);
  EXPECT_EQ(sc[0], "楼层|房间编号|朝向|SC限值|外窗编号|外窗面积|构造编号|自遮阳系数|外遮阳编号|外遮阳系数|综合遮阳系数|遮阳系数结论");
  EXPECT_EQ(sc[1], "1|B1|南向|0.75|C1|3.00|25|0.70||1.00|0.70|满足");
  EXPECT_EQ(sc[3], "|K1|北向|1.25|C9|3.00|110|0.70||1.00|0.70|满足");
  ASSERT_EQ(rows.size(), 2u) << "one row per sub-item, none of the section";
  EXPECT_EQ(rows[0]->m_status, -3);
  EXPECT_EQ(rows[1]->m_status, 1);
}

// Limits the rule file does not give: "－" and "未知结论", never a pass or a failure.
TEST_F(RoomWindowTest, room_k_without_limit_concludes_nothing) {
  CReportRule rule;
  LoadItems("ITEM WinKRoom \"房间外窗K\" { DECLARE \"房间-外窗K\" K PREC 2;"
            " VALIDATE { REQ = 2; TradeOff = 0; REF = \"第1条\"; DESC = \"K\"; VALUE = 1; } }\n");
  CConclusionRowList rows;
  {
    AdsOutCapture quiet;
    CWinKRoomReport(m_report.get()).Write(rule.m_items[0], rows, 2);
  }
  ASSERT_EQ(Tables(), 1);
  const std::vector<std::string> k = Table(1);
  ASSERT_EQ(k.size(), 1u + 3u + 3u);
  EXPECT_EQ(k[1], "1|B1|主卧室|－|南向|C1|3.00|25|2.50|未知结论");
  EXPECT_EQ(k[3], "|K1|客厅|－|北向|C9|3.00|110|11.00|未知结论");
  EXPECT_FALSE(Red(1, 4, 9));
  for (const auto& r : rows)
    EXPECT_NE(r->m_status, 1) << r->m_sResult;
}

namespace {

// Storey 1: room "A" whose south partition (with a window) faces the closed balcony "B"; storey 2:
// room "C" whose east partition (with a window) has no modelled balcony on its other side.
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
  auto partition = [&](SEStorey* s, SESpace* room, SESpace* balcony, Vesk::OrientType o) {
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
    SEWindow* win = NewWindow(&b);
    win->SetStorey(s);
    win->SetEnclosureType(SEEnclosure::kClosedBalconyWindow);
    win->SetHost(w);
    w->AddOpening(win);
  };
  SEStorey* s1 = AddStorey(b, 1);
  SEStorey* s2 = AddStorey(b, 2);
  SESpace* a = space(s1, "A", "卧室", true);
  partition(s1, a, space(s1, "B", "封闭阳台", false), Vesk::kSouth);
  partition(s2, space(s2, "C", "卧室", true), nullptr, Vesk::kEast);
}

const char* kBalcRule =
    "ITEM ClosedBalcPerform \"封闭阳台\" {\n"
    "  LISTNUM = -1;\n"
    "  DECLARE \"是否判断阳台热工\" BS PREC 0; DECLARE \"是否判断隔墙热工\" PS PREC 0; DECLARE \"隔墙热工\" HS PREC 0;\n"
    "  BS = 1; PS = 1; HS = 0;\n"
    "  DECLARE \"当前-开间不采暖阳台隔墙K\" WK PREC 2; WK = 1.8; DECLARE \"限值-外墙K\" LWK PREC 2; LWK = 1.5;\n"
    "  DECLARE \"当前-开间不采暖阳台窗K\" NK PREC 2; NK = 2.5; DECLARE \"当前-限值-外窗K\" LNK PREC 2; LNK = 2.8;\n"
    "  DECLARE \"当前-开间不采暖阳台门K\" DK PREC 2; DK = 0; DECLARE \"限值-阳台门K\" LDK PREC 2; LDK = 2.5;\n"
    "  DECLARE \"当前-开间窗墙比\" WR PREC 2; WR = 0.3; DECLARE \"当前-限值-开间窗墙比\" LWR PREC 2; LWR = 0.35;\n"
    "  DECLARE \"阳台接触室外顶板K\" RK PREC 2; RK = 0.5; DECLARE \"限值-屋顶K2\" LRK PREC 2; LRK = 0.6;\n"
    "  DECLARE \"阳台外墙K\" EK PREC 2; EK = 0.7; DECLARE \"限值-外墙K2\" LEK PREC 2; LEK = 0.8;\n"
    "  DECLARE \"阳台接触室外底板K\" FK PREC 2; FK = 0.9; DECLARE \"限值-挑空楼板K2\" LFK PREC 2; LFK = 0.8;\n"
    "  DECLARE \"阳台外窗K\" XK PREC 2; XK = 2.5; DECLARE \"限值-封闭阳台窗K\" LXK PREC 2; LXK = 3.0;\n"
    "  DECLARE \"阳台窗墙比\" BR PREC 2; BR = 0.5; ATTRIB BR { LIMIT = 0.45; }\n"
    "  VALIDATE { REQ = 2; REF = \"第4.2.9条\"; DESC = \"隔墙或阳台围护满足要求\"; TradeOff = 1; VALUE = WK <= LWK; }\n"
    "  ITEM BalWallKs \"隔墙\" {\n"
    "    ITEM UnHeatBalcWin \"窗K\" { VALIDATE { REQ = 2; VALUE = NK <= LNK; } }\n"
    "    ITEM UnHeatBalcDoor \"门K\" { VALIDATE { REQ = 2; VALUE = DK <= LDK; } }\n"
    "  }\n"
    "  ITEM BalcWallWinRatio \"开间窗墙比\" { VALIDATE { REQ = 2; VALUE = WR <= LWR; } }\n"
    "  ITEM BalExtPrfmc \"阳台围护\" {\n"
    "    ITEM BalcExtWin \"外窗\" { VALIDATE { REQ = 2; VALUE = XK <= LXK; } }\n"
    "    ITEM BalcExtWinRatio \"阳台窗墙比\" { VALIDATE { REQ = 2; VALUE = BR <= 0.45; } }\n"
    "  }\n"
    "}\n";

} // namespace

// The summary lists every balcony by code (LISTNUM -1): partition results under "隔墙", the
// balcony's own under "阳台", a value that reads zero as "无"; the children are written with their
// requirement held off and get it back; one conclusion row, -3 (trade-off allowed).
TEST_F(RoomWindowTest, closed_balcony_summary_and_children) {
  TableBuilding b;
  BuildBalconies(b);
  CEnergyReport report(&b, &m_rule, 0);
  ASSERT_TRUE(report.m_writer.Open(writertest::MakeReportTemplate(m_dir)));
  CReportRule rule;
  LoadItems(kBalcRule);
  auto& item = dynamic_cast<CBalcPerformItm&>(rule.m_items[0]);
  {
    MessageBoxRecorder boxes;
    item.EvaluateAttrib(b);
  }
  std::vector<const CBalcPrFrmOriData*> records;
  for (const auto& s : item.GetBldData().m_storeys)
    for (const auto& sp : s->m_spaces)
      for (const auto& w : sp->m_walls)
        records.push_back(w.get());
  ASSERT_EQ(records.size(), 2u);
  CConclusionRowList rows;
  {
    AdsOutCapture quiet;
    EXPECT_EQ(CClosedBalcPerformReport(&report).Write(item, rows, 2), -3);
  }
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]->m_status, -3);
  EXPECT_EQ(rows[0]->m_sResult, "不满足");
  for (CReportItem* child : {&item.GetChildren()[0].GetChildren()[1], &item.GetChildren()[2].GetChildren()[0]})
    EXPECT_EQ(child->GetValidation().m_iReq, 2) << child->GetEnKey();

  office::Document& doc = *report.m_writer.GetDocument();
  const std::string text = doc.Content().Text();
  EXPECT_NE(text.find("见窗墙比相关章节"), std::string::npos);
  EXPECT_NE(text.find("封闭阳台热工检查"), std::string::npos);
  const office::Table t = doc.TableItem(doc.TableCount());
  EXPECT_EQ(t.CellText(1, 1), "阳台编号");
  EXPECT_EQ(t.CellText(2, 4), "计算值"); // after "检查项" over columns 3-4
  // Oracle: each record's rows, partition keys first, in the record's order.
  std::vector<std::string> want;
  for (const CBalcPrFrmOriData* r : CClosedBalcPerformReport::ChooseListed(records, -1))
    for (int part = 0; part < 2; ++part)
      for (const CBalcPrFrmOriDataItm& res : r->m_rows) {
        const std::string& k = res.m_sEnKey;
        const bool partition = k == "BalcWallWinRatio" || k == "UnHeatBalcWall" || k == "UnHeatBalcWin" || k == "UnHeatBalcDoor";
        if (partition == (part == 0))
          want.push_back(res.m_sChsName + "|" + (res.m_sValue == "0.00" ? "无" : res.m_sValue) + "|" + res.m_sLimit);
      }
  ASSERT_FALSE(want.empty());
  EXPECT_NE(std::find(want.begin(), want.end(), "门K|无|2.50"), want.end()) << "the door K of 0.00";
  // The check rows, cells under a merge left out: each result as name|value|limit in its row.
  std::vector<std::string> got;
  for (int r = 3; r <= t.RowCount() - 3; ++r) {
    std::string line;
    for (int c = 1; c <= t.CellCount(r); ++c) {
      try {
        line += t.CellText(r, c) + "|";
      } catch (const std::exception&) {
      }
    }
    got.push_back(line);
  }
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i)
    EXPECT_NE(got[i].find(want[i] + "|"), std::string::npos) << got[i] << " / " << want[i];
  EXPECT_EQ(t.CellText(t.RowCount(), 1), "结论");
}

// A building without windows: no table and no trailer; the item's row never reads as a failure.
TEST_F(RoomWindowTest, no_windows_no_table) {
  QuantityBuilding empty;
  empty.Building().SetWorkSet(&m_ws);
  empty.AddSpace(empty.AddStorey(1));
  CEnergyReport report(&empty.Building(), &m_rule, 0);
  ASSERT_TRUE(report.m_writer.Open(writertest::MakeReportTemplate(m_dir)));
  CReportRule rule;
  LoadItems(KRoomOri("9.5+R*0", 2));
  CConclusionRowList rows;
  {
    AdsOutCapture quiet;
    CWinKRoomOriReport(&report).Write(rule.m_items[0], rows, 2);
  }
  EXPECT_EQ(report.m_writer.GetDocument()->TableCount(), 0);
  for (const auto& r : rows) {
    EXPECT_NE(r->m_status, -1) << r->m_sResult;
    EXPECT_NE(r->m_status, -3) << r->m_sResult;
  }
}

// Reports that give no conclusion: six columns, no per-row verdict and no trailer rows.
TEST_F(RoomWindowTest, room_table_without_conclusions) {
  const int given = veskSet.DoNotGiveResult();
  veskSet.SetNotGiveResult(1);
  CReportRule rule;
  LoadItems(SubK("OTHERFLAG = 0; NUMBER = -1;"));
  CReportItem& item = rule.m_items[0];
  item.EvaluateAttrib(m_qb.Building());
  std::string conclusion;
  CWinPerformanceReport(m_report.get()).WriteSpaceWinOverall(item, conclusion);
  veskSet.SetNotGiveResult(given);
  ASSERT_EQ(Tables(), 1);
  EXPECT_EQ(Table(1), (std::vector<std::string>{"朝向|房间编号|窗构造编号|K值|K限值|窗墙比", "南向|B1|25\r32|2.85|2.50|0.20"}));
}

// Fewer balconies listed than checked: the note of the listing mode follows the summary.
TEST_F(RoomWindowTest, closed_balcony_listing_note) {
  const struct {
    const char* mode;
    const char* note; // empty: none
  } cases[] = {{"1", "注：此表内容为全部封闭阳台中选出的一个代表。"}, {"0", ""}, {"-1", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    TableBuilding b;
    BuildBalconies(b);
    CEnergyReport report(&b, &m_rule, 0);
    ASSERT_TRUE(report.m_writer.Open(writertest::MakeReportTemplate(m_dir)));
    std::string text = kBalcRule;
    text.replace(text.find("LISTNUM = -1"), 12, std::string("LISTNUM = ") + c.mode);
    CReportRule rule;
    LoadItems(text);
    auto& item = dynamic_cast<CBalcPerformItm&>(rule.m_items[0]);
    {
      MessageBoxRecorder boxes;
      item.EvaluateAttrib(b);
    }
    CConclusionRowList rows;
    {
      AdsOutCapture quiet;
      CClosedBalcPerformReport(&report).Write(item, rows, 2);
    }
    const std::string doc = report.m_writer.GetDocument()->Content().Text();
    // Both balconies fail: mode 0 lists both, so no note.
    EXPECT_EQ(doc.find("注：此表"), *c.note ? doc.find(c.note) : std::string::npos);
    if (*c.note) {
      EXPECT_NE(doc.find(c.note), std::string::npos);
    }
  }
}
