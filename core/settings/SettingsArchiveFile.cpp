// SettingsArchiveFile.cpp - a settings record as an archive file of its own.
#include "settings/SettingsArchiveFile.h"

#include "base/CArchive.h"
#include "base/CException.h"
#include "base/CMemFile.h"
#include "base/FileIO.h"

#include <exception>

namespace {

void SetError(std::string* error, std::string text) {
  if (error)
    *error = std::move(text);
}

} // namespace

int ReadSettingsArchiveFile(const std::string& path, const SettingsSerializer& serialize, std::string* error) {
  std::string bytes;
  if (!ReadFileBytes(path, bytes, error))
    return 0;
  try {
    CMemFile file(std::move(bytes));
    CArchive ar(&file, CArchive::load, 409600);
    serialize(ar);
    ar.Close();
  } catch (const CException& e) {
    SetError(error, path + ": " + e.GetErrorMessage());
    return 0;
  } catch (const std::exception& e) {
    SetError(error, path + ": " + e.what());
    return 0;
  }
  return 1;
}

int WriteSettingsArchiveFile(const std::string& path, const SettingsSerializer& serialize, std::string* error) {
  std::string bytes;
  try {
    CMemFile file;
    CArchive ar(&file, CArchive::store, 409600);
    serialize(ar);
    ar.Close();
    bytes = file.Detach();
  } catch (const CException& e) {
    SetError(error, path + ": " + e.GetErrorMessage());
    return 0;
  } catch (const std::exception& e) {
    SetError(error, path + ": " + e.what());
    return 0;
  }
  return WriteFileAtomic(path, bytes, error) ? 1 : 0;
}
