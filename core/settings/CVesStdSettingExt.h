// CVesStdSettingExt.h - the later-added fields of an energy standard, owned by CVesStdSetting.
//
// Plain data: CVesStdSetting reads and writes it and exposes it through its accessors. Defaults are
// those of a standard file that does not name the field.
#pragma once

#include "settings/CScAbItems.h"
#include "settings/SDeepPtr.h"
#include "settings/SiteClimaticZone.h"
#include "settings/TPlusEnergy.h"

#include <cfloat>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct CVesStdSettingExt {
  // Bits of the switch set.
  enum Switch {
    SW_DEW_CHECK_NO_RE = 0x2,          // 结露检查无外热阻
    SW_DOE2_WIN_K = 0x4,               // Doe2WinK
    SW_DOE2_AREA_EX = 0x8,             // Doe2AreaEx
    SW_NOT_ALLOW_CALC_TWICE = 0x10,    // NotAllowCalcTwice
    SW_CALC_VENT_FANS = 0x20,          // CalcVentFansEnergy
    SW_CALC_MISC_EQUIP = 0x40,         // CalcMiscEquipEnergy
    SW_ADJ_STRUC_BY_OLD = 0x80,        // 参照构造由老构造调整而成
    SW_CALC_FRESH_AIR_LOAD = 0x100,    // 计算新风负荷
    SW_CALC_INSULATION_ENC = 0x200,    // 考虑绝热围护的蓄热性
    SW_OTHER_ENERGY_TYPES = 0x400,     // 允许其它能耗类型
    SW_NO_AUTO_TOTAL_ENERGY = 0x800,   // 不自动加能耗
    SW_UNHEATED_ROOM_EXT_ENC = 0x1000, // 采暖与不采暖房间模式
  };
  using KeyAlias = std::pair<std::string, std::string>;

  // Copies are deep and whole: every field, the second shading table included.
  bool operator==(const CVesStdSettingExt&) const = default;

  bool HasSwitch(unsigned bit) const { return (m_uSwitches & bit) != 0; }
  void SetSwitch(unsigned bit, bool on) { m_uSwitches = on ? (m_uSwitches | bit) : (m_uSwitches & ~bit); }

  int m_iGetHeatMode = 0;                                 // 得热量位置
  int m_iExtShadeCalcMethod = 0;                          // 计算方法 of 外遮阳计算
  SDeepPtr<CScAbItems> m_pOtherScAb;                      // second shading table, created on first request
  std::optional<double> m_secondScAbHdd18;                // 第二系数表HDD18下限 of 外遮阳计算, °C·d; none unless given
  std::string m_sWinRatioFilter;                          // 窗墙比过滤
  std::string m_sOnlyStdDesc;                             // 标准描述
  std::vector<std::string> m_arrStdDesc;                  // 标准描述0..9
  int m_iGrdKCalcMethod = 0;                              // 地面K计算方法
  std::string m_sGrdKDataFile = "地面K_严寒寒冷2010.txt"; // 地面K数据文件
  int m_iQinfCalcMethod = 0;                              // Qinf计算方法
  double m_dHeatMatKLimit = 1.16;                         // 保温材料导热系数限值, W/(m·K)
  int m_iInOutDistLmt = 300;                              // 室内外高差, mm
  int m_iExtWallDModiType = 0;                            // 外墙D修正方法
  int m_iLTGetValMethod = 0;                              // 线性热桥取值方法
  int m_iGrdKGetValMethod = 0;                            // 地面K取值方法
  int m_iCalcLTMethod = 0;                                // 计算线性用K
  int m_iReportTemplateMode = 0;                          // 报告书模板
  std::string m_sLTCoefFileName;                          // 线性热桥修正系数文件
  double m_dAirRow = -1.0;                                // 空气密度, kg/m³; -1 when not given
  std::string m_sDewChkTmplFile;                          // 结露检查报告书模板
  std::string m_sDewChkRef3;                              // 结露检查评价目标依据3
  unsigned m_uSwitches = SW_CALC_FRESH_AIR_LOAD;
  float m_fMaxSupplyT = FLT_MIN;                                 // MAX-SUPPLY-T, °C; FLT_MIN when not given
  float m_fMinSupplyT = FLT_MAX;                                 // MIN-SUPPLY-T, °C; FLT_MAX when not given
  std::string m_sSystemOSchFile;                                 // SystemOSchFile
  double m_dRHorUnHeating = 0.11;                                // 水平非采暖空间表面, m²·K/W
  double m_dRVerUnHeating = 0.11;                                // 垂直非采暖空间表面, m²·K/W
  double m_dROpeningGrdTopFlr = 0.06;                            // 与室外连通的地下室顶板, m²·K/W
  std::vector<KeyAlias> m_structGrpAlias;                        // 构造组别名
  int m_iOtherExtFlag2 = 0;                                      // 扩展设置
  std::vector<KeyAlias> m_bldUseAlias;                           // 建筑类型名
  std::string m_sBldUseTypeNames;                                // 名称 of 建筑类型名
  TPlusEnergy m_plusDesign;                                      // 设计建筑附加能耗
  TPlusEnergy m_plusRef;                                         // 对比建筑附加能耗
  float m_fMultiplierForEcE = 1.0f;                              // 供冷乘数
  float m_fMultiplierForEhE = 1.0f;                              // 供热乘数
  int m_iSpecifiedSystemType = -1;                               // 强制指定系统类型; -1 none
  std::string m_sDotEnergyEfficiencyResult = "能效计算结果.doc"; // 能效计算结果模板
  int m_iPercentSel = 1;                                         // 百分比的选择
  int m_iDesignBudPumpCalcMethod = 1;                            // 设计建筑水泵能耗算法
  int m_iUseScaleArea = 1;                                       // 面积权重
  int m_iCtrlShowSet = -1;                                       // 显示控制; negative when not given
  int m_iLightStdType = 1;                                       // 照明标准
  double m_dLTBayWinRatio = 0.0;                                 // 线性热桥凸窗比
  int m_iLTCmpMode = 0;                          // 0 when the 线性热桥凸窗比 value holds "+", else 1
  int m_iLTTabMode = 0;                          // 线性热桥查表
  std::string m_sWeaLibFile;                     // 全年气象数据来源
  std::vector<SiteClimaticZone> m_climaticZones; // 气候区
};
