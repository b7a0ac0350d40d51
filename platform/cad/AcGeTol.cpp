// AcGeTol.cpp - the process-wide default tolerance of the geometry types.
#include "cad/AcGeTol.h"

AcGeTol AcGeContext::gTol;
