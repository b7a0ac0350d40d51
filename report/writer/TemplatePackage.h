// TemplatePackage.h - office templates and documents by the legacy names the standards give them.
//
// Standard files and rule files name their templates with the legacy extensions of the office
// programs and the drawing; the installation ships the packages of the same name. One rule for
// every existence test of a template: the name itself when such a file exists, else the same name
// with the package extension: ".docx"/".dotx" for ".doc"/".dot", ".xlsx"/".xltx" for ".xls"/".xlt",
// ".dwx" for ".dwg"/".dwt".
#pragma once

#include <string>
#include <vector>

// The extension of a path with its point, in lower case; empty when it has none.
std::string LowerExtension(const std::string& path);

// The package extensions that stand for the path's extension (compared without regard to case), the
// corresponding one first; none for any other extension.
std::vector<std::string> TemplateAlternates(const std::string& path);

// The file that stands for a template path (relative paths lie under the installation root): the
// path itself, else its package; empty when neither exists.
std::string FindTemplatePackage(const std::string& path);

// An office file of the installation by its legacy name: the file itself, else its package by the
// rule above. Searched as the installation searches files (the root, then "sys", then the support
// folders). A name that climbs out of its folder or is absolute finds nothing.
bool FindOfficeFile(const std::string& name, std::string& path);
