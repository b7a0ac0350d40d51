// CPageRoomType.h - the load pages of the room type sheet ("参数设置"): CPageRoomType edits the
// reference-building values of a room type and, where shown, its design-building values;
// CPageRoomTypePilk is the load page of the Pilk configuration (product code 4) with the hours,
// other loads and corrections.
//
// Texts are edit buffers; their numbers are read whole when stored: a text that is not one number
// stores nothing of the page and is named with its field.
#pragma once

#include "ui/ETSLayout.h"

#include <array>
#include <string>
#include <vector>

class CPrRoomType;

class CPageRoomType : public ETSLayoutPropertyPage {
public:
  static constexpr UINT IDD = 10012;
  static constexpr int IDC_BLDG_TYPE = 10050;
  // The eight quantities in order: summer and winter temperature, summer and winter humidity,
  // fresh air, occupancy, lighting, equipment.
  enum { kSummerT, kWinterT, kSummerFa, kWinterFa, kFreshAir, kPeople, kLight, kEquip, kCount };
  static constexpr int kRefIds[kCount] = {10043, 10044, 10045, 10051, 10046, 10047, 10048, 10049};
  static constexpr int kDesignIds[kCount] = {10052, 10053, 10054, 10055, 10056, 10057, 10058, 10059};
  static constexpr int kSameIds[kCount] = {10193, 10194, 10195, 10196, 10197, 10198, 10199, 10200};
  static constexpr int IDC_FAF_UNIT = 10252, IDC_PERSON_UNIT = 1006, IDC_LIGHT_UNIT = 1008, IDC_EQUIP_UNIT = 1005;
  static constexpr int IDC_COOLING = 10192, IDC_HEATING = 10255;
  static constexpr int IDC_REF_GROUP = 10219, IDC_REF_CAPTION = 10221, IDC_DESIGN_GROUP = 10214,
                       IDC_DESIGN_CAPTION = 10222;
  static constexpr const char* kFreshAirUnits[] = {"总量(m^3/h)", "人均(m^3/h.人)", "单位面积(m^3/h.m^2)",
                                                   "换气次数(次/h)"};

  CPageRoomType();
  void SetRoomType(CPrRoomType* type) { m_pRoomType = type; }
  CPrRoomType* GetRoomType() const { return m_pRoomType; }

  // The building-use types offered: the positions of the non-empty names of the standard's list
  // and their display aliases. The combo index maps to a list position through this table.
  void FillBuildingTypes();
  virtual void UpdateControls();
  virtual void SetData(const CPrRoomType& type);
  // The members into the room type; false, the room type unchanged and `refusal` (when given) the
  // lines naming each field whose text is not one number, when one is not.
  virtual bool GetData(CPrRoomType& type, std::string* refusal = nullptr) const;
  // SetData, the controls from the members, UpdateControls, visibility and captions.
  void Show();
  // The controls into the members (when the window exists), then GetData; a refusal is shown in a
  // box and false returned.
  bool Store(CPrRoomType& type);

  // Members (edit buffers and flags).
  int m_iBldgType = 0;                           // combo index
  std::vector<int> m_bldgPositions;              // combo index -> position in the standard's list
  std::vector<std::string> m_bldgAliases;        // combo texts
  std::array<std::string, kCount> m_sRef;
  std::array<std::string, kCount> m_sDesign;
  std::array<bool, kCount> m_bSame{};
  std::string m_sFreshAirUnit;                   // text of combo 10252
  int m_iPersonUnit = 0, m_iLightUnit = 0, m_iEquipUnit = 0;
  bool m_bCooling = true;
  bool m_bHeating = true;
  // Energy kind 23 in force: the lighting page owns the design lighting value.
  bool m_bWholeEnergy = false;

protected:
  bool OnInitDialog() override;
  bool OnSetActive() override;
  bool OnKillActive() override;
  void DoDataExchange(CDataExchange* pDX) override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  void ApplyVisibility();
  CPrRoomType* m_pRoomType = nullptr;
};

class CPageRoomTypePilk : public ETSLayoutPropertyPage {
public:
  static constexpr UINT IDD = 10018;
  static constexpr int IDC_BLDG_TYPE = 10050, IDC_APPLY = 10100;
  static constexpr const char* kBuildingTypes[] = {"办公建筑", "宾馆建筑", "商场建筑", "公建通用", "居住建筑"};
  static constexpr const char* kNoDaySchedule = "[空]";
  // The message the apply button sends to the room type library.
  static constexpr UINT WM_APPLY_TO_ROOMS = 2048;

  CPageRoomTypePilk();
  void SetRoomType(CPrRoomType* type) { m_pRoomType = type; }
  // The building types offered: all five, or without "居住建筑" in a public-building project.
  std::vector<std::string> OfferedBuildingTypes() const;
  virtual void UpdateControls();
  virtual void SetData(const CPrRoomType& type);
  // As CPageRoomType::GetData.
  virtual bool GetData(CPrRoomType& type, std::string* refusal = nullptr) const;
  void Show();
  bool Store(CPrRoomType& type);

  int m_iBldgType = 0;
  std::string m_sEquip, m_sPeople, m_sLight, m_sMassCo;
  int m_iEquipUnit = 0, m_iPersonUnit = 0, m_iLightUnit = 0, m_iFafUnit = 0;
  int m_iEquipST = 0, m_iEquipET = 0, m_iPersonST = 0, m_iPersonET = 0, m_iLightST = 0, m_iLightET = 0;
  bool m_bEquipWC = false;
  int m_iLabLev = 0;    // index: LabLev - 1
  int m_iLightType = 0; // index: LightType - 1
  std::string m_sSummerT, m_sWinterT, m_sSummerFa, m_sWinterFa, m_sFreshAir;
  std::string m_sOWet, m_sOCold, m_sOHeat;
  int m_iOWetUnit = 0, m_iOColdUnit = 0, m_iOHeatUnit = 0;
  std::string m_sInterModiCo, m_sLightModiCo, m_sOtherModiCo;
  bool m_bCooling = true, m_bHeating = true;

protected:
  bool OnInitDialog() override;
  bool OnSetActive() override;
  void DoDataExchange(CDataExchange* pDX) override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  CPrRoomType* m_pRoomType = nullptr;
};
