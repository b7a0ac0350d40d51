// CDlgDoe2JjOpt.h - the residential calculation options of the DOE-2 evaluation run (dialog 211
// "居住DOE2能耗计算参数设置"), and the hour periods they turn into temperature schedules.
//
// While an options object is current (g_pDoe2JjOpt, from the evaluation command's start to its
// end), the input writer takes its air changes, people density, periods and temperatures in place
// of its own values. Values are texts as typed; their users read them as numbers or periods.
#pragma once

#include "ui/CDialog.h"

#include <string>

class CDlgDoe2JjOpt : public CDialog {
public:
  static constexpr UINT IDD = 211;
  enum {
    IDC_SUMMER_TEMP = 202, IDC_FRESH_AIR = 203, IDC_WINTER_ACH = 205, IDC_SUMMER_ACH = 206,
    IDC_LIVING_HOURS = 207, IDC_BEDROOM_HOURS = 208, IDC_WINTER_EER = 209, IDC_SUMMER_EER = 210,
    IDC_INTERMITTENT = 260, IDC_WINTER_TEMP = 261, IDC_AREA_PER_PERSON = 262, IDC_PEOPLE = 263,
  };

  explicit CDlgDoe2JjOpt(CWnd* parent = nullptr);
  int DoModal() override;

  // The values for the current building, or for the 1980s building of the evaluation.
  void LoadCurrentBuilding();
  void Load1980sBuilding();

  bool m_bIntermittent = false;
  std::string m_strSummerEer = "2.3";
  std::string m_strBedroomHours = "21-8";
  std::string m_strSummerAch = "1.5";
  std::string m_strSummerTemp = "26";
  std::string m_strWinterEer = "1.9";
  std::string m_strWinterAch = "1.0";
  std::string m_strWinterTemp = "18";
  std::string m_strLivingHours = "7-22";
  bool m_bPeople = false;
  std::string m_strFreshAir = "30";
  std::string m_strAreaPerPerson = "39.8";

protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;
  // Refuses (with a message naming the field) a period that ParseHourRange does not accept while
  // the intermittent switch is on: the writer would name schedules it never wrote.
  void OnOK() override;

private:
  void EnablePeriods();
  void EnablePeople();
};

// The current residential options; null when none exist.
extern CDlgDoe2JjOpt* g_pDoe2JjOpt;
// Makes new options current (the previous ones are deleted).
CDlgDoe2JjOpt* CreateDoe2JjOpt();
// Loads the column of the current building, or that of the 1980s building while the 1980s switch
// is on, into the current options (nothing without).
void ResetDoe2JjOpt();
// Deletes the current options; none are current afterwards.
void DeleteDoe2JjOpt();

// A period "start-end" of hours 1..24 (21-8 runs over midnight). False when the text holds no
// hyphen or an hour is outside 1..24; the start is stored once it is read, the end only when the
// start is valid.
bool ParseHourRange(const std::string& text, int& start, int& end);
// The hour ranges of a temperature day schedule: `inside` within the period start..end, `outside`
// in the other hours, as up to three lines "(from,to) TEMP=(%.1f)" joined by line feeds.
void MakeTempScheduleText(int start, int end, double inside, double outside, std::string& text);
