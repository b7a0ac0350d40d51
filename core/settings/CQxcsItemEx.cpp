// CQxcsItemEx.cpp - the project's copy of its city's climate record.
#include "settings/CQxcsItemEx.h"

#include "settings/COutWeaItm.h"
#include "settings/CVesStdSetting.h"
#include "settings/SettingsContext.h"

#include "CQxcs.h"
#include "base/AdsOut.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "base/Text.h"
#include "draftkernel/CMarkup.h"

#include <cmath>
#include <type_traits>

std::vector<std::string> g_arrProvince;
std::vector<std::string> g_arrOldProvince;

namespace {

// The standard's zone of the current project's city, or null.
const SiteClimaticZone* CurProjectZone() {
  SCurWorkSetInfo info;
  if (!GetCurWorkSetInfo(info) || !info.pCity)
    return nullptr;
  return CVesStdSetting::g_stdSet.GetSiteClimaticZone(info.pCity->GetFullCityName());
}

// The numeric columns, written empty when their text is, as (key, column index).
struct NumericKey {
  const char* key;
  int column;
};
constexpr NumericKey kNumericKeys[] = {
    {"v6", CQxcsItem::V6},       {"v7", CQxcsItem::V7},       {"v9", CQxcsItem::V9},
    {"v10", CQxcsItem::V10},     {"v11", CQxcsItem::V11},     {"v12", CQxcsItem::V12},
    {"v13", CQxcsItem::V13},     {"v14", CQxcsItem::V14},     {"v15", CQxcsItem::V15},
    {"v16", CQxcsItem::V16},     {"v17", CQxcsItem::V17},     {"v18", CQxcsItem::V18},
    {"v19", CQxcsItem::V19},     {"v20", CQxcsItem::V20},     {"v21", CQxcsItem::V21},
    {"v22", CQxcsItem::V22},     {"v23", CQxcsItem::V23},     {"v24", CQxcsItem::V24},
    {"v31", CQxcsItem::V31},     {"v33_1", CQxcsItem::V33_1}, {"v33_2", CQxcsItem::V33_2},
    {"v34_1", CQxcsItem::V34_1}, {"v34_2", CQxcsItem::V34_2}, {"vN", CQxcsItem::VN},
    {"vNE", CQxcsItem::VNE},     {"vE", CQxcsItem::VE},       {"vSE", CQxcsItem::VSE},
    {"vS", CQxcsItem::VS},       {"vSW", CQxcsItem::VSW},     {"vW", CQxcsItem::VW},
    {"vNW", CQxcsItem::VNW},
};
constexpr NumericKey kTextKeys[] = {
    {"SMaxT", CQxcsItem::T_MAXTEMP},   {"SAvgT", CQxcsItem::T_AVGTEMP},
    {"CAvgT", CQxcsItem::T_COLD_AVG_T}, {"HAvgT", CQxcsItem::T_HS_AVG_T},
    {"Region", CQxcsItem::T_REGION},   {"SubRegion", CQxcsItem::T_SUB_REGION},
    {"Qh", CQxcsItem::T_HS_QH},        {"Qc", CQxcsItem::T_HS_QC},
    {"Doe2File", CQxcsItem::T_DOE2FILE}, {"Eh", CQxcsItem::T_EH},
    {"Ec", CQxcsItem::T_EC},           {"EhEc", CQxcsItem::T_EHEC},
};

std::string G(double v) { return StrFormatC("%g", v); }

// The data of the next element of that name, searched forward from the current position.
bool Find(CMarkup& xml, const char* key, std::string& data) {
  if (!xml.FindElem(key))
    return false;
  data = xml.GetData();
  return true;
}

} // namespace

std::string CQxcsItemEx::GetRegion() const {
  if (const SiteClimaticZone* zone = CurProjectZone())
    return zone->m_sRegion;
  return CQxcsItem::GetRegion();
}

std::string CQxcsItemEx::GetSubRegion() const {
  if (const SiteClimaticZone* zone = CurProjectZone())
    return zone->m_sSubRegion;
  return CQxcsItem::GetSubRegion();
}

std::string CQxcsItemEx::GetFullRegion() const {
  if (const SiteClimaticZone* zone = CurProjectZone())
    return zone->m_sRegion + zone->m_sSubRegion;
  return CQxcsItem::GetFullRegion();
}

void CQxcsItemEx::SaveTo(CMarkup& xml) const {
  xml.AddElem("QXCS");
  xml.IntoElem();
  xml.AddElem("Code", m_iNo);
  xml.AddElem("Prov", m_sProvince);
  xml.AddElem("City", m_sCity);
  xml.AddElem("RecStyle", m_sRecordStyle);
  xml.AddElem("Trans", m_iTransparent);
  xml.AddElem("HDN", m_iHsDay);
  xml.AddElem("v3", G(m_dValue[V3]));
  xml.AddElem("v4", G(m_dValue[V4]));
  // A field without a value is written empty: left out, the next load would fill it from the
  // library's record of the city.
  for (const NumericKey& k : kNumericKeys)
    xml.AddElem(k.key, m_sText[k.column].empty() ? std::string() : G(m_dValue[k.column]));
  for (const NumericKey& k : kTextKeys)
    xml.AddElem(k.key, m_sText[k.column]);
  xml.AddElem("H", G(m_dH));
  xml.AddElem("HDD18", m_sHDD18);
  xml.AddElem("CDD26", m_sCDD26);
  xml.AddElem("ACD", G(m_dACDay));
  xml.AddElem("ACQr", G(m_dACQr));
  xml.AddElem("ScH", G(m_dScaleH));
  xml.AddElem("ScC", G(m_dScaleC));
  xml.AddElem("DSZFPF", G(m_dDjSwZdFxPj));
  xml.OutOfElem();
}

bool CQxcsItemEx::LoadFrom(CMarkup& xml, std::string* notice, const std::string& source) {
  if (!xml.FindElem("QXCS"))
    return false;
  xml.IntoElem();
  std::string data;
  if (Find(xml, "Prov", data))
    m_sProvince = data;
  if (Find(xml, "City", data))
    m_sCity = data;
  // Keys the project does not carry come from the library's record of the same city.
  CQxcsItemEx lib;
  lib.SetCityData(m_sProvince + "-" + m_sCity, false);

  // Every number field is read whole: a text that is not one finite number in the field's range is
  // refused and named, never read as 0 or as its leading digits.
  std::string said;
  auto refuse = [&](const char* key, const std::string& text, const std::string& reason, const char* outcome) {
    said += StrFormat("\n%s城市气象记录(QXCS) %s字段“%s”%s，%s。", source.empty() ? "" : (source + ": ").c_str(), key,
                      text.c_str(), reason.c_str(), outcome);
  };
  // A text-held number: refused, it is left without a value (empty). HDD18/CDD26 keep their text, which
  // the record reads whole and finds without a value (no other table stands in for it).
  auto numberText = [&](const char* key, std::string& target, const std::string& fallback, bool keepRefused) {
    if (!Find(xml, key, data)) {
      target = fallback;
      return;
    }
    double v = 0.0;
    std::string reason;
    if (Trim(data).empty() || ReadNumberField(key, data, v, reason)) {
      target = data;
      return;
    }
    refuse(key, data, reason, "该项无值");
    target = keepRefused ? data : std::string();
  };
  // A number held as a number: refused, it takes the library's value of the city, as a missing key.
  auto numberValue = [&](const char* key, auto& target, auto fallback, const char* outcome) {
    if (!Find(xml, key, data)) {
      target = fallback;
      return;
    }
    double v = 0.0;
    std::string reason;
    if (ReadNumberField(key, data, v, reason)) {
      if constexpr (std::is_same_v<std::decay_t<decltype(target)>, int>) {
        if (v != std::trunc(v) || v < -2147483648.0 || v > 2147483647.0) {
          refuse(key, data, "不是整数", outcome);
          target = fallback;
          return;
        }
        target = static_cast<int>(v);
      } else {
        target = v;
      }
      return;
    }
    refuse(key, data, reason, outcome);
    target = fallback;
  };

  // "Code" is written before "Prov": the remaining keys are searched again from the start of the
  // record, each after the one before it, so that a project's own city number is not lost.
  xml.ResetMainPos();
  const char* const kLibrary = "取气象库该城市的值";
  numberValue("Code", m_iNo, lib.m_iNo, kLibrary);
  m_sRecordStyle = Find(xml, "RecStyle", data) ? data : lib.m_sRecordStyle;
  numberValue("Trans", m_iTransparent, lib.m_iTransparent, kLibrary);
  numberValue("HDN", m_iHsDay, lib.m_iHsDay, kLibrary);
  numberText("v3", m_sText[V3], lib.m_sText[V3], false);
  numberText("v4", m_sText[V4], lib.m_sText[V4], false);
  for (const NumericKey& k : kNumericKeys)
    numberText(k.key, m_sText[k.column], lib.m_sText[k.column], false);
  for (const NumericKey& k : kTextKeys) {
    if (k.column == T_REGION || k.column == T_SUB_REGION || k.column == T_DOE2FILE)
      m_sText[k.column] = Find(xml, k.key, data) ? data : lib.m_sText[k.column];
    else
      numberText(k.key, m_sText[k.column], lib.m_sText[k.column], false);
  }
  // The keys below keep their value when the project leaves them out, or gives one that is refused.
  auto keep = [&](const char* key, auto& target) { numberValue(key, target, target, "保留原值"); };
  keep("H", m_dH);
  numberText("HDD18", m_sHDD18, m_sHDD18, true);
  numberText("CDD26", m_sCDD26, m_sCDD26, true);
  keep("ACD", m_dACDay);
  keep("ACQr", m_dACQr);
  keep("bShow", m_iShow);
  keep("ScH", m_dScaleH);
  keep("ScC", m_dScaleC);
  keep("DSZFPF", m_dDjSwZdFxPj);
  StrToDbl();
  xml.OutOfElem();
  if (!said.empty()) {
    if (notice)
      *notice += said;
    else
      adsout << said;
  }
  return true;
}

void CQxcsItemEx::SetCityData(const std::string& fullName, bool report) {
  const bool wasLoaded = WeaLibHasLoaded();
  CQxcs& lib = GetWeaLib();
  if (const CQxcsItem* found = lib.GetItem(fullName)) {
    CQxcsItem::operator=(*found);
  } else {
    if (report)
      adsout << "\n气象库中没有该城市:" << fullName;
    std::string fallback = "北京-北京";
    for (int i = 0; i < lib.GetItemCount(); ++i)
      if (const CQxcsItem* first = lib.GetItem(i)) {
        fallback = first->GetFullCityName();
        break;
      }
    if (const CQxcsItem* other = lib.GetItem(fallback)) {
      CQxcsItem::operator=(*other);
      if (report)
        adsout << "，气象数据已经设置为:" << fallback;
    }
  }
  if (!wasLoaded)
    lib.Unload();
}

void CQxcsItemEx::SetOutWeaDat(const COutWeaItm& row) {
  // Only valid figures overlay the record: a row that lacks HDD18 or CDD26 (-1) must not replace
  // the record's degree days, as it does not replace the temperature or the days.
  if (row.IsHDD18Valid())
    m_sHDD18 = G(row.m_dHDD18);
  if (row.IsCDD26Valid())
    m_sCDD26 = G(row.m_dCDD26);
  if (row.IsAvrgOutTValid())
    m_sText[T_HS_AVG_T] = G(row.m_dAvrgOutT);
  if (row.IsHeatDayNumValid())
    m_iHsDay = row.m_iHeatDayNum;
}

void FillProvinceNameArr() {
  if (!g_arrProvince.empty() && g_arrProvince.size() == g_arrOldProvince.size())
    return;
  static const char* const kPairs[][2] = {
      {"安徽省", "安徽"}, {"北京市", "北京"}, {"福建省", "福建"}, {"甘肃省", "甘肃"},
      {"广东省", "广东"}, {"广西", "广西"}, {"贵州省", "贵州"}, {"海南省", "海南"},
      {"河北省", "河北"}, {"河南省", "河南"}, {"黑龙江", "黑龙江"}, {"湖北省", "湖北"},
      {"湖南省", "湖南"}, {"吉林省", "吉林"}, {"江苏省", "江苏"}, {"江西省", "江西"},
      {"辽宁省", "辽宁"}, {"内蒙古", "内蒙古"}, {"宁  夏", "宁夏"}, {"青海省", "青海"},
      {"山东省", "山东"}, {"山西省", "山西"}, {"陕西省", "陕西"}, {"上海市", "上海"},
      {"四川省", "四川"}, {"台湾省", "台湾"}, {"天津市", "天津"}, {"西  藏", "西藏"},
      {"香港", "香港"}, {"新  疆", "新疆"}, {"云南省", "云南"}, {"浙江省", "浙江"},
      {"重庆市", "重庆"},
  };
  g_arrProvince.clear();
  g_arrOldProvince.clear();
  for (const auto& pair : kPairs) {
    g_arrOldProvince.emplace_back(pair[0]);
    g_arrProvince.emplace_back(pair[1]);
  }
}

std::string ToNewProvinceName(const std::string& name) {
  FillProvinceNameArr();
  for (size_t i = 0; i < g_arrOldProvince.size(); ++i)
    if (EqualsNoCase(g_arrOldProvince[i], name))
      return g_arrProvince[i];
  return name;
}

std::string ToNewProvinceCity(const std::string& city) {
  const std::vector<std::string> parts = Split(city, "-", true);
  if (parts.size() != 2)
    return city;
  return ToNewProvinceName(parts[0]) + "-" + parts[1];
}
