// CMemFile.cpp - the memory file.
#include "base/CMemFile.h"

CMemFile::CMemFile(unsigned /*growBytes*/) {
  m_open = true;
  m_writable = true;
}

CMemFile::CMemFile(std::string bytes) : CMemFile() { m_data = std::move(bytes); }

bool CMemFile::Open(std::string_view, unsigned, CFileException* error) {
  if (error)
    *error = CFileException(CFileException::genericException, -1, {}, "a memory file has no path");
  return false;
}

void CMemFile::Close() {
  m_open = false;
  m_writable = false;
  m_pos = 0;
}

std::string CMemFile::Detach() {
  std::string bytes = std::move(m_data);
  m_data.clear();
  m_pos = 0;
  return bytes;
}
