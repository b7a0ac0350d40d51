// SEBaywinData.cpp - links, copy and walk of a window's bay data.
#include "model/SEBaywinData.h"

#include "model/CBldgScanner.h"
#include "model/SEStorey.h"
#include "model/SEBuilding.h"
#include "model/SEWindow.h"

SEWindow* SEBwStruct::GetWindow() const { return m_pOwner ? m_pOwner->GetWindow() : nullptr; }
SEStorey* SEBwStruct::GetStorey() const {
  SEWindow* w = GetWindow();
  return w ? w->GetStorey() : nullptr;
}
SEBuilding* SEBwStruct::GetBuilding() const {
  SEStorey* s = GetStorey();
  return s ? s->GetBuilding() : nullptr;
}
TWorkSet* SEBwStruct::GetWorkSet() const {
  SEBuilding* b = GetBuilding();
  return b ? b->GetWorkSet() : nullptr;
}

SEBaywinData& SEBaywinData::operator=(const SEBaywinData& other) {
  if (this == &other)
    return *this;
  m_pWindow = other.m_pWindow;
  m_left = other.m_left;
  m_right = other.m_right;
  m_dDepth = other.m_dDepth;
  m_iKind = other.m_iKind;
  m_dDim2 = other.m_dDim2;
  m_dDim3 = other.m_dDim3;
  m_dCurveLen = other.m_dCurveLen;
  m_dCurveArea = other.m_dCurveArea;
  m_dAddVolPerArea = other.m_dAddVolPerArea;
  m_dAddSurfPerArea = other.m_dAddSurfPerArea;
  m_top.SetStructureId(other.m_top.GetStructureId());
  m_bot.SetStructureId(other.m_bot.GetStructureId());
  m_side.SetStructureId(other.m_side.GetStructureId());
  return *this;
}

void SEBaywinData::CopyDbBaywinParam(const SBaywinData& db) {
  m_iKind = db.m_nKind;
  m_dDepth = db.m_dDepth;
  m_dDim2 = db.m_dDim2;
  m_dDim3 = db.m_dDim3;
}

void SEBaywinData::UnitConvert(double f) {
  m_dDepth *= f;
  m_dDim2 *= f;
  m_dDim3 *= f;
  m_dCurveLen *= f;
  m_dCurveArea *= f * f;
  m_dAddVolPerArea *= f;
}

CScanner::TNextAction SEBaywinData::Scan(CBldgScanner& scanner) {
  if (scanner.OnBaywinDataBegin(*this) == CScanner::kAbort || m_top.Scan(scanner) == CScanner::kAbort ||
      m_bot.Scan(scanner) == CScanner::kAbort)
    return CScanner::kAbort;
  if ((m_left == kPanel || m_right == kPanel) && m_side.Scan(scanner) == CScanner::kAbort)
    return CScanner::kAbort;
  return scanner.OnBaywinDataEnd(*this) == CScanner::kAbort ? CScanner::kAbort : CScanner::kContinue;
}
