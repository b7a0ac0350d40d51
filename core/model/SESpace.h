// SESpace.h - a space (room) of the model: its code, usage and the enclosures around it.
#pragma once

#include "model/SEObject.h"

#include "foundation/DStack.h"
#include "foundation/XList.h"
#include "draftkernel/XPoint.h"
#include "draftkernel/XPoly2D.h"
#include "VeskOrient.h"

#include <string>

class AcGeMatrix3d;
class SEBalcony;
class CPrRoomType;
class CPtrMap;
class SCalMeanValue;
class SEBuilding;
class TWorkSet;
class SEFloor;
class SEStorey;
class SEWall;
class SEWindow;
class TDbSpace;
class SObjectTipEx;

class SESpace : public SEObject {
public:
  // Defined where the enclosure classes are complete: the lists' code is instantiated there.
  SESpace();
  ~SESpace() override;
  // The lists refer to enclosures owned by the storey; a copy refers to the same ones.
  SESpace(const SESpace& other);
  SESpace& operator=(const SESpace& other);

  SEObject* Clone() const override { return new SESpace(*this); }
  // OnSpaceBegin, object part, OnSpaceEnd.
  CScanner::TNextAction Scan(CBldgScanner& scanner) override;
  // Slot 7: the assignment with the storey re-pointed; the enclosure lists are re-pointed by the
  // building once every storey is copied.
  virtual void CopyTo(SESpace& dst, const CPtrMap& map) const;

  const std::string& GetCode() const { return m_sCode; }
  void SetCode(const std::string& c) { m_sCode = c; }
  const std::string& GetUsage() const { return m_sUsage; }
  void SetUsage(const std::string& u) { m_sUsage = u; }
  // The usage a space without floor is computed with (its no-internal-gain room type); the usage
  // when none is set.
  const std::string& GetUsageNF() const { return m_sUsageNF.empty() ? m_sUsage : m_sUsageNF; }
  void SetUsageNF(const std::string& u) { m_sUsageNF = u; }
  SEStorey* GetStorey() const { return m_pStorey; }
  void SetStorey(SEStorey* s) { m_pStorey = s; }
  DStack<SEWall>& GetWalls() { return m_walls; }
  DStack<SEFloor>& GetFloors() { return m_floors; }
  DStack<SEFloor>& GetCeilings() { return m_ceilings; }
  // Replaces every entry of the ceiling, floor and wall lists by its image in the map.
  void MapEnclosurePtrs(const CPtrMap& map);
  void AddWall(SEWall* w) { m_walls.Append(w); }
  void AddFloor(SEFloor* f) { m_floors.Append(f); }
  void AddCeiling(SEFloor* f) { m_ceilings.Append(f); }

  // ---- plan geometry, texts and values of the room record ----
  // The region the walls enclose (z 0); its area is the space's base area.
  const XPoly2D& GetBoundary() const { return m_boundary; }
  void SetBoundary(const XPoly2D& b) { m_boundary = b; }
  double GetBaseArea() const { return m_boundary.Area(); }
  // The outline of the space entity as drawn; not copied with the space.
  const XPoly2D& GetOutline() const { return m_outline; }
  void SetOutline(const XPoly2D& o) { m_outline = o; }
  const XPoly2D& GetInsideRegion() const { return m_insideRgn; }
  void SetInsideRegion(const XPoly2D& r) { m_insideRgn = r; }
  // The space entity's position point; its z is the floor level volumes are measured from.
  const XPoint& GetLocation() const { return m_location; }
  void SetLocation(const XPoint& p) { m_location = p; }
  const std::string& GetDesc() const { return m_sDesc; }
  void SetDesc(const std::string& d) { m_sDesc = d; }
  const std::string& GetSysLabel() const { return m_sSysLabel; }
  void SetSysLabel(const std::string& l) { m_sSysLabel = l; }
  double GetAxisAreaM2() const { return m_dAxisArea; }
  void SetAxisAreaM2(double a) { m_dAxisArea = a; }
  double GetUseAreaM2() const { return m_dUseArea; }
  void SetUseAreaM2(double a) { m_dUseArea = a; }
  double GetHeight() const { return m_dHeight; }
  void SetHeight(double h) { m_dHeight = h; }
  // Construction ids the room record assigns; 0 (none) in a new space, except the two of the
  // closed balcony's outer slabs, which start at -1.
  int GetFloorStructId() const { return m_iFloorStructId; }
  void SetFloorStructId(int id) { m_iFloorStructId = id; }
  int GetUnHtFloorStructId() const { return m_iUnHtFloorStructId; }
  void SetUnHtFloorStructId(int id) { m_iUnHtFloorStructId = id; }
  int GetExFloorStructId() const { return m_iExFloorStructId; }
  void SetExFloorStructId(int id) { m_iExFloorStructId = id; }
  int GetExGroundStructId() const { return m_iExGroundStructId; }
  void SetExGroundStructId(int id) { m_iExGroundStructId = id; }
  int GetInsideGroundStructId() const { return m_iInsideGroundStructId; }
  void SetInsideGroundStructId(int id) { m_iInsideGroundStructId = id; }
  int GetOpeningGrdTopFlrStructId() const { return m_iOpeningGrdTopFlrStructId; }
  void SetOpeningGrdTopFlrStructId(int id) { m_iOpeningGrdTopFlrStructId = id; }
  int GetTopTopRoofStructId() const { return m_iTopTopRoofStructId; }
  void SetTopTopRoofStructId(int id) { m_iTopTopRoofStructId = id; }
  int GetOneFloorBottomStructId() const { return m_iOneFloorBottomStructId; }
  void SetOneFloorBottomStructId(int id) { m_iOneFloorBottomStructId = id; }
  // Closed-balcony mark.
  int GetAoBalc() const { return m_iAoBalc; }
  void SetAoBalc(int mark) { m_iAoBalc = mark; }

  // Location and height times f; the three polygons scaled about the origin.
  void UnitConvert(double f) override;
  void TransformBy(const AcGeMatrix3d& m) override;

  // ---- areas and volume ----
  // Sum of the floors' face areas (empty slabs never count); bay-window slabs skipped when asked.
  double GetFloorArea(bool skipBayParts) const;
  // Ceilings likewise. Mode 0: only ceilings facing up, at full area; 1: area x |cos a|; 2: area x
  // |sin a|, a the ceiling's tilt (a face looking down counts as looking up).
  double GetCeilingArea(int mode, bool skipBayParts) const;
  // The ceilings (floors) cover the boundary: within 0.5 m2 of its area, or larger.
  bool IsUpCovered() const;
  bool IsBottomCovered() const;
  // Flat ceilings all at one level above the location; `height` gets that rise per storey of the
  // storey block.
  bool IsColumnShape(double* height = nullptr) const;
  // Prism height x axis area; else the volume under the ceilings; else boundary area x height;
  // else a warning and axis area x height.
  double GetVolume() const;

  // ---- usage and name ----
  // Through the storey; null when a link is missing.
  SEBuilding* GetBuilding() const;
  TWorkSet* GetWorkSet() const;
  // The room type name the space is computed with: the no-floor usage (a space without floor that
  // has one) or the usage, as the room type list names it; an empty usage takes the working set's
  // space type; a space without floor takes the no-internal-gain variant's name.
  std::string GetSpaceCondition() const;
  // The working set's room type of that name; null when none.
  CPrRoomType* GetRoomType() const;
  // The room type exists and is air-conditioned (zone kind 0).
  bool IsConditioned() const;
  // Heated, staircase and cooled bits from the usage: a custom room type of the usage decides by
  // its own heating switch and zone kind; otherwise the fixed rules (staircases and closed
  // balconies by the project settings, empty rooms neither, kitchens and bathrooms heated only
  // under the energy types 10, 11 and 20, any other usage both). Left alone in product kind 4.
  void ApplyUsageFeatures();
  // "Rm-" and the code with blanks made underscores.
  std::string GetSpaceName() const;
  // 1 for a living room or bedroom usage, else 0.
  int IsMainSpace() const;

  // ---- features and the simple questions the enclosures ask ----
  // Bits of the feature word.
  enum SpaceFeature : int { kHeated = 1, kNoFloor = 2, kStair = 4, kCooled = 8, kExtFloorInsulated = 16,
                            kHourlyReport = 32, kExcluded = 0x40 };
  int GetFeatures() const { return m_iFeatures; }
  void SetFeature(int bits, bool on) { m_iFeatures = on ? (m_iFeatures | bits) : (m_iFeatures & ~bits); }
  // True when any of the bits is set.
  bool HasFeature(int bits) const { return (m_iFeatures & bits) != 0; }
  // A basement open to the outside (room record mark).
  int GetIfOpeningRoom() const { return m_iIfOpeningRoom; }
  void SetIfOpeningRoom(int mark) { m_iIfOpeningRoom = mark; }

  // The usage is "空房间".
  bool IsNullSpace() const;
  // A staircase or corridor usage; or an "空房间" of a residential project (current project
  // settings) on a storey without apartments.
  bool IsStairSpace() const;
  // Heated (feature 1) under the heating energy types 10, 11, 13, 16 to 20 of the standard,
  // cooled (feature 8) under any other.
  bool IsAirControl() const;
  // The usage contains "封闭阳台".
  bool IsClosedBalcNoCareHeat() const;
  // The same for an unheated space, and never while the balcony orientation is being computed.
  bool IsClosedBalc() const;
  // A wall of orientation o (-1: any) whose kind is 1 or 21.
  bool HasExtWall(int o = -1) const;
  // A wall of orientation o whose refined kind is 1 or 21 and that holds an opening.
  bool HasExtOpening(int o = -1) const;
  // A wall of orientation o holding a bay window or being a bay's front.
  bool HasBayWin(int o = -1) const;
  // A wall of orientation o whose refined kind is 1 or 21 (23 under closed-balcony mode 1) holding
  // a window (kind 3, 4 or 19); bay side panels are skipped under bay-side-window mode 1.
  bool HasExtWin(int o = -1) const;
  // Not a closed balcony, and a wall of kind 18 (not empty, virtual or adiabatic) of orientation o
  // holding openings.
  bool HasBalc(int o = -1) const;
  // ---- closed-balcony K values ----
  // The weighted mean K of what every wall adds for kind `kind`, orientation o and the flag (0
  // when nothing is added).
  double BalcBaseFunc(int kind, int o, bool flag) const;
  double BalcWallK(int o) const { return BalcBaseFunc(18, o, true); }
  double BalcWinK(int o) const { return BalcBaseFunc(19, o, true); }
  double BalcDoorK(int o) const { return BalcBaseFunc(15, o, true); }
  double BalcExtWallK(int o) const { return BalcBaseFunc(23, o, false); }
  double BalcExtWinK(int o) const { return BalcBaseFunc(24, o, false); }
  // U value of the construction chosen for the closed balcony's slab to the outside above (group
  // "接触室外顶板", top-of-top roof id) or below ("接触室外底板", one-floor bottom id); 0 for
  // any other space or when every such slab has spaces on both sides (no such slab to judge); NaN
  // (a figure that is missing, never a 0 that passes) when such a slab meets the outside but no
  // construction of the group gives its U value.
  double BalcTopSlabK() const;
  double BalcBottomSlabK() const;
  // From this space up through the ceilings: the spaces without floor whose code up to the first
  // "@" is this one's (case ignored), this space first. Returns true.
  bool GetSpc_NoFloorSameCode(XList<SESpace>& list);
  // A closed balcony adds the SC items of its exterior windows (second kind 24 in walls of second
  // kind 23) facing o (-1: any facade) for the season, the construction's own SC times the
  // window's coefficient; any other space adds nothing.
  void BalcExtWinSC(SCalMeanValue& mean, int season, int o) const;

  // ---- set-up from the drawing, apartments and orientation (SESpaceDrawing.cpp, SESpaceOrient.cpp) ----
  using SEObject::InitFrom;
  // From a room entity of the storey's drawing: outline, label point, areas (m²), height, code
  // ("@" and the storey number on a repeated storey), the room record's ids, marks, system label
  // and features, the usage and its features, the walls of the storey made from the entity's
  // boundary walls (linked back on the side that names the entity) and the boundary from their
  // axes. 0, with a message and the walls unlinked again, when a boundary wall has no element or
  // the walls do not close; the entity's handle decides otherwise (SEObject::InitFrom).
  int InitFrom(const TDbSpace* entity, SEStorey* storey);
  // The region the walls' axes (longer than the snap distance, at z 0) enclose, under the wall
  // snap: the bounded region holding the location, else the first one found. False when none.
  bool SearchBoundaryFromWall(XPoly2D& boundary) const;
  // The region the walls enclose kept `offset` from every wall side that has no space beyond it
  // (the largest found); false when none. CalInsideRegion stores it at offset 0, or at the offset
  // given (the storey assembly gives the standard's perimeter distance: the inner ground).
  bool CalInsideRgn(double offset, XPoly2D& out) const;
  bool CalInsideRegion();
  bool CalInsideRegion(double offset);
  // m², from the room entity's boundary walls: exterior walls (catalog 2) by their outer face,
  // other walls by the face towards this room (M) or by their axis (M2). Without the entity or a
  // region: the use area (M), the boundary area in m² (M2).
  double GetOuterMinusAreaM() const;
  double GetOuterMinusAreaM2() const;
  // One of the storey's apartments holds the location.
  bool IsInApartment() const;
  // A wall of orientation o (-1: any) holding a flat exterior window (SEWall::HasFlatWin).
  bool HasFlatWin(int o) const;
  // The wall's drawing wall is a closed balcony's exterior wall, by its spaces or by its flag.
  static bool IsBalcExtWallOf(const SEWall& w);
  // 1 for a main space (IsMainSpace) with an exterior wall that is no closed-balcony exterior wall
  // (by the drawing wall's spaces or its flag); o does not restrict the walls.
  int IsMainSpace2(int o) const;
  // 1 when the space has exterior walls and every one is a closed-balcony exterior wall.
  int IsBalcSpace() const;
  // The facade with the largest window area (ties within 0.01 m² to the smaller envelope area),
  // tried north, east, west, south; east when nothing beats the start.
  Vesk::OrientType CalMainOrient() const;
  // -1 unless a closed balcony; else CalMainOrient taken as if it were none.
  int GetBalcOrient();

  // ---- window ratios and attributes (SESpaceWinRatio.cpp, SESpaceAttrib.cpp) ----
  // Window area (m² in a converted model) facing o (-1: the four facades) of walls, non-empty
  // floors and ceilings.
  double CalWinArea(int o) const;
  // Envelope area facing o: the room's entered facade areas under g_iSpcAreaMode 1 for building
  // kinds 5 to 7, else the elements' envelope areas (variant 2: as the window ratio sees them).
  double CalEnvelopArea(int o) const;
  double CalEnvelopArea2(int o) const;
  // Window area / envelope area, the latter under g_iSpcAreaMode 1; 0 below 1e-6 m².
  double CalWinRatio(int o) const;
  double CalWinRatio2(int o) const;
  // Window area of the exterior walls (bay side panels left out) of this space and its no-floor
  // spaces over the axis area (areaSwitch non-zero) or the use area; false, ratio 0, for no floor.
  bool CalWinRatio2Ground(double& win, double& floor, double& ratio, int areaSwitch);
  bool CalWinRatio2Ground(double& win, double& floor, double& ratio) { return CalWinRatio2Ground(win, floor, ratio, 0); }
  // The windows' K (item kind 0) or SC (1) items facing o of walls, outer floors and roof ceilings.
  void AddCalWinKSC(int itemKind, int o, SCalMeanValue& mean, int season) const;
  // Mean window value: type 0 K, 2 R, 1 SC, 3 SCz, 11 glass SC; SC kinds over all facades are
  // weighted by the standard's orientation weights (1.0 without window area).
  double CalMeanWinKSC(int type, int o, int season) const;
  double CalMeanWinK(int o) const { return CalMeanWinKSC(0, o, 0); }
  double CalMeanWinSC(int o, int season) const { return CalMeanWinKSC(1, o, season); }
  // 0 when a window facing o fails the user-input shading check, 1 when one answered, -1 none.
  int ChkAllCoverInputExtShading(int o, int withBalcony, int mode) const;
  int IfHasActiveShadingRange(double lo, double hi, int o, int withBalcony) const;
  // The largest transmittance of a user-input device on the walls' windows; -1 when none.
  double MaxInputExtShadingPermeateRat(int o, int withBalcony) const;
  // The smallest visible transmittance of the windows facing o (1.0 without windows or record);
  // `label` the window's handle.
  double GetVisTransmit(int o, std::string& label) const;
  // Openable ratios over this space and its no-floor spaces; false only without working set.
  bool CalOpenRatio2Ground(double& open, double& floor, double& ratio, int areaSwitch);
  bool CalOpenRatio2Hole(double& open, double& hole, double& ratio, bool withDoors, int o);
  bool CalCurtainOpenRatio(double& open, double& area, double& ratio);
  // o receives CalMainOrient; the window ratio of that facade.
  double CalMainOriWinRatio(int& o) const;
  void GetWinAreaItem(int o, DStack<SEWindow>& list) const;
  // A closed balcony's own exterior walls (kind 23) and their exterior windows (kind 24).
  void BalcExtWinWallArea(double& wallArea, double& winArea, int o) const;
  double BalcExtWinArea() const;
  double BalcExtWallArea() const;
  double BalcExtWinRatio(int o) const;
  // The value of an attribute key (optionally "-" or "_" and an orientation or "平均"): 1 answered,
  // 0 answered but not valid, -1 unknown key (value 0). Mode switches are restored on return.
  int CalAttrib(const std::string& key, double& value);

  // ---- balcony rooms (SESpaceBalc.cpp) ----
  // Makes this fresh space the room of an enclosed balcony: outline, areas (use area less the rails
  // along the whole perimeter), the storey's height, code "YT<storey><counter of 3 digits>", the
  // slab constructions of the balcony's record, usage "封闭阳台"; walls are added by the caller.
  void MakeBalcSpace(const SEBalcony& balcony);


  // ---- tips (SESpaceTips.cpp) ----
  // Code, name, usage, system label, axis and use areas, volume, heating (residential standards
  // only) and the open-below mark.
  virtual void GetObjTips(XList<SObjectTipEx>& tips) const;
private:
  std::string m_sCode;
  std::string m_sUsage;
  std::string m_sUsageNF;
  SEStorey* m_pStorey = nullptr;
  DStack<SEWall> m_walls;
  DStack<SEFloor> m_floors;
  DStack<SEFloor> m_ceilings;
  int m_iFeatures = 0;
  int m_iIfOpeningRoom = 0;
  int m_iAoBalc = 0;
  XPoly2D m_boundary;
  XPoly2D m_outline;
  XPoly2D m_insideRgn;
  XPoint m_location;
  std::string m_sDesc;
  std::string m_sSysLabel;
  double m_dAxisArea = 0.0;
  double m_dUseArea = 0.0;
  double m_dHeight = 0.0;
  int m_iFloorStructId = 0;
  int m_iUnHtFloorStructId = 0;
  int m_iExFloorStructId = 0;
  int m_iExGroundStructId = 0;
  int m_iInsideGroundStructId = 0;
  int m_iOpeningGrdTopFlrStructId = 0;
  int m_iTopTopRoofStructId = -1;
  int m_iOneFloorBottomStructId = -1;
  // Set while the balcony orientation is computed, so that IsClosedBalc answers false meanwhile.
  bool m_bInBalcOrient = false;
};

// Whether the space's windows and walls count for the window-to-wall ratios: false for a closed
// balcony under window-ratio flag 4 (unless g_nClosedBalcMode is 1), for an empty room under flag 2
// and for a usage the standard's window-ratio filter names; under the standard's second extension
// flag 2, also for a room whose record says to ignore the window-ratio check.
bool SpcIfCalcWinRatio(const SESpace& space);
