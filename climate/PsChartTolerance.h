// PsChartTolerance.h - the tolerances and iteration limits of the psychrometric chart calculations.
//
// Each value is named for what it decides. The chart works in enthalpy h (kJ/kg dry air) and
// humidity ratio d (g/kg dry air); the thermodynamic constants are the usual ones of the h-d chart.
#pragma once

namespace PsChart {

// Moist-air constants of the h-d chart.
inline constexpr double kCpDryAir = 1.01;        // kJ/(kg·K), dry air
inline constexpr double kCpVapour = 1.84;        // kJ/(kg·K), water vapour
inline constexpr double kLatentHeat0 = 2501.0;   // kJ/kg, latent heat of water at 0 °C
inline constexpr double kMolarRatio = 622.0;     // g/kg, ratio of the molar masses of water and air
inline constexpr double kCpWater = 4.19;         // kJ/(kg·K), liquid water: slope of the wet-bulb line
inline constexpr double kRhoDryCoef = 0.003484;  // kg/(m³·Pa)·K, density term of the total pressure
inline constexpr double kRhoVapourCoef = 0.00134; // kg/(m³·Pa)·K, density term of the vapour pressure
inline constexpr double kCelsiusToKelvin = 273.15;

// Enthalpy (kJ/kg) and temperature difference at which the bisections and the wet-bulb iteration
// stop, and the number of passes after which they stop anyway.
inline constexpr double kConvergence = 0.0001;
inline constexpr int kMaxPasses = 99;
// Relative humidity (%) by which a state may exceed 100 through the rounding of its own
// conversions (d from Ps, Ps back from t) and still count as saturated rather than beyond it.
inline constexpr double kSaturationSlack = 1e-9;
// A change of humidity ratio (g/kg) below which a process counts as having none (ε infinite).
inline constexpr double kZeroHumidityChange = 1e-9;
// Heat-moisture ratios (kJ/kg) above which a ratio is shown as infinite.
inline constexpr double kInfiniteRatio = 1e18;
// A supply temperature difference (K) at or above which it counts as not given.
inline constexpr double kNotGivenTempDiff = 999.0;
// Temperature rises (K) at or below which a fan or return-air rise counts as none.
inline constexpr double kNoTempRise = 0.01;
// Loads below which the heat or moisture load counts as none (their units).
inline constexpr double kNoLoad = 1e-6;

} // namespace PsChart
