// CombineCheckStatus.cpp - folding check statuses.
#include "rules/language/CombineCheckStatus.h"

Vesk::CheckStatus CombineCheckStatus(Vesk::CheckStatus a, Vesk::CheckStatus b) {
  using namespace Vesk;
  switch (a) {
  case kCheckSatisfied:
  case kCheckNotNeeded:
    return b == kCheckNotNeeded ? a : b;
  case kCheckFailed:
    return b == kCheckUnknown ? kCheckUnknown : kCheckFailed;
  case kCheckUnknown:
    return kCheckUnknown;
  case kCheckFailedTradeOff:
    return (b == kCheckFailed || b == kCheckUnknown) ? b : kCheckFailedTradeOff;
  default:
    return a;
  }
}
