// CMarkup.cpp - the XML cursor over a TinyXML document, with its own text form and encodings.
#include "draftkernel/CMarkup.h"

#include "base/AppPaths.h"
#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/StrFormat.h"
#include "base/Text.h"
#include "base/XmlParse.h"

#include <tinyxml.h>

#include <algorithm>
#include <vector>

namespace {

// ---- Checks on what goes into a document -------------------------------------------------------

bool IsNameStart(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80;
}
bool IsNameChar(unsigned char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// An XML name (ASCII rules; every non-ASCII character is allowed, as element names of the suite are
// often Chinese).
bool IsXmlName(std::string_view name) {
  if (name.empty() || !IsNameStart(static_cast<unsigned char>(name[0])) || !IsValidUtf8(name))
    return false;
  for (char c : name)
    if (!IsNameChar(static_cast<unsigned char>(c)))
      return false;
  return true;
}

// Text that XML 1.0 can carry: valid UTF-8 without control characters other than tab, CR and LF.
bool IsXmlText(std::string_view text) {
  for (char ch : text) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
      return false;
  }
  return IsValidUtf8(text);
}

// ---- Text form ----------------------------------------------------------------------------------

void AppendEscaped(std::string& out, std::string_view text, bool attribute) {
  for (char c : text) {
    switch (c) {
    case '&':
      out += "&amp;";
      break;
    case '<':
      out += "&lt;";
      break;
    case '>':
      out += "&gt;";
      break;
    case '"':
      out += attribute ? "&quot;" : "\"";
      break;
    // Attribute values lose their line breaks and tabs to normalisation unless written as references.
    case '\n':
      out += attribute ? "&#10;" : "\n";
      break;
    case '\r':
      out += attribute ? "&#13;" : "\r";
      break;
    case '\t':
      out += attribute ? "&#9;" : "\t";
      break;
    default:
      out += c;
    }
  }
}

const char* const kEol = "\r\n";

void PrintNode(const TiXmlNode* node, std::string& out, bool inlineMode);

void PrintElement(const TiXmlElement* e, std::string& out, bool inlineMode) {
  out += '<';
  out += e->ValueStr();
  for (const TiXmlAttribute* a = e->FirstAttribute(); a; a = a->Next()) {
    out += ' ';
    out += a->NameTStr();
    out += "=\"";
    AppendEscaped(out, a->ValueStr(), true);
    out += '"';
  }
  if (!e->FirstChild()) {
    out += "/>";
    if (!inlineMode)
      out += kEol;
    return;
  }
  // An element that holds text is written on one line, so that no line break joins its text.
  bool hasText = false;
  for (const TiXmlNode* c = e->FirstChild(); c; c = c->NextSibling())
    hasText = hasText || c->ToText() != nullptr;
  const bool inner = inlineMode || hasText;
  out += '>';
  if (!inner)
    out += kEol;
  for (const TiXmlNode* c = e->FirstChild(); c; c = c->NextSibling())
    PrintNode(c, out, inner);
  out += "</";
  out += e->ValueStr();
  out += '>';
  if (!inlineMode)
    out += kEol;
}

void PrintNode(const TiXmlNode* node, std::string& out, bool inlineMode) {
  if (const TiXmlElement* e = node->ToElement()) {
    PrintElement(e, out, inlineMode);
  } else if (const TiXmlText* t = node->ToText()) {
    if (t->CDATA()) {
      out += "<![CDATA[";
      out += Replaced(t->ValueStr(), "]]>", "]]]]><![CDATA[>");
      out += "]]>";
    } else {
      AppendEscaped(out, t->ValueStr(), false);
    }
  } else if (const TiXmlComment* c = node->ToComment()) {
    out += "<!--";
    out += c->ValueStr();
    out += "-->";
    if (!inlineMode)
      out += kEol;
  } else if (const TiXmlDeclaration* d = node->ToDeclaration()) {
    out += "<?xml version=\"";
    AppendEscaped(out, d->Version(), true);
    out += '"';
    if (*d->Encoding()) {
      out += " encoding=\"";
      AppendEscaped(out, d->Encoding(), true);
      out += '"';
    }
    if (*d->Standalone()) {
      out += " standalone=\"";
      AppendEscaped(out, d->Standalone(), true);
      out += '"';
    }
    out += "?>";
    if (!inlineMode)
      out += kEol;
  } else if (const TiXmlUnknown* u = node->ToUnknown()) {
    out += '<';
    out += u->ValueStr();
    out += '>';
    if (!inlineMode)
      out += kEol;
  }
}

// ---- Encodings ----------------------------------------------------------------------------------

bool IsChineseCodePage(std::string_view encoding) {
  for (const char* name : {"gb2312", "gbk", "gb18030", "cp936", "x-gbk", "euc-cn", "windows-936"})
    if (EqualsNoCase(encoding, name))
      return true;
  return false;
}

// The encoding named by the XML declaration at the start of the text, or empty.
std::string DeclaredEncoding(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF")
    text.remove_prefix(3);
  const size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos || text.substr(start, 5) != "<?xml")
    return {};
  const size_t end = text.find("?>", start);
  const std::string_view decl = text.substr(start, end == std::string_view::npos ? text.npos : end - start);
  size_t at = decl.find("encoding");
  if (at == std::string_view::npos)
    return {};
  at = decl.find_first_not_of(" \t\r\n", at + 8);
  if (at == std::string_view::npos || decl[at] != '=')
    return {};
  at = decl.find_first_not_of(" \t\r\n", at + 1);
  if (at == std::string_view::npos || (decl[at] != '"' && decl[at] != '\''))
    return {};
  const size_t close = decl.find(decl[at], at + 1);
  if (close == std::string_view::npos)
    return {};
  return std::string(decl.substr(at + 1, close - at - 1));
}

// File bytes to UTF-8: the declared Chinese code page, else UTF-8 when valid, else code page 936.
std::string DecodeXmlBytes(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
    return std::string(bytes.substr(3));
  if (IsChineseCodePage(DeclaredEncoding(bytes)) || !IsValidUtf8(bytes))
    return Utf8FromCp936(bytes);
  return std::string(bytes);
}

// UTF-8 to code page 936; characters it cannot store become character references.
std::string EncodeCp936WithReferences(std::string_view utf8) {
  std::string out;
  if (Cp936FromUtf8(utf8, out))
    return out;
  out.clear();
  size_t i = 0;
  while (i < utf8.size()) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    const size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    const std::string_view ch = utf8.substr(i, len);
    std::string enc;
    if (Cp936FromUtf8(ch, enc)) {
      out += enc;
    } else {
      unsigned cp = len == 1 ? c : c & (0xFF >> (len + 1));
      for (size_t k = 1; k < ch.size(); ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(ch[k]) & 0x3F);
      out += StrFormat("&#x%X;", cp);
    }
    i += len;
  }
  return out;
}

// ---- Positions across copies --------------------------------------------------------------------

std::vector<int> PathOf(const TiXmlNode* node) {
  std::vector<int> path;
  while (node && node->Parent()) {
    int index = 0;
    for (const TiXmlNode* n = node->PreviousSibling(); n; n = n->PreviousSibling())
      ++index;
    path.insert(path.begin(), index);
    node = node->Parent();
  }
  return path;
}

TiXmlNode* NodeAt(TiXmlNode* root, const std::vector<int>& path) {
  TiXmlNode* node = root;
  for (int index : path) {
    node = node->FirstChild();
    for (int i = 0; node && i < index; ++i)
      node = node->NextSibling();
    if (!node)
      return nullptr;
  }
  return node;
}

TiXmlElement* PreviousElement(TiXmlElement* e) {
  for (TiXmlNode* n = e->PreviousSibling(); n; n = n->PreviousSibling())
    if (TiXmlElement* p = n->ToElement())
      return p;
  return nullptr;
}

bool HasChildElement(const TiXmlElement* e) { return e->FirstChildElement() != nullptr; }

std::string DataOf(const TiXmlElement* e) {
  if (!e || HasChildElement(e))
    return {};
  std::string data;
  for (const TiXmlNode* c = e->FirstChild(); c; c = c->NextSibling())
    if (const TiXmlText* t = c->ToText())
      data += t->ValueStr();
  return data;
}

std::string AttribOf(const TiXmlElement* e, std::string_view name) {
  if (!e)
    return {};
  const char* v = e->Attribute(std::string(name).c_str());
  return v ? std::string(v) : std::string();
}

std::string SubDocOf(const TiXmlElement* e) {
  std::string out;
  if (e)
    PrintElement(e, out, false);
  return out;
}

// True when every name and text in the tree is one the printer can write back as it was read:
// TinyXML lets character references to control characters and broken UTF-8 through.
bool IsPrintable(const TiXmlNode* node) {
  for (const TiXmlNode* n = node->FirstChild(); n; n = n->NextSibling()) {
    if (const TiXmlElement* e = n->ToElement()) {
      if (!IsXmlText(e->ValueStr()))
        return false;
      for (const TiXmlAttribute* a = e->FirstAttribute(); a; a = a->Next())
        if (!IsXmlText(a->NameTStr()) || !IsXmlText(a->ValueStr()))
          return false;
    } else if (!IsXmlText(n->ValueStr())) {
      return false;
    } else if (const TiXmlDeclaration* d = n->ToDeclaration()) {
      if (!IsXmlText(d->Version()) || !IsXmlText(d->Encoding()) || !IsXmlText(d->Standalone()))
        return false;
    }
    if (!IsPrintable(n))
      return false;
  }
  return true;
}

// Parses UTF-8 text into `doc` with white space kept as written; false with the reason in `error`.
bool ParseInto(TiXmlDocument& doc, const std::string& utf8, std::string_view source, std::string& error) {
  if (!ParseXml(doc, utf8, source, error, XmlSpace::kKeep))
    return false;
  if (!IsPrintable(&doc)) {
    error = std::string(source) + ": holds a character XML does not allow";
    return false;
  }
  return true;
}

// How many elements deep a node lies (0 for the document).
int LevelOf(const TiXmlNode* node) {
  int level = 0;
  for (; node && node->ToElement(); node = node->Parent())
    ++level;
  return level;
}

} // namespace

CMarkup::CMarkup() : m_doc(std::make_unique<TiXmlDocument>()) { ResetPos(); }

CMarkup::CMarkup(std::string_view doc) : CMarkup() { SetDoc(doc); }

CMarkup::CMarkup(const CMarkup& other) : CMarkup() { *this = other; }

CMarkup& CMarkup::operator=(const CMarkup& other) {
  if (this == &other)
    return *this;
  auto doc = std::make_unique<TiXmlDocument>(*other.m_doc);
  auto map = [&](const Pos& p) {
    Pos q;
    q.parent = p.parent ? NodeAt(doc.get(), PathOf(p.parent)) : doc.get();
    q.main = p.main ? NodeAt(doc.get(), PathOf(p.main))->ToElement() : nullptr;
    q.child = p.child ? NodeAt(doc.get(), PathOf(p.child))->ToElement() : nullptr;
    return q;
  };
  m_pos = map(other.m_pos);
  m_saved.clear();
  for (const auto& [name, pos] : other.m_saved)
    m_saved[name] = map(pos);
  m_doc = std::move(doc);
  m_wellFormed = other.m_wellFormed;
  m_error = other.m_error;
  return *this;
}

CMarkup::~CMarkup() = default;

bool CMarkup::Parse(std::string_view utf8, std::string_view source) {
  m_saved.clear();
  m_doc = std::make_unique<TiXmlDocument>();
  ResetPos();
  m_error.clear();
  m_wellFormed = true;
  if (utf8.find_first_not_of(" \t\r\n") == std::string_view::npos)
    return true; // an empty document
  if (ParseInto(*m_doc, std::string(utf8), source, m_error))
    return true;
  m_doc = std::make_unique<TiXmlDocument>();
  ResetPos();
  m_wellFormed = false;
  return false;
}

bool CMarkup::SetDoc(std::string_view doc) {
  if (!IsValidUtf8(doc))
    return Parse(Utf8FromCp936(doc), "XML text");
  return Parse(doc, "XML text");
}

std::string CMarkup::GetDoc() const {
  std::string out;
  for (const TiXmlNode* n = m_doc->FirstChild(); n; n = n->NextSibling())
    PrintNode(n, out, false);
  return out;
}

bool CMarkup::Load(std::string_view path) {
  std::string bytes;
  std::string error;
  if (!ReadFileBytes(ResolvePath(path), bytes, &error)) {
    Parse({}, path);
    m_wellFormed = false;
    m_error = error;
    return false;
  }
  return Parse(DecodeXmlBytes(bytes), path);
}

bool CMarkup::Save(std::string_view path) const {
  std::string encoding;
  for (const TiXmlNode* n = m_doc->FirstChild(); n; n = n->NextSibling())
    if (const TiXmlDeclaration* d = n->ToDeclaration())
      encoding = d->Encoding();
  const std::string text = GetDoc();
  const std::string bytes = IsChineseCodePage(encoding) ? EncodeCp936WithReferences(text) : text;
  std::string error;
  if (!WriteFileAtomic(ResolvePath(path), bytes, &error)) {
    m_error = error;
    return false;
  }
  return true;
}

bool CMarkup::FindElem(std::string_view name) {
  TiXmlElement* e = m_pos.main ? m_pos.main->NextSiblingElement() : m_pos.parent->FirstChildElement();
  for (; e; e = e->NextSiblingElement()) {
    if (name.empty() || e->ValueStr() == name) {
      m_pos.main = e;
      m_pos.child = nullptr;
      return true;
    }
  }
  return false;
}

bool CMarkup::FindChildElem(std::string_view name) {
  if (!m_pos.main && !FindElem())
    return false;
  TiXmlElement* e = m_pos.child ? m_pos.child->NextSiblingElement() : m_pos.main->FirstChildElement();
  for (; e; e = e->NextSiblingElement()) {
    if (name.empty() || e->ValueStr() == name) {
      m_pos.child = e;
      return true;
    }
  }
  return false;
}

bool CMarkup::IntoElem() {
  if (!m_pos.main)
    return false;
  m_pos = Pos{m_pos.main, m_pos.child, nullptr};
  return true;
}

bool CMarkup::OutOfElem() {
  TiXmlElement* parent = m_pos.parent->ToElement();
  if (!parent)
    return false;
  m_pos = Pos{parent->Parent(), parent, m_pos.main};
  return true;
}

void CMarkup::ResetPos() { m_pos = Pos{m_doc.get(), nullptr, nullptr}; }

void CMarkup::ResetMainPos() {
  m_pos.main = nullptr;
  m_pos.child = nullptr;
}

void CMarkup::ResetChildPos() { m_pos.child = nullptr; }

bool CMarkup::SavePos(std::string_view name) {
  m_saved[std::string(name)] = m_pos;
  return true;
}

bool CMarkup::RestorePos(std::string_view name) {
  const auto it = m_saved.find(name);
  if (it == m_saved.end())
    return false;
  m_pos = it->second;
  return true;
}

std::string CMarkup::GetTagName() const { return m_pos.main ? m_pos.main->ValueStr() : std::string(); }
std::string CMarkup::GetData() const { return DataOf(m_pos.main); }
std::string CMarkup::GetAttrib(std::string_view name) const { return AttribOf(m_pos.main, name); }

int CMarkup::GetElemLine() const { return m_pos.main ? std::max(m_pos.main->Row(), 0) : 0; }
bool CMarkup::HasAttrib(std::string_view name) const {
  return m_pos.main && m_pos.main->Attribute(std::string(name).c_str()) != nullptr;
}
std::string CMarkup::GetSubDoc() const { return SubDocOf(m_pos.main); }
std::string CMarkup::GetChildTagName() const { return m_pos.child ? m_pos.child->ValueStr() : std::string(); }
std::string CMarkup::GetChildData() const { return DataOf(m_pos.child); }
std::string CMarkup::GetChildAttrib(std::string_view name) const { return AttribOf(m_pos.child, name); }
std::string CMarkup::GetChildSubDoc() const { return SubDocOf(m_pos.child); }

bool CMarkup::InsertElem(TiXmlNode* level, TiXmlElement* after, const TiXmlElement& elem, int elemDepth,
                         TiXmlElement*& out) {
  // A document is kept readable: it never nests deeper than a reader accepts.
  if (LevelOf(level) + elemDepth > kXmlMaxDepth) {
    m_error = StrFormat("the document would nest elements deeper than %d levels", kXmlMaxDepth);
    return false;
  }
  TiXmlNode* added = after ? level->InsertAfterChild(after, elem) : level->InsertEndChild(elem);
  out = added ? added->ToElement() : nullptr;
  return out != nullptr;
}

bool CMarkup::AddChecked(bool child, std::string_view name, std::string_view data) {
  if (!IsXmlName(name) || !IsXmlText(data) || (child && !m_pos.main))
    return false;
  TiXmlElement elem{std::string(name)};
  if (!data.empty())
    elem.LinkEndChild(new TiXmlText(std::string(data)));
  TiXmlElement* added = nullptr;
  if (child) {
    if (!InsertElem(m_pos.main, m_pos.child, elem, 1, added))
      return false;
    m_pos.child = added;
  } else {
    if (!InsertElem(m_pos.parent, m_pos.main, elem, 1, added))
      return false;
    m_pos.main = added;
    m_pos.child = nullptr;
  }
  return true;
}

bool CMarkup::AddElem(std::string_view name, std::string_view data) { return AddChecked(false, name, data); }
bool CMarkup::AddElem(std::string_view name, int data) { return AddChecked(false, name, StrFormat("%d", data)); }
bool CMarkup::AddChildElem(std::string_view name, std::string_view data) { return AddChecked(true, name, data); }
bool CMarkup::AddChildElem(std::string_view name, int data) { return AddChecked(true, name, StrFormat("%d", data)); }

bool CMarkup::AddSub(bool child, std::string_view subDoc) {
  if (child && !m_pos.main)
    return false;
  std::string text(subDoc);
  if (!IsValidUtf8(text))
    text = Utf8FromCp936(text);
  TiXmlDocument sub;
  std::string error;
  if (!ParseInto(sub, text, "sub-document", error) || !sub.FirstChildElement()) {
    m_error = error;
    return false;
  }
  const int depth = XmlNestingDepth(text, kXmlMaxDepth);
  TiXmlElement* added = nullptr;
  if (child) {
    if (!InsertElem(m_pos.main, m_pos.child, *sub.FirstChildElement(), depth, added))
      return false;
    m_pos.child = added;
  } else {
    if (!InsertElem(m_pos.parent, m_pos.main, *sub.FirstChildElement(), depth, added))
      return false;
    m_pos.main = added;
    m_pos.child = nullptr;
  }
  return true;
}

bool CMarkup::AddSubDoc(std::string_view subDoc) { return AddSub(false, subDoc); }
bool CMarkup::AddChildSubDoc(std::string_view subDoc) { return AddSub(true, subDoc); }

bool CMarkup::RemoveElem() {
  if (!m_pos.main)
    return false;
  TiXmlElement* before = PreviousElement(m_pos.main);
  m_pos.parent->RemoveChild(m_pos.main);
  m_pos.main = before;
  m_pos.child = nullptr;
  m_saved.clear();
  return true;
}

bool CMarkup::RemoveChildElem() {
  if (!m_pos.child)
    return false;
  TiXmlElement* before = PreviousElement(m_pos.child);
  m_pos.main->RemoveChild(m_pos.child);
  m_pos.child = before;
  m_saved.clear();
  return true;
}

bool CMarkup::SetDataOf(TiXmlElement* e, std::string_view data) {
  if (!e || HasChildElement(e) || !IsXmlText(data))
    return false;
  for (TiXmlNode* c = e->FirstChild(); c;) {
    TiXmlNode* next = c->NextSibling();
    if (c->ToText())
      e->RemoveChild(c);
    c = next;
  }
  if (!data.empty())
    e->LinkEndChild(new TiXmlText(std::string(data)));
  return true;
}

bool CMarkup::SetData(std::string_view data) { return SetDataOf(m_pos.main, data); }
bool CMarkup::SetData(int data) { return SetDataOf(m_pos.main, StrFormat("%d", data)); }
bool CMarkup::SetChildData(std::string_view data) { return SetDataOf(m_pos.child, data); }
bool CMarkup::SetChildData(int data) { return SetDataOf(m_pos.child, StrFormat("%d", data)); }

bool CMarkup::SetAttribOf(TiXmlElement* e, std::string_view name, std::string_view value) {
  if (!e || !IsXmlName(name) || !IsXmlText(value))
    return false;
  e->SetAttribute(std::string(name), std::string(value));
  return true;
}

bool CMarkup::SetAttrib(std::string_view name, std::string_view value) { return SetAttribOf(m_pos.main, name, value); }
bool CMarkup::SetAttrib(std::string_view name, int value) {
  return SetAttribOf(m_pos.main, name, StrFormat("%d", value));
}
bool CMarkup::SetChildAttrib(std::string_view name, std::string_view value) {
  return SetAttribOf(m_pos.child, name, value);
}
bool CMarkup::SetChildAttrib(std::string_view name, int value) {
  return SetAttribOf(m_pos.child, name, StrFormat("%d", value));
}
