// GbXmlExtension.cpp - the records of the suite's gbXML extension: texts, numbers, and where they are.
#include "model/GbXmlExtension.h"

#include "base/NumberText.h"

#include "base/StrFormat.h"

#include <tinyxml.h>

#include <cmath>

namespace {

constexpr const char* kModel = "Model";
constexpr const char* kHex = "0123456789ABCDEF";

int HexValue(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  return -1;
}

// The name of `e` without its prefix, and the prefix with its colon.
std::pair<std::string, std::string> SplitName(const TiXmlElement& e) {
  const std::string name = e.Value() ? e.Value() : "";
  const size_t colon = name.find(':');
  if (colon == std::string::npos)
    return {std::string(), name};
  return {name.substr(0, colon + 1), name.substr(colon + 1)};
}

} // namespace

std::string GbXmlExtEncode(std::string_view utf8) {
  std::string out;
  for (const char ch : utf8) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c >= 0x7F || c == '%') {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    } else {
      out += ch;
    }
  }
  return out;
}

std::string GbXmlExtDecode(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

TiXmlElement* GbXmlExtAppendModel(TiXmlElement& root) {
  TiXmlElement* holder = root.LinkEndChild(new TiXmlElement(kGbXmlExtHolder))->ToElement();
  const std::string name = std::string(kGbXmlExtPrefix) + ":" + kModel;
  TiXmlElement* model = holder->LinkEndChild(new TiXmlElement(name.c_str()))->ToElement();
  model->SetAttribute((std::string("xmlns:") + kGbXmlExtPrefix).c_str(), kGbXmlExtNamespace);
  model->SetAttribute("version", kGbXmlExtVersion);
  return model;
}

TiXmlElement* GbXmlExtAppend(TiXmlElement& parent, const char* kind, const std::string& idRef) {
  const std::string name = std::string(kGbXmlExtPrefix) + ":" + kind;
  TiXmlElement* e = parent.LinkEndChild(new TiXmlElement(name.c_str()))->ToElement();
  if (!idRef.empty())
    e->SetAttribute("idRef", idRef.c_str());
  return e;
}

void GbXmlExtSetNumber(TiXmlElement& e, const char* name, double value, int decimals) {
  std::string text = StrFormat("%.*f", decimals, value);
  // A value that rounds to nothing is written without a sign.
  if (text.find_first_not_of("-0.") == std::string::npos && text[0] == '-')
    text.erase(0, 1);
  e.SetAttribute(name, text.c_str());
}

void GbXmlExtSetInt(TiXmlElement& e, const char* name, long long value) {
  e.SetAttribute(name, StrFormat("%lld", value).c_str());
}

void GbXmlExtSetText(TiXmlElement& e, const char* name, std::string_view utf8) {
  e.SetAttribute(name, GbXmlExtEncode(utf8).c_str());
}

bool CGbXmlExtension::Read(const TiXmlElement& root) {
  m_pModel = nullptr;
  m_sPrefix.clear();
  m_byId.clear();
  for (const TiXmlElement* holder = root.FirstChildElement(kGbXmlExtHolder); holder && !m_pModel;
       holder = holder->NextSiblingElement(kGbXmlExtHolder))
    for (const TiXmlElement* e = holder->FirstChildElement(); e && !m_pModel; e = e->NextSiblingElement()) {
      const auto [prefix, local] = SplitName(*e);
      if (local != kModel)
        continue;
      const std::string xmlns = prefix.empty() ? "xmlns" : "xmlns:" + prefix.substr(0, prefix.size() - 1);
      const char* ns = e->Attribute(xmlns.c_str());
      const std::optional<int> version = Int(*e, "version");
      if (!ns || std::string(ns) != kGbXmlExtNamespace || !version || *version < 1 || *version > kGbXmlExtVersion)
        continue;
      m_pModel = e;
      m_sPrefix = prefix;
    }
  if (!m_pModel)
    return false;
  // Every record naming a gbXML element, at any depth, by its kind.
  std::vector<const TiXmlElement*> open = {m_pModel};
  while (!open.empty()) {
    const TiXmlElement* parent = open.back();
    open.pop_back();
    for (const TiXmlElement* e = parent->FirstChildElement(); e; e = e->NextSiblingElement()) {
      open.push_back(e);
      const auto [prefix, local] = SplitName(*e);
      const char* id = e->Attribute("idRef");
      if (prefix == m_sPrefix && id)
        m_byId.emplace(std::make_pair(local, std::string(id)), e);
    }
  }
  return true;
}

const TiXmlElement* CGbXmlExtension::Find(std::string_view kind, const std::string& id) const {
  const auto it = m_byId.find(std::make_pair(std::string(kind), id));
  return it == m_byId.end() ? nullptr : it->second;
}

bool CGbXmlExtension::Is(const TiXmlElement& e, std::string_view kind) const {
  const auto [prefix, local] = SplitName(e);
  return m_pModel && prefix == m_sPrefix && local == kind;
}

std::vector<const TiXmlElement*> CGbXmlExtension::Children(std::string_view kind, const TiXmlElement* parent) const {
  std::vector<const TiXmlElement*> out;
  if (!parent)
    parent = m_pModel;
  if (!parent)
    return out;
  for (const TiXmlElement* e = parent->FirstChildElement(); e; e = e->NextSiblingElement())
    if (Is(*e, kind))
      out.push_back(e);
  return out;
}

const TiXmlElement* CGbXmlExtension::Child(const TiXmlElement& parent, std::string_view kind) const {
  for (const TiXmlElement* e = parent.FirstChildElement(); e; e = e->NextSiblingElement())
    if (Is(*e, kind))
      return e;
  return nullptr;
}

std::optional<double> CGbXmlExtension::Number(const TiXmlElement& e, const char* name) {
  const char* text = e.Attribute(name);
  return text ? ParseFiniteDouble(text) : std::nullopt;
}

std::optional<int> CGbXmlExtension::Int(const TiXmlElement& e, const char* name) {
  const std::optional<double> v = Number(e, name);
  if (!v || *v != std::floor(*v) || std::abs(*v) > 2147483647.0)
    return std::nullopt;
  return static_cast<int>(*v);
}

std::string CGbXmlExtension::Text(const TiXmlElement& e, const char* name) {
  const char* text = e.Attribute(name);
  return text ? GbXmlExtDecode(text) : std::string();
}

bool CGbXmlExtension::Numbers(const TiXmlElement& e, const char* name, std::vector<double>& out) {
  out.clear();
  const char* text = e.Attribute(name);
  if (!text)
    return true;
  const std::string s(text);
  size_t at = 0;
  while (at < s.size()) {
    const size_t from = s.find_first_not_of(" \t\r\n", at);
    if (from == std::string::npos)
      break;
    const size_t to = s.find_first_of(" \t\r\n", from);
    const std::optional<double> v =
        ParseFiniteDouble(std::string_view(s).substr(from, to == std::string::npos ? std::string::npos : to - from));
    if (!v)
      return false;
    out.push_back(*v);
    at = to == std::string::npos ? s.size() : to;
  }
  return true;
}
