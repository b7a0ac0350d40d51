// CPrExtShadeData.h - the external-shading record of a window: the shading device (kind, slab,
// louver and user-input parts), its name in the project's shading library and the movable flag,
// with every store the record has.
//
// On the window entity: the three parts' extended data ("QEL_VESK_XDATA", "QEL_VESK_XDATA2",
// "QEL_VESK_XDATA3"), the keys "VESK_EX_SHADE_NAME" and "VESK_EX_SHADE_ACTI", and the kind as item
// 4 of the opening xrecord. In the window's drawing object: the DWG and DXF forms (version 2; a
// newer one asks to stay a proxy, 301). In the working set: the XML form (children "Name", "Type",
// "Acti", "Slab", "Shutter", "UserInput") and the archive form (version byte 2; another version
// throws CFileException and reads nothing more).
#pragma once

#include "records/SEExtShading.h"

#include "base/CObject.h"

#include <string>

class CPrExtShadeData : public SEExtShading, public CObject {
  DECLARE_SERIAL(CPrExtShadeData)

public:
  static constexpr int kVersion = 2;

  CPrExtShadeData() = default;
  CPrExtShadeData(const CPrExtShadeData& other) : SEExtShading(other), CObject() {}
  // A record of that kind and name whose parts that hold only zeros take their defaults.
  CPrExtShadeData(int kind, const std::string& name);
  CPrExtShadeData& operator=(const CPrExtShadeData& other);
  ~CPrExtShadeData() override = default;

  // The three parts back to their defaults; kind, name and movable flag kept.
  void ClearData();
  void SetDefaultIfAll0();

  // Name and movable flag from their keys, the kind from item 4 of the opening xrecord (0 without
  // the xrecord; unchanged when the xrecord does not read), the parts from their extended data. A
  // record of kind 0 has no slab: its six lengths read 0.
  void GetDataFrom(const AcDbEntity* entity);
  void SetDataTo(AcDbEntity* entity) const;

  // The key "VESK_EX_SHADE_NAME"; empty when absent.
  static std::string GetName(const AcDbEntity* entity);
  static void SetName(AcDbEntity* entity, const std::string& name);
  // The key "VESK_EX_SHADE_ACTI"; 0 when absent.
  static int IsActivity(const AcDbEntity* entity);
  static void SetActivity(AcDbEntity* entity, int movable);

  // Version byte, name, kind, the three parts (slab, louver, user input), movable flag.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  // Marker "CPrExtShadeData", 280 version, 300 name, 280 kind, 281 movable, then the three parts
  // behind their own markers.
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer);
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const;

  void SaveTo(CMarkup& xml) const;
  void LoadFrom(CMarkup& xml);
  void Serialize(CArchive& ar) override;

  CPrSlabShading& GetSlabShading() { return Slab; }
  const CPrSlabShading& GetSlabShading() const { return Slab; }
  CPrShutterShading& GetShutterShading() { return Shutter; }
  const CPrShutterShading& GetShutterShading() const { return Shutter; }
  CPrUserInputShading& GetUserInputShading() { return UserInput; }
  const CPrUserInputShading& GetUserInputShading() const { return UserInput; }

  // Gives a model device the record's shading values.
  void CopyTo(SEExtShading& device) const { device = *this; }

  // Records are equal by name; ordered by the names' code-page-936 bytes.
  bool operator==(const CPrExtShadeData& other) const { return Name == other.Name; }
  bool operator>(const CPrExtShadeData& other) const;
  static int Compare(const CPrExtShadeData* a, const CPrExtShadeData* b);
  static int CompareByName(const CPrExtShadeData* a, const std::string& name);
};
