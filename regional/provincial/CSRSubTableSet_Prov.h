// CSRSubTableSet_Prov.h - the solar radiation of one latitude and one grade, read from a table file.
//
// A set is bound to one file of the installation's "sys" folder. Load reads the file afresh only
// when the grade or the latitude (by more than 0.001°) changes, so callers may load before every
// use; a failed read leaves the values, latitude and grade of the last successful one.
#pragma once

#include "CSRSubTable_Prov.h"

#include <memory>
#include <string>
#include <string_view>

class CSRSubTableSet_Prov {
public:
  // The path is the installation root (as it is now) + "sys\" + the file name.
  explicit CSRSubTableSet_Prov(std::string_view fileName);

  // Makes the values those of the latitude (degrees north) and grade. True when they are (now or
  // already); false when the file could not be read, the old values kept (reason in GetError).
  bool Load(double latitude, int grade);
  // WinSum = WinZ + WinS for the hours of the stored orientations.
  void CalWinSum();

  // Whether the last read of the file succeeded (true before any read).
  bool LastLoadOk() const { return m_bLastOk; }
  const std::string& GetError() const { return m_sError; }
  // How often the file was read from disk.
  int GetFileReads() const { return m_iReads; }
  const std::string& GetPath() const { return m_sPath; }
  double GetLatitude() const { return m_dLatitude; }
  int GetGrade() const { return m_iGrade; }

  CSRSubTable_Prov Tol;    // irradiance on walls and roofs, W/m²
  CSRSubTable_Prov WinZ;   // direct radiation through standard glazing, W/m²
  CSRSubTable_Prov WinS;   // diffuse radiation through standard glazing, W/m²
  CSRSubTable_Prov WinSum; // WinZ + WinS (hours only; totals and means stay 0)

private:
  double m_dLatitude = -100.0; // of the last successful load
  int m_iGrade = -1;
  std::string m_sPath;
  bool m_bLastOk = true;
  std::string m_sError;
  int m_iReads = 0;
};

// The module's two sets: its provincial table and the national "SunRad.ini". They are made when
// the module initialises (the installation root is known only then) or on first use, and freed
// when it unloads.
extern std::unique_ptr<CSRSubTableSet_Prov> g_ProvSunRadSet;
extern std::unique_ptr<CSRSubTableSet_Prov> g_NatSunRadSet;
void MakeSunRadSets();
void FreeSunRadSets();
// The sets, made when missing.
CSRSubTableSet_Prov& ProvSunRadSet();
CSRSubTableSet_Prov& NatSunRadSet();
