// Doe2HourlyLoadsTest.cpp - the hourly loads of a run: load-rate bins as a table, the SS-A
// summaries, the hourly text pages, the building report alone and the binary hourly file on
// fixtures written here from the report layouts (Doe2HourlyFixtures.h); damaged binary files; the
// unit systems, their results file and the label-mode zeroing. Expected values are the fixture's
// numbers through the report's unit change, worked out here.
#include "Doe2HourlyFixtures.h"
#include "Doe2TestSupport.h"

#include "simlink/CSysHourlyRes.h"

#include "model/SEAcSystem.h"
#include "model/SEAcSystemList.h"
#include "simulation/SEUnitACResList.h"

#include "base/AdsOut.h"

#include <algorithm>
#include <cmath>

namespace {

using hourly::BinFile;

constexpr double kBtuh = 0.001 * 0.293;

class HourlyLoads : public ::testing::Test {
protected:
  HourlyLoads() {
    veskSet.SetTARN(0);
    veskSet.SetReadSysHourlyDataFromBin(false);
  }
  ~HourlyLoads() override {
    veskSet.SetTARN(m_tarn);
    veskSet.SetReadSysHourlyDataFromBin(m_bin);
    veskSet.SetNXJS_AllUseSumSystem(m_sum);
  }
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = m_dir.Path() + "/" + name;
    EXPECT_TRUE(WriteFileAtomic(path, bytes));
    return path;
  }
  static SEAcSystem* NewSystem(const std::string& label, int sysType, int acType, double ceer, double heer) {
    auto* s = new SEAcSystem;
    s->Label = label;
    s->SysType = sysType;
    s->AcType = acType;
    s->CoolingEER = ceer;
    s->HeatingEER = heer;
    s->Note = "note " + label;
    return s;
  }
  TempFolder m_dir;
  AdsOutCapture m_out;
  int m_tarn = veskSet.IsTARN();
  bool m_bin = veskSet.GetReadSysHourlyDataFromBin();
  bool m_sum = veskSet.GetNXJS_AllUseSumSystem();
};

TEST(HourlySeries, bins_peak_and_add) {
  SHourlySeries s;
  s.A[0] = 100.0;            // the peak: rate 1 → bin 3
  s.A[1] = 25.0;             // a quarter: bin 1
  s.A[2] = 24.999;           // just below: bin 0
  s.A[3] = 50.0;             // bin 2
  s.A[4] = 75.0;             // bin 3
  s.A[5] = 100.0 * 0.9e-6;   // rate below 0.000001: no bin
  s.A[6] = 100.0 * 1.0e-6;   // rate 0.000001: bin 0
  s.UpdatePeak();
  EXPECT_DOUBLE_EQ(s.Peak, 100.0);
  s.UpdateBins();
  const struct {
    int bin;
    int hours;
    double energy;
  } table[] = {{0, 2, 24.999 + 100.0e-6}, {1, 1, 25.0}, {2, 1, 50.0}, {3, 2, 175.0}};
  for (const auto& row : table) {
    EXPECT_EQ(s.BinHours[row.bin], row.hours) << "bin " << row.bin;
    EXPECT_NEAR(s.BinEnergy[row.bin], row.energy, 1e-12) << "bin " << row.bin;
  }
  EXPECT_NEAR(s.Total(), 24.999 + 100.0e-6 + 25 + 50 + 175, 1e-12);

  // The peak is never lowered; a raised peak moves the hours to lower bins.
  s.A[0] = 10.0;
  s.UpdatePeak();
  EXPECT_DOUBLE_EQ(s.Peak, 100.0);
  s.Peak = 200.0;
  s.UpdateBins();
  EXPECT_EQ(s.BinHours[3], 0);
  EXPECT_EQ(s.BinHours[1], 2); // 50 and 75 of 200

  // A peak under 0.0001 leaves the bins as they were.
  SHourlySeries small;
  small.BinHours[2] = 7;
  small.BinEnergy[2] = 3.5;
  small.A[0] = 0.00005;
  small.UpdatePeak();
  small.UpdateBins();
  EXPECT_EQ(small.BinHours[2], 7);
  EXPECT_DOUBLE_EQ(small.BinEnergy[2], 3.5);

  // Add: element by element, A and B.
  SHourlySeries a, b;
  for (int h = 0; h < SHourlySeries::kHours; ++h) {
    a.A[h] = h;
    b.A[h] = 2.0 * h;
    a.B[h] = 1.0;
    b.B[h] = h % 3;
  }
  a.Add(b);
  for (int h : {0, 1, 4380, 8759}) {
    EXPECT_DOUBLE_EQ(a.A[h], 3.0 * h);
    EXPECT_DOUBLE_EQ(a.B[h], 1.0 + h % 3);
  }
  a.Clear();
  EXPECT_DOUBLE_EQ(a.A[8759], 0.0);
  EXPECT_DOUBLE_EQ(a.Peak, 0.0);
}

TEST(HourlySeries, unit_electricity_needs_a_ratio_above_one_thousandth) {
  SSysHourlyRes r;
  r.CoolEnergy = 1000.0;
  r.HeatEnergy = 600.0;
  r.Cool.BinEnergy[0] = 400.0;
  r.Heat.BinEnergy[3] = 300.0;
  EXPECT_DOUBLE_EQ(r.GetCoolElec(), 0.0) << "not a unit system";
  r.UnitCool = r.UnitHeat = true;
  r.CoolingEER = 2.5;
  r.HeatingEER = 2.0;
  EXPECT_DOUBLE_EQ(r.GetCoolElec(), 400.0);
  EXPECT_DOUBLE_EQ(r.GetCoolElecHourly(), 160.0);
  EXPECT_DOUBLE_EQ(r.GetHeatElec(), 300.0);
  EXPECT_DOUBLE_EQ(r.GetHeatElecHourly(), 150.0);
  r.CoolingEER = 0.0005;
  EXPECT_DOUBLE_EQ(r.GetCoolElec(), 0.0);
  EXPECT_DOUBLE_EQ(r.GetCoolElecHourly(), 0.0);
}

TEST_F(HourlyLoads, ssa_reports_make_the_items) {
  const std::string text = "HEADER LINE\n" + hourly::SsaReport("SYS-A", 12.5, -8.25, 40.5, -33.75) +
                           "1PAGE BREAK\n TOTAL   99.000\n" + hourly::SsaReport("", 1.0, -2.0, 3.0, -4.0, false) +
                           hourly::SsaReport("系统B", 0.5, -0.25, 1.5, -1.25);
  const std::string path = Write("ssa.out", Cp936FromUtf8Lossy(text));
  CSysHourlyRes res(nullptr);
  ASSERT_TRUE(res.ReadSsa(path));
  ASSERT_EQ(res.GetItems().size(), 3u);
  const SSysHourlyRes* a = res.Find("SYS-A");
  ASSERT_NE(a, nullptr);
  EXPECT_DOUBLE_EQ(a->CoolEnergy, 12500.0);
  EXPECT_DOUBLE_EQ(a->HeatEnergy, 8250.0);
  EXPECT_DOUBLE_EQ(a->CoolPeak, 40.5);
  EXPECT_DOUBLE_EQ(a->HeatPeak, 33.75);
  // The " TOTAL" after the page break belongs to no report; the header without "WEATHER" gives the
  // empty label.
  const SSysHourlyRes* empty = res.Find("");
  ASSERT_NE(empty, nullptr);
  EXPECT_DOUBLE_EQ(empty->CoolEnergy, 1000.0);
  const SSysHourlyRes* b = res.Find("系统B");
  ASSERT_NE(b, nullptr);
  EXPECT_DOUBLE_EQ(b->HeatEnergy, 250.0);
  EXPECT_DOUBLE_EQ(res.SumCoolEnergy(), 12500.0 + 1000.0 + 500.0);
  EXPECT_DOUBLE_EQ(res.SumHeatEnergy(), 8250.0 + 2000.0 + 250.0);

  CSysHourlyRes none(nullptr);
  EXPECT_FALSE(none.ReadSsa(m_dir.Path() + "/missing.out"));
  EXPECT_NE(m_out.Text().find("\n无法打开结果文件! error:"), std::string::npos);
  EXPECT_DOUBLE_EQ(none.SumCoolEnergy(), 0.0);
}

// The values of the fixture's reports, in W: system heating negative.
std::vector<double> SysValues(int h) { return {-(1000.0 + h % 50), 2000.0 + h % 40, 300.0 + h % 7}; }
std::vector<double> BudValues(int h) { return {5000.0 + h % 60, -(4000.0 + h % 30)}; }

TEST_F(HourlyLoads, text_pages_of_systems_and_building) {
  const std::string text = hourly::SsaReport("S1", 1, -1, 1, -1) + hourly::SsaReport("S2", 1, -1, 1, -1) +
                           hourly::HourlyReport("S1", SysValues) + hourly::HourlyReport("UNKNOWN", SysValues, 2) +
                           hourly::HourlyReport("Bud-Sys", BudValues) + hourly::HourlyReport("S2", SysValues);
  const std::string path = Write("hourly.out", text);
  CSysHourlyRes res(nullptr);
  ASSERT_TRUE(res.ReadSsa(path));
  ASSERT_TRUE(res.ReadHourly(path));
  const SSysHourlyRes* s1 = res.Find("S1");
  ASSERT_NE(s1, nullptr);
  for (int h : {0, 1, 23, 24, 4379, 8759}) {
    EXPECT_NEAR(s1->Heat.A[h], (1000.0 + h % 50) * 0.001, 1e-12) << h;
    EXPECT_NEAR(s1->Cool.A[h], (2000.0 + h % 40) * 0.001, 1e-12) << h;
    EXPECT_NEAR(s1->Cool.B[h], (300.0 + h % 7) * 0.001, 1e-12) << h;
    EXPECT_NEAR(res.BuildingCool.A[h], (5000.0 + h % 60) * 0.001, 1e-12) << h;
    EXPECT_NEAR(res.BuildingHeat.A[h], (4000.0 + h % 30) * 0.001, 1e-12) << h;
  }
  const SSysHourlyRes* s2 = res.Find("S2");
  EXPECT_NEAR(s2->Cool.A[8759], (2000.0 + 8759 % 40) * 0.001, 1e-12);
  EXPECT_EQ(res.GetItems().size(), 2u) << "a report of an unknown system makes no item";
  EXPECT_EQ(m_out.Text(), "");

  // Hourly data before the SS-A reports: only the building is stored.
  CSysHourlyRes early(nullptr);
  ASSERT_TRUE(early.ReadHourlyText(path));
  EXPECT_TRUE(early.GetItems().empty());
  EXPECT_NEAR(early.BuildingCool.A[100], (5000.0 + 100 % 60) * 0.001, 1e-12);

  CSysHourlyRes none(nullptr);
  EXPECT_FALSE(none.ReadHourlyText(m_dir.Path() + "/missing.out"));
}

// Labels S1 and S2 with their SS-A reports.
std::string TwoSystemsSsa() { return hourly::SsaReport("S1", 1, -1, 1, -1) + hourly::SsaReport("S2", 1, -1, 1, -1); }

// The text with characters [at, at + with.size()) of line `n` (from 1) replaced by `with` (a line
// shorter than that is padded first).
std::string ReplaceInLine(const std::string& text, int n, size_t at, const std::string& with) {
  size_t begin = 0;
  for (int i = 1; i < n; ++i)
    begin = text.find('\n', begin) + 1;
  const size_t end = text.find('\n', begin);
  std::string line = hourly::Pad(text.substr(begin, end - begin), at + with.size());
  line.replace(at, with.size(), with);
  return text.substr(0, begin) + line + text.substr(end);
}

int LineCount(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// An SS-A figure that holds no number, or whose energy is not finite in kWh (1e306 MWh × 1000 is
// beyond the largest double, 1.8e308), fails the reading with the file and the line named and stays
// no figure (NaN): never 0, never infinite.
TEST_F(HourlyLoads, damaged_ssa_figures_fail_and_name_the_line) {
  const std::string text = hourly::SsaReport("S1", 1.0, -2.0, 3.0, -4.0);
  // Line 4: " TOTAL" (cooling at 6, 9 wide; heating at 53, 15 wide); line 5: " MAX" (peaks at 39 and 90).
  const struct {
    const char* name;
    int line;
    size_t at;
    const char* field;
    const char* said;
    double SSysHourlyRes::*figure;
  } table[] = {
      {"cooling energy out of range", 4, 6, "    1e306", "“1e306”超出范围", &SSysHourlyRes::CoolEnergy},
      {"heating energy out of range", 4, 53, "         -1e306", "“-1e306”超出范围", &SSysHourlyRes::HeatEnergy},
      {"stars", 4, 6, "*********", "“*********”不是数字", &SSysHourlyRes::CoolEnergy},
      {"nan", 5, 39, "           nan", "“nan”不是数字", &SSysHourlyRes::CoolPeak},
      {"not finite", 5, 90, "        -1e999", "“-1e999”不是数字", &SSysHourlyRes::HeatPeak},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    const std::string path = Write("damaged.out", ReplaceInLine(text, row.line, row.at, row.field));
    m_out.Clear();
    CSysHourlyRes res(nullptr);
    EXPECT_FALSE(res.ReadSsa(path));
    EXPECT_NE(m_out.Text().find(path + "：第" + std::to_string(row.line) + "行：" + row.said), std::string::npos)
        << m_out.Text();
    const SSysHourlyRes* item = res.Find("S1");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(std::isnan(item->*row.figure)) << item->*row.figure;
  }
  // A file with no SS-A report at all - empty, or cut before its summaries - gives no figures.
  for (const std::string& content : {std::string(), std::string("PREFACE\n"), hourly::HourlyReport("Bud-Sys", BudValues)}) {
    const std::string path = Write("nosummary.out", content);
    m_out.Clear();
    CSysHourlyRes res(nullptr);
    EXPECT_FALSE(res.ReadSsa(path)) << content.size();
    EXPECT_NE(m_out.Text().find(path + "：没有SS-A报告"), std::string::npos) << m_out.Text();
  }
}

// A result file whose hourly report is cut short or holds a field that is no number is refused, with
// the file and the line named: hours at 0 must never pass for loads. Both readers of the text pages,
// the one of the items and the building and the one of the building alone, hold to this.
TEST_F(HourlyLoads, damaged_hourly_text_fails_and_names_the_line) {
  const std::string ssa = TwoSystemsSsa();
  const int ssaLines = LineCount(ssa);
  const std::string whole = ssa + hourly::HourlyReport("Bud-Sys", BudValues) + hourly::HourlyReport("S1", SysValues);
  // The report pages: a header line, 8 header lines, 24 hour lines, a footer and a page break.
  constexpr int kPageLines = 35;
  // Line of hour line k (1 to 24) of day d (0 to 364) of the building report.
  auto hourLine = [&](int d, int k) { return ssaLines + d * kPageLines + 9 + k; };
  const std::string cut183 = ssa + hourly::HourlyReport("Bud-Sys", BudValues, 183);
  // The file ends inside the last hour line of the building report, before its last figure ends.
  const std::string building = ssa + hourly::HourlyReport("Bud-Sys", BudValues);
  const size_t lastHour = building.rfind('\n', building.rfind("   footer") - 1);
  const std::string cutInLine = building.substr(0, lastHour - 3);
  const struct {
    const char* name;
    std::string text;
    std::string said; // what the message says after the file's path
  } table[] = {
      {"cut at day 183", cut183,
       "：第" + std::to_string(LineCount(cut183)) + "行：逐时报告HR-Bud-Sys只到第4392小时（共8760小时）"},
      {"cut inside the last line", cutInLine, "：第" + std::to_string(hourLine(364, 24)) + "行：逐时报告"},
      {"stars", ReplaceInLine(whole, hourLine(3, 5), 7, "**************"),
       "：第" + std::to_string(hourLine(3, 5)) + "行：“**************”不是数字"},
      {"garbage", ReplaceInLine(whole, hourLine(0, 1), 21, "      #GARBAGE"),
       "：第" + std::to_string(hourLine(0, 1)) + "行：“#GARBAGE”不是数字"},
      {"nan", ReplaceInLine(whole, hourLine(200, 24), 7, "           nan"),
       "：第" + std::to_string(hourLine(200, 24)) + "行：“nan”不是数字"},
      {"not finite", ReplaceInLine(whole, hourLine(364, 1), 21, "         1e999"),
       "：第" + std::to_string(hourLine(364, 1)) + "行：“1e999”不是数字"},
      {"blank field", ReplaceInLine(whole, hourLine(10, 10), 7, std::string(14, ' ')),
       "：第" + std::to_string(hourLine(10, 10)) + "行：“（空白）”不是数字"},
      {"empty file", "", "：没有逐时报告"},
      {"summaries alone", ssa, "：没有逐时报告"},
  };
  for (const auto& row : table) {
    const std::string path = Write("damaged.out", row.text);
    m_out.Clear();
    CSysHourlyRes res(nullptr);
    ASSERT_TRUE(row.text.empty() || res.ReadSsa(path)) << row.name;
    EXPECT_FALSE(res.ReadHourlyText(path)) << row.name;
    EXPECT_NE(m_out.Text().find(path + row.said), std::string::npos) << row.name << ": " << m_out.Text();
    // The building alone: the same verdict.
    m_out.Clear();
    SHourlySeries cool, heat;
    EXPECT_FALSE(ReadBudSysHourly(path, cool, heat)) << row.name;
    EXPECT_NE(m_out.Text().find(path), std::string::npos) << row.name << ": " << m_out.Text();
  }
  // An item without a report keeps its hours: the input asks for a limited number of reports.
  const std::string path = Write("whole.out", ssa + hourly::HourlyReport("Bud-Sys", BudValues));
  CSysHourlyRes res(nullptr);
  ASSERT_TRUE(res.ReadSsa(path));
  EXPECT_TRUE(res.ReadHourlyText(path)) << m_out.Text();
}

TEST_F(HourlyLoads, building_report_alone_puts_the_24th_line_first) {
  // Value of hour line k (1..24) of day d: 100 × d + k, so where each line went is plain.
  auto values = [](int h) {
    const int d = h / 24, k = h % 24 + 1;
    return std::vector<double>{100.0 * d + k, -(100.0 * d + k) / 2};
  };
  const std::string path = Write("bud.out", "PREFACE\n" + hourly::HourlyReport("Bud-Sys", values) +
                                                hourly::HourlyReport("Bud-Sys", values, 1));
  SHourlySeries cool, heat;
  ASSERT_TRUE(ReadBudSysHourly(path, cool, heat));
  const struct {
    int day, line, index;
  } table[] = {{0, 1, 1}, {0, 23, 23}, {0, 24, 0}, {1, 1, 25}, {1, 24, 24}, {364, 23, 8759}, {364, 24, 8736}};
  for (const auto& row : table) {
    const double v = 100.0 * row.day + row.line;
    EXPECT_NEAR(cool.A[row.index], v * 0.001, 1e-12) << row.day << "/" << row.line;
    EXPECT_NEAR(heat.A[row.index], v / 2 * 0.001, 1e-12) << row.day << "/" << row.line;
  }
  SHourlySeries c2, h2;
  EXPECT_FALSE(ReadBudSysHourly(m_dir.Path() + "/missing.out", c2, h2));
}

TEST_F(HourlyLoads, binary_file_values_and_sharing) {
  const std::string out = Write("bin.out", TwoSystemsSsa());
  BinFile file;
  file.blocks = {"HR-S1", "HR-S2", "Bud-Sys   ", "HR-S9"};
  // 14 values per hour, 4 blocks: each owns 3 (14 ÷ 4), the last 2 are never read.
  file.count = [](int) { return 14; };
  file.value = [](int h, int j) { return j >= 12 ? 1.0e9f : static_cast<float>(-(j + 1) * 100 - h % 10); };
  Write("bin.out.HrpSysBin", file.Bytes());
  veskSet.SetReadSysHourlyDataFromBin(true);
  veskSet.SetTARN(1); // the binary file is read in label mode; no system list: nothing zeroed
  CSysHourlyRes res(nullptr);
  ASSERT_TRUE(res.ReadSsa(out));
  ASSERT_TRUE(res.ReadHourly(out));
  auto v = [](int h, int j) { return static_cast<double>(static_cast<float>(-(j + 1) * 100 - h % 10)); };
  for (int h : {0, 7, 8759}) {
    const SSysHourlyRes& s1 = *res.Find("S1");
    EXPECT_NEAR(s1.Heat.A[h], -v(h, 0) * kBtuh, 1e-9);
    EXPECT_NEAR(s1.Cool.A[h], v(h, 1) * kBtuh, 1e-9);
    EXPECT_NEAR(s1.Cool.B[h], v(h, 2) * kBtuh, 1e-9);
    const SSysHourlyRes& s2 = *res.Find("S2");
    EXPECT_NEAR(s2.Heat.A[h], -v(h, 3) * kBtuh, 1e-9);
    EXPECT_NEAR(s2.Cool.A[h], v(h, 4) * kBtuh, 1e-9);
    EXPECT_NEAR(res.BuildingHeat.A[h], -v(h, 6) * kBtuh, 1e-9);
    EXPECT_NEAR(res.BuildingCool.A[h], v(h, 7) * kBtuh, 1e-9);
  }
  EXPECT_EQ(res.GetItems().size(), 2u);

  // Two values per block: no third value, B stays.
  BinFile two;
  two.blocks = {"HR-S1"};
  two.count = [](int) { return 2; };
  two.value = [](int, int j) { return j == 0 ? -1000.0f : 2000.0f; };
  const std::string path = Write("two.HrpSysBin", two.Bytes());
  CSysHourlyRes r2(nullptr);
  r2.FindOrAdd("S1").Cool.B[5] = 42.0;
  ASSERT_TRUE(r2.ReadHourlyBin(path));
  EXPECT_NEAR(r2.Find("S1")->Cool.A[5], 2000.0 * kBtuh, 1e-12);
  EXPECT_NEAR(r2.Find("S1")->Heat.A[5], 1000.0 * kBtuh, 1e-12);
  EXPECT_DOUBLE_EQ(r2.Find("S1")->Cool.B[5], 42.0);
}

TEST_F(HourlyLoads, damaged_binary_files_are_rejected_whole) {
  BinFile good;
  good.blocks = {"HR-S1", "Bud-Sys"};
  good.count = [](int) { return 6; };
  good.value = [](int, int) { return 500.0f; };
  const std::string bytes = good.Bytes();

  auto patchInt = [](std::string s, size_t at, int32_t v) {
    std::string n;
    BinFile::Int(n, v);
    s.replace(at, 4, n);
    return s;
  };
  const size_t firstBlockList = 256 + 180 + 4 + 16 + 4; // k of the first block
  const size_t firstHour = 256 + 2 * (180 + 32 + 4 * 3);
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"short header", bytes.substr(0, 200)},
      {"header only", bytes.substr(0, 256)},
      {"block count beyond the file", patchInt(bytes, 4, 1000000)},
      {"negative block count", patchInt(bytes, 4, -1)},
      {"list length beyond the file", patchInt(bytes, firstBlockList, 0x7FFFFFFF)},
      {"negative list length", patchInt(bytes, firstBlockList, -3)},
      {"value count beyond the file", patchInt(bytes, firstHour + 20, 0x40000000)},
      {"negative value count", patchInt(bytes, firstHour + 20, -1)},
      {"too few values for the blocks", patchInt(bytes, firstHour + 20, 3)},
      {"truncated in the hours", bytes.substr(0, bytes.size() / 2)},
      {"trailer cut short", bytes.substr(0, bytes.size() - 1)},
  };
  for (const auto& c : cases) {
    const std::string path = Write("bad.HrpSysBin", c.bytes);
    CSysHourlyRes res(nullptr);
    res.FindOrAdd("S1");
    EXPECT_FALSE(res.ReadHourlyBin(path)) << c.what;
    EXPECT_DOUBLE_EQ(res.Find("S1")->Cool.A[0], 0.0) << c.what << ": nothing stored";
    EXPECT_DOUBLE_EQ(res.BuildingCool.A[0], 0.0) << c.what;
  }
  CSysHourlyRes res(nullptr);
  res.FindOrAdd("S1");
  EXPECT_FALSE(res.ReadHourlyBin(m_dir.Path() + "/missing.HrpSysBin"));
  EXPECT_TRUE(res.ReadHourlyBin(Write("good.HrpSysBin", bytes)));
  EXPECT_NEAR(res.Find("S1")->Cool.A[0], 500.0 * kBtuh, 1e-12);
}

TEST_F(HourlyLoads, systems_flags_and_unit_results) {
  SEAcSystemList list; // holds the default system
  SEAcSystem* def = list.GetAcSystem("");
  def->SysType = SEAcSystem::kRadiatorAndRoomAc; // 5: units cool only
  def->CoolingEER = 3.1;
  def->HeatingEER = 2.2;
  def->Note = "default note";
  ASSERT_TRUE(list.Append(NewSystem("CENTRAL", SEAcSystem::kTwoPipeFanCoil, SEAcSystem::kCoolingAndHeating, 4.0, 3.0)));
  ASSERT_TRUE(list.Append(NewSystem("UNIT", SEAcSystem::kMultiSplit, SEAcSystem::kCoolingAndHeating, 2.8, 2.4)));

  CSysHourlyRes res(&list);
  res.FindOrAdd("CENTRAL").CoolEnergy = 100;
  res.FindOrAdd("UNIT").CoolEnergy = 280;
  res.FindOrAdd("UNIT").HeatEnergy = 240;
  res.FindOrAdd("OTHER").CoolEnergy = 310;
  res.ApplyAcSystems(&list);
  const SSysHourlyRes& central = *res.Find("CENTRAL");
  EXPECT_FALSE(central.UnitCool);
  EXPECT_FALSE(central.UnitHeat);
  EXPECT_DOUBLE_EQ(central.CoolingEER, 4.0) << "a named system sets both ratios";
  const SSysHourlyRes& unit = *res.Find("UNIT");
  EXPECT_TRUE(unit.UnitCool && unit.UnitHeat);
  const SSysHourlyRes& other = *res.Find("OTHER");
  EXPECT_TRUE(other.UnitCool);
  EXPECT_FALSE(other.UnitHeat);
  EXPECT_DOUBLE_EQ(other.CoolingEER, 3.1);
  EXPECT_DOUBLE_EQ(other.HeatingEER, 1.0) << "the default system sets only what its units do";
  EXPECT_DOUBLE_EQ(res.SumCoolElec(), 280 / 2.8 + 310 / 3.1);
  EXPECT_DOUBLE_EQ(res.SumHeatElec(), 240 / 2.4);

  // Without a default system only the named systems count.
  SEAcSystemList noDefault;
  noDefault.Remove(noDefault.GetAcSystem(""));
  ASSERT_EQ(noDefault.GetAcSystem(""), nullptr);
  ASSERT_TRUE(noDefault.Append(NewSystem("UNIT", SEAcSystem::kUnitaryRoomAc, 2, 2.6, 2.1)));
  CSysHourlyRes res2(&noDefault);
  res2.FindOrAdd("UNIT");
  res2.FindOrAdd("OTHER");
  res2.ApplyAcSystems(&noDefault);
  EXPECT_TRUE(res2.Find("UNIT")->UnitHeat);
  EXPECT_FALSE(res2.Find("OTHER")->UnitCool);
  EXPECT_DOUBLE_EQ(res2.Find("OTHER")->CoolingEER, 1.0);

  // The unit results, written for the reference building and read back.
  TWorkSet ws;
  ws.m_curEnvSetting.SetPrjName("单元");
  ws.SetPath((m_dir.Path() + "/").c_str());
  TWorkSet* previous = GetCurWorkSet();
  SetCurWorkSet(&ws);
  veskSet.SetNXJS_AllUseSumSystem(false);
  ASSERT_TRUE(res.SaveUnitAcResults(&list, 1));
  SEUnitACResList back(1);
  ASSERT_TRUE(back.LoadFormFile());
  SetCurWorkSet(previous);
  ASSERT_EQ(back.Length(), 2);
  const SEUnitACResList& read = back;
  const SEUnitACResDat& first = read[0];
  EXPECT_EQ(first.Label, "OTHER");
  EXPECT_DOUBLE_EQ(first.EER, 3.1);
  EXPECT_DOUBLE_EQ(first.Energy, 310);
  EXPECT_EQ(first.Note, "default note");
  EXPECT_EQ(first.UnitCool, 1);
  EXPECT_EQ(first.UnitHeat, 0);
  const SEUnitACResDat& second = read[1];
  EXPECT_EQ(second.Label, "UNIT");
  EXPECT_DOUBLE_EQ(second.HeatingEnergy, 240);
  EXPECT_DOUBLE_EQ(second.HeatingEER, 2.4);
  EXPECT_EQ(second.Note, "note UNIT");
}

TEST_F(HourlyLoads, label_mode_zeroes_by_the_system_kind) {
  SEAcSystemList list;
  ASSERT_TRUE(list.Append(NewSystem("S1", SEAcSystem::kTwoPipeFanCoil, SEAcSystem::kHeatingOnly, 4, 3)));
  ASSERT_TRUE(list.Append(NewSystem("S2", SEAcSystem::kTwoPipeFanCoil, SEAcSystem::kCoolingOnly, 4, 3)));
  const std::string path = Write("zero.out", TwoSystemsSsa() + hourly::HourlyReport("S1", SysValues) +
                                                 hourly::HourlyReport("S2", SysValues) +
                                                 hourly::HourlyReport("Bud-Sys", BudValues));
  for (const int tarn : {0, 1}) {
    veskSet.SetTARN(tarn);
    CSysHourlyRes res(&list);
    ASSERT_TRUE(res.ReadSsa(path));
    ASSERT_TRUE(res.ReadHourlyText(path));
    res.ApplyAcSystems(&list);
    SHourlySeries cool, heat;
    res.AddToPlant(cool, heat);
    const double s1Cool = (2000.0 + 10 % 40) * 0.001, sysHeat = (1000.0 + 10 % 50) * 0.001;
    if (tarn) {
      // S1 only heats: no cooling to the plant although it is central; S2 only cools.
      EXPECT_DOUBLE_EQ(res.Find("S1")->Cool.A[10], 0.0);
      EXPECT_DOUBLE_EQ(res.Find("S1")->Cool.B[10], 0.0);
      EXPECT_NEAR(cool.A[10], s1Cool, 1e-12);
      EXPECT_NEAR(heat.A[10], sysHeat, 1e-12);
      // The building report follows the last system report before it (S2: no heating).
      EXPECT_DOUBLE_EQ(res.BuildingHeat.A[10], 0.0);
      EXPECT_GT(res.BuildingCool.A[10], 0.0);
    } else {
      EXPECT_NEAR(cool.A[10], 2 * s1Cool, 1e-12);
      EXPECT_NEAR(heat.A[10], 2 * sysHeat, 1e-12);
      EXPECT_GT(res.BuildingHeat.A[10], 0.0);
    }
  }
}

TEST_F(HourlyLoads, plant_and_building_sums) {
  CSysHourlyRes res(nullptr);
  SSysHourlyRes& a = res.FindOrAdd("A");
  SSysHourlyRes& b = res.FindOrAdd("B");
  a.Cool.A[0] = 10;
  a.Cool.B[0] = 1;
  b.Cool.A[0] = 30;
  a.Heat.A[1] = 8;
  b.Heat.A[1] = 4;
  b.UnitCool = true;
  SHourlySeries cool, heat;
  res.AddToPlant(cool, heat);
  EXPECT_DOUBLE_EQ(cool.A[0], 10);
  EXPECT_DOUBLE_EQ(heat.A[1], 12);
  res.SumBuildingSeries();
  EXPECT_DOUBLE_EQ(res.BuildingCool.A[0], 40);
  EXPECT_DOUBLE_EQ(res.BuildingCool.B[0], 1);
  EXPECT_DOUBLE_EQ(res.BuildingCool.Peak, 40);
  EXPECT_EQ(res.BuildingCool.BinHours[3], 1);
  res.UpdatePeaks();
  res.UpdateBins();
  EXPECT_DOUBLE_EQ(res.SumCoolTotalHourly(), 40);
  EXPECT_DOUBLE_EQ(res.SumHeatTotalHourly(), 12);
}

} // namespace
