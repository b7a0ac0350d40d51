// PropertyRecordsBench.cpp - reading and writing whole wall records (enclosure part, ten property
// keys, the wall xrecord and the closed-balcony data) on the 10,000 walls of a generated drawing.
// Target: under 20 µs per whole-record read.
#include "records/CPrWall.h"

#include "buildings/BuildingBuilder.h"
#include "cad/AcDbDatabase.h"
#include "draftkernel/ArchEntities.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/TDbWall.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kWalls = 10000;

// A drawing of kWalls walls, each carrying a whole wall record.
struct SDrawing {
  SDrawing() {
    RegisterArchEntities();
    for (int i = 0; i < kWalls; ++i) {
      TDbWall* wall = MakeWall(XPoint(0, i * 300.0, 0), XPoint(3000, i * 300.0, 0));
      ids.push_back(AddToModelSpace(wall, 0, &db));
      CPrWall record;
      record.m_iOrient = i % 4;
      record.m_lBorderType = i % 9;
      record.m_dGirderHeight1 = 300.0;
      record.m_sLTRoof = "T1";
      record.SetDataTo(wall);
      wall->close();
    }
  }
  AcDbDatabase db;
  std::vector<AcDbObjectId> ids;
};

SDrawing& Drawing() {
  static SDrawing drawing;
  return drawing;
}

void BM_ReadWholeWallRecord(benchmark::State& state) {
  SDrawing& d = Drawing();
  size_t i = 0;
  long sum = 0;
  for (auto _ : state) {
    AcDbEntity* e = nullptr;
    acdbOpenObject(e, d.ids[i++ % d.ids.size()], AcDb::kForRead);
    CPrWall record;
    record.GetDataFrom(e);
    sum += record.m_lBorderType;
    e->close();
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadWholeWallRecord)->Unit(benchmark::kMicrosecond);

void BM_WriteWholeWallRecord(benchmark::State& state) {
  SDrawing& d = Drawing();
  size_t i = 0;
  CPrWall record;
  record.m_iOrient = 1;
  record.m_lBorderType = 2;
  for (auto _ : state) {
    AcDbEntity* e = nullptr;
    acdbOpenObject(e, d.ids[i++ % d.ids.size()], AcDb::kForWrite);
    record.SetDataTo(e);
    e->close();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WriteWholeWallRecord)->Unit(benchmark::kMicrosecond);

} // namespace
