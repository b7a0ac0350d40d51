// CVaporPressCal.cpp - saturation pressure of water vapour against dry-bulb temperature.
#include "CVaporPressCal.h"

#include "CQxcs.h"
#include "DbfColumn.h"

#include "draftkernel/CodeBase.h"
#include "draftkernel/XDbfTable.h"

#include "base/AppPaths.h"
#include "base/NumberText.h"

#include <cmath>
#include <limits>
#include <optional>

namespace {
const double kNaN = std::numeric_limits<double>::quiet_NaN();
std::string DefaultPath() { return g_sAppRoot + "sys" + "\\" + "VaporPress.dbf"; }
} // namespace

CVaporPressCal g_VPCal;

CVaporPressCal::CVaporPressCal() { Initialize(); }

CVaporPressCal::~CVaporPressCal() {
  m_pressures.clear();
  m_temperatures.clear();
}

bool CVaporPressCal::Initialize() { return Initialize(DefaultPath()); }

bool CVaporPressCal::Initialize(const std::string& path) {
  CodeBase db;
  db.SetReadOnly(true);
  XDbfTable* table = db.Open(path);
  if (!table)
    return false;
  m_temperatures.clear();
  m_pressures.clear();
  m_sRefusal.clear();
  int row = 1;
  for (table->MoveFirst(1); !table->IsEOF(); table->MoveNext(1), ++row) {
    // Every figure read whole: a cell that is not one number refuses the table, named, rather than
    // a pressure of 0 or of its leading digits put under the dew points.
    std::string refusal;
    const std::optional<double> t = ReadFieldNumber("温度", DbfText(*table, "温度"), &refusal);
    const std::optional<double> hPa = t ? ReadFieldNumber("饱和压力", DbfText(*table, "饱和压力"), &refusal) : std::nullopt;
    if (!t || !hPa) {
      m_temperatures.clear();
      m_pressures.clear();
      m_sRefusal = "饱和水蒸气压力表 \"" + path + "\" 第" + std::to_string(row) + "行：" + refusal +
                   "，此表不用，无法计算露点与饱和压力";
      break;
    }
    if (*t >= -20.0 && *t <= 65.0) {
      m_temperatures.push_back(*t);
      m_pressures.push_back(*hPa * 100.0); // hPa -> Pa
    }
  }
  table->Close();
  m_bReported = false;
  return true;
}

bool CVaporPressCal::Usable() {
  if (m_temperatures.size() >= 2)
    return true;
  // The table is read when the module loads, which may be before the installation root is known:
  // read it once more before giving up.
  if (!m_bRetried) {
    m_bRetried = true;
    Initialize();
    if (m_temperatures.size() >= 2)
      return true;
  }
  if (!m_bReported) {
    m_bReported = true;
    ShowClimateMessage(!m_sRefusal.empty()
                           ? m_sRefusal
                           : "饱和水蒸气压力表 \"" + DefaultPath() + "\" 缺失或少于两行，无法计算露点与饱和压力");
  }
  return false;
}

double CVaporPressCal::GetVaporPress(const double& celsius) {
  return Usable() ? CheckFromTable(m_temperatures, m_pressures, celsius) : kNaN;
}

double CVaporPressCal::GetTemperature(const double& pascal) {
  return Usable() ? CheckFromTable(m_pressures, m_temperatures, pascal) : kNaN;
}

bool CVaporPressCal::IsValidTemperature(double celsius) const {
  return !m_temperatures.empty() && m_temperatures.front() <= celsius && celsius <= m_temperatures.back();
}

bool CVaporPressCal::IsValidVaporPress(double pascal) const {
  return !m_pressures.empty() && m_pressures.front() <= pascal && pascal <= m_pressures.back();
}

double CheckFromTable(const std::vector<double>& keys, const std::vector<double>& values, double x) {
  const int n = static_cast<int>(keys.size());
  if (n < 2 || static_cast<int>(values.size()) < n)
    return kNaN;
  int hi = n - 1, lo = 0, mid = hi / 2;
  for (int iter = 0; iter < 999; ++iter) {
    double k = keys[mid];
    if (std::fabs(k - x) <= 0.0001)
      return values[mid];
    if (hi - lo <= 1)
      break;
    if (k < x)
      lo = mid;
    else if (k > x)
      hi = mid;
    else
      break; // x is not a number
    mid = (lo + hi) / 2;
  }
  return values[lo] + (x - keys[lo]) * (values[hi] - values[lo]) / (keys[hi] - keys[lo]);
}
