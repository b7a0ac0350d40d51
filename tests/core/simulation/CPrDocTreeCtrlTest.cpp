// CPrDocTreeCtrlTest.cpp - the document tree over the small test schema: which nodes may be
// selected together, deleting, copying, adding, renaming, the context menu and F2.
#include "core/simulation/PrDocTestSchema.h"

#include "simulation/CPrDocNode.h"
#include "simulation/CPrDocTreeCtrl.h"
#include "core/app/AppTestUtil.h"
#include "support/ScopedGlobals.h"

#include "base/FileIO.h"
#include "ui/CImageList.h"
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
  const CPrDocNode* r1Node = r1->GetNode(); // r1 is deleted below: only its node's address is compared
  tree.SendMessage(WM_KEYDOWN, VK_DELETE, 0);
  EXPECT_EQ(Selection(), "重设时间表");
  EXPECT_EQ(classOf["DAY-RESET-SCH"]->GetChildCount(), 0);
  EXPECT_EQ(ItemOf(r1Node), nullptr);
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

// An icon file of one 2 x 2 image, 8 bits per pixel with a palette of two colours; the top-left
// pixel is transparent by the mask, the others take palette entries 0, 1, 1.
std::string TinyIcon() {
  std::string dib;
  auto u16 = [&](unsigned v) { dib += static_cast<char>(v & 0xFF), dib += static_cast<char>((v >> 8) & 0xFF); };
  auto u32 = [&](unsigned v) { u16(v & 0xFFFF), u16(v >> 16); };
  u32(40), u32(2), u32(4), u16(1), u16(8), u32(0), u32(0), u32(0), u32(0), u32(2), u32(0);
  dib += std::string("\x10\x20\x30\x00\xC8\x64\x32\x00", 8); // blue, green, red, 0: RGB(48,32,16), RGB(50,100,200)
  dib += std::string("\x01\x01\x00\x00", 4); // bottom row: 1, 1
  dib += std::string("\x00\x00\x00\x00", 4); // top row: 0, 0
  dib += std::string("\x00\x00\x00\x00", 4); // bottom mask row: opaque
  dib += std::string("\x80\x00\x00\x00", 4); // top mask row: the first pixel transparent
  std::string file("\x00\x00\x01\x00\x01\x00", 6);
  file += std::string("\x02\x02\x02\x00\x01\x00\x08\x00", 8);
  const unsigned size = static_cast<unsigned>(dib.size());
  for (unsigned v : {size, 22u})
    for (int i = 0; i < 4; ++i)
      file += static_cast<char>((v >> (8 * i)) & 0xFF);
  return file + dib;
}

TEST_F(PrDocTree, icons_come_from_the_schema_folder_and_a_file_that_does_not_load_leaves_its_kind_bare) {
  {
    // the shipped icons: all four load, transparent around the drawing
    ScopedValue<std::string> path(CPrDoc::g_sPath, std::string(VESK_SOURCE_DIR) + "/data/sys/");
    CPrDocTreeCtrl shipped;
    shipped.InitImage();
    EXPECT_EQ(shipped.GetNodeImages().GetImageCount(), 4);
    EXPECT_EQ(shipped.GetBuildingImage(), 0);
    EXPECT_EQ(shipped.GetSubItemImage(), 3);
    bool clear = false;
    shipped.GetNodeImages().GetPixel(0, 0, 0, &clear);
    EXPECT_TRUE(clear);
    EXPECT_EQ(shipped.GetNodeImages().GetPixel(0, 3, 2, &clear), RGB(150, 150, 150));
    EXPECT_FALSE(clear);
    EXPECT_EQ(shipped.GetImageList(TVSIL_NORMAL), &shipped.GetNodeImages());
  }
  CScratchFolder dir;
  ASSERT_TRUE(WriteFileAtomic(dir.Path() + "建筑.ico", TinyIcon()));
  ASSERT_TRUE(WriteFileAtomic(dir.Path() + "折叠的文件夹.ico", "not an icon"));
  std::string cut = TinyIcon();
  cut.resize(cut.size() - 5);
  ASSERT_TRUE(WriteFileAtomic(dir.Path() + "子项.ico", cut));
  ScopedValue<std::string> path(CPrDoc::g_sPath, dir.Path());
  CPrDocTreeCtrl other;
  other.CreateChild(&host, 101, CRect(0, 0, 400, 600));
  other.InitTree(*doc);
  const CImageList& images = other.GetNodeImages();
  ASSERT_EQ(images.GetImageCount(), 1);
  EXPECT_EQ(other.GetBuildingImage(), 0);
  EXPECT_EQ(other.GetFolderClosedImage(), -1); // garbage
  EXPECT_EQ(other.GetFolderOpenImage(), -1);   // missing
  EXPECT_EQ(other.GetSubItemImage(), -1);      // cut short
  // the 2 x 2 icon scaled to 16 x 16: each pixel becomes an 8 x 8 block
  bool clear = false;
  images.GetPixel(0, 3, 3, &clear);
  EXPECT_TRUE(clear);
  EXPECT_EQ(images.GetPixel(0, 12, 3, &clear), RGB(48, 32, 16));
  EXPECT_FALSE(clear);
  EXPECT_EQ(images.GetPixel(0, 3, 12), RGB(50, 100, 200));
  int image = 0, selected = 0;
  ASSERT_TRUE(other.GetItemImage(other.GetRootItem(), image, selected));
  EXPECT_EQ(image, 0);
  ASSERT_TRUE(other.GetItemImage(other.GetChildItem(other.GetRootItem()), image, selected));
  EXPECT_EQ(image, -1); // a group node's folder did not load
}

} // namespace
