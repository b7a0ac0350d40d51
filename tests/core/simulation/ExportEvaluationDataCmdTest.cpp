// ExportEvaluationDataCmdTest.cpp - "CPJK" in the process: the saving rate by evaluation method, the
// four figures per floor area written as UTF-8 XML to the file chosen, the message boxes that stop
// it, and the encoding switch as it was on every way out.
#include "core/model/BepuFixture.h"

#include "simulation/ExportEvaluationDataCmd.h"

#include "foundation/XmlTextOutput.h"

#include "base/Cp936.h"
#include "base/FileIO.h"
#include "draftkernel/CMarkup.h"
#include "support/ScopedGlobals.h"
#include "core/app/AppTestUtil.h"
#include "settings/SettingsContext.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"
#include "ui/MessageBoxService.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

class ExportEvaluationData : public BepuFixture {
protected:
  struct Outcome {
    std::vector<std::string> boxes; // the texts of the message boxes shown
    std::vector<std::string> asked; // the file dialogs' proposed names
    bool written = false;
    std::string text;
  };

  // Runs the command with `script` answering its dialogs; the file is `Out()`.
  Outcome Run(const std::string& script) {
    std::remove(Out().c_str());
    MessageBoxRecorder boxes;
    CUiTextLines lines(script);
    CUiScriptResponder responder(lines);
    CUiResponderScope scope(&responder);
    ExportEvaluationDataCmd();
    Outcome o;
    for (const MessageBoxCall& call : boxes.Calls())
      o.boxes.push_back(call.text);
    for (const std::string& line : responder.Transcript())
      if (line.rfind("file dialog", 0) == 0)
        o.asked.push_back(line);
    o.written = ReadFileBytes(Out(), o.text);
    return o;
  }
  std::string Out() const { return m_project.Folder() + "评估.xml"; }

  // A figure of the written file, read back by an XML reader.
  static std::string Figure(const std::string& text, const char* name) {
    CMarkup doc;
    EXPECT_TRUE(doc.SetDoc(text));
    EXPECT_TRUE(doc.FindElem("NewDataSet"));
    EXPECT_TRUE(doc.IntoElem());
    EXPECT_TRUE(doc.FindElem("JZCP_Xmxxb"));
    EXPECT_TRUE(doc.FindChildElem(name)) << name;
    return doc.GetChildData();
  }
};

TEST_F(ExportEvaluationData, saving_rate_by_the_evaluation_method) {
  const struct {
    const char* std;
    double design, reference;
    bool ok;
    double rate;
  } cases[] = {
      {"评估方法=2\n", 40, 50, true, 0.2},                    // against the base building itself
      {"评估方法=1\n节能率=0.5\n", 40, 100, true, 0.8},       // 1 − 40 ÷ (100 ÷ 0.5)
      {"评估方法=0\n节能率=0.65\n", 40, 100, true, 1 - 40 / (100 / 0.35)},
      {"评估方法=1\n节能率=1\n", 40, 100, true, 0.8},         // f = 0 taken as 0.5
      {"评估方法=3\n", 40, 50, true, 0.0},                    // no such method: 0
      {"评估方法=2\n", 0.0009, 50, false, -7},
      {"评估方法=2\n", 40, 0.0009, false, -7},
  };
  for (const auto& c : cases) {
    LoadStd(std::string("[能耗计算]\n") + c.std);
    double rate = -7;
    EXPECT_EQ(CalcEnergySavingRate(c.design, c.reference, rate), c.ok) << c.std;
    EXPECT_NEAR(rate, c.rate, 1e-12) << c.std;
  }
}

TEST_F(ExportEvaluationData, writes_the_figures_per_floor_area_as_utf8) {
  SetArea(2.0);
  SaveRecord(false, 50, 0, 30);
  SaveRecord(true, 60, 0, 40);
  LoadStd("[能耗计算]\n评估方法=2\n");
  ScopedValue<bool> utf8(g_bExpTinyXmlAsUTF8, false);
  const Outcome o = Run("file " + Out() + "\n");
  EXPECT_TRUE(o.boxes.empty());
  ASSERT_TRUE(o.written);
  EXPECT_TRUE(IsValidUtf8(o.text));
  EXPECT_EQ(o.text, "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<NewDataSet>\n  <JZCP_Xmxxb>\n"
                    "    <Gnhrl>25</Gnhrl>\n    <Kthll>15</Kthll>\n    <jnl>20</jnl>\n    <Qnnhl>40</Qnnhl>\n"
                    "  </JZCP_Xmxxb>\n</NewDataSet>\n");
  EXPECT_FALSE(g_bExpTinyXmlAsUTF8);

  // Method 1 with the standard's saving rate 0.5: 1 − 40 ÷ (50 ÷ 0.5) = 60 %.
  LoadStd("[能耗计算]\n评估方法=1\n节能率=0.5\n");
  const Outcome m1 = Run("file " + Out() + "\n");
  EXPECT_EQ(Figure(m1.text, "jnl"), "60");
  EXPECT_EQ(Figure(m1.text, "Qnnhl"), "40");

  // The second meter counts as heating.
  SaveRecord(false, 30, 20, 30);
  EXPECT_EQ(Figure(Run("file " + Out() + "\n").text, "Gnhrl"), "25");
}

TEST_F(ExportEvaluationData, a_cancelled_dialog_writes_nothing_and_the_switch_comes_back) {
  SetArea(2.0);
  SaveRecord(false, 50, 0, 30);
  SaveRecord(true, 60, 0, 40);
  for (bool before : {false, true}) {
    ScopedValue<bool> utf8(g_bExpTinyXmlAsUTF8, before);
    const Outcome o = Run("file\n");
    EXPECT_FALSE(o.written);
    EXPECT_EQ(o.asked.size(), 1u);
    EXPECT_EQ(g_bExpTinyXmlAsUTF8, before);
    const Outcome ok = Run("file " + Out() + "\n");
    EXPECT_TRUE(ok.written);
    EXPECT_EQ(g_bExpTinyXmlAsUTF8, before);
  }
}

TEST_F(ExportEvaluationData, missing_results_and_tiny_energies_stop_with_their_message) {
  LoadStd("[能耗计算]\n评估方法=2\n");
  const struct {
    const char* what;
    double area;
    bool design, reference;
    double designHeat;
    const char* box;
  } cases[] = {
      {"no design results", 2, false, true, 50, "请先计算设计建筑能耗!"},
      {"no reference results", 2, true, false, 50, "请先计算对比建筑能耗!"},
      {"a design of no energy", 2, true, true, 0, "提取能耗结果失败，请先计算能耗!"},
      {"no building area", 0, true, true, 50, "建筑面积为0，请先设置建筑面积!"},
  };
  for (const auto& c : cases) {
    SetArea(c.area);
    std::remove(CBEPUData(false).GetDefualtFile().c_str());
    std::remove(CBEPUData(true).GetDefualtFile().c_str());
    if (c.design)
      SaveRecord(false, c.designHeat, 0, 0);
    if (c.reference)
      SaveRecord(true, 60, 0, 40);
    const Outcome o = Run("file " + Out() + "\n");
    EXPECT_EQ(o.boxes, std::vector<std::string>{c.box}) << c.what;
    EXPECT_TRUE(o.asked.empty()) << c.what;
    EXPECT_FALSE(o.written) << c.what;
  }
  // A damaged design file is no result either.
  SetArea(2);
  ASSERT_TRUE(WriteFileAtomic(CBEPUData(false).GetDefualtFile(), "<Root><SpaceHeat>5"));
  EXPECT_EQ(Run("file " + Out() + "\n").boxes, std::vector<std::string>{"请先计算设计建筑能耗!"});
}

TEST_F(ExportEvaluationData, the_dialog_refuses_a_missing_folder_and_a_read_only_file) {
  SetArea(2.0);
  SaveRecord(false, 50, 0, 30);
  SaveRecord(true, 60, 0, 40);
  // A name in a folder that does not exist is refused; the next answer is taken.
  Outcome o = Run("file " + m_project.Folder() + "none/x.xml\nfile " + Out() + "\n");
  EXPECT_TRUE(o.written);
  ASSERT_EQ(o.boxes.size(), 1u);
  EXPECT_NE(o.boxes[0].find("路径不存在"), std::string::npos);
  // An existing file is replaced only when the user agrees ("box yes"); a read-only one never.
  const std::string ro = m_project.Folder() + "ro.xml";
  ASSERT_TRUE(WriteFileAtomic(ro, "keep"));
  ASSERT_EQ(::chmod(ro.c_str(), 0444), 0);
  if (!IsReadOnlyFile(ro))
    GTEST_SKIP() << "this user may write read-only files";
  o = Run("file " + ro + "\nfile\n");
  std::string kept;
  ASSERT_TRUE(ReadFileBytes(ro, kept));
  EXPECT_EQ(kept, "keep");
  ASSERT_EQ(o.boxes.size(), 1u);
  EXPECT_NE(o.boxes[0].find("文件是只读的"), std::string::npos) << o.boxes[0];
}

TEST(ExportEvaluationDataNoProject, without_a_working_set_the_figures_are_totals) {
  // Without a working set a record is the bare ".dornres" of the working folder, for the design
  // and the reference building alike, and the area is 1: the figures are the totals themselves.
  MessageBoxRecorder boxes;
  ScopedValue<bool> utf8(g_bExpTinyXmlAsUTF8, false);
  ASSERT_EQ(GetCurWorkSetPtr(), nullptr);
  CScratchFolder folder;
  // The working folder comes back however the test ends.
  struct CwdGuard {
    std::filesystem::path old = std::filesystem::current_path();
    ~CwdGuard() { std::filesystem::current_path(old); }
  } cwd;
  std::filesystem::current_path(folder.Path());
  ExportEvaluationDataCmd();
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, "请先计算设计建筑能耗!");

  CBEPUData record(false);
  record.SpaceHeat = 50;
  record.SpaceHeat2 = 5;
  record.SpaceCool = 30;
  EXPECT_TRUE(record.SaveToFile());
  const std::string out = folder.Path() + "totals.xml";
  CUiTextLines lines("file " + out + "\n");
  CUiScriptResponder responder(lines);
  {
    CUiResponderScope scope(&responder);
    ExportEvaluationDataCmd();
  }
  std::string text;
  ASSERT_TRUE(ReadFileBytes(out, text));
  EXPECT_NE(text.find("<Gnhrl>55</Gnhrl>"), std::string::npos) << text;
  EXPECT_NE(text.find("<Kthll>30</Kthll>"), std::string::npos) << text;
  EXPECT_NE(text.find("<Qnnhl>85</Qnnhl>"), std::string::npos) << text;
  EXPECT_EQ(boxes.Calls().size(), 1u);
  // No drawing is active: the proposed name is "xml".
  bool proposedXml = false;
  for (const std::string& line : responder.Transcript())
    proposedXml = proposedXml || (line.rfind("file dialog", 0) == 0 && line.find("xml") != std::string::npos);
  EXPECT_TRUE(proposedXml);
}

} // namespace
