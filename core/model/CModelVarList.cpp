// CModelVarList.cpp - look-up of the named-number list.
#include "model/CModelVarList.h"

CModelVarList::Var* CModelVarList::Find(const std::string& name) {
  for (Var& v : m_vars)
    if (v.name == name)
      return &v;
  return nullptr;
}

const CModelVarList::Var* CModelVarList::Find(const std::string& name) const {
  return const_cast<CModelVarList*>(this)->Find(name);
}
