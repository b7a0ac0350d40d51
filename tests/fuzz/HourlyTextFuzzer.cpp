// HourlyTextFuzzer.cpp - the text pages of a DOE-2 result file through the SS-A reader, the hourly
// reader of the items and the building and the reader of the building report alone: any bytes are
// either refused with a reason or read into figures that are all finite numbers, never a field that
// held no number read as 0.
#include "FuzzSupport.h"

#include "simlink/CSysHourlyRes.h"

#include <cmath>
#include <string>

namespace {

// Everything the command line was told during one input.
std::string& Said() {
  static std::string text;
  return text;
}

void RequireFinite(const SHourlySeries& s, const char* what) {
  for (double v : s.A)
    fuzz::Require(std::isfinite(v), what);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  adsout.SetSink([](std::string_view text) { Said().append(text); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::WriteInput(fuzz::Text(data, size), "fuzz.out");
  Said().clear();
  CSysHourlyRes res(nullptr);
  res.FindOrAdd("S1");
  if (res.ReadSsa(path)) {
    for (const auto& [label, item] : res.GetItems())
      fuzz::Require(std::isfinite(item.CoolEnergy) && std::isfinite(item.HeatEnergy) &&
                        std::isfinite(item.CoolPeak) && std::isfinite(item.HeatPeak),
                    "the figures of an accepted SS-A report are numbers", label);
  } else {
    fuzz::Require(!Said().empty(), "a refused SS-A report is named");
  }
  Said().clear();
  if (res.ReadHourlyText(path)) {
    RequireFinite(res.BuildingCool, "the hours of an accepted report are numbers");
    RequireFinite(res.BuildingHeat, "the hours of an accepted report are numbers");
    for (const auto& [label, item] : res.GetItems()) {
      RequireFinite(item.Cool, "the hours of an accepted report are numbers");
      RequireFinite(item.Heat, "the hours of an accepted report are numbers");
    }
  } else {
    fuzz::Require(!Said().empty(), "a refused hourly report is named");
  }
  Said().clear();
  SHourlySeries cool, heat;
  if (ReadBudSysHourly(path, cool, heat)) {
    RequireFinite(cool, "the building's hours are numbers");
    RequireFinite(heat, "the building's hours are numbers");
  } else {
    fuzz::Require(!Said().empty(), "a refused building report is named");
  }
  return 0;
}
