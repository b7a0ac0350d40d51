// CPageRoomSchedule.h - the two schedule pages of the room type sheet: "工作日时间表" (working days)
// and "节假日时间表" (weekends and holidays), each with the six hour grids of its day kind, the
// "取默认值" buttons, and the export and import of day-schedule files ("*.dsch").
//
// A day-schedule file is six lines, each a compact day text of stored values (fractions, not
// percent) ended by CR LF: air conditioning, occupancy, lighting, equipment, maximum and minimum
// working temperature. The file does not say which day kind it holds.
#pragma once

#include "rooms/CRoomScheduleGrid.h"

#include "ui/CPropertyPage.h"

#include <array>
#include <string>

class CPrRoomType;

// The six schedules in file order.
enum { kSchAC, kSchPerson, kSchLight, kSchEquip, kSchHighT, kSchLowT, kSchCount };

// Which schedules an import takes (air conditioning is never taken: its line is read and left).
// Module-wide, all set at load; each keeps its value from one import to the next.
extern std::array<bool, kSchCount> g_bImportDaySch;

class CPageRoomSchedule : public CPropertyPage {
public:
  static constexpr UINT IDD = 10051;
  static constexpr UINT IDD_HOLIDAY = 10064;
  // Grid placeholders in file order, their "取默认值" buttons, their labels (occupancy, lighting
  // and equipment) and the two file buttons.
  static constexpr int kGridIds[kSchCount] = {10234, 10233, 10235, 10236, 10238, 10237};
  static constexpr int kDefaultIds[kSchCount] = {10188, 10240, 10241, 10242, 10243, 10244};
  static constexpr int IDC_PERSON_LABEL = 10289, IDC_LIGHT_LABEL = 10290, IDC_EQUIP_LABEL = 10291;
  static constexpr int IDC_EXPORT = 10246, IDC_IMPORT = 10247;
  // A message that asks the page to refresh its "取默认值" buttons.
  static constexpr UINT WM_UPDATE_DEFAULT_BUTTONS = 1224;

  CPageRoomSchedule();
  // The room type edited (may be null); it stays the caller's.
  void SetRoomType(CPrRoomType* type) { m_pRoomType = type; }
  CPrRoomType* GetRoomType() const { return m_pRoomType; }
  // Every grid shows the room type (`takeDefault` 1: the built-in schedules).
  void ShowAll(int takeDefault = 0);
  // Every grid, the hidden air-conditioning one included, stores into the room type.
  void StoreAll();
  // Enables each "取默认值" button exactly when its grid differs from the built-in schedule.
  void UpdateDefaultButtons();
  CRoomScheduleGrid& Grid(int kind) { return *m_grids[static_cast<size_t>(kind)]; }
  int IsHoliday() const { return m_iHoliday; }

  // The name proposed for an export: the room type's name + "工作日时间表" / "_节假日时间表".
  std::string ProposedExportName() const;
  // Stores the grids, then writes the effective schedules of the day kind to `path`, whole or not
  // at all. False with a message box naming the file when it cannot be written.
  bool ExportTo(const std::string& path);
  // Reads `path` and sets, for each schedule whose flag is set (air conditioning never), the line
  // as the override of the day kind: an empty or missing line says so and removes the override; a
  // line that does not expand to 24 values the grid accepts is refused with the grid's message and
  // the schedule kept. False (nothing changed) with "文件不存在" for a missing file.
  bool ImportFrom(const std::string& path, const std::array<bool, kSchCount>& take);

protected:
  explicit CPageRoomSchedule(UINT templateId, int holiday);
  bool OnInitDialog() override;
  bool OnSetActive() override;
  bool OnKillActive() override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  // The export and import buttons: the file dialogs, then ExportTo / ImportFrom.
  void OnExport();
  void OnImport();

  CPrRoomType* m_pRoomType = nullptr;
  CACScheduleGrid m_acGrid;
  CPersonSchGrid m_personGrid;
  CLightSchGrid m_lightGrid;
  CEquipSchGrid m_equipGrid;
  CMaxTGrid m_maxTGrid;
  CMinTSchGrid m_minTGrid;
  std::array<CRoomScheduleGrid*, kSchCount> m_grids;
  int m_iHoliday = 0;
};

class CPageRoomHolidaySchedule : public CPageRoomSchedule {
public:
  CPageRoomHolidaySchedule();
};
