// XIntList.cpp - positions, appending and the text form of an integer list.
#include "foundation/XIntList.h"

#include "base/StrFormat.h"

#include <algorithm>
#include <vector>

XIntList& XIntList::operator=(const XIntList& other) {
  if (this != &other) {
    Reset();
    AppendList(other);
  }
  return *this;
}

int XIntList::GetIndex(int value) const {
  for (int i = Length() - 1; i >= 0; --i)
    if ((*this)[i] == value)
      return i;
  return -1;
}

void XIntList::AppendList(const DList<int>& list) {
  // Read everything first: the list may be this one.
  std::vector<int> values;
  values.reserve(static_cast<size_t>(list.Length()));
  for (int i = 0; i < list.Length(); ++i)
    values.push_back(list[i]);
  for (int v : values)
    Add(v);
}

std::string XIntList::StrDesc() {
  const int n = Length();
  if (n == 0)
    return std::string();
  std::vector<int> values;
  values.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i)
    values.push_back((*this)[i]);
  std::stable_sort(values.begin(), values.end());
  for (int i = 0; i < n; ++i)
    (*this)[i] = values[static_cast<size_t>(i)];

  std::string text;
  size_t first = 0;
  while (first < values.size()) {
    size_t last = first;
    // A run goes on while each number exceeds the one before by at most 1 (repeats included).
    // Compared as long long: the difference of two ints may not fit an int.
    while (last + 1 < values.size() &&
           static_cast<long long>(values[last + 1]) - static_cast<long long>(values[last]) <= 1)
      ++last;
    // A run of one number (repeats of it included) is written once.
    if (values[first] == values[last])
      text += StrFormat("%d,", values[first]);
    else
      text += StrFormat("%d~%d,", values[first], values[last]);
    first = last + 1;
  }
  while (!text.empty() && text.back() == ',')
    text.pop_back();
  return text;
}
