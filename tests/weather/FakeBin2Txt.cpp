// FakeBin2Txt.cpp - a stand-in for the DOE-2 weather converter in tests: copies the file named in
// FAKE_BIN2TXT_FIXTURE to WEATHER.FMT in the working folder (after checking that WEATHER.BIN is
// there), exits with FAKE_BIN2TXT_EXIT (default 0), or with FAKE_BIN2TXT_HANG set starts a child,
// writes its id to hang.pid and waits until killed. FAKE_BIN2TXT_KEEP names a file that receives a copy
// of WEATHER.BIN.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

int main() {
  if (std::getenv("FAKE_BIN2TXT_HANG")) {
    // A child of its own, so that killing only the converter would leave one behind.
    const pid_t child = fork();
    if (child == 0)
      for (;;)
        pause();
    if (FILE* f = std::fopen("hang.pid", "w")) {
      std::fprintf(f, "%d\n", static_cast<int>(child));
      std::fclose(f);
    }
    for (;;)
      pause();
  }
  std::ifstream bin("WEATHER.BIN", std::ios::binary);
  if (!bin)
    return 2;
  // A copy of the input for the test to compare, WEATHER.BIN itself being removed by the command.
  if (const char* keep = std::getenv("FAKE_BIN2TXT_KEEP"); keep && *keep) {
    std::ofstream copy(keep, std::ios::binary);
    copy << bin.rdbuf();
  }
  if (const char* fixture = std::getenv("FAKE_BIN2TXT_FIXTURE"); fixture && *fixture) {
    std::ifstream in(fixture, std::ios::binary);
    std::ofstream out("WEATHER.FMT", std::ios::binary);
    out << in.rdbuf();
  }
  const char* code = std::getenv("FAKE_BIN2TXT_EXIT");
  return code ? std::atoi(code) : 0;
}
