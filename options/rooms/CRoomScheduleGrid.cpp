// CRoomScheduleGrid.cpp - the hour grids of the room schedules.
#include "rooms/CRoomScheduleGrid.h"

#include "model/SEAcSystem.h"
#include "records/CPrRoomType.h"

#include "CScheduleMgr.h"

#include "cad/AcdbUnits.h"
#include "ui/MessageBoxService.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "base/Text.h"

#include <cmath>
#include <optional>

namespace {

// Cells and built-in values agree when they differ by less than this.
constexpr double kSameValue = 0.001;
// The percent kinds accept values down to this (a rounding of 0).
constexpr double kLowestPercent = -0.001;

bool IsDecimal(const std::string& text, double& value) { return acdbDisToF(text.c_str(), 2, &value) == RTNORM; }

// The field a cell's refusal names: its hour.
std::string HourField(int col) { return StrFormat("第%d时", col + 1); }

} // namespace

CRoomScheduleGrid::CRoomScheduleGrid() {
  for (int h = 1; h <= kHours; ++h)
    AppendColumn(std::to_string(h), kColumnWidth);
}

std::string CRoomScheduleGrid::GetSchedule(const CPrRoomType& type, int own) const {
  return m_iHoliday == 1 ? GetWEH(type, own) : Get(type, own);
}

void CRoomScheduleGrid::SetSchedule(CPrRoomType& type, const char* schedule) const {
  if (m_iHoliday == 1)
    SetWEH(type, schedule);
  else
    Set(type, schedule);
}

void CRoomScheduleGrid::ShowFrom(const CPrRoomType* type, int takeDefault) {
  DeleteAll();
  AppendRow();
  if (!type)
    return;
  std::vector<std::string> values;
  CScheduleMgr::ExpandDayText(GetSchedule(*type, takeDefault).c_str(), values);
  for (int h = 0; h < kHours && h < static_cast<int>(values.size()); ++h) {
    std::string text = values[static_cast<size_t>(h)];
    // A stored value that is not one number shows as it stands, never as 0.
    if (const std::optional<double> fraction = ParseFiniteDouble(text); IsPercent() && fraction)
      text = StrFormat("%g", *fraction * 100);
    SetCellText(0, h, text);
  }
  Refresh();
}

std::optional<std::string> CRoomScheduleGrid::CellsAsSchedule(std::string* refusal) const {
  std::vector<std::string> parts;
  for (int h = 0; h < kHours; ++h) {
    const std::string text = GetRowCount() > 0 ? GetCellText(0, h) : std::string();
    if (text.empty()) {
      parts.emplace_back("0");
      continue;
    }
    const std::optional<double> value = ReadFieldNumber(HourField(h), text, refusal);
    if (!value)
      return std::nullopt;
    parts.push_back(IsPercent() ? StrFormat("%g", *value / 100) : Trim(text));
  }
  return Join(parts, ",");
}

void CRoomScheduleGrid::StoreTo(CPrRoomType* type) {
  if (!type)
    return;
  if (GetEditCtrl())
    EndEdit(true);
  // A cell that is not one number ("abc", "1,5", "2*5") stores nothing of the grid.
  const std::optional<std::string> schedule = CellsAsSchedule();
  std::vector<std::string> values;
  if (!schedule || !CScheduleMgr::ExpandDayText(schedule->c_str(), values) || values.size() != kHours)
    return;
  SetSchedule(*type, schedule->c_str());
}

bool CRoomScheduleGrid::DiffersFromDefault(const CPrRoomType& type) const {
  std::vector<std::string> builtIn;
  CScheduleMgr::ExpandDayText(GetSchedule(type, 1).c_str(), builtIn);
  const double scale = IsPercent() ? 100.0 : 1.0;
  for (int h = 0; h < kHours; ++h) {
    if (h >= static_cast<int>(builtIn.size()))
      return true; // no built-in value for this hour
    // An empty cell stores 0; a cell or a built-in value that is not one number differs.
    const std::string cell = GetRowCount() > 0 ? GetCellText(0, h) : std::string();
    const std::optional<double> value = cell.empty() ? std::optional<double>(0.0) : ParseFiniteDouble(cell);
    const std::optional<double> given = ParseFiniteDouble(builtIn[static_cast<size_t>(h)]);
    if (!value || !given || std::fabs(*value - *given * scale) >= kSameValue)
      return true;
  }
  return false;
}

bool CRoomScheduleGrid::OnModified(CSGridCell& cell, const std::string& newText) {
  // A number kind's text is read whole first: one that is not a number is refused naming the hour
  // and the text, the cell keeping its value.
  if (!IsOnOff()) {
    std::string refusal;
    if (!ReadFieldNumber(HourField(cell.GetColIndex()), newText, &refusal)) {
      AfxMessageBox(refusal + "，保留原值“" + cell.GetText() + "”。");
      return false;
    }
  }
  std::string message;
  if (CheckCell(newText, message))
    return true;
  AfxMessageBox(message);
  return false;
}

void CRoomScheduleGrid::OnDataChanged() {
  if (m_onChanged)
    m_onChanged();
}

bool CACScheduleGrid::CheckCell(const std::string& text, std::string& message) const {
  if (text == "1" || text == "0")
    return true;
  message = "数据必须1或0";
  return false;
}

bool CPercentScheduleGrid::CheckCell(const std::string& text, std::string& message) const {
  double value = 0;
  if (!text.empty() && IsDecimal(text, value) && value >= kLowestPercent)
    return true;
  message = "数据必须大于等于0";
  return false;
}

bool CTemperatureScheduleGrid::CheckCell(const std::string& text, std::string& message) const {
  double value = 0;
  if (!text.empty() && IsDecimal(text, value))
    return true;
  message = "请输入数值!";
  return false;
}

#define VESK_SCHEDULE_KIND(Class, Name)                                                                                \
  std::string Class::Get(const CPrRoomType& type, int own) const { return type.Get##Name(own); }                      \
  std::string Class::GetWEH(const CPrRoomType& type, int own) const { return type.Get##Name##WEH(own); }              \
  void Class::Set(CPrRoomType& type, const char* schedule) const { type.Set##Name(schedule); }                        \
  void Class::SetWEH(CPrRoomType& type, const char* schedule) const { type.Set##Name##WEH(schedule); }
VESK_SCHEDULE_KIND(CACScheduleGrid, ACSch)
VESK_SCHEDULE_KIND(CPersonSchGrid, PersonSch)
VESK_SCHEDULE_KIND(CLightSchGrid, LightSch)
VESK_SCHEDULE_KIND(CEquipSchGrid, EquipSch)
VESK_SCHEDULE_KIND(CMaxTGrid, WorkHighTSch)
VESK_SCHEDULE_KIND(CMinTSchGrid, WorkLowTSch)
#undef VESK_SCHEDULE_KIND

CACSysScheduleGrid::CACSysScheduleGrid() {
  for (int h = 0; h < kHours; ++h) {
    SetColWidth(h, kCheckColumnWidth);
    GetCol(h)->SetCheckButton();
  }
}

void CACSysScheduleGrid::ShowFrom(const SEAcSystem* system) {
  DeleteAll();
  AppendRow();
  if (!system)
    return;
  std::vector<std::string> values;
  CScheduleMgr::ExpandDayText((m_iHoliday == 1 ? system->GetACSchWEH() : system->GetACSch()).c_str(), values);
  for (int h = 0; h < kHours && h < static_cast<int>(values.size()); ++h)
    SetCellText(0, h, values[static_cast<size_t>(h)]);
  Refresh();
}

void CACSysScheduleGrid::StoreTo(SEAcSystem* system) {
  if (!system)
    return;
  if (GetEditCtrl())
    EndEdit(true);
  const std::optional<std::string> schedule = CellsAsSchedule();
  std::vector<std::string> values;
  if (!schedule || !CScheduleMgr::ExpandDayText(schedule->c_str(), values) || values.size() != kHours)
    return;
  if (m_iHoliday == 1)
    system->SetACSchWEH(schedule->c_str());
  else
    system->SetACSch(schedule->c_str());
}
