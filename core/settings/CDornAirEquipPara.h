// CDornAirEquipPara.h - the air-side equipment of one air-conditioning system: its fans, fan coils
// and other equipment, each kind a set of power-equipment records (CPowerEquipParaMgr).
//
// Every air-conditioning system owns one bundle; the system's annual equipment energy is the
// bundle's energy over the system's switched-on hours. The bundle's archive form carries only its
// version: the sets travel in the XML form.
#pragma once

#include "base/CObject.h"
#include "settings/CPowerEquipParaMgr.h"

class CMarkup;

class CDornAirEquipPara : public CObject {
  DECLARE_SERIAL(CDornAirEquipPara)

public:
  // Archive version of the bundle.
  static int g_iVersion;

  // Three empty sets made for fans (type 4), fan coils (5) and other equipment (6).
  CDornAirEquipPara();
  // Copies the three sets, names and records.
  CDornAirEquipPara(const CDornAirEquipPara& other) = default;
  CDornAirEquipPara& operator=(const CDornAirEquipPara& other) = default;
  ~CDornAirEquipPara() override = default;

  // Energy over `hours` of switched-on operation, kWh: the three sets' sums (each record's saving
  // rate applied).
  double GetEnergy(int hours) const;

  // XML: the element "DornAirEquipParar" at the current level holding the three sets' elements in
  // order (FanMgr, FanCoilMgr, OtherAirSystemMgr for sets of the default names). LoadFrom finds that
  // element (nothing changes without it) and lets each set read itself from inside it, in order.
  void SaveTo(CMarkup& xml) const;
  void LoadFrom(CMarkup& xml);
  // Archive: the 32-bit version only. Loading a later version, or an archive that ends before the
  // version, throws CArchiveException.
  void Serialize(CArchive& ar) override;

  CPowerEquipParaMgr Fans{CPowerEquipPara::Fan};
  CPowerEquipParaMgr FanCoils{CPowerEquipPara::FanCoil};
  CPowerEquipParaMgr Others{CPowerEquipPara::OtherAirSystem};
};
