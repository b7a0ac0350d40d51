// CQxcsItem.cpp - the climate record of one city: one row of the weather table "WeaData.dbf".
#include "CQxcsItem.h"

#include "CHeatInsulationRes.h"
#include "CQxcs.h"
#include "CSunRadDataMap.h"
#include "DbfColumn.h"

#include "base/AdsOut.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "base/Text.h"

#include <algorithm>
#include <optional>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// The order has to match the enum Value followed by the enum Text, because TextIndex turns a
// position in this list straight into an index of m_sText and, below kValueCount, of m_dValue. "E"
// stands at position 27, which is VE.
const char* const kTextNames[CQxcsItem::kTextCount] = {
    "v3", "v4", "v6", "v7", "v9", "v10", "v11", "v12", "v13", "v14", "v15", "v16", "v17", "v18", "v19",
    "v20", "v21", "v22", "v23", "v24", "v31", "v33_1", "v33_2", "v34_1", "v34_2", "N", "NE", "E", "SE",
    "S", "SW", "W", "NW", "MaxTemp", "AvgTemp", "Cold_Avg_T", "hs_Avg_T", "region", "sub_region",
    "hs_qh", "hs_qc", "Doe2File", "Eh", "Ec", "EhEc"};

// Entry i names the number that m_pRef[i] points to. RefIndex lists the same fifteen in the same
// order, so a change to one list has to be made in the other, or Ref(R_V9) would read a different
// column.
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
    // Item 59 also gets a line feed, so every one of the sixty items ends in a separator;
    // MakeColValStr counts on that when it splits the string again.
    out += (i % 10 == 9) ? '\n' : '\t';
  }
  return out;
}

} // namespace

// The pointers have to be set first: Init writes zeros through m_pRef, whose entries are null
// until PointReferences has run.
CQxcsItem::CQxcsItem() {
  PointReferences();
  Init();
}

// The pointers must lead into this object's own m_dValue, so they are set afresh here and the
// assignment leaves them out. Pointers copied from the other record would read and change that
// record, and dangle once it is gone.
CQxcsItem::CQxcsItem(const CQxcsItem& other) {
  PointReferences();
  Init();
  *this = other;
}

CQxcsItem::~CQxcsItem() = default;

// A reference and its entry in m_dValue are the same storage, so an edit through the pointer shows
// at once in GetValue. The text in m_sText does not follow, and StrToDbl derives the number from
// that text again.
void CQxcsItem::PointReferences() {
  for (int i = 0; i < kRefCount; ++i)
    m_pRef[i] = &m_dValue[kRefValues[i]];
}

void CQxcsItem::Init() {
  m_iNo = 0;
  m_sProvince.clear();
  m_sCity.clear();
  // With this style CanModify returns 1; an empty style or "System" would lock the new record.
  m_sRecordStyle = "User";
  for (double* p : m_pRef)
    *p = 0.0;
  // -1 is the no-value mark of these three, the same one ReadFromRecordset leaves for a cell that
  // does not read whole. An empty cell gives 0 instead.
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

// Copies the texts and derives the numbers from them again instead of copying m_dValue, so text
// and number agree in the target. m_pRef is left alone because it has to keep pointing into this
// object.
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
  // StrToDbl parses just the first kValueCount texts, so it can run as soon as these are copied.
  // It has to come before SetRefValue, which reads m_dValue.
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
  m_columnRefusals = other.m_columnRefusals;
  m_SunRad = other.m_SunRad;
  SetRefValue();
  return *this;
}

std::string CQxcsItem::GetSubRegion() const { return m_sText[T_SUB_REGION]; }
std::string CQxcsItem::GetRegion() const { return m_sText[T_REGION]; }
std::string CQxcsItem::GetFullRegion() const { return GetRegion() + GetSubRegion(); }

// Reads every column of the current row into the members, notes the number columns that were empty
// or unreadable in m_columnRefusals, and parses the climate texts last. The refusal list is
// cleared first so that it speaks of this row alone.
int CQxcsItem::ReadFromRecordset(XDbfTable& t) {
  m_columnRefusals.clear();
  // A number column read whole; an empty cell is 0 as the table's own reader gives it (and no data
  // to ReadNumberCell), a cell that does not read whole keeps `absent` and is named.
  auto number = [&](const char* column, double absent) {
    const std::string text = DbfText(t, column);
    if (Trim(text).empty()) {
      m_columnRefusals.emplace_back(column, std::string(column) + "无数据");
      return 0.0;
    }
    std::string refusal;
    if (const std::optional<double> v = ReadFieldNumber(column, text, &refusal))
      return *v;
    m_columnRefusals.emplace_back(column, refusal);
    return absent;
  };
  // The same rule as `number`, for integers. Empty and unreadable cells end differently: an empty
  // "TRANSPAREN" gives 0, an unreadable one gives 3, and both are listed in m_columnRefusals.
  auto whole = [&](const char* column, int absent) {
    const std::string text = DbfText(t, column);
    if (Trim(text).empty()) {
      m_columnRefusals.emplace_back(column, std::string(column) + "无数据");
      return 0;
    }
    std::string refusal;
    if (const std::optional<int> v = ReadFieldInt(column, text, &refusal))
      return *v;
    m_columnRefusals.emplace_back(column, refusal);
    return absent;
  };
  m_iNo = whole("编号", 0);
  m_sProvince = DbfText(t, "v1");
  m_sCity = DbfText(t, "v2");
  m_sRecordStyle = DbfText(t, "recordstyl");
  // Fields 5 to 37: the climate texts, in table order.
  static const char* const kClimate[] = {"v3", "v4", "v6", "v7", "v9", "v10", "v11", "v12", "v13", "v14", "v15",
                                         "v16", "v17", "v18", "v19", "v20", "v21", "v22", "v23", "v24", "v31",
                                         "v33_1", "v33_2", "v34_1", "v34_2", "E", "N", "NE", "NW", "S", "SE",
                                         "SW", "W"};
  // The table order differs from the stored order ("E" comes before "N" here but after "NE" in
  // m_sText), so each text is placed by name. A name added to this list must also be in
  // kTextNames, since TextIndex returns -1 for an unknown one and that would index outside the
  // array.
  for (const char* f : kClimate)
    m_sText[TextIndex(f)] = DbfText(t, f);
  m_iTransparent = whole("TRANSPAREN", 3);
  m_iHsDay = whole("hs_day", 0);
  static const char* const kLater[] = {"AvgTemp", "MaxTemp", "Cold_Avg_T", "hs_Avg_T", "region", "sub_region",
                                       "hs_qh", "hs_qc", "Doe2File", "Eh", "Ec", "EhEc"};
  for (const char* f : kLater)
    m_sText[TextIndex(f)] = DbfText(t, f);
  m_dH = number("H", -1.0);
  m_sHDD18 = DbfText(t, "HDD18");
  m_sCDD26 = DbfText(t, "CDD26");
  m_dACDay = number("AC_day", -1.0);
  m_dACQr = number("AC_qr", -1.0);
  m_iShow = whole("Bshow", 1);
  m_dScaleH = number("ScaleH", 1.0);
  m_dScaleC = number("ScaleC", 1.0);
  m_dDjSwZdFxPj = number("DjSwZdFxPj", 0.0);
  m_sDoe2FileGB = DbfText(t, "Doe2FileGB");
  // Has to follow the climate texts, as the numbers are derived from them. The fifteen references
  // see the new figures without a further step because they point into m_dValue.
  StrToDbl();
  return 1;
}

void CQxcsItem::StrToDbl() {
  // Read whole: a text that is not one finite number is no value (0, the empty cell's), named by
  // ReadNumberCell and NumberCellRefusals, never its leading digits.
  for (int i = 0; i < kValueCount; ++i)
    m_dValue[i] = ParseFiniteDouble(m_sText[i]).value_or(0.0);
}

// The texts beyond the thirty-three values that hold numbers.
static bool IsNumberText(int i) {
  // The lower bound matters: callers pass the result of TextIndex unchecked, and -1 for an unknown
  // name must give false. Region, sub-region and the DOE-2 file name are the texts left out.
  return (i >= 0 && i < CQxcsItem::kValueCount) || i == CQxcsItem::T_MAXTEMP || i == CQxcsItem::T_AVGTEMP ||
         i == CQxcsItem::T_COLD_AVG_T || i == CQxcsItem::T_HS_AVG_T || i == CQxcsItem::T_HS_QH ||
         i == CQxcsItem::T_HS_QC || i == CQxcsItem::T_EH || i == CQxcsItem::T_EC || i == CQxcsItem::T_EHEC;
}

// Tries the texts first, then the refusals noted while reading the table, then the number members.
// "HDD18" and "CDD26" are in none of these groups and end as "not a number field"; they are read
// by GetHDD18 and GetCDD26.
std::optional<double> CQxcsItem::ReadNumberCell(std::string_view field, std::string* refusal) const {
  const int i = TextIndex(field);
  if (IsNumberText(i)) {
    if (Trim(m_sText[i]).empty()) {
      if (refusal)
        *refusal = std::string(field) + "无数据";
      return std::nullopt;
    }
    const std::optional<double> read = ReadFieldNumber(field, m_sText[i], refusal);
    if (!read)
      return std::nullopt;
    // The text decides whether there is a figure at all, but for a value field the figure itself
    // comes from m_dValue, so an edit made through a reference pointer is the one returned.
    return i < kValueCount ? m_dValue[i] : *read; // a value: GetValue's figure
  }
  // This must come before the members are looked at: after a failed or empty read they hold 0, -1
  // or another default that cannot be told from a real figure. The column is stored as
  // "DjSwZdFxPj" but displayed as "DjSwZdFxPjFs", so both names find its refusal.
  for (const auto& [column, line] : m_columnRefusals)
    if (column == field || (field == "DjSwZdFxPjFs" && column == "DjSwZdFxPj")) {
      if (refusal)
        *refusal = line;
      return std::nullopt;
    }
  if (field == "H")
    return m_dH;
  if (field == "AC_day")
    return m_dACDay;
  if (field == "AC_qr")
    return m_dACQr;
  if (field == "ScaleH")
    return m_dScaleH;
  if (field == "ScaleC")
    return m_dScaleC;
  if (field == "DjSwZdFxPj" || field == "DjSwZdFxPjFs")
    return m_dDjSwZdFxPj;
  if (field == "编号")
    return m_iNo;
  if (field == "TRANSPAREN")
    return m_iTransparent;
  if (field == "hs_day")
    return m_iHsDay;
  if (field == "Bshow")
    return m_iShow;
  if (refusal)
    *refusal = std::string(field) + "不是数值字段";
  return std::nullopt;
}

std::vector<std::string> CQxcsItem::NumberCellRefusals() const {
  std::vector<std::string> refusals;
  // Blank texts are passed over as no data; for the others a null reason means that the text reads
  // as one finite number.
  for (int i = 0; i < kTextCount; ++i)
    if (const char* why = !IsNumberText(i) || Trim(m_sText[i]).empty() ? nullptr : FiniteNumberRefusal(m_sText[i]))
      refusals.push_back(FieldRefusal(TextFieldName(i), m_sText[i], why));
  // An empty column is recognised by its exact line, so the wording here and in ReadFromRecordset
  // has to stay the same; otherwise empty cells would be reported as refusals.
  for (const auto& [column, line] : m_columnRefusals)
    if (line != column + "无数据") // an empty cell is no data, not a refusal
      refusals.push_back(line);
  return refusals;
}

void CQxcsItem::SetRefValue() {
  for (int i = 0; i < kRefCount; ++i)
    *m_pRef[i] = m_dValue[kRefValues[i]];
}

std::string CQxcsItem::GetFullCityName() const { return m_sProvince + "-" + m_sCity; }

std::string CQxcsItem::GetFullCityName(std::string_view province, const char* city) {
  std::string s(province);
  s += "-";
  // A null city is accepted and gives the province with a trailing hyphen.
  if (city)
    s += city;
  return s;
}

// Asks the virtual GetRegion instead of the stored text, so a derived record that replaces the
// region also changes the type. The match is exact; any other text gives RT_NONE.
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

// Like GetRegionType this goes through the virtual getter and matches exactly, so a derived
// record's sub-region counts here too.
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
  // City number 12034 gives k = 12 and code 13. A small negative number such as -500 truncates to
  // 0 and gets 9999 from the first entry, while -1000 gives -1 and is caught by the range check.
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
  // With "v14" at 35 and "v15" at 30 the range is 5 / 0.52, about 9.6 °C.
  return (Ref(R_V14) - Ref(R_V15)) * 1.923076923076923; // divided by 0.52
}

double CQxcsItem::GetEncSummerAvgTemp() {
  // An empty text, an unreadable one and a plain 0 all count as absent here and lead to "v13".
  double v = ParseFiniteDouble(m_sText[T_AVGTEMP]).value_or(0.0);
  return v == 0.0 ? Ref(R_V13) : v;
}

double CQxcsItem::GetColdestAvgTemp() {
  // The text is parsed at each call because this column has no entry in m_dValue. As with the
  // summer mean, 0 counts as absent, so the fallback "v12" is returned for it.
  double v = ParseFiniteDouble(m_sText[T_COLD_AVG_T]).value_or(0.0);
  return v == 0.0 ? Ref(R_V12) : v;
}

// Storing the text is enough, since GetColdestAvgTemp parses it anew. %g keeps six significant
// digits, and a stored 0 makes that getter fall back to "v12".
void CQxcsItem::SetColdsetAvgTemp(double celsius) { m_sText[T_COLD_AVG_T] = StrFormat("%g", celsius); }

// A fraction of a day is cut off, and an empty or unreadable "v33_1" gives 0. The separate column
// "hs_day" plays no part here.
int CQxcsItem::GetHeatingDay() { return static_cast<int>(m_dValue[V33_1]); }

// 0 when the text is empty or does not read whole (named by NumberCellRefusals), else 1 and the number.
static int NumberOf(const std::string& text, double& out) {
  // `out` is written just on success, so a caller's preset value survives a return of 0.
  const std::optional<double> v = ParseFiniteDouble(text);
  if (!v)
    return 0;
  out = *v;
  return 1;
}

int CQxcsItem::GetHeatingPeriodAvgTemp(double& celsius) { return NumberOf(m_sText[T_HS_AVG_T], celsius); }
int CQxcsItem::GetHsQh(double& value) { return NumberOf(m_sText[T_HS_QH], value); }
int CQxcsItem::GetHsQc(double& value) { return NumberOf(m_sText[T_HS_QC], value); }

int CQxcsItem::IsScaled() const {
  // The tolerance keeps rounding in the stored factors from counting as scaling: 1.0005 is
  // unscaled, 1.002 is scaled.
  return (std::fabs(m_dScaleH - 1.0) > 0.001 || std::fabs(m_dScaleC - 1.0) > 0.001) ? 1 : 0;
}

// The record's own file comes first. Without one, and if `nearest` is set, the library is asked
// for the nearest city that passes HasDOE2WEA, measured from this record's latitude and longitude.
// `name` stays untouched when 0 is returned.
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

// The ten number columns are formatted from their members, so a refused cell shows its mark, such
// as -1. The climate columns come out as the stored text, not as the parsed number.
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

// Splits the output of MakeStr at its separators and puts the column name before each part. This
// needs field texts without tabs or line feeds, because one inside a text would shift every later
// value to the wrong name. No flush is needed after the loop, as the last item ends in a line
// feed.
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

// The comparison is exact and case-sensitive. Callers have to check for -1 before they use the
// result as an index.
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
  // Number columns such as "H" are not texts and give an empty string here; ReadNumberCell serves
  // them.
  int i = TextIndex(field);
  return i >= 0 ? m_sText[i] : std::string();
}

// Changes the text alone. After a climate column is set, GetValue and the reference pointers keep
// the old number until StrToDbl is called.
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

// 0 can mean a real zero, an empty or unreadable text or a name outside the thirty-three;
// ReadNumberCell tells these apart.
double CQxcsItem::GetValue(std::string_view field) const {
  int i = TextIndex(field);
  return i >= 0 && i < kValueCount ? m_dValue[i] : 0.0;
}

// ---- Climate indices, solar values and sol-air temperature ----

namespace {

// Degree days of the hot-summer and cold-winter cities of the residential energy standard for
// that region (JGJ 134-2001), searched in this order by exact city name.
struct DegreeDays {
  const char* city;
  double hdd18, cdd26; // °C·d
};
const DegreeDays kDegreeDays[] = {
    {"合肥", 1825, 116}, {"蚌埠", 2064, 158}, {"安庆", 1730, 204}, {"南京", 1967, 175}, {"上海", 1691, 164},
    {"杭州", 1647, 196}, {"温州", 1226, 143}, {"定海", 1563, 78},  {"武汉", 1792, 195}, {"恩施", 1606, 105},
    {"长沙", 1557, 275}, {"常德", 1601, 181}, {"零陵", 1448, 222}, {"南昌", 1468, 254}, {"景德镇", 1549, 193},
    {"赣州", 1131, 299}, {"成都", 1454, 27},  {"宜宾", 1150, 77},  {"南充", 1359, 152}, {"重庆", 1073, 241},
    {"遵义", 1749, 20},  {"桂林", 1139, 182}, {"韶关", 835, 290}};

// Guideline indices by heating degree days 800, 900, ..., 2500 (same standard): qh in W/m², Eh in
// kW·h/m².
const double kWinterQh[18] = {10.1, 10.9, 11.7, 12.5, 13.4, 14.2, 15.0, 15.8, 16.6,
                              17.5, 18.3, 19.1, 19.9, 20.7, 21.6, 22.4, 23.2, 24.0};
// Entry i belongs to 800 + 100 * i degree days, as in kWinterQh. CalcWinterGuideline reads both
// arrays with one index, so they must keep the same length and spacing.
const double kWinterEh[18] = {11.1, 13.4, 15.6, 17.8, 20.1, 22.3, 24.5, 26.7, 29.0,
                              31.2, 33.4, 35.7, 37.9, 40.1, 42.4, 44.6, 46.8, 49.0};
// By cooling degree days 25, 50, ..., 300: qc in W/m², Ec in kW·h/m².
const double kSummerQc[12] = {18.4, 19.9, 21.3, 22.8, 24.3, 25.8, 27.3, 28.8, 30.3, 31.8, 33.3, 34.8};
// Entry i belongs to 25 + 25 * i degree days, the spacing built into CalcSummerGuideline.
const double kSummerEc[12] = {13.7, 15.6, 17.4, 19.3, 21.2, 23.0, 24.9, 26.8, 28.6, 30.5, 32.4, 34.2};

// Cities of Henan with limits of their own, matched as part of the full name, in this order.
struct CityLimit {
  const char* name;
  double total, qh, qc; // Eh + Ec in kW·h/m²; qh, qc in W/m²
};
const CityLimit kCityLimits[] = {{"河南-南阳", 45.2, 14.1, 22.0},
                                 {"河南-驻马店", 45.2, 14.1, 22.0},
                                 {"河南-平顶山", 46.6, 13.8, 23.7},
                                 {"河南-信阳", 48.4, 13.7, 25.4}};

// Below this a sum of energy indices (kW·h/m²) or an amplitude (°C) counts as zero.
constexpr double kIndexEpsilon = 0.001;
constexpr double kAmplitudeEpsilon = 0.0001;
// Outer surface heat transfer coefficient of the summer insulation check, W/(m²·K) (GB 50176).
constexpr double kOuterSurfaceCoefficient = 19.0;
// The hour of the maximum outdoor air temperature of the summer day.
constexpr int kMaxTempHour = 15;
// Latitude (degrees north) below which the summer noon sun stands north.
constexpr double kTropic = 23.45;

// The cast truncates toward zero, so half a unit is first added away from zero: 2.5 becomes 3 and
// -2.5 becomes -3.
long RoundHalfAway(double v) { return static_cast<long>(v >= 0 ? v + 0.5 : v - 0.5); }

} // namespace

int CQxcsItem::GetTableData(double& hdd18, double& cdd26) const {
  // The city name alone decides and the province is not compared. Both figures are set together or
  // not at all.
  for (const DegreeDays& row : kDegreeDays)
    if (m_sCity == row.city) {
      hdd18 = row.hdd18;
      cdd26 = row.cdd26;
      return 1;
    }
  return 0;
}

bool CQxcsItem::ReadNumberField(std::string_view field, std::string_view text, double& value, std::string& reason) {
  const std::optional<double> read = ParseFiniteDouble(text);
  if (!read) {
    reason = FiniteNumberRefusal(text);
    return false;
  }
  const double v = *read;
  const bool hdd = field == "HDD18", cdd = field == "CDD26";
  // The limits are 39528 for HDD18 and 12444 for CDD26, so a CDD26 of 13000 is refused while the
  // same HDD18 passes. Any other field needs to be just one finite number.
  if ((hdd || cdd) && (v < 0.0 || v > DegreeDayRange(cdd))) {
    reason = StrFormat("超出度日数可能的范围 0~%g", DegreeDayRange(cdd));
    return false;
  }
  value = v;
  return true;
}

CQxcsItem::DegreeDaySource CQxcsItem::GetDegreeDaySource(bool cooling) const {
  const std::string& text = cooling ? m_sCDD26 : m_sHDD18;
  // These are the same choices as in GetHDD18 and GetCDD26, and they must stay in step: a text
  // that is present settles the matter even when refused, and the built-in table is consulted just
  // for an empty one.
  if (!text.empty()) {
    double v = 0.0;
    std::string reason;
    return ReadNumberField(cooling ? "CDD26" : "HDD18", text, v, reason) ? kDegreeDaysOfRecord : kDegreeDaysNone;
  }
  double h = 0.0, c = 0.0;
  return GetTableData(h, c) ? kDegreeDaysBuiltIn : kDegreeDaysNone;
}

int CQxcsItem::GetHDD18(double& value) {
  // Set to 0 first because neither ReadNumberField nor GetTableData touches its output on failure,
  // so a return of 0 comes with value 0.
  value = 0.0;
  if (!m_sHDD18.empty()) {
    std::string reason;
    return ReadNumberField("HDD18", m_sHDD18, value, reason) ? 1 : 0;
  }
  double h = 0.0, c = 0.0;
  if (!GetTableData(h, c))
    return 0;
  value = h;
  return 1;
}

int CQxcsItem::GetCDD26(double& value) {
  value = 0.0;
  if (!m_sCDD26.empty()) {
    std::string reason;
    return ReadNumberField("CDD26", m_sCDD26, value, reason) ? 1 : 0;
  }
  double h = 0.0, c = 0.0;
  if (!GetTableData(h, c))
    return 0;
  value = c;
  return 1;
}

int CQxcsItem::CalcWinterGuideline(double hdd18, double& qh, double& eh) {
  // The index is the whole hundreds less 8. For HDD18 = 1825 it is 18 - 8 = 10 and t is 0.25, so
  // qh = 18.3 + 0.8 * 0.25 = 18.5 and eh = 33.4 + 2.3 * 0.25 = 33.975.
  int i = -static_cast<int>(std::trunc(hdd18 * -0.01)) - 8;
  // The upper bound is 16 because entry i + 1 is read as well. Beyond the table t leaves 0 to 1
  // and continues the end segment: 700 gives i = 0, t = -1 and qh = 9.3; 2600 gives i = 16, t = 2
  // and qh = 24.8.
  i = std::clamp(i, 0, 16);
  const double t = (hdd18 - (i + 8) * 100) * 0.01;
  qh = kWinterQh[i] + (kWinterQh[i + 1] - kWinterQh[i]) * t;
  eh = kWinterEh[i] + (kWinterEh[i + 1] - kWinterEh[i]) * t;
  return 1;
}

int CQxcsItem::CalcSummerGuideline(double cdd26, double& qc, double& ec) {
  // The index is the whole 25s less 1. For CDD26 = 116 it is 4 - 1 = 3 and t is (116 - 75 - 25) *
  // 0.04 = 0.64, so qc = 22.8 + 1.5 * 0.64 = 23.76.
  int i = -1 - static_cast<int>(std::trunc(cdd26 * -0.04));
  // Entry i + 1 must exist, hence 10 for twelve entries. A value of 20 gives i = 0 and t = -0.2,
  // which extends the first segment down to qc = 18.1.
  i = std::clamp(i, 0, 10);
  const double t = (cdd26 - i * 25 - 25) * 0.04;
  qc = kSummerQc[i] + (kSummerQc[i + 1] - kSummerQc[i]) * t;
  ec = kSummerEc[i] + (kSummerEc[i + 1] - kSummerEc[i]) * t;
  return 1;
}

int CQxcsItem::GetElLimit(double& hdd18, double& cdd26, double& qh, double& eh, double& qc, double& ec) {
  const std::string full = GetFullCityName();
  // Both getters run before the test so that both outputs are set even when one or both figures
  // are unknown. If one is missing, its guideline is worked out from 0 degree days.
  const int hasH = GetHDD18(hdd18);
  const int hasC = GetCDD26(cdd26);
  if (!hasH && !hasC)
    return 0;
  CalcWinterGuideline(hdd18, qh, eh);
  CalcSummerGuideline(cdd26, qc, ec);
  const std::string& ehText = m_sText[T_EH];
  const std::string& ecText = m_sText[T_EC];
  const std::string& totalText = m_sText[T_EHEC];
  const std::optional<double> cityEhText = ParseFiniteDouble(ehText), cityEcText = ParseFiniteDouble(ecText);
  const std::optional<double> totalRead = ParseFiniteDouble(totalText);
  // The record's own pair is used just when both texts read as numbers; with one of them missing
  // the total "EhEc" is tried instead, and without that the guideline values stay.
  if (cityEhText && cityEcText) {
    const double cityEh = *cityEhText, cityEc = *cityEcText;
    // qh is scaled by the same factor as its energy index: guideline eh 40 and city value 36 turn
    // qh 20 into 18. The guard keeps out a zero or negative index from extrapolation, such as 11.1
    // - 8 * 2.3 = -7.3 at 0 degree days; qh then stays as it is.
    if (eh > kIndexEpsilon)
      qh = qh / eh * cityEh;
    if (ec > kIndexEpsilon)
      qc = qc / ec * cityEc;
    eh = cityEh;
    ec = cityEc;
  } else if (totalRead) {
    const double total = *totalRead;
    // One factor serves all four indices, so the split between heating and cooling is kept while
    // eh + ec becomes the record's total.
    const double k = eh + ec > kIndexEpsilon ? total / (eh + ec) : 1.0;
    eh *= k;
    ec *= k;
    qh *= k;
    qc *= k;
  }
  // Runs last, so a city limit overrides what the record's own texts gave.
  for (const CityLimit& limit : kCityLimits) {
    if (full.find(limit.name) == std::string::npos)
      continue;
    qh = limit.qh;
    qc = limit.qc;
    const double sum = eh + ec;
    if (std::fabs(sum) > kIndexEpsilon) { // a zero sum cannot be scaled: leave Eh and Ec
      // Both are scaled to make the sum the city's total. With eh 30, ec 20 and total 45.2 the
      // factor is 0.904, giving 27.12 and 18.08. `sum` is taken beforehand because eh changes
      // first.
      eh *= limit.total / sum;
      ec *= limit.total / sum;
    }
    break;
  }
  return 1;
}

int CQxcsItem::GetOri(int orient) const {
  if (orient != Vesk::kDown)
    return orient;
  // A record without a readable latitude holds 0 here and therefore gets north.
  return m_dValue[V3] >= kTropic ? Vesk::kSouth : Vesk::kNorth;
}

CSunRadData* CQxcsItem::SolarData() {
  CSunRadData* data = GetRadMap().GetData(m_sProvince, m_sCity);
  if (!data)
    adsout << "\n该城市没有太阳辐射数据!";
  return data;
}

// Asks the map directly rather than through SolarData, so the question puts no message on the
// command line.
bool CQxcsItem::HasSolarRadData() { return GetRadMap().GetData(m_sProvince, m_sCity) != nullptr; }

int CQxcsItem::GetSolarMaxHour(int orient) {
  // The orientation is resolved before the lookup because the default hours depend on it as well.
  const int o = GetOri(orient);
  if (const CSunRadData* data = SolarData())
    return data->GetMaxHour(o);
  return o == Vesk::kEast ? 8 : o == Vesk::kWest ? 16 : 12;
}

double CQxcsItem::GetSolarMaxRad(int orient) {
  const CSunRadData* data = SolarData();
  return data ? data->GetMaxValue(GetOri(orient)) : 1.0;
}

double CQxcsItem::GetSolarAvgRad(int orient) {
  const CSunRadData* data = SolarData();
  return data ? data->GetDayAverage(GetOri(orient)) : 1.0;
}

bool CQxcsItem::HasEncSummerTemps() {
  // The mean already falls back to "v13", so that column alone is enough for true.
  return ParseFiniteDouble(m_sText[T_MAXTEMP]).value_or(0.0) != 0.0 || GetEncSummerAvgTemp() != 0.0;
}

double CQxcsItem::GetEncSummerMaxTemp() {
  double v = ParseFiniteDouble(m_sText[T_MAXTEMP]).value_or(0.0);
  // Without a maximum the mean plus 5.5 stands in. The outer amplitude then comes to 5.5 and the
  // inner one to 4.0.
  if (v == 0.0)
    v = GetEncSummerAvgTemp() + 5.5;
  g_HIRes.AppendValue("t_e_max", v);
  return v;
}

// Both amplitude getters go through GetEncSummerMaxTemp, so each call also records "t_e_max" in
// g_HIRes.
double CQxcsItem::GetEncSummerAmpTemp() { return GetEncSummerMaxTemp() - GetEncSummerAvgTemp(); }
double CQxcsItem::GetInnSummerAmpTemp() { return GetEncSummerMaxTemp() - GetEncSummerAvgTemp() - 1.5; }
double CQxcsItem::GetInnSummerAvgTemp() { return GetEncSummerAvgTemp() + 1.5; }

double CQxcsItem::CalcTsa(int orient, double rho) {
  // A negative daily mean counts as no radiation. With a mean of 190, rho 0.7 and 30 °C outdoors
  // the result is 30 + 0.7 * 190 / 19 = 37 °C.
  const double mean = std::max(GetSolarAvgRad(orient), 0.0);
  return GetEncSummerAvgTemp() + rho * mean / kOuterSurfaceCoefficient;
}

double CQxcsItem::PhaseDifference(double hour1, double hour2) {
  auto onCircle = [](double h) {
    // The wrap is done on whole hundredths, so the comparison with a full day is exact: 24 h
    // becomes 0 and -1 h becomes 23 h.
    long v = RoundHalfAway(h * 100.0);
    while (v < 0)
      v += 2400;
    while (v >= 2400)
      v -= 2400;
    return v * 0.01;
  };
  const double a = onCircle(hour1), b = onCircle(hour2);
  const double big = std::max(a, b), small = std::min(a, b);
  // Compares the direct distance with the one across midnight. For 23.5 and 1 these are 22.5 and
  // -1.5, so the result is 1.5 h.
  const double d1 = big - small, d2 = big - 24.0 - small;
  return std::fabs(d1) <= std::fabs(d2) ? std::fabs(d1) : std::fabs(d2);
}

// Adds the air-temperature and radiation amplitudes and corrects the sum with a coefficient for
// peaks at different hours. As a term may be recalled from g_HIRes, each AppendValue stands before
// the first use of its variable; keep that order when adding steps.
double CQxcsItem::CalcAtsa(int orient, double rho, bool clamp) {
  g_HIRes.AppendValue("ρ", rho);
  double ate = GetEncSummerMaxTemp() - GetEncSummerAvgTemp();
  g_HIRes.AppendValue("At_e", ate);
  double imax = GetSolarMaxRad(orient);
  g_HIRes.AppendValue("I_max", imax);
  double iavg = GetSolarAvgRad(orient);
  g_HIRes.AppendValue("I_avg", iavg);
  double ats = (imax - iavg) * rho / kOuterSurfaceCoefficient;
  g_HIRes.AppendValue("At_s", ats);
  // Ratio of the larger amplitude to the smaller; 1 when the smaller is (near) zero, which also
  // keeps a zero outdoor amplitude from dividing by zero.
  double ratio = 1.0;
  if (ate > ats) {
    if (ats > kAmplitudeEpsilon)
      ratio = ate / ats;
  } else if (ate > kAmplitudeEpsilon) {
    ratio = ats / ate;
  }
  g_HIRes.AppendValue("At_e|At_s", ratio);
  int phiTe = kMaxTempHour;
  g_HIRes.AppendValue("φt_e", phiTe);
  int phiI = GetSolarMaxHour(orient);
  g_HIRes.AppendValue("φI", phiI);
  // For a west wall without radiation data the hours are 15 and 16, a difference of 1; for an east
  // wall they are 15 and 8, a difference of 7.
  double d = PhaseDifference(phiTe, phiI);
  g_HIRes.AppendValue("φt_e-φI", d);
  // The coefficient is looked up by whole hours, so the difference is rounded here, after it has
  // been recorded.
  const int n = static_cast<int>(RoundHalfAway(d));
  double beta = CQxcs::GetDeltaModifier(ratio, n, clamp);
  g_HIRes.AppendValue("β(附2.15)", beta);
  double atsa = (ats + ate) * beta;
  g_HIRes.AppendValue("At_sa", atsa);
  return atsa;
}
