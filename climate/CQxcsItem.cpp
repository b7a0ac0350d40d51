// CQxcsItem.cpp - the climate record of one city: one row of the weather table "WeaData.dbf".
#include "CQxcsItem.h"

#include "CQxcs.h"
#include "DbfColumn.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "base/Text.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

const char* const kTextNames[CQxcsItem::kTextCount] = {
    "v3", "v4", "v6", "v7", "v9", "v10", "v11", "v12", "v13", "v14", "v15", "v16", "v17", "v18", "v19",
    "v20", "v21", "v22", "v23", "v24", "v31", "v33_1", "v33_2", "v34_1", "v34_2", "N", "NE", "E", "SE",
    "S", "SW", "W", "NW", "MaxTemp", "AvgTemp", "Cold_Avg_T", "hs_Avg_T", "region", "sub_region",
    "hs_qh", "hs_qc", "Doe2File", "Eh", "Ec", "EhEc"};

const int kRefValues[CQxcsItem::kRefCount] = {
    CQxcsItem::V3,  CQxcsItem::V4,  CQxcsItem::V6,  CQxcsItem::V7,  CQxcsItem::V9,
    CQxcsItem::V10, CQxcsItem::V12, CQxcsItem::V13, CQxcsItem::V14, CQxcsItem::V15,
    CQxcsItem::V17, CQxcsItem::V19, CQxcsItem::V20, CQxcsItem::V23, CQxcsItem::V24};

enum RefIndex { R_V3, R_V4, R_V6, R_V7, R_V9, R_V10, R_V12, R_V13, R_V14, R_V15, R_V17, R_V19, R_V20, R_V23, R_V24 };

// The sixty display positions: field names in display order ("Doe2FileGB" has none).
const char* const kDisplayNames[60] = {
    "编号", "v1", "v2", "recordstyl", "v3", "v4", "v6", "v7", "v9", "v10",
    "v11", "v12", "v13", "v14", "v15", "v16", "v17", "v18", "v19", "v20",
    "v21", "v22", "v23", "v24", "v31", "v33_1", "v33_2", "v34_1", "v34_2", "E",
    "N", "NE", "NW", "S", "SE", "SW", "W", "TRANSPAREN", "hs_day", "AvgTemp",
    "MaxTemp", "Cold_Avg_T", "hs_Avg_T", "region", "sub_region", "hs_qh", "hs_qc", "Doe2File", "Eh", "Ec",
    "EhEc", "H", "HDD18", "CDD26", "AC_day", "AC_qr", "Bshow", "ScaleH", "ScaleC", "DjSwZdFxPjFs"};

std::string Num(double v) { return FormatGeneral(v, 6); }

// Joins sixty items: a tab between items, a line feed after every tenth.
template <class F> std::string SixtyPositions(F item) {
  std::string out;
  for (int i = 0; i < 60; ++i) {
    out += item(i);
    out += (i % 10 == 9) ? '\n' : '\t';
  }
  return out;
}

} // namespace

CQxcsItem::CQxcsItem() {
  PointReferences();
  Init();
}

CQxcsItem::CQxcsItem(const CQxcsItem& other) {
  PointReferences();
  Init();
  *this = other;
}

CQxcsItem::~CQxcsItem() = default;

void CQxcsItem::PointReferences() {
  for (int i = 0; i < kRefCount; ++i)
    m_pRef[i] = &m_dValue[kRefValues[i]];
}

void CQxcsItem::Init() {
  m_iNo = 0;
  m_sProvince.clear();
  m_sCity.clear();
  m_sRecordStyle = "User";
  for (double* p : m_pRef)
    *p = 0.0;
  m_dH = m_dACDay = m_dACQr = -1.0;
  m_iHsDay = 0;
  m_iTransparent = 3;
  m_iShow = 1;
  m_dScaleH = m_dScaleC = 1.0;
  m_dDjSwZdFxPj = 0.0;
  for (std::string& t : m_sText)
    t.clear();
  m_sHDD18.clear();
  m_sCDD26.clear();
  m_sDoe2FileGB.clear();
  m_SunRad = CSunRadTable();
}

CQxcsItem& CQxcsItem::operator=(const CQxcsItem& other) {
  if (this == &other)
    return *this;
  m_iNo = other.m_iNo;
  m_sProvince = other.m_sProvince;
  m_sCity = other.m_sCity;
  m_sRecordStyle = other.m_sRecordStyle;
  m_iTransparent = other.m_iTransparent;
  m_iHsDay = other.m_iHsDay;
  for (int i = 0; i < kValueCount; ++i)
    m_sText[i] = other.m_sText[i];
  StrToDbl();
  for (int i = kValueCount; i < kTextCount; ++i)
    m_sText[i] = other.m_sText[i];
  m_sDoe2FileGB = other.m_sDoe2FileGB;
  m_dH = other.m_dH;
  m_sHDD18 = other.m_sHDD18;
  m_sCDD26 = other.m_sCDD26;
  m_dACDay = other.m_dACDay;
  m_dACQr = other.m_dACQr;
  m_iShow = other.m_iShow;
  m_dScaleH = other.m_dScaleH;
  m_dScaleC = other.m_dScaleC;
  m_dDjSwZdFxPj = other.m_dDjSwZdFxPj;
  m_SunRad = other.m_SunRad;
  SetRefValue();
  return *this;
}

std::string CQxcsItem::GetSubRegion() const { return m_sText[T_SUB_REGION]; }
std::string CQxcsItem::GetRegion() const { return m_sText[T_REGION]; }
std::string CQxcsItem::GetFullRegion() const { return GetRegion() + GetSubRegion(); }

int CQxcsItem::ReadFromRecordset(XDbfTable& t) {
  m_iNo = DbfInt(t, "编号");
  m_sProvince = DbfText(t, "v1");
  m_sCity = DbfText(t, "v2");
  m_sRecordStyle = DbfText(t, "recordstyl");
  // Fields 5 to 37: the climate texts, in table order.
  static const char* const kClimate[] = {"v3", "v4", "v6", "v7", "v9", "v10", "v11", "v12", "v13", "v14", "v15",
                                         "v16", "v17", "v18", "v19", "v20", "v21", "v22", "v23", "v24", "v31",
                                         "v33_1", "v33_2", "v34_1", "v34_2", "E", "N", "NE", "NW", "S", "SE",
                                         "SW", "W"};
  for (const char* f : kClimate)
    m_sText[TextIndex(f)] = DbfText(t, f);
  m_iTransparent = DbfInt(t, "TRANSPAREN");
  m_iHsDay = DbfInt(t, "hs_day");
  static const char* const kLater[] = {"AvgTemp", "MaxTemp", "Cold_Avg_T", "hs_Avg_T", "region", "sub_region",
                                       "hs_qh", "hs_qc", "Doe2File", "Eh", "Ec", "EhEc"};
  for (const char* f : kLater)
    m_sText[TextIndex(f)] = DbfText(t, f);
  m_dH = DbfDouble(t, "H");
  m_sHDD18 = DbfText(t, "HDD18");
  m_sCDD26 = DbfText(t, "CDD26");
  m_dACDay = DbfDouble(t, "AC_day");
  m_dACQr = DbfDouble(t, "AC_qr");
  m_iShow = DbfInt(t, "Bshow");
  m_dScaleH = DbfDouble(t, "ScaleH");
  m_dScaleC = DbfDouble(t, "ScaleC");
  m_dDjSwZdFxPj = DbfDouble(t, "DjSwZdFxPj");
  m_sDoe2FileGB = DbfText(t, "Doe2FileGB");
  StrToDbl();
  return 1;
}

void CQxcsItem::StrToDbl() {
  for (int i = 0; i < kValueCount; ++i)
    m_dValue[i] = AtofC(m_sText[i]);
}

void CQxcsItem::SetRefValue() {
  for (int i = 0; i < kRefCount; ++i)
    *m_pRef[i] = m_dValue[kRefValues[i]];
}

std::string CQxcsItem::GetFullCityName() const { return m_sProvince + "-" + m_sCity; }

std::string CQxcsItem::GetFullCityName(std::string_view province, const char* city) {
  std::string s(province);
  s += "-";
  if (city)
    s += city;
  return s;
}

Vesk::RegionType CQxcsItem::GetRegionType() const {
  const std::string r = GetRegion();
  if (r == "严寒")
    return Vesk::RT_SEVERE_COLD;
  if (r == "寒冷")
    return Vesk::RT_COLD;
  if (r == "夏热冬冷")
    return Vesk::RT_HOT_SUMMER_COLD_WINTER;
  if (r == "夏热冬暖")
    return Vesk::RT_HOT_SUMMER_WARM_WINTER;
  if (r == "温和")
    return Vesk::RT_MILD;
  return Vesk::RT_NONE;
}

Vesk::SubRegionType CQxcsItem::GetSubRegionType() const {
  const std::string s = GetSubRegion();
  if (s == "A区")
    return Vesk::SRT_A;
  if (s == "B区")
    return Vesk::SRT_B;
  if (s == "北区")
    return Vesk::SRT_NORTH;
  if (s == "南区")
    return Vesk::SRT_SOUTH;
  return Vesk::SRT_NONE;
}

int CQxcsItem::GetRegionCode() const {
  // Province codes by the thousands of the city number, 1 to 33; those are the codes the
  // province lists of the other deliverables expect.
  static const int kCodes[34] = {9999, 2,  1,  4,  5,  6,  7,  8,    9,  10, 11, 12,    13, 14, 15, 16, 17,
                                 18,   19, 20, 21, 22, 23, 24, 25, 26, 9999, 27, 28, 99999, 29, 30, 31, 3};
  int k = m_iNo / 1000; // truncates toward zero
  if (k < 0 || k > 33)
    return 9999;
  return kCodes[k];
}

int CQxcsItem::CanModify() const {
  if (m_sRecordStyle.empty() || EqualsNoCase(m_sRecordStyle, "System"))
    return 0;
  return 1;
}

double CQxcsItem::GetHeatTemp() { return Ref(R_V9); }
double CQxcsItem::GetColdTemp() { return Ref(R_V15); }

double CQxcsItem::GetDryBallTempSummerAirDif() const {
  return (Ref(R_V14) - Ref(R_V15)) * 1.923076923076923; // divided by 0.52
}

double CQxcsItem::GetEncSummerAvgTemp() {
  double v = AtofC(m_sText[T_AVGTEMP]);
  return v == 0.0 ? Ref(R_V13) : v;
}

double CQxcsItem::GetColdestAvgTemp() {
  double v = AtofC(m_sText[T_COLD_AVG_T]);
  return v == 0.0 ? Ref(R_V12) : v;
}

void CQxcsItem::SetColdsetAvgTemp(double celsius) { m_sText[T_COLD_AVG_T] = StrFormat("%g", celsius); }

int CQxcsItem::GetHeatingDay() { return static_cast<int>(m_dValue[V33_1]); }

static int NumberOf(const std::string& text, double& out) {
  if (text.empty())
    return 0;
  out = AtofC(text);
  return 1;
}

int CQxcsItem::GetHeatingPeriodAvgTemp(double& celsius) { return NumberOf(m_sText[T_HS_AVG_T], celsius); }
int CQxcsItem::GetHsQh(double& value) { return NumberOf(m_sText[T_HS_QH], value); }
int CQxcsItem::GetHsQc(double& value) { return NumberOf(m_sText[T_HS_QC], value); }

int CQxcsItem::IsScaled() const {
  return (std::fabs(m_dScaleH - 1.0) > 0.001 || std::fabs(m_dScaleC - 1.0) > 0.001) ? 1 : 0;
}

int CQxcsItem::GetDoe2FileName(std::string& name, bool nearest) {
  const std::string& file = m_sText[T_DOE2FILE];
  if (!file.empty()) {
    name = file + ".bin";
    return 1;
  }
  if (!nearest)
    return 0;
  double lat = Ref(R_V3), lon = Ref(R_V4);
  CQxcsItem* other = GetWeaLib().GetNearestCity(lat, lon, HasDOE2WEA);
  if (!other || other->m_sText[T_DOE2FILE].empty())
    return 0;
  name = other->m_sText[T_DOE2FILE] + ".bin";
  return 1;
}

int CQxcsItem::GetDoe2FileNameGB(std::string& name) {
  name = m_sDoe2FileGB + ".bin";
  return 1;
}

int CQxcsItem::GetDoe2FileName(int nationalStandard, std::string& name, bool nearest) {
  return nationalStandard ? GetDoe2FileNameGB(name) : GetDoe2FileName(name, nearest);
}

std::string CQxcsItem::ColNameStr() const {
  return SixtyPositions([](int i) { return std::string(kDisplayNames[i]); });
}

std::string CQxcsItem::MakeStr() const {
  return SixtyPositions([this](int i) -> std::string {
    std::string_view n = kDisplayNames[i];
    if (n == "编号")
      return std::to_string(m_iNo);
    if (n == "TRANSPAREN")
      return std::to_string(m_iTransparent);
    if (n == "hs_day")
      return std::to_string(m_iHsDay);
    if (n == "Bshow")
      return std::to_string(m_iShow);
    if (n == "H")
      return Num(m_dH);
    if (n == "AC_day")
      return Num(m_dACDay);
    if (n == "AC_qr")
      return Num(m_dACQr);
    if (n == "ScaleH")
      return Num(m_dScaleH);
    if (n == "ScaleC")
      return Num(m_dScaleC);
    if (n == "DjSwZdFxPjFs")
      return Num(m_dDjSwZdFxPj);
    return GetFieldText(n);
  });
}

std::string CQxcsItem::MakeColValStr() const {
  std::string values = MakeStr();
  std::vector<std::string> parts;
  std::string cur;
  for (char c : values) {
    if (c == '\t' || c == '\n') {
      parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  return SixtyPositions([&parts](int i) { return std::string(kDisplayNames[i]) + ": " + parts[i]; });
}

const char* CQxcsItem::TextFieldName(int i) { return i >= 0 && i < kTextCount ? kTextNames[i] : ""; }

int CQxcsItem::TextIndex(std::string_view field) {
  for (int i = 0; i < kTextCount; ++i)
    if (field == kTextNames[i])
      return i;
  return -1;
}

std::string CQxcsItem::GetFieldText(std::string_view field) const {
  if (field == "v1")
    return m_sProvince;
  if (field == "v2")
    return m_sCity;
  if (field == "recordstyl")
    return m_sRecordStyle;
  if (field == "HDD18")
    return m_sHDD18;
  if (field == "CDD26")
    return m_sCDD26;
  if (field == "Doe2FileGB")
    return m_sDoe2FileGB;
  int i = TextIndex(field);
  return i >= 0 ? m_sText[i] : std::string();
}

bool CQxcsItem::SetFieldText(std::string_view field, std::string_view text) {
  std::string* target = nullptr;
  if (field == "v1")
    target = &m_sProvince;
  else if (field == "v2")
    target = &m_sCity;
  else if (field == "recordstyl")
    target = &m_sRecordStyle;
  else if (field == "HDD18")
    target = &m_sHDD18;
  else if (field == "CDD26")
    target = &m_sCDD26;
  else if (field == "Doe2FileGB")
    target = &m_sDoe2FileGB;
  else if (int i = TextIndex(field); i >= 0)
    target = &m_sText[i];
  if (!target)
    return false;
  *target = text;
  return true;
}

double CQxcsItem::GetValue(std::string_view field) const {
  int i = TextIndex(field);
  return i >= 0 && i < kValueCount ? m_dValue[i] : 0.0;
}
