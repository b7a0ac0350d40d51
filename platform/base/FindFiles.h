// FindFiles.h - the files of a folder whose names match a wildcard pattern.
//
// The pattern is matched as a Windows file search matches names: "*" stands for any run of
// characters (none included), "?" for exactly one character (a whole UTF-8 character), every other
// character for itself without regard to ASCII case. Only regular files directly in the folder are
// listed (no sub-folders, nothing below them).
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The names (without folder) of the files in `folder` that match `pattern`, in byte order of their
// names. The folder may be Windows-style; it is resolved as the installation's paths are
// (AppPaths.h). Returns false, with the list empty, when the folder cannot be read.
bool FindFiles(std::string_view folder, std::string_view pattern, std::vector<std::string>& names);

// True when `name` matches the wildcard pattern as described above.
bool MatchFileName(std::string_view pattern, std::string_view name);

// The names of the sub-folders directly in `folder` ("." and ".." left out), in the order a Windows
// file system lists a folder: by name with ASCII letters folded to upper case, then by the bytes
// of the name (a directory listing on Linux comes in no stable order). Symbolic links to folders
// count as folders. Returns false, with the list empty, when the folder cannot be read.
bool FindFolders(std::string_view folder, std::vector<std::string>& names);
