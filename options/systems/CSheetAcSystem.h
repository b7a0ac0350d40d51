// CSheetAcSystem.h - the pages that show and edit one air-conditioning system inside the system
// dialog: its rooms, heat recovery (product code 4), kind and efficiencies (product code 3 or the
// whole-energy kind), the air-side power equipment and the daily on/off schedules.
//
// Every page keeps the current system; a page whose window was never made neither loads nor stores.
#pragma once

#include "systems/CDriveSysDlg.h"
#include "systems/CTreeCtrlRooms.h"

#include "rooms/CRoomScheduleGrid.h"

#include "ui/ETSLayout.h"

#include <array>
#include <string>

class SEAcSystem;
class SEAcSystemList;
class SEBuilding;

// "包含房间": the room tree.
class CPageAcSystem : public ETSLayoutPropertyPage {
public:
  static constexpr UINT IDD = 10015;
  static constexpr int IDC_TREE = 10053;

  explicit CPageAcSystem(SEBuilding* building);
  void SetSystem(SEAcSystem* system) { m_pSystem = system; }
  void LoadFrom(SEAcSystem* system);
  bool SaveTo(SEAcSystem* system);
  CTreeCtrlRooms& Tree() { return m_tree; }

protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  bool OnSetActive() override;
  bool OnKillActive() override;

private:
  SEBuilding* m_pBuilding;
  SEAcSystem* m_pSystem = nullptr;
  CTreeCtrlRooms m_tree;
};

// "负荷参数": heat recovery.
class CPageAcSystemPilk : public ETSLayoutPropertyPage {
public:
  static constexpr UINT IDD = 10014;
  static constexpr int IDC_NONE = 10059, IDC_TOTAL = 10056, IDC_SENSIBLE = 10057;
  static constexpr int IDC_ETA = 10043, IDC_ZETA = 10045;

  CPageAcSystemPilk();
  void SetSystem(SEAcSystem* system) { m_pSystem = system; }
  void LoadFrom(SEAcSystem* system);
  // The page into the system; a recovery efficiency or exhaust share that is not one number stores
  // nothing of the page, shown in a box naming the field and the text, and gives false.
  bool SaveTo(SEAcSystem* system);

  int m_iEtaType = 0;
  std::string m_sEta;
  std::string m_sZeta;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  bool OnInitDialog() override;
  bool OnSetActive() override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  void UpdateEnable();
  SEAcSystem* m_pSystem = nullptr;
};

// "系统参数": the kind of system and its two efficiency values.
class CAcSysParamDlg : public ETSLayoutPropertyPage {
public:
  static constexpr UINT IDD = 10050;
  static constexpr int IDC_KIND = 10228, IDC_VALUE1 = 10046, IDC_VALUE2 = 10047;
  static constexpr int IDC_LABEL1 = 10231, IDC_LABEL2 = 10232;
  static constexpr int IDC_COOL = 10229, IDC_HEAT = 10245, IDC_BOTH = 10230, IDC_NOTE = 10043;
  static constexpr int kKinds = 6;

  // One row of the kind table: the combo text, the SysType code, the value labels and the
  // remembered values (value 1 / value 2; NaN where the kind remembers none).
  struct SKind {
    const char* text;
    int sysType;
    const char* label1;
    const char* label2;
    double value1;
    double value2;
  };
  static const std::array<SKind, kKinds>& Kinds();

  CAcSysParamDlg();
  void SetSystem(SEAcSystem* system) { m_pSystem = system; }
  void LoadFrom(SEAcSystem* system);
  void SaveTo(SEAcSystem* system);
  void OnKindChange();
  void OnCoolHeatChange();

  int m_iKind = 0;
  int m_iCoolHeat = 0;
  double m_dValue1 = 2.7;
  double m_dValue2 = 1.9;
  std::string m_sNote;
  // Remembered values per kind, reset to the table's on every load.
  std::array<double, kKinds> m_remembered1{};
  std::array<double, kKinds> m_remembered2{};

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  bool OnInitDialog() override;
  bool OnSetActive() override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  void ResetRemembered();
  void ApplyRules();
  SEAcSystem* m_pSystem = nullptr;
};

// "时间表": working-day and holiday on/off grids, ".acsch" export and import.
class CPageAcSysSchedule : public ETSLayoutPropertyPage {
public:
  static constexpr UINT IDD = 10066;
  static constexpr int IDC_WORKDAY = 10275, IDC_HOLIDAY = 10276, IDC_VACATION = 10192;
  static constexpr int IDC_EXPORT = 10188, IDC_IMPORT = 10277;

  CPageAcSysSchedule();
  void SetSystem(SEAcSystem* system) { m_pSystem = system; }
  void LoadFrom(SEAcSystem* system);
  void SaveTo(SEAcSystem* system);
  void OnExportSchedule();
  void OnImportSchedule();

  // The proposed export name: the label ("默认系统" for the default system) + "_空调日时间表".
  static std::string ExportName(const SEAcSystem& system);
  // The chosen path with ".acsch" appended unless it holds ".acsch" anywhere.
  static std::string WithAcschExt(const std::string& path);
  // A line of a ".acsch" file as a day text: 24 values of 0 or 1 (runs "n*v" expanded, blanks
  // around values ignored), joined by ","; empty when the line is no such day.
  static std::string ParseAcschLine(const std::string& line);

  CACSysScheduleGrid& WorkdayGrid() { return m_workday; }
  CACSysScheduleGrid& HolidayGrid() { return m_holiday; }

protected:
  bool OnInitDialog() override;
  bool OnSetActive() override;
  bool OnKillActive() override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  void UpdateVacationBox();
  SEAcSystem* m_pSystem = nullptr;
  CACSysScheduleGrid m_workday;
  CACSysScheduleGrid m_holiday;
};

class CSheetAcSystem : public ETSLayoutPropertySheet {
public:
  static constexpr int kWholeEnergyKind = 35;
  static constexpr int kPilkProduct = 4;
  static constexpr int kProduct3 = 3;

  // The pages are chosen here, by the host product code and the energy settings in force.
  explicit CSheetAcSystem(SEBuilding* building);

  void SetSystemList(SEAcSystemList* list);
  void LoadSystem(SEAcSystem* system);
  // false when a page refused a typed number (that page stored nothing, the others did).
  bool StoreSystem(SEAcSystem* system);
  bool StoreRooms(SEAcSystem* system);
  // While the owning dialog closes, the equipment page ignores selections.
  void SetClosing(bool closing) { m_airSys.SetOwnerClosing(closing); }

  static int ProductCode();
  static bool IsWholeEnergy();

  bool HasPage(const CPropertyPage* page) const { return GetPageIndex(page) >= 0; }

  CPageAcSystem m_pageRooms;
  CPageAcSystemPilk m_pagePilk;
  CAcSysParamDlg m_pageParam;
  CAirSysDlg m_airSys;
  CPageAcSysSchedule m_pageSchedule;
  bool isWholeEnergy = false;

private:
  SEAcSystemList* m_pSystems = nullptr;
  SEAcSystem* m_pSystem = nullptr;
};

// Writes the two day texts as a ".acsch" file (CR LF after each line), whole or not at all.
bool WriteAcschFile(const std::string& path, const std::string& workday, const std::string& holiday);
// Reads the first two lines of a ".acsch" file (line ends CR LF or LF, a missing line empty) as they
// stand: each becomes a day through CPageAcSysSchedule::ParseAcschLine. False, with the reason in
// `error` when given, when the file cannot be read.
bool ReadAcschFile(const std::string& path, std::string& workday, std::string& holiday, std::string* error = nullptr);
