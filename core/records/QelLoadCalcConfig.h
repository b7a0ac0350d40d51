// QelLoadCalcConfig.h - the drawing's load-calculation settings: orientation corrections of the
// eight compass directions, the wind add-on, the silo temperature, the ground soil K, the units of
// the per-room internal loads, the area and heat-load types and two switches.
//
// One object per drawing, kept in the named-object dictionary under "QEL_LOADCALC_CONFIG" and filed
// with the drawing (version 3; versions 1 and 2 are read, a newer one stays a proxy).
#pragma once

#include "cad/AcDbObject.h"

class AcDbDatabase;

class QelLoadCalcConfig : public AcDbObject {
public:
  ACRX_DECLARE_MEMBERS(QelLoadCalcConfig);

  // How a per-room load is given: 0 total of the room, 1 per occupant (occupants: floor area per
  // person), 2 per square metre, 3 air changes per hour (fresh air only).
  enum UnitType : int { kTotal = 0, kPerPerson = 1, kPerArea = 2, kAirChange = 3 };
  // The meanings of other values than 0 belong to the load calculation.
  enum AreaType : int { kAreaDefault = 0 };
  enum HeatLoadType : int { kHeatLoadDefault = 0 };

  static constexpr Adesk::UInt8 kVersion = 3;
  // The key of the object in the named-object dictionary.
  static constexpr const char* kDictKey = "QEL_LOADCALC_CONFIG";

  QelLoadCalcConfig() = default;
  QelLoadCalcConfig(const QelLoadCalcConfig& other);
  QelLoadCalcConfig& operator=(const QelLoadCalcConfig& other);

  HeatLoadType GetHeatLoadType() const { return m_heatLoadType; }
  void SetHeatLoadType(HeatLoadType t);
  int GetExpandStorey() const { return m_bExpandStorey; }
  void SetExpandStorey(int on);
  int GetCalcHideArea() const { return m_bCalcHideArea; }
  void SetCalcHideArea(int on);
  double GetSiloTemp() const { return m_dSiloTemp; }
  void SetSiloTemp(double t);
  double GetWindAddOnCorrectCoe() const { return m_dWindAddOn; }
  void SetWindAddOnCorrectCoe(const double& c);
  double GetOriCorrectCoeEast() const { return m_dOri[kE]; }
  void SetOriCorrectCoeEast(const double& c);
  double GetOriCorrectCoeSouth() const { return m_dOri[kS]; }
  void SetOriCorrectCoeSouth(const double& c);
  double GetOriCorrectCoeWest() const { return m_dOri[kW]; }
  void SetOriCorrectCoeWest(const double& c);
  double GetOriCorrectCoeNorth() const { return m_dOri[kN]; }
  void SetOriCorrectCoeNorth(const double& c);
  double GetOriCorrectCoeNortheast() const { return m_dOri[kNE]; }
  void SetOriCorrectCoeNortheast(const double& c);
  double GetOriCorrectCoeNorthwest() const { return m_dOri[kNW]; }
  void SetOriCorrectCoeNorthwest(const double& c);
  double GetOriCorrectCoeSoutheast() const { return m_dOri[kSE]; }
  void SetOriCorrectCoeSoutheast(const double& c);
  double GetOriCorrectCoeSouthwest() const { return m_dOri[kSW]; }
  void SetOriCorrectCoeSouthwest(const double& c);

  UnitType GetEquipHeatUnit() const { return m_units[kEquip]; }
  void SetEquipHeatUnit(UnitType u);
  UnitType GetPersonUnit() const { return m_units[kPerson]; }
  void SetPersonUnit(UnitType u);
  UnitType GetLightHeatUnit() const { return m_units[kLight]; }
  void SetLightHeatUnit(UnitType u);
  UnitType GetFreshAirFlowUnit() const { return m_units[kFreshAir]; }
  void SetFreshAirFlowUnit(UnitType u);
  UnitType GetOtherWetLoadUnit() const { return m_units[kOtherWet]; }
  void SetOtherWetLoadUnit(UnitType u);
  UnitType GetOtherColdLoadUnit() const { return m_units[kOtherCold]; }
  void SetOtherColdLoadUnit(UnitType u);
  UnitType GetOtherHeatLoadUnit() const { return m_units[kOtherHeat]; }
  void SetOtherHeatLoadUnit(UnitType u);
  // The unit texts; null for a value the load has no text for.
  const char* GetEquipHeatUnitStr() const { return HeatUnitStr(m_units[kEquip]); }
  const char* GetPersonUnitStr() const;
  const char* GetLightHeatUnitStr() const { return HeatUnitStr(m_units[kLight]); }
  const char* GetFreshAirFlowUnitStr() const;
  const char* GetOtherWetLoadUnitStr() const;
  const char* GetOtherColdLoadUnitStr() const { return HeatUnitStr(m_units[kOtherCold]); }
  const char* GetOtherHeatLoadUnitStr() const { return HeatUnitStr(m_units[kOtherHeat]); }

  AreaType GetAreaType() const { return m_areaType; }
  void SetAreaType(AreaType t);
  double GetGroundSoilK() const { return m_dGroundSoilK; }
  void SetGroundSoilK(double k);

  // The drawing's object opened in `mode` (the caller closes it), made with the defaults first when
  // missing and `create` is set; db null: the current document's database. Null without a
  // document or database, or when the entry cannot be opened or made. An entry that does not open
  // as this class (another class, or this class's proxy written by a newer version) is left in
  // place - it may hold settings this version cannot read - and the answer is null.
  static QelLoadCalcConfig* GetDwgConfig(AcDb::OpenMode mode, bool create, AcDbDatabase* db = nullptr);
  // Removes the drawing's entry (db null: the current document's database); nothing without one.
  static void DelDwgConfig(AcDbDatabase* db = nullptr);

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
  enum Ori : int { kE, kS, kW, kN, kNE, kNW, kSE, kSW, kOriCount };
  enum Load : int { kEquip, kPerson, kLight, kFreshAir, kOtherWet, kOtherCold, kOtherHeat, kLoadCount };

  // Adds a new object with the defaults under the key (document locked); 1 on success.
  static int CreateDwgConfig(AcDbDatabase* db);
  static const char* HeatUnitStr(UnitType u);
  void CopyFields(const QelLoadCalcConfig& other);
  // Applies one DXF item; false for a code that is not one of the object's.
  bool TakeDxfItem(int code, const class AcDbResValue& item);

  HeatLoadType m_heatLoadType = kHeatLoadDefault;
  int m_bExpandStorey = 0;
  int m_bCalcHideArea = 0;
  double m_dSiloTemp = 14.0;
  double m_dWindAddOn = 0.0;
  double m_dOri[kOriCount] = {-0.05, -0.15, -0.05, 0.05, 0.05, 0.05, -0.1, -0.1};
  UnitType m_units[kLoadCount] = {kPerArea, kPerPerson, kPerArea, kPerPerson, kPerArea, kPerArea, kPerArea};
  AreaType m_areaType = kAreaDefault;
  double m_dGroundSoilK = 0.47;
};
