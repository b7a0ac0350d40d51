// CFloorCodeRange.h - a set of storey numbers and its short text form ("1~3,5"), with which the
// reports say which storeys an item concerns.
#pragma once

#include "foundation/DList.h"

#include <string>

class CFloorCodeRange {
public:
  CFloorCodeRange() = default;
  CFloorCodeRange(const CFloorCodeRange&) = delete;
  CFloorCodeRange& operator=(const CFloorCodeRange&) = delete;
  virtual ~CFloorCodeRange() = default;

  bool Has(int n) const;
  // Appends n unless present (no sorting); false when it was present.
  bool AddFloorCode(int n);
  // Adds the numbers not yet present, then sorts ascending; true when none of them was new.
  bool AddFloorCodeList(const DList<int>& numbers);
  void SortInc();
  // The other set's numbers, in its order, replace these.
  void CopyFrom(const CFloorCodeRange& other);
  // Runs of consecutive numbers as "first~last", single numbers as they are, joined by commas in
  // set order; empty for an empty set. {1, 2, 3, 5} gives "1~3,5".
  std::string GetDesc() const;

  const DList<int>& GetCodes() const { return m_codes; }

private:
  DList<int> m_codes{1};
};
