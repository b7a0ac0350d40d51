// CObject.h - the base of objects that describe their class and store themselves in archives.
#pragma once

#include "base/CRuntimeClass.h"

class CArchive;

class CObject {
public:
  virtual ~CObject() = default;
  virtual const CRuntimeClass* GetRuntimeClass() const { return &classCObject; }
  // Writes or reads the object's fields, in the archive's direction. The base does nothing.
  virtual void Serialize(CArchive& ar);
  bool IsKindOf(const CRuntimeClass* cls) const { return GetRuntimeClass()->IsDerivedFrom(cls); }

  static const CRuntimeClass classCObject;
};

// In the class: its runtime class and factory. Beside it, in one .cpp: the class's schema number,
// base class and registration by name.
#define DECLARE_SERIAL(class_name)                                                                                     \
public:                                                                                                                \
  static const CRuntimeClass class##class_name;                                                                        \
  const CRuntimeClass* GetRuntimeClass() const override { return &class##class_name; }                                 \
  static CObject* CreateObject() { return new class_name; }

#define IMPLEMENT_SERIAL(class_name, base_name, schema)                                                                \
  const CRuntimeClass class_name::class##class_name = {#class_name, (schema), &class_name::CreateObject,               \
                                                       &base_name::class##base_name};                                  \
  static const CRuntimeClassRegistration s_register##class_name(&class_name::class##class_name);

// Run-time class information without a factory (window classes and others that are not stored in
// archives): DECLARE_DYNAMIC in the class, IMPLEMENT_DYNAMIC beside it in one .cpp. The base class
// must have a run-time class of its own.
#define DECLARE_DYNAMIC(class_name)                                                                                    \
public:                                                                                                                \
  static const CRuntimeClass class##class_name;                                                                        \
  const CRuntimeClass* GetRuntimeClass() const override { return &class##class_name; }

#define IMPLEMENT_DYNAMIC(class_name, base_name)                                                                       \
  const CRuntimeClass class_name::class##class_name = {#class_name, 0xFFFF, nullptr, &base_name::class##base_name};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)
