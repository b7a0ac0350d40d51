// CMatchPropertiesBase.h - matching of properties onto host entities: when the host's
// match-properties command copies a source object's properties to circles, lightweight polylines
// and polyface meshes, these extensions also copy the suite's thermal records from the source.
// Each extension first calls the extension it replaced, so the host's own matching goes on.
#pragma once

#include "cad/AcDbMatchProperties.h"

class AcRxClass;

class CMatchPropertiesBase : public AcDbMatchProperties {
public:
  // The class's extension before this one (called first; not owned) and the extension the class
  // carried itself (put back on uninstall).
  CMatchPropertiesBase(AcDbMatchProperties* previous, AcRxObject* own) : m_previous(previous), m_own(own) {}
  AcRxClass* isA() const override;
  void copyProperties(AcDbEntity* source, AcDbEntity* target, unsigned int flags) const override;
  AcRxObject* Own() const { return m_own; }

  // The class descriptor by name, looked up the first time and kept.
  static AcRxClass* Desc();

protected:
  // The served destination class and the suite's copy for a destination of it.
  virtual bool Serves(const AcDbEntity* target) const = 0;
  virtual void CopyRecords(const AcDbEntity* source, AcDbEntity* target) const = 0;

private:
  AcDbMatchProperties* m_previous;
  AcRxObject* m_own;
};

// Registers the four classes, loads the host's matching module, declares the dependency on its
// service and attaches the extensions of AcDbPolyline, AcDbCircle and AcDbPolyFaceMesh.
void DynInstallMatchProperties();
// Detaches them, puts back what each class carried before and deletes the classes.
void DynUninstallMatchProperties();
// Whether the extensions are attached.
bool DynMatchPropertiesInstalled();
