// MissingProviderCheck.h - test programs fail a test that asks a context with no provider.
//
// Every test program installs a handler (MissingProviderCheck.cpp) that turns a report of a
// missing provider into a failure of the running test. A test of that error path catches the
// reports instead while an ExpectMissingProvider lives.
#pragma once

#include <string>
#include <vector>

class ExpectMissingProvider {
public:
  ExpectMissingProvider();
  ~ExpectMissingProvider();
  ExpectMissingProvider(const ExpectMissingProvider&) = delete;
  ExpectMissingProvider& operator=(const ExpectMissingProvider&) = delete;

  // The reports caught so far, in order.
  const std::vector<std::string>& Reports() const;
};
