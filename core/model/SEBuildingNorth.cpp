// SEBuildingNorth.cpp - turning the model so that north points along +y.
#include "model/SEBuilding.h"

#include "cad/AcGeMatrix3d.h"
#include "draftkernel/StdAngle.h"
#include "draftkernel/XPoint.h"
#include "draftkernel/XPushPrec.h"

#include <numbers>

// A north angle of 60 degrees gives a turn of 30 about the origin. Afterwards the north angle is
// 90 degrees, so a second call finds no turn and returns.
void SEBuilding::NorthTransform() {
  const double turn = AsStdAngle(std::numbers::pi / 2 - m_dNorthAngle);
  if (!(turn > _angSnap))
    return;
  TransformByNo0Storey(XPoint(0.0, 0.0, 0.0).GetRotationMatrix(turn));
  m_dNorthAngle = std::numbers::pi / 2;
  m_dMainAngle -= turn;
  m_dNorthTurn = turn;
}

// A north angle of 60 degrees yields 30.
double SEBuilding::GetNorthAngleDegreeCW() const {
  double a = AsStdAngle(std::numbers::pi / 2 - m_dNorthAngle);
  if (a < 0.0)
    a = -a;
  return a * 180.0 / std::numbers::pi;
}
