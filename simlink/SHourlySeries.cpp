// SHourlySeries.cpp - the peak and load-rate bins of a year's hourly load.
#include "simlink/SHourlySeries.h"

#include <algorithm>

namespace {

constexpr double kMinPeak = 0.0001;
constexpr double kMinRate = 0.000001;

} // namespace

void SHourlySeries::Clear() {
  std::fill(A.begin(), A.end(), 0.0);
  std::fill(B.begin(), B.end(), 0.0);
  Peak = 0.0;
  std::fill(std::begin(BinEnergy), std::end(BinEnergy), 0.0);
  std::fill(std::begin(BinHours), std::end(BinHours), 0);
}

void SHourlySeries::UpdatePeak() {
  for (const double v : A)
    Peak = std::max(Peak, v);
}

void SHourlySeries::UpdateBins() {
  if (!(Peak >= kMinPeak))
    return;
  std::fill(std::begin(BinEnergy), std::end(BinEnergy), 0.0);
  std::fill(std::begin(BinHours), std::end(BinHours), 0);
  for (const double v : A) {
    const double rate = v / Peak;
    if (!(rate >= kMinRate))
      continue;
    const double scaled = rate * kBins;
    const int bin = scaled >= kBins ? kBins - 1 : static_cast<int>(scaled);
    BinEnergy[bin] += v;
    ++BinHours[bin];
  }
}

double SHourlySeries::Total() const {
  double sum = 0.0;
  for (const double e : BinEnergy)
    sum += e;
  return sum;
}

void SHourlySeries::Add(const SHourlySeries& other) {
  for (int h = 0; h < kHours; ++h) {
    A[h] += other.A[h];
    B[h] += other.B[h];
  }
}
