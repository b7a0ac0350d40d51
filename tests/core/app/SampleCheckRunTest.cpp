// SampleCheckRunTest.cpp - the check run of the samples end to end: cadhost loads the energy model,
// opens a sample drawing whose folder holds its project settings and runs "TestRep"; each check row
// is printed as "item | design value | requirement | conclusion" and the last line is the overall
// conclusion, which is the rows' conclusions folded together.
#include "core/app/AppTestUtil.h"
#include "core/app/ProjectFileTestUtil.h"
#include "core/SourceCsvTestUtil.h"
#include "host/cases/HostProcess.h"

#include "settings/TWorkSet.h"
#include "support/DataRoot.h"

#include "base/AdsOut.h"
#include "base/FileIO.h"
#include "base/NumberText.h"
#include "draftkernel/Ftoa.h"
#include "support/ScopedGlobals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::string kSampleCheckRunSamples = std::string(VESK_SOURCE_DIR) + "/samples/";

struct SSample {
  const char* what;
  std::string folder;  // the sample's folder, ending with '/'
  std::string drawing; // the drawing in it
  const char* stdFile; // the standard its shipped project settings name
  int projectType;     // CCurEnvSetting::ProjectType
  const char* scOrients; // the orientations whose window row shows the shading coefficient too
  // The windows' air-tightness grade the row shows: the samples' window products are of grade 6 of
  // GB/T 7106-2008 (air flow at most 1.5 m³/(m·h)), which is grade 6 under a standard grading by
  // that standard and grade 4 (0.5 < q1 ≤ 1.5) under GB/T 7107-2002.
  const char* sealGrade;
  // The orientations whose window row shows the solar heat-gain coefficient (0.87 x SC, the
  // shading coefficient being relative to 3 mm clear glass of total transmittance 0.87).
  const char* shgcOrients = "";
  // A fixture project of its own, which the check runs below use: the sample's folder copied with
  // this standard named instead.
  const char* fixtureStd = nullptr;
};

// The residential sample as shipped (JGJ 26-2018), the same building under JGJ 26-2010 in a fixture
// project of its own (the standard stays selectable and checked), and the public sample under GB
// 50189-2005 in a fixture project: its rows of that standard (window-to-wall ratios, visible
// transmittance, air tightness), which its own standard (GB 55015-2021) does not have;
// PublicSampleVerdictsTest runs the public sample under its own.
const SSample kCases[] = {
    {"residential", kSampleCheckRunSamples + "residential/", "residential-2storey.dwx", "严寒和寒冷区居建2018.std",
     CCurEnvSetting::PT_RESIDENTIAL, "", "6", "东向西向"},
    {"residential under JGJ 26-2010", kSampleCheckRunSamples + "residential/", "residential-2storey.dwx",
     "严寒和寒冷区居建2018.std", CCurEnvSetting::PT_RESIDENTIAL, "东向南向西向", "6", "", "严寒和寒冷区居建2010.std"},
    {"public under GB 50189-2005", kSampleCheckRunSamples + "public/", "public-small.dwx", "公共建筑2021乙类.std",
     CCurEnvSetting::PT_PUBLIC, "东向南向西向北向", "4", "", "公共建筑2005.std"},
};

// The folder a case runs in: the sample's own, or, for a fixture project, a copy of it in `dir`
// whose project settings name the fixture's standard.
std::string CaseFolder(const SSample& s, const CScratchFolder& dir) {
  if (!s.fixtureStd)
    return s.folder;
  const std::string folder = dir.Path() + "fixture/";
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(CopyFileBytes(s.folder + s.drawing, folder + s.drawing));
  ScopedAppRoot installed(kDataRoot + "/");
  AdsOutCapture quiet;
  TWorkSet ws;
  EXPECT_TRUE(ws.Open(s.folder.c_str(), 0));
  ws.SetStdName(s.fixtureStd);
  EXPECT_TRUE(ws.SaveWsFile(folder + "qel_workset.ws", 0));
  return folder;
}

// The text a command printed: from its echo in cadhost's output to the next command's echo.
std::string SampleCheckRunCommandText(const std::string& out, const std::string& name) {
  const std::string echo = "命令: " + name + "\n";
  const size_t at = out.find(echo);
  if (at == std::string::npos)
    return {};
  const size_t begin = at + echo.size();
  const size_t next = out.find("命令: ", begin);
  return out.substr(begin, next == std::string::npos ? std::string::npos : next - begin);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t from = 0;
  while (from <= text.size()) {
    const size_t eol = text.find('\n', from);
    lines.push_back(text.substr(from, eol == std::string::npos ? std::string::npos : eol - from));
    if (eol == std::string::npos)
      break;
    from = eol + 1;
  }
  return lines;
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  size_t from = 0;
  for (;;) {
    const size_t bar = line.find(" | ", from);
    fields.push_back(line.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
    if (bar == std::string::npos)
      return fields;
    from = bar + 3;
  }
}

// The overall conclusion of rows concluding as given, three-valued: not satisfied dominates (a
// failure is never hidden by a row without a conclusion), then no conclusion, then satisfied; rows
// that need no check change nothing, and with nothing else it is "不需要".
std::string Fold(const std::vector<std::string>& conclusions) {
  const char* const order[] = {"不满足", "未知结论", "满足"};
  for (const char* status : order)
    for (const std::string& c : conclusions)
      if (c == status)
        return status;
  return "不需要";
}

TEST(SampleCheckRun, each_sample_folder_holds_its_standard_city_and_project_type) {
  for (const SSample& s : kCases) {
    SCOPED_TRACE(s.what);
    CScratchFolder dir;
    // The shipped folder, then the fixture project made from it.
    for (const std::string& folder : {s.folder, CaseFolder(s, dir)}) {
      ScopedAppRoot installed(kDataRoot + "/");
      TWorkSet ws;
      ASSERT_TRUE(ws.Open(folder.c_str(), 0));
      EXPECT_EQ(ws.GetStdName(), folder == s.folder ? s.stdFile : s.fixtureStd);
      EXPECT_EQ(ws.m_curEnvSetting.GetProjectType(), s.projectType);
      EXPECT_EQ(ws.m_curEnvSetting.GetCity(), "北京-北京");
      // The default constructions of the starter library came along with the defaults.
      EXPECT_NE(ws.m_structLib.IndexStruct(0, "外墙"), nullptr);
    }
  }
}

TEST(SampleCheckRun, test_rep_prints_the_rows_and_their_overall_conclusion_for_both_samples) {
  for (const SSample& s : kCases) {
    SCOPED_TRACE(s.what);
    CScratchFolder dir;
    const std::string folder = CaseFolder(s, dir);
    const std::string script = dir.Path() + "run.scr";
    ASSERT_TRUE(WriteFileAtomic(script, "TestRep\n"));
    const HostProcess run = RunHost("--data '" + kDataRoot + "' --load " + ENERGYMODEL_MODULE + " '" + folder +
                                        s.drawing + "' --script '" + script + "'",
                                    dir.Path());
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    const std::string text = SampleCheckRunCommandText(run.out, "TestRep");
    ASSERT_FALSE(text.empty()) << run.out;
    // The settings were found: neither the missing-standard nor the missing-file message.
    EXPECT_EQ(text.find("请设置节能标准"), std::string::npos) << text;
    EXPECT_EQ(text.find("文件不存在"), std::string::npos) << text;

    std::vector<std::string> conclusions;
    std::string overall;
    for (const std::string& line : Lines(text)) {
      if (line.rfind("结论：", 0) == 0) {
        EXPECT_TRUE(overall.empty()) << "one conclusion only\n" << text;
        overall = line.substr(std::string("结论：").size());
        continue;
      }
      const std::vector<std::string> fields = Fields(line);
      if (fields.size() < 2)
        continue; // the model's own messages
      ASSERT_EQ(fields.size(), 4u) << line;
      EXPECT_FALSE(fields[0].empty()) << "a row names its item: " << line;
      EXPECT_TRUE(overall.empty()) << "rows come before the conclusion\n" << text;
      // A detail row ("屋顶\第1个": one element's area) concludes nothing of its own.
      if (fields[0].find('\\') != std::string::npos && fields[3].empty())
        continue;
      conclusions.push_back(fields[3]);
    }
    ASSERT_FALSE(overall.empty()) << "no conclusion\n" << text;
    ASSERT_GE(conclusions.size(), 3u) << text;
    for (const std::string& c : conclusions)
      EXPECT_TRUE(c == "满足" || c == "不满足" || c == "不需要" || c == "未知结论" || c == "无") << c;
    EXPECT_EQ(overall, Fold(conclusions)) << text;
  }
}

// The row of a TestRep listing by its title: its four fields, empty when there is none.
std::vector<std::string> SampleCheckRunRow(const std::string& text, const std::string& title) {
  for (const std::string& line : Lines(text)) {
    const std::vector<std::string> fields = Fields(line);
    if (fields.size() == 4 && fields[0] == title)
      return fields;
  }
  return {};
}

// The text printed after `label` up to the end of its line or the next "; ".
std::string Printed(const std::string& text, const std::string& label) {
  const size_t at = text.find(label);
  if (at == std::string::npos)
    return {};
  const size_t begin = at + label.size();
  const size_t end = std::min(text.find(';', begin), text.find('\n', begin));
  return text.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

// A figure the way a check row writes it: two decimals, rounded half away from zero as the rows'
// number text does, or "－" for none.
std::string TwoDecimals(const std::string& printed) {
  if (printed == "－")
    return printed;
  double v = 0.0;
  EXPECT_TRUE(ParseDouble(printed, v)) << printed;
  return ftoa(v, 2);
}

// "TestRep" on each sample next to the model's own figures as the figure commands print them
// ("TWinRatio", "TestSC", "TestKD"): every row shows the model's figure, no row judges a missing one,
// and no row says "无" of an element the building has (its windows, its ground floors).
TEST(SampleCheckRun, test_rep_rows_show_the_models_figures_and_judge_no_missing_one) {
  for (const SSample& s : kCases) {
    SCOPED_TRACE(s.what);
    CScratchFolder dir;
    const std::string folder = CaseFolder(s, dir);
    const std::string script = dir.Path() + "run.scr";
    ASSERT_TRUE(WriteFileAtomic(script, "TestRep\nTWinRatio\nTestSC\nTestKD\n"));
    const HostProcess run = RunHost("--data '" + kDataRoot + "' --load " + ENERGYMODEL_MODULE + " '" + folder +
                                        s.drawing + "' --script '" + script + "'",
                                    dir.Path());
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    const std::string rep = SampleCheckRunCommandText(run.out, "TestRep");
    const std::string ratios = SampleCheckRunCommandText(run.out, "TWinRatio");
    const std::string sc = SampleCheckRunCommandText(run.out, "TestSC");
    const std::string kd = SampleCheckRunCommandText(run.out, "TestKD");

    // A missing figure concludes nothing.
    for (const std::string& line : Lines(rep)) {
      const std::vector<std::string> f = Fields(line);
      if (f.size() != 4 || f[1].find("－") == std::string::npos)
        continue;
      for (const char* verdict : {"满足", "不满足", "适宜", "不适宜"})
        EXPECT_NE(f[3], verdict) << line;
    }

    // The project's stored figures: no building area yet, so no shape coefficient.
    {
      ScopedAppRoot installed(kDataRoot + "/");
      TWorkSet ws;
      ASSERT_TRUE(ws.Open(folder.c_str(), 0));
      ASSERT_LT(ws.m_curEnvSetting.GetBuildingArea(nullptr), 0.001);
    }
    const std::vector<std::string> shape = SampleCheckRunRow(rep, "体形系数");
    ASSERT_EQ(shape.size(), 4u) << rep;
    EXPECT_EQ(shape[1], "－");
    // The true reason first (the building data were never stored), and no reason drawn from the
    // missing coefficient (no "体形系数=0.00 ... not in any band of the table").
    EXPECT_EQ(shape[2].rfind("体形系数未计算: 工程的建筑数据(建筑面积、外表面积、建筑体积)尚未提取保存", 0), 0u) << shape[2];
    EXPECT_EQ(shape[2].find("不在限值表"), std::string::npos) << shape[2];
    EXPECT_EQ(shape[3], "未知结论");

    // Window-to-wall ratios and the windows' K, orientation by orientation.
    const std::vector<std::string> ratioHead = SampleCheckRunRow(rep, "窗墙面积比");
    ASSERT_EQ(ratioHead.size(), 4u) << rep;
    const struct {
      const char* name;
      const char* label; // of the figure commands
    } orients[] = {{"东向", " East: "}, {"南向", " South: "}, {"西向", " West: "}, {"北向", " North: "}};
    for (const auto& o : orients) {
      SCOPED_TRACE(o.name);
      const std::string block = ratios.substr(ratios.find(o.label));
      const std::string ratio = TwoDecimals(Printed(block, "WinRatio="));
      const double windows = std::stod(Printed(block, "WinArea="));
      EXPECT_NE(ratioHead[1].find(std::string(o.name) + "=" + ratio), std::string::npos) << ratioHead[1];
      if (const std::vector<std::string> r = SampleCheckRunRow(rep, std::string("窗墙面积比\\") + o.name); !r.empty()) {
        EXPECT_EQ(r[1], ratio);
      }
      const std::string k = TwoDecimals(Printed(sc.substr(sc.find(o.label)), "K="));
      const std::string scFigure = TwoDecimals(Printed(sc.substr(sc.find(o.label)), "SC="));
      const bool withSc = std::string(s.scOrients).find(o.name) != std::string::npos;
      const bool withShgc = std::string(s.shgcOrients).find(o.name) != std::string::npos;
      std::string shgc;
      if (withShgc) {
        double scValue = 0.0;
        EXPECT_TRUE(ParseDouble(Printed(sc.substr(sc.find(o.label)), "SC="), scValue));
        shgc = "; SHGC=" + ftoa(scValue * 0.87, 2);
      }
      // The window check stands under the window section: its rows are named by both titles.
      const std::vector<std::string> win = SampleCheckRunRow(rep, std::string("外窗\\外窗热工性能\\") + o.name);
      if (windows > 0.0) {
        ASSERT_EQ(win.size(), 4u) << "the building has windows here\n" << rep;
        EXPECT_EQ(win[1], "K=" + k + (withSc ? "; SC=" + scFigure : std::string()) + shgc);
        EXPECT_NE(win[3], "无");
      }
      if (const std::vector<std::string> vt = SampleCheckRunRow(rep, std::string("可见光透射比\\") + o.name); !vt.empty()) {
        EXPECT_EQ(vt[1] == "无", windows == 0.0) << vt[1];
        EXPECT_EQ(vt[3] == "无", windows == 0.0) << vt[3];
      }
    }

    // The walls' and roofs' mean K.
    const std::vector<std::string> wall = SampleCheckRunRow(rep, "外墙"), roof = SampleCheckRunRow(rep, "屋顶");
    ASSERT_EQ(wall.size(), 4u) << rep;
    ASSERT_EQ(roof.size(), 4u) << rep;
    // Under JGJ 26-2018 the walls' mean K includes their structural thermal bridges (4.2.3): the
    // samples enter none, so the row takes Km = φ·K of Table B.0.1 (read here from its source rows at
    // the row's limit, in the bay-window column: the sample has a bay window) and names it; the other
    // standards compare the model's mean as it is.
    const bool jgj2018 = (s.fixtureStd ? std::string(s.fixtureStd) : std::string(s.stdFile)) == "严寒和寒冷区居建2018.std";
    if (jgj2018) {
      const size_t at = wall[2].find("K≤");
      ASSERT_NE(at, std::string::npos) << wall[2];
      const double limit = std::stod(wall[2].substr(at + std::string("K≤").size()));
      double phi = 0.0;
      for (const SourceCsvRow& r : ReadSourceRows("JGJ26-2018-WallKCorrection.csv"))
        if (r.at("window") == "凸窗" && std::fabs(SourceNum(r.at("Km_limit_W_m2K")) - limit) < 1e-9)
          phi = SourceNum(r.at("phi"));
      ASSERT_GT(phi, 1.0) << "Table B.0.1 has the limit " << limit;
      const double layers = std::stod(Printed(kd, " Mean: K="));
      EXPECT_EQ(wall[1].rfind("K=" + ftoa(phi * layers, 2) + "; 热桥：未输入线性热桥，按简化修正Km=φ·K=", 0), 0u) << wall[1];
    } else {
      EXPECT_EQ(wall[1], "K=" + TwoDecimals(Printed(kd, " Mean: K=")));
    }
    EXPECT_EQ(roof[1], "K=" + TwoDecimals(Printed(kd, " Roof: K=")));

    // Elements the building has never read "无": its windows, its ground floors (the band within 2 m
    // of the exterior walls is perimeter ground), the windows' air tightness.
    for (const char* title : {"外窗", "周边地面", "外窗气密性"}) {
      const std::vector<std::string> r = SampleCheckRunRow(rep, title);
      ASSERT_EQ(r.size(), 4u) << title << "\n" << rep;
      EXPECT_NE(r[1], "无") << title;
      EXPECT_NE(r[3], "无") << title;
    }
    // The air-tightness check stands under its report section: its row is named by both titles and
    // shows the grade of the windows' opening types, then the windows it graded (the samples have
    // no door to an open balcony).
    const std::vector<std::string> seal = SampleCheckRunRow(rep, "外窗气密性\\外窗气密性");
    ASSERT_EQ(seal.size(), 4u) << rep;
    EXPECT_EQ(seal[1].substr(0, seal[1].find("（")), s.sealGrade);
    EXPECT_NE(seal[1].find("（外窗C1,"), std::string::npos) << seal[1];
    EXPECT_EQ(seal[1].find("开敞阳台外门"), std::string::npos) << seal[1];
    EXPECT_EQ(seal[2].find("没有门窗类型"), std::string::npos) << seal[2];
  }
}

// The residential sample's project in 北京 under JGJ 26-2010: the "气候子区" row takes HDD18 and CDD26
// from the weather library, which holds GB 50176-2016 Table A.0.1's row of 北京 (read here from the
// copy of the transcription), and reads the sub-zone Table 3.0.1 gives them: 2B, 寒冷(B)区 (HDD18
// 2699 between 2000 and 3800, CDD26 94 above 90). The row needs no verdict of its own.
TEST(SampleCheckRun, jgj26_2010_sub_zone_of_beijing_comes_from_the_weather_librarys_degree_days) {
  const SourceCsvRow* beijing = nullptr;
  const std::vector<SourceCsvRow> a01 = ReadSourceRows("GB50176-2016-CityClimate.csv");
  for (const SourceCsvRow& r : a01)
    if (r.at("province") == "北京" && r.at("city") == "北京")
      beijing = &r;
  ASSERT_NE(beijing, nullptr);
  ASSERT_EQ(beijing->at("zone_hdd_cdd_usable"), "yes");
  EXPECT_EQ(beijing->at("zone"), "2B");
  const double hdd = SourceNum(beijing->at("hdd18")), cdd = SourceNum(beijing->at("cdd26"));
  EXPECT_TRUE(2000 <= hdd && hdd < 3800 && cdd > 90) << hdd << " " << cdd; // Table 3.0.1 寒冷(B)

  CScratchFolder dir;
  const std::string folder = dir.Path() + "P/";
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(CopyFileBytes(kSampleCheckRunSamples + "residential/residential-2storey.dwx", folder + "s.dwx"));
  {
    ScopedAppRoot installed(kDataRoot + "/");
    AdsOutCapture quiet;
    TWorkSet ws;
    ASSERT_TRUE(ws.Open((kSampleCheckRunSamples + "residential/").c_str(), 0));
    ws.SetStdName("严寒和寒冷区居建2010.std");
    ASSERT_EQ(ws.m_curEnvSetting.GetCity(), "北京-北京");
    ASSERT_TRUE(ws.SaveWsFile(folder + "qel_workset.ws", 0));
  }
  const std::string script = dir.Path() + "run.scr";
  ASSERT_TRUE(WriteFileAtomic(script, "TestRep\n"));
  const HostProcess run = RunHost("--data '" + kDataRoot + "' --load " + ENERGYMODEL_MODULE + " '" + folder +
                                      "s.dwx' --script '" + script + "'",
                                  dir.Path());
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  const std::string rep = SampleCheckRunCommandText(run.out, "TestRep");
  const std::vector<std::string> zone = SampleCheckRunRow(rep, "气候子区");
  ASSERT_EQ(zone.size(), 4u) << rep;
  EXPECT_NE(zone[1].find("采暖度日数HDD18=" + beijing->at("hdd18") + "; 空调度日数CDD26=" + beijing->at("cdd26")),
            std::string::npos)
      << zone[1];
  EXPECT_NE(zone[1].find("气候子区名称=2B 寒冷(B)区"), std::string::npos) << zone[1];
  EXPECT_EQ(zone[3], "不需要");
}

} // namespace
