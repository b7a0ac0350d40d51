// CombineCheckStatus.cpp - folding check statuses.
#include "rules/language/CombineCheckStatus.h"

namespace {

// The weight of a status in the fold: the heavier one wins. A definite failure outweighs a check
// without a conclusion, which outweighs a pass; "not needed" weighs nothing.
int Weight(Vesk::CheckStatus s) {
  using namespace Vesk;
  switch (s) {
  case kCheckFailed:
    return 4;
  case kCheckFailedTradeOff:
    return 3;
  case kCheckUnknown:
    return 2;
  case kCheckSatisfied:
    return 1;
  default:
    return 0;
  }
}

bool IsKnownStatus(Vesk::CheckStatus s) { return s >= Vesk::kCheckFailedTradeOff && s <= Vesk::kCheckSatisfied; }

} // namespace

Vesk::CheckStatus CombineCheckStatus(Vesk::CheckStatus a, Vesk::CheckStatus b) {
  if (!IsKnownStatus(a))
    return a;
  if (!IsKnownStatus(b))
    return Weight(a) <= Weight(Vesk::kCheckSatisfied) ? b : a;
  return Weight(b) > Weight(a) ? b : a;
}
