// TMatStructThermal.cpp - steady thermal values of a construction: surface resistances, R, K, D,
// ground K, absorptance, shading coefficients, tolerance tests and thickness fitting.
//
// The sums follow the thermal design code GB 50176 (R = Σ d/λ, K = 1/(Ri + ΣR + Re), D = Σ R·S).
// Ground floors without a K table add to their insulation the resistances that give the ground K of
// an uninsulated floor of JGJ 26-95: 0.52 W/(m²·K) in the perimeter zone, 0.30 in the inner zone.
#include "library/TMatStruct.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "library/CompareFloat.h"
#include "library/CGetGrdK.h"
#include "library/TMaterial.h"
#include "library/TThermalParams.h"
#include "library/ThermalTol.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CStructDatEx.h"
#include "settings/CVesStdSetting.h"
#include "settings/CWinStructTrans.h"
#include "settings/SettingsContext.h"
#include "ui/MessageBoxService.h"

#include <cmath>
#include <limits>

namespace {

// Rounds by printing with three decimals and reading the text back, so a computed K is the same
// number its printed text gives, e.g. 0.86957 becomes 0.870.
double RoundThermal3(double v) { return AtofC(FormatFixed(v, 3)); }

// Compares the whole text, so a name that merely contains one of the entries does not match, and
// an empty usage name matches none of the lists used below.
bool IsOneOf(const std::string& s, std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (s == n)
      return true;
  return false;
}

// Exact names, unlike the search for "地面" anywhere in the name in CalcCheckR and FitCheckR, which
// accepts more usage names.
bool IsGroundFloorName(const std::string& usage) { return usage == "周边地面" || usage == "非周边地面"; }

// Added resistances of the ground formula (m²·K/W): 1/0.52 perimeter, 1/0.3 inner zone.
constexpr double kPerimeterGroundR = 1.0 / 0.52;
constexpr double kInnerGroundR = 1.0 / 0.3;

// A limit within this distance of 1.16 stands for the standard's insulation conductivity limit.
constexpr double kStdLimitMark = 1.16;

// Sets a layer's thickness to 0 for the lifetime of the guard.
class ZeroThick {
public:
  // A null layer is accepted and makes the guard do nothing.
  explicit ZeroThick(TMatLayer* layer) : m_layer(layer), m_thick(layer ? layer->GetThick() : 0) {
    if (m_layer)
      m_layer->SetThick(0);
  }
  // Puts the saved thickness back at the end of the scope, overwriting whatever was set meanwhile.
  // A fitted thickness must therefore be written after the guard is gone.
  ~ZeroThick() {
    if (m_layer)
      m_layer->SetThick(m_thick);
  }
  // A copy would restore the thickness a second time, possibly over a newer value.
  ZeroThick(const ZeroThick&) = delete;
  ZeroThick& operator=(const ZeroThick&) = delete;

private:
  TMatLayer* m_layer;
  int m_thick;
};

} // namespace

// ---- Surface resistances ----

void TMatStruct::_CalcAirR(double& rIn, double& rOut, double rIn0, double rOut0) const {
  rIn = rIn0;
  rOut = rOut0;
  // An inner floor has room air on both sides, so the inner value serves twice: the summer pair
  // (0.11, 0.05) becomes (0.11, 0.11). Ground contact has no outer air film, hence 0.
  if (ParentNameFindInnerFloor())
    rOut = rIn0;
  else if (ParentNameFindGroundFloor())
    rOut = 0;
}

void TMatStruct::CalcAirR(double& rIn, double& rOut) const {
  // These values stand for usage names that the list below does not know. A listed name replaces
  // both of them, whatever the two name tests here have set.
  rIn = 0.11;
  rOut = 0.04;
  if (ParentNameFindInnerFloor())
    rOut = 0.11;
  else if (ParentNameFindGroundFloor())
    rOut = 0;

  const TThermalParams p = CurThermalParams();
  const std::string& u = m_usage;
  if (IsOneOf(u, {"户墙", "控温与非控温空间隔墙"})) {
    rIn = p.rVerIn;
    rOut = p.rVerUnHeating;
  } else if (u == "控温与非控温空间楼板") {
    rIn = p.rSlabUnder;
    rOut = p.rHorUnHeating;
  } else if (u == "与室外连通的地下室顶板") {
    rIn = p.rSlabUnder;
    rOut = p.rOpeningGrdTopFlr;
  } else if (IsOneOf(u, {"屋顶", "周边屋顶", "屋顶防火隔离带", "凸窗顶板"})) {
    rIn = p.rHorUpIn;
    rOut = p.rHorUpOut;
  } else if (IsOneOf(u, {"外墙", "阳台隔墙", "梁柱", "热桥梁", "热桥板", "凸窗侧板", "外门", "开敞阳台外门", "外窗",
                         "阳台隔窗", "幕墙", "天窗"})) {
    rIn = p.rVerIn;
    rOut = p.rVerOut;
  } else if (IsOneOf(u, {"挑空楼板", "凸窗底板"})) {
    rIn = p.rHorDownIn;
    rOut = p.rHorDownOut;
  } else if (IsGroundFloorName(u)) {
    rIn = p.rHorDownIn;
    rOut = 0;
  } else if (u == "地下墙") {
    // Earth lies against the outer side, so there is no outer surface resistance.
    rIn = p.rVerIn;
    rOut = 0;
  } else if (IsOneOf(u, {"内墙", "户门", "内门", "封闭阳台门", "内窗"})) {
    // Both faces look into the building, so the vertical inner resistance is taken twice.
    rIn = p.rVerIn;
    rOut = p.rVerIn;
  } else if (u == "楼板") {
    rIn = p.rHorDownIn;
    rOut = p.rSlabUnder;
  }
}

// ---- R and K ----

double TMatStruct::GetExR() const {
  return m_exData ? m_exData->GetExRVal() : 0.0;
}

bool TMatStruct::ExRIsByRou() const {
  return m_exData && m_exData->ByRou();
}

// The sum is not checked for zero here, so a caller that divides by it tests it first, as CalcK
// does. Layers of 1.0 with surfaces 0.11 and 0.04 and no extra resistance give 1.15, hence K
// 0.870.
double TMatStruct::CalcR() const {
  double rIn, rOut;
  CalcAirR(rIn, rOut);
  return CalcMatR() + rIn + rOut + GetExR();
}

double TMatStruct::CalMatK(double rIn, double rOut) const {
  const double r = CalcMatR() + rIn + rOut;
  return r <= kTolDivisor ? 0.0 : 1.0 / r;
}

double TMatStruct::GroundFormulaK(double rIns) const {
  return 1.0 / (rIns + (m_usage == "周边地面" ? kPerimeterGroundR : kInnerGroundR));
}

double TMatStruct::CalMatK_Summer() const {
  // For ground floors the ground formula takes the place of the surface resistances, and only
  // insulating layers count.
  if (IsGroundFloorName(m_usage))
    return GroundFormulaK(CalcInsMatR(kStdLimitMark));
  double rIn, rOut;
  CalcAirR_Summer(rIn, rOut);
  return CalMatK(rIn, rOut);
}

double TMatStruct::CalMatK_Winter() const {
  double rIn, rOut;
  CalcAirR_Winter(rIn, rOut);
  return CalMatK(rIn, rOut);
}

double TMatStruct::CalcKB(int) const {
  double rIn, rOut;
  CalcAirR(rIn, rOut);
  // Layers without material or with an ignored one give R 0 (TMatLayer::CalcR).
  return CalMatK(rIn, rOut);
}

// With method 0 a basement wall is not a ground element here, so CalcK treats it as an ordinary
// construction through CalcR.
bool TMatStruct::IsGroundElement(int grdKMethod) const {
  return IsGroundFloorName(m_usage) || (m_usage == "地下墙" && grdKMethod >= 1);
}

double TMatStruct::CalcK() const {
  const TThermalParams p = CurThermalParams();
  double k = 0;
  if (!IsGroundElement(p.grdKMethod)) {
    const double r = CalcR();
    k = r <= kTolThermalZero ? 0.0 : 1.0 / r;
  } else {
    const double rIns = CalcInsMatR(kStdLimitMark);
    if (p.grdKMethod == 1) {
      // The table knows two kinds, so a basement wall shares kind 1 with the inner zone. Its
      // distance class is fixed at 0, while floors take theirs from the distance limit.
      const int kind = m_usage == "周边地面" ? 0 : 1;
      const int far = m_usage == "地下墙" ? 0 : (p.inOutDistance > p.inOutDistLmt ? 1 : 0);
      k = CGetGrdK::gs_GrdK.GrdK(rIns, kind, far);
    } else if (p.grdKMethod == 2) {
      // Method 2 counts the full layer resistance, with neither surface, extra nor ground
      // resistance added.
      const double r = CalcMatR();
      k = std::fabs(r) <= kTolGroundZero ? 0.0 : 1.0 / r;
    } else {
      k = GroundFormulaK(rIns);
    }
  }
  // Rounding comes last, so each branch delivers three decimals, the precision at which IsAutoCal
  // compares this value with the stored K.
  return RoundThermal3(k);
}

bool TMatStruct::NeedCalcGroundK() const {
  return IsGroundFloorName(m_usage) || (m_usage == "地下墙" && CurThermalParams().grdKMethod == 1);
}

double TMatStruct::CalcInsMatR(double limit) const {
  // Passing 1.16 asks for the current standard's limit and not for 1.16 itself. The comparison
  // below is strict: a layer exactly at the limit is not counted.
  if (std::fabs(limit - kStdLimitMark) <= kTolSameValue)
    limit = CurThermalParams().heatMatKLimit;
  double r = 0;
  for (TMatLayer* l = m_layers.GetFirst(); l; l = m_layers.GetNext(l))
    if (l->AdjConductivity() < limit)
      r += l->CalcR();
  return r;
}

double TMatStruct::CalcNormalInsMatR() const {
  double r = 0;
  const CHeatConJudge& judge = CVesStdSetting::g_stdSet.GetHeatConJudge();
  for (TMatLayer* l = m_layers.GetFirst(); l; l = m_layers.GetNext(l))
    if (judge.IsHeatInsMatLay(l))
      r += l->CalcR();
  return r;
}

double TMatStruct::CalcCheckR() {
  if (m_usage.find("地面") != std::string::npos || m_usage.find("地下墙") != std::string::npos)
    return g_iCalcInsAttrib ? CalcInsMatR(kStdLimitMark) : CalcMatR();
  // While stored K and D still match the layers, the total is summed afresh. Otherwise the stored
  // K is taken as the truth, e.g. 0.5 gives 2.0. GetUValue may rewrite m_K, so this method cannot
  // be const.
  if (IsAutoCal())
    return CalcR();
  const double k = GetUValue(0);
  return k > kTolThermalZero ? 1.0 / k : 0.0;
}

int TMatStruct::CalcSelfR(double& r) {
  double rIn, rOut;
  CalcAirR(rIn, rOut);
  // For ground constructions the stored K is replaced by the computed one before use, so this call
  // changes the object.
  if (NeedCalcGroundK())
    CalUValue();
  if (m_K < kTolThermalZero)
    return 0;
  // K 0.5 with surfaces 0.11 and 0.04 gives 2 - 0.15 = 1.85. K 8 would give 0.125 - 0.15, which is
  // below zero and is stored as 0 with the answer still 1.
  r = 1.0 / m_K - rIn - rOut;
  if (r < kTolSameValue)
    r = 0;
  return 1;
}

double TMatStruct::GetRRatio(const double* pK) {
  double r0 = 0;
  if (pK) {
    double rIn, rOut;
    CalcAirR(rIn, rOut);
    // The tolerance test keeps a zero K from being divided by. Unlike CalcSelfR, this branch lets
    // a negative remainder through.
    r0 = *pK > kTolDivisor ? 1.0 / *pK - rIn - rOut : 0.0;
  } else if (!CalcSelfR(r0)) {
    r0 = 0;
  }
  if (r0 < kTolThermalZero)
    AfxMessageBox(StrFormat("\n警告：%s号构造传热系数过大，可能设置有误", m_id.c_str()), MB_ICONWARNING);
  const double r = CalcR();
  return r > kTolThermalZero ? r0 / r : 1.0;
}

double TMatStruct::GetDRatio() const {
  const double computed = m_layers.CalInertiaIndex();
  // Stored D over computed D, e.g. 3.0 / 2.5 = 1.2. When either is practically zero the answer is
  // 1.0, a factor that changes nothing.
  return m_D >= kTolThermalZero && computed > kTolThermalZero ? m_D / computed : 1.0;
}

double TMatStruct::GetUValue(int withoutOuterSurface) {
  // Constructions under ground get their stored K refreshed first unless otherFlag4 is set. The
  // two corrections below work on the local k and leave m_K alone.
  const TThermalParams p = CurThermalParams();
  if (!p.otherFlag4 && IsUnderGndStruct())
    CalUValue();
  double k = m_K;
  // Takes the extra resistance back out of K: K 0.5 with an extra 0.2 gives 1 / (2 - 0.2) = 0.556.
  // If nothing positive remains the answer is 0.
  if (p.ecfCalcingK && p.extFlag2048 && (p.extFlag16384 || ExRIsByRou()) && k > kTolDivisor) {
    const double r = 1.0 / k - GetExR();
    k = r > kTolDivisor ? 1.0 / r : 0.0;
  }
  // Starts from the k already corrected above. K 0.5 with an outer resistance of 0.04 gives 1 /
  // 1.96 = 0.510.
  if (withoutOuterSurface && k > kTolDivisor) {
    double rIn, rOut;
    CalcAirR(rIn, rOut);
    const double r = 1.0 / k - rOut;
    k = r > kTolDivisor ? 1.0 / r : 0.0;
  }
  return k;
}

bool TMatStruct::IsNeed2CalUValue() const { return std::fabs(m_K - CalcK()) >= kTolSameValue; }

bool TMatStruct::IsNeed2CalDValue() const { return std::fabs(m_D - m_layers.CalInertiaIndex()) >= kTolSameValue; }

// K and D must both match; a hand-entered value in either one is enough to answer false.
bool TMatStruct::IsAutoCal() const {
  if (ParentNameIsWindow())
    return false;
  return CompareFloat(CalcK(), m_K, 3) == 0 && CompareFloat(m_layers.CalInertiaIndex(), m_D, 3) == 0;
}

// ---- Absorptance ----

bool TMatStruct::HasRou() const {
  return IsOneOf(m_usage, {"屋顶", "周边屋顶", "屋顶防火隔离带", "外墙", "阳台隔墙", "梁柱", "热桥梁", "热桥板", "凸窗侧板",
                           "凸窗顶板"});
}

double TMatStruct::GetRou(bool corr) const {
  // Extra data take precedence over the project's settings. Without them the usage name selects
  // the roof, door or wall value, and corr has no influence on the door value.
  if (m_exData)
    return m_exData->GetRouVal(*this, corr);
  int kind = 2; // walls
  if (IsOneOf(m_usage, {"屋顶", "周边屋顶", "屋顶防火隔离带"}))
    kind = 0;
  else if (IsOneOf(m_usage, {"外门", "开敞阳台外门", "封闭阳台门", "户门", "内门"}))
    kind = 1;
  const CCurEnvSetting* env = GetCurEnvSettingPtr();
  if (!env)
    return 0.0; // no project is current
  return kind == 0 ? env->_GetRoofAbsorbCo(corr) : kind == 1 ? env->_GetDoorAbsorbCo() : env->_GetWallAbsorbCo(corr);
}

void TMatStruct::SetRou(double rho) {
  // Extra data are created on first use and belong to this construction. From then on GetRou asks
  // them instead of the project settings. IsAutoCal is evaluated before they are attached.
  if (!m_exData)
    m_exData = new CStructDatEx(GetId(), IsAutoCal() ? 1 : 0);
  m_exData->SetRouValue(rho);
}

std::string TMatStruct::GetRouStr(bool corr) const {
  return m_exData ? m_exData->GetRou(*this, corr) : std::string();
}

// ---- Shading coefficients ----

double TMatStruct::GetSCValue() {
  // An outer door's coefficient follows from its colour and K: ρ 0.7 with K 3.0 gives 2.1 / 16.5 =
  // 0.127. Its stored SC is not consulted.
  if (m_usage == "外门" || m_usage == "开敞阳台外门")
    return GetRou(true) * GetUValue(0) / 16.5; // opaque door: SC = ρ·K / αe with αe = 16.5 W/(m²·K)
  return m_SC;
}

double TMatStruct::GetGlassSC() {
  const double sc = GetSCValue();
  ISettingsContext* context = g_SettingsContext.Get("the window make-up of a construction");
  if (!context)
    return std::numeric_limits<double>::quiet_NaN();
  // Without a window make-up for this id the whole window's coefficient is returned unchanged. An
  // id text that is not a whole number ends up there too.
  if (const CWinStructTrans* w = context->WinStructTrans(GetId()))
    return w->CalcGlsScValue(sc);
  return sc;
}

// ---- Tolerance tests ----

bool TMatStruct::EqualUValue(double k) const { return CompareFloat(k, m_K, 3) == 0; }

// A rho of 0 or less and a d below kTolNotGiven mean that no such value is required, and that test
// is skipped. K is tested in every case that gets past rho.
bool TMatStruct::EqualUDValue(double k, double d, double rho) const {
  if (rho > 0 && CompareFloat(rho, GetRou(false), 2) != 0)
    return false;
  if (CompareFloat(k, m_K, 3) != 0)
    return false;
  return d < kTolNotGiven || CompareFloat(d, m_D, 3) == 0;
}

bool TMatStruct::EqualWinPara(double k, double sc) {
  return CompareFloat(k, m_K, 3) == 0 && CompareFloat(sc, GetSC(), 3) == 0;
}

bool TMatStruct::EqualRDValue(double r, double d) {
  // An absolute band, not a rounding: with 2.00 required, 2.02 passes and 2.04 fails.
  if (std::fabs(CalcCheckR() - r) >= 0.03)
    return false;
  return d < kTolNotGiven || std::fabs(m_D - d) < 0.03;
}

// ---- Thickness fitting ----

double TMatStruct::FitCheckR() const {
  // The check resistance of a ground or basement construction is a layer sum. For any other
  // construction CalcCheckR answers the total R only while the stored K still matches the layers;
  // with the insulation layer taken out it would answer the old stored 1/K, and the fitting would
  // size the insulation to the difference between the target and the old total. The rest of the
  // layers is what the fitting needs, so their total resistance is taken.
  if (m_usage.find("地面") != std::string::npos || m_usage.find("地下墙") != std::string::npos)
    return g_iCalcInsAttrib ? CalcInsMatR(kStdLimitMark) : CalcMatR();
  return CalcR();
}

bool TMatStruct::SetK(double k) {
  if (k < kTolNotGiven)
    return false;
  // Without layers there is nothing to fit, so the target is simply stored and D stays as it was.
  if (m_layers.GetLength() == 0) {
    m_K = k;
    return true;
  }
  const double rt = 1.0 / k;
  TMatLayer* ins = GetMinCondLay();
  double rest = 0;
  {
    // The inner braces matter: the guard must restore the old thickness before ins->SetR runs, or
    // its destructor would overwrite the fitted one.
    ZeroThick zero(ins);
    rest = CalcR();
    // Under ground the remaining resistance is read back from CalcK so that the ground's share is
    // included. For a perimeter floor under method 0 with no other insulation, CalcK gives 0.52,
    // so rest is 1.923; a target K of 0.3 then needs 3.333 - 1.923 = 1.410.
    if (IsUnderGndStruct()) {
      const double kRest = CalcK();
      if (kRest > 0.0001)
        rest = 1.0 / kRest;
    }
  }
  const double need = rt - rest;
  bool ok = false;
  if (IsUnderGndStruct()) {
    // A target above what the other layers give needs no insulation; a negative resistance would
    // make a negative thickness.
    ok = ins->SetR(need > 0 ? need : 0.0);
  } else if (need >= kTolNotGiven) {
    ok = ins->SetR(need);
  } else {
    double rIn, rOut;
    CalcAirR(rIn, rOut);
    // Above what the surfaces alone allow no thickness reaches the target: nothing changes.
    const double layersR = rt - rIn - rOut - GetExR();
    // The other layers alone already reach the target, so the resistance is set on the whole layer
    // list instead of the insulation. K 2.0 with surfaces 0.15 leaves 0.35 for the layers.
    ok = layersR >= kTolNotGiven && m_layers.SetR(layersR);
  }
  if (ok) {
    // The target itself is stored, not a K recomputed from the fitted layers; D is recomputed
    // because the thicknesses have changed.
    m_K = k;
    m_D = m_layers.CalInertiaIndex();
  }
  return ok;
}

bool TMatStruct::SetR(double r) {
  if (r < kTolNotGiven)
    return false;
  if (m_layers.GetLength() == 0) {
    m_K = 1.0 / r;
    return true;
  }
  TMatLayer* ins = GetMinCondLay();
  double rest = 0;
  {
    ZeroThick zero(ins);
    // Measured with FitCheckR so that ground constructions are fitted in the same kind of
    // resistance that CalcCheckR later compares with the requirement.
    rest = FitCheckR();
  }
  const double need = r - rest;
  bool ok = false;
  if (IsUnderGndStruct()) {
    ok = ins->SetR(need > kTolNotGiven ? need : 0.0);
  } else if (need >= kTolNotGiven) {
    ok = ins->SetR(need);
  } else {
    double rIn, rOut;
    CalcAirR(rIn, rOut);
    ok = m_layers.SetR(r - rIn - rOut - GetExR());
  }
  if (ok) {
    m_K = 1.0 / r;
    m_D = m_layers.CalInertiaIndex();
  }
  return ok;
}

bool TMatStruct::FitTwoLayers(double rt, double d, bool byCheckR) {
  TMatLayer* a = GetMinCondLay();
  TMatLayer* b = GetMaxSMatLayer();
  if (!a || !b || a == b)
    return false; // one layer cannot reach two targets (its S would equal itself)
  double r1 = 0, d1 = 0;
  {
    // With both layers at zero, r1 and d1 are what the remaining layers contribute. Both
    // thicknesses are back before the code below can refuse.
    ZeroThick za(a), zb(b);
    r1 = byCheckR ? FitCheckR() : CalcR();
    d1 = m_layers.CalInertiaIndex();
  }
  if (rt < r1 || d < d1)
    return false;
  const double sa = a->GetHeatStoreCoef(), sb = b->GetHeatStoreCoef();
  // Nearly equal heat storage coefficients make the two equations below dependent, and their
  // difference is the divisor.
  if (sa < kTolNotGiven || sb < kTolNotGiven || std::fabs(sa - sb) < kTolThermalZero)
    return false;
  // R_A + R_B = Rt − R1 and S_A·R_A + S_B·R_B = D − D1 (D = Σ R·S).
  const double ra = ((d - d1) - (rt - r1) * sb) / (sa - sb);
  // With 1.6 of resistance and 3.0 of D missing, S 0.3 and 17: ra = (3.0 - 27.2) / (0.3 - 17) =
  // 1.449 and rb = 0.151. Check: 0.3 × 1.449 + 17 × 0.151 = 3.0.
  const double rb = (rt - r1) - ra;
  // A negative share means the two targets cannot be met together. No thickness has been written
  // yet, so refusing leaves the layers unchanged.
  if (ra < 0 || rb < 0)
    return false;
  auto thick = [](const TMatLayer* l, double r) {
    // Thickness is in whole millimetres, rounded to nearest: λ 0.04 with R 1.449 gives 57.96, so
    // 58. The minimum of 1 keeps a layer from vanishing.
    const int t = static_cast<int>(l->AdjConductivity() * r * 1000 + 0.5);
    return t < 1 ? 1 : t;
  };
  const int ta = thick(a, ra), tb = thick(b, rb);
  a->SetThick(ta);
  b->SetThick(tb);
  return true;
}

bool TMatStruct::SetKD(double k, double d) {
  if (d < kTolNotGiven)
    return SetK(k);
  if (k < kTolNotGiven)
    return false;
  const long n = m_layers.GetLength();
  if (n == 0) {
    m_K = k;
    m_D = d;
    return true;
  }
  // One thickness cannot meet two targets, so K wins, and SetK recomputes D from the fitted layer.
  if (n == 1)
    return SetK(k);
  const double rt = 1.0 / k;
  // Layers already close enough keep their thicknesses; only the stored figures move to the
  // targets.
  if (std::fabs(CalcR() - rt) < kTolFit && std::fabs(m_layers.CalInertiaIndex() - d) < kTolFit) {
    m_K = k;
    m_D = d;
    return true;
  }
  if (!FitTwoLayers(rt, d, false))
    return false;
  m_K = k;
  m_D = d;
  return true;
}

bool TMatStruct::SetRD(double r, double d) {
  if (d < kTolNotGiven)
    return SetR(r);
  if (r < kTolNotGiven)
    return false;
  const long n = m_layers.GetLength();
  if (n == 0) {
    m_K = 1.0 / r;
    m_D = d;
    return true;
  }
  if (n == 1)
    return SetR(r);
  // The same measure that FitTwoLayers uses when byCheckR is true, so the shortcut and the fit
  // agree on what r means.
  if (std::fabs(FitCheckR() - r) < kTolFit && std::fabs(m_layers.CalInertiaIndex() - d) < kTolFit) {
    m_K = 1.0 / r;
    m_D = d;
    return true;
  }
  if (!FitTwoLayers(r, d, true))
    return false;
  m_K = 1.0 / r;
  m_D = d;
  return true;
}

// ---- Hainan insulating coating ----

double TMatStruct::GetExR_Insulate_HaiNan(int orient) const {
  // The coating counts only with the global switch on, extra data present and no DOE2 calculation
  // running; the extra data's description must also contain the coating's name.
  if (!g_iK_Insulate_HaiNan || !m_exData || CurThermalParams().doe2Calcing)
    return 0.0;
  if (m_exData->GetExRDesc().find("涂刷盈速粒隔热涂料（海南）") == std::string::npos)
    return 0.0;
  double c = 0;
  switch (orient) {
  case 0: // east
  case 2: // west
    c = 2.35;
    break;
  case 1: // south
    c = 3.95;
    break;
  case 3: // north
    c = 3.22;
    break;
  case 4: // up (roofs)
    c = 1.17;
    break;
  default:
    c = 0;
  }
  // Derived from the stored K: south with K 1.5 gives 3.95 / 1.5 - 0.14 = 2.493. A large K can
  // make it negative, e.g. 1.17 / 10 - 0.14 for a roof.
  return m_K < 0.001 ? 0.0 : c / m_K - 0.14;
}

double TMatStruct::GetK_Insulate_HaiNan(int orient) {
  const double ex = GetExR_Insulate_HaiNan(orient);
  // A zero or negative extra resistance means no coating effect, so the ordinary K is returned.
  if (ex < kTolThermalZero)
    return GetUValue(0);
  if (NeedCalcGroundK())
    CalUValue();
  // The coating is added in series: K 1.5 facing south gives 0.667 + 2.493 = 3.160, hence 0.316.
  const double r = m_K > kTolThermalZero ? 1.0 / m_K : 0.0;
  return r + ex <= kTolThermalZero ? 0.0 : 1.0 / (r + ex);
}
