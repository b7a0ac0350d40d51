// AcGiSubEntityTraits.cpp - traits of drawn pieces.
#include "cad/AcGiSubEntityTraits.h"

AcGiSubEntityTraits::~AcGiSubEntityTraits() = default;
