// TPath.cpp - a group path inside a library tree, as text.
#include "library/TPath.h"

bool TPath::GetHead(std::string& head) const {
  const size_t pos = m_text.find('\\');
  if (pos == std::string::npos)
    return false;
  head = m_text.substr(0, pos);
  return true;
}

std::string TPath::GetTail() const {
  const size_t pos = m_text.find('\\');
  return pos == std::string::npos ? std::string() : m_text.substr(pos + 1);
}

std::string TPath::GetLast() const {
  const size_t pos = m_text.rfind('\\');
  return pos == std::string::npos ? m_text : m_text.substr(pos + 1);
}
