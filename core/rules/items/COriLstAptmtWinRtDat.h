// COriLstAptmtWinRtDat.h - the window-to-wall ratios of the dwelling types in one orientation: one
// entry per dwelling type (its rooms' window and envelope areas summed) and the orientation's limits.
#pragma once

#include "foundation/XList.h"

#include "VeskOrient.h"

#include <string>

class SEApartment;

// One dwelling type in one orientation.
class CAptmtOriWinRtData {
public:
  CAptmtOriWinRtData() = default;
  CAptmtOriWinRtData(const CAptmtOriWinRtData&) = default;
  CAptmtOriWinRtData& operator=(const CAptmtOriWinRtData&) = default;

  // Window area over envelope area; 0 when the envelope area is 1e-6 m² or less.
  double GetWinRatio() const;
  // Largest ratio first: -1 when a's ratio is the greater, else 1 (never "equal").
  static int CmpByWinRatio(const CAptmtOriWinRtData* a, const CAptmtOriWinRtData* b);
  // The labels without regard to ASCII case.
  static int CmpByLbl(const CAptmtOriWinRtData* a, const CAptmtOriWinRtData* b);

  bool m_bOK = false;
  std::string m_sLabel;        // the dwelling's name
  double m_dWinArea = 0.0;     // m²
  double m_dEnvelopArea = 0.0; // m²
  SEApartment* m_pAptmt = nullptr; // not owned
};

// The dwelling types of one orientation with the orientation's limits.
class COriLstAptmtWinRtDat {
public:
  explicit COriLstAptmtWinRtDat(Vesk::OrientType o = Vesk::kOrientUndetermined);
  // A copy of the limits and the name; with `deep` every entry is copied too, without it the copy
  // starts empty and does not own what is put into it (it borrows the entries of another list).
  COriLstAptmtWinRtDat(const COriLstAptmtWinRtDat& other, bool deep);
  COriLstAptmtWinRtDat(const COriLstAptmtWinRtDat& other) : COriLstAptmtWinRtDat(other, true) {}
  COriLstAptmtWinRtDat& operator=(const COriLstAptmtWinRtDat&) = delete;

  // Every entry complies (true for an empty list).
  bool IsOk() const;
  // The minimum only counts when it is below the maximum.
  bool HasMinimum() const { return m_dMinRatio < m_dMaxRatio; }

  int m_nPrec = 2;
  double m_dMaxRatio = 0.0;
  double m_dMinRatio = 9999.0; // no minimum
  Vesk::OrientType m_orient = Vesk::kOrientUndetermined;
  std::string m_sName; // "东向", "南向", "西向", "北向"; empty for another orientation
  XList<CAptmtOriWinRtData> m_dats;
};
