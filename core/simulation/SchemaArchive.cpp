// SchemaArchive.cpp - version bytes and counts of the schema cache file's records.
#include "simulation/SchemaArchive.h"

#include "base/CFile.h"
#include "base/StrFormat.h"

#include <limits>

std::uint8_t ReadSchemaVersion(CArchive& ar, std::uint8_t maxVersion, const char* record) {
  unsigned char version = 0;
  ar >> version;
  if (version > maxVersion)
    throw CArchiveException(CArchiveException::badSchema, ar.GetFile() ? ar.GetFile()->GetFilePath() : std::string(),
                            StrFormat("%s 记录版本 %d 高于 %d", record, version, maxVersion));
  return version;
}

std::uint32_t ReadSchemaCount(CArchive& ar, std::uint64_t minBytesEach) {
  unsigned count = 0;
  ar >> count;
  ar.CheckCount(count, minBytesEach);
  return count;
}

void WriteSchemaCount(CArchive& ar, std::size_t count) {
  if (count > std::numeric_limits<unsigned>::max())
    throw CArchiveException(CArchiveException::badIndex, {}, "too many items for a 32-bit count");
  ar << static_cast<unsigned>(count);
}
