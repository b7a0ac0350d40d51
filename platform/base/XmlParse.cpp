// XmlParse.cpp - XML nesting measured with TinyXML's own lexical rules before TinyXML parses.
#include "base/XmlParse.h"

#include "base/Cp936.h"
#include "base/StrFormat.h"

#include <tinyxml.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

constexpr size_t npos = std::string_view::npos;

// Follows the parser of TinyXML 2.6.2 (tinyxmlparser.cpp) token by token, but keeps the open
// elements in a list instead of on the call stack. It must never see less nesting than the parser:
// up to the point where the parser gives up, both read the same tokens; past that point the scanner
// stops or reads on, which can only raise its figure. The text is valid UTF-8 without NUL bytes, so
// stepping byte by byte meets the same markup characters as the parser's stepping by characters.
class NestingScanner {
public:
  NestingScanner(std::string_view text, int limit, const std::function<bool(const XmlTag&)>* visit = nullptr)
      : m_s(text), m_limit(limit), m_visit(visit) {}

  // The deepest nesting seen, or limit + 1 once an element lies deeper (its offset in FailAt()).
  int Run();
  size_t FailAt() const { return m_failAt; }
  // The scan reached the end of the text at the top level, every element closed, and the visitor
  // asked to go on throughout.
  bool Complete() const { return m_complete; }

private:
  unsigned char At(size_t p) const { return p < m_s.size() ? static_cast<unsigned char>(m_s[p]) : 0; }
  bool StartsWith(size_t p, std::string_view tag) const { return p < m_s.size() && m_s.substr(p, tag.size()) == tag; }
  // The parser folds ASCII letters only.
  bool StartsWithNoCase(size_t p, std::string_view tag) const;
  // The parser's white space: isspace in the C locale.
  static bool IsSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
  // Bytes from 127 up count as letters, so that names may hold any non-ASCII character.
  static bool IsAlpha(unsigned char c) { return c >= 127 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
  static bool IsAlnum(unsigned char c) { return IsAlpha(c) || (c >= '0' && c <= '9'); }

  size_t SkipSpace(size_t p) const;
  size_t ReadName(size_t p) const;
  size_t CharRef(size_t p) const;
  size_t ReadText(size_t p, std::string_view end) const;
  bool Node(size_t& p);
  bool Declaration(size_t& p);
  bool Attribute(size_t& p);
  bool Element(size_t& p);

  // Hands a tag to the visitor; false when it asks to stop.
  bool Visit(bool start, bool empty, std::string_view name, size_t begin, size_t end) {
    if (!m_visit)
      return true;
    const XmlTag tag{start, empty, static_cast<int>(m_open.size()) + (start ? 1 : 0), name, begin, end};
    return (*m_visit)(tag);
  }

  std::string_view m_s;
  int m_limit;
  const std::function<bool(const XmlTag&)>* m_visit;
  int m_max = 0;
  size_t m_failAt = npos;
  bool m_complete = false;
  std::vector<std::string_view> m_open; // names of the open elements, outermost first
};

bool NestingScanner::StartsWithNoCase(size_t p, std::string_view tag) const {
  if (p >= m_s.size() || m_s.size() - p < tag.size())
    return false;
  for (size_t i = 0; i < tag.size(); ++i) {
    unsigned char a = At(p + i), b = static_cast<unsigned char>(tag[i]);
    if (a >= 'A' && a <= 'Z')
      a = static_cast<unsigned char>(a - 'A' + 'a');
    if (b >= 'A' && b <= 'Z')
      b = static_cast<unsigned char>(b - 'A' + 'a');
    if (a != b)
      return false;
  }
  return true;
}

// White space, and the three byte-order-mark-like characters the parser skips with it.
size_t NestingScanner::SkipSpace(size_t p) const {
  while (p < m_s.size()) {
    if (At(p) == 0xEF &&
        ((At(p + 1) == 0xBB && At(p + 2) == 0xBF) || (At(p + 1) == 0xBF && (At(p + 2) == 0xBE || At(p + 2) == 0xBF)))) {
      p += 3;
      continue;
    }
    if (!IsSpace(At(p)))
      break;
    ++p;
  }
  return p;
}

// A name: a letter or '_', then letters, digits, '_', '-', '.', ':'. npos when none starts at p.
size_t NestingScanner::ReadName(size_t p) const {
  if (p >= m_s.size() || !(IsAlpha(At(p)) || At(p) == '_'))
    return npos;
  while (p < m_s.size() && (IsAlnum(At(p)) || At(p) == '_' || At(p) == '-' || At(p) == '.' || At(p) == ':'))
    ++p;
  return p;
}

// An '&' in a text or attribute value. The parser takes "&#...;" and "&#x...;" to the next ';' and
// checks only the digits after the last '#' or 'x' before it, so a reference may hide markup; it
// gives up on a reference it cannot read (npos here).
size_t NestingScanner::CharRef(size_t p) const {
  if (At(p + 1) != '#' || At(p + 2) == 0)
    return p + 1; // a named entity or a lone '&': none of them holds markup
  const bool hex = At(p + 2) == 'x';
  if (hex && At(p + 3) == 0)
    return npos;
  const size_t semi = m_s.find(';', p + (hex ? 3 : 2));
  if (semi == npos)
    return npos;
  const char stop = hex ? 'x' : '#';
  for (size_t q = semi - 1; m_s[q] != stop; --q) {
    const unsigned char c = At(q);
    const bool digit = (c >= '0' && c <= '9') || (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
    if (!digit)
      return npos;
  }
  return semi + 1;
}

// Text up to and including `end`; npos when the text ends first or nothing follows `end`.
size_t NestingScanner::ReadText(size_t p, std::string_view end) const {
  while (p < m_s.size() && !StartsWith(p, end)) {
    if (m_s[p] == '&') {
      p = CharRef(p);
      if (p == npos)
        return npos;
    } else {
      ++p;
    }
  }
  if (p >= m_s.size())
    return npos;
  p += end.size();
  return p < m_s.size() ? p : npos;
}

// A node starting with '<' (not an end tag). False where the parser gives up.
bool NestingScanner::Node(size_t& p) {
  if (StartsWithNoCase(p, "<?xml"))
    return Declaration(p);
  if (StartsWith(p, "<!--")) {
    const size_t end = m_s.find("-->", p + 4);
    if (end == npos)
      return false;
    p = end + 3;
    return true;
  }
  if (StartsWith(p, "<![CDATA[")) {
    const size_t end = m_s.find("]]>", p + 9);
    if (end == npos)
      return false;
    p = end + 3;
    return p < m_s.size();
  }
  if (StartsWith(p, "<!") || !(IsAlpha(At(p + 1)) || At(p + 1) == '_')) {
    // Markup the parser keeps as it stands: read to the first '>', quotes or not.
    const size_t end = m_s.find('>', p + 1);
    if (end == npos)
      return false;
    p = end + 1;
    return true;
  }
  return Element(p);
}

// "<?xml ...>": the version, encoding and standalone attributes are read as attributes (their values
// may hold '>'), anything else is stepped over up to a blank or '>'.
bool NestingScanner::Declaration(size_t& p) {
  p += 5;
  while (p < m_s.size()) {
    if (m_s[p] == '>') {
      ++p;
      return true;
    }
    p = SkipSpace(p);
    if (p >= m_s.size())
      return false;
    if (StartsWithNoCase(p, "version") || StartsWithNoCase(p, "encoding") || StartsWithNoCase(p, "standalone")) {
      if (!Attribute(p))
        return false;
    } else {
      while (p < m_s.size() && m_s[p] != '>' && !IsSpace(At(p)))
        ++p;
    }
  }
  return false;
}

// name = "value", 'value' or an unquoted value (which may not hold a quote).
bool NestingScanner::Attribute(size_t& p) {
  p = ReadName(SkipSpace(p));
  if (p == npos || p >= m_s.size())
    return false;
  p = SkipSpace(p);
  if (p >= m_s.size() || m_s[p] != '=')
    return false;
  p = SkipSpace(p + 1);
  if (p >= m_s.size())
    return false;
  if (m_s[p] == '"' || m_s[p] == '\'') {
    p = ReadText(p + 1, m_s.substr(p, 1));
    return p != npos;
  }
  while (p < m_s.size() && !IsSpace(At(p)) && m_s[p] != '/' && m_s[p] != '>') {
    if (m_s[p] == '"' || m_s[p] == '\'')
      return false;
    ++p;
  }
  return true;
}

// A start tag: "<name attributes/>" or "<name attributes>", which opens the element.
bool NestingScanner::Element(size_t& p) {
  const int depth = static_cast<int>(m_open.size()) + 1;
  if (depth > m_limit) {
    m_max = m_limit + 1;
    m_failAt = p;
    return false;
  }
  m_max = std::max(m_max, depth);
  const size_t begin = p;
  const size_t nameAt = SkipSpace(p + 1);
  p = ReadName(nameAt);
  if (p == npos || p >= m_s.size())
    return false;
  const std::string_view name = m_s.substr(nameAt, p - nameAt);
  for (;;) {
    p = SkipSpace(p);
    if (p >= m_s.size())
      return false;
    if (m_s[p] == '/') {
      if (At(p + 1) != '>')
        return false;
      p += 2;
      return Visit(true, true, name, begin, p);
    }
    if (m_s[p] == '>') {
      ++p;
      if (!Visit(true, false, name, begin, p))
        return false;
      m_open.push_back(name);
      return true;
    }
    if (!Attribute(p) || p >= m_s.size())
      return false;
  }
}

int NestingScanner::Run() {
  size_t p = SkipSpace(0);
  for (;;) {
    if (m_open.empty()) {
      // The top level holds markup only; anything else ends the document.
      if (p >= m_s.size()) {
        m_complete = true;
        return m_max;
      }
      if (m_s[p] != '<' || !Node(p))
        return m_max;
    } else if (p >= m_s.size()) {
      return m_max; // an element without its end tag
    } else if (m_s[p] != '<') {
      p = ReadText(p, "<");
      if (p == npos)
        return m_max;
      --p; // back to the '<'
    } else if (StartsWith(p, "</")) {
      // The end tag must name the innermost open element: "</name>", blanks allowed before '>'.
      const size_t begin = p;
      const std::string_view name = m_open.back();
      if (m_s.substr(p + 2, name.size()) != name)
        return m_max;
      p = SkipSpace(p + 2 + name.size());
      if (p >= m_s.size() || m_s[p] != '>')
        return m_max;
      ++p;
      if (!Visit(false, false, name, begin, p))
        return m_max;
      m_open.pop_back();
    } else if (!Node(p)) {
      return m_max;
    }
    p = SkipSpace(p);
  }
}

int LineAt(std::string_view text, size_t at) {
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(std::min(at, text.size())), '\n'));
}

} // namespace

bool XmlWalkTags(std::string_view text, const std::function<bool(const XmlTag&)>& visit) {
  NestingScanner scanner(text, kXmlMaxDepth, &visit);
  scanner.Run();
  return scanner.Complete();
}

int XmlNestingDepth(std::string_view text, int limit, int* line) {
  NestingScanner scanner(text, limit);
  const int depth = scanner.Run();
  if (line && scanner.FailAt() != npos)
    *line = LineAt(text, scanner.FailAt());
  return depth;
}

bool CheckXmlText(const std::string& text, std::string_view source, std::string& error) {
  const std::string src(source);
  if (const size_t nul = text.find('\0'); nul != npos) {
    error = StrFormat("%s：第%d行：含有NUL字节", src, LineAt(text, nul));
    return false;
  }
  if (const size_t bad = InvalidUtf8At(text); bad != npos) {
    error = StrFormat("%s：第%d行：不是有效的UTF-8文本", src, LineAt(text, bad));
    return false;
  }
  int line = 0;
  if (XmlNestingDepth(text, kXmlMaxDepth, &line) > kXmlMaxDepth) {
    error = StrFormat("%s：第%d行：元素嵌套超过%d层", src, line, kXmlMaxDepth);
    return false;
  }
  return true;
}

bool ParseXml(TiXmlDocument& doc, const std::string& text, std::string_view source, std::string& error,
              XmlSpace space) {
  doc.Clear();
  doc.ClearError();
  const std::string src(source);
  if (!CheckXmlText(text, source, error))
    return false;
  const bool condensed = TiXmlBase::IsWhiteSpaceCondensed();
  TiXmlBase::SetCondenseWhiteSpace(space == XmlSpace::kCondense);
  doc.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
  TiXmlBase::SetCondenseWhiteSpace(condensed);
  if (doc.Error()) {
    // Some errors carry no place; the parser found them where the text ends.
    const int row = doc.ErrorRow() > 0 ? doc.ErrorRow() : LineAt(text, text.size());
    error = StrFormat("%s：第%d行：XML格式错误：%s", src, row, doc.ErrorDesc());
    return false;
  }
  return true;
}

bool ParseXmlPiece(TiXmlDocument& doc, const std::string& piece, XmlSpace space) {
  doc.Clear();
  doc.ClearError();
  const bool condensed = TiXmlBase::IsWhiteSpaceCondensed();
  TiXmlBase::SetCondenseWhiteSpace(space == XmlSpace::kCondense);
  doc.Parse(piece.c_str(), nullptr, TIXML_ENCODING_UTF8);
  TiXmlBase::SetCondenseWhiteSpace(condensed);
  return !doc.Error();
}

