// OpeningSealGrades.cpp - the airtightness gradings of windows and curtain walls.
#include "settings/OpeningSealGrades.h"

#include "library/CompareFloat.h"

#include <algorithm>
#include <iterator>
#include <span>

namespace {

// GB/T 7106-2008, air permeability classes 8 to 1: q1 and q2 upper limits.
constexpr SSealGrade kWinNew8[] = {
    {8, 0.5, 1.5}, {7, 1.0, 3.0}, {6, 1.5, 4.5},  {5, 2.0, 6.0},
    {4, 2.5, 7.5}, {3, 3.0, 9.0}, {2, 3.5, 10.5}, {1, 4.0, 12.0},
};

// GB/T 7107-2002, air permeability classes 5 to 1: q1 and q2 upper limits.
constexpr SSealGrade kWinOld5[] = {
    {5, 0.5, 1.5}, {4, 1.5, 4.5}, {3, 2.5, 7.5}, {2, 4.0, 12.0}, {1, 6.0, 18.0},
};

// GB/T 21086-2007, curtain-wall classes 4 to 1: opening-part qL and whole-wall qA upper limits.
constexpr SSealGrade kCurtNew4[] = {
    {4, 0.5, 0.5},
    {3, 1.5, 1.2},
    {2, 2.5, 2.0},
    {1, 4.0, 4.0},
};

// GB/T 15225-94, curtain-wall grades I to V (here 5 to 1): opening-part and fixed-part flow per joint
// length upper limits.
constexpr SSealGrade kCurtOld5[] = {
    {5, 0.5, 0.01}, {4, 1.5, 0.05}, {3, 2.5, 0.1}, {2, 4.0, 0.2}, {1, 6.0, 0.5},
};

std::span<const SSealGrade> Table(ESealGrading grading) {
  switch (grading) {
  case ESealGrading::WinNew8:
    return kWinNew8;
  case ESealGrading::WinOld5:
    return kWinOld5;
  case ESealGrading::CurtNew4:
    return kCurtNew4;
  case ESealGrading::CurtOld5:
    break;
  }
  return kCurtOld5;
}

} // namespace

const SSealGrade& SealGradeOfLevel(ESealGrading grading, int level) {
  const std::span<const SSealGrade> rows = Table(grading);
  for (const SSealGrade& row : rows)
    if (row.level == level)
      return row;
  return rows.back();
}

int SealLevelOfFlow(ESealGrading grading, double flowPerLen) {
  const std::span<const SSealGrade> rows = Table(grading);
  for (size_t i = 0; i + 1 < rows.size(); ++i)
    if (CompareFullValue(flowPerLen, rows[i].flowPerLen) <= 0)
      return rows[i].level;
  return rows.back().level;
}

int SealLevelOfFlows(ESealGrading grading, double flowPerLen, double flowPerArea) {
  const int byLength = SealLevelOfFlow(grading, flowPerLen);
  if (grading != ESealGrading::WinNew8 && grading != ESealGrading::WinOld5)
    return byLength;
  const std::span<const SSealGrade> rows = Table(grading);
  int byArea = rows.back().level;
  for (size_t i = 0; i + 1 < rows.size(); ++i)
    if (CompareFullValue(flowPerArea, rows[i].second) <= 0) {
      byArea = rows[i].level;
      break;
    }
  return std::min(byLength, byArea);
}

double SealGapCoOfOldLevel(int level) {
  // Joint coefficients of the door and window property records by 5-class grade.
  constexpr double kGapCo[] = {1.2, 0.8, 0.5, 0.3, 0.1};
  if (level < 1 || level > static_cast<int>(std::size(kGapCo)))
    return 0.0;
  return kGapCo[level - 1];
}
