// SchemaArchive.h - the pieces every record of the schema cache file (".PrMgr") is made of.
//
// Each record starts with its version byte; a byte above the class's own version abandons the
// reading. Lists are a 32-bit count followed by the items; a count is checked against the bytes
// still in the file before anything is allocated for it, so a damaged file cannot make the reader
// allocate what the file cannot hold.
#pragma once

#include "base/CArchive.h"

#include <cstdint>

// Reads a record's version byte; throws CArchiveException (badSchema) when it is above `maxVersion`.
std::uint8_t ReadSchemaVersion(CArchive& ar, std::uint8_t maxVersion, const char* record);

// Reads a 32-bit count of items that take at least `minBytesEach` bytes each; throws
// CArchiveException (badIndex) when the rest of the file cannot hold that many.
std::uint32_t ReadSchemaCount(CArchive& ar, std::uint64_t minBytesEach);

// Writes a 32-bit count.
void WriteSchemaCount(CArchive& ar, std::size_t count);
