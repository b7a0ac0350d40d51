// SOrients.cpp - the set of orientations: membership, count, first member and texts.
#include "model/SOrients.h"

bool SOrients::SetOrient(int orient, bool on) {
  if (!IsValidOrient(orient) || HasOrient(orient) == on)
    return false;
  m_bits = on ? (m_bits | (1 << orient)) : (m_bits & ~(1 << orient));
  return true;
}

int SOrients::GetOrientCount() const {
  int count = 0;
  for (int o = 0; o < 6; ++o)
    count += HasOrient(o) ? 1 : 0;
  return count;
}

int SOrients::Get1stOrient() const {
  for (int o = 0; o < 6; ++o)
    if (HasOrient(o))
      return o;
  return Vesk::kOtherOrient;
}

std::string SOrients::GetOrientsStr() const {
  std::string text;
  for (int o = 0; o < 6; ++o) {
    if (!HasOrient(o))
      continue;
    if (!text.empty())
      text += '|';
    text += GetOrientStr(o);
  }
  return text;
}

const char* SOrients::GetOrientStr(int orient) {
  static const char* const kTexts[] = {"待定", "东", "南", "西", "北", "上", "下", "其它"};
  return orient >= -1 && orient <= 6 ? kTexts[orient + 1] : "未知";
}
