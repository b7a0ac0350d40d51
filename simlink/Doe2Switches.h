// Doe2Switches.h - the process-wide switches of the DOE-2 link and the small helpers the input
// writer shares with the rest of the module.
//
// The switches are plain booleans of the module, one value for all drawings, never saved:
// the improved mode (space and surface writers), the K correction of the constructions' U-values,
// the whole-building hourly loads report, and the evaluation-run and 1980s-building switches that
// the evaluation commands set for the time of their run.
#pragma once

#include <string>

class TMatStruct;

extern bool g_bDoe2Improved;       // off at load; toggled by Doe2GJ
extern bool g_bDoe2KCorrection;    // on at load; toggled by ModWinK
extern bool g_bDoe2BldgHourlyLoad; // off at load; read by ReadBldgHourlyLoadOption
extern bool g_bDoe2Evaluation;     // off at load; on during the evaluation commands
extern bool g_bDoe2Bldg1980s;      // off at load; on when an evaluation is of the 1980s building

// Cuts the text to its first size/2 characters when it is longer (size counts the bytes of a text
// of two-byte characters; the halving is unsigned, so a negative size leaves the text as it is).
void TrimString(std::string& text, int size);

// Reads "输出整楼全年逐时负荷" of section "DOE2" of "vesk.ini" into the whole-building hourly-load
// switch: on when the value without its quotes is "1", off for any other value; a missing file or
// key leaves the switch as it was. Returns the switch.
bool ReadBldgHourlyLoadOption();

// The U-value (W/(m²·K)) DOE-2 gets for a construction: the ordinary U-value while the K
// correction is off or the outer surface resistance is above 0.1 m²K/W, else 1/(Rs + Ri), the
// U-value without the outer surface resistance (DOE-2 adds its own outside film); 0.001 at least.
double GetDoe2UValue(TMatStruct& construction);
