// main.cpp - cadhost, the headless CAD host of the suite.
//
// Sets the installation root and answers --help and --version. Drawings, plug-ins and scripts are
// handled by the host layer as it grows.
#include "base/AdsOut.h"
#include "base/AppPaths.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

void PrintUsage() {
  std::printf(
      "usage: cadhost [--data DIR] [--version] [--help]\n"
      "  --data DIR   installation data folder (default: $VESK_ROOT, else the shipped data/)\n"
      "  --version    print the version and the data folder, then exit\n"
      "  --help       print this text, then exit\n");
}

} // namespace

int main(int argc, char** argv) {
  std::string data;
  bool version = false;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0) {
      PrintUsage();
      return 0;
    } else if (std::strcmp(a, "--version") == 0) {
      version = true;
    } else if (std::strcmp(a, "--data") == 0 && i + 1 < argc) {
      data = argv[++i];
    } else {
      std::fprintf(stderr, "cadhost: unknown argument \"%s\" (try --help)\n", a);
      return 2;
    }
  }
  const bool rootOk = InitAppRoot(data, VESK_DEFAULT_DATA_DIR);
  if (!rootOk) {
    std::fprintf(stderr, "cadhost: data folder \"%s\" does not exist\n", g_sAppRoot.c_str());
    return 1;
  }
  if (version) {
    adsout << "cadhost " << VESK_VERSION << "\n" << "data: " << g_sAppRoot << "\n";
    return 0;
  }
  PrintUsage();
  return 0;
}
