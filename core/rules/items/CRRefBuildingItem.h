// CRRefBuildingItem.h - the reference-building item ("RefBuilding", inside the "TradeOff" item): the
// values that turn a copy of the design building into the reference building of the performance
// check - envelope values by attribute key, limits of child items with fixed keys, window-to-wall
// and shape-coefficient limits - and the efficiencies and air change handed to the energy engines.
//
// K in W/(m²·K), R in m²·K/W, D and SC dimensionless, ρ the solar absorptance.
#pragma once

#include "rules/framework/CReportItem.h"

#include <cstdint>

class CRRefBuildingItem : public CReportItem {
  DECLARE_DYNAMIC(CRRefBuildingItem)

public:
  // One bit per group of reference values that the rule file has set.
  enum OverBit : std::uint32_t {
    kNone = 0,
    kRoofKD = 1u << 0,
    kExtWallKD = 1u << 1,
    kRoofRou = 1u << 2,
    kExtWallRou = 1u << 3,
    kExtWin = 1u << 4,
    kSkyWin = 1u << 5,
    kExtWinEast = 1u << 6,
    kExtWinSouth = 1u << 7,
    kBayWinNorth = 1u << 8,
    kExtWinWest = 1u << 9,
    kExtWinNorth = 1u << 10,
    kBalconyDoorK = 1u << 11,
    kSideGroundK = 1u << 12,
    kGroundK = 1u << 13,
    kGroundR = 1u << 14,
    kGroundWallR = 1u << 15,
    kOverhangFloorK = 1u << 16,
    kFloorK = 1u << 17,
    kPartyWallK = 1u << 18,
    kInnerWallK = 1u << 19,
    kExtDoorK = 1u << 20,
    kEntranceDoorK = 1u << 21,
    kBaySlabSideK = 1u << 22,
    kBaySlabTopK = 1u << 23,
    kBaySlabBotK = 1u << 24,
    kJointWallK = 1u << 25,
    kSideGroundR = 1u << 26,
    kOtherGroundR = 1u << 27,
    kGroundWallK = 1u << 28,
    kBayWinEast = 1u << 29,
    kBayWinSouth = 1u << 30,
    kBayWinWest = 1u << 31,
  };
  static constexpr int kValueCount = 44;

  CRRefBuildingItem();
  ~CRRefBuildingItem() override = default;

  // The base's; then EERH and EERA from the applied standard, the air change from a parent
  // trade-off item, and the assignments "EERH", "EERA", "AirChange" (numbers), "ClearAllHeatBridge"
  // and "DeleteAllShading" (integers). The base's result.
  bool InitAttribsFromStatement() override;
  // A computed assignment of an attribute in state 3 or 4 whose key names a reference value: the
  // value and its bit are set and the attribute's variable in `vars` holds the attribute's value.
  // False only when no attribute has the assignment's name as brief.
  bool SetAttrValue(CRVarable& assignment, CRVarableList& vars) override;
  // Its settings read a negative limit as none given.
  bool AcceptsNegativeLimits() const override { return true; }

  // The bit of a reference key (byte comparison), `value` pointed at its value; kNone and `value`
  // untouched for an unknown key.
  OverBit Lookup(const char* key, double*& value);
  // The LIMIT texts of the item's ATTRIB blocks evaluated into the attributes' limits; false when
  // one names something not computed (each such limit keeps its value; a message for each from the
  // first failure on).
  bool AttrLimitVar2Value(const CRVarableList& vars);
  // The building's envelope scaled down to the shape-coefficient limit (its project settings take the
  // limit and the reduced surface area). False, with the reason on the command line, when a limit
  // applies and the project's stored coefficient is no figure (CRShapeCoefItem::StoredShapeCoefMissing):
  // an envelope left unscaled would make the reference building the design's and let the trade-off
  // pass it. True otherwise, also when there is no limit.
  bool ModShapeCoef(SEBuilding& building);
  // The windows of each orientation (and the skylights) scaled down to the window-to-wall ratio limit;
  // the building's attribute cache answers the limit for the ratio afterwards.
  void ModWinRatio(SEBuilding& building);
  // The reference values whose bits are set, pushed into the building.
  void SetThermProp(SEBuilding& building);
  // The limits of the child items pushed into the building.
  void SetThermPropEx(SEBuilding& building);

  std::uint32_t GetOverBits() const { return m_overBits; }
  double GetEERH() const { return m_dEERH; }
  double GetEERA() const { return m_dEERA; }
  double GetAirChange() const { return m_dAirChange; }
  int GetClearAllHeatBridge() const { return m_iClearAllHeatBridge; }
  int GetDeleteAllShading() const { return m_iDeleteAllShading; }

private:
  std::uint32_t m_overBits = kNone;
  double m_values[kValueCount];
  double m_dEERH = 1.0;
  double m_dEERA = 2.2;
  double m_dAirChange = 1.5;
  int m_iClearAllHeatBridge = 1;
  int m_iDeleteAllShading = 1;
};
