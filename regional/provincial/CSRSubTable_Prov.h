// CSRSubTable_Prov.h - the solar radiation of one category at one latitude and one grade.
//
// Six stored orientations: south, south-east, east, north-east, north and horizontal. North-west,
// west and south-west are the mirror images of north-east, east and south-east about solar noon.
// Orientation codes (`Orient`): 0 S, 1 SE, 2 E, 3 NE, 4 N, 5 NW, 6 W, 7 SW, 8 H.
#pragma once

#include "CSRColumn_Prov.h"

#include <string>
#include <string_view>

class XIniAccess;

class CSRSubTable_Prov {
public:
  enum Orient { S = 0, SE = 1, E = 2, NE = 3, N = 4, NW = 5, W = 6, SW = 7, H = 8 };
  static constexpr int kColumns = 6;
  // The stored orientations in file order, and their keys.
  static constexpr int kOwnOrients[kColumns] = {S, SE, E, NE, N, H};
  static constexpr const char* kKeys[kColumns] = {"S", "SE", "E", "NE", "N", "H"};

  // Clears every value and sets the grade.
  void Reset(int grade);
  int GetGrade() const { return m_iGrade; }

  // Without mirroring the stored column of S, SE, E, NE, N and H, else null; mirrored, NW, W and
  // SW give the columns of NE, E and SE, and the others what they give without mirroring.
  CSRColumn_Prov* GetColumn(int orient, bool mirrored);
  const CSRColumn_Prov* GetColumn(int orient, bool mirrored) const;

  // Radiation of an orientation at an hour (W/m²); 0 outside the hours 6 to 18 and for codes
  // outside 0 to 8. Daily total and mean of the orientation.
  double GetData(int orient, int hour) const;
  double GetTolData(int orient) const;
  double GetAvgData(int orient) const;
  // Writes an hour (6 to 18 only), the total or the mean of an orientation (0 to 8).
  void SetData(int orient, int hour, double value);
  void SetTolData(int orient, double value);
  void SetAvgData(int orient, double value);

  // Reads the section of the category, latitude and grade: false (reason in `error`) when it is
  // missing or a key is missing or damaged; the other keys are still read.
  bool Open(XIniAccess& ini, std::string_view category, double latitude, std::string* error = nullptr);
  // Appends the section line and the six key lines.
  bool Save(std::string& text, std::string_view category, double latitude) const;

private:
  // The column an orientation reads and whether its hours are mirrored; null for unknown codes.
  const CSRColumn_Prov* Resolve(int orient, bool& mirrored) const;

  int m_iGrade = -1;
  CSRColumn_Prov m_col[kColumns];
};
