// GbXmlImportBench.cpp - a large gbXML file read into a model: a generated office of 30 storeys of
// 8 x 5 rooms of 6 x 6 m (the tests' corpus generator), with windows in every exterior wall,
// interior walls, floors and a roof. T_parse is the bare TinyXML parse of the file; T_import reads
// the same file into a building (text, parse, storeys, spaces, surfaces, openings, the closed shell of
// the exterior surfaces with the volume it encloses storey by storey, and the closing steps of the
// model), converts it to metres and takes the envelope figures (building area, volume, exterior
// surface, window and envelope areas per orientation). The last row carries ratio_vs_parse =
// T_import / T_parse, and shell = 1 when the volume came from the shell. Target: at most 5.
#include "BenchSettings.h"
#include "BenchTempFile.h"

#include "../tests/core/model/GbXmlCorpus.h"

#include "model/CGbXmlReader.h"
#include "model/GbXmlDocument.h"
#include "model/SEBuilding.h"

#include "base/AdsOut.h"
#include "base/FileIO.h"

#include <benchmark/benchmark.h>
#include <tinyxml.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

constexpr int kStoreys = 30; // VESK_BENCH_STOREYS makes fewer
constexpr int kRoomsX = 8, kRoomsY = 5;

// The file, written once per run into the temporary folder and removed at exit.
const std::string& TowerFile() {
  static const BenchTempFile file = [] {
    const std::string path = GetTempFolder() + "/gbxml-tower-" + std::to_string(::getpid()) + ".xml";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        << gbxml_corpus::GridTower(BenchStoreys(kStoreys), kRoomsX, kRoomsY).Bytes();
    return BenchTempFile(path);
  }();
  return file.Path();
}

double g_parseSeconds = 0.0; // mean time of one bare parse, from the parse benchmark

void BM_ParseTinyXml(benchmark::State& state) {
  const std::string& file = TowerFile();
  double total = 0.0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    TiXmlDocument doc;
    const bool ok = doc.LoadFile(file.c_str());
    const auto t1 = std::chrono::steady_clock::now();
    total += std::chrono::duration<double>(t1 - t0).count();
    if (!ok) {
      state.SkipWithError("the file does not parse");
      break;
    }
  }
  g_parseSeconds = state.iterations() > 0 ? total / static_cast<double>(state.iterations()) : 0.0;
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  state.counters["file_MB"] = static_cast<double>(in.tellg()) / 1.0e6;
}
BENCHMARK(BM_ParseTinyXml)->Name("parse_tinyxml")->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ImportModel(benchmark::State& state) {
  TWorkSet ws;
  BenchSettings settings(ws);
  ISettingsContext* old = g_SettingsContext.Install(&settings);
  const double lowStorey = g_dLowStoreyMaxH; // the conversion to metres scales it
  double total = 0.0, area = 0.0, volume = 0.0, surface = 0.0;
  long rooms = 0;
  size_t notes = 0;
  bool shell = false;
  for (auto _ : state) {
    AdsOutCapture quiet;
    const auto t0 = std::chrono::steady_clock::now();
    SEBuilding building;
    building.SetWorkSet(&ws);
    CGbXmlReader reader;
    if (!ReadGbXmlDocument(reader, TowerFile(), &building)) {
      state.SkipWithError("the file could not be read");
      break;
    }
    building.UnitConvert(0.001);
    area = building.CalBuildingArea();
    volume = building.CalVolume();
    surface = building.CalExtSurfArea().value_or(0.0);
    double sum = surface;
    for (int o = 0; o < 4; ++o)
      sum += building.CalWinArea(o) + building.CalEnvelopArea(o);
    benchmark::DoNotOptimize(sum);
    const auto t1 = std::chrono::steady_clock::now();
    total += std::chrono::duration<double>(t1 - t0).count();
    state.PauseTiming();
    notes = reader.GetNotes().size();
    shell = reader.GetVolumeWay() == CGbXmlReader::EVolumeWay::kShell;
    rooms = 0;
    for (int i = 0; i < building.GetStoreys().Length(); ++i)
      rooms += building.GetStoreys()[i].GetSpaces().Length();
    g_dLowStoreyMaxH = lowStorey;
    state.ResumeTiming();
  }
  g_SettingsContext.Install(old);
  const double import = state.iterations() > 0 ? total / static_cast<double>(state.iterations()) : 0.0;
  state.counters["rooms"] = static_cast<double>(rooms);
  state.counters["notes"] = static_cast<double>(notes);
  state.counters["shell"] = shell ? 1.0 : 0.0;
  state.counters["area_m2"] = area;
  state.counters["volume_m3"] = volume;
  state.counters["surface_m2"] = surface;
  state.counters["ratio_vs_parse"] = g_parseSeconds > 0.0 ? import / g_parseSeconds : 0.0;
}
BENCHMARK(BM_ImportModel)->Name("import_model")->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
