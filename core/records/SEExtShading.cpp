// SEExtShading.cpp - the glass-distance adjustment and the unit conversion of a window's shading
// device.
#include "records/SEExtShading.h"

#include "settings/CVesStdSetting.h"

namespace {

// Second extension flag of the standard: the glass distance is kept apart from the slab.
constexpr int kExt2KeepGlassDistance = 8;
// Lengths (mm) within this of 0 count as 0: a distance must exceed it, a projection not fall below
// its negative.
constexpr double kLengthTol = 1e-5;

} // namespace

void SEExtShading::AdjustByGlsDistExt() {
  if (Type != kSlab || CVesStdSetting::g_stdSet.HasOtherExtFlag2(kExt2KeepGlassDistance))
    return;
  if (m_dGlsDistExt > kLengthTol) {
    if (Slab.Ah > -kLengthTol)
      Slab.Ah += m_dGlsDistExt;
    if (Slab.Av > -kLengthTol)
      Slab.Av += m_dGlsDistExt;
  }
  m_dGlsDistExt = 0.0;
}

void SEExtShading::UnitConvert(double f) {
  for (double* v : {&Slab.Ah, &Slab.Eh, &Slab.Av, &Slab.Ev, &Slab.Dh, &Shutter.Extrude, &Shutter.Spacing,
                    &Shutter.Droop, &Shutter.InitDist, &m_dGlsDistExt})
    *v *= f;
}

void SEExtShading::ClearExtShadingData(SESlabShading& slab) {
  slab.Ah = slab.Eh = slab.Av = slab.Ev = slab.Dh = slab.nStar = 0.0;
}
