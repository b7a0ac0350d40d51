// AppPaths.h - the installation root and Windows-style paths under it.
//
// Installation paths are written Windows-style throughout the suite ("sys\vesk.ini", "SYS\STD\").
// They are resolved here: backslash and slash both separate, each component is matched against what
// is on disk without regard to ASCII case, and relative paths lie under the installation root.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The installation root (the data folder holding "sys\..."), always absolute and ending with '/'.
// Set once by the host at start-up through InitAppRoot; empty before that.
extern std::string g_sAppRoot;

// Sets g_sAppRoot from, in this order: `dataArg` (the host's --data) when not empty; the environment
// variable VESK_ROOT; `fallback` (the data folder beside the build tree). A relative folder is taken
// against the working folder now, and an existing one is stored in its canonical form (symbolic
// links and ".." resolved), so that nothing resolved under it later depends on the working folder.
// Returns false when the chosen folder does not exist, is not a folder or cannot be read, with
// `error` (when asked) saying which folder, where it came from and why; g_sAppRoot is set anyway.
bool InitAppRoot(std::string_view dataArg, std::string_view fallback, std::string* error = nullptr);
// Sets g_sAppRoot directly (tests): a relative folder is taken against the working folder, and the
// trailing separator is added.
void SetAppRoot(std::string_view folder);

// The on-disk form of a Windows-style or POSIX path. A relative path lies under g_sAppRoot. Each
// existing component is matched case-insensitively (an exact match wins); components that do not
// exist yet are kept as written, so a path for a new file resolves too. A trailing separator is kept.
std::string ResolvePath(std::string_view path);

// Resolves `relative` (Windows-style or POSIX) inside `folder` and refuses to leave it: an absolute
// path, a drive letter or a ".." that climbs out gives false. Used wherever outside input (file
// names from drawings, archives or settings) names a file inside a known folder.
bool ResolveInside(std::string_view folder, std::string_view relative, std::string& out);

// Searches the installation's folders - the root, then "sys", then folders added by AddSupportPath -
// for a file name (which may hold sub-folders). Returns true and, when asked, the full path.
bool FindFile(std::string_view name, std::string* fullPath = nullptr);
void AddSupportPath(std::string_view folder);

bool FileExists(std::string_view path);
bool DirExists(std::string_view path);

// Whether `path` names `folder` itself or something below it, compared as the paths are written
// once each is made lexically normal (no "." or ".." parts; links are not followed).
bool IsInsideFolder(std::string_view path, std::string_view folder);

// The folder part of a path with its trailing '/', and the file name part.
std::string PathFolder(std::string_view path);
std::string PathFileName(std::string_view path);

// While a command runs, the installation's files are taken to stay as they are: a reader that
// looked for a file of the installation may keep what it found for the rest of the command instead
// of asking the file system again for every room or object it serves. The host keeps a
// StableInstallScope open while it runs a command (scopes nest; the outermost counts).
// StableInstallEpoch() is 0 outside any scope, and inside one a number that no other outermost
// scope of the process had.
class StableInstallScope {
public:
  StableInstallScope();
  ~StableInstallScope();
  StableInstallScope(const StableInstallScope&) = delete;
  StableInstallScope& operator=(const StableInstallScope&) = delete;
};
unsigned long StableInstallEpoch();

