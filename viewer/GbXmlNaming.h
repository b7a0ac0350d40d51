// GbXmlNaming.h - the number formats, names and codes that the gbXML export writes and the import
// reads back: both directions must agree on them, so they live in one place.
//
// gbXML is the published green-building exchange schema (gbxml.org, version 0.37 written here).
// Angles are in degrees: azimuth from north (+Y) anticlockwise about +Z seen from above as the
// export measures it (east 90, south 180, west 270), tilt from the upward vertical (0 a face looking
// up, 90 a vertical face, 180 a face looking down).
#pragma once

#include <string>

// A value with a fixed count of decimals ("%.<n>f"; a count of 0 or less gives no decimals), in the
// C locale.
std::string GbXmlNumber(double value, int decimals);

// The model's orientation code of a surface read from its tilt and azimuth: 4 top (tilt 0), 5 bottom
// (tilt 180), else by azimuth 0 east (45 to 135), 1 south (135 to 225), 2 west (225 to 315), 3 north
// (any other). Bounds count for the first sector that has them, each reached within `tolerance`
// (the drawing's distance tolerance); tilts are compared within 0.001.
int GbXmlOrientation(double tiltDeg, double azimuthDeg, double tolerance);

// The drawing label of an opening read back: "C" for a window, "M" otherwise, followed by the width
// and height in decimetres as two digits each ("%d" from 10, "0%d" below) when both lie in 1 to 99.
// Width and height (mm) are rounded half away from zero to whole millimetres and then truncated to
// decimetres: 1500 x 1800 gives C1518, 900 x 2100 M0921, a 12 m window just "C".
std::string GbXmlOpeningLabel(bool window, double widthMm, double heightMm);

// The running storey number after `number`: storeys are numbered ..., -2, -1, 1, 2, ... (never 0).
int GbXmlNextStoreyNumber(int number);

// The name of a written surface: the orientation letter (E, S, W, T, B or N for codes 0, 1, 2, 4, 5 and
// any other; roofs always T), the codes of its two spaces when set (wall: left, right; floor and
// roof: upper, lower), the place ("U" below ground, else for walls "E" exterior and "I" otherwise,
// for floors and roofs "I" between two spaces and "E" otherwise), the mode letter (W wall, F floor,
// R roof) and the surface number: a south wall between spaces 1001 and 1002 on an upper storey,
// surface 7, is "S-1001-1002-I-W-7".
struct SGbXmlSurfaceNameParts {
  char mode = 'W';         // 'W' wall, 'F' floor, 'R' roof
  int orientation = 3;     // the element's orientation code
  std::string firstCode;   // empty when the space is not set
  std::string secondCode;  // empty when the space is not set
  bool belowGround = false;  // the storey is numbered below 0
  bool exteriorWall = false; // walls: the surface type is "ExteriorWall"
  int number = 1;
};
std::string GbXmlSurfaceName(const SGbXmlSurfaceNameParts& parts);
