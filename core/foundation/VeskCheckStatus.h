// VeskCheckStatus.h - the outcome of a compliance check, shared by the suite.
//
// An int with five meanings; other values may travel through (a status combination keeps them) and
// have no text. Texts: SVeskUtil::GetCheckStatus.
#pragma once

namespace Vesk {

enum CheckStatus : int {
  kCheckFailedTradeOff = -3, // not satisfied, but the performance trade-off may offset it
  kCheckUnknown = -2,        // no conclusion can be drawn
  kCheckFailed = -1,         // not satisfied
  kCheckNotNeeded = 0,       // no requirement applies, or nothing to check
  kCheckSatisfied = 1,       // satisfied
};

} // namespace Vesk
