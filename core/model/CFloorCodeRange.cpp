// CFloorCodeRange.cpp - a set of storey numbers and its text form.
#include "model/CFloorCodeRange.h"

#include "base/StrFormat.h"

bool CFloorCodeRange::Has(int n) const {
  for (int i = 0; i < m_codes.Length(); ++i)
    if (m_codes[i] == n)
      return true;
  return false;
}

bool CFloorCodeRange::AddFloorCode(int n) {
  if (Has(n))
    return false;
  m_codes.Append(new int(n));
  return true;
}

bool CFloorCodeRange::AddFloorCodeList(const DList<int>& numbers) {
  bool noneNew = true;
  for (int i = 0; i < numbers.Length(); ++i)
    if (AddFloorCode(numbers[i]))
      noneNew = false;
  SortInc();
  return noneNew;
}

void CFloorCodeRange::SortInc() {
  const DList<int>& codes = m_codes; // the values (the non-const index gives pointers)
  const int n = codes.Length();
  for (int i = 0; i + 1 < n; ++i)
    for (int j = 0; j + 1 < n - i; ++j)
      if (codes[j] > codes[j + 1])
        m_codes.Swap(j, j + 1);
}

void CFloorCodeRange::CopyFrom(const CFloorCodeRange& other) {
  if (&other == this)
    return;
  m_codes.Reset();
  for (int i = 0; i < other.m_codes.Length(); ++i)
    m_codes.Append(new int(other.m_codes[i]));
}

std::string CFloorCodeRange::GetDesc() const {
  std::string text;
  const int n = m_codes.Length();
  int i = 0;
  while (i < n) {
    int j = i;
    // A run goes on while each number is the one before plus 1; in an unsorted set a smaller
    // number starts a run of its own.
    while (j + 1 < n && m_codes[j + 1] == m_codes[j] + 1)
      ++j;
    text += j > i ? StrFormatC("%d~%d,", m_codes[i], m_codes[j]) : StrFormatC("%d,", m_codes[i]);
    i = j + 1;
  }
  while (!text.empty() && text.back() == ',')
    text.pop_back();
  return text;
}
