// CGeomPlane.h - the faces of one scene group that lie in one plane: a shadow receiver with the
// faces of the scene that may shade it.
#pragma once

#include "viewer/CGeoFace.h"

#include "draftkernel/X3DFace.h"
#include "draftkernel/XPlane.h"
#include "draftkernel/XPoint.h"

#include <memory>
#include <vector>

struct CGeomPlane : public XPlane {
  // The bounding rectangle of its faces (in its own plane), in world coordinates.
  X3DFace m_corners;
  // That rectangle's extents in the sun's coordinate system.
  XPoint m_extMin;
  XPoint m_extMax;
  std::vector<CGeoFace*> m_faces;
  // Faces that shade this plane for the current sun direction.
  std::vector<const CGeoFace*> m_casters;
  // Faces of the scene wholly on the positive side of this plane.
  std::vector<const CGeoFace*> m_candidates;
  // The positive-side parts of faces that cross this plane.
  std::vector<std::unique_ptr<CGeoFace>> m_splitParts;
  bool m_shadows = true;
};
