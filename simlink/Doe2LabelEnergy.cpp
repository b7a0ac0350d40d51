// Doe2LabelEnergy.cpp - the label calculations from the hourly loads of a DOE-2 run.
//
// They read the hourly system loads of the run's report and work the plant energy out bin by bin;
// until that reader is part of the program, each says so on the command line and fails, so that
// no label result is ever made up.
#include "simlink/CDoe2.h"

#include "base/AdsOut.h"

namespace {

bool NotAvailable(const char* what) {
  adsout << "\n" << what << "：逐时负荷的读取尚不可用，无法计算。";
  return false;
}

} // namespace

bool CDoe2::CalcLabelEnergy(SLabelEnergyData&, bool) { return NotAvailable("能效标识能耗"); }

bool CDoe2::CalcLabelEnergyTJ(SLabelEnergyData&, bool) { return NotAvailable("总能耗指标"); }

bool CDoe2::CalcDwellingHeating(CEnergyERes_Dwelling&, bool) { return NotAvailable("住宅采暖能耗"); }
