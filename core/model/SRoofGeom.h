// SRoofGeom.h - the roof polygons of a storey: plain roof outlines and roof planes with face data.
//
// A storey keeps roof outlines of roofs without a space code as SRoofGeom, and those with one as
// SRoofPlane, or SWallRoofPlane when the roof entity is a wall too (it then carries the wall
// record's girder values). The storey's roof-slab cut reads them. Points are model coordinates.
#pragma once

#include "cad/AcDbObjectId.h"
#include "draftkernel/XPoint.h"
#include "draftkernel/XPointList.h"

#include <string>
#include <vector>

class AcGeMatrix3d;

struct SRoofGeom {
  SRoofGeom() = default;
  SRoofGeom(const SRoofGeom&) = default;
  SRoofGeom& operator=(const SRoofGeom&) = default;
  virtual ~SRoofGeom() = default;

  // A copy of the record's own class (a roof plane stays a roof plane with its wall data).
  virtual SRoofGeom* Clone() const { return new SRoofGeom(*this); }
  // Carries the outline as points and the normal as a direction (kept unit length when set).
  void TransformBy(const AcGeMatrix3d& m);

  AcDbObjectId m_id;    // the roof entity it came from
  XPointList m_outline; // 3D polygon, model coordinates
  int m_nStructId = 0;     // the roof record's construction, -1 for none
  int m_nSideStructId = 0; // the roof record's side construction
  int m_nBordType = 0;     // border type (+ 100 x girder kind for planes with wall data)
  XPoint m_normal;         // the plane's normal where known, zero otherwise
};

struct SRoofPlane : SRoofGeom {
  SRoofPlane* Clone() const override { return new SRoofPlane(*this); }
  virtual bool HasWallData() const { return false; }

  int m_nFaceUsage = 0;
  std::string m_sSpaceCode;
};

// A roof plane that is also a wall: the girder values of the wall record of the same entity.
struct SWallRoofPlane : SRoofPlane {
  SWallRoofPlane* Clone() const override { return new SWallRoofPlane(*this); }
  bool HasWallData() const override { return true; }

  float m_fGirderHeight1 = 0.0f;
  int m_nGirderId1 = 0;
  float m_fGirderHeight2 = 0.0f;
  int m_nGirderId2 = 0;
};

// An upright face that closes the volume under a storey's roof slabs (a gable, the face under the
// high edge of a sloped roof, the step where two slabs meet): corners in model coordinates,
// counter-clockwise seen from outside that volume, and the outward normal (horizontal, unit length).
struct SRoofGableFace {
  std::vector<XPoint> corners; // 3 or 4
  XPoint normal;
};
