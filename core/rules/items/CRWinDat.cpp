// CRWinDat.cpp - the room window data: sums, counts and look-ups of the records.
#include "rules/items/CRWinDat.h"

#include "model/SEWindow.h"

#include "foundation/SVeskUtil.h"
#include "library/CompareFloat.h"

namespace {
// Windows of one kind have the same K at this many decimals.
constexpr unsigned char kKindKDigits = 3;
} // namespace

double CRWinOriDat::CalcWinArea() const {
  double sum = 0.0;
  for (int i = 0; i < m_wins.Length(); ++i)
    sum += m_wins[i].m_dArea;
  return sum;
}

CRWinDat* CRWinOriDat::FindWin(const SEWindow& win) const {
  const std::string& name = win.GetLabel();
  const int id = win.GetApplyStructId();
  const double k = win.GetUValue();
  for (int i = 0; i < m_wins.Length(); ++i) {
    CRWinDat& d = m_wins[i];
    if (d.m_sName == name && d.m_iStructId == id && CompareFloat(d.m_dK, k, kKindKDigits) == 0)
      return &d;
  }
  return nullptr;
}

std::string CRWinOriDat::GetOriDesc() const {
  const char* text = SVeskUtil::GetOriDesc(m_orient);
  return std::string(text ? text : "") + "向";
}

int CRWinOriDat_Space::WinNum() const {
  int n = 0;
  for (int i = 0; i < Length(); ++i)
    n += (*this)[i].m_wins.Length();
  return n;
}

double CRWinOriDat_Space::CalcWinArea() const {
  double sum = 0.0;
  for (int i = 0; i < Length(); ++i)
    sum += (*this)[i].CalcWinArea();
  return sum;
}

bool CRWinOriDat_Space::IsLivingRoom() const {
  for (const char* word : {"起居室", "卧室", "书房"})
    if (m_sUsage.find(word) != std::string::npos)
      return true;
  return false;
}

int CRWinOriDat_Storey::WinNum() const {
  int n = 0;
  for (int i = 0; i < Length(); ++i)
    n += (*this)[i].WinNum();
  return n;
}

int CRWinOriDat_Bud::WinNum() const {
  int n = 0;
  for (int i = 0; i < Length(); ++i)
    n += (*this)[i].WinNum();
  return n;
}
