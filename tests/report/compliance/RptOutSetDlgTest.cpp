// RptOutSetDlgTest.cpp - the output settings dialog through a scripted responder: inverting a partly
// ticked item, the radio buttons switching lists with their own ticks, one record per drawing, and
// the record dropped when its drawing closes.
#include "report/CRptOutSetDlg.h"
#include "report/CRptOutSettings.h"

#include "report/writer/WriterTestSupport.h"

#include "settings/CVesStdSetting.h"

#include "cad/AcApDocManager.h"

#include "ui/CUiResponder.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"
#include "ui/MessageBoxService.h"

#include "base/AppPaths.h"
#include "base/Cp936.h"
#include "base/FileIO.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class RptOutSetDlgTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_mode = g_nOutputMode;
    g_nOutputMode = 0;
    AttachRptOutDocReactor();
  }
  void TearDown() override {
    for (AcApDocument* doc : m_docs)
      acDocManager->closeDocument(doc);
    DetachRptOutDocReactor();
    g_nOutputMode = m_mode;
  }
  CRptOutDoc* NewDrawingRecord() {
    AcApDocument* doc = acDocManager->newDocument();
    m_docs.push_back(doc);
    acDocManager->setCurDocument(doc);
    CRptOutDoc* record = GetCurRptOutDoc();
    EXPECT_NE(record, nullptr);
    return record;
  }
  static void Fill(CRptOutItemList& list, std::initializer_list<std::pair<const char*, int>> items) {
    list.clear();
    for (auto [title, state] : items)
      list.push_back(std::make_unique<CRptOutItem>(title, state));
  }
  static std::vector<int> States(CRptOutItemList& list) {
    std::vector<int> out;
    for (const auto& i : list)
      out.push_back(i->m_state);
    return out;
  }
  int Run(const char* script, int mode = 1) {
    CUiTextLines lines(script);
    CUiScriptResponder responder(lines);
    CUiResponderScope scope(&responder);
    CRptOutSetDlg dlg(mode);
    const int result = dlg.DoModal();
    EXPECT_EQ(responder.Errors(), 0) << script;
    return result;
  }

  int m_mode = 0;
  std::vector<AcApDocument*> m_docs;
};

} // namespace

TEST_F(RptOutSetDlgTest, invert_ticks_a_partly_ticked_item_and_clears_a_ticked_one) {
  CRptOutDoc* record = NewDrawingRecord();
  CRptOutItemList& list = record->m_items.List(false);
  Fill(list, {{"甲", CRptOutItem::kPartly}, {"乙", CRptOutItem::kOn}, {"丙", CRptOutItem::kOff}});
  EXPECT_EQ(Run("press 216\npress 217\n"), IDOK);
  EXPECT_EQ(States(list), (std::vector<int>{3, 1, 3}));
  EXPECT_EQ(GetRptOutItemState("乙", false), CRptOutItem::kOff);
  EXPECT_EQ(GetRptOutItemState("不在表中", false), CRptOutItem::kOn); // not listed: ticked
  EXPECT_EQ(Run("press 215\npress 217\n"), IDOK);
  EXPECT_EQ(States(list), (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(Run("press 214\ncheck 213 乙 0\npress 217\n"), IDOK);
  EXPECT_EQ(States(list), (std::vector<int>{3, 1, 3}));
}

TEST_F(RptOutSetDlgTest, radio_buttons_switch_lists_that_keep_their_own_ticks) {
  CRptOutDoc* record = NewDrawingRecord();
  Fill(record->m_items.List(false), {{"规定甲", 3}, {"规定乙", 3}});
  Fill(record->m_items.List(true), {{"性能甲", 3}});
  EXPECT_EQ(Run("check 213 规定乙 0\npress 203\ncheck 213 性能甲 0\npress 201\npress 203\npress 217\n"), IDOK);
  EXPECT_EQ(States(record->m_items.List(false)), (std::vector<int>{3, 1}));
  EXPECT_EQ(States(record->m_items.List(true)), (std::vector<int>{1}));
  EXPECT_EQ(g_nOutputMode, 1);
  // Escape cancels, but a radio click has stored its choice at once.
  EXPECT_EQ(Run("press 201\nCancel\n"), IDCANCEL);
  EXPECT_EQ(g_nOutputMode, 0);
}

TEST_F(RptOutSetDlgTest, each_drawing_has_its_own_lists_and_loses_them_when_it_closes) {
  CRptOutDoc* first = NewDrawingRecord();
  Fill(first->m_items.List(false), {{"甲", 3}});
  CRptOutDoc* second = NewDrawingRecord();
  Fill(second->m_items.List(false), {{"甲", 3}});
  EXPECT_EQ(Run("check 213 甲 0\npress 217\n"), IDOK);
  EXPECT_EQ(States(second->m_items.List(false)), (std::vector<int>{1}));
  EXPECT_EQ(States(first->m_items.List(false)), (std::vector<int>{3}));
  EXPECT_EQ(g_RptOutDocs.size(), 2u);
  acDocManager->closeDocument(m_docs.back());
  m_docs.pop_back();
  EXPECT_EQ(g_RptOutDocs.size(), 1u);
}

TEST_F(RptOutSetDlgTest, the_guangdong_form_shows_its_own_list) {
  CRptOutDoc* record = NewDrawingRecord();
  record->m_gdItems.SetItems({"窗墙比", "天窗"});
  Fill(record->m_items.List(false), {{"规定甲", 3}});
  EXPECT_EQ(Run("check 213 天窗 0\npress 217\n", 2), IDOK);
  EXPECT_EQ(GetRptOutGdItemState("天窗"), CRptOutItem::kOff);
  EXPECT_EQ(GetRptOutGdItemState("窗墙比"), CRptOutItem::kOn);
  EXPECT_EQ(States(record->m_items.List(false)), (std::vector<int>{3}));
}

TEST_F(RptOutSetDlgTest, an_item_with_output_off_is_not_listed) {
  // An installation folder whose standard names a rule file with one item switched off.
  writertest::TempFolder dir;
  const std::string root = g_sAppRoot;
  const CVesStdSetting saved = CVesStdSetting::g_stdSet;
  std::string rules, ini;
  ASSERT_TRUE(Cp936FromUtf8("RK-VESK-STD VERSION 1\n"
                            "ITEM Plain \"甲项\" { }\n"
                            "ITEM Hidden \"隐藏项\" { DECLARE \"输出报告\" OUT; OUT = 0; }\n"
                            "ITEM Shown \"显示项\" { DECLARE \"输出报告\" OUT; OUT = 1; }\n",
                            rules));
  ASSERT_TRUE(Cp936FromUtf8("[节能评估]\n规定指标=甲.rul\n", ini));
  std::filesystem::create_directories(dir.File("sys/STD"));
  ASSERT_TRUE(WriteFileAtomic(dir.File("sys/STD/甲.rul"), rules));
  ASSERT_TRUE(WriteFileAtomic(dir.File("甲.std"), ini));
  SetAppRoot(dir.Path());
  ASSERT_TRUE(CVesStdSetting::g_stdSet.LoadFromFileNoReset(dir.File("甲.std")));
  ASSERT_EQ(CVesStdSetting::g_stdSet.GetRuleFile(), "甲.rul");

  CRptOutDoc* record = NewDrawingRecord();
  record->m_items.Rebuild();
  std::vector<std::string> titles;
  for (const auto& item : record->m_items.List(false))
    titles.push_back(item->m_sTitle);
  EXPECT_EQ(titles, (std::vector<std::string>{"甲项", "显示项"}));
  // The dialog offers the listed items only: unticking the switched-off one finds nothing to untick.
  EXPECT_EQ(Run("check 213 显示项 0\npress 217\n"), IDOK);
  EXPECT_EQ(States(record->m_items.List(false)), (std::vector<int>{3, 1}));
  {
    CUiTextLines lines("check 213 隐藏项 0\npress 217\n");
    CUiScriptResponder responder(lines);
    CUiResponderScope scope(&responder);
    CRptOutSetDlg dlg(1);
    dlg.DoModal();
    EXPECT_GT(responder.Errors(), 0);
  }
  SetAppRoot(root);
  CVesStdSetting::g_stdSet = saved;
}
