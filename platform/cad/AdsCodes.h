// AdsCodes.h - result codes and value types of prompts, LISP functions and result buffers.
//
// The numbers are the ones plug-ins compare with: 5100 normal, 5000 none (Enter), -5001 error,
// -5002 cancel, -5005 keyword. A result buffer's type is either one of the RT codes below or a DXF
// group code (AcDbConstants.h).
#pragma once

#include <cstdint>

using ads_real = double;
using ads_point = ads_real[3];
// An entity or selection-set name: the first word holds the token, the second is 0.
using ads_name = std::int64_t[2];

enum : int {
  // Value types of result buffers.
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
  // Results of prompts and calls.
  RTNORM = 5100,
  RTERROR = -5001,
  RTCAN = -5002,
  RTREJ = -5003,
  RTFAIL = -5004,
  RTKWORD = -5005,
  RTINPUTTRUNCATED = -5008,
};
