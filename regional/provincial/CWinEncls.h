// CWinEncls.h - the solar gain of a window through its external shading.
//
// Direct gain on the sunlit part of the window and diffuse gain on the whole of it; the window's
// conduction is counted by a CEncls of the conduction list.
#pragma once

#include "CEncls.h"
#include "WindowSunlitArea.h"

class SEWindow;

class CWinEncls : public CEncls {
public:
#ifdef VESK_PROVINCE_GUIZHOU
  using CEncls::CEncls;
#else
  // `windowKind`: 1 or 2, for the effective-area factor of the diffuse gain.
  CWinEncls(SCalItem* item, int type, int orient, double epsilon, int windowKind)
      : CEncls(item, type, orient, epsilon), m_iWinKind(windowKind) {}
  int GetWindowKind() const { return m_iWinKind; }
#endif

  // Direct + diffuse gain of the hour (W).
  double Gain(int hour) override;
  double DirectGain(int hour);
  double DiffuseGain(int hour);

  // The window whose shading shades the item: the item's element when that is a window (an item
  // merged from equal windows keeps the first of them).
  SEWindow* ShadingElementOf() const;
  // The shaded area S(h) of the window and the sunlit area A_sun(h) of the item at the hour (m²):
  // the item's area less the window's shaded share of it.
  double ShadedArea(int hour) const;
  double SunlitArea(int hour) const;
  // The shading coefficient of the direct gain: SC, in Jiangsu multiplied by the coefficient of a
  // user-entered shading record.
  double GetDirectSC() const;
  // The item's window shading name text (SCalWinSC items), else empty.
  std::string GetWinSCName() const;

private:
#ifdef VESK_PROVINCE_JIANGSU
  int m_iWinKind = 1;
#endif
};
