// CPrSlabShading.h - the slab part of the external-shading record with its stores: extended data
// "QEL_VESK_XDATA" of the window entity (1040 Ah, Eh, Av, Ev, Dh, nStar, 1070 BalcShad), DWG and
// DXF parts, XML element "Slab" and archive (the six lengths only).
//
// Cleared: a 500 overhang right at the window's top edge, no fins, no baffle.
#pragma once

#include "records/SESlabShading.h"

#include "cad/AcadErrorStatus.h"

class AcDbDwgFiler;
class AcDbDxfFiler;
class AcDbEntity;
class CArchive;
class CMarkup;

class CPrSlabShading : public SESlabShading {
public:
  CPrSlabShading() { ClearData(); }
  explicit CPrSlabShading(const SESlabShading& s) : SESlabShading(s) {}

  void ClearData();
  // Each of the six lengths at most 0.01 (a value that is not a number passes).
  bool IsAll0() const;
  void SetDefaultIfAll0();

  // Cleared, then what the entity's extended data holds, in order, up to the first item of
  // another type.
  void GetDataFrom(const AcDbEntity* entity);
  // False when nothing was written (no entity, or a balcony flag outside 16 bits: see
  // ShadePartFiling::WriteXData).
  bool SetDataTo(AcDbEntity* entity) const;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  // Marker "CPrSlabShading", 160-165 the lengths, 171 the balcony flag (16 bits).
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer);
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const;

  void SaveTo(CMarkup& xml) const;
  void LoadFrom(CMarkup& xml);
  void Serialize(CArchive& ar);
};
