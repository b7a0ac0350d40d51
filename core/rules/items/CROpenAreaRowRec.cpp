// CROpenAreaRowRec.cpp - the order of held-back room rows.
#include "rules/items/CROpenAreaRowRec.h"

#include "library/CompareFloat.h"

#include <algorithm>

namespace {

// Ratios compare to a millionth: equal openable ratios fall to the title.
constexpr unsigned char kRatioDigits = 6;

} // namespace

int CompareOpenAreaRowRec(const CROpenAreaRowRec& a, const CROpenAreaRowRec& b) {
  const size_t n = std::min(a.m_values.size(), b.m_values.size());
  for (size_t i = 0; i < n; ++i)
    if (const int c = CompareFloat(a.m_values[i], b.m_values[i], kRatioDigits))
      return c;
  const std::string& ta = a.m_pRow ? a.m_pRow->m_sTitle : std::string();
  const std::string& tb = b.m_pRow ? b.m_pRow->m_sTitle : std::string();
  return ta.compare(tb);
}
