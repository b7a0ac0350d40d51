// tagPrRoomType.h - the plain data part of a room type: every value the energy calculation needs to
// know about the use of a room, as public fields named as in the stored forms.
//
// Units of the unit values (UnitType): heat gains in W, W per person or W/m²; people as persons,
// m² per person or persons per m²; fresh air as m³/h, m³/h per person, m³/h per m² or air changes
// per hour; moisture load in kg/h, kg/h per person or kg/h per m². Values below are those of a
// default-constructed CPrRoomType (ResetData then the office preset).
#pragma once

#include <string>

struct tagPrRoomType {
  enum UnitType : int {
    UT_TOTAL = 0,      // per room
    UT_PER_PERSON = 1, // per person
    UT_PER_AREA = 2,   // per unit floor area
    UT_AIR_CHANGE = 3, // air changes per hour (fresh air only)
  };
  enum PointType : int {
    PT_INDOOR = 0,   // 处理到室内状态点
    PT_ENTHALPY = 1, // 处理到室内等焓状态
    PT_CUSTOM = 2,   // 处理到自定义状态点
  };
  enum HeatReclaimType : int {
    HR_NONE = 0,  // 不考虑热回收过程
    HR_POINT = 1, // 指定热回收状态点
    HR_RATIO = 2, // 指定热回收率
  };

  int IsCustom = 1;    // the user's own type (not 0)
  int IsCopyFixed = 0; // an editable copy of a fixed type (not 0)
  std::string Name;
  std::string CopySourceName; // for a copy: the fixed type's name
  double dTemperature = 22.0; // DOE-2 zone temperature, °C
  int eZoneType = 0;          // 0 air-conditioned, 1 not air-conditioned, 2 other
  double dFurnFraction = 0.33;
  int eFurnType = 1;
  double dFurnWeight = 13.5;
  double dFloorWeight = 600.0;
  double SummerT = 25.0;  // summer design room temperature, °C
  double WinterT = 20.0;  // winter design room temperature, °C
  double SummerFa = 50.0; // summer design relative humidity, %
  double WinterFa = 45.0; // winter design relative humidity, %
  std::string BldgType;   // building type the room type belongs to ("办公建筑")
  std::string sRestDay;   // rest days of the week ("WEEK6, WEEK7"); empty: none given
  std::string sACSch;     // hourly schedules, compact day form
  std::string sPersonSch;
  std::string sLightSch;
  std::string sEquipSch;
  std::string sWorkHighTSch; // set points, °C
  std::string sWorkLowTSch;
  std::string sRestHighTSch;
  std::string sRestLowTSch;
  std::string csACSch; // names of schedules
  std::string csHighTSchName;
  std::string csLowTSchName;
  UnitType EquipUnit = UT_PER_AREA;
  double Equip = 0.0; // equipment heat gain
  int EquipWC = 1;    // equipment with cover (not 0)
  int EquipST = 8;    // equipment start hour
  int EquipET = 18;   // equipment end hour
  std::string csEquipSchName;
  std::string EquipDaySch;
  UnitType PersonUnit = UT_PER_AREA;
  double People = 0.0;      // occupancy
  double MassCo = 1.0;      // clustering coefficient of the people
  int LabLev = 0;           // labour intensity 1 静坐 .. 5 重劳动; 0 none given
  double dPerSensHG = 65.0; // sensible heat gain per person, W
  double dPerLatHG = 69.0;  // latent heat gain per person, W
  int bDoe2UseToltalHG = 0; // the DOE-2 input uses the total heat per person (not 0)
  int PersonST = 8;
  int PersonET = 18;
  std::string csBodySchName;
  std::string BodyDaySch;
  UnitType LightUnit = UT_PER_AREA;
  double Light = 0.0; // lighting heat gain
  int eLightType = 2; // DOE-2 lighting kind
  int LightType = 1;  // 1 明装荧光灯, 2 暗装荧光灯或明装白炽灯
  int iLightStartTime = 8;
  int iLightEndTime = 18;
  std::string csLightSchName;
  std::string LightDaySch;
  UnitType FAFUnit = UT_PER_PERSON;
  double FreshAirFlow = 0.0;
  PointType ePointType = PT_INDOOR; // summer fresh-air treatment point
  double dFreshAirPointTemp = 25.0; // °C
  double dFreshAirPointDamp = 60.0; // %
  HeatReclaimType eHeatReclaimType = HR_NONE;
  double dReclaimPointTemp = 30.0; // °C
  double dReclaimPointDamp = 80.0; // %
  double dExcludeAirFlow = 0.0;    // exhaust air flow
  double dEntirelyHeatExchangeRatio = 60.0; // total (enthalpy) recovery ratio, %
  double dObviousHeatExchangeRatio = 60.0;  // sensible recovery ratio, %
  double dDampExchangeRatio = 0.0;          // moisture recovery ratio, %
  UnitType OWetUnit = UT_PER_AREA;
  double OWet = 0.0; // other moisture load
  // Unit of OCold. Stored in the XML form under "OHeatUnit" (and OHeatUnit under "OColdUnit"):
  // the stored files pair them that way.
  UnitType OColdUnit = UT_PER_AREA;
  double OCold = 0.0; // other cooling load
  UnitType OHeatUnit = UT_PER_AREA; // unit of OHeat, stored as "OColdUnit"
  double OHeat = 0.0;               // other heating load
  double InterModiCo = 1.0; // correction coefficient of internal gains
  double LightModiCo = 1.0; // of lighting
  double OtherModiCo = 1.0; // of other loads
  int Cooling = 1; // air-conditioned (not 0)
  int Heating = 1; // heated (not 0)
};
