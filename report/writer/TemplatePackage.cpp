// TemplatePackage.cpp - office templates and documents by their legacy names.
#include "writer/TemplatePackage.h"

#include "base/AppPaths.h"
#include "base/Text.h"

std::string LowerExtension(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
    return {};
  return AsciiLower(path.substr(dot));
}

std::vector<std::string> TemplateAlternates(const std::string& path) {
  const std::string ext = LowerExtension(path);
  if (ext == ".doc") return {".docx", ".dotx"};
  if (ext == ".dot") return {".dotx", ".docx"};
  if (ext == ".xls") return {".xlsx", ".xltx"};
  if (ext == ".xlt") return {".xltx", ".xlsx"};
  if (ext == ".dwg" || ext == ".dwt") return {".dwx"};
  return {};
}

std::string FindTemplatePackage(const std::string& path) {
  if (path.empty()) return {};
  const std::string resolved = ResolvePath(path);
  if (FileExists(resolved)) return resolved;
  const std::string ext = LowerExtension(path);
  for (const std::string& alt : TemplateAlternates(path)) {
    const std::string other = ResolvePath(path.substr(0, path.size() - ext.size()) + alt);
    if (FileExists(other)) return other;
  }
  return {};
}

bool FindOfficeFile(const std::string& name, std::string& path) {
  if (name.empty())
    return false;
  // Names come from rule files: they must stay inside the folders they are searched in.
  std::string inside;
  if (!ResolveInside("/", name, inside))
    return false;
  if (FindFile(name, &path))
    return true;
  const std::string ext = LowerExtension(name);
  for (const std::string& alt : TemplateAlternates(name))
    if (FindFile(name.substr(0, name.size() - ext.size()) + alt, &path))
      return true;
  return false;
}
