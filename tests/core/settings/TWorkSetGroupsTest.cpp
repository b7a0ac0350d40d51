// TWorkSetGroupsTest.cpp - the group upkeep of the working set's construction library, its default
// constructions (checked against a layer sum computed here), merging and the guard over the
// absorptance-given resistances.
#include "settings/TWorkSet.h"

#include "base/AdsOut.h"
#include "core/library/LibraryTestUtil.h"
#include "core/settings/SettingsTestUtil.h"
#include "library/TMaterial.h"
#include "settings/CAutoClearRouExtR.h"
#include "settings/CStructDatEx.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

class FixupScope {
public:
  // The upkeep reads what an activation may have left (fromDefaults): every test starts clean.
  FixupScope() : m_saved(g_BalcFixup) { g_BalcFixup = SBalcFixup(); }
  ~FixupScope() { g_BalcFixup = m_saved; }

private:
  SBalcFixup m_saved;
};

std::vector<std::string> TWorkSetGroupsGroupNames(TStructLib& lib) {
  std::vector<std::string> names;
  for (TTreeItem** p = lib.GetFirst(); p; p = lib.GetNext(p))
    names.push_back((*p)->GetName());
  return names;
}

bool Has(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Everything a second upkeep could change: groups, constructions with ids and names, materials.
std::string Snapshot(TWorkSet& ws) {
  std::string text;
  for (TTreeItem** g = ws.m_structLib.GetFirst(); g; g = ws.m_structLib.GetNext(g)) {
    text += "[" + (*g)->GetName() + "]";
    if (auto* grp = dynamic_cast<TItemGroup*>(*g))
      for (TTreeItem** p = grp->GetFirst(); p; p = grp->GetNext(p))
        if (auto* st = dynamic_cast<TMatStruct*>(*p))
          text += st->GetIdText() + ":" + st->GetName() + ":" + st->GetLayers().Format() + ";";
  }
  text += "|" + std::to_string(ws.m_matLib.GetLeafNum());
  return text;
}

// A library holding only the given groups, each with one construction named after the group.
void OnlyGroups(TWorkSet& ws, const std::vector<std::string>& names) {
  ws.m_structLib.Clear();
  int id = 1;
  for (const std::string& name : names) {
    auto* grp = new TItemGroup(name);
    grp->SetParent(&ws.m_structLib);
    auto* st = MakeStruct(std::to_string(id++), name + "构造一", "");
    st->SetParent(grp);
    grp->AddTail(st);
    ws.m_structLib.AddTail(grp);
  }
}

} // namespace

TEST(TWorkSetGroups, UpkeepRenamesCopiesAndAddsGroupsOnce) {
  TempInstall install;
  FixupScope fixup;
  TWorkSet ws;
  OnlyGroups(ws, {"窗", "门", "地面", "外墙", "梁柱", "楼板"});
  ws.UpdWorkset();
  const std::vector<std::string> names = TWorkSetGroupsGroupNames(ws.m_structLib);
  for (const char* gone : {"窗", "门", "地面"})
    EXPECT_FALSE(Has(names, gone)) << gone;
  for (const char* present :
       {"外窗", "外门", "非周边地面", "内窗", "阳台外窗", "周边地面", "阳台隔墙", "热桥梁", "热桥板", "幕墙", "天窗",
        "阳台隔窗", "开敞阳台外门", "控温与非控温空间楼板", "与室外连通的地下室顶板", "中间层阳台底板", "内门", "户门",
        "挑空楼板", "封闭阳台门", "凸窗侧板", "接触室外顶板", "栏板", "地下墙", "屋顶防火隔离带", "外墙防火隔离带",
        "热桥防火隔离带"})
    EXPECT_TRUE(Has(names, present)) << present;
  // Only where their source group exists.
  for (const char* absent : {"分户墙", "控温与非控温空间隔墙", "非控温隔墙", "周边屋顶", "外墙分仓带"})
    EXPECT_FALSE(Has(names, absent)) << absent;
  // A copied construction named after its group takes the copy's group name.
  // A name not begun by the source group's name ("窗构造一" under "外窗") is kept.
  EXPECT_NE(ws.m_structLib.GetStruct("窗构造一", "内窗"), nullptr);
  EXPECT_NE(ws.m_structLib.GetStruct("外墙构造一[地下墙]", "地下墙"), nullptr);
  EXPECT_TRUE(g_BalcFixup.partition);
  EXPECT_EQ(g_BalcFixup.idMap.count("阳台隔墙4"), 1u); // the express copies keep their id map
  const std::string once = Snapshot(ws);
  ws.UpdWorkset();
  EXPECT_EQ(Snapshot(ws), once);
}

TEST(TWorkSetGroups, CopiedNamesAndRoofFirst) {
  TempInstall install;
  FixupScope fixup;
  TWorkSet ws;
  OnlyGroups(ws, {"外墙", "屋顶"});
  TItemGroup* walls = ws.m_structLib.GetStructGroup("外墙");
  for (int i = 2; i <= 21; ++i)
    walls->AddTail(MakeStruct(std::to_string(100 + i), "外墙构造" + IndexToStr(i), ""));
  walls->AddTail(MakeStruct("200", "加气混凝土墙", ""));
  ws.UpdWorkset();
  EXPECT_EQ(TWorkSetGroupsGroupNames(ws.m_structLib).front(), "屋顶");
  TItemGroup* copies = ws.m_structLib.GetStructGroup("阳台隔墙");
  ASSERT_NE(copies, nullptr);
  EXPECT_NE(copies->FindStructByName("阳台隔墙构造二一"), nullptr);
  EXPECT_NE(copies->FindStructByName("加气混凝土墙"), nullptr); // keeps a name not begun by the group's
  EXPECT_TRUE(Has(TWorkSetGroupsGroupNames(ws.m_structLib), "周边屋顶"));
}

TEST(TWorkSetGroups, BalconyGroupRenameTouchesOnlyItsFirstConstruction) {
  TempInstall install;
  FixupScope fixup;
  TWorkSet ws;
  OnlyGroups(ws, {"顶层阳台顶板"});
  ws.m_structLib.GetStructGroup("顶层阳台顶板")->AddTail(MakeStruct("9", "顶层阳台顶板", ""));
  ws.UpdWorkset();
  TItemGroup* grp = ws.m_structLib.GetStructGroup("接触室外顶板");
  ASSERT_NE(grp, nullptr);
  EXPECT_EQ((*grp->GetFirst())->GetName(), "接触室外顶板构造一");
  EXPECT_EQ((*grp->GetNext(grp->GetFirst()))->GetName(), "顶层阳台顶板");
}

TEST(TWorkSetGroups, DoorGroupsHaveNoLayersAndDefaultDoorValues) {
  TempInstall install;
  FixupScope fixup;
  TWorkSet ws;
  ws.UpdWorkset();
  TMatStruct* inner = ws.m_structLib.IndexStruct(0, "内门");
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->GetName(), "内门");
  EXPECT_DOUBLE_EQ(inner->OnlyGetUValue(), 3.0);
  EXPECT_DOUBLE_EQ(inner->GetDValue(), 2.0);
  EXPECT_DOUBLE_EQ(inner->GetStoredSC(), 0);
  EXPECT_FALSE(inner->GetIdText().empty());
  TMatStruct* closed = ws.m_structLib.IndexStruct(0, "封闭阳台门");
  ASSERT_NE(closed, nullptr);
  EXPECT_EQ(closed->GetName(), ws.m_structLib.IndexStruct(0, "户门")->GetName());
  ws.m_structLib.ForEachStruct([](TMatStruct& st) {
    if (st.GetUsageName().find("门") != std::string::npos) {
      EXPECT_EQ(st.GetLayers().GetLength(), 0) << st.GetName();
    }
  });
}

// K and D of the fire-band constructions against a layer sum of GB 50176: R = d / (a·λ),
// D = Σ R·(a·S), K = 1 / (Ri + ΣR + Re) with Ri 0.11 and Re 0.04 m²·K/W.
TEST(TWorkSetGroups, FireBandValuesEqualALayerSum) {
  TempInstall install;
  FixupScope fixup;
  TWorkSet ws;
  ws.UpdWorkset();
  struct Layer {
    const char* mat;
    double mm, a;
  } layers[] = {{"水泥砂浆", 20, 1.0}, {"聚苯颗粒保温砂浆", 20, 1.2}, {"水泥砂浆", 20, 1.0}, {"钢筋混凝土", 200, 1.0}, {"石灰砂浆", 20, 1.0}};
  // The concrete is the girder's (λ 1.628, made first by the upkeep); the others are as defined.
  double r = 0, d = 0;
  for (const Layer& l : layers) {
    TMaterial* m = ws.m_matLib.FindMatByName(l.mat);
    ASSERT_NE(m, nullptr) << l.mat;
    const double lambda = m->GetConductivity(), s = m->GetHeatStoreCoef();
    const double lr = l.mm / 1000 / (l.a * lambda);
    r += lr;
    d += lr * l.a * s;
  }
  for (const char* group : {"屋顶防火隔离带", "外墙防火隔离带", "热桥防火隔离带"}) {
    TMatStruct* st = ws.m_structLib.IndexStruct(0, group);
    ASSERT_NE(st, nullptr) << group;
    EXPECT_EQ(st->GetName(), std::string(group) + "构造一");
    EXPECT_NEAR(st->OnlyGetUValue(), 1.0 / (0.11 + r + 0.04), 1e-3) << group;
    EXPECT_NEAR(st->GetDValue(), d, 1e-3) << group;
  }
}

TEST(TWorkSetGroups, PartitionBandsFollowTheFireBarrierSwitch) {
  TempInstall install;
  FixupScope fixup;
  TWorkSet ws;
  ws.SetCalAntiFire(1);
  ws.UpdWorkset();
  EXPECT_NE(ws.m_structLib.GetStructGroup("外墙分仓带"), nullptr);
  ws.SetThermalMethod(2);
  ws.UpdWorkset();
  EXPECT_EQ(ws.m_structLib.GetStructGroup("外墙分仓带"), nullptr);
  EXPECT_EQ(ws.m_structLib.GetStructGroup("梁柱分仓带"), nullptr);
}

TEST(TWorkSetGroups, AnExistingConcreteIsUsedWhateverItsValues) {
  TempInstall install;
  FixupScope fixup;
  TWorkSet ws;
  ws.m_matLib.Clear();
  ws.m_matLib.Append(MakeMat("5", "钢筋混凝土", 2400, 1.5), TPath(), false);
  ws.UpdWorkset();
  TMatStruct* girder = ws.m_structLib.IndexStruct(0, "梁柱");
  ASSERT_NE(girder, nullptr);
  EXPECT_EQ(girder->GetLayers().Format(), "5*200*1.00");
  EXPECT_EQ(ws.m_structLib.IndexStruct(0, "外墙防火隔离带")->GetLayers().GetAt(3).GetMatId(), "5");
  EXPECT_DOUBLE_EQ(ws.m_matLib.FindMatByID("5")->GetConductivity(), 1.5);
}

TEST(TWorkSetGroups, AverageWallIsAddedOnce) {
  TempInstall install;
  FixupScope fixup;
  TWorkSet ws;
  const long first = ws.AddAvgWallStruct();
  EXPECT_GT(first, 0);
  EXPECT_EQ(ws.AddAvgWallStruct(), first);
  EXPECT_EQ(ws.m_structLib.GetStructGroup("外墙")->GetLength(), 2);
  ws.m_structLib.Clear();
  EXPECT_EQ(ws.AddAvgWallStruct(), -1);
}

TEST(TWorkSetGroups, MergeReusesEqualMaterialsAndLeavesUnknownOnesUnresolved) {
  TempInstall install;
  FixupScope fixup;
  TWorkSet ws;
  ws.m_matLib.Clear();
  ws.m_matLib.Append(MakeMat("1", "水泥砂浆", 1800, 0.93), TPath(), false);
  ws.m_matLib.Append(MakeMat("2", "无关材料", 500, 0.2), TPath(), false);
  TWorkSet other;
  other.m_matLib.Clear();
  other.m_matLib.Append(MakeMat("7", "水泥砂浆", 1800, 0.93), TPath(), false);
  other.m_structLib.Clear();
  auto* grp = new TItemGroup("外墙");
  grp->SetParent(&other.m_structLib);
  other.m_structLib.AddTail(grp);
  grp->Append(MakeStruct("3", "外墙A", "7*20*1.0"), TPath(), false);
  // Material 2 is not in the other library: it must not come to name 无关材料 here.
  grp->Append(MakeStruct("4", "外墙B", "2*20*1.0"), TPath(), false);
  const long leavesBefore = ws.m_matLib.GetLeafNum();
  AdsOutCapture out;
  ws.Merge(other);
  EXPECT_EQ(ws.m_matLib.GetLeafNum(), leavesBefore); // the equal material was not moved
  TMatStruct* a = ws.m_structLib.GetStruct("外墙A", "外墙");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetLayers().GetAt(0).GetMatId(), "1");
  EXPECT_EQ(a->GetLayers().GetAt(0).GetMaterial(), ws.m_matLib.FindMatByID("1"));
  TMatStruct* b = ws.m_structLib.GetStruct("外墙B", "外墙");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->GetLayers().GetAt(0).GetMaterial(), nullptr);
  EXPECT_NE(out.Text().find("ID=2"), std::string::npos) << out.Text();
  EXPECT_EQ(other.m_structLib.GetStructGroup("外墙")->GetLength(), 0);
}

namespace {

TWorkSet* g_guardWorkSet = nullptr;

bool GuardWorkSetInfo(SCurWorkSetInfo& info) {
  if (!g_guardWorkSet)
    return false;
  g_guardWorkSet->FillCurWorkSetInfo(info);
  return true;
}

} // namespace

TEST(CAutoClearRouExtR, KeepsAndGivesBackTheExtraData) {
  TempInstall install;
  TWorkSet ws;
  ws.m_structLib.IndexStruct(0, "外墙")->SetExData(new CStructDatEx(1, 0));
  TestSettings().workSetInfo = GuardWorkSetInfo;
  {
    g_guardWorkSet = nullptr;
    CAutoClearRouExtR none;
    EXPECT_FALSE(none.IsCleared());
  }
  g_guardWorkSet = &ws;
  {
    CAutoClearRouExtR guard;
    EXPECT_TRUE(guard.IsCleared());
    EXPECT_NE(guard.SavedXml().find("<StructDatEx>"), std::string::npos) << guard.SavedXml();
  }
  EXPECT_NE(ws.m_structLib.IndexStruct(0, "外墙")->GetExData(), nullptr);
  CAutoClearRouExtR manual(false);
  EXPECT_FALSE(manual.RestoreRouExtR()); // nothing kept: no "Root"
  g_guardWorkSet = nullptr;
}

TEST(TWorkSetGroups, IsCalSpaceNRWithoutAndWithAWorkingSet) {
  TempInstall install; // label mode off
  TestSettings().workSetInfo = GuardWorkSetInfo;
  g_guardWorkSet = nullptr;
  EXPECT_EQ(IsCalSpaceNR(), 0);
  TWorkSet ws;
  g_guardWorkSet = &ws;
  EXPECT_EQ(IsCalSpaceNR(), 1); // outside label mode the gains are always calculated
  g_guardWorkSet = nullptr;
}
