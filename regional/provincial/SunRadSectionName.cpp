// SunRadSectionName.cpp - section names of the provincial solar radiation tables.
#include "SunRadSectionName.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"

#include <cmath>

// Builds the names of solar radiation table sections and reads latitude and grade back out of
// them. Both readers take the first "-" as the end of the category, so a category must not contain
// one itself. They leave the output argument untouched when they return false.
std::string MakeSectionName(std::string_view category, double latitude, int grade) {
  std::string name = StrFormatC("%s-%.2f-%d", std::string(category).c_str(), latitude, grade);
  for (size_t at = name.find(".00"); at != std::string::npos; at = name.find(".00", at))
    name.erase(at, 3);
  return name;
}

namespace {
// The text behind the first "-", or npos.
size_t LatitudeStart(std::string_view name) {
  const size_t dash = name.find('-');
  return dash == std::string_view::npos ? dash : dash + 1;
}
} // namespace

bool SectionLatitude(std::string_view name, double& latitude) {
  const size_t start = LatitudeStart(name);
  if (start == std::string_view::npos)
    return false;
  const NumberPrefix<double> n = ScanDouble(name.substr(start));
  if (n.length == 0 || n.outOfRange || !std::isfinite(n.value) || std::fabs(n.value) > 90.0)
    return false;
  latitude = n.value;
  return true;
}

bool SectionGrade(std::string_view name, int& grade) {
  const size_t start = LatitudeStart(name);
  if (start == std::string_view::npos)
    return false;
  const NumberPrefix<double> lat = ScanDouble(name.substr(start));
  if (lat.length == 0)
    return false;
  // The search starts behind the scanned latitude, so the sign of a negative latitude is not taken
  // for the separator. In "Tol-26.58-4" the latitude starts at 4 and is 5 long, and the dash is
  // found at 9.
  const size_t dash = name.find('-', start + lat.length);
  if (dash == std::string_view::npos)
    return false;
  const std::string_view rest = name.substr(dash + 1);
  const NumberPrefix<double> n = ScanDouble(rest);
  if (n.length == 0 || n.value != std::floor(n.value) || std::fabs(n.value) > 1e6)
    return false;
  grade = static_cast<int>(n.value);
  return true;
}

// 26.576 and 26.584 both round to 2658 and match.
bool SameLatitude(double a, double b) { return std::lround(a * 100.0) == std::lround(b * 100.0); }
