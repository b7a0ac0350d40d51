// CSpaceWinRatioDat.cpp - the room window result records.
#include "rules/items/CSpaceWinRatioDat.h"

#include "rules/items/RoomRatioHelpers.h"

#include "base/Cp936.h"
#include "base/Text.h"

namespace {

// The margin of CSpcWinKSC_Orient::IsOk.
constexpr double kPairMargin = 1e-6;

} // namespace

int CompareSpaceCodeNoCase(const std::string& a, const std::string& b) {
  return Cp936Compare(AsciiLower(a), AsciiLower(b));
}

std::string SpaceCodeSortKey(const std::string& code) { return Cp936FromUtf8Lossy(AsciiLower(code)); }

int CSpaceWinRatioDat::CmpByWinRatio(const CSpaceWinRatioDat* a, const CSpaceWinRatioDat* b) {
  return a->m_dRatio <= b->m_dRatio ? 1 : -1;
}

int CSpaceWinRatioDat::CmpByLbl(const CSpaceWinRatioDat* a, const CSpaceWinRatioDat* b) {
  return CompareSpaceCodeNoCase(a->m_sSpcCode, b->m_sSpcCode);
}

void CSpaceWinRatioDat::SortByLbl(XList<CSpaceWinRatioDat>& list) {
  list.SortByKey([](const CSpaceWinRatioDat* d) { return SpaceCodeSortKey(d->m_sSpcCode); });
}

COriSpaceWinRatioDat::COriSpaceWinRatioDat(Vesk::OrientType orient) : m_orient(orient), m_sName(MainOrientName(orient)) {}

COriSpaceWinRatioDat::COriSpaceWinRatioDat(const COriSpaceWinRatioDat& other, bool withSpaces)
    : m_iPrec(other.m_iPrec), m_dLimit(other.m_dLimit), m_dLowLimit(other.m_dLowLimit), m_orient(other.m_orient),
      m_sName(other.m_sName) {
  if (!withSpaces)
    return;
  for (int i = 0; i < other.m_spaces.Length(); ++i)
    m_spaces.Append(new CSpaceWinRatioDat(other.m_spaces[i]));
}

bool COriSpaceWinRatioDat::IsOk() const {
  for (int i = 0; i < m_spaces.Length(); ++i)
    if (!m_spaces[i].m_bOk)
      return false;
  return true;
}

int CSpcWinKDat::CompBySpcCode(const CSpcWinKDat* a, const CSpcWinKDat* b) {
  return CompareSpaceCodeNoCase(a->m_sSpcCode, b->m_sSpcCode);
}

void CSpcWinKDat::SortBySpcCode(XList<CSpcWinKDat>& list) {
  list.SortByKey([](const CSpcWinKDat* d) { return SpaceCodeSortKey(d->m_sSpcCode); });
}

bool CSpcWinKSC_Orient::IsOk() const { return m_dValue1 + kPairMargin < m_dValue2; }
