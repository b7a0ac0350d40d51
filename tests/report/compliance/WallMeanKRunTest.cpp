// WallMeanKRunTest.cpp - one mean K of the external walls on every page: a building of one storey
// whose walls have one construction and no bay window (a grid building of vesk-samplegen) under
// JGJ 26-2018 in 北京, run through cadhost as a user would ("SJTQ", the check rows of "TestRep", the
// mean-K dialog of "PJKZ", the report "JNBG", the trade-off report "XNBG", the review forms "BSB" and
// "BSBB"). Each output prints beside the walls' verdict the mean K the check judges with its
// structural thermal bridges (JGJ 26-2018 4.2.3; the building enters none, so Appendix B's Km = φ·K),
// and the review form concludes each item and the whole as the check rows do.
//
// The oracle: the construction's K from its layers in the project's library (GB 50176: R = δ/(λα) per
// layer, K = 1/(0.15 + ΣR)), the sub-zone of 北京 from the weather table's source (WeaData.csv), the
// wall limits of Tables 4.2.1 and 4.3.2-2 from the standard's rows (JGJ26-2018-Limits.csv) and φ of
// Table B.0.1 at the limit of Table 4.2.1 from its rows (JGJ26-2018-WallKCorrection.csv), each read
// here on its own; the documents are read by LibreOffice.
#include "core/SourceCsvTestUtil.h"
#include "platform/office/OfficeOracle.h"
#include "platform/office/OfficeTestSupport.h"
#include "report/writer/WriterTestSupport.h"
#include "support/ScopedGlobals.h"

#include "library/TMatLayer.h"
#include "library/TMatStruct.h"
#include "library/TMaterial.h"
#include "library/TStructLib.h"
#include "settings/TWorkSet.h"

#include "base/FileIO.h"
#include "base/StrFormat.h"
#include "base/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using writertest::TempFolder;

namespace {

// What the user runs: the building data stored first, then every reader of the walls' mean K. The
// two reports and the two forms of one name are saved as "<name>.docx" and "<name>(2).docx".
constexpr const char* kScript = R"(SJTQ
press 1089
OK
TestRep
PJKZ
A
show
Cancel
JNBG
0
XNBG
BSB
select 1014 0
OK
BSBB
OK
)";

struct SRun {
  std::unique_ptr<TempFolder> dir;
  std::string out;
  int status = -1;
};

// One storey of two rooms (vesk-samplegen's grid building), the residential sample's project: JGJ
// 26-2018 in 北京, its constructions and window products.
const SRun& RunGridBuilding() {
  static SRun run;
  if (run.dir)
    return run;
  run.dir = std::make_unique<TempFolder>();
  const std::string drawing = run.dir->File("grid.dwx");
  const std::string gen = std::string(SAMPLEGEN_PATH) + " grid 1 2 '" + drawing + "' && " + SAMPLEGEN_PATH +
                          " workset residential '" + VESK_SOURCE_DIR + "/data' '" + run.dir->Path() + "' 2>&1";
  if (officetest::RunCommand(gen, &run.out) != 0)
    return run;
  const std::string script = run.dir->File("km.scr");
  if (!WriteFileAtomic(script, kScript))
    return run;
  const std::string cmd = "cd '" + run.dir->Path() + "' && " + CADHOST_PATH + " --data '" + VESK_SOURCE_DIR +
                          "/data' --load ClimateTables,EnergyModel,ProjectOptions,ComplianceBook '" + drawing +
                          "' --script '" + script + "' </dev/null 2>&1";
  run.status = officetest::RunCommand(cmd, &run.out);
  return run;
}

// The command line output of one command of the run.
std::string CommandText(const std::string& out, const std::string& command) {
  const size_t at = out.find("命令: " + command + "\n");
  if (at == std::string::npos)
    return {};
  const size_t end = out.find("命令: ", at + 1);
  return out.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// "TestRep"'s rows by title: design value, requirement, conclusion; and its overall conclusion.
std::map<std::string, std::vector<std::string>> CheckRows(const std::string& out, std::string& overall) {
  std::map<std::string, std::vector<std::string>> rows;
  for (const std::string& line : Split(CommandText(out, "TestRep"), "\n")) {
    if (line.rfind("结论：", 0) == 0)
      overall = line.substr(std::string("结论：").size());
    const std::vector<std::string> f = Split(line, " | ");
    if (f.size() == 4)
      rows[f[0]] = {f[1], f[2], f[3]};
  }
  return rows;
}

std::vector<std::string> DocumentLines(const std::string& file, const TempFolder& conv) {
  const std::string converted = officeoracle::SofficeConvert(file, "txt:Text", conv.Path(), "txt");
  if (converted.empty())
    return {};
  std::string text = officetest::ReadText(converted);
  ReplaceAll(text, "\r", "");
  if (text.rfind("\xEF\xBB\xBF", 0) == 0)
    text.erase(0, 3); // the byte-order mark
  std::vector<std::string> lines;
  for (const std::string& line : Split(text, "\n"))
    if (!Trim(line).empty())
      lines.push_back(Trim(line));
  return lines;
}

// The line after the first line `label` (a form's label cell), or none.
std::optional<std::string> CellAfter(const std::vector<std::string>& lines, const std::string& label) {
  for (size_t i = 0; i + 1 < lines.size(); ++i)
    if (lines[i] == label)
      return lines[i + 1];
  return std::nullopt;
}

// The expected figures: the layers' K, the limits of 北京's sub-zone for one storey, φ and Km.
struct SExpected {
  double layersK = 0.0, limit421 = 0.0, limit432 = 0.0, phi = 0.0, km = 0.0;
};

SExpected Expected(const std::string& folder) {
  SExpected e;
  {
    ScopedAppRoot root(std::string(VESK_SOURCE_DIR) + "/data");
    TWorkSet ws;
    EXPECT_TRUE(ws.Open((folder + "/").c_str(), 0));
    TMatStruct* st = ws.m_structLib.IndexStruct(0, "外墙");
    EXPECT_NE(st, nullptr);
    if (!st)
      return e;
    double r = 0.0;
    TMultiMat& layers = st->GetLayers();
    for (TMatLayer* l = layers.GetFirst(); l; l = layers.GetNext(l))
      if (const TMaterial* m = l->GetMaterial())
        r += l->GetThickM() / (m->GetConductivity() * l->GetAdjust());
    e.layersK = 1.0 / (0.11 + 0.04 + r);
  }
  std::string zone;
  for (const SourceCsvRow& r : ReadSourceRows("WeaData.csv"))
    if (r.at("v1") == "北京" && r.at("v2") == "北京")
      zone = r.at("zone");
  EXPECT_EQ(zone, "2B");
  for (const SourceCsvRow& r : ReadSourceRows("JGJ26-2018-Limits.csv")) {
    if (r.at("element") != "外墙" || r.at("zone").find("(" + zone + "区)") == std::string::npos)
      continue;
    if (r.at("clause") == "4.2.1")
      e.limit421 = SourceNum(r.at("value_le3_storeys")); // one storey
    else if (r.at("clause") == "4.3.2")
      e.limit432 = SourceNum(r.at("value"));
  }
  for (const SourceCsvRow& r : ReadSourceRows("JGJ26-2018-WallKCorrection.csv"))
    if (r.at("window") == "普通窗" && std::fabs(SourceNum(r.at("Km_limit_W_m2K")) - e.limit421) < 1e-9)
      e.phi = SourceNum(r.at("phi"));
  e.km = e.phi * e.layersK;
  return e;
}

} // namespace

// The check, "PJKZ", the report, the trade-off report and the label-mode form print one Km, φ read at
// the limit of Table 4.2.1 also where the trade-off bound of Table 4.3.2-2 judges it; each page prints
// it beside the verdict it decides.
TEST(WallMeanKRun, every_page_prints_the_km_its_wall_verdict_judges) {
  const SRun& run = RunGridBuilding();
  ASSERT_EQ(run.status, 0) << run.out;
  const SExpected e = Expected(run.dir->Path());
  ASSERT_GT(e.phi, 1.0) << "Table B.0.1 has a factor for the limit " << e.limit421;
  ASSERT_GT(e.limit432, e.limit421);
  const std::string km = StrFormatC("%.2f", e.km);
  ASSERT_NE(km, StrFormatC("%.2f", e.limit421));
  ASSERT_NE(km, StrFormatC("%.2f", e.limit432));
  const std::string treatment = StrFormatC("Km=φ·K=%.1f×%.2f(外保温墙体、普通窗)", e.phi, e.layersK);

  std::string overall;
  const auto rows = CheckRows(run.out, overall);
  ASSERT_TRUE(rows.count("外墙")) << run.out;
  EXPECT_EQ(rows.at("外墙")[0], "K=" + km + "; 热桥：未输入线性热桥，按简化修正" + treatment);
  EXPECT_EQ(rows.at("外墙")[2], e.km > e.limit421 ? "不满足" : "满足");
  const std::string pjkz = CommandText(run.out, "PJKZ");
  EXPECT_NE(pjkz.find("static 10181 \"平均传热系数Km = " + km + "（热桥："), std::string::npos) << pjkz;
  EXPECT_NE(pjkz.find(treatment), std::string::npos) << pjkz;

  VESK_NEED_SOFFICE("libreoffice-writer-nogui");
  // The reports: the layer table of the single construction holds its layers' K and, beside the
  // verdict, the judged Km; the requirement is the rule's limit (Table 4.2.1, or Table 4.3.2-2 in
  // the trade-off report).
  const struct {
    const char* file;
    double limit;
  } reports[] = {{"建筑节能计算报告.docx", e.limit421}, {"建筑节能计算报告(2).docx", e.limit432}};
  for (const auto& r : reports) {
    SCOPED_TRACE(r.file);
    ASSERT_TRUE(fs::exists(run.dir->File(r.file))) << run.out;
    TempFolder conv;
    const std::vector<std::string> lines = DocumentLines(run.dir->File(r.file), conv);
    size_t at = 0;
    while (at < lines.size() && lines[at] != "校核用平均传热系数")
      ++at;
    ASSERT_LT(at + 7, lines.size()) << Join(lines, "\n");
    EXPECT_EQ(lines[at + 1], "(含结构性热桥)");
    EXPECT_EQ(lines[at + 2], "K=" + km + "; 热桥：未输入线性热桥，按简化修正" + treatment);
    // The layers' own K stands above it, labelled.
    size_t layersRow = at;
    while (layersRow > 0 && lines[layersRow].rfind("传热系数K=1/(", 0) != 0)
      --layersRow;
    ASSERT_GT(layersRow, 0u) << Join(lines, "\n");
    EXPECT_EQ(lines[layersRow + 1], StrFormatC("%.2f", e.layersK));
    EXPECT_EQ(lines[at + 3], "标准依据");
    const size_t verdict = static_cast<size_t>(std::find(lines.begin() + at, lines.end(), "结论") - lines.begin());
    ASSERT_LT(verdict + 1, lines.size());
    EXPECT_NE(Join(std::vector<std::string>(lines.begin() + at + 3, lines.begin() + verdict), "")
                  .find(StrFormatC("K≤%.2f", r.limit)), std::string::npos);
    EXPECT_EQ(lines[verdict + 1], e.km > r.limit ? "不满足" : "满足");
  }

  // The label-mode form prints the same Km with its treatment as the walls' K.
  const std::string label = run.dir->File("严寒和寒冷区居建2018审查表(2).docx");
  ASSERT_TRUE(fs::exists(label)) << run.out;
  TempFolder conv;
  const std::optional<std::string> cell = CellAfter(DocumentLines(label, conv), "外墙传热系数（W/(m²·K)）");
  ASSERT_TRUE(cell.has_value());
  EXPECT_EQ(*cell, km + "（热桥：未输入线性热桥，按简化修正" + treatment + "）");
}

// The JGJ 26-2018 review form concludes every item with one of its three verdicts as the check row
// does (the windows' air tightness is unknown: the building's windows have no opening type), a part
// the building lacks as its row reads, and the whole in its overall row as the check's "结论：".
TEST(WallMeanKRun, the_review_form_concludes_every_item_and_the_whole_as_the_checks) {
  const SRun& run = RunGridBuilding();
  ASSERT_EQ(run.status, 0) << run.out;
  std::string overall;
  const auto rows = CheckRows(run.out, overall);
  ASSERT_TRUE(rows.count("外窗气密性")) << run.out;
  ASSERT_EQ(rows.at("外窗气密性")[2], "未知结论") << "the fixture's unknown item";
  ASSERT_FALSE(overall.empty()) << run.out;
  VESK_NEED_SOFFICE("libreoffice-writer-nogui");
  const std::string form = run.dir->File("严寒和寒冷区居建2018审查表.docx");
  ASSERT_TRUE(fs::exists(form)) << run.out;
  TempFolder conv;
  const std::vector<std::string> lines = DocumentLines(form, conv);
  // Form label -> check row title.
  const std::pair<const char*, const char*> items[] = {
      {"体形系数", "体形系数"},   {"窗墙面积比", "窗墙面积比"},         {"屋顶", "屋顶"},
      {"外墙", "外墙"},           {"架空或外挑楼板", "架空或外挑楼板"}, {"周边地面", "周边地面"},
      {"地下室外墙", "地下室外墙"}, {"阳台门下部门芯板", "阳台门下部门芯板"}, {"外窗", "外窗"},
      {"屋面天窗", "屋面天窗"},   {"屋面天窗面积比", "屋面天窗面积比"}, {"外窗气密性", "外窗气密性"}};
  for (const auto& [label, title] : items) {
    SCOPED_TRACE(label);
    ASSERT_TRUE(rows.count(title)) << run.out;
    const std::optional<std::string> cell = CellAfter(lines, label);
    ASSERT_TRUE(cell.has_value()) << Join(lines, "\n");
    EXPECT_EQ(*cell, rows.at(title)[2]);
  }
  const std::optional<std::string> whole = CellAfter(lines, "总体结论");
  ASSERT_TRUE(whole.has_value()) << Join(lines, "\n");
  EXPECT_EQ(*whole, overall);
}
