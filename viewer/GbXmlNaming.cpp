// GbXmlNaming.cpp - formats, names and codes shared by the gbXML export and import.
#include "viewer/GbXmlNaming.h"

#include "base/StrFormat.h"

#include <cmath>

namespace {

// Tilts within this many degrees of 0 or 180 are horizontal faces.
constexpr double kTiltTol = 0.001;

bool InSector(double a, double lo, double hi, double tol) { return a >= lo - tol && a <= hi + tol; }

// Pads to at least two digits, so 9 gives "09". Larger numbers are not cut, which is why the label
// code checks the range before it calls this.
std::string TwoDigits(int v) { return v >= 10 ? StrFormat("%d", v) : StrFormat("0%d", v); }

} // namespace

std::string GbXmlNumber(double value, int decimals) {
  // The format string is itself made by formatting: "%%" leaves one percent sign, so 2 decimals
  // give "%.2f".
  const std::string format = decimals <= 0 ? std::string("%.0f") : StrFormat("%%.%df", decimals);
  std::string text = StrFormat(format.c_str(), value);
  // A value that rounds to zero is written without a sign ("-0.000000" reads as an error to people).
  if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos)
    text.erase(0, 1);
  return text;
}

int GbXmlOrientation(double tiltDeg, double azimuthDeg, double tolerance) {
  // Tilt is tested before azimuth, so a horizontal face gets its code whatever azimuth comes with
  // it.
  if (std::fabs(tiltDeg) < kTiltTol)
    return 4;
  if (std::fabs(tiltDeg - 180.0) < kTiltTol)
    return 5;
  // The sectors overlap at their bounds, so the order of these tests decides: 135 gives 0, not 1.
  if (InSector(azimuthDeg, 45.0, 135.0, tolerance))
    return 0;
  if (InSector(azimuthDeg, 135.0, 225.0, tolerance))
    return 1;
  if (InSector(azimuthDeg, 225.0, 315.0, tolerance))
    return 2;
  // North spans the wrap from 315 through 0 to 45, so it is what remains instead of a range test.
  return 3;
}

std::string GbXmlOpeningLabel(bool window, double widthMm, double heightMm) {
  std::string label = window ? "C" : "M";
  // llround has no defined result for NaN or infinity, so such sizes leave the bare letter.
  if (!std::isfinite(widthMm) || !std::isfinite(heightMm))
    return label;
  // Rounding comes before the integer division so that 1499.6 counts as 1500 and gives 15, not 14.
  const long long w = std::llround(widthMm) / 100, h = std::llround(heightMm) / 100;
  if (w >= 1 && w <= 99 && h >= 1 && h <= 99)
    label += TwoDigits(static_cast<int>(w)) + TwoDigits(static_cast<int>(h));
  return label;
}

// Stepping up from -1 would land on 0, so it goes to 1 instead; -2 gives -1.
int GbXmlNextStoreyNumber(int number) { return number + 1 == 0 ? 1 : number + 1; }

std::string GbXmlSurfaceName(const SGbXmlSurfaceNameParts& p) {
  std::string name;
  if (p.mode == 'R') {
    name = "T";
  } else {
    switch (p.orientation) {
    case 0: name = "E"; break;
    case 1: name = "S"; break;
    case 2: name = "W"; break;
    case 4: name = "T"; break;
    case 5: name = "B"; break;
    default: name = "N"; break;
    }
  }
  if (!p.firstCode.empty())
    name += "-" + p.firstCode;
  if (!p.secondCode.empty())
    name += "-" + p.secondCode;
  // Below ground wins over the exterior and interior marks, even for an exterior wall.
  if (p.belowGround)
    name += "-U";
  else if (p.mode == 'W')
    name += p.exteriorWall ? "-E" : "-I";
  else
    name += !p.firstCode.empty() && !p.secondCode.empty() ? "-I" : "-E";
  name += StrFormat("-%c-%d", p.mode, p.number);
  return name;
}
