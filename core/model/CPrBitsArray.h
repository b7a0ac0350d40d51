// CPrBitsArray.h - a growable array of status words (CPrBits) for the storey assembly.
//
// Made with a capacity of n default (all clear) words of which none is in use yet, and a growth
// step by which the capacity rises when an added word does not fit. When the words cannot be
// allocated the array starts with no words and capacity 0.
#pragma once

#include "records/CPrBits.h"

#include <memory>

class CPrBitsArray {
public:
  // n words (none when n is below 1), growing by `growBy` words at a time (by one when it is
  // below 1).
  CPrBitsArray(int n, int growBy);
  CPrBitsArray(const CPrBitsArray&) = delete;
  CPrBitsArray& operator=(const CPrBitsArray&) = delete;

  // The words; null when the array has none.
  CPrBits* GetData() { return m_words.get(); }
  const CPrBits* GetData() const { return m_words.get(); }
  int GetCapacity() const { return m_capacity; }
  // The number of words in use.
  int GetSize() const { return m_size; }
  int GetGrowBy() const { return m_growBy; }

  // Appends a word, growing the capacity by the growth step when full; its index, or -1 when the
  // larger array cannot be allocated (the array is then unchanged).
  int Add(const CPrBits& word);
  // The word in use at `index`; null outside 0..GetSize()-1.
  CPrBits* GetAt(int index);
  const CPrBits* GetAt(int index) const;

private:
  std::unique_ptr<CPrBits[]> m_words;
  int m_capacity = 0;
  int m_size = 0;
  int m_growBy = 0;
};
