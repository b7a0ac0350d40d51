// CRWinRatioDat.cpp - the room window-to-wall ratio records of the report.
#include "rules/items/CRWinRatioDat.h"

#include <cmath>

namespace {

// Two room ratios closer than this are one.
constexpr double kRatioTie = 0.0001;

} // namespace

bool CRWinRatioDat_Space::IsLivingRoom() const {
  for (const char* kind : {"起居室", "卧室", "书房"})
    if (m_sUsage.find(kind) != std::string::npos)
      return true;
  return false;
}

int CRWinRatioDat_Space::CmpByWinRatio(const CRWinRatioDat_Space* a, const CRWinRatioDat_Space* b) {
  if (std::fabs(a->m_dRatio - b->m_dRatio) < kRatioTie)
    return 0;
  return a->m_dRatio > b->m_dRatio ? -1 : 1;
}

int CRWinRatioDat_Bud::RoomNum() const {
  int n = 0;
  for (int i = 0; i < m_departs.Length(); ++i)
    n += m_departs[i].m_spaces.Length();
  return n;
}
