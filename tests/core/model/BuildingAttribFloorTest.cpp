// BuildingAttribFloorTest.cpp - the floor and ground attribute keys of the building over a small
// hand-computed model (EnvelopeAttribFixture.h): every key against its area-weighted mean worked
// out beside the table, the storey and system-label thinning, the unheated-basement modes, the
// insulation-layer switch, and every calculation mode put back after every key.
#include "EnvelopeAttribFixture.h"

#include "model/ModelModes.h"
#include "model/SCalMeanValue.h"

#include "library/TThermalParams.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct SKeyCase {
  const char* key;
  int result;
  double value;
};

// An element item of the floor, weighted by its area.
SCalItem* NewKDItemOf(SEFloor* f) {
  auto* item = new SCalItem;
  item->m_pElement = f;
  item->m_pStorey = f->GetStorey();
  item->m_dWeight = f->GetBaseArea();
  return item;
}

// After a key: every calculation mode at rest and the insulation switch off.
void ExpectModesRestored(const char* key) {
  EXPECT_TRUE(ModelModesAtRest()) << key;
  EXPECT_EQ(g_iCalcInsAttrib, 0) << key;
}

} // namespace

class BuildingAttribFloor : public EnvelopeAttribFixture {
protected:
  void Check(int (SEBuilding::*query)(const std::string&, double&, int&), const std::vector<SKeyCase>& cases) {
    for (const SKeyCase& c : cases) {
      double value = -42.0;
      int flag = 2;
      EXPECT_EQ((b().*query)(c.key, value, flag), c.result) << c.key;
      EXPECT_NEAR(value, c.value, 1e-9) << c.key;
      EXPECT_EQ(flag, 2) << c.key << ": the flag is not the floor tables' business";
      ExpectModesRestored(c.key);
    }
  }
};

TEST_F(BuildingAttribFloor, FloorsBetweenStoreys) {
  // The level floors face up.
  ASSERT_EQ(F3->CalOrientType1(), Vesk::kUp);
  // Between two heated rooms: F2 (10 m², K 2.0, D 3.0), F3 (30, 1.5, 4.0), F4 (12, 1.2, 2.5).
  const double kBoth = (10 * 2.0 + 30 * 1.5 + 12 * 1.2) / 52, dBoth = (10 * 3.0 + 30 * 4.0 + 12 * 2.5) / 52;
  // Between two systems: F3 joins rooms of one system "S1" and goes; F2 (a room without label) and
  // F4 ("S1" / "S2") stay.
  const double kSys = (10 * 2.0 + 12 * 1.2) / 22, dSys = (10 * 3.0 + 12 * 2.5) / 22;
  // Heated over unheated: F1 (20, 1.0, 2.0) and F7 (6, 0.6, 2.2) over the basement, F5 (8, 0.8, 1.0)
  // over the stair of storey 1, F6 (5, 3.0, 1.5) over the store of storey 2.
  const double kBound = (20 * 1.0 + 6 * 0.6 + 8 * 0.8 + 5 * 3.0) / 39;
  const double dBound = (20 * 2.0 + 6 * 2.2 + 8 * 1.0 + 5 * 1.5) / 39;
  // Lower room above ground: F5, F6. In the basement: F1, F7. On storey 1 or below: F1, F7, F5.
  const double kAbove = (8 * 0.8 + 5 * 3.0) / 13;
  const double kBasement = (20 * 1.0 + 6 * 0.6) / 26, dBasement = (20 * 2.0 + 6 * 2.2) / 26;
  const double kLow = (20 * 1.0 + 6 * 0.6 + 8 * 0.8) / 34, dLow = (20 * 2.0 + 6 * 2.2 + 8 * 1.0) / 34;
  Check(&SEBuilding::CalFloorAttrib,
        {
            {"楼板K", 1, kBoth},
            {"楼板K-平均", 1, kBoth},
            {"楼板D", 1, dBoth},
            {"楼板D-平均", 1, dBoth},
            {"分户楼板K", 1, kSys},
            {"分户楼板K-平均", 1, kSys},
            {"分户楼板D", 1, dSys},
            {"分户楼板D-平均", 1, dSys},
            {"采暖与非采暖楼板K", 1, kBound},
            {"采暖与非采暖楼板K-平均", 1, kBound},
            {"采暖与非采暖楼板D", 1, dBound},
            {"采暖与非采暖楼板D-平均", 1, dBound},
            {"不采暖地上室上部地板K", 1, kAbove},
            {"不采暖地下室上部地板K", 1, kBasement},
            {"不采暖地下室上部地板D", 1, dBasement},
            // Open to the outdoors: the unheated basement room B1 alone (F1); closed: B3 (F7) - the
            // closed stair and store above ground are cut by the storey.
            {"与室外连通的地下室顶板K", 1, 1.0},
            {"与室外连通的地下室顶板D", 1, 2.0},
            {"不与室外连通的地下室顶板K", 1, 0.6},
            {"不与室外连通的地下室顶板D", 1, 2.2},
            {"一层及以下不采暖房间上部地板K", 1, kLow},
            {"一层及以下不采暖房间上部地板D", 1, dLow},
            // Exact keys only: a facade or another spelling is not a floor key; the value stays.
            {"楼板K-东向", -1, -42.0},
            {"楼板K_平均", -1, -42.0},
            {"楼板k", -1, -42.0},
            {"楼板R", -1, -42.0},
            {"地面K", -1, -42.0},
        });
}

TEST_F(BuildingAttribFloor, GroundsAndBasementWalls) {
  // Grounds: G1 (20 m²) and G3 (6 m²) non-perimeter of construction 21, G2 (10 m²) the perimeter
  // band of construction 22. Only G2 bounds a heated room (B2).
  const double rAll = (26 * kGroundR + 10 * kPerimeterR) / 36;
  const double insAll = (26 * kGroundInsR + 10 * kPerimeterInsR) / 36;
  const double kAll = (26 * LibK(21) + 10 * LibK(22)) / 36;
  // Basement walls: W1 of the heated B2 (30 m², a ground construction), W2 of the unheated B1
  // (24 m², an ordinary construction of K 0.5, R 2.0 with the switch on or off).
  const double rWall = (30 * kGroundR + 24 * 2.0) / 54;
  const double insWall = (30 * kGroundInsR + 24 * 2.0) / 54;
  const double kWall = (30 * LibK(31) + 24 * 0.5) / 54;
  Check(&SEBuilding::CalGroundAttrib,
        {
            {"地下墙R", 1, rWall},
            {"地下墙保温层R", 1, insWall},
            {"地下墙K", 1, kWall},
            {"采暖地下室外墙R", 1, kGroundR},
            {"采暖地下室外墙保温层R", 1, kGroundInsR},
            {"采暖地下室外墙K", 1, LibK(31)},
            {"地面R", 1, rAll},
            {"非周边地面R", 1, kGroundR},
            {"周边地面R", 1, kPerimeterR},
            {"地面保温层R", 1, insAll},
            {"非周边地面保温层R", 1, kGroundInsR},
            {"周边地面保温层R", 1, kPerimeterInsR},
            {"地面K", 1, kAll},
            {"非周边地面K", 1, LibK(21)},
            {"周边地面K", 1, LibK(22)},
            {"地面-控温R", 1, kPerimeterR},
            {"非周边地面-控温R", 0, 0.0},
            {"周边地面-控温R", 1, kPerimeterR},
            {"地面保温层-控温R", 1, kPerimeterInsR},
            {"非周边地面保温层-控温R", 0, 0.0},
            {"周边地面保温层-控温R", 1, kPerimeterInsR},
            {"地面-控温K", 1, LibK(22)},
            {"非周边地面-控温K", 0, 0.0},
            {"周边地面-控温K", 1, LibK(22)},
            {"周边地面面积", 1, 10.0},
            {"非周边地面面积", 1, 26.0},
            {"周边地面面积-控温", 1, 10.0},
            {"非周边地面面积-控温", 0, 0.0},
            {"地面面积", 1, 36.0},
            {"地面K-平均", -1, -42.0},
            {"楼板K", -1, -42.0},
        });
  // The insulation switch only changes ground constructions, and it is off again afterwards.
  EXPECT_GT(kGroundR, kGroundInsR + 0.05);
}

// Without perimeter grounds the perimeter keys are not available, while the ground keys still
// average the rest; a building whose ground is insulated underneath reports no ground area.
TEST_F(BuildingAttribFloor, GroundWithoutPerimeterBand) {
  G2->SetFeature(SEEnclosure::kSideBand, false);
  Check(&SEBuilding::CalGroundAttrib,
        {
            {"周边地面K", 0, 0.0},
            {"周边地面R", 0, 0.0},
            {"周边地面面积", 0, 0.0},
            // G2 keeps its perimeter construction as a plain ground.
            {"地面K", 1, (26 * LibK(21) + 10 * LibK(22)) / 36},
            {"地面R", 1, (26 * kGroundR + 10 * kPerimeterR) / 36},
            {"地面面积", 1, 36.0},
        });
  b().SetBotInsulate(1);
  Check(&SEBuilding::CalGroundAttrib, {{"地面面积", 0, 0.0}, {"非周边地面面积", 1, 36.0}});
}

// The modes a key sets are put back even when they were set before the query: the query restores
// what it found, not 0.
TEST_F(BuildingAttribFloor, ModesAreRestoredToWhatTheyWere) {
  ScopedValue<int> top(g_nCalUnHeatSpcTopFlrMode, 2);
  ScopedValue<int> ins(g_iCalcInsAttrib, 1);
  double value = 0;
  int flag = 0;
  // With the switch already on before the query, the plain R reads the insulation layers too.
  EXPECT_EQ(b().CalGroundAttrib("非周边地面R", value, flag), 1);
  EXPECT_NEAR(value, kGroundInsR, 1e-9);
  EXPECT_EQ(b().CalFloorAttrib("与室外连通的地下室顶板K", value, flag), 1);
  EXPECT_NEAR(value, 1.0, 1e-9);
  EXPECT_EQ(g_nCalUnHeatSpcTopFlrMode, 2);
  EXPECT_EQ(g_iCalcInsAttrib, 1);
  // A key that keeps the basement mode sees the caller's mode 2: the closed basement room B3 (F7)
  // and the unheated rooms above ground among the heated-boundary floors.
  EXPECT_EQ(b().CalFloorAttrib("采暖与非采暖楼板K", value, flag), 1);
  EXPECT_NEAR(value, (6 * 0.6 + 8 * 0.8 + 5 * 3.0) / 19, 1e-9);
}

// The system-label thinning: a floor between two rooms of one system goes, so does an item whose
// element has no room on its left (below); a room without a label never pairs.
TEST_F(BuildingAttribFloor, SameSystemThinning) {
  SCalMeanValue list;
  for (SEFloor* f : {F3, F4, G1, F2})
    list.Append(NewKDItemOf(f));
  EXPECT_EQ(list.RemoveSameSideSpcItems(), 2);
  EXPECT_EQ(list[0]->m_pElement, F4);
  EXPECT_EQ(list[1]->m_pElement, F2);
  // Both labels empty: kept.
  A2->SetSysLabel("");
  SCalMeanValue bare;
  bare.Append(NewKDItemOf(F2));
  EXPECT_EQ(bare.RemoveSameSideSpcItems(), 1);
}
