// CPrShutterShading.h - the louver part of the external-shading record with its stores: extended
// data "QEL_VESK_XDATA2" of the window entity (1070 Type, 1040 Extrude, Spacing, Droop, InitDist,
// 1070 iCount), DWG and DXF parts, XML element "Shutter" and archive.
//
// Cleared: horizontal blades of 200 at 400, drooping 200, no initial distance, no blade count (-1).
#pragma once

#include "records/SEShutterShading.h"

#include "cad/AcadErrorStatus.h"

class AcDbDwgFiler;
class AcDbDxfFiler;
class AcDbEntity;
class CArchive;
class CMarkup;

class CPrShutterShading : public SEShutterShading {
public:
  CPrShutterShading() { ClearData(); }
  explicit CPrShutterShading(const SEShutterShading& s) : SEShutterShading(s) {}

  void ClearData();
  // Each of Extrude, Spacing, Droop and InitDist at most 0.01 (a value that is not a number passes).
  bool IsAll0() const;
  void SetDefaultIfAll0();
  // The net gap B between the blades (spacing D less the droop C; 0 when the droop exceeds it).
  double CalcNetSpacing() const;

  void GetDataFrom(const AcDbEntity* entity);
  // False when nothing was written (no entity, or a direction or blade count outside 16 bits).
  bool SetDataTo(AcDbEntity* entity) const;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  // Marker "CPrShutterShading", 320 Type (8 bits), 181-184 the lengths, 135 iCount as a double.
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer);
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const;

  void SaveTo(CMarkup& xml) const;
  void LoadFrom(CMarkup& xml);
  void Serialize(CArchive& ar);
};
