// TradeOffItemFixture.h - for the trade-off item tests: a project of its own with the engine double
// registered, the standard and the item loaded from texts, and one evaluation and validation run.
#pragma once

#include "ItemTestUtil.h"

#include "core/CoreTestContext.h"
#include "core/GlobalSettingsGuard.h"
#include "core/model/EngineDouble.h"
#include "support/ScopedGlobals.h"

#include "rules/items/CRTradeOffItem.h"

#include "model/CEnergyERes_Dwelling.h"
#include "model/SEnSimulators.h"

#include "base/AdsOut.h"
#include "base/Cp936.h"
#include "base/FileIO.h"
#include "settings/CVesStdSetting.h"
#include "settings/SettingsContext.h"

#include <map>
#include <string>
#include <vector>

// The double delivering figures by the building kind it is run for (design, reference, base).
class CTradeOffKindEngine : public CEngineDouble {
public:
  bool Evaluate() override {
    figures = byKind[m_iBldgKind];
    return CEngineDouble::Evaluate();
  }
  std::map<int, std::map<SSimRes::Type, double>> byKind;
};

class TradeOffItemFixture : public ::testing::Test {
protected:
  void SetUp() override { m_engine.Register(); }
  void TearDown() override {
    m_engine.Unregister();
    g_EnergyRes_Dwelling.Reset();
  }

  // The standard applied for the test: evaluation method, the energy kind it lists, and more lines.
  void LoadStd(int method, int kind, const std::string& more = "") {
    const std::string text = "[能耗计算]\n评估方法=" + std::to_string(method) + "\n可选的性能指标=" +
                             std::to_string(kind) + "\n" + more;
    const std::string path = m_project.Folder() + "t.std";
    std::string bytes;
    ASSERT_TRUE(Cp936FromUtf8(text, bytes));
    ASSERT_TRUE(WriteFileAtomic(path, bytes));
    ASSERT_TRUE(CVesStdSetting::g_stdSet.LoadFromFile(path));
    m_project.WorkSet().SetEnType(kind);
    ASSERT_EQ(m_project.WorkSet().GetAutoEnType(), kind);
    m_engine.delivers.clear();
    m_engine.DeliverEnergyKind(kind);
  }

  // The trade-off item of a rule text (the item just added to the current rule set).
  CRTradeOffItem& Load(const std::string& body) {
    EXPECT_EQ(LoadItems("ITEM TradeOff \"权衡判断\" {\n" + body + "\n}\n"), "");
    XList<CReportItem>& items = CReportRule::g_pCurRule->m_items;
    auto* item = dynamic_cast<CRTradeOffItem*>(&items[items.Length() - 1]);
    EXPECT_NE(item, nullptr);
    return *item;
  }

  // Design and reference figures of the first result type of an energy kind.
  void Figures(SSimRes::Type type, double design, double reference, int refKind = SEnergySimulator::kReference) {
    m_engine.byKind[SEnergySimulator::kDesign][type] = design;
    m_engine.byKind[refKind][type] = reference;
  }

  struct Outcome {
    bool evaluated;
    Vesk::CheckStatus status;
    std::vector<Row> rows;
    std::string out;
  };
  // Evaluates and validates the item on the project's building; the current working set must be the
  // same afterwards.
  Outcome Run(CRTradeOffItem& item) {
    TWorkSet* before = GetCurWorkSetPtr();
    AdsOutCapture out;
    Outcome o;
    o.evaluated = item.EvaluateAttrib(m_project.Building());
    CRItemCheckList rows;
    o.status = item.Validate(rows, &m_project.Building());
    o.rows = Rows(rows);
    o.out = out.Text();
    EXPECT_EQ(GetCurWorkSetPtr(), before);
    EXPECT_EQ(m_project.Building().GetWorkSet(), &m_project.WorkSet());
    return o;
  }

  ScopedValue<CVesStdSetting> m_std{CVesStdSetting::g_stdSet, CVesStdSetting()};
  ScopedValue<int> m_mnzy{g_nMNZY_state, 0};
  ScopedValue<bool> m_report{g_bReportResult, false};
  GlobalSettingsGuard m_settings;
  CEngineTestProject m_project{"TradeOff"};
  CReportRuleScope m_scope;
  CTradeOffKindEngine m_engine;
};

inline constexpr const char* kWithRef = "ITEM RefBuilding \"参照建筑\" { }\n";

