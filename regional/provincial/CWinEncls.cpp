// CWinEncls.cpp - the solar gain of a window through its external shading.
#include "CWinEncls.h"

#include "DesignDayClimate.h"
#include "DesignDayState.h"

#include "SolarAngles.h"
#include "model/SCalItem.h"
#include "model/SEWindow.h"
#include "records/SEExtShading.h"

#include <algorithm>

#ifdef VESK_PROVINCE_JIANGSU
#include "CJiangSuOptions.h"
#include "JiangSuLookup.h"
#endif

// Works out the hourly solar gain of a window from its sunlit part for direct radiation and its
// whole area for diffuse. The direct part goes through SunlitArea to ShadedArea, which takes the
// latitude from g_DesignDay and the shading from the window's record. The engine therefore has to
// set g_DesignDay before asking for gains, and in Guizhou the solar rows must be loaded too. An
// item whose element is no window gets a shaded area of 0.
SEWindow* CWinEncls::ShadingElementOf() const {
  SEEnclosure* element = ItemElement();
  if (element == nullptr || !element->IsWindow())
    return nullptr;
  return dynamic_cast<SEWindow*>(element);
}

double CWinEncls::ShadedArea(int hour) const {
  SEWindow* window = ShadingElementOf();
  if (window == nullptr)
    return 0.0;
  double W = window->GetWidth();
  const double Ab = window->GetBaseArea();
  // The height is derived so that W × H gives the base area again: 3 m² at a width of 1.5 m makes
  // 2 m. A width of 0 gives height 0 instead of a division by zero.
  double H = W > 0.0 ? Ab / W : 0.0;
  const double facade = FacadeSunAzimuth(window->GetAzimuth());
  double altitude = 0.0, azimuth = 0.0;
  CalSunVector(altitude, azimuth, g_DesignDay.m_dLatitude, hour);
  const SEExtShading* record = window->GetShading();
  SSlabShadow shadow;
  // Stays null when the window has no shading record. A record that yields no slab still passes a
  // shadow, with its default values.
  const SSlabShadow* shade = nullptr;
  if (record != nullptr) {
    shade = &shadow;
    SESlabShading slab;
    bool haveSlab = false;
    if (record->GetShadingType() == SEExtShading::kSlab) {
      slab = record->Slab;
      haveSlab = true;
    }
#ifdef VESK_PROVINCE_JIANGSU
    else if (record->GetShadingType() == SEExtShading::kShutter) {
      haveSlab = record->Convert2SlabShd(slab, W, H);
    }
#endif
    if (haveSlab)
      shadow = SSlabShadow{slab.Ah, slab.Eh, slab.Av, slab.Ev, slab.Dh};
  }
  return ::ShadedArea(W, H, Ab, facade, altitude, azimuth, shade);
}

double CWinEncls::SunlitArea(int hour) const {
  const double a = GetA();
  const double shaded = ShadedArea(hour);
  // An item may stand for several equal windows merged into it (its element is the first of them):
  // the shaded share of that window applies to the whole item, so that a sun behind the facade
  // leaves none of them sunlit.
  const SEWindow* window = ShadingElementOf();
  const double ab = window ? window->GetBaseArea() : 0.0;
  // With a base area of 2 m², 0.5 m² of it shaded and an item of 6 m², the share is 0.25 and 1.5
  // m² count as shaded. The cap at 1 keeps the shaded part within the item's area; a base area
  // near 0 cannot give a share, so the shaded area is then used as it is.
  if (ab > 1e-9)
    return ::SunlitArea(a, a * std::min(1.0, shaded / ab));
  return ::SunlitArea(a, shaded);
}

double CWinEncls::GetDirectSC() const {
#ifdef VESK_PROVINCE_JIANGSU
  // Slab and shutter records act through ShadedArea instead, so only a user-entered record changes
  // the coefficient.
  if (SEWindow* window = ShadingElementOf())
    if (const SEExtShading* record = window->GetShading())
      if (record->GetShadingType() == SEExtShading::kUserInput)
        return m_dSC * record->UserInput.GetSummerSC();
#endif
  return m_dSC;
}

std::string CWinEncls::GetWinSCName() const {
  const auto* sc = dynamic_cast<const SCalWinSC*>(m_pItem);
  return sc ? sc->m_sLabel : std::string();
}

double CWinEncls::DirectGain(int hour) {
#ifdef VESK_PROVINCE_GUIZHOU
  return SunlitArea(hour) * g_SolarIZ.Get(hour, m_iOrient) * GetDirectSC();
#else
  const JiangSu::Zone zone = g_DesignDay.m_bColdZone ? JiangSu::kCold : JiangSu::kHotSummerColdWinter;
  return SunlitArea(hour) * JiangSu::CLQ(hour, m_iOrient, g_DesignDay.m_iWeightType) *
         JiangSu::D1(zone, m_iOrient) * GetDirectSC();
#endif
}

double CWinEncls::DiffuseGain(int hour) {
#ifdef VESK_PROVINCE_GUIZHOU
  return GetA() * g_SolarIS.Get(hour, m_iOrient) * m_dSC;
#else
  const JiangSu::Zone zone = g_DesignDay.m_bColdZone ? JiangSu::kCold : JiangSu::kHotSummerColdWinter;
  // The factor shrinks the area for the diffuse gain only: 2 m² count as 1.7 m² for kind 1 and as
  // 1.2 m² for the other kind, or in full when the option is off.
  const double x = g_JsOptions.m_bEffAreaFactor ? (m_iWinKind == 1 ? 0.85 : 0.6) : 1.0;
  // Uses m_dSC rather than GetDirectSC, so a user-entered shading coefficient does not lower the
  // diffuse gain.
  return GetA() * x * JiangSu::CLQ(hour, m_iOrient, g_DesignDay.m_iWeightType) * JiangSu::D2(zone, m_iOrient) *
         m_dSC;
#endif
}

double CWinEncls::Gain(int hour) { return DirectGain(hour) + DiffuseGain(hour); }
