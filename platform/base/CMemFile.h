// CMemFile.h - a growable file in memory, for copying objects through their archive form.
#pragma once

#include "base/CFile.h"

#include <string>

class CMemFile : public CFile {
public:
  // An empty file open for reading and writing. (The growth step of the original interface is
  // accepted and has no effect.)
  explicit CMemFile(unsigned growBytes = 1024);
  // A file holding `bytes`, open for reading and writing, positioned at the start.
  explicit CMemFile(std::string bytes);

  // Memory files are not opened by path.
  bool Open(std::string_view, unsigned, CFileException* error = nullptr) override;
  // Closing keeps the bytes (Data stays valid); the file can no longer be read or written.
  void Close() override;
  void Abort() override { Close(); }

  const std::string& Data() const { return m_data; }
  // Takes the bytes out, leaving the file empty.
  std::string Detach();
};
