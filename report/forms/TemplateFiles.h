// TemplateFiles.h - templates of the applied standard by the names the standards give them (the
// package rule is writer/TemplatePackage.h).
#pragma once

#include "writer/TemplatePackage.h"

#include <string>

// A template of the applied standard by its name: looked up as the standard's data files are
// (GetFilePathInSteOrStd: "SYS\STE\" in the label mode, then "SYS\STD\"), the name itself first,
// then its packages. True with the file's path when one is found.
bool FindStdTemplate(const std::string& name, std::string& path);
