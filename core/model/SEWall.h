// SEWall.h - a wall of the model: base line, border kind, side spaces, columns, girder parts.
#pragma once

#include "model/SEGirderData.h"
#include "model/SELinearThermal.h"
#include "model/SEMainEnclosure.h"

#include "draftkernel/XPoint.h"
#include "draftkernel/XPoly2D.h"

#include <string>
#include <vector>

class SEBalcony;
class AcDbPolyline;
class CPrWall;
class SEColumn;
class SEDoor;
class SEFloor;
class SEWindow;
class TDbWall;
struct SEWallIntersectWithColumn;
class TWorkSet;

// The vertical rectangle p0, p1 raised by h in the plane of the normal, written into out; unless
// skipClip, cut by the profile (a face in that plane) to the largest piece. False when nothing
// of the rectangle lies in the profile.
bool MakeWallFacePoly(XPoly2D profile, int skipClip, const XPoint& p0, const XPoint& p1, double h,
                      const XPoint& normal, AcDbPolyline* out);

class SEWall : public SEMainEnclosure {
public:
  // The girder parts a wall carries, in walk order.
  enum GirderPart : int { kGirder1 = 0, kGirder2 = 1, kGirderBar = 2, kGirderWall = 3, kGirderParts = 4 };
  // How the wall borders the outside; any value not listed behaves as kBorderNormal.
  enum BorderType : int {
    kBorderAuto = -1, kBorderNormal = 0, kBorderSettlementJoint = 1, kBorderExpansionJoint = 2,
    kBorderSeismicJoint = 3, kBorderUnderground = 4, kBorderUnheatedBalcony = 5, kBorderAdiabatic = 6,
    kBorderGable = 7, kBorderRoofFace = 8,
  };
  // The drawing wall's catalog: 2 exterior, 3 between dwellings, 4 virtual, 1 any other.
  enum Catalog : int { kCatalogOther = 1, kCatalogExterior = 2, kCatalogParty = 3, kCatalogVirtual = 4 };

  SEWall();
  SEWall(const SEWall& other);
  // The main-enclosure assignment, then every wall value; the columns are the same objects, the
  // girder parts' values are copied and the parts stay held by this wall.
  SEWall& operator=(const SEWall& other);
  ~SEWall() override;

  SEObject* Clone() const override { return new SEWall(*this); }
  // Face, cache, girder heights and lengths, base line and openings scale by f; the exterior side
  // area by f².
  void UnitConvert(double f) override;
  // Face, cache, base line and openings.
  void TransformBy(const AcGeMatrix3d& m) override;
  // OnWallBegin, main-enclosure walk, start and end columns, the girder parts present, OnWallEnd.
  CScanner::TNextAction Scan(CBldgScanner& scanner) override;
  // Kind by catalog, border, storey and spaces, unless a kind was fixed with SetEnclosureType.
  EnclosureType GetEnclosureType() override;
  // Fixes the kind the wall answers, whatever its catalog, border and spaces.
  void SetEnclosureType(EnclosureType k) {
    m_fixedKind = k;
    m_bKindFixed = true;
  }
  // The kind, or 23 for an exterior wall whose space is a closed balcony; cached.
  EnclosureType GetEnclosureType2() override;
  // Base area less openings, columns (detailed method only), girders, lintels and bands; never negative.
  double CalMainArea() const override;
  // The enclosure's mass plus that of columns, girders and lintels.
  double CalcWeight() const override;
  SESpace* GetLeftSpace() const override { return m_pLeft; }
  SESpace* GetRightSpace() const override { return m_pRight; }
  void SetLeftSpace(SESpace* s) override { m_pLeft = s; }
  void SetRightSpace(SESpace* s) override { m_pRight = s; }
  SESpace* GetSpace() const override { return m_pLeft ? m_pLeft : m_pRight; }
  // The main-enclosure copy, then the wall values; columns re-pointed through the map.
  using SEMainEnclosure::CopyTo;
  virtual void CopyTo(SEWall& dst, CPtrMap& map) const;

  // ---- values ----
  int GetCatalog() const { return m_iCatalog; }
  void SetCatalog(int c);
  int GetBorder() const { return m_iBorder; }
  // Stores b; the wall is adiabatic exactly when b is 6.
  void SetBorder(int b);
  double GetGroundRatio() const { return m_fGroundRatio; }
  void SetGroundRatio(double r) { m_fGroundRatio = static_cast<float>(r); }
  double GetExtSurfArea() const { return m_fExtSurfArea; }
  void SetExtSurfArea(double a) { m_fExtSurfArea = static_cast<float>(a); }
  int GetAntiFireStructId() const { return m_iAntiFireStructId; }
  void SetAntiFireStructId(int id) { m_iAntiFireStructId = id; }
  const XPoint& GetStartPoint() const { return m_start; }
  const XPoint& GetEndPoint() const { return m_end; }
  void SetStartPoint(const XPoint& p) { m_start = p; }
  void SetEndPoint(const XPoint& p) { m_end = p; }
  const std::string& GetLTRoof() const { return m_sLTRoof; }
  const std::string& GetLTFloor() const { return m_sLTFloor; }
  const std::string& GetLTOuterFloor() const { return m_sLTOuterFloor; }
  void SetLTRoof(std::string s) { m_sLTRoof = std::move(s); }
  void SetLTFloor(std::string s) { m_sLTFloor = std::move(s); }
  void SetLTOuterFloor(std::string s) { m_sLTOuterFloor = std::move(s); }
  bool IsCurtainWall() const { return HasFeature(kCurtainWall); }
  bool HasBaywin() const { return HasFeature(kHasBayWindow); }
  void SetHasBaywin(bool on) { SetFeature(kHasBayWindow, on); }

  // Columns belong to the storey; the wall only refers to them.
  SEColumn* GetStartColumn() const { return m_pStartCol; }
  SEColumn* GetEndColumn() const { return m_pEndCol; }
  void SetStartColumn(SEColumn* c) { m_pStartCol = c; }
  void SetEndColumn(SEColumn* c) { m_pEndCol = c; }
  std::vector<SEColumn*>& GetMidColumnLst() { return m_midColumns; }
  const std::vector<SEColumn*>& GetMidColumnLst() const { return m_midColumns; }

  SEGirderData* GetGirder(GirderPart part) { return &m_girders[part]; }
  const SEGirderData* GetGirder(GirderPart part) const { return &m_girders[part]; }
  SEGirderData& GetGirder1() { return m_girders[kGirder1]; }
  SEGirderData& GetGirder2() { return m_girders[kGirder2]; }
  SEGirderData& GetGirderBar() { return m_girders[kGirderBar]; }
  SEGirderData& GetGirderWall() { return m_girders[kGirderWall]; }

  // ---- geometry ----
  // The face: the vertical rectangle on the base line, `height` high, facing (cos angle, sin angle, 0).
  int InitProfile(double angle, double height);
  // The base line less the end columns (p1, p2, at the start's z) and the clear height under the
  // girder parts present. 1 on success; 0 when an end column leaves nothing of the base line or
  // the height is negative. In metres the snap distance is scaled for the call.
  int GetMainGeom(XPoint& p1, XPoint& p2, double& h) const;
  // The point lies on the wall's footprint (half thickness: the snap distance).
  bool IsPtInWall(const XPoint& q) const;
  // Splits the wall where the point projects onto its base line into two pieces appended to out
  // (emptied first); each piece holds copies of the openings whose position lies on it. 0, with out
  // empty, when the projection falls on an end or beyond.
  int SplitSEWall(const XPoint& p, DList<SEWall>& out) const;
  // Split at p1, then the last piece that accepts p2 is split again and replaced by its two
  // parts (appended at the end); the whole wall at p2 when p1 does not split it. 1 when out holds
  // pieces.
  int SplitSEWall(const XPoint& p1, const XPoint& p2, DList<SEWall>& out) const;
  // Holds a flat exterior window: a window kind without bay-window data, on a wall that is not
  // itself part of a bay window.
  bool HasFlatWin();
  // A wall with a space on one side only and not underground by its border, partly below ground
  // (its ground share, or on storey 1 the project's indoor-outdoor distance when the ground lies
  // more than 0.3 m higher): appends the underground part and the part above (this wall's base
  // line is raised to it); the caller replaces the wall by them. 0, nothing done, otherwise.
  int SplitWallWithGrdRatio(DList<SEWall>& out);
  // 1 when the wall's kind is the balcony's own exterior wall (23).
  int IsUnHeatBalSelfWall() { return GetEnclosureType2() == kBalconyExtWall ? 1 : 0; }
  // Area of the openings of window kinds (3, 4, 19).
  double GetWinArea() const;

  // ---- columns, girders and lintels ----
  // Detailed gate: thermal bridges not considered and the detailed method (0).
  bool IsDetailedGate() const;
  // Band gate: thermal bridges not considered and the method is not the fire-compartment one (3).
  bool IsBandGate() const;
  bool GetColuSGeom(XPoint& pt, double& h) const;
  bool GetColuEGeom(XPoint& pt, double& h) const;
  double GetColuSLength() const;
  double GetColuELength() const;
  double GetColuSHeight() const;
  double GetColuEHeight() const;
  double CalColuSArea() const;
  double CalColuEArea() const;
  double GetColuMidLength(int i) const;
  bool GetColuMidGeom(int i, XPoint& p1, XPoint& p2, double& h) const;
  double GetColuMidHeight(int i) const;
  double CalColuMidArea(int i) const;
  double CalColuArea() const;
  // The part's base line raised to where it lies in the face (spanning the end columns unless
  // they pass the slab): the wall band on the clear wall, the first girder above it, the second
  // girder above that, the girder bar on top. False outside the part's gate or when it is absent.
  bool GetGirderGeom(GirderPart part, XPoint& p1, XPoint& p2) const;
  // The part's face; false when it has none. On a face made from a roof or sloped face (border 8)
  // the part is the horizontal strip of its height cut from the face, in the face's plane: the
  // second girder along the top, the first under it.
  bool GetGirderPolygon(GirderPart part, AcDbPolyline& out) const;
  bool GetColuSPolygon(AcDbPolyline& out) const;
  bool GetColuEPolygon(AcDbPolyline& out) const;
  bool GetColuMidPolygon(int i, AcDbPolyline* out, double& h) const;
  // Girder part lengths and areas (0 outside the part's gate or when the part is absent).
  double GetGirderLength(GirderPart part) const;
  double CalGirderArea(GirderPart part) const;
  double CalGirderWeight(GirderPart part) const;
  // Fire-barrier band heights of the strip scheme (thermal bridges not considered, not the
  // fire-compartment method, bands switched on; W the band width, G the two girders' heights):
  // the girder bar min(W, G) under the detailed method, else 0; the band on the wall W − G (0 when
  // the girders are higher) under the detailed method, W under the others.
  double GetAFBarGirderHeight() const;
  double GetAFBarExtWallHeight() const;
  // The band takes its height out of the second girder first, the rest out of the first.
  void AdjustGirder12Height();
  double CalLintelArea() const;
  double CalLintelKValue() const;
  double CalLintelDValue() const;
  double CalColuKValue() const;
  double CalColuDValue() const;
  // Column weights (kg): weight per area × area of the start, end or i-th middle column (0 without
  // that column), and of all of them.
  double CalColuSWeight() const;
  double CalColuEWeight() const;
  double CalColuMidWeight(int i) const;
  double CalColuWeight() const;
  double CalLintelWeight() const;
  // The stretches of the wall's columns on its base line, sorted by distance from the start;
  // nothing outside the detailed gate.
  void CreateSEColumnIntersectWithWalls(XList<SEWallIntersectWithColumn>& out);
  // Middle columns: the storey's fortifying columns that the base line meets.
  void SetupFortifyColumn2Wall();
  // Marks the wall as lying wholly in one column: both end columns are that column and it holds
  // the wall's midpoint; clears the mark otherwise.
  void DecideEntirelyIn1Column();
  // After a split or copy: end columns the ends no longer hit are replaced or dropped, and only
  // middle columns the base line runs through stay.
  void CheckColus();

  // ---- K and D items (SEWallKD.cpp) ----
  // By the thermal method: the detailed split of an exterior wall (method 0), the variant with the
  // girder-wall band when bands are on, else the main-enclosure item.
  void AddCalKD(SCalMeanValue& mean) const override;
  // The main-enclosure item plus a girder-wall item of its length × min(its height, wall height).
  virtual void AddCalKDAFBar(SCalMeanValue& mean) const;
  // One element item of the base area (mode 0) or the main area (other modes) above 0.001 m².
  void CalExtWallArea(SCalMeanValue& mean, int mode) const;
  // The by-kind path: the detailed split under method 0 for exterior and gable walls and the kinds
  // the standard's heat-bridge flag names; the band variant when bands are on; else the
  // main-enclosure item.
  void AddEnclosureK(SCalMeanValue& mean, Vesk::OrientType o, EnclosureType t, bool boundary) const override;
  void AddEnclosureK_AFBar(SCalMeanValue& mean, Vesk::OrientType o, EnclosureType t, bool boundary) const;
  void AddEnclosureK_AFBar2(SCalMeanValue& mean, Vesk::OrientType o, EnclosureType t, bool boundary) const;
  // m²: the base area when the wall counts for window area and faces o (-1: any facade), the part
  // above ground for a partly buried wall (border 4); else 0.
  double CalEnvelopArea(int o) const;
  // m²: the envelope area seen from `space` (0 without one). Kinds 2 and 10 count only under the
  // standard's window-ratio flag 0x10, with the base area when the wall's normal, turned towards
  // `space`'s outside, falls in class o (-1: any of east, south, west, north); other kinds as
  // CalEnvelopArea, without the bay-window parts other than the main window under flag 0x20.
  double CalEnvelopArea2(int o, const SESpace* space) const;
  // m²: Σ over the openings of their openable share × base area.
  double GetOpenableArea(bool admitDoors) const;

  // ---- linear thermal bridges (SEWallBridges.cpp) and fire-barrier bands (SEWallAntiFire.cpp) ----
  // Counts bridges: not corrected in the constructions, method 2 or 5, not a bay-window part, and
  // of kind 1, 16, 17, 18 or 21.
  bool HasLinearThermals() const;
  // Appends the wall's bridges (closed balcony, roof, outer floor, openings, open balconies,
  // corners, in that order); nothing while the search switch is off.
  void GetLinearThermals(XList<SELinearThermal>& out) const;
  void GetLinearThermalsWall2ClosedBalc(XList<SELinearThermal>& out) const;
  void GetLinearThermalsWall2Roof(XList<SELinearThermal>& out) const;
  void GetLinearThermalsWall2OutFloor(XList<SELinearThermal>& out) const;
  void GetLinearThermalsWall2Window(XList<SELinearThermal>& out) const;
  void GetLinearThermalsWall2UnClosedBalc(XList<SELinearThermal>& out) const;
  void GetLinearThermalsWall2WallCorner(XList<SELinearThermal>& out) const;
  // 1 for an exterior wall while the working set counts fire-compartment bands; else 0.
  virtual int HasAntiFire() const;
  // The band area stored by CalAntiFireDetailArea (m², single precision).
  double GetAntiFireA() const { return m_fAntiFireA; }
  void SetAntiFireA(double a) { m_fAntiFireA = static_cast<float>(a); }
  // The band outlines made by CalAntiFireDetailArea; owned by the wall.
  XList<AcDbPolyline>& GetAntiFireRgn() { return m_antiFireRgn; }
  const XList<AcDbPolyline>& GetAntiFireRgn() const { return m_antiFireRgn; }
  // Outlines that interrupt the bands, in the face's plane coordinates: the openings, and with
  // parts the girders and columns.
  void GetAntiFireSubPoly(XList<XPoly2D>& holes, bool withParts) const;
  // m²: the stored band area when it is 0.001 or more, else the bands of the face around the
  // holes (columns and girders not deducted); 0 without bands.
  virtual double GetAntiFireArea(bool withParts) const;
  // The band outlines of the face around the holes (nothing without bands).
  virtual void GetAntiFirePolygon(XList<AcDbPolyline>& out, bool withParts) const;
  // Stores the band area of the face around the openings less the bands on the columns and
  // girders (never below 0); with `makeOutlines` also appends the band outlines.
  void CalAntiFireDetailArea(bool makeOutlines);
  // m²: bands over the start, end and middle columns and the two girders; 0 without bands or
  // geometry.
  double GetColuSAntiFireA() const;
  double GetColuEAntiFireA() const;
  double GetColuMAntiFireA(int i) const;
  double GetGirder1AntiFireA() const;
  double GetGirder2AntiFireA() const;

  // ---- set-up from the drawing (SEWallDrawing.cpp, SEWallCurtain.cpp) ----
  using SEMainEnclosure::InitFrom;
  // A straight drawing wall in `storey`, carried by m (may be null): face, catalog, base line,
  // exterior side area, end columns, record, girders and bands, then its openings (a curtain wall
  // its glazing). 0 for an arc wall (with a message) or when the entity gives no handle.
  int InitFrom(const TDbWall* w, SEStorey* storey, const AcGeMatrix3d* m);
  // An arc drawing wall cut into 1 to 30 straight pieces appended to out (emptied first; its
  // owning flag is the caller's), each with the part of the drawn openings over its sector. 0 for
  // a base curve that is not an arc.
  static int InitArcWall(XList<SEWall>& out, const TDbWall* w, SEStorey* storey, const AcGeMatrix3d* m);
  // The storey's walls joined to this wall's start or end (wall snap distance), by exterior flag;
  // balcony-own, balcony-partition and underground walls and exterior walls parallel to this one
  // are left out.
  void GetLnkWalls(DStack<SEWall>& extAtStart, DStack<SEWall>& intAtStart, DStack<SEWall>& extAtEnd,
                   DStack<SEWall>& intAtEnd) const;
  // Walls joined at a right angle whose corner encloses this wall's space (a), the other right
  // angles (b), and walls joined at other angles (c).
  void GetWallsHasCorner90_270(DStack<SEWall>& a, DStack<SEWall>& b, DStack<SEWall>& c);
  // A curtain wall's glazing: the pieces between its column stretches, each cut into the bands
  // under and over the girder band, each band one curtain-wall window. 1 when set up.
  int InitCurtainWall2Windows(const TDbWall* w, const CPrWall& rec, const AcGeMatrix3d* m);
  // A wall made from a roof or sloped face (border 8) glazed whole: a window over 0.99 × 0.99 of
  // the face's extent (under the detailed method less the girders), taking the wall's enclosure
  // values and the shading of the entity `id` with the opening type of the drawing wall's label;
  // the wall keeps no construction of its own. Null, nothing changed, for another border, a face
  // the extent does not meet, or girders that leave no height.
  SEWindow* AddFullWindow(const AcDbObjectId& id);
  // The same as a door, the whole extent, without shading; the id is not read.
  SEDoor* AddFullDoor(const AcDbObjectId& id);

  // ---- balcony walls (SEWallBalc.cpp) ----
  // Makes this fresh wall the exterior wall of the balcony along its edge i: vertical on the edge,
  // as high as the balcony's wall height (enclosed) or rail height (open), the rail construction of
  // the balcony's record; an enclosed balcony's wall holds one window over its whole length.
  void MakeBalcWall(const SEBalcony& balcony, int edge);

  // ---- bay windows (SEWallBaywin.cpp) ----
  // Small bays (SEBaywinData::IsSmall) of the wall's windows become flat windows: their bay data
  // is dropped and they are marked kBayWindowPart | kFlatBayWindow.
  void ConvertBaywin2Plat();
  // Splits the wall at its bay windows into new walls appended to `walls` (the pieces beside,
  // under and over each bay, the bay's side and front panels with copies of the window as glass)
  // and new floors appended to `floors` (each bay's top slab, then its bottom slab). The wall
  // itself is left as it was but for its openings, which end sorted along the base line; the
  // caller swaps it for the pieces. 1 when split; 0, nothing made, unless exactly one side has a
  // space and some exterior window carries bay data.
  int ConvertBaywin(DList<SEWall>& walls, DList<SEFloor>& floors);


  // ---- tips (SEWallTips.cpp) ----
  // The main-enclosure rows, then the wall body's fire-barrier band rows when the wall has bands.
  void GetObjTips(XList<SObjectTipEx>& tips) const override;
  // The rows of one part of the wall; nothing when the part is missing.
  void GetObjTipsOfColuS(XList<SObjectTipEx>& tips) const;
  void GetObjTipsOfColuE(XList<SObjectTipEx>& tips) const;
  void GetObjTipsOfColuMid(int i, XList<SObjectTipEx>& tips) const;
  void GetObjTipsOfGirder1(XList<SObjectTipEx>& tips) const;
  void GetObjTipsOfGirder2(XList<SObjectTipEx>& tips) const;
  void GetObjTipsOfGirderBar(XList<SObjectTipEx>& tips) const;
  void GetObjTipsOfGirderWall(XList<SObjectTipEx>& tips) const;
  // "防火分仓带" and its indented rows: band area (m²), construction, K and D of `band`.
  void GetObjTipsOfAntiFire(XList<SObjectTipEx>& tips, const SEStructElement& band, double area) const;
  // The summer inner-surface temperature of construction `part` for the wall's facade.
  void AppendInFaceMaxT(XList<SObjectTipEx>& tips, const SEStructElement& part) const;
private:
  // The wall split into column, girder, lintel and body items facing o.
  void AddExtWallK(SCalMeanValue& mean, Vesk::OrientType o) const;
  // One item of the wall weighted by area with the construction's id, K for o and D.
  void AddCalItem(SCalMeanValue& mean, int kind, double area, Vesk::OrientType o, const SEStructElement& st,
                  int index) const;
  // The girder-wall item of the band variants; its area (m²), 0 when none is added.
  double AddGirderWallItem(SCalMeanValue& mean, double maxHeight) const;

  TWorkSet* WorkSetOrCurrent() const;
  bool ColumnPassSlab() const;
  double GirderSum() const;
  // Summed length of the base line inside the outline, and the longest inside piece.
  double InsideLength(const SEColumn& c, XPoint* midOfLongest) const;
  double FaceSpanAt(double planeX, bool crossing) const;
  double PlaneX(const XPoint& world) const;
  double EndColumnHeight(bool start) const;
  // Walls made from roof and sloped faces: the area of the part's horizontal strip cut from the face.
  double RoofFaceStripArea(GirderPart part) const;
  // The first piece of that strip, in the face's plane; false when the strip is empty.
  bool RoofFaceStrip(GirderPart part, XPoly2D& piece) const;
  template <class F> double ColumnMean(F value) const;
  template <class F> double LintelMean(F value) const;

  EnclosureType m_fixedKind = kNoEnclosureType;
  bool m_bKindFixed = false;
  int m_iCatalog = kCatalogOther;
  SEColumn* m_pStartCol = nullptr;
  SEColumn* m_pEndCol = nullptr;
  std::vector<SEColumn*> m_midColumns;
  SEGirderData m_girders[kGirderParts];
  XPoint m_start;
  XPoint m_end;
  SESpace* m_pLeft = nullptr;
  SESpace* m_pRight = nullptr;
  int m_iBorder = kBorderAuto;
  float m_fGroundRatio = 1.0f;
  float m_fExtSurfArea = 0.0f;
  int m_iAntiFireStructId = -1;
  std::string m_sLTRoof;
  std::string m_sLTFloor;
  std::string m_sLTOuterFloor;
  // Fire-barrier bands (SEWallAntiFire.cpp).
  float m_fAntiFireA = 0.0f;
  XList<AcDbPolyline> m_antiFireRgn{1};
  double PartAntiFireA(const XPoint& a, const XPoint& b, double t) const;
};

// The number of straight pieces of an arc wall: the circle's divisions times the share of the
// circle the arc sweeps, whole pieces only, at least 1 and at most 30.
int ArcWallPieceCount(double divisionsPerCircle, double sweep);
