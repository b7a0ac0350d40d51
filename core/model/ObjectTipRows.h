// ObjectTipRows.h - the pieces the model objects' tips share: units, number formats, the standard's
// alias of a kind name and the summer inner-surface temperature row.
//
// K is shown per square metre and kelvin and R per watt for a square metre and kelvin, in the same
// bracketed style as the lengths and areas; a linear bridge's psi keeps "W/(m.K)".
#pragma once

#include "records/SObjectTipEx.h"

#include "foundation/XList.h"

#include "VeskOrient.h"

#include <string>

class TMatStruct;

namespace TipRows {

inline constexpr const char* kUnitK = "(W/m2.K)";
inline constexpr const char* kUnitR = "(m2.K/W)";
inline constexpr const char* kUnitPsi = "W/(m.K)";
inline constexpr const char* kUnitM = "(m)";
inline constexpr const char* kUnitM2 = "(m2)";
inline constexpr const char* kUnitM3 = "(m3)";
inline constexpr const char* kUnitDegC = "(℃)";

// "%.1f", "%.2f", "%.3f" in the C locale.
std::string F1(double v);
std::string F2(double v);
std::string F3(double v);

// Appends one row at the end of the list (the list owns it).
void Add(XList<SObjectTipEx>& tips, const std::string& name, const std::string& value, const std::string& unit);

// The applied standard's alias of a kind or group name.
std::string Alias(const std::string& name);

// The project's climate region is hot summer (3: cold winter, 4: warm winter); false without a
// project.
bool HotSummerRegion();

// "内表最高温度" of the construction facing o, "%.1f" °C, when the region is a hot-summer one, the
// construction exists and a project is current; nothing otherwise.
void AppendInnerSurfMaxT(XList<SObjectTipEx>& tips, const TMatStruct* st, Vesk::OrientType o);

} // namespace TipRows
