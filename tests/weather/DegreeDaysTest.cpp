// DegreeDaysTest.cpp - HDD18 and CDD26 against their closed form on a synthetic year, and the
// dialog that shows them.
#include "weather/CDRSDlg.h"
#include "weather/DegreeDays.h"
#include "weather/SPubLoad.h"

#include "ui/CUiResponder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A day whose hours follow mean + amplitude × cos(2π h / 24): the 24 cosines sum to 0, so the daily
// mean is exactly `mean` whatever the amplitude.
void FillDay(SDayPubLoad& day, double mean, double amplitude, int hours = 24, bool fahrenheit = false) {
  for (int h = 0; h < hours; ++h) {
    const double c = mean + amplitude * std::cos(2 * M_PI * h / 24);
    day.GetHour(SHourCls(h)).m_dDryBulb = fahrenheit ? c * 9 / 5 + 32 : c;
  }
}

std::vector<const SDayPubLoad*> DaysOf(const CYearPubLoad& year) {
  std::vector<const SDayPubLoad*> days;
  for (const auto& [mk, month] : year.Months())
    for (const auto& [dk, day] : month.Days())
      days.push_back(&day);
  return days;
}

TEST(DegreeDays, single_days_against_the_definitions) {
  const struct {
    double mean, hdd, cdd;
  } cases[] = {{10.0, 8, 0}, {30.0, 0, 4}, {18.0, 0, 0}, {26.0, 0, 0}, {22.0, 0, 0}, {-5.5, 23.5, 0}};
  for (const auto& c : cases) {
    SDayPubLoad day;
    FillDay(day, c.mean, 6);
    const SDegreeDays dd = CalcDegreeDays({&day}, false);
    EXPECT_NEAR(dd.hdd18, c.hdd, 1e-9) << c.mean;
    EXPECT_NEAR(dd.cdd26, c.cdd, 1e-9) << c.mean;
  }
}

TEST(DegreeDays, synthetic_year_in_si_and_inch_pound) {
  // Daily means 15 + 15 sin(2π (n - 100) / 365): the closed form sums max(0, 18 - T) and
  // max(0, T - 26) over the 365 means, computed here apart from the code.
  CYearPubLoad si, ip;
  double hdd = 0, cdd = 0;
  SDateCls date(1, 1);
  for (int n = 0; n < 365; ++n, date.NextDay()) {
    const double t = 15 + 15 * std::sin(2 * M_PI * (n - 100) / 365.0);
    hdd += std::max(0.0, 18 - t);
    cdd += std::max(0.0, t - 26);
    FillDay(si.GetMonth(SMonthCls(date.GetMonth())).GetDay(date), t, 4);
    FillDay(ip.GetMonth(SMonthCls(date.GetMonth())).GetDay(date), t, 4, 24, true);
  }
  ASSERT_GT(cdd, 0);
  const SDegreeDays a = CalcDegreeDays(DaysOf(si), false);
  const SDegreeDays b = CalcDegreeDays(DaysOf(ip), true);
  EXPECT_NEAR(a.hdd18, hdd, 1e-9);
  EXPECT_NEAR(a.cdd26, cdd, 1e-9);
  EXPECT_NEAR(b.hdd18, a.hdd18, 1e-9);
  EXPECT_NEAR(b.cdd26, a.cdd26, 1e-9);
}

TEST(DegreeDays, a_cut_year_counts_complete_days_only) {
  // A filling stopped by the break key leaves a last day of fewer hours: it adds nothing.
  SDayPubLoad full, cut;
  FillDay(full, 10, 3);
  FillDay(cut, 0, 3, 23);
  const SDegreeDays dd = CalcDegreeDays({&full, &cut, nullptr}, false);
  EXPECT_NEAR(dd.hdd18, 8, 1e-9);
}

class DialogText : public CUiResponder {
public:
  void DialogShown(CDialog& d) override {
    d.GetWindowText(title);
    hdd = d.GetDlgItemText(CDRSDlg::IDC_HDD18);
    cdd = d.GetDlgItemText(CDRSDlg::IDC_CDD26);
  }
  bool NextAction(CDialog&, CUiAction&) override { return false; }
  int AnswerMessageBox(const MessageBoxCall&, bool&) override { return 0; }
  bool AnswerFileDialog(CFileDialogRequest&) override { return false; }
  std::string title, hdd, cdd;
};

TEST(DegreeDays, dialog_shows_four_decimals) {
  DialogText r;
  CUiResponderScope scope(&r);
  CDRSDlg dlg(1234.56789, 0.5);
  dlg.DoModal();
  EXPECT_EQ(r.title, "度日数统计");
  EXPECT_EQ(r.hdd, "1234.5679");
  EXPECT_EQ(r.cdd, "0.5000");
}

} // namespace
