// BuildingSummaryTest.cpp - the building's summary rows, the whole-building label list, the
// existence checks, the space usages, the all-covered user-shading check, the folding of user
// shading into window constructions (a window whose construction is missing is skipped and
// reported, the others converted) and the model export into a drawing.
#include "QuantityFixture.h"

#include "model/SEFloor.h"
#include "records/SObjectTipEx.h"

#include "records/SEExtShading.h"
#include "library/TItemGroup.h"
#include "library/TMatStruct.h"
#include "settings/TWorkSet.h"

#include "base/AdsOut.h"
#include "base/StrFormat.h"
#include "cad/AcApDocManager.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbEntity.h"
#include "cad/AcDbRegion.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/StdLayers.h"
#include "draftkernel/XStringList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::vector<std::string> BuildingSummaryTexts(const XStringList& list) {
  std::vector<std::string> out;
  for (const auto& s : list)
    out.push_back(s);
  return out;
}

// Storey -1 (one basement storey), storey 1 standing for two storeys of 3 m; a room on each.
struct TwoStoreyBox {
  TwoStoreyBox() {
    basement = qb.AddStorey(-1, 1, -3.0);
    qb.AddSpace(basement, "库房", false);
    ground = qb.AddStorey(1, 2, 0.0);
    room = qb.AddSpace(ground, "卧室", true);
  }
  QuantityBuilding qb;
  SEStorey* basement = nullptr;
  SEStorey* ground = nullptr;
  SESpace* room = nullptr;
};

TEST(BuildingSummary, TipsAreTheEightRowsInOrderWithTheirFormatsAndRemarks) {
  TwoStoreyBox box;
  const SEBuilding& b = box.qb.Building();
  XList<SObjectTipEx> tips(1);
  tips.Append(new SObjectTipEx("前", "x", "")); // rows are appended after the caller's
  b.GetObjTips(tips);
  ASSERT_EQ(tips.Length(), 9);
  struct Row {
    const char* name;
    std::string value;
    const char* remark;
  };
  const std::vector<Row> rows = {
      {"建筑面积", StrFormat("%.2f", b.CalBuildingArea()), "(m2)，节能计算面积，按外墙皮"},
      {"地上面积", StrFormat("%.2f", b.CalBudAreaAboveGround()), "(m2)，地上节能计算面积，按外墙皮"},
      {"地下面积", StrFormat("%.2f", b.CalBudAreaUnderGround()), "(m2)，地下节能计算面积，按外墙皮"},
      {"地上高度", "6.00", "(m)"}, // one storey of 3 m counted twice
      {"地上层数", "2", ""},       // the storey's count, not the number of storey objects
      {"地下层数", "1", ""},
      {"控温面积", StrFormat("%.2f", b.CalAirControlArea(true)), "(m2)，空调采暖面积，按轴线"},
      {"不控温面积", StrFormat("%.2f", b.CalAirControlArea(false)), "(m2)，不空调采暖面积，按轴线"},
  };
  EXPECT_EQ(tips[0].label, "前");
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i].name);
    EXPECT_EQ(tips[i + 1].label, rows[i].name);
    EXPECT_EQ(tips[i + 1].value, rows[i].value);
    EXPECT_EQ(tips[i + 1].unit, rows[i].remark);
  }
}

TEST(BuildingSummary, AnEmptyBuildingGivesZeroTipsAndNeutralAnswers) {
  QuantityBuilding qb;
  SEBuilding& b = qb.Building();
  XList<SObjectTipEx> tips(1);
  b.GetObjTips(tips);
  ASSERT_EQ(tips.Length(), 8);
  for (int i = 0; i < tips.Length(); ++i)
    EXPECT_TRUE(tips[i].value == "0.00" || tips[i].value == "0") << tips[i].label << " " << tips[i].value;
  XStringList labels;
  EXPECT_TRUE(b.GetExtOpeningLabels(labels));
  EXPECT_EQ(labels.Length(), 0);
  EXPECT_EQ(b.HasUnHeatClosedBalc(), 0);
  EXPECT_EQ(b.HasStairSpc(), 0);
  EXPECT_FALSE(b.HasUserInpShdAndScSeasonDif());
  EXPECT_EQ(b.ChkAllCoverInputExtShading(-1, 0, 0), -1);
  EXPECT_EQ(b.ConvertUserInpShdSc(1), 0);
}

TEST(BuildingSummary, WholeBuildingLabelsCutSuffixesAndDropDuplicates) {
  TwoStoreyBox box;
  SEWall* wall = box.qb.AddWall(box.ground, box.room, 0, 0, 10, 0, 0.0, Vesk::kSouth);
  box.qb.AddWindow(wall, 1, 1)->SetLabel("C1");
  box.qb.AddWindow(wall, 1, 1)->SetLabel("C1");
  box.qb.AddWindow(wall, 1, 1)->SetLabel("C1[0915]");
  SEWall* low = box.qb.AddWall(box.basement, nullptr, 0, 0, 10, 0, 0.0, Vesk::kSouth);
  box.qb.AddWindow(low, 1, 1)->SetLabel("D2");
  box.qb.AddWindow(low, 1, 1)->SetLabel("");
  XStringList labels;
  EXPECT_FALSE(box.qb.Building().GetExtOpeningLabels(labels)); // the empty label
  EXPECT_EQ(BuildingSummaryTexts(labels), (std::vector<std::string>{"D2", "", "C1"}));
}

TEST(BuildingSummary, ExistenceChecksFindWhatTheySeek) {
  {
    TwoStoreyBox box;
    EXPECT_EQ(box.qb.Building().HasUnHeatClosedBalc(), 0);
    SEWall* w = box.qb.AddWall(box.ground, box.room, 0, 0, 10, 0, 0.0, Vesk::kSouth);
    w->SetEnclosureType(SEEnclosure::kBalconyAdjWall);
    EXPECT_EQ(box.qb.Building().HasUnHeatClosedBalc(), 1);
  }
  {
    TwoStoreyBox box;
    box.qb.AddSpace(box.ground, "封闭阳台", true); // a heated one is not an unheated balcony
    EXPECT_EQ(box.qb.Building().HasUnHeatClosedBalc(), 0);
    box.qb.AddSpace(box.ground, "封闭阳台", false);
    EXPECT_EQ(box.qb.Building().HasUnHeatClosedBalc(), 1);
  }
  {
    TwoStoreyBox box;
    EXPECT_EQ(box.qb.Building().HasStairSpc(), 0);
    box.qb.AddSpace(box.ground, "楼梯间");
    EXPECT_EQ(box.qb.Building().HasStairSpc(), 1);
  }
  {
    TwoStoreyBox box;
    SEWall* w = box.qb.AddWall(box.ground, box.room, 0, 0, 10, 0, 0.0, Vesk::kSouth);
    SEWindow* win = box.qb.AddWindow(w, 1, 1);
    SEUserInputShading same;
    same.SummerSC = 0.5;
    same.WinterSC = 0.5;
    win->SetShading(SEExtShading(same));
    EXPECT_FALSE(box.qb.Building().HasUserInpShdAndScSeasonDif());
    SEUserInputShading differ;
    differ.SummerSC = 0.6;
    differ.WinterSC = 0.4;
    box.qb.AddWindow(w, 1, 1)->SetShading(SEExtShading(differ));
    EXPECT_TRUE(box.qb.Building().HasUserInpShdAndScSeasonDif());
  }
}

TEST(BuildingSummary, SpaceUsagesAreListedOnceWithSummedOutlineAreas) {
  TwoStoreyBox box;
  auto setBox = [](SESpace* s, double w) { s->SetBoundary(PlanBox(0, 0, w, 2)); };
  setBox(box.room, 3);                                 // 卧室 6
  setBox(box.qb.AddSpace(box.basement, "卧室"), 1);    // 卧室 2 more (storey counts not applied)
  setBox(box.qb.AddSpace(box.ground, "起居室"), 5);    // 起居室 10
  box.basement->GetSpaces()[0].SetBoundary(PlanBox(0, 0, 2, 2)); // 库房 4
  XStringList usages;
  XList<double> areas(1);
  box.qb.Building().GetSpaceUsages(usages, areas);
  EXPECT_EQ(BuildingSummaryTexts(usages), (std::vector<std::string>{"库房", "卧室", "起居室"}));
  ASSERT_EQ(areas.Length(), 3);
  EXPECT_NEAR(areas[0], 4.0, 1e-9);
  EXPECT_NEAR(areas[1], 8.0, 1e-9);
  EXPECT_NEAR(areas[2], 10.0, 1e-9);
}

// A window of space `space` on storey 1 facing south, with user-entered shading or none. The check
// runs in its mode 1 (any user-entered shading counts), which needs no standard flag.
void AddShadedWindow(TwoStoreyBox& box, SESpace* space, bool userShading) {
  SEWall* w = box.qb.AddWall(box.ground, space, 0, 0, 10, 0, 0.0, Vesk::kSouth);
  space->AddWall(w);
  SEWindow* win = box.qb.AddWindow(w, 1, 1);
  if (userShading)
    win->SetShading(SEExtShading(SEUserInputShading()));
}

TEST(BuildingSummary, AllCoveredUserShadingOverTheSpaces) {
  constexpr int kAnyUserShading = 1;
  {
    TwoStoreyBox box; // no window at all
    EXPECT_EQ(box.qb.Building().ChkAllCoverInputExtShading(Vesk::kSouth, 0, kAnyUserShading), -1);
  }
  {
    TwoStoreyBox box;
    AddShadedWindow(box, box.room, true);
    EXPECT_EQ(box.qb.Building().ChkAllCoverInputExtShading(Vesk::kSouth, 0, kAnyUserShading), 1);
    // A closed balcony's unshaded window does not count.
    SESpace* balcony = box.qb.AddSpace(box.ground, "封闭阳台", false);
    ASSERT_TRUE(balcony->IsClosedBalc());
    AddShadedWindow(box, balcony, false);
    EXPECT_EQ(box.qb.Building().ChkAllCoverInputExtShading(Vesk::kSouth, 0, kAnyUserShading), 1);
    AddShadedWindow(box, box.qb.AddSpace(box.ground, "起居室"), false);
    EXPECT_EQ(box.qb.Building().ChkAllCoverInputExtShading(Vesk::kSouth, 0, kAnyUserShading), 0);
  }
}

// Storey 1 of a building with a working set whose "外窗" group holds construction 2 (K 2.5, SC 0.8).
class UserShadingFold : public ::testing::Test {
protected:
  void SetUp() override {
    m_ws.m_structLib.Clear();
    auto* grp = new TItemGroup("外窗");
    grp->SetParent(&m_ws.m_structLib);
    m_ws.m_structLib.AddTail(grp);
    auto* st = new TMatStruct("外窗2");
    st->SetIdText("2");
    st->SetUValue(2.5);
    st->SetSC(0.8);
    st->SetParent(grp);
    grp->AddTail(st);
    box.qb.Building().SetWorkSet(&m_ws);
    m_wall = box.qb.AddWall(box.ground, box.room, 0, 0, 10, 0, 0.0, Vesk::kSouth);
  }
  SEWindow* AddWindow(const char* label, int structId, double summer, double winter) {
    SEWindow* w = box.qb.AddWindow(m_wall, 1, 1, structId);
    w->SetLabel(label);
    SEUserInputShading user;
    user.SummerSC = summer;
    user.WinterSC = winter;
    w->SetShading(SEExtShading(user));
    return w;
  }
  TMatStruct* Applied(SEWindow* w) { return m_ws.m_structLib.GetStruct(w->GetApplyStructId(), nullptr); }

  TwoStoreyBox box;
  TWorkSet m_ws;
  SEWall* m_wall = nullptr;
};

TEST_F(UserShadingFold, TheSeasonsCoefficientGoesIntoTheConstruction) {
  const std::map<int, double> expected = {{1, 0.48}, {2, 0.32}, {0, 0.40}};
  for (const auto& [season, sc] : expected) {
    SCOPED_TRACE(season);
    SEWindow* w = AddWindow("C1", 2, 0.6, 0.4);
    box.qb.Building().ConvertUserInpShdSc(season);
    EXPECT_EQ(w->GetShading(), nullptr);
    TMatStruct* st = Applied(w);
    ASSERT_NE(st, nullptr);
    EXPECT_NE(w->GetApplyStructId(), 2);
    EXPECT_NEAR(st->GetUValue(0), 2.5, 1e-9);
    EXPECT_NEAR(st->GetSC(), sc, 1e-9);
  }
}

TEST_F(UserShadingFold, AWindowWithAMissingConstructionIsSkippedAndReported) {
  SEWindow* before = AddWindow("C1", 2, 0.6, 0.4);
  SEWindow* missing = AddWindow("C9", 77, 0.6, 0.4); // 77 is in no group of the library
  SEWindow* after = AddWindow("C2", 2, 0.5, 0.5);
  AdsOutCapture out;
  EXPECT_EQ(box.qb.Building().ConvertUserInpShdSc(1), 1);
  EXPECT_EQ(before->GetShading(), nullptr);
  EXPECT_NEAR(Applied(before)->GetSC(), 0.48, 1e-9);
  // The window after the missing one is converted too: the walk does not stop.
  EXPECT_EQ(after->GetShading(), nullptr);
  ASSERT_NE(Applied(after), nullptr);
  EXPECT_NEAR(Applied(after)->GetSC(), 0.40, 1e-9);
  // The skipped one keeps its construction and shading, and is named with its construction.
  EXPECT_EQ(missing->GetApplyStructId(), 77);
  ASSERT_NE(missing->GetShading(), nullptr);
  EXPECT_NE(out.Text().find("C9"), std::string::npos) << out.Text();
  EXPECT_NE(out.Text().find("77"), std::string::npos) << out.Text();
  EXPECT_EQ(out.Text().find("C1"), std::string::npos) << out.Text();
}

TEST_F(UserShadingFold, WindowsWithoutUserShadingAreLeft) {
  SEWindow* plain = box.qb.AddWindow(m_wall, 1, 1, 2);
  box.qb.Building().ConvertUserInpShdSc(1);
  EXPECT_EQ(plain->GetApplyStructId(), 2);
}

// A fresh drawing for the export, closed again at the end.
class OutputModelDrawing : public ::testing::Test {
protected:
  void SetUp() override {
    acDocManager->closeAll();
    ASSERT_NE(acDocManager->newDocument(), nullptr);
    db = acdbWorkingDatabase();
    ASSERT_NE(db, nullptr);
  }
  void TearDown() override { acDocManager->closeAll(); }

  // Layer name → areas of the regions on it; other entities are counted as area -1.
  std::map<std::string, std::vector<double>> Contents(AcDbDatabase* from) {
    std::map<std::string, std::vector<double>> out;
    std::vector<AcDbObjectId> ids;
    GetEntityFromDatabase(ids, from);
    for (const AcDbObjectId& id : ids) {
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk)
        continue;
      double area = -1.0;
      if (auto* r = AcDbRegion::cast(e))
        r->getArea(area);
      out[e->layer()].push_back(area);
      e->close();
    }
    return out;
  }
  AcDbDatabase* db = nullptr;
};

TEST_F(OutputModelDrawing, FacesGoToTheStoreysLayersAsRegionsOfTheirArea) {
  TwoStoreyBox box;
  SEWall* wall = box.qb.AddWall(box.basement, nullptr, 0, 0, 10, 0, 0.0, Vesk::kSouth);
  ASSERT_TRUE(SetFace(*wall, Upright(PlanRect(0, -3, 10, 3)))); // 30 m², upright
  box.qb.AddWindow(wall, 1.5, 1.0);
  SEWall* empty = box.qb.AddWall(box.basement, nullptr, 0, 0, 0, 5, 0.0, Vesk::kWest);
  empty->SetEmpty(true); // left out
  auto* floor = NewFloor(&box.qb.Building());
  floor->SetStorey(box.ground);
  ASSERT_TRUE(SetFace(*floor, PlanRect(0, 0, 4, 5)));
  box.ground->GetFloors().Append(floor);
  // A face through three points of one line gives no region: its outline is drawn instead.
  auto* flat = NewFloor(&box.qb.Building());
  flat->SetStorey(box.ground);
  ASSERT_TRUE(SetFace(*flat, PlanFace({{0, 0}, {1, 0}, {2, 0}})));
  box.ground->GetFloors().Append(flat);

  box.qb.Building().OutputModel(XPoint(100, 200, 0));

  // Saved and read back: the drawing holds what was drawn.
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("r2sum-output-model-" + std::to_string(getpid()) + ".dwx")).string();
  ASSERT_EQ(db->saveAs(path.c_str()), Acad::eOk);
  AcDbDatabase reread(false, true);
  ASSERT_EQ(reread.readDwgFile(path.c_str()), Acad::eOk);
  std::filesystem::remove(path);
  auto got = Contents(&reread);

  ASSERT_EQ(got["WALL_-1"].size(), 1u);
  EXPECT_NEAR(got["WALL_-1"][0], 30.0, 1e-6);
  ASSERT_EQ(got["WIN_-1"].size(), 1u);
  EXPECT_NEAR(got["WIN_-1"][0], 1.5, 1e-6);
  ASSERT_EQ(got["FLOOR_1"].size(), 2u);
  EXPECT_NEAR(got["FLOOR_1"][0], 20.0, 1e-6);
  EXPECT_EQ(got["FLOOR_1"][1], -1.0); // the outline copy
  EXPECT_TRUE(got["WALL_1"].empty());
  // Every storey has its four layers, used or not.
  for (const char* layer : {"WALL_-1", "WIN_-1", "FLOOR_-1", "SHADE_-1", "WALL_1", "WIN_1", "FLOOR_1", "SHADE_1"}) {
    AcDbObjectId id = GetLayerIdFromString(layer, &reread);
    EXPECT_FALSE(id.isNull()) << layer;
  }
}

} // namespace
