// main.cpp - cadhost, the headless CAD host of the suite: loads the plug-ins, opens drawings and runs
// commands from a script or the terminal (see CCadHost.h).
#include "CCadHost.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  CCadHost host;
  return host.Run(args);
}
