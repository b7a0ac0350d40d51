// DrawingUnits.cpp - drawing units are millimetres.
#include "draftkernel/DrawingUnits.h"

double dbMU2MM(double value, const AcDbDatabase*) { return value; }

double dbMM2MU(double value, const AcDbDatabase*) { return value; }
