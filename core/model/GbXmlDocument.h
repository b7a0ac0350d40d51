// GbXmlDocument.h - opening a gbXML file, checking its top elements and reading it into a building.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class CGbXmlReader;
class SEBuilding;
class TiXmlDocument;
class TiXmlElement;

// The largest gbXML file read (bytes): a bound on the memory a read takes, which holds the file's
// text while it is parsed. It leaves room for the suite's own exports of the largest buildings (an
// export of 616 MB was refused at 512 MB). A larger file is refused before it is read into memory;
// DCGB refuses to write one larger, so that every file it writes is read back.
constexpr long long kGbXmlMaxFileBytes = 1024LL * 1024 * 1024;

// The file's text as UTF-8: a byte-order mark of UTF-8 or UTF-16 (either order) decides, otherwise
// the encoding its declaration names (GB2312, GBK and GB18030 are read as code page 936), otherwise
// UTF-8. False with the reason in `error` when the bytes are not text of that encoding.
bool GbXmlTextToUtf8(std::string_view bytes, std::string& text, std::string& error);
// The same, the bytes let go: a text that is UTF-8 already becomes `text` without a copy (a large
// file's bytes and text were held at once).
bool GbXmlTextToUtf8(std::string&& bytes, std::string& text, std::string& error);

// Parses a gbXML text as ParseXml parses it, with the same errors, into a tree that keeps of the
// Campus's geometry only what the reader reads, so that a storey of 10^5 rooms does not hold the
// parser's tree of every point (ten times the file's size):
// - a PolyLoop whose children are all CartesianPoints of three Coordinates, each holding one number
//   (ParseFiniteDouble) and no more than kGbXmlMaxLoopPoints of them, keeps its element (with its
//   line and attributes) and holds the Coordinates' texts in one text, in order, blank-separated
//   (GbXmlCompactLoop tells it); any other loop keeps its elements, for the reader to name what is
//   wrong in it with its line;
// - a RectangularGeometry whose children are its Azimuth, Tilt, Width and Height (each at most once,
//   each holding one number) and its origin (a CartesianPoint of Coordinates, which no figure is made
//   from) keeps its element and holds its values in one text ("Tilt=90 Width=3"); any other keeps its
//   elements (GbXmlCompactRectValue reads either way through CGbXmlReader::ChildText and ChildValue).
// Elements outside the Campus (the suite's extension among them) are kept as they are. `text` is
// let go before the tree is made (a storey of 10^5 rooms held its text and its tree at once): where
// the tree must be made of the whole text after all, the text is read again from the file `path`
// (kept only when `path` names no file).
bool ParseGbXmlText(TiXmlDocument& doc, std::string& text, const std::string& path, std::string& error);
// The Coordinates' texts of a loop that ParseGbXmlText holds in one text; null for a loop of elements.
const char* GbXmlCompactLoop(const TiXmlElement& loop);
// Of a RectangularGeometry that ParseGbXmlText holds in one text (`compact`), the text of its value
// `name` ("Tilt"), nothing when it has none; `compact` false for one of elements.
std::optional<std::string_view> GbXmlCompactRectValue(const TiXmlElement& rect, std::string_view name, bool& compact);

// Reads the gbXML file at `path` into the building through `reader`: zones, storeys, spaces, then
// the closing steps of the model. False, with a message on the command line naming the file, the
// line and the reason, when the file cannot be read, is not well-formed, lacks the gbXML root, its
// Campus or its Building, or its Building yields no space; the building is then left empty (Reset)
// and the caller reads the drawing instead. What was passed over or assumed stays with the reader
// (CGbXmlReader::SummaryText) for the caller to show; a model read with elements of its envelope
// passed over carries what is missing (SEBuilding::IncompleteNote).
bool ReadGbXmlDocument(CGbXmlReader& reader, const std::string& path, SEBuilding* building);

// What reading the elements of a document came to.
enum class EGbXmlRead { kRead, kRefused, kNoSpace };
// The reading of ReadGbXmlDocument once the document is parsed and its gbXML root found: units, the
// suite's extension, zones, storeys, spaces, surfaces and the closing steps. kRefused (with `error`)
// for a document without Campus and Building or with more storeys than a building can have, kNoSpace
// for a Building that yields no space; the building is then left empty (Reset). Prints nothing. The
// surfaces' and openings' geometry is taken out of the document as it is read.
EGbXmlRead ReadGbXmlElements(CGbXmlReader& reader, TiXmlElement& root, SEBuilding* building,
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
