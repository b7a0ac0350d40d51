// CFile.h - a binary file read whole when it is opened and written whole when it is closed.
//
// Reading and writing work on the file's bytes in memory; Close writes them back (to a temporary
// file renamed into place), so a failed or abandoned write never leaves a half-written file. A file
// opened for writing that is destroyed without Close is not written: the old file stays.
#pragma once

#include "base/CFileException.h"

#include <cstdint>
#include <string>
#include <string_view>

class CFile {
public:
  enum OpenFlags : unsigned {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareCompat = 0x0000,
    shareExclusive = 0x0010,
    shareDenyWrite = 0x0020,
    shareDenyRead = 0x0030,
    shareDenyNone = 0x0040,
    modeNoInherit = 0x0080,
    modeCreate = 0x1000,
    modeNoTruncate = 0x2000,
    typeText = 0x4000,
    typeBinary = 0x8000,
  };
  enum SeekPosition { begin = 0, current = 1, end = 2 };

  CFile() = default;
  virtual ~CFile();
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  // Opens a file (Windows-style paths resolved under the installation root). Reading needs the file;
  // modeCreate starts empty (keeping the content with modeNoTruncate); writing needs a writable
  // folder. False, with the cause in `error` when given, when it cannot be opened.
  virtual bool Open(std::string_view path, unsigned flags, CFileException* error = nullptr);
  // Reads up to `count` bytes at the position; fewer at the end.
  virtual size_t Read(void* buffer, size_t count);
  // Writes at the position, extending the file. Throws CFileException when the file is not open
  // for writing.
  virtual void Write(const void* buffer, size_t count);
  // Moves the position; throws CFileException (badSeek) for a position before the start.
  virtual uint64_t Seek(int64_t offset, int from);
  void SeekToBegin() { Seek(0, begin); }
  uint64_t SeekToEnd() { return Seek(0, end); }
  virtual uint64_t GetLength() const { return m_data.size(); }
  virtual uint64_t GetPosition() const { return m_pos; }
  virtual void SetLength(uint64_t length);
  // Writes a file opened for writing back to disk (throws CFileException when that fails) and closes.
  virtual void Close();
  // Closes without writing anything and without throwing.
  virtual void Abort();
  virtual void Flush() {}
  bool IsOpen() const { return m_open; }
  // The path as given to Open.
  const std::string& GetFilePath() const { return m_name; }

protected:
  void CheckWritable() const;

  std::string m_data;
  size_t m_pos = 0;
  bool m_open = false;
  bool m_writable = false;
  bool m_changed = false;
  std::string m_name;
  std::string m_resolved;
};
