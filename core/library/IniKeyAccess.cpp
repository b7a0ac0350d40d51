// IniKeyAccess.cpp - reading and writing one key of a settings file.
#include "library/IniKeyAccess.h"

#include "base/AppPaths.h"
#include "draftkernel/XIniAccess.h"

int ReadFromIni(const char* file, const char* section, const char* key, std::string& out) {
  if (!file || !section || !key)
    return 0;
  XIniAccess ini(file);
  if (ini.GetSection(section) != XIniAccess::kFound)
    return 0;
  const XIniDesc* desc = ini.SetCurrent(key);
  if (!desc)
    return 0;
  out = desc->GetValue();
  return 1;
}

int WriteToIni(const char* file, const char* section, const char* key, const char* value) {
  if (!file || !section || !key || !value)
    return 0;
  XIniAccess ini(file);
  if (ini.SetSection(section, 0) != XIniAccess::kFound)
    return 0;
  if (!ini.SetDesc(key, value))
    return 0;
  return ini.SetSection(nullptr, 0) == XIniAccess::kFound ? 1 : 0;
}

int QelReadFromIni(const char* file, const char* section, const char* key, std::string& out) {
  std::string fullPath;
  if (!file || !FindFile(file, &fullPath))
    return 0;
  return ReadFromIni(fullPath.c_str(), section, key, out);
}

int QelWriteToIni(const char* file, const char* section, const char* key, const char* value) {
  std::string fullPath;
  if (!file || !FindFile(file, &fullPath))
    return 0;
  return WriteToIni(fullPath.c_str(), section, key, value);
}
