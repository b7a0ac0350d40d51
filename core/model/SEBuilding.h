// SEBuilding.h - the analysis model of one building: storeys, site obstacles, flags and factories.
//
// A command creates a building, sets it up from the drawing, converts it to metres, reads, walks
// and copies it, and destroys it; the model is never saved. The building owns everything in it.
#pragma once

#include "model/CModelVarList.h"
#include "model/CScanner.h"
#include "model/IShadeCache.h"
#include "model/SEBuildingOutline.h"
#include "model/SEComplexObject3d.h"
#include "model/SEFloorSetting1.h"
#include "model/SEFloorSetting2.h"
#include "model/SEStorey.h"

#include "foundation/DList.h"
#include "foundation/XList.h"
#include "cad/AcDbObject.h"
#include "draftkernel/FloorTable.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class AcDbEntity;
class AcDbObjectId;
class AcGeMatrix3d;
class CBldgScanner;
class CPrRoof;
class CPrWall;
class PickSet;
class TDbSlab;
class TDbStdRoof;

class SCalMeanValue;

class QelLouver;
class TDbColumn;
class TDbSpace;
class TDbWall;
class XStringList;
class SEApartment;
class SEAcSystem;
class SEBuildingOutline;
class SEComplexObject3d;
class SEDoor;
class SEFloorSetting;
class SEFloor;
class SEObject;
class SESpace;
class SEStorey;
class SEWall;
class SEWindow;
class SObjectTipEx;
class TWorkSet;
class XStringList;
struct SFloorData3;
struct XFloorData;

// The low-storey height limit of the storey count (model length units; 1000 mm at load, scaled with
// the model by SEBuilding::UnitConvert).
extern double g_dLowStoreyMaxH;

class SEBuilding {
public:
  enum UnitConversion : int { kUnitMM = 0, kUnitScaled = 1, kUnitMeter = 2 };
  enum BayConversion : int { kBayNone = 0, kBayConverting = 1, kBayConverted = 2 };

  // Takes the current working set (null allowed: the project settings are then the current ones,
  // and operations needing a working set do nothing) and the angles and adiabatic flags of its
  // project settings.
  SEBuilding();
  SEBuilding(const SEBuilding&) = delete;
  SEBuilding& operator=(const SEBuilding&) = delete;
  virtual ~SEBuilding();

  // Makes `dst` a deep copy: every storey and element copied, every pointer between elements of
  // this building re-pointed into the copy; the target's attribute cache is dropped. Never throws; a failure is reported on the command line
  // and the target keeps what was copied up to then.
  virtual void CopyTo(SEBuilding& dst) const;
  virtual SEWindow* NewWindow() const;
  virtual SEDoor* NewDoor() const;
  virtual SEWall* NewWall() const;
  virtual SEFloor* NewFloor() const;
  virtual SESpace* NewSpace() const;
  virtual SEApartment* NewApartment() const;
  virtual SEStorey* NewStorey() const;

  // Clears every list and drops the attribute cache; flags, modes, angles and the working set stay
  // (the north turn, a property of the model, goes).
  void Reset();

  TWorkSet* GetWorkSet() const { return m_pWorkSet; }
  void SetWorkSet(TWorkSet* ws) { m_pWorkSet = ws; }
  double GetNorthAngle() const { return m_dNorthAngle; }
  void SetNorthAngle(double a) { m_dNorthAngle = a; }
  double GetMainAngle() const { return m_dMainAngle; }
  void SetMainAngle(double a) { m_dMainAngle = a; }
  XList<SEStorey>& GetStoreys() { return m_storeys; }
  const XList<SEStorey>& GetStoreys() const { return m_storeys; }
  DList<SEBuildingOutline>& GetOtherBuildings() { return m_otherBuildings; }
  DList<SEComplexObject3d>& GetOtherShades() { return m_otherShades; }
  // The floor table expanded to one entry per natural storey: file mode, frame mode.
  XList<XFloorData>& GetLstNatureFloor1() { return m_natureFloors1; }
  const XList<XFloorData>& GetLstNatureFloor1() const { return m_natureFloors1; }
  XList<SFloorData3>& GetLstNatureFloor2() { return m_natureFloors2; }
  const XList<SFloorData3>& GetLstNatureFloor2() const { return m_natureFloors2; }
  int IsAllInside() const { return m_iAllInside; }
  void SetAllInside(int v) { m_iAllInside = v; }
  int IsTopInsulate() const { return m_iTopInsulate; }
  void SetTopInsulate(int v) { m_iTopInsulate = v; }
  int IsBotInsulate() const { return m_iBotInsulate; }
  void SetBotInsulate(int v) { m_iBotInsulate = v; }
  int IsHasRoofGeomEx() const { return m_iRoofGeomEx; }
  void SetHasRoofGeomEx(int v) { m_iRoofGeomEx = v; }
  UnitConversion GetUnitMode() const { return m_unitMode; }
  BayConversion GetBayMode() const { return m_bayMode; }
  void SetBayMode(BayConversion m) { m_bayMode = m; }
  bool GetSideSlab() const { return m_bSideSlab; }
  bool GetTopSlab() const { return m_bTopSlab; }
  bool GetBotSlab() const { return m_bBotSlab; }
  void SetBaySlabs(bool side, bool top, bool bottom) { m_bSideSlab = side; m_bTopSlab = top; m_bBotSlab = bottom; }

  // Scales every length by f; 0.001 takes drawing millimetres to metres (unit mode 2), 1000 back
  // (unit mode 0), any other factor leaves unit mode 1.
  void UnitConvert(double f);
  void ScaleExtEnclosure(double f);
  // Storeys, then other buildings and shades.
  void TransformBy(const AcGeMatrix3d& m);
  // The storeys only; the site-frame objects stay.
  void TransformByNo0Storey(const AcGeMatrix3d& m);

  // OnBuildingBegin, storeys, other buildings, other shades, OnBuildingEnd; 3 or 0.
  CScanner::TNextAction Scan(CBldgScanner& scanner);
  // True when a structural element of the model applies that construction.
  bool GetStructIdUsed(int structId) const;
  // Every construction id a structural element applies, in one walk: what GetStructIdUsed answers
  // for each id, for callers that ask about a whole library.
  std::set<int> GetStructIdsUsed() const;
  // Total area of the envelope parts passing the filters: construction id, orientation and exterior
  // flag (-1 any; a set orientation admits exterior parts only), group key (empty any) and the
  // least bay-window protrusion (below -0.5 any). Parts count times their storey's count, roofs
  // and overhanging floors once.
  double CalStructArea(int structId, int orient, const std::string& groupKey, double minMeasure,
                       int extFlag) const;
  // Ids 1, 2, 3 ... in walk order.
  void ReCodeEObjectId();
  // The first object in walk order with that id; null when none.
  SEObject* SearchObject(long id) const;
  // The first space (storeys in order, spaces in order) whose code equals the text byte for byte.
  SESpace* SearchSpace(const std::string& code) const;
  SESpace* SearchSpaceByHandle(const std::string& handle) const;

  // The cache of computed attribute values. A model edit that changes what they were computed from
  // (Reset, UnitConvert, TransformBy, ScaleExtEnclosure, CopyTo into this building) drops it.
  // With `replace` the first entry of that name takes the value as a real; otherwise (or when
  // none) a new entry is appended.
  void Add2CachedList(const std::string& name, double value, bool replace);
  // `value` is set to 0 first. 1 with the value of the first entry of that name (real, or integer
  // as real), 0 for an entry without value, -1 when there is none or no cache.
  int CachedListFind(const std::string& name, double& value) const;
  // The cache itself, null until the first entry.
  CModelVarList* GetCachedList() const { return m_pCache.get(); }
  void DropCachedList() { m_pCache.reset(); }

  // Σ height × count over the storeys numbered 1 and above (model length units), the roof storey
  // left out: the frame that holds only the roofs over the top storey is no storey of the building
  // (three 2.9 m storeys under a flat roof stand 8.7 m high).
  double CalHeightAboveGround() const;
  // Whether storey i is the roof storey: the last storey, without rooms (the roof frame above the
  // top storey, or the plain storey the model adds to carry the top storey's ceilings as roofs).
  bool IsRoofStorey(int i) const;

  // A storey made by the building's factory, owned by the building, set up from a floor-table row
  // and the elevation of its storey, or from one natural storey of a file or a frame (see
  // SEStorey::InitFrom), and appended to the storey list; null when the factory makes none.
  SEStorey* AddStorey(const SEFloorSetting& setting, double elevation);
  SEStorey* AddStorey(const XFloorData& row);
  SEStorey* AddStorey(const SFloorData3& row);

  // Appends the usage names of the spaces (storeys in order, spaces in order) that `usages` does
  // not hold yet (compared exactly).
  void GetSpaceUsages(XStringList& usages) const;

  // ---- reference-building edits: library constructions of target values (SEBuildingSetK.cpp) ----
  // Each walks the model with a CSetEnclosureKScanner (windows of bay windows: CSetBayWinScanner)
  // for the element kind (SEEnclosure::EnclosureType) and orientation (Vesk::OrientType, -1 any);
  // values not named stay -1 and keep the element's own. A walk ends at the first element without
  // a working set.
  // K with D = 0.
  void SetEnclosureK(int type, double k);
  void SetEnclosureK(int type, double k, bool heatedBoundaryOnly);
  // Only elements whose storey index (of the left space, else the right) lies within the limits
  // (CSetEnclosureKScanner::kNoStoreyLimit for none).
  void SetEnclosureK(int type, double k, double d, bool heatedBoundaryOnly, int topStorey, int bottomStorey);
  // Exterior walls, then the sloped roof faces of each orientation east to north (flat roofs not).
  void SetExtWallKD(double k, double d);
  // Exterior walls, then roofs, both of the orientation (-1: all, flat roofs too).
  void SetExtWallKD(int orient, double k, double d);
  void SetRoofKD(double k, double d);
  // R (m²·K/W) of the ground floors, perimeter grounds and underground walls.
  void SetGroundR(double r);
  void SetSideGroundR(double r);
  void SetGroundWallR(double r);
  // Exterior windows, then closed-balcony windows, K and construction SC; orientation -1 runs the
  // pair for east, south, west and north (up and down keep their values).
  void SetExtWin(int orient, double k, double sc);
  // Exterior windows, K and the seasonal coefficients of the shading; SC kept.
  void SetExtWin(int orient, double k, double summer, double winter);
  // The same with a usage filter (CSetEnclosureKScanner): windows of spaces that fail it take K2
  // and the second pair.
  void SetExtWin(int orient, double k, double summer, double winter, const std::string& usages, double k2,
                 double summer2, double winter2);
  void SetBayWin(int orient, double k, double sc);
  void SetBayWin(int orient, double k, double summer, double winter);

  // ---- floor table, model set-up road and north direction ----
  // Floor-table rows: file mode (one per table line, storey drawing files), frame mode (one per
  // table line or split piece of one, storeys framed in this drawing).
  XList<SEFloorSetting1>& GetLstFloorSet1() { return m_floorSets1; }
  const XList<SEFloorSetting1>& GetLstFloorSet1() const { return m_floorSets1; }
  XList<SEFloorSetting2>& GetLstFloorSet2() { return m_floorSets2; }
  const XList<SEFloorSetting2>& GetLstFloorSet2() const { return m_floorSets2; }
  // Reads the drawing's floor table into the rows and the per-storey lists (frame mode when the
  // drawing holds storey frames, file mode otherwise) and, in frame mode, splits the rows for the
  // energy model (see FloorTableSetup.cpp). False when the table cannot be read or a storey-number
  // text does not parse; the view and the coordinate system are restored on every way out.
  bool GetFloorSetting();
  // The neighbouring buildings and obstacles drawn in the site frame (storey "0"), moved so that
  // the frame's base point is the origin, appended to the other buildings and shades.
  void Setup0Storey();
  // Builds the model from the current drawing: mode 0 one storey per natural storey for areas and
  // volume, 1 one per floor-table row (checks and reports), 2 one per natural storey (energy runs).
  // False when the floor table is wrong or a storey file cannot be read; the building is then to be
  // discarded.
  bool SetupModel(int mode, bool useShade);
  // Storeys from the storey frames of this drawing; always true.
  bool SetupModelInside(int mode);
  // Storeys from the storey drawing files; false for an unsaved drawing or a file that cannot be
  // found or read.
  bool SetupModelOutside(int mode);
  // Prints a warning naming how many exterior underground walls hold openings.
  void CheckWinOnUndergroundWall();
  // Turns the model (not the site-frame objects) about the origin so that north becomes +y; the
  // north angle becomes pi/2 and the main angle loses the turn. Nothing when no turn is needed.
  void NorthTransform();
  // The turn NorthTransform gave the model (radians, counter-clockwise about the origin), so that
  // what is taken from the drawing later can follow it; 0 before, when none was needed and after
  // Reset.
  double GetNorthTurn() const { return m_dNorthTurn; }
  // The rooms of the drawing the set-up left out because their walls do not close them (each said on
  // the command line as it is met): the building area and volume miss them. 0 after Reset.
  int GetRoomsNotClosed() const { return m_nRoomsNotClosed; }
  // Their numbers (names where they have none), each once, in the order met.
  const std::vector<std::string>& GetRoomsNotClosedNames() const { return m_roomsNotClosed; }
  // The least mean height (m) a building's volume above ground has over its building area: a quarter
  // of the lowest clear height a part of a dwelling may have (2.10 m, GB 50096-2011 5.5.2), so that no
  // building falls below it, even one whose area counts a floor twice, while a volume left by rooms
  // that did not close (a few m³ over hundreds of m²) does.
  static constexpr double kMinMeanClearHeight = 0.5;
  // The least volume (m³) a shape coefficient is worked over whatever the building area says.
  static constexpr double kMinBuildingVolume = 1.0;
  // Whether `volume` (m³, above ground) is one a building of `area` (m²) can have (a NaN is not).
  static bool IsBuildingVolume(double volume, double area) {
    return volume >= (area * kMinMeanClearHeight > kMinBuildingVolume ? area * kMinMeanClearHeight : kMinBuildingVolume);
  }
  // The turn north needs, degrees, not negative: clockwise from +y to north before the turn, 0 after.
  double GetNorthAngleDegreeCW() const;

  // ---- roof outlines and display entities of a storey (SEStoreyRoofOutlines.cpp, SEStoreyDisplay.cpp) ----
  // Roof polygons of roof entities appended to the storey's roof geometries (roofs without a space
  // code: AddRoofOutlines) or roof planes (roofs with one: AddRoofOutlines2), in model coordinates
  // (`m` carries the storey frame into the model). A slab must enclose more than the least slab
  // area (100 mm², 0.01 in other units); arcs are cut at the standard's arc-wall precision. The
  // first family stores its slab outlines clockwise in plan. Pieces are owned by the caller.
  void AddRoofOutlines(const TDbStdRoof* roof, SEStorey* storey, const AcGeMatrix3d& m);
  void AddRoofOutlines(const TDbSlab* slab, SEStorey* storey, const CPrRoof& roof, const AcGeMatrix3d& m);
  void AddRoofOutlines(const AcDbVoidPtrArray& pieces, SEStorey* storey, const CPrRoof& roof, const AcGeMatrix3d& m,
                       bool withHoles, AcDbObjectId id);
  // A slab with holes is reported on the command line and skipped. `wall` (may be null) gives the
  // girder data of a roof that is a wall too.
  void AddRoofOutlines2(const TDbSlab* slab, SEStorey* storey, const CPrRoof& roof, const AcGeMatrix3d& m,
                        const CPrWall* wall, AcDbObjectId id);
  void AddRoofOutlines2(const AcDbVoidPtrArray& pieces, SEStorey* storey, const CPrRoof& roof, const AcGeMatrix3d& m,
                        const CPrWall* wall, AcDbObjectId id, int faceUsage);
  // The plain entities of one storey frame for the 3D view, moved into place by `m`, appended to
  // `out` (the caller owns them), with the ground and roof regions of the storey's outline against
  // `outlines`, the outlines of the storey below; `outlines` then holds this storey's outlines.
  // `externalOnly` leaves out internal walls and the openings in them.
  void AddAStorey(const PickSet& ss, const AcGeMatrix3d& m, bool externalOnly, AcDbVoidPtrArray& out,
                  XList<XPoly2D>& outlines);
  // Reads the floor table and appends the entities of every storey, bottom up, at its elevation
  // (AddAStorey) with the roof region over the top storey; the caller owns them. False, with
  // "\n楼层表不正确!" on the command line, for a floor table that cannot be read; false without a
  // message for storey files of a drawing never saved, with a message for a storey file not found.
  bool GetModelEnt(AcDbVoidPtrArray& ents, bool externalOnly);
  // Those entities as an anonymous block ("*U") of the current drawing; its id, null when nothing
  // was collected.
  AcDbObjectId SetupViewModel(bool externalOnly);
  // ---- storey population (SEStoreyPopulate.cpp, SEBuildingPopulate.cpp) ----
  // Fills the storey from the entities of its frame, carried by m (drawing frame to model):
  // columns, walls, spaces, skylights, skylights of the frame above, balconies, dormers and roofs,
  // shading obstacles, in that order. Entities that do not open or cannot be used are passed over.
  void SetupAStorey(const PickSet& set, SEStorey* storey, const AcGeMatrix3d& m);
  // Each adder gives 1 when it added an object, 0 when it left the entity out.
  int AddColumn(const TDbColumn* column, SEStorey* storey, const AcGeMatrix3d& m);
  // Walls with both link ids valid, at least the snap distance long, of kinds 1 to 4; an arc wall
  // as its straight pieces; a beam or column wall also as a column at both its ends.
  int AddWall(const TDbWall* w, SEStorey* storey, const AcGeMatrix3d& m);
  // Rooms, dwelling units, and storey outlines: a counter-clockwise outline is a courtyard whose
  // boundary (from its walls, else the outline) is kept clockwise as a sky space.
  int AddSpace(const TDbSpace* s, SEStorey* storey, const AcGeMatrix3d& m);
  // A skylight entity of the frame above `storey`, laid at the top of `storey`.
  int AddLouver(const QelLouver* louver, SEStorey* storey, const AcGeMatrix3d& m);
  // A closed outline on the skylight layer, laid at the top of `storey`.
  int AddLouver(const AcDbEntity& ent, SEStorey* storey, const AcGeMatrix3d& m);
  // Front ends: each makes the storey from a floor-table row or setting (moved so that the
  // frame's base point goes to (0, 0, elevation)), appends it and fills it from the entities.
  // The storey made, null when the factory makes none. The frame-setting form links every door
  // of the building with its adjoining window afterwards.
  SEStorey* SetupAStorey(const XList<AcDbObjectId>& ids, const XFloorData& row, const XPoint& base);
  SEStorey* SetupAStorey(const XList<AcDbObjectId>& ids, const SEFloorSetting1& setting, const XPoint& base,
                         double elevation);
  SEStorey* SetupAStorey(const PickSet& set, const SFloorData3& row);
  SEStorey* SetupAStorey(const PickSet& set, const SEFloorSetting2& setting, double elevation);

  // ---- unit state (linear thermal bridges' tests build models already in metres) ----
  void SetUnitMode(UnitConversion m) { m_unitMode = m; }

  // ---- storey passes after population: floors, roof slabs, roofs, side bands, expansion ----
  // Floors between each storey and the one below, from the lowest up, and a storey of height 0 on
  // top of the last storey with spaces so that its ceilings become roofs.
  void CalStoreyFloors();
  // Roof slab outlines of each storey over the one below (the top storey added when missing).
  void CalStoreyRoofSlabs();
  // AddRoofs2 on every storey; true when any storey added a roof.
  bool AddStoreyRoofs2();
  void SplitSideRoof();
  void SplitSideGround();
  void SplitWallWithGrdRatio();
  void TurnBalc2SpaceWalls();
  void SetFloorEmpty(bool on);
  // Enclosures of spaces without floor become virtual; with `check` and FloorCheck the spaces whose
  // ceilings or floors do not cover their baseline are reported (areas in m², model in mm).
  void SetVirEncByNoFloorSpace(int check);
  // Number and height of every natural storey of the floor table but the top storey's.
  void GetLstNatureFloor(XList<int>& numbers, XList<double>& heights) const;
  // A block of identical storeys whose floors or ceilings are exterior.
  bool NeedExpandStoreys() const;
  // Appends the storey numbers to split off a block because heated and unheated spaces meet at its
  // first or last storey; true when any was added.
  bool ChkHeatUnHeatExpStorey(XList<int>& numbers) const;
  // The storey edits of the same name on every storey, storeys in order.
  void SetupFortifyColumn2Wall();
  void ClearHeatBridge();
  void ScaleWinSize(int orient, double factor);
  // Fire-barrier band areas of every wall; nothing unless the working set uses thermal method 0
  // and counts the bands.
  void CalAntiFireArea(bool makeOutlines);
  // The outer walls, then floors, of every storey's spaces left out of the calculation become
  // shading obstacles (SEMainEnclosure::ConvertExEncOfExcludeSpaceToEnvShading).
  void ConvertExEncOfExcludeSpaceToEnvShading();

  // ---- quantities, window ratios, envelope means, roofs, volume and extreme openings
  // (SEBuildingQuantities.cpp, SEBuildingWindows.cpp, SEBuildingMeans.cpp,
  // SEBuildingRoofVolume.cpp, SEBuildingWorst.cpp). Storey sums are weighted by the storeys'
  // counts; areas m², volumes m³, heights m in a model converted to metres. ----
  double CalBuildingArea() const;
  double CalBudAreaAboveGround() const;
  double CalBudAreaUnderGround() const;
  // Both zeroed first; a storey numbered 0 counts below ground here.
  void CalBudArea(double& above, double& under) const;
  double CalSideArea() const;
  // None when a storey's part is unknown (SEStorey::CalExtFloorArea, which takes `reason`).
  std::optional<double> CalExtFloorArea(std::string* reason = nullptr) const;
  double SumVolumeOfSpaces() const;
  double CalHeightUnderGround() const;
  // Storeys numbered 1 and above, counted; a last storey without spaces ends the walk, low storeys
  // are skipped unless CountLowStorey is set.
  int CalNumStoreyAboveGround() const;
  int CalNumStoreyUnderGround() const;
  double CalProAddVolume() const;
  double CalProAddSurfArea() const;
  double CalAirControlArea(bool airControlled) const;
  double CalcWeight() const;
  // kg/m² over the project's building area; 0 for no area.
  double CalcWeightPerArea() const;
  // 0 above 730 kg/m², 1 from 150 to 730, 2 below 150.
  int CalcWeightType() const;
  int GetAutoWeightType() const;
  void CalBldEachUseTypeArea(std::vector<double>& out) const;
  int CalBldUseTypeMaxVal() const;
  double CalBldUseTypeAreaVal(int i) const;
  bool IfMoreBldUseType() const;
  double CalcSideGroundArea(bool flag) const;
  double CalcInsideGroundArea(bool flag) const;
  double CalcGroundArea(bool flag) const;

  double CalWinArea(int o) const;
  double CalDoorArea(int o) const;
  double CalEnvelopArea(int o) const;
  double CalWinRatio(int o) const;
  // The glass curtain walls facing o (-1: the four facades), m², over every storey with its count,
  // and of them the single-glazed (not insulating glass); false when a curtain wall's glass layers
  // are not known.
  bool CalCurtainGlazing(int o, double& curtain, double& single) const;
  double CalGrdFloor1GlsWinAreaRatio(double& single, double& total, int o, int anyFirst) const;
  double CalGrdFloor1GlsWinAreaRatio(int o, int anyFirst) const;
  // m²: Σ openable ratio of the window's opening type (0.3 when none) × area × storey count.
  double CalWinOpenArea(int o) const;
  double CalcLouverAtriumRatio(double& sky, double& atrium) const;
  double CalcLouverAtriumRatio() const;

  void GetEnclosureK(SCalMeanValue& acc, Vesk::OrientType o, int type, bool flag) const;
  void GetExtWinK(SCalMeanValue& acc, Vesk::OrientType o, int kind, bool b1, bool b2) const;
  void GetBalcExtWinK(SCalMeanValue& acc, Vesk::OrientType o, int kind, bool b1, bool b2) const;
  void GetWinKSC(SCalMeanValue& acc, int kind, Vesk::OrientType o, int season) const;
  // The dormers' windows as exterior windows of the facades they face (SEDormer::AddFacingWinKSC),
  // those facing o (-1 all), one SC item each, storey by storey. GetWinKSC counts them with the roof.
  void GetDormerFacingWinKSC(SCalMeanValue& acc, Vesk::OrientType o) const;
  void AddCalBalcExtWinKSC(SCalMeanValue& acc, int kind, Vesk::OrientType o, int season) const;
  // which: 0 K (bridge scaling by thermal method), 1 D, 2 R, 3 mass, 4 solar absorptance, 10 K
  // without bridge correction; o a wall orientation or 4 for the roofs.
  double CalMeanExtWallKD(double& area, int which, Vesk::OrientType o) const;
  double CalMeanExtWallKD(int which, Vesk::OrientType o) const;
  double CalExtWallArea(Vesk::OrientType o, int mainOnly, int wallSet) const;
  double CalMeanExtWallR(Vesk::OrientType o) const;
  // kind 0 K, 1 SC, 2 R, 3 SCz, 4 SCw, 11 SC of the glass; the SC kinds over all orientations use
  // the standard's weights.
  double CalMeanWinKSC(int kind, Vesk::OrientType o, int season) const;
  double GetMeanExWallAbsorbCo(Vesk::OrientType o);
  double GetMeanExWallAbsorbCoNoModi(Vesk::OrientType o) const;
  double GetMeanRoofAbsorbCo();
  double GetMeanRoofAbsorbCoNoModi();
  // Gives the external walls of each facade (south, north, east, west) a construction of their mean
  // K with the linear bridges spread over them, their mean D and, under DOE-2's several
  // absorptances, their mean absorptance.
  void ConvertHeatBridge2FourOriExWall();

  // m²: Σ the storeys' roofs times their counts; none when a storey's roof is unknown (its reason as
  // SEStorey::CalRoofArea gives it).
  std::optional<double> CalRoofSurfArea(std::string* reason = nullptr) const;
  double CalVolumeAboveGround() const;
  // False when the volume of a storey above ground is not known (a model read from a file whose
  // surfaces neither close nor leave every space a plan): the volume and the shape coefficient are
  // then no figures.
  bool IsVolumeKnown() const;
  // True when the volume above ground is the sum of the Volume the spaces of a gbXML file declare (its
  // exterior surfaces do not close): a net volume, without the walls and floors, so the shape
  // coefficient and every limit chosen by it or by the volume are judged from a figure overstated.
  // Set by the gbXML reader; false for a drawing's model and after Reset.
  bool IsVolumeNet() const { return m_bVolumeNet; }
  void SetVolumeNet(bool v) { m_bVolumeNet = v; }
  // Why the model is not whole (a building file read with elements of the envelope passed over: its
  // areas, volume, shape coefficient and window ratios lack them); empty for a whole model. Set by the
  // gbXML read; a check on such a model concludes nothing.
  const std::string& IncompleteNote() const { return m_sIncomplete; }
  void SetIncompleteNote(std::string note) { m_sIncomplete = std::move(note); }
  // Protrusions + floors over outdoor air + roofs + external walls; volume above ground +
  // protrusions; their ratio (0 without volume). The surface and the ratio are none when the roofs
  // or the floors over outdoor air are unknown.
  std::optional<double> CalExtSurfArea() const;
  double CalVolume() const;
  std::optional<double> CalShapeCoef() const;

  // The least-shaded window facing o (-1 any) and its coefficient; null and 0 when none. A window
  // whose coefficient is unknown (NaN) may be the least shaded: the first such is the answer, with
  // the coefficient NaN.
  SEWindow* CalMinOriSDWin(Vesk::OrientType o, double& coef, int skipBayParts);
  // The smallest visible transmittance of the windows facing o and the label of the last window
  // holding it; 1.0 without windows.
  double GetVisTransmit(Vesk::OrientType o, std::string& label) const;
  // Worst spaces over all storeys (no counts), in walk order; ties keep the first visited.
  // The largest space window ratio of the four facades: 0, no space and o unchanged when none.
  double CalMaxWinRatio(SESpace*& space, Vesk::OrientType& o) const;
  double CalMaxWinRatio() const;
  // The dwelling (air-conditioning system of the working set) with the second-largest window ratio
  // facing o, its ratio and areas (m²); false, ratio 0, without a working set or when fewer than
  // two systems have an envelope (SEBuildingDepartWinRatio.cpp).
  bool CalSecondaryDepartWinRatio(Vesk::OrientType o, SEAcSystem*& system, double& ratio, double& winArea,
                                  double& envelopArea) const;
  bool CalSecondaryDepartWinRatio(Vesk::OrientType o, double& ratio) const;
  // The largest ratio of the spaces whose main orientation is o (-1 any) and that hold a flat
  // (winKind 1) or bay (2) window of o when asked.
  double CalWorstSpcWinRatio(const SESpace*& space, int o, int winKind) const;
  double CalWorstSpcWinRatio(int o) const;
  // Over south, north, east, west; space and o keep the caller's values when none is above 0.
  void CalWorstSpcWinRatioSpc(const SESpace*& space, Vesk::OrientType& o, int winKind) const;
  // Mean K (kind 0) or SC of the worst space's flat or bay windows; 0 without one.
  double CalWorstSpcWinRatioSpcFlatWinKSC(const SESpace*& space, Vesk::OrientType& o, int kind) const;
  double CalWorstSpcWinRatioSpcBayWinKSC(const SESpace*& space, Vesk::OrientType& o, int kind) const;
  double CalWorstBalcPartitionSpcWinRatio(const SESpace*& space, int o) const;
  double CalWorstBalcPartitionSpcWinRatio(int o) const;
  double CalWorstBalcExtSpcWinRatio(const SESpace*& space, int o) const;
  double CalWorstBalcExtSpcWinRatio(int o) const;
  // The smallest opening ratios of the spaces above ground with an external opening (main spaces
  // only with mainOnly 1); equal ratios (6 decimals) go to the smaller code; ratio 99 and no space
  // when none qualifies.
  void CalMinOpenRatio2Ground(SESpace*& space, double& a, double& b, double& ratio, unsigned mainOnly) const;
  void CalMinOpenRatio2Hole(SESpace*& space, double& a, double& b, double& ratio, bool flag,
                            unsigned mainOnly) const;
  void CalMinCurtainOpenRatio(SESpace*& space, double& a, double& b, double& ratio) const;
  void CalMinWinRatio2Ground(SESpace*& space, double& a, double& b, double& ratio, unsigned mainOnly) const;
  // Window-to-floor ratio of the building (counts applied) and its openable share (no counts).
  void CalWinGroundRatio(double& win, double& floor, double& ratio) const;
  double CalWinGroundRatio() const;
  void CalOpenWinRatio(double& open, double& win, double& ratio, int o) const;
  double CalOpenWinRatio(int o) const;

  // ---- attribute queries: a check item names a figure of the building by its key text and gets
  // one number. Result 1 the value is valid, 0 known but not available (value 0 or below the
  // threshold), -1 the key is not known here (value left or 0). `flag` may return the number of
  // decimals to show. Dispatcher and first key table: SEBuildingAttrib.cpp,
  // SEBuildingAttribKeys.cpp; floors and ground: SEBuildingAttribFloor.cpp; R, window SC and the
  // minimum ratios: SEBuildingAttribR.cpp; global and air-conditioning keys:
  // SEBuildingAttribGlobal.cpp; second table: SEBuildingAttribTwo.cpp; closed-balcony partitions:
  // SEBuildingBalcPerform.cpp. ----
  // The three-argument form with a flag of 2.
  virtual int CalAttrib(const std::string& key, double& value);
  // Cache, global keys, own table (ground keys in its middle, "外窗SC" keys), floor keys, second
  // table, extension, closed-balcony partition keys; the answer is cached unless it is -1.
  virtual int CalAttrib(const std::string& key, double& value, int& flag);
  virtual int CalAttribTwo(const std::string& key, double& value, int& flag);
  virtual int CalFloorAttrib(const std::string& key, double& value, int& flag);
  virtual int CalGroundAttrib(const std::string& key, double& value, int& flag);
  // The result code of the two-argument CalAttrib alone.
  virtual int GetAttribFlag(const std::string& key);
  // Extension point of the dispatch chain: always -1.
  int ExtensionAttrib(const std::string& key, double& value, int& flag);
  int _CalAttribR(const std::string& key, double& value);
  int _CalAttribWinSC(const std::string& key, double& value);
  int _CalAttribMin(const std::string& key, double& value);
  // Global figures of the building and climate figures of the project city; `status` (preset 1)
  // becomes the result code when this answers true.
  bool CalcGlobalAttr(const std::string& key, double& value, int& status);
  // Air-conditioning energy-efficiency figures of the design and reference building.
  bool CalcDornAttr(const std::string& key, double& value, int& precision);
  // One of the 40 closed-balcony partition values; `keys` plays no part.
  double CalcBalcEnclsPerformProp(const std::vector<std::string>& keys, const std::string& name);
  // The largest of the four facades' window ratios (by the attribute keys) and its facade; 0 and
  // `o` unchanged when none is above 0.
  double CalMaxOriWinRatio(Vesk::OrientType& o);
  // 1 with the K of the first construction of the group in the working set's library; 0 (value 0)
  // when there is none.
  int GetGroupFirstStructK(const std::string& groupKey, double& value) const;

  // ---- opening labels of a storey range (SEBuildingWindows.cpp): appended once each, after what
  // `labels` holds, with a bracketed six-character suffix cut off; false when such an opening has
  // an empty label (the others are still collected). ----
  // The windows (class 3) in the external walls (classes 1 and 21) of the storeys covering a number
  // in from..to, and the dormers' windows of those storeys (external windows too, whose air
  // tightness is judged with the others).
  bool GetExtWinLabels(int from, int to, XStringList& labels) const;
  // The entrance doors (class 11) in the dwelling partition walls (class 10) likewise.
  bool GetDepartDoorLabels(int from, int to, XStringList& labels) const;
  // The doors to an open balcony of the storeys covering a number in from..to likewise (their
  // air tightness is judged with the windows'): a door of class 14 (the model's balcony door), an
  // exterior door (class 5) of an external wall where an open balcony meets that wall (its middle
  // on an edge of the balcony without rail), and any opening whose label names an opening type of
  // the kind "开敞阳台外门" in the working set.
  bool GetOpenBalcDoorLabels(int from, int to, XStringList& labels) const;

  // ---- bay windows (SEBuildingBaywin.cpp) ----
  // The building-wide conversion: bay mode kBayConverting; small bays made flat first under the
  // standard's treatments 7 and 11; every storey's bay walls swapped for their pieces and slabs;
  // bay mode kBayConverted; walls split at their ground share; the side glass's set-back taken off
  // its slab shading (CWinDepthShadeScanner) unless the standard keeps the glass distance apart
  // (second extension flag 8); the stored environment coefficients read again.
  void ConvertBaywin();
  // SEStorey::ConvertBaywin2Plat on every storey, in order.
  void ConvertBaywin2Plat();
  // Every window reads the environment shading coefficient stored with its entity
  // (SEWindow::GetEnvShadeCoefFromDb).
  void GetEnvSCFromDb();

  // ---- collection of the exterior walls by orientation (SEBuildingMeans.cpp) ----
  // Appends the K and D items of every storey's exterior walls (with their girders, columns and,
  // as g_iBaySlabMode says, bay-window slabs) of orientation o: -1 the four facades, 4 the roofs,
  // 5 the floors over outdoor air.
  void GetExtWallK(SCalMeanValue& acc, Vesk::OrientType o) const;

  // ---- gbXML import (SEBuildingGbXml.cpp, CGbXmlReader.cpp, GbXmlDocument.cpp) ----
  // When "LoadGbXml" of the settings file is on and the saved drawing has a gbXML file of its own
  // name beside it ("<folder>/<name>.xml"), reads the model from that file; true when it did. With
  // `inform`, a drawing with a floor table gets a message that the file stands in for it. A file
  // that cannot be used is reported on the command line and leaves the building empty (false).
  // `mode` and `sideRoofs` are the set-up's (SetupModel): the ground floors are split into inner and
  // perimeter ground in modes 1 and 2, the roofs along the fire-barrier band as well when `sideRoofs`,
  // as the drawing road splits them.
  bool LoadGbXmlBud(bool inform, int mode = 1, bool sideRoofs = true);
  // The steps a model read from a gbXML file needs before the checks can use it: the spaces' inside
  // regions (the standard's perimeter distance from their exterior walls), constructions validated,
  // underground windows reported, side grounds (`splitGround`) and roofs (`splitRoofs`) split,
  // object ids, bay-slab flags.
  void EndReadXml(bool splitGround = true, bool splitRoofs = true);
  // ---- roof slabs drawn for inspection (SEBuildingRoofSlabOutput.cpp) ----
  // The last storey's roof geometries (selector 0) or roof slab outlines (any other selector) as
  // regions moved by `offset` (drawing units), added to the current drawing's model space; nothing
  // without storeys. An outline that makes no region is left out.
  void OutputRoofSlab(const XPoint& offset, int selector) const;

  // ---- the reference building: preparation and the library writers (SEBuildingRefEdits.cpp) ----
  // Turns a copy into the reference building: a non-zero `clearBridges` removes the linear thermal
  // bridges (ClearHeatBridge); a non-zero `dropShading` removes every shading device
  // (DeleteAllShading) unless the working set's energy kind is 10, 11 or 20, whose engines take
  // the devices as they are. True.
  virtual bool Init2RefBuilding(int clearBridges, int dropShading);
  // Every storey loses its 3D shading obstacles and every window its external shading device.
  void DeleteAllShading();
  // K (W/(m²·K)) of every construction of the bay-window slab groups "凸窗侧板", "凸窗顶板",
  // "凸窗底板" of the working set's library; nothing without a working set.
  void SetBaySlabSideK(double k);
  void SetBaySlabTopK(double k);
  void SetBaySlabBotK(double k);
  // Solar absorptance of the roof groups ("屋顶", the roof fire-barrier band group when the working
  // set uses one, else "周边屋顶", then "凸窗顶板") and of the wall groups ("外墙", "阳台隔墙", "梁柱",
  // "热桥梁", "热桥板"), then of the working set's project settings; nothing without a working set.
  void SetRoofRadAsorb(double rho);
  void SetExtWallRadAsorb(double rho);

  // ---- summary, labels and model checks (SEBuildingSummary.cpp, SEBuildingOutputModel.cpp) ----
  // Appends the eight summary rows of the 3D view, in this order: building area, area above and
  // below ground, height above ground (two decimals), storeys above and below ground (integers),
  // air-controlled and other area (two decimals), each with its unit and remark.
  virtual void GetObjTips(XList<SObjectTipEx>& tips) const;
  // Draws the faces of every storey's walls and floors (not empty ones) into model space of the
  // working drawing, moved by `origin`: each face as a region (a copy of its outline when no
  // region can be made) on layer "WALL_<n>" or "FLOOR_<n>", their openings as regions on "WIN_<n>"
  // (n the storey number); layer "SHADE_<n>" is made for the shading devices. The drawing keeps
  // the layers and entities.
  void OutputModel(const XPoint& origin) const;
  // GetExtWinLabels over every storey number.
  bool GetExtOpeningLabels(XStringList& labels) const;
  // 1 when a wall next to an unheated balcony (kind 18) or a closed-balcony space exists, else 0.
  int HasUnHeatClosedBalc();
  // 1 when a stair space exists, else 0.
  int HasStairSpc();
  // A window with user-entered shading whose summer and winter coefficients differ.
  bool HasUserInpShdAndScSeasonDif();
  // Folds each window's user-entered shading coefficient of the season (1 summer, 2 winter, any
  // other the mean of both) into a window construction of the same U and SC × coefficient, and
  // drops the window's shading. A window whose construction is not in the library (or that has no
  // working set) keeps its shading and is reported on the command line with its label and
  // construction id; the other windows are still converted. Returns how many were skipped.
  int ConvertUserInpShdSc(int season);
  // The usage names of all storeys' spaces, each once, with the summed outline areas of its
  // spaces (model units², storey counts not applied); appended after what the lists hold.
  void GetSpaceUsages(XStringList& usages, XList<double>& areas) const;
  // All-covered user shading facing o over the spaces that are not closed balconies (see
  // SESpace::ChkAllCoverInputExtShading): 0 when one fails, 1 when one passes and none fails, -1
  // when no space has a window that applies.
  int ChkAllCoverInputExtShading(int o, int a, int b) const;

  // ---- environment shading (SEBuildingShade.cpp) and space codes (CSpaceCodeScanner.cpp) ----
  // A calculation runs RefreshGeoCache, SetupShadeCache, SetupGrids, CalEnvShadeCoef (or
  // CalShadeRatio per sun direction), then ClearGrids, ClearShadeCache, ClearGeoCache; the model
  // is in metres and turned to north by then.
  // Makes the building's cache when it has none (through the model's context; without one the
  // building stays cache-less), empties it and fills it: first the windows with a space on
  // exactly one side, then the other buildings and shades, each storey's 3D objects, the faces of
  // the walls and roofs with a space on exactly one side and an outline, and the shading devices.
  void SetupShadeCache();
  // Frees the cache; nothing without one.
  void ClearShadeCache();
  IShadeCache* GetShadeCache() const { return m_pShadeCache.get(); }
  // For every storey in order, every wall then every floor: the element operation of that name.
  void RefreshGeoCache();
  void ClearGeoCache();
  void ClearGrids();
  void ClearHistoryShadeRatioValues();
  // With a cache the cache does the step (name: one window's handle text, null all); without one
  // every storey runs it over its walls, then its floors, for all windows. SetupGrids answers the
  // cache's result (1 done, 0 broken off), 1 without a cache.
  int SetupGrids(const char* name);
  void CalShadeRatio(const XPoint& sun, bool keepHistory);
  void CalEnvShadeCoef(const char* name);
  // The weather-based runs; only with a cache, nothing without one. The coefficients' run is false,
  // after the reason, when it could not run (no period, no weather data).
  bool CalEnvShadeCoef3(const char* name);
  void CalEnvShadeCoef3_3(const SEWinRadCalcPara& para);
  // 1 as soon as something of the model blocks light of direction `light` (from the sun towards
  // the point) from reaching `p`: the other buildings, the other shades, then each storey (its 3D
  // objects, walls, floors); else 0.
  int IsPointShadowed(const XPoint& p, const XPoint& light) const;
  // Empties the other buildings, the other shades and every storey's 3D objects.
  void DeleteAllEnvShading();
  // Makes every space code distinct: each repeat of a code, in walk order, becomes "code|n" with a
  // running number per code (codes counted as they were before renaming, compared exactly).
  void ReCodeSpaceCode();

  // ---- worst spaces: the forms with the kind only (SEBuildingWorst.cpp) ----
  // CalWorstSpcWinRatioSpcFlatWinKSC / ...BayWinKSC of the worst space over the four facades, its
  // space and orientation dropped. (The smallest opening ratios also leave out the rooms that the
  // current rule's openable-area item filters out.)
  double CalWorstSpcWinRatioSpcFlatWinKSC(int kind) const;
  double CalWorstSpcWinRatioSpcBayWinKSC(int kind) const;
  // ---- order of the spaces by code (SEBuildingSpaceOrder.cpp) ----
  // Every storey's spaces put in ascending order of their codes (CompareSpaceCode); the order of
  // spaces with equal codes is not defined. Consumers that name spaces by code (simulation input)
  // run it after ReCodeSpaceCode.
  void SortSpaceByCode();
  // Three-way order of two spaces by the bytes of their codes in code page 936 (the order of the
  // files and tables that list spaces by code; it differs from UTF-8 byte order for Chinese text):
  // < 0, 0 or > 0.
  static int CompareSpaceCode(const SESpace* a, const SESpace* b);

private:
  TWorkSet* m_pWorkSet = nullptr;
  double m_dNorthAngle;
  double m_dMainAngle;
  double m_dNorthTurn = 0.0;
  int m_nRoomsNotClosed = 0;
  std::vector<std::string> m_roomsNotClosed;
  bool m_bVolumeNet = false;
  std::string m_sIncomplete;
  XList<SEStorey> m_storeys{1};
  DList<SEBuildingOutline> m_otherBuildings{1};
  DList<SEComplexObject3d> m_otherShades{1};
  XList<XFloorData> m_natureFloors1{1};
  XList<SFloorData3> m_natureFloors2{1};
  std::unique_ptr<CModelVarList> m_pCache;
  int m_iAllInside = 0;
  int m_iTopInsulate = 0;
  int m_iBotInsulate = 0;
  int m_iRoofGeomEx = 0;
  UnitConversion m_unitMode = kUnitMM;
  BayConversion m_bayMode = kBayNone;
  bool m_bSideSlab = false;
  bool m_bTopSlab = false;
  bool m_bBotSlab = false;
  // Floor-table rows (file mode, frame mode).
  XList<SEFloorSetting1> m_floorSets1{1};
  XList<SEFloorSetting2> m_floorSets2{1};
  // The environment-shading cache, null until SetupShadeCache; it points into the storeys, so it
  // is declared last and goes first.
  std::unique_ptr<IShadeCache> m_pShadeCache;

  // Storey population helpers (SEStoreyPopulate.cpp).
  void LinkWallColumns(TDbWall& w, SEStorey* storey, const AcGeMatrix3d& m);
  int AddRoom(const TDbSpace* s, SEStorey* storey, const AcGeMatrix3d& m);
  int AddDwelling(const TDbSpace* s, SEStorey* storey, const AcGeMatrix3d& m);
  void FinishSpaces(SEStorey* storey);
  int AddRoofEntity(const AcDbEntity& ent, int kind, SEStorey* storey, const AcGeMatrix3d& m);

  // ---- attribute-key helpers (SEBuildingAttribR.cpp) ----
  // R of the bay-window slabs of a library group (bay windows converted), else the group's first
  // library construction when the building has such slabs and the standard allows it.
  int BaySlabR(const char* group, bool hasSlab, double& value);
  // Mean R of the external walls of a facade (-1 all), corrected for heat-reflecting finishes when
  // the project and the standard ask for it.
  int ExtWallR(Vesk::OrientType o, double& value);

  // ---- attribute queries: the first key table (SEBuildingAttribKeys.cpp) and the walks it asks
  // for (SEBuildingAttrib.cpp) ----
  // True when the table answered the key (ground keys and "外窗SC" keys included), `result` then
  // holding its result code (which may be -1 for a "外窗SC" key no window table knows).
  bool CalOwnAttrib(const std::string& key, double& value, int& flag, int& result);
  // Closed balconies seen from their windows facing o (-1 any): least depth (0 when none) and
  // whether any.
  void ScanClosedBalcDepth(int o, double& minDepth, bool& any);
  // Balcony slabs over windows facing o: least projection (0 when none) and whether any.
  void ScanShadeDepthRange(int o, double& minDepth, bool& any);
  // -1 no one-sided window facing o, 1 all with seasonal coefficients within the limits, 0 not.
  int ScanSeasonScFit(int o, double lower, double upper);
  // 1 when the share of movable shading reaches the standard's minimum percentage, else 0.
  int ScanActiveShade(int o);
};

// The model's factories: the building's own when given one (a null answer falls back), a plain
// object otherwise. NewStorey names the building as the new storey's owner.
SEWindow* NewWindow(const SEBuilding* b);
SEDoor* NewDoor(const SEBuilding* b);
SEWall* NewWall(const SEBuilding* b);
SEFloor* NewFloor(const SEBuilding* b);
SESpace* NewSpace(const SEBuilding* b);
SEApartment* NewApartment(const SEBuilding* b);
SEStorey* NewStorey(const SEBuilding* b);

// Under the parent standards JGJ134-2010, JGJ26-2010, JGJ75-2012 and JGJ26-2018 (kinds 5 to 8), whose
// window-to-wall ratios are taken per bay (开间): the south-north and east-west space areas entered on
// the current drawing's floor frames go to the first storey of each storey number the frame lists;
// numbers without a storey are passed over.
void SetStoreyOrientAreas(SEBuilding& b);

// The shape coefficient (1/length unit) of a building of the given volume above ground and exposed
// surface (roofs, side walls, floors over outdoor air and protrusions): surface / volume, 0 for a
// volume within 0.0001 of 0.
double ShapeCoefficient(double volume, double exposedSurface);

// A floor-table row (frame settings when the building has any, else file settings) names exactly
// this one natural storey.
bool IsSingleNaturalStorey(const SEBuilding& b, int storeyNo);
