// CAptmtWinKDat.cpp - the dwelling window result record.
#include "rules/items/CAptmtWinKDat.h"

#include "library/CompareFloat.h"

#include "base/NumberText.h"
#include "base/Text.h"

#include <optional>

int CAptmtWinKDat::CompByWinRatio(const CAptmtWinKDat* a, const CAptmtWinKDat* b) {
  // Ratio texts are written by the item at their attribute's precision; three decimals decide. A
  // ratio that is no number ("－") comes first, never read as 0 and listed last, out of the rows shown.
  const std::optional<double> ra = ParseFiniteDouble(a->m_sWinRatio), rb = ParseFiniteDouble(b->m_sWinRatio);
  if (ra.has_value() != rb.has_value())
    return ra ? 1 : -1;
  const int byRatio = ra ? CompareFloat(*rb, *ra, 3) : 0;
  return byRatio != 0 ? byRatio : CompareNoCase(a->m_sName, b->m_sName);
}
