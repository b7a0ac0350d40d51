// CQxcs.cpp - the weather library: every city of the weather table "WeaData.dbf", in memory.
#include "CQxcs.h"

#include "DbfColumn.h"

#include "draftkernel/XDbfTable.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/Text.h"

#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

// Amplitude superposition coefficients by amplitude ratio (rows 1.0 .. 5.0 in steps of 0.5) and
// phase difference in hours (columns 1 .. 10).
const double kRatioAxis[9] = {1.0, 1.5, 2.0, 2.5, 3.0, 3.5, 4.0, 4.5, 5.0};
const double kHourAxis[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
const double kDelta[9][10] = {
    {0.99, 0.97, 0.92, 0.87, 0.79, 0.71, 0.60, 0.50, 0.38, 0.26},
    {0.99, 0.97, 0.93, 0.87, 0.80, 0.72, 0.63, 0.53, 0.42, 0.32},
    {0.99, 0.97, 0.93, 0.88, 0.81, 0.74, 0.66, 0.58, 0.49, 0.41},
    {0.99, 0.97, 0.94, 0.89, 0.83, 0.76, 0.69, 0.62, 0.55, 0.49},
    {0.99, 0.97, 0.94, 0.90, 0.85, 0.79, 0.72, 0.65, 0.60, 0.55},
    {0.99, 0.97, 0.94, 0.91, 0.86, 0.81, 0.76, 0.69, 0.64, 0.59},
    {0.99, 0.97, 0.95, 0.91, 0.87, 0.82, 0.77, 0.72, 0.67, 0.63},
    {0.99, 0.97, 0.95, 0.92, 0.88, 0.83, 0.79, 0.74, 0.70, 0.66},
    {0.99, 0.98, 0.95, 0.92, 0.89, 0.85, 0.81, 0.76, 0.72, 0.69},
};

// The index nearest to x (lower index on ties), and the nearest among the others.
template <size_t N> void NearestTwo(const double (&axis)[N], double x, int& i1, int& i2) {
  i1 = 0;
  for (int i = 1; i < static_cast<int>(N); ++i)
    if (std::fabs(axis[i] - x) < std::fabs(axis[i1] - x))
      i1 = i;
  i2 = -1;
  for (int i = 0; i < static_cast<int>(N); ++i) {
    if (i == i1)
      continue;
    if (i2 < 0 || std::fabs(axis[i] - x) < std::fabs(axis[i2] - x))
      i2 = i;
  }
}

double Line(double x0, double y0, double x1, double y1, double x) {
  if (std::fabs(x1 - x0) < 1e-6)
    return 0.0;
  return y0 + (y1 - y0) * (x - x0) / (x1 - x0);
}

// Every numeric column written when a city is added or edited, in the order of assignment.
const char* const kNumberFields[] = {"v3",  "v4",  "v6",  "v7",  "v9",  "v10", "v12", "v13",
                                     "v14", "v15", "v17", "v19", "v20", "v23", "v24"};
const int kNumberValues[] = {CQxcsItem::V3,  CQxcsItem::V4,  CQxcsItem::V6,  CQxcsItem::V7,  CQxcsItem::V9,
                             CQxcsItem::V10, CQxcsItem::V12, CQxcsItem::V13, CQxcsItem::V14, CQxcsItem::V15,
                             CQxcsItem::V17, CQxcsItem::V19, CQxcsItem::V20, CQxcsItem::V23, CQxcsItem::V24};
const char* const kReadBack[] = {"v31", "v33_1", "v33_2", "v34_1", "v34_2"};
const int kReadBackValues[] = {CQxcsItem::V31, CQxcsItem::V33_1, CQxcsItem::V33_2, CQxcsItem::V34_1,
                               CQxcsItem::V34_2};
const char* const kOrientFields[] = {"E", "N", "NE", "NW", "S", "SE", "SW", "W"};
const int kOrientValues[] = {CQxcsItem::VE, CQxcsItem::VN,  CQxcsItem::VNE, CQxcsItem::VNW,
                             CQxcsItem::VS, CQxcsItem::VSE, CQxcsItem::VSW, CQxcsItem::VW};
// Width of the province and city columns, bytes of code page 936 (see WeaTableLayout).
constexpr size_t kNameBytes = 24;

const char* const kLaterTexts[] = {"AvgTemp", "MaxTemp", "Cold_Avg_T", "hs_Avg_T", "region", "sub_region",
                                   "hs_qh",   "hs_qc",   "Doe2File",   "Eh",       "Ec",     "EhEc"};

CQxcs g_weatherLibrary;

} // namespace

CQxcs& g_qel_weather = g_weatherLibrary;

CQxcs::CQxcs() { m_nameIndex.rehash(500); }

CQxcs::~CQxcs() { Close(); }

std::string CQxcs::TablePath() const {
  return m_sPath.empty() ? g_sAppRoot + "sys\\" + "WeaData.dbf" : m_sPath;
}

int CQxcs::OpenDbfTable(bool readOnly) {
  if (m_pTable)
    return 1;
  return OpenDbfTable(TablePath(), readOnly) ? 1 : 0;
}

int CQxcs::OpenDbfTable(const std::string& path, bool readOnly) {
  if (m_pTable)
    return 1;
  m_db.SetReadOnly(readOnly);
  m_pTable = m_db.Open(path);
  if (!m_pTable) {
    // The reader's reason follows on its own line (it names the file again and what is wrong).
    const std::string why = m_db.GetError();
    ShowClimateMessage("不能打开文件 '" + path + "'!" + (why.empty() ? std::string() : "\n" + why));
    return 0;
  }
  if (path != TablePath())
    m_sPath = path;
  return 1;
}

int CQxcs::CloseDbfTable() {
  if (m_pTable) {
    m_pTable->Close();
    m_pTable = nullptr;
  }
  return 1;
}

bool CQxcs::CloseWritten() {
  if (!m_pTable)
    return false;
  bool written = m_pTable->Close();
  m_pTable = nullptr;
  if (!written)
    ShowClimateMessage("不能写入文件 '" + TablePath() + "'!");
  return written;
}

int CQxcs::Open(bool readOnly) { return OpenDbfTable(readOnly) && ReadFromDB() > 0 ? 1 : 0; }

int CQxcs::Load() {
  if (m_iLoaded)
    return 1;
  int ok = Open(true);
  CloseDbfTable();
  if (ok)
    m_iLoaded = 1;
  return ok;
}

int CQxcs::Load(const std::string& path) {
  if (m_iLoaded)
    return 1;
  int ok = OpenDbfTable(path, true) && ReadFromDB() > 0 ? 1 : 0;
  CloseDbfTable();
  if (ok)
    m_iLoaded = 1;
  return ok;
}

int CQxcs::Unload() {
  int r = Close();
  m_iLoaded = 0;
  return r;
}

int CQxcs::ReadFromDB() {
  if (!m_pTable)
    return 0;
  m_pTable->MoveFirst(1);
  while (!m_pTable->IsEOF()) {
    auto* item = new CQxcsItem;
    item->ReadFromRecordset(*m_pTable);
    NameRefusedCells(*item, m_pTable->GetRecordNo() + 1);
    AddItem(item);
    m_pTable->MoveNext(1);
  }
  return 1;
}

// A degree-day cell that is not one number in range gives the city no figure of the table ("－" in
// the lists, no built-in figure in its place); the cell is named on the command line with the table,
// the record and the text, so that a fault of the table is seen where it is.
void CQxcs::NameRefusedCells(const CQxcsItem& item, int record) const {
  NameRefusedDegreeDays(item, record);
  // Every other number cell that does not read whole: no figure of the city ("－" where a document
  // prints it), named likewise.
  for (const std::string& refusal : item.NumberCellRefusals())
    adsout << "\n气象库 '" << TablePath() << "' 第" << record << "条记录(" << item.m_sProvince << "-" << item.m_sCity
           << ") " << refusal << ", 该城市此项按无数据处理。";
}

void CQxcs::NameRefusedDegreeDays(const CQxcsItem& item, int record) const {
  const std::pair<const char*, const std::string*> cells[] = {{"HDD18", &item.m_sHDD18}, {"CDD26", &item.m_sCDD26}};
  for (const auto& [field, text] : cells) {
    if (text->empty())
      continue;
    double v = 0.0;
    std::string reason;
    if (!CQxcsItem::ReadNumberField(field, *text, v, reason))
      adsout << "\n气象库 '" << TablePath() << "' 第" << record << "条记录(" << item.m_sProvince << "-" << item.m_sCity
             << ") " << field << "=\"" << *text << "\" " << reason << ", 该城市此度日数按无数据处理。";
  }
}

int CQxcs::AddItem(CQxcsItem* item) {
  int index = GetItemCount();
  m_items.emplace_back(item);
  m_nameIndex[item->GetFullCityName()] = index;
  auto it = m_provinces.find(item->m_sProvince);
  if (it != m_provinces.end()) {
    it->second.push_back(index);
  } else {
    m_provinces.emplace(item->m_sProvince, std::vector<int>{index});
    m_provinceList.push_back(item->m_sProvince);
  }
  return index;
}

int CQxcs::Close() {
  CloseDbfTable();
  m_items.clear();
  m_nameIndex.clear();
  m_provinces.clear();
  m_provinceList.clear();
  return 1;
}

int CQxcs::GetIndex(const std::string& name) const {
  auto it = m_nameIndex.find(name);
  if (it != m_nameIndex.end())
    return it->second;
  for (int i = 0; i < GetItemCount(); ++i)
    if (m_items[i] && m_items[i]->m_sCity == name)
      return i;
  return -1;
}

int CQxcs::GetIndex(const std::string& province, const std::string& city) const {
  return GetIndex(CQxcsItem::GetFullCityName(province, city.c_str()));
}

CQxcsItem* CQxcs::GetItem(const std::string& name) const {
  int i = GetIndex(name);
  return i >= 0 ? GetItem(i) : nullptr;
}

int CQxcs::ExistsCity(std::string province, std::string city) const {
  return m_nameIndex.count(province + "-" + city) ? 1 : 0;
}

CQxcsItem* CQxcs::GetNearestCity(double& latitude, double& longitude, Filter filter) const {
  const int n = GetItemCount();
  double best = 10000.0; // squared degrees: nothing 100 degrees away or farther is chosen
  CQxcsItem* result = nullptr;
  for (int i = 0; i < n; ++i) {
    CQxcsItem* item = m_items[i].get();
    if (!item || (filter && !filter(item)))
      continue;
    double dLat = latitude - *item->GetRefValue(0);
    double dLon = longitude - *item->GetRefValue(1);
    double d = dLat * dLat + dLon * dLon;
    if (d < best) {
      best = d;
      result = item;
    }
  }
  return result;
}

void CQxcs::GetCityList(const std::string& province, std::vector<CQxcsItem*>& out) const {
  out.clear();
  auto it = m_provinces.find(province);
  if (it == m_provinces.end())
    return;
  for (int i : it->second)
    if (m_items[i])
      out.push_back(m_items[i].get());
}

void CQxcs::GetProvinceList(std::vector<std::string>& out) const { out = m_provinceList; }

std::string CQxcs::GetProvCap(const std::string& province) const {
  auto it = m_provinces.find(province);
  if (it == m_provinces.end() || it->second.empty() || !m_items[it->second.front()])
    return {};
  return m_items[it->second.front()]->m_sCity;
}

void CQxcs::WriteRow(CQxcsItem* item, bool withNames) {
  XDbfTable& t = *m_pTable;
  DbfSetInt(t, "编号", item->m_iNo);
  if (withNames) {
    DbfSetText(t, "v1", item->m_sProvince);
    DbfSetText(t, "v2", item->m_sCity);
  }
  DbfSetText(t, "recordstyl", item->m_sRecordStyle);
  for (size_t i = 0; i < std::size(kNumberFields); ++i)
    DbfSetDouble(t, kNumberFields[i], item->m_dValue[kNumberValues[i]]);
  // These five are not written: the record takes what the row holds.
  for (size_t i = 0; i < std::size(kReadBack); ++i)
    item->m_dValue[kReadBackValues[i]] = DbfDouble(t, kReadBack[i]);
  for (size_t i = 0; i < std::size(kOrientFields); ++i)
    DbfSetDouble(t, kOrientFields[i], item->m_dValue[kOrientValues[i]]);
  DbfSetInt(t, "TRANSPAREN", item->m_iTransparent);
  DbfSetInt(t, "hs_day", item->m_iHsDay);
  for (const char* f : kLaterTexts)
    DbfSetText(t, f, item->GetFieldText(f));
  DbfSetDouble(t, "H", item->m_dH);
  DbfSetText(t, "HDD18", item->m_sHDD18);
  DbfSetText(t, "CDD26", item->m_sCDD26);
  DbfSetDouble(t, "AC_day", item->m_dACDay);
  DbfSetDouble(t, "AC_qr", item->m_dACQr);
  DbfSetInt(t, "Bshow", item->m_iShow);
  DbfSetDouble(t, "ScaleH", item->m_dScaleH);
  DbfSetDouble(t, "ScaleC", item->m_dScaleC);
}

int CQxcs::InsertItemToDB(CQxcsItem* item) {
  if (!OpenDbfTable(false))
    return 0;
  m_pTable->MoveLast(1);
  bool ok = m_pTable->AppendBegin();
  if (ok) {
    WriteRow(item, true);
    m_pTable->AppendEnd();
  }
  if (!ok) {
    CloseDbfTable();
    return 0;
  }
  return CloseWritten() ? 1 : 0;
}

int CQxcs::InsertItem(CQxcsItem* item) {
  if (ExistsCity(item->m_sProvince, item->m_sCity))
    return -1;
  // A name the table cannot hold whole would be stored cut, and the city could then never be
  // found again by its name: refuse it before anything is written.
  for (const std::string* name : {&item->m_sProvince, &item->m_sCity}) {
    std::string bytes;
    if (!Cp936FromUtf8(*name, bytes) || bytes.size() > kNameBytes) {
      ShowClimateMessage("\"" + *name + "\" 不能存入 '" + TablePath() + "'!");
      return -1;
    }
  }
  if (!InsertItemToDB(item))
    return -1;
  return AddItem(item);
}

int CQxcs::UpdateItem(CQxcsItem* item) {
  if (!OpenDbfTable(false))
    return 0;
  const std::string province = ::Trim(item->m_sProvince);
  const std::string city = ::Trim(item->m_sCity);
  bool found = false;
  for (m_pTable->MoveFirst(1); !m_pTable->IsEOF(); m_pTable->MoveNext(1)) {
    if (::Trim(DbfText(*m_pTable, "v1")) == province && ::Trim(DbfText(*m_pTable, "v2")) == city) {
      WriteRow(item, false);
      DbfSetDouble(*m_pTable, "DjSwZdFxPj", item->m_dDjSwZdFxPj);
      found = true;
      break;
    }
  }
  if (found)
    found = CloseWritten();
  else
    CloseDbfTable();
  // A city that has no row in the table was not written: say so, or the edit is lost silently
  // at the next load.
  return found ? 1 : 0;
}

int CQxcs::DeleteItemFromDB(CQxcsItem* item) {
  if (!OpenDbfTable(false))
    return 0;
  const std::string province = Trim(item->m_sProvince);
  const std::string city = Trim(item->m_sCity);
  bool found = false;
  for (m_pTable->MoveFirst(1); !m_pTable->IsEOF(); m_pTable->MoveNext(1)) {
    if (Trim(DbfText(*m_pTable, "v1")) == province && Trim(DbfText(*m_pTable, "v2")) == city) {
      found = m_pTable->Delete();
      break;
    }
  }
  if (found)
    found = CloseWritten();
  else
    CloseDbfTable();
  return found ? 1 : 0;
}

int CQxcs::DeleteItem(int index) {
  CQxcsItem* item = GetItem(index);
  if (!item)
    return 1;
  if (!DeleteItemFromDB(item))
    return 0;
  auto it = m_nameIndex.find(item->GetFullCityName());
  if (it != m_nameIndex.end() && it->second == index)
    m_nameIndex.erase(it);
  m_items[index].reset();
  return 1;
}

std::string CQxcs::Trim(std::string text) { return ::Trim(text); }

void CQxcs::Export2StrArr(std::vector<std::string>& out) const {
  out.clear();
  for (const auto& item : m_items)
    if (item)
      out.push_back(item->MakeColValStr());
}

double CQxcs::GetWinterWindySpeed(const std::string& city) const {
  CQxcsItem* item = GetItem(city);
  return item ? *item->GetRefValue(13) : 0.0;
}

double CQxcs::GetSummerWindySpeed(const std::string& city) const {
  CQxcsItem* item = GetItem(city);
  return item ? *item->GetRefValue(14) : 0.0;
}

double CQxcs::GetOritAmend(const std::string& city, const std::string& orientation) const {
  CQxcsItem* item = GetItem(city);
  if (!item)
    return 0.0;
  static const struct {
    const char* text;
    int value;
  } kOrient[] = {{"东", CQxcsItem::VE},    {"南", CQxcsItem::VS},    {"西", CQxcsItem::VW},
                 {"北", CQxcsItem::VN},    {"东南", CQxcsItem::VSE}, {"西南", CQxcsItem::VSW},
                 {"东北", CQxcsItem::VNE}, {"西北", CQxcsItem::VNW}};
  for (const auto& o : kOrient)
    if (orientation == o.text)
      return item->m_dValue[o.value];
  return 0.0;
}

double CQxcs::GetDeltaModifier(double ratio, int n, bool clamp) {
  double r = ratio;
  if (std::fabs(ratio) < 1.0)
    r = 1.0 / std::fabs(ratio);
  if (clamp && r > 5.0)
    r = 5.0;
  const double m = std::fabs(static_cast<double>(n));
  int i1, i2, j1, j2;
  NearestTwo(kRatioAxis, r, i1, i2);
  NearestTwo(kHourAxis, m, j1, j2);
  double rj2 = Line(kRatioAxis[i1], kDelta[i1][j2], kRatioAxis[i2], kDelta[i2][j2], r);
  double rj1 = Line(kRatioAxis[i1], kDelta[i1][j1], kRatioAxis[i2], kDelta[i2][j1], r);
  double result = Line(kHourAxis[j1], rj1, kHourAxis[j2], rj2, m);
  if (result > 1.0)
    result = 1.0;
  if (result < 0.0)
    result = 0.0;
  return result;
}

CQxcs& GetWeaLib() {
  if (!g_qel_weather.IsLoaded())
    g_qel_weather.Load();
  return g_qel_weather;
}

bool WeaLibHasLoaded() { return g_qel_weather.IsLoaded() == 1; }

bool ReloadWeaLib(const std::string& path) {
  if (g_qel_weather.IsLoaded())
    g_qel_weather.Unload();
  if (!g_qel_weather.Load(path)) {
    adsout << "\n 加载气象数据失败:" << path;
    return false;
  }
  return true;
}

bool IsShow(const CQxcsItem* item) { return item && item->IsShow() != 0; }

bool HasDOE2WEA(const CQxcsItem* item) {
  if (!IsShow(item))
    return false;
  std::string name;
  return const_cast<CQxcsItem*>(item)->GetDoe2FileName(name, false) != 0;
}

void ShowClimateMessage(const std::string& text) {
  // The host shows it in a message box with one OK button; headless, on the command line.
  adsout << "\n" << text;
}
