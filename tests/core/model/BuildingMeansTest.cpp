// BuildingMeansTest.cpp - the building's mean wall K with columns and linear bridges against the
// transmission form (Σ U·A + Σ Ψ·l) / Σ A computed apart, the mean chosen per thermal method and
// bridge switch, the orientation-weighted window SC, and the absorptance modes restored.
#include "QuantityFixture.h"

#include "model/ModelModes.h"
#include "model/SCalMeanValue.h"
#include "model/SEBuildingStdInfo.h"
#include "model/SEColumn.h"
#include "model/SEFloor.h"
#include "model/SELinearThermal.h"

#include "core/CoreTestContext.h"
#include "library/TItemGroup.h"
#include "library/TMatStruct.h"
#include "settings/TWorkSet.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>

namespace {

constexpr double kBuildingMeansSouth = -std::numbers::pi / 2;
constexpr double kBuildingMeansEastFacing = 0.0;

// A wall that hands one linear bridge of ψ (W/(m·K)) over its length to its last item, as the
// bridge finder does for a wall meeting a slab.
class BridgedWall : public SEWall {
public:
  BridgedWall(double psi, double length) : m_psi(psi), m_length(length) {}
  void AddCalKD(SCalMeanValue& mean) const override {
    SEWall::AddCalKD(mean);
    if (SCalItem* last = mean.Tail()) {
      auto* bridge = new SELinearThermal;
      bridge->SetTran(m_psi);
      bridge->SetLine(XLine(XPoint(0, 0, 0), XPoint(m_length, 0, 0)));
      last->m_linearThermals.Append(bridge);
    }
  }

private:
  double m_psi, m_length;
};

// Constructions: id, group, K, SC.
void BuildingMeansAddStruct(TWorkSet& ws, const char* group, int id, double k, double sc = 0.0) {
  TItemGroup* grp = ws.m_structLib.GetStructGroup(group);
  if (!grp) {
    grp = new TItemGroup(group);
    grp->SetParent(&ws.m_structLib);
    ws.m_structLib.AddTail(grp);
  }
  auto* st = new TMatStruct(std::string("构造") + std::to_string(id));
  st->SetIdText(std::to_string(id));
  st->SetUValue(k);
  st->SetSC(sc);
  st->SetParent(grp);
  grp->AddTail(st);
}

// Storey 1: a 10 m × 3 m south wall (K 0.5) with a 0.4 m start column (K 1.5) and a 2 × 1.5
// window (K 2.5, SC 0.6), bridge ψ 0.2 over 10 m; an 8 m × 3 m east wall (K 0.6) with a 1 × 1
// window (SC 0.4), bridge ψ 0.3 over 8 m.
class MeanBench {
public:
  MeanBench() {
    m_ws.SetThermalMethod(0);
    m_ws.m_curEnvSetting.SetConsiderRQ(0);
    m_ws.m_structLib.Clear();
    BuildingMeansAddStruct(m_ws, "外墙", 1, 0.5);
    BuildingMeansAddStruct(m_ws, "外墙", 2, 0.6);
    BuildingMeansAddStruct(m_ws, "梁柱", 21, 1.5);
    BuildingMeansAddStruct(m_ws, "屋顶", 3, 0.4);
    BuildingMeansAddStruct(m_ws, "外窗", 5, 2.5, 0.6);
    BuildingMeansAddStruct(m_ws, "外窗", 6, 2.5, 0.4);
    m_qb.Building().SetWorkSet(&m_ws);
    SEStorey* st = m_qb.AddStorey(1);
    SESpace* room = m_qb.AddSpace(st);
    south = AddBridgedWall(st, room, 0, 0, 10, 0, kBuildingMeansSouth, Vesk::kSouth, 0.2, 10.0);
    south->SetStructId(1);
    auto* col = new SEColumn;
    XPoly2D sq;
    for (auto [x, y] : {std::pair{0.0, -0.2}, {0.4, -0.2}, {0.4, 0.2}, {0.0, 0.2}})
      sq.AppendNode(XPoint(x, y));
    sq.SetClosed(true);
    col->SetOutline(sq);
    col->SetHeight(3.0);
    col->SetStorey(st);
    col->SetStructId(21);
    st->AddColumn(col);
    south->SetStartColumn(col);
    m_qb.AddWindow(south, 2, 1.5, 5);
    east = AddBridgedWall(st, room, 10, 0, 10, 8, kBuildingMeansEastFacing, Vesk::kEast, 0.3, 8.0);
    east->SetStructId(2);
    m_qb.AddWindow(east, 1, 1, 6);
  }
  SEBuilding& Building() { return m_qb.Building(); }
  TWorkSet& WorkSet() { return m_ws; }
  SEWall* south = nullptr;
  SEWall* east = nullptr;

private:
  SEWall* AddBridgedWall(SEStorey* s, SESpace* space, double x0, double y0, double x1, double y1, double facing,
                         Vesk::OrientType o, double psi, double len) {
    auto* w = new BridgedWall(psi, len);
    w->SetStorey(s);
    w->SetCatalog(SEWall::kCatalogExterior);
    w->SetStartPoint(XPoint(x0, y0, 0));
    w->SetEndPoint(XPoint(x1, y1, 0));
    w->SetWidth(0.2);
    w->InitProfile(facing, s->GetHeight());
    w->SetOrientType(o);
    w->SetLeftSpace(space);
    w->SetEnclosureType(SEEnclosure::kExtWall);
    s->AddWall(w);
    return w;
  }

  TWorkSet m_ws;
  QuantityBuilding m_qb;
};

TEST(BuildingMeans, MeanWallKIsTheTransmissionFormWithColumnsAndBridges) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  MeanBench bench;
  const SEBuilding& b = bench.Building();
  // By hand, detailed method: south column 0.4 × 3, south body 30 − 1.2 − 3 (window), east 24 − 1.
  const double colA = 1.2, southA = 30.0 - 1.2 - 3.0, eastA = 24.0 - 1.0;
  const double southH = 1.5 * colA + 0.5 * southA + 0.2 * 10.0;
  const double eastH = 0.6 * eastA + 0.3 * 8.0;
  double area = 0.0;
  EXPECT_NEAR(b.CalMeanExtWallKD(area, 0, Vesk::kSouth), southH / (colA + southA), 1e-6);
  EXPECT_NEAR(area, colA + southA, 1e-6);
  EXPECT_NEAR(b.CalMeanExtWallKD(0, Vesk::kEast), eastH / eastA, 1e-6);
  const double all = (southH + eastH) / (colA + southA + eastA);
  EXPECT_NEAR(b.CalMeanExtWallKD(area, 0, static_cast<Vesk::OrientType>(-1)), all, 1e-6);
  EXPECT_NEAR(b.CalMeanExtWallR(static_cast<Vesk::OrientType>(-1)), 1.0 / all, 1e-6);
  // Without the bridge correction (10) the plain area mean.
  EXPECT_NEAR(b.CalMeanExtWallKD(10, Vesk::kEast), 0.6, 1e-6);
  // No wall faces north: K 0 and area 0.
  EXPECT_EQ(b.CalMeanExtWallKD(area, 0, Vesk::kNorth), 0.0);
  EXPECT_EQ(area, 0.0);
  EXPECT_EQ(b.CalMeanExtWallR(Vesk::kNorth), 0.0);
  // Wall areas: the base areas of both walls, or the main parts only.
  EXPECT_NEAR(b.CalExtWallArea(static_cast<Vesk::OrientType>(-1), 0, 0), 54.0, 1e-6);
  EXPECT_NEAR(b.CalExtWallArea(Vesk::kSouth, 0, 2), 0.0, 1e-9) << "no wall next to a balcony";
}

// Thermal methods 4, 6 and 7 without the bridge switch call the scaled means; with it, or under any
// other method, the plain mean plus ΨL/A.
TEST(BuildingMeans, ThermalMethodAndBridgeSwitchChooseTheMean) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  const struct Case {
    int method;
    int considerRQ;
    int o;
    double (SCalMeanValue::*mean)(double&) const;
    bool addBridges;
  } cases[] = {
      {4, 0, Vesk::kSouth, &SCalMeanValue::CalMeanValueScaleLTK, true},
      {7, 0, Vesk::kSouth, &SCalMeanValue::CalMeanValueTolScaleLTK, true},
      {6, 0, Vesk::kSouth, &SCalMeanValue::CalMeanValueBJScaleLTK, false},
      {6, 0, Vesk::kUp, &SCalMeanValue::CalMeanValueBJScaleLTKRoof, false},
      {4, 1, Vesk::kSouth, nullptr, true},
      {6, 1, Vesk::kSouth, nullptr, true},
      {1, 0, Vesk::kSouth, nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "method " << c.method << " switch " << c.considerRQ << " o " << c.o);
    // The scaled means compare with the standard's wall K limit.
    TestModel().extWallKLimit = [](SEBuilding*) { return 0.6; };
    MeanBench bench;
    bench.WorkSet().SetThermalMethod(c.method);
    bench.WorkSet().m_curEnvSetting.SetConsiderRQ(c.considerRQ);
    // A roof over the room for the roof case.
    SEStorey* st = &bench.Building().GetStoreys()[0];
    SEFloor* roof = NewFloor(&bench.Building());
    roof->SetStorey(st);
    roof->SetStructId(3);
    roof->SetDownSpace(&st->GetSpaces()[0]);
    roof->SetOrientType(Vesk::kUp);
    SetFace(*roof, PlanRect(0, 0, 10, 8, 3.0));
    st->GetFloors().Append(roof);

    SCalMeanValue oracle;
    if (c.o == Vesk::kUp)
      roof->AddCalKD(oracle);
    else
      bench.south->AddCalKD(oracle);
    double area = 0.0;
    double expected = c.mean ? (oracle.*c.mean)(area) : oracle.CalMeanValue(area);
    if (c.addBridges && area > 0.001)
      expected += oracle.GetLinearThermalHeat() / area;
    EXPECT_NEAR(bench.Building().CalMeanExtWallKD(0, static_cast<Vesk::OrientType>(c.o)), expected, 1e-9);
  }
}

TEST(BuildingMeans, WindowScOverAllOrientationsUsesTheStandardsWeights) {
  // South: one 3 m² window of SC 0.6; east: one 1 m² window of SC 0.4; weights south 1.0, east 0.5.
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  CVesStdSetting::g_stdSet.SetScWeight(CVesStdSetting::W_EAST, 0.5);
  MeanBench bench;
  const SEBuilding& b = bench.Building();
  const auto all = static_cast<Vesk::OrientType>(-1);
  EXPECT_NEAR(b.CalMeanWinKSC(1, Vesk::kSouth, 0), 0.6, 1e-9);
  EXPECT_NEAR(b.CalMeanWinKSC(1, Vesk::kEast, 0), 0.4, 1e-9);
  const double num = 1.0 * 0.6 * 3.0 + 0.5 * 0.4 * 1.0;
  CVesStdSetting::g_stdSet.SetUseScaleArea(0);
  EXPECT_NEAR(b.CalMeanWinKSC(1, all, 0), num / (3.0 + 1.0), 1e-9) << "面积权重 off: Σ w·SC·A / Σ A";
  CVesStdSetting::g_stdSet.SetUseScaleArea(1);
  EXPECT_NEAR(b.CalMeanWinKSC(1, all, 0), num / (3.0 + 0.5), 1e-9) << "面积权重 on: Σ w·SC·A / Σ w·A";
  EXPECT_NEAR(b.CalMeanWinKSC(0, all, 0), 2.5, 1e-9) << "window K is a plain area mean";

  QuantityBuilding empty;
  EXPECT_EQ(empty.Building().CalMeanWinKSC(1, all, 0), 1.0) << "no windows: SC 1";
  EXPECT_EQ(empty.Building().CalMeanWinKSC(0, all, 0), 0.0) << "no windows: K 0";
}

TEST(BuildingMeans, AbsorptanceMeansRestoreTheirModes) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  MeanBench bench;
  g_iBaySlabMode = 2;
  const bool corr = g_bCalItemRouCorr;
  bench.Building().GetMeanExWallAbsorbCo(Vesk::kSouth);
  EXPECT_EQ(g_iBaySlabMode, 2);
  bench.Building().GetMeanRoofAbsorbCoNoModi();
  EXPECT_EQ(g_iBaySlabMode, 2);
  EXPECT_EQ(g_bCalItemRouCorr, corr);
  g_iBaySlabMode = 0;
}

TEST(BuildingMeans, HeatBridgesGoIntoTheFacadesConstructions) {
  // Each facade's walls take a construction of the facade's mean K with its bridges spread over it.
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  MeanBench bench;
  const SEBuilding& b = bench.Building();
  const double south = b.CalMeanExtWallKD(0, Vesk::kSouth);
  const double east = b.CalMeanExtWallKD(0, Vesk::kEast);
  bench.Building().ConvertHeatBridge2FourOriExWall();
  EXPECT_NEAR(bench.south->GetUValue(), south, 1e-6);
  EXPECT_NEAR(bench.east->GetUValue(), east, 1e-6);
  EXPECT_NE(bench.south->GetStructureId(), 1) << "a construction of the target K, not the wall's own";
}

TEST(BuildingMeans, StandardCorrectionsReadTheBuildingThroughItsAdapter) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  MeanBench bench;
  bench.Building().SetNorthAngle(1.25);
  const SEBuildingStdInfo info(bench.Building());
  const SStdBuildingInfo& asked = info;
  EXPECT_EQ(asked.GetNorthAngle(), 1.25);
  EXPECT_EQ(asked.GetMeanExWallAbsorbCo(Vesk::kSouth), bench.Building().GetMeanExWallAbsorbCo(Vesk::kSouth));
  EXPECT_EQ(asked.GetMeanExWallAbsorbCoNoModi(-1),
            bench.Building().GetMeanExWallAbsorbCoNoModi(static_cast<Vesk::OrientType>(-1)));
  EXPECT_EQ(asked.GetMeanRoofAbsorbCoNoModi(), bench.Building().GetMeanRoofAbsorbCoNoModi());
}

} // namespace
