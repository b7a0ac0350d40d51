// AcdbUnits.h - the host's conversion of distance texts to reals.
//
// acdbDisToF reads a distance written in a linear unit mode. Mode 2 (decimal) and -1 (the
// drawing's current mode, decimal in this host) accept an optional sign, digits with at most one
// decimal point and at least one digit ("12", "-0.5", ".5", "3."), blanks around it allowed;
// anything else ("1e3", "1,5", "", "abc", "1 2") is refused. Other modes are not offered.
#pragma once

#include "cad/AdsCodes.h"

// RTNORM with the value in `result`; RTERROR (result untouched) for a text the mode refuses or an
// unsupported mode.
int acdbDisToF(const char* str, int unit, ads_real* result);
