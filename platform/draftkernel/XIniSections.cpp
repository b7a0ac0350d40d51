// XIniSections.cpp - section names of an ini file.
#include "draftkernel/XIniSections.h"

#include "base/IniFile.h"
#include "draftkernel/XIniAccess.h"

XIniSections::XIniSections(std::string_view path) {
  IniFile ini;
  if (ini.Load(path))
    m_names = ini.SectionNames();
}

XIniSections::XIniSections(const XIniAccess& ini) : m_names(ini.GetSectionNames()) {}

int XIniSections::GetAllSection(std::vector<std::string>& names) const {
  names = m_names;
  return static_cast<int>(names.size());
}
