// FindFiles.cpp - listing the files of a folder by a wildcard pattern.
#include "base/FindFiles.h"

#include "base/AppPaths.h"

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>

namespace {

// Length of the UTF-8 character starting at s[i] (1 for a stray byte, so a bad text still advances).
size_t CharLength(std::string_view s, size_t i) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  // The lead byte's high bits give the length: 0xE4 >> 4 is 0xE, so three bytes. A continuation
  // byte fits no case and counts as one.
  size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
  // Clipped for a character cut off at the end, so the matcher's position never passes the name's
  // size.
  return std::min(n, s.size() - i);
}

char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

} // namespace

bool MatchFileName(std::string_view pattern, std::string_view name) {
  // Iterative matching with one backtrack point for the last "*": linear in practice, never
  // exponential whatever the number of stars.
  size_t p = 0, n = 0;
  size_t starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    // Tested before the literal case, so a '*' in the name cannot use up the pattern's star. The
    // star first stands for nothing.
    if (p < pattern.size() && pattern[p] == '*') {
      starP = ++p;
      starN = n;
      continue;
    }
    if (p < pattern.size() && pattern[p] == '?') {
      ++p;
      n += CharLength(name, n);
      continue;
    }
    if (p < pattern.size() && FoldAscii(pattern[p]) == FoldAscii(name[n])) {
      ++p;
      ++n;
      continue;
    }
    if (starP == std::string_view::npos)
      return false;
    // On a mismatch the last star takes one more character and the rest is retried. For "*.ini"
    // and "a.b.ini", the first '.' matches but 'i' against 'b' fails; the star grows to "a.b" and
    // ".ini" then fits.
    p = starP;
    starN += CharLength(name, starN);
    n = starN;
  }
  // The name is used up, so only stars may remain: "a*" matches "a", "a?" does not.
  while (p < pattern.size() && pattern[p] == '*')
    ++p;
  return p == pattern.size();
}

bool FindFiles(std::string_view folder, std::string_view pattern, std::vector<std::string>& names) {
  names.clear();
  std::string dir = ResolvePath(folder);
  if (!dir.empty() && dir.back() != '/')
    dir += '/';
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d)
    return false;
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (name == "." || name == ".." || !MatchFileName(pattern, name))
      continue;
    struct stat st;
    // stat follows symbolic links, so a link to a regular file is listed and a dangling one is
    // skipped.
    if (::stat((dir + name).c_str(), &st) == 0 && S_ISREG(st.st_mode))
      names.push_back(name);
  }
  ::closedir(d);
  std::sort(names.begin(), names.end());
  return true;
}

bool FindFolders(std::string_view folder, std::vector<std::string>& names) {
  names.clear();
  std::string dir = ResolvePath(folder);
  if (!dir.empty() && dir.back() != '/')
    dir += '/';
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d)
    return false;
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    // Both are directories and would otherwise pass the S_ISDIR test below.
    if (name == "." || name == "..")
      continue;
    struct stat st;
    if (::stat((dir + name).c_str(), &st) == 0 && S_ISDIR(st.st_mode))
      names.push_back(name);
  }
  ::closedir(d);
  // Folding up rather than down matters for '_', which lies between the two cases: "ab" sorts
  // before "a_" here.
  auto upper = [](const std::string& s) {
    std::string u = s;
    for (char& c : u)
      if (c >= 'a' && c <= 'z')
        c = static_cast<char>(c - 'a' + 'A');
    return u;
  };
  std::sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
    const std::string ua = upper(a), ub = upper(b);
    // Names equal but for case fall back to their bytes, "Data" before "data", so the order does
    // not depend on readdir.
    return ua != ub ? ua < ub : a < b;
  });
  return true;
}
