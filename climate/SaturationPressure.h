// SaturationPressure.h - saturation pressure of water vapour from the Goff-Gratch equations.
//
// The Goff-Gratch formulation (Smithsonian Meteorological Tables; WMO technical regulations):
// over plane water at and above 0 °C and over ice below 0 °C, which is how the saturation
// pressure tables of building thermal design (GB 50176) are given. The installation's table
// "VaporPress.dbf" is generated from it.
#pragma once

// Saturation pressure (Pa) at a dry-bulb temperature (°C): over ice below 0 °C, over water at and
// above it.
double GoffGratchSaturationPressure(double celsius);
