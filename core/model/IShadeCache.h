// IShadeCache.h - what the building model asks of its environment-shading cache.
//
// The cache (the shading layer's ray-cast engine over all obstacles of one building) sits above the
// model; the building owns at most one, made through the model's context (NewModelShadeCache,
// model/ModelContext.h), fills it from its windows and obstacles and drives its calculations.
// Windows are all filed before any obstacle is registered.
#pragma once

#include "foundation/DList.h"

class AcGeVector3d;
class SEBuildingOutline;
class SEComplexObject3d;
class SEWindow;
class XPoint;
struct SEWinRadCalcPara;

class IShadeCache {
public:
  virtual ~IShadeCache() = default;

  // Removes every filed window and registered obstacle.
  virtual void Clear() = 0;
  // Files an exterior window (not owned) by the direction it faces and the plane it lies in.
  virtual void AddWindow(SEWindow* window) = 0;
  // Obstacles (not owned): prisms of other buildings, 3D objects (a window's shading device among
  // them: its solids, SEWindow::GetGeoCach), the exterior faces of a wall or roof with the normal of
  // its outline.
  virtual void AddBuildingOutlines(DList<SEBuildingOutline>& outlines) = 0;
  virtual void AddComplexObjects(DList<SEComplexObject3d>& objects) = 0;
  virtual void AddComplexObject(SEComplexObject3d& object) = 0;
  virtual void AddEnclosureFace(SEComplexObject3d& faces, const AcGeVector3d& normal) = 0;

  // The grids of the filed windows (name: the window's handle text, null all); false when the
  // user broke off.
  virtual bool SetupWindowShadeGrids(const char* name) = 0;
  // The sun-lit ratio of every grid for light of direction `sun` (from the sun towards the
  // window), kept in the windows' histories when `keepHistory`.
  virtual void CalcPointShadeRatio(const XPoint& sun, bool keepHistory) = 0;
  // The environment shading coefficients of the windows with grids (name: one window, null all).
  virtual void CalcWindowEnvShadeCoef(const char* name) = 0;
  // The weather-based runs: coefficients over the settings' period (false, after the reason on the
  // command line, when the period or the weather data is missing), and the window irradiation.
  virtual bool CalcEnvShadeCoefProtocol(const char* name) = 0;
  virtual void CalcWinIrradiationProtocol(const SEWinRadCalcPara& para) = 0;
};
