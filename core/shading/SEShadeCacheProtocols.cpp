// SEShadeCacheProtocols.cpp - the weather-based runs of the shade cache: coefficients weighted by
// the radiation of a period, and the windows' irradiation by season.
//
// They need the station data and the sun's course, which this program does not have yet: until
// then they change nothing (the windows keep their coefficients and radiation records).
#include "shading/SEShadeCache.h"

void SEShadeCache::CalcEnvShadeCoefProtocol(const char*) {}

void SEShadeCache::CalcWinIrradiationProtocol(const SEWinRadCalcPara&) {}
