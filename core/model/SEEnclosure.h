// SEEnclosure.h - an element that bounds a space: its face, kind, features and orientation.
//
// Joins the object part (SEObject) and the construction part (SEStructElement). The face is a
// planar polyline in model space; lengths are drawing millimetres until the building converts the
// model to metres (SEBuilding::UnitConvert).
#pragma once

#include "model/SEObject.h"
#include "model/SEStructElement.h"

#include "cad/AcDbPolyline.h"
#include "draftkernel/XPoint.h"

#include "foundation/XList.h"

#include "VeskOrient.h"

class CPtrMap;
class Entity;
class SCalItem;
class SCalMeanValue;
class SESpace;
class SEStorey;
class SObjectTipEx;
class XPoly2D;

class SEEnclosure : public SEObject, public SEStructElement {
public:
  // The kind of an enclosure as the standards count it (the group key and description follow it).
  enum EnclosureType : int {
    kNoEnclosureType = 0, kExtWall = 1, kInnerWall = 2, kExtWindow = 3, kInnerWindow = 4, kExtDoor = 5,
    kInnerDoor = 6, kRoof = 7, kGroundFloor = 8, kFloorSlab = 9, kPartyWall = 10, kEntranceDoor = 11,
    kOverhangFloor = 12, kUndergroundWall = 13, kBalconyExtDoor = 14, kClosedBalconyDoor = 15,
    kExpansionJointWall = 16, kSeismicJointWall = 17, kBalconyAdjWall = 18, kClosedBalconyWindow = 19,
    kPerimeterGround = 20, kGableWall = 21, kPerimeterRoof = 22, kBalconyExtWall = 23,
    kBalconyExtWindow = 24, kBalconyBottomSlab = 25, kBalconyTopSlab = 26,
  };
  // Bits of the features word. kOnGround: a floor lying on the earth whatever storey holds it (a slab
  // on grade of a gbXML file).
  enum ExtraFeature : unsigned {
    kLouver = 0x1, kAdiabatic = 0x2, kBayMainWindow = 0x4, kBayWindowPart = 0x8, kStoreyFloor = 0x10,
    kSideBand = 0x20, kVirtual = 0x40, kSlabMode2 = 0x80, kNoBody = 0x100, kCurtainWall = 0x200,
    kEmpty = 0x400, kFlatBayWindow = 0x800, kHasBayWindow = 0x1000, kShadeSimFace = 0x2000,
    kInOneColumn = 0x4000, kOverhangFace = 0x8000, kOnGround = 0x10000,
  };

  SEEnclosure() = default;
  SEEnclosure(const SEEnclosure& other);
  // Copies everything but the cached refined kind; the face is copied whole, never shared.
  SEEnclosure& operator=(const SEEnclosure& other);
  ~SEEnclosure() override = default;

  // ---- SEObject part (slots 0 to 6 of SEObject, then 7 to 26 in this order) ----
  SEObject* Clone() const override { return new SEEnclosure(*this); }
  // Scales the face about the origin and the width by f.
  void UnitConvert(double f) override;
  void TransformBy(const AcGeMatrix3d& m) override;
  // OnEnclosureBegin, object part, structure part, OnEnclosureEnd.
  CScanner::TNextAction Scan(CBldgScanner& scanner) override;
  // Slot 7: the assignment with the storey re-pointed through the map.
  virtual void CopyTo(SEEnclosure& dst, const CPtrMap& map) const;
  // Slot 8: the kinds IsScaledExterior names scale in their own plane about the centre of their
  // vertices; the width scales too. Other kinds are left as they are.
  virtual void ScaleExtEnclosure(double f);
  virtual double GetBodyArea() const { return GetBaseArea(); }
  virtual double CalMainArea() const { return GetBaseArea(); }
  // Slot 11: the cached orientation, computed once.
  virtual Vesk::OrientType CalOrientType1();
  virtual EnclosureType GetEnclosureType() { return kNoEnclosureType; }
  // Slot 13: the refined kind, cached on first use.
  virtual EnclosureType GetEnclosureType2();
  virtual bool IsWindow2() const { return false; }
  // Rows of the 3D view's tips; the element classes describe themselves.
  virtual void GetObjTips(XList<SObjectTipEx>&) const {}
  virtual SESpace* GetRightSpace() const { return nullptr; }
  virtual SESpace* GetLeftSpace() const { return nullptr; }
  // One body item of this element for the mean of kind t facing o (-1: any), when
  // AddEnclosureK_IfAdd lets it in and its body area exceeds 0.001 m²; K is the construction
  // part's GetUValue.
  virtual void AddEnclosureK(SCalMeanValue& mean, Vesk::OrientType o, EnclosureType t, bool boundary) const;
  // The exterior-window K items (and those of closed-balcony windows); the base adds nothing.
  virtual void AddExtWinK(SCalMeanValue&, Vesk::OrientType, int, bool, bool) const {}
  virtual void AddBalcExtWinK(SCalMeanValue&, Vesk::OrientType, int, bool, bool) const {}
  // kg: the construction's weight per area times the main area.
  virtual double CalcWeight() const { return CalcWeightPerArea() * CalMainArea(); }
  // The environment-shading cache and grids; the base holds none (SetupGrids accepts: 1).
  virtual void RefreshGeoCache() {}
  virtual void ClearGeoCache() {}
  // 1 when the ray from the point along the direction is blocked by this element; the base: 0.
  virtual int IsPointShadowed(const XPoint&, const XPoint&) const { return 0; }
  virtual int SetupGrids() { return 1; }
  virtual void ClearGrids() {}

  // Binds the element to its entity (handle, InitExtra) and takes the construction id of its
  // enclosure record; 0 when the entity has no handle (nothing else is read).
  int InitFrom(const AcDbEntity* entity);
  // The same for an object id; 0 when it does not open as an entity.
  int InitFrom(const AcDbObjectId& id);

  // Whether the element passes the closed-balcony wall filter of g_iBalcExtWallMode, its drawing
  // entity being `entity`: 0 excluded, 1 accepted.
  int JudgeBalcExtWallMode(const Entity& entity) const;

  // ---- SEStructElement part ----
  std::string GetGroupKey() const override;
  // The building's working set; null without building.
  TWorkSet* GetWorkSet() const override;
  // The storey's building; null without storey.
  SEBuilding* GetBuilding() const override;

  // ---- features ----
  unsigned GetFeatures() const { return m_uFeatures; }
  void SetFeature(unsigned feature, bool on) { m_uFeatures = on ? (m_uFeatures | feature) : (m_uFeatures & ~feature); }
  bool HasFeature(unsigned feature) const { return (m_uFeatures & feature) != 0; }
  bool IsVirtual() const { return HasFeature(kVirtual); }
  bool IsInsulate() const { return HasFeature(kAdiabatic); }
  void SetInsulate(bool on) { SetFeature(kAdiabatic, on); }
  bool IsLouver() const { return HasFeature(kLouver); }
  bool IsEmpty() const { return HasFeature(kNoBody | kEmpty); }
  void SetEmpty(bool on) { SetFeature(kEmpty, on); }

  // ---- geometry ----
  const AcDbPolyline& GetPolygon() const { return m_polygon; }
  AcDbPolyline& GetPolygon() { return m_polygon; }
  // Copies the polyline's data into the face; false when it cannot be read.
  bool SetPolygon(const AcDbPolyline& pline);
  float GetWidth() const { return m_fWidth; }
  void SetWidth(double w) { m_fWidth = static_cast<float>(w); }
  XPoint GetNormal() const;
  // Angle between the normal and +Z, radians (0 looking up, pi looking down).
  double GetTilt() const;
  // The face in its own plane: the polyline's object coordinates, z the elevation, arcs kept,
  // the polyline's normal. Its plan area is the face's true area.
  void GetFacePoly(XPoly2D& poly) const;
  // The centre of the face's vertices in world coordinates; false for a face without vertices.
  bool GetFaceCentre(XPoint& centre) const;
  // Scales the face about a point of its plane (world coordinates) and the width by f.
  void ScaleAbout(double f, const XPoint& centre);
  // The exterior kinds that the reference building's shape adjustment scales: 1, 3, 5, 7, 12, 14, 21.
  static bool IsScaledExterior(int kind);
  // Area of the face (model units squared); 0 when empty or not a number.
  double GetBaseArea() const;
  // GetBaseArea / width; 0 for a zero width.
  double GetHeight() const;
  // 1 when empty or when the area equals the area of the face's extents within 1e-5; else 0.
  int IsRectangle() const;
  // A strip narrower than 0.08 (metres: the model is converted when it is asked), the width being
  // the short side of the rectangle of equal area and perimeter. The limit argument is not read:
  // every caller passes 0.08.
  bool IsStrip(double limit) const;
  // Volume (model units³) between the face and the horizontal plane z = baseZ, positive for a face
  // above it turned up; 0 for an empty or open outline.
  double GetPathVolume(double baseZ) const;

  Vesk::OrientType GetOrientType() const { return m_orientType; }
  void SetOrientType(Vesk::OrientType o) { m_orientType = o; }
  // The orientation computed afresh: kinds 12, 8, 20 look down; else the standard's tilt classes,
  // else its azimuth classes with the building's north.
  Vesk::OrientType CalOrientType2();
  // The standard's azimuth class of a direction given in degrees, turned by the north of the
  // element's building (the standard's own north without a building).
  Vesk::OrientType CalAzimuthClass(double degrees) const;
  // Angle of the normal's plan projection from +X, radians in [0, 2pi); 0 for a horizontal face.
  // Balcony partitions and their openings between two spaces face away from an unheated left
  // space: the normal is reversed for them.
  double GetAzimuth();

  bool IsWindow() { const int t = GetEnclosureType(); return t == 3 || t == 4 || t == 19; }
  bool IsDoor() { const int t = GetEnclosureType(); return t == 5 || t == 6 || t == 11 || t == 14 || t == 15; }
  bool IsWall();
  bool IsUnderGround() { const int t = GetEnclosureType(); return t == 8 || t == 20 || t == 13; }
  // Kinds 1, 3, 5, 7, 12, 14, 16, 17, 21; kind 18 with a side without space; kinds 15 and 19 as
  // their host wall (ExteriorOfHost).
  bool IsExterior();
  bool IsBoundary() { return IsExterior() || IsUnderGround(); }

  SEStorey* GetStorey() const { return m_pStorey; }
  void SetStorey(SEStorey* s) { m_pStorey = s; }

  // ---- K and D items (SEEnclosureKD.cpp) ----
  // The filter every element passes before it adds items: not empty, adiabatic or virtual, and
  // kept by g_iBaySlabMode (1: no bay-window parts, 2: only bay-window parts).
  bool PassesKDFilter() const;
  // Whether the element belongs to the mean of kind t facing o (-1: any) on the by-kind path:
  // not empty, of kind t, with a space on a side, kept by g_iBayWinMode and the balcony wall
  // filter, not an overhang strip, and passing the side rule. `boundary` asks for elements
  // between a heated and an unheated space.
  bool AddEnclosureK_IfAdd(Vesk::OrientType o, EnclosureType t, bool boundary) const;
  // The party-wall rule of g_nDepartWallMode (1 to 3) for the two spaces; false when either is
  // missing or for any other mode.
  static bool DepartWallRulePasses(const SESpace* left, const SESpace* right);
  // A new item of this element and its storey: kind, weight (m²), K, D, construction id and
  // orientation o (-1 sets none); the caller appends it.
  SCalItem* NewKDItem(int kind, double area, double k, double d, int structId, int o) const;


  // ---- tips (SEEnclosureTips.cpp) ----
  // The kind of the element as the 3D view names it ("外墙", "分户墙", "凸窗顶板" ...), by the refined
  // kind and the feature bits; "未知" for a kind without a name.
  void GetObjDesc(std::string& desc) const override;
protected:
  // Kinds 15 and 19 ask their host wall; an enclosure that is not an opening has none.
  virtual bool ExteriorOfHost() { return false; }
  // The cached refined kind (0: not computed) for classes that refine it their own way.
  EnclosureType GetCachedType2() const { return m_cachedType2; }
  void SetCachedType2(EnclosureType t) { m_cachedType2 = t; }

private:
  unsigned m_uFeatures = 0;
  AcDbPolyline m_polygon;
  float m_fWidth = 0.0f;
  Vesk::OrientType m_orientType = Vesk::kOrientUndetermined;
  EnclosureType m_cachedType2 = kNoEnclosureType; // 0: not computed yet; never copied
  SEStorey* m_pStorey = nullptr;
};
