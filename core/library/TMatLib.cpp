// TMatLib.cpp - the root of a material library, with the path of its table.
#include "library/TMatLib.h"

bool TMatLib::OpenMatLib(const std::string& path) {
  if (!TItemGroup::OpenMatLib(path, true, 0))
    return false;
  m_path = path;
  return true;
}

bool TMatLib::OpenStructLib(const std::string& path, TMatLib& matLib) {
  if (!TItemGroup::OpenStructLib(path, &matLib))
    return false;
  m_path = path;
  return true;
}

bool TMatLib::Save(const std::string& path, bool material) {
  if (GetLength() == 0)
    return true;
  m_path = path;
  return TItemGroup::Save(path, material);
}

bool TMatLib::Save(bool material) {
  if (m_path.empty())
    return true;
  return Save(std::string(m_path), material);
}

std::string TMatLib::GetPath() const {
  const size_t pos = m_path.rfind('\\');
  return pos == std::string::npos ? std::string() : m_path.substr(0, pos + 1);
}
