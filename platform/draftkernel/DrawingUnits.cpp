// DrawingUnits.cpp - drawing units are millimetres.
#include "draftkernel/DrawingUnits.h"

double dbMU2MM(double value, const AcDbDatabase*) { return value; }

double dbMM2MU(double value, const AcDbDatabase*) { return value; }

// One square millimetre is 1e-6 m².
double dbMU2M_SQ(double value, const AcDbDatabase*) { return value * 1e-6; }
