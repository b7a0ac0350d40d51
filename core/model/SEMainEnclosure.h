// SEMainEnclosure.h - the opaque enclosure that carries openings: base of walls, floors and roofs.
//
// It owns or refers to its openings, answers which of them count for the window-to-wall ratios,
// forwards the window and shading work to them and keeps a geometry cache of its own face for the
// environment-shading ray casting.
#pragma once

#include "model/SEComplexObject3d.h"
#include "model/SEEnclosure.h"
#include "model/SEOpening.h"

#include "foundation/DStack.h"
#include "foundation/XList.h"

class SEWindow;

class SEMainEnclosure : public SEEnclosure {
public:
  // own: 1 when the element owns its openings (walls), 0 when its list only refers to them (floors).
  explicit SEMainEnclosure(int own = 1) : m_openings(own) {}
  SEMainEnclosure(const SEMainEnclosure& other);
  // The enclosure's assignment; the openings list takes the source's ownership flag, and only an
  // owning list receives clones of the source's openings (hosted by this element); the geometry
  // cache is assigned.
  SEMainEnclosure& operator=(const SEMainEnclosure& other);
  ~SEMainEnclosure() override;

  // ---- SEObject and SEEnclosure slots ----
  SEObject* Clone() const override { return new SEMainEnclosure(*this); }
  // The enclosure's conversion and the cache's; the openings are converted with the storey's lists.
  void UnitConvert(double f) override;
  // The face and the cache.
  void TransformBy(const AcGeMatrix3d& m) override;
  CScanner::TNextAction Scan(CBldgScanner& scanner) override;
  // Exterior kinds only: the face, width and every opening (face and width) scale by f about the
  // centre of the face's vertices; the cache takes the same scaling.
  void ScaleExtEnclosure(double f) override;
  // The base area less the openings' areas.
  double GetBodyArea() const override { return CalMainArea(); }
  double CalMainArea() const override { return GetBaseArea() - CalHoleArea(); }
  // Each opening's items in list order; nothing for an empty element.
  void AddExtWinK(SCalMeanValue& mean, Vesk::OrientType o, int a, bool b, bool c) const override;
  void AddBalcExtWinK(SCalMeanValue& mean, Vesk::OrientType o, int a, bool b, bool c) const override;
  // The windows' caches, then, for an element that is not empty and has a space on exactly one
  // side, its own: the faces of its polygon, with its id and handle.
  void RefreshGeoCache() override;
  // The windows' caches, then the element's own.
  void ClearGeoCache() override;
  // 1 when the element's own cache blocks the ray (light meeting the face against its normal),
  // else when a window opening reports the ray blocked.
  int IsPointShadowed(const XPoint& pt, const XPoint& dir) const override;
  // The windows' grids; always 1.
  int SetupGrids() override;
  void ClearGrids() override;

  // ---- slots added here (27 to 33) ----
  // The enclosure copy, then the openings: an owning list gets copies entered in the map, a
  // referring list the mapped pointers; the cache is assigned.
  using SEEnclosure::CopyTo;
  virtual void CopyTo(SEMainEnclosure& dst, CPtrMap& map) const;
  // The element's own K and D items (SEMainEnclosureKD.cpp).
  virtual void AddCalKD(SCalMeanValue& mean) const;
  virtual void SetLeftSpace(SESpace*) {}
  virtual void SetRightSpace(SESpace*) {}
  virtual SESpace* GetSpace() const { return nullptr; }
  // Sun-lit ratios and environment coefficients of the windows (their shading grids).
  virtual void CalShadeRatio(const XPoint& sun, bool record);
  virtual void CalEnvShadeCoef();

  void AddOpening(SEOpening* o);
  XList<SEOpening>& GetOpenings() { return m_openings; }
  const XList<SEOpening>& GetOpenings() const { return m_openings; }
  SEComplexObject3d& GetGeoCach() { return m_geoCache; }
  const SEComplexObject3d& GetGeoCach() const { return m_geoCache; }
  // Sum of the openings' base areas (empty openings count 0).
  double CalHoleArea() const;
  // The space on the other side of s; null when s is neither side.
  SESpace* GetNeighbour(const SESpace* s) const;
  bool IsExterior2() const { return !GetLeftSpace() || !GetRightSpace(); }
  // Outer surface resistance, m²·K/W, by kind: exterior 0.05 in summer, 0.04 otherwise; inner 0.11;
  // ground and underground 0; any other kind 0.04.
  double GetRSide(bool summer);

  // Whether the element's openings count for window area (the orientation is not read): exterior,
  // gable, balcony-partition, underground walls, roofs and overhang floors that are neither empty,
  // adiabatic nor virtual (adiabatic bay side parts count when the standard orients bay boards by
  // their own facade), filtered by the spaces' window-ratio filter, the bay-window treatment and
  // the switches g_nClosedBalcMode, g_nCalWinMode and g_iBayWinAreaMode.
  bool IsCalWinArea(int o);
  // IsCalWinArea, or an inner or party wall while window-ratio flag 16 counts them as wall area.
  bool IsCalWallArea(int o);
  // Keeps, for a calculation of one opening, only the openings whose handle equals `handle` (case
  // ignored) when storeyNo is below -999 or the element's storey number and o is -1 or the
  // element's fresh orientation; any other call removes every opening. Answers the number kept.
  int LeaveOpening(const char* handle, int storeyNo, int o);
  // An outer element of a space left out of the calculation (or of no space) stops being envelope:
  // it becomes empty and, unless it lies under ground, its face shades the others as an obstacle
  // of its storey. False, nothing changed, for an empty element, one between two spaces, one of a
  // space that counts, or one without storey; false also for an emptied underground element.
  bool ConvertExEncOfExcludeSpaceToEnvShading();

  // ---- window and door sums over the openings ----
  // Each 0 when the element does not count for window area (IsCalWinArea). Window area facing o
  // (-1: the four facades), the openings' CalWinArea.
  double CalWinArea(int o);
  // Door area facing o, the openings' CalDoorArea.
  double CalDoorArea(int o);
  // Window area of the single-glazed openings (fewer than two glass layers by the construction's
  // first layer text, else by the working set's window make-up); 0 also without working set.
  double Cal1GlsWinArea(int o);
  // Glass curtain walls facing o: their window area added to `curtain`, that of the single-glazed
  // ones (as Cal1GlsWinArea tells them) to `single`; false when a curtain wall's glass layers are not
  // known (its share of single glazing cannot be told).
  bool AddCurtainGlazing(int o, double& curtain, double& single);
  // Pushes, in list order, every window whose window area facing o exceeds 0.0001.
  void GetWinAreaItem(int o, DStack<SEWindow>& stack);
  // The openings' K or SC items, for a counted element, filtered by g_iBaySideWinMode (bay side
  // parts) and g_nBayWinSelfMode (1: fronts with side windows, 2: fronts without).
  void AddCalWinKSC(int itemKind, Vesk::OrientType o, SCalMeanValue& mean, int season);
  // For exterior, gable walls and roofs, each opening's ScaleWinSize.
  void ScaleWinSize(int o, double f);
  // The windows' (kinds 3, 4, 19) answers: -1 when the element does not apply (see Applies) or no
  // window answers; 0 when a window answers 0; else 1.
  int ChkAllCoverInputExtShading(int o, int mode);
  // -1 when the element does not apply or has no window; 0 when a window has no season-dependent
  // SC or its SC does not fit the active-shading range (summer at most lo, winter at least hi);
  // else 1.
  int IfHasActiveShadingRange(double lo, double hi, int o);
  // 1 when a window has a user-input device, `max` then the largest transmittance of those; else 0
  // (max 0).
  int MaxInputExtShadingPermeateRat(int o, double& max);
  // Empties the windows' histories of sun-lit ratios.
  void ClearHistoryShadeRatioValues();

  // ---- K and D items and the element values built on them (SEMainEnclosureKD.cpp) ----
  // The element itself when its refined kind is t, else each opening asked the same.
  void AddEnclosureK(SCalMeanValue& mean, Vesk::OrientType o, EnclosureType t, bool boundary) const override;
  // 0 for an adiabatic element, else the construction's K for the element's orientation.
  double GetUValue() const override;
  // W/(m²·K): with thermal bridges not corrected in the construction, the mean K of an exterior
  // or gable wall's own items plus the heat of their bridges over their area; otherwise GetUValue.
  double CalKWinter() const;
  // W/(m²·K): 0 for an adiabatic element; with thermal bridges not corrected in the construction,
  // the mean K of the element's items plus their bridges' heat; otherwise from the construction:
  // ground 1/(R + 1/0.3), perimeter ground 1/(R + 1/0.52) with R of the insulating layers, any other
  // kind 1/(outer surface summer R + own R + 0.11); 0 without construction.
  double CalKSummer() const;
  // The mean D of the element's own items; 0 for an adiabatic element; with thermal bridges
  // corrected in the construction, the construction's D (0 without construction).
  double CalDValue() const;
  // The element's single item: its main area above 1e-6 m², K for its orientation, its D.
  void AddMainKDItem(SCalMeanValue& mean) const;
  // The base area (m²) when the element counts for window area facing o and faces o (o -1: any
  // of the four facades); roofs and floors (o 4) are kept or left out by g_iBaySlabMode; else 0.
  double EnvelopAreaFacing(int o) const;
  // The envelope area as a window ratio sees it: 0 for a bay-window part other than the main window
  // while the standard's window-ratio flag 0x20 leaves those out; else `area`.
  double WithoutMinorBayParts(double area) const;


  // ---- tips (SEEnclosureTips.cpp) ----
  // Kind, facade, construction, K/D/ρ (R for ground and underground kinds), the means of a wall's
  // own items, areas, then "外边界 绝热" or the summer inner-surface temperature.
  void GetObjTips(XList<SObjectTipEx>& tips) const override;
private:
  // Whether the element's windows are asked for their input shading facing o: a counted element or
  // a bay part (not a bay side part while g_iBaySideWinMode is 1), facing o (-1: any), with openings.
  bool InputShadingApplies(int o);

  XList<SEOpening> m_openings;
  SEComplexObject3d m_geoCache;
};
