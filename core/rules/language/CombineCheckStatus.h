// CombineCheckStatus.h - folding the statuses of several checks into one.
#pragma once

#include "foundation/VeskCheckStatus.h"

// The status of a and b together, folded from 0 over the rows of an item, the items of a rule set and
// the rows of a report's conclusion table. Three-valued: a definite failure is never hidden by a check
// without a conclusion. "Not satisfied" (-1) dominates, then "not satisfied, trade-off possible" (-3:
// a failure the performance trade-off may offset, still a failure when something else is unknown),
// then "no conclusion" (-2: only when nothing fails), then "satisfied" (1); "not needed" (0) changes
// nothing. A first argument outside -3..1 is returned as it is; a second one outside that range is
// returned when a is 1 or 0 and ignored when a already says "not satisfied" or "no conclusion".
Vesk::CheckStatus CombineCheckStatus(Vesk::CheckStatus a, Vesk::CheckStatus b);
