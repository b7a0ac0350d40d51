// AppPaths.cpp - case-insensitive resolution of Windows-style paths on a POSIX file system.
#include "base/AppPaths.h"

#include "base/Text.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

// Turns Windows-style paths into paths on disk by unifying separators and matching components
// without regard to case. The root has to be set first, because ResolvePath and FindFile place
// relative names under it. ResolveInside adds a lexical check that a name stays in its folder, and
// FindFile applies it to each search folder in turn. The counters at the end tell readers how long
// a file they found may be remembered.
std::string g_sAppRoot;

namespace {

std::vector<std::string>& SupportPaths() {
  static std::vector<std::string> paths;
  return paths;
}

std::string WithSlash(std::string s) {
  for (char& c : s)
    if (c == '\\')
      c = '/';
  // An empty string stays empty; adding a slash would turn it into the file system's root.
  if (!s.empty() && s.back() != '/')
    s += '/';
  return s;
}

// `p` taken against the working folder when it is relative (as written otherwise; a working folder
// that cannot be found leaves it relative).
std::string Absolute(const std::string& p) {
  if (p.empty() || p[0] == '/' || p[0] == '\\')
    return p;
  std::error_code ec;
  const std::filesystem::path cwd = std::filesystem::current_path(ec);
  if (ec)
    return p;
  std::string base = cwd.string();
  if (base.back() != '/')
    base += '/';
  return base + p;
}

bool IsAbsolute(std::string_view p) {
  return !p.empty() && (p[0] == '/' || p[0] == '\\');
}

bool HasDrive(std::string_view p) {
  return p.size() >= 2 && p[1] == ':' && ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z'));
}

// The entry of `dir` matching `name`: exactly when it exists, else the first case-insensitive match
// in name order (so the answer does not depend on the directory's internal order).
std::string MatchEntry(const std::string& dir, const std::string& name) {
  struct stat st;
  const std::string exact = dir + name;
  // lstat does not follow links, so a link whose target is missing still counts as an entry.
  if (lstat(exact.c_str(), &st) == 0)
    return name;
  DIR* d = opendir(dir.empty() ? "." : dir.c_str());
  if (!d)
    return name;
  std::string best;
  while (dirent* e = readdir(d)) {
    const std::string n = e->d_name;
    // Byte order decides between several matches: for "sys", "SYS" wins over "Sys" because 'Y'
    // sorts before 'y'.
    if (EqualsNoCase(n, name) && (best.empty() || n < best))
      best = n;
  }
  closedir(d);
  return best.empty() ? name : best;
}

// Resolves `p` (slashes only) component by component below `base` (ending with '/').
std::string ResolveFrom(const std::string& base, const std::string& p) {
  const bool trailing = !p.empty() && p.back() == '/';
  std::string result = base;
  bool exists = true;
  const std::vector<std::string> parts = Split(p, "/", false);
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    std::string name = part;
    // After the first missing component the rest is appended without asking the disk. With "SYS"
    // on disk but no "new" in it, "sys/new/a.txt" becomes "SYS/new/a.txt".
    if (exists && part != "." && part != "..") {
      name = MatchEntry(result, part);
      struct stat st;
      exists = lstat((result + name).c_str(), &st) == 0;
    }
    result += name;
    if (i + 1 < parts.size() || trailing)
      result += '/';
  }
  return result;
}

} // namespace

void SetAppRoot(std::string_view folder) {
  g_sAppRoot = folder.empty() ? std::string() : WithSlash(Absolute(std::string(folder)));
}

bool InitAppRoot(std::string_view dataArg, std::string_view fallback, std::string* error) {
  std::string folder;
  const char* source;
  if (!dataArg.empty()) {
    folder = dataArg;
    source = "given on the command line";
  } else if (const char* env = std::getenv("VESK_ROOT"); env && *env) {
    folder = env;
    source = "given by VESK_ROOT";
  } else {
    folder = fallback;
    source = "of this build";
  }
  SetAppRoot(folder);
  std::string why;
  std::string bare = g_sAppRoot; // without the trailing '/', so that a file is seen as a file
  while (bare.size() > 1 && bare.back() == '/')
    bare.pop_back();
  struct stat st;
  if (stat(bare.c_str(), &st) != 0) {
    why = errno == ENOENT ? std::string("it does not exist") : std::strerror(errno);
  } else if (!S_ISDIR(st.st_mode)) {
    why = "it is not a folder";
  } else if (access(g_sAppRoot.c_str(), R_OK | X_OK) != 0) {
    why = std::string("it cannot be read: ") + std::strerror(errno);
  } else {
    // The canonical form, so that messages and --version show the folder itself, not the way to it.
    if (char* real = realpath(g_sAppRoot.c_str(), nullptr)) {
      // realpath drops the trailing slash, so WithSlash restores it, and the buffer it allocates
      // must be freed here. If it fails, the absolute form stays and the call still succeeds.
      g_sAppRoot = WithSlash(real);
      std::free(real);
    }
    return true;
  }
  // realpath needs an existing path, so a refused folder is only tidied lexically for the message.
  const std::string shown = std::filesystem::path(bare).lexically_normal().string();
  g_sAppRoot = WithSlash(shown);
  if (error)
    *error = "data folder \"" + shown + "\" (" + source + "): " + why;
  return false;
}

std::string ResolvePath(std::string_view path) {
  std::string p(path);
  for (char& c : p)
    if (c == '\\')
      c = '/';
  // Removed before the test for a leading slash: "C:\sys" becomes the absolute "/sys", while
  // "C:sys" lies under the root.
  if (HasDrive(p))
    p.erase(0, 2); // drive letters have no meaning here
  return ResolveFrom(!p.empty() && p[0] == '/' ? std::string("/") : g_sAppRoot, p);
}

bool ResolveInside(std::string_view folder, std::string_view relative, std::string& out) {
  if (IsAbsolute(relative) || HasDrive(relative))
    return false;
  std::string rel(relative);
  for (char& c : rel)
    if (c == '\\')
      c = '/';
  // Lexical normalisation: "a/../b" is "b"; a ".." above the folder is refused.
  std::vector<std::string> kept;
  for (const std::string& part : Split(rel, "/", false)) {
    if (part == "..") {
      // For "a/../../b", "a" is kept, the first ".." removes it and the second finds nothing left,
      // so the path is refused and out stays untouched.
      if (kept.empty())
        return false;
      kept.pop_back();
    } else if (part != ".") {
      kept.push_back(part);
    }
  }
  std::string norm = Join(kept, "/");
  if (!rel.empty() && rel.back() == '/' && !norm.empty())
    norm += '/';
  // The folder goes through ResolvePath too, so a relative one lies under the root; an empty
  // relative path gives the folder itself.
  out = ResolveFrom(WithSlash(ResolvePath(folder)), norm);
  return true;
}

// Only the separators are adjusted here; a relative folder is resolved at each search, against the
// root of that moment.
void AddSupportPath(std::string_view folder) { SupportPaths().push_back(WithSlash(std::string(folder))); }

bool FindFile(std::string_view name, std::string* fullPath) {
  if (name.empty())
    return false;
  if (IsAbsolute(name)) {
    const std::string p = ResolvePath(name);
    if (!FileExists(p))
      return false;
    if (fullPath)
      *fullPath = p;
    return true;
  }
  std::vector<std::string> folders;
  if (!g_sAppRoot.empty()) {
    folders.push_back(g_sAppRoot);
    folders.push_back(WithSlash(ResolvePath("sys")));
  }
  for (const std::string& s : SupportPaths())
    folders.push_back(s);
  // The first folder holding the file wins, so a file in the root hides one of the same name in
  // "sys".
  for (const std::string& f : folders) {
    std::string p;
    if (ResolveInside(f, name, p) && FileExists(p)) {
      if (fullPath)
        *fullPath = p;
      return true;
    }
  }
  return false;
}

bool FileExists(std::string_view path) {
  struct stat st;
  return stat(std::string(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirExists(std::string_view path) {
  struct stat st;
  return stat(std::string(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsInsideFolder(std::string_view path, std::string_view folder) {
  if (path.empty() || folder.empty())
    return false;
  std::string p = std::filesystem::path(std::string(path)).lexically_normal().string();
  std::string f = std::filesystem::path(std::string(folder)).lexically_normal().string();
  // Closing both with a slash compares whole components: "/data/sys2/" does not start with
  // "/data/sys/", while the folder itself does.
  if (!f.empty() && f.back() != '/')
    f += '/';
  if (!p.empty() && p.back() != '/')
    p += '/';
  return p.compare(0, f.size(), f) == 0;
}

std::string PathFolder(std::string_view path) {
  const size_t pos = path.find_last_of("/\\");
  return pos == std::string_view::npos ? std::string() : std::string(path.substr(0, pos + 1));
}

std::string PathFileName(std::string_view path) {
  const size_t pos = path.find_last_of("/\\");
  return std::string(pos == std::string_view::npos ? path : path.substr(pos + 1));
}

namespace {
int g_stableDepth = 0;
unsigned long g_stableEpoch = 0; // of the outermost scope; counts up
} // namespace

StableInstallScope::StableInstallScope() {
  // Only the outermost scope takes a new number; nested ones keep it, so what a reader remembered
  // stays usable. Counting up before use makes the first number 1, which leaves 0 to mean that no
  // scope is open.
  if (g_stableDepth++ == 0)
    ++g_stableEpoch;
}

StableInstallScope::~StableInstallScope() { --g_stableDepth; }

unsigned long StableInstallEpoch() { return g_stableDepth > 0 ? g_stableEpoch : 0; }

