// COutWeaItm.cpp - one city of the outdoor climate table and its climate region.
#include "settings/COutWeaItm.h"

#include "base/Cp936.h"

COutWeaItm::RgnType COutWeaItm::GetRgnType() const {
  return RgnTypeOf(m_dHDD18, IsCDD26Valid() ? std::optional<double>(m_dCDD26) : std::nullopt);
}

COutWeaItm::RgnType COutWeaItm::RgnTypeOf(double h, std::optional<double> cdd26) {
  // JGJ 26-2010 Table 3.0.1 (GB 50176-2016 Table 4.1.2): 严寒A HDD18 ≥ 6000; 严寒B 5000 ≤ HDD18 < 6000;
  // 严寒C 3800 ≤ HDD18 < 5000; 寒冷A 2000 ≤ HDD18 < 3800 with CDD26 ≤ 90; 寒冷B the same with CDD26 > 90. The margins keep a
  // border value read from text (6000 as 5999.9999999) on the colder side.
  if (h > 5999.999999)
    return RT_SEVERE_COLD_A;
  if (h > 4999.999999)
    return RT_SEVERE_COLD_B;
  if (h > 3799.999999)
    return RT_SEVERE_COLD_C;
  // A cold-zone city without CDD26 has no sub-zone: a missing figure never reads as 寒冷A区.
  if (IsColdBand(h) && cdd26)
    return *cdd26 < 90.000001 ? RT_COLD_A : RT_COLD_B;
  return RT_NONE;
}

bool COutWeaItm::IsColdBand(double h) { return h > 1999.999999 && h <= 3799.999999; }

int COutWeaItm::ZoneCodeOf(const std::string& region, const std::string& subRegion) {
  static const char* const kZones[] = {"严寒", "寒冷", "夏热冬冷", "夏热冬暖", "温和"};
  const auto sub = [](const std::string& text) {
    for (int i = 0; i < 3; ++i) {
      const char letter[2] = {static_cast<char>('A' + i), 0};
      if (text == letter || text == std::string(letter) + "区")
        return i + 1;
    }
    return 0;
  };
  // The code "1A".."5B" in one text.
  for (const std::string* text : {&region, &subRegion})
    if (text->size() == 2 && (*text)[0] >= '1' && (*text)[0] <= '5') {
      const int s = sub(text->substr(1));
      if (s > 0)
        return ((*text)[0] - '0') * 10 + s;
    }
  std::string name = region;
  if (name.size() > 6 && name.compare(name.size() - 6, 6, "地区") == 0)
    name.resize(name.size() - 6);
  for (int z = 0; z < 5; ++z)
    if (name == kZones[z])
      return (z + 1) * 10 + sub(subRegion);
  return 0;
}

int COutWeaItm::DegreeDayZoneCode(double hdd18, std::optional<double> cdd26) {
  switch (RgnTypeOf(hdd18, cdd26)) {
  case RT_SEVERE_COLD_A:
    return 11;
  case RT_SEVERE_COLD_B:
    return 12;
  case RT_SEVERE_COLD_C:
    return 13;
  case RT_COLD_A:
    return 21;
  case RT_COLD_B:
    return 22;
  default:
    // The cold zone's band without CDD26 to split it.
    return IsColdBand(hdd18) ? 20 : 0;
  }
}

bool COutWeaItm::DegreeDaysContradictZone(int named, double hdd18, std::optional<double> cdd26) {
  if (named <= 0)
    return false;
  const int got = DegreeDayZoneCode(hdd18, cdd26);
  const int zone = named / 10, sub = named % 10;
  if (zone != 1 && zone != 2)
    return got != 0;
  if (got / 10 != zone)
    return true;
  // The sub-zone where both name one.
  return sub != 0 && got % 10 != 0 && got != named;
}

std::string COutWeaItm::ZoneText() const {
  if (!IsHDD18Valid())
    return "无采暖度日数HDD18数据, 气候分区未知";
  const std::string known = RgnTypeToStr();
  if (!known.empty())
    return known;
  if (IsColdBand(m_dHDD18) && !IsCDD26Valid())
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
