// CRuntimeClass.h - what an archive knows of a class: its name, schema number, base and factory.
//
// Serialisable classes describe themselves with one static CRuntimeClass and register it by name, so
// that an archive can create an object of a class it reads by name. DECLARE_SERIAL and
// IMPLEMENT_SERIAL (CObject.h) do both.
#pragma once

#include <string_view>

class CObject;

struct CRuntimeClass {
  const char* m_lpszClassName;
  unsigned m_wSchema;                // schema number written with the class (0xFFFF: not serialisable)
  CObject* (*m_pfnCreateObject)();   // null for classes that cannot be created by name
  const CRuntimeClass* m_pBaseClass; // null for the root

  // A new default-constructed object, or null when the class cannot be created.
  CObject* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
  bool IsDerivedFrom(const CRuntimeClass* base) const;

  // The registry of classes by name (exact, case-sensitive). Registering a second class of the same
  // name replaces the first.
  static void Register(const CRuntimeClass* cls);
  static void Unregister(const CRuntimeClass* cls);
  static const CRuntimeClass* FromName(std::string_view name);
};

// Registers a class for as long as it lives (a static object beside the class).
struct CRuntimeClassRegistration {
  explicit CRuntimeClassRegistration(const CRuntimeClass* cls) : m_cls(cls) { CRuntimeClass::Register(cls); }
  ~CRuntimeClassRegistration() { CRuntimeClass::Unregister(m_cls); }
  const CRuntimeClass* m_cls;
};
