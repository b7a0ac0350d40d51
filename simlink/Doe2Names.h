// Doe2Names.h - the vocabulary the block writers of the DOE-2 input file share: keywords of the
// room types' enumerations, names of surfaces, polygons and constructions, and POLYGON texts.
//
// DOE-2.1E reads names of at most 16 characters (kMaxDoe2Name). The names made here are a kind name
// of at most 7 letters and an object number, "Poly" and a number, or "G" and a construction number,
// so they stay within that length for every number below 10^9.
#pragma once

#include <string>

class AcGeVector3d;
class AcDbObject;
class SEEnclosure;
class SEFloor;
class XPoly2D;

constexpr int kMaxDoe2Name = 16;

// "  LIGHTING-TYPE=%s" values 1..5; null for any other value.
const char* GetLightingTypeKeyword(int type);
// "  ZONE-TYPE=%s" values 0..2; null for any other value.
const char* GetZoneTypeKeyword(int type);
// "  FURNITURE-TYPE=%s" values 1..3 (3 is "HEAVEY", as DOE-2.1E spells it); null otherwise.
const char* GetFurnitureTypeKeyword(int type);

// The kind name of an enclosure ("EWall" ...); empty for a kind without one.
std::string GetSurfaceKindName(SEEnclosure& enclosure);
// Kind name and number ("EWall12").
std::string MakeSurfaceName(SEEnclosure& enclosure);
// "Poly" and the number.
std::string MakePolygonName(SEEnclosure& enclosure);
// "G" and the applied construction number.
std::string MakeConsName(SEEnclosure& enclosure);
// "AirCons" for a virtual enclosure, else MakeConsName.
std::string MakeWallConsName(SEEnclosure& enclosure);
// "AirCons" when the floor's down space has no floor of its own, else MakeConsName.
std::string MakeFloorConsName(SEFloor& floor);

// Appends the POLYGON definition of a plan outline (metres) to `text`, relative to its first vertex
// and counter-clockwise: the origin alone on the first line, then two vertices a line. False,
// nothing appended, for fewer than 3 vertices.
bool AppendPolygon(const XPoly2D& outline, const std::string& name, std::string& text);

// The angle (radians) between a vector and the vertical axis.
double GetTilt(const AcGeVector3d& v);

// Copies the fields of one database object into another through an in-memory filer; true when the
// target read them without error.
bool CopyObjectFields(const AcDbObject& source, AcDbObject& target);
