// CBuildGeom.h - the 3D view of the building model: one scene group per element kind, one entity
// per element part with its property lines, opening labels, the windows' calculation grids, the
// axis grid and the axis marks of the drawing; every new sun direction also updates the windows'
// shade ratios.
//
// Lengths are metres with north along +y (an assembled SEBuilding). Entities of the building as a
// whole have key 0, all others the number of their storey.
#pragma once

#include "viewer/CEmulateCtrl.h"

#include "cad/AcGePoint3d.h"

#include <string>
#include <vector>

class AcDbPolyline;
class SEBuilding;
class SEEnclosure;
class SEMainEnclosure;
class SEOpening;
class SEWall;
class XPoly2D;

class CBuildGeom : public CEmulateCtrl {
  DECLARE_DYNAMIC(CBuildGeom)

public:
  // Distance by which double-sided faces are moved off their plane (metres).
  static constexpr double kFaceOffset = 0.01;

  // Reads the labels' visibility from "korcfg.ini" ([基本设置] LabelVisible) when the file is found.
  CBuildGeom();
  ~CBuildGeom() override;

  void SetBuilding(SEBuilding* building) { m_building = building; }
  SEBuilding* GetBuilding() const { return m_building; }

  // False without a building; otherwise the scene of the building.
  bool BuildScene() override;
  // The view's sun, then the windows' shade ratios for it.
  void SetSunDirection(const XPoint& direction) override;
  // Stores the flag and applies it to the axis lines, axis marks and texts of that storey.
  void SetLabelsVisible(int key, bool visible);
  bool LabelsVisible() const { return m_labelsVisible; }
  // Home view from the model extents, then the view is set up again and redrawn.
  void ResetView();
  // The group of that element kind, made on first use (material and flags of the kind).
  CGeomGroup& GetGroup(int kind);
  // 0 (the site) followed by the number of every storey, in model order.
  const std::vector<int>& StoreyKeys() const { return m_storeyKeys; }

private:
  void AddSite();
  void AddStorey(int key, void* storey);
  void AddEnclosure(SEEnclosure& enc, int key, bool isOpening);
  void AddOpenings(SEMainEnclosure& host, int key);
  void AddOpeningExtras(SEOpening& op, int key);
  void AddWallParts(SEWall& wall, int key);
  void AddPart(const AcDbPolyline& pl, int kind, int key, bool twoSided, const XList<SObjectTipEx>& tips);
  void AddLabel(SEOpening& op, int key);
  // Faces of a polyline into `e` (triangulated in its own plane); the extents grow.
  void AddPolylineFaces(const AcDbPolyline& pl, bool twoSided, CGeomEntity& e);
  CGeomEntity& Keep(int kind, std::unique_ptr<CGeomEntity> e);
  void Grow(const AcGePoint3d& p);
  // The axis grid and the axis marks of the drawing's storey frames (CBuildGeomAxes.cpp).
  void AddAxes();
  // An entity of axis lines, axis marks or their texts: shown as the labels are, not counted.
  void KeepAxis(int kind, int key, std::vector<XPoly2D> outlines);
  void SortGroups();
  void SetHomeView();

  std::vector<int> m_storeyKeys;
  double m_faceOffset = kFaceOffset;
  bool m_labelsVisible = false;
  SEBuilding* m_building = nullptr;
  int m_nextNumber = 0;
  AcGePoint3d m_min{1e10, 1e10, 1e10};
  AcGePoint3d m_max{-1e10, -1e10, -1e10};
};

// The label of an opening: "TC" (a bay window's part), "C" (another window) or "M" (a door), then
// its width and height in decimetres, two digits each ("%02.0f%02.0f"); empty without a width.
std::string OpeningLabelText(const SEOpening& op);
