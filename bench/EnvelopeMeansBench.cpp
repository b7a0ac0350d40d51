// EnvelopeMeansBench.cpp - the mean K of the exterior walls of a generated 30-storey building:
// every wall 4 m × 3 m with a 1.5 m × 1.5 m window, end columns, two girders and fire-barrier
// bands, added to one weighted-mean accumulator. Method 0 splits each wall into column, girder,
// band, lintel and body items; method 2 adds the window's four linear thermal bridges to the
// wall's item (the compartment bands belong to method 0; the second method-0 run leaves them out
// to show their share). Target: under 1 s for 10,000 walls.
#include "BenchSettings.h"

#include "model/SCalMeanValue.h"
#include "model/SEBuilding.h"
#include "model/SEColumn.h"
#include "model/SEStorey.h"
#include "model/SEWall.h"
#include "model/SEWindow.h"

#include "library/CLinearThermal.h"
#include "library/CLinearThermalType.h"
#include "library/TItemGroup.h"
#include "library/TMatStruct.h"
#include "settings/CCurEnvSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "cad/AcDbPolyline.h"
#include "cad/AcGePoint2d.h"
#include "cad/AcGeVector3d.h"
#include "draftkernel/XPoly2D.h"

#include "base/StrFormat.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>

namespace {

constexpr int kStoreys = 30;
constexpr double kWallLength = 4.0; // m
constexpr double kStoreyHeight = 3.0;

void AddStruct(TWorkSet& ws, const char* group, int id, double k) {
  TItemGroup* grp = ws.m_structLib.GetStructGroup(group);
  if (!grp) {
    grp = new TItemGroup(group);
    grp->SetParent(&ws.m_structLib);
    ws.m_structLib.AddTail(grp);
  }
  auto* st = new TMatStruct(StrFormat("构造%d", id));
  st->SetIdText(StrFormat("%d", id));
  st->SetUValue(k);
  st->SetParent(grp);
  grp->AddTail(st);
}

XPoly2D Square(double cx, double cy, double half) {
  XPoly2D p;
  p.AppendNode(XPoint(cx - half, cy - half));
  p.AppendNode(XPoint(cx + half, cy - half));
  p.AppendNode(XPoint(cx + half, cy + half));
  p.AppendNode(XPoint(cx - half, cy + half));
  p.SetClosed(true);
  return p;
}

// A window face in the plane of a south-facing wall at y = 0: plane x is world x, plane y is z.
void WindowFace(AcDbPolyline& p, double x, double z, double w, double h) {
  const double pts[4][2] = {{x, z}, {x + w, z}, {x + w, z + h}, {x, z + h}};
  for (unsigned i = 0; i < 4; ++i)
    p.addVertexAt(i, AcGePoint2d(pts[i][0], pts[i][1]));
  p.setClosed(true);
  p.setNormal(AcGeVector3d(0.0, -1.0, 0.0));
}

// The building: `walls` exterior walls spread over 30 storeys, in metres.
struct Generated {
  TWorkSet ws;
  SEBuilding building;
  BenchSettings settings{ws};
  ISettingsContext* old = nullptr;

  Generated(int walls, int method, bool bands) {
    old = g_SettingsContext.Install(&settings);
    ws.SetCalAntiFire(bands ? 1 : 0); // the compartment bands belong to method 0 (switching them on sets it)
    ws.SetThermalMethod(method);
    ws.m_curEnvSetting.SetConsiderRQ(0);
    ws.m_structLib.Clear();
    AddStruct(ws, "外墙", 1, 0.55);
    AddStruct(ws, "外窗", 2, 2.4);
    AddStruct(ws, "梁柱", 3, 1.9);
    AddStruct(ws, "热桥梁", 4, 1.8);
    AddStruct(ws, "热桥板", 5, 2.1);
    AddStruct(ws, "梁柱分仓带", 6, 0.9);
    AddStruct(ws, "外墙分仓带", 7, 0.8);
    for (int type : {CLinearThermalType::Wall2WindowSide, CLinearThermalType::Wall2WindowUp,
                     CLinearThermalType::Wall2WindowBottom}) {
      auto* r = new CLinearThermal;
      r->SetType(type);
      r->SetTran(0.2 + 0.05 * type);
      ws.m_linearThermalSet.GetItems().Append(r);
    }
    building.SetWorkSet(&ws);
    building.SetUnitMode(SEBuilding::kUnitMeter);
    const int perStorey = (walls + kStoreys - 1) / kStoreys;
    int made = 0;
    for (int s = 0; s < kStoreys; ++s) {
      SEStorey* storey = NewStorey(&building);
      storey->SetStoreyIndex(s + 1);
      storey->SetStoreyCount(1);
      building.GetStoreys().Append(storey);
      const double z = s * kStoreyHeight;
      for (int i = 0; i < perStorey && made < walls; ++i, ++made) {
        const double x0 = i * kWallLength;
        SEWall* w = NewWall(&building);
        w->SetStorey(storey);
        w->SetCatalog(SEWall::kCatalogExterior);
        w->SetHandle(StrFormat("W%d", made));
        w->SetStartPoint(XPoint(x0, 0.0, z));
        w->SetEndPoint(XPoint(x0 + kWallLength, 0.0, z));
        w->SetWidth(0.2);
        w->InitProfile(-std::numbers::pi / 2, kStoreyHeight);
        w->SetStructureId(1);
        w->SetAntiFireStructId(7);
        storey->AddWall(w);
        for (double cx : {x0 + 0.2, x0 + kWallLength - 0.2}) {
          auto* c = new SEColumn;
          c->SetOutline(Square(cx, 0.0, 0.2));
          c->SetHeight(kStoreyHeight);
          c->SetStorey(storey);
          c->SetStructureId(3);
          c->SetFireStructId(6);
          storey->AddColumn(c);
        }
        w->SetStartColumn(&storey->GetColumns()[storey->GetColumns().Length() - 2]);
        w->SetEndColumn(&storey->GetColumns()[storey->GetColumns().Length() - 1]);
        for (SEWall::GirderPart part : {SEWall::kGirder1, SEWall::kGirder2}) {
          SEGirderData* g = w->GetGirder(part);
          g->SetKind(SEGirderData::kWallPart);
          g->SetHeight(part == SEWall::kGirder1 ? 0.5 : 0.12);
          g->SetStructureId(part == SEWall::kGirder1 ? 4 : 5);
          g->SetFireStructId(6);
        }
        SEWindow* win = NewWindow(&building);
        win->SetStorey(storey);
        AcDbPolyline face;
        WindowFace(face, x0 + 1.25, z + 0.9, 1.5, 1.5);
        win->SetPolygon(face);
        win->SetStructureId(2);
        win->SetHost(w);
        w->AddOpening(win);
      }
    }
    // The building's set-up computes every wall's band area once.
    for (int s = 0; s < building.GetStoreys().Length(); ++s) {
      XList<SEWall>& ws2 = building.GetStoreys()[s].GetWalls();
      for (int i = 0; i < ws2.Length(); ++i)
        ws2[i].CalAntiFireDetailArea(false);
    }
  }
  ~Generated() { g_SettingsContext.Install(old); }
  Generated(const Generated&) = delete;
  Generated& operator=(const Generated&) = delete;

  double MeanK() {
    SCalMeanValue mean;
    for (int s = 0; s < building.GetStoreys().Length(); ++s) {
      XList<SEWall>& walls = building.GetStoreys()[s].GetWalls();
      for (int i = 0; i < walls.Length(); ++i)
        walls[i].AddCalKD(mean);
    }
    return mean.CalMeanValueWithLinearThermalHeat();
  }
};

void BM_EnvelopeMeans(benchmark::State& state) {
  Generated g(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2) != 0);
  double k = 0.0;
  for (auto _ : state) {
    k = g.MeanK();
    benchmark::DoNotOptimize(k);
  }
  state.counters["meanK"] = k;
  state.counters["walls"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_EnvelopeMeans)
    ->Name("envelope_means")
    ->ArgNames({"walls", "method", "bands"})
    ->Args({10000, 0, 1})
    ->Args({10000, 0, 0})
    ->Args({10000, 2, 0})
    ->Unit(benchmark::kMillisecond);

} // namespace
