// SEStorey.h - one storey of the building model (or a block of identical storeys) and its lists.
#pragma once

#include "model/CScanner.h"
#include "model/SEApartment.h"
#include "model/SEBalcony.h"
#include "model/SEColumn.h"
#include "model/SEComplexObject3d.h"
#include "model/SEDormer.h"
#include "model/SEFloor.h"
#include "model/SESpace.h"
#include "model/SEWall.h"
#include "model/SEWindow.h"
#include "model/SRoofGeom.h"

#include "cad/AcDbPolyline.h"
#include "cad/AcGeMatrix3d.h"
#include "foundation/DList.h"
#include "foundation/DStack.h"
#include "foundation/XList.h"
#include "draftkernel/XPoint.h"
#include "draftkernel/XPoly2D.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class AcDbRegion;
class SCalMeanValue;
class AcGePlane;
class CBldgScanner;
class CPtrMap;
class SEApartment;
class SEBalcony;
class SEBuilding;
class SEColumn;
class SEComplexObject3d;
class SEDormer;
class SEFloorSetting;
class SEFloor;
class SESpace;
class SEWall;
class SEWindow;
class XPoly2D;
class XStringList;
struct SFloorData3;
struct XFloorData;

class SEStorey {
public:
  SEStorey();
  SEStorey(const SEStorey&) = delete;
  SEStorey& operator=(const SEStorey&) = delete;
  virtual ~SEStorey();

  // Copies values and every element into `dst` (an empty storey made by the building's factory),
  // entering each source element with its copy in the map first; balconies are copied too, with
  // their storey re-pointed, and roof records keep their own class. The walls' and floors' side spaces end up on the copied spaces.
  virtual void CopyTo(SEStorey& dst, CPtrMap& map) const;

  int GetStoreyIndex() const { return m_iIndex; }
  void SetStoreyIndex(int n) { m_iIndex = n; }
  int GetStoreyCount() const { return m_iCount; }
  void SetStoreyCount(int n) { m_iCount = n; }
  double GetElevation() const { return m_dElevation; }
  void SetElevation(double e) { m_dElevation = e; }
  double GetHeight() const { return m_dHeight; }
  void SetHeight(double h) { m_dHeight = h; }
  SEBuilding* GetBuilding() const { return m_pBuilding; }
  void SetBuilding(SEBuilding* b) { m_pBuilding = b; }
  const std::string& GetFileName() const { return m_sFileName; }
  void SetFileName(const std::string& f) { m_sFileName = f; }
  bool IsRepeated() const { return m_bRepeated; }
  void SetRepeated(bool r) { m_bRepeated = r; }
  const XPoint& GetBasePoint() const { return m_basePt; }
  void SetBasePoint(const XPoint& p) { m_basePt = p; }
  const AcGeMatrix3d& GetStoreyTransform() const { return m_transform; }
  void SetStoreyTransform(const AcGeMatrix3d& m) { m_transform = m; }

  XList<SEWall>& GetWalls() { return m_walls; }
  const XList<SEWall>& GetWalls() const { return m_walls; }
  XList<SEFloor>& GetFloors() { return m_floors; }
  const XList<SEFloor>& GetFloors() const { return m_floors; }
  XList<SEColumn>& GetColumns() { return m_columns; }
  XList<SESpace>& GetSpaces() { return m_spaces; }
  const XList<SESpace>& GetSpaces() const { return m_spaces; }
  XList<SEApartment>& GetApartments() { return m_apartments; }
  XList<XPoly2D>& GetOutlines() { return m_outlines; }
  XList<SEWindow>& GetLouvers() { return m_louvers; }
  const XList<SEDormer>& GetDormers() const { return m_dormers; }
  XList<SEDormer>& GetDormersW() { return m_dormers; }
  XList<SEBalcony>& GetBalconys() { return m_balconies; }
  DList<SEComplexObject3d>& GetShades() { return m_shades; }
  bool HasSpace() const { return m_spaces.Length() > 0; }
  bool HasApartment() const { return m_apartments.Length() > 0; }

  void AddWall(SEWall* w);
  void AddColumn(SEColumn* c);
  void AddSpace(SESpace* s);
  void AddApartment(SEApartment* a);
  void AddLouver(SEWindow* w);
  void AddOutline(XPoly2D* p);

  bool IsUnderGround() const { return m_iIndex < 0; }
  bool IsGroundStorey() const { return m_iIndex == 1; }
  // Floor level above the block: elevation + count × height.
  double GetUpStoreyElev() const { return m_dElevation + m_iCount * m_dHeight; }
  // Number of the storey above the block; the numbering skips 0.
  int GetUpStoreyIndex() const;
  // Neighbours in the building's storey list; null at the ends or without building.
  SEStorey* GetNextStorey() const;
  SEStorey* GetPrevStorey() const;

  // First column whose handle equals the text, case ignored; null when none.
  SEColumn* LookupColumn(const std::string& handle) const;
  // First column whose hit test of the plan point is non-zero (with fortifyOnly, only fortifying
  // columns); null when none.
  SEColumn* HitTestColumn(const XPoint& pt, bool fortifyOnly) const;
  // Pushes every wall of that handle (case ignored); true when one was found.
  bool LookupWall(const std::string& handle, DStack<SEWall>& result) const;
  // While one lives, LookupWall finds the storey's walls by their handles without walking the wall
  // list (the spaces of a storey look up each of their walls as they are set up). The list should
  // not change meanwhile; where it does (its length changes, a listed wall has another handle now),
  // or a handle is not listed, LookupWall walks the list as without one.
  class WallHandleIndex {
  public:
    explicit WallHandleIndex(SEStorey& storey);
    ~WallHandleIndex();
    WallHandleIndex(const WallHandleIndex&) = delete;
    WallHandleIndex& operator=(const WallHandleIndex&) = delete;

  private:
    SEStorey& m_storey;
  };

  // Roof polygons of roofs without a space code; roof planes (SRoofPlane or SWallRoofPlane) of roofs
  // with one; closed 3D polylines of the roof slabs over the storey below.
  XList<SRoofGeom>& GetRoofGeoms() { return m_roofGeoms; }
  const XList<SRoofGeom>& GetRoofGeoms() const { return m_roofGeoms; }
  XList<SRoofPlane>& GetRoofPlanes() { return m_roofPlanes; }
  const XList<SRoofPlane>& GetRoofPlanes() const { return m_roofPlanes; }
  XList<AcDbPolyline>& GetRoofSlabs() { return m_roofSlabs; }
  const XList<AcDbPolyline>& GetRoofSlabs() const { return m_roofSlabs; }
  // Plan polygons (z 0) of the storey's sky spaces.
  XList<XPoly2D>& GetSkySpaces() { return m_skySpaces; }
  const XList<XPoly2D>& GetSkySpaces() const { return m_skySpaces; }

  // Plan hit tests: a point counts as inside only strictly (the polygon relation "inside"); a
  // point on a boundary is outside. z of the point is ignored.
  // The first floor whose face, laid flat in plan, holds the point.
  SEFloor* HitFloor(const XPoint& p) const;
  bool HitOutline(const XPoint& p) const;
  bool HitSkySpace(const XPoint& p) const;
  // The first roof polygon holding the point in plan that spans a plane (three points not within
  // the snap distance and not on one line): `plane` through its first point with the upward
  // normal, `geom` that polygon. False (geom null) when none.
  bool HitRoofPlane(const XPoint& p, AcGePlane& plane, SRoofGeom*& geom) const;
  // The point inside the plan projection of one of the roof planes.
  bool HitRoofPlane2(const XPoint& p) const;
  // A new region of the outline polygons (the caller deletes it); null when none can be made.
  AcDbRegion* GetRegion() const;

  // Base point and outline of the storey's frame in the floor table: the first frame-mode line
  // listing this storey, else the last line whose storey text parses (a default point and an
  // empty polygon when none parses). False without building or frame-mode storeys.
  bool GetStoreyOrgInf(XPoint& origin, XPoly2D& frame) const;
  // The matrix carrying model points of this storey back to the drawing: turned back from north
  // (when `north`), moved to the frame's base point (with the elevation taken off when `elev`),
  // scaled back to millimetres when the model is in metres. False without building or frame, or
  // without working set when `north` is set.
  bool InverseMat(AcGeMatrix3d& m, bool elev, bool north) const;

  // Scales elevation, height and every element by f.
  void UnitConvert(double f);
  // Transforms the elements (balconies included, so they stay with their walls after the north
  // turn); elevation and height are unchanged.
  void TransformBy(const AcGeMatrix3d& m);
  // The enclosure scaling of the reference building on walls and floors.
  void ScaleExtEnclosure(double f);

  // OnStoreyBegin, walls, floors, spaces, dormers, balconies, obstacles, OnStoreyEnd.
  CScanner::TNextAction Scan(CBldgScanner& scanner);
  // Re-points every wall's and floor's side spaces through the map.
  void MapEncls2SideSpacePtr(const CPtrMap& map);

  // Set-up from the floor table. From a row and the elevation of its storey: height, storey count
  // (the length of the row's storey-number list), that list (kept, not copied), number (its first
  // entry; 0 for an empty list), the row's flag as the repeated-storey flag, the file name of a
  // storey-file row or the base point of a frame row, and both facade areas 0. From one natural
  // storey of a file or a frame: its number, height and elevation, its file name or base point,
  // storey count 1, no list, the repeated-storey flag set, facade areas 0. Each returns 1.
  int InitFrom(const SEFloorSetting& setting, double elevation);
  int InitFrom(const XFloorData& row);
  int InitFrom(const SFloorData3& row);
  // The storey-number list of the row the storey was made from; null for a single natural storey.
  const XList<int>* GetFloorIndexLst() const { return m_pFloorIndexLst; }
  void SetFloorIndexLst(const XList<int>* list) { m_pFloorIndexLst = list; }
  // Appends a copy of the outline (the pointer form takes the outline over).
  void AddOutline(const XPoly2D& outline);

  // ---- questions over the spaces ----
  // The first space whose boundary holds the plan point strictly inside (z ignored); null when none.
  SESpace* HitSpace(const XPoint& p) const;
  // Each usage of the spaces once, in the order met, with the summed boundary areas of its spaces
  // (`areas` parallel to the usages this call appends; an area is added only where both lists hold
  // the index; the area list should own its items). The one-list form drops the areas.
  void GetSpaceUsages(XStringList& usages, XList<double>& areas) const;
  void GetSpaceUsages(XStringList& usages) const;

  // ---- floors, roofs, side bands and expansion tests cut from the plans (storey passes) ----
  // Cuts the plane between this storey and `below` (null for the lowest storey) into cells bounded
  // by the walls of both (and this storey's roof edges) and turns each cell into a floor between
  // the spaces above and below, a sloped ceiling under a roof, a shading obstacle, or drops it.
  // True when cells were found and handled (or the mixed-roof setting skips the cut); false when
  // no cell could be found or the cell search failed (floors made before stay).
  bool CalFloors(SEStorey* below);
  // Sets or clears the insulated bit of every floor cut by CalFloors.
  void SetFloorInsulate(bool on);
  // Sets or clears the empty bit of every floor cut by CalFloors that is a roof.
  void SetFloorEmpty(bool on);
  // Exterior floor area of the storey over `below` (model units²). None when the region boolean
  // that measures what stands out over `below` fails (its reason is on the command line, or added
  // to `reason` for the caller to say: RegionBoolean).
  std::optional<double> CalExtFloorArea(const SEStorey* below, std::string* reason = nullptr) const;
  // Σ base area of the floors over outdoor air (kind 12).
  double CalExtFloorArea() const;
  // Σ base area of the roof floors.
  double CalRoofFloorArea() const;
  // Roof slab outlines: this storey's roof geometries cut over the outline of `below`.
  bool CalRoofSlabs(const SEStorey* below);
  // Roof planes naming a space become roof floors, skylights or walls of that space.
  bool AddRoofs2();
  // A 3D shading obstacle of the plane polyline, appended to the storey's obstacles.
  void AddShadeFace(const AcDbPolyline& pl);
  // Hangs each skylight of this storey into the floor of `above` over it.
  void SetLouverShip(SEStorey* above);
  // Roof floors split along the roof fire-barrier band; ground floors into inner and perimeter
  // ground; walls replaced by their ground-ratio pieces.
  void SplitSideRoof();
  void SplitSideGround();
  void SplitWallWithGrdRatio();
  // Expansion tests of a block of identical storeys.
  bool HasStoreyBetween(int lowest, int highest) const;
  bool NeedExpandStoreys() const;
  bool NeedExpandStoreysSplitDown() const;
  bool NeedExpandStoreysSplitUp() const;
  // Appends the first and/or last storey numbers of the block whose floors (ceilings) part a
  // heated from an unheated space; true when any was added.
  bool ChkHeatUnHeatExpStorey(XList<int>& numbers) const;
  bool IsUpHeatUnHeatStorey() const;
  bool IsDownHeatUnHeatStorey() const;
  // Splits the storey's walls where the enclosed balcony's edges without rail meet them (the first
  // edge on a wall splits it) and gives the parts facing the balcony.
  void SplitClosedBalcWall(const SEBalcony& balcony, DStack<SEWall>& result);
  // Per-wall edits forwarded to every wall (ScaleWinSize also to every floor and dormer).
  void SetupFortifyColumn2Wall();
  void ScaleWinSize(int orient, double factor);
  // Drops the columns, girders and lintels of the storey (walls keep their faces).
  void ClearHeatBridge();
  // The fire-barrier band area of every wall (with `makeOutlines` their outlines too).
  void CalAntiFireArea(bool makeOutlines);
  // South-north and east-west space areas entered on the storey's floor frame (m²).
  double GetSNSpcArea() const { return m_dSouthNorthArea; }
  double GetEWSpcArea() const { return m_dEastWestArea; }
  void SetSpcOrientAreas(double southNorth, double eastWest) {
    m_dSouthNorthArea = southNorth;
    m_dEastWestArea = eastWest;
  }

  // ---- quantities, window and envelope areas, mean collectors, roofs and volume
  // (SEStoreyQuantities.cpp, SEStoreyMeans.cpp, SEStoreyRoofVolume.cpp) ----
  // m²: − the signed outline areas (clockwise outers add, counter-clockwise courtyards take off),
  // less the use areas of the spaces the standard's area bits leave out, plus the closed balconies;
  // 0 when no space of the storey counts.
  double CalBuildingArea() const;
  // The building area's base under the area bits (volume false) or the volume bits (true).
  double CalCountedBaseArea(bool volume) const;
  // Summed perimeter of the outline polygons.
  double CalExtPerimeter() const;
  // m²: external wall area by the standard's surface bits.
  double CalSideArea() const;
  double SumVolumeOfSpaces() const;
  // kg: walls, floors and dormers.
  double CalcWeight() const;
  // Bay-window surface added (m²) and volume added (m³) by the external windows with bay data.
  double CalProAddSurfArea() const;
  double CalProAddVolume() const;
  // m²: boundary areas of the counted spaces whose air control equals the flag.
  double CalAirControlArea(bool airControlled) const;
  // Axis area per building-use type of the standard (out sized to the type names when empty);
  // false without a current working set.
  bool CalBldEachUseTypeArea(std::vector<double>& out) const;
  // Window, single-glazed window, door and envelope areas facing o (-1: the four facades, 4 up).
  double CalWinArea(int o) const;
  double Cal1GlsWinArea(int o) const;
  // The glass curtain walls of the storey's walls facing o, and of them the single-glazed, added to
  // `curtain` and `single` (m²); false when one's glass layers are not known.
  bool AddCurtainGlazing(int o, double& curtain, double& single) const;
  double CalDoorArea(int o) const;
  double CalEnvelopArea(int o) const;
  // Weighted-mean collectors: the elements add their own items (storey counts are applied by the
  // accumulator). Types 303 to 308 select the closed balconies' walls, windows and doors.
  void AddEnclosureK(SCalMeanValue& acc, Vesk::OrientType o, int type, bool flag) const;
  void AddExtWinK(SCalMeanValue& acc, Vesk::OrientType o, int kind, bool b1, bool b2) const;
  void AddBalcExtWinK(SCalMeanValue& acc, Vesk::OrientType o, int kind, bool b1, bool b2) const;
  void AddExtWallKD(Vesk::OrientType o, SCalMeanValue& acc) const;
  // wallSet: 0 kinds 1 and 18, 1 kind 1, 2 kind 18, other all walls.
  void CalExtWallArea(Vesk::OrientType o, SCalMeanValue& acc, int mainOnly, int wallSet) const;
  void AddCalWinKSC(int kind, Vesk::OrientType o, SCalMeanValue& acc, int season) const;
  // m²: the roof attributed to this storey (roof floors, its slabs under an adiabatic top, or the
  // roof of the storey below it leaves uncovered); 0 below 0.1 m². None when the region boolean
  // that measures the uncovered roof fails (its reason is on the command line, or added to `reason`
  // for the caller to say: RegionBoolean): no figure then.
  std::optional<double> CalRoofArea(std::string* reason = nullptr) const;
  double CalRoofSlabArea() const;
  std::optional<double> CalRoofSurfArea(std::string* reason = nullptr) const;
  // m²: what the dormers add to the roof: their roofs less the main roof they cover, their front
  // walls (windows included) and both side walls.
  double CalDormerRoofArea() const;
  // The last storey of its building's list.
  bool IsTopStorey() const;
  // m³: height × counted base area + the volume under its roofs − the rise of raised floors; for a
  // storey whose volume is taken from a closed shell of surfaces, that volume; 0 for one whose
  // volume is not known (GetVolumeWay).
  double CalBuildingVolume() const;
  // How the storey's volume is known: from its plan and height (the drawing's way), as the part of
  // the volume a closed shell of exterior surfaces encloses that lies between this storey's level
  // and the next storey's (a model read from a gbXML file), or not at all.
  enum class EVolumeWay { kPlan, kShell, kUnknown };
  EVolumeWay GetVolumeWay() const { return m_volumeWay; }
  // The enclosed volume (model length units³) for a storey of the shell way.
  void SetShellVolume(double v) {
    m_volumeWay = EVolumeWay::kShell;
    m_dShellVolume = v;
  }
  void SetVolumeUnknown() { m_volumeWay = EVolumeWay::kUnknown; }
  double CalRoofAddVolume() const;
  // m²: the upright faces that close the volume under the storey's roof slabs (the gables and
  // the face at the high end of a sloped roof): under every slab edge, the face from the storey's
  // level up to the edge; where two slabs meet only the step between their edges counts.
  double CalRoofGableArea() const;
  // Those faces themselves, each edge cut where a height crosses the level or another slab's edge
  // along it begins, ends or crosses it; their areas add up to CalRoofGableArea.
  std::vector<SRoofGableFace> GetRoofGableFaces() const;
  // m³: the volume the storey's closed floors enclose, plus the dormers.
  double CalBuildingVolume2() const;

  // ---- dwelling units and balcony conversion (SEStoreyApartment.cpp, SEStoreyBalcConvert.cpp) ----
  // Each dwelling unit collects the storey's spaces inside it; skipped for a public building (the
  // project type of the building's working set, or of the current settings without one).
  void ApartmentGetSpc();
  // Every enclosed balcony becomes a space of the storey with its own walls; the storey's walls it
  // meets are split there and their parts facing it get the balcony space on their free side.
  void TurnBalc2SpaceWalls();

  // ---- bay windows (SEStoreyBaywin.cpp) ----
  // Every wall whose bay windows SEWall::ConvertBaywin converts is swapped for its pieces: the
  // space it is filed under (left, else right) loses it and gains the pieces, each slab becomes a
  // ceiling (a roof kind) or a floor of that space, and the slabs join the storey's floors after
  // the walk. The number of walls converted.
  int ConvertBaywin();
  // SEWall::ConvertBaywin2Plat on every wall, in order.
  void ConvertBaywin2Plat();

  // ---- environment shading element by element (SEStoreyShade.cpp): every wall, then every floor ----
  void RefreshGeoCache();
  void ClearGeoCache();
  void ClearGrids();
  void ClearHistoryShadeRatioValues();
  // Always 1, whatever the elements answer.
  int SetupGrids();
  void CalShadeRatio(const XPoint& sun, bool keepHistory);
  void CalEnvShadeCoef();
  // 1 when one of the storey's 3D objects, then walls, then floors blocks light of direction
  // `light` from reaching `p`; else 0.
  int IsPointShadowed(const XPoint& p, const XPoint& light) const;

private:
  // Every edit that replaces walls by their pieces ends here: the replaced walls leave the wall list
  // (and are destroyed), the pieces join it, and the building's attribute cache is dropped.
  void SwapWalls(const std::vector<SEWall*>& replaced, const std::vector<SEWall*>& pieces);

  int m_iIndex = 0;
  int m_iCount = 1;
  double m_dElevation = 0.0;
  double m_dHeight = 0.0;
  SEBuilding* m_pBuilding = nullptr;
  XList<SEWall> m_walls{1};
  XList<SEFloor> m_floors{1};
  XList<SEColumn> m_columns{1};
  XList<SESpace> m_spaces{1};
  XList<SEApartment> m_apartments{1};
  XList<XPoly2D> m_outlines{1};
  XList<SEWindow> m_louvers{1};
  XList<SRoofGeom> m_roofGeoms{1};
  XList<SRoofPlane> m_roofPlanes{1};
  XList<AcDbPolyline> m_roofSlabs{1};
  XList<SEDormer> m_dormers{1};
  XList<SEBalcony> m_balconies{1};
  DList<SEComplexObject3d> m_shades{1};
  XList<XPoly2D> m_skySpaces{1};
  std::string m_sFileName;
  bool m_bRepeated = false;
  AcGeMatrix3d m_transform;
  XPoint m_basePt;
  double m_dSouthNorthArea = 0.0;
  double m_dEastWestArea = 0.0;
  EVolumeWay m_volumeWay = EVolumeWay::kPlan;
  double m_dShellVolume = 0.0;
  const XList<int>* m_pFloorIndexLst = nullptr; // the floor-table row's, not owned
  // The walls' positions in m_walls by handle while a WallHandleIndex lives (SEStorey.cpp).
  struct WallsByHandle;
  std::unique_ptr<WallsByHandle> m_wallsByHandle;
};
