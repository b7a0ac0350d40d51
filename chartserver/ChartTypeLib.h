// ChartTypeLib.h - the type library of the chart server (CHARTSERVERLib 1.0) as static tables.
#pragma once

#include "base/Dispatch.h"

#include <string_view>

const TypeLibTable& ChartServerTypeLib();
// An interface of the library by name ("IChart2d"); null when it has none of that name.
const InterfaceTable* FindChartInterface(std::string_view name);
const CoclassTable* FindChartCoclass(const CLSID& clsid);
