// SealAndVisSampleRunTest.cpp - two tables of the prescriptive report on the shipped samples, read
// back by LibreOffice: the air-tightness table of the main job's report (the residential sample,
// tools/run-sample.sh's script) and the visible-transmittance table of the public sample's report.
// The expected cells are worked out from the samples' working sets, their dimensions
// (tests/core/model/SampleFigures.h) and the limits the shipped rule file states. Last, the
// residential sample with its door typed as a door to an open balcony and its dormer's window of
// its own glass, checked ("TestRep") and reported ("JNBG") as a user would: the door is judged for
// air tightness and the dormer's window for visible transmittance, and the report's sections say
// what the check rows say, naming them; the limits are read from the standards' source rows.
#include "core/model/SampleFigures.h"
#include "core/SourceCsvTestUtil.h"
#include "platform/office/OfficeOracle.h"
#include "report/writer/WriterTestSupport.h"

#include "library/TItemGroup.h"
#include "library/TMatStruct.h"
#include "library/TStructLib.h"
#include "settings/COpeningType.h"
#include "settings/CWinStructTrans.h"
#include "settings/TWorkSet.h"

#include "support/DataFolderCopy.h"
#include "support/ScopedGlobals.h"

#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/Text.h"
#include "base/StrFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using writertest::TempFolder;

namespace {

// The line after `at` (the next cell of a table read as text), `at` moved onto it.
std::string NextLine(const std::string& text, size_t& at) {
  const size_t start = text.find('\n', at);
  if (start == std::string::npos)
    return {};
  const size_t end = text.find('\n', start + 1);
  at = start + 1;
  return text.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
}

// The one report document in `dir`, empty when there is none or more than one.
std::string TheDocument(const std::string& dir) {
  std::vector<std::string> docs;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".docx")
      docs.push_back(e.path().string());
  return docs.size() == 1 ? docs[0] : std::string();
}

// The text of the document read back by LibreOffice.
std::string ReadBack(const std::string& doc) {
  TempFolder conv;
  const std::string txt = officeoracle::SofficeConvert(doc, "txt:Text", conv.Path(), "txt");
  return txt.empty() ? std::string() : officetest::ReadText(txt);
}

// The main job (samples/main-job) on a copy of the residential sample in `sample`, writing into
// `out`; the copy's working set is handed to `prepare` first. The text of its report.
template <class Prepare>
std::string MainJobReport(const TempFolder& sample, const TempFolder& out, const std::string& data, Prepare prepare) {
  fs::copy((std::string(VESK_SOURCE_DIR) + "/samples/residential"), sample.Path(), fs::copy_options::recursive);
  {
    ScopedAppRoot root(data);
    TWorkSet ws;
    EXPECT_TRUE(ws.Open((sample.Path() + "/").c_str(), 0));
    if (prepare(ws)) {
      EXPECT_TRUE(ws.Save(0));
    }
  }
  const std::string cmd = "cd '" + out.Path() + (std::string("' && ") + CADHOST_PATH + " --data '") + data + (std::string("' --load '") + VESK_SOURCE_DIR + "/samples/main-job/load.lst' '") + sample.File("residential-2storey.dwx") +
                          (std::string("' --script '") + VESK_SOURCE_DIR + "/samples/main-job/run.scr' </dev/null 2>&1");
  std::string log;
  EXPECT_EQ(officetest::RunCommand(cmd, &log), 0) << log;
  const std::string doc = TheDocument(out.Path());
  EXPECT_FALSE(doc.empty()) << log;
  return doc.empty() ? std::string() : ReadBack(doc);
}

// The air-tightness table of a report with one storey range: two columns, no "层数" row; the cells
// of its grade and conclusion rows.
void ExpectSealTable(const std::string& text, const std::string& grade) {
  const size_t table = text.find("外窗气密性\n最不利气密性等级\n");
  ASSERT_NE(table, std::string::npos) << text;
  size_t at = text.find("最不利气密性等级\n", table);
  EXPECT_EQ(NextLine(text, at), grade);
  EXPECT_EQ(NextLine(text, at), "外窗气密性措施");
  EXPECT_EQ(NextLine(text, at), "");
  EXPECT_EQ(NextLine(text, at), "标准依据");
  EXPECT_EQ(NextLine(text, at), "JGJ 26-2018 第4.2.6条");
  EXPECT_EQ(NextLine(text, at), "标准要求");
  NextLine(text, at);
  EXPECT_EQ(NextLine(text, at), "结论");
  // The sample's standard asks for grade 6 at least (clause 4.2.6, read from its source row).
  int required = 0;
  for (const SourceCsvRow& r : ReadSourceRows("JGJ26-2018-Limits.csv"))
    if (r.at("clause") == "4.2.6")
      required = static_cast<int>(SourceNum(r.at("value")));
  ASSERT_GT(required, 0);
  EXPECT_EQ(NextLine(text, at), std::atoi(grade.c_str()) >= required ? "满足" : "不满足");
}

// The number after `key` in `text`, NaN when `key` is not there.
double NumberAfter(const std::string& text, const std::string& key) {
  const size_t at = text.find(key);
  return at == std::string::npos ? std::nan("") : std::strtod(text.c_str() + at + key.size(), nullptr);
}

} // namespace

// The sample's working set types its windows with the products a user entered (grade 6 of
// GB/T 7106-2008, the grading JGJ 26-2018 applies): the table names that grade and one of the
// windows. Given types of other grades, the table names the leakiest of the windows' types, leaving
// out a door's lower grade, and the verdict holds that grade against the standard's.
TEST(SealAndVisSampleRun, the_main_job_report_shows_the_windows_worst_air_tightness) {
  VESK_NEED_SOFFICE("libreoffice-writer-nogui");
  TempFolder dir;
  const std::string data = dir.File("data");
  testsupport::CopyDataFolder((std::string(VESK_SOURCE_DIR) + "/data"), data);
  {
    TempFolder sample, out;
    std::vector<std::string> windows;
    const std::string text = MainJobReport(sample, out, data, [&](TWorkSet& ws) {
      for (int i = 0; i < ws.m_openingTypes.Length(); ++i)
        if (ws.m_openingTypes[i].GetGlazType() == COpeningType::GT_WINDOW) {
          EXPECT_EQ(ws.m_openingTypes[i].GetNewSealLevelWin(), 6) << ws.m_openingTypes[i].GetLabel();
          windows.push_back(ws.m_openingTypes[i].GetLabel());
        }
      EXPECT_FALSE(windows.empty()) << "the shipped sample types its windows";
      return false;
    });
    const size_t table = text.find("外窗气密性\n最不利气密性等级\n");
    ASSERT_NE(table, std::string::npos) << text;
    size_t at = text.find("最不利气密性等级\n", table);
    const std::string cell = NextLine(text, at);
    ASSERT_EQ(cell.rfind("6级  ", 0), 0u) << cell;
    EXPECT_NE(std::find(windows.begin(), windows.end(), cell.substr(std::string("6级  ").size())), windows.end())
        << cell;
  }
  {
    // The sample's window labels (its windows, bay window, corner window and the dormer's window,
    // an external window as the others), typed anew with grades of this test on the 8-class scale of
    // GB/T 7106-2008, the one the shipped standard applies; the door type's grade 3 is no window's.
    struct SType {
      const char* label;
      int glaz;
      int level;
    };
    const SType types[] = {{"C1", COpeningType::GT_WINDOW, 7},   {"C2", COpeningType::GT_WINDOW, 5},
                           {"C3N", COpeningType::GT_WINDOW, 6},  {"C4N", COpeningType::GT_WINDOW, 6},
                           {"ZJC1", COpeningType::GT_WINDOW, 7}, {"TC1", COpeningType::GT_SKYLIGHT, 6},
                           {"LHC1", COpeningType::GT_WINDOW, 6}, {"M1", COpeningType::GT_EXT_DOOR, 3}};
    TempFolder sample, out;
    const std::string text = MainJobReport(sample, out, data, [&](TWorkSet& ws) {
      ws.m_openingTypes.Reset();
      for (const SType& t : types) {
        auto* type = new COpeningType();
        type->SetLabel(t.label);
        type->SetGlazType(static_cast<unsigned char>(t.glaz));
        type->SetNewSealLevelWin(t.level);
        ws.m_openingTypes.Append(type);
      }
      return true;
    });
    ExpectSealTable(text, "5级  C2");
  }
}

// The public sample, under GB 50189-2005, has three windows of one make-up on its south and on its
// north facade, none east or west. Its window-to-wall ratios are well below the rule's bound, so the rule asks its limit of
// those two facades; the verdict compares the make-up's transmittance with it.
TEST(SealAndVisSampleRun, the_public_sample_report_shows_the_visible_transmittance_verdict) {
  VESK_NEED_SOFFICE("libreoffice-writer-nogui");
  TempFolder dir, work;
  const std::string data = dir.File("data");
  testsupport::CopyDataFolder((std::string(VESK_SOURCE_DIR) + "/data"), data);
  fs::copy((std::string(VESK_SOURCE_DIR) + "/samples/public"), work.Path(), fs::copy_options::recursive);
  {
    // The project under GB 50189-2005, whose rule judges the visible transmittance (the sample's own
    // standard, GB 55015-2021, has no such clause for public buildings).
    ScopedAppRoot root(data);
    TWorkSet ws;
    ASSERT_TRUE(ws.Open((work.Path() + "/").c_str(), 0));
    ws.SetStdName("公共建筑2005.std");
    ASSERT_TRUE(ws.Save(0));
  }

  // The rule's bound and limit of the south and north facades, as the shipped rule file states them.
  std::ifstream in((std::string(VESK_SOURCE_DIR) + "/data/sys/STD/公共建筑2005规定指标.rul"), std::ios::binary);
  std::stringstream raw;
  raw << in.rdbuf();
  std::string rule;
  ASSERT_TRUE(Utf8FromCp936Strict(raw.str(), rule));
  const double bound = NumberAfter(rule, "CASE (RS < ");
  const double limit = NumberAfter(rule, "LTS = ");
  ASSERT_EQ(NumberAfter(rule, "CASE (RN < "), bound);
  ASSERT_EQ(NumberAfter(rule, "LTN = "), limit);
  ASSERT_GT(limit, 0.0);

  // The make-up's transmittance: the record of the window product the project gives its windows
  // (the window group's first construction).
  double trans = 0.0;
  {
    ScopedAppRoot root(data);
    TWorkSet ws;
    ASSERT_TRUE(ws.Open((work.Path() + "/").c_str(), 0));
    const TMatStruct* window = ws.m_structLib.IndexStruct(0, "外窗");
    ASSERT_NE(window, nullptr);
    const CWinStructTrans* record = ws.GetWinStructTrans(std::atol(window->GetIdText().c_str()));
    ASSERT_NE(record, nullptr);
    trans = record->m_dTrans;
  }
  const SSampleFigures fig = PublicSampleFigures();
  const double ratio = fig.rows[0].window / fig.rows[0].envelope;
  ASSERT_NEAR(ratio, fig.rows[1].window / fig.rows[1].envelope, 1e-9);
  ASSERT_LT(ratio, bound);
  const std::string verdict = trans + 1e-9 >= limit ? "满足" : "不满足";

  const std::string cmd = "cd '" + work.Path() + (std::string("' && ") + CADHOST_PATH + " --data '") + data +
                          "' --load EnergyModel,ComplianceBook '" + work.File("public-small.dwx") +
                          "' -c 'JNBG;0' </dev/null 2>&1";
  std::string log;
  ASSERT_EQ(officetest::RunCommand(cmd, &log), 0) << log;
  const std::string doc = TheDocument(work.Path());
  ASSERT_FALSE(doc.empty()) << log;
  const std::string text = ReadBack(doc);
  const size_t table = text.find("朝向\n窗墙比\n最不利窗编号\n最不利透射比\n透射比限值\n");
  ASSERT_NE(table, std::string::npos) << text;
  size_t at = table;
  for (const char* facade : {"南向", "北向"}) {
    at = text.find(std::string("\n") + facade + "\n", at);
    ASSERT_NE(at, std::string::npos) << facade << text.substr(table);
    ++at;
    EXPECT_NEAR(std::atof(NextLine(text, at).c_str()), ratio, 0.005) << facade;
    const std::string label = NextLine(text, at);
    EXPECT_EQ(label.substr(0, 1), "C") << facade << ": a window's label";
    EXPECT_EQ(NextLine(text, at), StrFormat("%.2f", trans)) << facade;
    EXPECT_EQ(NextLine(text, at), StrFormat("%.2f", limit)) << facade;
  }
  for (const char* facade : {"东向", "西向"}) {
    at = text.find(std::string("\n") + facade + "\n", at);
    ASSERT_NE(at, std::string::npos) << facade << text.substr(table);
    ++at;
    EXPECT_EQ(NextLine(text, at), "0.00") << facade;
    EXPECT_EQ(NextLine(text, at), "无") << facade;
    EXPECT_EQ(NextLine(text, at), "－") << facade;
    NextLine(text, at); // a facade without windows asks nothing, whatever its limit
  }
  EXPECT_EQ(NextLine(text, at), "标准依据");
  EXPECT_EQ(NextLine(text, at), "GB 50189-2005 第4.2.4条");
  EXPECT_EQ(NextLine(text, at), "标准要求");
  NextLine(text, at);
  EXPECT_EQ(NextLine(text, at), "结论");
  EXPECT_EQ(NextLine(text, at), verdict);
}

namespace {

// The "TestRep" rows by title (value, requirement, conclusion) and the overall conclusion.
struct SRepRow {
  std::string value, require, result;
};
std::map<std::string, SRepRow> RepRows(const std::string& out, std::string& overall) {
  std::map<std::string, SRepRow> rows;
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

// The value of the first source row of `csv` whose clause is `clause` and whose quantity begins with
// `quantity`.
double SourceValue(const char* csv, const char* clause, const char* quantity) {
  for (const SourceCsvRow& r : ReadSourceRows(csv))
    if (r.at("clause") == clause && r.at("quantity").rfind(quantity, 0) == 0)
      return SourceNum(r.at("value"));
  ADD_FAILURE() << csv << " has no row " << clause << " " << quantity;
  return std::nan("");
}

} // namespace

// The sample's door M1 typed 开敞阳台外门 (as a user declares a door to an open balcony) with q1 1.0 and
// q2 6.0 (class 5 of GB/T 7106-2008: 4.5 < q2 <= 6.0), its windows kept at their product's class 6;
// the dormer's window given a glass of transmittance 0.30 of its own (a copy of the windows' product,
// set in the dormer's property record), the other windows keeping theirs. Under GB 55015-2021 the door fails clause 3.1.16 and the dormer's window
// clause 3.1.17; under JGJ 26-2018 the door's class fails clause 4.2.6. The check rows name the door
// and the window, the overall conclusion is no pass, and the report's sections print the same
// verdicts naming them.
TEST(SealAndVisSampleRun, a_balcony_door_and_a_dormers_window_are_judged_in_the_check_and_the_report) {
  VESK_NEED_SOFFICE("libreoffice-writer-nogui");
  TempFolder dir;
  const std::string data = dir.File("data");
  testsupport::CopyDataFolder((std::string(VESK_SOURCE_DIR) + "/data"), data);
  const double q1 = SourceValue("GB55015-2021-ResidentialLimits.csv", "3.1.16", "空气渗透量 q1");
  const double q2 = SourceValue("GB55015-2021-ResidentialLimits.csv", "3.1.16", "空气渗透量 q2");
  const double tv = SourceValue("GB55015-2021-ResidentialLimits.csv", "3.1.17", "可见光透射比");
  int grade = 0;
  for (const SourceCsvRow& r : ReadSourceRows("JGJ26-2018-Limits.csv"))
    if (r.at("clause") == "4.2.6")
      grade = static_cast<int>(SourceNum(r.at("value")));
  ASSERT_GT(grade, 5) << "the door's class 5 lies below the clause's grade";
  ASSERT_GT(6.0, q2);
  ASSERT_GE(q1, 1.0) << "the door's q1 meets the clause: its q2 alone fails it";
  ASSERT_LT(0.30, tv);
  for (const char* standard : {"居住建筑2021.std", "严寒和寒冷区居建2018.std"}) {
    SCOPED_TRACE(standard);
    const bool gb55015 = std::string(standard) == "居住建筑2021.std";
    TempFolder work;
    fs::copy((std::string(VESK_SOURCE_DIR) + "/samples/residential"), work.Path(), fs::copy_options::recursive);
    long glassId = 0;
    {
      ScopedAppRoot root(data);
      TWorkSet ws;
      ASSERT_TRUE(ws.Open((work.Path() + "/").c_str(), 0));
      ws.SetStdName(standard);
      bool door = false;
      for (int i = 0; i < ws.m_openingTypes.Length(); ++i) {
        COpeningType& t = ws.m_openingTypes[i];
        if (t.GetLabel() != "M1")
          continue;
        door = t.SetGlazType(COpeningType::GT_OPEN_BALC_DOOR);
        t.SetFlowPerLen(1.0);
        t.SetFlowPerArea(6.0);
      }
      ASSERT_TRUE(door) << "the sample types its door M1";
      TItemGroup* group = ws.m_structLib.GetStructGroup("外窗");
      TMatStruct* product = ws.m_structLib.IndexStruct(0, "外窗");
      ASSERT_TRUE(group && product);
      auto* glass = new TMatStruct(*product);
      glassId = ws.m_structLib.FindNextId();
      glass->SetIdText(std::to_string(glassId));
      glass->SetName(product->GetName() + " 老虎窗");
      glass->SetParent(group);
      group->AddTail(glass);
      ws.m_winStructTrans.Append(new CWinStructTrans(glassId, 0.30));
      ASSERT_TRUE(ws.Save(0));
    }
    // The dormer's window construction as its property record holds it (extended data of the
    // dormer entity, as the property dialog writes it).
    {
      std::string dwx;
      ASSERT_TRUE(ReadFileBytes(work.File("residential-2storey.dwx"), dwx));
      const std::string label = "<i c=\"1\" v=\"LHC1\" />";
      const size_t at = dwx.find(label, dwx.find("<object class=\"TDbDormer\""));
      ASSERT_NE(at, std::string::npos);
      dwx.insert(at + label.size(), "\n    <xdata app=\"QEL_DORMER_WIN_STRUCT_ID\">\n     <i c=\"1070\" v=\"" +
                                        std::to_string(glassId) + "\" />\n    </xdata>");
      ASSERT_TRUE(WriteFileAtomic(work.File("residential-2storey.dwx"), dwx));
    }
    const std::string script = work.File("check.scr");
    ASSERT_TRUE(WriteFileAtomic(script, "SJTQ\npress 1089\nOK\nTestRep\nJNBG\n0\n"));
    const std::string cmd = "cd '" + work.Path() + "' && " + CADHOST_PATH + " --data '" + data +
                            "' --load ClimateTables,EnergyModel,ProjectOptions,ComplianceBook '" +
                            work.File("residential-2storey.dwx") + "' --script '" + script + "' </dev/null 2>&1";
    std::string log;
    ASSERT_EQ(officetest::RunCommand(cmd, &log), 0) << log;
    std::string overall;
    const std::map<std::string, SRepRow> rows = RepRows(log, overall);
    ASSERT_TRUE(rows.count("外窗气密性\\外窗气密性")) << log;
    const SRepRow& seal = rows.at("外窗气密性\\外窗气密性");
    EXPECT_EQ(seal.result, "不满足") << seal.value;
    EXPECT_NE(overall, "满足");
    EXPECT_NE(seal.value.find(gb55015 ? "开敞阳台外门M1: q1=1.00, q2=6.00" : "开敞阳台外门M1: 5级"), std::string::npos)
        << seal.value;
    EXPECT_NE(seal.value.find("外窗"), std::string::npos) << "the windows are judged with it: " << seal.value;
    if (gb55015) {
      ASSERT_TRUE(rows.count("可见光透射比\\南向")) << log;
      const SRepRow& south = rows.at("可见光透射比\\南向");
      EXPECT_EQ(south.value, "0.30");
      EXPECT_EQ(south.require, "大于等于" + StrFormat("%.2f", tv));
      EXPECT_EQ(south.result, "不满足");
      EXPECT_EQ(rows.at("可见光透射比").result, "不满足");
      // The other windows keep their product's glass: the facades without the dormer meet.
      EXPECT_EQ(rows.at("可见光透射比\\北向").result, "满足");
    }

    const std::string doc = TheDocument(work.Path());
    ASSERT_FALSE(doc.empty()) << log;
    const std::string text = ReadBack(doc);
    // The air-tightness section: the cell of the least tight names the door, the conclusion is the row's.
    const size_t sealTable = text.find("外窗气密性\n最不利气密性等级\n");
    ASSERT_NE(sealTable, std::string::npos) << text;
    size_t at = text.find("最不利气密性等级\n", sealTable);
    const std::string cell = NextLine(text, at);
    EXPECT_NE(cell.find("开敞阳台外门M1"), std::string::npos) << cell;
    at = text.find("\n结论\n", at);
    ASSERT_NE(at, std::string::npos);
    ++at;
    EXPECT_EQ(NextLine(text, at), seal.result);
    if (!gb55015)
      continue;
    // The visible-transmittance section: the south row names the dormer's window and its 0.30.
    const size_t visTable = text.find("朝向\n窗墙比\n最不利窗编号\n最不利透射比\n透射比限值\n");
    ASSERT_NE(visTable, std::string::npos) << text;
    at = text.find("\n南向\n", visTable);
    ASSERT_NE(at, std::string::npos) << text.substr(visTable);
    ++at;
    NextLine(text, at); // the ratio
    EXPECT_EQ(NextLine(text, at), "LHC1");
    EXPECT_EQ(NextLine(text, at), "0.30");
    EXPECT_EQ(NextLine(text, at), StrFormat("%.2f", tv));
    at = text.find("\n结论\n", at);
    ASSERT_NE(at, std::string::npos);
    ++at;
    EXPECT_EQ(NextLine(text, at), rows.at("可见光透射比").result);
  }
}
