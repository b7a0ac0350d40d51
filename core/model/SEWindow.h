// SEWindow.h - a window of the model with its external shading device, bay-window data and
// environment shading coefficient.
#pragma once

#include "model/SEComplexObject3d.h"
#include "model/SEOpening.h"

#include <memory>
#include <string>

class SEBalcony;
class SEBaywinData;
class SEExtShading;
class SEPoly3dWithGrids;
struct SERadRes;

class SEWindow : public SEOpening {
public:
  SEWindow();
  // Default construction followed by assignment: the owned device and bay data are copied.
  SEWindow(const SEWindow& other);
  // The opening part, the device and the bay data copied deep, the environment coefficient.
  SEWindow& operator=(const SEWindow& other);
  ~SEWindow() override;

  SEObject* Clone() const override { return new SEWindow(*this); }
  bool IsWindow2() const override { return true; }
  // From the host: exterior wall, gable wall, roof or overhang floor (1, 21, 7, 12) give an exterior
  // window (3), a balcony partition (18) a closed-balcony window (19), anything else (no host
  // included) an inner window (4). A kind set with SetEnclosureType wins.
  EnclosureType GetEnclosureType() override;
  // Fixes the kind whatever the host (windows whose host is not part of the model).
  void SetEnclosureType(EnclosureType k) {
    m_fixedKind = k;
    m_bKindFixed = true;
  }
  // Cached: the first kind, turned into a balcony exterior window (24) when it is 3 and the host is
  // refined to a balcony exterior wall (23).
  EnclosureType GetEnclosureType2() override;
  // The opening part, the device, the device's solids and the bay data.
  void UnitConvert(double f) override;
  // The opening part and the device's solids.
  void TransformBy(const AcGeMatrix3d& m) override;
  // OnWindowBegin, the opening walk, the shading (OnExtShadingBegin/End), the bay data,
  // OnWindowEnd.
  CScanner::TNextAction Scan(CBldgScanner& scanner) override;
  // The opening part, the device and the bay data copied (the grids and the environment
  // coefficient of the target stay as they are).
  void CopyTo(SEOpening& dst, CPtrMap& map) const override;

  // The opening set-up, then: the curtain-wall feature of the window record; the device (a glass
  // set back from the wall's outer face by more than 1e-5 mm under a standard without second
  // extension flag 8 acts as a slab); the environment shading text.
  int InitFrom(SEWall& wall, const TDbOpening& op, const AcDbObjectId& id) override;
  // The opening's polygon set-up, then a skylight (kLouver) with the entity's environment text.
  int InitFrom(const XPoly2D& poly, const AcDbObjectId& id);
  // The opening's wall-filling set-up, then the device, the set-back glass of the type of the
  // window's own label and the environment text of the entity.
  int InitFrom(SEMainEnclosure& wall, bool flag, const AcDbObjectId& id);
  using SEOpening::InitFrom;

  // Exterior (3) and closed-balcony (19) windows facing o (-1: any of the four facades).
  double CalWinArea(int o) override;
  // Exterior and closed-balcony windows facing o scale by f about the insertion point.
  void ScaleWinSize(int o, double f) override;
  // Mode 0: with second extension flag 1 and a device, 1 for a user-input device covering the
  // window whole, else 0; mode 1: a user-input device; mode 2: any device; mode 3: a curtain-wall window
  // or any device; other modes 0.
  int HasAllCoverInputExtShading(int mode) override;

  // ---- external shading device ----
  SEExtShading* GetShading() const { return m_pShading.get(); }
  // Takes the device; a device of kind none (or null) leaves the window without one.
  void SetShading(SEExtShading* s);
  // A copy of the device, unless its kind is none.
  void SetShading(const SEExtShading& s);
  void DeleteShading();
  // A device that is movable or of user input.
  bool IsUserInputShading() const;
  // The device's summer and winter coefficients differ: a movable device, or user input whose
  // seasons differ by 0.001 or more.
  bool IsScSeasonDif() const;
  // User input only: summer SC x own SC <= maxSummer and winter SC x own SC >= minWinter.
  bool IfFitSeasonDifSc(double maxSummer, double minWinter) const;

  // ---- bay window ----
  // Area of one side panel of the bay, (A x s - 2 x c - A) / 2 with A the base area, s the added
  // surface per window area and c the outline area; 0 without bay data.
  double CalSideArea() const;
  SEBaywinData* GetBaywin() const { return m_pBaywin.get(); }
  // Takes the data (null removes it) and points it back at this window.
  void SetBaywin(SEBaywinData* d);
  // How far the bay window this window belongs to stands out of its wall, from the wall's outer face
  // to the bay's outer face (model lengths: millimetres before the model is converted to metres,
  // metres after): the bay data's depth while the window carries it; once the bay conversion has
  // made glass of it (front and sides, or a small bay made flat), the depth it kept; 0 for a window
  // of no bay.
  double GetBayDepth() const;
  void SetBayDepth(double depth) { m_dBayDepth = depth; }

  // ---- environment shading coefficient (share of the window the surroundings leave unshaded) ----
  // In [0, 1]; 1.0 while the drawing text is unresolved; NaN (unknown, shown "－") when not finite.
  double GetEnvShadeCoef() const;
  void SetEnvShadeCoef(double c) { m_fEnvShadeCoef = static_cast<float>(c); }
  // True while the coefficient holds the marker of a per-storey text not yet resolved.
  bool IsEnvShadeCoefPending() const { return m_fEnvShadeCoef < kEnvPendingBelow; }
  // From the drawing text: empty gives false and changes nothing; a text with ":" sets the marker
  // (resolved by GetEnvShadeCoefFromDb once storeys are numbered); any other text is read as a
  // number, kept in [0, 1] (1.0 when it is no number; NaN for "－" or a number that is not finite).
  bool SetEnvShadeCoefF(const std::string& text);
  // Resolves the marker from the entity's text (working drawing, by handle) for the window's
  // storey and facade; 1.0 when the entity or a matching part is missing.
  void GetEnvShadeCoefFromDb();
  // The coefficient a per-storey text gives for storey `storeyNo` and orientation class `o`:
  // "1层:0.8|3层:(东:0.9;南:0.6)" gives 0.6 for storey 3 facing south. 1.0 for an empty text, a
  // text without the storey's part or the facade, and for no number; NaN for "－" or a non-finite one.
  static double EnvShadeCoefOfText(const std::string& text, int storeyNo, int o);

  // ---- ray-cast environment shading (the window's grid of cells, SEWindowEnvShade.cpp) ----
  // Makes the grid when there is none, from the outline moved 0.012 (12 mm in metres) out along
  // the normal, cut with the shading settings' grid size; 0 when the outline is not a polygon or
  // no cell lies inside it. A grid that would hold too many cells, or whose cells cannot be
  // allocated, is refused with a message naming the window (its handle).
  int SetupGrids() override;
  void ClearGrids() override;
  SEPoly3dWithGrids* GetGrids() const { return m_pGrids.get(); }
  // The grid's radiation record 0 (summer), 1 (winter) or 2 (any other index: the rest of the
  // year); null without a grid.
  SERadRes* GetRadRes(int index) const;
  // Sun-lit share of the window for a light direction `sun` (pointing from the sun, the way the
  // light travels), cell areas weighted. Light from in front of the window lights a cell unless the
  // building blocks the ray from the cell's centre towards the sun; light from behind or along the
  // glass lights none (0). 0.0 without grid, cells or building. `record` appends the share to the
  // grid's history.
  double CalShadeRatio(const XPoint& sun, bool record);
  // The coefficient from the light directions of the window's orientation class (east, south, west,
  // north or roof window) that the installation's shading settings give (g_ExtShadeSet): the mean
  // of the recorded sun-lit shares. Without a grid, without a building, for another class, or when
  // the settings give none of the class's directions, nothing is measured and the coefficient is
  // 1.0, the window counted unshaded.
  void CalEnvShadeCoef();
  // The coefficient from the four light directions of the window's class: each share recorded,
  // the coefficient the mean of the grid's whole history (kept in [0, 1]). 1.0, false, without a
  // grid with cells or without building.
  bool CalEnvShadeCoef(const XPoint (&suns)[4]);
  // Empties the grid's history of sun-lit shares; nothing without a grid.
  void ClearHistoryShadeRatioValues();

  // ---- coefficients and items of the weighted means ----
  // Seasons of the shading coefficients.
  enum Season : int { kWholeYear = 0, kSummer = 1, kWinter = 2 };
  // The device's coefficient SD for the season (SEExtShading::CalShadeCoef with the window's width,
  // height and azimuth): 1.0 without a device.
  double CalShadeCoef(int season) const;
  // The coefficient counted for the window: the environment coefficient when the working set uses
  // environment shading, else the device's (the hourly method CalShadeCoefJS under other-flag 32).
  // In [0, 1], or NaN when the device or the environment gives no finite number (the coefficient is
  // unknown; its readers print "－" and draw no conclusion from it).
  double GetExOrEnvShadeCoef(int season) const;
  // The hourly methods on the summer design day, the hours weighted by the radiation on the
  // window's facade that the current city's radiation provider (g_GetJwServer) gives:
  //   CalShadeRadRatio  the radiation-weighted shaded share of the window ("遮阳率");
  //   CalShadeCoefJS    the radiation-weighted coefficient, 1 - |shaded share|;
  //   CalShadeCoefJSz   CalShadeCoefJS x the construction's own SC, except on a south facade (x 1).
  // The outputs, when given, receive the 24 hourly radiation values (W/m²) and shaded shares (-1 for
  // an hour without sun on the facade). A user-input device gives its summer SC (and 1 - it as the
  // share) with zeroed outputs. Without a provider (or without the project's city record) the
  // message "\n 当前城市的遮阳率计算尚未实现!" goes to the command line: the coefficient is then 1.0
  // and the shaded share 0.0 (no shading is credited).
  double CalShadeRadRatio(double* radiation24 = nullptr, double* ratios24 = nullptr) const;
  double CalShadeCoefJS(double* radiation24 = nullptr, double* ratios24 = nullptr) const;
  double CalShadeCoefJSz() const;

  // ---- the device's solids (its geometry cache, for the ray-cast shading runs) ----
  // The device's solids (slab or louvre) as 3D faces appended to `entities` (free-standing; release
  // them with ReleaseEntSet), placed on the window: built upright at the sill midpoint facing the
  // window's azimuth, then, for a sloped window, turned by pi/2 minus the angle between the
  // window's normal and Z about normal x Z through that point. Answers the number appended.
  int Output3d(AcDbVoidPtrArray& entities) const;
  // Rebuilds the cache from Output3d (emptied for a window without slab or louvre), bound to the
  // window's id and handle; ClearGeoCache empties it.
  void RefreshGeoCache() override;
  void ClearGeoCache() override;
  // Nonzero when the device's solids block the ray from `pt` towards the sun (`light` points the
  // way the light travels).
  int IsPointShadowed(const XPoint& pt, const XPoint& light) const override;
  SEComplexObject3d& GetGeoCach() { return m_shadeGeo; }
  const SEComplexObject3d& GetGeoCach() const { return m_shadeGeo; }
  // Item kind 0: a K item of the window facing o (-1: any facade) when it passes the heated-side,
  // bay, stair, balcony-wall, kind (g_nCalWinMode) and area filters; kind 1: an SC item with the
  // season's, summer's and winter's coefficients. The weight is the window area (m²).
  void AddCalWinKSC(int itemKind, Vesk::OrientType o, SCalMeanValue& mean, int season) const override;
  // A closed-balcony window (kind 19) facing o lets its closed-balcony space add the SC items of
  // the balcony's exterior windows (item kind 1 only).
  void AddCalBalcExtWinKSC(int itemKind, Vesk::OrientType o, SCalMeanValue& mean, int season) const;
  // K items of the windows of second kind `kind` facing o with the layer count (0: any), shaded
  // (true) or unshaded (false), and, with `oneHeated`, exactly one heated side; the body area as
  // weight.
  void AddEnclTypeExtWinK(SCalMeanValue& mean, EnclosureType kind, Vesk::OrientType o, int layers, bool shaded,
                          bool oneHeated) const;
  void AddExtWinK(SCalMeanValue& mean, Vesk::OrientType o, int layers, bool shaded, bool oneHeated) const override {
    AddEnclTypeExtWinK(mean, kExtWindow, o, layers, shaded, oneHeated);
  }
  void AddBalcExtWinK(SCalMeanValue& mean, Vesk::OrientType o, int layers, bool shaded, bool oneHeated) const override {
    AddEnclTypeExtWinK(mean, kBalconyExtWindow, o, layers, shaded, oneHeated);
  }
  // The SC item of this window for the season with the given SC before shading (the window area
  // facing o as weight); nothing for an area at most 0.001 m².
  void AddWinSCItem(SCalMeanValue& mean, Vesk::OrientType o, int season, double sc) const;

  static constexpr float kEnvPending = -10000.0f;
  static constexpr float kEnvPendingBelow = -1000.0f;

  // Device, set-back glass of the opening type (`label`, glazing type of the entity's kind name)
  // and environment text of the entity `e`.
  void TakeWindowData(const AcDbEntity* e, const std::string& label);
  // The bay data of a bay opening of the wall: an opening of kind 5 deeper than the snap distance or
  // one of kind 4 that carries a bay record. The record's kind and dimensions, the slab constructions
  // of the entity's bay-window record, the side panels of the opening's flag bits 16 and 17 (a set
  // bit: that side is glazed, part of the opening, and has no panel; a deep
  // opening at its wall's end turns the corner on that side), the plan outline and what the bay adds
  // per window area; a kind-4 bay marks its wall as holding bay windows.
  void TakeBayData(const AcDbEntity* e, SEWall& wall, const TDbOpening& op);

  // ---- balcony windows (SEWindowBalc.cpp) ----
  // Makes this fresh window the window of an enclosed balcony's wall: the wall's whole length, the
  // balcony's window height above its rail height, labelled "CB" with width and height in dm.
  void MakeBalcWin(const SEBalcony& balcony, SEWall& wall);


  // ---- tips (SEOpeningTips.cpp) ----
  // The opening rows, then the own SC (or SHGC), the environment or device coefficients and their
  // product with the own value.
  void GetObjTips(XList<SObjectTipEx>& tips) const override;
private:

  EnclosureType m_fixedKind = kNoEnclosureType;
  bool m_bKindFixed = false; // false: the host decides
  std::unique_ptr<SEExtShading> m_pShading;
  std::unique_ptr<SEBaywinData> m_pBaywin;
  double m_dBayDepth = 0.0; // the converted bay's depth (GetBayDepth)
  float m_fEnvShadeCoef = 1.0f;
  std::unique_ptr<SEPoly3dWithGrids> m_pGrids; // between SetupGrids and ClearGrids of a shading run
  SEComplexObject3d m_shadeGeo;                // the device's solids, between RefreshGeoCache and ClearGeoCache

  // The 24 hourly radiation values and shaded shares of the rectangular method; false (message
  // printed) without a radiation provider or city record.
  bool HourlyShading(double (&radiation)[24], double (&ratios)[24]) const;
};
