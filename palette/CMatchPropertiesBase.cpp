// CMatchPropertiesBase.cpp - the four run-time classes, the three extensions and their install.
#include "palette/CMatchPropertiesBase.h"

#include "records/CPrRoof.h"
#include "records/CPrWall.h"
#include "records/CPrWindow.h"

#include "draftkernel/QelExtrudeRoof.h"
#include "draftkernel/QelLouver.h"
#include "draftkernel/TDbCornerWin.h"
#include "draftkernel/TDbOpening.h"
#include "draftkernel/TDbSlab.h"
#include "draftkernel/TDbSlopeRoof.h"
#include "draftkernel/TDbStdRoof.h"
#include "draftkernel/TDbWall.h"

#include "cad/AcDbCircle.h"
#include "cad/AcDbEntity.h"
#include "cad/AcDbPolyFaceMesh.h"
#include "cad/AcDbPolyline.h"
#include "cad/AcRxClass.h"
#include "cad/AcRxDynamicLinker.h"
#include "cad/AcRxService.h"

#include <initializer_list>

namespace {

// The module's descriptors, in the order of registration.
enum EClass { kBase, kPolyline, kCircle, kPolyFaceMesh, kClassCount };
// Indexed by EClass, so the names must stay in the order of the enumerators.
constexpr const char* kClassNames[kClassCount] = {"CMatchPropertiesBase", "CMatchPropertiesPolyline",
                                                  "CMatchPropertiesCircle", "CMatchPropertiesPolyFaceMesh"};
AcRxClass* g_classes[kClassCount] = {};

AcRxClass* ClassOf(EClass c) {
  // A failed lookup leaves the slot null, so the next call searches again.
  if (!g_classes[c])
    g_classes[c] = acrxFindClass(kClassNames[c]);
  return g_classes[c];
}

void RegisterClass(EClass c, const char* parent) {
  AcRxClass* found = acrxFindClass(kClassNames[c]);
  // Registering twice is harmless when the slot and the class dictionary agree; two different
  // descriptors under one name abort. A new descriptor is made unless both are present.
  if (g_classes[c] && found) {
    if (found != g_classes[c])
      acrx_abort("Class mismatch");
    return;
  }
  g_classes[c] = newAcRxClass(kClassNames[c], parent, 0, 0, 0, nullptr, nullptr, nullptr);
}

template <class... T> bool IsOneOf(const AcDbEntity* e) { return (... || (T::cast(e) != nullptr)); }

bool WindowLikeSource(const AcDbEntity* s) {
  return IsOneOf<TDbWall, TDbOpening, TDbCornerWin, AcDbCircle, AcDbPolyline, QelLouver>(s);
}

void CopyWindow(const AcDbEntity* source, AcDbEntity* target) {
  CPrWindow window;
  window.GetDataFrom(source);
  window.SetDataTo(target);
}

class CMatchPropertiesPolyline final : public CMatchPropertiesBase {
public:
  using CMatchPropertiesBase::CMatchPropertiesBase;
  AcRxClass* isA() const override { return ClassOf(kPolyline); }

protected:
  bool Serves(const AcDbEntity* t) const override { return AcDbPolyline::cast(t) != nullptr; }
  void CopyRecords(const AcDbEntity* s, AcDbEntity* t) const override {
    if (WindowLikeSource(s))
      CopyWindow(s, t);
  }
};

class CMatchPropertiesCircle final : public CMatchPropertiesBase {
public:
  using CMatchPropertiesBase::CMatchPropertiesBase;
  AcRxClass* isA() const override { return ClassOf(kCircle); }

protected:
  bool Serves(const AcDbEntity* t) const override { return AcDbCircle::cast(t) != nullptr; }
  void CopyRecords(const AcDbEntity* s, AcDbEntity* t) const override {
    if (WindowLikeSource(s))
      CopyWindow(s, t);
  }
};

class CMatchPropertiesPolyFaceMesh final : public CMatchPropertiesBase {
public:
  using CMatchPropertiesBase::CMatchPropertiesBase;
  AcRxClass* isA() const override { return ClassOf(kPolyFaceMesh); }

protected:
  bool Serves(const AcDbEntity* t) const override { return AcDbPolyFaceMesh::cast(t) != nullptr; }
  void CopyRecords(const AcDbEntity* s, AcDbEntity* t) const override {
    // A slab passes through the second list and a circle through the first; both then have all
    // three records copied.
    if (!WindowLikeSource(s) && !IsOneOf<TDbStdRoof, TDbSlopeRoof, QelExtrudeRoof, TDbSlab, AcDbPolyFaceMesh>(s))
      return;
    // The mesh stays attached to its own room.
    const std::string room = CPrRoof::GetSpaceCode(t);
    CPrWall wall;
    wall.GetDataFrom(s);
    wall.SetDataTo(t);
    CPrRoof roof;
    roof.GetDataFrom(s);
    roof.SetDataTo(t);
    CopyWindow(s, t);
    // Written back after the roof record, which would otherwise be free to replace the code read
    // above.
    CPrRoof::SetSpaceCode(t, room);
  }
};

// The attached extensions, by destination class.
CMatchPropertiesBase* g_polyline = nullptr;
CMatchPropertiesBase* g_circle = nullptr;
CMatchPropertiesBase* g_mesh = nullptr;

template <class T> void Attach(AcRxClass* cls, CMatchPropertiesBase*& slot) {
  AcRxClass* protocol = AcDbMatchProperties::desc();
  // queryX also searches the parent classes, whereas getX looks at this class alone. If only a
  // parent carries an extension, previous is that one and own is null. The query must precede
  // addX, or the new extension would find itself and copyProperties would call itself without end.
  auto* previous = AcDbMatchProperties::cast(cls->queryX(protocol));
  AcRxObject* own = cls->getX(protocol);
  slot = new T(previous, own);
  cls->addX(protocol, slot);
}

void Detach(AcRxClass* cls, CMatchPropertiesBase*& slot) {
  // An empty slot means nothing is attached, so a second call does nothing.
  if (!slot)
    return;
  AcRxClass* protocol = AcDbMatchProperties::desc();
  // The class lets go of the extension before it is deleted; its own earlier one, if there was
  // one, then goes back. An inherited extension needs no restoring, as it never left the parent.
  cls->delX(protocol);
  if (slot->Own())
    cls->addX(protocol, slot->Own());
  delete slot;
  slot = nullptr;
}

} // namespace

AcRxClass* CMatchPropertiesBase::Desc() { return ClassOf(kBase); }
AcRxClass* CMatchPropertiesBase::isA() const { return ClassOf(kBase); }

void CMatchPropertiesBase::copyProperties(AcDbEntity* source, AcDbEntity* target, unsigned int flags) const {
  // Runs before the checks below, so the earlier extension still gets its call when the target is
  // not served here. The suite's records are copied after it.
  if (m_previous)
    m_previous->copyProperties(source, target, flags);
  if (!source || !target || !Serves(target))
    return;
  CopyRecords(source, target);
}

void DynInstallMatchProperties() {
  AcDbMatchProperties::desc(); // the parent is registered before its children are linked to it
  RegisterClass(kBase, "AcDbMatchProperties");
  RegisterClass(kPolyline, kClassNames[kBase]);
  RegisterClass(kCircle, kClassNames[kBase]);
  RegisterClass(kPolyFaceMesh, kClassNames[kBase]);
  // Links the new descriptors to their parents by name, so all four must be registered by now.
  acrxBuildClassHierarchy();
  // Loaded before attaching, so that extensions the module installs are there for Attach to find
  // and chain to.
  acrxLoadModule("acmatch.arx", false, false);
  // An absent service is tolerated; an entry of another type under that name aborts.
  if (AcRxObject* entry = acrxServiceAt("MatchProperties")) {
    AcRxService* service = AcRxService::cast(entry);
    if (!service)
      acrx_abort("\n Problem with service dictionary\n");
    service->addDependency();
  }
  Attach<CMatchPropertiesPolyline>(AcDbPolyline::desc(), g_polyline);
  Attach<CMatchPropertiesCircle>(AcDbCircle::desc(), g_circle);
  Attach<CMatchPropertiesPolyFaceMesh>(AcDbPolyFaceMesh::desc(), g_mesh);
}

void DynUninstallMatchProperties() {
  Detach(AcDbPolyline::desc(), g_polyline);
  Detach(AcDbCircle::desc(), g_circle);
  Detach(AcDbPolyFaceMesh::desc(), g_mesh);
  // Runs after the extensions are gone, children before the base they derive from. Clearing each
  // slot keeps ClassOf from handing out a deleted descriptor after a later install.
  for (EClass c : {kPolyFaceMesh, kCircle, kPolyline, kBase}) {
    if (AcRxClass* cls = ClassOf(c))
      deleteAcRxClass(cls);
    g_classes[c] = nullptr;
  }
}

bool DynMatchPropertiesInstalled() { return g_polyline || g_circle || g_mesh; }
