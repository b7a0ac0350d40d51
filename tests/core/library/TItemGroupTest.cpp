// TItemGroupTest.cpp - library trees: insertion along paths with renaming, lookups and the cursors
// they leave, paths, ids, deletion and purging, the archive record of a group, inserting a
// construction from another library and copying a construction group.
#include "LibraryTestUtil.h"

#include "base/AdsOut.h"
#include "base/CArchive.h"
#include "base/CMemFile.h"
#include "foundation/List.h"
#include "library/TDataSource.h"
#include "library/TItemGroup.h"
#include "library/TMatLib.h"
#include "library/TStructLib.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

std::vector<std::string> ChildNames(const TItemGroup& g) {
  std::vector<std::string> names;
  for (TTreeItem* const* p = g.GetFirst(); p; p = g.GetNext(p))
    names.push_back(*p ? (*p)->GetName() : "<empty>");
  return names;
}

// 材料库 ─ 砖 ─ 粘土砖(1), 灰砂砖(2)
//        └ 保温 ─ 岩棉板(3), 聚苯板(12)
//        └ 水泥砂浆(x)
void FillMaterials(TMatLib& lib) {
  lib.Append(MakeMat("1", "粘土砖", 1800, 0.81), "砖\\粘土砖", false);
  lib.Append(MakeMat("2", "灰砂砖", 1900, 1.10), "砖\\灰砂砖", false);
  lib.Append(MakeMat("3", "岩棉板", 150, 0.045, 1220), "保温\\岩棉板", false);
  lib.Append(MakeMat("12", "聚苯板", 20, 0.045, 1380), "保温\\聚苯板", false);
  lib.Append(MakeMat("x", "水泥砂浆", 1800, 0.93), "", false);
}

} // namespace

TEST(TItemGroup, AppendPutsTheItemAlongItsPath) {
  TMatLib root("材料库");
  ASSERT_TRUE(root.Append(MakeMat("1", "a", 1, 1), "", false));
  ASSERT_TRUE(root.Append(MakeMat("2", "b", 1, 1), "b", false)); // only the item's own name
  ASSERT_TRUE(root.Append(MakeMat("3", "粘土砖", 1, 1), "墙体\\砖\\粘土砖", true));
  EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"a", "b", "墙体"}));
  TItemGroup* wall = root.GetCurCat();
  ASSERT_NE(wall, nullptr);
  auto* brick = dynamic_cast<TItemGroup*>(wall->GetFirst()[0]);
  ASSERT_NE(brick, nullptr);
  EXPECT_EQ(brick->GetName(), "砖");
  EXPECT_EQ(ChildNames(*brick), std::vector<std::string>{"粘土砖"});
  EXPECT_EQ(brick->GetParent(), wall);
}

TEST(TItemGroup, NameClashesAreRefusedOrRenamed) {
  TMatLib root("材料库");
  root.Append(MakeMat("1", "A", 1, 1), "", false);
  // A leaf where a group of the path should be.
  std::unique_ptr<TMaterial> refused(MakeMat("2", "x", 1, 1));
  EXPECT_FALSE(root.Append(refused.get(), "A\\x", false));
  EXPECT_EQ(ChildNames(root), std::vector<std::string>{"A"});
  ASSERT_TRUE(root.Append(refused.release(), "A\\x", true));
  EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"A", "A(1)"}));

  TItemGroup g("砖");
  g.Append(MakeMat("1", "砖", 1, 1), "", true);
  std::unique_ptr<TMaterial> same(MakeMat("2", "砖", 1, 1));
  EXPECT_FALSE(g.Append(same.get(), "", false));
  ASSERT_TRUE(g.Append(same.release(), "", true));
  ASSERT_TRUE(g.Append(MakeMat("3", "砖", 1, 1), "砖", true));
  EXPECT_EQ(ChildNames(g), (std::vector<std::string>{"砖", "砖(1)", "砖(2)"}));
  EXPECT_EQ(g.GetNextName("砖"), "砖(3)");
  EXPECT_EQ(g.GetNextName("新"), "新(1)"); // never the plain name
}

TEST(TItemGroup, PathsBelowAndIncludingTheRoot) {
  TMatLib root("材料库");
  FillMaterials(root);
  std::string path;
  root.FindMatByID("1")->GetPathName(path);
  EXPECT_EQ(path, "砖\\粘土砖");
  root.FindMatByID("1")->GetPathName2(path);
  EXPECT_EQ(path, "材料库\\砖\\粘土砖");
  root.FindMatByID("x")->GetPathName(path);
  EXPECT_EQ(path, "水泥砂浆");
  root.FindMatByID("x")->GetPathName2(path);
  EXPECT_EQ(path, "材料库\\水泥砂浆");

  TPath found("unchanged");
  ASSERT_TRUE(root.GetItemPath("12", found)); // in the second sub-group
  EXPECT_EQ(found.Text(), "保温\\聚苯板");
  EXPECT_FALSE(root.GetItemPath("99", found));
  EXPECT_EQ(found.Text(), "保温\\聚苯板");
}

TEST(TItemGroup, SearchesLeaveTheCursorsOnTheWayToTheFoundItem) {
  TMatLib root("材料库");
  FillMaterials(root);
  TMaterial* wool = root.FindMatByName("岩棉板");
  ASSERT_NE(wool, nullptr);
  TItemGroup* insulation = root.GetCurCat();
  ASSERT_NE(insulation, nullptr);
  EXPECT_EQ(insulation->GetName(), "保温");
  EXPECT_EQ(insulation->GetCurMat(), wool);

  EXPECT_EQ(root.FindMatByID("nope"), nullptr);
  EXPECT_TRUE(root.IsOut());
  EXPECT_TRUE(insulation->IsOut());
  EXPECT_EQ(root.FindItemByName("灰砂砖"), root.FindMatByID("2"));
  EXPECT_EQ(root.FindStructByName("灰砂砖"), nullptr);
}

TEST(TItemGroup, LookupsByValueAndTheLeastConductiveMaterial) {
  TMatLib root("材料库");
  FillMaterials(root);
  std::unique_ptr<TMaterial> probe(root.FindMatByID("2")->clone());
  probe->SetId("other");
  EXPECT_EQ(root.FindEqualMat(probe.get()), root.FindMatByID("2"));
  EXPECT_EQ(root.GetMinCondMat(), root.FindMatByID("3")); // 3 and 12 tie: the first in walk order

  root.FindMatByID("12")->SetDataSourceFrom(*probe);
  TDataSource ds = *root.FindMatByID("12")->GetDataSource();
  EXPECT_EQ(root.FindMat(ds), root.FindMatByID("12"));

  std::vector<std::string> visited;
  EXPECT_TRUE(root.ForEachMat([&](TMaterial* m) {
    visited.push_back(m->GetId());
    return m->GetId() == "3";
  }));
  EXPECT_EQ(visited, (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_FALSE(root.ForEachMat([](TMaterial*) { return false; }));

  TMatLib empty;
  EXPECT_EQ(empty.GetMinCondMat(), nullptr);
}

TEST(TItemGroup, NextFreeIdAndRelabelling) {
  TMatLib root("材料库");
  EXPECT_EQ(root.FindNextId(), 0);
  FillMaterials(root); // ids 1, 2, 3, 12, x
  EXPECT_EQ(root.FindNextId(), 13);
  EXPECT_EQ(root.GetLeafNum(), 5);
  long counter = 100;
  root.Relabel(counter);
  EXPECT_EQ(counter, 105);
  List<std::string> ids;
  root.GetMatIdTable(ids);
  std::vector<std::string> got;
  for (std::string* p = ids.GetFirst(); p; p = ids.GetNext(p))
    got.push_back(*p);
  EXPECT_EQ(got, (std::vector<std::string>{"100", "101", "102", "103", "104"}));
}

// An id at the top of the integer range has no id above it: the next free id is then the smallest
// one not taken, never a repeat or an overflow. An id text that is not one whole number (a longer
// number among them) takes no number: never its leading digits.
TEST(TItemGroup, NextFreeIdAfterTheLargestInteger) {
  for (const char* id : {"99999999999", "2147483647abc", "1e400", "2147483647.5"}) {
    TMatLib root("材料库");
    FillMaterials(root); // ids 1, 2, 3, 12, x (no number)
    root.Append(MakeMat(id, "加气混凝土", 700, 0.22), "", false);
    EXPECT_EQ(root.FindNextId(), 13) << id;
  }

  TMatLib top("材料库");
  top.Append(MakeMat("2147483647", "加气混凝土", 700, 0.22), "", false);
  EXPECT_EQ(top.FindNextId(), 0);
}

TEST(TItemGroup, DeletingByNameAndKeepingListedLeaves) {
  TMatLib root("材料库");
  FillMaterials(root);
  EXPECT_EQ(root.DeleteItem("保温"), 1); // a group, with everything inside
  EXPECT_EQ(root.GetLeafNum(), 3);

  TMatLib lib("材料库");
  FillMaterials(lib);
  EXPECT_EQ(lib.DeleteItems({"材料库\\砖\\灰砂砖"}), 4);
  EXPECT_EQ(lib.GetLeafNum(), 1);
  EXPECT_EQ(ChildNames(lib), (std::vector<std::string>{"砖", "保温"})); // groups stay
  EXPECT_EQ(lib.DeleteItems({}), 1);
  EXPECT_EQ(ChildNames(lib), (std::vector<std::string>{"砖", "保温"}));
}

namespace {

struct FakeBuilding {
  std::set<int> used;
  bool GetStructIdUsed(int id) const { return used.count(id) > 0; }
};

} // namespace

TEST(TItemGroup, PurgingKeepsOnlyWhatIsUsed) {
  TStructLib structs("构造库");
  structs.Clear(); // without the default content of a new library
  structs.Append(MakeStruct("1", "a", "1*20"), "外墙\\a", false);
  structs.Append(MakeStruct("2", "b", "2*20"), "外墙\\b", false); // unused, next to
  structs.Append(MakeStruct("3", "c", "2*20"), "外墙\\c", false); // another unused one
  structs.Append(MakeStruct("4", "d", "12*20"), "屋顶\\d", false);
  FakeBuilding building{{1, 4}};
  EXPECT_TRUE(structs.GetMatIdUsed(2, &building) == false);
  EXPECT_TRUE(structs.GetMatIdUsed(2, static_cast<const FakeBuilding*>(nullptr)));
  EXPECT_EQ(structs.PurgeStructs(building), 2);
  EXPECT_EQ(structs.GetLeafNum(), 2);

  TMatLib mats("材料库");
  FillMaterials(mats);
  EXPECT_EQ(mats.PurgeMats(structs), 2); // 1 and 12 stay, and "x": it cannot be told unused
  List<std::string> names;
  mats.GetNameTable(names);
  EXPECT_EQ(names.GetLength(), 3);
  EXPECT_EQ(*names.GetFirst(), "粘土砖");
}

// A construction or material whose id is not one whole number is kept by the purge (no drawn part
// or layer can name it), never judged by its leading digits or as 0.
TEST(TItemGroup, PurgingKeepsWhatHasNoWholeId) {
  for (const char* id : {"abc", "4abc", "1,5", "", "1e400"}) {
    SCOPED_TRACE(id);
    TStructLib structs("构造库");
    structs.Clear();
    structs.Append(MakeStruct("1", "a", "1*20"), "外墙\\a", false);
    structs.Append(MakeStruct(id, "b", "2*20"), "外墙\\b", false);
    FakeBuilding building{{1, 4}};
    EXPECT_EQ(structs.PurgeStructs(building), 0);
    EXPECT_EQ(structs.GetLeafNum(), 2);

    TMatLib mats("材料库");
    mats.Append(MakeMat("1", "粘土砖", 1800, 0.81), "", false);
    mats.Append(MakeMat(id, "加气混凝土", 700, 0.22), "", false);
    mats.Append(MakeMat("4", "岩棉", 100, 0.04), "", false);
    EXPECT_EQ(mats.PurgeMats(structs), 1); // "4" only: the layers name 1 and 2
    EXPECT_EQ(mats.GetLeafNum(), 2);
  }
}

TEST(TItemGroup, ArchiveRecordOfATreeRoundTrips) {
  TMatLib mats("材料库");
  FillMaterials(mats);
  mats.Append(MakeStruct("7", "墙", "1*240"), "构造\\墙", false);
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    mats >> ar;
  }
  CMemFile in(file.Data());
  CArchive ar(&in, CArchive::load);
  int tag = -1;
  ar >> tag;
  EXPECT_EQ(tag, 2);
  TMatLib back;
  back << ar;
  EXPECT_EQ(back.GetName(), "材料库");
  EXPECT_EQ(ChildNames(back), ChildNames(mats));
  EXPECT_EQ(back.GetLeafNum(), 6);
  TMaterial* wool = back.FindMatByID("3");
  ASSERT_NE(wool, nullptr);
  EXPECT_TRUE(wool->Equal(*mats.FindMatByID("3")));
  std::string path;
  wool->GetPathName(path); // group paths survive, for writing the tree to a table
  EXPECT_EQ(path, "保温\\岩棉板");
  ASSERT_NE(back.FindStructByID("7"), nullptr);
  EXPECT_EQ(back.FindStructByID("7")->GetLayers().Format(), "1*240*1.00");
}

TEST(TItemGroup, UnknownItemKindMakesTheArchiveUnreadable) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar << std::string("组") << 1 << 7; // one child of kind 7
  }
  CMemFile in(file.Data());
  CArchive ar(&in, CArchive::load);
  TItemGroup g;
  EXPECT_THROW(g << ar, CArchiveException);
}

TEST(TItemGroup, AppendStructBringsItsMaterialsAlong) {
  TMatLib src("源材料库");
  FillMaterials(src);
  TMatLib target("材料库");
  target.Append(MakeMat("40", "粘土砖", 1800, 0.81), "墙\\粘土砖", false); // equal to src's 1
  TMatStruct* st = MakeStruct("5", "砖墙", "1*240,3*80");
  st->FindMatPtrIn(src, false);

  TStructLib structs("构造库");
  ASSERT_TRUE(structs.AppendStruct(st, "外墙\\砖墙", target, &src));
  EXPECT_EQ(st->GetLayers().GetAt(0).GetMatId(), "40");
  EXPECT_EQ(st->GetLayers().GetAt(0).GetMaterial(), target.FindMatByID("40"));
  // Not in the target: copied in under the next id, along its path in the source library.
  EXPECT_EQ(st->GetLayers().GetAt(1).GetMatId(), "41");
  TMaterial* copied = target.FindMatByID("41");
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(st->GetLayers().GetAt(1).GetMaterial(), copied);
  std::string path;
  copied->GetPathName(path);
  EXPECT_EQ(path, "保温\\岩棉板");
  EXPECT_EQ(structs.FindStructByID("5"), st);
}

TEST(TItemGroup, AppendStructRefusesAConstructionWithAMissingMaterial) {
  TMatLib target("材料库");
  target.Append(MakeMat("1", "无关材料", 1000, 0.5), "", false);
  std::unique_ptr<TMatStruct> st(MakeStruct("6", "墙", "1*240")); // never linked
  TStructLib structs("构造库");
  structs.Clear(); // without the default content of a new library
  AdsOutCapture out;
  EXPECT_FALSE(structs.AppendStruct(st.get(), "外墙\\墙", target));
  EXPECT_EQ(st->GetLayers().GetAt(0).GetMaterial(), nullptr);
  EXPECT_EQ(structs.GetLength(), 0);
  EXPECT_EQ(target.GetLeafNum(), 1);
  EXPECT_NE(out.Text().find("构造(ID=6)有材料未找到"), std::string::npos);
}

TEST(TStructLib, CopyingAConstructionGroup) {
  TMatLib mats("材料库");
  FillMaterials(mats);
  TStructLib source("构造库");
  source.Clear(); // without the default content of a new library
  source.Append(MakeStruct("1", "a", "1*20"), "外墙\\a", false);
  source.Append(MakeStruct("2", "b", "3*80"), "外墙\\b", false);
  source.FindMatPtrIn(mats, false);

  TStructLib target("工程构造库");
  target.Clear(); // without the default content of a new library
  EXPECT_FALSE(CopyItmGrpToGrp(source, "屋顶", target));
  ASSERT_TRUE(CopyItmGrpToGrp(source, "外墙", target));
  TItemGroup* walls = target.GetStructGroup("外墙");
  ASSERT_NE(walls, nullptr);
  EXPECT_EQ(ChildNames(*walls), (std::vector<std::string>{"a", "b"}));
  TMatStruct* b = target.FindStructByID("2");
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->GetLayers().GetAt(0).isAutoDelMat()); // its own materials
  EXPECT_NE(b->GetLayers().GetAt(0).GetMaterial(), mats.FindMatByID("3"));

  source.FindStructByID("1")->SetName("changed");
  ASSERT_TRUE(CopyItmGrpToGrp(source, "外墙", target)); // already there: unchanged
  EXPECT_EQ(ChildNames(*target.GetStructGroup("外墙")), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(target.GetLength(), 1);
  std::string path;
  b->GetPathName(path);
  EXPECT_EQ(path, "外墙\\b");
}

TEST(TItemGroup, CopiesOfAGroupHoldCopiesOfTheItems) {
  TMatLib lib("材料库");
  FillMaterials(lib);
  TMatLib copy(lib);
  EXPECT_EQ(copy.GetLeafNum(), 5);
  EXPECT_NE(copy.FindMatByID("1"), lib.FindMatByID("1"));
  TItemGroup* bricks = copy.GetCurCat();
  ASSERT_NE(bricks, nullptr);
  EXPECT_EQ(bricks->GetParent(), &copy);
  EXPECT_EQ(copy.FindMatByID("1")->GetParent(), bricks);
}
