// FileIO.h - reading files whole, writing them whole or not at all, and temporary files.
#pragma once

#include <string>
#include <string_view>

// Reads a file's bytes. On failure returns false with "<path>: <reason>" in `error`.
bool ReadFileBytes(std::string_view path, std::string& out, std::string* error = nullptr);

// Writes `data` to a temporary file beside `path`, flushes it to disk and renames it into place: a
// failed write leaves the old file as it was. The new file gets mode 0644 (less the umask), or the
// mode of the file it replaces.
//
// A symbolic link is followed: the file it names is replaced and the link stays. A file without
// write permission (mode 0444, even for the superuser) or one this user may not write is not
// replaced: the answer is false with "<path>: the file is read-only".
//
// The temporary file is "<name>.tmp.<pid>.<XXXXXX>", locked (flock) by its writer for as long as
// the write lasts. Temporary files of earlier writes whose writer is gone (killed mid-write: no lock
// held and no process of that id) are removed first; see RemoveStaleTempFiles.
bool WriteFileAtomic(std::string_view path, std::string_view data, std::string* error = nullptr);

// Removes the temporary files that unfinished atomic writes of `path` (through its symbolic links)
// left beside it, when their writer is gone; files being written now are kept. Answers how many were
// removed.
int RemoveStaleTempFiles(std::string_view path);

// True when `path` (through its symbolic links) names an existing file that may not be replaced:
// no write permission bit is set, or this user is refused write access.
bool IsReadOnlyFile(std::string_view path);

// The per-user temporary folder ($TMPDIR or /tmp, then "vesk-<uid>/"), created private (0700) on
// first use; ends with '/'. A folder of that name owned by someone else is refused: the answer is
// then a fresh private folder of a unique name.
std::string GetTempFolder();

// Creates a new, empty file of a unique name in the per-user temporary folder, named
// "<prefix>XXXXXX<suffix>", and returns its path (empty on failure). The file is created exclusively,
// so no other process can have placed it there first.
std::string MakeTempFile(std::string_view prefix, std::string_view suffix = {});
