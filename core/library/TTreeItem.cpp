// TTreeItem.cpp - an item of a library tree: a named leaf (material, construction) or a group.
#include "library/TTreeItem.h"

#include "base/CArchive.h"

void TTreeItem::operator>>(CArchive& ar) const { ar << m_name; }

void TTreeItem::operator<<(CArchive& ar) { ar >> m_name; }

void TTreeItem::GetPathName(std::string& path) const {
  if (!m_parent || m_parent->IsRoot()) {
    path = m_name;
    return;
  }
  m_parent->GetPathName(path);
  path += '\\';
  path += m_name;
}

void TTreeItem::GetPathName2(std::string& path) const {
  if (!m_parent) {
    path = m_name;
    return;
  }
  m_parent->GetPathName2(path);
  path += '\\';
  path += m_name;
}
