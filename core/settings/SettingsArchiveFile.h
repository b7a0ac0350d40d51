// SettingsArchiveFile.h - a settings record as an archive file of its own, written whole or not at all.
//
// The record's serializer runs on a memory file; only a complete record replaces the file, through
// a temporary file and a rename. Any archive or file error makes the operation answer 0 with the
// reason, and a failed write leaves the previous file as it was.
#pragma once

#include <functional>
#include <string>

class CArchive;

using SettingsSerializer = std::function<void(CArchive& ar)>;

// 1 when the file was read through the serializer to the end of the record; 0 when it cannot be
// opened or the record is short or foreign (the reason in `error`).
int ReadSettingsArchiveFile(const std::string& path, const SettingsSerializer& serialize,
                            std::string* error = nullptr);
// 1 when the whole record was written; 0 otherwise (the old file kept).
int WriteSettingsArchiveFile(const std::string& path, const SettingsSerializer& serialize,
                             std::string* error = nullptr);
