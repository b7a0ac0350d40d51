// SCalMeanValueTest.cpp - weighted means with storey repeat counts and linear thermal bridges,
// condensing, ordering and thinning of the list; the bridges' sum by kind over a calculator.
#include "model/SCalMeanValue.h"

#include "core/model/MeanFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

SELinearThermal* SCalMeanValueBridge(int type, double psi, double length, unsigned count = 1, SEWall* wall = nullptr) {
  auto* b = new SELinearThermal;
  b->SetType(type);
  b->SetTran(psi);
  b->SetLine(XLine(XPoint(0, 0), XPoint(length, 0)));
  b->SetCount(count);
  b->SetWall(wall);
  return b;
}

TEST(SCalMeanValue, EmptyAndTinyTotalsGiveZero) {
  SCalMeanValue empty;
  double w = -1.0;
  EXPECT_EQ(empty.CalMeanValue(w), 0.0);
  EXPECT_EQ(w, 0.0);
  EXPECT_EQ(empty.CalTotalWeight(), 0.0);
  EXPECT_EQ(empty.CalMeanValueWithLinearThermalHeat(), 0.0);
  EXPECT_EQ(empty.GetLinearThermalHeat(), 0.0);

  // A total of 1e-7 is below the threshold: no division, mean 0, the total still reported.
  SCalMeanValue tiny;
  tiny.Append(NewItem(nullptr, 1e-7, 0.8));
  EXPECT_EQ(tiny.CalMeanValue(w), 0.0);
  EXPECT_DOUBLE_EQ(w, 1e-7);
  EXPECT_EQ(tiny.CalMeanValueWithLinearThermalHeat(), 0.0);
}

// Items of 10 m² (K 1.0) and 20 m² (K 0.5): 0.6667 over 30 m²; the 20 m² item on a storey that
// stands for three: 0.5714 over 70 m².
TEST(SCalMeanValue, RepeatCountsMultiplyTheWeights) {
  const struct {
    int count2;
    double mean, total;
  } cases[] = {{1, 20.0 / 30.0, 30.0}, {3, 40.0 / 70.0, 70.0}};
  for (const auto& c : cases) {
    MeanBuilding b({1, c.count2});
    SCalMeanValue list; // construction id 0: none, so R is 1/K
    list.Append(NewItem(b.AddWall(0, Vesk::kSouth, 1), 10.0, 1.0, 0));
    list.Append(NewItem(b.AddWall(1, Vesk::kSouth, 1), 20.0, 0.5, 0));
    double w = 0.0;
    EXPECT_NEAR(list.CalMeanValue(w), c.mean, 1e-12);
    EXPECT_NEAR(w, c.total, 1e-12);
    EXPECT_NEAR(list.CalTotalWeight(), c.total, 1e-12);
    // The named means read the other values with the same weights.
    EXPECT_NEAR(list.CalMeanValueR(), (10.0 * 1.0 + (c.total - 10.0) * 2.0) / c.total, 1e-12);
    list.SetCount(false);
    EXPECT_NEAR(list.CalMeanValue(), 20.0 / 30.0, 1e-12);
  }
}

// 5 W/K of bridges over 100 m² at K̄ 0.5: 0.55. The bridges' own counts carry their repetition; the
// storeys' counts are not applied to them again.
TEST(SCalMeanValue, LinearThermalHeatOverTheTotalWeight) {
  MeanBuilding b({4});
  SCalMeanValue list;
  SCalItem* item = NewItem(b.AddWall(0, Vesk::kSouth, 1), 25.0, 0.5);
  item->m_linearThermals.Append(SCalMeanValueBridge(CLinearThermalType::Wall2Floor, 0.25, 5.0, 4)); // 5 W/K
  list.Append(item);
  EXPECT_NEAR(list.GetLinearThermalHeat(), 5.0, 1e-12);
  EXPECT_NEAR(list.CalMeanValueWithLinearThermalHeat(), 0.55, 1e-12);
}

// Random lists against the transmission form (ΣK·A·m + Σψ·l·n) / ΣA·m computed here from the
// drawn numbers; condensing the list leaves every mean unchanged.
TEST(SCalMeanValue, MeansAgreeWithTheTransmissionFormAndSurviveCondensing) {
  std::mt19937 rng(55);
  std::uniform_real_distribution<double> area(0.5, 40.0), k(0.2, 2.0), psi(0.05, 0.9), len(0.5, 12.0), d(1.0, 5.0);
  // A copied bridge record keeps ψ to six significant digits (its copy passes "%g"), so the drawn ψ
  // are given three decimals and the condensed copies hold the same values.
  std::uniform_int_distribution<int> storey(0, 2), id(1, 2), nBridges(0, 3), count(1, 3), kind(0, 4);
  for (int round = 0; round < 20; ++round) {
    MeanBuilding b({1, 3, 6});
    SCalMeanValue list;
    double kam = 0.0, am = 0.0, dam = 0.0, bridges = 0.0;
    const int counts[] = {1, 3, 6};
    for (int i = 0; i < 12; ++i) {
      const int s = storey(rng);
      SEEnclosure* e = kind(rng) == 0 ? static_cast<SEEnclosure*>(b.AddRoof(s, 3)) : b.AddWall(s, Vesk::kEast, 1);
      // Few distinct K values so that condensing merges items.
      const double ki = 0.1 * std::round(k(rng) * 2.0);
      const double di = std::round(d(rng));
      SCalItem* item = NewItem(e, area(rng), ki, id(rng), di);
      const int m = item->IsCount1() ? 1 : counts[s];
      kam += ki * item->m_dWeight * m;
      dam += di * item->m_dWeight * m;
      am += item->m_dWeight * m;
      for (int j = nBridges(rng); j > 0; --j) {
        SELinearThermal* br = SCalMeanValueBridge(CLinearThermalType::Wall2Floor, std::round(psi(rng) * 1000.0) / 1000.0, len(rng), count(rng));
        bridges += br->GetTran() * br->GetLength() * br->GetCount();
        item->m_linearThermals.Append(br);
      }
      list.Append(item);
    }
    double w = 0.0;
    EXPECT_NEAR(list.CalMeanValue(w), kam / am, 1e-12);
    EXPECT_NEAR(w, am, 1e-9);
    EXPECT_NEAR(list.CalMeanValueEx(), dam / am, 1e-12);
    EXPECT_NEAR(list.CalMeanValueWithLinearThermalHeat(), (kam + bridges) / am, 1e-12);
    for (int flags = 0; flags < 8; ++flags) {
      SCalMeanValue copy;
      for (int i = 0; i < list.Length(); ++i)
        copy.Append(list[i]->Clone());
      copy.SumList(flags & 1, flags & 2, flags & 4);
      EXPECT_FALSE(copy.IsCount());
      EXPECT_LE(copy.Length(), list.Length());
      EXPECT_NEAR(copy.CalMeanValue(w), kam / am, 1e-12) << flags;
      EXPECT_NEAR(w, am, 1e-9) << flags;
      EXPECT_NEAR(copy.CalMeanValueWithLinearThermalHeat(), (kam + bridges) / am, 1e-12) << flags;
      if (flags & 4) { // merged only with equal D
        EXPECT_NEAR(copy.CalMeanValueEx(), dam / am, 1e-12) << flags;
      }
    }
  }
}

// Two walls of one construction and K on storeys of counts 1 and 3, and what each flag keeps apart.
TEST(SCalMeanValue, SumListFoldsCountsAndMergesByTheFlags) {
  MeanBuilding b({1, 3});
  SEWall* w1 = b.AddWall(0, Vesk::kSouth, 1);
  SEWall* w2 = b.AddWall(1, Vesk::kNorth, 1);
  auto make = [&](double d2, int type2, bool sameStorey) {
    auto* list = new SCalMeanValue;
    list->Append(NewItem(w1, 10.0, 0.45, 1, 2.5));
    SCalItem* second = NewItem(sameStorey ? w1 : w2, 20.0, 0.4504, 1, d2); // K the same at 3 decimals
    second->m_iType = type2;
    list->Append(second);
    return std::unique_ptr<SCalMeanValue>(list);
  };
  const struct {
    double d2;
    int type2;
    bool sameStorey, byStorey, byType, byValue;
    int left;
    double firstWeight;
  } cases[] = {
      {2.5, 0, false, false, false, true, 1, 10.0 + 3 * 20.0}, // folded: w1 + 3 × w2
      {2.5, 0, false, true, false, true, 2, 10.0},             // other storey
      {2.5, 0, true, true, false, true, 1, 30.0},              // same storey
      {2.6, 0, false, false, false, true, 2, 10.0},            // other D
      {2.6, 0, false, false, false, false, 1, 70.0},           // D not compared
      {2.5, 3, false, false, true, true, 2, 10.0},             // wall and beam
      {2.5, 3, false, false, false, true, 1, 70.0},            // types not compared
  };
  for (const auto& c : cases) {
    auto list = make(c.d2, c.type2, c.sameStorey);
    const double before = list->CalMeanValue();
    list->SumList(c.byStorey, c.byType, c.byValue);
    ASSERT_EQ(list->Length(), c.left) << c.d2 << c.type2 << c.byStorey << c.byType << c.byValue;
    EXPECT_DOUBLE_EQ((*list)[0]->m_dWeight, c.firstWeight);
    EXPECT_FALSE(list->IsCount());
    // A merged item keeps the K of the first; 0.4504 joined it as the same K at 3 decimals.
    EXPECT_NEAR(list->CalMeanValue(), c.left == 1 ? 0.45 : before, 1e-12);
  }
  // The merged item faces both orientations and holds both items' bridges.
  SCalMeanValue list;
  SCalItem* a = NewItem(w1, 10.0, 0.45);
  a->m_linearThermals.Append(SCalMeanValueBridge(1, 0.3, 2.0));
  SCalItem* c = NewItem(w2, 20.0, 0.45);
  c->m_linearThermals.Append(SCalMeanValueBridge(2, 0.2, 5.0));
  list.Append(a);
  list.Append(c);
  list.SumList(false, false);
  ASSERT_EQ(list.Length(), 1);
  EXPECT_EQ(list[0]->m_orients.GetOrientsStr(), "南|北");
  EXPECT_EQ(list[0]->m_linearThermals.Length(), 2);
  EXPECT_NEAR(list.GetLinearThermalHeat(), 0.6 + 1.0, 1e-12);
}

// Window items merge by value only with the same label, device and coefficients.
TEST(SCalMeanValue, SumListComparesWindowData) {
  const struct {
    const char* label;
    double sum;
    int left;
  } cases[] = {{"C1", 0.8, 1}, {"C2", 0.8, 2}, {"C1", 0.801, 2}, {"C1", 0.8004, 1}};
  for (const auto& c : cases) {
    SCalMeanValue list;
    for (int i = 0; i < 2; ++i) {
      auto* w = new SCalWinSC;
      w->m_iStructId = 5;
      w->m_dK = 2.5;
      w->m_dWeight = 3.0;
      w->m_dValue2 = 0.5;
      w->m_sLabel = i == 0 ? "C1" : c.label;
      w->m_dScExtSum = i == 0 ? 0.8 : c.sum;
      list.Append(w);
    }
    list.SumList(false, false, true);
    EXPECT_EQ(list.Length(), c.left) << c.label << " " << c.sum;
    ASSERT_NE(dynamic_cast<SCalWinSC*>(list[0]), nullptr); // kept as a window item
  }
}

// Heaviest first; weights within 1e-6 keep their order, as the stable list sort promises.
TEST(SCalMeanValue, SortByWeightIsStableWithinTheTolerance) {
  const struct {
    double w;
    const char* name;
  } items[] = {{5.0, "a"}, {5.0 + 5e-7, "b"}, {8.0, "c"}, {5.0 - 5e-7, "d"}, {5.0 + 3e-6, "e"}, {5.0, "f"}};
  SCalMeanValue list;
  for (const auto& it : items) {
    SCalItem* item = NewItem(nullptr, it.w, 1.0);
    item->m_sName = it.name;
    list.Append(item);
  }
  list.SortByWeight();
  std::string order;
  for (int i = 0; i < list.Length(); ++i)
    order += list[i]->m_sName;
  EXPECT_EQ(order, "ceabdf");
}

// Thinning by the storey number of the element's left-hand space.
TEST(SCalMeanValue, ThinningByStorey) {
  MeanBuilding b({1, 1, 1});
  auto fill = [&](SCalMeanValue& list) {
    const char* names[] = {"s1", "s2", "s3"};
    for (int s = 0; s < 3; ++s) {
      SCalItem* item = NewItem(b.AddWall(s, Vesk::kSouth, 1), 1.0, 1.0);
      item->m_sName = names[s];
      list.Append(item);
    }
    SEWall* orphan = b.AddWall(0, Vesk::kSouth, 1);
    orphan->SetLeftSpace(nullptr);
    SCalItem* noSpace = NewItem(orphan, 1.0, 1.0);
    noSpace->m_sName = "none";
    list.Append(noSpace);
    SCalItem* column = NewItem(b.AddWall(2, Vesk::kSouth, 1), 1.0, 1.0);
    column->m_iType = SCalItem::kColumnStart; // only element items are looked at
    column->m_sName = "col3";
    list.Append(column);
  };
  auto names = [](SCalMeanValue& list) {
    std::string out;
    for (int i = 0; i < list.Length(); ++i)
      out += list[i]->m_sName + " ";
    return out;
  };
  SCalMeanValue upTo2;
  fill(upTo2);
  EXPECT_EQ(upTo2.RemoveItemByStorey(2), 3);
  EXPECT_EQ(names(upTo2), "s1 s2 col3 ");
  SCalMeanValue above2;
  fill(above2);
  EXPECT_EQ(above2.RemoveItemByStoreyLessEqual(2), 3);
  EXPECT_EQ(names(above2), "s3 none col3 ");
}

} // namespace
