// CSlabShadList.cpp - finding or appending a slab shading device.
#include "rules/items/CSlabShadList.h"

#include "base/Text.h"
#include "library/CompareFloat.h"

int CSlabShadList::NewAppend(const SESlabShading& slab, const std::string& name, int movable) {
  for (int i = 0; i < Length(); ++i) {
    const CSlabShadEx& rec = (*this)[i];
    if (EqualsNoCase(rec.m_sName, name) && IsEqual(rec.m_slab, slab) && rec.m_iActi == movable)
      return i;
  }
  const int index = Length();
  Append(new CSlabShadEx(slab, name, movable));
  return index;
}

int CSlabShadList::IsEqual(const SSlabShading& a, const SSlabShading& b) const {
  const auto digits = static_cast<unsigned char>(m_nPrec);
  return CompareFloat(a.Ah, b.Ah, digits) == 0 && CompareFloat(a.Av, b.Av, digits) == 0 &&
                 CompareFloat(a.Dh, b.Dh, digits) == 0 && CompareFloat(a.Eh, b.Eh, digits) == 0 &&
                 CompareFloat(a.Ev, b.Ev, digits) == 0 && CompareFloat(a.nStar, b.nStar, digits) == 0
             ? 1
             : 0;
}
