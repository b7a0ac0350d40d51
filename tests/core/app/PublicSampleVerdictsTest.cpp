// PublicSampleVerdictsTest.cpp - "TestRep" on the public sample judges with the shipped limits. Under
// its own standard, GB 55015-2021 for 乙类公共建筑, in its own city (北京, whose weather record names
// its GB 50176-2016 zone), every row concludes what the source rows of data/sys/src say for the
// figures the row shows; under GB 50189-2005 (a project of its own made from the sample) in a listed
// city of the cold zone (北京) and of the hot-summer, cold-winter zone (上海), the shape-coefficient
// and external-wall rows conclude what that standard's published limits say. The building figures the
// model measures are stored in the project as the building-data step stores them. The expected
// conclusions are worked out here from the source files and the rows' own figures, so they follow
// the figures when the model's measurement changes.
#include "core/SourceCsvTestUtil.h"
#include "core/app/AppTestUtil.h"
#include "host/cases/HostProcess.h"

#include "model/ModelSetupSettings.h"
#include "model/SEBuilding.h"
#include "library/TMatStruct.h"
#include "library/TStructLib.h"
#include "settings/CWinStructTrans.h"
#include "settings/TWorkSet.h"
#include "support/DataRoot.h"

#include "base/FileIO.h"
#include "base/StrFormat.h"

#include <cstdlib>
#include "cad/AcApDocManager.h"
#include "cad/AcApDocument.h"
#include "draftkernel/ArchEntities.h"
#include "support/ScopedGlobals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
const std::string kSampleFolder = std::string(VESK_SOURCE_DIR) + "/samples/public/";
const char* const kPublicSampleVerdictsSample = "public-small.dwx";

// The figures of the sample's model that the project settings store.
struct SFigures {
  double area = 0, volume = 0, surface = 0, shape = 0;
};

SFigures MeasureSample() {
  SFigures f;
  RegisterArchEntities();
  AcApDocument* previous = acDocManager->curDocument();
  std::string error;
  AcApDocument* doc = acDocManager->openDocument(kSampleFolder + kPublicSampleVerdictsSample, error);
  EXPECT_NE(doc, nullptr) << error;
  if (!doc)
    return f;
  acDocManager->setCurDocument(doc);
  {
    ScopedValue<double> lowStorey(g_dLowStoreyMaxH); // the conversion to metres scales it
    SEBuilding building;
    if (building.SetupModel(1, false)) {
      building.UnitConvert(0.001); // mm to m
      f = {building.CalBuildingArea(), building.CalVolume(), building.CalExtSurfArea().value(), building.CalShapeCoef().value()};
    } else {
      ADD_FAILURE() << "no model of the public sample";
    }
  }
  acDocManager->closeDocument(doc);
  if (previous)
    acDocManager->setCurDocument(previous);
  return f;
}

// One "TestRep" row: item | design value | requirement | conclusion.
struct SRow {
  std::string value, require, result;
};

std::map<std::string, SRow> TestRepRows(const std::string& out) {
  std::map<std::string, SRow> rows;
  const size_t at = out.find("命令: TestRep\n");
  if (at == std::string::npos)
    return rows;
  for (const std::string& line : Split(out.substr(at), "\n")) {
    std::vector<std::string> f;
    size_t from = 0;
    for (size_t bar; (bar = line.find(" | ", from)) != std::string::npos; from = bar + 3)
      f.push_back(line.substr(from, bar - from));
    f.push_back(line.substr(from));
    if (f.size() == 4)
      rows.emplace(f[0], SRow{f[1], f[2], f[3]});
  }
  return rows;
}

bool Holds(const SourceCsvRow& row, const std::string& zone) {
  if (row.at("zones") == "all")
    return true;
  for (const std::string& z : Split(row.at("zones"), ";"))
    if (z == zone)
      return true;
  return false;
}

std::optional<double> Cell(const SourceCsvRow& row, const char* column) {
  return row.at(column).empty() ? std::nullopt : std::optional<double>(SourceNum(row.at(column)));
}

std::string Verdict(bool ok) { return ok ? "满足" : "不满足"; }

} // namespace

TEST(PublicSampleVerdicts, gb50189_shape_and_wall_rows_judge_the_measured_figures_with_the_published_limits) {
  const SFigures measured = MeasureSample();
  ASSERT_GT(measured.shape, 0.0);
  // The figures as the rows print and compare them: two decimals.
  const double shape = std::round(measured.shape * 100.0) / 100.0;

  std::map<std::string, std::string> zoneOf;
  for (const SourceCsvRow& z : ReadSourceRows("GB50189-2005-CityZones.csv"))
    zoneOf[z.at("province") + "-" + z.at("city")] = z.at("zone");
  const auto limits = ReadSourceRows("GB50189-2005-Limits.csv");
  // The visible transmittance the sample's project gives its window product (the sample's windows
  // are of the window group's first construction): the input the rows must show.
  std::string transmittance;
  {
    ScopedAppRoot installed(kDataRoot + "/");
    TWorkSet ws;
    ASSERT_TRUE(ws.Open(kSampleFolder.c_str(), 0));
    const TMatStruct* window = ws.m_structLib.IndexStruct(0, "外窗");
    ASSERT_NE(window, nullptr);
    const CWinStructTrans* trans = ws.GetWinStructTrans(std::atol(window->GetIdText().c_str()));
    ASSERT_NE(trans, nullptr);
    transmittance = StrFormat("%.2f", trans->m_dTrans);
  }

  int shapeVerdicts = 0, wallVerdicts = 0;
  for (const char* city : {"北京-北京", "上海-上海"}) {
    SCOPED_TRACE(city);
    const std::string zone = zoneOf.at(city);
    CScratchFolder dir;
    const std::string project = dir.Path() + "project/";
    fs::create_directories(project);
    fs::copy_file(kSampleFolder + kPublicSampleVerdictsSample, project + kPublicSampleVerdictsSample);
    {
      ScopedAppRoot installed(kDataRoot + "/");
      TWorkSet ws;
      ASSERT_TRUE(ws.Open(kSampleFolder.c_str(), 0));
      ws.SetStdName("公共建筑2005.std"); // a project of its own under GB 50189-2005
      ws.m_curEnvSetting.SetCity(city);
      ws.m_curEnvSetting.SetBuildingArea(measured.area);
      ws.m_curEnvSetting.SetBuildingVolumn(measured.volume);
      ws.m_curEnvSetting.SetBuildingExtSurfArea(measured.surface);
      ws.m_curEnvSetting.SetBuildingShapeCoe(measured.shape);
      ASSERT_TRUE(ws.SaveWsFile(project + "qel_workset.ws", 0));
    }
    const std::string script = dir.Path() + "run.scr";
    ASSERT_TRUE(WriteFileAtomic(script, "TestRep\n"));
    const HostProcess run = RunHost("--data '" + kDataRoot + "' --load " + ENERGYMODEL_MODULE + " '" + project + kPublicSampleVerdictsSample +
                                        "' --script '" + script + "'",
                                    dir.Path());
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    const auto rows = TestRepRows(run.out);
    ASSERT_TRUE(rows.count("体形系数") && rows.count("外墙") && rows.count("屋顶")) << run.out;

    // Shape coefficient: the published limit where the source sets one for the zone; a zone the
    // clause does not name asks nothing of it.
    std::optional<double> shapeLimit;
    for (const SourceCsvRow& r : limits)
      if (r.at("check") == "shape_coefficient_max" && Holds(r, zone))
        shapeLimit = SourceNum(r.at("value"));
    const SRow& shapeRow = rows.at("体形系数");
    EXPECT_EQ(shapeRow.value, StrFormat("%.2f", shape));
    EXPECT_EQ(shapeRow.result, shapeLimit ? Verdict(shape <= *shapeLimit) : "满足") << run.out;
    shapeVerdicts += shapeLimit ? 1 : 0;

    // External wall: the row of the zone and the shape-coefficient band; none above the bands.
    std::optional<double> wallLimit;
    for (const SourceCsvRow& r : limits) {
      if (r.at("check") != "external_wall_k_max" || !Holds(r, zone))
        continue;
      const auto lo = Cell(r, "shape_min_exclusive"), hi = Cell(r, "shape_max_inclusive");
      if ((lo && shape <= *lo) || (hi && shape > *hi))
        continue;
      wallLimit = SourceNum(r.at("value"));
    }
    const SRow& wallRow = rows.at("外墙");
    ASSERT_EQ(wallRow.value.rfind("K=", 0), 0u) << wallRow.value;
    const double k = SourceNum(wallRow.value.substr(2));
    EXPECT_GT(k, 0.0);
    EXPECT_EQ(wallRow.result, wallLimit ? Verdict(k <= *wallLimit) : "未知结论") << run.out;
    wallVerdicts += wallLimit ? 1 : 0;

    // No published roof K limit: the building has a roof, the row draws no verdict.
    EXPECT_EQ(rows.at("屋顶").result, "未知结论");
    // The windows face south and north, their ratios are below 0.40: the product's transmittance
    // is judged.
    for (const char* o : {"可见光透射比\\南向", "可见光透射比\\北向"}) {
      ASSERT_TRUE(rows.count(o)) << o;
      EXPECT_EQ(rows.at(o).value, transmittance) << o;
      EXPECT_EQ(rows.at(o).result, "满足") << o;
    }
  }
  // The cold zone judges the shape coefficient, the hot-summer zone the wall whatever its shape.
  EXPECT_EQ(shapeVerdicts, 1);
  EXPECT_GE(wallVerdicts, 1);
}

namespace {

// Whether the zone code of a weather record ("2B") lies in a zone the source names.
bool InZone(const std::string& name, const std::string& code) {
  if (code.size() != 2)
    return false;
  const char major = code[0], sub = code[1];
  if (name == "严寒A、B区")
    return major == '1' && (sub == 'A' || sub == 'B');
  if (name == "严寒C区")
    return major == '1' && sub == 'C';
  if (name == "严寒和寒冷地区")
    return major == '1' || major == '2';
  const std::map<std::string, char> whole = {
      {"寒冷地区", '2'}, {"夏热冬冷地区", '3'}, {"夏热冬暖地区", '4'}};
  const auto it = whole.find(name);
  return it != whole.end() && it->second == major;
}

// The value after "label=" in a row's value text ("K=0.37; SHGC=0.39").
std::optional<double> Figure(const std::string& value, const std::string& label) {
  for (const std::string& part : Split(value, "; "))
    if (part.rfind(label + "=", 0) == 0)
      return SourceNum(part.substr(label.size() + 1));
  return std::nullopt;
}

// A limit cell of the source: a number, or none ("—": no requirement).
struct SourceCell {
  bool found = false, unlimited = false;
  double value = 0;
};
SourceCell Cell(const std::vector<SourceCsvRow>& rows, const std::string& table, const std::string& zone,
                const std::string& element, const std::string& quantity) {
  SourceCell c;
  for (const SourceCsvRow& r : rows) {
    if (r.at("table") != table || r.at("element") != element || r.at("quantity").rfind(quantity, 0) != 0 ||
        r.at("confidence") != "medium" || !InZone(r.at("zone"), zone))
      continue;
    EXPECT_FALSE(c.found) << "two rows: " << table << " " << element;
    c.found = true;
    if (r.at("value_as_printed") == "—")
      c.unlimited = true;
    else
      c.value = SourceNum(r.at("value"));
  }
  return c;
}

} // namespace

// The sample under its own standard: each row's conclusion is the one the source's row for the
// sample's zone gives the figure the row shows; a cell "—" asks nothing; the shape coefficient of a
// building of its area (the source's row below 800 m² is garbled) and a floor the building does not
// have conclude nothing; the overall conclusion folds the rows.
TEST(PublicSampleVerdicts, the_sample_under_gb55015_concludes_what_the_source_rows_give) {
  const SFigures measured = MeasureSample();
  ASSERT_GT(measured.area, 0.0);
  // The sample's project as shipped: its standard, city and zone.
  std::string zone;
  {
    ScopedAppRoot installed(kDataRoot + "/");
    TWorkSet ws;
    ASSERT_TRUE(ws.Open(kSampleFolder.c_str(), 0));
    ASSERT_EQ(ws.GetStdName(), "公共建筑2021乙类.std");
    for (const SourceCsvRow& city : ReadSourceRows("WeaData.csv"))
      if (city.at("v1") + "-" + city.at("v2") == ws.m_curEnvSetting.GetCity())
        zone = city.at("zone");
  }
  ASSERT_EQ(zone.size(), 2u) << "the sample's city has a zone in the weather library";
  const std::string zoneCode = std::to_string((zone[0] - '0') * 10 + (zone[1] - 'A' + 1));
  const auto src = ReadSourceRows("GB55015-2021-PublicLimits.csv");

  CScratchFolder dir;
  const std::string project = dir.Path() + "project/";
  fs::create_directories(project);
  fs::copy_file(kSampleFolder + kPublicSampleVerdictsSample, project + kPublicSampleVerdictsSample);
  {
    ScopedAppRoot installed(kDataRoot + "/");
    TWorkSet ws;
    ASSERT_TRUE(ws.Open(kSampleFolder.c_str(), 0));
    ws.m_curEnvSetting.SetBuildingArea(measured.area);
    ws.m_curEnvSetting.SetBuildingVolumn(measured.volume);
    ws.m_curEnvSetting.SetBuildingExtSurfArea(measured.surface);
    ws.m_curEnvSetting.SetBuildingShapeCoe(measured.shape);
    ASSERT_TRUE(ws.SaveWsFile(project + "qel_workset.ws", 0));
  }
  const std::string script = dir.Path() + "run.scr";
  ASSERT_TRUE(WriteFileAtomic(script, "TestRep\n"));
  const HostProcess run = RunHost("--data '" + kDataRoot + "' --load " + ENERGYMODEL_MODULE + " '" + project +
                                      kPublicSampleVerdictsSample + "' --script '" + script + "'",
                                  dir.Path());
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  const auto rows = TestRepRows(run.out);

  std::vector<std::string> verdicts;
  const auto expect = [&](const std::string& title, const std::string& result) {
    ASSERT_TRUE(rows.count(title)) << title << "\n" << run.out;
    EXPECT_EQ(rows.at(title).result, result) << title << ": " << rows.at(title).value << " | "
                                             << rows.at(title).require;
    verdicts.push_back(result);
  };
  // The zone the rules took.
  ASSERT_TRUE(rows.count("气候分区")) << run.out;
  EXPECT_NE(rows.at("气候分区").value.find("气候区划代码=" + zoneCode), std::string::npos) << rows.at("气候分区").value;

  // Clause 3.1.3: a row for the building's area, else nothing to conclude.
  {
    const double shape = std::round(measured.shape * 100.0) / 100.0;
    std::optional<double> limit;
    for (const SourceCsvRow& r : src)
      if (r.at("table") == "3.1.3" && r.at("confidence") == "medium" && InZone(r.at("zone"), zone) &&
          r.at("row_condition").find("A>800") != std::string::npos && measured.area > 800.0)
        limit = SourceNum(r.at("value"));
    expect("体形系数", limit ? Verdict(shape <= *limit) : "未知结论");
  }
  // Table 3.1.11-1: roof and external wall by their mean K; the sample has no floor over outside air.
  for (const auto& [title, element] : std::vector<std::pair<std::string, std::string>>{
           {"屋顶", "屋面"}, {"外墙", "外墙(包括非透光幕墙)"}}) {
    const SourceCell c = Cell(src, "3.1.11-1", zone, element, "传热系数");
    ASSERT_TRUE(c.found && !c.unlimited) << element;
    const auto k = Figure(rows.at(title).value, "K");
    ASSERT_TRUE(k.has_value()) << rows.at(title).value;
    EXPECT_NE(rows.at(title).require.find("K≤" + StrFormat("%.2f", c.value)), std::string::npos)
        << rows.at(title).require;
    expect(title, Verdict(*k <= c.value + 1e-9));
  }
  expect("挑空楼板", "无");
  // Table 3.1.11-2: the windows of each orientation that has them (south and north), and the
  // transparent roof.
  const SourceCell winK = Cell(src, "3.1.11-2", zone, "单一立面外窗(包括透光幕墙)", "传热系数");
  const SourceCell winH = Cell(src, "3.1.11-2", zone, "单一立面外窗(包括透光幕墙)", "太阳得热系数");
  ASSERT_TRUE(winK.found && winH.found);
  for (const char* o : {"南向", "北向"}) {
    const std::string kTitle = std::string("外窗\\外窗传热系数\\") + o;
    ASSERT_TRUE(rows.count(kTitle)) << run.out;
    const auto k = Figure(rows.at(kTitle).value, "K");
    ASSERT_TRUE(k.has_value());
    // Windows that are there, with no limit: "不需要" ("无" is for a part the building lacks).
    expect(kTitle, winK.unlimited ? "不需要" : Verdict(*k <= winK.value + 1e-9));
    const std::string hTitle = std::string("外窗\\外窗太阳得热系数\\") + o;
    ASSERT_TRUE(rows.count(hTitle)) << run.out;
    if (winH.unlimited) {
      EXPECT_EQ(rows.at(hTitle).require, "SHGC(不限制)");
      expect(hTitle, "不需要");
    } else {
      const auto h = Figure(rows.at(hTitle).value, "SHGC");
      ASSERT_TRUE(h.has_value());
      expect(hTitle, Verdict(*h <= winH.value + 1e-9));
    }
  }
  EXPECT_FALSE(rows.count("外窗\\外窗传热系数\\东向")) << "no east windows";
  {
    const SourceCell k = Cell(src, "3.1.11-2", zone, "屋顶透光部分(屋顶透光部分面积≤20%)", "传热系数");
    const SourceCell h = Cell(src, "3.1.11-2", zone, "屋顶透光部分(屋顶透光部分面积≤20%)", "太阳得热系数");
    ASSERT_TRUE(k.found && h.found && !k.unlimited && !h.unlimited);
    const std::string& value = rows.at("屋顶透光部分热工性能").value;
    const auto sk = Figure(value, "K"), sh = Figure(value, "SHGC");
    ASSERT_TRUE(sk && sh) << value;
    expect("屋顶透光部分热工性能", Verdict(*sk <= k.value + 1e-9 && *sh <= h.value + 1e-9));
  }
  // The overall conclusion is three-valued: a row "不满足" makes it "不满足" whatever else is unknown;
  // "未知结论" only when nothing fails.
  const std::string label = "结论：";
  const size_t at = run.out.find(label);
  ASSERT_NE(at, std::string::npos);
  const size_t from = at + label.size();
  const std::string overall = run.out.substr(from, run.out.find('\n', from) - from);
  const auto has = [&](const char* v) { return std::find(verdicts.begin(), verdicts.end(), v) != verdicts.end(); };
  EXPECT_EQ(overall, has("不满足") ? "不满足" : has("未知结论") ? "未知结论" : "满足");
  // The sample fails its wall and its transparent roof (neither may be traded off) beside a shape
  // coefficient without a limit (the garbled row of Table 3.1.3): it fails.
  EXPECT_EQ(overall, "不满足") << run.out;
  // The sample is meant to show verdicts both ways.
  EXPECT_TRUE(has("满足") && has("不满足")) << run.out;
}
