// FetcherCommandLine.cpp - reading LibFetcher's arguments.
#include "core/FetcherCommandLine.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace {

std::string Upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

// "-X" is a flag; so is "/X", unless it reads as an absolute path: a further "/" in it, or an
// existing folder of that name.
bool IsFlag(const std::string& arg) {
  if (arg.size() < 2)
    return false;
  if (arg[0] == '-')
    return true;
  if (arg[0] != '/' || arg.find('/', 1) != std::string::npos)
    return false;
  std::error_code ec;
  return !std::filesystem::is_directory(arg, ec);
}

} // namespace

void CFetcherCommandLine::Parse(const std::vector<std::string>& args) {
  bool haveFolder = false;
  for (const std::string& arg : args) {
    if (IsFlag(arg)) {
      const std::string flag = Upper(arg.substr(1));
      if (flag == "ONLYCHECK" || flag == "OC")
        m_bOnlyCheck = true;
      else if (flag == "CHECKUPDATEBYLASTTIME" || flag == "CUBLT")
        m_bCheckUpdateByLastTime = true;
      continue;
    }
    if (!haveFolder) {
      m_strWorkFolder = arg;
      haveFolder = true;
    }
  }
}
