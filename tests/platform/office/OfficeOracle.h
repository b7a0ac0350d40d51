// OfficeOracle.h - an office program (LibreOffice headless) as an independent reader of the .docx
// and .xlsx files we write: whether it is installed, whether its absence is an error, a conversion.
//
// On a developer machine a test that needs the office program is skipped when it is missing. CI
// installs it (tools/packages-test.txt) and sets VESK_REQUIRE_OFFICE=1, so that there a missing
// office program fails the test instead of letting the check pass unseen.
#pragma once

#include "platform/draftkernel/RunCommand.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace officeoracle {

inline bool HaveSoffice() { return HaveProgram("soffice"); }

// True when the environment makes a missing office program an error (CI).
inline bool SofficeRequired() {
  const char* v = std::getenv("VESK_REQUIRE_OFFICE");
  return v != nullptr && std::string(v) == "1";
}

// Converts `file` with the office program's `--convert-to` target into `outDir`; returns the
// converted file's path, or empty (the program's output then goes to the test's log).
inline std::string SofficeConvert(const std::string& file, const std::string& target,
                                  const std::string& outDir, const std::string& extension) {
  // A profile and home of its own in the output folder: the test neither reads nor changes the
  // user's settings, and conversions running at once do not wait on each other's profile lock. A
  // first start builds the profile, which takes a few seconds; the limit only catches a hang.
  const std::string cmd = "HOME='" + outDir + "' timeout -k 10 120 soffice -env:UserInstallation=file://" +
                          outDir + "/profile --headless --norestore --nologo --convert-to '" + target +
                          "' --outdir '" + outDir + "' '" + file + "'";
  int raw = 0;
  const std::string out = RunCommand(cmd + " 2>&1", raw);
  const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  const std::string result =
      outDir + "/" + std::filesystem::path(file).stem().string() + "." + extension;
  if (std::filesystem::exists(result))
    return result;
  std::fprintf(stderr, "soffice --convert-to %s of %s gave no file (status %d):\n%s\n", target.c_str(),
               file.c_str(), status, out.c_str());
  return {};
}

} // namespace officeoracle

// Put first in a test that needs the office program: where it is missing the test is skipped, or
// fails when VESK_REQUIRE_OFFICE=1. `package` names the Debian package that provides it.
#define VESK_NEED_SOFFICE(package)                                                                     \
  do {                                                                                               \
    if (!officeoracle::HaveSoffice()) {                                                              \
      if (officeoracle::SofficeRequired())                                                           \
        FAIL() << "soffice (LibreOffice headless) is not installed but VESK_REQUIRE_OFFICE=1; "     \
                  "install " package " (tools/packages-test.txt)";                                  \
      GTEST_SKIP() << "soffice (LibreOffice headless) is not installed; install " package           \
                      " to run this check";                                                          \
    }                                                                                                \
  } while (0)

// Put first in a test that reads the pages of a PDF with pdftotext (poppler-utils), installed with
// the office program by tools/packages-test.txt: skipped where it is missing, failed where
// VESK_REQUIRE_OFFICE=1.
#define VESK_NEED_PDFTOTEXT()                                                                          \
  do {                                                                                               \
    if (!::HaveProgram("pdftotext")) {                                                               \
      if (officeoracle::SofficeRequired())                                                           \
        FAIL() << "pdftotext is not installed but VESK_REQUIRE_OFFICE=1; install poppler-utils "    \
                  "(tools/packages-test.txt)";                                                       \
      GTEST_SKIP() << "pdftotext is not installed; install poppler-utils to run this check";        \
    }                                                                                                \
  } while (0)
