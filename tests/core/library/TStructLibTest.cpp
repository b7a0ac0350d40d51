// TStructLibTest.cpp - the construction library's queries on its groups and their constructions:
// finding, finding or making for target values, group-wide setters and extra data hand-over.
#include "core/library/ThermalTestUtil.h"

#include "base/AdsOut.h"
#include "foundation/List.h"
#include "library/TMaterial.h"
#include "settings/CStructDatEx.h"

#include <vector>

namespace {

std::vector<std::string> GroupNames(TStructLib& lib) {
  std::vector<std::string> names;
  for (TTreeItem** p = lib.GetFirst(); p; p = lib.GetNext(p))
    names.push_back((*p)->GetName());
  return names;
}

// A library of one group 外墙 with a construction per id.
void AddWalls(TStructLib& lib, const std::vector<std::pair<const char*, double>>& walls) {
  for (const auto& [id, k] : walls) {
    TMatStruct* st = MakeStruct(id, std::string("墙") + id, "", "外墙");
    st->SetUValue(k);
    lib.Append(st, std::string("外墙\\") + st->GetName(), false);
  }
}

} // namespace

TEST(TStructLib, NewLibraryHoldsOneNamelessConstructionPerDefaultGroup) {
  TStructLib lib;
  EXPECT_EQ(GroupNames(lib), (std::vector<std::string>{"外墙", "户墙", "内墙", "门", "窗", "楼板", "地面", "屋顶"}));
  List<std::string> ids;
  lib.GetAllStructId(ids);
  ASSERT_EQ(ids.GetLength(), 8);
  for (int i = 0; i < 8; ++i) {
    TMatStruct* st = lib.IndexStruct(i, nullptr);
    ASSERT_NE(st, nullptr);
    EXPECT_EQ(st->GetIdText(), std::to_string(i + 1));
    EXPECT_EQ(st->GetName(), "");
    EXPECT_DOUBLE_EQ(st->GetStoredSC(), 1.0);
  }
  EXPECT_EQ(lib.IndexStruct(8, nullptr), nullptr);
  EXPECT_EQ(lib.IndexStruct(1, "窗"), nullptr);
}

TEST(TStructLib, FindingByIdNameAndPosition) {
  TStructLib lib;
  TMatStruct* win = lib.GetStruct(5, nullptr);
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(win->GetParent(), nullptr); // not linked until the owner re-links the tree
  EXPECT_EQ(lib.GetStruct(5, "窗"), win);
  EXPECT_EQ(lib.GetStructGroup("窗")->GetCurStruct(), win); // the cursors stay on it
  EXPECT_EQ(lib.GetStruct(5, "外墙"), nullptr);
  EXPECT_EQ(lib.GetStruct(5, "无此组"), nullptr);
  // Not in the group: the group's first construction; without a group, nothing.
  EXPECT_EQ(lib.GetAppliedStruct(99, "外墙"), lib.GetStruct(1, nullptr));
  EXPECT_EQ(lib.GetAppliedStruct(99, nullptr), nullptr);
  lib.GetStruct(3, nullptr)->SetName("砖墙");
  EXPECT_EQ(lib.GetStruct(std::string("砖墙"), nullptr), lib.GetStruct(3, nullptr));
  EXPECT_EQ(lib.GetStruct(std::string("砖墙"), "外墙"), nullptr);
}

TEST(TStructLib, FindingOrMakingAConstructionOfAGivenK) {
  TStructLib lib;
  lib.Clear();
  AddWalls(lib, {{"3", 0.6}, {"11", 0.45}});
  EXPECT_EQ(lib.GetUValueStruct(0.45, "外墙", false), 11);
  EXPECT_EQ(lib.GetUValueStruct(0.5, "外墙", false), -1);
  EXPECT_EQ(lib.GetStructGroup("外墙")->GetLength(), 2);
  EXPECT_EQ(lib.GetUValueStruct(0.5, "外墙", true), 12);
  TMatStruct* made = lib.GetStruct(12, "外墙");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetName(), "外墙12");
  EXPECT_EQ(made->GetUsageName(), "外墙");
  EXPECT_DOUBLE_EQ(made->OnlyGetUValue(), 0.5);
  EXPECT_EQ(lib.GetUValueStruct(0.5004, "外墙", true), 12); // equal at 3 decimals
  EXPECT_EQ(lib.GetUValueStruct(0.5, "屋顶", true), -1);   // no such group: nothing made

  EXPECT_EQ(lib.GetWinStruct(2.8, 0.6, "外墙", true), 13);
  EXPECT_DOUBLE_EQ(lib.GetStruct(13, nullptr)->GetStoredSC(), 0.6);
  EXPECT_EQ(lib.GetWinStruct(2.8, 0.6, "外墙", false), 13);
}

// A matching construction whose id reads as -1 ends the search without an answer.
TEST(TStructLib, AMatchWithIdMinusOneEndsTheSearch) {
  TStructLib lib;
  lib.Clear();
  AddWalls(lib, {{"-1", 0.5}, {"4", 0.5}});
  EXPECT_EQ(lib.GetUValueStruct(0.5, "外墙", false), -1);
}

// A matching construction whose id is not one whole number is not taken: never the construction its
// leading digits name, nor 0; the search ends as for -1 and a new one is made when asked.
TEST(TStructLib, AMatchWhoseIdIsNotOneWholeNumberIsNotTaken) {
  for (const char* id : {"abc", "12abc", "1,5", "", "1e400", "12.0"}) {
    SCOPED_TRACE(id);
    TStructLib lib;
    lib.Clear();
    AddWalls(lib, {{id, 0.5}, {"12", 0.8}});
    EXPECT_EQ(lib.GetUValueStruct(0.5, "外墙", false), -1);
    const long made = lib.GetUValueStruct(0.5, "外墙", true);
    EXPECT_EQ(made, 13);
    const TMatStruct* st = lib.GetStruct(made, "外墙");
    ASSERT_NE(st, nullptr);
    EXPECT_EQ(st->GetName(), "外墙13");
  }
}

TEST(TStructLib, GroupWideSetters) {
  TStructLib lib;
  lib.Clear();
  AddWalls(lib, {{"1", 0.6}, {"2", 0.7}});
  lib.SetWinStruct(2.5, 0.4, "外墙");
  lib.SetUValueStruct(0.55, "屋顶"); // no such group: nothing
  for (long id : {1, 2}) {
    EXPECT_DOUBLE_EQ(lib.GetStruct(id, nullptr)->OnlyGetUValue(), 2.5);
    EXPECT_DOUBLE_EQ(lib.GetStruct(id, nullptr)->GetStoredSC(), 0.4);
  }
  lib.SetUValueStruct(0.55, "外墙"); // no layers: stored as they are
  EXPECT_DOUBLE_EQ(lib.GetStruct(2, nullptr)->OnlyGetUValue(), 0.55);
  lib.SetRouStruct(0.6, "外墙");
  EXPECT_DOUBLE_EQ(lib.GetStruct(1, nullptr)->GetRou(false), 0.6);
  EXPECT_TRUE(!lib.HasStructure_AddR_ByRou());
}

TEST_F(ThermalFixture, FindingOrMakingByKAndDFitsANewConstruction) {
  TStructLib lib;
  lib.Clear();
  lib.Append(Shipped("1", "外墙").release(), "外墙\\岩棉外保温", false);
  TMatStruct* base = lib.GetStruct(1, "外墙");
  base->CalUValue();
  base->CalInertiaIndex();
  // The existing construction is fitted to its own values first and then compared.
  EXPECT_EQ(lib.GetUDValueStruct(base->OnlyGetUValue(), base->GetDValue(), -1, "外墙", 1, false, &mats), 1);
  EXPECT_EQ(lib.GetUDValueStruct(0.5, 3.0, -1, "外墙", 1, false, &mats), -1);
  EXPECT_EQ(lib.GetUDValueStruct(0.5, 3.0, -1, "外墙", 1, true, nullptr), -1); // no material library

  // Derived from the base when the standard says so: a copy fitted to the targets.
  CVesStdSetting::g_stdSet.SetAdjStrucByOld(true);
  const long id = lib.GetUDValueStruct(0.5, 3.0, 0.65, "外墙", 1, true, &mats);
  ASSERT_EQ(id, 2);
  TMatStruct* made = lib.GetStruct(2, "外墙");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetName(), base->GetName() + "(1)"); // the copy keeps the name, made unique
  EXPECT_DOUBLE_EQ(made->OnlyGetUValue(), 0.5);
  EXPECT_DOUBLE_EQ(made->GetDValue(), 3.0);
  EXPECT_DOUBLE_EQ(made->GetRou(false), 0.65);
  // Its layers are the material library's own materials.
  for (TMatLayer* l = made->GetLayers().GetFirst(); l; l = made->GetLayers().GetNext(l)) {
    EXPECT_EQ(l->GetMaterial(), mats.FindMatByID(l->GetMatId()));
    EXPECT_FALSE(l->isAutoDelMat());
  }
  EXPECT_EQ(lib.GetUDValueStruct(0.5, 3.0, 0.65, "外墙", 1, false, &mats), 2);
}

TEST_F(ThermalFixture, FindingOrMakingWithoutATemplateMakesNothing) {
  TStructLib lib;
  lib.Clear();
  lib.Append(Shipped("1", "外墙").release(), "外墙\\岩棉外保温", false);
  AdsOutCapture out;
  EXPECT_EQ(lib.GetRDValueStruct(2.5, 0, "外墙", -1, true, &mats), -1);
  EXPECT_EQ(out.Text(), "\nOpenWsxFile Failed!\n Default SturctPtr is NULL!");
  EXPECT_EQ(lib.GetStructGroup("外墙")->GetLength(), 1);
}

TEST(TStructLib, ReferenceTemplateIsTakenOutOfItsGroup) {
  TStructLib ref;
  AdsOutCapture out;
  EXPECT_EQ(TStructLib::TakeTemplate(ref, "无此组"), nullptr);
  ref.GetStructGroup("门")->Clear();
  EXPECT_EQ(TStructLib::TakeTemplate(ref, "门"), nullptr);
  EXPECT_EQ(out.Text(), "\nGetStructGroup Failed!\n Group length equal to zero!");
  std::unique_ptr<TMatStruct> st(TStructLib::TakeTemplate(ref, "窗"));
  ASSERT_NE(st, nullptr);
  EXPECT_EQ(st->GetIdText(), "5");
  EXPECT_EQ(ref.GetStructGroup("窗")->GetLength(), 0);
}

TEST(TStructLib, ExtraDataIsHandedOutAndBackByConstructionId) {
  TStructLib lib;
  lib.GetStruct(1, nullptr)->SetExData(new CStructDatEx(1, 0));
  XList<CStructDatEx> out(1);
  lib.GetStructEx(out);
  ASSERT_EQ(out.Length(), 1);
  EXPECT_EQ(out.GetDelFlag(), 0); // points at the constructions' own records
  EXPECT_EQ(out.Head(), lib.GetStruct(1, nullptr)->GetExData());

  XList<CStructDatEx> in(1);
  auto* forWall = new CStructDatEx(1, 0);
  forWall->SetExR("0.3(东、西外遮阳墙体(透射比<0.5))");
  in.Append(forWall);
  in.Append(new CStructDatEx(77, 0)); // no construction 77
  lib.SetStructEx(in);
  EXPECT_EQ(lib.GetStruct(1, nullptr)->GetExData(), forWall);
  ASSERT_EQ(in.Length(), 1);
  EXPECT_EQ(in.Head()->GetId(), 77);
  EXPECT_EQ(in.GetDelFlag(), 1); // the leftover is deleted with the list
}

TEST(TStructLib, BasementCeilingsOpenToOutdoorsGetAutomaticExtraData) {
  TStructLib lib;
  lib.Clear();
  TMatStruct* st = MakeStruct("4", "顶板", "", "与室外连通的地下室顶板");
  lib.Append(st, "与室外连通的地下室顶板\\顶板", false);
  XList<CStructDatEx> none(1);
  lib.SetStructEx(none);
  ASSERT_NE(st->GetExData(), nullptr);
  EXPECT_TRUE(reinterpret_cast<CStructDatEx*>(st->GetExData())->IsAutoCal());
  EXPECT_EQ(none.GetDelFlag(), 0);
}

TEST_F(ThermalFixture, AbsorptanceResistancesAreClearedAndValuesRecomputed) {
  TStructLib lib;
  lib.Clear();
  lib.Append(Shipped("12", "屋顶").release(), "屋顶\\浅色屋面", false);
  TMatStruct* roof = lib.GetStruct(12, "屋顶");
  auto* ex = new CStructDatEx(12, 1);
  ex->SetExR("0.2(浅色外饰面(ρ<0.6))");
  roof->SetExData(ex);
  roof->SetUValue(9.9);
  lib.AutoCalKD();
  const double withFinish = roof->OnlyGetUValue();
  EXPECT_DOUBLE_EQ(withFinish, roof->CalcK());
  EXPECT_TRUE(lib.HasStructure_AddR_ByRou());
  lib.EnsureNoStructure_AddR_ByRou();
  EXPECT_FALSE(lib.HasStructure_AddR_ByRou());
  EXPECT_EQ(ex->GetExRDesc(), "无");
  EXPECT_NEAR(1 / roof->OnlyGetUValue(), 1 / withFinish - 0.2, 0.005); // K rounded to 3 decimals
}
