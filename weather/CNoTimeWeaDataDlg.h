// CNoTimeWeaDataDlg.h - the dialog "非逐时数据": the header data of the weather file (title,
// representative year, latitude, longitude, time zone) and the twelve monthly sky clearness and
// ground temperature values in two one-row grids.
#pragma once

#include "weather/WeatherHeader.h"

#include "draftkernel/CSGrid.h"
#include "ui/CDialog.h"

#include <string>
#include <vector>

class CNoTimeWeaDataDlg : public CDialog {
public:
  static constexpr UINT IDD = 148;
  static constexpr int IDC_PLACE = 1180, IDC_TITLE = 1184, IDC_YEAR = 1185, IDC_LATITUDE = 1186,
                       IDC_LONGITUDE = 1187, IDC_TIME_ZONE = 1188, IDC_GROUND_LABEL = 1181,
                       IDC_CLEARNESS = 1182, IDC_GROUND = 1183;

  CNoTimeWeaDataDlg(const std::vector<std::string>& header, int unit, std::string place, CWnd* parent = nullptr);
  int DoModal() override;

  const SWeatherHeaderFields& Fields() const { return m_fields; }
  const CSGrid& ClearnessGrid() const { return m_clearness; }
  const CSGrid& GroundGrid() const { return m_ground; }

protected:
  bool OnInitDialog() override;

private:
  SWeatherHeaderFields m_fields;
  std::string m_place;
  int m_unit;
  CSGrid m_clearness{0, 1};
  CSGrid m_ground{0, 1};
};
