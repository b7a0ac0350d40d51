// EdCodes.h - the result codes, value types and error statuses of the host's input, command and
// LISP functions, and the input controls of acedInitGet.
//
// The codes themselves are the drawing database's (AdsCodes.h, AcadErrorStatus.h): one set of
// numbers for everything plug-ins compare with.
#pragma once

#include "cad/AcadErrorStatus.h"
#include "cad/AdsCodes.h"

// Input-control bits of acedInitGet: they apply to the next prompt only.
enum : int {
  RSG_NONULL = 1,   // Enter is refused: the prompt asks again
  RSG_NOZERO = 2,   // zero is refused
  RSG_NONEG = 4,    // negative numbers are refused
  RSG_NOLIM = 8,    // drawing limits are not checked (never checked here)
  RSG_GETZ = 16,    // 3D points (points always carry z here)
  RSG_DASH = 32,    // dashed rubber band (nothing to draw here)
  RSG_2D = 64,      // distances ignore z
  RSG_OTHER = 128,  // any text is accepted as a keyword answer
};
