// AcRxClass.cpp - the class dictionary and the root class.
#include "cad/AcRxClass.h"

#include "cad/DbBuiltinClasses.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {
std::map<std::string, std::unique_ptr<AcRxClass>>& ClassDictionary() {
  static std::map<std::string, std::unique_ptr<AcRxClass>> dict;
  return dict;
}
} // namespace

bool AcRxClass::isDerivedFrom(const AcRxClass* other) const {
  if (other == nullptr)
    return false;
  for (const AcRxClass* c = this; c != nullptr; c = c->m_parent)
    if (c == other)
      return true;
  return false;
}

AcRxObject* AcRxClass::addX(const AcRxClass* protocolClass, AcRxObject* extension) {
  AcRxObject* old = getX(protocolClass);
  if (extension == nullptr)
    m_extensions.erase(protocolClass);
  else
    m_extensions[protocolClass] = extension;
  return old;
}

AcRxObject* AcRxClass::delX(const AcRxClass* protocolClass) { return addX(protocolClass, nullptr); }

AcRxObject* AcRxClass::getX(const AcRxClass* protocolClass) const {
  auto it = m_extensions.find(protocolClass);
  return it == m_extensions.end() ? nullptr : it->second;
}

AcRxObject* AcRxClass::queryX(const AcRxClass* protocolClass) const {
  for (const AcRxClass* c = this; c != nullptr; c = c->m_parent)
    if (AcRxObject* x = c->getX(protocolClass))
      return x;
  return nullptr;
}

AcRxClass* newAcRxClass(const char* className, const char* parentClassName, int dwgVersion, int maintVersion,
                        int proxyFlags, AcRxClass::Factory factory, const char* dxfName, const char* appName,
                        AppNameChangeFuncPtr func) {
  if (className == nullptr || *className == '\0')
    return nullptr;
  auto& dict = ClassDictionary();
  auto it = dict.find(className);
  if (it != dict.end())
    return it->second.get();
  std::unique_ptr<AcRxClass> c(new AcRxClass());
  c->m_name = className;
  c->m_parentName = parentClassName ? parentClassName : "";
  c->m_dxfName = dxfName ? dxfName : "";
  c->m_appName = appName ? appName : "";
  c->m_dwgVersion = dwgVersion;
  c->m_maintVersion = maintVersion;
  c->m_proxyFlags = proxyFlags;
  c->m_factory = factory;
  c->m_appNameChange = func;
  auto p = dict.find(c->m_parentName);
  c->m_parent = p == dict.end() ? nullptr : p->second.get();
  AcRxClass* raw = c.get();
  dict.emplace(className, std::move(c));
  return raw;
}

void deleteAcRxClass(AcRxClass* cls) {
  if (cls == nullptr)
    return;
  auto& dict = ClassDictionary();
  for (auto& [name, c] : dict)
    if (c->m_parent == cls)
      c->m_parent = nullptr;
  auto it = dict.find(cls->m_name);
  if (it != dict.end() && it->second.get() == cls)
    dict.erase(it);
}

void acrxBuildClassHierarchy() {
  DbRegisterBuiltinClasses();
  auto& dict = ClassDictionary();
  for (auto& [name, c] : dict) {
    auto p = dict.find(c->m_parentName);
    c->m_parent = p == dict.end() ? nullptr : p->second.get();
  }
}

AcRxClass* acrxFindClass(const char* className) {
  if (className == nullptr)
    return nullptr;
  DbRegisterBuiltinClasses();
  auto& dict = ClassDictionary();
  auto it = dict.find(className);
  return it == dict.end() ? nullptr : it->second.get();
}

AcRxClass* acrxFindClassByDxfName(const char* dxfName) {
  if (dxfName == nullptr || *dxfName == '\0')
    return nullptr;
  DbRegisterBuiltinClasses();
  for (auto& [name, c] : ClassDictionary())
    if (std::string(c->dxfName()) == dxfName)
      return c.get();
  return nullptr;
}

std::vector<std::string> acrxClassNames() {
  DbRegisterBuiltinClasses();
  std::vector<std::string> names;
  for (auto& [name, c] : ClassDictionary())
    names.push_back(name);
  return names;
}

void acrx_abort(const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  std::vfprintf(stderr, format, ap);
  va_end(ap);
  std::fputc('\n', stderr);
  std::abort();
}

// The root class.
AcRxObject::~AcRxObject() = default;

AcRxClass* AcRxObject::desc() {
  static AcRxClass* d = newAcRxClass("AcRxObject", "", 0, 0, 0, nullptr, "", "");
  return d;
}

AcRxClass* AcRxObject::isA() const { return AcRxObject::desc(); }

bool AcRxObject::isKindOf(const AcRxClass* cls) const {
  const AcRxClass* mine = isA();
  return mine != nullptr && mine->isDerivedFrom(cls);
}

AcRxObject* AcRxObject::x(const AcRxClass* protocolClass) const {
  const AcRxClass* mine = isA();
  return mine ? mine->queryX(protocolClass) : nullptr;
}
