// GbXmlExtension.h - the suite's extension of a gbXML document: what the building model holds that the
// schema's elements cannot carry, written beside them by the export and read back by the import.
//
// The schema (gbXML 6.01) leaves one element of the root open to any content: aecXML, declared
// without a type. The extension is one element "Model" of the suite's namespace (kGbXmlExtNamespace)
// under it. Its records complete the gbXML elements they name by id (attribute "idRef"): the kind, the
// construction and the features of a surface, the label, the product and the shading device of an
// opening, a space's description, usage and height, the storeys' heights; and they carry what has no
// gbXML element of its own: the roof slabs and dormers of a roof storey, the columns of a storey.
// A program that does not know the namespace passes it over; a file without it (another program's)
// is read as its gbXML elements alone tell. docs/gbxml.md lists the records and their attributes.
//
// Lengths are in the document's lengthUnit, areas in its areaUnit. Texts are UTF-8 with every byte
// outside printable ASCII, and "%", written as %XX (two upper-case hexadecimal digits), so that a
// document written without Chinese stays ASCII.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TiXmlElement;

// The namespace of the extension, its prefix in the documents the suite writes, and its version (a
// Model of a higher version is not read).
constexpr const char* kGbXmlExtNamespace = "urn:vesk:gbxml-extension";
constexpr const char* kGbXmlExtPrefix = "vesk";
constexpr int kGbXmlExtVersion = 1;
// The open element of the schema's root that holds the extension.
constexpr const char* kGbXmlExtHolder = "aecXML";

// Texts of the extension (see the file comment).
std::string GbXmlExtEncode(std::string_view utf8);
// Decoding leaves a "%" that is not followed by two hexadecimal digits as it stands.
std::string GbXmlExtDecode(std::string_view text);

// ---- writing ----
// The extension's Model element, made under a new aecXML element appended to `root` with its namespace
// declared.
TiXmlElement* GbXmlExtAppendModel(TiXmlElement& root);
// A record `kind` ("Surface", "Opening", "Space", "Storey" ...) appended to `parent` in the extension's
// prefix; with `idRef` not empty, the gbXML element it completes.
TiXmlElement* GbXmlExtAppend(TiXmlElement& parent, const char* kind, const std::string& idRef = {});
// The largest magnitude a number of the extension may have: 10^9 of the file's units (a 1,000 km
// building in millimetres, or 10^9 m² of area): beyond it no building, and 1e308 no figure.
constexpr double kGbXmlExtMaxMagnitude = 1.0e9;

// Attribute writers: a number with a fixed count of decimals (C locale), an integer, a text (encoded).
void GbXmlExtSetNumber(TiXmlElement& e, const char* name, double value, int decimals = 6);
void GbXmlExtSetInt(TiXmlElement& e, const char* name, long long value);
void GbXmlExtSetText(TiXmlElement& e, const char* name, std::string_view utf8);

// ---- reading ----
class CGbXmlExtension {
public:
  // Looks for the extension under `root` (every aecXML child; the first Model of the namespace, bound
  // to a prefix or as the default namespace, of a version not above kGbXmlExtVersion). False, with
  // nothing found, when there is none.
  bool Read(const TiXmlElement& root);
  bool IsPresent() const { return m_pModel != nullptr; }
  const TiXmlElement* GetModel() const { return m_pModel; }

  // The record of `kind` completing the gbXML element `id`; null when none.
  const TiXmlElement* Find(std::string_view kind, const std::string& id) const;
  // The children of `parent` (the Model when null) of `kind`, in document order.
  std::vector<const TiXmlElement*> Children(std::string_view kind, const TiXmlElement* parent = nullptr) const;
  // The first child of `parent` of `kind`; null when none.
  const TiXmlElement* Child(const TiXmlElement& parent, std::string_view kind) const;
  // Whether `e` is an element of the extension of `kind`.
  bool Is(const TiXmlElement& e, std::string_view kind) const;

  // Attribute readers: nothing for an attribute that is absent or (numbers) not wholly a finite
  // number.
  static std::optional<double> Number(const TiXmlElement& e, const char* name);
  static std::optional<int> Int(const TiXmlElement& e, const char* name);
  // The decoded text; empty when absent.
  static std::string Text(const TiXmlElement& e, const char* name);
  // A list of numbers separated by blanks (a loop "x y z x y z ..."); false when a number is not a
  // finite number.
  static bool Numbers(const TiXmlElement& e, const char* name, std::vector<double>& out);

private:
  const TiXmlElement* m_pModel = nullptr;
  std::string m_sPrefix; // "vesk:" or empty for the default namespace
  std::map<std::pair<std::string, std::string>, const TiXmlElement*> m_byId; // (kind, idRef)
};
