// CSRLatitude_Prov.cpp - the grades of one latitude of a provincial solar radiation category.
#include "CSRLatitude_Prov.h"

#include "SunRadSectionName.h"

#include "draftkernel/XIniAccess.h"
#include "draftkernel/XIniSections.h"

// Gathers the grades that the file's section names give for one latitude, then reads or writes one
// sub-table for each. Open runs ReadGrades first, which drops the sub-tables of an earlier read,
// so pointers taken from FindGrade no longer hold after it.
void CSRLatitude_Prov::ReadGrades(const XIniAccess& ini) {
  m_Grades.clear();
  std::vector<std::string> names;
  XIniSections(ini).GetAllSection(names);
  for (const std::string& name : names) {
    double latitude = 0.0;
    int grade = 0;
    if (!SectionLatitude(name, latitude) || !SameLatitude(latitude, m_dLatitude) || !SectionGrade(name, grade))
      continue;
    // The category prefix is not compared here, so the same grade can come up under several
    // section names; only the first one makes a sub-table.
    if (FindGrade(grade) != nullptr)
      continue;
    m_Grades.emplace_back();
    m_Grades.back().Reset(grade);
  }
}

const CSRSubTable_Prov* CSRLatitude_Prov::FindGrade(int grade) const {
  for (const CSRSubTable_Prov& t : m_Grades)
    if (t.GetGrade() == grade)
      return &t;
  return nullptr;
}

bool CSRLatitude_Prov::Open(XIniAccess& ini, std::string_view category, std::string* error) {
  ReadGrades(ini);
  bool ok = true;
  // t.Open stands before the && so that it runs even when an earlier grade has failed.
  for (CSRSubTable_Prov& t : m_Grades)
    ok = t.Open(ini, category, m_dLatitude, error) && ok;
  return ok;
}

bool CSRLatitude_Prov::Save(std::string& text, std::string_view category) const {
  bool ok = true;
  for (const CSRSubTable_Prov& t : m_Grades)
    ok = t.Save(text, category, m_dLatitude) && ok;
  return ok;
}
