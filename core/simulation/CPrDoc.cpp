// CPrDoc.cpp - simulation input documents.
#include "simulation/CPrDoc.h"

std::string CPrDoc::g_sPath;
