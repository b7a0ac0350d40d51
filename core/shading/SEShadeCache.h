// SEShadeCache.h - the environment-shading cache of one building model: its exterior windows
// grouped by the way they face and the plane they lie in, the obstacles that can shade each group,
// and one ray mesh of all registered obstacles, with the runs that cast rays from window cells.
//
// Everything is in model units after the building was turned to true north (metres in a
// calculation; +x east, +y north, +z up). The building fills the cache (windows first, then the
// obstacles), SetupWindowShadeGrids builds the mesh and the windows' grids, the evaluations cast
// one ray per cell and light direction. A light direction points the way the light travels.
//
// Windows and obstacles are not owned: the cache lives within its building and is emptied or
// freed before the model objects go. User-interface thread only.
#pragma once

#include "model/IShadeCache.h"

#include "shading/SEShadeGroupKey.h"
#include "shading/SEShadePlaneBand.h"
#include "shading/SEShadeRayMesh.h"

#include "cad/AcDbExtents.h"
#include "cad/AcGePoint2d.h"
#include "draftkernel/XPoint.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

struct SEGridCell;
class SEPoly3dWithGrids;

class SEShadeCache : public IShadeCache {
public:
  using BandMap = std::map<std::int64_t, SEShadePlaneBand>;
  using GroupMap = std::map<SEShadeGroupKey, BandMap>;

  // Thresholds of registration: a 3D object (or an enclosure's faces) must reach more than this
  // beyond a band's plane (model units), and an enclosure's face counts for a group unless its
  // normal's dot product with the group's is below minus this.
  static constexpr double kObjectReachTol = 1e-6;
  static constexpr double kFacingTol = 1e-6;
  // Mesh units per model unit (centimetres per metre).
  static constexpr double kMeshScale = 100.0;

  SEShadeCache() = default;
  ~SEShadeCache() override;
  SEShadeCache(const SEShadeCache&) = delete;
  SEShadeCache& operator=(const SEShadeCache&) = delete;

  // ---- filling ----
  // Removes every group with its bands and registrations; the mesh, extents and origin stay.
  void Clear() override;
  // Files the window by its outline's unit normal (group) and elevation (band). A window whose
  // outline has no usable normal or elevation (zero or not finite) is not filed. A window filed
  // twice is held twice.
  void AddWindow(SEWindow* window) override;
  // A prism registers with the band of greatest elevation strictly below its largest extent along
  // each group's normal; a 3D object with the band below that extent less kObjectReachTol; an
  // enclosure's faces likewise, for the groups it does not face against. Objects without points
  // register nowhere.
  void AddBuildingOutlines(DList<SEBuildingOutline>& outlines) override;
  void AddBuildingOutline(const SEBuildingOutline& outline);
  void AddComplexObjects(DList<SEComplexObject3d>& objects) override;
  void AddComplexObject(SEComplexObject3d& object) override;
  void AddEnclosureFace(SEComplexObject3d& faces, const AcGeVector3d& normal) override;

  // ---- the obstacle mesh ----
  // Counts the mesh of every registration (an obstacle once per registration), measures the 3D
  // objects' extents and puts the mesh origin at their centre ((0, 0, 0) without any 3D object).
  void MeasureObstacleMesh(unsigned& vertexCount, unsigned& triangleCount);
  // Measures, then writes and indexes the mesh: 3D faces reversed ((a, b, c) -> (c, b, a);
  // (a, b, c, d) -> (c, b, a), (d, c, a)), prisms as side walls (B_p, B_k, T_k), (B_p, T_k, T_p)
  // and caps (bottom reversed, top as triangulated). Faces without area or with a coordinate that
  // is not finite, and prisms whose outline does not triangulate, are left out of both the count
  // and the mesh. A mesh that cannot be made or indexed is reported once on the command line; every
  // ray then counts as free.
  void BuildShadeObstacleModel();
  // Windows in all bands of all groups (a window filed twice counts twice).
  unsigned CountWindows() const;
  // Cells of the filed windows' grids (windows without grid count 0); held at the largest
  // unsigned value should the sum pass it.
  unsigned CountGridCells() const;

  // The outline's triangulation in its plane: each triangle's corners (in the triangulator's
  // order) as indices into `unique`, the distinct 2D vertices in order of first use.
  static void TriangulateOutline(const std::vector<AcGePoint2d>& outline, std::vector<AcGePoint2d>& unique,
                                 std::vector<unsigned>& indices);
  // The index of p in `unique` (equal within the global tolerance, AcGeContext::gTol), appended
  // when it is not there.
  static unsigned FindOrAddVertex2d(std::vector<AcGePoint2d>& unique, const AcGePoint2d& p);

  // ---- the runs (window grids, lit ratios, coefficients) ----
  // Builds the mesh, then the grid of every filed window that has none (name: only the window whose
  // handle text equals it, case-sensitive; null: all), with a progress meter. False when the user
  // broke off (Esc or the host's break), checked after each band.
  bool SetupWindowShadeGrids(const char* name) override;
  // The lit ratio of every window with cells for the light direction, kept in the window's history
  // when `keepHistory`.
  void CalcPointShadeRatio(const XPoint& light, bool keepHistory) override;
  // The environment shading coefficient of each window with cells (name as above): the mean of its
  // grid's history after one lit ratio per light direction that the shading settings give for its
  // orientation class (0 east ... 4 roof). A window of another class is passed over; a class for
  // which the settings give no direction leaves its windows' coefficients as they are, and the run
  // says so once per class.
  void CalcWindowEnvShadeCoef(const char* name) override;
  // The weather-based runs over the settings' period (SEShadeCacheProtocols.cpp).
  bool CalcEnvShadeCoefProtocol(const char* name) override;
  void CalcWinIrradiationProtocol(const SEWinRadCalcPara& para) override;

  // ---- the weather-based runs' arithmetic ----
  // One sky patch in front of a window: altitude alpha and azimuth step psi (radians), the unit
  // direction toward it d = (cos a sin psi, -cos a cos psi, sin a), its angle theta to the
  // window's normal and weight cos(theta) cos(alpha) (the patch's solid angle over dA dZ times
  // the cosine of incidence).
  struct SkyPatch {
    double alpha = 0.0;
    double psi = 0.0;
    XPoint dir;
    double theta = 0.0;
    double weight = 0.0;
  };
  // The patches of V altitude rings over 2H azimuth steps (dA = (pi/2)/V, dZ = pi/H) whose
  // direction lies in front of the unit normal (dot > 0), ring by ring.
  static std::vector<SkyPatch> SkyPatches(int vertDivs, int horzDivs, const XPoint& normal);
  // A run's period of whole days: from the first day (CivilDays) for `days` days, the beam ratios
  // computed on one day of every `daysPerGroup` (at least 1) in `groups` = days / daysPerGroup + 1
  // rows.
  struct RunPeriod {
    std::int64_t firstDay = 0;
    int days = 0;
    int daysPerGroup = 1;
    int groups = 1;
  };
  // The period from the start date to the end date (both included). False, with the message in
  // `error`, when the end lies before the start.
  static bool MakeRunPeriod(int startYear, int startMonth, int startDay, int endYear, int endMonth,
                            int endDay, int daysPerGroup, RunPeriod& period, std::string& error);
  // The season record (0 summer, 1 winter, 2 other) of a civil instant (CivilSeconds): strictly
  // between a season's start and end; a season whose end lies before its start wraps over the new
  // year and is judged by the time of year.
  static int SeasonOf(std::int64_t t, const SEWinRadCalcPara& para);

  // ---- what the runs share ----
  // A model point in mesh units: (P - mesh origin) x kMeshScale.
  XPoint ToMeshPoint(const XPoint& world) const;
  // The ray from the cell's centre toward where the light comes from meets an obstacle.
  bool IsCellRayBlocked(const SEGridCell& cell, const XPoint& light) const;
  // The grid's lit ratio for the light: with light reaching the side the window faces
  // (dot(light, groupNormal) < 0) each cell is lit unless its ray is blocked; otherwise every
  // cell is dark and the ratio 0.
  float CalcWindowLitRatio(SEPoly3dWithGrids& grid, const XPoint& groupNormal, const XPoint& light) const;
  // Every filed window in cache order (group, band, window) with its group's unit normal; the
  // visitor answers false to stop.
  bool ForEachWindow(const std::function<bool(const SEShadeGroupKey&, SEShadePlaneBand&, SEWindow&)>& visit);
  // Whether the selection `name` (null: all) takes the window.
  static bool IsSelected(const char* name, const SEWindow& window);
  // The user asked to stop: the host's break or the Esc key.
  static bool IsUserBreak();

  // The clock of the traced runs' elapsed totals, in seconds of any fixed origin (a steady clock
  // unless replaced, e.g. by tests).
  void SetElapsedClock(std::function<double()> clock) { m_elapsedClock = std::move(clock); }

  const GroupMap& GetGroups() const { return m_groups; }
  const SEShadeRayMesh& GetRayMesh() const { return m_mesh; }
  const AcDbExtents& GetObstacleExtents() const { return m_extents; }
  const XPoint& GetMeshOrigin() const { return m_origin; }

private:
  // Registers the obstacle with one band of every group (faceNormal: only groups it does not face
  // against); `reach` is subtracted from the obstacle's extent.
  void Register(const SEShadeObstacle& obstacle, double reach, const XPoint* faceNormal);
  // Adds the counts of one registration (64 bits: the sum is checked before the mesh is made).
  void CountObstacleMesh(const SEShadeObstacle& obstacle, std::uint64_t& vertexCount, std::uint64_t& triangleCount);
  // Writes one registration at the running vertex and triangle indices.
  void WriteObstacleMesh(const SEShadeObstacle& obstacle, unsigned& v, unsigned& t);
  bool MeasureMesh(std::uint64_t& vertexCount, std::uint64_t& triangleCount);
  // The common road of the weather-based runs: every selected window's coefficient from the
  // period's radiation; with `para` the season records too. False, after the reason, without a
  // working set or the weather data the settings name.
  bool RunWeatherProtocol(const char* name, const RunPeriod& period, const SEWinRadCalcPara* para,
                          const char* title);

  double ElapsedSeconds() const;

  GroupMap m_groups;
  std::function<double()> m_elapsedClock;
  SEShadeRayMesh m_mesh;
  AcDbExtents m_extents;
  XPoint m_origin;
};
