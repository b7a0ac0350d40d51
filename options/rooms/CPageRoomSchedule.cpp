// CPageRoomSchedule.cpp - the working-day and holiday schedule pages and day-schedule files.
#include "rooms/CPageRoomSchedule.h"

#include "rooms/CImportDayScheduleDlg.h"

#include "records/CPrRoomType.h"
#include "settings/TWorkSet.h"

#include "CScheduleMgr.h"

#include "cad/AcdbUnits.h"
#include "ui/CFileDialog.h"
#include "ui/CUiResources.h"
#include "ui/MessageBoxService.h"

#include "base/AppPaths.h"
#include "base/FileIO.h"
#include "base/StrFormat.h"
#include "base/Text.h"

std::array<bool, kSchCount> g_bImportDaySch = {true, true, true, true, true, true};

namespace {

constexpr const char* kFilter = "房间作息时间表(*.dsch)|*.dsch||";
constexpr const char* kExt = "dsch";
// The message of an empty line, per schedule in file order (air conditioning is never imported).
constexpr const char* kMissingLine[kSchCount] = {"", "导入文件无人员作息表！", "导入文件无照明作息表！",
                                                 "导入文件无设备作息表！", "导入文件无最高温度时间表！",
                                                 "导入文件无最低温度时间表！"};
constexpr const char* kLabels[kSchCount] = {"空调时间表--（开/关）", "人员作息时间表--（%）",
                                            "照明作息时间表--（%）", "设备作息时间表--（%）",
                                            "工作最高温度时间表--（℃）", "工作最低温度时间表--（℃）"};

// Both pages share this layout and differ in id, caption and the holiday page's hidden buttons.
// Each visible row takes 38 units, so the five rows start at 6, 44, 82, 120 and 158 and leave y at
// 196. The hidden air-conditioning row also sits at 196 without moving y, and the file buttons
// follow at 198.
void EnsurePageRoomScheduleTemplate(UINT id) {
  if (CUiResources::Find(VESK_MODULE_NAME, id))
    return;
  using P = CPageRoomSchedule;
  CDialogTemplate t;
  t.id = id;
  t.caption = id == P::IDD ? "工作日时间表" : "节假日时间表";
  t.rect = DialogUnitsRect(0, 0, 420, 250);
  // From top to bottom: maximum and minimum temperature, occupancy, lighting, equipment; the
  // air-conditioning row is hidden.
  const int order[] = {kSchHighT, kSchLowT, kSchPerson, kSchLight, kSchEquip, kSchAC};
  // Only the three labels that OnInitDialog may hide need an id of their own; the others share -1.
  const int labelIds[kSchCount] = {-1, P::IDC_PERSON_LABEL, P::IDC_LIGHT_LABEL, P::IDC_EQUIP_LABEL, -1, -1};
  int y = 6;
  for (int kind : order) {
    const bool hidden = kind == kSchAC;
    t.Add("static", labelIds[kind], kLabels[kind], DialogUnitsRect(7, y, 200, 9));
    t.controls.back().hidden = hidden;
    t.Add("button", P::kDefaultIds[kind], "取默认值", DialogUnitsRect(360, y - 2, 50, 12));
    t.controls.back().hidden = hidden;
    t.Add("custom", P::kGridIds[kind], "", DialogUnitsRect(7, y + 11, 406, 24));
    t.controls.back().hidden = hidden;
    if (!hidden)
      y += 38;
  }
  t.Add("button", P::IDC_EXPORT, "导出全部时间表", DialogUnitsRect(250, y + 2, 80, 14));
  t.Add("button", P::IDC_IMPORT, "导入时间表", DialogUnitsRect(336, y + 2, 74, 14));
  if (id == P::IDD_HOLIDAY) {
    t.Add("default", IDOK, "确定", DialogUnitsRect(0, 0, 1, 1));
    t.controls.back().hidden = true;
    t.Add("button", IDCANCEL, "取消", DialogUnitsRect(0, 0, 1, 1));
    t.controls.back().hidden = true;
  }
  CUiResources::Register(VESK_MODULE_NAME, t);
}

// A line of a day-schedule file the grid accepts: 24 values, each passing the grid's cell check
// as the cell would show it.
bool AcceptedLine(const CRoomScheduleGrid& grid, const std::string& line, std::string& message) {
  std::vector<std::string> values;
  // A line that expands to 23 or 25 values is refused just like one that does not expand at all.
  if (!CScheduleMgr::ExpandDayText(line.c_str(), values) || values.size() != CRoomScheduleGrid::kHours) {
    grid.CheckCell("", message); // the kind's message
    return false;
  }
  for (const std::string& v : values) {
    std::string shown = v;
    // The file holds fractions while a percent grid checks what its cell shows, so 0.85 is
    // converted to "85" before the check. A value that does not parse as a decimal number refuses
    // the whole line.
    if (grid.IsPercent()) {
      double fraction = 0;
      if (acdbDisToF(v.c_str(), 2, &fraction) != RTNORM) {
        grid.CheckCell("", message);
        return false;
      }
      shown = StrFormat("%g", fraction * 100);
    }
    if (!grid.CheckCell(shown, message))
      return false;
  }
  return true;
}

} // namespace

CPageRoomSchedule::CPageRoomSchedule() : CPageRoomSchedule(IDD, 0) {}

// m_grids must keep the kSch order, because every loop here uses the same index for a grid, its
// control ids and its line in the file. The change callbacks capture this page, which owns the
// grids that hold them.
CPageRoomSchedule::CPageRoomSchedule(UINT templateId, int holiday)
    : CPropertyPage(templateId),
      m_grids{&m_acGrid, &m_personGrid, &m_lightGrid, &m_equipGrid, &m_maxTGrid, &m_minTGrid},
      m_iHoliday(holiday) {
  EnsurePageRoomScheduleTemplate(templateId);
  for (CRoomScheduleGrid* grid : m_grids) {
    grid->m_iHoliday = holiday;
    grid->m_onChanged = [this] { UpdateDefaultButtons(); };
  }
}

CPageRoomHolidaySchedule::CPageRoomHolidaySchedule() : CPageRoomSchedule(IDD_HOLIDAY, 1) {}

bool CPageRoomSchedule::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  for (int kind = 0; kind < kSchCount; ++kind)
    m_grids[static_cast<size_t>(kind)]->Create(this, kGridIds[kind]);
  m_acGrid.ShowWindow(SW_HIDE);
  // Without the space calculation only the two temperature rows stay visible. The hidden grids
  // still exist and still take part in ShowAll and StoreAll.
  if (!IsCalSpaceNR()) {
    for (int id : {kGridIds[kSchPerson], kGridIds[kSchLight], kGridIds[kSchEquip], IDC_PERSON_LABEL, IDC_LIGHT_LABEL,
                   IDC_EQUIP_LABEL, kDefaultIds[kSchPerson], kDefaultIds[kSchLight], kDefaultIds[kSchEquip]})
      if (CWnd* w = GetDlgItem(id))
        w->ShowWindow(SW_HIDE);
  }
  return true;
}

void CPageRoomSchedule::ShowAll(int takeDefault) {
  for (CRoomScheduleGrid* grid : m_grids)
    grid->ShowFrom(m_pRoomType, takeDefault);
}

void CPageRoomSchedule::StoreAll() {
  for (CRoomScheduleGrid* grid : m_grids)
    grid->StoreTo(m_pRoomType);
}

// Without a room type there is no default to compare with, so the buttons keep their state.
void CPageRoomSchedule::UpdateDefaultButtons() {
  if (!m_pRoomType)
    return;
  for (int kind = 0; kind < kSchCount; ++kind)
    if (CWnd* button = GetDlgItem(kDefaultIds[kind]))
      button->EnableWindow(m_grids[static_cast<size_t>(kind)]->DiffersFromDefault(*m_pRoomType));
}

bool CPageRoomSchedule::OnSetActive() {
  // The grids are loaded again on each activation, so changes made to the room type while another
  // page was active show up here.
  if (m_pRoomType) {
    ShowAll(0);
    UpdateDefaultButtons();
  }
  return CPropertyPage::OnSetActive();
}

bool CPageRoomSchedule::OnKillActive() {
  // When the base class refuses to leave the page, nothing is stored and the page stays active.
  if (!CPropertyPage::OnKillActive())
    return false;
  if (m_pRoomType)
    StoreAll();
  return true;
}

bool CPageRoomSchedule::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED) {
    for (int kind = 0; kind < kSchCount; ++kind) {
      if (id != kDefaultIds[kind])
        continue;
      if (m_pRoomType) {
        // Only this grid is switched to its built-in schedule. Its button is disabled directly,
        // since the grid now matches the default. The click counts as handled even when there is
        // no room type.
        m_grids[static_cast<size_t>(kind)]->ShowFrom(m_pRoomType, 1);
        if (CWnd* button = GetDlgItem(id))
          button->EnableWindow(false);
      }
      return true;
    }
    if (id == IDC_EXPORT) {
      OnExport();
      return true;
    }
    if (id == IDC_IMPORT) {
      OnImport();
      return true;
    }
  }
  return CPropertyPage::OnCommand(wParam, lParam);
}

LRESULT CPageRoomSchedule::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_UPDATE_DEFAULT_BUTTONS) {
    UpdateDefaultButtons();
    return 0;
  }
  return CPropertyPage::WindowProc(message, wParam, lParam);
}

std::string CPageRoomSchedule::ProposedExportName() const {
  const std::string name = m_pRoomType ? m_pRoomType->GetName() : std::string();
  return name + (m_iHoliday == 1 ? "_节假日时间表" : "工作日时间表");
}

bool CPageRoomSchedule::ExportTo(const std::string& path) {
  if (!m_pRoomType)
    return false;
  // The text below is built from the room type and not from the grids, so edits still in the grids
  // must be stored first.
  StoreAll();
  std::string text;
  // The position in m_grids becomes the line number that ImportFrom relies on. Leaving out the
  // air-conditioning line would shift every other schedule by one.
  for (CRoomScheduleGrid* grid : m_grids)
    text += grid->GetSchedule(*m_pRoomType, 0) + "\r\n";
  std::string error;
  if (!WriteFileAtomic(ResolvePath(path), text, &error)) {
    AfxMessageBox("无法写入文件：" + path);
    return false;
  }
  return true;
}

bool CPageRoomSchedule::ImportFrom(const std::string& path, const std::array<bool, kSchCount>& take) {
  if (!m_pRoomType)
    return false;
  const std::string resolved = ResolvePath(path);
  if (!FileExists(resolved)) {
    AfxMessageBox("文件不存在");
    return false;
  }
  std::string bytes;
  if (!ReadFileBytes(resolved, bytes))
    return false;
  // Splitting at the line feed leaves the carriage return on each line, and Trim removes it. A
  // line holding only blanks becomes empty and is treated as missing.
  std::vector<std::string> lines = Split(bytes, "\n");
  for (std::string& line : lines)
    line = Trim(line);
  // Line 1 (air conditioning) is read and never applied.
  for (int kind = kSchPerson; kind < kSchCount; ++kind) {
    if (!take[static_cast<size_t>(kind)])
      continue;
    CRoomScheduleGrid& grid = *m_grids[static_cast<size_t>(kind)];
    // The kind is the line index, so kSchLight (2) reads the third line. In a file of three lines
    // the kinds 3 to 5 find nothing and count as empty; lines after the sixth are not looked at.
    const std::string line = static_cast<size_t>(kind) < lines.size() ? lines[static_cast<size_t>(kind)] : "";
    if (line.empty()) {
      AfxMessageBox(kMissingLine[kind]);
      grid.SetSchedule(*m_pRoomType, ""); // the built-in schedule shows again
    } else {
      std::string message;
      if (!AcceptedLine(grid, line, message)) {
        AfxMessageBox(message);
        // A refused line also skips ShowFrom, so the grid goes on showing what it had. The
        // remaining schedules are still processed, and the function returns true in the end.
        continue;
      }
      grid.SetSchedule(*m_pRoomType, line.c_str());
    }
    grid.ShowFrom(m_pRoomType, 0);
  }
  UpdateDefaultButtons();
  return true;
}

void CPageRoomSchedule::OnExport() {
  if (!m_pRoomType)
    return;
  // Storing happens before the file dialog opens, so the edits reach the room type even if the
  // user cancels the export.
  StoreAll();
  CFileDialog dlg(false, kExt, ProposedExportName().c_str(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFilter, this);
  if (dlg.DoModal() != IDOK)
    return;
  std::string path = dlg.GetPathName();
  if (path.find(".dsch") == std::string::npos)
    path += ".dsch";
  ExportTo(path);
}

void CPageRoomSchedule::OnImport() {
  if (!m_pRoomType)
    return;
  CImportDayScheduleDlg dlg(this);
  if (dlg.DoModal() != IDOK)
    return;
  std::string path = dlg.GetPathName();
  if (path.find(".dsch") == std::string::npos)
    path += ".dsch";
  // The dialog has already copied its boxes back into the flags when DoModal returns, so this
  // passes the choices just made.
  ImportFrom(path, g_bImportDaySch);
}
