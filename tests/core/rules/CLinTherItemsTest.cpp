// CLinTherItemsTest.cpp - linear thermal bridges summed by kind: merging within the ψ tolerance,
// merging of orientations, the report order, look-ups and the total against a direct sum.
#include "rules/means/CLinTherItems.h"

#include "library/CLinearThermalType.h"
#include "model/SCalMeanValue.h"
#include "model/SEWall.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using T = CLinearThermalType;

std::vector<std::string> CLinTherItemsRows(const CLinTherItems& items) {
  std::vector<std::string> out;
  for (int i = 0; i < items.Length(); ++i) {
    const CLinTherItem& it = items[i];
    char buf[128];
    std::snprintf(buf, sizeof buf, "%d/%d/%s/%.4f/%.1f", it.m_type, it.m_orient, it.m_sName.c_str(), it.m_dPsi, it.m_dLength);
    out.push_back(buf);
  }
  return out;
}

TEST(CLinTherItems, BridgesOfOneKindMergeWithinTheTolerance) {
  CLinTherItems items;
  items.AddItem(T::Wall2Roof, 1, "女儿墙", 0.35, 10.0);
  items.AddItem(T::Wall2Roof, 1, "女儿墙", 0.3509, 5.0); // 0.0009 apart: same kind
  items.AddItem(T::Wall2Roof, 1, "女儿墙", 0.351, 2.0);  // 0.001 apart: another kind
  items.AddItem(T::Wall2Roof, 3, "女儿墙", 0.35, 4.0);   // other orientation
  items.AddItem(T::Wall2Roof, 1, "檐口", 0.35, 1.0);     // other name
  items.AddItem(T::WallTee, 1, "女儿墙", 0.35, 1.0);     // other type
  EXPECT_EQ(CLinTherItemsRows(items), (std::vector<std::string>{"0/1/女儿墙/0.3500/15.0", "0/1/女儿墙/0.3510/2.0",
                                                    "0/3/女儿墙/0.3500/4.0", "0/1/檐口/0.3500/1.0",
                                                    "12/1/女儿墙/0.3500/1.0"}));
}

TEST(CLinTherItems, UniteOriKeepsTheEarlierOrientationAndSumsLengths) {
  CLinTherItems items;
  items.AddItem(T::Wall2Floor, 0, "楼板", 0.35, 3.0);
  items.AddItem(T::Wall2Floor, 1, "楼板", 0.3504, 7.0);
  items.AddItem(T::Wall2Floor, 2, "楼板", 0.5, 1.0);
  items.AddItem(T::Wall2Floor, 3, "楼板", 0.35, 2.0);
  items.UniteOri();
  EXPECT_EQ(CLinTherItemsRows(items), (std::vector<std::string>{"10/0/楼板/0.3500/12.0", "10/2/楼板/0.5000/1.0"}));
}

TEST(CLinTherItems, ReportOrderAndLookUps) {
  CLinTherItems items;
  items.AddItem(T::WallTee, 0, "a", 0.1, 1.0);
  items.AddItem(T::Wall2Roof, 7, "a", 0.1, 1.0);  // an unknown orientation goes last
  items.AddItem(T::Wall2Roof, 2, "a", 0.1, 1.0);  // west
  items.AddItem(T::Wall2Roof, 0, "b", 0.1, 1.0);  // east, name b
  items.AddItem(T::Wall2Roof, 0, "a", 0.2, 1.0);  // east, larger loss
  items.AddItem(T::Wall2Roof, 0, "a", 0.1, 1.0);  // east, smaller loss
  items.AddItem(T::Wall2Roof, 3, "a", 0.1, 1.0);  // north
  items.AddItem(T::Wall2Roof, 1, "a", 0.1, 1.0);  // south
  items.AddItem(T::Wall2Roof, -1, "a", 0.1, 1.0); // undecided
  items.SortItems();
  EXPECT_EQ(CLinTherItemsRows(items), (std::vector<std::string>{
                             "0/-1/a/0.1000/1.0", "0/1/a/0.1000/1.0", "0/3/a/0.1000/1.0", "0/0/a/0.1000/1.0",
                             "0/0/a/0.2000/1.0", "0/0/b/0.1000/1.0", "0/2/a/0.1000/1.0", "0/7/a/0.1000/1.0",
                             "12/0/a/0.1000/1.0"}));
  EXPECT_EQ(items.FindItem(T::Wall2Roof, -1, 1), items[1]); // any orientation: the second of the type
  EXPECT_EQ(items.FindItem(T::Wall2Roof, 0, 2), items[5]);
  EXPECT_EQ(items.FindItem(T::Wall2Roof, 0, 3), nullptr);
  EXPECT_EQ(items.FindItem(T::WallTee, 0, 0), items[8]);
  const std::string tee = CLinearThermalType(T::WallTee).GetTypeChsStr();
  ASSERT_FALSE(tee.empty());
  EXPECT_EQ(items.FindItemByChsType(tee, -1, 0), items[8]);
  EXPECT_EQ(items.FindItemByChsType(tee, 1, 0), nullptr);
  EXPECT_EQ(items.FindItemByChsType(tee + " ", -1, 0), nullptr); // byte for byte
}

TEST(CLinTherItems, TotalIsTheSumOfPsiTimesLengthWhateverTheMerging) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> type(0, 3), orient(-1, 6);
  std::uniform_real_distribution<double> psi(0.0, 1.0), len(0.0, 50.0);
  CLinTherItems items;
  EXPECT_EQ(items.TolTran(), 0.0);
  double direct = 0.0;
  for (int i = 0; i < 400; ++i) {
    // ψ on a coarse grid so that many bridges merge; the sum must not change by merging.
    const double p = std::round(psi(rng) * 20.0) / 20.0, l = len(rng);
    items.AddItem(type(rng), orient(rng), i % 2 ? "x" : "y", p, l);
    direct += p * l;
  }
  EXPECT_LT(items.Length(), 400);
  EXPECT_NEAR(items.TolTran(), direct, 1e-9 * direct);
  items.UniteOri();
  items.SortItems();
  EXPECT_NEAR(items.TolTran(), direct, 1e-9 * direct);
}

// The bridges of a calculator's items: each counted length × count, in the orientation of its wall
// (south without one), merged and sorted; with the flag merged over orientations too.
TEST(CLinTherItems, AddsTheBridgesOfACalculator) {
  SEWall east, north;
  east.SetOrientType(Vesk::kEast);
  north.SetOrientType(Vesk::kNorth);
  auto bridge = [](int type, const char* name, double psi, double length, unsigned count, SEWall* wall) {
    auto* b = new SELinearThermal;
    b->SetType(type);
    b->SetIndexName(name);
    b->SetTran(psi);
    b->SetLine(XLine(XPoint(0, 0, 0), XPoint(0, 0, length)));
    b->SetCount(count);
    b->SetWall(wall);
    return b;
  };
  SCalMeanValue list;
  auto* a = new SCalItem;
  a->m_linearThermals.Append(bridge(T::Wall2Floor, "楼板", 0.4, 5.0, 3, &east));    // 15 m east
  a->m_linearThermals.Append(bridge(T::Wall2Floor, "楼板", 0.4004, 2.0, 1, &north)); // 2 m north
  auto* b = new SCalItem;
  b->m_linearThermals.Append(bridge(T::Wall2Floor, "楼板", 0.4, 1.0, 2, &east));    // 2 m east
  b->m_linearThermals.Append(bridge(T::Wall2Roof, "女儿墙", 0.3, 4.0, 1, nullptr));   // 4 m, south
  list.Append(a);
  list.Append(b);
  CLinTherItems byOrient;
  byOrient.Add(list);
  EXPECT_EQ(CLinTherItemsRows(byOrient), (std::vector<std::string>{"0/1/女儿墙/0.3000/4.0", "10/3/楼板/0.4004/2.0",
                                                       "10/0/楼板/0.4000/17.0"}));
  EXPECT_NEAR(byOrient.TolTran(), 0.3 * 4.0 + 0.4004 * 2.0 + 0.4 * 17.0, 1e-12);
  EXPECT_NEAR(byOrient.TolTran(), list.GetLinearThermalHeat(), 1e-12);
  CLinTherItems united;
  united.Add(list, true);
  EXPECT_EQ(CLinTherItemsRows(united), (std::vector<std::string>{"0/1/女儿墙/0.3000/4.0", "10/3/楼板/0.4004/19.0"}));
}

} // namespace

