// RuleCheckBench.cpp - the prescriptive check of a building against the shipped JGJ 26-2010 rule
// file, timed against the assembly of the model it checks. Grid buildings of the sample generator
// (3 x 12, 10 x 40 and 30 x 40 storeys x rooms) are drawn once, saved and opened as the current
// document with the residential sample's project settings (JGJ 26-2010, Beijing). Each iteration
// assembles a fresh model (T_model: set-up, metres, north turn, as the check commands do) and then
// evaluates and validates the loaded rule file over it (T_check), the way "TestRep" runs it.
// Counters: rooms, rows (check rows printed), T_model and T_check in ms, and
// ratio_vs_model = T_check / T_model. Target: at most 1.0 for every size.
#include "BenchSettings.h"

#include "model/SEBuilding.h"
#include "model/SEStorey.h"
#include "rules/framework/CReportRule.h"
#include "rules/language/CRItemCheck.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "buildings/BuildingBuilder.h"
#include "buildings/SampleBuildings.h"

#include "base/AdsOut.h"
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
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

const std::string kData = std::string(VESK_SOURCE_DIR) + "/data";
const std::string kProjectFolder = std::string(VESK_SOURCE_DIR) + "/samples/residential/";

// The grid building's drawing, written once per size and run into the temporary folder and removed
// at exit.
const std::string& DrawingFile(int storeys, int rooms) {
  static std::map<std::pair<int, int>, std::string> files;
  auto& path = files[{storeys, rooms}];
  if (path.empty()) {
    RegisterArchEntities();
    path = GetTempFolder() + "/rule-check-" + std::to_string(storeys) + "x" + std::to_string(rooms) + "-" +
           std::to_string(::getpid()) + ".dwx";
    auto db = std::make_unique<AcDbDatabase>();
    BuildingBuilder b(*db);
    DrawGridBuilding(b, storeys, rooms);
    if (db->saveAs(path.c_str()) != Acad::eOk)
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
    static const bool cleanup = [] {
      std::atexit([] {
        for (const auto& [size, file] : files)
          std::remove(file.c_str());
      });
      return true;
    }();
    (void)cleanup;
  }
  return path;
}

double Seconds(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_RuleCheck(benchmark::State& state) {
  const int storeys = static_cast<int>(state.range(0)), rooms = static_cast<int>(state.range(1));
  SetAppRoot(kData);
  TWorkSet ws;
  if (!ws.Open(kProjectFolder.c_str(), 0)) {
    state.SkipWithError("the residential sample's project settings could not be read");
    return;
  }
  const CVesStdSetting savedStd = CVesStdSetting::g_stdSet;
  if (!CVesStdSetting::g_stdSet.LoadFromFile(kData + "/sys/STD/" + ws.GetStdName())) {
    state.SkipWithError("the project's standard file could not be read");
    return;
  }
  std::string error;
  AcApDocument* previous = acDocManager->curDocument();
  AcApDocument* doc = acDocManager->openDocument(DrawingFile(storeys, rooms), error);
  if (!doc) {
    state.SkipWithError(error.c_str());
    CVesStdSetting::g_stdSet = savedStd;
    return;
  }
  acDocManager->setCurDocument(doc);
  BenchSettings settings(ws);
  ISettingsContext* old = g_SettingsContext.Install(&settings);
  AdsOutCapture quiet; // the model's and the rules' messages are not the benchmark's output
  CReportRuleScope scope;
  CReportRule& rule = *scope.Get();
  const bool loaded = InitReportRule(false);

  double model = 0.0, check = 0.0;
  long roomCount = 0, rows = 0;
  for (auto _ : state) {
    if (!loaded) {
      state.SkipWithError("the standard's rule file could not be loaded");
      break;
    }
    auto t0 = std::chrono::steady_clock::now();
    SEBuilding building;
    building.SetWorkSet(&ws);
    if (!building.SetupModel(1, false)) {
      state.SkipWithError("the model could not be set up");
      break;
    }
    building.UnitConvert(dbMU2MM(1.0) * 0.001);
    building.NorthTransform();
    model += Seconds(t0);

    t0 = std::chrono::steady_clock::now();
    const bool evaluated = rule.Evaluate(building);
    CRItemCheckList findings;
    const Vesk::CheckStatus status = rule.Validate(findings, &building);
    benchmark::DoNotOptimize(status);
    check += Seconds(t0);
    if (!evaluated) {
      state.SkipWithError("the rule file's evaluation failed");
      break;
    }

    state.PauseTiming();
    rows = findings.Length();
    roomCount = 0;
    for (int i = 0; i < building.GetStoreys().Length(); ++i)
      roomCount += building.GetStoreys()[i].GetSpaces().Length();
    state.ResumeTiming();
  }
  g_SettingsContext.Install(old);
  acDocManager->closeDocument(doc);
  if (previous)
    acDocManager->setCurDocument(previous);
  CVesStdSetting::g_stdSet = savedStd;

  const double n = state.iterations() > 0 ? static_cast<double>(state.iterations()) : 1.0;
  state.counters["rooms"] = static_cast<double>(roomCount);
  state.counters["rows"] = static_cast<double>(rows);
  state.counters["T_model_ms"] = model / n * 1000.0;
  state.counters["T_check_ms"] = check / n * 1000.0;
  state.counters["ratio_vs_model"] = model > 0.0 ? check / model : 0.0;
}
BENCHMARK(BM_RuleCheck)
    ->Name("rule_check")
    ->Args({3, 12})
    ->Args({10, 40})
    ->Args({30, 40})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
