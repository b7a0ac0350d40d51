// SealAndVisSampleRunTest.cpp - two tables of the prescriptive report on the shipped samples, read
// back by LibreOffice: the air-tightness table of the main job's report (the residential sample,
// tools/run-sample.sh's script) and the visible-transmittance table of the public sample's report.
// The expected cells are worked out from the samples' working sets, their dimensions
// (tests/core/model/SampleFigures.h) and the limits the shipped rule file states.
#include "core/model/SampleFigures.h"
#include "core/SourceCsvTestUtil.h"
#include "platform/office/OfficeOracle.h"
#include "report/writer/WriterTestSupport.h"

#include "library/TMatStruct.h"
#include "library/TStructLib.h"
#include "settings/COpeningType.h"
#include "settings/CWinStructTrans.h"
#include "settings/TWorkSet.h"

#include "support/DataFolderCopy.h"
#include "support/ScopedGlobals.h"

#include "base/Cp936.h"
#include "base/StrFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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
