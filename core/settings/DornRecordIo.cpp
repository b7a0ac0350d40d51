// DornRecordIo.cpp - lists, versions and XML numbers of the energy-consumption parameter records.
#include "settings/DornRecordIo.h"

#include "base/CFileException.h"
#include "base/StrFormat.h"
#include "settings/StoredNumber.h"

int ReadDornVersion(CArchive& ar, int own) {
  int version = 0;
  ar >> version;
  if (version > own)
    throw CFileException(CFileException::none, -1);
  return version;
}

void CheckDornCount(CArchive& ar, int count, const char* what) {
  // Every record starts with its 32-bit version.
  constexpr uint64_t kMinRecordBytes = sizeof(int);
  if (count < 0 || static_cast<uint64_t>(count) > ar.GetRemaining() / kMinRecordBytes)
    throw CFileException(CFileException::invalidFile, -1, {},
                         StrFormat("%s: a list of %d records, only %llu bytes left", what, count,
                                   static_cast<unsigned long long>(ar.GetRemaining())));
}

void SetRealAttrib(CMarkup& xml, std::string_view name, double value) { xml.SetAttrib(name, StrFormat("%g", value)); }

namespace {

// The field a number of the record is named by: the element and its attribute.
std::string AttribField(const CMarkup& xml, std::string_view name) {
  return xml.GetTagName() + "的" + std::string(name);
}

} // namespace

double RealAttrib(const CMarkup& xml, std::string_view name) {
  const std::string text = xml.GetAttrib(name);
  return text.empty() ? 0.0 : StoredReal(AttribField(xml, name), text);
}

int IntAttrib(const CMarkup& xml, std::string_view name) {
  const std::string text = xml.GetAttrib(name);
  return text.empty() ? 0 : StoredInt(AttribField(xml, name), text);
}

bool RealAttribIfGiven(const CMarkup& xml, std::string_view name, double& field) {
  const std::string text = xml.GetAttrib(name);
  if (text.empty())
    return false;
  field = StoredReal(AttribField(xml, name), text);
  return true;
}
