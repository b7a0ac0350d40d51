// CDlgWinDirSpeCal.h - the dialog "风向风速统计": the wind statistics of a period of the weather
// year chosen by period or by start and end date (and hour, when "sys\Vent.ini" [普通]
// "显示起止小时开关" is set), with the current direction and the table of all directions.
//
// The wind rose is laid out in the result group box (its labels are the directions' hit areas) and
// painted into a bitmap of the rose area, which is then copied onto the dialog.
#pragma once

#include "weather/WindRose.h"
#include "weather/WindStatistics.h"

#include "draftkernel/CNumComboBox.h"
#include "ui/CComboBox.h"
#include "ui/CDialog.h"

#include <string>
#include <vector>

class CDlgWinDirSpeCal : public CDialog {
public:
  static constexpr UINT IDD = 151;
  static constexpr int IDC_PERIOD = 1188;
  static constexpr int IDC_START_MONTH = 1060;
  static constexpr int IDC_START_DAY = 1061;
  static constexpr int IDC_START_HOUR = 1062;
  static constexpr int IDC_END_MONTH = 1063;
  static constexpr int IDC_END_DAY = 1064;
  static constexpr int IDC_END_HOUR = 1065;
  static constexpr int IDC_START_HOUR_LABEL = 1206;
  static constexpr int IDC_END_HOUR_LABEL = 1210;
  static constexpr int IDC_TIME_GROUP = 1189;
  static constexpr int IDC_RESULT_GROUP = 1190;
  static constexpr int IDC_DIRECTION = 1191;
  static constexpr int IDC_ALL_DATA = 1201;
  // The unit and separator labels of the date row.
  static constexpr int IDC_START_MONTH_LABEL = 1220;
  static constexpr int IDC_START_DAY_LABEL = 1221;
  static constexpr int IDC_TO_LABEL = 1222;
  static constexpr int IDC_END_MONTH_LABEL = 1223;
  static constexpr int IDC_END_DAY_LABEL = 1224;

  // `hours` of the year in calendar order, the speed unit text ("m/s" or "knots") and a title suffix
  // (empty: none).
  CDlgWinDirSpeCal(std::vector<SWindHour> hours, std::string unit, std::string suffix = {},
                   CWnd* parent = nullptr);
  int DoModal() override;

  const SWindStats& GetStats() const { return m_stats; }
  int GetCurrentDirection() const { return m_nCurrent; }
  bool GetHourSwitch() const { return m_bHourSwitch; }
  // The rose of the current statistics in the result group box.
  SWindRoseLayout GetRoseLayout() const;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  bool OnInitDialog() override;
  // From 550 × 400 pixels on: the time group across the top, the date row centred in it, the result
  // group down to 40 pixels above the bottom, OK and cancel 1.35 of their height above it.
  void OnSize(UINT type, int cx, int cy) override;
  void OnPaint() override;

private:
  void OnPeriodChange();
  void OnMonthChange(bool start);
  void OnDateChange(int id);
  void OnDirectionChange();
  void OnAllData();
  // A click on a direction's label makes it current.
  void OnLButtonDown(CPoint point);
  void OnLButtonDblClk(CPoint point);

  // "日期输入错误!" and the focus on the box when its text is no number in range.
  bool CheckEntry(CNumComboBox& box);
  void FillDays(CNumComboBox& dayBox, int month);
  void SelectMatchingPeriod();
  // Collects the period's hours and computes; false, keeping the previous statistics, after one of
  // the messages of a bad period.
  bool Compute(bool makeMostFrequentCurrent);
  void ReadHourSwitch();

  std::vector<SWindHour> m_hours;
  std::string m_sUnit;
  std::string m_sSuffix;
  bool m_bHourSwitch = false;
  SWindStats m_stats;
  int m_nCurrent = 0;

  CComboBox m_period;
  CNumComboBox m_startMonth, m_startDay, m_startHour, m_endMonth, m_endDay, m_endHour;
  CComboBox m_direction;
};
