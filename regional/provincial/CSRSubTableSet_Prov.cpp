// CSRSubTableSet_Prov.cpp - the solar radiation of one latitude and one grade, read from a table file.
#include "CSRSubTableSet_Prov.h"

#include "CSunRadFile_Prov.h"
#include "ProvinceVariant.h"

#include "base/AppPaths.h"

#include <cmath>

// Keeps the solar tables of one latitude and grade in memory and goes back to the file only when
// either of them changes. Load reads the whole file into a temporary object, copies the wanted
// sub-tables out of its three categories and derives WinSum from two of them. The two module-wide
// sets come from MakeSunRadSets or, on first use, from their accessors; references handed out
// earlier dangle after FreeSunRadSets.
std::unique_ptr<CSRSubTableSet_Prov> g_ProvSunRadSet;
std::unique_ptr<CSRSubTableSet_Prov> g_NatSunRadSet;

CSRSubTableSet_Prov::CSRSubTableSet_Prov(std::string_view fileName)
    : m_sPath(g_sAppRoot + "sys\\" + std::string(fileName)) {
  Tol.Reset(-1);
  WinZ.Reset(-1);
  WinS.Reset(-1);
  WinSum.Reset(-1);
}

bool CSRSubTableSet_Prov::Load(double latitude, int grade) {
  if (grade == m_iGrade && std::fabs(latitude - m_dLatitude) <= 0.001)
    return true;
  ++m_iReads;
  auto file = std::make_unique<CSunRadFile_Prov>();
  m_bLastOk = file->Load(m_sPath);
  if (!m_bLastOk) {
    m_sError = file->GetError();
    return false;
  }
  m_sError.clear();
  file->m_Categories[0].FillSubTable(Tol, latitude, grade);
  file->m_Categories[1].FillSubTable(WinZ, latitude, grade);
  file->m_Categories[2].FillSubTable(WinS, latitude, grade);
  CalWinSum();
  // Latitude and grade are stored only after the tables are filled, so a request whose read failed
  // goes to the file again next time.
  m_dLatitude = latitude;
  m_iGrade = grade;
  return true;
}

void CSRSubTableSet_Prov::CalWinSum() {
  // The six stored orientations are enough: WinSum answers W at 15 from its E column at 9.
  for (int orient : CSRSubTable_Prov::kOwnOrients)
    for (int hour = CSRColumn_Prov::kFirstHour; hour <= CSRColumn_Prov::kLastHour; ++hour)
      WinSum.SetData(orient, hour, WinZ.GetData(orient, hour) + WinS.GetData(orient, hour));
}

void MakeSunRadSets() {
  g_ProvSunRadSet = std::make_unique<CSRSubTableSet_Prov>(Province::kProvSunRadFile);
  g_NatSunRadSet = std::make_unique<CSRSubTableSet_Prov>(Province::kNatSunRadFile);
}

void FreeSunRadSets() {
  g_ProvSunRadSet.reset();
  g_NatSunRadSet.reset();
}

CSRSubTableSet_Prov& ProvSunRadSet() {
  if (!g_ProvSunRadSet)
    g_ProvSunRadSet = std::make_unique<CSRSubTableSet_Prov>(Province::kProvSunRadFile);
  return *g_ProvSunRadSet;
}

CSRSubTableSet_Prov& NatSunRadSet() {
  if (!g_NatSunRadSet)
    g_NatSunRadSet = std::make_unique<CSRSubTableSet_Prov>(Province::kNatSunRadFile);
  return *g_NatSunRadSet;
}
