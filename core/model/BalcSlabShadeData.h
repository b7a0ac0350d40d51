// BalcSlabShadeData.h - the shading record of a window under a closed balcony: the balcony's slab
// taken as an overhang of the measured depth.
#pragma once

class CPrExtShadeData;

// The record (given its defaults first when all its values are 0) becomes a slab shading named
// "封闭阳台近似": overhang `overhang` (mm), the other five slab measures 0, formed by a balcony, fixed.
void SetBalcSlabShadeData(CPrExtShadeData& record, double overhang);
