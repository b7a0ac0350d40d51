// CVesStdSetting.h - the energy-efficiency standard a project is checked against.
//
// A standard is filled from one standard file (an ini-form text in code page 936 under "SYS\STD\",
// overlaid in label mode by the same-named file under "SYS\STE\"): its parent national standard,
// building type, names, calculation switches and constants, rule files and report templates,
// key/alias tables, external-shading coefficients, insulation/bearing judge, climate-zone overrides
// and heating and cooling periods. It also classifies orientations and corrects thermal values for
// reflective finishes and solar absorptance. Nothing in it is persisted by the standard itself.
//
// Copies are whole and deep: assignment copies every field, and Reset returns every field to the
// state of a newly constructed standard, names and rule files included, so that a drawing can never
// evaluate a mix of two standards.
#pragma once

#include "settings/CAuditTabItem.h"
#include "settings/CHeatConJudge.h"
#include "settings/CScAbItems.h"
#include "settings/CVesStdSettingExt.h"
#include "settings/SDeepPtr.h"
#include "VeskOrient.h"

#include "ACPeriodSetting.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class SStdBuildingInfo;

class CVesStdSetting {
public:
  // Parent national standards (key 上级标准).
  enum ParentStd {
    PS_UNKNOWN = 0,
    PS_JGJ26_95 = 1,
    PS_JGJ134_2001 = 2,
    PS_JGJ75_2003 = 3,
    PS_GB50189_2005 = 4,
    PS_JGJ134_2010 = 5,
    PS_JGJ26_2010 = 6,
    PS_JGJ75_2012 = 7,
    // The successor of JGJ26-2010 (in force since 2019); the suite's own code, after the seven above.
    PS_JGJ26_2018 = 8,
    // JGJ/T 288-2012, the energy-label standard the label standards ("SYS\STE\") name as their
    // parent; it sets no design limits of its own (the suite's own code).
    PS_JGJT288_2012 = 9,
  };
  // Building types (key 建筑类型).
  enum BldgType { BT_RESIDENTIAL = 0, BT_PUBLIC = 1 };
  // Indices of the seven surface resistances (对流热阻), m²·K/W.
  enum SurfaceR {
    R_VER_OUT = 0,  // 垂直外表面
    R_VER_IN,       // 垂直内表面
    R_HOR_UP_OUT,   // 水平上外表面
    R_HOR_DOWN_OUT, // 水平下外表面
    R_HOR_UP_IN,    // 水平上内表面
    R_HOR_DOWN_IN,  // 水平下内表面
    R_SLAB_UNDER,   // 楼板下表面
    R_COUNT
  };
  // Indices of the orientation borders (朝向规定), degrees.
  enum Border { B_SOUTH_EAST = 0, B_NORTH_EAST, B_NORTH_WEST, B_SOUTH_WEST, B_ROOF_WALL, B_COUNT };
  // Border membership flags (临界标记): a value equal to the border belongs to ...
  enum BorderFlag {
    BF_SE_SOUTH = 0x1,    // south-east border: south (else east)
    BF_SW_SOUTH = 0x2,    // south-west border: south (else west)
    BF_NE_NORTH = 0x4,    // north-east border: north (else east)
    BF_NW_NORTH = 0x8,    // north-west border: north (else west)
    BF_ROOF_UP = 0x10,    // roof/wall border: up (else undetermined)
    BF_LOWER_DOWN = 0x20, // lower tilt border: down (else undetermined)
  };
  // Indices of the mean-SC weights (平均遮阳系数), member order.
  enum ScWeight { W_EAST = 0, W_WEST, W_NORTH, W_SOUTH, W_COUNT };
  // Extension flag bit: offer the ground/top-floor opening option.
  static constexpr int kShowOpeningGrdTopFlr = 0x100;

  CVesStdSetting();
  CVesStdSetting(const CVesStdSetting&) = default;
  CVesStdSetting& operator=(const CVesStdSetting&) = default;
  CVesStdSetting(CVesStdSetting&&) noexcept = default;
  CVesStdSetting& operator=(CVesStdSetting&&) noexcept = default;
  virtual ~CVesStdSetting() = default;

  // The program's one current standard.
  static CVesStdSetting g_stdSet;

  // ---- Loading (standard file) ----
  // Every field back to the state of a new standard.
  void Reset();
  // Reset, then reads the file; in label mode the same-named file under "SYS\STE\" (or the standard's
  // label sub-folder) is read over it. False when the file cannot be read.
  bool LoadFromFile(std::string_view path);
  // Reads one file over the current values. False, nothing changed, when it cannot be read.
  bool LoadFromFileNoReset(std::string_view path);
  // Problems met by the last file read (unknown sections, values that are not numbers), one line
  // each, naming the file, the section and the key. The reader's own warnings go to the command line.
  const std::vector<std::string>& GetLoadProblems() const { return m_loadProblems; }

  // ---- Names and type ----
  int GetParentStd() const { return m_iParentStd; }
  void SetParentStd(int code) { m_iParentStd = code; }
  // The text of key "上级标准" that gives a parent standard code ("JGJ26-2010"); empty for
  // PS_UNKNOWN or a code no text gives.
  static std::string ParentStdName(int code);
  int GetBldgType() const { return m_iBldgType; }
  void SetBldgType(int type) { m_iBldgType = type; }
  bool IsPublicBldg() const { return m_iBldgType == BT_PUBLIC; }
  std::string GetStdShortName() const { return m_sShortName; }
  std::string GetStdName() const { return m_sName; }
  void SetStdName(std::string_view name) { m_sName = name; }
  std::string GetGeoScope() const { return m_sGeoScope; }
  std::string GetGeoScopeNote() const { return m_sGeoScopeNote; }
  // The description, or the standard's name when the description is empty.
  std::string GetStdDesc() const { return m_sDesc.empty() ? m_sName : m_sDesc; }
  std::string GetOnlyStdDesc() const { return m_ext.m_sOnlyStdDesc; }
  void SetOnlyStdDesc(std::string_view desc) { m_ext.m_sOnlyStdDesc = desc; }
  const std::vector<std::string>& GetStdDescArr() const { return m_ext.m_arrStdDesc; }
  std::string GetAppraisal() const { return m_sAppraisal; }
  int GetCorrectRoomTypeByParent() const { return m_iCorrectRoomTypeByParent; }
  void SetCorrectRoomTypeByParent(int on) { m_iCorrectRoomTypeByParent = on; }
  int GetAutoEnType() const;

  // ---- Flag sets ----
  bool HasBldgAreaFlag(int bits) const { return (m_iBldgAreaFlag & bits) != 0; }
  void SetBldgAreaFlag(int bits, int on) { SetBits(m_iBldgAreaFlag, bits, on); }
  bool HasBldgVolFlag(int bits) const { return (m_iBldgVolFlag & bits) != 0; }
  void SetBldgVolFlag(int bits, int on) { SetBits(m_iBldgVolFlag, bits, on); }
  bool HasBldgSurfAreaFlag(int bits) const { return (m_iBldgSurfAreaFlag & bits) != 0; }
  void SetBldgSurfAreaFlag(int bits, int on) { SetBits(m_iBldgSurfAreaFlag, bits, on); }
  bool HasWinRatioFlag(int bits) const { return (m_iWinRatioFlag & bits) != 0; }
  void SetWinRatioFlag(int bits, int on) { SetBits(m_iWinRatioFlag, bits, on); }
  bool HasHeatBridgeFlag(int bits) const { return (m_iHeatBridgeFlag & bits) != 0; }
  void SetHeatBridgeFlag(int bits, int on) { SetBits(m_iHeatBridgeFlag, bits, on); }
  bool HasOtherFlag(int bits) const { return (m_iOtherFlag & bits) != 0; }
  void SetOtherFlag(int bits, int on) { SetBits(m_iOtherFlag, bits, on); }
  // The bit 0x400 is never reported as set.
  bool HasOtherExtFlag(int bits) const { return bits != 0x400 && (m_iOtherExtFlag & bits) != 0; }
  void SetOtherExtFlag(int bits, int on) { SetBits(m_iOtherExtFlag, bits, on); }
  bool IfShowOpeningGrdTopFlr() const { return HasOtherExtFlag(kShowOpeningGrdTopFlr); }
  bool HasInnerFlag(int bits) const { return (m_iInnerFlag & bits) != 0; }
  void SetInnerFlag(int bits, int on) { SetBits(m_iInnerFlag, bits, on); }
  bool HasOtherExtFlag2(int bits) const { return (m_ext.m_iOtherExtFlag2 & bits) != 0; }
  void SetOtherExtFlag2(int bits, int on) { SetBits(m_ext.m_iOtherExtFlag2, bits, on); }
  bool HasCtrlShowFlag(int bits) const { return (m_ext.m_iCtrlShowSet & bits) != 0; }
  void SetCtrlShowFlag(int bits, int on) { SetBits(m_ext.m_iCtrlShowSet, bits, on); }
  // True when the file gave a control-show set (it is not negative).
  bool IfCtrlShowFlagValid() const { return m_ext.m_iCtrlShowSet >= 0; }

  // ---- Calculation constants ----
  // Column length (m).
  double GetColumnLen() const { return m_dColumnLen; }
  int GetHeatReflectModiMode() const { return m_iHeatReflectMode; }
  void SetHeatReflectModiMode(int mode) { m_iHeatReflectMode = mode; }
  int GetExtShadeCoeMode() const { return m_iExtShadeCoeMode; }
  int GetLTCalcMethod() const { return m_iLTCalcMethod; }
  int GetSysRoomOrder() const { return m_iSysRoomOrder; }
  int GetPolygonMode() const { return m_iPolygonMode; }
  const std::vector<std::string>& GetShadeFilter() const { return m_shadeFilter; }
  const std::vector<std::string>& GetSouthActiveShadeFilter() const { return m_southActiveShadeFilter; }
  // Minimum active-shading area (% of the window).
  int GetMinActiveShadePercent() const { return m_iMinActiveShadePct; }
  // A surface resistance (SurfaceR index), m²·K/W.
  double GetSurfaceR(int which) const { return m_dSurfaceR[which]; }
  void SetSurfaceR(int which, double r) { m_dSurfaceR[which] = r; }
  const CHeatConJudge& GetHeatConJudge() const { return m_heatConJudge; }
  CHeatConJudge& GetHeatConJudge() { return m_heatConJudge; }
  int GetLTReportBeamColumn() const { return m_iLTReportBeamCol; }
  // Added resistances of roofs and external walls: the raw value texts of 附加热阻, in file order.
  const std::vector<std::string>& GetAddRRoof() const { return m_addRRoof; }
  const std::vector<std::string>& GetAddRExtWall() const { return m_addRExtWall; }
  // An orientation border (Border index), degrees.
  double GetBorder(int which) const { return m_dBorder[which]; }
  void SetBorder(int which, double degrees) { m_dBorder[which] = degrees; }
  double GetLowerTiltBorder() const { return m_dLowerTilt; }
  // Decimals to which azimuths and tilts are compared with the borders.
  int GetOrientPrecision() const { return static_cast<unsigned char>(m_iOrientPrec); }
  void SetOrientPrecision(int decimals) { m_iOrientPrec = decimals; }
  int GetBorderFlags() const { return m_iBorderFlags & 0xFF; }
  void SetBorderFlags(int flags) { m_iBorderFlags = flags; }
  int GetOrientMethod() const { return m_iOrientMethod; }
  void SetOrientMethod(int method) { m_iOrientMethod = method; }
  int GetBayWinMode() const { return m_iBayMode; }
  // Bay-window protrusion and width (m; width -1 when not given).
  double GetBayWinProtrude() const { return m_dBayProtrude; }
  void SetBayWinProtrude(double metres) { m_dBayProtrude = metres; }
  double GetBayWinWidth() const { return m_dBayWidth; }
  bool IsBayBoardByRealOrient() const { return m_bBayBoardRatio; }
  bool IsBayBoards() const { return m_bBayBoards; }
  bool IsBayBottomBoard() const { return m_bBayBottom; }
  bool IsBayGlass() const { return m_bBayGlass; }
  // A mean-SC weight (ScWeight index).
  double GetScWeight(int which) const { return m_dScWeight[which]; }
  void SetScWeight(int which, double w) { m_dScWeight[which] = w; }
  double GetDirtShadeCoe() const { return m_dDirtCoe; }
  // Perimeter distance (m) of the ground floor.
  double GetPerimeterDist() const { return m_dPerimeter; }
  void SetPerimeterDist(double d) { m_dPerimeter = d; }
  double GetArcPrecision() const { return m_dArcPrec; }

  // ---- Rule files, templates and the energy calculation ----
  std::string GetRuleFile() const { return m_sRuleFile; }
  std::string GetPerfRuleFile() const { return m_sPerfRuleFile; }
  std::string GetAuditRuleFile() const { return m_sAuditRuleFile; }
  std::string GetWeatherParamFile() const { return m_sWeatherFile; }
  const std::vector<int>& GetEnTypes() const { return m_enTypes; }
  bool HasEnType(int type) const;
  double GetHeatEER() const { return m_dHeatEER; }
  double GetCoolEER() const { return m_dCoolEER; }
  std::string GetPowerIndexTemplate() const { return m_sPowerTmpl; }
  std::string GetHeatIndexTemplate() const { return m_sHeatTmpl; }
  int GetEvalMethod() const { return m_iEvalMethod; }
  double GetEnergySavingRate() const { return m_dSaveRate; }
  double GetOutdoorNetEff() const { return m_dNetEff; }
  double GetBoilerEff() const { return m_dBoilerEff; }
  std::string GetRoomFuncDir() const { return m_sRoomFuncDir; }
  // Never empty: {0} when the file names none.
  const std::vector<int>& GetLTMethods() const { return m_ltMethods; }
  std::string GetLinearThermalLib() const { return m_sLTLib; }
  const std::vector<CAuditTabItem>& GetAuditTabItems() const { return m_auditItems; }
  const std::vector<CAuditTabItem>& GetLabelTabItems() const { return m_labelItems; }
  // The label-report items in label mode, otherwise the review-form items.
  const std::vector<CAuditTabItem>& GetAuditItems() const;
  int GetWinSealSelector() const { return m_iWinSeal; }
  int GetCurtSealSelector() const { return m_iCurtSeal; }
  std::string GetSealLevelStandardWin() const;
  std::string GetSealLevelStandardCurt() const;
  int GetAbsorbModiMethod() const { return m_iAbsorbModi; }
  void SetAbsorbModiMethod(int method) { m_iAbsorbModi = method; }
  int GetRadiationModiMethod() const { return m_iRadModi; }
  // What the correction coefficient reference of a construction's layer shows: 0 the picture page,
  // 1 the coefficient list, 2 the reference page. No key of the standard file sets it; it stays 0
  // unless the program sets it.
  int GetModiRefMode() const { return m_iModiRefMode; }
  void SetModiRefMode(int mode) { m_iModiRefMode = mode; }
  int GetEnergyCalcDate() const { return m_iEnergyDate; }
  // Heating period (first) and cooling period (second), month and day each.
  ACPeriodSetting GetHeatCoolPeriod() const;
  int GetPubShadeStd() const { return m_iPubShadeStd; }
  // The external-shading coefficient table; null when the standard has none (the shading
  // calculation then uses its own formulas).
  const CScAbItems* GetScAbItems() const { return m_pScAb.get(); }
  // The second coefficient table, created empty on the first call.
  CScAbItems& GetOtherScAbItm() { return m_ext.m_pOtherScAb.ensure(); }
  // The second coefficient table without creating it: null when the file gave none of its keys.
  const CScAbItems* FindOtherScAbItm() const { return m_ext.m_pOtherScAb.get(); }
  // The HDD18 (°C·d) from which the table method takes the second coefficient table instead of the
  // first, as the standard file gives it (key 第二系数表HDD18下限 of 外遮阳计算); none when not given.
  std::optional<double> GetSecondScAbHdd18() const { return m_ext.m_secondScAbHdd18; }
  // 1 in label mode; otherwise 1 when the working set's energy type is 23 (全能耗（云南）).
  int IsDesginLightDif() const;
  bool HasSideRoof() const { return false; }
  void ResetOnlyClearList() {}

  // ---- Extension fields ----
  int GetGetHeatMode() const { return m_ext.m_iGetHeatMode; }
  void SetGetHeatMode(int mode) { m_ext.m_iGetHeatMode = mode; }
  int GetExtShadeCalcMethod() const { return m_ext.m_iExtShadeCalcMethod; }
  void SetExtShadeCalcMethod(int method) { m_ext.m_iExtShadeCalcMethod = method; }
  std::string GetWinRatioFilterOut() const { return m_ext.m_sWinRatioFilter; }
  void SetWinRatioFilterOut(std::string_view filter) { m_ext.m_sWinRatioFilter = filter; }
  // True when `name` contains one of the window-ratio filter's pieces (split at "," and "，").
  bool FilterOut(std::string_view name) const;
  int GetGrdKCalcMethod() const { return m_ext.m_iGrdKCalcMethod; }
  void SetGrdKCalcMethod(int method) { m_ext.m_iGrdKCalcMethod = method; }
  std::string GetGrdKDataFile() const { return m_ext.m_sGrdKDataFile; }
  void SetGrdKDataFile(std::string_view file) { m_ext.m_sGrdKDataFile = file; }
  int GetQinfCalcMethod() const { return m_ext.m_iQinfCalcMethod; }
  void SetQinfCalcMethod(int method) { m_ext.m_iQinfCalcMethod = method; }
  // Conductivity limit of insulation materials, W/(m·K).
  double GetHeatMatKLimit() const { return m_ext.m_dHeatMatKLimit; }
  void SetHeatMatKLimit(double limit) { m_ext.m_dHeatMatKLimit = limit; }
  // Indoor/outdoor level difference, mm.
  int GetInOutDistLmt() const { return m_ext.m_iInOutDistLmt; }
  void SetInOutDistLmt(int mm) { m_ext.m_iInOutDistLmt = mm; }
  int GetExtWallDModiType() const { return m_ext.m_iExtWallDModiType; }
  int GetLTGetValMethod() const { return m_ext.m_iLTGetValMethod; }
  int GetGrdKGetValMethod() const { return m_ext.m_iGrdKGetValMethod; }
  int GetCalcLTMethod() const { return m_ext.m_iCalcLTMethod; }
  int GetReportTemplateMode() const { return m_ext.m_iReportTemplateMode; }
  std::string GetLTCoefFileName() const { return m_ext.m_sLTCoefFileName; }
  // Air density, kg/m³; -1 when the standard gives none.
  double GetAirRow() const { return m_ext.m_dAirRow; }
  std::string GetDewChkTmplFile() const { return m_ext.m_sDewChkTmplFile; }
  std::string GetDewChkRef3() const { return m_ext.m_sDewChkRef3; }
  bool IsDewCheckNoRe() const { return m_ext.HasSwitch(CVesStdSettingExt::SW_DEW_CHECK_NO_RE); }
  bool IsDoe2WinK() const { return m_ext.HasSwitch(CVesStdSettingExt::SW_DOE2_WIN_K); }
  void SetDoe2WinK(bool on) { m_ext.SetSwitch(CVesStdSettingExt::SW_DOE2_WIN_K, on); }
  bool IsDoe2AreaEx() const { return m_ext.HasSwitch(CVesStdSettingExt::SW_DOE2_AREA_EX); }
  bool NotAllowCalcTwiceForUserInputShading() const {
    return m_ext.HasSwitch(CVesStdSettingExt::SW_NOT_ALLOW_CALC_TWICE);
  }
  bool CalcVentFansEnergy() const { return m_ext.HasSwitch(CVesStdSettingExt::SW_CALC_VENT_FANS); }
  bool CalcMiscEquipEnergy() const { return m_ext.HasSwitch(CVesStdSettingExt::SW_CALC_MISC_EQUIP); }
  bool AdjStrucByOld() const { return m_ext.HasSwitch(CVesStdSettingExt::SW_ADJ_STRUC_BY_OLD); }
  void SetAdjStrucByOld(bool on) { m_ext.SetSwitch(CVesStdSettingExt::SW_ADJ_STRUC_BY_OLD, on); }
  bool CalcOutFreshAirLoad() const { return m_ext.HasSwitch(CVesStdSettingExt::SW_CALC_FRESH_AIR_LOAD); }
  void SetCalcOutFreshAirLoad(bool on) { m_ext.SetSwitch(CVesStdSettingExt::SW_CALC_FRESH_AIR_LOAD, on); }
  bool CalcInsulationEnc() const { return m_ext.HasSwitch(CVesStdSettingExt::SW_CALC_INSULATION_ENC); }
  void SetCalcInsulationEnc(bool on) { m_ext.SetSwitch(CVesStdSettingExt::SW_CALC_INSULATION_ENC, on); }
  bool ShowOtherEnergyTypeUnderDorn() const { return m_ext.HasSwitch(CVesStdSettingExt::SW_OTHER_ENERGY_TYPES); }
  void SetShowOtherEnergyTypeUnderDorn(bool on) { m_ext.SetSwitch(CVesStdSettingExt::SW_OTHER_ENERGY_TYPES, on); }
  bool DoNotAutoAddTotalEnergy() const { return m_ext.HasSwitch(CVesStdSettingExt::SW_NO_AUTO_TOTAL_ENERGY); }
  void SetDoNotAutoAddTotalEnergy(bool on) { m_ext.SetSwitch(CVesStdSettingExt::SW_NO_AUTO_TOTAL_ENERGY, on); }
  bool WithoutHeatingRoomNeedExtEnc() const { return m_ext.HasSwitch(CVesStdSettingExt::SW_UNHEATED_ROOM_EXT_ENC); }
  void SetWithoutHeatingRoomNeedExtEnc(bool on) { m_ext.SetSwitch(CVesStdSettingExt::SW_UNHEATED_ROOM_EXT_ENC, on); }
  // Supply temperatures (°C); FLT_MIN and FLT_MAX when not given.
  float GetMaxSupplyT() const { return m_ext.m_fMaxSupplyT; }
  float GetMinSupplyT() const { return m_ext.m_fMinSupplyT; }
  std::string GetSystemOSchFile() const { return m_ext.m_sSystemOSchFile; }
  // Surface resistances towards unheated spaces and of basement ceilings open to outdoors, m²·K/W.
  double GetRHorUnHeating() const { return m_ext.m_dRHorUnHeating; }
  double GetRVerUnHeating() const { return m_ext.m_dRVerUnHeating; }
  double GetROpeningGrdTopFlr() const { return m_ext.m_dROpeningGrdTopFlr; }
  void SetRHorUnHeating(double r) { m_ext.m_dRHorUnHeating = r; }
  void SetRVerUnHeating(double r) { m_ext.m_dRVerUnHeating = r; }
  void SetROpeningGrdTopFlr(double r) { m_ext.m_dROpeningGrdTopFlr = r; }
  const TPlusEnergy& GetPlusEnergy(bool design) const { return design ? m_ext.m_plusDesign : m_ext.m_plusRef; }
  float GetMultiplierForEcE() const { return m_ext.m_fMultiplierForEcE; }
  float GetMultiplierForEhE() const { return m_ext.m_fMultiplierForEhE; }
  int SpecifiedSystemType() const { return m_ext.m_iSpecifiedSystemType; }
  std::string GetDotEnergyEfficienyResult() const { return m_ext.m_sDotEnergyEfficiencyResult; }
  void SetDotEnergyEfficiencyResult(std::string_view file) { m_ext.m_sDotEnergyEfficiencyResult = file; }
  int GetPercentSel() const { return m_ext.m_iPercentSel; }
  void SetPercentSel(int sel) { m_ext.m_iPercentSel = sel; }
  int GetDesignBudPumpCalcMethod() const { return m_ext.m_iDesignBudPumpCalcMethod; }
  void SetDesignBudPumpCalcMethod(int method) { m_ext.m_iDesignBudPumpCalcMethod = method; }
  int GetUseScaleArea() const { return m_ext.m_iUseScaleArea; }
  void SetUseScaleArea(int on) { m_ext.m_iUseScaleArea = on; }
  int GetLightStdType() const { return m_ext.m_iLightStdType; }
  double GetLTBayWinRatio() const { return m_ext.m_dLTBayWinRatio; }
  int GetLTCmpMode() const { return m_ext.m_iLTCmpMode; }
  int GetLTTabMode() const { return m_ext.m_iLTTabMode; }
  std::string GetWeaLibFile() const { return m_ext.m_sWeaLibFile; }
  const std::vector<SiteClimaticZone>& GetSiteClimaticZones() const { return m_ext.m_climaticZones; }
  // The zone of "province-city": the first zone whose city equals the city piece and whose province
  // contains the province piece or is contained in it; null when none or the text is no pair.
  const SiteClimaticZone* GetSiteClimaticZone(std::string_view provinceCity) const;

  // ---- Data paths of the project ----
  // "doe2.1e\weather.pack\" + the working set's weather file name, or "sys\doe2.wea" without one
  // (relative to the installation root).
  static std::string GetDOE2WeaLib();
  // The DOE-2 binary weather file of the project city: from the weather pack's ".lst" when the working
  // set names a pack, else the city's own (or the nearest city's) file; empty when none is known.
  static std::string GetDOE2WeaBinFile();
  // The winter and summer school vacations: 1-19 to 2-16 and 7-12 to 8-31 unless the section
  // 寒暑假日期 of "vesk.ini" says otherwise.
  static ACPeriodSetting GetVacationPeriodFromIni();

  // ---- Key/alias tables ----
  std::string StructGrpKey2Alias(std::string_view key) const;
  std::string StructGrpAlias2Key(std::string_view alias) const;
  std::string BldUseTypeKey2Alias(std::string_view key) const;
  std::string BldUseTypeAlias2Key(std::string_view alias) const;
  const std::vector<CVesStdSettingExt::KeyAlias>& GetStructGrpAliases() const { return m_ext.m_structGrpAlias; }
  const std::vector<CVesStdSettingExt::KeyAlias>& GetBldUseAliases() const { return m_ext.m_bldUseAlias; }
  // Adds the default construction-group pairs whose keys are missing.
  void EnsureDefaultKeyAlias();
  // In the current working set's construction library: the first construction of each group named by
  // a key whose name begins with the key is renamed to the alias followed by "构造一".
  void ModiStructNamesByAlias() const;
  // The names text of the file, or the defaults by project type.
  std::string GetBldUseTypeNames() const;
  // The names split at "," and trimmed; cached until Reset.
  const std::vector<std::string>& GetBldUseTyNameArr() const;
  // Replaces the names text (comma-separated) and drops the cached list.
  void SetBldUseTypeNames(std::string_view names) {
    m_ext.m_sBldUseTypeNames = names;
    m_bldUseNames.clear();
  }

  // ---- Shading filters ----
  bool IsScEq1RoomUsing(std::string_view use) const;
  bool IsActiveShadeRoomUsing(std::string_view use) const;

  // ---- Orientation and corrections ----
  Vesk::OrientType _CalAzimuthType(double azimuth) const;
  Vesk::OrientType CalAzimuthType(double azimuth, const SStdBuildingInfo* building) const;
  Vesk::OrientType CalTiltType(double tilt) const;
  double SHRCModiWallK(const SStdBuildingInfo& building, double k, int orient) const;
  double SHRCModiRoofK(const SStdBuildingInfo& building, double k) const;
  double SHRCModiRoofR(const SStdBuildingInfo& building, double r) const;
  double SHRCModiExtWallR(const SStdBuildingInfo& building, double r, int orient) const;
  double ModiExtWallDModi(const SStdBuildingInfo& building, double d) const;
  static double GetDirtModiCoe(double absorb);
  static double GetkDBJ15_75_2010_ModiCoe(double absorb);
  static double GetSHRCM_GuangXi_2012_ModiCoe(double absorb);
  // Corrects a solar absorptance in place by the standard's method; false for method 0.
  bool ModiSolAbsorbCoe(double& absorb) const;

  // ---- Text conversions of the reader ----
  // A sum of bit values such as "1+4+16" or "（2+8）" (an empty text is 0); nothing when a piece is
  // not one whole number ("1+x", "2.5").
  static std::optional<int> CalcCombinationStrVal(std::string_view text);
  // "RGB(r,g,b)" or "r,g,b" to red | green << 8 | blue << 16; nothing unless the text holds three
  // whole numbers 0 to 255.
  static std::optional<unsigned> ReadRGB(std::string_view text);
  // ReadRGB's colour, black for any other text.
  static unsigned RGBStr2RGBClr(std::string_view text);

  bool operator==(const CVesStdSetting&) const = default;

  // ---- Overrides of the window check items ----
  // The bay-window-glass switch; a check item sets it only for one evaluation or validation, through
  // a scope guard that puts the file's value back (CNoBayWinScope).
  void SetBayGlass(bool on) { m_bBayGlass = on; }

  // ---- The figure commands of the command line ----
  // The bay-window treatment mode ("凸窗处理"); a command that tries another one puts the file's
  // value back when it ends.
  void SetBayWinMode(int mode) { m_iBayMode = mode; }

private:
  static void SetBits(int& set, int bits, int on) { set = on ? (set | bits) : (set & ~bits); }
  void MendTarnEnType();
  void MendTarnAuditItem();

  int m_iParentStd = PS_UNKNOWN;                     // 上级标准
  int m_iBldgType = BT_RESIDENTIAL;                  // 建筑类型
  std::string m_sShortName;                          // 标准简称
  std::string m_sName;                               // 标准名称
  std::string m_sGeoScope;                           // 地理范围
  std::string m_sGeoScopeNote;                       // 地理范围附加描述
  std::string m_sDesc;                               // 标准描述 and 标准描述0..9 (lines end in CR LF)
  int m_iCorrectRoomTypeByParent = 0;                // 按上级标准修正房间类型名称
  std::string m_sAppraisal;                          // 鉴定情况
  int m_iBldgAreaFlag = 0;                           // 建筑面积
  int m_iBldgVolFlag = 0;                            // 建筑体积
  int m_iBldgSurfAreaFlag = 0;                       // 外表面积
  int m_iWinRatioFlag = 0;                           // 窗墙比
  int m_iHeatBridgeFlag = 0;                         // 热桥考虑
  double m_dColumnLen = 0.0;                         // 柱子长度
  int m_iHeatReflectMode = 0;                        // 热反射修正
  int m_iExtShadeCoeMode = 0;                        // 外遮阳系数
  int m_iLTCalcMethod = 0;                           // 线性热桥计算方法
  int m_iOtherFlag = 0;                              // 其它标记
  int m_iSysRoomOrder = 1;                           // 系统房间排序
  int m_iPolygonMode = 0;                            // 多边形处理
  int m_iOtherExtFlag = 0;                           // 扩展标记
  int m_iInnerFlag = 0;                              // 内部标记
  std::vector<std::string> m_shadeFilter;            // 遮阳过滤
  std::vector<std::string> m_southActiveShadeFilter; // 南向活动遮阳判断过滤
  int m_iMinActiveShadePct = 100;                    // 最小活动遮阳面积百分比
  double m_dSurfaceR[R_COUNT] = {0.04, 0.11, 0.04, 0.04, 0.11, 0.11, 0.11};
  CHeatConJudge m_heatConJudge;           // 保温承重材料
  int m_iLTReportBeamCol = 0;             // 线性热桥外墙报告输出梁柱
  std::vector<std::string> m_addRRoof;    // 附加热阻, keys with 屋顶
  std::vector<std::string> m_addRExtWall; // 附加热阻, keys with 外墙
  double m_dBorder[B_COUNT] = {315, 45, 135, 225, 45};
  double m_dLowerTilt = 135;
  int m_iOrientPrec = 0;         // 朝向精度
  int m_iBorderFlags = 0;        // 临界标记
  int m_iOrientMethod = 0;       // 朝向计算方法
  int m_iBayMode = 1;            // 凸窗处理
  double m_dBayProtrude = 0.0;   // 凸出长度
  double m_dBayWidth = -1.0;     // 凸窗宽度
  bool m_bBayBoardRatio = false; // 凸窗板按实际朝向计算窗墙比
  bool m_bBayBoards = false;     // 凸窗板
  bool m_bBayBottom = false;     // 凸窗板, 凸窗底板
  bool m_bBayGlass = false;      // 凸窗玻璃
  double m_dScWeight[W_COUNT] = {1.0, 1.0, 1.0, 1.0};
  double m_dDirtCoe = 0.9;                        // 污垢遮挡系数
  double m_dPerimeter = 2.0;                      // 周边距离
  double m_dArcPrec = 0.1;                        // 弧墙精度
  std::string m_sRuleFile;                        // 规定指标
  std::string m_sPerfRuleFile;                    // 性能指标
  std::string m_sAuditRuleFile;                   // 报审表
  std::string m_sWeatherFile;                     // 气象参数
  std::vector<int> m_enTypes;                     // 可选的性能指标
  double m_dHeatEER = 1.0;                        // 采暖能效比
  double m_dCoolEER = 1.0;                        // 空调能效比
  std::string m_sPowerTmpl = "耗电指数模板.xlt";  // 耗电指数模板
  std::string m_sHeatTmpl;                        // 耗热量指标模板
  int m_iEvalMethod = 0;                          // 评估方法
  double m_dSaveRate = 0.5;                       // 节能率
  double m_dNetEff = 0.9;                         // 室外管网输送效率
  double m_dBoilerEff = 0.68;                     // 锅炉运行效率
  std::string m_sRoomFuncDir;                     // 房间功能目录
  std::vector<int> m_ltMethods{0};                // 可选的热桥方法
  std::string m_sLTLib;                           // 线性热桥库
  mutable std::vector<std::string> m_bldUseNames; // cache of GetBldUseTyNameArr
  std::vector<CAuditTabItem> m_auditItems;        // 报审表
  std::vector<CAuditTabItem> m_labelItems;        // 标识报表
  int m_iWinSeal = 0;                             // 外窗气密性标准
  int m_iCurtSeal = 0;                            // 幕墙气密性标准
  int m_iAbsorbModi = 0;                          // 太阳辐射吸收系数的修正方法
  int m_iRadModi = 0;                             // 太阳辐射修正系数计算方法
  int m_iModiRefMode = 0;                         // correction coefficient reference
  int m_iEnergyDate = 0;                          // 能耗计算日期
  // Heating 11-30 to 2-28 and cooling 6-14 to 8-31 (month, day): start month, start day, end
  // month, end day of each.
  int m_iPeriod[8] = {11, 30, 2, 28, 6, 14, 8, 31};
  int m_iPubShadeStd = 1;       // 公建遮阳计算标准
  SDeepPtr<CScAbItems> m_pScAb; // 外遮阳计算
  CVesStdSettingExt m_ext;
  std::vector<std::string> m_loadProblems;
};
