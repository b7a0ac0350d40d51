// AcutWcMatch.cpp - wildcard matching over UTF-8 characters.
#include "cad/AcutWcMatch.h"

#include <cctype>
#include <string>
#include <vector>

namespace {

// The UTF-8 character at s[i] as its code point (ASCII folded when asked); moves i past it. A lead
// byte without room for its sequence is a character of its own.
char32_t NextChar(std::string_view s, std::size_t& i, bool fold) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
  if (i + len > s.size())
    len = 1;
  char32_t cp = len == 1 ? c : (c & (0xFF >> (len + 1)));
  for (int k = 1; k < len; ++k)
    cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  if (fold && cp < 0x80)
    cp = static_cast<char32_t>(std::toupper(static_cast<int>(cp)));
  i += len;
  return cp;
}

// A text split into whole UTF-8 characters.
std::vector<char32_t> Chars(std::string_view s, bool fold) {
  std::vector<char32_t> out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();)
    out.push_back(NextChar(s, i, fold));
  return out;
}

// A pattern of plain characters, its alternatives separated by commas (no wildcard, set, escape or
// negation: an entity type or layer name, or a list of them), compared with the text where they
// stand: 1 when the text is one of the alternatives, 0 when not, -1 when the pattern is not plain.
int PlainMatch(std::string_view text, std::string_view pattern, bool fold) {
  for (std::size_t i = 0; i < pattern.size();)
    switch (NextChar(pattern, i, fold)) {
    case '*': case '?': case '#': case '@': case '.': case '[': case '`': case '~':
      return -1;
    default:
      break;
    }
  for (std::size_t p = 0;;) {
    std::size_t t = 0;
    bool same = true, comma = false;
    while (p < pattern.size()) {
      const char32_t c = NextChar(pattern, p, fold);
      if (c == ',') {
        comma = true;
        break;
      }
      if (same && (t >= text.size() || NextChar(text, t, fold) != c))
        same = false;
    }
    if (same && t == text.size())
      return 1;
    if (!comma)
      return 0;
  }
}

bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool IsAlpha(char32_t c) { return c < 0x80 && std::isalpha(static_cast<int>(c)); }

// Matches text[t..] against pattern[p..] (one alternative, without its leading '~').
bool Match(const std::vector<char32_t>& pat, std::size_t p, const std::vector<char32_t>& txt, std::size_t t) {
  while (p < pat.size()) {
    const char32_t c = pat[p];
    if (c == '*') {
      while (p < pat.size() && pat[p] == '*')
        ++p;
      if (p == pat.size())
        return true;
      for (std::size_t k = t; k <= txt.size(); ++k)
        if (Match(pat, p, txt, k))
          return true;
      return false;
    }
    if (t >= txt.size())
      return false;
    const char32_t x = txt[t];
    if (c == '?') {
    } else if (c == '#') {
      if (!IsDigit(x))
        return false;
    } else if (c == '@') {
      if (!IsAlpha(x))
        return false;
    } else if (c == '.') {
      if (IsDigit(x) || IsAlpha(x))
        return false;
    } else if (c == '[') {
      std::size_t q = p + 1;
      bool negate = false;
      if (q < pat.size() && pat[q] == '~') {
        negate = true;
        ++q;
      }
      bool hit = false;
      bool first = true;
      while (q < pat.size() && (pat[q] != ']' || first)) {
        first = false;
        char32_t lo = pat[q];
        if (lo == '`' && q + 1 < pat.size())
          lo = pat[++q];
        char32_t hi = lo;
        if (q + 2 < pat.size() && pat[q + 1] == '-' && pat[q + 2] != ']') {
          hi = pat[q + 2];
          q += 2;
        }
        if (x >= lo && x <= hi)
          hit = true;
        ++q;
      }
      if (q >= pat.size())
        return false; // an unclosed set matches nothing
      if (hit == negate)
        return false;
      p = q; // at ']'
    } else if (c == '`') {
      if (p + 1 >= pat.size() || pat[p + 1] != x)
        return false;
      ++p;
    } else if (c != x) {
      return false;
    }
    ++p;
    ++t;
  }
  return t == txt.size();
}

} // namespace

bool WcMatch(std::string_view text, std::string_view pattern, bool ignoreCase) {
  const int plain = PlainMatch(text, pattern, ignoreCase);
  if (plain >= 0)
    return plain == 1;
  const std::vector<char32_t> txt = Chars(text, ignoreCase);
  const std::vector<char32_t> pat = Chars(pattern, ignoreCase);
  // Split into alternatives at commas that are not escaped and not inside a set.
  std::vector<char32_t> alt;
  bool inSet = false;
  auto matchAlt = [&](const std::vector<char32_t>& a) {
    if (!a.empty() && a[0] == '~')
      return !Match(a, 1, txt, 0);
    return Match(a, 0, txt, 0);
  };
  for (std::size_t i = 0; i < pat.size(); ++i) {
    const char32_t c = pat[i];
    if (c == '`' && i + 1 < pat.size()) {
      alt.push_back(c);
      alt.push_back(pat[++i]);
      continue;
    }
    if (c == '[')
      inSet = true;
    else if (c == ']')
      inSet = false;
    if (c == ',' && !inSet) {
      if (matchAlt(alt))
        return true;
      alt.clear();
      continue;
    }
    alt.push_back(c);
  }
  return matchAlt(alt);
}

int acutWcMatch(const char* text, const char* pattern) {
  if (!text || !pattern)
    return RTERROR;
  return WcMatch(text, pattern, false) ? RTNORM : RTERROR;
}
