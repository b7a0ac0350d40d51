// GbXmlDocument.cpp - a gbXML file opened as text, parsed, checked at its top elements and read.
#include "model/GbXmlDocument.h"

#include "model/CGbXmlReader.h"
#include "model/SEBuilding.h"
#include "foundation/CAuditStatusBar.h"

#include "base/AdsOut.h"
#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "base/Text.h"
#include "base/Utf16.h"
#include "base/XmlParse.h"

#include <tinyxml.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace {

// The value of encoding="..." in the XML declaration at the start of the text; empty when none.
std::string DeclaredEncoding(std::string_view text) {
  if (text.substr(0, 5) != "<?xml")
    return {};
  const size_t end = text.find("?>");
  const std::string_view decl = text.substr(0, end);
  const size_t at = decl.find("encoding");
  if (at == std::string_view::npos)
    return {};
  size_t q = decl.find_first_of("\"'", at);
  if (q == std::string_view::npos)
    return {};
  const size_t close = decl.find(decl[q], q + 1);
  if (close == std::string_view::npos)
    return {};
  return std::string(decl.substr(q + 1, close - q - 1));
}

// A document type declaration before the root element, refused for what it is: gbXML has none
// (its schema is named by the root's namespace), an internal subset declares entities that the
// reader never expands (a few lines of them stand for gigabytes), and the parser would read such a
// declaration only up to its first '>', taking the rest for text before the root. Empty when the
// prolog holds none; otherwise "<path>: 第N行: ..." naming it.
std::string DoctypeRefusal(std::string_view text, const std::string& path) {
  size_t p = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
  while (p < text.size()) {
    p = text.find_first_not_of(" \t\r\n", p);
    if (p == std::string_view::npos || text[p] != '<')
      return {};
    const std::string_view rest = text.substr(p);
    size_t end = std::string_view::npos;
    if (rest.substr(0, 4) == "<!--")
      end = text.find("-->", p + 4), end = end == std::string_view::npos ? end : end + 3;
    else if (rest.substr(0, 2) == "<?")
      end = text.find("?>", p + 2), end = end == std::string_view::npos ? end : end + 2;
    else if (rest.size() >= 9 && AsciiLower(std::string(rest.substr(0, 9))) == "<!doctype") {
      const int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(p), '\n'));
      const size_t close = rest.find('>');
      const bool subset = rest.substr(0, close).find('[') != std::string_view::npos;
      return StrFormat("%s: 第%d行: 文件带有文档类型声明<!DOCTYPE>%s: gbXML文件没有文档类型声明, 不读此文件", path.c_str(),
                       line, subset ? " (含内部子集, 其中的实体声明不予展开)" : "");
    } else
      return {};
    if (end == std::string_view::npos)
      return {};
    p = end;
  }
  return {};
}

// The line of an element for messages (TinyXML counts from 1; 0 when it did not track it).
int LineOf(const TiXmlNode& n) { return n.Row(); }

bool Fail(const char* message, const std::string& detail) {
  adsout << message << "\n " << detail;
  return false;
}

// The mark (TiXmlBase user data) of a loop whose points ParseGbXmlText holds as one text.
const char kCompactLoopMark = 0;

// The Coordinates' texts of a loop parsed alone, blank-separated, when every child of the loop is a
// CartesianPoint of three Coordinates, each holding one text that is wholly a number without blanks,
// and there are points, at most kGbXmlMaxLoopPoints of them; nothing otherwise (the reader then reads
// the loop's elements and names what it refuses in them).
std::optional<std::string> CompactLoopText(const TiXmlElement& loop) {
  std::string out;
  size_t points = 0;
  for (const TiXmlNode* n = loop.FirstChild(); n; n = n->NextSibling()) {
    const TiXmlElement* p = n->ToElement();
    if (!p || std::string_view(p->Value()) != "CartesianPoint" || ++points > kGbXmlMaxLoopPoints)
      return std::nullopt;
    int k = 0;
    for (const TiXmlNode* c = p->FirstChild(); c; c = c->NextSibling(), ++k) {
      const TiXmlElement* e = c->ToElement();
      const TiXmlNode* t = e ? e->FirstChild() : nullptr;
      if (k >= 3 || !e || std::string_view(e->Value()) != "Coordinate" || !t || !t->ToText() || t->NextSibling() ||
          !t->Value())
        return std::nullopt;
      const std::string_view v = t->Value();
      if (v.empty() || v.find_first_of(" \t\r\n\f\v") != std::string_view::npos || !ParseFiniteDouble(v))
        return std::nullopt;
      if (!out.empty())
        out += ' ';
      out += v;
    }
    if (k != 3)
      return std::nullopt;
  }
  if (points == 0)
    return std::nullopt;
  return out;
}

// The mark of a RectangularGeometry whose values ParseGbXmlText holds as one text.
const char kCompactRectMark = 0;
// The values of a rectangle the reader reads (CGbXmlReader's ReadRect).
constexpr const char* kRectValues[] = {"Azimuth", "Tilt", "Width", "Height"};

// The one text of an element that holds a number without blanks; nothing for any other content.
const char* NumberText(const TiXmlElement& e) {
  const TiXmlNode* t = e.FirstChild();
  if (!t || !t->ToText() || t->NextSibling() || !t->Value())
    return nullptr;
  const std::string_view v = t->Value();
  if (v.empty() || v.find_first_of(" \t\r\n\f\v=") != std::string_view::npos || !ParseFiniteDouble(v))
    return nullptr;
  return t->Value();
}

// The values of a RectangularGeometry parsed alone as "Name=value" blank-separated, when each child
// is one of its values holding a number (each at most once) or its origin (a CartesianPoint of
// Coordinates, which nothing reads); nothing otherwise (the reader then names what it refuses).
std::optional<std::string> CompactRectText(const TiXmlElement& rect) {
  std::string out;
  std::vector<std::string_view> seen;
  for (const TiXmlNode* n = rect.FirstChild(); n; n = n->NextSibling()) {
    const TiXmlElement* e = n->ToElement();
    if (!e)
      return std::nullopt;
    const std::string_view name = e->Value();
    if (std::find(seen.begin(), seen.end(), name) != seen.end())
      return std::nullopt;
    seen.push_back(name);
    if (name == "CartesianPoint") {
      for (const TiXmlNode* c = e->FirstChild(); c; c = c->NextSibling())
        if (!c->ToElement() || std::string_view(c->Value()) != "Coordinate" || c->FirstChildElement())
          return std::nullopt;
      continue;
    }
    if (std::find(std::begin(kRectValues), std::end(kRectValues), name) == std::end(kRectValues))
      return std::nullopt;
    const char* v = NumberText(*e);
    if (!v)
      return std::nullopt;
    if (!out.empty())
      out += ' ';
    out.append(name).append("=").append(v);
  }
  return out;
}

int CountSpaces(const SEBuilding& b) {
  int n = 0;
  for (int i = 0; i < b.GetStoreys().Length(); ++i)
    n += b.GetStoreys()[i].GetSpaces().Length();
  return n;
}

bool IsUtf16Bom(std::string_view bytes) {
  return bytes.size() >= 2 && ((bytes[0] == '\xFF' && bytes[1] == '\xFE') || (bytes[0] == '\xFE' && bytes[1] == '\xFF'));
}
bool IsCp936Name(const std::string& enc) {
  return EqualsNoCase(enc, "GB2312") || EqualsNoCase(enc, "GBK") || EqualsNoCase(enc, "GB18030") || EqualsNoCase(enc, "CP936");
}
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
} // namespace

bool GbXmlTextToUtf8(std::string_view bytes, std::string& text, std::string& error) {
  if (IsUtf16Bom(bytes)) {
    const bool bigEndian = bytes[0] == '\xFE';
    size_t bad = 0;
    if (!Utf8FromUtf16(bytes.substr(2), bigEndian, true, text, &bad)) {
      error = StrFormat("第%d字节不是UTF-16文本", static_cast<int>(bad + 2));
      return false;
    }
    return true;
  }
  if (bytes.substr(0, 3) == kUtf8Bom)
    bytes.remove_prefix(3);
  const std::string enc = DeclaredEncoding(bytes);
  if (IsCp936Name(enc)) {
    size_t bad = 0;
    if (!Utf8FromCp936Strict(bytes, text, &bad)) {
      error = StrFormat("第%d字节不是%s文本", static_cast<int>(bad), enc.c_str());
      return false;
    }
  } else {
    text.assign(bytes);
  }
  return true;
}

bool GbXmlTextToUtf8(std::string&& bytes, std::string& text, std::string& error) {
  std::string held = std::move(bytes);
  const size_t bom = std::string_view(held).substr(0, 3) == kUtf8Bom ? 3 : 0;
  if (IsUtf16Bom(held) || IsCp936Name(DeclaredEncoding(std::string_view(held).substr(bom))))
    return GbXmlTextToUtf8(std::string_view(held), text, error);
  held.erase(0, bom);
  text = std::move(held);
  return true;
}

bool ParseGbXmlText(TiXmlDocument& doc, std::string& text, const std::string& path, std::string& error) {
  if (std::string refusal = DoctypeRefusal(text, path); !refusal.empty()) {
    error = std::move(refusal);
    std::string().swap(text);
    return false;
  }
  // A text the checks refuse is parsed whole, for the error ParseXml gives.
  if (!CheckXmlText(text, path, error)) {
    const bool ok = ParseXml(doc, text, path, error);
    std::string().swap(text);
    return ok;
  }
  // The text less what is cut out of it (the skeleton), each cut keeping its line breaks so that the
  // parser counts the lines of the file; the texts of the elements cut, by the element's place among
  // those of its name (PolyLoop, RectangularGeometry) in document order.
  enum EKind { kLoop, kRect };
  constexpr const char* kNames[] = {"PolyLoop", "RectangularGeometry"};
  std::vector<std::pair<size_t, std::string>> compact[2];
  size_t count[2] = {0, 0};
  // The contents cut out, [first, second) of the text, in order.
  std::vector<std::pair<size_t, size_t>> drops;
  std::vector<std::string_view> open; // the names of the open elements, the root first
  // The element being cut out.
  struct SCut {
    EKind kind;
    int depth;
    size_t begin, contentBegin;
    size_t ordinal;
  };
  std::optional<SCut> cut;
  TiXmlDocument piece;
  // The progress of a long parse: the walk's place in the text (a file of 400 MB takes a minute).
  CAuditStatusBar meter("正在解析gbXML文件", static_cast<long>(text.size()), CAuditStatusBar::kStatusBar);
  const bool walked = XmlWalkTags(text, [&](const XmlTag& t) {
    meter.StepTo(static_cast<long>(t.begin));
    if (t.start) {
      int kind = -1;
      for (int k = 0; k < 2; ++k)
        if (t.name == kNames[k])
          kind = k;
      if (kind >= 0)
        ++count[kind];
      if (kind >= 0 && !cut && !t.empty && open.size() >= 2 && open[1] == "Campus")
        cut = SCut{static_cast<EKind>(kind), t.depth, t.begin, t.end, count[kind] - 1};
      if (!t.empty)
        open.push_back(t.name);
      return true;
    }
    if (!open.empty())
      open.pop_back();
    if (!cut || t.depth != cut->depth)
      return true;
    const SCut c = *cut;
    cut.reset();
    if (ParseXmlPiece(piece, text.substr(c.begin, t.end - c.begin)) && piece.RootElement() &&
        piece.RootElement() == piece.FirstChild() && !piece.RootElement()->NextSibling()) {
      std::optional<std::string> values =
          c.kind == kLoop ? CompactLoopText(*piece.RootElement()) : CompactRectText(*piece.RootElement());
      if (values) {
        compact[c.kind].emplace_back(c.ordinal, std::move(*values));
        drops.emplace_back(c.contentBegin, t.begin);
      }
    }
    piece.Clear();
    return true;
  });
  if (!walked) {
    const bool ok = ParseXml(doc, text, path, error);
    std::string().swap(text);
    return ok;
  }
  // The skeleton, made at its size, and the text let go before the parse (a storey of 10^5 rooms has
  // a text of 430 MB): should the parse need the text whole again, it is read again from the file.
  std::string skeleton;
  {
    size_t size = text.size();
    for (const auto& [from, to] : drops)
      size -= static_cast<size_t>(std::count_if(text.begin() + static_cast<long>(from), text.begin() + static_cast<long>(to),
                                                [](char ch) { return ch != '\n' && ch != '\r'; }));
    skeleton.reserve(size);
  }
  size_t copied = 0;
  for (const auto& [from, to] : drops) {
    skeleton.append(text, copied, from - copied);
    for (size_t i = from; i < to; ++i)
      if (text[i] == '\n' || text[i] == '\r')
        skeleton += text[i];
    copied = to;
  }
  skeleton.append(text, copied, std::string::npos);
  std::vector<std::pair<size_t, size_t>>().swap(drops);
  // A text given with no file to read it again from (a test's) is kept.
  std::string kept;
  if (std::error_code ec; !std::filesystem::is_regular_file(path, ec))
    kept = std::move(text);
  std::string().swap(text);
  bool ok = ParseXml(doc, skeleton, path, error);
  std::string().swap(skeleton);
  // Each element cut gets its values back as one text, in document order.
  const char* marks[] = {&kCompactLoopMark, &kCompactRectMark};
  size_t next[2] = {0, 0}, ordinal[2] = {0, 0};
  for (TiXmlNode* n = ok ? doc.FirstChild() : nullptr; n;) {
    if (TiXmlElement* e = n->ToElement())
      for (int k = 0; k < 2; ++k) {
        if (std::string_view(e->Value()) != kNames[k])
          continue;
        if (next[k] < compact[k].size() && compact[k][next[k]].first == ordinal[k]) {
          e->LinkEndChild(new TiXmlText(compact[k][next[k]].second));
          e->SetUserData(const_cast<char*>(marks[k]));
          std::string().swap(compact[k][next[k]].second);
          ++next[k];
        }
        ++ordinal[k];
      }
    if (n->FirstChild()) {
      n = n->FirstChild();
    } else {
      while (n && !n->NextSibling())
        n = n->Parent();
      if (n)
        n = n->NextSibling();
    }
  }
  // The walk and the parser met other elements (never for a text the parser reads whole): the text
  // is parsed whole.
  if (!ok || next[kLoop] != compact[kLoop].size() || next[kRect] != compact[kRect].size()) {
    std::string whole = std::move(kept);
    if (whole.empty()) {
      std::string bytes;
      if (!ReadFileBytes(path, bytes, &error) || !GbXmlTextToUtf8(std::move(bytes), whole, error)) {
        doc.Clear();
        return false;
      }
    }
    ok = ParseXml(doc, whole, path, error);
  }
  return ok;
}

const char* GbXmlCompactLoop(const TiXmlElement& loop) {
  if (loop.GetUserData() != &kCompactLoopMark)
    return nullptr;
  const TiXmlNode* t = loop.FirstChild();
  return t && t->ToText() ? t->Value() : nullptr;
}

std::optional<std::string_view> GbXmlCompactRectValue(const TiXmlElement& rect, std::string_view name, bool& compact) {
  compact = rect.GetUserData() == &kCompactRectMark && rect.FirstChild() && rect.FirstChild()->ToText();
  if (!compact)
    return std::nullopt;
  const std::string_view values = rect.FirstChild()->Value();
  for (size_t at = 0; at < values.size();) {
    const size_t end = std::min(values.find(' ', at), values.size());
    const std::string_view token = values.substr(at, end - at);
    if (token.size() > name.size() && token.substr(0, name.size()) == name && token[name.size()] == '=')
      return token.substr(name.size() + 1);
    at = end + 1;
  }
  return std::nullopt;
}

bool ReadGbXmlDocument(CGbXmlReader& reader, const std::string& path, SEBuilding* building) {
  constexpr const char* kInvalid = "\n GbXml文件无效";
  if (!building)
    return false;
  // 1. The text, parsed with its nesting bounded.
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec)
    return Fail(kInvalid, path + ": " + ec.message());
  if (static_cast<long long>(size) > kGbXmlMaxFileBytes)
    return Fail(kInvalid, StrFormat("%s: 大于%lld字节", path.c_str(), kGbXmlMaxFileBytes));
  std::string bytes, error, text;
  if (!ReadFileBytes(path, bytes, &error))
    return Fail(kInvalid, error);
  if (!GbXmlTextToUtf8(std::move(bytes), text, error))
    return Fail(kInvalid, path + ": " + error);
  // The file's bytes become its text (a UTF-8 file's without a copy), and the text is let go once
  // parsed: a large file's would be held through the whole read.
  TiXmlDocument doc;
  if (!ParseGbXmlText(doc, text, path, error))
    return Fail(kInvalid, error);
  // 2. to 4. The top elements.
  TiXmlElement* root = doc.FirstChildElement("gbXML");
  if (!root) {
    const TiXmlElement* other = doc.RootElement();
    return Fail("\n GbXml文件无GbXml根节点!",
                other ? StrFormat("%s: 第%d行: 根元素是<%s>, 不是<gbXML>", path.c_str(), LineOf(*other),
                                  other->Value())
                      : path + ": 没有根元素");
  }
  const TiXmlElement* campus = root->FirstChildElement("Campus");
  if (!campus)
    return Fail("\n GbXml文件无Campus节点!",
                StrFormat("%s: 第%d行: <gbXML>中没有<Campus>", path.c_str(), LineOf(*root)));
  const TiXmlElement* bldg = campus->FirstChildElement("Building");
  if (!bldg)
    return Fail("\n GbXml文件无Building节点!",
                StrFormat("%s: 第%d行: <Campus>中没有<Building>", path.c_str(), LineOf(*campus)));
  switch (ReadGbXmlElements(reader, *root, building, error)) {
  case EGbXmlRead::kRead:
    // A model missing elements of its envelope says so to every check that judges its figures.
    building->SetIncompleteNote(reader.IncompleteText());
    return true;
  case EGbXmlRead::kRefused:
    return Fail(kInvalid, path + ": " + error);
  case EGbXmlRead::kNoSpace:
  default:
    Fail("\n GbXml文件的Building节点中没有可用的空间!",
         StrFormat("%s: 第%d行: <Building>中得不出空间", path.c_str(), LineOf(*bldg)));
    // What was passed over tells why no space could be made.
    adsout << reader.SummaryText(path);
    return false;
  }
}

namespace {
// The steps after the surfaces: hosts, bay windows, the shell, the end of the read.
constexpr long kClosingSteps = 4;
} // namespace

EGbXmlRead ReadGbXmlElements(CGbXmlReader& reader, TiXmlElement& root, SEBuilding* building, std::string& error) {
  TiXmlElement* campus = root.FirstChildElement("Campus");
  TiXmlElement* bldg = campus ? campus->FirstChildElement("Building") : nullptr;
  if (!building || !bldg) {
    error = "文档中没有含Building的Campus";
    return EGbXmlRead::kRefused;
  }
  auto attr = [&](const char* name) { const char* v = root.Attribute(name); return std::string(v ? v : ""); };
  reader.SetUnits(attr("lengthUnit"), attr("areaUnit"), attr("volumeUnit"), &root);
  // The progress of a long read: a step for each space and each surface, and one for each closing
  // step.
  long steps = kClosingSteps;
  for (const TiXmlElement* e = bldg->FirstChildElement("Space"); e; e = e->NextSiblingElement("Space"))
    ++steps;
  for (const TiXmlElement* e = campus->FirstChildElement("Surface"); e; e = e->NextSiblingElement("Surface"))
    ++steps;
  CAuditStatusBar meter("正在读入gbXML文件", steps, CAuditStatusBar::kStatusBar | CAuditStatusBar::kDialogBar);
  reader.SetMeter(&meter);
  struct SDetach {
    CGbXmlReader& r;
    ~SDetach() { r.SetMeter(nullptr); }
  } detach{reader};
  // 5. Zones, storeys, spaces.
  reader.SetBuilding(building);
  if (!reader.ReadExtension(root, error)) {
    building->Reset();
    return EGbXmlRead::kRefused;
  }
  reader.ReadGrade(*campus);
  reader.ReadConstructions(root);
  reader.ReadGbXmlZone(root);
  reader.FoldRoofSpaces(*campus);
  reader.FoldStackedRoofs(*campus);
  if (!reader.ReadGbXmlStorey(*bldg, error) || !reader.ReadGbXmlSpace(*bldg, error)) {
    building->Reset();
    return EGbXmlRead::kRefused;
  }
  if (CountSpaces(*building) == 0) {
    building->Reset();
    return EGbXmlRead::kNoSpace;
  }
  // 6. Surfaces and openings, then the closing steps.
  reader.ReadGbXmlSurface(*campus);
  long pos = steps - kClosingSteps;
  meter.SetPos(++pos);
  reader.MakeHosts();
  meter.SetPos(++pos);
  reader.FindBayWindows();
  meter.SetPos(++pos);
  reader.CloseShell();
  meter.SetPos(++pos);
  // The spaces and surfaces are read: their elements go before the storeys' outlines are joined and
  // before the model's closing step, both of which grow the model (a storey of 10^5 rooms held the
  // document beside either).
  reader.LetElementsGo();
  for (TiXmlNode* e = campus->FirstChildElement("Surface"); e; e = campus->FirstChildElement("Surface"))
    campus->RemoveChild(e);
  if (TiXmlElement* b = campus->FirstChildElement("Building"))
    for (TiXmlNode* e = b->FirstChildElement("Space"); e; e = b->FirstChildElement("Space"))
      b->RemoveChild(e);
  reader.OutlinesFromSpaces();
  building->EndReadXml(reader.SplitsGround(), reader.SplitsRoofs());
  return EGbXmlRead::kRead;
}
