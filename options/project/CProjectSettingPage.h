// CProjectSettingPage.h - the page "工程信息" of the project settings sheet: city, design and label
// standard, building type, calculation target, energy kind, engine, thermal-bridge method, fire
// barriers, absorptances, north angle, structure type and the DOE-2 weather file.
//
// The page works on copies and writes the project settings, the working set and the applied
// standard only in Apply (the sheet's OK), after Validate has passed. At construction it brings the
// province name of the city up to date and takes the north angle of a north arrow found in the
// drawing (when automatic north is on); at initialisation it rewrites the loaded-city file.
#pragma once

#include "project/CStdListPage.h"

#include "library/CLinearThermalSet.h"
#include "settings/CVesStdSetting.h"

#include "ui/CAcUiTabChildDialog.h"
#include "ui/CButton.h"
#include "ui/CComboBox.h"
#include "ui/CEdit.h"
#include "ui/CToolTipCtrl.h"

#include <string>
#include <vector>

class CCurEnvSetting;
class CPrjSettingSheet;

class CProjectSettingPage : public CAcUiTabChildDialog, public CStdListPage {
public:
  static constexpr UINT IDD = 1054;
  // Controls.
  static constexpr int IDC_METHOD = 10116, IDC_STRUCT = 10143, IDC_ENGINE = 1092, IDC_CITY = 1088,
                       IDC_WEATHER = 1091, IDC_STD = 1089, IDC_STE = 1093, IDC_ENKIND = 1090, IDC_TARGET = 10273;
  static constexpr int IDC_PRJNAME = 206, IDC_DESIGN_NO = 209, IDC_DESIGNER = 212, IDC_OWNER = 211;
  static constexpr int IDC_RESIDENTIAL = 207, IDC_PUBLIC = 208, IDC_RQ_YES = 280, IDC_RQ_NO = 281;
  static constexpr int IDC_WALL_ABSORB = 218, IDC_ROOF_ABSORB = 219, IDC_ANGLE = 215;
  static constexpr int IDC_WALL_ABSORB_SEL = 275, IDC_ROOF_ABSORB_SEL = 276, IDC_STD_SEL = 277;
  static constexpr int IDC_AUTO_NORTH = 10194, IDC_FIRE_BARRIER = 10192, IDC_BARRIER_SET = 10257;
  static constexpr int IDC_COATING = 10103, IDC_LINEAR = 10118, IDC_COMPARTMENT = 10119;
  static constexpr int IDC_ALL_ENERGY = 10207, IDC_ENERGY_COE = 10188, IDC_PICK_NORTH = 201;
  static constexpr int IDC_TARGET_LABEL = 10272, IDC_STE_LABEL = 10212, IDC_ENKIND_LABEL = 10189,
                       IDC_ENGINE_LABEL = 10249, IDC_WEATHER_LABEL = 10280, IDC_STD_LABEL = 10274;

  static constexpr const char* kMoreCities = "更多地点...";

  explicit CProjectSettingPage(CCurEnvSetting* settings, CWnd* parent = nullptr);

  // ---- CStdListPage ----
  std::string GetCity() const override { return m_sCurCity; }
  bool IsPublicBuilding() const override { return m_iBuildingType == 1; }
  CComboBox& StdCombo() override { return m_cbStd; }
  CComboBox& SteCombo() override { return m_cbSte; }
  CWnd* SteLabel() override { return GetDlgItem(IDC_STE_LABEL); }
  CComboBox& WeaCombo() override { return m_cbWea; }
  CComboBox& StructCombo() override { return m_cbStruct; }
  int CalcTargetCode() const override;

  // The sheet's OK: the project page's part of the check. Each failure shows its message box.
  bool Validate();
  // The writes of OK, in their order.
  void Apply();

  // The energy kind (Vesk::EnergyType) at the selected entry; 0 without one.
  int ChosenEnergyKind() const;
  // The thermal-bridge method at the selected entry; 0 without one.
  int ChosenMethod() const;
  // The page standard: reloaded on every change of the design or label standard.
  const CVesStdSetting& PageStd() const { return m_pageStd; }
  const std::vector<std::string>& LoadedCities() const { return m_loadedCities; }
  // Whether the regional variant ("VESKProduct.ini" [产品定制] 产品标识 "GZ" or "JS") is on.
  bool IsRegionalVariant() const { return m_bRegional; }
  // The tips of the absorptance edits ("修正后:%g", or empty) and whether their text is to be drawn
  // blue (the page standard corrects the value 1.0; the edits of this layer have no text colour).
  const std::string& WallAbsorbTip() const { return m_sWallTip; }
  const std::string& RoofAbsorbTip() const { return m_sRoofTip; }
  bool AbsorbBlue() const { return m_bAbsorbBlue; }
  bool BarrierChanged() const { return m_iBarrierChanged != 0; }

  void SetSheet(CPrjSettingSheet* sheet) { m_pSheet = sheet; }

  // ---- Members (data exchange) ----
  CComboBox m_cbMethod;
  CComboBox m_cbStruct{true};
  CComboBox m_cbEngine;
  CComboBox m_cbCity;
  CComboBox m_cbWea;
  CComboBox m_cbStd;
  CComboBox m_cbSte;
  CComboBox m_cbEnKind;
  CComboBox m_cbTarget;
  std::string m_sStructType;
  std::string m_sPrjName;
  std::string m_sDesignNo;
  std::string m_sDesigner;
  std::string m_sOwner;
  int m_iBuildingType = 0; // 0 residential, 1 public
  int m_iCalcCore = 0;
  int m_iConsiderRQ = 0;   // 0 "是" (thermal bridges considered automatically), 1 "否"
  std::string m_sRoofAbsorb, m_sWallAbsorb, m_sAngle; // the angle in degrees
  int m_iAutoNorth = 0;
  int m_iFireBarrier = 0;
  int m_iWallCoating = 0, m_iRoofCoating = 0;
  CLinearThermalSet m_linearSet;
  std::string m_sCurCity;
  double m_dRoofBandWidth = 500, m_dWallBandWidth = 300;

protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override {}
  bool OnTabChanging() override;
  void OnMainDialogOK() override { Apply(); }

private:
  void ReadLoadedCityFile();
  void FillCityList();
  void OnCityChange();
  void OnStdChange();
  void OnSteChange();
  void FillEnKindList(const std::string* design = nullptr, const std::string* label = nullptr);
  void FillEngineList(int kind = 0);
  void FillMethodList(const std::string* design = nullptr, const std::string* label = nullptr);
  void MethodButtonsRule();
  void EnergyButtonsRule();
  void WeatherVisibility();
  void StdWeatherFileRule();
  void UpdateCoatingBox();
  void OnLinearSetting();
  void UpdateAbsorbTips();
  void LabelModeRules();
  void LabelModeLayout();
  void ReloadPageStd();
  void RefreshOtherPage();
  void OnBandWidths();
  void OnAbsorbChoice(bool wall);
  void OnSelectStd();
  void OnEnergyCoeSetting();
  void ShowControl(int id, bool show);
  void EnableControl(int id, bool enable);
  // What the page would write on OK (every choice, text, option and set it applies), as one text:
  // equal to the text at the end of OnInitDialog when the user changed nothing.
  std::string Inputs() const;

  CCurEnvSetting* m_pSettings = nullptr;
  CPrjSettingSheet* m_pSheet = nullptr;
  CVesStdSetting m_pageStd;
  bool m_bRegional = false;
  std::vector<std::string> m_loadedCities;
  int m_iBarrierChanged = 0;
  std::string m_sWallTip, m_sRoofTip;
  bool m_bAbsorbBlue = false;
  std::string m_sInputsAtOpen;
  CToolTipCtrl m_toolTip;
};
