// CStdioFile.cpp - text files in code page 936 with CR LF line ends in text mode.
#include "base/CStdioFile.h"

#include "base/Cp936.h"

#include <string>

bool CStdioFile::Open(std::string_view path, unsigned flags, CFileException* error) {
  m_text = (flags & typeBinary) == 0;
  return CFile::Open(path, flags, error);
}

void CStdioFile::WriteString(std::string_view text) {
  CheckWritable();
  std::string bytes = Cp936FromUtf8Lossy(text);
  if (m_text) {
    std::string crlf;
    crlf.reserve(bytes.size() + bytes.size() / 16);
    for (char c : bytes) {
      if (c == '\n')
        crlf += '\r';
      crlf += c;
    }
    bytes.swap(crlf);
  }
  Write(bytes.data(), bytes.size());
}
