// ReportHostRunTest.cpp - the report commands run through cadhost on a copy of the sample house:
// the command table, the stand-ins, the missing template of the shipped data, and with a data folder
// whose rule names a template, the report left to the user as a file and the mode prompt.
#include "core/SourceCsvTestUtil.h"
#include "core/model/SampleFigures.h"
#include "platform/office/OfficeOracle.h"
#include "report/writer/WriterTestSupport.h"

#include "library/TMatStruct.h"
#include "library/TStructLib.h"
#include "settings/TWorkSet.h"

#include "support/ScopedGlobals.h"

#include "office/WordApp.h"
#include "office/WordDocument.h"

#include "base/Cp936.h"
#include "draftkernel/ArchEntities.h"
#include "draftkernel/CMarkup.h"
#include "draftkernel/TDbSheet.h"

#include "cad/AcDbDatabase.h"
#include "cad/AcDbLayerTableRecord.h"
#include "cad/AcDbText.h"

#include "base/FileIO.h"
#include "base/StrFormat.h"
#include "base/Text.h"

#include "support/DataFolderCopy.h"

#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

#include <filesystem>
#include <cmath>
#include <regex>
#include <map>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using writertest::TempFolder;

namespace {

constexpr const char* kRules[] = {"sys/STD/严寒和寒冷区居建2010规定指标.rul", "sys/STD/严寒和寒冷区居建2010性能指标.rul"};

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A copy of the sample house in `dir`.
std::string CopySample(const TempFolder& dir) {
  fs::copy((std::string(VESK_SOURCE_DIR) + "/samples/residential"), dir.Path(), fs::copy_options::recursive);
  return dir.File("residential-2storey.dwx");
}

// A copy of the sample house in `dir` as a project under JGJ 26-2010 (the standard whose rule files
// the tests below change, or whose performance rule they show); the sample itself is under
// JGJ 26-2018.
std::string CopySample2010(const TempFolder& dir) {
  const std::string dwx = CopySample(dir);
  ScopedAppRoot root((std::string(VESK_SOURCE_DIR) + "/data"));
  TWorkSet ws;
  EXPECT_TRUE(ws.Open((dir.Path() + "/").c_str(), 0));
  ws.SetStdName("严寒和寒冷区居建2010.std");
  ws.SetPath((dir.Path() + "/").c_str());
  EXPECT_TRUE(ws.Save(0));
  return dwx;
}

// A copy of the shipped data whose rules name the template "节能报告.dot", made in it (those of
// JGJ 26-2010, for a copy made by CopySample2010, or the given ones); `extra` (UTF-8 rule text) is
// added at the end of the first.
std::string MakeDataWithTemplate(const TempFolder& dir, const std::string& extra = "",
                                 std::vector<const char*> rules = {kRules[0], kRules[1]}) {
  const std::string data = dir.File("data");
  testsupport::CopyDataFolder((std::string(VESK_SOURCE_DIR) + "/data"), data);
  TempFolder made;
  writertest::MakeReportTemplate(made);
  fs::copy_file(made.File("节能报告.dotx"), data + "/sys/STD/节能报告.dotx");
  for (const char* file : rules) {
    const std::string rule = Slurp(data + "/" + file);
    std::string line;
    EXPECT_TRUE(Cp936FromUtf8("TEMPLATE = \"节能报告.dot\";\n", line));
    const size_t eol = rule.find('\n') + 1;
    std::string more;
    EXPECT_TRUE(Cp936FromUtf8(file == rules[0] ? extra : std::string(), more));
    EXPECT_TRUE(WriteFileAtomic(data + "/" + file, rule.substr(0, eol) + line + rule.substr(eol) + more));
  }
  return data;
}

std::string RunHost(const std::string& cwd, const std::string& data, const std::string& drawing,
                const std::string& commands, int& status) {
  const std::string cmd = "cd '" + cwd + (std::string("' && ") + CADHOST_PATH + " --data '") + data +
                          "' --load EnergyModel,ComplianceBook '" + drawing + "' -c '" + commands + "' </dev/null 2>&1";
  std::string out;
  status = officetest::RunCommand(cmd, &out);
  return out;
}

std::vector<std::string> Documents(const std::string& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".docx")
      out.push_back(e.path().string());
  return out;
}

} // namespace

// The main job as tools/run-sample.sh runs it, on a copy of the sample in a folder of its own: the
// drawing saved into the output folder, then the prescriptive report ("JNBG" answered "0") on the
// shipped rules and the shipped template, read back by LibreOffice.
TEST(ReportHostRun, the_main_job_ends_in_the_compliance_report) {
  TempFolder sample, out;
  const std::string dwx = CopySample(sample);
  const std::string cmd = "cd '" + out.Path() + (std::string("' && ") + CADHOST_PATH + " --data '" + VESK_SOURCE_DIR + "/data' --load '" + VESK_SOURCE_DIR + "/samples/main-job/load.lst' '") + dwx + (std::string("' --script '") + VESK_SOURCE_DIR + "/samples/main-job/run.scr' </dev/null 2>&1");
  std::string log;
  const int status = officetest::RunCommand(cmd, &log);
  ASSERT_EQ(status, 0) << log;
  const std::vector<std::string> docs = Documents(out.Path());
  ASSERT_EQ(docs.size(), 1u) << log;
  EXPECT_EQ(fs::path(docs[0]).filename().string(), "建筑节能计算报告.docx");
  // "XNBG" writes the performance report too.
  int xnbg = 0;
  const std::string more = RunHost(out.Path(), (std::string(VESK_SOURCE_DIR) + "/data"), out.File("residential-copy.dwx"), "XNBG", xnbg);
  EXPECT_EQ(xnbg, 0) << more;
  EXPECT_EQ(Documents(out.Path()).size(), 2u) << more;

  VESK_NEED_SOFFICE("libreoffice-writer-nogui");
  TempFolder conv;
  const std::string txt = officeoracle::SofficeConvert(docs[0], "txt:Text", conv.Path(), "txt");
  ASSERT_FALSE(txt.empty());
  const std::string text = officetest::ReadText(txt);
  EXPECT_NE(text.find("新建项目"), std::string::npos) << text;        // the sample's project name
  EXPECT_NE(text.find("北京-北京"), std::string::npos) << text;       // and city
  // The height above ground: two storeys of 3 m; the roof frame over them is no storey.
  EXPECT_NE(text.find("地上建筑高度（m）\n6.0"), std::string::npos) << text;
  // The areas to the hundredth of a m², as the building-data command prints them: two storeys of
  // 7.2 x 9.6 m on the axes.
  EXPECT_NE(text.find("地上建筑面积（m²）\n138.24"), std::string::npos) << text;
  EXPECT_NE(text.find("地上建筑层数\n2"), std::string::npos) << text;
  // The shape coefficient as worked out from the sample's dimensions (the figures of "TJZMJ").
  // Written with 2 decimals; the model's figures agree with the worked-out ones within their tolerance.
  const size_t coefAt = text.find("体形系数\n", text.find("建筑体积\n"));
  ASSERT_NE(coefAt, std::string::npos) << text;
  const double want = ResidentialSampleFigures().ShapeCoef();
  const double coef = std::strtod(text.c_str() + coefAt + std::string("体形系数\n").size(), nullptr);
  EXPECT_NEAR(coef, want, 0.005 + want * kSampleFigureTol) << text;
  // The sample's roof and wall constructions (each its group's only one): each layer table ends in
  // the K of the sample's library, and the section concludes as JGJ 26-2018's limit of the sample's
  // case (2B, <= 3 storeys, Table 4.2.1-5, read from the source) says for that K.
  {
    std::map<std::string, double> limit;
    for (const SourceCsvRow& r : ReadSourceRows("JGJ26-2018-Limits.csv"))
      if (r.at("table") == "4.2.1-5")
        limit[r.at("element")] = SourceNum(r.at("value_le3_storeys"));
    ScopedAppRoot root((std::string(VESK_SOURCE_DIR) + "/data"));
    TWorkSet ws;
    ASSERT_TRUE(ws.Open((std::string(VESK_SOURCE_DIR) + "/samples/residential/").c_str(), 0));
    const std::pair<const char*, const char*> parts[] = {{"钢筋混凝土屋面岩棉板保温", "屋面"},
                                                         {"钢筋混凝土墙岩棉板外保温", "外墙"}};
    for (const auto& [name, element] : parts) {
      TMatStruct* st = ws.m_structLib.GetStruct(std::string(name), nullptr);
      ASSERT_NE(st, nullptr) << name;
      const size_t at = text.find(std::string(name) + "\n材料名称");
      ASSERT_NE(at, std::string::npos) << name << "\n" << text;
      const std::string k = StrFormat("传热系数K=1/(0.15+∑R)\n%.2f\n", st->GetUValue(0));
      const size_t kAt = text.find("传热系数K=", at);
      EXPECT_EQ(kAt, text.find(k, at)) << name << ": " << k << "\n" << text;
      const size_t verdictAt = text.find("结论\n", at);
      ASSERT_NE(verdictAt, std::string::npos) << name;
      const std::string verdict = text.substr(verdictAt + std::string("结论\n").size(),
                                              text.find('\n', verdictAt + std::string("结论\n").size()) -
                                                  verdictAt - std::string("结论\n").size());
      const double figure = std::round(st->GetUValue(0) * 100.0) / 100.0;
      EXPECT_EQ(verdict, figure <= limit.at(element) + 1e-9 ? "满足" : "不满足") << name;
    }
  }
  // Every check of the sample's standard has a sourced limit and a figure: the report concludes each.
  // The one requirement no check item can judge (Table 4.2.2-1's partitions between heated rooms whose
  // design temperatures differ by more than 5 K) is named in a section of its own, its clause, its
  // requirement with the reason and "未知结论", and in its row of the conclusion table; nothing else is
  // undetermined.
  {
    const std::string named = "供暖设计温度温差大于5K的隔墙、楼板";
    const size_t basis =
        text.find("标准依据\nJGJ 26-2018 第4.2.2条 表4.2.2-1 分隔供暖设计温度温差大于5K的隔墙、楼板\n标准要求\n");
    ASSERT_NE(basis, std::string::npos) << text;
    const size_t verdict = text.find("\n结论\n", basis);
    ASSERT_NE(verdict, std::string::npos);
    EXPECT_NE(text.substr(basis, verdict - basis).find("不作判定"), std::string::npos) << text.substr(basis, verdict - basis);
    EXPECT_EQ(text.find("未知结论", verdict), verdict + std::string("\n结论\n").size());
    const size_t row = text.rfind("\n" + named + "\n未知结论\n");
    EXPECT_NE(row, std::string::npos) << text;
    size_t unknowns = 0;
    for (size_t at = text.find("未知结论"); at != std::string::npos; at = text.find("未知结论", at + 1))
      ++unknowns;
    EXPECT_EQ(unknowns, 2u) << text;
  }
  EXPECT_NE(text.find("不满足"), std::string::npos) << text;
  // The conclusion table is the check list the run printed ("TestRep"): each check row of the rule's
  // items, in its order and in its words ("无" where a check needs nothing), numbered from 1, and
  // nothing else before the overall conclusion.
  {
    const size_t rep = log.find("命令: TestRep\n");
    ASSERT_NE(rep, std::string::npos) << log;
    std::vector<std::pair<std::string, std::string>> checks; // title, conclusion
    for (size_t at = rep; (at = log.find('\n', at)) != std::string::npos;) {
      const size_t end = log.find('\n', at + 1);
      const std::string line = log.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
      at = end;
      if (line.rfind("结论：", 0) == 0 || line.rfind("命令: ", 0) == 0)
        break;
      const std::vector<std::string> cells = Split(line, " | ");
      if (cells.size() == 4 && cells[0].find('\\') == std::string::npos)
        checks.emplace_back(cells[0], cells[3]);
    }
    ASSERT_GT(checks.size(), 5u) << log;
    size_t at = text.rfind("\n序号\n检查项\n结论\n可否性能权衡\n");
    ASSERT_NE(at, std::string::npos) << text;
    for (size_t i = 0; i < checks.size(); ++i) {
      const std::string row = "\n" + std::to_string(i + 1) + "\n" + checks[i].first + "\n" + checks[i].second + "\n";
      const size_t found = text.find(row, at);
      EXPECT_NE(found, std::string::npos) << "conclusion row " << row << "\n" << text.substr(at);
      if (found != std::string::npos)
        at = found + row.size();
    }
    const size_t overall = text.find("\n结论\n", at);
    ASSERT_NE(overall, std::string::npos) << text.substr(at);
    EXPECT_EQ(text.substr(at, overall - at).find("\n" + std::to_string(checks.size() + 1) + "\n"), std::string::npos)
        << "a row the check list does not have: " << text.substr(at);
  }
  // The perimeter ground section names the clause it follows, as the other sections do.
  EXPECT_NE(text.find("标准依据\nJGJ 26-2018 第4.2.1条 表4.2.1-1~表4.2.1-5 周边地面"), std::string::npos) << text;
  const std::string pdf = officeoracle::SofficeConvert(docs[0], "pdf", conv.Path(), "pdf");
  ASSERT_FALSE(pdf.empty());
  EXPECT_EQ(officetest::ReadText(pdf).substr(0, 4), "%PDF");
}

// "DCST" packs the sample's folder into an audit package chosen by the script; "DRST" unpacks it and
// opens its drawing, the copy saved by the export.
TEST(ReportHostRun, audit_package_export_then_import) {
  TempFolder dir, out;
  const std::string dwx = CopySample(dir);
  const std::string package = out.File("审图.vdf");
  int status = 0;
  std::string log = RunHost(dir.Path(), (std::string(VESK_SOURCE_DIR) + "/data"), dwx, "DCST;file " + package, status);
  EXPECT_EQ(status, 0) << log;
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(package, bytes)) << log;
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes[0], 1) << "the sample folder holds one drawing";
  EXPECT_NE(bytes.find("residential-2storey_R15.dwx"), std::string::npos);
  EXPECT_NE(bytes.find("qel_workset.ws"), std::string::npos);
  EXPECT_TRUE(fs::exists(dir.File("residential-2storey_R15.dwx")));
  log = RunHost(out.Path(), (std::string(VESK_SOURCE_DIR) + "/data"), dwx, "DRST;file " + package, status);
  EXPECT_EQ(status, 0) << log;
  EXPECT_EQ(log.find("尚不可用"), std::string::npos) << log;
}

// "BSB" with the shipped review form of the sample's standard, chosen by the script: the filled form
// is left to the user, its fields filled from the sample and its date through the alias file.
TEST(ReportHostRun, review_form_command_fills_the_shipped_form) {
  TempFolder work;
  const std::string dwx = CopySample(work);
  int status = 0;
  const std::string out = RunHost(work.Path(), (std::string(VESK_SOURCE_DIR) + "/data"), dwx, "BSB;select 1014 0;OK", status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find("\n 输出报审表..."), std::string::npos) << out;
  std::vector<std::string> docs = Documents(work.Path());
  ASSERT_EQ(docs.size(), 1u) << out;
  office::WordApp reader;
  const std::string text = reader.OpenDocument(docs[0])->Text();
  EXPECT_NE(text.find("建筑节能设计审查表"), std::string::npos) << text;
  EXPECT_EQ(text.find("填表日期\n－"), std::string::npos) << "the date is filled: " << text;
  // The worst bay of the window-to-wall ratios (JGJ 26-2018 4.2.3): of the sample's rooms (3.6 x 4.8 m,
  // 3 m high) the one that comes nearest its orientation's limit of Table 4.1.4 (cold zone, from the
  // source) is a north room with its 0.35 x 3.6 m by 1.5 m window (0.175 against 0.30; the south-east
  // room's 0.30 stands 0.20 below 0.50, the bay window's opening 0.1875 below 0.35 on the west).
  {
    double northLimit = 0.0;
    for (const SourceCsvRow& r : ReadSourceRows("JGJ26-2018-Limits.csv"))
      if (r.at("table") == "4.1.4" && r.at("zone") == "寒冷地区(2区)" && r.at("condition") == "朝向: 北")
        northLimit = SourceNum(r.at("value"));
    ASSERT_GT(northLimit, 0.0);
    // The field's text runs from its label to the next row's ("规定性指标检查").
    const std::string label = "最不利开间窗墙比", next = "规定性指标检查";
    const size_t at = text.find(label), end = text.find(next);
    ASSERT_TRUE(at != std::string::npos && end != std::string::npos && at < end) << text;
    std::string value = text.substr(at + label.size(), end - at - label.size());
    // Without the cell and row marks around it.
    while (!value.empty() && static_cast<unsigned char>(value.front()) < 0x20)
      value.erase(0, 1);
    while (!value.empty() && static_cast<unsigned char>(value.back()) < 0x20)
      value.pop_back();
    EXPECT_NEAR(std::atof(value.c_str()), 0.35 * 3.6 * 1.5 / (3.6 * 3.0), 0.005 + 1e-9) << value;
    EXPECT_NE(value.find("(北向 第"), std::string::npos) << value;
    EXPECT_TRUE(value.ends_with("限值" + StrFormat("%.2f", northLimit) + ")")) << value;
  }
  VESK_NEED_SOFFICE("libreoffice-writer-nogui");
  TempFolder conv;
  const std::string txt = officeoracle::SofficeConvert(docs[0], "txt:Text", conv.Path(), "txt");
  ASSERT_FALSE(txt.empty());
  EXPECT_NE(officetest::ReadText(txt).find("建筑节能设计审查表"), std::string::npos);
}

// "BSB" with the shipped drawing form: the filled form is inserted at the answered point and saved
// with the drawing; its fields hold the sample's values and its tables the sample's windows, wall and
// roof layers and shading.
TEST(ReportHostRun, review_form_command_inserts_the_shipped_drawing_form) {
  TempFolder work;
  const std::string dwx = CopySample(work);
  int status = 0;
  const std::string cmd = "cd '" + work.Path() + (std::string("' && ") + CADHOST_PATH + " --data '" + VESK_SOURCE_DIR + "/data' --load EnergyModel,ComplianceBook '") + dwx +
                          "' -c 'BSB;select 1014 2;OK;1000,2000' --save </dev/null 2>&1";
  std::string out;
  status = officetest::RunCommand(cmd, &out);
  ASSERT_EQ(status, 0) << out;
  ASSERT_NE(out.find("确定插入点"), std::string::npos) << out;

  RegisterArchEntities();
  AcDbDatabase db(false, true);
  ASSERT_EQ(db.readDwgFile(dwx.c_str()), Acad::eOk) << db.lastError();
  auto layerOf = [](const AcDbEntity* ent) {
    std::string name;
    AcDbObject* rec = nullptr;
    if (acdbOpenAcDbObject(rec, ent->layerId(), AcDb::kForRead) == Acad::eOk) {
      if (auto* layer = AcDbLayerTableRecord::cast(rec))
        layer->getName(name);
      rec->close();
    }
    return name;
  };
  std::map<std::string, std::string> fields; // by the label at the left of the field
  std::vector<std::pair<AcGePoint3d, std::string>> labels, values;
  std::map<std::string, std::vector<std::vector<std::string>>> tables;
  for (const AcDbObjectId& id : db.objectIds()) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenAcDbEntity(ent, id, AcDb::kForRead) != Acad::eOk)
      continue;
    if (auto* t = AcDbText::cast(ent)) {
      (layerOf(t) == "报审表属性" ? values : labels).push_back({t->position(), t->textStringConst()});
    } else if (auto* sheet = TDbSheet::cast(ent)) {
      auto& grid = tables[layerOf(sheet)];
      for (int r = 0; r < sheet->GetRowCount(); ++r) {
        grid.emplace_back();
        for (int c = 0; c < sheet->GetColCount(); ++c)
          grid.back().push_back(sheet->GetText(r, c));
      }
    }
    ent->close();
  }
  for (const auto& [at, label] : labels)
    for (const auto& [vat, value] : values)
      if (std::fabs(vat.y - at.y) < 1e-6 && vat.x > at.x)
        fields[label] = value;
  // Moved by the answered point: the title sits at (0, 300) in the form.
  bool title = false;
  for (const auto& [at, label] : labels)
    title = title || (label == "建筑节能设计审查表" && std::fabs(at.x - 1000) < 1e-6 && std::fabs(at.y - 2300) < 1e-6);
  EXPECT_TRUE(title);
  // The values the run resolved, as it printed them.
  for (const auto& [label, key] : {std::pair{"南向窗墙比", "窗墙比-南向"}, {"北向窗墙比", "窗墙比-北向"}}) {
    const std::string said = "正在输出\"" + std::string(key) + "\"，请稍候... \t";
    const size_t at = out.find(said);
    ASSERT_NE(at, std::string::npos) << out;
    const std::string printed = out.substr(at + said.size(), out.find('\n', at) - at - said.size());
    EXPECT_GT(std::atof(printed.c_str()), 0.0) << printed;
    EXPECT_EQ(fields[label], printed) << label;
  }
  EXPECT_EQ(fields["工程名称"], "新建项目") << "the sample's project keeps the default name";
  EXPECT_TRUE(std::regex_match(fields["填表日期"], std::regex("[0-9]{4}年[0-9]{2}月[0-9]{2}日"))) << fields["填表日期"];
  EXPECT_EQ(fields.count("建设单位"), 0u) << "an empty value erases its field";

  ASSERT_EQ(tables.size(), 4u);
  // Windows: a row per construction below the heading, U and SC as numbers.
  const auto& windows = tables["门窗热工性能表"];
  ASSERT_GE(windows.size(), 2u);
  EXPECT_EQ(windows[0][0], "构造名称");
  for (size_t r = 1; r < windows.size(); ++r) {
    EXPECT_FALSE(windows[r][0].empty()) << r;
    // The sample's window constructions take U from a product's test report: none is entered.
    EXPECT_TRUE(windows[r][1] == "－" || std::atof(windows[r][1].c_str()) > 0.0) << windows[r][1];
    EXPECT_GT(std::atof(windows[r][2].c_str()), 0.0) << "SC " << windows[r][2];
  }
  // Walls and roofs: one row per layer, the construction's K and D on its first row.
  for (const char* layer : {"外墙热工性能计算表", "屋面热工性能计算表"}) {
    const auto& grid = tables[layer];
    ASSERT_GE(grid.size(), 2u) << layer;
    EXPECT_FALSE(grid[1][1].empty()) << layer << ": a material name";
    EXPECT_GT(std::atof(grid[1][6].c_str()), 0.0) << layer << ": K " << grid[1][6];
    EXPECT_GT(std::atof(grid[1][7].c_str()), 0.0) << layer << ": D " << grid[1][7];
  }
  // Shading: one row per window kind from the third row, each under an orientation.
  const auto& shading = tables["遮阳系数计算表"];
  ASSERT_GE(shading.size(), 3u);
  EXPECT_FALSE(shading[2][0].empty());
  EXPECT_FALSE(shading[2][1].empty()) << "a window label";
}

// "BSBB" in the energy-efficiency label mode (switched on in the installation's settings): the
// project settings name the design and the label standard, the label standard's default list offers
// the label report forms, and the shipped one is filled from the sample; a second run fills its own
// document with the same values (the calculators' caches emptied, its own model).
TEST(ReportHostRun, label_report_command_fills_the_shipped_label_form) {
  TempFolder work, dataDir;
  const std::string dwx = CopySample(work);
  const std::string data = dataDir.File("data");
  testsupport::CopyDataFolder((std::string(VESK_SOURCE_DIR) + "/data"), data);
  std::string ini;
  ASSERT_TRUE(ReadFileBytes(data + "/sys/vesk.ini", ini));
  std::string off, on;
  ASSERT_TRUE(Cp936FromUtf8("能效标识=0", off) && Cp936FromUtf8("能效标识=1", on));
  ASSERT_NE(ini.find(off), std::string::npos);
  ini.replace(ini.find(off), off.size(), on);
  ASSERT_TRUE(WriteFileAtomic(data + "/sys/vesk.ini", ini));
  const std::string cmd = "cd '" + work.Path() + (std::string("' && ") + CADHOST_PATH + " --data '") + data +
                          (std::string("' --load 'EnergyModel,ComplianceBook,") + PROJECT_OPTIONS_PLUGIN + "' '") + dwx +
                          "' -c 'GCSZ;select 1089 0;select 1093 0;OK;BSBB;show;select 1014 1;OK;BSBB;select 1014 1;OK' "
                          "</dev/null 2>&1";
  std::string out;
  ASSERT_EQ(officetest::RunCommand(cmd, &out), 0) << out;
  EXPECT_NE(out.find("0:居住建筑能效测评表 | 1:居住建筑能效测评汇总表"), std::string::npos) << out;
  std::vector<std::string> docs = Documents(work.Path());
  std::sort(docs.begin(), docs.end());
  ASSERT_EQ(docs.size(), 2u) << out;
  office::WordApp reader;
  const std::string first = reader.OpenDocument(docs[0])->Text();
  const std::string second = reader.OpenDocument(docs[1])->Text();
  EXPECT_NE(first.find("建筑能效测评汇总表"), std::string::npos) << first;
  // Cells follow each other with a cell mark between them.
  EXPECT_TRUE(std::regex_search(first, std::regex("地上建筑层数[^0-9]{0,3}2[^0-9]"))) << first;
  EXPECT_TRUE(std::regex_search(first, std::regex("填表日期[^0-9]{0,3}[0-9]{4}年[0-9]{2}月[0-9]{2}日"))) << first;
  EXPECT_NE(first.find("新建项目"), std::string::npos) << first;
  EXPECT_EQ(first, second);
}

// "DCSTXML": every listed form of the sample's standard filled quietly into "PrjInfo.xml" beside the
// drawing (read by xmllint), which the package then carries.
TEST(ReportHostRun, project_information_file_then_package) {
  TempFolder work, out;
  const std::string dwx = CopySample(work);
  const std::string package = out.File("审图.vdf");
  int status = 0;
  const std::string log = RunHost(work.Path(), (std::string(VESK_SOURCE_DIR) + "/data"), dwx, "DCSTXML;file " + package, status);
  EXPECT_EQ(status, 0) << log;
  const std::string xml = work.File("PrjInfo.xml");
  ASSERT_TRUE(fs::exists(xml)) << log;
  std::string lint;
  EXPECT_EQ(officetest::RunCommand("xmllint --noout '" + xml + "' 2>&1", &lint), 0) << lint;
  CMarkup doc;
  ASSERT_TRUE(doc.Load(xml));
  ASSERT_TRUE(doc.FindElem("Root"));
  doc.IntoElem();
  ASSERT_TRUE(doc.FindElem("BookMarks"));
  doc.IntoElem();
  ASSERT_TRUE(doc.FindElem("NormalBkMks"));
  EXPECT_GT(std::stoi(doc.GetAttrib("Length")), 0) << doc.GetDoc();
  // The fields of both shipped forms, a field in both written once.
  ASSERT_TRUE(doc.FindChildElem("工程名称")) << doc.GetDoc();
  EXPECT_FALSE(doc.GetChildData().empty());
  doc.ResetChildPos();
  EXPECT_TRUE(doc.FindChildElem("填表日期")) << doc.GetDoc();
  doc.ResetChildPos();
  int names = 0;
  while (doc.FindChildElem("工程名称"))
    ++names;
  EXPECT_EQ(names, 1);
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(package, bytes)) << log;
  EXPECT_NE(bytes.find("PrjInfo.xml"), std::string::npos);
}

// "BSBG": the template choice leaves the residential evaluation report template to the user; the
// calculation book runs the performance report.
TEST(ReportHostRun, evaluation_report_command_writes_the_template_or_the_calculation_book) {
  TempFolder dir, work;
  const std::string data = MakeDataWithTemplate(dir);
  const std::string dwx = CopySample(work);
  int status = 0;
  std::string out = RunHost(work.Path(), data, dwx, "BSBG;press 242;OK", status);
  EXPECT_EQ(status, 0) << out;
  std::vector<std::string> docs = Documents(work.Path());
  ASSERT_EQ(docs.size(), 1u) << out;
  office::WordApp reader;
  EXPECT_EQ(reader.OpenDocument(docs[0])->Text().rfind("民用建筑能效测评报告（居住建筑）", 0), 0u);
  TempFolder kept;
  const std::string evaluation = kept.File("evaluation.docx");
  fs::rename(docs[0], evaluation);
  out = RunHost(work.Path(), data, dwx, "BSBG;OK", status);
  EXPECT_EQ(status, 0) << out;
  docs = Documents(work.Path());
  ASSERT_EQ(docs.size(), 1u) << out;
  EXPECT_NE(reader.OpenDocument(docs[0])->Text().find("建筑节能计算报告书"), std::string::npos);
  // LibreOffice reads both documents.
  VESK_NEED_SOFFICE("libreoffice-writer-nogui");
  const struct {
    std::string path;
    const char* text;
  } written[] = {{evaluation, "民用建筑能效测评报告（居住建筑）"}, {docs[0], "建筑节能计算报告书"}};
  for (const auto& w : written) {
    TempFolder conv;
    const std::string txt = officeoracle::SofficeConvert(w.path, "txt:Text", conv.Path(), "txt");
    ASSERT_FALSE(txt.empty()) << w.path;
    EXPECT_NE(officetest::ReadText(txt).find(w.text), std::string::npos) << w.path;
  }
}

TEST(ReportHostRun, with_a_template_the_report_is_left_as_a_document_and_the_prompt_takes_only_0_or_1) {
  TempFolder dir, work;
  const std::string data = MakeDataWithTemplate(dir);
  const std::string dwx = CopySample2010(work);
  int status = 0;
  // "2" is asked again; "0" writes the prescriptive report.
  std::string out = RunHost(work.Path(), data, dwx, "JNBG;2;0", status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find("请输入0或1"), std::string::npos) << out;
  EXPECT_NE(out.find("开始输出"), std::string::npos) << out;
  std::vector<std::string> docs = Documents(work.Path());
  ASSERT_EQ(docs.size(), 1u) << out;
  office::WordApp reader;
  const std::string text = reader.OpenDocument(docs[0])->Text();
  EXPECT_NE(text.find("建筑节能计算报告书"), std::string::npos);   // from the template
  EXPECT_NE(text.find("体形系数"), std::string::npos) << text;       // an item's heading
  EXPECT_EQ(text.find("尚未提供"), std::string::npos) << text;       // every section has its writer
  EXPECT_NE(text.find("未知结论"), std::string::npos) << text;       // unsourced limits decide nothing
  // "1" asks for the confirmation; cancelled, nothing is written and the command fails.
  out = RunHost(work.Path(), data, dwx, "JNBG;1;box cancel", status);
  EXPECT_EQ(status, 1) << out;
  EXPECT_EQ(Documents(work.Path()).size(), 1u);
  // Confirmed, the performance report is written and "1" is the next default.
  out = RunHost(work.Path(), data, dwx, "JNBG;1;box ok;JNBG;;box ok", status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find("<1>:"), std::string::npos) << out;
  EXPECT_EQ(Documents(work.Path()).size(), 3u) << out;
  // GDBG and XNBG write theirs.
  for (const char* command : {"GDBG", "XNBG"}) {
    const size_t before = Documents(work.Path()).size();
    out = RunHost(work.Path(), data, dwx, command, status);
    EXPECT_EQ(status, 0) << command << "\n" << out;
    EXPECT_EQ(Documents(work.Path()).size(), before + 1) << command << "\n" << out;
  }
}

TEST(ReportHostRun, with_output_options_the_dialog_chooses_the_chapters_and_the_mode) {
  TempFolder dir, work;
  const std::string data = MakeDataWithTemplate(dir);
  // Report output options on (bit 1 of "扩展标记").
  const std::string ini = data + "/sys/vesk.ini";
  std::string text = Slurp(ini), off, on;
  ASSERT_TRUE(Cp936FromUtf8("扩展标记=0", off));
  ASSERT_TRUE(Cp936FromUtf8("扩展标记=1", on));
  const size_t at = text.find(off);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, off.size(), on);
  ASSERT_TRUE(WriteFileAtomic(ini, text));
  const std::string dwx = CopySample2010(work);
  int status = 0;
  const std::string out = RunHost(work.Path(), data, dwx, "JNBG;check 213 体形系数 0;press 217", status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_EQ(out.find("请输入[规定指标(0)/性能指标(1)]"), std::string::npos) << "no prompt with the dialog\n" << out;
  const std::vector<std::string> docs = Documents(work.Path());
  ASSERT_EQ(docs.size(), 1u) << out;
  office::WordApp reader;
  const std::string doc = reader.OpenDocument(docs[0])->Text();
  EXPECT_EQ(doc.find("【体形系数的输出程序"), std::string::npos) << doc;   // unticked: no trace
  EXPECT_NE(doc.find("无天窗"), std::string::npos) << doc;                // ticked: the skylight section
  const size_t table = doc.find("可否性能权衡");
  ASSERT_NE(table, std::string::npos) << doc;
  EXPECT_NE(doc.find("体形系数", table), std::string::npos) << "its row still counts: " << doc;
}

// A run whose evaluation finds the report cannot be made (a dwelling check on a building without
// dwelling objects) writes nothing and fails; the next run starts with the flag cleared and writes
// its report, its own rules being free of that check.
TEST(ReportHostRun, a_run_stopped_by_its_evaluation_leaves_the_next_run_free) {
  TempFolder dir, work;
  const std::string data = MakeDataWithTemplate(dir, "\nITEM ApartmentWinRatio \"户型房间窗墙比\" { }\n",
                                                {"sys/STD/公共建筑2005规定指标.rul", "sys/STD/公共建筑2005性能指标.rul"});
  fs::copy((std::string(VESK_SOURCE_DIR) + "/samples/public"), work.Path(), fs::copy_options::recursive);
  {
    // The public sample as a project of its own under GB 50189-2005, whose rule files the data hold.
    ScopedAppRoot root(data);
    TWorkSet ws;
    ASSERT_TRUE(ws.Open((work.Path() + "/").c_str(), 0));
    ws.SetStdName("公共建筑2005.std");
    ASSERT_TRUE(ws.Save(0));
  }
  const std::string dwx = work.File("public-small.dwx");
  int status = 0;
  const std::string out = RunHost(work.Path(), data, dwx, "JNBG;0;box ok;XNBG", status);
  EXPECT_EQ(status, 1) << "the stopped run fails\n" << out;
  // The check's box ("...没有找到户型对象！") took the answer: it is no unknown command.
  EXPECT_EQ(out.find("未知命令“box ok”"), std::string::npos) << out;
  const size_t stopped = out.find("命令: XNBG");
  ASSERT_NE(stopped, std::string::npos) << out;
  const size_t started = out.find("开始输出");
  ASSERT_NE(started, std::string::npos) << "XNBG writes its report\n" << out;
  EXPECT_GT(started, stopped) << out;
  EXPECT_EQ(out.find("开始输出", started + 1), std::string::npos) << "only XNBG writes\n" << out;
  EXPECT_EQ(Documents(work.Path()).size(), 1u) << out;
}

// "JNJC" on the sample house under JGJ 26-2010: the grid of both rules (the mode switch drops the trade-off column),
// both exports read back by LibreOffice with the grid's texts, and "输出报告" leaving the report.
TEST(ReportHostRun, energy_check_dialog_shows_both_rules_and_exports_the_grid) {
  TempFolder dir;
  const std::string dwx = CopySample2010(dir);
  int status = 0;
  const std::string out = RunHost(dir.Path(), (std::string(VESK_SOURCE_DIR) + "/data"), dwx,
                                  "JNJC;show;press 203;box ok;show;press 207;press 206;Cancel", status);
  ASSERT_EQ(status, 0) << out;
  const size_t first = out.find("grid 202 (检查项 | 计算值 | 标准要求 | 结论 | 可否性能权衡)");
  ASSERT_NE(first, std::string::npos) << out;
  EXPECT_NE(out.find("窗墙面积比", first), std::string::npos) << out;
  // The performance rule (after the warning about reused energy results): four columns, its own item.
  const size_t second = out.find("grid 202 (检查项 | 计算值 | 标准要求 | 结论)", first);
  ASSERT_NE(second, std::string::npos) << out;
  EXPECT_NE(out.find("耗热量指标限值", second), std::string::npos) << out;
  EXPECT_NE(out.find("结论 |  |  | 未知结论", second), std::string::npos) << out;

  VESK_NEED_SOFFICE("libreoffice-writer-nogui");
  const std::vector<std::string> docs = Documents(dir.Path());
  ASSERT_EQ(docs.size(), 1u) << out;
  TempFolder conv;
  const std::string txt = officeoracle::SofficeConvert(docs[0], "txt:Text", conv.Path(), "txt");
  ASSERT_FALSE(txt.empty());
  const std::string text = officetest::ReadText(txt);
  EXPECT_EQ(text.rfind("\xEF\xBB\xBF", 0) == 0 ? text.substr(3, 15) : text.substr(0, 15), "性能化指标") << text;
  EXPECT_NE(text.find("耗热量指标限值"), std::string::npos) << text;
  EXPECT_NE(text.find("未知结论"), std::string::npos) << text;
  std::string book;
  for (const auto& e : fs::directory_iterator(dir.Path()))
    if (e.path().extension() == ".xlsx")
      book = e.path().string();
  ASSERT_FALSE(book.empty()) << out;
  const std::string csv =
      officeoracle::SofficeConvert(book, "csv:Text - txt - csv (StarCalc):44,34,76", conv.Path(), "csv");
  ASSERT_FALSE(csv.empty());
  const std::string cells = officetest::ReadText(csv);
  EXPECT_NE(cells.find("检查项"), std::string::npos) << cells;
  EXPECT_NE(cells.find("耗热量指标限值"), std::string::npos) << cells;
  EXPECT_EQ(cells.find("可否性能权衡"), std::string::npos) << cells;
}

TEST(ReportHostRun, energy_check_dialog_writes_the_report_and_stays_open) {
  TempFolder dir, work;
  const std::string data = MakeDataWithTemplate(dir);
  const std::string dwx = CopySample2010(work);
  int status = 0;
  const std::string out = RunHost(work.Path(), data, dwx, "JNJC;OK;show;Cancel", status);
  EXPECT_EQ(status, 0) << out;
  const std::vector<std::string> docs = Documents(work.Path());
  ASSERT_EQ(docs.size(), 1u) << out;
  office::WordApp reader;
  EXPECT_NE(reader.OpenDocument(docs[0])->Text().find("建筑节能计算报告书"), std::string::npos);
  // The dialog is still there after the report.
  EXPECT_NE(out.find("dialog 200"), std::string::npos) << out;
}

// "KQMJ": the dialog opens on the sample's standard with both rule radios usable; "按系统" renames
// the first column. Closed, it leaves the saved project as it was (the model it builds initialises
// the air-conditioning systems from the project settings: not stored).
TEST(ReportHostRun, openable_area_dialog_switches_its_grouping) {
  TempFolder dir;
  const std::string dwx = CopySample(dir);
  int status = 0;
  RunHost(dir.Path(), (std::string(VESK_SOURCE_DIR) + "/data"), dwx, "QSAVE", status); // the current form
  ASSERT_EQ(status, 0);
  const std::string ws = Slurp(dir.File("qel_workset.ws"));
  const std::string out =
      RunHost(dir.Path(), (std::string(VESK_SOURCE_DIR) + "/data"), dwx, "KQMJ;press 209;show;Cancel;QSAVE", status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_TRUE(Slurp(dir.File("qel_workset.ws")) == ws) << "the working set as it was";
  const size_t shown = out.find("dialog 201 \"开启面积");
  ASSERT_NE(shown, std::string::npos) << out;
  EXPECT_NE(out.find("户型\\房间\\门窗编号", shown), std::string::npos) << out;
  EXPECT_NE(out.find("radio 209 \"按系统\" [1]", shown), std::string::npos) << out;
  EXPECT_EQ(out.find("radio 201 \"规定指标\" [1] disabled", shown), std::string::npos) << out;
}

namespace {

// A copy of the shipped data whose residential standard is the Guangdong one (its book template
// mode), with, when asked, a Guangdong residential template made here: a title, the two heading
// bookmarks and the conclusion table (header, one row, overall row) inside the bookmark "结论表".
std::string MakeGuangdongData(const TempFolder& dir, bool withTemplate) {
  const std::string data = dir.File("data");
  testsupport::CopyDataFolder((std::string(VESK_SOURCE_DIR) + "/data"), data);
  const std::string stdFile = data + "/sys/STD/严寒和寒冷区居建2010.std";
  std::string more;
  EXPECT_TRUE(Cp936FromUtf8("\r\n[节能报告]\r\n报告书模板=1\r\n", more));
  EXPECT_TRUE(WriteFileAtomic(stdFile, Slurp(stdFile) + more));
  // The copy without the book's template (the installation ships one), or with a small one of this
  // test's own in its place.
  fs::remove(data + "/sys/STD/广东-居住建筑节能计算书.dotx");
  if (!withTemplate)
    return data;
  office::WordApp app;
  auto doc = app.AddDocument();
  office::Selection& sel = doc->GetSelection();
  sel.TypeText("广东省居住建筑节能计算书\n");
  size_t at = sel.Start();
  sel.TypeText("[综合评价]");
  doc->AddBookmark("综合评价表标题", doc->MakeRange(at, sel.Start()));
  sel.TypeText("\n");
  at = sel.Start();
  sel.TypeText("[序]");
  doc->AddBookmark("结论表标题序", doc->MakeRange(at, sel.Start()));
  sel.TypeText("、结论\n");
  office::Table table = doc->AddTable(sel.GetRange(), 3, 3);
  table.CellRange(1, 1).SetText("序号");
  table.CellRange(1, 2).SetText("检查项");
  table.CellRange(1, 3).SetText("结论");
  doc->AddBookmark("结论表", table.WholeRange());
  doc->SaveAs(data + "/sys/STD/广东-居住建筑节能计算书.dotx", 1);
  return data;
}

} // namespace

// "JNBG" under the Guangdong standard: without its template only the line naming it; with it, the
// book left as a file: prescriptive numbering, the chapters without a template form named, and the
// conclusion table failing the book over checks that were not calculated.
TEST(ReportHostRun, guangdong_book_names_a_missing_template_and_writes_the_book) {
  TempFolder dir, work;
  const std::string dwx = CopySample2010(work);
  int status = 0;
  std::string out = RunHost(work.Path(), MakeGuangdongData(dir, false), dwx, "JNBG;0", status);
  EXPECT_NE(out.find("找不到模板文件：std\\广东-居住建筑节能计算书.dot"), std::string::npos) << out;
  EXPECT_TRUE(Documents(work.Path()).empty()) << out;

  TempFolder dir2;
  out = RunHost(work.Path(), MakeGuangdongData(dir2, true), dwx, "JNBG;0", status);
  EXPECT_EQ(status, 0) << out;
  // The template has no place for the wall tables: named, and the check is not calculated.
  EXPECT_NE(out.find(" 找不到外墙构造表位置"), std::string::npos) << out;
  EXPECT_NE(out.find("输出完成."), std::string::npos) << out;
  const std::vector<std::string> docs = Documents(work.Path());
  ASSERT_EQ(docs.size(), 1u) << out;
  office::WordApp reader;
  auto doc = reader.OpenDocument(docs[0]);
  const std::string text = doc->Text();
  EXPECT_EQ(text.rfind("广东省居住建筑节能计算书", 0), 0u) << text;
  EXPECT_EQ(text.find("[综合评价]"), std::string::npos) << text;
  EXPECT_NE(text.find("五、结论"), std::string::npos) << text;
  ASSERT_GE(doc->TableCount(), 1);
  const office::Table t = doc->TableItem(doc->TableCount());
  ASSERT_GE(t.RowCount(), 3);
  EXPECT_EQ(t.CellText(t.RowCount(), 2), "不满足") << text;
  bool notCalculated = false;
  for (int r = 2; r < t.RowCount(); ++r)
    notCalculated = notCalculated || t.CellText(r, 3) == "未计算";
  EXPECT_TRUE(notCalculated) << text;
}

// The detail button of a row whose item asks for its detailed check (OTHERFLAG 4) opens the item
// check dialog over the check dialog; the first cell of another row does nothing.
TEST(ReportHostRun, energy_check_detail_button_opens_the_item_dialog) {
  TempFolder dir, work;
  const std::string data =
      MakeDataWithTemplate(dir, "\nITEM Plain \"详查项\" { OTHERFLAG = 4; VALIDATE { REQ = 2; VALUE = 1; } }\n");
  const std::string dwx = CopySample2010(work);
  int status = 0;
  const std::string out =
      RunHost(work.Path(), data, dwx, "JNJC;show;cellbutton 202 0 0;cellbutton 202 14 0;show;Cancel;Cancel", status);
  EXPECT_EQ(status, 0) << out;
  ASSERT_NE(out.find("14   详查项 |  |  | 满足"), std::string::npos) << out;
  const size_t item = out.find("dialog 10027 \"详查项\"");
  ASSERT_NE(item, std::string::npos) << out;
  EXPECT_EQ(out.find("dialog 10027"), item) << "only the detail row opens it: " << out;
  EXPECT_NE(out.find("grid 10144 (编号朝向 | 计算值 | 标准要求 | 结论 | 可否权衡)", item), std::string::npos) << out;
  EXPECT_NE(out.find("0   结论 |  |  | 满足", item), std::string::npos) << out;
  EXPECT_EQ(out.find("combo 224", item), std::string::npos) << out; // "展开至" is the balconies' only
}
