// LibraryServices.cpp - what the material and construction libraries ask of the subsystems above them.
#include "library/LibraryServices.h"

TLibraryServices g_LibServices;
