// ShellOutput.cpp - running a command by the shell and reading what it prints.
#include "support/ShellOutput.h"

#include <cstdio>
#include <sstream>

namespace testsupport {

std::string Shell(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p)
    return out;
  char buf[4096];
  std::size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0)
    out.append(buf, n);
  pclose(p);
  return out;
}

std::string ShellTrimmed(const std::string& command) {
  std::string out = Shell(command);
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r' || out.back() == ' '))
    out.pop_back();
  return out;
}

bool HasImageMagickConvert() {
  return !Shell("command -v convert").empty() && Shell("convert -version").find("ImageMagick") != std::string::npos;
}

std::vector<int> ReadRgb(const std::string& file) {
  std::istringstream rgb(Shell("convert '" + file + "' -depth 8 rgb:- | od -An -v -tu1"));
  std::vector<int> values;
  for (int v = 0; rgb >> v;)
    values.push_back(v);
  return values;
}

} // namespace testsupport
