// ProcessStateCheck.cpp - every test program fails a test that leaves the process changed.
//
// The tests of a program share one process and run in any order, so a test that changes the
// working directory, the environment, the locale or the installation root and does not put it back
// changes the tests after it. Each test is compared with the state it started in; a difference
// fails that test, naming what changed, and is undone so that the next test starts clean.
#include "base/AppPaths.h"

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <locale>
#include <map>
#include <string>
#include <system_error>

#include <stdlib.h>
#include <unistd.h>

extern char** environ;

namespace {

std::map<std::string, std::string> Environment() {
  std::map<std::string, std::string> vars;
  for (char** e = environ; e && *e; ++e) {
    const std::string entry = *e;
    const size_t eq = entry.find('=');
    if (eq != std::string::npos)
      vars[entry.substr(0, eq)] = entry.substr(eq + 1);
  }
  return vars;
}

std::string CurrentDir() {
  std::error_code ec;
  const std::filesystem::path dir = std::filesystem::current_path(ec);
  return ec ? std::string() : dir.string();
}

std::string CLocale() {
  const char* name = std::setlocale(LC_ALL, nullptr);
  return name ? name : "";
}

class CProcessStateCheck final : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    m_dir = CurrentDir();
    m_env = Environment();
    m_cLocale = CLocale();
    m_locale = std::locale();
    m_appRoot = g_sAppRoot;
  }

  // Runs before the result printer (end events go to the listeners in reverse order), so a
  // failure added here is reported with the test.
  void OnTestEnd(const ::testing::TestInfo&) override {
    if (CurrentDir() != m_dir) {
      ADD_FAILURE() << "the test left the working directory at " << CurrentDir() << " (was " << m_dir << ")";
      if (chdir(m_dir.c_str()) != 0)
        ADD_FAILURE() << "cannot return to " << m_dir;
    }
    const std::map<std::string, std::string> now = Environment();
    for (const auto& [name, value] : m_env) {
      auto it = now.find(name);
      if (it == now.end() || it->second != value) {
        ADD_FAILURE() << "the test left the environment variable " << name << " changed";
        setenv(name.c_str(), value.c_str(), 1);
      }
    }
    for (const auto& [name, value] : now)
      if (!m_env.count(name)) {
        ADD_FAILURE() << "the test left the environment variable " << name << " set";
        unsetenv(name.c_str());
      }
    if (CLocale() != m_cLocale) {
      ADD_FAILURE() << "the test left the C locale at " << CLocale() << " (was " << m_cLocale << ")";
      std::setlocale(LC_ALL, m_cLocale.c_str());
    }
    if (std::locale() != m_locale) {
      ADD_FAILURE() << "the test left the global C++ locale changed";
      std::locale::global(m_locale);
    }
    if (g_sAppRoot != m_appRoot) {
      ADD_FAILURE() << "the test left the installation root at \"" << g_sAppRoot << "\" (was \"" << m_appRoot
                    << "\")";
      g_sAppRoot = m_appRoot;
    }
  }

  std::string m_dir;
  std::map<std::string, std::string> m_env;
  std::string m_cLocale;
  std::locale m_locale;
  std::string m_appRoot;
};

const bool s_processStateCheckRegistered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new CProcessStateCheck);
  return true;
}();

} // namespace
