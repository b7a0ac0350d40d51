// TemplateFiles.cpp - the template files that stand for legacy template names.
#include "forms/TemplateFiles.h"

#include "settings/CStdSubPath.h"

bool FindStdTemplate(const std::string& name, std::string& path) {
  if (GetFilePathInSteOrStd(path, name.c_str()))
    return true;
  const std::string ext = LowerExtension(name);
  for (const std::string& alt : TemplateAlternates(name))
    if (GetFilePathInSteOrStd(path, (name.substr(0, name.size() - ext.size()) + alt).c_str()))
      return true;
  return false;
}
