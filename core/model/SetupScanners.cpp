// SetupScanners.cpp - the visitors of the model set-up.
#include "model/SetupScanners.h"

#include "model/SEBaywinData.h"
#include "model/SEEnclosure.h"
#include "model/SESpace.h"
#include "model/SEStructElement.h"
#include "model/SEWall.h"
#include "model/SEWindow.h"

namespace {

// Square model units; an opening area at or below it is no opening.
constexpr double kMinHoleArea = 0.001;

} // namespace

CBldgScanner::R CValidStructScanner::OnEnclosureBegin(SEEnclosure& e) {
  const int type = e.GetEnclosureType2();
  if (type != SEEnclosure::kBalconyBottomSlab && type != SEEnclosure::kBalconyTopSlab)
    return CScanner::kContinue;
  SESpace* balcony = e.GetLeftSpace() ? e.GetLeftSpace() : e.GetRightSpace();
  if (!balcony || !balcony->IsClosedBalc())
    return CScanner::kContinue;
  e.SetStructId(type == SEEnclosure::kBalconyBottomSlab ? balcony->GetOneFloorBottomStructId()
                                                        : balcony->GetTopTopRoofStructId());
  return CScanner::kContinue;
}

CBldgScanner::R CValidStructScanner::OnStructElementBegin(SEStructElement& e) {
  e.ValidateId();
  return CScanner::kContinue;
}

CBldgScanner::R CGirderClearScanner::OnWallBegin(SEWall& w) {
  const int type = w.GetEnclosureType2();
  if (type == SEEnclosure::kExpansionJointWall || type == SEEnclosure::kSeismicJointWall) {
    w.GetGirderBar().SetDim(0.0);
    w.GetGirderWall().SetDim(0.0);
  }
  return CScanner::kContinue;
}

CBldgScanner::R CColumnWallScanner::OnWallBegin(SEWall& w) {
  w.DecideEntirelyIn1Column();
  return CScanner::kContinue;
}

CBldgScanner::R CBaySlabScanner::OnWindowBegin(SEWindow& w) {
  const SEBaywinData* bay = w.GetBaywin();
  if (!bay)
    return CScanner::kContinue;
  m_bTop = m_bBottom = true;
  if (bay->GetLeftCorn() == SEBaywinData::kPanel || bay->GetRightCorn() == SEBaywinData::kPanel)
    m_bSide = true;
  return m_bSide ? CScanner::kAbort : CScanner::kContinue;
}

CBldgScanner::R CUndergroundWinScanner::OnWallBegin(SEWall& w) {
  if (w.GetEnclosureType() == SEEnclosure::kUndergroundWall && w.CalHoleArea() > kMinHoleArea)
    ++m_iCount;
  return CScanner::kContinue;
}
