// WinPerformanceReportTest.cpp - the window performance section written into a document and read back
// cell by cell: the whole-window table by orientation ("WinOverall") and the K tables by orientation
// against areas, area-weighted K and composite shading coefficients worked out in the test from the
// fixture's window sizes and its library's constructions; "－" wherever a window without K or shading
// coefficient takes part; the section's no-window text, its notes and its conclusion row.
#include "report/CEnergyReport.h"
#include "envelope/CWinPerformanceReport.h"

#include "core/model/QuantityFixture.h"
#include "core/rules/ItemTestUtil.h"
#include "report/writer/WriterTestSupport.h"
#include "support/ScopedGlobals.h"

#include "library/TItemGroup.h"
#include "library/TMatStruct.h"
#include "app/CurWorkSet.h"
#include "model/SEWindow.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/StrFormat.h"

#include "office/WordDocument.h"
#include "office/WordTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

using writertest::TempFolder;

namespace {

constexpr double kSouthFacing = -1.5707963267948966;
constexpr double kEastFacing = 0.0;
constexpr double kNorthFacing = 1.5707963267948966;

// The library's window constructions: id, K (W/(m²·K)), own SC; 0 for a figure never entered.
struct SWinStruct {
  int id;
  double k, sc;
};
constexpr SWinStruct kStructs[] = {{11, 2.5, 0.8}, {12, 2.0, 0.6}, {14, 0.0, 0.0}};

const char* kOverall =
    "ITEM WinPerformance \"%s\" { NoneInfo = \"本工程无外窗\"; ITEM WinOverall \"外窗热工性能\" { %s "
    "DECLARE \"外窗K-南向\" AS KS PREC 2; DECLARE \"外窗K限值\" LKW PREC 2; "
    "VALIDATE { REQ = %d; REF = \"第4.2.2条\"; DESC = \"限值未核实\"; VALUE = \"[LKW]\"; } } }";

// A window of the fixture: facade, width, height (m), construction.
struct SWin {
  Vesk::OrientType o;
  double w, h;
  int structId;
};

// The figures of one orientation worked out from the windows (storey count 2): area Σ 2·w·h, K and SC
// area-weighted; `known` false when a window of no figure takes part or there is none.
struct SOrientFig {
  double area = 0, kSum = 0, scSum = 0;
  bool kKnown = true, scKnown = true;
  int windows = 0;
  double K() const { return kSum / area; }
  double Sc() const { return scSum / area; }
};

class WinPerformanceTest : public writertest::WriterTest {
protected:
  void SetUp() override {
    WriterTest::SetUp();
    m_ws.m_structLib.Clear();
    auto* grp = new TItemGroup("外窗");
    grp->SetParent(&m_ws.m_structLib);
    m_ws.m_structLib.AddTail(grp);
    for (const SWinStruct& s : kStructs) {
      auto* st = new TMatStruct(StrFormat("窗%d", s.id));
      st->SetIdText(std::to_string(s.id));
      st->SetUValue(s.k);
      st->SetSC(s.sc);
      st->SetParent(grp);
      grp->AddTail(st);
    }
    m_qb.Building().SetWorkSet(&m_ws);
    SEStorey* st = m_qb.AddStorey(1, 2, 0.0, 3.0);
    m_room = m_qb.AddSpace(st);
    m_south = m_qb.AddWall(st, m_room, 0, 0, 10, 0, kSouthFacing, Vesk::kSouth);
    m_east = m_qb.AddWall(st, m_room, 10, 0, 10, 8, kEastFacing, Vesk::kEast);
    m_north = m_qb.AddWall(st, m_room, 10, 8, 0, 8, kNorthFacing, Vesk::kNorth);
    for (SEWall* w : {m_south, m_east, m_north})
      m_room->AddWall(w);
    m_report = std::make_unique<CEnergyReport>(&m_qb.Building(), &m_rule, 0);
    ASSERT_TRUE(m_report->m_writer.Open(writertest::MakeReportTemplate(m_dir)));
  }
  void TearDown() override {
    m_report.reset();
    WriterTest::TearDown();
  }
  void AddWindows(const std::vector<SWin>& wins) {
    int n = 0;
    for (const SWin& w : wins) {
      SEWall* wall = w.o == Vesk::kSouth ? m_south : w.o == Vesk::kEast ? m_east : m_north;
      SEWindow* win = m_qb.AddWindow(wall, w.w, w.h, w.structId);
      win->SetLabel(StrFormat("C%d", ++n).c_str());
      SOrientFig& f = m_fig[w.o];
      const SWinStruct* s = nullptr;
      for (const SWinStruct& c : kStructs)
        if (c.id == w.structId)
          s = &c;
      const double a = 2 * w.w * w.h;
      f.area += a;
      f.kSum += a * s->k;
      f.scSum += a * s->sc;
      f.kKnown = f.kKnown && s->k > 0;
      f.scKnown = f.scKnown && s->sc > 0;
      ++f.windows;
    }
  }
  office::Document& Doc() { return *m_report->m_writer.GetDocument(); }
  int Tables() { return Doc().TableCount(); }
  std::vector<std::string> Table(int index) {
    std::vector<std::string> rows;
    const office::Table t = Doc().TableItem(index);
    for (int r = 1; r <= t.RowCount(); ++r) {
      std::string line;
      for (int c = 1; c <= t.CellCount(r); ++c)
        line += (c > 1 ? "|" : "") + t.CellText(r, c);
      rows.push_back(line);
    }
    return rows;
  }
  std::string Text() { return Doc().Content().Text(); }
  CReportItem& Item(CReportRule& rule, const std::string& text) {
    LoadItems(text + "\n");
    rule.m_items[0].EvaluateAttrib(m_qb.Building());
    return rule.m_items[0];
  }
  // The hand row of an orientation: name, area, K, SC (× `scale`), "－" for no figure.
  std::string HandRow(const char* name, Vesk::OrientType o, double scale = 1.0) {
    const SOrientFig& f = m_fig[o];
    const bool any = f.windows > 0;
    return StrFormat("%s|%.2f|%s|%s", name, f.area, any && f.kKnown ? StrFormat("%.2f", f.K()).c_str() : "－",
                     any && f.scKnown ? StrFormat("%.2f", f.Sc() * scale).c_str() : "－");
  }
  // The building row: total area, area-weighted K, SC (the orientation weights are all 1 here).
  std::string HandTotal(double scale = 1.0) {
    double area = 0, k = 0, sc = 0;
    bool kKnown = true, scKnown = true;
    for (const auto& [o, f] : m_fig) {
      area += f.area;
      k += f.kSum;
      sc += f.scSum;
      kKnown = kKnown && (f.windows == 0 || f.kKnown);
      scKnown = scKnown && (f.windows == 0 || f.scKnown);
    }
    return StrFormat("综合平均|%.2f|%s|%s", area, kKnown ? StrFormat("%.2f", k / area).c_str() : "－",
                     scKnown ? StrFormat("%.2f", sc / area * scale).c_str() : "－");
  }
  void CheckOverall() {
    CReportRule rule;
    CReportItem& item = Item(rule, StrFormat(kOverall, "外窗", "", 0));
    CConclusionRowList rows;
    CWinPerformanceReport(m_report.get()).Write(item, rows, 2);
    ASSERT_EQ(Tables(), 1);
    const std::vector<std::string> t = Table(1);
    ASSERT_EQ(t.size(), 6u);
    EXPECT_EQ(t[0], "朝向|面积|传热系数|遮阳系数|窗墙比");
    EXPECT_EQ(Head4(t[1]), HandRow("南向", Vesk::kSouth));
    EXPECT_EQ(Head4(t[2]), HandRow("北向", Vesk::kNorth));
    EXPECT_EQ(Head4(t[3]), HandRow("东向", Vesk::kEast));
    EXPECT_EQ(Head4(t[4]), HandRow("西向", Vesk::kWest));
    EXPECT_EQ(Head4(t[5]), HandTotal());
    // No requirement: no conclusion row; the note on bay windows follows the table.
    EXPECT_TRUE(rows.empty());
    EXPECT_NE(Text().find("注：本表所统计的外窗包含凸窗。"), std::string::npos);
  }
  // The first four cells of a table row.
  static std::string Head4(const std::string& row) {
    size_t at = 0;
    for (int i = 0; i < 4 && at != std::string::npos; ++i)
      at = row.find('|', at + 1);
    return row.substr(0, at);
  }

  ScopedValue<CVesStdSetting> m_std{CVesStdSetting::g_stdSet, CVesStdSetting()};
  TempFolder m_dir;
  CReportRule m_rule;
  TWorkSet m_ws;
  QuantityBuilding m_qb;
  SESpace* m_room = nullptr;
  SEWall *m_south = nullptr, *m_east = nullptr, *m_north = nullptr;
  std::map<Vesk::OrientType, SOrientFig> m_fig{
      {Vesk::kSouth, {}}, {Vesk::kNorth, {}}, {Vesk::kEast, {}}, {Vesk::kWest, {}}};
  std::unique_ptr<CEnergyReport> m_report;
};

} // namespace

TEST_F(WinPerformanceTest, whole_window_table_against_the_hand_figures) {
  AddWindows({{Vesk::kSouth, 2, 1.5, 11}, {Vesk::kSouth, 2, 1.5, 11}, {Vesk::kSouth, 1, 1, 12},
              {Vesk::kEast, 1, 1, 11}, {Vesk::kNorth, 1.2, 1, 12}});
  CheckOverall();
}

TEST_F(WinPerformanceTest, whole_window_table_reads_dash_for_a_window_without_k_or_sc) {
  // The north window's construction has neither K nor SC: its row and the building row read "－".
  AddWindows({{Vesk::kSouth, 2, 1.5, 11}, {Vesk::kSouth, 1, 1, 12}, {Vesk::kEast, 1, 1, 11},
              {Vesk::kNorth, 1, 1, 14}});
  CheckOverall();
  const std::vector<std::string> t = Table(Tables());
  EXPECT_EQ(Head4(t[2]).substr(Head4(t[2]).find('|', 3)), StrFormat("|%.2f|－|－", 2.0));
}

TEST_F(WinPerformanceTest, requirement_trailer_bay_note_and_shgc) {
  AddWindows({{Vesk::kSouth, 2, 1.5, 11}, {Vesk::kEast, 1, 1, 12}});
  {
    // REQ 2 and CHECK 0: nine rows of five columns, the trailer merged over columns 2 to 5; the
    // unsourced limit leaves the item undetermined, and so the section's conclusion row.
    CReportRule rule;
    CReportItem& item = Item(rule, StrFormat(kOverall, "外窗", "TitleLevel = 1;", 2));
    CConclusionRowList rows;
    const bool bay = CVesStdSetting::g_stdSet.IsBayGlass();
    CWinPerformanceReport(m_report.get()).Write(item, rows, 2);
    EXPECT_EQ(CVesStdSetting::g_stdSet.IsBayGlass(), bay); // the bay-window flag is put back
    const std::vector<std::string> t = Table(Tables());
    ASSERT_EQ(t.size(), 9u);
    EXPECT_EQ(t[6], "标准依据|第4.2.2条");
    EXPECT_EQ(t[8], "结论|未知结论");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->m_status, -2);
    EXPECT_NE(Text().find("注：本表所统计的外窗不含凸窗。"), std::string::npos);
  }
  {
    // An item of bay windows: no note. SHGC form: 0.87 × the composite SC.
    CReportRule rule;
    const std::string text = StrFormat(kOverall, "凸窗", "", 0);
    CReportItem& item = Item(rule, text);
    const size_t notes = [&] {
      size_t n = 0;
      for (size_t at = Text().find("注：本表"); at != std::string::npos; at = Text().find("注：本表", at + 1))
        ++n;
      return n;
    }();
    CConclusionRowList rows;
    CWinPerformanceReport(m_report.get()).Write(item, rows, 2);
    size_t after = 0;
    for (size_t at = Text().find("注：本表"); at != std::string::npos; at = Text().find("注：本表", at + 1))
      ++after;
    EXPECT_EQ(after, notes);
    EXPECT_EQ(Head4(Table(Tables())[1]), HandRow("南向", Vesk::kSouth));
  }
}

TEST_F(WinPerformanceTest, no_window_gives_the_none_text_and_no_conclusion_row) {
  CReportRule rule;
  CReportItem& item = Item(rule, StrFormat(kOverall, "外窗", "", 2));
  CConclusionRowList rows;
  CWinPerformanceReport(m_report.get()).Write(item, rows, 2);
  EXPECT_EQ(Tables(), 0);
  EXPECT_NE(Text().find("本工程无外窗"), std::string::npos);
  EXPECT_TRUE(rows.empty());
}

TEST_F(WinPerformanceTest, k_tables_by_orientation_with_r_form_and_missing_k) {
  AddWindows({{Vesk::kSouth, 2, 1.5, 11}, {Vesk::kNorth, 1, 1, 14}});
  for (const char* key : {"WinOrientK", "WinOrientR"}) {
    SCOPED_TRACE(key);
    const bool asR = std::string(key) == "WinOrientR";
    CReportRule rule;
    CReportItem& item = Item(rule, StrFormat("ITEM WinPerformance \"外窗\" { ITEM %s \"外窗传热系数\" { "
                                             "DECLARE \"外窗K\" AS K PREC 2; DECLARE \"总面积\" AS TA PREC 1; } }",
                                             key));
    const int before = Tables();
    CConclusionRowList rows;
    CWinPerformanceReport(m_report.get()).Write(item, rows, 2);
    // South and north have windows; east and west say so.
    ASSERT_EQ(Tables(), before + 2);
    const std::vector<std::string> south = Table(before + 1), north = Table(before + 2);
    ASSERT_EQ(south.size(), 3u);
    const double k = 2.5;
    const std::string value = StrFormat("%.2f", asR ? 1 / k : k);
    EXPECT_EQ(south[1].substr(south[1].rfind('|') + 1), value);
    EXPECT_EQ(south[2].substr(south[2].rfind('|') + 1), value);
    EXPECT_NE(south[2].find(StrFormat("|%.1f|", m_fig[Vesk::kSouth].area)), std::string::npos) << south[2];
    // The window of no K: "－" in its row and in the orientation's mean, in both forms.
    EXPECT_EQ(north[1].substr(north[1].rfind('|') + 1), "－");
    EXPECT_EQ(north[2].substr(north[2].rfind('|') + 1), "－");
    const size_t east = Text().find("3. 东向：");
    ASSERT_NE(east, std::string::npos);
    EXPECT_EQ(Text().find(" 无外窗", east), Text().find("4. 西向：", east) - std::string(" 无外窗\r").size());
    EXPECT_TRUE(rows.empty());
  }
}

TEST_F(WinPerformanceTest, list_limit_note_by_mode_and_maximum) {
  const struct {
    int mode, maximum;
    const char* text; // "" nothing
  } cases[] = {
      {0, 0, "注：本表只列出超标的项\r\n"},
      {0, 5, "注：本表只列出超标的项（最多输出5个）\r\n"},
      {1, 0, "注：达标朝向只列出一项，不达标朝向列出全部不达标项\r\n"},
      {1, 3, "注：达标朝向只列出一项，不达标朝向最多列出3项\r\n"},
      {2, 0, "注：达标朝向最多列出2项，不达标朝向列出全部不达标项\r\n"},
      {2, 4, "注：达标朝向最多列出2项，不达标朝向最多列出4项\r\n"},
      {-1, 0, ""},
      {-1, 6, "注：各朝向最多列出6项数据\r\n"},
      {-2, 6, ""},
  };
  CWinPerformanceReport writer(m_report.get());
  auto count = [&](const std::string& part) {
    int n = 0;
    const std::string text = Text();
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
      ++n;
    return n;
  };
  for (const auto& c : cases) {
    m_report->m_writer.GoToEnd();
    const std::string before = Text();
    const std::string want = c.text;
    // The line as written: its own paragraph, whatever comes before.
    const std::string line = want.empty() ? "" : "\r" + want.substr(0, want.size() - 2) + "\r";
    const int had = line.empty() ? 0 : count(line);
    writer.WriteListLimitNote(c.mode, c.maximum);
    if (want.empty())
      EXPECT_EQ(Text(), before) << c.mode << " " << c.maximum;
    else
      EXPECT_EQ(count(line), had + 1) << c.mode << " " << c.maximum << ": " << Text();
  }
}

TEST_F(WinPerformanceTest, shading_coefficients_by_orientation_and_their_weighted_summary) {
  AddWindows({{Vesk::kSouth, 2, 1.5, 11}, {Vesk::kSouth, 1, 1, 12}, {Vesk::kEast, 1, 1, 11}});
  CVesStdSetting::g_stdSet.SetScWeight(CVesStdSetting::W_SOUTH, 0.5);
  CVesStdSetting::g_stdSet.SetScWeight(CVesStdSetting::W_EAST, 1.5);
  for (const bool shgc : {false, true}) {
    SCOPED_TRACE(shgc ? "SHGC form" : "shading coefficient form");
    CReportRule rule;
    CReportItem& item = Item(
        rule, StrFormat("ITEM WinPerformance \"外窗\" { ITEM WinOrientSC \"外窗遮阳系数\" { LIST = 1; "
                        "DECLARE \"外窗SC\" AS SC PREC 3; %s } }",
                        shgc ? "DECLARE \"外窗SHGC\" AS SG PREC 3;" : ""));
    const int before = Tables();
    CConclusionRowList rows;
    CWinPerformanceReport(m_report.get()).Write(item, rows, 2);
    // South and east detail tables, then the summary.
    ASSERT_EQ(Tables(), before + 3);
    const double scale = shgc ? 0.87 : 1.0;
    const std::vector<std::string> south = Table(before + 1);
    ASSERT_EQ(south.size(), 4u);
    // Own SC 0.8 of the first construction; the window has no external shading: composite = own.
    EXPECT_EQ(south[1].substr(south[1].rfind('|') + 1), StrFormat("%.3f", 0.8 * scale));
    const SOrientFig& s = m_fig[Vesk::kSouth];
    const SOrientFig& e = m_fig[Vesk::kEast];
    EXPECT_EQ(south[3].substr(south[3].rfind('|') + 1), StrFormat("%.3f", s.Sc() * scale));
    const std::vector<std::string> sum = Table(before + 3);
    ASSERT_EQ(sum.size(), 6u);
    EXPECT_EQ(sum[1], StrFormat("南向|%.3f|0.50|%.3f", s.area, s.Sc() * scale));
    EXPECT_EQ(sum[3], StrFormat("东向|%.3f|1.50|%.3f", e.area, e.Sc() * scale));
    EXPECT_EQ(sum[2], StrFormat("北向|%.3f|1.00|－", 0.0));
    // The building value: Σ b·A·SC over Σ b·A with scaled areas, Σ b·A·SC over Σ A without.
    const bool scaled = CVesStdSetting::g_stdSet.GetUseScaleArea() != 0;
    const double num = 0.5 * s.scSum + 1.5 * e.scSum;
    const double den = scaled ? 0.5 * s.area + 1.5 * e.area : s.area + e.area;
    EXPECT_NE(sum[5].find(StrFormat("%.3f", num / den * scale)), std::string::npos) << sum[5];
  }
}

TEST_F(WinPerformanceTest, auto_omission_no_conclusion_setting_and_the_construction_table) {
  AddWindows({{Vesk::kSouth, 2, 1.5, 11}, {Vesk::kNorth, 1, 1, 14}});
  TWorkSet* was = GetCurWorkSet();
  SetCurWorkSet(&m_ws);
  const std::string text = "ITEM WinPerformance \"外窗\" { ITEM WinConstruction \"外窗构造\" { "
                           "DECLARE \"自动省略\" AO PREC 0; AO = 1; } "
                           "ITEM WinOverall \"外窗热工性能\" { DECLARE \"外窗K-南向\" AS KS PREC 2; "
                           "DECLARE \"外窗K限值\" LKW PREC 2; "
                           "VALIDATE { REQ = 2; REF = \"第4.2.2条\"; DESC = \"限值\"; VALUE = \"[LKW]\"; } } }";
  {
    // Three constructions in the group "外窗": the construction table is written, one row per
    // construction the windows use; the one without K or SC reads "－" in both cells.
    CReportRule rule;
    CReportItem& item = Item(rule, text);
    const int before = Tables();
    CConclusionRowList rows;
    CWinPerformanceReport(m_report.get()).Write(item, rows, 2);
    ASSERT_EQ(Tables(), before + 2);
    const std::vector<std::string> t = Table(before + 1);
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0], "序号|构造名称|构造编号|传热系数|自遮阳系数|可见光透射比|备注");
    EXPECT_EQ(t[1].rfind("1|窗11|11|2.50|0.80|", 0), 0u) << t[1];
    EXPECT_EQ(t[2].rfind("2|窗14|14|－|－|", 0), 0u) << t[2];
    ASSERT_EQ(rows.size(), 1u); // the undetermined whole-window check
  }
  {
    // One construction left in the group: the table is omitted. The no-conclusion setting takes the
    // requirement off: no trailer rows and no conclusion row.
    TWorkSet single;
    auto* grp = new TItemGroup("外窗");
    grp->SetParent(&single.m_structLib);
    single.m_structLib.AddTail(grp);
    auto* st = new TMatStruct("窗11");
    st->SetParent(grp);
    grp->AddTail(st);
    SetCurWorkSet(&single);
    const int given = veskSet.DoNotGiveResult();
    veskSet.SetNotGiveResult(1);
    CReportRule rule;
    CReportItem& item = Item(rule, text);
    const int before = Tables();
    CConclusionRowList rows;
    CWinPerformanceReport(m_report.get()).Write(item, rows, 2);
    ASSERT_EQ(Tables(), before + 1);
    EXPECT_EQ(Table(before + 1).size(), 6u);
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(Text().rfind("外窗构造"), Text().find("外窗构造"));
    veskSet.SetNotGiveResult(given);
    SetCurWorkSet(&m_ws);
  }
  SetCurWorkSet(was);
}

TEST_F(WinPerformanceTest, row_cap_of_the_mean_k_table_from_the_settings_file) {
  // Cap 1 and an orientation of two window rows: the note with 2 and 1, and a table of its header and
  // one empty row; an orientation of one row is within the cap.
  AddWindows({{Vesk::kSouth, 2, 1.5, 11}, {Vesk::kSouth, 1, 1, 12}, {Vesk::kEast, 1, 1, 11}});
  TempFolder install;
  std::filesystem::create_directories(install.File("sys"));
  std::string ini;
  ASSERT_TRUE(Cp936FromUtf8("[节能报告]\r\n平均传热系数表最大行数=1\r\n", ini));
  ASSERT_TRUE(WriteFileAtomic(install.File("sys/vesk.ini"), ini));
  ScopedAppRoot root(install.Path());
  ScopedValue<int> cap(MeanKRowCap());
  CReportRule rule;
  CReportItem& item = Item(rule, "ITEM WinPerformance \"外窗\" { ITEM WinOrientK \"外窗传热系数\" { } }");
  const int before = Tables();
  CConclusionRowList rows;
  CWinPerformanceReport(m_report.get()).Write(item, rows, 2);
  EXPECT_EQ(MeanKRowCap(), 1);
  ASSERT_EQ(Tables(), before + 2);
  const std::vector<std::string> south = Table(before + 1), east = Table(before + 2);
  ASSERT_EQ(south.size(), 2u);
  EXPECT_EQ(south[1], "|||||||");
  EXPECT_EQ(east.size(), 3u);
  EXPECT_NE(Text().find("表格行数为2，大于1，如果输出将影响速度，所以略去。如要输出，请修改文件vesk.ini。"), std::string::npos);
}
