// CROpenAreaRowRec.h - a room's (or dwelling's) result row held back with its ratios, so that the
// least favourable one can be picked when no row is listed.
#pragma once

#include "rules/language/CRItemCheck.h"

#include <memory>
#include <vector>

class CROpenAreaRowRec {
public:
  CROpenAreaRowRec() = default;
  CROpenAreaRowRec(CROpenAreaRowRec&&) = default;
  CROpenAreaRowRec& operator=(CROpenAreaRowRec&&) = default;
  virtual ~CROpenAreaRowRec() = default;

  std::unique_ptr<CRItemCheck> m_pRow; // owned until handed to a result list
  std::vector<double> m_values;        // the ratios in the item's order; 0 for one not given
};

// Order of two records: the ratios pairwise (as many as both have) to 6 decimals, ascending; then the
// rows' titles byte for byte. Negative, 0 or positive. The first record after sorting is the least
// favourable.
int CompareOpenAreaRowRec(const CROpenAreaRowRec& a, const CROpenAreaRowRec& b);
