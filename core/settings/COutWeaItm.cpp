// COutWeaItm.cpp - one city of the outdoor climate table and its climate region.
#include "settings/COutWeaItm.h"

#include "base/Cp936.h"

COutWeaItm::RgnType COutWeaItm::GetRgnType() const {
  // JGJ 26-2010 Table 3.0.1 (GB 50176-2016 Table 4.1.2): 严寒A HDD18 ≥ 6000; 严寒B 5000 ≤ HDD18 < 6000;
  // 严寒C 3800 ≤ HDD18 < 5000; 寒冷A 2000 ≤ HDD18 < 3800 with CDD26 ≤ 90; 寒冷B the same with CDD26 > 90. The margins keep a
  // border value read from text (6000 as 5999.9999999) on the colder side.
  const double h = m_dHDD18;
  const double d = m_dCDD26;
  if (h > 5999.999999)
    return RT_SEVERE_COLD_A;
  if (h > 4999.999999)
    return RT_SEVERE_COLD_B;
  if (h > 3799.999999)
    return RT_SEVERE_COLD_C;
  // A cold-zone city without CDD26 has no sub-zone: a missing figure never reads as 寒冷A区.
  if (h > 1999.999999 && IsCDD26Valid())
    return d < 90.000001 ? RT_COLD_A : RT_COLD_B;
  return RT_NONE;
}

std::string COutWeaItm::ZoneText() const {
  if (!IsHDD18Valid())
    return "无采暖度日数HDD18数据, 气候分区未知";
  const std::string known = RgnTypeToStr();
  if (!known.empty())
    return known;
  if (m_dHDD18 > 1999.999999 && m_dHDD18 < 3799.999999 && !IsCDD26Valid())
    return "寒冷地区(无空调度日数CDD26数据, 子区未知)";
  return {};
}

std::string COutWeaItm::RgnTypeToStr(int type) {
  switch (type) {
  case RT_SEVERE_COLD_A: return "严寒A区";
  case RT_SEVERE_COLD_B: return "严寒B区";
  case RT_SEVERE_COLD_C: return "严寒C区";
  case RT_COLD_A: return "寒冷A区";
  case RT_COLD_B: return "寒冷B区";
  case RT_HOT_SUMMER_COLD_WINTER: return "夏热冬冷";
  case RT_HOT_SUMMER_WARM_WINTER: return "夏热冬暖";
  case RT_MILD: return "温和";
  default: return {};
  }
}

int COutWeaItm::CompareFindByName(const COutWeaItm& row, std::string_view name) {
  return Cp936Compare(row.m_sCityName, name);
}

int COutWeaItm::CompareFindByCode(const COutWeaItm& row, std::string_view code) {
  return Cp936Compare(row.m_sCityCode, code);
}
