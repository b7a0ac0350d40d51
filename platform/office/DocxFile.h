// DocxFile.h - reading and writing the WordprocessingML parts of a document (ECMA-376 Part 1).
//
// Read takes the main document, styles and core properties of a package into a Document; Write
// puts them back into a package that keeps every other part of the template (headers, footers,
// numbering, theme, settings) as it was.
#pragma once

#include <string>

namespace office {

class Document;
class OoxmlPackage;

class DocxFile {
public:
  // Largest nesting of tables read (deeper input is refused as damaged).
  static constexpr int kMaxTableDepth = 16;

  static bool Read(const OoxmlPackage& package, Document& doc, std::string& error);
  static bool Write(const Document& doc, bool asTemplate, OoxmlPackage& package, std::string& error);
};

} // namespace office
