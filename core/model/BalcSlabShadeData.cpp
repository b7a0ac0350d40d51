// BalcSlabShadeData.cpp - the closed-balcony approximation of a window's shading.
#include "model/BalcSlabShadeData.h"

#include "records/CPrExtShadeData.h"

void SetBalcSlabShadeData(CPrExtShadeData& record, double overhang) {
  // Must come first: once a nonzero overhang is stored, the record is no longer all zero and would
  // not get its defaults.
  record.SetDefaultIfAll0();
  record.Type = SEExtShading::kSlab;
  CPrSlabShading& slab = record.GetSlabShading();
  slab.Ah = overhang;
  slab.Eh = slab.Av = slab.Ev = slab.Dh = slab.nStar = 0.0;
  slab.BalcShad = 1;
  record.Name = "封闭阳台近似";
  record.Acti = 0;
}
