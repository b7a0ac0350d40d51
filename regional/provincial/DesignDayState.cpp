// DesignDayState.cpp - what the engine of a run tells the envelope wrappers about the design day.
#include "DesignDayState.h"

#include "DesignDayClimate.h"

#ifdef VESK_PROVINCE_JIANGSU
#include "CGetJiangSuJ.h"
#endif

SDesignDayState g_DesignDay;

double DesignDayTe(int hour) {
#ifdef VESK_PROVINCE_GUIZHOU
  return DesignDayOutdoorTemp(hour, g_DesignDay.m_dTwp, g_DesignDay.m_dTwg);
#else
  return DesignDayOutdoorTemp(hour, g_DesignDay.m_dTwp);
#endif
}

double DesignDayWallIrradiance(int hour, int orient) {
#ifdef VESK_PROVINCE_GUIZHOU
  return g_SolarIT.Get(hour, orient);
#else
  return CGetJiangSuJ().GetJ(hour, static_cast<Vesk::OrientType>(orient));
#endif
}
