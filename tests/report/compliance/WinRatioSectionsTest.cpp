// WinRatioSectionsTest.cpp - the window-to-wall ratio sections written into a document and read back
// cell by cell: the ratio table by orientation against window and wall areas worked out by hand from
// the fixture's dimensions, its limits, facade form and template form; the external-window table with
// its row limit, merges and storeys lines; the room, dwelling, largest-ratio, openable-ratio and
// ground-floor glazing sections; and undetermined checks staying undetermined in every row.
#include "report/CEnergyReport.h"
#include "envelope/CApartmentWinRatioReport.h"
#include "envelope/CMaxWinRatioReport.h"
#include "envelope/COriOpenAreaRatioReport.h"
#include "envelope/CSpaceWinRatioReport.h"
#include "envelope/CWinRatioDepartReport.h"
#include "envelope/CWinRatioReport.h"
#include "envelope/CWinRatioRoomReport.h"
#include "envelope/WindowTable.h"

#include "core/model/QuantityFixture.h"
#include "core/rules/ItemTestUtil.h"
#include "report/writer/WriterTestSupport.h"
#include "support/ScopedGlobals.h"

#include "app/CurWorkSet.h"
#include "model/ModelModes.h"
#include "model/SEWindow.h"
#include "rules/framework/CRItemAttrib.h"
#include "rules/items/CApartmentWinRatioItm.h"
#include "rules/items/CAptOriWinRtRptItm.h"
#include "rules/items/CRWinRatioDepartItem.h"
#include "rules/items/CRWinRatioRoomItem.h"
#include "rules/items/CSpaceWinRatioDat.h"
#include "rules/items/CSpaceWinRatioItm.h"
#include "rules/items/CWinScStat.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"
#include "writer/CWordTable.h"

#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/StrFormat.h"

#include "office/WordDocument.h"
#include "office/WordRange.h"
#include "office/WordTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using writertest::TempFolder;

namespace {

// Radians, counted counter-clockwise from east: -π/2 points south, 0 east, π/2 north. The fixture
// draws its walls counter-clockwise round the room, so each outward normal is the wall's direction
// turned by -π/2: the south wall runs along +x (0), which gives -π/2. A wall added with the
// opposite direction would need another angle.
constexpr double kWinRatioSectionsSouthFacing = -1.5707963267948966; // plan angle of a south wall's outward normal
constexpr double kWinRatioSectionsEastFacing = 0.0;
constexpr double kWinRatioSectionsNorthFacing = 1.5707963267948966;

// The fixture's house, one storey of count 2, 3 m high: a 10 m south wall with two 2 x 1.5 windows,
// an 8 m east wall with one 1 x 1 window, a 10 m north wall without windows. By hand (each storey
// counted twice): south window 2 x 2 x 3 = 12 m², wall 2 x 30 = 60 m²; east window 2 m², wall 48 m²;
// north wall 60 m²; no west wall.
struct SHandFigures {
  // Both in m², with the storey count already multiplied in. The room tests further down expect
  // the areas of a single storey instead (6 and 30 in the south), so these figures do not fit
  // them.
  double win, wall;
};
// The total is the sum of the four sides: windows 12 + 0 + 2 + 0 = 14, walls 60 + 60 + 48 + 0 =
// 168, a mean ratio of 0.08. The west entry has neither wall nor window and so covers the row
// whose ratio has no divisor.
const SHandFigures kSouth{12.0, 60.0}, kNorth{0.0, 60.0}, kEast{2.0, 48.0}, kWest{0.0, 0.0},
    kAll{14.0, 168.0};

// Gives each test a small building, a report opened on a template document, and helpers that read
// the written tables back as lines of text. A test loads an item from rule text, lets one section
// writer append to the document, and compares the tables, text and conclusion rows. The document
// keeps growing within a test, so checks compare counts taken before and after the writing.
class WinRatioSectionTest : public writertest::WriterTest {
protected:
  // The building has to stand before the report, which receives pointers to it and to m_rule. The
  // assertion on the template is fatal: when the document cannot be opened, GoogleTest skips the
  // test body, so no test works on a missing document, while TearDown still runs.
  void SetUp() override {
    WriterTest::SetUp();
    // The second argument is the storey's count. With 2, the whole-building figures double, so a
    // section that forgets the count prints 6.00 m² of south window instead of 12.00.
    SEStorey* st = m_qb.AddStorey(1, 2, 0.0, 3.0);
    m_room = m_qb.AddSpace(st);
    SEWall* south = m_qb.AddWall(st, m_room, 0, 0, 10, 0, kWinRatioSectionsSouthFacing, Vesk::kSouth);
    m_southWin = m_qb.AddWindow(south, 2, 1.5);
    m_qb.AddWindow(south, 2, 1.5);
    SEWall* east = m_qb.AddWall(st, m_room, 10, 0, 10, 8, kWinRatioSectionsEastFacing, Vesk::kEast);
    m_qb.AddWindow(east, 1, 1);
    SEWall* north = m_qb.AddWall(st, m_room, 10, 8, 0, 8, kWinRatioSectionsNorthFacing, Vesk::kNorth);
    // The walls were already built against the room, but they are also added to its own list. The
    // tests that create a second room repeat both steps for its wall.
    for (SEWall* w : {south, east, north})
      m_room->AddWall(w);
    m_report = std::make_unique<CEnergyReport>(&m_qb.Building(), &m_rule, 0);
    ASSERT_TRUE(m_report->m_writer.Open(writertest::MakeReportTemplate(m_dir)));
  }
  // The report goes first because it points into m_qb and m_rule, and the application root is
  // given back before the base class clears its own state. Leaving both to the member destructors
  // would run them after WriterTest::TearDown.
  void TearDown() override {
    m_report.reset();
    m_root.reset();
    WriterTest::TearDown();
  }
  office::Document& Doc() { return *m_report->m_writer.GetDocument(); }
  int Tables() { return Doc().TableCount(); }
  // Reads a table, numbered from 1, as one string per row with "|" between the cells. Cells
  // covered by a vertical merge drop out together with their bar, so a continued row starts at its
  // first uncovered column: the second room of a merged orientation reads "102|1.500|..." with no
  // leading bar.
  std::vector<std::string> Table(int index) {
    std::vector<std::string> rows;
    const office::Table t = Doc().TableItem(index);
    for (int r = 1; r <= t.RowCount(); ++r) {
      std::string line;
      // A flag is needed because testing for an empty line would lose bars: when the first cell is
      // empty, the line is still empty at the second cell. With the flag such a row reads
      // "|12.00|0.00|60.00|0.20", and seven empty cells read "||||||".
      bool first = true;
      for (int c = 1; c <= t.CellCount(r); ++c) {
        // A cell covered by a vertical merge above has no text of its own: left out.
        std::string cell;
        try {
          cell = t.CellText(r, c);
        } catch (const std::exception&) {
          // Leaves `first` untouched, so the next readable cell opens the line without a bar. A
          // cell that fails to read for another reason would vanish in the same way and show up as
          // a missing column in the comparison.
          continue;
        }
        line += (first ? "" : "|") + cell;
        first = false;
      }
      rows.push_back(line);
    }
    return rows;
  }
  // Tables are numbered from 1, so the count is also the last table's number. A document without
  // tables gives an empty list, which fails the size checks instead of throwing on index 0.
  std::vector<std::string> LastTable() { return Tables() ? Table(Tables()) : std::vector<std::string>(); }
  // Puts the insertion point behind everything written so far and adds a paragraph, so that a
  // table of the next section does not directly adjoin the table of the previous one.
  void NewSection() {
    m_report->m_writer.GoToEnd();
    m_report->m_writer.TypeText("\r\n");
  }
  // The item of `text`, evaluated over the fixture's building.
  CReportItem& Item(CReportRule& rule, const std::string& text) {
    // LoadItems receives the text alone, and the item is then read from `rule`, so the caller
    // declares the rule just before this call. Index 0 is right for a fresh rule; a rule that
    // already holds items would return its first one. The reference is valid as long as the
    // caller's rule lives.
    LoadItems(text + "\n");
    // The sections print values of the item's attributes, so these are evaluated over the building
    // before the item is handed to a writer.
    rule.m_items[0].EvaluateAttrib(m_qb.Building());
    return rule.m_items[0];
  }
  // "VESK.INI" of a temporary installation with the window table's row limit; none for -1.
  void SetRowLimit(int limit) {
    // The old root is released before the new one is made. Without this, the assignment at the end
    // would construct the new root first and destroy the old one after it, and the old folder
    // would be deleted while the root still referred to it.
    m_root.reset();
    m_install = std::make_unique<TempFolder>();
    std::filesystem::create_directories(m_install->File("sys"));
    // A limit of 0 still writes the file, which keeps "limit 0" and "no file" apart as two cases.
    // The folder "sys" exists in both.
    if (limit >= 0) {
      std::string text;
      // The section and key names are Chinese and the file is written in code page 936, so the
      // UTF-8 literal is converted first. A failed assertion here leaves this helper but not the
      // calling test, which goes on without the new root.
      ASSERT_TRUE(Cp936FromUtf8(StrFormat("[节能报告]\r\n外窗表最大行数=%d\r\n", limit), text));
      ASSERT_TRUE(WriteFileAtomic(m_install->File("sys/vesk.ini"), text));
    }
    // Set last, when the folder and its file are complete, so that nothing reads the installation
    // half made.
    m_root = std::make_unique<ScopedAppRoot>(m_install->Path());
  }

  TempFolder m_dir;
  CReportRule m_rule;
  // Owns the storeys, rooms, walls and windows; m_room and m_southWin below are plain pointers
  // into it. It is declared before m_report, so the report is destroyed first even without
  // TearDown.
  QuantityBuilding m_qb;
  SESpace* m_room = nullptr;
  SEWindow* m_southWin = nullptr;
  std::unique_ptr<CEnergyReport> m_report;
  // Declared before m_root on purpose of order: members are destroyed in reverse, so the root is
  // given back before its folder is removed.
  std::unique_ptr<TempFolder> m_install;
  std::unique_ptr<ScopedAppRoot> m_root;
};

// The ratio row a hand figure gives at two decimals: window, wall, ratio (0 without wall).
int Count(const std::string& text, const std::string& part) {
  // Counts occurrences that do not overlap. `part` must not be empty: an empty string is found at
  // every position and the step would be 0, so the loop would not end. The test with optional
  // notes therefore checks for an empty note before calling.
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
    ++n;
  return n;
}

// Builds the expected line from the areas, so the ratio is not typed twice: kSouth gives
// "南向|12.00|60.00|0.20". The 0.001 m² threshold keeps kWest from dividing by zero and gives it
// 0.00, as the section prints for a facade without wall.
std::string HandRow(const char* label, const SHandFigures& f) {
  return StrFormat("%s|%.2f|%.2f|%.2f", label, f.win, f.wall, f.wall > 0.001 ? f.win / f.wall : 0.0);
}

} // namespace

// Runs the ratio section with five rule texts over the same house. Together they cover the table
// without limits, the fixed order of orientations whatever the order of declaration, the verdict
// per row, and the conclusion row handed back to the caller.
TEST_F(WinRatioSectionTest, ratio_table_against_the_hand_figures) {
  SetRowLimit(-1); // no window table rows: the message only
  const struct {
    const char* what;
    std::string declares;
    // Decides the table's shape. With 0 there are four columns, no trailer and no conclusion row;
    // with 2 the limit and verdict columns appear, three trailer rows follow, and one conclusion
    // row is returned.
    int req;
    std::vector<std::string> rows; // data rows
    std::string conclusion;        // "" without trailer
    int status;                    // of the conclusion row; 99 none
  } cases[] = {
      {"only the mean: one row over all orientations", "DECLARE \"窗墙比-平均\" AS RA PREC 2;", 0,
       {HandRow("平均", kAll)}, "", 99},
      {"four orientations in the order south, north, east, west, no limits",
       "DECLARE \"窗墙比-东向\" AS RE PREC 2; DECLARE \"窗墙比-西向\" AS RW PREC 2; "
       "DECLARE \"窗墙比-北向\" AS RN PREC 2; DECLARE \"窗墙比-南向\" AS RS PREC 2;",
       0, {HandRow("南向", kSouth), HandRow("北向", kNorth), HandRow("东向", kEast), HandRow("西向", kWest)}, "", 99},
      {"limits: 0.20 equal passes, 0.04 fails, 1.2 asks nothing, a facade without wall has nothing to judge",
       "DECLARE \"窗墙比-南向\" AS RS PREC 2; DECLARE \"限值-窗墙比-南向\" LS PREC 2; LS = 0.20;"
       "DECLARE \"窗墙比-东向\" AS RE PREC 2; DECLARE \"限值-窗墙比-东向\" LE PREC 2; LE = 0.03;"
       "DECLARE \"窗墙比-北向\" AS RN PREC 2; DECLARE \"限值-窗墙比-北向\" LN PREC 2; LN = 1.2;"
       "DECLARE \"窗墙比-西向\" AS RW PREC 2; DECLARE \"限值-窗墙比-西向\" LW PREC 2; LW = 0.3;",
       2,
       {HandRow("南向", kSouth) + "|0.20|满足", HandRow("北向", kNorth) + "|不要求|满足",
        HandRow("东向", kEast) + "|0.03|不满足", HandRow("西向", kWest) + "|0.30|无"},
       "不满足", -3},
      {"a ratio above its limit by less than its last decimal (2/48 against 0.04): judged whole, printed apart "
       "from the limit",
       "DECLARE \"窗墙比-东向\" AS RE PREC 2; DECLARE \"限值-窗墙比-东向\" LE PREC 2; LE = 0.04;", 2,
       {"东向|2.00|48.00|" + StrFormat("%.3f", kEast.win / kEast.wall) + "|0.04|不满足"}, "不满足", -3},
      {"an unsourced limit: the row and the item stay undetermined",
       "DECLARE \"窗墙比-南向\" AS RS PREC 2; DECLARE \"限值-窗墙比-南向\" LS PREC 2;", 2,
       {HandRow("南向", kSouth) + "|－|未知结论"}, "未知结论", -2},
  };
  // The limits are picked around the hand figures. South is 12 / 60 = 0.20 and equals its limit,
  // which passes; east is 2 / 48 = 0.0417, above 0.03 and also above 0.04, although it prints as
  // 0.04 at two decimals. The last case declares a limit without a value, and its row must come
  // out undetermined instead of passing.
  for (const auto& c : cases) {
    CReportRule rule;
    // WT = 0 switches off the window table that would otherwise follow, so the last table of the
    // document is the ratio table and the count rises by exactly one.
    CReportItem& item = Item(rule, "ITEM WinRatio \"窗墙面积比\" { " + c.declares + " DECLARE \"外窗表\" WT PREC 1; WT = 0; VALIDATE { REQ = " +
                                       std::to_string(c.req) + "; TradeOff = 1; REF = \"第4.1.4条\"; DESC = \"限值\"; VALUE = 1; } }");
    CConclusionRowList rows;
    NewSection();
    const int tables = Tables();
    // The section works with a global area mode. Its value is noted here because code that runs
    // afterwards reads the same global and must find it as it was.
    const int mode = g_iSpcAreaMode;
    CWinRatioReport(m_report.get()).Write(item, rows, 2);
    EXPECT_EQ(g_iSpcAreaMode, mode) << c.what;
    ASSERT_EQ(Tables(), tables + 1) << c.what << ": no window table with 外窗表 = 0";
    std::vector<std::string> table = LastTable();
    // One header row, the data rows, and three trailer rows when a requirement is set: basis,
    // requirement, conclusion. The case with four limits thus has 1 + 4 + 3 = 8 rows. The check is
    // fatal because the lines below index into the table.
    ASSERT_EQ(table.size(), 1 + c.rows.size() + (c.req ? 3 : 0)) << c.what;
    EXPECT_EQ(table[0], c.req ? "朝向|窗面积(㎡)|墙面积(㎡)|窗墙比|限值|结论" : "朝向|窗面积(㎡)|墙面积(㎡)|窗墙比") << c.what;
    for (size_t i = 0; i < c.rows.size(); ++i)
      EXPECT_EQ(table[i + 1], c.rows[i]) << c.what;
    if (c.status == 99) {
      EXPECT_TRUE(rows.empty()) << c.what;
      continue;
    }
    // A failing verdict is red, an undetermined one is not; the trailer's conclusion likewise.
    const office::Table t = Doc().TableItem(Tables());
    // Document rows count from 1 and row 1 is the header, so data row r belongs to expectation r -
    // 2. The verdict stands in column 6.
    for (int r = 2; r < 2 + static_cast<int>(c.rows.size()); ++r) {
      // The longer word has to be tested: "满足" is also the ending of "不满足", so looking for the
      // short word would match both verdicts.
      const bool fails = c.rows[r - 2].ends_with("不满足");
      EXPECT_EQ(t.CellRange(r, 6).ColorIndex() == CWordTable::kRedIndex, fails) << c.what << " row " << r;
    }
    EXPECT_EQ(t.CellRange(t.RowCount(), 2).ColorIndex() == CWordTable::kRedIndex, c.conclusion == "不满足") << c.what;
    EXPECT_EQ(table[table.size() - 3], "《标准》依据|第4.1.4条") << c.what;
    EXPECT_EQ(table.back(), "结论|" + c.conclusion) << c.what;
    // One conclusion row for the whole item, however many orientations it lists. Its status is -3
    // for a failure that trade-off allows and -2 for an undetermined check; TradeOff = 1 does not
    // turn the latter into -3.
    ASSERT_EQ(rows.size(), 1u) << c.what;
    EXPECT_EQ(rows[0]->m_status, c.status) << c.what;
    EXPECT_EQ(rows[0]->m_sResult, c.conclusion) << c.what;
  }
}

// Calls the row judgement directly, without a document, because walls this small cannot be had
// from the fixture's house. Two thresholds are kept apart: 0.001 m² for dividing at all and 0.1 m²
// for judging. A wall of 0.05 m² has a ratio of 0.20 but the verdict "无".
TEST_F(WinRatioSectionTest, ratio_rows_at_their_edges) {
  // A wall of 0.001 m² or less gives ratio 0; below 0.1 m² nothing is judged.
  const struct {
    double wall, win;
    double ratio;
    const char* result;
    const char* printed; // the ratio as the table prints it beside its limit
  } cases[] = {{0.001, 0.5, 0.0, "无", "0.00"},
               {0.05, 0.01, 0.2, "无", "0.20"},
               {0.1, 0.1, 1.0, "不满足", "1.00"},
               {10.0, 2.0, 0.2, "满足", "0.20"},
               // Above the limit by less than its last decimal: judged whole, printed apart from it.
               {13.13, 3.9915, 3.9915 / 13.13, "不满足", "0.304"},
               {10.0, 3.0, 0.3, "满足", "0.30"}};
  for (const auto& c : cases) {
    CRWinRatioDat row;
    row.m_dEnvelopArea = c.wall;
    row.m_dWinArea = c.win;
    row.m_dRatio = c.wall > 0.001 ? c.win / c.wall : 0.0;
    EXPECT_DOUBLE_EQ(row.m_dRatio, c.ratio);
    // The ratio is already in the row; the call adds limit text, verdict and flag. The wall area
    // is passed separately because it decides whether there is anything to judge.
    JudgeRatioRow(row, true, 0.3, c.wall, 2);
    EXPECT_EQ(row.m_sResult, c.result) << c.wall;
    EXPECT_EQ(row.m_sLimit, "0.30");
    // The decimals grow when rounding would hide a failure: 3.9915 / 13.13 is about 0.3040, which
    // two decimals would print as 0.30 beside the limit 0.30. Three decimals tell them apart,
    // while the exact 0.30 stays at two.
    EXPECT_EQ(row.RatioText(), c.printed) << c.wall;
  }
  CRWinRatioDat row;
  // No limit is known, so the row shows a dash for limit and verdict and keeps flag 1. The flag
  // drops to 0 for a failing row, as the end of this test shows.
  JudgeRatioRow(row, false, 0.3, 10.0, 2);
  EXPECT_EQ(row.m_sLimit, "－");
  EXPECT_EQ(row.m_sResult, "－");
  EXPECT_EQ(row.m_iFlag, 1);
  // A limit of 1 or more asks nothing; just below 1 is a requirement.
  JudgeRatioRow(row, true, 0.999, 10.0, 2);
  // Rounding makes the text "1.00" although the limit is 0.999. The choice between a number and
  // "不要求" therefore has to rest on the value and not on the printed text.
  EXPECT_EQ(row.m_sLimit, "1.00");
  JudgeRatioRow(row, true, 1.0, 10.0, 2);
  EXPECT_EQ(row.m_sLimit, "不要求");
  // Requirement level 1 words the verdict "适宜".
  row.m_dRatio = 0.5;
  JudgeRatioRow(row, true, 0.3, 10.0, 1);
  EXPECT_EQ(row.m_sResult, "不适宜");
  EXPECT_EQ(row.m_iFlag, 0);
}

// Covers the two exits that skip the normal end of the section: an early return when no attribute
// yields a row, and an exception. The global is set to 7 so that a mode left behind by the section
// differs from the expected value.
TEST_F(WinRatioSectionTest, area_mode_is_restored_after_an_empty_section_and_after_a_throw) {
  ScopedValue<int> mode(g_iSpcAreaMode, 7);
  CReportRule rule;
  CReportItem& none = Item(rule, "ITEM WinRatio \"窗墙面积比\" { DECLARE \"其他\" AS X PREC 2; }");
  CConclusionRowList rows;
  const int tables = Tables();
  CWinRatioReport(m_report.get()).Write(none, rows, 2);
  EXPECT_EQ(Tables(), tables) << "no row: no heading, no table, no window table";
  EXPECT_TRUE(rows.empty());
  EXPECT_EQ(g_iSpcAreaMode, 7);

  CReportRule rule2;
  CReportItem& item = Item(rule2, "ITEM WinRatio \"窗墙面积比\" { DECLARE \"窗墙比-南向\" AS RS PREC 2; }");
  // Closing the document makes the writing throw while the section is at work, so the mode can
  // come back only through stack unwinding. Nothing after this line may use the document.
  m_report->m_writer.GetDocument()->Close(0);
  EXPECT_ANY_THROW(CWinRatioReport(m_report.get()).Write(item, rows, 2));
  EXPECT_EQ(g_iSpcAreaMode, 7);
}

// The name of the chosen standard adds a facade column to the ratio table. The whole settings
// object is saved by ScopedValue, since changing the name in the global would otherwise carry over
// into later tests.
TEST_F(WinRatioSectionTest, facade_form_of_the_2015_public_building_standard) {
  SetRowLimit(-1);
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet);
  CVesStdSetting::g_stdSet.SetStdName("公共建筑节能设计标准2015");
  CReportRule rule;
  CReportItem& item = Item(rule, "ITEM WinRatio \"窗墙面积比\" { DECLARE \"窗墙比-南向\" AS RS PREC 2; "
                                 "DECLARE \"窗墙比-北向\" AS RN PREC 2; DECLARE \"窗墙比-东向\" AS RE PREC 2; "
                                 "DECLARE \"窗墙比-西向\" AS RW PREC 2; DECLARE \"窗墙比-平均\" AS RA PREC 2; DECLARE \"外窗表\" WT PREC 1; WT = 0; }");
  CConclusionRowList rows;
  NewSection();
  CWinRatioReport(m_report.get()).Write(item, rows, 2);
  const std::vector<std::string> table = LastTable();
  ASSERT_EQ(table.size(), 6u);
  EXPECT_EQ(table[0], "朝向|立面|窗面积(㎡)|墙面积(㎡)|窗墙比");
  // The numbers belong to the orientations and not to the row order: east 1, west 2, south 3,
  // north 4. The mean covers all facades and has an empty cell. The loop compares the first two
  // cells by cutting each line at its second bar.
  const char* facades[] = {"立面3", "立面4", "立面1", "立面2", ""};
  const char* labels[] = {"南向", "北向", "东向", "西向", "平均"};
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(table[i + 1].substr(0, table[i + 1].find('|', table[i + 1].find('|') + 1)),
              std::string(labels[i]) + "|" + facades[i]);
}

// The template form fills a table that already stands at a bookmark, with fixed rows per
// orientation: south in row 3, east in row 4. Rows are not inserted for it; when REQ is 0 the two
// verdict rows at the bottom are removed, so 9 rows become 7.
TEST_F(WinRatioSectionTest, template_form_fills_its_rows_and_deletes_the_verdict_rows_without_status) {
  for (const int req : {2, 0}) {
    // A template table of 9 rows and 5 columns at the bookmark.
    CWordWriter& w = m_report->m_writer;
    w.GoToEnd();
    w.TypeText("\r\n");
    CWordTable t = w.InsertTable(9, 5, 1);
    // The bookmark's name is how WriteToTemplate finds the table, and it has to span the whole
    // table. The inserted table is blank, so its first column, which a real template would label,
    // reads as an empty cell in front of the first bar.
    Doc().AddBookmark("窗墙面积比计算表", t.GetTable().WholeRange());
    CReportRule rule;
    CReportItem& item = Item(rule, "ITEM WinRatio \"窗墙面积比\" { DECLARE \"窗墙比-南向\" AS RS PREC 2; "
                                   "DECLARE \"窗墙比-东向\" AS RE PREC 2; VALIDATE { REQ = " +
                                       std::to_string(req) + "; VALUE = 1; } }");
    CConclusionRowList rows;
    // Returns 1 when the bookmark was found and filled. The call at the end of the test, made with
    // no bookmark left, returns 0 and adds no conclusion row.
    EXPECT_EQ(CWinRatioReport(m_report.get()).WriteToTemplate(item, rows), 1);
    const std::vector<std::string> table = LastTable();
    EXPECT_EQ(table[2], "|12.00|0.00|60.00|0.20");
    EXPECT_EQ(table[3], "|2.00|0.00|48.00|0.04");
    ASSERT_EQ(rows.size(), 1u) << "the row whatever REQ is";
    if (req) {
      ASSERT_EQ(table.size(), 9u);
      EXPECT_EQ(table[8], "|满足|||");
      EXPECT_EQ(m_report->m_conclusions["窗墙比"], "满足");
    } else {
      EXPECT_EQ(table.size(), 7u) << "rows 9 and 8 deleted";
      EXPECT_EQ(rows[0]->m_status, 0);
    }
    // Frees the name for the table of the next pass, and after the last pass leaves the document
    // without the bookmark for the final check.
    Doc().DeleteBookmark("窗墙面积比计算表");
  }
  // Without the table: nothing and 0.
  CReportRule rule;
  CReportItem& item = Item(rule, "ITEM WinRatio \"窗墙面积比\" { DECLARE \"窗墙比-南向\" AS RS PREC 2; }");
  CConclusionRowList rows;
  EXPECT_EQ(CWinRatioReport(m_report.get()).WriteToTemplate(item, rows), 0);
  EXPECT_TRUE(rows.empty());
}

namespace {

// A window row of the statistics: label, size, storeys, count and single area.
CRptOpen* WindowRow(const SEWindow& win, const char* label, const char* storeys, int count, double area) {
  auto* row = new CRptOpen(win, count, 1, "");
  row->m_sLabel = label;
  row->m_sSizeDesc = "1.00×1.00";
  row->m_sStoreyDesc = storeys;
  row->m_dArea = area;
  return row;
}

} // namespace

TEST_F(WinRatioSectionTest, window_table_groups_merges_and_breaks_storeys) {
  CWinScStat stat;
  stat.m_southWins.Append(WindowRow(*m_southWin, "C1", "1,3,5,7,9,11,13,15", 8, 1.5));
  stat.m_southWins.Append(WindowRow(*m_southWin, "C2", "1~3,5~7,9~11,13", 3, 2.0));
  // The group total is a field of its own and is set by hand to match the rows: 8 x 1.5 + 3 x 2.0
  // = 18. It is what the merged orientation cell prints.
  stat.m_southWins.m_dTotalArea = 18.0;
  stat.m_eastWins.Append(WindowRow(*m_southWin, "C3", "2", 1, 0.6));
  stat.m_eastWins.m_dTotalArea = 0.6;
  NewSection();
  // Four rows: the header plus two south types and one east type. North and west have no windows
  // and take no row.
  CWordTable table = m_report->m_writer.InsertTable(4, 7, 1);
  const char* const order[4] = {"南向", "北向", "东向", "西向"};
  // Filling starts at row 2, below the header, and the return value is the first row after the
  // last one filled: 2 + 3 = 5.
  EXPECT_EQ(FillWindowTable(table, stat, 2, order), 5);
  // One vertical merge: the south group's first cell over its two rows; the east group has one row.
  ASSERT_EQ(table.GetMergeCount(), 1);
  EXPECT_EQ(table.GetMerge(0).row1, 2);
  EXPECT_EQ(table.GetMerge(0).row2, 3);
  EXPECT_EQ(table.GetMerge(0).col1, 1);
  EXPECT_EQ(table.GetMerge(0).col2, 1);
  const office::Table t = Doc().TableItem(Tables());
  // "%s\n%.2f": the orientation and its total area on two lines (a cell reads its lines back
  // separated by paragraph marks).
  EXPECT_EQ(t.CellText(2, 1), "南向\r18.00");
  EXPECT_EQ(t.CellText(4, 1), "东向\r0.60");
  // 18 characters: broken after the last comma that keeps a line within 15; 15 characters stay whole.
  EXPECT_EQ(t.CellText(2, 4), "1,3,5,7,9,11,13,\r15");
  // Exactly 15 characters, the longest text that stays on one line. The row above has 18 and keeps
  // "1,3,5,7,9,11,13" with its comma on the first line.
  EXPECT_EQ(t.CellText(3, 4), "1~3,5~7,9~11,13");
  EXPECT_EQ(t.CellText(2, 5), "8");
  EXPECT_EQ(t.CellText(2, 6), "1.50");
  EXPECT_EQ(t.CellText(2, 7), "12.00");
  EXPECT_EQ(t.CellText(3, 7), "6.00");
  EXPECT_EQ(t.CellText(4, 2), "C3");
  // A row without label, size or storeys text shows "－" there, never an empty cell.
  CWinScStat bare;
  CRptOpen* unknown = WindowRow(*m_southWin, "", "", 1, 0.6);
  // WindowRow fills in a size whatever it is given, so the size has to be cleared here for the row
  // to lack all three texts.
  unknown->m_sSizeDesc.clear();
  bare.m_westWins.Append(unknown);
  NewSection();
  CWordTable other = m_report->m_writer.InsertTable(2, 7, 1);
  FillWindowTable(other, bare, 2, order);
  const office::Table u = Doc().TableItem(Tables());
  EXPECT_EQ(u.CellText(2, 2), "－");
  EXPECT_EQ(u.CellText(2, 3), "－");
  EXPECT_EQ(u.CellText(2, 4), "－");
}

// Crosses four row limits with four bay window modes, because the table switches the bay side mode
// and flag 4096 while it counts the windows and has to put both back in each branch, whether it
// prints the rows or the message.
TEST_F(WinRatioSectionTest, window_table_row_limit_and_restored_switches) {
  // The fixture's windows: south one type of two windows, east one: two rows.
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet);
  // Set to 5 and, below, flag 4096 to on, so that a missing restore is visible as a changed value
  // after the call.
  ScopedValue<int> side(g_iBaySideWinMode, 5);
  CVesStdSetting::g_stdSet.SetOtherFlag(4096, 1);
  const struct {
    int limit; // -1: no VESK.INI
    bool table;
  } cases[] = {{2, true}, {1, false}, {-1, false}, {0, false}};
  for (const auto& c : cases) {
    for (const int bay : {0, 6, 12, 1}) {
      CVesStdSetting::g_stdSet.SetBayWinMode(bay);
      SetRowLimit(c.limit);
      NewSection();
      const std::string message =
          StrFormat("表格行数为%d，大于%d，如果输出将影响速度，所以略去。如要输出，请修改文件vesk.ini。", 2, std::max(c.limit, 0));
      // The message and the heading are counted, not just searched for, since sixteen rounds write
      // into one document. The message does not contain the heading's word, so the two counts do
      // not disturb each other. A missing file is reported like a limit of 0.
      const int headings = Count(Doc().Text(), "外窗表"), messages = Count(Doc().Text(), message);
      const int tables = Tables();
      WriteWindowTable(*m_report, 2);
      EXPECT_EQ(g_iBaySideWinMode, 5);
      EXPECT_TRUE(CVesStdSetting::g_stdSet.HasOtherFlag(4096));
      // A table is added in both outcomes. Beyond the limit it consists of the header and one
      // empty row, with the message in the document; two rows against a limit of 2 still fit,
      // against 1 they do not.
      ASSERT_EQ(Tables(), tables + 1) << c.limit;
      const std::vector<std::string> table = LastTable();
      EXPECT_EQ(table[0], "朝向|编号|尺寸|楼层|数量|单个面积\r（m2）|合计面积\r（m2）");
      EXPECT_EQ(Count(Doc().Text(), "外窗表"), headings + 1) << "the heading";
      if (c.table) {
        ASSERT_EQ(table.size(), 3u);
        // Two equal south windows form a single type: 2 windows x 3 m² x 2 storeys = 12.00 in one
        // row. That is why the building needs two rows and not three.
        EXPECT_EQ(table[1].substr(0, table[1].find('|')), "南向\r12.00");
        EXPECT_EQ(table[2].substr(0, table[2].find('|')), "东向\r2.00");
        EXPECT_EQ(Count(Doc().Text(), message), messages);
      } else {
        EXPECT_EQ(table.size(), 2u) << "header and one empty row";
        EXPECT_EQ(Count(Doc().Text(), message), messages + 1) << c.limit;
      }
    }
  }
}

TEST_F(WinRatioSectionTest, window_table_of_a_building_without_windows_writes_nothing) {
  // Large enough that the row limit cannot be the reason for an empty result.
  SetRowLimit(10);
  QuantityBuilding bare;
  SEStorey* st = bare.AddStorey(1);
  SESpace* room = bare.AddSpace(st);
  bare.AddWall(st, room, 0, 0, 10, 0, kWinRatioSectionsSouthFacing, Vesk::kSouth);
  // The report holds a plain pointer, and `bare` is a local that dies before the report does. The
  // pointer is set back to the fixture's building at the end of the test for that reason.
  m_report->m_pBuilding = &bare.Building();
  NewSection();
  const std::string before = Doc().Text();
  const int tables0 = Tables();
  WriteWindowTable(*m_report, 2);
  EXPECT_EQ(Doc().Text(), before);
  EXPECT_EQ(Tables(), tables0);
  // The template form: the bookmark's content goes, its note says so.
  CWordWriter& w = m_report->m_writer;
  CWordTable t = w.InsertTable(5, 7, 1);
  Doc().AddBookmark("外窗表", t.GetTable().WholeRange());
  w.GoToEnd();
  w.TypeText("\r\n说明");
  w.GoToEnd();
  const long end = w.GetSelectionStart();
  // Selects the two characters just typed, so the second bookmark spans the note's text and the
  // writer can replace exactly that.
  w.SelectRange(end - 2, end);
  w.AddBookmark("外窗表说明");
  WriteWindowTableToTemplate(*m_report);
  for (const std::string& row : LastTable())
    EXPECT_EQ(row, "||||||") << "the bookmark's content deleted";
  EXPECT_NE(Doc().Text().find("本工程无此项内容"), std::string::npos);
  m_report->m_pBuilding = &m_qb.Building();
}

// In the template form the existing table is adjusted to the data, from 5 rows to 2 types plus a
// header, and the orientations follow another order than in the normal form: east comes before
// south. When the limit is exceeded, the table stays untouched and the message is written to the
// document.
TEST_F(WinRatioSectionTest, window_table_template_form_resizes_and_goes_east_west_south_north) {
  for (const int limit : {2, 1}) {
    SetRowLimit(limit);
    CWordWriter& w = m_report->m_writer;
    NewSection();
    CWordTable t = w.InsertTable(5, 7, 1);
    Doc().AddBookmark("外窗表", t.GetTable().WholeRange());
    w.GoToEnd();
    w.TypeText("\r\n说明");
    w.GoToEnd();
    const long end = w.GetSelectionStart();
    w.SelectRange(end - 2, end);
    w.AddBookmark("外窗表说明");
    WriteWindowTableToTemplate(*m_report);
    const std::vector<std::string> table = LastTable();
    if (limit == 2) {
      ASSERT_EQ(table.size(), 3u) << "5 rows to n + 1";
      EXPECT_EQ(table[1].substr(0, table[1].find('|')), "东向\r2.00");
      EXPECT_EQ(table[2].substr(0, table[2].find('|')), "南向\r12.00");
    } else {
      EXPECT_EQ(table.size(), 5u) << "left as it was";
      EXPECT_NE(Doc().Text().find("表格行数为2，大于1"), std::string::npos);
    }
    // Both names are used again in the next pass and have to point to that pass's table and note.
    Doc().DeleteBookmark("外窗表");
    Doc().DeleteBookmark("外窗表说明");
  }
}

TEST(WindowTableItem, the_item_switches_the_window_table) {
  const struct {
    std::string body;
    bool wanted;
  } cases[] = {{"", true}, {"DECLARE \"外窗表\" WT PREC 1; WT = 0;", false}, {"DECLARE \"外窗表\" WT PREC 1; WT = 1;", true}, {"DECLARE \"外窗表\" WT PREC 1; WT = 0.4;", false},
               {"DECLARE \"外窗表\" WT PREC 1; WT = 0.5;", true}, {"DECLARE \"外窗表\" WT PREC 1; WT = -0.6;", true}};
  for (const auto& c : cases) {
    CReportRule rule;
    LoadItems("ITEM WinRatio \"窗墙面积比\" { " + c.body + " }\n");
    // This evaluation takes no building, which is why the test manages without the fixture.
    rule.m_items[0].EvaluateSelfAttribFromRules();
    EXPECT_EQ(ItemWantsWindowTable(rule.m_items[0]), c.wanted) << c.body;
  }
}

// `number` chooses which rooms are listed: 0 the failing ones, a positive value that many for a
// passing orientation, -1 no note. `max` bounds the failing rooms, and 0 or less means no bound,
// as {1, -1} shows.
TEST(WinRatioListing, note_lines_by_number_and_max_number) {
  const struct {
    int number, max;
    const char* note;
  } cases[] = {
      {0, 0, "注：本表只列出窗墙比超标的房间\r\n"},
      {0, 3, "注：本表只列出窗墙比超标的房间（最多输出3个）\r\n"},
      {1, -1, "注：达标朝向只列出一个最大窗墙比的房间，不达标朝向列出全部不达标房间\r\n"},
      {1, 4, "注：达标朝向只列出一个最大窗墙比的房间，不达标朝向列出最多4个不达标房间\r\n"},
      {2, 0, "注：达标朝向列出2个房间，不达标朝向列出全部不达标房间\r\n"},
      {5, 2, "注：达标朝向列出5个房间，不达标朝向列出最多2个不达标房间\r\n"},
      {-1, 3, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WinRatioListNote(c.number, c.max), c.note) << c.number << " " << c.max;
}

TEST(WinRatioListing, ranges_at_the_precision_edge) {
  const struct {
    double ratio, lower, upper;
    int prec;
    bool pass;
    const char* limit;
  } cases[] = {
      {0.35, 9999.0, 0.35, 2, true, "0.35"},   // equal passes
      {0.354, 9999.0, 0.35, 2, false, "0.35"}, // above by full value, though equal at two decimals
      {0.356, 9999.0, 0.35, 2, false, "0.35"}, // just above fails
      {0.351, 9999.0, 0.35, 3, false, "0.350"},
      {0.25, 0.20, 0.35, 2, true, "(0.20,0.35)"},
      {0.19, 0.20, 0.35, 2, false, "(0.20,0.35)"}, // below the lower bound fails
      {0.196, 0.20, 0.35, 2, false, "(0.20,0.35)"}, // below the lower bound by full value
      {0.30, 0.35, 0.35, 2, true, "0.35"}, // a lower bound equal to the limit: one limit
  };
  for (const auto& c : cases) {
    std::string limit;
    // The limit text comes back through the last argument, in the precision given: with three
    // decimals 0.35 becomes "0.350".
    EXPECT_EQ(JudgeRatioRange(c.ratio, c.lower, c.upper, c.prec, limit), c.pass) << c.ratio;
    EXPECT_EQ(limit, c.limit) << c.ratio;
  }
}

// The largest ratio of the house is the south wall's 0.20 against 0.04 in the east, so the text
// names the fixture's room and the south. "[LS]" refers to an attribute the item does not declare,
// which leaves the check undetermined.
TEST_F(WinRatioSectionTest, largest_ratio_names_its_room_or_says_there_is_none) {
  const struct {
    const char* what;
    std::string validate;
    const char* verdict;
    int status; // 99 no row
  } cases[] = {
      {"passing, REQ 1 still reads 满足", "REQ = 1; VALUE = 1;", "满足", 1},
      {"undetermined stays undetermined", "REQ = 2; VALUE = \"[LS]\";", "未知结论", -2},
      {"failing without trade-off", "REQ = 2; TradeOff = 0; VALUE = 0;", "不满足", -1},
      {"failing with trade-off", "REQ = 2; TradeOff = 1; VALUE = 0;", "不满足", -3},
  };
  for (const auto& c : cases) {
    CReportRule rule;
    CReportItem& item = Item(rule, "ITEM MaxWinRatio \"开间窗墙比\" { DECLARE \"窗墙比-最大\" AS RM PREC 2; VALIDATE { " +
                                       c.validate + " REF = \"条文\"; DESC = \"要求\"; } }");
    CConclusionRowList rows;
    NewSection();
    std::string value;
    // Takes the ratio as the attribute itself prints it, so the expectation follows the
    // attribute's own format.
    item.FindAttribByKey("窗墙比-最大")->GetValueStr(value);
    const std::string text = "开间窗墙比最大值：" + value + "\r房间编号：" + m_room->GetCode() +
                             "\r朝向：南\r标准依据：条文\r标准要求：要求\r结论：" + c.verdict + "\r";
    // Two cases expect the very same failing text and differ only in their status, so a plain
    // search would find the earlier block. The count has to rise by one.
    const int before = Count(Doc().Text(), text);
    CMaxWinRatioReport(m_report.get()).Write(item, rows);
    EXPECT_EQ(Count(Doc().Text(), text), before + 1) << c.what << Doc().Text();
    ASSERT_EQ(rows.size(), 1u) << c.what;
    EXPECT_EQ(rows[0]->m_status, c.status) << c.what;
    EXPECT_EQ(rows[0]->m_sResult, c.verdict) << c.what;
  }
  QuantityBuilding bare;
  bare.AddSpace(bare.AddStorey(1));
  // The building has a room but no window, so the section writes "无外窗!" and returns no conclusion
  // row, though the item has REQ = 2. The pointer to this local is replaced again at the end.
  m_report->m_pBuilding = &bare.Building();
  CReportRule rule;
  CReportItem& item = Item(rule, "ITEM MaxWinRatio \"开间窗墙比\" { VALIDATE { REQ = 2; VALUE = 1; } }");
  CConclusionRowList rows;
  NewSection();
  const int before = Count(Doc().Text(), "无外窗!\r");
  CMaxWinRatioReport(m_report.get()).Write(item, rows);
  EXPECT_EQ(Count(Doc().Text(), "无外窗!\r"), before + 1);
  EXPECT_TRUE(rows.empty());
  m_report->m_pBuilding = &m_qb.Building();
}

// Follows one room through the listing modes. LIST 1 prints the judged orientations, LIST 2 the
// failing ones, LIST 0 the check as text. The conclusion row is returned in all of them, even when
// no table is written. North has no window and does not appear among the two data rows of LIST 1.
TEST_F(WinRatioSectionTest, room_listing_by_list_mode) {
  // The fixture's room: south 6 / 30 = 0.20, east 1 / 24 (0.04), north no window.
  const struct {
    const char* what;
    int list;
    double limit;
    std::string desc; // the room's description
    // Acts as a switch: any text makes the item carry a FILTER clause, and the clause itself names
    // the usage read from the project settings below, not this word.
    std::string filter;
    int tables;       // tables added
    int dataRows;
    const char* conclusion;
    int status;
  } cases[] = {
      {"LIST 2, all passing: no table, satisfied", 2, 0.25, "", "", 0, 0, "满足", 1},
      {"LIST 1: every judged orientation", 1, 0.25, "", "", 1, 2, "满足", 1},
      {"LIST 2, south failing: only it", 2, 0.10, "", "", 1, 1, "不满足", -3},
      {"LIST 0: the check as text", 0, 0.10, "", "", 0, 0, "不满足", -3},
      {"a room described 房间 takes the default usage, which the filter passes", 1, 0.25, "房间", "default", 1, 2,
       "满足", 1},
      // As the item's own check: no room judged is no pass, and the row neither passes nor fails.
      {"a usage the filter does not name judges nothing", 1, 0.25, "卫生间", "default", 0, 0, "不需要", 0},
  };
  // The project's default usage ("起居室" or "默认房间" by its type) is what the filter names.
  const std::string usage = GetCurEnvSetting().GetRoomUsing();
  for (const auto& c : cases) {
    m_room->SetDesc(c.desc);
    CReportRule rule;
    // Both orientations share one limit. At 0.25 south (0.20) and east (0.04) pass; at 0.10 only
    // south fails, which gives LIST 2 its single row.
    const std::string limits = StrFormat(
        "DECLARE \"窗墙比-南向\" AS RS PREC 2; DECLARE \"限值-窗墙比-南向\" LS PREC 2; LS = %.2f; "
        "DECLARE \"窗墙比-东向\" AS RE PREC 2; DECLARE \"限值-窗墙比-东向\" LE PREC 2; LE = %.2f;",
        c.limit, c.limit);
    // The cast relies on the keyword WinRatioRoom in the text, which makes the loader create this
    // item type.
    auto& item = static_cast<CRWinRatioRoomItem&>(
        Item(rule, "ITEM WinRatioRoom \"房间窗墙比\" { LIST = " + std::to_string(c.list) +
                       (c.filter.empty() ? std::string() : "; FILTER = \"" + usage + "\"") + "; " + limits +
                       " VALIDATE { REQ = 2; TradeOff = 1; REF = \"条文\"; DESC = \"要求\"; VALUE = 1; } }"));
    CConclusionRowList rows;
    NewSection();
    const int tables = Tables();
    const std::string check = "标准依据：条文\r标准要求：要求\r结论：不满足\r";
    const int before = Count(Doc().Text(), check);
    CWinRatioRoomReport(m_report.get()).Write(item, rows, 2);
    ASSERT_EQ(Tables(), tables + c.tables) << c.what;
    if (c.tables) {
      const std::vector<std::string> table = LastTable();
      ASSERT_EQ(static_cast<int>(table.size()), 1 + c.dataRows + 3) << c.what;
      EXPECT_EQ(table[0], "楼层|房间编号|朝向|外墙面积|外窗面积|窗墙比|窗墙比限值|结论");
      EXPECT_EQ(table.back(), std::string("结论|") + c.conclusion) << c.what;
    }
    // The expected text holds the failing verdict. That suffices, since the one LIST 0 case has a
    // limit of 0.10 and fails in the south.
    EXPECT_EQ(Count(Doc().Text(), check), before + (c.list == 0 ? 1 : 0)) << c.what;
    ASSERT_EQ(rows.size(), 1u) << c.what;
    EXPECT_EQ(rows[0]->m_status, c.status) << c.what;
    EXPECT_EQ(rows[0]->m_sResult, c.conclusion) << c.what;
  }
  m_room->SetDesc("");
}

// Fills the dwelling records by hand and calls WriteTable directly, so the rows do not depend on
// how a building is divided into dwellings. The largest room of a dwelling is free of the limit;
// the others are held to 0.25.
TEST_F(WinRatioSectionTest, dwelling_rooms_the_largest_without_limit) {
  CReportRule rule;
  auto& item = static_cast<CRWinRatioDepartItem&>(
      Item(rule, "ITEM WinRatioDepart \"套间\" { DECLARE \"窗墙比-房间-次大\" AS R PREC 2; ATTRIB R { LIMIT = 0.25; } "
                 "VALIDATE { REQ = 1; REF = \"条文\"; DESC = \"次大房间\"; } }"));
  CWinRatioDepartReport writer(m_report.get());
  // Rooms carry just a code and a ratio; limit and verdict are worked out when the table is
  // written.
  const auto room = [](const char* code, double ratio) {
    auto* s = new CRWinRatioDat_Space;
    s->m_sCode = code;
    s->m_dRatio = ratio;
    return s;
  };
  auto* one = new CRWinRatioDat_Depart;
  one->m_sName = "户S";
  one->m_spaces.Append(room("9", 0.5));
  auto* two = new CRWinRatioDat_Depart;
  two->m_sName = "户T";
  two->m_spaces.Append(room("1", 0.4));
  two->m_spaces.Append(room("2", 0.25004));
  two->m_spaces.Append(room("3", 0.3));
  writer.m_dwellings.m_departs.Append(one);
  writer.m_dwellings.m_departs.Append(two);
  NewSection();
  writer.WriteTable(item, "不适宜");
  const std::vector<std::string> table = LastTable();
  // Header, one room of the first dwelling, three of the second, and three trailer rows. The
  // dwelling's name is merged over its rooms, so the lines of rooms 2 and 3 start with the room's
  // code.
  ASSERT_EQ(table.size(), 8u);
  EXPECT_EQ(table[0], "户型|房间编号|窗墙比|窗墙比限值|结论");
  EXPECT_EQ(table[1], "户S|9|0.50||") << "a one-room dwelling: no limit, no verdict";
  EXPECT_EQ(table[2], "户T|1|0.40||");
  // 0.25004 lies above 0.25 by full value: it fails, and shows the decimals that tell it apart.
  EXPECT_EQ(table[3], "2|0.25004|0.25|不适宜") << "REQ 1 words the verdict";
  EXPECT_EQ(table[4], "3|0.30|0.25|不适宜");
  EXPECT_EQ(table[7], "结论|不适宜");

  // Without dwellings: no table; LIST 0 types the check; the row keeps the item's status.
  for (const int list : {1, 0}) {
    CReportRule rule2;
    auto& empty = static_cast<CRWinRatioDepartItem&>(
        Item(rule2, "ITEM WinRatioDepart \"套间\" { LIST = " + std::to_string(list) +
                        "; VALIDATE { REQ = 2; REF = \"条文\"; DESC = \"次大房间\"; } }"));
    CConclusionRowList rows;
    NewSection();
    const int tables = Tables();
    const int before = Count(Doc().Text(), "标准依据：条文\r标准要求：次大房间\r");
    CWinRatioDepartReport(m_report.get()).Write(empty, rows);
    EXPECT_EQ(Tables(), tables);
    EXPECT_EQ(Count(Doc().Text(), "标准依据：条文\r标准要求：次大房间\r"), before + (list == 0 ? 1 : 0));
    ASSERT_EQ(rows.size(), 1u);
    CRWinRatioDat_Bud none;
    CRItemCheckList checks;
    const int status = empty.Validate(none, checks);
    // The expected status is taken from the item's own check over empty records, so the test does
    // not fix what that check decides. It pins the mapping: 1 and -2 pass through unchanged, and
    // any other result is reported as -1.
    EXPECT_EQ(rows[0]->m_status, status == 1 ? 1 : (status == -2 ? -2 : -1));
  }
}

// The first half compares collected rows with the building's own figures, the second reads back
// written tables. Of the three attributes only two carry a TitleShow, so two rows are expected.
TEST_F(WinRatioSectionTest, openable_and_glazing_ratio_tables) {
  // An attribute without display settings gives no row; a key naming no orientation covers all.
  CReportRule rule;
  CReportItem& open = Item(rule, "ITEM OriOpenAreaRatio \"开启比\" { DECLARE \"开启比-南向\" AS OS PREC 2; "
                                 "DECLARE \"开启比-全部\" AS OA PREC 2; DECLARE \"开启比-东向\" AS OE PREC 2; "
                                 "ATTRIB OS { TitleShow = \"南向\"; } ATTRIB OA { TitleShow = \"全部\"; } }");
  COriOpenAreaRatioReport openWriter(m_report.get());
  const int n = openWriter.CollectRows(open);
  // A plain branch with a non-fatal failure guards the row access, so a wrong count does not keep
  // the glazing half from running.
  if (n == 2) {
    EXPECT_EQ(openWriter.m_rows[0].m_sName, "南向");
    EXPECT_EQ(openWriter.m_rows[1].m_sName, "全部");
    double o = 0, w = 0, r = 0;
    // -1 asks for all orientations. The second result is expected in m_dWinArea and the first in
    // m_dEnvelopArea, so in these rows the latter does not hold a wall area.
    m_qb.Building().CalOpenWinRatio(o, w, r, -1);
    EXPECT_DOUBLE_EQ(openWriter.m_rows[1].m_dWinArea, w);
    EXPECT_DOUBLE_EQ(openWriter.m_rows[1].m_dEnvelopArea, o);
  } else {
    ADD_FAILURE() << "rows: " << n;
  }
  // Ground-floor glazing: both modes' keys; a limit of 1 or more is shown as it stands.
  for (const int mode : {1, 0}) {
    const std::string key = mode == 1 ? "非中空窗面积比-南向" : "首层非中空窗面积比-南向";
    CReportRule rule2;
    CReportItem& glazing = Item(rule2, "ITEM GrdFloor1GlsWinRatio \"非中空\" { DECLARE \"" + key +
                                           "\" AS G PREC 2; ATTRIB G { LIMIT = 1.5; } VALIDATE { REQ = 2; VALUE = 1; } }");
    CConclusionRowList rows;
    NewSection();
    CGrdFloor1GlsWinRatioReport(m_report.get()).Write(glazing, rows, 2);
    const std::vector<std::string> table = LastTable();
    ASSERT_EQ(table.size(), 5u) << mode;
    EXPECT_EQ(table[0], mode == 1 ? "朝向|非中空玻璃面积(㎡)|透光面积(㎡)|非中空面积比|限值|结论"
                                  : "朝向|非中空窗面积(㎡)|首层窗面积(㎡)|首层非中空窗面积比|限值|结论");
    const std::string row = table[1];
    EXPECT_EQ(row.substr(0, row.find('|')), "南向");
    // Unlike the wall ratio table, where a limit of 1 or more turns into "不要求", this table prints
    // 1.50 as a number. The areas themselves are not compared here.
    EXPECT_NE(row.find("|1.50|"), std::string::npos) << row;
    EXPECT_EQ(row.find("不要求"), std::string::npos) << row;
    ASSERT_EQ(rows.size(), 1u);
  }
}

namespace {

// A dwelling item whose records the test fills; without its nested rules it judges nothing (-2).
class DwellingProbe : public CApartmentWinRatioItm {
public:
  // Sets the validation fields that loading from rule text would otherwise supply, so that basis,
  // requirement and title appear in the trailer.
  explicit DwellingProbe(int req) {
    m_validation.m_iReq = req;
    m_validation.m_sRef = "条文";
    m_validation.m_sDesc = "要求";
    m_sTitle = "户型窗墙比";
  }
  CSpcWinRatioDat_Bld& Records() { return m_dwellings; }
};

// The wall is fixed at 10 m², so the window area is ten times the wanted ratio. `ok` is stored as
// given and not derived from the limit 0.35; the caller has to keep the two in agreement.
CSpcWinRatioDat_Space* DwellingRoom(const char* code, double ratio, bool ok, bool inLimit2) {
  auto* room = new CSpcWinRatioDat_Space;
  room->m_sCode = code;
  room->m_bInLimit2 = inLimit2;
  room->m_sDesc = "允许一间≤0.60";
  auto* o = new CSpcWinRatioDat_Orient;
  o->m_dWinArea = ratio * 10.0;
  o->m_dEnvelopArea = 10.0;
  o->m_dLimit = 0.35;
  o->m_orient = Vesk::kSouth;
  o->m_bOK = ok;
  room->m_orients.Append(o);
  return room;
}

} // namespace

// Each dwelling lists its passing rooms first and its failing ones after them, then a summary row.
// Room 102 is appended before 101 and must still come second. The dwellings' own verdicts stay
// independent of the item's conclusion.
TEST_F(WinRatioSectionTest, dwelling_table_two_passes_summary_rows_and_an_undetermined_item) {
  SetRowLimit(-1);
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet);
  for (const bool roomDesc : {false, true}) {
    // The inner flag 32 changes how a failing room reads: off, its numeric limit with "超限值"; on,
    // the room's description as the limit and "不满足". Passing rooms look the same in both runs.
    CVesStdSetting::g_stdSet.SetInnerFlag(32, roomDesc ? 1 : 0);
    DwellingProbe item(2);
    auto* a = new CSpcWinRatioDat_Aprt;
    a->m_sName = "A户型";
    a->m_status = Vesk::kCheckFailed;
    a->m_spaces.Append(DwellingRoom("102", 0.5, false, true)); // failing: listed in the second pass
    a->m_spaces.Append(DwellingRoom("101", 0.3, true, true));
    auto* b = new CSpcWinRatioDat_Aprt;
    b->m_sName = "B户型";
    b->m_status = Vesk::kCheckSatisfied;
    b->m_spaces.Append(DwellingRoom("201", 0.2, true, true));
    item.Records().m_storeys.Append(a);
    item.Records().m_storeys.Append(b);
    CConclusionRowList rows;
    NewSection();
    const int tables = Tables();
    CApartmentWinRatioReport(m_report.get()).Write(item, rows, 2);
    ASSERT_GE(Tables(), tables + 1);
    // The window table is written after this one, so the dwelling table is addressed by its
    // position and not as the last.
    const std::vector<std::string> table = Table(tables + 1);
    const std::vector<std::string> want = {
        "户型|房间编号|朝向|窗墙比|窗墙比限值|结论",
        "A户型|101|南|0.30|0.35|满足",
        roomDesc ? "102|南|0.50|允许一间≤0.60|不满足" : "102|南|0.50|0.35|超限值",
        "户型||不满足",
        "B户型|201|南|0.20|0.35|满足",
        "户型||满足",
        "标准依据|条文",
        "标准要求|要求",
        "结论|未知结论",
    };
    EXPECT_EQ(table, want) << roomDesc;
    const office::Table t = Doc().TableItem(tables + 1);
    // Rows count from 1: the header is 1, rooms 101 and 102 are 2 and 3, and the item's conclusion
    // is row 9, with its text in column 2.
    EXPECT_EQ(t.CellRange(3, 6).ColorIndex(), CWordTable::kRedIndex) << "超限值 or the failing verdict";
    EXPECT_NE(t.CellRange(2, 6).ColorIndex(), CWordTable::kRedIndex);
    EXPECT_NE(t.CellRange(9, 2).ColorIndex(), CWordTable::kRedIndex) << "未知结论 is no failure";
    // The item judges nothing without its nested rules: undetermined, in the document and the row.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->m_status, -2);
    EXPECT_EQ(rows[0]->m_sResult, "未知结论");
    EXPECT_EQ(g_iSpcAreaMode, 0);
  }
}

TEST_F(WinRatioSectionTest, dwelling_label_mode_writes_the_ratios_only) {
  // Saved and restored by hand. The old value is put back right after the writing and before the
  // first fatal check, so a failing test cannot leave the mode switched on.
  const int tarn = veskSet.IsTARN();
  veskSet.SetTARN(1);
  CReportRule rule;
  // The item is loaded but not evaluated, so the areas in the expected rows are worked out during
  // the writing. The ratios read 0.20 and 0.08 although the attributes declare three decimals.
  LoadItems("ITEM ApartmentWinRatio \"户型窗墙比\" { DECLARE \"窗墙比-南向\" AS RS PREC 3; "
            "DECLARE \"窗墙比-平均\" AS RA PREC 3; VALIDATE { REQ = 2; VALUE = 1; } }\n");
  CConclusionRowList rows;
  NewSection();
  const int tables = Tables();
  CApartmentWinRatioReport(m_report.get()).Write(static_cast<CApartmentWinRatioItm&>(rule.m_items[0]), rows, 2);
  veskSet.SetTARN(tarn);
  ASSERT_EQ(Tables(), tables + 1) << "no window table in the label mode";
  EXPECT_EQ(LastTable(), (std::vector<std::string>{"朝向|窗面积(㎡)|墙面积(㎡)|窗墙比", HandRow("南向", kSouth),
                                                   HandRow("平均", kAll)}));
  EXPECT_TRUE(rows.empty()) << "no conclusion row whatever REQ says";
}

// Passes ready-made groups to the table writer, once with and once without a requirement. Without
// one, the limit and verdict columns and the trailer fall away and the areas and ratios remain.
TEST_F(WinRatioSectionTest, range_table_of_rooms_by_orientation) {
  CReportRule rule;
  for (const int req : {2, 0}) {
    LoadItems("ITEM SpaceWinRatio \"房间窗墙比\" { VALIDATE { REQ = " + std::to_string(req) +
              "; TradeOff = 1; REF = \"条文\"; DESC = \"要求\"; VALUE = 1; } }\n");
    // Both rounds load into the same rule and the new item is appended, so the last entry is the
    // current one; index 0 would keep REQ = 2 in the second round.
    CReportItem& item = rule.m_items[rule.m_items.Length() - 1];
    SRatioRangeGroup south;
    south.name = "南向";
    // Makes the south a range: 0.15 stays under the limit 0.35 but lies below 0.20 and fails. The
    // east group leaves the lower bound at its default, and its limit is printed as a single
    // number.
    south.lower = 0.20;
    south.rows = {{"101", 3.0, 10.0, 0.30, 0.35}, {"102", 1.5, 10.0, 0.15, 0.35}};
    SRatioRangeGroup east;
    east.name = "东向";
    east.rows = {{"103", 4.0, 10.0, 0.40, 0.35}};
    NewSection();
    ASSERT_TRUE(WriteRatioRangeTable(*m_report, item, {south, east}, "房间编号", "不满足", -1, true));
    const std::vector<std::string> table = LastTable();
    if (req) {
      EXPECT_EQ(table, (std::vector<std::string>{
                           "朝  向|房间编号|窗面积(㎡)|立面面积(㎡)|窗墙比|限  值|是否满足",
                           "南向|101|3.000|10.000|0.30|(0.20,0.35)|满足",
                           "102|1.500|10.000|0.15|(0.20,0.35)|不满足",
                           "东向|103|4.000|10.000|0.40|0.35|不满足",
                           "标准依据|条文",
                           "标准要求|要求",
                           "结论|不满足",
                       }));
      // Below the lower bound and above the limit fail in red.
      const office::Table t = Doc().TableItem(Tables());
      EXPECT_NE(t.CellRange(2, 7).ColorIndex(), CWordTable::kRedIndex);
      EXPECT_EQ(t.CellRange(3, 7).ColorIndex(), CWordTable::kRedIndex);
      EXPECT_EQ(t.CellRange(4, 7).ColorIndex(), CWordTable::kRedIndex);
    } else {
      EXPECT_EQ(table, (std::vector<std::string>{"朝  向|房间编号|窗面积(㎡)|立面面积(㎡)|窗墙比",
                                                 "南向|101|3.000|10.000|0.30", "102|1.500|10.000|0.15",
                                                 "东向|103|4.000|10.000|0.40"}));
    }
  }
  // No listed row: nothing.
  SRatioRangeGroup none;
  const int tables = Tables();
  // A group without rows yields false and leaves the document alone, so the caller can tell that
  // no table was written.
  EXPECT_FALSE(WriteRatioRangeTable(*m_report, rule.m_items[0], {none}, "户型编号", "满足", 1, false));
  EXPECT_EQ(Tables(), tables);
}

namespace {

// A dwelling-orientation item of a given status and no listed dwellings.
class AptOriProbe : public CAptOriWinRtRptItm {
public:
  // Stands in for an item whose check gives a chosen result. A `windowTable` of -1 leaves the
  // attribute out entirely, which is a different case from the value 0: a missing attribute keeps
  // the window table.
  AptOriProbe(int status, bool tradeOff, int windowTable) : m_status(static_cast<Vesk::CheckStatus>(status)) {
    m_validation.m_iReq = 2;
    m_validation.m_sRef = "条文";
    m_validation.m_sDesc = "要求";
    m_validation.m_tradeOff = CROperand(tradeOff ? 1.0 : 0.0);
    m_sTitle = "户型窗墙比";
    if (windowTable >= 0) {
      auto* a = new CRItemAttrib;
      a->m_sKey = "外窗表";
      // The attribute is made by hand and does not pass through the evaluation of rule text, so
      // its state is set along with its value.
      a->m_state = CRItemAttrib::kGiven;
      a->m_dValue = windowTable;
      m_attribs.Append(a);
    }
  }
  Vesk::CheckStatus DoValidate(CRItemCheckList&, SEBuilding*) override { return m_status; }
  using CAptOriWinRtRptItm::Validate;

private:
  Vesk::CheckStatus m_status;
};

} // namespace

// Shows how check result and trade-off combine in the conclusion row: -1 becomes -3 when trade-off
// is allowed and stays -1 when it is not, while -2 and 1 are unaffected by it. The text reads
// "不满足" for both failures.
TEST_F(WinRatioSectionTest, dwelling_orientations_keep_an_undetermined_status_and_switch_the_window_table) {
  SetRowLimit(-1);
  const struct {
    int status;
    bool tradeOff;
    int windowTable; // -1 no attribute
    const char* text;
    int row;
  } cases[] = {
      {-2, true, 0, "未知结论", -2}, {-1, true, 0, "不满足", -3}, {-1, false, 1, "不满足", -1}, {1, true, -1, "满足", 1},
  };
  for (const auto& c : cases) {
    AptOriProbe item(c.status, c.tradeOff, c.windowTable);
    CConclusionRowList rows;
    NewSection();
    const std::string check = std::string("标准依据：条文\r标准要求：要求\r结论：") + c.text + "\r";
    const int checks = Count(Doc().Text(), check), headings = Count(Doc().Text(), "外窗表");
    const int mode = g_iSpcAreaMode;
    CApartmentOriWinRatioReport(m_report.get()).Write(item, rows, 2);
    EXPECT_EQ(g_iSpcAreaMode, mode);
    EXPECT_EQ(Count(Doc().Text(), check), checks + 1) << "no dwelling listed: the check as text";
    // The window table is recognised by its heading. With no row limit configured its rows are
    // replaced by a message, but the heading is still written, so counting it is enough.
    EXPECT_EQ(Count(Doc().Text(), "外窗表"), headings + (c.windowTable == 0 ? 0 : 1)) << c.windowTable;
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->m_status, c.row) << c.status;
    EXPECT_EQ(rows[0]->m_sResult, c.text);
  }
}

namespace {

// A room ratio item with its orientation records filled by the test.
class SpaceProbe : public CSpaceWinRatioItm {
public:
  // Holds one south orientation with two rooms around the limit 0.35: 101 at 0.30 passes and 102
  // at 0.50 fails. The three arguments are the listing settings under test.
  SpaceProbe(int list, int number, int maxNumber) {
    m_validation.m_iReq = 2;
    m_validation.m_sRef = "条文";
    m_validation.m_sDesc = "要求";
    m_sTitle = "房间窗墙比";
    m_iList = list;
    m_iNumber = number;
    m_iMaxNumber = maxNumber;
    auto* south = new COriSpaceWinRatioDat(Vesk::kSouth);
    south->m_sName = "南向";
    south->m_dLimit = 0.35;
    for (const auto& [code, ratio] : {std::pair<const char*, double>{"101", 0.3}, {"102", 0.5}}) {
      auto* room = new CSpaceWinRatioDat;
      room->m_sSpcCode = code;
      room->m_dWinArea = ratio * 10.0;
      room->m_dEnvelopArea = 10.0;
      room->m_dRatio = ratio;
      room->m_dLimit = 0.35;
      // Derived from the ratio, so the stored verdict agrees with the figures that the table
      // prints beside it.
      room->m_bOk = ratio <= 0.35;
      south->m_spaces.Append(room);
    }
    m_oriRecords.Append(south);
  }
};

} // namespace

// With number 0 just the failing room is listed, with -1 both rooms and no note, and with LIST 0
// the check is typed as text. The conclusion is the same in all three, since it does not depend on
// what is listed.
TEST_F(WinRatioSectionTest, room_ratios_by_orientation_with_their_note_and_window_table) {
  SetRowLimit(-1);
  const struct {
    int list, number, max;
    std::vector<std::string> rows; // data rows; none: the check as text
    const char* note;
  } cases[] = {
      {1, 0, 0, {"南向|102|5.000|10.000|0.50|0.35|不满足"}, "注：本表只列出窗墙比超标的房间\r"},
      {1, -1, 0, {"南向|101|3.000|10.000|0.30|0.35|满足", "102|5.000|10.000|0.50|0.35|不满足"}, ""},
      {0, 0, 0, {}, ""},
  };
  for (const auto& c : cases) {
    SpaceProbe item(c.list, c.number, c.max);
    CConclusionRowList rows;
    NewSection();
    const int tables = Tables(), headings = Count(Doc().Text(), "外窗表");
    const std::string check = "标准依据：条文\r标准要求：要求\r结论：不满足\r";
    const int checks = Count(Doc().Text(), check);
    // An empty note is not counted, because Count would not return for an empty search text.
    const int notes = *c.note ? Count(Doc().Text(), c.note) : 0;
    CSpaceWinRatioReport(m_report.get()).Write(item, rows, 2);
    if (c.rows.empty()) {
      EXPECT_EQ(Count(Doc().Text(), check), checks + 1);
    } else {
      const std::vector<std::string> table = Table(tables + 1);
      // The data rows plus the header and three trailer rows. The table is addressed by position,
      // as the window table comes after it.
      ASSERT_EQ(table.size(), c.rows.size() + 4);
      for (size_t i = 0; i < c.rows.size(); ++i)
        EXPECT_EQ(table[i + 1], c.rows[i]);
      EXPECT_EQ(table.back(), "结论|不满足");
      if (*c.note) {
        EXPECT_EQ(Count(Doc().Text(), c.note), notes + 1);
      }
    }
    EXPECT_EQ(Count(Doc().Text(), "外窗表"), headings + 1) << "the window table follows";
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->m_status, -3);
    EXPECT_EQ(rows[0]->m_sResult, "不满足");
  }
}

// A room's ratio above its limit by less than the limit's last decimal (4.506 m² of window in a 15 m²
// wall: 0.3004 against 0.30) is printed with the decimals that tell it from the limit, beside "不满足".
TEST_F(WinRatioSectionTest, room_listing_prints_a_ratio_just_over_its_limit_apart_from_it) {
  // Uses the fixture's storey, so the listing shows the new room under storey 1 as well.
  SEStorey* st = &m_qb.Building().GetStoreys()[0];
  SESpace* second = m_qb.AddSpace(st);
  // Lies at x = 20 to 25, clear of the first room, which ends at x = 10. It is 5 m long and 3 m
  // high, which gives the 15 m².
  SEWall* wall = m_qb.AddWall(st, second, 20, 0, 25, 0, kWinRatioSectionsSouthFacing, Vesk::kSouth);
  m_qb.AddWindow(wall, 1.502, 3);
  second->AddWall(wall);
  m_room->SetCode("1001");
  second->SetCode("1002");
  CReportRule rule;
  auto& item = static_cast<CRWinRatioRoomItem&>(
      Item(rule, "ITEM WinRatioRoom \"房间窗墙比\" { LIST = 2; "
                 "DECLARE \"窗墙比-南向\" AS RS PREC 2; DECLARE \"限值-窗墙比-南向\" LS PREC 2; LS = 0.30; "
                 "DECLARE \"窗墙比-东向\" AS RE PREC 2; DECLARE \"限值-窗墙比-东向\" LE PREC 2; LE = 0.30; "
                 "VALIDATE { REQ = 2; TradeOff = 0; REF = \"条文\"; DESC = \"要求\"; VALUE = 1; } }"));
  CConclusionRowList rows;
  NewSection();
  CWinRatioRoomReport(m_report.get()).Write(item, rows, 2);
  const std::vector<std::string> table = LastTable();
  ASSERT_GE(table.size(), 2u);
  // LIST 2 leaves out room 1001, whose 0.20 and 0.04 pass. The window area is rounded to 4.51 as
  // usual, and the ratio alone receives extra decimals: 0.3004 is the first form that differs
  // visibly from 0.30.
  EXPECT_EQ(table[1], "1|1002|南向|15.00|4.51|0.3004|0.30|不满足");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]->m_sResult, "不满足");
  m_room->SetCode("");
}

// Sets the limit to 0.15 so that one of three rows fails: 0.20 in the south of the first room,
// against 0.04 in its east and 0.07 in the second room.
TEST_F(WinRatioSectionTest, room_listing_merges_storey_and_room_cells) {
  // A second room on the storey with a 1 x 1 south window in a 5 m wall: 1 / 15 (0.07).
  SEStorey* st = &m_qb.Building().GetStoreys()[0];
  SESpace* second = m_qb.AddSpace(st);
  SEWall* wall = m_qb.AddWall(st, second, 20, 0, 25, 0, kWinRatioSectionsSouthFacing, Vesk::kSouth);
  m_qb.AddWindow(wall, 1, 1);
  second->AddWall(wall);
  m_room->SetCode("1001");
  second->SetCode("1002");
  CReportRule rule;
  auto& item = static_cast<CRWinRatioRoomItem&>(
      Item(rule, "ITEM WinRatioRoom \"房间窗墙比\" { LIST = 1; "
                 "DECLARE \"窗墙比-南向\" AS RS PREC 2; DECLARE \"限值-窗墙比-南向\" LS PREC 2; LS = 0.15; "
                 "DECLARE \"窗墙比-东向\" AS RE PREC 2; DECLARE \"限值-窗墙比-东向\" LE PREC 2; LE = 0.15; "
                 "VALIDATE { REQ = 2; TradeOff = 0; REF = \"条文\"; DESC = \"要求\"; VALUE = 1; } }"));
  CConclusionRowList rows;
  NewSection();
  CWinRatioRoomReport(m_report.get()).Write(item, rows, 2);
  // Covered cells are left out when the table is read, so the data lines differ in length: eight
  // cells in the first, six where storey and room are both covered, seven where a new room starts
  // under the same storey.
  const std::vector<std::string> table = LastTable();
  // Storey 1 once over its three rows, room 1001 once over its two; 1001 fails in the south.
  EXPECT_EQ(table, (std::vector<std::string>{
                       "楼层|房间编号|朝向|外墙面积|外窗面积|窗墙比|窗墙比限值|结论",
                       "1|1001|南向|30.00|6.00|0.20|0.15|不满足",
                       "东向|24.00|1.00|0.04|0.15|满足",
                       "1002|南向|15.00|1.00|0.07|0.15|满足",
                       "标准依据|条文",
                       "标准要求|要求",
                       "结论|不满足",
                   }));
  ASSERT_EQ(rows.size(), 1u);
  // The item has TradeOff = 0, so the failure is reported as -1 and not as -3.
  EXPECT_EQ(rows[0]->m_status, -1);
  m_room->SetCode("");
}
