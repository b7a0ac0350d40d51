// SunRadSectionName.h - section names of the provincial solar radiation tables.
//
// A section holds one category at one latitude and one summer atmospheric transparency grade; its
// name is "<category>-<latitude>-<grade>" with the latitude written with two decimals, or as an
// integer when both decimals are zero ("Tol-26.58-4", "WinZ-25-4").
#pragma once

#include <string>
#include <string_view>

// The section name of a category ("Tol", "WinZ", "WinS"), a latitude (degrees north) and a grade.
std::string MakeSectionName(std::string_view category, double latitude, int grade);

// The latitude of a section name: the leading number behind its first "-". False for a name
// without "-", without a number there or with one beyond -90 to 90.
bool SectionLatitude(std::string_view name, double& latitude);
// The grade of a section name: the integer behind the "-" that follows the latitude. False when
// there is none.
bool SectionGrade(std::string_view name, int& grade);

// Two latitudes are the same table latitude when they agree in hundredths of a degree.
bool SameLatitude(double a, double b);
