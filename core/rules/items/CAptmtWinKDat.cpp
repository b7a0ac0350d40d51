// CAptmtWinKDat.cpp - the dwelling window result record.
#include "rules/items/CAptmtWinKDat.h"

#include "library/CompareFloat.h"

#include "base/NumberText.h"
#include "base/Text.h"

int CAptmtWinKDat::CompByWinRatio(const CAptmtWinKDat* a, const CAptmtWinKDat* b) {
  // Ratio texts are written by the item at their attribute's precision; three decimals decide.
  const int byRatio = CompareFloat(AtofC(b->m_sWinRatio.c_str()), AtofC(a->m_sWinRatio.c_str()), 3);
  return byRatio != 0 ? byRatio : CompareNoCase(a->m_sName, b->m_sName);
}
