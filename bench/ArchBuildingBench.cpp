// ArchBuildingBench.cpp - drawing, filing and reading generated buildings of architecture
// entities: N storeys of M rooms (the generator's grid buildings).
#include "buildings/BuildingBuilder.h"
#include "buildings/SampleBuildings.h"
#include "cad/AcDbDatabase.h"
#include "cad/DwxFile.h"
#include "draftkernel/ArchEntities.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/TDbWall.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

void BM_DrawGridBuilding(benchmark::State& state) {
  RegisterArchEntities();
  for (auto _ : state) {
    AcDbDatabase db;
    BuildingBuilder b(db);
    DrawGridBuilding(b, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    benchmark::DoNotOptimize(db.handseed());
  }
}
BENCHMARK(BM_DrawGridBuilding)->Args({3, 12})->Args({10, 40})->Unit(benchmark::kMillisecond);

void BM_DrawingFileRoundTrip(benchmark::State& state) {
  RegisterArchEntities();
  AcDbDatabase db;
  BuildingBuilder b(db);
  DrawGridBuilding(b, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  std::string text, error;
  DwxFile::write(db, text, error);
  for (auto _ : state) {
    std::string out;
    DwxFile::write(db, out, error);
    AcDbDatabase copy(false);
    DwxFile::read(out, "bench.dwx", copy, error);
    benchmark::DoNotOptimize(copy.handseed());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_DrawingFileRoundTrip)->Args({3, 12})->Args({10, 40})->Unit(benchmark::kMillisecond);

void BM_WallNetSideAreas(benchmark::State& state) {
  RegisterArchEntities();
  AcDbDatabase db;
  BuildingBuilder b(db);
  DrawGridBuilding(b, 10, 40);
  std::vector<AcDbObjectId> walls;
  GetEntByDxf("QEL_WALL", walls, 0, &db);
  for (auto _ : state) {
    double total = 0.0;
    for (AcDbObjectId id : walls) {
      TDbWall* w = nullptr;
      if (acdbOpenObject(w, id, AcDb::kForRead) != Acad::eOk)
        continue;
      total += w->GetStdSideArea1(0) + w->GetStdSideArea1(1);
      w->close();
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(walls.size()));
}
BENCHMARK(BM_WallNetSideAreas)->Unit(benchmark::kMillisecond);

} // namespace
