// CInputShadList.cpp - finding or appending a user-entered shading device.
#include "rules/items/CInputShadList.h"

#include "base/Text.h"
#include "library/CompareFloat.h"

int CInputShadList::NewAppend(const SUserInputShading& input, const std::string& name) {
  for (int i = 0; i < Length(); ++i) {
    const CInputShadEx& rec = (*this)[i];
    if (EqualsNoCase(rec.m_sName, name) && IsEqual(rec.m_input, input))
      return i;
  }
  const int index = Length();
  Append(new CInputShadEx(input, name));
  return index;
}

int CInputShadList::IsEqual(const SUserInputShading& a, const SUserInputShading& b) const {
  const auto digits = static_cast<unsigned char>(m_nPrec);
  return CompareFloat(a.GetSummerSC(), b.GetSummerSC(), digits) == 0 &&
                 CompareFloat(a.GetWinterSC(), b.GetWinterSC(), digits) == 0 && a.Desc == b.Desc
             ? 1
             : 0;
}
