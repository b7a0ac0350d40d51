// Doe2LoadsBench.cpp - the LOADS body of the DOE-2 input file for a generated building of 20
// storeys and 1000 rooms: each room 4 m × 5 m × 3 m with an exterior wall holding a window, an
// interior wall to the next room, its floor over the room below (or the ground) and, on the top
// storey, a flat roof. Writes the storeys, rooms, surfaces and windows as the export does.
// Target: under 2 s.
#include "BenchSettings.h"

#include "simlink/CDoe2.h"

#include "model/SEBuilding.h"
#include "model/SEFloor.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "model/SEWall.h"
#include "model/SEWindow.h"
#include "settings/SettingsContext.h"

#include "cad/AcDbPolyline.h"
#include "cad/AcGeMatrix3d.h"
#include "draftkernel/XPoly2D.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kStoreys = 20;
constexpr int kRoomsPerStorey = 50;

class BenchDoe2 : public CDoe2 {
public:
  void InsertRes(SSimResTypeSet&) override {}
  bool Prepare() override { return false; }
  bool Run() override { return false; }
  bool Evaluate() override { return false; }
};

template <class Base> class Kind : public Base {
public:
  explicit Kind(int kind) : m_kind(kind) {}
  SEEnclosure::EnclosureType GetEnclosureType() override { return static_cast<SEEnclosure::EnclosureType>(m_kind); }

private:
  int m_kind;
};

void Face(SEEnclosure& e, const std::vector<XPoint>& pts, const XPoint& n, double width) {
  const AcGeMatrix3d toPlane = AcGeMatrix3d::worldToPlane(n.AsVector());
  AcDbPolyline pl;
  double elevation = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    XPoint q = pts[i];
    q.TransformBy(toPlane);
    pl.addVertexAt(static_cast<unsigned>(i), AcGePoint2d(q.x, q.y));
    elevation = q.z;
  }
  pl.setNormal(n.AsVector());
  pl.setElevation(elevation);
  pl.setClosed(true);
  e.SetPolygon(pl);
  e.SetWidth(width);
}

struct Generated {
  TWorkSet ws;
  SEBuilding building;
  BenchSettings settings{ws};
  ISettingsContext* old = nullptr;
  BenchDoe2 doe2;
  int id = 1;

  Generated() {
    old = g_SettingsContext.Install(&settings);
    building.SetWorkSet(&ws);
    doe2.SetBuilding(&building);
    std::vector<SESpace*> below(kRoomsPerStorey, nullptr);
    for (int s = 0; s < kStoreys; ++s) {
      auto* storey = new SEStorey;
      storey->SetStoreyIndex(s + 1);
      storey->SetStoreyCount(1);
      storey->SetBuilding(&building);
      building.GetStoreys().Append(storey);
      const double z = 3.0 * s;
      SESpace* previous = nullptr;
      for (int r = 0; r < kRoomsPerStorey; ++r) {
        const double x = 4.0 * r;
        auto* space = new SESpace;
        space->SetCode(StrFormat("%d-%d", s + 1, r + 1));
        space->SetHeight(3.0);
        space->SetStorey(storey);
        XPoly2D plan;
        for (const XPoint& p : {XPoint(x, 0), XPoint(x + 4, 0), XPoint(x + 4, 5), XPoint(x, 5)})
          plan.AppendNode(p);
        plan.SetClosed(true);
        space->SetBoundary(plan);
        storey->AddSpace(space);
        auto* ext = new Kind<SEWall>(1);
        Face(*ext, {{x, 0, z}, {x + 4, 0, z}, {x + 4, 0, z + 3}, {x, 0, z + 3}}, XPoint(0, -1, 0), 4);
        Add(*ext, storey, space, nullptr);
        auto* win = new SEWindow;
        win->SetEnclosureType(SEEnclosure::kExtWindow);
        Face(*win, {{x + 1, 0, z + 0.9}, {x + 2.5, 0, z + 0.9}, {x + 2.5, 0, z + 2.4}, {x + 1, 0, z + 2.4}},
             XPoint(0, -1, 0), 1.5);
        win->SetID(id++);
        win->SetHost(ext);
        ext->AddOpening(win);
        if (previous) {
          auto* inner = new Kind<SEWall>(2);
          Face(*inner, {{x, 5, z}, {x, 0, z}, {x, 0, z + 3}, {x, 5, z + 3}}, XPoint(-1, 0, 0), 5);
          Add(*inner, storey, space, previous);
        }
        auto* floor = new Kind<SEFloor>(below[r] ? 9 : 8);
        Face(*floor, {{x, 0, z}, {x + 4, 0, z}, {x + 4, 5, z}, {x, 5, z}}, XPoint(0, 0, -1), 4);
        floor->SetID(id++);
        floor->SetStorey(storey);
        floor->SetUpSpace(space);
        floor->SetDownSpace(below[r]);
        storey->GetFloors().Append(floor);
        space->AddFloor(floor);
        if (below[r])
          below[r]->AddCeiling(floor);
        if (s + 1 == kStoreys) {
          auto* roof = new Kind<SEFloor>(7);
          Face(*roof, {{x, 0, z + 3}, {x + 4, 0, z + 3}, {x + 4, 5, z + 3}, {x, 5, z + 3}}, XPoint(0, 0, 1), 4);
          roof->SetID(id++);
          roof->SetStorey(storey);
          roof->SetDownSpace(space);
          storey->GetFloors().Append(roof);
          space->AddCeiling(roof);
        }
        below[r] = space;
        previous = space;
      }
    }
  }
  ~Generated() { g_SettingsContext.Install(old); }

  void Add(SEWall& w, SEStorey* storey, SESpace* left, SESpace* right) {
    w.SetID(id++);
    w.SetStorey(storey);
    w.SetLeftSpace(left);
    w.SetRightSpace(right);
    storey->AddWall(&w);
    left->AddWall(&w);
    if (right)
      right->AddWall(&w);
  }
};

void BM_Doe2LoadsBody(benchmark::State& state) {
  Generated g;
  size_t bytes = 0;
  for (auto _ : state) {
    CDoe2File file(&g.doe2);
    file.WriteStoreys(g.building);
    bytes = file.Text().size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["rooms"] = kStoreys * kRoomsPerStorey;
}
BENCHMARK(BM_Doe2LoadsBody)->Unit(benchmark::kMillisecond);

} // namespace
