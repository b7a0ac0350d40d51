// CRuntimeClass.cpp - the class registry.
#include "base/CRuntimeClass.h"

#include <map>
#include <string>

namespace {

std::map<std::string, const CRuntimeClass*, std::less<>>& Registry() {
  static std::map<std::string, const CRuntimeClass*, std::less<>> classes;
  return classes;
}

} // namespace

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
  for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
    if (c == base)
      return true;
  return false;
}

void CRuntimeClass::Register(const CRuntimeClass* cls) { Registry()[cls->m_lpszClassName] = cls; }

void CRuntimeClass::Unregister(const CRuntimeClass* cls) {
  const auto it = Registry().find(cls->m_lpszClassName);
  if (it != Registry().end() && it->second == cls)
    Registry().erase(it);
}

const CRuntimeClass* CRuntimeClass::FromName(std::string_view name) {
  const auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : it->second;
}
