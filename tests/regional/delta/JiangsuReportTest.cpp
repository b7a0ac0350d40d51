// JiangsuReportTest.cpp - the Jiangsu engine's calculation books: offered only when the rule file's
// trade-off item asks for it, the 2008 edition with its six index triples when the electricity
// indices were asked, else the 2001 edition with three; the written document read back.
#include "QhQrBoxFixture.h"

#include "ItemTestUtil.h"
#include "provincial/CCalcQhQr.h"
#include "provincial/CJiangSuOptions.h"
#include "provincial/CSRSubTableSet_Prov.h"
#include "provincial/DesignDayState.h"
#include "support/ScopedGlobals.h"

#include "model/ModelModes.h"
#include "settings/CQxcsItemEx.h"
#include "CQxcsItem.h"
#include "model/SSimResults.h"
#include "rules/framework/CReportRule.h"

#include "office/RunningPrograms.h"
#include "office/WordApp.h"
#include "office/WordDocument.h"
#include "office/WordTable.h"
#include "ui/MessageBoxService.h"

#include "base/AdsOut.h"
#include "base/StrFormat.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// The tests of this file and the names they take from their suite's namespace.
namespace JiangsuReportCases {

namespace {

using namespace qhqrtest;

const std::initializer_list<std::pair<const char*, double>> kCity = {{"v3", 32.0}, {"v6", 1025.2}, {"v14", 34.8}, {"v15", 28.0}};

class JiangsuReport : public ::testing::Test {
protected:
  void SetUp() override {
    m_inst.Write("SunRadJS.ini", ConstantSunRadTable(5));
    std::filesystem::create_directories(m_inst.Sys("std"));
    std::filesystem::create_directories(m_inst.Sys("out"));
    for (const char* name : {"江苏居建2008计算书.dotx", "江苏居建2001计算书.dotx"})
      std::filesystem::copy_file(std::string((std::string(VESK_SOURCE_DIR) + "/data/sys/STD/")) + name,
                                 m_inst.Sys(std::string("std/") + name));
    MakeSunRadSets();
    m_box.SetCity("江苏", "南京", 15001, kCity);
    m_box.Env().SetPrjName("试验楼");
    m_box.Env().SetCityText("江苏-南京");
    m_box.WorkSet().SetPath(m_inst.Sys("out").c_str());
    m_box.Build();
    m_engine.SetBuilding(&m_box.Building());
    ASSERT_EQ(LoadItems("ITEM TradeOff \"权衡判断\" {\n"
                        "  DECLARE \"输出计算报告\" AS OUT PREC 0;\n"
                        "  DECLARE \"限值-采暖耗热量指标\" AS L1 PREC 2;\n"
                        "  DECLARE \"限值-采暖耗电量指标\" AS L2 PREC 2;\n"
                        "  DECLARE \"限值-空调耗冷量指标\" AS L3 PREC 2;\n"
                        "  DECLARE \"限值-空调耗电量指标\" AS L4 PREC 2;\n}\n"),
              "");
    m_item = CReportRule::g_pCurRule->GetItemByEnKey("TradeOff");
    ASSERT_NE(m_item, nullptr);
  }
  void TearDown() override {
    m_engine.ClearLists();
    FreeSunRadSets();
    office::QuitAllPrograms();
  }
  bool Go(std::initializer_list<SSimRes::Type> asked) {
    m_engine.m_Results.clear();
    for (SSimRes::Type t : asked)
      m_engine.m_Results.SetValue(t, 0.0);
    return m_engine.Prepare() && m_engine.Run() && m_engine.Evaluate();
  }
  // Answers Yes, writes the report and opens the document left to the user.
  std::shared_ptr<office::Document> WriteAndRead() {
    MessageBoxRecorder boxes({IDYES});
    EXPECT_TRUE(m_engine.ReportResult()) << m_out.Text();
    EXPECT_EQ(boxes.Calls().size(), 1u);
    const std::vector<office::LeftDocument> left = office::LeaveDocumentsToUser();
    if (left.size() != 1 || !left[0].error.empty()) {
      ADD_FAILURE() << "no document left";
      return nullptr;
    }
    m_written = left[0].path;
    return m_reader.OpenDocument(left[0].path);
  }

  provtest::ScratchInstall m_inst;
  ScopedValue<SDesignDayState> m_state{g_DesignDay};
  ScopedValue<CJiangSuOptions> m_options{g_JsOptions};
  ScopedValue<int> m_winMode{g_iAddExtWinKMode};
  CReportRuleScope m_scope;
  AdsOutCapture m_out;
  QhQrBox m_box;
  CCalcQhQr m_engine;
  CReportItem* m_item = nullptr;
  office::WordApp m_reader;
  std::string m_written;
};

std::string Mark(office::Document& doc, const std::string& name) {
  return doc.BookmarkExists(name) ? doc.BookmarkRange(name).Text() : "<none>";
}

TEST_F(JiangsuReport, NotAskedForNoQuestion) {
  ASSERT_TRUE(Go({SSimRes::qH, SSimRes::qR})) << m_out.Text();
  MessageBoxRecorder boxes;
  EXPECT_TRUE(m_engine.ReportResult());
  EXPECT_TRUE(boxes.Calls().empty());
  EXPECT_EQ(office::RunningProgramCount(), 0);
}

TEST_F(JiangsuReport, ElectricityIndicesWriteThe2008BookWithSixTriples) {
  Computed(*m_item, "输出计算报告", 1.0);
  Computed(*m_item, "限值-采暖耗热量指标", 20.0);
  Computed(*m_item, "限值-采暖耗电量指标", 1.0);
  Computed(*m_item, "限值-空调耗冷量指标", 30.0);
  Computed(*m_item, "限值-空调耗电量指标", 0.5);
  ASSERT_TRUE(Go({SSimRes::qH, SSimRes::qR, SSimRes::qHRqER})) << m_out.Text();
  const double qH = m_engine.GetQH(), qR = m_engine.GetQR(), sum = m_engine.GetQHR() + m_engine.GetQER();
  double sumQC = 0.0;
  for (int h = 0; h < 24; ++h)
    sumQC += m_engine.GetHourQC(h);
  auto doc = WriteAndRead();
  ASSERT_TRUE(doc);
  EXPECT_NE(m_written.find("江苏居建2008计算书"), std::string::npos) << m_written;
  EXPECT_EQ(Mark(*doc, "项目地点"), "江苏-南京");
  EXPECT_EQ(Mark(*doc, "采暖空调耗热量指标计算值"), StrFormatC("%.2f", qH + qR));
  EXPECT_EQ(Mark(*doc, "采暖空调耗热量指标限值"), "50.00");
  EXPECT_EQ(Mark(*doc, "采暖空调耗电量指标限值"), "1.50");
  const bool pass = std::round(sum * 100.0) <= 150.0;
  EXPECT_EQ(Mark(*doc, "采暖空调耗电量指标结论"), pass ? "达标" : "不达标");
  EXPECT_EQ(Mark(*doc, "综合权衡是否满足"), pass ? "满足" : "不满足");
  const std::string heat = Mark(*doc, "采暖期耗热量指标结论");
  EXPECT_TRUE(heat == "适宜" || heat == "不适宜") << heat;
  EXPECT_EQ(Mark(*doc, "sum_qc"), StrFormatC("%.2f", sumQC));
  EXPECT_EQ(Mark(*doc, "Eqn_qR_qINF_twg"), "34.80");
  EXPECT_EQ(Mark(*doc, "Eqn_qR_qINF_RouAlpha"), "1.16");
}

// Limits of 0 set none ("无限值"): a 2008 book whose electricity limits are both 0 judges no index of
// the trade-off, which then needs no verdict, never "满足".
TEST_F(JiangsuReport, ATradeOffWithoutALimitedIndexIsNotAPass) {
  Computed(*m_item, "输出计算报告", 1.0);
  Computed(*m_item, "限值-采暖耗热量指标", 20.0);
  Computed(*m_item, "限值-采暖耗电量指标", 0.0);
  Computed(*m_item, "限值-空调耗冷量指标", 30.0);
  Computed(*m_item, "限值-空调耗电量指标", 0.0);
  ASSERT_TRUE(Go({SSimRes::qH, SSimRes::qR, SSimRes::qHRqER})) << m_out.Text();
  auto doc = WriteAndRead();
  ASSERT_TRUE(doc);
  EXPECT_EQ(Mark(*doc, "采暖空调耗电量指标结论"), "无限值");
  EXPECT_EQ(Mark(*doc, "综合权衡是否满足"), "不需要");
}

TEST_F(JiangsuReport, WithoutElectricityIndicesThe2001BookWithThree) {
  Computed(*m_item, "输出计算报告", 0.6); // rounds to 1
  ASSERT_TRUE(Go({SSimRes::qH, SSimRes::qR})) << m_out.Text();
  const double qER = m_engine.GetQER(), qERL = m_engine.GetQERL();
  auto doc = WriteAndRead();
  ASSERT_TRUE(doc);
  EXPECT_NE(m_written.find("江苏居建2001计算书"), std::string::npos) << m_written;
  EXPECT_EQ(Mark(*doc, "采暖耗电量指标计算值"), "<none>");
  EXPECT_EQ(Mark(*doc, "空调耗电量指标计算值"), StrFormatC("%.2f", qER));
  EXPECT_EQ(Mark(*doc, "空调耗电量指标限值"), StrFormatC("%.2f", qERL));
  EXPECT_EQ(Mark(*doc, "采暖期耗热量指标结论"), "未知结论") << "no heating limit in the city table";
  // A failed index fails the trade-off; else the unknown heating verdict leaves it unknown.
  const bool failed = Mark(*doc, "空调耗冷量指标结论") == "不达标" || Mark(*doc, "空调耗电量指标结论") == "不达标";
  EXPECT_EQ(Mark(*doc, "综合权衡是否满足"), failed ? "不满足" : "未知结论");
  auto tables = doc->BookmarkRange("Table_qRIn_items").Tables();
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(tables.front().RowCount(), 2) << "the box has no internal partitions: header and total";
}

// A city of the province that the province's table does not hold, whose record has neither the
// heating-period mean temperature nor the air-conditioning days: with every limit given, the indices
// that need the missing data, and the terms of the heating formula, read "－" and "未知结论" in both
// books, and the trade-off is not concluded unless a known index fails; the cooling index, which
// needs neither, is judged.
TEST_F(JiangsuReport, IndicesOfMissingCityDataAreUnknownInBothBooks) {
  Computed(*m_item, "输出计算报告", 1.0);
  Computed(*m_item, "限值-采暖耗热量指标", 20.0);
  Computed(*m_item, "限值-采暖耗电量指标", 1.0);
  Computed(*m_item, "限值-空调耗冷量指标", 30.0);
  Computed(*m_item, "限值-空调耗电量指标", 0.5);
  m_box.Env().GetMemberQXCS().m_iNo = 10001;
  for (const bool edition2008 : {true, false}) {
    SCOPED_TRACE(edition2008 ? "2008" : "2001");
    m_out.Clear();
    if (edition2008) {
      ASSERT_TRUE(Go({SSimRes::qH, SSimRes::qR, SSimRes::qHRqER})) << m_out.Text();
    } else {
      ASSERT_TRUE(Go({SSimRes::qH, SSimRes::qR})) << m_out.Text();
    }
    EXPECT_NE(m_out.Text().find("没有采暖期室外平均温度"), std::string::npos) << m_out.Text();
    EXPECT_NE(m_out.Text().find("没有空调期天数"), std::string::npos) << m_out.Text();
    ASSERT_TRUE(m_engine.KnownQR().has_value());
    const double qR = *m_engine.KnownQR();
    auto doc = WriteAndRead();
    ASSERT_TRUE(doc);
    EXPECT_NE(m_written.find(edition2008 ? "江苏居建2008计算书" : "江苏居建2001计算书"), std::string::npos) << m_written;
    EXPECT_EQ(Mark(*doc, "AC_Day"), "－");
    for (const char* name : {"采暖期耗热量指标", "空调耗电量指标"}) {
      EXPECT_EQ(Mark(*doc, std::string(name) + "计算值"), "－") << name;
      EXPECT_EQ(Mark(*doc, std::string(name) + "结论"), "未知结论") << name;
    }
    EXPECT_EQ(Mark(*doc, "Eqn_qER"), "－");
    // Neither the heating temperature nor the terms worked out at it are 0.00.
    for (const char* name : {"Eqn_qHT", "Eqn_qHT_t0", "Eqn_qINF"})
      if (doc->BookmarkExists(name)) {
        EXPECT_EQ(Mark(*doc, name), "－") << name;
      }
    EXPECT_EQ(Mark(*doc, "空调耗冷量指标计算值"), StrFormatC("%.2f", qR));
    if (edition2008) {
      EXPECT_EQ(Mark(*doc, "HT_Day"), "－");
      EXPECT_EQ(Mark(*doc, "采暖空调耗电量指标计算值"), "－");
      EXPECT_EQ(Mark(*doc, "采暖空调耗电量指标结论"), "未知结论");
      EXPECT_EQ(Mark(*doc, "综合权衡是否满足"), "未知结论");
    } else {
      const bool coolFails = Mark(*doc, "空调耗冷量指标结论") == "不达标";
      EXPECT_EQ(Mark(*doc, "综合权衡是否满足"), coolFails ? "不满足" : "未知结论");
    }
    doc.reset();
    office::QuitAllPrograms();
    m_engine.ClearLists();
  }
}

// A city whose record gives neither summer temperature (and no table row gives t_wp): the book prints
// "－" for t_wp, t_wg and the design day's hourly air temperature, never a 0.00.
TEST_F(JiangsuReport, SummerTemperaturesTheCityLacksReadAsADash) {
  Computed(*m_item, "输出计算报告", 1.0);
  m_box.Env().GetMemberQXCS().m_iNo = 10001;
  CQxcsItemEx& rec = m_box.Env().GetMemberQXCS();
  for (const char* field : {"v14", "v15"}) {
    ASSERT_TRUE(rec.SetFieldText(field, ""));
    rec.m_dValue[CQxcsItem::TextIndex(field)] = 0.0;
  }
  ASSERT_TRUE(Go({SSimRes::qH, SSimRes::qR})) << m_out.Text();
  EXPECT_FALSE(m_engine.KnownQR().has_value());
  auto doc = WriteAndRead();
  ASSERT_TRUE(doc);
  for (const char* name : {"Eqn_qRT_tsa_tex_twp", "Eqn_qRT_tsa_tex_twg", "Eqn_qR_qINF_twg", "Table_tex_twp",
                           "Table_tex_twg"})
    if (doc->BookmarkExists(name)) {
      EXPECT_EQ(Mark(*doc, name), "－") << name;
    }
  EXPECT_EQ(Mark(*doc, "Eqn_qR_qINF_twg"), "－");
  auto tables = doc->BookmarkRange("Table_qRGC").Tables();
  ASSERT_EQ(tables.size(), 1u);
  for (int h = 0; h < 24; ++h) {
    EXPECT_EQ(tables.front().CellText(h + 2, 2), "－") << h;
    // The conduction gain of the hour would be worked out at 0 °C: no figure.
    EXPECT_EQ(tables.front().CellText(h + 2, 5), "－") << h;
  }
  auto qc = doc->BookmarkRange("Table_qC").Tables();
  ASSERT_EQ(qc.size(), 1u);
  for (int h = 0; h < 24; ++h)
    for (int col : {2, 4, 7})
      EXPECT_EQ(qc.front().CellText(h + 2, col), "－") << h << " " << col;
  EXPECT_EQ(Mark(*doc, "sum_qc"), "－");
}

// The 2008 book with a rule file that gives no limits: every index against an absent limit is
// unknown, never "无限值", and the trade-off is not concluded.
TEST_F(JiangsuReport, AbsentLimitsOfThe2008BookAreUnknownNotNoLimit) {
  Computed(*m_item, "输出计算报告", 1.0);
  ASSERT_TRUE(Go({SSimRes::qH, SSimRes::qR, SSimRes::qHRqER})) << m_out.Text();
  auto doc = WriteAndRead();
  ASSERT_TRUE(doc);
  EXPECT_NE(m_written.find("江苏居建2008计算书"), std::string::npos) << m_written;
  for (const char* name : {"采暖期耗热量指标", "采暖耗电量指标", "空调耗冷量指标", "空调耗电量指标", "采暖空调耗热量指标",
                           "采暖空调耗电量指标"}) {
    EXPECT_EQ(Mark(*doc, std::string(name) + "限值"), "－") << name;
    EXPECT_EQ(Mark(*doc, std::string(name) + "结论"), "未知结论") << name;
  }
  EXPECT_EQ(Mark(*doc, "综合权衡是否满足"), "未知结论");
}

} // namespace

} // namespace JiangsuReportCases
