// AcApDocument.cpp - one open drawing.
#include "cad/AcApDocument.h"

#include "cad/AcDbDatabase.h"

const char* AcApDocument::docTitle() const {
  const std::size_t slash = m_fileName.find_last_of("/\\");
  m_title = slash == std::string::npos ? m_fileName : m_fileName.substr(slash + 1);
  return m_title.c_str();
}

Acad::ErrorStatus AcApDocument::pushDbmod() {
  if (!m_db)
    return Acad::eNullPtr;
  m_dbmodStack.push_back(m_db->dbmod());
  return Acad::eOk;
}

Acad::ErrorStatus AcApDocument::popDbmod() {
  if (!m_db)
    return Acad::eNullPtr;
  if (m_dbmodStack.empty())
    return Acad::eNotApplicable;
  m_db->setDbmod(m_dbmodStack.back());
  m_dbmodStack.pop_back();
  return Acad::eOk;
}
