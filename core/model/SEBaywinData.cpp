// SEBaywinData.cpp - links, copy and walk of a window's bay data.
#include "model/SEBaywinData.h"

#include "model/CBldgScanner.h"
#include "model/SEStorey.h"
#include "model/SEBuilding.h"
#include "model/SEWindow.h"

#include "library/CompareFloat.h"
#include "settings/CVesStdSetting.h"

#include "draftkernel/XPushPrec.h"

#include <cmath>
#include <numbers>
#include <vector>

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

namespace {
// Limits of the standard are metres; an unconverted model counts in millimetres.
constexpr double kMmPerMetre = 1000.0;
// Decimals of the limit comparison: whole millimetres, or millimetres written in metres.
constexpr unsigned char kDigitsMm = 0;
constexpr unsigned char kDigitsMetre = 3;

// The value against the limit (metres) in the units of the window's building.
bool GreaterThanLimit(const SEWindow* w, double value, double limitMetres) {
  const SEBuilding* b = w ? w->GetBuilding() : nullptr;
  const bool converted = b && b->GetUnitMode() != SEBuilding::kUnitMM;
  if (converted)
    return CompareFloat(value, limitMetres, kDigitsMetre) > 0;
  return CompareFloat(value, limitMetres * kMmPerMetre, kDigitsMm) > 0;
}

int BayMode() { return CVesStdSetting::g_stdSet.GetBayWinMode(); }

XPoint Polar(double angle, double len) { return XPoint(std::cos(angle) * len, std::sin(angle) * len, 0.0); }
} // namespace

bool SEBaywinData::IsProCornWin() const {
  return ((m_left != kCorner) != (m_right != kCorner)) && m_dDepth > _distSnap;
}

bool SEBaywinData::IsGreatThanLimitLen() const {
  return GreaterThanLimit(m_pWindow, m_dDepth, CVesStdSetting::g_stdSet.GetBayWinProtrude());
}

bool SEBaywinData::IsGreatThanLimitWidth() const {
  const double limit = CVesStdSetting::g_stdSet.GetBayWinWidth();
  if (limit < 0.0)
    return false;
  return GreaterThanLimit(m_pWindow, m_pWindow ? m_pWindow->GetWidth() : 0.0, limit);
}

bool SEBaywinData::SlabIsIgnored() const {
  const int m = BayMode();
  return m == 2 || ((m == 4 || m == 10) && IsSmall());
}

bool SEBaywinData::TopBotSlabIsIgnored() const { return SlabIsIgnored() || (BayMode() == 9 && IsSmall()); }

bool SEBaywinData::SlabOrient2Wall() const {
  const int m = BayMode();
  return ((m == 8 || m == 9 || m == 12) && IsSmall()) || (m == 11 && !IsSmall());
}

bool SEBaywinData::GlassOrient2Wall() const {
  const int m = BayMode();
  if (m == 2 || m == 3)
    return true;
  return ((m == 4 || m == 5 || m == 8 || m == 9 || m == 12) && IsSmall()) || (m == 11 && !IsSmall());
}

int SEBaywinData::GetPolyCurve(int keepEnds, const XPoint& location, double angle, double width, double third,
                               XPoly2D& out) const {
  if (IsProCornWin()) {
    const double half = std::numbers::pi / 2;
    const XPoint a = location + Polar(angle - half, width / 2);
    const XPoint b = location + Polar(angle + half, width / 2);
    XPoint a1 = a + Polar(angle, m_dDepth);
    XPoint b1 = b + Polar(angle, m_dDepth);
    // The outline runs round the corner on the side without a panel.
    if (m_left == kCorner)
      b1 += Polar(angle + half, m_dDepth);
    else
      a1 += Polar(angle - half, m_dDepth);
    XPoly2D poly;
    if (!keepEnds || m_right == kNoPanel)
      poly.AppendNode(a);
    poly.AppendNode(a1);
    poly.AppendNode(b1);
    if (!keepEnds || m_left == kNoPanel)
      poly.AppendNode(b);
    poly.SetClosed(false);
    poly.SetElevation(location.z);
    out = poly;
    return 1;
  }
  SBaywinData db;
  db.m_nKind = m_iKind;
  db.m_dDepth = m_dDepth + m_dDim3;
  db.m_dDim2 = m_dDim2;
  db.m_dDim3 = m_dDim3;
  std::vector<XPoly2D> outlines;
  const int r = db.GetPolyCurve(keepEnds && m_left == kPanel, keepEnds && m_right == kPanel, location, angle, width,
                                third, outlines);
  if (outlines.empty())
    return 0;
  out = outlines.front();
  return r;
}
