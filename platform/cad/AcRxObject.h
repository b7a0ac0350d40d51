// AcRxObject.h - the root of run-time typed classes: class descriptors, kind tests and casts.
//
// Every database class declares ACRX_DECLARE_MEMBERS and defines its descriptor with one of the
// ACRX_*_DEFINE_MEMBERS macros (AcRxClass.h). `isKindOf` is true when the object's class is, or
// derives from, the given class; `cast` returns the object as the class or null.
#pragma once

class AcRxClass;
// Called by the host when a class's application name changes; the suite passes it through.
using AppNameChangeFuncPtr = void (*)(const AcRxClass* classObj, char*& newAppName, int saveVer);

#define ACRX_DECLARE_MEMBERS(CLASS)                                                              \
  virtual AcRxClass* isA() const override;                                                      \
  static AcRxClass* gpDesc;                                                                     \
  static AcRxClass* desc();                                                                     \
  static CLASS* cast(const AcRxObject* inPtr) {                                                  \
    return (inPtr == nullptr || !inPtr->isKindOf(CLASS::desc())) ? nullptr                       \
                                                                  : const_cast<CLASS*>(static_cast<const CLASS*>(inPtr)); \
  }                                                                                             \
  static void rxInit();                                                                         \
  static void rxInit(AppNameChangeFuncPtr)

class AcRxObject {
public:
  virtual ~AcRxObject();
  virtual AcRxClass* isA() const;
  static AcRxClass* desc();
  static AcRxObject* cast(const AcRxObject* p) { return const_cast<AcRxObject*>(p); }
  bool isKindOf(const AcRxClass* cls) const;
  // The protocol extension object that this object's class (or its nearest ancestor) carries
  // for the protocol class, or null.
  AcRxObject* x(const AcRxClass* protocolClass) const;
};
