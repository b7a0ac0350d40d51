// AcRxClass.h - class descriptors and the class dictionary.
//
// A descriptor records what the database needs to know of a class: its name, its parent, its DXF
// name, the drawing and maintenance versions it was made for, its proxy flags, the text shown
// when its application is missing, and a factory that makes an empty object. Descriptors live in
// the class dictionary by class name from `newAcRxClass` to `deleteAcRxClass`; the drawing reader
// makes objects of a class through it, and keeps objects of a class it does not find as proxies.
#pragma once

#include "cad/AcRxObject.h"

#include <map>
#include <string>
#include <vector>

class AcRxClass {
public:
  using Factory = AcRxObject* (*)();

  const char* name() const { return m_name.c_str(); }
  const char* dxfName() const { return m_dxfName.c_str(); }
  const char* appName() const { return m_appName.c_str(); }
  const char* parentName() const { return m_parentName.c_str(); }
  AcRxClass* myParent() const { return m_parent; }
  int dwgVersion() const { return m_dwgVersion; }
  int maintenanceVersion() const { return m_maintVersion; }
  int proxyFlags() const { return m_proxyFlags; }
  bool isDerivedFrom(const AcRxClass* other) const;
  // A new empty object of the class, or null for a class without a factory (abstract classes).
  AcRxObject* create() const { return m_factory ? m_factory() : nullptr; }

  // Protocol extensions: addX returns the extension it replaces (or null); delX removes and
  // returns it; queryX looks up this class and then its ancestors.
  AcRxObject* addX(const AcRxClass* protocolClass, AcRxObject* extension);
  AcRxObject* delX(const AcRxClass* protocolClass);
  AcRxObject* queryX(const AcRxClass* protocolClass) const;
  AcRxObject* getX(const AcRxClass* protocolClass) const;

private:
  friend AcRxClass* newAcRxClass(const char*, const char*, int, int, int, AcRxClass::Factory, const char*,
                                 const char*, AppNameChangeFuncPtr);
  friend void deleteAcRxClass(AcRxClass*);
  friend void acrxBuildClassHierarchy();
  AcRxClass() = default;

  std::string m_name, m_parentName, m_dxfName, m_appName;
  AcRxClass* m_parent = nullptr;
  int m_dwgVersion = 0, m_maintVersion = 0, m_proxyFlags = 0;
  Factory m_factory = nullptr;
  AppNameChangeFuncPtr m_appNameChange = nullptr;
  std::map<const AcRxClass*, AcRxObject*> m_extensions;
};

// Makes a descriptor and enters it into the class dictionary under its name; its parent is found
// by name now or by acrxBuildClassHierarchy later. A name already in the dictionary is an error of
// the caller: the existing descriptor is returned unchanged.
AcRxClass* newAcRxClass(const char* className, const char* parentClassName, int dwgVersion, int maintVersion,
                        int proxyFlags, AcRxClass::Factory factory, const char* dxfName = nullptr,
                        const char* appName = nullptr, AppNameChangeFuncPtr func = nullptr);
// Removes a descriptor from the dictionary and destroys it. Classes that named it as parent keep
// their own entries and lose the link until the hierarchy is built again.
void deleteAcRxClass(AcRxClass* cls);
// Links every descriptor to its parent by name.
void acrxBuildClassHierarchy();
// The descriptor of a class name, or of a DXF name; null when none is registered.
AcRxClass* acrxFindClass(const char* className);
AcRxClass* acrxFindClassByDxfName(const char* dxfName);
// The names of all registered classes, sorted.
std::vector<std::string> acrxClassNames();
// Stops the program with a message: for faults that leave the class system inconsistent.
[[noreturn]] void acrx_abort(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Defines the members declared by ACRX_DECLARE_MEMBERS for a class registered by its own code
// (rxInit). DXF_NAME and APP are written as they should appear, without quotes: they are turned
// into texts as written, so APP written in quotes keeps its quotes.
#define ACRX_DXF_DEFINE_MEMBERS(CLASS, PARENT, DWG_VERSION, MAINT_VERSION, PROXY_FLAGS, DXF_NAME, APP) \
  AcRxClass* CLASS::gpDesc = nullptr;                                                           \
  AcRxClass* CLASS::desc() {                                                                    \
    if (gpDesc == nullptr)                                                                      \
      gpDesc = acrxFindClass(#CLASS);                                                           \
    return gpDesc;                                                                              \
  }                                                                                             \
  AcRxClass* CLASS::isA() const { return CLASS::desc(); }                                       \
  static AcRxObject* make##CLASS() { return new CLASS(); }                                      \
  void CLASS::rxInit(AppNameChangeFuncPtr func) {                                               \
    if (gpDesc != nullptr) {                                                                    \
      AcRxClass* known = acrxFindClass(#CLASS);                                                 \
      if (known == gpDesc)                                                                      \
        return;                                                                                 \
      if (known != nullptr)                                                                     \
        acrx_abort("Class mismatch");                                                           \
    }                                                                                           \
    gpDesc = newAcRxClass(#CLASS, #PARENT, DWG_VERSION, MAINT_VERSION, PROXY_FLAGS, make##CLASS, \
                          #DXF_NAME, #APP, func);                                               \
  }                                                                                             \
  void CLASS::rxInit() { CLASS::rxInit(nullptr); }

// Members of the database's own classes: registered on first use of desc(), parent first.
#define VESK_DB_DEFINE_MEMBERS_IMPL(CLASS, PARENT, DXF_NAME, FACTORY)                            \
  AcRxClass* CLASS::gpDesc = nullptr;                                                           \
  AcRxClass* CLASS::desc() {                                                                    \
    if (gpDesc == nullptr)                                                                      \
      CLASS::rxInit();                                                                          \
    return gpDesc;                                                                              \
  }                                                                                             \
  AcRxClass* CLASS::isA() const { return CLASS::desc(); }                                       \
  void CLASS::rxInit(AppNameChangeFuncPtr func) {                                               \
    if (gpDesc != nullptr)                                                                      \
      return;                                                                                   \
    PARENT::desc();                                                                             \
    gpDesc = acrxFindClass(#CLASS);                                                             \
    if (gpDesc == nullptr)                                                                      \
      gpDesc = newAcRxClass(#CLASS, #PARENT, 0, 0, 0, FACTORY, DXF_NAME, "", func);             \
  }                                                                                             \
  void CLASS::rxInit() { CLASS::rxInit(nullptr); }
#define VESK_DB_DEFINE_MEMBERS(CLASS, PARENT, DXF_NAME)                                          \
  static AcRxObject* make##CLASS() { return new CLASS(); }                                      \
  VESK_DB_DEFINE_MEMBERS_IMPL(CLASS, PARENT, DXF_NAME, make##CLASS)
#define VESK_DB_DEFINE_ABSTRACT_MEMBERS(CLASS, PARENT)                                           \
  VESK_DB_DEFINE_MEMBERS_IMPL(CLASS, PARENT, "", nullptr)
