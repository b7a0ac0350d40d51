// CVaporPressCal.h - saturation pressure of water vapour against dry-bulb temperature.
//
// Read once from the installation's table "sys\VaporPress.dbf" (fields "温度" in °C and
// "饱和压力" in hPa, rows in ascending temperature; rows outside -20 .. 65 °C are dropped) and
// converted both ways by bisection with linear interpolation between rows, extrapolating the end
// segments. A table that is missing or holds fewer than two rows is reported once on the command
// line; conversions then return NaN, so that every result built on them shows the failure. A cell
// of the table that is not one number refuses the whole table the same way, its row named.
#pragma once

#include <string>
#include <vector>

class CVaporPressCal {
public:
  CVaporPressCal();
  ~CVaporPressCal();

  // Reads the installation's table; true when the file opened (rows kept or not).
  bool Initialize();
  // Reads the given table (tests and tools); same result.
  bool Initialize(const std::string& path);

  // Saturation pressure (Pa) at a temperature (°C); NaN without a usable table.
  double GetVaporPress(const double& celsius);
  // Temperature (°C) at which the saturation pressure is the given one (Pa); NaN without a table.
  double GetTemperature(const double& pascal);
  bool IsValidTemperature(double celsius) const;
  bool IsValidVaporPress(double pascal) const;

  int RowCount() const { return static_cast<int>(m_temperatures.size()); }
  // Row i of the kept table, 0 <= i < RowCount(): temperature (°C) and saturation pressure (Pa).
  double RowTemperature(int i) const { return m_temperatures[static_cast<size_t>(i)]; }
  double RowPressure(int i) const { return m_pressures[static_cast<size_t>(i)]; }

private:
  // True when the table can be searched; otherwise tries to read it once more and reports it once.
  bool Usable();

  std::vector<double> m_temperatures; // °C
  std::vector<double> m_pressures;    // Pa
  std::string m_sRefusal; // why the table read is not used (a cell that is not one number)
  bool m_bReported = false;
  bool m_bRetried = false;
};

// The lookup shared by both conversions: bisection for x among ascending keys, a key within
// 0.0001 giving its value exactly, else linear interpolation (or extrapolation of an end segment).
// Needs at least two keys; with fewer it returns NaN.
double CheckFromTable(const std::vector<double>& keys, const std::vector<double>& values, double x);

extern CVaporPressCal g_VPCal;
