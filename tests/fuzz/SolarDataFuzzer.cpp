// SolarDataFuzzer.cpp - the measured solar data of the weather stations: the station index
// ("index.table") and a station's hourly file ("<number>.SolarData"). Every input is tried as each.
// A file is refused with its reason or read; every station read has finite numbers, every hour of a
// file read two finite values, and an index read finds a nearest station among its own.
#include "FuzzSupport.h"

#include "shading/SolarData.h"

#include <cmath>
#include <memory>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietCommandLine();
  SetAppRoot(fuzz::Folder());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = fuzz::Text(data, size);

  const std::string index = fuzz::WriteInput(bytes, "index.table");
  SolarStationIndex stations;
  std::string error;
  if (stations.Load(index, &error)) {
    for (const SolarStation& s : stations.stations)
      fuzz::Require(std::isfinite(s.latitude) && std::isfinite(s.longitude) && std::isfinite(s.altitude) &&
                        std::isfinite(s.pressure) && std::isfinite(s.extra),
                    "a station read has finite numbers", s.name);
    const auto nearest = stations.FindNearest(116.47, 39.8, false);
    fuzz::Require(nearest.has_value() == !stations.stations.empty(), "an index with stations has a nearest one");
  } else {
    fuzz::Require(!error.empty() && stations.stations.empty(), "a refused index holds no station and says why");
  }

  const std::string hourly = fuzz::WriteInput(bytes, "1.SolarData");
  auto year = std::make_unique<SolarHourlyData>();
  error.clear();
  if (year->Load(hourly, &error)) {
    for (int i = 0; i < SolarHourlyData::kHours; ++i)
      fuzz::Require(std::isfinite(year->diffuse[static_cast<size_t>(i)]) &&
                        std::isfinite(year->direct[static_cast<size_t>(i)]),
                    "every hour read is two finite values", std::to_string(i));
  } else {
    fuzz::Require(!error.empty(), "a refused station file says why");
  }
  return 0;
}
