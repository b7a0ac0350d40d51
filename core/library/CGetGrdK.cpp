// CGetGrdK.cpp - the ground-floor K tables of the applied standard and their look-ups.
#include "library/CGetGrdK.h"

#include "settings/COutWeaData.h"
#include "settings/CStdSubPath.h"
#include "settings/CVesStdSetting.h"
#include "settings/SettingsContext.h"

#include "CQxcsItem.h"
#include "CReadFileInfo.h"
#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "base/Text.h"

#include <algorithm>
#include <cmath>
#include <limits>

CGetGrdK CGetGrdK::gs_GrdK;

namespace {

// Index of the nearest of values in descending order: the first value below x decides with its
// predecessor; a tie at the midpoint goes to the larger value.
template <class Get> int NearestDescending(int count, double x, Get value) {
  if (count == 0)
    return -1;
  int i = 0;
  while (i < count && !(value(i) < x))
    ++i;
  if (i == 0)
    return 0;
  if (i == count)
    return count - 1;
  const double mid = (value(i - 1) + value(i)) / 2.0;
  return mid <= x ? i - 1 : i;
}

// The values bracketing x among values in descending order.
template <class Get> void BracketDescending(int count, double x, Get value, double& lo, double& hi) {
  lo = hi = x;
  if (count == 0)
    return;
  if (x > value(0)) {
    lo = hi = value(0);
    return;
  }
  if (x < value(count - 1)) {
    lo = hi = value(count - 1);
    return;
  }
  int i = 0;
  while (i < count && value(i) > x)
    ++i;
  lo = value(i > 0 ? i - 1 : 0);
  hi = value(i);
}

double Interpolate(double x1, double y1, double x2, double y2, double x) {
  if (std::fabs(x1 - x2) < 0.001)
    return y1;
  return y1 + (x - x1) * (y2 - y1) / (x2 - x1);
}

double Round2(double r) { return AtofC(StrFormatC("%.2f", r)); }

std::vector<std::string> Pieces(const std::string& text) {
  std::vector<std::string> out;
  for (const std::string& piece : Split(text, ",", true))
    if (std::string t = Trim(piece); !t.empty())
      out.push_back(t);
  return out;
}

// The temperature (°C) a column of mode 0 stands for; not a number when its name is none.
double ColumnTemperature(const std::string& name) {
  double t = 0.0;
  return ParseDouble(name, t) ? t : std::numeric_limits<double>::quiet_NaN();
}

} // namespace

const CGrdTK* CGrdRToK::FindItem(double t) const {
  const int i = NearestDescending(static_cast<int>(m_cells.size()), t,
                                  [&](int k) { return m_cells[k].GetT(); });
  return i < 0 ? nullptr : &m_cells[i];
}

std::string CGrdRToK::MakeString() const {
  std::string s = StrFormatC("%g", m_R);
  for (const CGrdTK& cell : m_cells)
    s += StrFormatC(",%g", cell.GetK());
  return s + "\n";
}

const CGrdRToK* CGrdTab::FindItem(double r) const {
  const int i = NearestDescending(static_cast<int>(m_rows.size()), r, [&](int k) { return m_rows[k].GetR(); });
  return i < 0 ? nullptr : &m_rows[i];
}

void CGrdTab::GetR1R2(double r, double& r1, double& r2) const {
  BracketDescending(static_cast<int>(m_rows.size()), r, [&](int k) { return m_rows[k].GetR(); }, r1, r2);
}

void CGrdTab::GetT1T2(double t, double& t1, double& t2) const {
  t1 = t2 = t;
  if (m_rows.empty())
    return;
  const std::vector<CGrdTK>& cells = m_rows.front().Cells();
  BracketDescending(static_cast<int>(cells.size()), t, [&](int k) { return cells[k].GetT(); }, t1, t2);
}

double CGrdTab::GetK_ChkTab(double r, double t) const {
  const CGrdRToK* row = FindItem(r);
  const CGrdTK* cell = row ? row->FindItem(t) : nullptr;
  return cell ? cell->GetK() : 0.0;
}

double CGrdTab::GetK_ChkTabCol(double r, int column) const {
  const CGrdRToK* row = FindItem(r);
  if (!row || column < 0 || column >= static_cast<int>(row->Cells().size()))
    return 0.0;
  return row->Cells()[column].GetK();
}

double CGrdTab::GetK_InsertVal(double r, double t) const {
  r = Round2(r);
  double r1, r2, t1, t2;
  GetR1R2(r, r1, r2);
  GetT1T2(t, t1, t2);
  const double kr1 = Interpolate(t1, GetK_ChkTab(r1, t1), t2, GetK_ChkTab(r1, t2), t);
  const double kr2 = Interpolate(t1, GetK_ChkTab(r2, t1), t2, GetK_ChkTab(r2, t2), t);
  return Interpolate(r1, kr1, r2, kr2, r);
}

double CGrdTab::GetK_InsertValCol(double r, int column) const {
  r = Round2(r);
  double r1, r2;
  GetR1R2(r, r1, r2);
  return Interpolate(r1, GetK_ChkTabCol(r1, column), r2, GetK_ChkTabCol(r2, column), r);
}

std::string CGrdTab::MakeString() const {
  std::string s = StrFormatC("GrdMode = %d, StructMode = %d\n", m_grdMode, m_structMode);
  for (const CGrdRToK& row : m_rows)
    s += row.MakeString();
  return s;
}

void CGetGrdK::Empty() {
  m_fileName.clear();
  m_tables.clear();
  m_mode = 0;
  m_colNames.clear();
  m_zoneNames.clear();
}

void CGetGrdK::FillDftRgnName() { m_zoneNames = {"严寒A", "严寒B", "严寒C", "寒冷A", "寒冷B"}; }

std::string CGetGrdK::GetGrdZoneName(int n) const {
  if (n < 1 || n > static_cast<int>(m_zoneNames.size()))
    return "未知分区";
  return m_zoneNames[n - 1];
}

int CGetGrdK::ZoneColumn(int zone) const {
  const std::string name = GetGrdZoneName(zone);
  auto it = std::find(m_colNames.begin(), m_colNames.end(), name);
  return it == m_colNames.end() ? 0 : static_cast<int>(it - m_colNames.begin());
}

const CGrdTab* CGetGrdK::FindItem(int grdMode, int structMode) const {
  for (const CGrdTab& tab : m_tables)
    if (tab.GetGrdMode() == grdMode && tab.GetStructMode() == structMode)
      return &tab;
  return nullptr;
}

bool CGetGrdK::Get() {
  if (!m_tables.empty())
    return true;
  const std::string name = CVesStdSetting::g_stdSet.GetGrdKDataFile();
  if (name.empty())
    return false;
  // The name comes from the standard file: it may not leave the standard folder.
  std::string path;
  if (!ResolveInside(g_sAppRoot + "sys/std", name, path))
    return false;
  if (!FileExists(path)) {
    CareStdSubPathCS(path, CVesStdSetting::g_stdSet.GetStdName(), 0, name.c_str());
    if (path.empty())
      return false;
    path = ResolvePath(path);
  }
  return LoadFile(path);
}

bool CGetGrdK::LoadFile(const std::string& path) {
  Empty();
  CReadFileInfo reader(nullptr, 3);
  if (!reader.Get(path))
    return false;
  std::string fileName = path;
  if (size_t slash = fileName.find_last_of("/\\"); slash != std::string::npos)
    fileName = fileName.substr(slash + 1);
  if (ParseLines(reader.GetInfo(), fileName)) {
    m_fileName = fileName;
    return true;
  }
  Empty();
  return false;
}

bool CGetGrdK::ParseLines(const std::vector<std::string>& lines, const std::string& fileName) {
  CGrdTab* current = nullptr;
  int lineNo = 0;
  int namesLine = 0;
  auto bad = [&](int at) { adsout << "文件\"" << fileName << "\"第" << at << "行数据有错误！\n"; };
  for (std::string line : lines) {
    ++lineNo;
    ReplaceAll(line, "，", ",");
    line = Trim(line);
    if (line.empty() || line == "[全局设置]")
      continue;
    if (line.find('=') != std::string::npos) {
      std::vector<std::string> parts;
      for (const std::string& p : Split(line, "=", true))
        if (std::string t = Trim(p); !t.empty())
          parts.push_back(t);
      if (parts.size() != 2)
        continue;
      const std::string& key = parts[0];
      if (key.find("模式") != std::string::npos) {
        if (!ParseInt(parts[1], m_mode) || (m_mode != 0 && m_mode != 1)) {
          bad(lineNo);
          return false;
        }
      } else if (key.find("列名") != std::string::npos) {
        namesLine = lineNo;
        std::vector<std::string> names = Pieces(parts[1]);
        if (!names.empty())
          m_colNames.insert(m_colNames.end(), names.begin() + 1, names.end());
      } else if (key.find("分区名") != std::string::npos) {
        std::vector<std::string> names = Pieces(parts[1]);
        m_zoneNames.insert(m_zoneNames.end(), names.begin(), names.end());
      }
      continue;
    }
    if (line[0] == '[') {
      if (m_mode == 1 && m_zoneNames.empty())
        FillDftRgnName();
      int grd = 0, st = 0;
      if (line.find("地面构造1-周边地面") != std::string::npos) {
        grd = 0, st = 0;
      } else if (line.find("地面构造2-周边地面") != std::string::npos) {
        grd = 0, st = 1;
      } else if (line.find("地面构造1-非周边地面") != std::string::npos) {
        grd = 1, st = 0;
      } else if (line.find("地面构造2-非周边地面") != std::string::npos) {
        grd = 1, st = 1;
      }
      m_tables.emplace_back(grd, st);
      current = &m_tables.back();
      continue;
    }
    if (!current)
      continue;
    const std::vector<std::string> pieces = Split(line, ",", true);
    // A figure that is no number is no R or K of 0: the row is reported and left out.
    std::vector<double> figures(pieces.size());
    bool numbers = pieces.size() == m_colNames.size() + 1;
    for (size_t j = 0; j < pieces.size() && numbers; ++j)
      numbers = ParseDouble(pieces[j], figures[j]) && std::isfinite(figures[j]);
    if (!numbers) {
      bad(lineNo);
      continue;
    }
    CGrdRToK row(figures[0]);
    for (size_t j = 1; j < pieces.size(); ++j) {
      const double t = m_mode == 1 ? 0.0 : ColumnTemperature(m_colNames[j - 1]);
      if (!std::isfinite(t)) {
        bad(namesLine);
        return false;
      }
      row.Cells().emplace_back(t, figures[j]);
    }
    current->Rows().push_back(std::move(row));
  }
  // The columns of mode 0 are temperatures: a name that is none would stand for 0 °C.
  if (m_mode == 0)
    for (const std::string& name : m_colNames) {
      double t = 0.0;
      if (!ParseDouble(name, t) || !std::isfinite(t)) {
        bad(namesLine);
        return false;
      }
    }
  Sort();
  return true;
}

void CGetGrdK::Sort() {
  if (m_mode != 0 || m_colNames.size() < 2)
    return;
  if (ColumnTemperature(m_colNames[0]) > ColumnTemperature(m_colNames[1]))
    return;
  std::reverse(m_colNames.begin(), m_colNames.end());
  for (CGrdTab& tab : m_tables)
    for (CGrdRToK& row : tab.Rows())
      std::reverse(row.Cells().begin(), row.Cells().end());
}

double CGetGrdK::ValueMethod(const CGrdTab& tab, double r, double t) const {
  return CVesStdSetting::g_stdSet.GetGrdKGetValMethod() == 0 ? tab.GetK_InsertVal(r, t) : tab.GetK_ChkTab(r, t);
}

double CGetGrdK::GrdK(double r, double t, int grdMode, int structMode) {
  if (m_tables.empty())
    Get();
  const CGrdTab* tab = FindItem(grdMode, structMode);
  return tab ? ValueMethod(*tab, r, t) : 0.0;
}

double CGetGrdK::GrdKZone(double r, int zone, int grdMode, int structMode) {
  if (m_tables.empty())
    Get();
  const CGrdTab* tab = FindItem(grdMode, structMode);
  if (!tab)
    return 0.0;
  const int column = ZoneColumn(zone);
  return CVesStdSetting::g_stdSet.GetGrdKGetValMethod() == 0 ? tab->GetK_InsertValCol(r, column)
                                                            : tab->GetK_ChkTabCol(r, column);
}

const char* CGetGrdK::TableName(int grdMode, int structMode) {
  static const char* const names[2][2] = {{"地面构造1-周边地面", "地面构造2-周边地面"},
                                          {"地面构造1-非周边地面", "地面构造2-非周边地面"}};
  return names[grdMode != 0][structMode != 0];
}

void CGetGrdK::Notice(const std::string& text) {
  if (m_noticed.insert(text).second)
    adsout << text;
}

void CGetGrdK::NoticeOutside(const CGrdTab& tab, double r, std::optional<double> t) {
  const std::vector<CGrdRToK>& rows = tab.Rows();
  const double rHigh = rows.front().GetR(), rLow = rows.back().GetR();
  // R is looked up at two decimals (GetK_InsertVal rounds it so).
  if (Round2(r) > rHigh || Round2(r) < rLow)
    Notice(StrFormatC("\n保温层热阻R=%.2f超出地面K值表“%s”的范围(%.2f~%.2f)，按表中最近的一行取值。", r,
                      m_fileName.c_str(), rLow, rHigh));
  const std::vector<CGrdTK>& cells = rows.front().Cells();
  if (!t || cells.empty())
    return;
  const double tHigh = cells.front().GetT(), tLow = cells.back().GetT();
  if (*t > tHigh || *t < tLow)
    Notice(StrFormatC("\n采暖期室外平均温度%.1f°C超出地面K值表“%s”的范围(%.1f~%.1f°C)，按表中最近的一列取值。", *t,
                      m_fileName.c_str(), tLow, tHigh));
}

double CGetGrdK::GrdK(double r, int grdMode, int structMode) {
  Empty();
  const std::string file = CVesStdSetting::g_stdSet.GetGrdKDataFile();
  Get();
  // No table, or no temperature to look up with: no K (0, which every check reads as no figure),
  // and the command line names the reason.
  const CGrdTab* tab = FindItem(grdMode, structMode);
  if (!tab || tab->Rows().empty()) {
    Notice(StrFormatC("\n地面K值表“%s”没有“%s”的数据，地面K值无法查得。", file.c_str(),
                      TableName(grdMode, structMode)));
    return 0.0;
  }
  if (m_mode == 1) {
    NoticeOutside(*tab, r, std::nullopt);
    return GrdKZone(r, GetSevereColdSubZone(), grdMode, structMode);
  }
  const std::optional<double> t = GetHeatingPeriodAvgTempl();
  if (!t) {
    Notice("\n项目没有采暖期室外平均温度，地面K值无法按“" + file + "”查得。");
    return 0.0;
  }
  NoticeOutside(*tab, r, t);
  return GrdK(r, *t, grdMode, structMode);
}

std::string CGetGrdK::MakeString() const {
  std::string s;
  for (const CGrdTab& tab : m_tables)
    s += tab.MakeString();
  return s;
}

std::optional<double> GetHeatingPeriodAvgTempl() {
  SCurWorkSetInfo info;
  if (!GetCurWorkSetInfo(info) || !info.pCity)
    return std::nullopt;
  std::optional<double> result;
  double t = 0.0;
  if (info.pCity->GetHeatingPeriodAvgTemp(t))
    result = t;
  if (CVesStdSetting::g_stdSet.GetGrdKCalcMethod() == 1)
    if (const COutWeaItm* row = COutWeaData::gs_OutWea.FindWeaDataByCityName(info.pCity->m_sCity))
      if (row->IsAvrgOutTValid())
        result = row->m_dAvrgOutT;
  return result;
}

int GetSevereColdSubZone() {
  SCurWorkSetInfo info;
  const CQxcsItem* city = GetCurWorkSetInfo(info) ? info.pCity : nullptr;
  double hdd18 = 0.0;
  if (city) {
    // These climate-library cities lie in sub-zone 3 whatever their degree days say.
    for (int id : {18063, 18005, 18020, 18047})
      if (city->m_iNo == id)
        return 3;
    const COutWeaItm* row = COutWeaData::gs_OutWea.FindWeaDataByCityName(city->m_sCity);
    if (row && row->IsHDD18Valid())
      hdd18 = row->m_dHDD18;
    else if (double value = 0.0; info.pCity->GetHDD18(value))
      hdd18 = value;
  }
  const int h = static_cast<int>(hdd18);
  if (h >= 6000)
    return 1;
  if (h < 5000)
    return 3;
  return 2;
}
