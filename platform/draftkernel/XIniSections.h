// XIniSections.h - the section names of a settings file (ini form, code page 936).
#pragma once

#include <string>
#include <string_view>
#include <vector>

class XIniAccess;

class XIniSections {
public:
  // Reads the file at the path; or takes the sections of a file already read.
  explicit XIniSections(std::string_view path);
  explicit XIniSections(const XIniAccess& ini);

  // Fills `names` with every section name in file order (each once) and returns their number;
  // 0 for a file that is missing or unreadable.
  int GetAllSection(std::vector<std::string>& names) const;

private:
  std::vector<std::string> m_names;
};
