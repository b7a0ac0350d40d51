// XIntList.h - the owning list of integers (storey numbers, construction identifiers) with its
// compact text form.
//
// The text form writes the numbers ascending and a run of consecutive numbers as its first and
// last joined by "~": the storeys 1, 3, 4 and 5 read "1,3~5". Repeated numbers stay inside their
// run (3, 3, 4 reads "3~4").
#pragma once

#include "foundation/XList.h"

#include <string>

class XIntList : public XList<int> {
public:
  XIntList() : XList<int>(1) {}
  // Copies hold their own integers.
  XIntList(const XIntList& other) : XList<int>(1) { AppendList(other); }
  XIntList& operator=(const XIntList& other);
  XIntList(XIntList&&) noexcept = default;
  XIntList& operator=(XIntList&&) noexcept = default;
  ~XIntList() override = default;

  // Appends a copy of the value.
  void Add(int value) { Append(new int(value)); }
  // The position of the value's last occurrence (searching from the end), or -1.
  int GetIndex(int value) const;
  // Appends every value of the list, repeats included.
  void AppendList(const DList<int>& list);
  // Sorts the list ascending in place and returns its text form ("%d" for a single number,
  // "%d~%d" for a run, pieces joined by ","); empty for an empty list.
  std::string StrDesc();
};
