// Text.cpp - ASCII case folding, trimming, splitting and replacing.
#include "base/Text.h"

namespace {

char Up(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char Low(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

} // namespace

std::string AsciiUpper(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    c = Up(c);
  return r;
}

std::string AsciiLower(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    c = Low(c);
  return r;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size())
    return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Low(a[i]) != Low(b[i]))
      return false;
  return true;
}

int CompareNoCase(std::string_view a, std::string_view b) {
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    const unsigned char x = static_cast<unsigned char>(Low(a[i]));
    const unsigned char y = static_cast<unsigned char>(Low(b[i]));
    if (x != y)
      return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

std::string TrimLeft(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && IsSpace(s[i]))
    ++i;
  return std::string(s.substr(i));
}

std::string TrimRight(std::string_view s) {
  size_t n = s.size();
  while (n > 0 && IsSpace(s[n - 1]))
    --n;
  return std::string(s.substr(0, n));
}

std::string Trim(std::string_view s) { return TrimLeft(TrimRight(s)); }

std::vector<std::string> Split(std::string_view s, std::string_view sep, bool keepEmpty) {
  std::vector<std::string> parts;
  if (sep.empty()) {
    if (keepEmpty || !s.empty())
      parts.emplace_back(s);
    return parts;
  }
  size_t start = 0;
  for (;;) {
    const size_t pos = s.find(sep, start);
    const std::string_view piece = s.substr(start, pos == std::string_view::npos ? std::string_view::npos : pos - start);
    if (keepEmpty || !piece.empty())
      parts.emplace_back(piece);
    if (pos == std::string_view::npos)
      break;
    start = pos + sep.size();
  }
  return parts;
}

std::string Join(const std::vector<std::string>& parts, std::string_view sep) {
  std::string r;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i)
      r += sep;
    r += parts[i];
  }
  return r;
}

size_t ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
  if (from.empty())
    return 0;
  size_t count = 0;
  std::string r;
  size_t start = 0;
  for (;;) {
    const size_t pos = s.find(from, start);
    if (pos == std::string::npos)
      break;
    r.append(s, start, pos - start);
    r += to;
    start = pos + from.size();
    ++count;
  }
  if (count) {
    r.append(s, start, std::string::npos);
    s.swap(r);
  }
  return count;
}

std::string Replaced(std::string_view s, std::string_view from, std::string_view to) {
  std::string r(s);
  ReplaceAll(r, from, to);
  return r;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && EqualsNoCase(s.substr(0, prefix.size()), prefix);
}

bool EndsWithNoCase(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && EqualsNoCase(s.substr(s.size() - suffix.size()), suffix);
}
