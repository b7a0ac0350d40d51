// CSRCategory_Prov.h - one category of a provincial solar radiation table, at every latitude.
//
// Categories: 0 "Tol" (irradiance on walls and roofs), 1 "WinZ" (direct radiation through standard
// glazing), 2 "WinS" (diffuse radiation through standard glazing). Values between the latitudes of
// the file are interpolated along the straight line through the two nearest latitudes, and
// extrapolated along it beyond them.
#pragma once

#include "CSRLatitude_Prov.h"

#include <string>
#include <string_view>
#include <vector>

class XIniAccess;

class CSRCategory_Prov {
public:
  static constexpr int kCount = 3;
  static constexpr const char* kNames[kCount] = {"Tol", "WinZ", "WinS"};

  // Collects the latitudes of the file's section names in the order they are first met.
  void ReadLatitudes(const XIniAccess& ini);
  // Reads every latitude of the file for the category; false when one fails (the others are still
  // read), the first reason in `error`.
  bool Open(XIniAccess& ini, std::string_view category, std::string* error = nullptr);
  bool Save(std::string& text, std::string_view category) const;

  // The entry nearest to the latitude, skipping `excluded`; the earlier on a tie; -1 when none.
  int FindNearest(double latitude, int excluded) const;
  // Radiation (W/m²) at a latitude, a grade, an orientation code and an hour; daily total and mean.
  // 0 with fewer than two latitudes; a latitude without the grade counts 0.
  double GetData(double latitude, int grade, int orient, int hour) const;
  double GetTolData(double latitude, int grade, int orient) const;
  double GetAvgData(double latitude, int grade, int orient) const;
  // Fills the stored orientations of `target` (hours, totals, means) for the latitude and grade.
  void FillSubTable(CSRSubTable_Prov& target, double latitude, int grade) const;

  std::vector<CSRLatitude_Prov> m_Latitudes;

private:
  template <class Read> double Interpolate(double latitude, int grade, Read read) const;
};
