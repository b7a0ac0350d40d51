// WindDialogsTest.cpp - the dialog "风向风速统计" driven by scripts (periods, entry checks, the hour
// switch of "sys\Vent.ini", the messages of a bad period) and the table "所有风向统计数据". Script
// lines "select ID N" choose item N (0-based): in the day lists item N is day N + 1.
#include "WeatherFixtures.h"

#include "weather/CDlgAllWindData.h"
#include "weather/CDlgWinDirSpeCal.h"
#include "weather/STimeKeys.h"

#include "base/AdsOut.h"
#include "base/Cp936.h"
#include "ui/CDC.h"
#include "ui/CUiResponder.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"

#include <gtest/gtest.h>

// The tests of this file and the names they take from their suite's namespace.
namespace WindDialogsCases {

using namespace weather_test;

namespace {

// Every hour of a common year; the wind from 东东南 (5) except in January, from 北 (0).
std::vector<SWindHour> Year() {
  std::vector<SWindHour> v;
  for (int m = 1; m <= 12; ++m)
    for (int d = 1; d <= MonthDays(m); ++d)
      for (int h = 1; h <= 24; ++h)
        v.push_back({m, d, h, m == 1 ? 0 : 5, 3.0});
  return v;
}

// What a run of the dialog on a script showed: the texts of the boxes shown, and the dialog's texts at its end.
struct SRun {
  std::vector<std::string> boxes;
  std::string startDay, title;
  bool startHourVisible = false;
};

class Observer : public CUiScriptResponder {
public:
  using CUiScriptResponder::CUiScriptResponder;
  void DialogShown(CDialog& d) override {
    CUiScriptResponder::DialogShown(d);
    d.GetWindowText(run.title);
    if (CWnd* w = d.GetDlgItem(CDlgWinDirSpeCal::IDC_START_HOUR))
      run.startHourVisible = w->IsWindowVisible();
  }
  void DialogClosed(CDialog& d, int result) override {
    if (d.GetDlgItem(CDlgWinDirSpeCal::IDC_START_DAY))
      run.startDay = d.GetDlgItemText(CDlgWinDirSpeCal::IDC_START_DAY);
    CUiScriptResponder::DialogClosed(d, result);
  }
  int AnswerMessageBox(const MessageBoxCall& call, bool& dontShowAgain) override {
    run.boxes.push_back(call.text);
    return CUiScriptResponder::AnswerMessageBox(call, dontShowAgain);
  }
  SRun run;
};

class WindDialog : public ::testing::Test {
protected:
  SRun Drive(CDlgWinDirSpeCal& dlg, const std::string& script) {
    CUiTextLines lines(script);
    Observer obs(lines);
    CUiResponderScope scope(&obs);
    AdsOutCapture quiet;
    dlg.DoModal();
    return obs.run;
  }
  void HourSwitch(int on) {
    std::string bytes;
    Cp936FromUtf8("[普通]\n显示起止小时开关=" + std::to_string(on) + "\n", bytes);
    root.Write("sys/Vent.ini", bytes);
  }
  TempRoot root;
};

TEST_F(WindDialog, opens_on_the_whole_year_with_the_most_frequent_direction) {
  CDlgWinDirSpeCal dlg(Year(), "m/s");
  const SRun r = Drive(dlg, "ok\n");
  EXPECT_EQ(r.title, "风向风速统计");
  EXPECT_FALSE(r.startHourVisible); // no Vent.ini: the switch is off
  EXPECT_EQ(dlg.GetStats().hours, 8760);
  EXPECT_EQ(dlg.GetCurrentDirection(), 5);
  EXPECT_NEAR(dlg.GetStats().frequency[0], 31.0 / 365, 1e-12);
  EXPECT_TRUE(r.boxes.empty());
}

TEST_F(WindDialog, periods_entries_and_their_messages) {
  {
    // Winter runs across the year end; January's north wind is then a third of it.
    CDlgWinDirSpeCal dlg(Year(), "m/s", "测站");
    const SRun r = Drive(dlg, "select 1188 [冬季]\nok\n");
    EXPECT_EQ(r.title, "风向风速统计-测站");
    EXPECT_EQ(dlg.GetStats().hours, 90 * 24);
    EXPECT_NEAR(dlg.GetStats().frequency[0], 31.0 / 90, 1e-12);
    EXPECT_EQ(dlg.GetCurrentDirection(), 5);
  }
  {
    // February as start month takes a day of 30 down to 28.
    CDlgWinDirSpeCal dlg(Year(), "m/s");
    const SRun r = Drive(dlg, "select 1061 29\nselect 1060 1\nok\n");
    EXPECT_EQ(r.startDay, "28");
  }
  {
    // A text that is no number in range, then an end day before the start day: the previous
    // statistics stay.
    CDlgWinDirSpeCal dlg(Year(), "m/s");
    const SRun r = Drive(dlg, "type 1061 3a\nselect 1188 1月\nselect 1061 19\nselect 1064 9\nok\n");
    ASSERT_GE(r.boxes.size(), 2u);
    EXPECT_EQ(r.boxes.front(), "日期输入错误!");
    EXPECT_EQ(r.boxes.back(), "风向风速数据获取出错!");
    EXPECT_EQ(dlg.GetStats().hours, 12 * 24); // 20 to 31 January, from before the bad end day
    EXPECT_EQ(dlg.GetCurrentDirection(), 0);
  }
}

TEST_F(WindDialog, hours_count_only_with_the_switch_on) {
  {
    // Off: the hidden hour boxes do not narrow one day to three hours.
    CDlgWinDirSpeCal dlg(Year(), "m/s");
    Drive(dlg, "select 1188 5月\nselect 1061 19\nselect 1064 19\nselect 1062 6\nselect 1065 8\nok\n");
    EXPECT_EQ(dlg.GetStats().hours, 24);
    EXPECT_FALSE(dlg.GetHourSwitch());
  }
  HourSwitch(1);
  {
    CDlgWinDirSpeCal dlg(Year(), "m/s");
    const SRun r = Drive(dlg, "select 1188 5月\nselect 1061 19\nselect 1064 19\nselect 1062 6\nselect 1065 8\n"
                             "select 1065 6\nok\n");
    EXPECT_TRUE(r.startHourVisible);
    EXPECT_EQ(dlg.GetStats().hours, 3); // 7 to 9 h; then start equal to end is refused
    ASSERT_FALSE(r.boxes.empty());
    EXPECT_EQ(r.boxes.back(), "结束时间不得等于开始时间!");
  }
}

TEST(WindAllData, rows_most_frequent_first_with_the_current_one_selected) {
  double speeds[kWindDirections] = {}, freqs[kWindDirections] = {};
  std::vector<std::string> names;
  for (int d = 0; d < kWindDirections; ++d)
    names.push_back(WindDirectionName(d));
  freqs[3] = 0.25, freqs[9] = 0.25, freqs[12] = 0.5;
  speeds[3] = 2.25, speeds[9] = 4.0, speeds[12] = 1.04;
  CDlgAllWindData dlg(speeds, freqs, names, "knots", "南西南");
  CUiTextLines lines("select 1202 1\nok\n");
  CUiScriptResponder r(lines);
  CUiResponderScope scope(&r);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  const CSGrid& g = dlg.GetGrid();
  ASSERT_EQ(g.GetRowCount(), 16);
  EXPECT_EQ(g.GetCellText(0, 0), "西");
  EXPECT_EQ(g.GetCellText(0, 1), "50.0");
  EXPECT_EQ(g.GetCellText(0, 2), "1.0");
  // The selection swaps do not keep a tie in code order: 东东北 (3) is swapped out of the first place
  // to where 西 stood, behind 南西南 (9).
  EXPECT_EQ(g.GetCellText(1, 0), "南西南");
  EXPECT_EQ(g.GetCellText(2, 0), "东东北");
  EXPECT_EQ(g.GetCellText(3, 0), "北");
  EXPECT_EQ(g.GetColumnCount(), 3);
  EXPECT_EQ(dlg.GetChosenName(), "南西南");
}

} // namespace

namespace {

class Clicker : public CUiScriptResponder {
public:
  using CUiScriptResponder::CUiScriptResponder;
  void DialogShown(CDialog& d) override {
    CUiScriptResponder::DialogShown(d);
    auto& dlg = dynamic_cast<CDlgWinDirSpeCal&>(d);
    const CRect west = dlg.GetRoseLayout().labels[12];
    dlg.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM((west.left + west.right) / 2, (west.top + west.bottom) / 2));
    direction = d.GetDlgItemText(CDlgWinDirSpeCal::IDC_DIRECTION);
  }
  std::string direction;
};

TEST_F(WindDialog, a_click_on_a_label_makes_its_direction_current) {
  CDlgWinDirSpeCal dlg(Year(), "m/s");
  CUiTextLines lines("ok\n");
  Clicker c(lines);
  CUiResponderScope scope(&c);
  dlg.DoModal();
  EXPECT_EQ(dlg.GetCurrentDirection(), 12);
  EXPECT_EQ(c.direction, "西");
  EXPECT_EQ(dlg.GetStats().hours, 8760);
}

class DoubleClicker : public CUiScriptResponder {
public:
  using CUiScriptResponder::CUiScriptResponder;
  void DialogShown(CDialog& d) override {
    CUiScriptResponder::DialogShown(d);
    auto& dlg = dynamic_cast<CDlgWinDirSpeCal&>(d);
    const CRect r = dlg.GetRoseLayout().labels[label];
    dlg.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(at.x < 0 ? (r.left + r.right) / 2 : at.x,
                                                          at.x < 0 ? (r.top + r.bottom) / 2 : at.y));
    direction = d.GetDlgItemText(CDlgWinDirSpeCal::IDC_DIRECTION);
  }
  int label = 0;
  CPoint at{-1, -1};
  std::string direction;
};

TEST_F(WindDialog, a_double_click_on_a_label_chooses_its_direction_and_ends_with_ok) {
  // The script would cancel: only the double click can end the dialog with OK.
  CDlgWinDirSpeCal dlg(Year(), "m/s");
  CUiTextLines lines("cancel\n");
  DoubleClicker c(lines);
  c.label = 4;
  CUiResponderScope scope(&c);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.GetCurrentDirection(), 4);
  EXPECT_EQ(c.direction, "东");
  EXPECT_EQ(dlg.GetStats().hours, 8760);
}

TEST_F(WindDialog, a_double_click_beside_the_labels_changes_nothing) {
  CDlgWinDirSpeCal dlg(Year(), "m/s");
  CUiTextLines lines("cancel\n");
  DoubleClicker c(lines);
  c.at = CPoint(1, 1);
  CUiResponderScope scope(&c);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

} // namespace

namespace {

class Resizer : public CUiScriptResponder {
public:
  using CUiScriptResponder::CUiScriptResponder;
  void DialogShown(CDialog& d) override {
    CUiScriptResponder::DialogShown(d);
    Record(d, initial);
    d.MoveWindow(0, 0, 500, 300); // below 550 × 400: nothing moves
    Record(d, small);
    d.MoveWindow(0, 0, 800, 600);
    Record(d, large);
  }
  static void Record(CDialog& d, std::vector<CRect>& out) {
    for (int id : {CDlgWinDirSpeCal::IDC_TIME_GROUP, CDlgWinDirSpeCal::IDC_RESULT_GROUP, IDOK,
                   CDlgWinDirSpeCal::IDC_PERIOD, CDlgWinDirSpeCal::IDC_END_HOUR_LABEL}) {
      CRect r;
      d.GetDlgItem(id)->GetWindowRect(&r);
      out.push_back(r);
    }
  }
  std::vector<CRect> initial, small, large;
};

TEST_F(WindDialog, layout_follows_a_large_enough_window) {
  CDlgWinDirSpeCal dlg(Year(), "m/s");
  CUiTextLines lines("ok\n");
  Resizer r(lines);
  CUiResponderScope scope(&r);
  dlg.DoModal();
  ASSERT_EQ(r.small.size(), 5u);
  EXPECT_EQ(r.small, r.initial);
  ASSERT_EQ(r.large.size(), 5u);
  // Time group: 10 pixels from each side, 60 high.
  EXPECT_EQ(r.large[0].left, 10);
  EXPECT_EQ(r.large[0].right, 790);
  EXPECT_EQ(r.large[0].Height(), 60);
  // Result group down to 40 pixels above the bottom; OK 1.35 of its height above it.
  EXPECT_EQ(r.large[1].right, 790);
  EXPECT_EQ(r.large[1].bottom, 560);
  EXPECT_EQ(r.large[2].top, 600 - static_cast<int>(1.35 * r.large[2].Height()));
  // The date row centred: as far from the left as its end from the right.
  EXPECT_NEAR(r.large[3].left, 800 - r.large[4].right, 1);
  EXPECT_EQ(r.large[3].Width(), r.small[3].Width());
}

} // namespace

namespace {

// Clicks the west label, releases the button (which paints at once) and keeps the rose the paint
// copied onto the dialog.
class Painter : public CUiScriptResponder {
public:
  using CUiScriptResponder::CUiScriptResponder;
  void DialogShown(CDialog& d) override {
    CUiScriptResponder::DialogShown(d);
    auto& dlg = dynamic_cast<CDlgWinDirSpeCal&>(d);
    layout = dlg.GetRoseLayout();
    const CRect west = layout.labels[12];
    const LPARAM at = MAKELPARAM((west.left + west.right) / 2, (west.top + west.bottom) / 2);
    dlg.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    dlg.SendMessage(WM_LBUTTONUP, 0, at);
    if (const CDCRecording* paint = dlg.GetLastPaint())
      copies = paint->Of(CDCOp::kCopy);
  }
  SWindRoseLayout layout;
  std::vector<CDCOp> copies;
};

TEST_F(WindDialog, the_rose_is_painted_into_its_area_on_release) {
  CDlgWinDirSpeCal dlg(Year(), "m/s");
  CUiTextLines lines("ok\n");
  Painter p(lines);
  CUiResponderScope scope(&p);
  dlg.DoModal();
  ASSERT_EQ(p.copies.size(), 1u);
  const CDCOp& copy = p.copies[0];
  EXPECT_EQ(copy.rect, p.layout.area);
  ASSERT_EQ(copy.pixels.size(), static_cast<size_t>(copy.rect.Width() * copy.rect.Height()));
  auto at = [&](int x, int y) {
    return copy.pixels[static_cast<size_t>((y - copy.rect.top) * copy.rect.Width() + (x - copy.rect.left))];
  };
  auto count = [&](const CRect& r, COLORREF c) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        n += at(x, y) == c;
    return n;
  };
  // 北 in January and 东东南 the rest of the year: two lone directions, two lines of each series.
  EXPECT_GT(count(copy.rect, kWindRoseFrequencyColor), 2 * 50);
  EXPECT_GT(count(copy.rect, kWindRoseSpeedColor), 2 * 4);
  // The east-south-east line, one pixel either side of its course at half the radius.
  const CPoint half = WindRosePoint(p.layout.centre, p.layout.radius * 0.4, 5);
  EXPECT_GT(count(CRect{half.x - 1, half.y - 1, half.x + 2, half.y + 2}, kWindRoseFrequencyColor), 1);
  // The clicked name is the current one, green.
  EXPECT_GT(count(p.layout.labels[12], RGB(0, 128, 0)), 10);
  EXPECT_EQ(count(p.layout.labels[0], RGB(0, 128, 0)), 0);
  EXPECT_EQ(at(copy.rect.left, copy.rect.top), RGB(255, 255, 255));
}

} // namespace

} // namespace WindDialogsCases
