// LibTreeTest.cpp - the library folder tree on a temporary library root: category and list order
// with unknown folders after them, folders without library, dropped empty sub-chains, filters,
// the public folder's placements and highlight, pruning of vanished libraries, selection by name
// in another case and a newly created library.
#include "catalog/CatalogFixture.h"

#include "module/CLibTreeCls.h"

#include "base/AdsOut.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class LibTree : public CatalogRoot {
protected:
  void SetUp() override {
    CatalogRoot::SetUp();
    WriteText(Lib("LibConfig.ini"), "[材料库类别]\n公共库文件夹名=公共库\n类别=默认,用户,厂商\n默认=D2,D1\n用户=U1,Gone\n"
                                    "厂商=V1\n");
    MakeLib("D1");
    MakeLib("D2");
    MakeLib("U1");
    MakeLib("V1", true, false);
    MakeLib("Extra1");
    MakeFolder("aFolder/x/y");      // no library anywhere: the top-level folder stays alone
    MakeLib("sub/lib1");            // a library one level down
    MakeFolder("sub/empty/chain");  // dropped
    MakeLib("hidden");
    WriteText(Lib("hidden/filter.txt"), "Q\n");
    MakeLib(".svn/D3");
    MakeLib("公共库/P1");
    MakeLib("公共库/P2");
    MakeLib("公共库/P3");
    MakeFolder("公共库/P4");
    WriteText(Lib("公共库/AdConfig.ini"), "[显示顺序]\n项数=1\n顺序1=P2,P1\n"
                                         "[库显示]\nP1=D1,Extra1\nP2=U1,无此项\nP4=D1\n"
                                         "[高亮设置]\n高亮项=P1\n加粗=1\n");
  }

  // The tree as lines: indentation, text, image and the path relative to the root.
  static std::vector<std::string> Lines(const CLibTreeCls& tree, HTREEITEM item, int depth = 0) {
    std::vector<std::string> out;
    const std::string root = GetLibRoot();
    for (; item; item = tree.GetNextSiblingItem(item)) {
      int image = -1, selected = -1;
      tree.GetItemImage(item, image, selected);
      std::string path = tree.GetItemPath(item);
      if (path.compare(0, root.size(), root) == 0)
        path = path.substr(root.size());
      out.push_back(std::string(static_cast<size_t>(depth) * 2, ' ') + tree.GetItemText(item) + " " +
                    std::to_string(image) + std::to_string(selected) + " " + path);
      for (const std::string& l : Lines(tree, tree.GetChildItem(item), depth + 1))
        out.push_back(l);
    }
    return out;
  }

  HTREEITEM Fill(CLibTreeCls& tree, int mode, bool prune) {
    tree.InitImages();
    HTREEITEM top = tree.InsertLibItem(mode == 1 ? "材料库" : "构造库", "top", false, TVI_ROOT);
    tree.FillLibTree(GetLibRoot() + "*.*", top, mode, prune);
    tree.AddPublicLibs(mode);
    return top;
  }
};

} // namespace

TEST_F(LibTree, categories_in_order_then_unknown_folders_with_public_libraries_placed) {
  ProjectCity project("P-C");
  CLibTreeCls tree;
  Fill(tree, 1, false);
  EXPECT_EQ(Lines(tree, tree.GetRootItem()), (std::vector<std::string>{
                                                 "材料库 00 top",
                                                 "  D2 12 D2\\MATERIAL.DBF",
                                                 "  D1 12 D1\\MATERIAL.DBF",
                                                 "    P1 12 公共库\\P1\\MATERIAL.DBF",
                                                 "  U1 12 U1\\MATERIAL.DBF",
                                                 "    P2 12 公共库\\P2\\MATERIAL.DBF",
                                                 "  V1 12 V1\\MATERIAL.DBF",
                                                 "  aFolder 00 aFolder\\NULL",
                                                 "  Extra1 12 Extra1\\MATERIAL.DBF",
                                                 "    P1 12 公共库\\P1\\MATERIAL.DBF",
                                                 "  hidden 00 hidden\\NULL",
                                                 "  sub 00 sub\\NULL",
                                                 "    lib1 12 sub\\lib1\\MATERIAL.DBF",
                                             }));
  // The highlighted public library: red (no colour named) and bold, wherever it is placed.
  HTREEITEM d1 = tree.FindItem(tree.GetRootItem(), "d1");
  ASSERT_NE(d1, nullptr);
  HTREEITEM p1 = tree.GetChildItem(d1);
  COLORREF colour = 0;
  ASSERT_TRUE(tree.GetItemColor(p1, colour));
  EXPECT_EQ(colour, RGB(255, 0, 0));
  EXPECT_TRUE(tree.IsItemBold(p1));
  HTREEITEM p2 = tree.FindItem(tree.GetRootItem(), "P2");
  EXPECT_FALSE(tree.GetItemColor(p2, colour));
  EXPECT_FALSE(tree.IsItemBold(p2));
  // Construction libraries: V1 holds none.
  CLibTreeCls structs;
  Fill(structs, 0, false);
  EXPECT_EQ(structs.GetItemPath(structs.FindItem(structs.GetRootItem(), "V1")), GetLibRoot() + "V1\\NULL");
  EXPECT_EQ(structs.GetItemPath(structs.FindItem(structs.GetRootItem(), "P2")),
            GetLibRoot() + "公共库\\P2\\STRUCTURE.DBF")
      << "the public libraries of a construction tree point to their construction tables";
}

TEST_F(LibTree, highlight_colour_and_without_adconfig_no_public_library) {
  WriteText(Lib("公共库/AdConfig.ini"), "[库显示]\nP1=U1\n[高亮设置]\n颜色=RGB(0,128,255)\n高亮项=P1,P2\n");
  CLibTreeCls tree;
  Fill(tree, 1, false);
  COLORREF colour = 0;
  HTREEITEM p1 = tree.FindItem(tree.GetRootItem(), "P1");
  ASSERT_TRUE(tree.GetItemColor(p1, colour));
  EXPECT_EQ(colour, RGB(0, 128, 255));
  EXPECT_FALSE(tree.IsItemBold(p1));
  EXPECT_TRUE(tree.IsHighlighted("P2"));
  EXPECT_FALSE(tree.IsHighlighted("p2")) << "highlight names compare exactly";

  std::filesystem::remove(Lib("公共库/AdConfig.ini"));
  CLibTreeCls bare;
  Fill(bare, 1, false);
  EXPECT_EQ(bare.FindItem(bare.GetRootItem(), "P1"), nullptr);
  EXPECT_EQ(bare.GetHighlightColor(), CLibTreeCls::kDefaultHighlight);
}

// The count of the public libraries' order is read whole: one that is no whole number ("1x" was 1)
// is named and the libraries keep the order of their folders.
TEST_F(LibTree, an_order_count_that_is_no_whole_number_is_named_and_the_folders_keep_their_order) {
  const struct {
    const char* count;
    const char* first; // the first public library under D1
    const char* named; // null: nothing said
  } cases[] = {{"1", "P2", nullptr},
               {"1x", "P1", "显示顺序 项数“1x”数值后有多余字符"},
               {"abc", "P1", "显示顺序 项数“abc”不是数值"},
               {"1.5", "P1", "显示顺序 项数“1.5”不是整数"}};
  for (const auto& c : cases) {
    WriteText(Lib("公共库/AdConfig.ini"),
              std::string("[显示顺序]\n项数=") + c.count + "\n顺序1=P2,P1\n[库显示]\nP1=D1\nP2=D1\n");
    AdsOutCapture out;
    CLibTreeCls tree;
    Fill(tree, 1, false);
    HTREEITEM d1 = tree.FindItem(tree.GetRootItem(), "D1");
    ASSERT_NE(d1, nullptr) << c.count;
    EXPECT_EQ(tree.GetItemText(tree.GetChildItem(d1)), c.first) << c.count;
    if (c.named)
      EXPECT_NE(out.Text().find(std::string("AdConfig.ini：") + c.named), std::string::npos) << out.Text();
    else
      EXPECT_EQ(out.Text().find("项数"), std::string::npos) << out.Text();
  }
}

TEST_F(LibTree, pruning_removes_vanished_libraries_on_the_first_fill_only) {
  {
    CLibTreeCls tree;
    Fill(tree, 1, true);
    EXPECT_NE(ReadText(Lib("LibConfig.ini")).find("用户=U1\n"), std::string::npos) << ReadText(Lib("LibConfig.ini"));
    EXPECT_NE(ReadText(Lib("LibConfig.ini")).find("默认=D2,D1\n"), std::string::npos);
    EXPECT_TRUE(IsUserLib("U1"));
    // A second prune fill of the same tree object does not prune.
    WriteText(Lib("LibConfig.ini"), "[材料库类别]\n类别=默认,用户\n默认=D1\n用户=U1,Later\n");
    ClearLibCategories();
    Fill(tree, 1, true);
    EXPECT_NE(ReadText(Lib("LibConfig.ini")).find("用户=U1,Later\n"), std::string::npos);
  }
  EXPECT_FALSE(g_bLibCategoriesLoaded) << "the tree empties the cache when it goes";
  // Without prune nothing is written.
  const std::string before = ReadText(Lib("LibConfig.ini"));
  CLibTreeCls tree;
  Fill(tree, 1, false);
  EXPECT_EQ(ReadText(Lib("LibConfig.ini")), before);
}

TEST_F(LibTree, select_by_name_in_another_case_and_a_new_library_below_user) {
  CLibTreeCls tree;
  Fill(tree, 1, false);
  EXPECT_TRUE(tree.SelectLib("u1"));
  EXPECT_EQ(tree.GetItemText(tree.GetSelectedItem()), "U1");
  EXPECT_TRUE(tree.SelectLib("LIB1"));
  EXPECT_EQ(tree.GetItemText(tree.GetSelectedItem()), "lib1");
  EXPECT_FALSE(tree.SelectLib("none"));

  // "用户" is made below the top item when missing; the new library goes last below it.
  tree.AddNewLib("N", 1);
  HTREEITEM user = tree.FindItem(tree.GetRootItem(), "用户");
  ASSERT_NE(user, nullptr);
  EXPECT_EQ(tree.GetParentItem(user), tree.GetRootItem());
  EXPECT_EQ(tree.GetItemPath(user), GetLibRoot() + "用户\\NULL");
  EXPECT_EQ(tree.GetItemText(tree.GetSelectedItem()), "N");
  EXPECT_EQ(tree.GetItemPath(tree.GetSelectedItem()), GetLibRoot() + "用户\\N\\NULL");

  MakeLib("用户/M");
  CLibTreeCls again;
  Fill(again, 1, false);
  again.AddNewLib("M", 1);
  tree.AddNewLib("M", 1);
  HTREEITEM m = tree.GetSelectedItem();
  EXPECT_EQ(tree.GetParentItem(m), user) << "the existing item 用户 takes it";
  EXPECT_EQ(tree.GetPrevSiblingItem(m), tree.FindItem(user, "N"));
  int image = 0, selected = 0;
  tree.GetItemImage(m, image, selected);
  EXPECT_EQ(image, 1);
  EXPECT_EQ(selected, 2);
  EXPECT_EQ(tree.GetItemPath(m), GetLibRoot() + "用户\\M\\MATERIAL.DBF");
  // A tree without items below its top takes nothing.
  CLibTreeCls empty;
  empty.InsertLibItem("材料库", "top", false, TVI_ROOT);
  empty.AddNewLib("N", 1);
  EXPECT_EQ(empty.GetCount(), 1u);
}

TEST_F(LibTree, a_damaged_table_still_shows_as_a_library) {
  // MakeLib writes one byte: no table at all, yet the tree tests only that the file exists.
  CLibTreeCls tree;
  Fill(tree, 0, false);
  EXPECT_EQ(tree.GetItemPath(tree.FindItem(tree.GetRootItem(), "D1")), GetLibRoot() + "D1\\STRUCTURE.DBF");
}
