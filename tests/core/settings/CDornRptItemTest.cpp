// CDornRptItemTest.cpp - the report item tree: look-up by group and name, the export question in
// both modes and in label mode, deep copies and the command-line listing.
#include "settings/CDornRptItem.h"

#include "settings/CDornOptions.h"
#include "settings/CEGlobalSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"
#include "core/CoreTestContext.h"
#include "core/GlobalSettingsGuard.h"
#include "support/ScopedGlobals.h"

#include "base/AdsOut.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// root ("") -> 围护结构 {外窗气密性 (off), 可开启面积}, 能耗 {全年能耗 (off)}
std::unique_ptr<CDornRptItem> MakeTree(int mode) {
  auto root = std::make_unique<CDornRptItem>("", nullptr, 1, 1, mode);
  auto* envelope = new CDornRptItem("围护结构", nullptr, 1, 1, 0);
  envelope->Append(new CDornRptItem("外窗气密性", nullptr, 1, 0, 0));
  envelope->Append(new CDornRptItem("可开启面积", nullptr, 1, 1, 0));
  root->Append(envelope);
  auto* energy = new CDornRptItem("能耗", nullptr, 1, 1, 0);
  energy->Append(new CDornRptItem("全年能耗", nullptr, 7, 0, 0));
  root->Append(energy);
  return root;
}

CDornOptions* g_options = nullptr;
bool Info(SCurWorkSetInfo& info) {
  info.pDornOptions = g_options;
  return true;
}

TEST(CDornRptItem, find_item_matches_group_and_name_without_regard_to_letter_case) {
  auto root = MakeTree(0);
  CDornRptItem* envelope = root->FindItem("", "围护结构");
  ASSERT_NE(envelope, nullptr); // its parent, the root, has the empty name
  EXPECT_EQ(envelope->GetParent(), root.get());
  CDornRptItem* airtight = root->FindItem("围护结构", "外窗气密性");
  ASSERT_NE(airtight, nullptr);
  EXPECT_EQ(airtight->GetParent(), envelope);
  EXPECT_EQ(root->FindItem("能耗", "外窗气密性"), nullptr); // right name, wrong group

  CDornRptItem ascii;
  auto* group = new CDornRptItem("Envelope", nullptr, 1, 1, 0);
  group->Append(new CDornRptItem("Window", nullptr, 1, 1, 0));
  ascii.Append(group);
  EXPECT_NE(ascii.FindItem("ENVELOPE", "window"), nullptr);
  // The node asked first counts only when it has a parent.
  CDornRptItem lone("Window", nullptr, 1, 1, 0);
  EXPECT_EQ(lone.FindItem("", "Window"), nullptr);
}

TEST(CDornRptItem, export_answers_by_mode) {
  struct Case {
    int mode;
    const char* group;
    const char* name;
    int expected;
  } cases[] = {
      {0, "围护结构", "外窗气密性", 0}, // the node's flag
      {0, "围护结构", "可开启面积", 1},
      {0, "围护结构", "未知项", 1},     // an unknown item is written
      {0, "能耗", "全年能耗", 0},
      {1, "围护结构", "外窗气密性", 0},
      {1, "围护结构", "可开启面积", 1},
      {1, "围护结构", "未知项", 0},     // an unknown envelope item is not
      {1, "能耗", "全年能耗", 1},       // other groups are not filtered
      {1, "其它", "未知项", 1},
  };
  for (const Case& c : cases) {
    auto root = MakeTree(c.mode);
    EXPECT_EQ(root->IsExport(c.group, c.name), c.expected) << c.mode << " " << c.group << " " << c.name;
  }
}

TEST(CDornRptItem, label_mode_drops_what_the_calculation_goal_does_not_need) {
  GlobalSettingsGuard guard;
  CDornOptions options;
  g_options = &options;
  TestSettings().workSetInfo = &Info;
  veskSet.SetTARN(1);
  auto root = MakeTree(0);
  root->FindItem("围护结构", "外窗气密性")->m_iExport = 1;

  options.CalcOpt.CalGoal = CDornCalcOpt::EnvelopeSavingGoal;
  EXPECT_EQ(root->IsExport("围护结构", "外窗气密性"), 0); // whatever its flag
  EXPECT_EQ(root->IsExport("围护结构", "可开启面积"), 0);
  EXPECT_EQ(root->IsExport("围护结构", "规定项检查"), 0);
  EXPECT_EQ(root->IsExport("围护结构", "幕墙气密性"), 0);
  EXPECT_EQ(root->IsExport("", "围护结构"), 1);

  options.CalcOpt.CalGoal = CDornCalcOpt::AcSysSavingGoal;
  EXPECT_EQ(root->IsExport("", "围护结构"), 0);
  EXPECT_EQ(root->IsExport("围护结构", "未知项"), 0);
  EXPECT_EQ(root->IsExport("能耗", "全年能耗"), 0); // its own flag
  EXPECT_EQ(root->IsExport("其它", "未知项"), 1);

  veskSet.SetTARN(0); // outside label mode the flags alone decide
  EXPECT_EQ(root->IsExport("围护结构", "外窗气密性"), 1);
  g_options = nullptr;
}

TEST(CDornRptItem, a_copy_stands_alone_and_keeps_its_parents) {
  auto root = MakeTree(1);
  root->SetText("kept");
  CDornRptItem copy(*root);
  CDornRptItem assigned;
  assigned = *root;
  root.reset();
  for (CDornRptItem* t : {&copy, &assigned}) {
    EXPECT_EQ(t->GetText(), "kept");
    EXPECT_EQ(t->GetMode(), 1);
    CDornRptItem* item = t->FindItem("能耗", "全年能耗");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->m_iSecond, 7);
    EXPECT_EQ(item->GetParent()->GetParent(), t);
    EXPECT_EQ(t->IsExport("围护结构", "外窗气密性"), 0);
  }
  // Assigning a node one of its own descendants.
  CDornRptItem* envelope = copy.FindItem("", "围护结构");
  copy = *envelope;
  EXPECT_EQ(copy.m_sName, "围护结构");
  EXPECT_NE(copy.FindItem("围护结构", "可开启面积"), nullptr);
  copy.Reset();
  EXPECT_EQ(copy.GetChildren().Length(), 0);
  EXPECT_EQ(copy.m_sName, "围护结构"); // the name stays
}

TEST(CDornRptItem, out_lists_the_written_nodes_depth_first) {
  auto root = MakeTree(0);
  AdsOutCapture out;
  root->Out();
  EXPECT_EQ(out.Text(), "\n围护结构\n可开启面积\n能耗");
}

TEST(CDornRptItem, the_working_set_keeps_its_tree_through_a_copy) {
  ScopedAppRoot root(std::string(VESK_SOURCE_DIR) + "/data");
  TWorkSet ws;
  ws.GetDornRptItem().Append(new CDornRptItem("围护结构", nullptr, 1, 0, 0));
  TWorkSet other;
  other = ws;
  ASSERT_EQ(other.GetDornRptItem().GetChildren().Length(), 1);
  EXPECT_EQ(other.GetDornRptItem().IsExport("", "围护结构"), 0);
}

} // namespace
