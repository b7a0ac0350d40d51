// AcGiCommonDraw.cpp - draw contexts.
#include "cad/AcGiCommonDraw.h"

AcGiCommonDraw::~AcGiCommonDraw() = default;
