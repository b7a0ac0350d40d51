// CStructAreaScanner.cpp - filters and area callbacks of the construction-area visitor.
#include "model/CStructAreaScanner.h"

#include "model/ModelModes.h"
#include "model/SEEnclosure.h"
#include "model/SEStorey.h"

#include "library/CompareFloat.h"

bool CStructAreaScanner::IsCurOK() const {
  // An orientation filter admits exterior parts only.
  if (m_orient != Vesk::kOrientUndetermined && m_nCurExtFlag == 0)
    return false;
  if (m_nId != -1 && m_nCurId != m_nId)
    return false;
  if (!m_sGroupKey.empty() && m_sCurGroupKey != m_sGroupKey)
    return false;
  if (m_orient != Vesk::kOrientUndetermined && m_nCurOrient != m_orient)
    return false;
  if (m_nExtFlag != -1 && m_nCurExtFlag != m_nExtFlag)
    return false;
  // Protrusions are compared at three decimals.
  return m_dPotrude < -0.5 || CompareFloat(m_dCurPotrude, m_dPotrude, 3) > 0;
}

void CStructAreaScanner::AddArea(double area) {
  const bool once = m_sCurGroupKey == "屋顶" || m_sCurGroupKey == "挑空楼板";
  m_dArea += (once ? 1 : m_nStoreyCount) * area;
}

CScanner::TNextAction CStructAreaScanner::OnStoreyBegin(SEStorey& s) {
  m_nStoreyCount = s.GetStoreyCount();
  return CScanner::kContinue;
}

CScanner::TNextAction CStructAreaScanner::OnEnclosureBegin(SEEnclosure& e) {
  if (e.IsInsulate())
    return CScanner::kContinue;
  m_nCurId = e.GetApplyStructId();
  m_sCurGroupKey = e.GetGroupKey();
  m_nCurOrient = e.CalOrientType1();
  m_nCurExtFlag = e.IsExterior() ? 1 : 0;
  const int kind = e.GetEnclosureType();
  // Walls next to unheated balconies are left out while the switch is on; the protrusion of the
  // part before stays as it was.
  if (g_iSkipBalcWallArea != 0 && kind == SEEnclosure::kBalconyAdjWall)
    return CScanner::kContinue;
  if (e.HasFeature(SEEnclosure::kBayWindowPart) && !e.HasFeature(SEEnclosure::kBayMainWindow)) {
    if (kind == SEEnclosure::kRoof)
      m_dCurPotrude = e.GetHeight();
    else if (e.IsExterior() && e.IsWall())
      m_dCurPotrude = e.GetWidth();
  }
  if (IsCurOK())
    AddArea(e.CalMainArea());
  m_dCurPotrude = -1.0;
  return CScanner::kContinue;
}
