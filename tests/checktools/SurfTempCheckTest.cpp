// SurfTempCheckTest.cpp - the summer inner-surface maximum temperature check: the bookmark index of
// its calculation book, the construction choice, the history of intermediate results, and the
// calculations against the GB 50176-93 periodic heat-transfer method written out here layer by
// layer for a two-layer wall of the starter library's materials, under a fixture city record with
// summer temperatures and solar data in a test installation folder.
#include "checktools/CBookmarkIndex.h"
#include "checktools/CCalcSurfTDlg.h"
#include "checktools/CHistoryGrid.h"
#include "checktools/CSurfTempCheck.h"

#include "checktools/EnvelopeBox.h"
#include "core/library/LibraryTestUtil.h"
#include "platform/office/OfficeOracle.h"
#include "platform/office/OfficeTestSupport.h"
#include "support/ScopedGlobals.h"

#include "writer/CWordWriter.h"

#include "app/CurWorkSet.h"
#include "app/SettingsLink.h"
#include "library/TItemGroup.h"
#include "library/TMatLib.h"
#include "library/TMatStruct.h"
#include "library/TStructLib.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CQxcsItemEx.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "CHeatInsulationRes.h"
#include "CQxcs.h"
#include "CQxcsItem.h"
#include "CSunRadDataMap.h"

#include "office/OfficePrograms.h"
#include "office/RunningPrograms.h"
#include "office/ExcelApp.h"
#include "office/SheetRange.h"
#include "office/WordApp.h"
#include "office/Workbook.h"
#include "office/Worksheet.h"
#include "office/WordDocument.h"
#include "office/WordRange.h"
#include "office/WordSelection.h"

#include "base/AdsOut.h"
#include "cad/EdPrompts.h"
#include "base/AppPaths.h"
#include "base/FileIO.h"
#include "base/StrFormat.h"
#include "ui/MessageBoxService.h"

#include "draftkernel/Ftoa.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <filesystem>
#include <memory>
#include <numbers>

namespace {

using officetest::TempFolder;

// ---- word-processor fixture ------------------------------------------------------------------------

class WordTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_wordWas = office::IsProgramInstalled(office::OfficeProgram::Word);
    office::SetProgramInstalled(office::OfficeProgram::Word, true);
  }
  void TearDown() override {
    office::QuitAllPrograms();
    office::SetProgramInstalled(office::OfficeProgram::Word, m_wordWas);
  }
  AdsOutCapture m_out;

private:
  bool m_wordWas = true;
};

// A template whose body is one line per bookmark: "name:[name]", the bookmark over "[name]".
std::string MakeTemplate(const TempFolder& dir, const std::string& file, const std::vector<std::string>& bookmarks) {
  office::WordApp app;
  auto doc = app.AddDocument();
  office::Selection& sel = doc->GetSelection();
  for (const std::string& b : bookmarks) {
    sel.TypeText(b + ":");
    const size_t at = sel.Start();
    sel.TypeText("[" + b + "]");
    doc->AddBookmark(b, doc->MakeRange(at, sel.Start()));
    sel.TypeText("\n");
  }
  const std::string path = dir.File(file + ".dotx");
  doc->SaveAs(path, 1);
  return dir.File(file + ".dot");
}

std::string BookmarkText(CWordWriter& w, const std::string& name) {
  return w.GetDocument()->BookmarkRange(name).Text();
}

// ---- bookmark index --------------------------------------------------------------------------------

const char* const kIndexXml =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Root>\n"
    "  <ItemGroup key=\"νo\"><Item bookmark=\"V1\"/><Item bookmark=\"V2\" precision=\"0\"/></ItemGroup>\n"
    "  <ItemGroup key=\"θi_avg\"><Item bookmark=\"A1\" precision=\"\"/><Item bookmark=\"\" precision=\"3\"/></ItemGroup>\n"
    "  <ItemGroup key=\"νo\"><Item bookmark=\"V3\" precision=\"4\"/></ItemGroup>\n"
    "  <ItemGroup key=\"\"><Item bookmark=\"E1\"/></ItemGroup>\n"
    "  <ItemGroup key=\"朝向\"><Item bookmark=\"O1\"/></ItemGroup>\n"
    "</Root>\n";

TEST_F(WordTest, bookmark_index_writes_numbers_to_the_first_group_and_texts_to_all) {
  TempFolder dir;
  WriteFileAtomic(dir.File("index.xml"), kIndexXml);
  CBookmarkIndex index;
  ASSERT_TRUE(index.Load(dir.File("index.xml")));
  // The group with an empty key is skipped with its items; an item without a bookmark too.
  ASSERT_EQ(index.Groups().size(), 4u);
  EXPECT_EQ(index.Groups()[1]->m_items.size(), 1u);
  EXPECT_EQ(index.Groups()[1]->m_items[0]->m_iPrecision, 2);

  CWordWriter w;
  ASSERT_TRUE(w.Open(MakeTemplate(dir, "t", {"V1", "V2", "V3", "A1", "E1", "O1"})));
  m_out.Text();
  EXPECT_TRUE(index.SetDouble(w, "νo", 12.3456, false));
  EXPECT_EQ(BookmarkText(w, "V1"), "12.35");  // no precision: 2 decimals
  EXPECT_EQ(BookmarkText(w, "V2"), "12");     // precision 0: an integer
  EXPECT_EQ(BookmarkText(w, "V3"), "[V3]");   // the second group of the key takes no number
  EXPECT_TRUE(index.SetDouble(w, "θi_avg", 30.5, false));
  EXPECT_EQ(BookmarkText(w, "A1"), "30.50");  // empty precision: 2 decimals
  // Each bookmark written is echoed on the command line.
  EXPECT_NE(m_out.Text().find("    V1\n    V2\n"), std::string::npos);

  EXPECT_TRUE(index.SetText(w, "νo", "文字", false));
  EXPECT_EQ(BookmarkText(w, "V1"), "文字");
  EXPECT_EQ(BookmarkText(w, "V3"), "文字");  // texts go to every group of the key
  EXPECT_FALSE(index.SetDouble(w, "没有的键", 1.0, false));
  EXPECT_FALSE(index.SetText(w, "", "x", false));
  EXPECT_EQ(BookmarkText(w, "E1"), "[E1]");
  // A bookmark the document lacks counts as written.
  EXPECT_TRUE(index.SetText(w, "朝向", "东", false));
}

TEST(BookmarkIndex, files_that_do_not_load_give_false) {
  TempFolder dir;
  const struct Case {
    const char* name;
    const char* text;
  } cases[] = {
      {"not xml", "这不是XML"},
      {"broken nesting", "<Root><ItemGroup key=\"a\"><Item bookmark=\"x\"/></Root>"},
      {"no root", "<Other><ItemGroup key=\"a\"/></Other>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFileAtomic(dir.File("i.xml"), c.text);
    CBookmarkIndex index;
    EXPECT_FALSE(index.Load(dir.File("i.xml")));
  }
  CBookmarkIndex index;
  EXPECT_FALSE(index.Load(dir.File("missing.xml")));
  WriteFileAtomic(dir.File("empty.xml"), "<Root/>");
  EXPECT_TRUE(index.Load(dir.File("empty.xml")));
  EXPECT_TRUE(index.Groups().empty());
}

// ---- construction choice ---------------------------------------------------------------------------

TMatStruct* AddNamed(TStructLib& lib, const char* group, const char* name, int id) {
  TItemGroup* grp = lib.GetStructGroup(group);
  if (!grp) {
    grp = new TItemGroup(group);
    grp->SetParent(&lib);
    lib.AddTail(grp);
  }
  auto* st = new TMatStruct(name);
  st->SetIdText(std::to_string(id));
  st->SetUsageName(group);
  st->SetParent(grp);
  grp->AddTail(st);
  return st;
}

TEST(StructChoice, the_current_name_is_selected_where_the_sorted_list_places_it) {
  TStructLib lib;
  lib.Clear();
  AddNamed(lib, "外墙", "c墙", 1);
  AddNamed(lib, "外墙", "a墙", 2);
  AddNamed(lib, "屋顶", "b顶", 3);
  AddNamed(lib, "梁柱", "0柱", 4);
  // "热桥梁" is missing: the list ends there, "梁柱" after it is not read.
  CStructSelDlg dlg(&lib, "外墙,屋顶,热桥梁,梁柱", "c墙");
  ASSERT_TRUE(dlg.Create(CStructSelDlg::IDD, nullptr));
  EXPECT_EQ(dlg.ListedNames(), (std::vector<std::string>{"a墙", "b顶", "c墙"}));
  EXPECT_EQ(dlg.SelectedIndex(), 2);
  dlg.OnOK();
  EXPECT_EQ(dlg.m_strSel, "c墙");
}

// ---- history ---------------------------------------------------------------------------------------

CHeatInsulationRes Table(std::initializer_list<std::pair<const char*, double>> values) {
  CHeatInsulationRes t;
  for (const auto& [k, v] : values)
    t.SetValue(k, v);
  return t;
}

TEST(HistoryGrid, records_edits_colours_and_clearing) {
  TStructLib lib;
  lib.Clear();
  AddNamed(lib, "外墙", "砖墙", 7);
  CHistoryGrid grid(&lib);
  const int c1 = grid.AddRecord(Table({{"朝向", 2}, {"构造ID", 7}, {"νo", 12.5}}));
  const int c2 = grid.AddRecord(Table({{"朝向", 0}, {"构造ID", 7}, {"νo", 11.0}, {"δo", 8.0}}));
  // The same pair again: its column is reused.
  EXPECT_EQ(grid.AddRecord(Table({{"朝向", 2}, {"构造ID", 7}, {"νo", 13.0}})), c1);
  EXPECT_EQ(c1, 1);
  EXPECT_EQ(c2, 2);
  EXPECT_EQ(grid.GetColumnCount(), 3);
  EXPECT_EQ(grid.GetCol(1)->GetName(), "第1个");
  const int rowV = grid.RowOfKey("νo");
  ASSERT_GE(rowV, 0);
  EXPECT_EQ(grid.GetCellText(rowV, 1), "13");
  EXPECT_EQ(grid.GetCellText(grid.RowOfKey("朝向"), 1), "西");
  EXPECT_EQ(grid.GetCellText(grid.RowOfKey("构造ID"), 1), "7:砖墙");

  // An edit is stored, shown red, and handed to the next calculation of the pair.
  CSGridCell* cell = grid.GetCell(rowV, 1);
  ASSERT_TRUE(grid.OnModified(*cell, "20.5"));
  cell->SetText("20.5");
  EXPECT_EQ(grid.GetTextColor(*cell), 255u);
  double edited = 0.0;
  EXPECT_TRUE(grid.LookupEdits(2, 7).HasKey("νo", edited));
  EXPECT_EQ(edited, 20.5);
  EXPECT_EQ(grid.LookupEdits(1, 7).Length(), 0); // another pair has no edits
  // A record equal to the edit makes it black again.
  grid.AddRecord(Table({{"朝向", 2}, {"构造ID", 7}, {"νo", 20.5}}));
  EXPECT_EQ(grid.GetTextColor(*grid.GetCell(rowV, 1)), 0u);
  // A text that is no number is refused, named, and nothing is stored.
  for (const auto& [text, why] : std::initializer_list<std::pair<const char*, const char*>>{
           {"abc", "不是数值"}, {"1,5", "数值后有多余字符"}, {"", "不是数值"}, {"nan", "不是有限数值"},
           {"1e400", "不是有限数值"}, {"30度", "数值后有多余字符"}}) {
    MessageBoxRecorder boxes;
    EXPECT_FALSE(grid.OnModified(*grid.GetCell(rowV, 2), text)) << text;
    ASSERT_EQ(boxes.Calls().size(), 1u) << text;
    EXPECT_EQ(boxes.Calls()[0].text, std::string("第2个 νo“") + text + "”" + why + "，保留原值“11”。");
    EXPECT_FALSE(grid.LookupEdits(0, 7).HasKey("νo", edited)) << text;
  }

  // Clearing keeps the key rows; the next record fills column 1 again.
  const int rows = grid.GetRowCount();
  grid.ClearHistory();
  EXPECT_EQ(grid.GetColumnCount(), 1);
  EXPECT_EQ(grid.GetRowCount(), rows);
  EXPECT_EQ(grid.LookupEdits(2, 7).Length(), 0);
  EXPECT_EQ(grid.AddRecord(Table({{"朝向", 3}, {"构造ID", 7}, {"νo", 9.0}})), 1);
  EXPECT_EQ(grid.GetCellText(rowV, 1), "9");
  EXPECT_EQ(grid.GetRowCount(), rows);
}

// ---- the calculations ------------------------------------------------------------------------------

constexpr double kAi = 8.7, kAe = 19.0;
const double kSqrt2 = std::numbers::sqrt2;
double Deg(double rad) { return rad * 180.0 / std::numbers::pi; }

// Fixture city: summer mean 30.1 °C, maximum 35.8 °C; measured radiation a half-sine day from 6 to 18
// o'clock with these peaks (W/m²) for the rows south, west, north, horizontal, in whole W/m² as the
// radiation file keeps them.
constexpr double kTeAvg = 30.1, kTeMax = 35.8;
const double kPeaks[5] = {0.0, 300.0, 600.0, 120.0, 900.0};
double Sun(int code, int hour) { return std::round(kPeaks[code] * std::sin(std::numbers::pi * (hour - 6) / 12.0)); }
// The daily mean of a row: the thirteen hours over 24.
double DayMean(int code) {
  double sum = 0.0;
  for (int h = 6; h <= 18; ++h)
    sum += Sun(code, h);
  return sum / 24.0;
}

// Published values of the two materials (GB 50176-93 Appendix 4, the starter library's source):
// heavy-mortar clay brick masonry λ 0.81 W/(m·K), S 10.63 W/(m²·K); rock wool board λ 0.045, S 0.75.
struct SLayer {
  double lambda, s, d;
  double R() const { return d / lambda; }
  double D() const { return R() * s; }
};
const SLayer kSurfTempCheckBrick{0.81, 10.63, 0.240}, kWool{0.045, 0.75, 0.050};
constexpr double kRho = 0.7;

// The GB 50176-93 summer check written out for the wall (inner layer brick, outer rock wool), for
// west (sol-air maximum at 16 h). `vo` > 0 replaces the attenuation νo.
struct SurfTempCheckSOracle {
  double avg, max, vo, vi, delayO, delayI, k;
};
SurfTempCheckSOracle SurfTempCheckOracle(CQxcsItem& record, double vo = 0.0) {
  SurfTempCheckSOracle o;
  const SLayer in = kSurfTempCheckBrick, out = kWool;
  o.k = 1.0 / (0.11 + in.R() + out.R() + 0.05); // summer surface resistances of a wall
  // Inner layer thick (D ≥ 1): its surface takes its own S.
  EXPECT_GE(in.D(), 1.0);
  EXPECT_LT(out.D(), 1.0);
  const double y1 = in.s;
  const double y2 = (out.R() * out.s * out.s + y1) / (1.0 + out.R() * y1);
  const double sumD = in.D() + out.D();
  o.vo = 0.9 * std::exp(sumD / kSqrt2) * (in.s + kAi) / (in.s + y1) * (out.s + y1) / (out.s + y2) * (y2 + kAe) / kAe;
  if (vo > 0.0)
    o.vo = vo;
  const double yi = in.s;
  o.vi = 0.95 * (yi + kAi) / kAi;
  o.delayO = (40.5 * sumD - Deg(std::atan(kAi / (kAi + yi * kSqrt2))) + Deg(std::atan(y2 / (y2 + kAe * kSqrt2)))) / 15.0;
  o.delayI = Deg(std::atan(yi / (yi + kAi * kSqrt2))) / 15.0;
  // Mean temperatures.
  const double ti = kTeAvg + 1.5;
  const double tsa = kTeAvg + kRho * DayMean(2) / kAe;
  o.avg = ti + (tsa - ti) * o.k / kAi;
  // Amplitudes: the sol-air amplitude of the climate record, the indoor one 1.5 below the outdoor.
  const double atsa = record.CalcAtsa(Vesk::kWest, kRho, veskSet.GetGRJS_LimitBeltaInTable());
  const double ati = kTeMax - kTeAvg - 1.5;
  double a = atsa / o.vo, b = ati / o.vi;
  double ratio = a / b;
  if (ratio < 1.0)
    ratio = 1.0 / ratio;
  auto onCircle = [](double t) { return std::fmod(std::round(t * 100.0) / 100.0, 24.0); };
  double dPhi = std::fabs(onCircle(16.0 + o.delayO) - onCircle(16.0 + o.delayI));
  dPhi = std::min(dPhi, 24.0 - dPhi);
  const double beta = CQxcs::GetDeltaModifier(ratio, static_cast<int>(std::lround(dPhi)), veskSet.GetGRJS_LimitBeltaInTable());
  o.max = o.avg + (a + b) * beta;
  return o;
}

class SurfTCheck : public ::testing::Test {
protected:
  void SetUp() override {
    m_rootWas = g_sAppRoot;
    SetAppRoot(m_root.Path());
    std::filesystem::create_directories(m_root.File("sys/std"));
    CSunRadDataMap map;
    CSunRadData& data = map.Entry("测试城");
    for (int code = 1; code <= 4; ++code)
      for (int h = 6; h <= 18; ++h)
        data.SetValue(code, h, Sun(code, h));
    ASSERT_TRUE(map.OutputToIni("CitySunRad.ini"));
    g_qel_mapRad.Unload();
    m_record.m_sProvince = "测试省";
    m_record.m_sCity = "测试城";
    m_record.SetFieldText("AvgTemp", "30.1");
    m_record.SetFieldText("MaxTemp", "35.8");

    ASSERT_TRUE(m_mats.OpenMatLib(ShippedLibFile("MATERIAL.DBF")));
    m_lib.Clear();
    auto* grp = new TItemGroup("外墙");
    grp->SetParent(&m_lib);
    m_lib.AddTail(grp);
    m_wall = MakeStruct("91", "岩棉砖墙", "31*50,24*240", "外墙");
    m_wall->SetRou(kRho);
    m_wall->SetParent(grp);
    grp->AddTail(m_wall);
    ASSERT_TRUE(m_wall->FindMatPtrIn(m_mats, false));
  }
  void TearDown() override {
    g_qel_mapRad.Unload();
    SetAppRoot(m_rootWas);
    CHeatInsulationRes::m_bOn = false;
    g_HIRes.Reset();
  }

  TempFolder m_root;
  std::string m_rootWas;
  CQxcsItem m_record;
  TMatLib m_mats{"材料库"};
  TStructLib m_lib;
  TMatStruct* m_wall = nullptr;
  AdsOutCapture m_out;
};

TEST_F(SurfTCheck, the_single_calculation_agrees_with_the_method_written_out) {
  const SurfTempCheckSOracle o = SurfTempCheckOracle(m_record);
  CHistoryGrid history(&m_lib);
  const SSurfTResult r = CalcSurfTSingle(*m_wall, Vesk::kWest, m_record, &history, true);
  ASSERT_TRUE(r.bValid) << r.m_sLacks;
  EXPECT_NEAR(r.dAvg, o.avg, 1e-5);
  EXPECT_NEAR(r.dMax, o.max, 1e-5);
  EXPECT_NEAR(r.dV, o.vo, 1e-4);
  EXPECT_NEAR(r.dDelay, o.delayO, 1e-5);
  EXPECT_NEAR(r.dBelta, kAi * kRho / (o.k * o.vo), 1e-5);
  EXPECT_EQ(r.dTeMax, kTeMax);
  EXPECT_EQ(r.iOK, kTeMax >= o.max ? 1 : 0);
  // Recording is off and the table empty again; the history holds the pair's column.
  EXPECT_FALSE(CHeatInsulationRes::m_bOn);
  EXPECT_EQ(g_HIRes.Length(), 0);
  const int col = history.ColumnOf(Vesk::kWest, 91);
  ASSERT_EQ(col, 1);
  EXPECT_EQ(history.GetCellText(history.RowOfKey("构造ID"), col), "91:岩棉砖墙");
  EXPECT_EQ(history.GetCellText(history.RowOfKey("t_e_max"), col), "35.8");

  // The table's row: the same temperature with recording off, and its verdict by the full figure
  // (GB/T 8170-2008 4.3.1): a limit a hundredth below θi,max fails it though both read alike at the
  // one decimal shown, and the failing figure is shown with the decimals that tell it from the limit.
  const SSurfTRow row = CalcSurfTRow(*m_wall, Vesk::kWest, kTeMax, m_record);
  EXPECT_NEAR(row.dMax, o.max, 1e-5);
  const struct {
    double limit;
    const char* verdict;
  } cases[] = {{row.dMax, "满足"}, {row.dMax + 0.01, "满足"}, {row.dMax - 0.001, "不满足"}, {row.dMax - 0.1, "不满足"}};
  // The hazard: a limit a thousandth below θi,max that reads as θi,max at the one decimal shown.
  ASSERT_EQ(ftoa(row.dMax - 0.001, 1), ftoa(row.dMax, 1)) << row.dMax;
  for (const auto& c : cases) {
    const SSurfTRow r = CalcSurfTRow(*m_wall, Vesk::kWest, c.limit, m_record);
    EXPECT_EQ(r.m_sVerdict, c.verdict) << c.limit;
    if (std::string(c.verdict) == "不满足") {
      EXPECT_NE(r.m_sMax, ftoa(c.limit, 1)) << "a failing figure never reads as its limit";
    }
    // The report's calculation of the row records the same conclusion.
    const CHIRecording recording;
    EXPECT_EQ(RecordSurfTRow(*m_wall, Vesk::kWest, c.limit, m_record), std::string(c.verdict) == "满足" ? 1 : 0) << c.limit;
  }
}

TEST_F(SurfTCheck, an_edited_value_changes_the_next_single_result_only) {
  CHistoryGrid history(&m_lib);
  CalcSurfTSingle(*m_wall, Vesk::kWest, m_record, &history, true);
  const int col = history.ColumnOf(Vesk::kWest, 91);
  ASSERT_GT(col, 0);
  const int row = history.RowOfKey("νo");
  ASSERT_GE(row, 0);
  ASSERT_TRUE(history.OnModified(*history.GetCell(row, col), "5"));

  const SurfTempCheckSOracle edited = SurfTempCheckOracle(m_record, 5.0);
  const SSurfTResult r = CalcSurfTSingle(*m_wall, Vesk::kWest, m_record, &history, true);
  EXPECT_EQ(r.dV, 5.0);
  EXPECT_NEAR(r.dMax, edited.max, 1e-5);
  EXPECT_NEAR(r.dAvg, edited.avg, 1e-5);
  // Another orientation has no edits; the table's rows never take them.
  const SurfTempCheckSOracle plain = SurfTempCheckOracle(m_record);
  EXPECT_NEAR(CalcSurfTRow(*m_wall, Vesk::kWest, kTeMax, m_record).dMax, plain.max, 1e-5);
  EXPECT_NE(edited.max, plain.max);

  // θi,max edited to exactly te,max passes ("OK" 1); a hundredth above fails.
  const int maxRow = history.RowOfKey("θi_max = θi_avg + θi_max-avg");
  ASSERT_GE(maxRow, 0);
  std::vector<double> oks;
  for (const char* text : {"35.8", "35.81"}) {
    ASSERT_TRUE(history.OnModified(*history.GetCell(maxRow, col), text));
    double ok = -1.0;
    const SSurfTResult e = CalcSurfTSingle(*m_wall, Vesk::kWest, m_record, &history, false,
                                           [&] { g_HIRes.HasKey("OK", ok); });
    EXPECT_EQ(e.iOK, ok);
    oks.push_back(ok);
  }
  EXPECT_EQ(oks, (std::vector<double>{1.0, 0.0}));
}

TEST_F(SurfTCheck, a_record_without_the_summer_maximum_or_solar_data_gives_no_result) {
  struct Case {
    const char* city;
    const char* maxTemp;
    const char* lacks;
  } cases[] = {
      {"测试城", "", "夏季室外计算温度最高值"},
      {"无数据城", "35.8", "太阳辐射数据"},
      {"无数据城", " ", "夏季室外计算温度最高值、太阳辐射数据"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lacks);
    CQxcsItem record;
    record.m_sProvince = "测试省";
    record.m_sCity = c.city;
    record.SetFieldText("AvgTemp", "30.1");
    record.SetFieldText("MaxTemp", c.maxTemp);
    m_out.Text();
    const SSurfTResult r = CalcSurfTSingle(*m_wall, Vesk::kWest, record, nullptr, false);
    EXPECT_FALSE(r.bValid);
    EXPECT_EQ(r.m_sLacks, c.lacks);
    EXPECT_NE(m_out.Text().find(std::string("缺少") + c.lacks), std::string::npos);
    const SSurfTRow row = CalcSurfTRow(*m_wall, Vesk::kWest, kTeMax, record);
    EXPECT_FALSE(row.bValid);
    EXPECT_EQ(row.m_sMax, "－");
    EXPECT_EQ(row.m_sVerdict, "未知结论");
  }
}

// ---- the table of the building's constructions, the cover and the calculation book -------------------

// The box building of the engine tests; its east wall's construction (id 1) made the two-layer wall,
// an unused wall construction (id 9) added, and the box's project made current.
class SurfTBuilding : public SurfTCheck {
protected:
  void SetUp() override {
    SurfTCheck::SetUp();
    TWorkSet& ws = m_box.WorkSet();
    TMatStruct* st = ws.m_structLib.GetStruct(1, "外墙");
    ASSERT_NE(st, nullptr);
    st->GetLayers().Init("31*50,24*240");
    st->SetRou(kRho);
    ASSERT_TRUE(st->FindMatPtrIn(m_mats, false));
    AddStruct(ws, "外墙", 9, 1.0, 3.0, 0.7);
    m_box.Build();
    CCurEnvSetting& env = ws.m_curEnvSetting;
    env.SetPrjName("绿洲花园3号楼");
    env.SetCityText("测试城");
    CQxcsItemEx& rec = env.GetMemberQXCS();
    rec.m_sProvince = "测试省";
    rec.m_sCity = "测试城";
    rec.SetFieldText("AvgTemp", "30.1");
    rec.SetFieldText("MaxTemp", "35.8");
    m_prevWs = GetCurWorkSet();
    SetCurWorkSet(&ws);
  }
  void TearDown() override {
    SetCurWorkSet(m_prevWs);
    office::QuitAllPrograms();
    office::SetProgramInstalled(office::OfficeProgram::Word, m_wordWas);
    SurfTCheck::TearDown();
  }
  CQxcsItem& Record() { return m_box.WorkSet().m_curEnvSetting.GetMemberQXCS(); }
  TStructLib& Lib() { return m_box.WorkSet().m_structLib; }

  ScopedProvider<ISettingsContext> m_link{g_SettingsContext, &CoreSettingsLink()};
  ScopedValue<CVesStdSetting> m_std{CVesStdSetting::g_stdSet, CVesStdSetting()};
  EcfBox m_box;
  TWorkSet* m_prevWs = nullptr;
  bool m_wordWas = office::IsProgramInstalled(office::OfficeProgram::Word);
};

TEST_F(SurfTBuilding, the_table_lists_used_constructions_by_group_and_orientation) {
  CCalcSurfT2Grid grid;
  grid.SetContext(&Lib(), &Record(), kTeMax);
  grid.Fill(m_box.Building(), Lib());
  // The roof first, one row 上 ticked; then four rows per used wall construction, 东 and 西 ticked;
  // the unused construction 9 gives none.
  ASSERT_EQ(grid.GetRowCount(), 1 + 4 * 4);
  EXPECT_EQ(grid.GetCellText(0, 1), "上:构造5");
  EXPECT_EQ(grid.GetCellText(0, 2), "1");
  const char* orients[] = {"东", "西", "南", "北"};
  for (int i = 0; i < 16; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(grid.GetCellText(1 + i, 1), std::string(orients[i % 4]) + ":构造" + std::to_string(1 + i / 4));
    EXPECT_EQ(grid.GetCellText(1 + i, 2), i % 4 < 2 ? "1" : "");
  }
  for (int r = 0; r < grid.GetRowCount(); ++r)
    EXPECT_EQ(grid.GetCellText(r, 1).find("构造9"), std::string::npos);
  // The walls' type shows once: one merge over their 16 rows; the single roof row needs none.
  ASSERT_EQ(grid.GetMergeCells().size(), 1u);
  EXPECT_EQ(grid.GetMergeCells()[0].m_nRows, 16);
  EXPECT_EQ(grid.IndexOf(grid.GetMergeCells()[0].m_pRow), 1);

  // Ticked rows are calculated; the two-layer wall's 东 row as the calculation gives it.
  grid.CalcTicked();
  const SSurfTRow east = CalcSurfTRow(*Lib().GetStruct(1, "外墙"), Vesk::kEast, kTeMax, Record());
  EXPECT_EQ(grid.GetCellText(1, 3), east.m_sMax);
  EXPECT_EQ(grid.GetCellText(1, 4), east.m_sVerdict);
  EXPECT_EQ(grid.GetCellText(3, 3), ""); // 南 unticked
  // Clicking "计算" ticks and calculates, clicking again clears.
  EXPECT_FALSE(grid.OnBeforeEdit(*grid.GetCell(3, 2)));
  EXPECT_EQ(grid.GetCellText(3, 2), "1");
  EXPECT_FALSE(grid.GetCellText(3, 4).empty());
  grid.OnBeforeEdit(*grid.GetCell(3, 2));
  EXPECT_EQ(grid.GetCellText(3, 2), "0");
  EXPECT_EQ(grid.GetCellText(3, 4), "");
  // A limit below every temperature: "不满足" in red.
  grid.SetContext(&Lib(), &Record(), 20.0);
  grid.CalcRow(1);
  EXPECT_EQ(grid.GetCellText(1, 4), "不满足");
  EXPECT_EQ(grid.GetTextColor(*grid.GetCell(1, 4)), 255u);
  EXPECT_EQ(grid.GetTextColor(*grid.GetCell(1, 3)), 0u);
  EXPECT_EQ(grid.TickedRows().size(), 1u + 4 * 2);
}

// The cover's volume and external surface are the project's stored building data: "－" and why while
// they were never stored or were stored without the figure, never the 0 kept in their place.
TEST_F(SurfTBuilding, cover_volume_and_surface_are_missing_until_the_building_data_hold_them) {
  office::SetProgramInstalled(office::OfficeProgram::Word, true);
  const std::vector<std::string> marks = {"建筑体积", "外表面积1"};
  const std::string tmpl = MakeTemplate(m_root, "stored", marks);
  const std::string never = "尚未提取保存，请先用[数据提取]命令计算并确定保存）";
  const struct {
    const char* what;
    double area, volume, surface; // stored: m², m³, m²
    std::string volumeText, surfaceText;
  } cases[] = {
      {"never stored", 0.0, 0.0, 0.0, "－（建筑体积未计算: 工程的建筑数据" + never, "－（外表面积未计算: 工程的建筑数据" + never},
      {"stored", 120.0, 480.5, 300.25, "480.50", "300.25"},
      {"stored without a volume", 120.0, 0.0, 300.25, "－（建筑体积无法得出）", "300.25"},
      {"stored without a surface", 120.0, 480.5, 0.0, "480.50", "－（外表面积无法得出）"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CCurEnvSetting::BuildingStatData stored;
    stored.buildingArea = c.area;
    stored.volume = c.volume;
    stored.extSurfArea = c.surface;
    stored.shapeCoe = c.volume > 0.0 ? c.surface / c.volume : 0.0;
    m_box.WorkSet().m_curEnvSetting.SetBuildingStatData(stored);
    CWordWriter w;
    ASSERT_TRUE(w.Open(tmpl));
    WriteCoverBookmarks(w, &m_box.Building(), nullptr, false);
    EXPECT_EQ(BookmarkText(w, "建筑体积"), c.volumeText);
    EXPECT_EQ(BookmarkText(w, "外表面积1"), c.surfaceText);
  }
}

// A heating settings file of the standard's default name with one city group.
void WriteHcr(const TempFolder& root, const std::string& groups) {
  WriteFileAtomic(root.File("sys/std/居建采暖（默认）.hcr"),
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QHeatSetings><ModCoefGroupList>" + groups +
                      "</ModCoefGroupList></QHeatSetings>\n");
}

TEST_F(SurfTBuilding, cover_radiation_texts_come_from_the_settings_file_or_the_record) {
  office::SetProgramInstalled(office::OfficeProgram::Word, true);
  const std::vector<std::string> marks = {"项目名称", "工程地点", "夏季室外平均计算温度", "水平太阳辐射平均强度",
                                          "南向太阳辐射平均强度", "北向太阳辐射平均强度", "东向太阳辐射平均强度",
                                          "西向太阳辐射平均强度", "其他"};
  const std::string tmpl = MakeTemplate(m_root, "cover", marks);
  auto cover = [&](bool dew) {
    CWordWriter w;
    EXPECT_TRUE(w.Open(tmpl));
    WriteCoverBookmarks(w, &m_box.Building(), nullptr, dew);
    std::map<std::string, std::string> texts;
    for (const std::string& m : marks)
      texts[m] = BookmarkText(w, m);
    return texts;
  };
  // No settings file: the record's daily means with two decimals (4 horizontal, 1 south, 3 north,
  // east the mirrored west row, 2 west); the condensation report keeps the template's texts.
  auto t = cover(false);
  EXPECT_EQ(t["项目名称"], "绿洲花园3号楼");
  EXPECT_EQ(t["工程地点"], "测试城");
  EXPECT_EQ(t["夏季室外平均计算温度"], "30.1");
  EXPECT_EQ(t["水平太阳辐射平均强度"], StrFormat("%.2f", DayMean(4)));
  EXPECT_EQ(t["南向太阳辐射平均强度"], StrFormat("%.2f", DayMean(1)));
  EXPECT_EQ(t["北向太阳辐射平均强度"], StrFormat("%.2f", DayMean(3)));
  EXPECT_EQ(t["西向太阳辐射平均强度"], StrFormat("%.2f", DayMean(2)));
  EXPECT_EQ(t["其他"], "[其他]");
  auto d = cover(true);
  EXPECT_EQ(d["水平太阳辐射平均强度"], "[水平太阳辐射平均强度]");
  EXPECT_EQ(d["夏季室外平均计算温度"], "[夏季室外平均计算温度]");

  // A group of the province and city with only iS: the south text and four empty ones; a group of
  // another city is not read.
  WriteHcr(m_root, "<ModCoefGroup><CityList Province=\"测试省\"><City>别城</City></CityList>"
                   "<ModCoef Name=\"iUp\" Value=\"999\"/></ModCoefGroup>"
                   "<ModCoefGroup><CityList Province=\"测试省\"><City>测试城</City></CityList>"
                   "<ModCoef Name=\"is\" Value=\"156.3\"/></ModCoefGroup>");
  for (bool dew : {false, true}) {
    auto h = cover(dew);
    EXPECT_EQ(h["南向太阳辐射平均强度"], "156.3");
    for (const char* m : {"水平太阳辐射平均强度", "北向太阳辐射平均强度", "东向太阳辐射平均强度", "西向太阳辐射平均强度"})
      EXPECT_EQ(h[m], "") << m;
  }
  SModCoef coef;
  EXPECT_TRUE(LoadCityModCoef(coef));
  EXPECT_EQ(coef.iState, 1);
  // A group without a city list matches nothing.
  WriteHcr(m_root, "<ModCoefGroup><ModCoef Name=\"iS\" Value=\"1\"/></ModCoefGroup>");
  SModCoef none;
  EXPECT_FALSE(LoadCityModCoef(none));
  EXPECT_EQ(none.iState, -1);
}

// The calculation book's template and index in the test installation: a cover bookmark, the place
// of the materials, and the calculation block "DataTab" with its bookmarks.
void MakeReportFiles(const TempFolder& root) {
  office::WordApp app;
  auto doc = app.AddDocument();
  office::Selection& sel = doc->GetSelection();
  auto mark = [&](const std::string& name, const std::string& label) {
    sel.TypeText(label);
    const size_t at = sel.Start();
    sel.TypeText("[" + name + "]");
    doc->AddBookmark(name, doc->MakeRange(at, sel.Start()));
    sel.TypeText("\n");
  };
  sel.TypeText("内表面最高温度计算书\n");
  mark("项目名称", "项目：");
  sel.TypeText("计算结果如下。\n");
  mark("DataStartPos", "");
  const size_t start = sel.Start();
  mark("构造序号", "构造");
  mark("构造类型", "类型：");
  mark("构造名称", "名称：");
  mark("θimax", "θi,max=");
  mark("OK", "结论：");
  doc->AddBookmark("DataTab", doc->MakeRange(start, sel.Start()));
  doc->SaveAs(root.File("sys/std/围护结构内表面最高温度计算书.dotx"), 1);
  WriteFileAtomic(root.File("sys/std/围护结构内表面最高温度计算书.xml"),
                  "<Root><ItemGroup key=\"构造ID\"><Item bookmark=\"构造名称\"/></ItemGroup>"
                  "<ItemGroup key=\"θi_max = θi_avg + θi_max-avg\"><Item bookmark=\"θimax\" precision=\"2\"/></ItemGroup>"
                  "<ItemGroup key=\"OK\"><Item bookmark=\"OK\"/></ItemGroup></Root>");
}

TEST_F(SurfTBuilding, the_rows_report_writes_one_numbered_block_per_ticked_row) {
  office::SetProgramInstalled(office::OfficeProgram::Word, true);
  MessageBoxRecorder boxes;
  // Without an index nothing is written.
  EXPECT_EQ(WriteSurfTRowsReport(m_box.Building(), {{1, Vesk::kWest}}, kTeMax, Record(), Lib()), 0);
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, "找不到书签索引文件!");
  // No ticked row.
  EXPECT_EQ(WriteSurfTRowsReport(m_box.Building(), {}, kTeMax, Record(), Lib()), 0);
  EXPECT_EQ(boxes.Calls().back().text, "请选择要输出的构造！");
  EXPECT_EQ(boxes.Calls().back().caption, "提示：");

  MakeReportFiles(m_root);
  boxes.Clear();
  // 西 fails and 北 passes under a limit between their temperatures.
  TMatStruct& wall = *Lib().GetStruct(1, "外墙");
  const double west = CalcSurfTRow(wall, Vesk::kWest, 0, Record()).dMax;
  const double north = CalcSurfTRow(wall, Vesk::kNorth, 0, Record()).dMax;
  ASSERT_LT(north + 0.2, west);
  const double limit = std::round((west + north) / 2 * 10) / 10;
  m_out.Text();
  const int blocks = WriteSurfTRowsReport(m_box.Building(), {{1, Vesk::kWest}, {1, Vesk::kNorth}, {5, Vesk::kUp}},
                                          limit, Record(), Lib());
  const std::string said = m_out.Text();
  EXPECT_EQ(blocks, 3) << said;
  EXPECT_TRUE(boxes.Calls().empty()) << boxes.Calls()[0].text;
  // ComplianceBook is not loaded: one line for each of its functions, and the report goes on.
  EXPECT_NE(said.find("没有加载函数 ExptUsedMatToWord"), std::string::npos) << said;
  EXPECT_NE(said.find("没有加载函数 ExportUsedStructToWord"), std::string::npos);
  EXPECT_NE(said.find("正在输出:θi_max = θi_avg + θi_max-avg\t="), std::string::npos) << said;

  auto app = office::ActiveWordApp();
  ASSERT_NE(app, nullptr);
  ASSERT_EQ(app->DocumentCount(), 1); // the materials and the scratch documents are closed
  auto doc = app->ActiveDocument();
  const std::string text = doc->Text();
  const std::string westText = StrFormat("%.2f", west), northText = StrFormat("%.2f", north);
  size_t at = 0;
  const std::vector<std::string> needles = {std::string("项目：绿洲花园3号楼"), std::string("计算结果如下。"),
                                    std::string("工程构造"), std::string("构造一"), std::string("类型：外墙"),
                                    std::string("名称：构造1"), "θi,max=" + westText, std::string("结论：不满足"),
                                    std::string("构造二"), "θi,max=" + northText, std::string("结论：满足"),
                                    std::string("构造三"), std::string("名称：构造5")};
  for (const std::string& needle : needles) {
    const size_t found = text.find(needle, at);
    ASSERT_NE(found, std::string::npos) << needle << " after " << at << " in:\n" << text;
    at = found + needle.size();
  }
  // The template's own block was emptied; only the three written blocks remain.
  EXPECT_EQ(text.find("[构造序号]"), std::string::npos) << text;
}

TEST_F(SurfTBuilding, libreoffice_reads_the_values_and_the_red_verdict_of_the_book) {
  VESK_NEED_SOFFICE("libreoffice-writer-nogui");
  office::SetProgramInstalled(office::OfficeProgram::Word, true);
  MakeReportFiles(m_root);
  TMatStruct& wall = *Lib().GetStruct(1, "外墙");
  const double west = CalcSurfTRow(wall, Vesk::kWest, 0, Record()).dMax;
  const double east = CalcSurfTRow(wall, Vesk::kEast, 0, Record()).dMax;
  // A limit below both: two blocks, both "不满足" in red.
  ASSERT_EQ(WriteSurfTRowsReport(m_box.Building(), {{1, Vesk::kWest}, {1, Vesk::kEast}}, 25.0, Record(), Lib()), 2);
  auto app = office::ActiveWordApp();
  ASSERT_NE(app, nullptr);
  TempFolder out;
  const auto left = office::SaveLeftDocuments(*app, out.Path());
  ASSERT_EQ(left.size(), 1u);
  ASSERT_TRUE(left[0].error.empty()) << left[0].error;
  TempFolder conv;
  const std::string html = officeoracle::SofficeConvert(left[0].path, "html:HTML (StarWriter)", conv.Path(), "html");
  ASSERT_FALSE(html.empty());
  const std::string page = officetest::ReadText(html);
  for (const std::string& v : {StrFormat("%.2f", west), StrFormat("%.2f", east), std::string("项目：绿洲花园"),
                               std::string("构造一"), std::string("构造二")})
    EXPECT_NE(page.find(v), std::string::npos) << v;
  size_t reds = 0;
  for (size_t at = page.find("不满足"); at != std::string::npos; at = page.find("不满足", at + 1)) {
    const size_t font = page.rfind("<font", at);
    reds += font != std::string::npos && page.substr(font, at - font).find("#ff0000") != std::string::npos;
  }
  EXPECT_EQ(reds, 2u) << page;
}

TEST(SurfTBook, the_shipped_index_names_bookmarks_of_the_shipped_template) {
  const std::string base = std::string(VESK_SOURCE_DIR) + "/data/sys/STD/围护结构内表面最高温度计算书";
  CBookmarkIndex index;
  ASSERT_TRUE(index.Load(base + ".xml"));
  office::WordApp app;
  auto doc = app.OpenDocument(base + ".dotx");
  ASSERT_NE(doc, nullptr);
  for (const char* fixed : {"二维码", "DataTab", "DataStartPos", "OK", "构造序号", "构造类型", "计算依据", "项目名称",
                            "水平太阳辐射平均强度", "夏季室外平均计算温度"})
    EXPECT_TRUE(doc->BookmarkExists(fixed)) << fixed;
  for (const auto& group : index.Groups())
    for (const auto& item : group->m_items)
      EXPECT_TRUE(doc->BookmarkExists(item->m_sBookmark)) << group->m_sKey << " -> " << item->m_sBookmark;
  // Every key the calculation records that the book shows has its group.
  for (const char* key : {"构造ID", "朝向", "θi_avg", "θi_max = θi_avg + θi_max-avg", "t_e_max", "OK", "νo", "β"}) {
    bool found = false;
    for (const auto& group : index.Groups())
      found |= group->m_sKey == key;
    EXPECT_TRUE(found) << key;
  }
}

TEST(HistoryGrid, the_history_goes_to_a_sheet_named_for_it) {
  const bool was = office::IsProgramInstalled(office::OfficeProgram::Excel);
  office::SetProgramInstalled(office::OfficeProgram::Excel, true);
  AdsOutCapture quiet;
  {
    CDlgHistory dlg;
    dlg.Grid().AddRecord(Table({{"朝向", 4}, {"构造ID", 3}, {"K", 0.5}}));
    ASSERT_TRUE(dlg.ExportToSheet());
    auto excel = office::ActiveExcelApp();
    ASSERT_NE(excel, nullptr);
    ASSERT_EQ(excel->WorkbookCount(), 1);
    office::Worksheet& sheet = excel->WorkbookItem(1)->Sheet(1);
    EXPECT_EQ(sheet.Name(), "中间结果");
    // Titles on row 2 from column 1; grid row i on sheet row i + 3, column j on j + 1.
    EXPECT_EQ(sheet.Cells(2, 1).Text(), "变量名");
    EXPECT_EQ(sheet.Cells(2, 2).Text(), "第1个");
    const int row = dlg.Grid().RowOfKey("K");
    EXPECT_EQ(sheet.Cells(row + 3, 1).Text(), "K");
    EXPECT_EQ(sheet.Cells(row + 3, 2).Text(), "0.5");
    EXPECT_EQ(sheet.Cells(dlg.Grid().RowOfKey("朝向") + 3, 2).Text(), "上");
  }
  office::QuitAllPrograms();
  office::SetProgramInstalled(office::OfficeProgram::Excel, was);
}

TEST_F(WordTest, a_break_stops_the_table_being_written) {
  TempFolder dir;
  WriteFileAtomic(dir.File("index.xml"), kIndexXml);
  CBookmarkIndex index;
  ASSERT_TRUE(index.Load(dir.File("index.xml")));
  CWordWriter w;
  ASSERT_TRUE(w.Open(MakeTemplate(dir, "t", {"V1", "O1", "A1"})));
  const CHeatInsulationRes table = Table({{"νo", 3.0}, {"朝向", 1}, {"θi_avg", 30.0}});
  EdRequestBreak();
  EXPECT_FALSE(WriteSurfTTable(w, index, table, nullptr, 1));
  EXPECT_EQ(BookmarkText(w, "V1"), "[V1]");
  // Without a break every entry is written: numbers with the index's decimals, the orientation as text.
  EXPECT_TRUE(WriteSurfTTable(w, index, table, nullptr, 1));
  EXPECT_EQ(BookmarkText(w, "V1"), "3.00");
  EXPECT_EQ(BookmarkText(w, "O1"), "南");
  EXPECT_EQ(BookmarkText(w, "A1"), "30.00");
}

} // namespace
