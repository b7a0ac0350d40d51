// XmlPart.cpp - TinyXML helpers for the parts of Office Open XML packages.
#include "office/XmlPart.h"

#include "base/NumberText.h"
#include "base/XmlParse.h"

#include <cstring>

namespace office {

bool ParseXmlPart(const std::string& part, const std::string& text, TiXmlDocument& doc,
                  std::string& error) {
  // TinyXML folds runs of blanks by default, which would change texts such as "a  b".
  if (!ParseXml(doc, text, part, error, XmlSpace::kKeep))
    return false;
  if (doc.RootElement() == nullptr) {
    error = part + ": no root element";
    return false;
  }
  return true;
}

const char* LocalName(const TiXmlElement* e) {
  const char* name = e->Value();
  const char* colon = std::strchr(name, ':');
  return colon ? colon + 1 : name;
}

bool IsNamed(const TiXmlElement* e, const char* local) {
  return e != nullptr && std::strcmp(LocalName(e), local) == 0;
}

const TiXmlElement* FirstChildNamed(const TiXmlElement* e, const char* local) {
  if (e == nullptr)
    return nullptr;
  for (const TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement())
    if (IsNamed(c, local))
      return c;
  return nullptr;
}

const TiXmlElement* NextNamed(const TiXmlElement* e, const char* local) {
  for (const TiXmlElement* c = e->NextSiblingElement(); c; c = c->NextSiblingElement())
    if (IsNamed(c, local))
      return c;
  return nullptr;
}

const char* AttrLocal(const TiXmlElement* e, const char* local) {
  if (e == nullptr)
    return nullptr;
  for (const TiXmlAttribute* a = e->FirstAttribute(); a; a = a->Next()) {
    const char* name = a->Name();
    const char* colon = std::strchr(name, ':');
    if (std::strcmp(colon ? colon + 1 : name, local) == 0)
      return a->Value();
  }
  return nullptr;
}

std::string AttrOr(const TiXmlElement* e, const char* local, const std::string& fallback) {
  const char* v = AttrLocal(e, local);
  return v ? std::string(v) : fallback;
}

long long AttrInt(const TiXmlElement* e, const char* local, long long fallback) {
  const char* v = AttrLocal(e, local);
  long long n = 0;
  return v && ParseInt64(v, n) ? n : fallback;
}

bool OnOff(const TiXmlElement* parent, const char* local, bool absent) {
  const TiXmlElement* e = FirstChildNamed(parent, local);
  if (e == nullptr)
    return absent;
  const char* v = AttrLocal(e, "val");
  if (v == nullptr)
    return true;
  return !(std::strcmp(v, "0") == 0 || std::strcmp(v, "false") == 0 || std::strcmp(v, "off") == 0);
}

std::string TextOf(const TiXmlElement* e) {
  std::string out;
  if (e == nullptr)
    return out;
  for (const TiXmlNode* n = e->FirstChild(); n; n = n->NextSibling())
    if (const TiXmlText* t = n->ToText())
      out += t->Value();
  return out;
}

} // namespace office
