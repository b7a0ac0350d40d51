// SEWindowMeans.cpp - a window's shading coefficients as the means count them and the K and SC
// items it adds to a weighted mean.
#include "model/SEWindow.h"

#include "model/ModelModes.h"
#include "model/SCalMeanValue.h"
#include "model/SEMainEnclosure.h"
#include "model/SESpace.h"

#include "base/AdsOut.h"
#include "draftkernel/Entity.h"
#include "library/CGetJwServer.h"
#include "library/IGetJ.h"
#include "library/TMatStruct.h"
#include "records/SEExtShading.h"
#include "settings/CVesStdSetting.h"
#include "settings/CQxcsItemEx.h"
#include "settings/TWorkSet.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace {

// Other-flag bits of the standard read here.
constexpr int kOtherHourlyShading = 32;     // the device's coefficient from the hourly method
constexpr int kOtherOneHeatedSide = 0x1000; // windows count only between a heated and an unheated side
constexpr int kOtherGlassSC = 0x10000;      // K items carry the glass SC instead of the construction's
// Windows of at most this area (m²) add no item.
constexpr double kMinItemArea = 0.001;

// Exactly one of the window's sides is a heated space (a missing side is not heated).
bool OneSideHeated(const SESpace* l, const SESpace* r) {
  const int heated = (l && l->HasFeature(SESpace::kHeated) ? 1 : 0) + (r && r->HasFeature(SESpace::kHeated) ? 1 : 0);
  return heated == 1;
}

// The stair-space switch: 1 leaves out windows of stair spaces, 2 keeps only those. A window
// without space passes unless `noSpaceFails`.
bool StairModePasses(const SESpace* space, bool noSpaceFails) {
  if (g_iStairMode != 1 && g_iStairMode != 2)
    return true;
  if (!space)
    return !noSpaceFails;
  return space->IsStairSpace() == (g_iStairMode == 2);
}

// Bay-window parts: only those under mode 2, none under mode 1.
bool BayModePasses(const SEEnclosure& e) {
  const bool bay = e.HasFeature(SEEnclosure::kBayWindowPart);
  return g_iBayWinMode == 2 ? bay : g_iBayWinMode == 1 ? !bay : true;
}

// The owner wall's entity passes the closed-balcony wall filter (no filter: no drawing is read).
bool HostPassesBalcWallMode(const SEMainEnclosure* host) {
  if (!host || g_iBalcExtWallMode == 0)
    return true;
  return host->JudgeBalcExtWallMode(Entity::FromHandle(host->GetHandle())) != 0;
}

// o1 matches o, or o is -1 and o1 is one of the four facades.
bool OrientMatches(int o1, int o) { return o1 == o || (o == -1 && o1 >= 0 && o1 <= 3); }

// The window's closed-balcony space (left first) or null.
SESpace* ClosedBalcSpace(const SESpace* l, const SESpace* r) {
  if (l && l->IsClosedBalc())
    return const_cast<SESpace*>(l);
  if (r && r->IsClosedBalc())
    return const_cast<SESpace*>(r);
  return nullptr;
}

// A coefficient kept in [0, 1]. What is no finite number (a device whose sizes give none, an
// environment coefficient nobody could compute) is unknown, NaN: counting it as unshaded or fully
// shaded would make up a figure nobody gave.
double Coef01(double c) { return std::isfinite(c) ? std::clamp(c, 0.0, 1.0) : std::numeric_limits<double>::quiet_NaN(); }

} // namespace

double SEWindow::CalShadeCoef(int season) const {
  if (!m_pShading)
    return 1.0;
  SEWindow& self = const_cast<SEWindow&>(*this);
  return m_pShading->CalShadeCoef(GetWidth(), GetHeight(), self.GetAzimuth(),
                                  static_cast<SEExtShading::CalSeason>(season));
}

double SEWindow::GetExOrEnvShadeCoef(int season) const {
  const TWorkSet* ws = GetWorkSet();
  if (ws && ws->GetUseEnvShading2())
    return Coef01(GetEnvShadeCoef());
  if (CVesStdSetting::g_stdSet.HasOtherFlag(kOtherHourlyShading))
    return Coef01(CalShadeCoefJS());
  return Coef01(CalShadeCoef(season));
}

bool SEWindow::HourlyShading(double (&radiation)[24], double (&ratios)[24]) const {
  std::fill(std::begin(radiation), std::end(radiation), 0.0);
  std::fill(std::begin(ratios), std::end(ratios), 0.0);
  IGetJ* provider = g_GetJwServer.GetCurJ();
  TWorkSet* ws = GetWorkSet();
  if (!provider || !ws) {
    adsout << "\n 当前城市的遮阳率计算尚未实现!";
    return false;
  }
  SEWindow& self = const_cast<SEWindow&>(*this);
  int o = self.CalOrientType1();
  if (o < Vesk::kEast || o > Vesk::kUp)
    o = Vesk::kNorth;
  for (int hour = 0; hour < 24; ++hour)
    radiation[hour] = provider->GetJ(hour, static_cast<Vesk::OrientType>(o));
  // A window without a device is shaded by nothing: a device of kind none gives no shadow.
  const SEExtShading none;
  const SEExtShading& device = m_pShading ? *m_pShading : none;
  const double latitude = ws->GetQXCS().m_dValue[CQxcsItem::V3]; // degrees north
  device.CalShdRatioJs(latitude, GetWidth(), GetHeight(), self.GetAzimuth(), ratios);
  return true;
}

namespace {
// Copies the 24 values to an output when one is given.
void CopyOut(const double (&from)[24], double* to) {
  if (to)
    std::copy(std::begin(from), std::end(from), to);
}
} // namespace

double SEWindow::CalShadeRadRatio(double* radiation24, double* ratios24) const {
  double radiation[24], ratios[24];
  if (m_pShading && m_pShading->GetShadingType() == SEExtShading::kUserInput) {
    std::fill(std::begin(radiation), std::end(radiation), 0.0);
    std::fill(std::begin(ratios), std::end(ratios), 0.0);
    CopyOut(radiation, radiation24);
    CopyOut(ratios, ratios24);
    return 1.0 - m_pShading->UserInput.GetSummerSC();
  }
  const bool have = HourlyShading(radiation, ratios);
  CopyOut(radiation, radiation24);
  CopyOut(ratios, ratios24);
  // Without the hours' radiation no shading can be credited: the shaded share is 0, not 1.
  return have ? SEExtShading::CalShadeRadRatio(radiation, ratios) : 0.0;
}

double SEWindow::CalShadeCoefJS(double* radiation24, double* ratios24) const {
  double radiation[24], ratios[24];
  if (m_pShading && m_pShading->GetShadingType() == SEExtShading::kUserInput) {
    std::fill(std::begin(radiation), std::end(radiation), 0.0);
    std::fill(std::begin(ratios), std::end(ratios), 0.0);
    CopyOut(radiation, radiation24);
    CopyOut(ratios, ratios24);
    return m_pShading->UserInput.GetSummerSC();
  }
  const bool have = HourlyShading(radiation, ratios);
  CopyOut(radiation, radiation24);
  CopyOut(ratios, ratios24);
  return have ? SEExtShading::CalShadeCoefJS(radiation, ratios) : 1.0;
}

double SEWindow::CalShadeCoefJSz() const {
  const int o = const_cast<SEWindow&>(*this).CalOrientType1();
  const double z = o == Vesk::kSouth ? 1.0 : GetSelfSC();
  return CalShadeCoefJS() * z;
}

void SEWindow::AddWinSCItem(SCalMeanValue& mean, Vesk::OrientType o, int season, double sc) const {
  // The kinds and the orientation are cached on first use, hence the const_cast.
  SEWindow& self = const_cast<SEWindow&>(*this);
  const double area = self.CalWinArea(o);
  if (!(area > kMinItemArea))
    return;
  auto* item = new SCalWinSC;
  item->m_pElement = &self;
  item->m_sName = GetHandle();
  item->m_pStorey = GetStorey();
  item->m_dWeight = area;
  item->m_dK = GetUValue();
  item->m_iStructId = GetApplyStructId();
  item->m_orients.SetOrient(self.CalOrientType1());
  item->m_sLabel = GetLabel();
  if (m_pShading)
    item->m_sShadeDesc = m_pShading->Name;
  item->m_dSCw = GetExOrEnvShadeCoef(season);
  item->m_dScExtSum = GetExOrEnvShadeCoef(kSummer);
  item->m_dScExtWin = GetExOrEnvShadeCoef(kWinter);
  item->m_dValue2 = sc * item->m_dSCw;
  mean.Append(item);
}

void SEWindow::AddCalWinKSC(int itemKind, Vesk::OrientType o, SCalMeanValue& mean, int season) const {
  SEWindow& self = const_cast<SEWindow&>(*this);
  if (IsEmpty())
    return;
  const SESpace* l = GetLeftSpace();
  const SESpace* r = GetRightSpace();
  if (CVesStdSetting::g_stdSet.HasOtherFlag(kOtherOneHeatedSide) && !OneSideHeated(l, r))
    return;
  if (!BayModePasses(*this) || !StairModePasses(l ? l : r, false) || !HostPassesBalcWallMode(GetHost()))
    return;
  const int o1 = self.CalOrientType1();
  const int k2 = self.GetEnclosureType2();
  const SESpace* balc = ClosedBalcSpace(l, r);
  const int mark = balc ? balc->GetAoBalc() : 0;
  bool selected = false;
  switch (g_nCalWinMode) {
  case 0: selected = k2 == kExtWindow || k2 == kClosedBalconyWindow; break;
  case 1: selected = k2 == kExtWindow; break;
  case 2: selected = k2 == kClosedBalconyWindow; break;
  case 3: selected = k2 == kClosedBalconyWindow && mark == 0; break;
  case 4: selected = k2 == kClosedBalconyWindow && mark != 0; break;
  default: return;
  }
  if (k2 == kBalconyExtWindow && g_nClosedBalcMode == 1)
    selected = true;
  if (!selected || !OrientMatches(o1, o))
    return;
  const double area = self.CalWinArea(o);
  if (!(area > kMinItemArea))
    return;
  if (itemKind == 0) {
    auto* item = new SCalItem;
    item->m_pElement = &self;
    item->m_sName = GetHandle();
    item->m_pStorey = GetStorey();
    item->m_dWeight = area;
    item->m_dK = GetUValue();
    item->m_dValue2 = CVesStdSetting::g_stdSet.HasOtherFlag(kOtherGlassSC) ? GetGlassSC() : GetSelfSC();
    item->m_iStructId = GetApplyStructId();
    item->m_orients.SetOrient(o1);
    mean.Append(item);
  } else if (itemKind == 1) {
    AddWinSCItem(mean, o, season, CVesStdSetting::g_stdSet.HasOtherFlag(kOtherGlassSC) ? GetGlassSC() : GetSelfSC());
  }
}

void SEWindow::AddCalBalcExtWinKSC(int itemKind, Vesk::OrientType o, SCalMeanValue& mean, int season) const {
  SEWindow& self = const_cast<SEWindow&>(*this);
  if (IsEmpty() || itemKind != 1 || self.GetEnclosureType() != kClosedBalconyWindow)
    return;
  SESpace* balc = ClosedBalcSpace(GetLeftSpace(), GetRightSpace());
  if (!balc)
    return;
  const int mark = balc->GetAoBalc();
  if ((g_nCalWinMode == 3 && mark != 0) || (g_nCalWinMode == 4 && mark == 0))
    return;
  if (!OrientMatches(self.CalOrientType1(), o))
    return;
  balc->BalcExtWinSC(mean, season, -1);
}

void SEWindow::AddEnclTypeExtWinK(SCalMeanValue& mean, EnclosureType kind, Vesk::OrientType o, int layers,
                                  bool shaded, bool oneHeated) const {
  SEWindow& self = const_cast<SEWindow&>(*this);
  if (IsEmpty() || self.GetEnclosureType2() != kind)
    return;
  const SESpace* l = GetLeftSpace();
  const SESpace* r = GetRightSpace();
  if (!BayModePasses(*this) || !StairModePasses(l ? l : r, true) || !HostPassesBalcWallMode(GetHost()))
    return;
  const SEExtShading* s = m_pShading.get();
  const bool unshaded = !s || s->GetShadingType() == SEExtShading::kNone ||
                        s->GetShadingType() == SEExtShading::kUserInput ||
                        (g_iAddExtWinKMode == 1 && s->GetShadingType() == SEExtShading::kSlab && IsUserInputShading());
  if (unshaded == shaded)
    return;
  if (oneHeated && !OneSideHeated(l, r))
    return;
  const int o1 = self.CalOrientType1();
  if (!OrientMatches(o1, o))
    return;
  TMatStruct* st = GetApplyStruct();
  if (!st)
    return;
  int n = st->GetWinNumLayer();
  if (n < 1 || n > 3)
    n = 2;
  if (layers != 0 && n != layers)
    return;
  const double area = GetBodyArea();
  if (!(area > kMinItemArea))
    return;
  auto* item = new SCalItem;
  item->m_pElement = &self;
  item->m_sName = GetHandle();
  item->m_pStorey = GetStorey();
  item->m_dWeight = area;
  item->m_dK = st->GetUValue(0);
  item->m_dValue2 = GetSelfSC();
  item->m_iStructId = GetApplyStructId();
  item->m_orients.SetOrient(o1);
  mean.Append(item);
}
