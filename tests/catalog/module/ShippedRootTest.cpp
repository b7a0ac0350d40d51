// ShippedRootTest.cpp - the library root shipped in the data folder: the tree shows the starter
// library first, in "默认", as the default and last library; its two tables hold the rows of the
// working set's starter library "StrucLib\", read through the library classes row by row.
#include "support/ScopedGlobals.h"

#include "module/CLibTreeCls.h"
#include "module/LibFolders.h"

#include "library/TMatLib.h"
#include "library/TMatStruct.h"
#include "library/TMaterial.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each row joins its formatted fields with "|", so a value that moved to another field shows up as
// a difference. The callback returns false to go on to the next material.
std::vector<std::string> MaterialRows(const std::string& path) {
  TMatLib lib;
  EXPECT_TRUE(lib.OpenMatLib(path)) << path;
  std::vector<std::string> rows;
  lib.ForEachMat([&](TMaterial* m) {
    TMaterial::Texts t;
    m->Format(t, true);
    std::string row;
    for (const std::string& s : t)
      row += s + "|";
    rows.push_back(row);
    return false;
  });
  return rows;
}

// The folder must end in a backslash, since the table names are appended directly. The materials
// are opened first because OpenStructLib takes them, and being declared first they are also
// destroyed after the constructions.
std::vector<std::string> StructRows(const std::string& folder) {
  TMatLib mats;
  EXPECT_TRUE(mats.OpenMatLib(folder + "MATERIAL.DBF"));
  TMatLib structs;
  EXPECT_TRUE(structs.OpenStructLib(folder + "STRUCTURE.DBF", mats)) << folder;
  std::vector<std::string> rows;
  structs.VisitLeaves([&](TTreeItem* item, TItemGroup*) {
    auto* st = dynamic_cast<TMatStruct*>(item);
    ASSERT_NE(st, nullptr);
    TMatStruct::Texts t;
    st->Format(t, true);
    std::string row;
    for (const std::string& s : t)
      row += s + "|";
    rows.push_back(row);
  });
  return rows;
}

} // namespace

TEST(ShippedRoot, the_tree_shows_the_starter_library_as_default_and_last_library) {
  ScopedAppRoot root(VESK_DATA_DIR);
  // The category cache is global, so lists loaded from another root would otherwise answer for
  // this one. It is emptied again at the end for the tests that follow.
  ClearLibCategories();
  EXPECT_EQ(GetPublicLibFolder(), "公共库");
  EXPECT_EQ(GetDefaultLib(), "常用");
  EXPECT_EQ(GetLastCurLib(), "常用");
  EXPECT_TRUE(HasDefaultLib(GetLibRoot()));
  EXPECT_EQ(GetMatStartCode("Start"), 1000);
  EXPECT_EQ(GetMatStartCode("Step"), 1000);
  for (int mode : {0, 1}) {
    CLibTreeCls tree;
    HTREEITEM top = tree.InsertLibItem("库", "top", false, TVI_ROOT);
    // Prune is off, so filling the tree does not rewrite the shipped settings file. The public
    // libraries come afterwards because they are placed below items that already exist.
    tree.FillLibTree(GetLibRoot() + "*.*", top, mode, false);
    tree.AddPublicLibs(mode);
    HTREEITEM first = tree.GetChildItem(top);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(tree.GetItemText(first), "常用");
    EXPECT_EQ(tree.GetItemPath(first), GetLibRoot() + "常用\\" + CLibTreeCls::LibFileName(mode));
    EXPECT_EQ(tree.GetNextSiblingItem(first), nullptr) << "one library only";
  }
  ClearLibCategories();
}

TEST(ShippedRoot, the_starter_library_holds_the_rows_of_StrucLib) {
  ScopedAppRoot root(VESK_DATA_DIR);
  const std::vector<std::string> shipped = MaterialRows(GetLibRoot() + "常用\\MATERIAL.DBF");
  // The fixed counts, 102 here and 20 below, keep the comparisons meaningful: two tables that both
  // failed to open would give equal empty lists.
  EXPECT_EQ(shipped.size(), 102u); // 42 of GB 50176-93, 60 of GB 50176-2016 Table B.1
  EXPECT_EQ(shipped, MaterialRows("StrucLib\\MATERIAL.DBF"));
  const std::vector<std::string> structs = StructRows(GetLibRoot() + "常用\\");
  EXPECT_EQ(structs.size(), 20u);
  EXPECT_EQ(structs, StructRows("StrucLib\\"));
}
