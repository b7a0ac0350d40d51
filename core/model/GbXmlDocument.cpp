// GbXmlDocument.cpp - a gbXML file opened as text, parsed, checked at its top elements and read.
#include "model/GbXmlDocument.h"

#include "model/CGbXmlReader.h"
#include "model/SEBuilding.h"
#include "foundation/CAuditStatusBar.h"

#include "base/AdsOut.h"
#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/StrFormat.h"
#include "base/Text.h"
#include "base/Utf16.h"
#include "base/XmlParse.h"

#include <tinyxml.h>

#include <filesystem>
#include <system_error>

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

// The line of an element for messages (TinyXML counts from 1; 0 when it did not track it).
int LineOf(const TiXmlNode& n) { return n.Row(); }

bool Fail(const char* message, const std::string& detail) {
  adsout << message << "\n " << detail;
  return false;
}

int CountSpaces(const SEBuilding& b) {
  int n = 0;
  for (int i = 0; i < b.GetStoreys().Length(); ++i)
    n += b.GetStoreys()[i].GetSpaces().Length();
  return n;
}

} // namespace

bool GbXmlTextToUtf8(std::string_view bytes, std::string& text, std::string& error) {
  if (bytes.size() >= 2 && ((bytes[0] == '\xFF' && bytes[1] == '\xFE') || (bytes[0] == '\xFE' && bytes[1] == '\xFF'))) {
    const bool bigEndian = bytes[0] == '\xFE';
    size_t bad = 0;
    if (!Utf8FromUtf16(bytes.substr(2), bigEndian, true, text, &bad)) {
      error = StrFormat("第%d字节不是UTF-16文本", static_cast<int>(bad + 2));
      return false;
    }
    return true;
  }
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
    bytes.remove_prefix(3);
  const std::string enc = DeclaredEncoding(bytes);
  if (EqualsNoCase(enc, "GB2312") || EqualsNoCase(enc, "GBK") || EqualsNoCase(enc, "GB18030") ||
      EqualsNoCase(enc, "CP936")) {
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
  if (!GbXmlTextToUtf8(bytes, text, error))
    return Fail(kInvalid, path + ": " + error);
  // The file's bytes and text are let go as soon as they are used: a large file's would be held
  // through the whole read (clear() keeps the storage).
  std::string().swap(bytes);
  TiXmlDocument doc;
  if (!ParseXml(doc, text, path, error))
    return Fail(kInvalid, error);
  std::string().swap(text);
  // 2. to 4. The top elements.
  const TiXmlElement* root = doc.FirstChildElement("gbXML");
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

EGbXmlRead ReadGbXmlElements(CGbXmlReader& reader, const TiXmlElement& root, SEBuilding* building, std::string& error) {
  const TiXmlElement* campus = root.FirstChildElement("Campus");
  const TiXmlElement* bldg = campus ? campus->FirstChildElement("Building") : nullptr;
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
  building->EndReadXml(reader.SplitsGround(), reader.SplitsRoofs());
  return EGbXmlRead::kRead;
}
