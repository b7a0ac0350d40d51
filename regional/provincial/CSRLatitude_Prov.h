// CSRLatitude_Prov.h - the grades of one latitude of a provincial solar radiation category.
#pragma once

#include "CSRSubTable_Prov.h"

#include <string>
#include <string_view>
#include <vector>

class XIniAccess;

class CSRLatitude_Prov {
public:
  explicit CSRLatitude_Prov(double latitude = 0.0) : m_dLatitude(latitude) {}

  // Collects the grades of this latitude from the section names of the file, in the order they are
  // first met (whatever the category prefix), each as an empty sub-table.
  void ReadGrades(const XIniAccess& ini);
  // The first sub-table of the grade, or null.
  const CSRSubTable_Prov* FindGrade(int grade) const;
  // Reads the grades and then every sub-table of the category; false when one fails (the others are
  // still read), the first reason in `error`.
  bool Open(XIniAccess& ini, std::string_view category, std::string* error = nullptr);
  bool Save(std::string& text, std::string_view category) const;

  double m_dLatitude; // degrees north
  std::vector<CSRSubTable_Prov> m_Grades;
};
