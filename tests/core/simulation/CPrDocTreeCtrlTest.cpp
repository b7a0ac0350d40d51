// CPrDocTreeCtrlTest.cpp - the document tree over the small test schema: which nodes may be
// selected together, deleting, copying, adding, renaming, the context menu and F2.
#include "core/simulation/PrDocTestSchema.h"

#include "simulation/CPrDocNode.h"
#include "simulation/CPrDocTreeCtrl.h"
#include "ui/CMenu.h"
#include "ui/InputMessages.h"
#include "ui/MessageBoxService.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

class DocTreeHost : public CWnd {
public:
  DocTreeHost() { CreateChild(nullptr, 1, CRect(0, 0, 400, 600)); }
};

class PrDocTree : public ::testing::Test {
protected:
  void SetUp() override {
    LoadPrDocTestSchema(m_schema);
    doc = std::make_unique<CPrDoc>(m_schema);
    r1 = doc->AppendNewObject("DAY-RESET-SCH");
    r2 = doc->AppendNewObject("DAY-RESET-SCH");
    d1 = doc->AppendNewObject("DAY-SCHEDULE");
    d2 = doc->AppendNewObject("DAY-SCHEDULE");
    d3 = doc->AppendNewObject("DAY-SCHEDULE");
    week = doc->AppendNewObject("WEEK-SCHEDULE");
    classOf["DAY-RESET-SCH"] = r1->GetNode()->GetParent();
    classOf["DAY-SCHEDULE"] = d1->GetNode()->GetParent();
    classOf["WEEK-SCHEDULE"] = week->GetNode()->GetParent();
    week->AssurePropertyValue("DAY-SCHEDULE", 1, d2->GetUniqueName().c_str());
    std::function<void(CPrDocNode&)> open = [&](CPrDocNode& n) {
      n.SetExpand(true);
      for (int i = 0; i < n.GetChildCount(); ++i)
        open(*n.GetChild(i));
    };
    open(*doc);
    tree.CreateChild(&host, 100, CRect(0, 0, 400, 600));
    tree.InitTree(*doc);
  }
  void TearDown() override { CWnd::PumpMessages(); }
  HTREEITEM ItemOf(const CPrDocNode* node) {
    for (HTREEITEM h : tree.GetVisibleItems())
      if (tree.GetItemDocNode(h) == node)
        return h;
    return nullptr;
  }
  HTREEITEM ItemOf(const CPrObject* obj) { return ItemOf(obj->GetNode()); }
  HTREEITEM ClassItem(const char* cls) { return ItemOf(classOf[cls]); }
  void Click(HTREEITEM h, UINT keys = 0) {
    CRect r;
    ASSERT_TRUE(tree.GetItemRect(h, &r, true));
    tree.PostMessage(WM_LBUTTONUP, keys, MAKELPARAM(r.left + 2, r.top + 8));
    tree.SendMessage(WM_LBUTTONDOWN, keys, MAKELPARAM(r.left + 2, r.top + 8));
  }
  std::string Selection() {
    DStack<CPrDocNode> nodes;
    tree.GetSelectedNodes(nodes);
    std::string s;
    for (int i = 0; i < nodes.Length(); ++i)
      s += (i ? " " : "") + nodes[i]->GetShowName();
    return s;
  }
  // The texts of the context menu shown for the selection (empty when none was shown).
  std::vector<std::string> Menu() {
    CPopupMenuRecorder menus;
    tree.SendMessage(WM_CONTEXTMENU, 0, 0);
    return menus.Calls().empty() ? std::vector<std::string>{} : menus.Calls().back().texts;
  }

  CPrMgr m_schema;
  std::unique_ptr<CPrDoc> doc;
  std::map<std::string, CPrDocNode*> classOf;
  CPrObject *r1{}, *r2{}, *d1{}, *d2{}, *d3{}, *week{};
  DocTreeHost host;
  CPrDocTreeCtrl tree;
};

TEST_F(PrDocTree, the_tree_mirrors_the_document_and_the_first_object_gets_the_caret_only) {
  EXPECT_EQ(tree.GetItemText(tree.GetRootItem()), "测试系统");
  EXPECT_EQ(tree.GetItemDocNode(tree.GetRootItem()), doc.get());
  EXPECT_EQ(tree.GetItemDocNode(TVI_ROOT), nullptr);
  EXPECT_EQ(tree.GetItemDocNode(TVI_LAST), nullptr);
  EXPECT_EQ(tree.GetItemDocNode(nullptr), nullptr);
  EXPECT_EQ(tree.GetVisibleItems().size(), tree.GetCount()); // all expanded as the nodes say
  ASSERT_NE(tree.GetFocusedItem(), nullptr);
  EXPECT_TRUE(tree.GetItemDocNode(tree.GetFocusedItem())->IsObject());
  EXPECT_EQ(Selection(), "");
  // collapsing through the tree clears the node's flag
  tree.Expand(ClassItem("DAY-RESET-SCH"), TVE_COLLAPSE);
  EXPECT_FALSE(classOf["DAY-RESET-SCH"]->IsExpand());
  tree.Expand(ClassItem("DAY-RESET-SCH"), TVE_EXPAND);
  EXPECT_TRUE(classOf["DAY-RESET-SCH"]->IsExpand());
}

TEST_F(PrDocTree, class_and_group_nodes_go_alone_and_objects_only_with_their_siblings) {
  Click(ItemOf(d1));
  Click(ItemOf(d3), MK_CONTROL);
  EXPECT_EQ(Selection(), d1->GetUniqueName() + " " + d3->GetUniqueName());
  Click(ClassItem("DAY-SCHEDULE"), MK_CONTROL); // a class node joins no objects
  EXPECT_EQ(Selection(), d1->GetUniqueName() + " " + d3->GetUniqueName());
  Click(ItemOf(r1), MK_CONTROL); // objects of another class node
  EXPECT_EQ(Selection(), d1->GetUniqueName() + " " + d3->GetUniqueName());
  Click(ClassItem("DAY-SCHEDULE")); // a plain click selects it alone
  EXPECT_EQ(Selection(), "日时间表");
  Click(ClassItem("WEEK-SCHEDULE"), MK_CONTROL); // two class nodes never together
  EXPECT_EQ(Selection(), "日时间表");
  Click(ItemOf(doc->FindNodeByGroup("系统")), MK_CONTROL);
  EXPECT_EQ(Selection(), "日时间表");
}

TEST_F(PrDocTree, delete_stops_at_a_referenced_object_and_selects_the_class_when_none_is_left) {
  const std::string second = d2->GetUniqueName();
  Click(ItemOf(d1));
  Click(ItemOf(d2), MK_CONTROL);
  CWnd::PumpMessages();
  tree.SendMessage(WM_KEYDOWN, VK_DELETE, 0);
  EXPECT_EQ(Selection(), second); // d1 gone, d2 kept: the week schedule refers to it
  EXPECT_EQ(doc->FindObject("DAY-SCHEDULE", second.c_str()), d2);
  EXPECT_EQ(classOf["DAY-SCHEDULE"]->GetChildCount(), 2);
  EXPECT_TRUE(CWnd::HasPostedMessages()); // WM_TREESEL_CHANGED posted to the parent
  CWnd::PumpMessages();

  Click(ItemOf(r1));
  Click(ItemOf(r2), MK_CONTROL);
  tree.SendMessage(WM_KEYDOWN, VK_DELETE, 0);
  EXPECT_EQ(Selection(), "重设时间表");
  EXPECT_EQ(classOf["DAY-RESET-SCH"]->GetChildCount(), 0);
  EXPECT_EQ(ItemOf(r1), nullptr);
  // a class node and the required system's last object refuse deletion
  tree.SendMessage(WM_KEYDOWN, VK_DELETE, 0);
  EXPECT_EQ(Selection(), "重设时间表");
  CPrObject* system = doc->Find1StObjectByClass("SYSTEM");
  Click(ItemOf(system));
  tree.SendMessage(WM_KEYDOWN, VK_DELETE, 0);
  EXPECT_EQ(doc->Find1StObjectByClass("SYSTEM"), system);
}

TEST_F(PrDocTree, menus_by_node_kind_and_their_commands) {
  Click(ClassItem("DAY-RESET-SCH"));
  EXPECT_EQ(Menu(), (std::vector<std::string>{"添加(&A)"}));
  Click(ItemOf(r1));
  EXPECT_EQ(Menu(), (std::vector<std::string>{"删除(&D)", "复制添加(&C)"}));
  Click(ItemOf(d2)); // referred to: no deletion
  EXPECT_EQ(Menu(), (std::vector<std::string>{"复制添加(&C)"}));
  Click(ItemOf(doc->FindNodeByObjectByClass("PLANT-PARAMETERS"))); // the single object
  EXPECT_EQ(Menu(), std::vector<std::string>{});
  Click(ItemOf(doc->Find1StObjectByClass("SYSTEM"))); // kept by the link itself
  EXPECT_EQ(Menu(), std::vector<std::string>{});
  Click(ItemOf(doc->FindNodeByGroup("系统")));
  EXPECT_EQ(Menu(), std::vector<std::string>{});

  // copy-add of two objects: the copies follow, selected, the last with the caret
  Click(ItemOf(r1));
  Click(ItemOf(r2), MK_CONTROL);
  tree.SendMessage(WM_COMMAND, ID_PRTREE_COPYADD, 0);
  CPrDocNode& resets = *classOf["DAY-RESET-SCH"];
  ASSERT_EQ(resets.GetChildCount(), 4);
  EXPECT_EQ(Selection(), resets.GetChild(2)->GetShowName() + " " + resets.GetChild(3)->GetShowName());
  EXPECT_EQ(tree.GetFocusedItem(), ItemOf(resets.GetChild(3)));
  // add on the class node: a new object, selected alone
  Click(ClassItem("DAY-RESET-SCH"));
  tree.SendMessage(WM_COMMAND, ID_PRTREE_ADD, 0);
  ASSERT_EQ(resets.GetChildCount(), 5);
  EXPECT_EQ(Selection(), resets.GetChild(4)->GetShowName());
  EXPECT_EQ(CPrDocTreeCtrl::IsCheck(), 1);
  // add on an object does nothing
  tree.SendMessage(WM_COMMAND, ID_PRTREE_ADD, 0);
  EXPECT_EQ(resets.GetChildCount(), 5);

  // a chosen menu entry arrives as the command
  Click(ItemOf(resets.GetChild(4)));
  {
    CPopupMenuRecorder menus({ID_PRTREE_DELETE});
    tree.SendMessage(WM_CONTEXTMENU, 0, 0);
  }
  EXPECT_EQ(resets.GetChildCount(), 4);
}

TEST_F(PrDocTree, new_sub_item_by_class_caption) {
  const unsigned count = tree.GetCount();
  EXPECT_EQ(tree.NewSubItem("不存在的类"), nullptr);
  EXPECT_EQ(tree.NewSubItem("机房参数"), nullptr); // the single object has no class node
  EXPECT_EQ(tree.GetCount(), count);
  const std::string selection = Selection();
  const HTREEITEM made = tree.NewSubItem("周时间表");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(tree.GetParentItem(made), ClassItem("WEEK-SCHEDULE"));
  EXPECT_EQ(Selection(), selection);
  EXPECT_EQ(tree.FindItemByClassChsName("周时间表", tree.GetRootItem()), ClassItem("WEEK-SCHEDULE"));
}

TEST_F(PrDocTree, renaming_requires_a_valid_name_even_in_the_same_unique_form) {
  MessageBoxRecorder boxes;
  r2->SetUniqueName("ABCDEFGHIJKLMNOP");
  tree.SetItemText(ItemOf(r2), "ABCDEFGHIJKLMNOP");
  const struct {
    const char* text;
    bool accepted;
    bool message;
    const char* name; // the object's name afterwards
  } cases[] = {
      {"ABCDEFGHIJKLMNOP", true, false, "ABCDEFGHIJKLMNOP"},
      {"ABCDEFGHIJKLMNOP X=1", false, true, "ABCDEFGHIJKLMNOP"},
      {"ABCDEFGHIJKLMNOP(", false, true, "ABCDEFGHIJKLMNOP"},
      {"", false, false, "ABCDEFGHIJKLMNOP"},
      {"abcdefghijklmnopQ", true, false, "abcdefghijklmnopQ"},
      {"NEWNAME", true, false, "NEWNAME"},
  };
  for (const auto& c : cases) {
    boxes.Clear();
    Click(ItemOf(r2));
    tree.SendMessage(WM_KEYDOWN, VK_F2, 0);
    ASSERT_EQ(tree.GetEditedItem(), ItemOf(r2)) << c.text;
    EXPECT_EQ(tree.EndEditLabelNow(false, c.text), c.accepted) << c.text;
    EXPECT_EQ(boxes.Calls().size(), c.message ? 1u : 0u) << c.text;
    EXPECT_EQ(r2->GetUniqueName(), c.name) << c.text;
  }
  EXPECT_EQ(boxes.Calls().empty() ? std::string() : boxes.Calls().back().text, std::string());
  // a name of another object of the class is refused with the message
  boxes.Clear();
  tree.SendMessage(WM_KEYDOWN, VK_F2, 0);
  EXPECT_FALSE(tree.EndEditLabelNow(false, r1->GetUniqueName()));
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, CPrDocTreeCtrl::kBadNameMessage);
  // a cancelled edit changes nothing and says nothing
  tree.SendMessage(WM_KEYDOWN, VK_F2, 0);
  EXPECT_FALSE(tree.EndEditLabelNow(true));
  EXPECT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(r2->GetUniqueName(), "NEWNAME");

  // F2 opens nothing on group and class nodes, nor on an object the link keeps
  for (HTREEITEM h : {ItemOf(doc->FindNodeByGroup("系统")), ClassItem("DAY-RESET-SCH"),
                      ItemOf(doc->Find1StObjectByClass("SYSTEM"))}) {
    Click(h);
    tree.SendMessage(WM_KEYDOWN, VK_F2, 0);
    EXPECT_EQ(tree.GetEditedItem(), nullptr) << tree.GetItemText(h);
  }
}

} // namespace
