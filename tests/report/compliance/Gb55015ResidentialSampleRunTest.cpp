// Gb55015ResidentialSampleRunTest.cpp - the residential sample under GB 55015-2021 in 北京, run
// through cadhost as a user would (the building data stored with "SJTQ", then the check rows of
// "TestRep"): every row whose quantity a table of the standard limits for the sample's zone and
// storeys concludes what the test's own reading of the source rows says for the figure the row
// shows, the limit in its requirement; clause 3.1.16 concludes on the windows' q1 and q2.
//
// The oracle: the city's climate zone from the weather table's source (data/sys/src/WeaData.csv),
// every limit from the standard's rows (data/sys/src/GB55015-2021-ResidentialLimits.csv, the copy
// of the project's data-source rows), each read here on its own; the rule file is only run.
#include "core/SourceCsvTestUtil.h"
#include "platform/office/OfficeTestSupport.h"
#include "report/writer/WriterTestSupport.h"

#include "settings/COpeningType.h"
#include "settings/TWorkSet.h"

#include "support/ScopedGlobals.h"

#include "base/FileIO.h"
#include "base/NumberText.h"
#include "base/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using writertest::TempFolder;

namespace gb55015run {

const char* const kDrawing = "residential-2storey.dwx";
// The sample's storeys above ground: the builder draws two (samples/buildings/SampleBuildings.cpp).
constexpr int kSampleStoreys = 2;

constexpr const char* kScript = R"(SJTQ
press 1089
OK
TestRep
)";

struct SRun {
  std::unique_ptr<TempFolder> dir;
  std::string out;
  int status = -1;
  std::vector<std::string> windowTypes; // the labels of the working set's window types
  double q1 = 0, q2 = 0;                // their greatest permeabilities
};

// The sample copied, its working set switched to GB 55015-2021 for residential buildings, then run.
const SRun& RunSample() {
  static SRun run;
  if (run.dir)
    return run;
  run.dir = std::make_unique<TempFolder>();
  fs::copy(std::string(VESK_SOURCE_DIR) + "/samples/residential/", run.dir->Path(), fs::copy_options::recursive);
  {
    ScopedAppRoot root(std::string(VESK_SOURCE_DIR) + "/data");
    TWorkSet ws;
    if (!ws.Open((run.dir->Path() + "/").c_str(), 0))
      return run;
    ws.SetStdName("居住建筑2021.std");
    for (int i = 0; i < ws.m_openingTypes.Length(); ++i) {
      const COpeningType& t = ws.m_openingTypes[i];
      if (!TWorkSet::IsOfSealKind(t.GetGlazType(), 0))
        continue;
      run.windowTypes.push_back(t.GetLabel());
      run.q1 = std::max(run.q1, t.GetFlowPerLen());
      run.q2 = std::max(run.q2, t.GetFlowPerArea());
    }
    if (!ws.Save(0))
      return run;
  }
  const std::string script = run.dir->File("gb55015.scr");
  if (!WriteFileAtomic(script, kScript))
    return run;
  const std::string cmd = "cd '" + run.dir->Path() + "' && " + CADHOST_PATH + " --data '" + VESK_SOURCE_DIR +
                          "/data' --load ClimateTables,EnergyModel,ProjectOptions,ComplianceBook '" +
                          run.dir->File(kDrawing) + "' --script '" + script + "' </dev/null 2>&1";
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
  if (at == std::string::npos)
    return rows;
  const size_t end = out.find("命令: ", at + 1);
  for (const std::string& line : Split(out.substr(at, end == std::string::npos ? std::string::npos : end - at), "\n")) {
    if (line.rfind("结论：", 0) == 0)
      overall = line.substr(std::string("结论：").size());
    const std::vector<std::string> f = Split(line, " | ");
    if (f.size() == 4)
      rows[f[0]] = {f[1], f[2], f[3]};
  }
  return rows;
}


// The sample's zone as the weather table's source gives it for 北京 ("2B"), and the zone names of
// the standard's rows that cover it (the whole zone, the sub-zone, every zone).
std::set<std::string> ZoneNames() {
  std::string code;
  for (const SourceCsvRow& c : ReadSourceRows("WeaData.csv"))
    if (c.at("v1") == "北京" && c.at("v2") == "北京")
      code = c.at("zone");
  EXPECT_EQ(code.size(), 2u) << code;
  if (code.size() != 2)
    return {};
  const std::string zone = code[0] == '1' ? "严寒" : code[0] == '2' ? "寒冷" : "";
  EXPECT_FALSE(zone.empty()) << code;
  return {zone + "地区", zone + code.substr(1) + "区", zone == "寒冷" || zone == "严寒" ? "严寒和寒冷地区" : "", "all"};
}

// The value of the medium row of `table` (a prefix), `element` and `quantity` (a prefix) that holds
// for the zone, the sample's storeys (a column "≤3层"/"＞3层" when the row has one) and `fits` (the
// row's condition); none when no row holds. Two rows that hold must agree.
template <class Fits>
std::optional<double> SourceLimit(const std::vector<SourceCsvRow>& rows, const std::set<std::string>& zones,
                                  const std::string& table, const std::string& element, const std::string& quantity,
                                  Fits fits) {
  std::optional<double> v;
  for (const SourceCsvRow& r : rows) {
    const std::string t = r.at("table").empty() ? r.at("clause") : r.at("table");
    if (t.rfind(table, 0) != 0 || r.at("element") != element || r.at("quantity").rfind(quantity, 0) != 0 ||
        r.at("confidence") != "medium" || !zones.count(r.at("zone")) || !fits(r.at("row_condition")))
      continue;
    const std::string& storeys = r.at("column_condition");
    if (storeys.find("层") != std::string::npos && (storeys.rfind("≤3层", 0) == 0) != (kSampleStoreys <= 3))
      continue;
    const std::optional<double> cell =
        r.at("value").empty() ? std::nullopt : std::optional<double>(SourceNum(r.at("value")));
    if (v && cell) {
      EXPECT_NEAR(*v, *cell, 1e-9) << table << " " << element;
    }
    if (cell)
      v = cell;
  }
  return v;
}
bool Any(const std::string&) { return true; }

// A figure as a row prints it ("0.70", "K=0.45", "R=1.78"), after `label` when given.
double Figure(const std::string& printed, const std::string& label = "") {
  std::string text = printed;
  if (!label.empty()) {
    const size_t at = text.find(label + "=");
    EXPECT_NE(at, std::string::npos) << label << " in " << printed;
    if (at == std::string::npos)
      return std::nan("");
    text = text.substr(at + label.size() + 1);
    text = text.substr(0, text.find(';'));
  }
  return SourceNum(Trim(text));
}

// Whether the window-to-wall ratio band of a row condition ("窗墙面积比≤0.30",
// "0.30＜窗墙面积比≤0.50") holds `ratio`.
bool BandHolds(std::string condition, double ratio) {
  ReplaceAll(condition, "＜", "<");
  const std::string name = "窗墙面积比";
  const size_t at = condition.find(name);
  if (at == std::string::npos)
    return false;
  const std::string low = condition.substr(0, at), high = condition.substr(at + name.size());
  const double lo = low.empty() ? -1.0 : SourceNum(low.substr(0, low.size() - 1));
  const double hi = high.empty() ? 1e9 : SourceNum(high.substr(std::string("≤").size()));
  return ratio > lo + 1e-9 && ratio <= hi + 1e-9;
}

} // namespace gb55015run

// Every row whose quantity the standard's rows limit for 北京 (寒冷B区) and two storeys concludes what
// the figure it shows and the source's limit say, the limit in its requirement where the row prints
// one: Table 3.1.2, 3.1.4 by orientation, Table 3.1.8-5, Table 3.1.9-2 (K by the orientation's ratio
// band; an SHGC cell "—" sets no requirement), clause 3.1.16 on the working set's greatest q1 and q2,
// clause 3.1.17; clause 3.1.18 on the sample's rooms, which carry no type, as the project's default
// room usage; clause 3.1.14, which names no zone of 北京, needs nothing.
// A part the zone's table has no row of needs no verdict. The parts the building lacks read "无".
TEST(Gb55015ResidentialSampleRun, rows_the_tables_hold_conclude_what_the_sources_say) {
  using namespace gb55015run;
  const SRun& run = RunSample();
  ASSERT_EQ(run.status, 0) << run.out;
  std::string overall;
  const auto rows = CheckRows(run.out, overall);
  ASSERT_FALSE(rows.empty()) << run.out;
  const auto at = [&](const std::string& title) -> const SCheckRow& {
    static const SCheckRow kNone;
    const auto it = rows.find(title);
    EXPECT_NE(it, rows.end()) << title;
    return it == rows.end() ? kNone : it->second;
  };
  const std::vector<SourceCsvRow> src = ReadSourceRows("GB55015-2021-ResidentialLimits.csv");
  const std::set<std::string> zones = ZoneNames();
  ASSERT_TRUE(zones.count("寒冷B区")) << "北京 is in 2B";
  EXPECT_EQ(at("气候分区").value, "气候区划代码=22; 气候分区=22");

  int judged = 0;
  // The row of `title` judged against `limit`: at most (K, ratios, q) or at least (R, transmittance).
  const auto judge = [&](const std::string& title, double figure, std::optional<double> limit, bool atMost,
                         const std::string& shown) {
    SCOPED_TRACE(title);
    ASSERT_TRUE(limit.has_value()) << "the source limits it";
    const SCheckRow& row = at(title);
    const bool ok = atMost ? figure <= *limit + 1e-9 : figure >= *limit - 1e-9;
    EXPECT_EQ(row.result, ok ? "满足" : "不满足")
        << row.value << " | " << row.require;
    if (!shown.empty()) {
      EXPECT_NE(row.require.find(shown + FormatFixed(*limit, 2)), std::string::npos) << row.require;
    }
    ++judged;
  };

  // Table 3.1.2 (the row prints no limit of its own).
  judge("体形系数", Figure(at("体形系数").value), SourceLimit(src, zones, "3.1.2", "建筑", "体形系数", Any), true, "");
  // Table 3.1.4 by orientation; Table 3.1.9-2 window K by the orientation's ratio band, SHGC.
  const std::pair<const char*, const char*> orients[] = {{"东向", "东、西"}, {"南向", "南"}, {"西向", "东、西"}, {"北向", "北"}};
  for (const auto& [orient, sector] : orients) {
    const std::string ratioTitle = std::string("窗墙面积比\\") + orient;
    const double ratio = Figure(at(ratioTitle).value);
    const std::string want = std::string("朝向: ") + sector;
    judge(ratioTitle, ratio,
          SourceLimit(src, zones, "3.1.4", "外窗", "窗墙面积比", [&](const std::string& c) { return c == want; }), true,
          "≤");
    const auto band = [&](const std::string& c) { return BandHolds(c, ratio); };
    const std::string kTitle = std::string("外窗\\外窗传热系数\\") + orient;
    judge(kTitle, Figure(at(kTitle).value, "K"), SourceLimit(src, zones, "3.1.9", "外窗", "传热系数", band), true, "K≤");
    // The SHGC cell of the band: "—" (or a cell naming only the east and west windows, for the
    // others) sets no requirement, and the row says so without a verdict of "未知结论".
    std::string cell;
    for (const SourceCsvRow& r : src)
      if (r.at("table") == "3.1.9-2" && zones.count(r.at("zone")) && r.at("element") == "外窗" &&
          r.at("quantity").rfind("太阳得热系数", 0) == 0 && band(r.at("row_condition")))
        cell = r.at("value_as_printed");
    ASSERT_FALSE(cell.empty()) << orient;
    const std::string hTitle = std::string("外窗\\外窗太阳得热系数\\") + orient;
    const bool eastWest = std::string(sector) == "东、西";
    if (cell == "—" || (cell.find("东西向") != std::string::npos && !eastWest)) {
      EXPECT_NE(at(hTitle).require.find("不限制"), std::string::npos) << at(hTitle).require;
      EXPECT_NE(at(hTitle).result, "未知结论");
    } else {
      judge(hTitle, Figure(at(hTitle).value, "SHGC"), SourceNum(cell.substr(cell.find("≤") + std::string("≤").size())),
            true, "SHGC≤");
    }
  }
  // Table 3.1.8-5: roof, walls, the floor over outdoor air (K at most), perimeter ground (R at least).
  judge("屋顶", Figure(at("屋顶").value, "K"), SourceLimit(src, zones, "3.1.8", "屋面", "传热系数", Any), true, "K≤");
  judge("外墙", Figure(at("外墙").value, "K"), SourceLimit(src, zones, "3.1.8", "外墙", "传热系数", Any), true, "K≤");
  judge("挑空楼板", Figure(at("挑空楼板").value, "K"), SourceLimit(src, zones, "3.1.8", "架空或外挑楼板", "传热系数", Any),
        true, "K≤");
  judge("周边地面", Figure(at("周边地面").value, "R"), SourceLimit(src, zones, "3.1.8", "周边地面", "保温材料层热阻", Any),
        false, "R≥");
  // Clause 3.1.16: the greatest q1 and q2 of the working set's window types, each at most its bound.
  {
    const SCheckRow& seal = at("外窗气密性\\外窗气密性");
    ASSERT_FALSE(run.windowTypes.empty());
    // The greatest figures, then the openings judged: the windows (the sample has no door to an
    // open balcony and no curtain wall, which the clause names with them).
    EXPECT_EQ(seal.value.substr(0, seal.value.find("（")), "q1=" + FormatFixed(run.q1, 2) + "; q2=" + FormatFixed(run.q2, 2));
    EXPECT_EQ(seal.value.find("（外窗C1,"), seal.value.find("（")) << seal.value;
    const auto q1 = SourceLimit(src, zones, "3.1.16", "幕墙、外窗及开阳台的门", "空气渗透量 q1", Any);
    const auto q2 = SourceLimit(src, zones, "3.1.16", "幕墙、外窗及开阳台的门", "空气渗透量 q2", Any);
    ASSERT_TRUE(q1 && q2);
    EXPECT_EQ(seal.result, run.q1 <= *q1 + 1e-9 && run.q2 <= *q2 + 1e-9 ? "满足" : "不满足");
    ++judged;
  }
  // Clause 3.1.17: every facade.
  for (const char* orient : {"东向", "南向", "西向", "北向"}) {
    const std::string title = std::string("可见光透射比\\") + orient;
    judge(title, Figure(at(title).value), SourceLimit(src, zones, "3.1.17", "外窗玻璃", "可见光透射比", Any), false, "");
  }
  // Shape, four ratios, four window K, four opaque parts, air permeability, four transmittances.
  EXPECT_GE(judged, 18);
  // Clause 3.1.18: the sample's rooms are named "房间1".. and carry no type: each is taken as the
  // project's default room usage (a residential project's 起居室, a main room), which its row names,
  // and judged against the source's 1/7 by the figure it shows.
  {
    std::string printed;
    for (const SourceCsvRow& r : src)
      if (r.at("clause") == "3.1.18")
        printed = r.at("value_as_printed");
    ASSERT_EQ(printed, "≥1/7");
    const double limit = 1.0 / 7.0;
    int rooms = 0;
    bool failed = false;
    for (const auto& [title, row] : rows) {
      if (title.rfind("窗地面积比\\", 0) != 0)
        continue;
      ++rooms;
      EXPECT_EQ(row.require, "按工程默认房间功能起居室") << title;
      const bool ok = Figure(row.value, "wg") >= limit;
      EXPECT_EQ(row.result, ok ? "满足" : "不满足") << title << " | " << row.value;
      failed = failed || !ok;
    }
    EXPECT_GT(rooms, 0);
    EXPECT_EQ(rows.count("窗地面积比\\无房间类型"), 0u);
    EXPECT_EQ(at("窗地面积比").result, failed ? "不满足" : "满足");
  }
  // Clause 3.1.14 names no zone of 严寒 or 寒冷: the ventilation openings need no verdict here.
  {
    bool named = false;
    for (const SourceCsvRow& r : src)
      named = named || (r.at("clause") == "3.1.14" && zones.count(r.at("zone")));
    ASSERT_FALSE(named);
    EXPECT_EQ(at("通风开口面积").result, "不需要") << at("通风开口面积").require;
  }
  // A part the zone's table (Table 3.1.8-5) has no row of sets no requirement: the floors between
  // the sample's storeys (楼板, K 3.00) need no verdict.
  {
    std::set<std::string> listed;
    for (const SourceCsvRow& r : src)
      if (r.at("table").rfind("3.1.8-", 0) == 0 && zones.count(r.at("zone")))
        listed.insert(r.at("element"));
    ASSERT_FALSE(listed.empty());
    ASSERT_FALSE(listed.count("楼板")) << "the zone's table limits the floors";
    EXPECT_NE(at("楼板").value, "无");
    EXPECT_EQ(at("楼板").result, "不需要") << at("楼板").value << " | " << at("楼板").require;
  }
  // The parts the sample does not have.
  for (const char* title : {"地下室外墙", "非供暖地下室顶板", "分隔供暖与非供暖空间的楼板", "分隔供暖与非供暖空间的隔墙",
                            "分隔供暖与非供暖空间的户门", "阳台门下部芯板", "屋面天窗", "屋面天窗热工性能"}) {
    EXPECT_EQ(at(title).value, "无") << title;
    EXPECT_EQ(at(title).result, "无") << title;
  }
  // A building that fails a judged row is not "满足".
  EXPECT_NE(overall, "满足");
}
