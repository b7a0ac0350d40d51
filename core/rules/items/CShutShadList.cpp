// CShutShadList.cpp - finding or appending a louver shading device.
#include "rules/items/CShutShadList.h"

#include "base/Text.h"
#include "library/CompareFloat.h"

int CShutShadList::NewAppend(const SShutterShading& shutter, const std::string& name) {
  for (int i = 0; i < Length(); ++i) {
    const CShutShadEx& rec = (*this)[i];
    if (EqualsNoCase(rec.m_sName, name) && IsEqual(rec.m_shutter, shutter))
      return i;
  }
  const int index = Length();
  Append(new CShutShadEx(shutter, name));
  return index;
}

int CShutShadList::IsEqual(const SShutterShading& a, const SShutterShading& b) const {
  const auto digits = static_cast<unsigned char>(m_nPrec);
  return a.Type == b.Type && CompareFloat(a.Extrude, b.Extrude, digits) == 0 &&
                 CompareFloat(a.Spacing, b.Spacing, digits) == 0 && CompareFloat(a.Droop, b.Droop, digits) == 0 &&
                 CompareFloat(a.InitDist, b.InitDist, digits) == 0 && a.iCount == b.iCount
             ? 1
             : 0;
}
