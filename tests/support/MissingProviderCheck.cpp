// MissingProviderCheck.cpp - the handler of missing-provider reports in test programs.
#include "support/MissingProviderCheck.h"

#include "base/ContextSlot.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string>& Caught() {
  static std::vector<std::string> reports;
  return reports;
}

void FailTheTest(const std::string& message) { ADD_FAILURE() << message; }

void Catch(const std::string& message) { Caught().push_back(message); }

// Installed before main runs, so no test can ask a context unnoticed.
const bool s_installed = (SetMissingProviderHandler(&FailTheTest), true);

} // namespace

ExpectMissingProvider::ExpectMissingProvider() {
  Caught().clear();
  SetMissingProviderHandler(&Catch);
}

ExpectMissingProvider::~ExpectMissingProvider() {
  SetMissingProviderHandler(&FailTheTest);
  Caught().clear();
}

const std::vector<std::string>& ExpectMissingProvider::Reports() const { return Caught(); }
