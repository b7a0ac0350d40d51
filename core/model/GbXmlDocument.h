// GbXmlDocument.h - opening a gbXML file, checking its top elements and reading it into a building.
#pragma once

#include <string>
#include <string_view>

class CGbXmlReader;
class SEBuilding;
class TiXmlElement;

// The largest gbXML file read (bytes). A whole building with every surface and opening stays far
// below it; a larger file is refused before it is read into memory.
constexpr long long kGbXmlMaxFileBytes = 512LL * 1024 * 1024;

// The file's text as UTF-8: a byte-order mark of UTF-8 or UTF-16 (either order) decides, otherwise
// the encoding its declaration names (GB2312, GBK and GB18030 are read as code page 936), otherwise
// UTF-8. False with the reason in `error` when the bytes are not text of that encoding.
bool GbXmlTextToUtf8(std::string_view bytes, std::string& text, std::string& error);

// Reads the gbXML file at `path` into the building through `reader`: zones, storeys, spaces, then
// the closing steps of the model. False, with a message on the command line naming the file, the
// line and the reason, when the file cannot be read, is not well-formed, lacks the gbXML root, its
// Campus or its Building, or its Building yields no space; the building is then left empty (Reset)
// and the caller reads the drawing instead. What was passed over or assumed stays with the reader
// (CGbXmlReader::SummaryText) for the caller to show.
bool ReadGbXmlDocument(CGbXmlReader& reader, const std::string& path, SEBuilding* building);

// What reading the elements of a document came to.
enum class EGbXmlRead { kRead, kRefused, kNoSpace };
// The reading of ReadGbXmlDocument once the document is parsed and its gbXML root found: units, the
// suite's extension, zones, storeys, spaces, surfaces and the closing steps. kRefused (with `error`)
// for a document without Campus and Building or with more storeys than a building can have, kNoSpace
// for a Building that yields no space; the building is then left empty (Reset). Prints nothing.
EGbXmlRead ReadGbXmlElements(CGbXmlReader& reader, const TiXmlElement& root, SEBuilding* building,
                             std::string& error);

// While it lives, setting a model up (SEBuilding::SetupModel) reads the gbXML file at `path` as the
// building, whatever the settings say and without a box naming it; its notes fail no command (the
// caller judges them). DRGB measures the file it drew with it, against the drawing it made.
class CGbXmlModelOfFile {
public:
  explicit CGbXmlModelOfFile(std::string path);
  ~CGbXmlModelOfFile();
  CGbXmlModelOfFile(const CGbXmlModelOfFile&) = delete;
  CGbXmlModelOfFile& operator=(const CGbXmlModelOfFile&) = delete;
  // The file in force; null when none.
  static const std::string* Path();

private:
  std::string m_path;
  const std::string* m_previous;
};
