// HourlyBinFuzzer.cpp - binary hourly files through the reader: any bytes are either refused (false,
// nothing stored) or read into the items and the building's series.
#include "FuzzSupport.h"

#include "simlink/CSysHourlyRes.h"

#include <cmath>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietCommandLine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::WriteInput(fuzz::Text(data, size), "fuzz.HrpSysBin");
  CSysHourlyRes res(nullptr);
  res.FindOrAdd("S1");
  res.FindOrAdd("");
  const bool ok = res.ReadHourlyBin(path);
  bool stored = false;
  for (const SHourlySeries* s : {&res.Find("S1")->Cool, &res.Find("S1")->Heat, &res.BuildingCool, &res.BuildingHeat})
    for (double v : s->A) {
      fuzz::Require(std::isfinite(v), "every value read is finite");
      stored = stored || v != 0.0;
    }
  fuzz::Require(ok || !stored, "a refused file stores nothing");
  return 0;
}
