// XlsxFile.h - reading and writing the SpreadsheetML parts of a workbook (ECMA-376 Part 1).
#pragma once

#include <string>

namespace office {

class Workbook;
class OoxmlPackage;

class XlsxFile {
public:
  static bool Read(const OoxmlPackage& package, Workbook& book, std::string& error);
  static bool Write(const Workbook& book, bool asTemplate, OoxmlPackage& package, std::string& error);
};

} // namespace office
