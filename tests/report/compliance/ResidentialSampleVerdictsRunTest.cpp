// ResidentialSampleVerdictsRunTest.cpp - the residential sample under JGJ 26-2018 in 北京, run
// through cadhost as a user would (the building data stored with "SJTQ", the check rows of
// "TestRep", the review form "BSB" and the compliance report "JNBG"): every check row concludes
// what the test's own reading of the sources says for the figures the row shows, with the limit in
// its requirement; the report's conclusion table and the review form carry the same verdicts.
//
// The oracle: the city's degree days from the weather table's source (data/sys/src/WeaData.csv), the
// sub-zone from the zoning rows (JGJ26-2018-ClimateSubzones.csv), every limit from the standard's
// rows (JGJ26-2018-Limits.csv), each read here on its own; the documents are read by LibreOffice.
#include "core/SourceCsvTestUtil.h"
#include "support/ScopedGlobals.h"

#include "app/SettingsLink.h"
#include "settings/COpeningType.h"
#include "settings/CQxcsItemEx.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "CQxcs.h"
#include "base/AdsOut.h"
#include "platform/office/OfficeOracle.h"
#include "platform/office/OfficeTestSupport.h"
#include "report/writer/WriterTestSupport.h"

#include "base/FileIO.h"
#include "base/NumberText.h"
#include "base/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using writertest::TempFolder;

namespace {

const std::string kVerdictSample = std::string(VESK_SOURCE_DIR) + "/samples/residential/";
const char* const kVerdictDrawing = "residential-2storey.dwx";
// The sample's storeys above ground: the builder draws two (samples/buildings/SampleBuildings.cpp).
constexpr int kSampleStoreys = 2;

// What the user runs: the building data stored first, as the main job does; the check rows; the
// review form; the report.
constexpr const char* kVerdictScript = R"(SJTQ
press 1089
OK
TestRep
BSB
select 1014 0
OK
JNBG
0
)";

struct SVerdictRun {
  std::unique_ptr<TempFolder> dir;
  std::string out;
  int status = -1;
};

// The sample as shipped (北京), or with its project moved to `city` ("西藏-拉萨"): the city's record
// from the shipped weather table, as choosing the city does; under `standard` when one is named; with
// `windowShare` above 0 every window type of its working set opens that share of its area.
const SVerdictRun& RunVerdictSample(const std::string& city = "", const std::string& standard = "",
                                    double windowShare = 0.0) {
  static std::map<std::string, SVerdictRun> runs;
  SVerdictRun& run = runs[city + "|" + standard + "|" + FormatFixed(windowShare, 6)];
  if (run.dir)
    return run;
  run.dir = std::make_unique<TempFolder>();
  fs::copy(kVerdictSample, run.dir->Path(), fs::copy_options::recursive);
  if (!city.empty() || windowShare > 0) {
    ScopedProvider<ISettingsContext> link{g_SettingsContext, &CoreSettingsLink()};
    ScopedAppRoot installed(std::string(VESK_SOURCE_DIR) + "/data");
    AdsOutCapture quiet;
    g_qel_weather.Unload();
    TWorkSet ws;
    if (!ws.OpenWsFile(run.dir->File("qel_workset.ws"), 0))
      return run;
    if (!city.empty())
      ws.m_curEnvSetting.SetCity(city);
    g_qel_weather.Unload();
    if (!standard.empty())
      ws.SetStdName(standard.c_str());
    for (int i = 0; windowShare > 0 && i < ws.m_openingTypes.Length(); ++i)
      if (TWorkSet::IsOfSealKind(ws.m_openingTypes[i].GetGlazType(), 0))
        ws.m_openingTypes[i].SetOpenRatio(windowShare);
    if ((!city.empty() && ws.m_curEnvSetting.GetQXCS().GetFullCityName() != city) ||
        !ws.SaveWsFile(run.dir->File("qel_workset.ws"), 0))
      return run;
  }
  const std::string script = run.dir->File("verdicts.scr");
  if (!WriteFileAtomic(script, kVerdictScript))
    return run;
  const std::string cmd = "cd '" + run.dir->Path() + "' && " + CADHOST_PATH + " --data '" + VESK_SOURCE_DIR +
                          "/data' --load ClimateTables,EnergyModel,ProjectOptions,ComplianceBook '" +
                          run.dir->File(kVerdictDrawing) + "' --script '" + script + "' </dev/null 2>&1";
  run.status = officetest::RunCommand(cmd, &run.out);
  return run;
}

// The "TestRep" rows by title: item | design value | requirement | conclusion.
struct SCheckRow {
  std::string value, require, result;
};

std::map<std::string, SCheckRow> CheckRows(const std::string& out, std::string& overall) {
  std::map<std::string, SCheckRow> rows;
  const size_t at = out.find("命令: TestRep\n");
  const size_t end = out.find("命令: ", at + 1);
  if (at == std::string::npos)
    return rows;
  for (const std::string& line : Split(out.substr(at, end == std::string::npos ? std::string::npos : end - at), "\n")) {
    if (line.rfind("结论：", 0) == 0)
      overall = line.substr(std::string("结论：").size());
    const std::vector<std::string> f = Split(line, " | ");
    if (f.size() == 4)
      rows[f[0]] = {f[1], f[2], f[3]};
  }
  return rows;
}

// A figure as a row prints it ("0.70", "K=0.45", "R=1.78").
double Figure(const std::string& printed, const std::string& label = "") {
  std::string text = printed;
  if (!label.empty()) {
    const size_t at = text.find(label + "=");
    EXPECT_NE(at, std::string::npos) << label << " in " << printed;
    if (at == std::string::npos)
      return 0.0;
    text = text.substr(at + label.size() + 1);
    text = text.substr(0, text.find(';'));
  }
  return SourceNum(Trim(text));
}

std::string Verdict(bool ok) { return ok ? "满足" : "不满足"; }

// The limits of the standard's rows for the sample's zone and storeys, read from the source.
struct SSourceLimits {
  std::vector<SourceCsvRow> rows;
  int zone = 0; // the rule file's code: 11..13, 21, 22
  std::string zoneName;
  double hdd = 0, cdd = 0;

  // The value of the row of `table` (a prefix), `element` and a part of its condition for the zone:
  // the storey band's cell, or the single value; none when no row or an empty cell.
  std::optional<double> Value(const std::string& table, const std::string& element, const std::string& condition = "") const {
    static const std::pair<const char*, int> kNamed[] = {{"1A", 11}, {"1B", 12}, {"1C", 13}, {"2A", 21}, {"2B", 22}};
    std::optional<double> v;
    for (const SourceCsvRow& r : rows) {
      if (r.at("table").rfind(table, 0) != 0 || r.at("element") != element || r.at("condition").find(condition) == std::string::npos)
        continue;
      const std::string& z = r.at("zone");
      bool holds = false, named = false;
      for (const auto& [name, code] : kNamed)
        if (z.find(name) != std::string::npos) {
          named = true;
          holds = holds || code == zone;
        }
      if (!named)
        holds = z.find("严寒和寒冷") != std::string::npos || (zone < 20 ? z.find("严寒") : z.find("寒冷")) != std::string::npos;
      if (!holds)
        continue;
      const std::string& cell = !r.at("value").empty() ? r.at("value")
                                : kSampleStoreys <= 3  ? r.at("value_le3_storeys")
                                                       : r.at("value_ge4_storeys");
      v = cell.empty() ? std::nullopt : std::optional<double>(SourceNum(cell));
    }
    return v;
  }
};

SSourceLimits ReadSourceLimits(const std::string& province = "北京", const std::string& city = "北京") {
  SSourceLimits s;
  s.rows = ReadSourceRows("JGJ26-2018-Limits.csv");
  for (const SourceCsvRow& c : ReadSourceRows("WeaData.csv"))
    if (c.at("v1") == province && c.at("v2") == city) {
      s.hdd = SourceNum(c.at("HDD18"));
      s.cdd = SourceNum(c.at("CDD26"));
    }
  for (const SourceCsvRow& r : ReadSourceRows("JGJ26-2018-ClimateSubzones.csv")) {
    const auto bound = [&](const char* column) {
      return r.at(column).empty() ? std::optional<double>() : std::optional<double>(SourceNum(r.at(column)));
    };
    const auto hMin = bound("hdd18_min"), hMax = bound("hdd18_max_exclusive");
    const auto cMin = bound("cdd26_min_exclusive"), cMax = bound("cdd26_max_inclusive");
    if ((hMin && s.hdd < *hMin) || (hMax && s.hdd >= *hMax) || (cMin && s.cdd <= *cMin) || (cMax && s.cdd > *cMax))
      continue;
    s.zone = static_cast<int>(SourceNum(r.at("zone_code")));
    const std::string& sub = r.at("subzone");
    const size_t open = sub.find('(');
    s.zoneName = sub.substr(open + 1, sub.size() - open - 2) + " " + sub.substr(0, open);
  }
  return s;
}

// The window-to-wall ratio band of a condition that holds `ratio` ("0.30<窗墙面积比≤0.50",
// "30%<窗墙面积比≤40%").
bool BandHolds(const std::string& condition, double ratio) {
  const std::string name = "窗墙面积比";
  const size_t at = condition.find(name);
  if (at == std::string::npos)
    return false;
  const auto number = [](const std::string& text) {
    std::string digits;
    for (char c : text)
      if ((c >= '0' && c <= '9') || c == '.')
        digits += c;
    const double v = SourceNum(digits);
    return text.find('%') != std::string::npos ? v / 100.0 : v;
  };
  const std::string low = condition.substr(0, at), high = condition.substr(at + name.size());
  return (low.empty() || ratio > number(low) + 1e-9) && (high.empty() || ratio <= number(high) + 1e-9);
}

std::vector<std::string> OfficeText(const std::string& file, const TempFolder& conv) {
  const std::string converted = officeoracle::SofficeConvert(file, "txt:Text", conv.Path(), "txt");
  if (converted.empty())
    return {};
  std::string text = officetest::ReadText(converted);
  ReplaceAll(text, "\r", "");
  if (text.rfind("\xEF\xBB\xBF", 0) == 0)
    text.erase(0, 3);
  return Split(text, "\n");
}

// The verdicts every check of the sample must conclude: item title -> verdict, worked out from the
// rows' figures and the sources.
std::map<std::string, std::string> ExpectedVerdicts(const std::map<std::string, SCheckRow>& rows,
                                                    const SSourceLimits& src) {
  std::map<std::string, std::string> want;
  const auto at = [&](const std::string& title) -> const SCheckRow& {
    static const SCheckRow kNone;
    const auto it = rows.find(title);
    EXPECT_NE(it, rows.end()) << title;
    return it == rows.end() ? kNone : it->second;
  };
  const auto judged = [&](const std::string& title, double figure, std::optional<double> limit, bool atMost,
                          const std::string& shown) {
    EXPECT_TRUE(limit.has_value()) << title << ": the source gives its limit";
    if (!limit)
      return;
    // The rows compare at the figures' two decimals.
    const bool ok = atMost ? figure <= *limit + 1e-9 : figure >= *limit - 1e-9;
    want[title] = Verdict(ok);
    EXPECT_NE(at(title).require.find(shown + FormatFixed(*limit, 2)), std::string::npos)
        << title << ": the requirement names the limit: " << at(title).require;
  };
  // Table 4.1.3, the cold or severe-cold zone, <= 3 storeys.
  judged("体形系数", Figure(at("体形系数").value), src.Value("4.1.3", "建筑"), true, "S≤");
  // Table 4.1.4 by orientation; Table 4.2.1 window K by the orientation's ratio band; Table 4.2.2-2
  // SHGC of the east and west windows in 2B by ratio band (none up to 30 %).
  const std::pair<const char*, const char*> orients[] = {{"东向", "东"}, {"南向", "南"}, {"西向", "西"}, {"北向", "北"}};
  const std::string table421 = "4.2.1-" + std::to_string(src.zone == 22 ? 5 : src.zone == 21 ? 4 : src.zone - 10);
  bool allRatios = true;
  for (const auto& [orient, sector] : orients) {
    const std::string title = std::string("窗墙面积比\\") + orient;
    const double ratio = Figure(at(title).value);
    std::optional<double> limit;
    for (const SourceCsvRow& r : src.rows)
      if (r.at("table") == "4.1.4" && r.at("condition").find(sector) != std::string::npos &&
          r.at("zone").find(src.zone < 20 ? "严寒" : "寒冷") != std::string::npos)
        limit = SourceNum(r.at("value"));
    judged(title, ratio, limit, true, "≤");
    allRatios = allRatios && want[title] == "满足";
    const std::string winTitle = std::string("外窗\\外窗热工性能\\") + orient;
    const SCheckRow& win = at(winTitle);
    std::optional<double> kLimit;
    for (const SourceCsvRow& r : src.rows)
      if (r.at("table") == table421 && r.at("element") == "外窗" && BandHolds(r.at("condition"), ratio))
        kLimit = SourceNum(r.at(kSampleStoreys <= 3 ? "value_le3_storeys" : "value_ge4_storeys"));
    EXPECT_TRUE(kLimit.has_value()) << winTitle;
    if (!kLimit)
      continue;
    bool ok = Figure(win.value, "K") <= *kLimit + 1e-9;
    EXPECT_NE(win.require.find("K≤" + FormatFixed(*kLimit, 2)), std::string::npos) << win.require;
    if (std::string(sector) == "东" || std::string(sector) == "西") {
      std::optional<double> shgc;
      for (const SourceCsvRow& r : src.rows)
        if (r.at("table") == "4.2.2-2" && BandHolds(r.at("condition"), ratio) && src.zone == 22)
          shgc = r.at("value").empty() ? std::nullopt : std::optional<double>(SourceNum(r.at("value")));
      if (shgc) {
        ok = ok && Figure(win.value, "SHGC") <= *shgc + 1e-9;
        EXPECT_NE(win.require.find("SHGC≤" + FormatFixed(*shgc, 2)), std::string::npos) << win.require;
      } else {
        EXPECT_NE(win.require.find("SHGC(不限制)"), std::string::npos) << win.require;
      }
    }
    want[winTitle] = Verdict(ok);
  }
  want["窗墙面积比"] = Verdict(allRatios);
  // Tables 4.2.1: roof, walls, the floor over outdoor air (K at most), perimeter ground (R at least).
  judged("屋顶", Figure(at("屋顶").value, "K"), src.Value(table421, "屋面"), true, "K≤");
  judged("外墙", Figure(at("外墙").value, "K"), src.Value(table421, "外墙"), true, "K≤");
  judged("架空或外挑楼板", Figure(at("架空或外挑楼板").value, "K"), src.Value(table421, "架空或外挑楼板"), true, "K≤");
  judged("周边地面", Figure(at("周边地面").value, "R"), src.Value(table421, "周边地面"), false, "R≥");
  // Clause 4.2.6: grade 6 of GB/T 7106-2008 at least.
  const std::optional<double> grade = src.Value("", "外窗及敞开式阳台门");
  EXPECT_TRUE(grade.has_value());
  // The row shows the least grade, then the openings it graded ("6（外窗C1,...）").
  const std::string seal = at("外窗气密性\\外窗气密性").value;
  want["外窗气密性\\外窗气密性"] = Verdict(grade && Figure(seal.substr(0, seal.find("（"))) >= *grade);
  want["外窗气密性"] = want["外窗气密性\\外窗气密性"];
  bool windows = true;
  for (const auto& [orient, sector] : orients)
    windows = windows && want[std::string("外窗\\外窗热工性能\\") + orient] == "满足";
  want["外窗"] = Verdict(windows);

  // Clause 4.2.5: each bay window's K against the Table 4.2.1 window row of its bay's ratio band (the
  // ratio its row names) lowered by the clause's share, and its projection against the clause's
  // limit; the bays' opaque top and bottom panels against the external wall's row. The item folds them.
  std::optional<double> share, projection;
  for (const SourceCsvRow& r : src.rows)
    if (r.at("clause") == "4.2.5")
      (r.at("unit") == "%" ? share : projection) = SourceNum(r.at("value"));
  EXPECT_TRUE(share && projection);
  bool bays = true;
  int bayRows = 0;
  const auto endsWith = [](const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
  };
  for (const auto& [title, row] : rows) {
    if (title.rfind("凸窗\\", 0) != 0 || !share || !projection)
      continue;
    if (endsWith(title, "\\传热系数")) {
      const size_t at = row.require.find("开间窗墙比=");
      EXPECT_NE(at, std::string::npos) << row.require;
      if (at == std::string::npos)
        continue;
      const double ratio = SourceNum(Trim(row.require.substr(at + std::string("开间窗墙比=").size(), 4)));
      std::optional<double> band;
      for (const SourceCsvRow& r : src.rows)
        if (r.at("table") == table421 && r.at("element") == "外窗" && BandHolds(r.at("condition"), ratio))
          band = SourceNum(r.at(kSampleStoreys <= 3 ? "value_le3_storeys" : "value_ge4_storeys"));
      EXPECT_TRUE(band.has_value()) << title;
      if (!band)
        continue;
      const double limit = *band * (1.0 - *share / 100.0);
      // The requirement prints the figure compared (0.85 x 1.80 = 1.53), not the window's limit; a row
      // judged in each sub-zone an open zone may be names each sub-zone's (checked by the caller).
      const size_t le = row.require.find("K≤");
      EXPECT_NE(le, std::string::npos) << row.require;
      if (le != std::string::npos && row.require.find("气候子区未定") == std::string::npos) {
        EXPECT_NEAR(SourceNum(row.require.substr(le + std::string("K≤").size(), row.require.find(' ', le) - le - 4)), limit, 1e-9)
            << row.require;
      }
      want[title] = Verdict(Figure(row.value, "K") <= limit + 1e-9);
    } else if (endsWith(title, "\\凸出长度")) {
      want[title] = Verdict(SourceNum(row.value.substr(0, row.value.find("mm"))) <= *projection + 1e-9);
    } else if (title == "凸窗\\顶板" || title == "凸窗\\底板") {
      const std::optional<double> wall = src.Value(table421, "外墙");
      EXPECT_TRUE(wall.has_value());
      if (wall)
        want[title] = Verdict(Figure(row.value, row.value.find("K=") == std::string::npos ? "" : "K") <= *wall + 1e-9);
    } else {
      continue;
    }
    ++bayRows;
    bays = bays && want[title] == "满足";
  }
  EXPECT_GE(bayRows, 4) << "the sample's bay window and its panels are judged";
  want["凸窗"] = Verdict(bays);
  return want;
}

// The parts the sample does not have (no skylight, basement, unheated space or balcony door): "无".
// The requirement no check item can judge (Table 4.2.2-1's partitions between heated rooms whose
// design temperatures differ by more than 5 K): its row names it, says why and reads "未知结论".
const char* const kNamedUnjudged = "供暖设计温度温差大于5K的隔墙、楼板";

// Every row concludes but the one that names a requirement no check item can judge, which says why;
// a failure stands over it, else the whole is undetermined.
void ExpectOnlyTheNamedRowUndetermined(const std::map<std::string, SCheckRow>& rows, const std::string& overall,
                                       bool failed) {
  ASSERT_TRUE(rows.count(kNamedUnjudged));
  for (const auto& [title, row] : rows) {
    if (title != kNamedUnjudged) {
      EXPECT_NE(row.result, "未知结论") << title << " | " << row.value << " | " << row.require;
      continue;
    }
    EXPECT_EQ(row.result, "未知结论");
    EXPECT_NE(row.require.find("不作判定"), std::string::npos) << row.require;
  }
  EXPECT_EQ(overall, failed ? "不满足" : "未知结论");
}

const char* const kAbsent[] = {"屋面天窗面积比",       "屋面天窗",
                               "地下室外墙",           "非供暖地下室顶板",
                               "分隔供暖与非供暖空间的楼板", "分隔供暖与非供暖空间的隔墙",
                               "分隔供暖与非供暖空间的户门", "阳台门下部门芯板"};

} // namespace

// The check rows: the zone from the city's degree days, every row with a sourced limit concluding
// what the figures and the source say, with the limit in its requirement; the parts the building
// lacks read "无"; the overall conclusion folds them.
TEST(ResidentialSampleVerdicts, check_rows_conclude_what_the_sources_say_for_their_figures) {
  const SVerdictRun& run = RunVerdictSample();
  ASSERT_EQ(run.status, 0) << run.out;
  std::string overall;
  const auto rows = CheckRows(run.out, overall);
  ASSERT_FALSE(rows.empty()) << run.out;
  const SSourceLimits src = ReadSourceLimits();
  ASSERT_EQ(src.zone, 22) << "北京 is in 2B";
  const SCheckRow& zone = rows.at("气候子区");
  EXPECT_NE(zone.value.find("采暖度日数HDD18=" + FormatFixed(src.hdd, 0)), std::string::npos) << zone.value;
  EXPECT_NE(zone.value.find("空调度日数CDD26=" + FormatFixed(src.cdd, 0)), std::string::npos) << zone.value;
  EXPECT_NE(zone.value.find("地上层数=" + std::to_string(kSampleStoreys)), std::string::npos) << zone.value;
  EXPECT_NE(zone.value.find("气候子区名称=" + src.zoneName), std::string::npos) << zone.value;

  const auto want = ExpectedVerdicts(rows, src);
  // The shape coefficient fails at 0.70 against 0.57 (<= 3 storeys, cold zone).
  EXPECT_EQ(rows.at("体形系数").value, "0.70");
  EXPECT_EQ(want.at("体形系数"), "不满足");
  // The sample's bay window stands 600 mm out of its west wall and fails clause 4.2.5 (400 mm), and
  // so does its K (2.70 against 0.85 x 1.80); its open balcony is no enclosed one: "无".
  const std::string bay = "凸窗\\第1层 第3个房间 TC1(西向)\\";
  ASSERT_TRUE(rows.count(bay + "凸出长度")) << run.out;
  EXPECT_EQ(rows.at(bay + "凸出长度").value, "600mm");
  EXPECT_EQ(want.at(bay + "凸出长度"), "不满足");
  EXPECT_EQ(want.at(bay + "传热系数"), "不满足");
  EXPECT_EQ(want.at("凸窗"), "不满足");
  ASSERT_TRUE(rows.count("封闭阳台")) << run.out;
  EXPECT_EQ(rows.at("封闭阳台").value, "无");
  EXPECT_EQ(rows.at("封闭阳台").result, "无");
  bool failed = false;
  for (const auto& [title, verdict] : want) {
    ASSERT_TRUE(rows.count(title)) << title;
    EXPECT_EQ(rows.at(title).result, verdict) << title << " | " << rows.at(title).value << " | " << rows.at(title).require;
    failed = failed || verdict == "不满足";
  }
  for (const char* title : kAbsent) {
    ASSERT_TRUE(rows.count(title)) << title;
    EXPECT_EQ(rows.at(title).value, "无") << title;
    EXPECT_EQ(rows.at(title).result, "无") << title;
  }
  ExpectOnlyTheNamedRowUndetermined(rows, overall, failed);
}

// The report's conclusion table and the review form carry the verdicts of the check rows: an item
// that concludes reads the same in both, one the building lacks concludes nothing there (the form
// writes its row's word), and the form's overall row is the check's overall conclusion.
TEST(ResidentialSampleVerdicts, report_and_review_form_carry_the_same_verdicts) {
  const SVerdictRun& run = RunVerdictSample();
  ASSERT_EQ(run.status, 0) << run.out;
  std::string overall;
  const auto rows = CheckRows(run.out, overall);
  const auto want = ExpectedVerdicts(rows, ReadSourceLimits());
  const std::string report = run.dir->File("建筑节能计算报告.docx");
  // The standard's review form (its "[报审表]" section names it under 建筑节能审查表).
  const std::string form = run.dir->File("严寒和寒冷区居建2018审查表.docx");
  ASSERT_TRUE(fs::exists(report)) << run.out;
  ASSERT_TRUE(fs::exists(form)) << run.out;
  VESK_NEED_SOFFICE("libreoffice-writer-nogui");

  // The report's last table: "序号 | 检查项 | 结论 | 可否性能权衡", one item a row, then the overall.
  TempFolder conv;
  const std::vector<std::string> lines = OfficeText(report, conv);
  size_t table = lines.size();
  for (size_t i = 0; i + 3 < lines.size(); ++i)
    if (Trim(lines[i]) == "序号" && Trim(lines[i + 1]) == "检查项" && Trim(lines[i + 2]) == "结论")
      table = i;
  ASSERT_LT(table, lines.size()) << Join(lines, "\n");
  std::map<std::string, std::string> reported;
  for (size_t i = table + 4; i + 2 < lines.size(); ++i) {
    int number = 0;
    if (ParseInt(Trim(lines[i]), number) && number > 0) {
      reported[Trim(lines[i + 1])] = Trim(lines[i + 2]);
      i += 2;
    } else if (Trim(lines[i]) == "结论") {
      reported["结论"] = Trim(lines[i + 1]);
      break;
    }
  }
  for (const char* title : {"体形系数", "窗墙面积比", "屋顶", "外墙", "架空或外挑楼板", "周边地面", "外窗", "外窗气密性", "凸窗"}) {
    ASSERT_TRUE(reported.count(title)) << title << "\n" << Join(lines, "\n");
    EXPECT_EQ(reported.at(title), want.at(title)) << title;
  }
  // No enclosed balcony: the conclusion table says so as the check row does.
  ASSERT_TRUE(reported.count("封闭阳台")) << Join(lines, "\n");
  EXPECT_EQ(reported.at("封闭阳台"), "无");
  // The bay-window section lists the check rows with their verdicts: each bay row's label (below the
  // item's title), its value, requirement and conclusion in turn.
  for (const auto& [title, verdict] : want) {
    if (title.rfind("凸窗\\", 0) != 0)
      continue;
    const std::string label = title.substr(std::string("凸窗\\").size());
    bool listed = false;
    for (size_t i = 0; i + 4 < lines.size() && !listed; ++i)
      listed = Trim(lines[i]) == label && Trim(lines[i + 1]) == rows.at(title).value &&
               Trim(lines[i + 2]) == rows.at(title).require && Trim(lines[i + 3]) == verdict;
    EXPECT_TRUE(listed) << title << "\n" << Join(lines, "\n");
  }
  for (const char* title : kAbsent)
    if (reported.count(title)) {
      EXPECT_TRUE(reported.at(title) == "无" || reported.at(title) == "不需要") << title << ": " << reported.at(title);
    }
  EXPECT_EQ(reported["结论"], overall);

  // The review form: each check's label, then its conclusion.
  TempFolder formConv;
  const std::vector<std::string> formLines = OfficeText(form, formConv);
  const auto cellAfter = [&](const std::string& label) -> std::optional<std::string> {
    for (size_t i = 0; i + 1 < formLines.size(); ++i)
      if (Trim(formLines[i]) == label)
        return Trim(formLines[i + 1]);
    return std::nullopt;
  };
  const std::pair<const char*, const char*> formRows[] = {
      {"体形系数", "体形系数"}, {"窗墙面积比", "窗墙面积比"},          {"屋顶", "屋顶"},
      {"外墙", "外墙"},         {"架空或外挑楼板", "架空或外挑楼板"}, {"周边地面", "周边地面"},
      {"外窗", "外窗"},         {"外窗气密性", "外窗气密性"}};
  for (const auto& [label, title] : formRows) {
    const std::optional<std::string> cell = cellAfter(label);
    ASSERT_TRUE(cell.has_value()) << label << "\n" << Join(formLines, "\n");
    EXPECT_EQ(*cell, want.at(title)) << label;
  }
  // The climate zone: the form's cell says what the report says (北京: 寒冷B区), never empty.
  {
    const std::optional<std::string> cell = cellAfter("气候分区");
    ASSERT_TRUE(cell.has_value()) << Join(formLines, "\n");
    EXPECT_EQ(*cell, "寒冷B区");
    bool inReport = false;
    for (const std::string& line : lines)
      inReport = inReport || line.find("寒冷B区") != std::string::npos;
    EXPECT_TRUE(inReport) << Join(lines, "\n");
  }
  // A part the building lacks reads as its check row does (never empty, never a verdict), and the
  // overall row as the check's "结论：".
  for (const char* label : {"地下室外墙", "阳台门下部门芯板", "屋面天窗"}) {
    const std::optional<std::string> cell = cellAfter(label);
    ASSERT_TRUE(cell.has_value()) << label;
    ASSERT_TRUE(rows.count(label)) << label;
    EXPECT_EQ(*cell, rows.at(label).result) << label;
    EXPECT_TRUE(*cell == "无" || *cell == "不需要") << label << ": " << *cell;
  }
  const std::optional<std::string> whole = cellAfter("总体结论");
  ASSERT_TRUE(whole.has_value()) << Join(formLines, "\n");
  EXPECT_EQ(*whole, overall);
}

// The sample moved to 拉萨 (CDD26 0: 2A by GB 50176-2016 Table 4.1.2, which has no lower CDD26 bound)
// and to 郑州 (2B: JGJ 26-2018 Appendix A names it; its Table A.0.1 line's degree days agree): the
// zone row names the sub-zone and every row concludes what the sources say for its figures.
TEST(ResidentialSampleVerdicts, sample_concludes_in_lhasa_and_zhengzhou) {
  std::map<std::string, std::string> appendixA;
  for (const SourceCsvRow& r : ReadSourceRows("JGJ26-2018-AppendixA.csv"))
    appendixA[r.at("province") + "-" + r.at("city")] = r.at("zone");
  const struct {
    const char* province;
    const char* city;
    int zone;
  } cases[] = {{"西藏", "拉萨", 21}, {"河南", "郑州", 22}};
  for (const auto& c : cases) {
    const std::string full = std::string(c.province) + "-" + c.city;
    SCOPED_TRACE(full);
    const SVerdictRun& run = RunVerdictSample(full);
    ASSERT_EQ(run.status, 0) << run.out;
    std::string overall;
    const auto rows = CheckRows(run.out, overall);
    ASSERT_FALSE(rows.empty()) << run.out;
    const SSourceLimits src = ReadSourceLimits(c.province, c.city);
    EXPECT_EQ(src.zone, c.zone) << "by the zoning rows";
    // The standard's own list of towns names the same sub-zone.
    ASSERT_TRUE(appendixA.count(full));
    const std::string& named = appendixA.at(full);
    EXPECT_EQ((named[0] - '0') * 10 + (named[1] - 'A' + 1), c.zone);
    const SCheckRow& zone = rows.at("气候子区");
    EXPECT_NE(zone.value.find("气候子区名称=" + src.zoneName), std::string::npos) << zone.value;
    EXPECT_NE(zone.value.find("空调度日数CDD26=" + FormatFixed(src.cdd, 0)), std::string::npos) << zone.value;
    const auto want = ExpectedVerdicts(rows, src);
    bool failed = false;
    for (const auto& [title, verdict] : want) {
      ASSERT_TRUE(rows.count(title)) << title;
      EXPECT_EQ(rows.at(title).result, verdict) << title << " | " << rows.at(title).value << " | " << rows.at(title).require;
      failed = failed || verdict == "不满足";
    }
    ExpectOnlyTheNamedRowUndetermined(rows, overall, failed);
  }
}

// The sample under GB 55015-2021 (居住建筑2021) moved to 深圳 and 广州, both 4B by their GB 50176-2016
// Table A.0.1 lines (read here from the weather table's source): the zone row names 42, and the roof
// and wall rows conclude against the 夏热冬暖B区 rows of Table 3.1.8-9.
TEST(ResidentialSampleVerdicts, gb55015_concludes_in_shenzhen_and_guangzhou) {
  std::map<std::string, std::set<std::string>> limits; // element -> the 4B cells
  for (const SourceCsvRow& r : ReadSourceRows("GB55015-2021-ResidentialLimits.csv"))
    if (r.at("zone") == "夏热冬暖B区" && r.at("table") == "3.1.8-9")
      limits[r.at("element")].insert(r.at("value"));
  ASSERT_EQ(limits["屋面"].size(), 1u);
  ASSERT_FALSE(limits["外墙"].empty());
  for (const char* city : {"深圳", "广州"}) {
    SCOPED_TRACE(city);
    std::string zone;
    for (const SourceCsvRow& r : ReadSourceRows("GB50176-2016-StationZones.csv"))
      if (r.at("province") == "广东" && r.at("station") == city)
        zone = r.at("zone");
    ASSERT_EQ(zone, "4B");
    const SVerdictRun& run = RunVerdictSample(std::string("广东-") + city, "居住建筑2021.std");
    ASSERT_EQ(run.status, 0) << run.out;
    std::string overall;
    const auto rows = CheckRows(run.out, overall);
    ASSERT_TRUE(rows.count("气候分区")) << run.out;
    EXPECT_NE(rows.at("气候分区").value.find("气候区划代码=42"), std::string::npos) << rows.at("气候分区").value;
    EXPECT_NE(rows.at("气候分区").result, "未知结论");
    for (const auto& [title, element] : {std::pair{"屋顶", "屋面"}, std::pair{"外墙", "外墙"}}) {
      ASSERT_TRUE(rows.count(title)) << title << "\n" << run.out;
      const SCheckRow& row = rows.at(title);
      EXPECT_TRUE(row.result == "满足" || row.result == "不满足") << title << " | " << row.value << " | " << row.require;
      bool named = false;
      for (const std::string& v : limits[element])
        named = named || row.require.find(FormatFixed(SourceNum(v), 2)) != std::string::npos;
      EXPECT_TRUE(named) << title << " | " << row.require;
    }
  }
}

// The sample under GB 55015-2021 (居住建筑2021) moved to 南通, whose record names 夏热冬冷 without its
// sub-zone (zone "3", read here from the weather table's source): its roof, K above the value that
// Tables 3.1.8-6 (3A) and -7 (3B) both give for its D, fails there whichever sub-zone it lies in; its
// wall, whose D band the two tables limit differently, is judged in both and meets both (K 0.48
// against 1.00 and 1.20), its floor over outdoor air (K 5.60) fails both: each row concludes what
// both sub-zones conclude and names both limits; the building concludes "不满足"; the zone row says
// the zone is not split.
TEST(ResidentialSampleVerdicts, gb55015_in_a_zone_named_without_its_sub_zone_concludes_what_both_sub_zones_conclude) {
  std::string zone;
  for (const SourceCsvRow& c : ReadSourceRows("WeaData.csv"))
    if (c.at("v1") == "江苏" && c.at("v2") == "南通")
      zone = c.at("zone");
  ASSERT_EQ(zone, "3") << "the record names the first level only";
  const SVerdictRun& run = RunVerdictSample("江苏-南通", "居住建筑2021.std");
  ASSERT_EQ(run.status, 0) << run.out;
  std::string overall;
  const auto rows = CheckRows(run.out, overall);
  ASSERT_TRUE(rows.count("气候分区")) << run.out;
  EXPECT_NE(rows.at("气候分区").value.find("气候区划代码=30"), std::string::npos) << rows.at("气候分区").value;
  EXPECT_NE(rows.at("气候分区").value.find("未分A、B区"), std::string::npos) << rows.at("气候分区").value;
  // The cells of 夏热冬冷A区 and B区 for an element and the part's D ("热惰性指标D≤2.5" / "D>2.5" or both).
  const auto cells = [&](const std::string& element, double d) {
    std::map<std::string, double> out;
    for (const SourceCsvRow& r : ReadSourceRows("GB55015-2021-ResidentialLimits.csv")) {
      if (r.at("table").rfind("3.1.8-", 0) != 0 || r.at("element") != element || r.at("value").empty() ||
          (r.at("zone") != "夏热冬冷A区" && r.at("zone") != "夏热冬冷B区"))
        continue;
      const std::string& c = r.at("column_condition");
      const bool holds = c.find("D≤2.5") != std::string::npos ? d <= 2.5 : c.find("D>2.5") != std::string::npos ? d > 2.5 : true;
      if (holds)
        out[r.at("zone")] = SourceNum(r.at("value"));
    }
    return out;
  };
  const auto figure = [](const std::string& value, const std::string& label) {
    const size_t at = value.find(label + "=");
    EXPECT_NE(at, std::string::npos) << value;
    return at == std::string::npos ? 0.0 : SourceNum(value.substr(at + label.size() + 1, value.find(';', at) - at - label.size() - 1));
  };
  // The roof: both sub-zones give one value; the row judges against it.
  ASSERT_TRUE(rows.count("屋顶")) << run.out;
  const SCheckRow& roof = rows.at("屋顶");
  const auto roofCells = cells("屋面", figure(roof.value, "D"));
  ASSERT_EQ(roofCells.size(), 2u);
  ASSERT_DOUBLE_EQ(roofCells.at("夏热冬冷A区"), roofCells.at("夏热冬冷B区"));
  const double roofLimit = roofCells.begin()->second;
  EXPECT_NE(roof.require.find("K≤" + FormatFixed(roofLimit, 2)), std::string::npos) << roof.require;
  EXPECT_EQ(roof.result, figure(roof.value, "K") <= roofLimit + 1e-9 ? "满足" : "不满足") << roof.value;
  EXPECT_EQ(roof.result, "不满足") << "the sample's roof (K 0.45) is above both sub-zones' limit";
  // The wall and the floor over outdoor air: the sub-zones' cells differ; the row concludes what
  // both conclude and names each sub-zone's limit and verdict.
  const struct {
    const char* title;
    const char* element;
    const char* verdict; // what the sample's figure gives
  } parts[] = {{"外墙", "外墙", "满足"}, {"挑空楼板", "底面接触室外空气的架空或外挑楼板", "不满足"}};
  for (const auto& p : parts) {
    SCOPED_TRACE(p.title);
    ASSERT_TRUE(rows.count(p.title)) << run.out;
    const SCheckRow& row = rows.at(p.title);
    const double k = figure(row.value, "K");
    const auto partCells = cells(p.element, row.value.find("D=") != std::string::npos ? figure(row.value, "D") : 0.0);
    ASSERT_EQ(partCells.size(), 2u);
    ASSERT_NE(partCells.at("夏热冬冷A区"), partCells.at("夏热冬冷B区"));
    bool all = true, none = true;
    for (const auto& [name, sub] : {std::pair{"夏热冬冷A区(3A)", "夏热冬冷A区"}, std::pair{"夏热冬冷B区(3B)", "夏热冬冷B区"}}) {
      const bool ok = k <= partCells.at(sub) + 1e-9;
      all = all && ok;
      none = none && !ok;
      EXPECT_NE(row.require.find(std::string(name) + " K≤" + FormatFixed(partCells.at(sub), 2) + " " + Verdict(ok)),
                std::string::npos)
          << row.require;
    }
    EXPECT_EQ(row.result, all ? "满足" : none ? "不满足" : "未知结论") << row.require;
    EXPECT_EQ(row.result, p.verdict) << "the sample's figure " << k;
  }
  EXPECT_EQ(overall, "不满足");
}

// The sample under JGJ 26-2018 moved to 塘沽, whose record names no zone and no degree days (read here
// from the weather table's source): every check whose limit depends on the sub-zone is judged in each
// of the five the standard covers (Tables 4.1.3 to 4.2.2, read here from JGJ26-2018-Limits.csv for
// each sub-zone of JGJ26-2018-ClimateSubzones.csv). A row that fails in every sub-zone reads
// "不满足", one that meets every one "满足", one that meets some and fails others (the perimeter
// ground, R 1.78 against 2.00 in 1A and 1.50 in 2B) "未知结论"; each names every sub-zone's limit;
// the building concludes "不满足".
TEST(ResidentialSampleVerdicts, jgj26_in_a_city_without_a_zone_concludes_what_every_sub_zone_concludes) {
  for (const SourceCsvRow& c : ReadSourceRows("WeaData.csv"))
    if (c.at("v1") == "天津" && c.at("v2") == "塘沽") {
      EXPECT_EQ(c.at("zone"), "");
      EXPECT_EQ(c.at("HDD18"), "");
      EXPECT_EQ(c.at("CDD26"), "");
    }
  const SVerdictRun& run = RunVerdictSample("天津-塘沽");
  ASSERT_EQ(run.status, 0) << run.out;
  std::string overall;
  auto rows = CheckRows(run.out, overall);
  ASSERT_TRUE(rows.count("气候子区")) << run.out;
  EXPECT_EQ(rows.at("气候子区").result, "未知结论") << "no sub-zone is told";
  // The wall's mean K depends on the sub-zone (φ at the sub-zone's limit, Appendix B); every φ is at
  // least 1, so the wall fails wherever its layers' K (the figure φ multiplies) already fails: the
  // oracle judges that K, which each sub-zone's text names after "×".
  ASSERT_TRUE(rows.count("外墙")) << run.out;
  const std::string& wallText = rows.at("外墙").require;
  const size_t times = wallText.find("×");
  ASSERT_NE(times, std::string::npos) << wallText;
  rows["外墙"].value = "K=" + FormatFixed(SourceNum(wallText.substr(times + std::string("×").size(), 4)), 2);
  // Every sub-zone's verdicts by the source, then what they share.
  std::map<std::string, std::vector<std::string>> verdicts;
  std::vector<std::string> names;
  SSourceLimits src = ReadSourceLimits();
  for (const SourceCsvRow& z : ReadSourceRows("JGJ26-2018-ClimateSubzones.csv")) {
    src.zone = static_cast<int>(SourceNum(z.at("zone_code")));
    const std::string& sub = z.at("subzone");
    const size_t open = sub.find('(');
    names.push_back(sub.substr(open + 1, sub.size() - open - 2) + " " + sub.substr(0, open));
    SCOPED_TRACE(names.back());
    for (const auto& [title, verdict] : ExpectedVerdicts(rows, src))
      verdicts[title].push_back(verdict);
  }
  ASSERT_EQ(names.size(), 5u);
  bool failed = false, mixed = false;
  for (const auto& [title, each] : verdicts) {
    SCOPED_TRACE(title);
    ASSERT_EQ(each.size(), names.size());
    const bool all = std::all_of(each.begin(), each.end(), [](const std::string& v) { return v == "满足"; });
    const bool none = std::all_of(each.begin(), each.end(), [](const std::string& v) { return v == "不满足"; });
    const SCheckRow& row = rows.at(title);
    EXPECT_EQ(row.result, all ? "满足" : none ? "不满足" : "未知结论") << row.require;
    failed = failed || none;
    mixed = mixed || (!all && !none);
    // A row judged by the sub-zones' limits names each sub-zone.
    if (row.require.find("气候子区未定") != std::string::npos) {
      for (const std::string& name : names)
        EXPECT_NE(row.require.find(name), std::string::npos) << row.require;
    }
  }
  EXPECT_TRUE(failed) << "the sample fails rows in every sub-zone";
  EXPECT_TRUE(mixed) << "and meets some rows in some sub-zones only";
  EXPECT_EQ(rows.at("周边地面").result, "未知结论") << rows.at("周边地面").require;
  EXPECT_EQ(overall, "不满足");
}

// The Shenzhen book's visible transmittance: its limit is not sourced, so the check concludes
// nothing, and neither does any facade's row (no facade reads "不需要" with a figure and no limit).
TEST(ResidentialSampleVerdicts, shenzhen_visible_transmittance_rows_without_a_limit_conclude_nothing) {
  // The check rows only: the script's review form is not the Shenzhen book's.
  const SVerdictRun& run = RunVerdictSample("北京-北京", "深圳居建2005.std");
  std::string overall;
  const auto rows = CheckRows(run.out, overall);
  ASSERT_TRUE(rows.count("可见光透射比")) << run.out;
  EXPECT_EQ(rows.at("可见光透射比").result, "未知结论");
  int facades = 0;
  for (const auto& [title, row] : rows)
    if (title.rfind("可见光透射比\\", 0) == 0) {
      ++facades;
      EXPECT_EQ(row.result, row.value == "无" ? "无" : "未知结论") << title << " | " << row.value << " | " << row.require;
    }
  EXPECT_EQ(facades, 4);
}

// Clause 3.1.14 under GB 55015-2021 (居住建筑2021), the sample's rooms judged by the shares their
// rows show against the test's own reading of the source rows (GB55015-2021-ResidentialLimits.csv)
// for the zone the weather table's source gives the city. The sample's rooms of 17.28 m² have a
// window of 1.5 × 1.26 m (their window-to-floor ratio 0.109): in 重庆 (3B) as shipped (windows of no
// opening type open 0.3) they open 1.89 × 0.3 / 17.28 = 3.3 % of their floor and fail, and so does
// the building; with window types opening 0.6583 (7.2 %) the clause is met. In 深圳 (4B) window types
// opening 0.7314 open 8 % of the floor, below its share, yet 73 % of the windows: met by the window
// share. The report's conclusion table carries the check's verdict of the item.
TEST(ResidentialSampleVerdicts, gb55015_ventilation_openings_room_by_room) {
  const auto zoneOf = [](const char* province, const char* city) {
    for (const SourceCsvRow& c : ReadSourceRows("WeaData.csv"))
      if (c.at("v1") == province && c.at("v2") == city)
        return c.at("zone");
    return std::string();
  };
  // The source's shares for the zone: of the floor, of the window area (fractions).
  const auto shares = [](const std::string& zone) {
    const std::string name = zone[0] == '3' ? "夏热冬冷、温和A区" : zone == "4B" ? "夏热冬暖、温和B区" : "";
    EXPECT_FALSE(name.empty()) << zone;
    std::optional<double> floor, window;
    for (const SourceCsvRow& r : ReadSourceRows("GB55015-2021-ResidentialLimits.csv")) {
      if (r.at("clause") != "3.1.14" || r.at("zone") != name || r.at("confidence") != "medium")
        continue;
      (r.at("row_condition").rfind("占外窗面积", 0) == 0 ? window : floor) = SourceNum(r.at("value")) / 100.0;
    }
    EXPECT_TRUE(floor.has_value()) << zone;
    return std::pair{floor, window};
  };
  const struct {
    const char* province;
    const char* city;
    const char* zone;
    double share; // the window types' openable share; 0: as shipped
    const char* verdict;
  } cases[] = {{"重庆", "重庆", "3B", 0.0, "不满足"}, {"重庆", "重庆", "3B", 0.6583, "满足"}, {"广东", "深圳", "4B", 0.7314, "满足"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.city << ", share " << c.share);
    ASSERT_EQ(zoneOf(c.province, c.city), c.zone);
    const auto [floor, window] = shares(c.zone);
    const SVerdictRun& run = RunVerdictSample(std::string(c.province) + "-" + c.city, "居住建筑2021.std", c.share);
    ASSERT_EQ(run.status, 0) << run.out;
    std::string overall;
    const auto rows = CheckRows(run.out, overall);
    ASSERT_TRUE(rows.count("通风开口面积")) << run.out;
    int rooms = 0, byWindow = 0;
    bool failed = false;
    for (const auto& [title, row] : rows) {
      if (title.rfind("通风开口面积\\", 0) != 0)
        continue;
      ++rooms;
      const double og = Figure(row.value, "og");
      const std::optional<double> ow =
          row.value.find("ow=") == std::string::npos ? std::nullopt : std::optional<double>(Figure(row.value, "ow"));
      const bool ok = (floor && og >= *floor - 1e-9) || (window && ow && *ow >= *window - 1e-9);
      EXPECT_EQ(row.result, Verdict(ok)) << title << " | " << row.value;
      failed = failed || !ok;
      byWindow += ok && floor && og < *floor;
    }
    EXPECT_GT(rooms, 0) << run.out;
    EXPECT_EQ(byWindow > 0, std::string(c.zone) == "4B") << "a room below the floor share met by its window share";
    EXPECT_EQ(rows.at("通风开口面积").result, Verdict(!failed)) << rows.at("通风开口面积").require;
    EXPECT_EQ(rows.at("通风开口面积").result, c.verdict);
    if (failed) {
      EXPECT_EQ(overall, "不满足");
    }
    // The report's conclusion table.
    const std::string report = run.dir->File("建筑节能计算报告.docx");
    ASSERT_TRUE(fs::exists(report)) << run.out;
    if (!officeoracle::HaveSoffice()) {
      EXPECT_FALSE(officeoracle::SofficeRequired()) << "soffice is not installed but VESK_REQUIRE_OFFICE=1";
      continue;
    }
    TempFolder conv;
    const std::vector<std::string> lines = OfficeText(report, conv);
    bool reported = false, section = false;
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
      // The section's room table, headed by the clause's two shares.
      section = section || Trim(lines[i]) == "通风开口面积/房间面积";
      if (Trim(lines[i]) == "通风开口面积" && (Trim(lines[i + 1]) == "满足" || Trim(lines[i + 1]) == "不满足")) {
        reported = true;
        EXPECT_EQ(Trim(lines[i + 1]), rows.at("通风开口面积").result);
      }
    }
    EXPECT_TRUE(section) << Join(lines, "\n");
    EXPECT_TRUE(reported) << Join(lines, "\n");
  }
}
