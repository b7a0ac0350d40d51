// SSysHourlyRes.cpp - one system's energies and its share of the plant.
#include "simlink/SSysHourlyRes.h"

namespace {

constexpr double kMinEer = 0.001;

double Elec(bool unit, double eer, double energy) { return unit && eer > kMinEer ? energy / eer : 0.0; }

} // namespace

double SSysHourlyRes::GetCoolElec() const { return Elec(UnitCool, CoolingEER, CoolEnergy); }
double SSysHourlyRes::GetCoolElecHourly() const { return Elec(UnitCool, CoolingEER, Cool.Total()); }
double SSysHourlyRes::GetHeatElec() const { return Elec(UnitHeat, HeatingEER, HeatEnergy); }
double SSysHourlyRes::GetHeatElecHourly() const { return Elec(UnitHeat, HeatingEER, Heat.Total()); }

void SSysHourlyRes::AddToPlant(SHourlySeries& plantCool, SHourlySeries& plantHeat) const {
  if (!UnitCool)
    plantCool.Add(Cool);
  if (!UnitHeat)
    plantHeat.Add(Heat);
}

void SSysHourlyRes::UpdatePeaks() {
  Cool.UpdatePeak();
  Heat.UpdatePeak();
}

void SSysHourlyRes::UpdateBins() {
  Cool.UpdateBins();
  Heat.UpdateBins();
}
