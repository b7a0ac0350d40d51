// SEExtShading.h - the external shading device of a window in the model: its kind and the values of
// the three kinds of device (slab, louver, user-entered coefficients), the name of the shading
// record it was taken from, the movable flag and the distance from the glass to the wall's outer
// face; and the device's shading coefficient SD by the applied standard's method.
//
// The device lives with the property records because the window's shading record is one (it
// derives from it and hands its values over with CopyTo); the model's windows own copies, and the
// window keeps the device's solids (its geometry cache), which belong to the model. The kinds are
// exclusive by the kind; the parts of the other kinds keep whatever they held.
//
// Units: lengths in metres once the model is converted (UnitConvert), azimuths in radians from
// east (+x) counter-clockwise, so pi/2 faces north and 3pi/2 south. SD is the fraction of the solar
// gain the device lets through: 1 means no shading. Degenerate input gives the neutral value (1 for
// a coefficient, 0 for a shadowed share), never an error: negative or non-finite lengths count as
// absent.
//
// Methods (SD formulas) by the applied standard:
//   table    the standard's own coefficient table (section "外遮阳计算"), when it has one;
//   JGJ75    the hot-summer warm-winter residential method (parent standards JGJ75-2003/2012);
//   public   GB 50189-2005, or the Jiangsu public-building formulas when the standard names them.
// The baffle's share of shadow comes from the parallel-light projection of the baffle onto the
// window for fixed sun positions (CalShadowRatio); the hourly methods take the sun of the summer
// design day (ClimateTables' CalSunVector).
#pragma once

#include "records/CPrShutterShading.h"
#include "records/CPrSlabShading.h"
#include "records/CPrUserInputShading.h"

#include "draftkernel/XPoint.h"
#include "foundation/XList.h"

#include <string>

class SObjectTipEx;

class SEExtShading {
public:
  enum ShadingType : int { kNone = 0, kSlab = 1, kShutter = 2, kUserInput = 3 };
  // The formula family of the built-in method.
  enum CalMethod : int { kMethodJGJ75 = 1, kMethodPublic = 2 };
  // Season of a coefficient: the mean of summer and winter, summer, winter.
  enum CalSeason : int { kAnnual = 0, kSummer = 1, kWinter = 2 };

  SEExtShading() = default;
  explicit SEExtShading(ShadingType kind) : Type(kind) {}
  explicit SEExtShading(const SESlabShading& slab) { SetShading(slab); }
  explicit SEExtShading(const SEShutterShading& shutter) { SetShading(shutter); }
  explicit SEExtShading(const SEUserInputShading& user) { SetShading(user); }
  SEExtShading(const SEExtShading&) = default;
  SEExtShading& operator=(const SEExtShading&) = default;
  virtual ~SEExtShading() = default;

  ShadingType GetShadingType() const { return Type; }
  void SetShadingType(ShadingType k) { Type = k; }
  // No device: kind none, not movable, no glass distance.
  void Clear() {
    Type = kNone;
    Acti = 0;
    m_dGlsDistExt = 0.0;
  }
  // A slab whose glass sits back from the wall's outer face reaches that much further: the glass
  // distance (above 1e-5) is added to the overhang's and the fins' projections (where each is
  // above -1e-5) and taken off the device, unless the standard keeps the distance apart (second
  // extension flag 8). Other kinds are left unchanged.
  void AdjustByGlsDistExt();
  // Scales every length of the device by f (drawing millimetres to metres: 0.001): the slab's
  // projections, distances and baffle height, the louver's blade lengths, spacing and equivalent
  // projection, and the glass distance. Transmittances, counts and coefficients stay.
  void UnitConvert(double f);
  // The part of that kind (the balcony flag of a slab included) and the kind.
  void SetShading(const SESlabShading& slab) {
    static_cast<SESlabShading&>(Slab) = slab;
    Type = kSlab;
  }
  void SetShading(const SEShutterShading& shutter) {
    static_cast<SEShutterShading&>(Shutter) = shutter;
    Type = kShutter;
  }
  void SetShading(const SEUserInputShading& user) {
    static_cast<SUserInputShading&>(UserInput) = user;
    Type = kUserInput;
  }

  // Zeroes the six values of a slab device (projections, distances, baffle height and its
  // transmittance): what is left of a slab when only the glass set-back will shade the window.
  static void ClearExtShadingData(SESlabShading& slab);
  // Zeroes a louver's lengths (projection, spacing, droop, equivalent projection) and marks its
  // blade count as not given (-1).
  static void ClearExtShadingData(SEShutterShading& shutter);

  // ---- the standard's method ----
  // kMethodJGJ75 under the parent standards JGJ75-2003 and JGJ75-2012, else kMethodPublic.
  static CalMethod GetMethod();
  // Under JGJ75: 1 when the standard's geographic scope is exactly "北区", else 2. Otherwise 2 for
  // "夏热冬冷", 3 for "夏热冬暖", else 1.
  static int GetRegion();

  // ---- the coefficient ----
  // SD of a window `width` x `height` facing `azimuth` in `season`, by the applied standard's method
  // and region (CalShadeCoef_ShangHai2008 is the same).
  double CalShadeCoef(double width, double height, double azimuth, CalSeason season) const;
  double CalShadeCoef_ShangHai2008(double width, double height, double azimuth, CalSeason season) const {
    return CalShadeCoef(width, height, azimuth, season);
  }
  // SD by the given built-in method and region, unless the standard has its own coefficient table,
  // which then decides. User coefficients give their season's value (the mean for kAnnual, 1 for a
  // season out of range); no device gives 1.
  double CalShadeCoef(CalMethod method, int region, double width, double height, double azimuth,
                      CalSeason season) const;
  // The annual SD of the overhang alone (GetHSc: the fins and baffle taken away, or a louver kept
  // only with horizontal blades), of the fins alone (GetVSc), and what the rest contributes:
  // GetOSc = SD / GetHSc / GetVSc, 1 when either of those is below 1e-6 (a deep overhang can shade
  // the window whole). Other kinds of device give 1.
  double GetHSc(double width, double height, double azimuth) const;
  double GetVSc(double width, double height, double azimuth) const;
  double GetOSc(double width, double height, double azimuth) const;

  // ---- the fitted formulas (SD of one board: projection A, distance B to the opposite edge) ----
  // GB 50189-2005 by region (1 to 3; another region gives 1) and eight orientation sectors.
  double CalPBShadeCoGB50189(int region, double azimuth, double A, double B, int horizontal) const;
  // JGJ 75-2003 interpolated between the facades; a season other than summer or winter is the mean
  // of both in region 1 and the summer value elsewhere.
  double CalPBShadeCoJGJ75(int region, double azimuth, double A, double B, int horizontal, CalSeason season) const;
  // The Jiangsu public-building formulas for slabs and for louvres, by the standard's orientation
  // class of the azimuth.
  double CalPBShadeCoDGJ32_2010(double azimuth, double A, double B, int horizontal) const;
  double CalPBShadeCoDGJ32_2010_ShutterShading(double azimuth, double A, double B, int horizontal) const;
  // The public-building formula the standard chooses: the Jiangsu one under public-building
  // shading standard 2, else GB 50189.
  double ___CalPBShadeCo(int region, double azimuth, double A, double B, int horizontal) const;

  // ---- geometry of the shadow ----
  // The louver as an equivalent slab: overhang (horizontal blades) or fins (vertical blades) of the
  // louver's projection, a baffle of its droop, the transmittance from the blade count (permille);
  // Ev kept. 1, or 0 for a blade direction other than 0 and 1 (only the transmittance is set).
  static int ConvertShading(const SEShutterShading& shutter, SESlabShading& slab);
  // The slab the formulas work on: a slab device's own part (balcony flag included), or a louver's
  // equivalent slab with the height (horizontal blades) or the width (vertical blades) replaced by
  // the blade spacing. False, nothing changed, for other kinds.
  bool Convert2SlabShd(SESlabShading& slab, double& width, double& height) const;
  // The share of the window (0 to 1) that the baffle shadows, the mean over the four typical sun
  // positions of the season (`summer` not 0: summer) for the window's facade. 0 for other kinds of
  // device and for a window without area.
  double CalShadowRatio(double width, double height, double azimuth, int summer) const;
  // The matrix projecting along `ray` onto the plane a x + b y + c z + d = 0 (plane = {a, b, c, d});
  // false, m untouched, when the ray runs along the plane.
  static bool GetShadowMatrix(const double (&plane)[4], const XPoint& ray, double (&m)[4][4]);

  // ---- hourly shading on the summer design day ----
  // |shadow of the baffle / window area| for every hour 0 to 23 at the latitude (degrees north).
  void CalShdRatio(double latitude, double width, double height, double azimuth, double* ratios24) const;
  // The rectangular method: the shaded share of the window at the hour from the overhang's and the
  // fins' shadow rectangles; -1 when the sun is below the horizon or behind the facade.
  double CalShdRatioJs(double latitude, double width, double height, double azimuth, int hour) const;
  void CalShdRatioJs(double latitude, double width, double height, double azimuth, double* ratios24) const;
  // Radiation-weighted means over the hours whose ratio is not negative: the shaded share, and the
  // coefficient (1 - |ratio|). 1 when those hours weigh nothing (1e-6 or less).
  static double CalShadeRadRatio(const double* weights24, const double* ratios24);
  static double CalShadeCoefJS(const double* weights24, const double* ratios24);

  // ---- comparison and tips ----
  // Same values for this device's kind (lengths and coefficients to three decimals); the other
  // device's kind is not compared.
  bool Equal(const SEExtShading& other) const;
  // The device's properties as tip rows (the list is emptied first).
  void GetObjTips(XList<SObjectTipEx>& tips) const;

  ShadingType Type = kNone;
  CPrSlabShading Slab;           // valid for kSlab
  CPrShutterShading Shutter;     // valid for kShutter
  CPrUserInputShading UserInput; // valid for kUserInput
  std::string Name;              // the shading record's name
  int Acti = 0;                  // not 0: movable shading
  double m_dGlsDistExt = 0.0;    // glass to the wall's outer face, same unit as the lengths

private:
  // The built-in method on the slab `s` (already converted), and the table method.
  double CalBuiltIn(const SESlabShading& s, CalMethod method, int region, double width, double height,
                    double azimuth, CalSeason season) const;
  double CalByTable(const SESlabShading& s, double width, double height, double azimuth, CalSeason season) const;
  // Area (window units²) of the baffle's shadow on the window for light along `ray` (world, either
  // way: the projection is the same), the slab `s` already converted.
  static double ShadowArea(const SESlabShading& s, double width, double height, double azimuth, const XPoint& ray);
  // CalShadowRatio on the converted slab `s`.
  static double ShadowRatioOf(const SESlabShading& s, double width, double height, double azimuth, bool summer);
};
