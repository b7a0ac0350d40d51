// CStdioFile.h - a text file written line by line: UTF-8 inside, code page 936 on disk.
//
// Opened in text mode (without typeBinary) every line feed written becomes CR LF, as the text mode
// of the Windows C library writes it; in binary mode the bytes go as they are. Texts are converted
// to code page 936 on writing; a character that code page cannot store is written as '?', so that a
// page or report is never refused for one character. Like CFile, the file is put in place whole
// when it is closed.
#pragma once

#include "base/CFile.h"

#include <string_view>

class CStdioFile : public CFile {
public:
  bool Open(std::string_view path, unsigned flags, CFileException* error = nullptr) override;
  // Writes the text at the position (see above). Throws CFileException when the file is not open
  // for writing.
  void WriteString(std::string_view text);

private:
  bool m_text = true;
};
