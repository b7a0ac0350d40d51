// DecimalCommaLocale.h - a test fixture that runs its tests under a locale writing a decimal comma.
//
// Numbers in drawings, settings and dialogs are written with '.', whatever the user's locale; a
// reader that asks the C library in the program's locale reads "0.5" as 0 there. Tests derived
// from DecimalCommaLocaleTest run with the global C and C++ locales set to de_DE.UTF-8 and get the
// previous locales back afterwards. Where that locale is not installed (a developer machine) the
// tests are skipped with a message, unless VESK_REQUIRE_LOCALE=1 (CI, where tools/setup.sh makes it),
// which turns the missing locale into a failure.
#pragma once

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <locale>
#include <stdexcept>
#include <string>

class DecimalCommaLocaleTest : public ::testing::Test {
public:
  static constexpr const char* kLocale = "de_DE.UTF-8";

protected:
  void SetUp() override {
    const char* old = std::setlocale(LC_ALL, nullptr);
    m_oldC = old ? old : "C";
    std::locale comma;
    try {
      comma = std::locale(kLocale);
    } catch (const std::runtime_error&) {
      const char* require = std::getenv("VESK_REQUIRE_LOCALE");
      if (require && std::strcmp(require, "1") == 0)
        FAIL() << "locale " << kLocale << " is not installed (tools/setup.sh generates it)";
      GTEST_SKIP() << "locale " << kLocale << " is not installed; run tools/setup.sh or "
                   << "localedef -i de_DE -f UTF-8 de_DE.UTF-8 (VESK_REQUIRE_LOCALE=1 makes this a failure)";
    }
    m_oldCxx = std::locale::global(comma); // also sets the C library's locale, it has a name
    m_switched = true;
    // The fault these tests look for shows only if the locale really reads a decimal comma.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    ASSERT_EQ(std::strtod("0.5", nullptr), 0.0);
  }

  void TearDown() override {
    if (!m_switched)
      return;
    std::locale::global(m_oldCxx);
    std::setlocale(LC_ALL, m_oldC.c_str());
  }

private:
  std::string m_oldC;
  std::locale m_oldCxx;
  bool m_switched = false;
};
