// AcDbRegion.h - a planar region, kept as its boundary loops (world points): the first loop is the
// outer boundary, the others are holes wound the other way.
//
// Filed as the subclass marker "AcDbRegion", 210 normal, then the loops (DbLoops.h).
//
// Regions are made from curves (createFromCurves: closed polylines, and lines that chain end to end
// into closed loops) and combined by booleanOper. The host keeps no polygon
// engine of its own: the geometry layer installs one (SetRegionBoolEngine), and without it every
// boolean reports eNotApplicable and changes nothing.
#pragma once

#include "cad/AcDbEntity.h"
#include "cad/DbLoops.h"

#include <memory>

namespace AcDb {
enum BoolOperType { kBoolUnite = 0, kBoolIntersect = 1, kBoolSubtract = 2 };
}

// Combines two sets of loops that lie in one plane (given by its normal). Loops are world points;
// outer loops turn counter-clockwise about the normal, holes clockwise, on entry and on return.
class AcDbRegionBoolEngine {
public:
  virtual ~AcDbRegionBoolEngine() = default;
  // eOk with `result` set, or an error (result unspecified, the inputs unchanged).
  virtual Acad::ErrorStatus Execute(AcDb::BoolOperType op, const AcGeVector3d& normal, const std::vector<DbLoop>& a,
                                    const std::vector<DbLoop>& b, std::vector<DbLoop>& result) = 0;
};

// Installs the engine behind AcDbRegion::booleanOper; returns the previous one (null for none).
std::unique_ptr<AcDbRegionBoolEngine> SetRegionBoolEngine(std::unique_ptr<AcDbRegionBoolEngine> engine);
AcDbRegionBoolEngine* GetRegionBoolEngine();

class AcDbRegion : public AcDbEntity {
public:
  ACRX_DECLARE_MEMBERS(AcDbRegion);
  AcDbRegion();
  ~AcDbRegion() override;

  // Adds a loop of at least three points.
  Acad::ErrorStatus appendLoop(const std::vector<AcGePoint3d>& points);
  int numLoops() const { return static_cast<int>(m_loops.size()); }
  const std::vector<AcGePoint3d>& loopAt(int index) const { return m_loops.at(index); }
  const AcGeVector3d& normal() const { return m_normal; }
  Acad::ErrorStatus setNormal(const AcGeVector3d& n);
  // Area (drawing units squared): the outer loop's less the holes'.
  Acad::ErrorStatus getArea(double& area) const;

  // Regions from curves (AcDbEntity pointers that stay the caller's): each closed polyline gives a
  // region (arcs cut into chords of at most 5 degrees), and lines that chain end to end (ends within 1e-6 drawing units) into closed loops give one region per loop. Every
  // loop of at least three distinct points counts; other curves are ignored. New regions are
  // appended to `regions` and belong to the caller; eInvalidInput when none could be made.
  static Acad::ErrorStatus createFromCurves(const AcDbVoidPtrArray& curves, AcDbVoidPtrArray& regions);
  // Unites, intersects or subtracts `other` into this region; `other` is emptied on success (as the
  // host does; the caller deletes it). eNotApplicable without an installed engine or when the
  // regions do not lie in one plane; both regions unchanged on any error.
  Acad::ErrorStatus booleanOper(AcDb::BoolOperType op, AcDbRegion* other);
  bool isNull() const { return m_loops.empty(); }

  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
  bool extentsFollowOwnData() const override { return true; }
  // One closed lightweight polyline per loop.
  Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
  std::vector<DbLoop> m_loops;
  AcGeVector3d m_normal = AcGeVector3d::kZAxis;
};
