// CAptmtWinKDat.h - the window heat-transfer or shading result of one dwelling type in one
// orientation, and the dwellings of one orientation as the report takes them.
#pragma once

#include "foundation/VeskCheckStatus.h"
#include "foundation/XList.h"

#include <string>
#include <vector>

class SEApartment;
class SEEnclosure;

class CAptmtWinKDat {
public:
  CAptmtWinKDat() = default;
  CAptmtWinKDat(const CAptmtWinKDat&) = default;
  CAptmtWinKDat& operator=(const CAptmtWinKDat&) = default;

  // The larger window-to-wall ratio first (the ratio texts read whole as numbers, compared at 3
  // decimals), a ratio that is no number ("－") before all; equal ratios by name, ASCII case folded.
  static int CompByWinRatio(const CAptmtWinKDat* a, const CAptmtWinKDat* b);

  std::string m_sName;      // the dwelling's name
  std::string m_sWinRatio;  // the dwelling's window-to-wall ratio in the orientation
  std::string m_sValue;     // first quantity and its limit
  std::string m_sLimit;
  std::string m_sValue2;    // second quantity and its limit
  std::string m_sLimit2;
  std::vector<SEEnclosure*> m_windows; // the windows the mean was taken over; not owned
  SEApartment* m_pAptmt = nullptr;     // not owned
  // Unknown until the dwelling is judged.
  Vesk::CheckStatus m_status = Vesk::kCheckUnknown;
};

// The dwellings of one orientation for the report.
class COriAptmtWinKDat {
public:
  explicit COriAptmtWinKDat(const char* name) : m_sName(name ? name : ""), m_dats(1) {}

  std::string m_sName;
  XList<CAptmtWinKDat> m_dats;
};
