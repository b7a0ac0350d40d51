// AcApDocument.cpp - one open drawing.
#include "cad/AcApDocument.h"

const char* AcApDocument::docTitle() const {
  const std::size_t slash = m_fileName.find_last_of("/\\");
  m_title = slash == std::string::npos ? m_fileName : m_fileName.substr(slash + 1);
  return m_title.c_str();
}
