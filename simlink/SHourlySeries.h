// SHourlySeries.h - one load over the hours of a year, with its peak and how its hours spread over
// four load-rate bins.
//
// The rate of an hour is its load A ÷ Peak; its bin is the integer part of rate × 4, 4 and above
// counted as 3 (0: below 25 %, 1: 25–50 %, 2: 50–75 %, 3: 75 % and more). Hours with a rate below
// 0.000001 are in no bin. Loads in kW, bin energies in kWh.
#pragma once

#include <cstdint>
#include <vector>

struct SHourlySeries {
  static constexpr int kHours = 8760;
  static constexpr int kBins = 4;

  SHourlySeries() : A(kHours, 0.0), B(kHours, 0.0) {}

  // Every value, the peak and the bins to 0.
  void Clear();
  // Peak = the largest of its current value and every hour of A (never lowered).
  void UpdatePeak();
  // With a peak of 0.0001 or more: the bins from the hours of A; with a smaller one the bins stay.
  void UpdateBins();
  // The sum of the four bin energies.
  double Total() const;
  // A += other's A and B += other's B, hour by hour.
  void Add(const SHourlySeries& other);

  std::vector<double> A; // the hourly load, kW; index = day × 24 + hour of the day
  std::vector<double> B; // a second value carried with A
  double Peak = 0.0;
  double BinEnergy[kBins] = {0, 0, 0, 0};
  int32_t BinHours[kBins] = {0, 0, 0, 0};
};
