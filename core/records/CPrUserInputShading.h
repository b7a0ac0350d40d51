// CPrUserInputShading.h - the user-input part of the external-shading record with its stores:
// extended data "QEL_VESK_XDATA3" of the window entity (1040 SummerSC, WinterSC, 1000 Desc,
// ManuInfo, 1071 IfAllCover, 1040 Transparency), DWG and DXF parts (the DXF part without
// Transparency), XML element "UserInput" and archive (coefficients and texts only).
//
// Cleared: both coefficients 1.0 (no shading), no texts, not covering, no transparency.
#pragma once

#include "records/SUserInputShading.h"

#include "cad/AcadErrorStatus.h"

class AcDbDwgFiler;
class AcDbDxfFiler;
class AcDbEntity;
class CArchive;
class CMarkup;

class CPrUserInputShading : public SEUserInputShading {
public:
  CPrUserInputShading() { ClearData(); }
  explicit CPrUserInputShading(const SUserInputShading& s) : SEUserInputShading(s) {}

  void ClearData();
  // Both coefficients at least 1.0, no texts, Transparency at most 1e-6 and, when the applied
  // standard's extension flag 2 bit 1 is set, IfAllCover 0 (a value that is not a number passes).
  bool IsAll0() const;
  void SetDefaultIfAll0();

  void GetDataFrom(const AcDbEntity* entity);
  bool SetDataTo(AcDbEntity* entity) const;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  // Marker "CPrUserInputShading", 181 SummerSC, 182 WinterSC, 300 Desc, 301 ManuInfo,
  // 1071 IfAllCover (16 bits).
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer);
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const;

  void SaveTo(CMarkup& xml) const;
  void LoadFrom(CMarkup& xml);
  void Serialize(CArchive& ar);
};
