// CFile.cpp - whole-file reads and whole-or-nothing writes behind the file interface.
#include "base/CFile.h"

#include "base/AppPaths.h"
#include "base/FileIO.h"

#include <cerrno>
#include <cstring>
#include <limits>
#include <unistd.h>

CFile::~CFile() { Abort(); }

bool CFile::Open(std::string_view path, unsigned flags, CFileException* error) {
  Abort();
  m_name = std::string(path);
  m_resolved = ResolvePath(path);
  const bool write = (flags & (modeWrite | modeReadWrite)) != 0;
  const bool create = (flags & modeCreate) != 0;
  auto fail = [&](int cause, long osError, const std::string& detail) {
    if (error)
      *error = CFileException(cause, osError, m_name, detail);
    m_name.clear();
    m_resolved.clear();
    return false;
  };
  if (DirExists(m_resolved))
    return fail(CFileException::accessDenied, EISDIR, "is a folder");
  const bool exists = FileExists(m_resolved);
  if (!exists && !create)
    return fail(CFileException::fileNotFound, ENOENT, {});
  if (write) {
    const std::string folder = PathFolder(m_resolved);
    if (access(folder.empty() ? "." : folder.c_str(), W_OK) != 0)
      return fail(errno == ENOENT ? CFileException::badPath : CFileException::accessDenied, errno, {});
    if (exists && access(m_resolved.c_str(), W_OK) != 0)
      return fail(CFileException::accessDenied, errno, {});
  }
  m_data.clear();
  if (exists && (!create || (flags & modeNoTruncate))) {
    std::string why;
    if (!ReadFileBytes(m_resolved, m_data, &why))
      return fail(CFileException::accessDenied, errno, why);
  }
  m_pos = 0;
  m_open = true;
  m_writable = write;
  m_changed = write && create && !(flags & modeNoTruncate); // a created file is written even when empty
  return true;
}

size_t CFile::Read(void* buffer, size_t count) {
  if (!m_open || m_pos >= m_data.size())
    return 0;
  const size_t n = std::min(count, m_data.size() - m_pos);
  std::memcpy(buffer, m_data.data() + m_pos, n);
  m_pos += n;
  return n;
}

void CFile::CheckWritable() const {
  if (!m_open || !m_writable)
    throw CFileException(CFileException::accessDenied, -1, m_name, "not open for writing");
}

void CFile::Write(const void* buffer, size_t count) {
  CheckWritable();
  if (count == 0)
    return;
  if (m_pos + count > m_data.size())
    m_data.resize(m_pos + count, '\0');
  std::memcpy(m_data.data() + m_pos, buffer, count);
  m_pos += count;
  m_changed = true;
}

uint64_t CFile::Seek(int64_t offset, int from) {
  const int64_t base = from == current ? static_cast<int64_t>(m_pos)
                       : from == end   ? static_cast<int64_t>(m_data.size())
                                       : 0;
  if (offset < -base || offset > std::numeric_limits<int32_t>::max() - base)
    throw CFileException(CFileException::badSeek, -1, m_name);
  m_pos = static_cast<size_t>(base + offset);
  return m_pos;
}

void CFile::SetLength(uint64_t length) {
  CheckWritable();
  m_data.resize(static_cast<size_t>(length), '\0');
  m_changed = true;
}

void CFile::Close() {
  if (!m_open)
    return;
  if (m_writable && m_changed && !m_resolved.empty()) {
    std::string why;
    if (!WriteFileAtomic(m_resolved, m_data, &why)) {
      const std::string name = m_name;
      Abort();
      throw CFileException(CFileException::hardIO, errno, name, why);
    }
  }
  Abort();
}

void CFile::Abort() {
  m_open = false;
  m_writable = false;
  m_changed = false;
  m_pos = 0;
  m_data.clear();
  m_data.shrink_to_fit();
}
