// Doe2Names.cpp - keywords, names and POLYGON texts of the DOE-2 input file.
#include "simlink/Doe2Names.h"

#include "model/SEEnclosure.h"
#include "model/SEFloor.h"
#include "model/SESpace.h"

#include "draftkernel/XPoly2D.h"

#include "cad/AcDbDeepCloneFiler.h"
#include "cad/AcDbObject.h"
#include "cad/AcGeVector3d.h"

#include "base/StrFormat.h"

const char* GetLightingTypeKeyword(int type) {
  static const char* const kWords[] = {nullptr, "SUS-FLUOR", "REC-FLUOR-NV", "REC-FLUOR-RV", "REC-FLUOR-RSV", "INCAND"};
  return type >= 1 && type <= 5 ? kWords[type] : nullptr;
}

const char* GetZoneTypeKeyword(int type) {
  static const char* const kWords[] = {"CONDITIONED", "UNCONDITIONED", "PLENUM"};
  return type >= 0 && type <= 2 ? kWords[type] : nullptr;
}

const char* GetFurnitureTypeKeyword(int type) {
  static const char* const kWords[] = {nullptr, "LIGHT", "MEDIUM", "HEAVEY"};
  return type >= 1 && type <= 3 ? kWords[type] : nullptr;
}

std::string GetSurfaceKindName(SEEnclosure& enclosure) {
  static const char* const kNames[] = {
      "",       "EWall",  "IWall",   "EWin",   "IWin",   "EDoor",  "IDoor",  "Roof",
      "Grnd",   "Floor",  "DWall",   "DDoor",  "EFloor", "UWall",  "BEDoor", "UHBDoor",
      "FSWall", "ASWall", "UHBWall", "UHBWin", "SGrnd",  "SWall"};
  const int kind = enclosure.GetEnclosureType();
  return kind >= 1 && kind <= 21 ? kNames[kind] : "";
}

std::string MakeSurfaceName(SEEnclosure& enclosure) {
  return GetSurfaceKindName(enclosure) + StrFormat("%d", enclosure.GetID());
}

std::string MakePolygonName(SEEnclosure& enclosure) { return StrFormat("Poly%d", enclosure.GetID()); }

std::string MakeConsName(SEEnclosure& enclosure) { return StrFormat("G%d", enclosure.GetApplyStructId()); }

std::string MakeWallConsName(SEEnclosure& enclosure) {
  return enclosure.IsVirtual() ? "AirCons" : MakeConsName(enclosure);
}

std::string MakeFloorConsName(SEFloor& floor) {
  const SESpace* down = floor.GetDownSpace();
  return down && down->HasFeature(SESpace::kNoFloor) ? "AirCons" : MakeConsName(floor);
}

bool AppendPolygon(const XPoly2D& outline, const std::string& name, std::string& text) {
  if (outline.GetCount() < 3)
    return false;
  XPoly2D poly = outline;
  poly.Compress();
  if (poly.PathArea() > 0)
    poly.Reverse();
  text += StrFormat("%s =  POLYGON ", name);
  const XPoint origin = poly.GetCount() ? poly[0] : outline[0];
  for (size_t i = 0; i < poly.GetCount(); ++i) {
    text += StrFormat("(%.6f,%.6f) ", poly[i].x - origin.x, poly[i].y - origin.y);
    // The origin alone on the first line, then two vertices a line; the end marker follows the
    // last vertex on its line.
    if (i % 2 == 0 && i + 1 < poly.GetCount())
      text += "\n          ";
  }
  text += " ..";
  return true;
}

double GetTilt(const AcGeVector3d& v) { return v.angleTo(AcGeVector3d::kZAxis); }

bool CopyObjectFields(const AcDbObject& source, AcDbObject& target) {
  AcDbDeepCloneFiler filer;
  if (source.dwgOutFields(&filer) != Acad::eOk)
    return false;
  filer.seek(0, AcDb::kSeekFromStart);
  return target.dwgInFields(&filer) == Acad::eOk;
}
