// ModelAssemblyBench.cpp - a large drawing becomes a model: a generated building of 30 storeys of
// 400 rooms each (the grid of the sample generator). T_load reads the drawing file into a document;
// T_model sets the model up from the open drawing, converts it to metres, turns it to north and
// takes the numbers the standards limit from it (building area, volume, external surface, window
// and envelope areas per orientation, mean exterior-wall K, mean window SC). The last row carries
// ratio_vs_load = T_model / T_load. Target: at most 5.
//
// The model is assembled with the residential sample's project settings (its work set: the
// construction library and the default constructions of walls and windows), so that the walls have
// layers and the K and SC arithmetic is timed with the rest (the counters wallK and winSC show it:
// a wall without layers would give 0, a window without glazing 1).
#include "BenchSettings.h"
#include "BenchTempFile.h"

#include "model/SEBuilding.h"

#include "buildings/BuildingBuilder.h"
#include "buildings/SampleBuildings.h"

#include "base/AppPaths.h"
#include "base/FileIO.h"
#include "cad/AcApDocManager.h"
#include "cad/AcApDocument.h"
#include "cad/AcDbDatabase.h"
#include "draftkernel/ArchEntities.h"
#include "draftkernel/DrawingUnits.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

constexpr int kStoreys = 30; // VESK_BENCH_STOREYS makes fewer
constexpr int kRooms = 400;

// The drawing file, written once per run into the temporary folder and removed at exit.
const std::string& DrawingFile() {
  static const BenchTempFile file = [] {
    RegisterArchEntities();
    const std::string path = GetTempFolder() + "/model-assembly-" + std::to_string(::getpid()) + ".dwx";
    auto db = std::make_unique<AcDbDatabase>();
    BuildingBuilder b(*db);
    DrawGridBuilding(b, BenchStoreys(kStoreys), kRooms);
    if (db->saveAs(path.c_str()) != Acad::eOk)
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return BenchTempFile(path);
  }();
  return file.Path();
}

double g_loadSeconds = 0.0; // mean time of one load, from the load benchmark

void BM_LoadDrawing(benchmark::State& state) {
  const std::string& file = DrawingFile();
  AcApDocument* previous = acDocManager->curDocument();
  double total = 0.0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    std::string error;
    AcApDocument* doc = acDocManager->openDocument(file, error);
    const auto t1 = std::chrono::steady_clock::now();
    total += std::chrono::duration<double>(t1 - t0).count();
    if (!doc) {
      state.SkipWithError(error.c_str());
      break;
    }
    state.PauseTiming();
    acDocManager->closeDocument(doc);
    state.ResumeTiming();
  }
  if (previous)
    acDocManager->setCurDocument(previous);
  g_loadSeconds = state.iterations() > 0 ? total / static_cast<double>(state.iterations()) : 0.0;
}
BENCHMARK(BM_LoadDrawing)->Name("load_drawing")->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AssembleModel(benchmark::State& state) {
  std::string error;
  AcApDocument* previous = acDocManager->curDocument();
  AcApDocument* doc = acDocManager->openDocument(DrawingFile(), error);
  if (!doc) {
    state.SkipWithError(error.c_str());
    return;
  }
  acDocManager->setCurDocument(doc);
  SetAppRoot(std::string(VESK_SOURCE_DIR) + "/data");
  TWorkSet ws;
  if (!ws.Open((std::string(VESK_SOURCE_DIR) + "/samples/residential/").c_str(), 0)) {
    acDocManager->closeDocument(doc);
    state.SkipWithError("the residential sample's project settings could not be read");
    return;
  }
  BenchSettings settings(ws);
  ISettingsContext* old = g_SettingsContext.Install(&settings);
  double total = 0.0, area = 0.0, volume = 0.0, wallK = 0.0, winSC = 0.0;
  long rooms = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    SEBuilding building;
    building.SetWorkSet(&ws);
    if (!building.SetupModel(1, false)) {
      state.SkipWithError("the model could not be set up");
      break;
    }
    building.UnitConvert(dbMU2MM(1.0) * 0.001);
    building.NorthTransform();
    area = building.CalBuildingArea();
    volume = building.CalVolume();
    double sum = building.CalExtSurfArea().value_or(0.0);
    for (int o = 0; o < 4; ++o)
      sum += building.CalWinArea(o) + building.CalEnvelopArea(o) + building.CalWinRatio(o);
    wallK = building.CalMeanExtWallKD(0, Vesk::kOrientUndetermined);
    winSC = building.CalMeanWinKSC(1, Vesk::kOrientUndetermined, 0);
    benchmark::DoNotOptimize(sum);
    const auto t1 = std::chrono::steady_clock::now();
    total += std::chrono::duration<double>(t1 - t0).count();
    state.PauseTiming();
    rooms = 0;
    for (int i = 0; i < building.GetStoreys().Length(); ++i)
      rooms += building.GetStoreys()[i].GetSpaces().Length();
    state.ResumeTiming();
  }
  g_SettingsContext.Install(old);
  acDocManager->closeDocument(doc);
  if (previous)
    acDocManager->setCurDocument(previous);
  const double model = state.iterations() > 0 ? total / static_cast<double>(state.iterations()) : 0.0;
  state.counters["rooms"] = static_cast<double>(rooms);
  state.counters["area_m2"] = area;
  state.counters["volume_m3"] = volume;
  state.counters["wallK"] = wallK;
  state.counters["winSC"] = winSC;
  state.counters["ratio_vs_load"] = g_loadSeconds > 0.0 ? model / g_loadSeconds : 0.0;
}
BENCHMARK(BM_AssembleModel)->Name("assemble_model")->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
