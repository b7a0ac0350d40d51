// TradeOffFixture.h - the fixture of the trade-off section tests: a public-building project with
// the test's standard, a report document opened from a test template, the section object, trade-off
// items made from rule texts and an engine that only stores the figures a test gives it.
#pragma once

#include "energy/CTradeOffReport.h"
#include "report/CEnergyReport.h"

#include "core/model/QuantityFixture.h"
#include "core/rules/ItemTestUtil.h"
#include "report/writer/WriterTestSupport.h"
#include "support/ScopedGlobals.h"

#include "app/CurWorkSet.h"
#include "model/SEnSimulators.h"
#include "model/SEnergySimulator.h"
#include "records/CPrRoomType.h"
#include "records/CRoomTypeList.h"
#include "records/CWorkSetRoomTypes.h"
#include "rules/framework/CReportRule.h"
#include "rules/items/CRTradeOffItem.h"
#include "settings/CDornOptions.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"
#include "simulation/BuildTypeNames.h"

#include "office/WordDocument.h"
#include "office/WordTable.h"

#include "base/AdsOut.h"
#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/StrFormat.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

using writertest::TempFolder;

namespace tradeofftest {

// An engine that only reads and writes its result file; the test stores the figures of a building
// kind as an engine does after its calculation.
class CStoredFiguresEngine : public SEnergySimulator {
public:
  static constexpr const char* kKey = "StoredFiguresEngine";
  CStoredFiguresEngine() { g_EnSimulators.Insert(this); }
  ~CStoredFiguresEngine() override { g_EnSimulators.Remove(this); }
  void InsertRes(SSimResTypeSet& types) override { types.GetAll(); }
  const char* GetKey() override { return kKey; }
  bool Prepare() override { return true; }
  bool Run() override { return true; }
  bool Evaluate() override { return true; }
  void Store(SEBuilding& building, int kind, const std::map<SSimRes::Type, double>& figures) {
    SetBuilding(&building);
    m_iBldgKind = kind;
    m_Results.clear();
    for (const auto& [type, value] : figures)
      m_Results.SetValue(type, value);
    std::string error;
    EXPECT_TRUE(SaveResult(&error)) << error;
    SetBuilding(nullptr);
  }
};

class TradeOffSectionTest : public writertest::WriterTest {
protected:
  void SetUp() override {
    WriterTest::SetUp();
    m_previous = GetCurWorkSet();
    std::filesystem::create_directories(m_dir.File("prj"));
    m_ws.SetPath((m_dir.File("prj") + "/").c_str());
    m_ws.m_curEnvSetting.SetPrjName("Test");
    m_ws.m_curEnvSetting.SetProjectType(CCurEnvSetting::PT_PUBLIC);
    m_ws.m_curEnvSetting.SetCityText("北京-北京");
    m_ws.SetEnType(4);
    m_ws.SetCalTool(CStoredFiguresEngine::kKey);
    SetCurWorkSet(&m_ws);
    m_qb.Building().SetWorkSet(&m_ws);
    LoadStd(1);
    m_report = std::make_unique<CEnergyReport>(&m_qb.Building(), &m_rule, 0);
    ASSERT_TRUE(m_report->m_writer.Open(writertest::MakeReportTemplate(m_dir)));
    m_report->m_writer.GoToEnd();
    m_section = std::make_unique<CTradeOffReport>(*m_report);
  }
  void TearDown() override {
    veskSet.SetTARN(m_tarn);
    veskSet.SetNotGiveResult(m_noResult);
    m_section.reset();
    m_report.reset();
    m_qb.Building().SetWorkSet(nullptr);
    SetCurWorkSet(m_previous);
    WriterTest::TearDown();
  }
  // The standard with its evaluation method (0 limits, 1 reference building, 2 base building).
  void LoadStd(int method, const std::string& more = "") {
    const std::string path = m_dir.File("t.std");
    std::string bytes;
    ASSERT_TRUE(Cp936FromUtf8("[能耗计算]\n评估方法=" + std::to_string(method) + "\n" + more, bytes));
    ASSERT_TRUE(WriteFileAtomic(path, bytes));
    ASSERT_TRUE(CVesStdSetting::g_stdSet.LoadFromFile(path));
    ASSERT_EQ(CVesStdSetting::g_stdSet.GetEvalMethod(), method);
  }
  // The trade-off item of a rule text, its own attributes evaluated.
  CRTradeOffItem& Item(const std::string& body) {
    EXPECT_EQ(LoadItems("ITEM TradeOff \"权衡判断\" {\n" + body + "\n}\n"), "");
    XList<CReportItem>& items = CReportRule::g_pCurRule->m_items;
    auto* item = dynamic_cast<CRTradeOffItem*>(&items[items.Length() - 1]);
    EXPECT_NE(item, nullptr);
    item->EvaluateSelfAttribFromRules();
    for (int i = 0; i < item->GetChildren().Length(); ++i)
      item->GetChildren()[i].EvaluateSelfAttribFromRules();
    item->GetRefBudPtr();
    return *item;
  }
  office::Document& Doc() { return *m_report->m_writer.GetDocument(); }
  // The cells of the last table, row by row, "|" between cells.
  std::vector<std::string> Table() {
    std::vector<std::string> rows;
    if (Doc().TableCount() == 0)
      return rows;
    const office::Table t = Doc().TableItem(Doc().TableCount());
    for (int r = 1; r <= t.RowCount(); ++r) {
      std::string line;
      for (int c = 1; c <= t.CellCount(r); ++c)
        line += (c > 1 ? "|" : "") + t.CellText(r, c);
      rows.push_back(line);
    }
    return rows;
  }
  int TableCount() { return Doc().TableCount(); }

  ScopedAppRoot m_root{(std::string(VESK_SOURCE_DIR) + "/data")};
  TempFolder m_dir;
  ScopedValue<CVesStdSetting> m_std{CVesStdSetting::g_stdSet, CVesStdSetting()};
  TWorkSet m_ws;
  TWorkSet* m_previous = nullptr;
  CReportRule m_rule;
  CReportRuleScope m_scope;
  QuantityBuilding m_qb;
  CStoredFiguresEngine m_engine;
  std::unique_ptr<CEnergyReport> m_report;
  std::unique_ptr<CTradeOffReport> m_section;
  int m_tarn = veskSet.IsTARN();
  int m_noResult = veskSet.DoNotGiveResult();
  AdsOutCapture m_quiet;
};

const char* const kValidate = "VALIDATE { REQ = 2; REF = \"第4.3.1条\"; DESC = \"设计建筑能耗不大于参照建筑\"; }\n";

} // namespace tradeofftest

using namespace tradeofftest;
