// SEShadeObstacle.h - one obstacle registered with a band of windows: a neighbouring building's
// prism or a 3D object (faces of space), not owned.
#pragma once

class SEBuildingOutline;
class SEComplexObject3d;

struct SEShadeObstacle {
  enum Kind : int { kOutlinePrism = 0, kObject3d = 1 };

  int m_kind = kObject3d;
  const SEBuildingOutline* m_pOutline = nullptr; // kind 0
  const SEComplexObject3d* m_pObject = nullptr;  // kind 1
};
