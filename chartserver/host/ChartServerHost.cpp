// ChartServerHost.cpp - a local process that lets outside programs use the chart server: one
// request per line on standard input, or from the file named as the argument, one answer line each
// on standard output (the requests: CChartHost.h, docs/chartserver-protocol.md).
#include "CChartHost.h"

#include "base/AdsOut.h"

#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
  if (argc > 1 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::cout << "usage: ChartServerHost [REQUEST-FILE] (without a file the requests come from standard input)\n"
                 "One request per line (docs/chartserver-protocol.md): load LIBRARY [REGISTRY], create NAME "
                 "PROGID|CLSID,\nwindow NAME W H, call OBJECT MEMBER ARGS..., keep NAME OBJECT MEMBER ARGS..., advance MS, click WINDOW X Y, "
                 "render WINDOW FILE.png|.svg,\nrelease OBJECT, quit.\n";
    return 0;
  }
  // Standard output carries the answers: what the libraries say for the user (a registry file kept
  // aside as unreadable) goes to standard error.
  adsout.SetSink([](std::string_view text) { std::cerr << text << std::flush; });
  // A program that starts the host without a pipe to its input names a file of requests instead.
  std::ifstream file;
  if (argc > 1) {
    file.open(argv[1]);
    if (!file) {
      std::cerr << "ChartServerHost: cannot read " << argv[1] << "\n";
      return 2;
    }
  }
  std::istream& in = argc > 1 ? static_cast<std::istream&>(file) : std::cin;
  CChartHost host(std::cout);
  std::string line;
  while (std::getline(in, line))
    if (!host.Handle(line))
      break;
  host.ReleaseAll();
  return 0;
}
