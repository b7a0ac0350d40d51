// FileIO.h - reading files whole, writing them whole or not at all, and temporary files.
#pragma once

#include <string>
#include <string_view>

// Reads a file's bytes. On failure returns false with "<path>: <reason>" in `error`.
bool ReadFileBytes(std::string_view path, std::string& out, std::string* error = nullptr);

// Writes `data` to a temporary file beside `path`, flushes it to disk and renames it into place: a
// failed write leaves the old file as it was. The new file gets mode 0644 (less the umask), or the
// mode of the file it replaces.
bool WriteFileAtomic(std::string_view path, std::string_view data, std::string* error = nullptr);

// The per-user temporary folder ($TMPDIR or /tmp, then "vesk-<uid>/"), created private (0700) on
// first use; ends with '/'. A folder of that name owned by someone else is refused: the answer is
// then a fresh private folder of a unique name.
std::string GetTempFolder();

// Creates a new, empty file of a unique name in the per-user temporary folder, named
// "<prefix>XXXXXX<suffix>", and returns its path (empty on failure). The file is created exclusively,
// so no other process can have placed it there first.
std::string MakeTempFile(std::string_view prefix, std::string_view suffix = {});
