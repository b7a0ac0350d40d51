// CSunRadDataCityName.cpp - the provider of the project's solar radiation city.
#include "CSunRadDataCityName.h"

CSunRadDataCityName* g_pSunRadCity = nullptr;
