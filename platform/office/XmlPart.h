// XmlPart.h - reading XML parts of a package with TinyXML (internal to the office layer).
//
// Elements are matched by local name (the part after the prefix), so parts read the same whatever
// prefixes their writer chose. Whitespace in text is kept exactly.
#pragma once

#include <tinyxml.h>

#include <string>

namespace office {

// Parses `text`; on failure returns false with "<part>: line N: <reason>" in `error`.
bool ParseXmlPart(const std::string& part, const std::string& text, TiXmlDocument& doc,
                  std::string& error);

// "w:p" -> "p".
const char* LocalName(const TiXmlElement* e);
bool IsNamed(const TiXmlElement* e, const char* local);
const TiXmlElement* FirstChildNamed(const TiXmlElement* e, const char* local);
const TiXmlElement* NextNamed(const TiXmlElement* e, const char* local);
// The attribute whose local name is `local` ("w:val" for "val"); null when absent.
const char* AttrLocal(const TiXmlElement* e, const char* local);
std::string AttrOr(const TiXmlElement* e, const char* local, const std::string& fallback = {});
// An integer attribute; `fallback` when absent or not a number.
long long AttrInt(const TiXmlElement* e, const char* local, long long fallback);
// On/off property element (<w:b/>, <w:b w:val="0"/>): absent -> `absent`.
bool OnOff(const TiXmlElement* parent, const char* local, bool absent);
// The concatenated text of an element's text children.
std::string TextOf(const TiXmlElement* e);

} // namespace office
