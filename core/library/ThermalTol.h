// ThermalTol.h - the tolerances of the thermal calculations of materials and constructions.
//
// Each value decides one kind of question; a literal that asks the same question uses the name.
// Resistances are in m²·K/W, K in W/(m²·K), D and correction factors are dimensionless.
#pragma once

// A resistance, K, D or surface coefficient at or below this counts as none (no layer, no
// insulation, no value stored).
inline constexpr double kTolThermalZero = 1e-6;
// A value of an attribute key is kept (1) at or above kTolThermalZero, and reads 0 below it.
inline int ValidAbove(double value) { return value < kTolThermalZero ? 0 : 1; }
// A sum of resistances or a K at or below this is not inverted (the answer is 0 instead).
inline constexpr double kTolDivisor = 1e-9;
// A material resistance of a ground element by layers only, or a K × ν of the periodic values, at or
// below this in magnitude gives 0.
inline constexpr double kTolGroundZero = 1e-5;
// A stored and a computed K or D that differ by less are the same, and a limit this close to the
// standard's mark stands for the mark.
inline constexpr double kTolSameValue = 1e-4;
// Fitting thicknesses: an R or D within this of its target is met.
inline constexpr double kTolFit = 1e-3;
// A target K, R or D below this is not given, and a layer of less resistance cannot be scaled.
inline constexpr double kTolNotGiven = 0.01;
// A correction factor within this of 1 is none; a vapour permeability within this of 0 is none.
inline constexpr double kTolFactor = 1e-3;
// A linear heat-transfer coefficient ψ (W/(m·K)) below this reads as 0 from a library file, and two
// ψ that differ by less are equally good.
inline constexpr double kTolPsi = 1e-5;
// Two insulation thicknesses (mm) within this of each other are the same row of a ψ table.
inline constexpr double kTolThickness = 1e-3;
// Plant records of the energy-consumption parameters: an energy or a capacity (kW), or a pump
// efficiency factor, this small counts as none and is not divided by.
inline constexpr double kTolPlantZero = 1e-4;
// Two part-load energies of a heat source (kW) whose product is below this in magnitude give no COP.
inline constexpr double kTolPlantEnergyProduct = 1e-3;
// Bridges of one type and name whose ψ (W/(m·K)) differ by less are one kind when they are summed
// for reports; sorting takes heat losses ψ·l (W/K) this close as equal.
inline constexpr double kTolPsiMerge = 1e-3;
// Weights of a weighted mean (areas in m², lengths in m): two within this are equal when items are
// ordered, and a total weight below it is none, so no mean is taken.
inline constexpr double kTolWeight = 1e-6;
