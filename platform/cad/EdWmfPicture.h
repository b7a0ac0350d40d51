// EdWmfPicture.h - a plan picture of entities as a placeable Windows metafile.
//
// The same drawing as the SVG form (EdPictureWalk.h) in the Windows Metafile Format ([MS-WMF]):
// a placeable header, the metafile header, then anisotropic mapping with y pointing down, a black
// pen, a hollow brush, one record per polyline, polygon, circle (ellipse) and text, and the end
// record. Logical units: the longest side of the picture spans kWmfLogicalSpan units, 6 inches
// when printed; texts are written in code page 936 with the GB2312 character set. A picture that
// does not fit the 16-bit coordinates of the format cannot arise: everything is scaled into them.
#pragma once

#include <string>
#include <vector>

class AcDbObjectId;

constexpr int kWmfLogicalSpan = 30000;

// Writes the picture whole or not at all. False with `error` set when nothing can be drawn or the
// file cannot be written.
bool EdWriteWmfPicture(const std::string& path, const std::vector<AcDbObjectId>& ids, std::string& error);
