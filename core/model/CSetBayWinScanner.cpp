// CSetBayWinScanner.cpp - the window callback of the bay-window construction visitor.
#include "model/CSetBayWinScanner.h"

#include "model/CSetEnclosureKScanner.h"
#include "model/SEWindow.h"

#include "library/ThermalTol.h"
#include "library/TStructLib.h"
#include "settings/TWorkSet.h"

CScanner::TNextAction CSetBayWinScanner::OnWindowBegin(SEWindow& e) {
  m_iCurOrient = e.CalOrientType1();
  if (!e.HasFeature(SEEnclosure::kBayWindowPart) ||
      e.HasFeature(SEEnclosure::kAdiabatic | SEEnclosure::kVirtual | SEEnclosure::kNoBody))
    return CScanner::kContinue;
  const SESpace* left = e.GetLeftSpace();
  const SESpace* right = e.GetRightSpace();
  if (!left && !right)
    return CScanner::kContinue;
  if (m_bHeatedBoundaryOnly && !CSetEnclosureKScanner::OneSideHeated(left, right))
    return CScanner::kContinue;
  if (m_iOrient != -1 && m_iCurOrient != m_iOrient)
    return CScanner::kContinue;
  TWorkSet* ws = e.GetWorkSet();
  if (!ws)
    return CScanner::kAbort;
  const double k = m_dK < kTolNotGiven ? e.GetUValue() : m_dK;
  const double sc = m_dSC < kTolNotGiven ? e.GetSelfSC() : m_dSC;
  CSetEnclosureKScanner::SetTargetShading(e, *ws, m_dSummer, m_dWinter, sc);
  const std::string key = e.GetGroupKey();
  const long id = e.IsWindow2() ? ws->m_structLib.GetWinStruct(k, sc, key.c_str(), true)
                                : ws->m_structLib.GetUValueStruct(k, key.c_str(), true);
  e.SetStructId(static_cast<int>(id));
  return CScanner::kContinue;
}
