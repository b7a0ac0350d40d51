// EdCodes.h - the result codes, value types and error statuses the host's input, command and LISP
// functions use.
//
// The codes themselves belong to the drawing database's headers (AdsCodes.h, AcadErrorStatus.h);
// this header pulls them in and, while the host is built without them, declares the few it needs
// with the same values, so both sides always agree on the numbers plug-ins compare with.
#pragma once

#include <cstdint>

#if __has_include("cad/AdsCodes.h")
#include "cad/AdsCodes.h"
#else
using ads_real = double;
using ads_point = ads_real[3];
using ads_name = std::int64_t[2];
enum : int {
  RTNONE = 5000,
  RTREAL = 5001,
  RTPOINT = 5002,
  RTSHORT = 5003,
  RTANG = 5004,
  RTSTR = 5005,
  RTENAME = 5006,
  RTPICKS = 5007,
  RTORINT = 5008,
  RT3DPOINT = 5009,
  RTLONG = 5010,
  RTVOID = 5014,
  RTLB = 5016,
  RTLE = 5017,
  RTDOTE = 5018,
  RTNIL = 5019,
  RTDXF0 = 5020,
  RTT = 5021,
  RTRESBUF = 5023,
  RTNORM = 5100,
  RTERROR = -5001,
  RTCAN = -5002,
  RTREJ = -5003,
  RTFAIL = -5004,
  RTKWORD = -5005,
  RTINPUTTRUNCATED = -5008,
};
#endif

#if __has_include("cad/AcadErrorStatus.h")
#include "cad/AcadErrorStatus.h"
#else
namespace Acad {
enum ErrorStatus {
  eOk = 0,
  eNotImplemented = 1,
  eInvalidInput = 3,
  eNullPtr = 7,
  eKeyNotFound = 13,
  eDuplicateKey = 14,
  eNotApplicable = 20,
  eFileNotFound = 42,
  eFileAccessErr = 43,
  eBadDwgFile = 44,
};
} // namespace Acad
#endif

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
