// CDlgWinDirSpeCal.cpp - the dialog "风向风速统计".
#include "weather/CDlgWinDirSpeCal.h"

#include "weather/CDlgAllWindData.h"
#include "weather/STimeKeys.h"

#include "draftkernel/XIniAccess.h"
#include "ui/CAcModuleResourceOverride.h"
#include "ui/CBitmap.h"
#include "ui/CDC.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"
#include "ui/MessageBoxService.h"

#include "base/AppPaths.h"
#include "base/StrFormat.h"

#include <algorithm>
#include <utility>

namespace {

using D = CDlgWinDirSpeCal;

// Computes and draws the wind statistics of a chosen part of the year. The handlers of the date
// boxes, the period list and the rose labels update the controls or m_nCurrent and then call
// Compute, which reads the boxes, takes the matching hours from m_hours and replaces m_stats.
// OnPaint draws from m_stats and m_nCurrent, so a change to either needs an Invalidate. The period
// list and the date boxes are kept in step in both directions, and the direction list has to
// follow m_nCurrent.
void EnsureWinDirSpeCalTemplate() {
  if (CUiResources::Find(VESK_MODULE_NAME, D::IDD))
    return;
  CDialogTemplate t;
  t.id = D::IDD;
  t.caption = "风向风速统计";
  t.rect = DialogUnitsRect(0, 0, 400, 300);
  t.Add("frame", D::IDC_TIME_GROUP, "时间设置", DialogUnitsRect(7, 4, 386, 36));
  t.Add("combo", D::IDC_PERIOD, "", DialogUnitsRect(14, 16, 50, 100));
  t.Add("combodrop", D::IDC_START_MONTH, "", DialogUnitsRect(70, 16, 28, 100));
  t.Add("static", D::IDC_START_MONTH_LABEL, "月", DialogUnitsRect(100, 18, 10, 8));
  t.Add("combodrop", D::IDC_START_DAY, "", DialogUnitsRect(112, 16, 28, 100));
  t.Add("static", D::IDC_START_DAY_LABEL, "日", DialogUnitsRect(142, 18, 10, 8));
  t.Add("combodrop", D::IDC_START_HOUR, "", DialogUnitsRect(154, 16, 28, 100));
  t.Add("static", D::IDC_START_HOUR_LABEL, "时", DialogUnitsRect(184, 18, 10, 8));
  t.Add("static", D::IDC_TO_LABEL, "至", DialogUnitsRect(196, 18, 10, 8));
  t.Add("combodrop", D::IDC_END_MONTH, "", DialogUnitsRect(208, 16, 28, 100));
  t.Add("static", D::IDC_END_MONTH_LABEL, "月", DialogUnitsRect(238, 18, 10, 8));
  t.Add("combodrop", D::IDC_END_DAY, "", DialogUnitsRect(250, 16, 28, 100));
  t.Add("static", D::IDC_END_DAY_LABEL, "日", DialogUnitsRect(280, 18, 10, 8));
  t.Add("combodrop", D::IDC_END_HOUR, "", DialogUnitsRect(292, 16, 28, 100));
  t.Add("static", D::IDC_END_HOUR_LABEL, "时", DialogUnitsRect(322, 18, 10, 8));
  t.Add("combo", D::IDC_DIRECTION, "", DialogUnitsRect(14, 46, 60, 150));
  t.Add("button", D::IDC_ALL_DATA, "所有风向数据", DialogUnitsRect(80, 45, 60, 14));
  t.Add("frame", D::IDC_RESULT_GROUP, "统计结果", DialogUnitsRect(7, 62, 386, 210));
  t.Add("default", IDOK, "确定", DialogUnitsRect(280, 278, 50, 14));
  t.Add("button", IDCANCEL, "取消", DialogUnitsRect(340, 278, 50, 14));
  CUiResources::Register(VESK_MODULE_NAME, t);
}

} // namespace

// Only stores the data and binds the handlers; the controls are filled later, in OnInitDialog.
CDlgWinDirSpeCal::CDlgWinDirSpeCal(std::vector<SWindHour> hours, std::string unit, std::string suffix,
                                   CWnd* parent)
    : CDialog(IDD, parent), m_hours(std::move(hours)), m_sUnit(std::move(unit)), m_sSuffix(std::move(suffix)) {
  CMessageMap& map = GetMessageMap();
  map.OnCommand(IDC_PERIOD, [this] { OnPeriodChange(); }, CBN_SELCHANGE);
  // The number boxes react to a choice from the list and to a typed text alike.
  for (UINT code : {CBN_SELCHANGE, CBN_EDITCHANGE}) {
    map.OnCommand(IDC_START_MONTH, [this] { OnMonthChange(true); }, code);
    map.OnCommand(IDC_END_MONTH, [this] { OnMonthChange(false); }, code);
    // Each handler gets its own copy of `id`. The month boxes are bound apart from these because a
    // new month also changes the list of days.
    for (int id : {IDC_START_DAY, IDC_START_HOUR, IDC_END_DAY, IDC_END_HOUR})
      map.OnCommand(id, [this, id] { OnDateChange(id); }, code);
  }
  map.OnCommand(IDC_DIRECTION, [this] { OnDirectionChange(); }, CBN_SELCHANGE);
  map.OnCommand(IDC_ALL_DATA, [this] { OnAllData(); });
  map.OnMessage(WM_LBUTTONDOWN, [this](WPARAM, LPARAM l) {
    OnLButtonDown(PointOfLParam(l));
    return LRESULT(0);
  });
  // A double click on a direction's name chooses it and closes the dialog as OK does.
  map.OnMessage(WM_LBUTTONDBLCLK, [this](WPARAM, LPARAM l) {
    OnLButtonDblClk(PointOfLParam(l));
    return LRESULT(0);
  });
  // A released button shows what the click changed at once.
  map.OnMessage(WM_LBUTTONUP, [this](WPARAM, LPARAM) {
    UpdateWindow();
    return LRESULT(0);
  });
}

int CDlgWinDirSpeCal::DoModal() {
  CAcModuleResourceOverride resources;
  EnsureWinDirSpeCalTemplate();
  return CDialog::DoModal();
}

// The switch stays off when the file, the section, the entry or a readable number is missing; only
// a number other than 0 turns it on.
void CDlgWinDirSpeCal::ReadHourSwitch() {
  m_bHourSwitch = false;
  XIniAccess ini(ResolvePath("sys\\Vent.ini"));
  if (ini.IsFileValid() && ini.GetSection("普通") == XIniAccess::kFound)
    if (const XIniDesc* desc = ini.SetCurrent("显示起止小时开关"))
      m_bHourSwitch = desc->ReadSettingInt("Vent.ini").value_or(0) != 0;
}

void CDlgWinDirSpeCal::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_PERIOD, m_period);
  DDX_Control(pDX, IDC_START_MONTH, m_startMonth);
  DDX_Control(pDX, IDC_START_DAY, m_startDay);
  DDX_Control(pDX, IDC_START_HOUR, m_startHour);
  DDX_Control(pDX, IDC_END_MONTH, m_endMonth);
  DDX_Control(pDX, IDC_END_DAY, m_endDay);
  DDX_Control(pDX, IDC_END_HOUR, m_endHour);
  DDX_Control(pDX, IDC_DIRECTION, m_direction);
}

bool CDlgWinDirSpeCal::OnInitDialog() {
  // Has to come first: the fills below use the members that DoDataExchange ties to the controls.
  CDialog::OnInitDialog();

  for (int i = 0; i < kWindPeriodCount; ++i)
    m_period.AddString(WindPeriod(i).text);
  m_period.SetCurSel(0);
  m_startMonth.Fill(1, 12, 1);
  m_startDay.Fill(1, 31, 1);
  m_startHour.Fill(1, 24, 1);
  m_endMonth.Fill(1, 12, 12);
  m_endDay.Fill(1, 31, 31);
  m_endHour.Fill(1, 24, 24);
  // Names are added in code order, so that a list index can serve as a direction code in
  // OnDirectionChange and in the SetCurSel calls.
  for (int d = 0; d < kWindDirections; ++d)
    m_direction.AddString(WindDirectionName(d));
  m_direction.SetCurSel(0);
  // Runs before the hour switch is read. That makes no difference here, as the hour boxes hold 1
  // and 24, the same hours Compute takes when the switch is off.
  Compute(true);
  SetWindowText(m_sSuffix.empty() ? std::string("风向风速统计") : StrFormat("风向风速统计-%s", m_sSuffix.c_str()));
  ReadHourSwitch();
  for (int id : {IDC_START_HOUR, IDC_START_HOUR_LABEL, IDC_END_HOUR, IDC_END_HOUR_LABEL})
    if (CWnd* w = GetDlgItem(id))
      w->ShowWindow(m_bHourSwitch ? SW_SHOW : SW_HIDE);
  return true;
}

bool CDlgWinDirSpeCal::CheckEntry(CNumComboBox& box) {
  int v = 0;
  if (box.GetNumber(v))
    return true;
  AfxMessageBox("日期输入错误!");
  box.SetFocus();
  return false;
}

void CDlgWinDirSpeCal::FillDays(CNumComboBox& dayBox, int month) {
  int day = 1;
  // The old day is read before Fill replaces the list. It is kept if the new month has it,
  // otherwise the last day is taken: 31 becomes 30 on a change to April, while 15 stays 15. An
  // unreadable day also becomes the last one.
  const bool had = dayBox.GetNumber(day);
  const int last = MonthDays(month);
  dayBox.Fill(1, last, !had || day > last ? last : day);
}

// The reverse of OnPeriodChange: after an edit of the dates it looks up which entry of the period
// list they correspond to. The hour boxes count here even while hidden.
void CDlgWinDirSpeCal::SelectMatchingPeriod() {
  int sm = 1, sd = 1, sh = 1, em = 12, ed = 31, eh = 24;
  m_startMonth.GetNumber(sm);
  m_startDay.GetNumber(sd);
  m_startHour.GetNumber(sh);
  m_endMonth.GetNumber(em);
  m_endDay.GetNumber(ed);
  m_endHour.GetNumber(eh);
  m_period.SetCurSel(MatchWindPeriod({sm, sd, sh}, {em, ed, eh}));
}

void CDlgWinDirSpeCal::OnPeriodChange() {
  const int index = m_period.GetCurSel();
  // The last entry of the list brings no dates of its own; the boxes keep theirs and only the
  // statistics are computed again.
  if (index < 0 || index >= kWindPeriodCount - 1) {
    Compute(true);
    return;
  }
  const SWindPeriod& p = WindPeriod(index);
  m_startMonth.SetNumber(p.startMonth);
  // The day list is refilled, not just set, because its length depends on the month: a list left
  // at 30 days by June could not show the 31st of July.
  m_startDay.Fill(1, MonthDays(p.startMonth), p.startDay);
  // Hour 1 here and hour 24 below make the period cover its first and last day in full.
  m_startHour.SetNumber(1);
  m_endMonth.SetNumber(p.endMonth);
  m_endDay.Fill(1, MonthDays(p.endMonth), p.endDay);
  m_endHour.SetNumber(24);
  Compute(true);
}

void CDlgWinDirSpeCal::OnMonthChange(bool start) {
  CNumComboBox& month = start ? m_startMonth : m_endMonth;
  if (!CheckEntry(month))
    return;
  int m = 1;
  month.GetNumber(m);
  // The days are adjusted before the period is matched and computed, so both see a day that exists
  // in the new month. After an unreadable month none of the three steps runs and the previous
  // statistics remain.
  FillDays(start ? m_startDay : m_endDay, m);
  SelectMatchingPeriod();
  Compute(true);
}

void CDlgWinDirSpeCal::OnDateChange(int id) {
  // The last branch stands for IDC_END_HOUR, the only other id the constructor binds to this
  // handler.
  CNumComboBox* box = id == IDC_START_DAY    ? &m_startDay
                      : id == IDC_START_HOUR ? &m_startHour
                      : id == IDC_END_DAY    ? &m_endDay
                                             : &m_endHour;
  CheckEntry(*box);
  SelectMatchingPeriod();
  Compute(true);
}

void CDlgWinDirSpeCal::OnDirectionChange() {
  const int sel = m_direction.GetCurSel();
  if (sel >= 0 && sel < kWindDirections)
    m_nCurrent = sel;
  // With false the direction just chosen stays current; true would replace it with the most
  // frequent one.
  Compute(false);
}

void CDlgWinDirSpeCal::OnAllData() {
  std::vector<std::string> names;
  for (int d = 0; d < kWindDirections; ++d)
    names.push_back(WindDirectionName(d));
  CDlgAllWindData dlg(m_stats.speed, m_stats.frequency, names, m_sUnit, WindDirectionName(m_nCurrent), this);
  if (dlg.DoModal() != IDOK)
    return;
  // The table returns a name, not a code, so the code is looked up again; a name without a match
  // leaves the current direction as it was. The statistics have not changed, so a repaint is
  // enough and Compute is not needed.
  for (int d = 0; d < kWindDirections; ++d)
    if (dlg.GetChosenName() == names[d]) {
      m_nCurrent = d;
      m_direction.SetCurSel(d);
    }
  Invalidate();
}

void CDlgWinDirSpeCal::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  CWnd* timeGroup = GetDlgItem(IDC_TIME_GROUP);
  CWnd* resultGroup = GetDlgItem(IDC_RESULT_GROUP);
  // A size message can arrive before the controls exist, hence the null checks. Below the minimum
  // size everything stays where it is.
  if (cx < 550 || cy < 400 || !timeGroup || !resultGroup)
    return;
  CRect r;
  // The rectangles are in the dialog's client coordinates, as GetRoseLayout also relies on, so
  // they go to MoveWindow without conversion.
  timeGroup->GetWindowRect(&r);
  timeGroup->MoveWindow(CRect(10, r.top, cx - 10, r.top + 60));
  // The date row moves as one, centred, each control keeping its offset in the row.
  static const int kRow[] = {IDC_PERIOD,         IDC_START_MONTH, IDC_START_MONTH_LABEL, IDC_START_DAY,
                             IDC_START_DAY_LABEL, IDC_START_HOUR,  IDC_START_HOUR_LABEL,  IDC_TO_LABEL,
                             IDC_END_MONTH,      IDC_END_MONTH_LABEL, IDC_END_DAY,        IDC_END_DAY_LABEL,
                             IDC_END_HOUR,       IDC_END_HOUR_LABEL};
  // Start values from the opposite ends, so that the controls found set the real bounds of the
  // row. Hidden hour boxes are measured too, so the hour switch does not shift the row.
  int left = cx, right = 0;
  for (int id : kRow)
    if (CWnd* w = GetDlgItem(id)) {
      w->GetWindowRect(&r);
      left = std::min(left, r.left);
      right = std::max(right, r.right);
    }
  // For cx = 800 and a row from 20 to 520 the shift is (800 - 500) / 2 - 20 = 130, which puts the
  // row at 150 to 650 with equal margins.
  const int shift = (cx - (right - left)) / 2 - left;
  for (int id : kRow)
    if (CWnd* w = GetDlgItem(id)) {
      w->GetWindowRect(&r);
      r.OffsetRect(shift, 0);
      w->MoveWindow(r);
    }
  for (int id : {IDOK, IDCANCEL})
    if (CWnd* w = GetDlgItem(id)) {
      w->GetWindowRect(&r);
      const int h = r.Height();
      // A button 24 high in a dialog 500 high gets its top at 500 - 32 = 468 and ends at 492, 8
      // pixels above the edge.
      const int top = cy - static_cast<int>(1.35 * h);
      w->MoveWindow(CRect(r.left, top, r.right, top + h));
    }
  resultGroup->GetWindowRect(&r);
  resultGroup->MoveWindow(CRect(10, r.top, cx - 10, cy - 40));
  Invalidate();
}

// The layout is worked out from the group box at each call and not stored, so painting and hit
// tests agree after a resize or new statistics.
SWindRoseLayout CDlgWinDirSpeCal::GetRoseLayout() const {
  CRect group{0, 0, 0, 0};
  if (CWnd* box = GetDlgItem(IDC_RESULT_GROUP))
    box->GetWindowRect(&group); // in the dialog's client coordinates
  return LayoutWindRose(group, m_stats);
}

void CDlgWinDirSpeCal::OnPaint() {
  // Created before the early returns: it validates the update region, and without that Windows
  // would go on sending WM_PAINT.
  CPaintDC dc(this);
  const SWindRoseLayout rose = GetRoseLayout();
  if (rose.area.Width() <= 0 || rose.area.Height() <= 0)
    return;
  CDC memory;
  CBitmap bitmap;
  // The bitmap is made compatible with the window's DC, since a new memory DC would give a
  // monochrome one.
  if (!memory.CreateCompatibleDC(&dc) || !bitmap.CreateCompatibleBitmap(&dc, rose.area.Width(), rose.area.Height()))
    return;
  CBitmap* old = memory.SelectObject(&bitmap);
  CFont font;
  MakeWindRoseFont(GetFont(), font);
  // The layout is in dialog coordinates; the last argument is the point that falls on the bitmap's
  // corner. With area.left = 20, x = 120 is drawn at 100, and BitBlt moves it back.
  DrawWindRose(memory, rose, m_stats, m_nCurrent, m_sUnit, &font, CPoint{rose.area.left, rose.area.top});
  dc.BitBlt(rose.area.left, rose.area.top, rose.area.Width(), rose.area.Height(), &memory, 0, 0, SRCCOPY);
  // Takes `bitmap` out of the DC before its destructor runs, because GDI does not delete a bitmap
  // that is still selected.
  memory.SelectObject(old);
  memory.DeleteDC();
}

void CDlgWinDirSpeCal::OnLButtonDblClk(CPoint point) {
  const SWindRoseLayout rose = GetRoseLayout();
  // Mouse messages carry client coordinates, the same as the layout's, so the point needs no
  // conversion. A negative result means that no label was hit.
  const int d = HitWindRoseLabel(rose, point);
  if (d < 0)
    return;
  m_nCurrent = d;
  m_direction.SetCurSel(d);
  Compute(false);
  OnOK();
}

void CDlgWinDirSpeCal::OnLButtonDown(CPoint point) {
  const SWindRoseLayout rose = GetRoseLayout();
  const int d = HitWindRoseLabel(rose, point);
  if (d < 0)
    return;
  m_nCurrent = d;
  m_direction.SetCurSel(d);
  if (Compute(false)) {
    InvalidateRect(&rose.labels[d]);
    InvalidateRect(&rose.legend);
  }
}

bool CDlgWinDirSpeCal::Compute(bool makeMostFrequentCurrent) {
  SWindTime start{1, 1, 1}, end{12, 31, 24};
  m_startMonth.GetNumber(start.month);
  m_startDay.GetNumber(start.day);
  m_endMonth.GetNumber(end.month);
  m_endDay.GetNumber(end.day);
  // With the hour switch off the hidden hour boxes do not count.
  if (m_bHourSwitch) {
    m_startHour.GetNumber(start.hour);
    m_endHour.GetNumber(end.hour);
  }
  // With the hour switch off the hours stay 1 and 24, so 5 March to 5 March is accepted as one
  // whole day. Only with the switch on can both times be equal. A start later than the end is not
  // refused here but passed on to CollectWindHours.
  if (start.month == end.month && start.day == end.day && start.hour == end.hour) {
    AfxMessageBox("结束时间不得等于开始时间!");
    return false;
  }
  const std::vector<SWindHour> taken = CollectWindHours(m_hours, start, end);
  if (taken.empty()) {
    AfxMessageBox("风向风速数据获取出错!");
    return false;
  }
  // Assigned only after both checks, so a refused period leaves the statistics and the rose as
  // they were.
  m_stats = ComputeWindStats(taken);
  if (makeMostFrequentCurrent) {
    m_nCurrent = MostFrequentDirection(m_stats);
    m_direction.SetCurSel(m_nCurrent);
  }
  Invalidate();
  return true;
}
