// FetcherCommandLine.h - the command line of LibFetcher: the work folder and two flags.
#pragma once

#include <string>
#include <vector>

class CFetcherCommandLine {
public:
  // Reads the arguments after the program name. An argument starting with "-" or "/" is a flag
  // (an absolute path is none: a "/" further on, or an existing folder of that name),
  // compared without case: "OnlyCheck"/"OC" and "CheckUpdateByLastTime"/"CUBLT"; other flags are
  // ignored. The first other argument is the work folder; further ones are ignored.
  void Parse(const std::vector<std::string>& args);

  std::string m_strWorkFolder; // empty when none was given
  bool m_bOnlyCheck = false;
  bool m_bCheckUpdateByLastTime = false;
};
