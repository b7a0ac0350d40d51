// OoxmlPackage.h - an Office Open XML package (ECMA-376 Part 2, Open Packaging Conventions) in memory.
//
// A package is a zip file of named parts plus "[Content_Types].xml" and relationship parts. This
// class reads a package whole (with limits, so a damaged or hostile file gives an error, never a
// crash or an exhausted machine), lets the document models take and put parts, and writes the
// package whole or not at all.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace office {

struct PackageRel {
  std::string id;
  std::string type;   // relationship type URI
  std::string target; // part name resolved against the source part ("word/media/image1.png"),
                      // or the target as written when `external`
  bool external = false;
};

class OoxmlPackage {
public:
  // Largest part and largest total that a package may unpack to (bytes).
  static constexpr size_t kMaxPartBytes = 64u << 20;
  static constexpr size_t kMaxTotalBytes = 256u << 20;

  // Reads the package at `path` (an existing file). On failure returns false with a message naming
  // the file in `error`.
  bool Load(const std::string& path, std::string& error);
  bool LoadFromBytes(const std::string& bytes, const std::string& name, std::string& error);

  // Writes the package (parts and content types) to `path` atomically.
  bool Save(const std::string& path, std::string& error) const;
  // The package as zip bytes; empty on failure with a message in `error`.
  std::string ToBytes(std::string& error) const;

  bool Has(const std::string& part) const { return m_parts.count(part) != 0; }
  const std::string* Part(const std::string& part) const;
  void SetPart(const std::string& part, std::string data, const std::string& contentType = {});
  void RemovePart(const std::string& part);
  std::vector<std::string> PartNames() const;

  // Content type of a part: its override, else the default of its extension; empty when none.
  std::string ContentType(const std::string& part) const;
  void SetDefaultType(const std::string& extension, const std::string& contentType);
  void SetOverrideType(const std::string& part, const std::string& contentType);

  // Relationships of `source` ("" for the package itself, else a part name such as
  // "word/document.xml"), read from the matching "_rels/....rels" part. Damaged entries are skipped.
  std::vector<PackageRel> Rels(const std::string& source) const;
  // Writes the relationship part of `source`; internal targets are made relative to it.
  void SetRels(const std::string& source, const std::vector<PackageRel>& rels);
  static std::string RelsPartName(const std::string& source);

private:
  std::map<std::string, std::string> m_parts;           // part name (no leading '/') -> bytes
  std::map<std::string, std::string> m_defaultTypes;    // lower-case extension -> content type
  std::map<std::string, std::string> m_overrideTypes;   // part name -> content type
};

// The package file for an office file name: `path` itself when it exists, else the same name with
// one of the `alternates` extensions (".dotx" for ".dot" ...); empty when there is none.
std::string FindOfficePackage(const std::string& path, const std::vector<std::string>& alternates);

// Escapes a UTF-8 text for XML character data and attribute values; characters XML 1.0 cannot hold
// (most C0 controls) are dropped and invalid UTF-8 becomes U+FFFD.
std::string XmlEscape(const std::string& text);

} // namespace office
