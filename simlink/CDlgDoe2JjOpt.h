// CDlgDoe2JjOpt.h - the residential calculation options of the DOE-2 evaluation run (dialog 211
// "居住DOE2能耗计算参数设置"), and the hour periods they turn into temperature schedules.
//
// While an options object is current (g_pDoe2JjOpt, from the evaluation command's start to its
// end), the input writer takes its air changes, people density, periods and temperatures in place
// of its own values. Values are texts as typed; their users read them as numbers or periods.
#pragma once

#include "ui/CDialog.h"

#include <optional>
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

  // The options' numbers, read whole.
  struct SNumbers {
    double summerEer = 0, winterEer = 0;   // EER factors
    double summerAch = 0, winterAch = 0;   // air changes per hour
    double summerTemp = 0, winterTemp = 0; // indoor temperatures (°C)
    double freshAir = 0;                   // m³/(h·person), read with the people switch on
    double areaPerPerson = 0;              // m² per person, read with the people switch on
  };
  // Nothing, and `refusal` (when given) the lines naming each field whose text is not one number
  // ("夏季换气次数“1,5”数值后有多余字符"), when one is not. OK refuses such a form, so the options
  // the writer finds current always read.
  std::optional<SNumbers> Numbers(std::string* refusal = nullptr) const;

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
  // Refuses (with a message naming the field) a number that is not one number, and a period that
  // ParseHourRange does not accept while the intermittent switch is on: the writer would name
  // schedules it never wrote.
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
// hyphen, an hour is not a whole number ("7x", "7.5") or is outside 1..24; the start is stored once it is read, the end only when the
// start is valid.
bool ParseHourRange(const std::string& text, int& start, int& end);
// The hour ranges of a temperature day schedule: `inside` within the period start..end, `outside`
// in the other hours, as up to three lines "(from,to) TEMP=(%.1f)" joined by line feeds.
void MakeTempScheduleText(int start, int end, double inside, double outside, std::string& text);
