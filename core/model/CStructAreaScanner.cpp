// CStructAreaScanner.cpp - filters and area callbacks of the construction-area visitor.
#include "model/CStructAreaScanner.h"

#include "model/ModelModes.h"
#include "model/SEBaywinData.h"
#include "model/SEColumn.h"
#include "model/SEEnclosure.h"
#include "model/SEGirderData.h"
#include "model/SEOpening.h"
#include "model/SEStorey.h"
#include "model/SEWall.h"
#include "model/SEWindow.h"

#include "library/CompareFloat.h"

#include <vector>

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
    // A board of no width has no height either (its height is area over width): no protrusion.
    if (kind == SEEnclosure::kRoof) {
      if (e.GetWidth() > 0.0f)
        m_dCurPotrude = e.GetHeight();
    } else if (e.IsExterior() && e.IsWall()) {
      m_dCurPotrude = e.GetWidth();
    }
  }
  if (IsCurOK())
    AddArea(e.CalMainArea());
  m_dCurPotrude = -1.0;
  return CScanner::kContinue;
}

void CStructAreaScanner::AddPart(const SEStructElement& part, double area) {
  m_nCurId = part.GetApplyStructId();
  m_sCurGroupKey = part.GetGroupKey();
  if (IsCurOK())
    AddArea(area);
}

CScanner::TNextAction CStructAreaScanner::OnWallBegin(SEWall& w) {
  if (w.IsInsulate())
    return CScanner::kContinue;
  m_nCurOrient = w.CalOrientType1();
  m_nCurExtFlag = w.IsExterior() ? 1 : 0;
  if (SEColumn* c = w.GetStartColumn())
    AddPart(*c, w.CalColuSArea());
  if (SEColumn* c = w.GetEndColumn())
    AddPart(*c, w.CalColuEArea());
  const std::vector<SEColumn*>& mids = w.GetMidColumnLst();
  for (size_t i = 0; i < mids.size(); ++i)
    if (mids[i])
      AddPart(*mids[i], w.CalColuMidArea(static_cast<int>(i)));
  for (int p = 0; p < SEWall::kGirderParts; ++p) {
    const auto part = static_cast<SEWall::GirderPart>(p);
    const SEGirderData* g = w.GetGirder(part);
    if (g->IsPresent())
      AddPart(*g, w.CalGirderArea(part));
  }
  return CScanner::kContinue;
}

CScanner::TNextAction CStructAreaScanner::OnOpeningEnd(SEOpening& o) {
  if (o.IsInsulate())
    return CScanner::kContinue;
  m_nCurOrient = o.CalOrientType1();
  m_nCurExtFlag = o.IsExterior() ? 1 : 0;
  // Only the lintel kind that the wall's lintel totals count adds its area (span x depth).
  const SEGirderData* lintel = o.GetLintel();
  if (lintel && lintel->GetKind() == SEGirderData::kLintel)
    AddPart(*lintel, lintel->GetLength() * lintel->GetHeight());
  return CScanner::kContinue;
}

namespace {
// East, south, west, north turned a quarter back (clockwise in plan: east -> north) or on
// (east -> south); up, down and undetermined stay.
int TurnQuarter(int o, bool back) {
  if (o < Vesk::kEast || o > Vesk::kNorth)
    return o;
  return (o + (back ? 3 : 1)) % 4;
}
} // namespace

CScanner::TNextAction CStructAreaScanner::OnWindowBegin(SEWindow& w) {
  if (w.IsInsulate() || w.GetEnclosureType() != SEEnclosure::kExtWindow)
    return CScanner::kContinue;
  SEBaywinData* bay = w.GetBaywin();
  if (!bay)
    return CScanner::kContinue;
  m_nCurExtFlag = w.IsExterior() ? 1 : 0;
  const int o = w.CalOrientType1();
  m_dCurPotrude = bay->GetDepth();
  const double boardArea = bay->GetCurveArea();
  m_nCurOrient = Vesk::kUp;
  AddPart(bay->GetTopSlab(), boardArea);
  m_nCurOrient = Vesk::kDown;
  AddPart(bay->GetBotSlab(), boardArea);
  // A side with a panel is built with the side board's construction, any other with the window's.
  const double sideArea = w.CalSideArea();
  m_nCurOrient = TurnQuarter(o, true);
  AddPart(bay->GetLeftCorn() == SEBaywinData::kPanel ? static_cast<const SEStructElement&>(bay->GetSideSlab()) : w,
          sideArea);
  m_nCurOrient = TurnQuarter(o, false);
  AddPart(bay->GetRightCorn() == SEBaywinData::kPanel ? static_cast<const SEStructElement&>(bay->GetSideSlab()) : w,
          sideArea);
  m_dCurPotrude = -1.0;
  return CScanner::kContinue;
}
