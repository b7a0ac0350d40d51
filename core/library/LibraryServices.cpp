// LibraryServices.cpp - what the material and construction libraries ask of the subsystems above them.
#include "library/LibraryServices.h"

TLibraryServices g_LibServices;

int g_iCalcInsAttrib = 0;
int g_iK_Insulate_HaiNan = 1;
