// ObjectIdValid.h - whether an object id still names a live object of a drawing.
//
// Every layer that follows ids stored in drawing objects (the spaces beside a wall, the wall of an
// opening) tests them with this before opening them.
#pragma once

#include "cad/AcDbObjectId.h"

// Not null, naming an object that still exists and is not erased.
bool IsIdValid(AcDbObjectId id);
