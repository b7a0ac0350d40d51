// COriLstAptmtWinRtDat.cpp - the dwelling window-to-wall ratio records of one orientation.
#include "rules/items/COriLstAptmtWinRtDat.h"

#include "rules/items/RoomRatioHelpers.h"

#include "base/Text.h"

namespace {

// An envelope area (m²) of this or less gives no ratio.
constexpr double kMinEnvelopArea = 1e-6;

} // namespace

double CAptmtOriWinRtData::GetWinRatio() const {
  return m_dEnvelopArea > kMinEnvelopArea ? m_dWinArea / m_dEnvelopArea : 0.0;
}

int CAptmtOriWinRtData::CmpByWinRatio(const CAptmtOriWinRtData* a, const CAptmtOriWinRtData* b) {
  return a->GetWinRatio() > b->GetWinRatio() ? -1 : 1;
}

int CAptmtOriWinRtData::CmpByLbl(const CAptmtOriWinRtData* a, const CAptmtOriWinRtData* b) {
  return CompareNoCase(a->m_sLabel, b->m_sLabel);
}

COriLstAptmtWinRtDat::COriLstAptmtWinRtDat(Vesk::OrientType o) : m_orient(o), m_sName(MainOrientName(o)), m_dats(1) {}

COriLstAptmtWinRtDat::COriLstAptmtWinRtDat(const COriLstAptmtWinRtDat& other, bool deep)
    : m_nPrec(other.m_nPrec), m_dMaxRatio(other.m_dMaxRatio), m_dMinRatio(other.m_dMinRatio),
      m_orient(other.m_orient), m_sName(other.m_sName), m_dats(deep ? 1 : 0) {
  if (deep)
    for (int i = 0; i < other.m_dats.Length(); ++i)
      m_dats.Append(new CAptmtOriWinRtData(other.m_dats[i]));
}

bool COriLstAptmtWinRtDat::IsOk() const {
  for (int i = 0; i < m_dats.Length(); ++i)
    if (!m_dats[i].m_bOK)
      return false;
  return true;
}
