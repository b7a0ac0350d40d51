// CTreeCtrlRooms.h - the storeys and rooms of the building model as a tree whose ticks say which
// rooms an air-conditioning system serves.
//
// Storey items carry their storey, room items (item image 2) their space. The default system and
// the mirror systems of a standard storey cannot be edited here (grey tree), nor can any system
// when the building's storeys come from separate storey drawings; rooms whose text holds "@" never
// take a tick.
#pragma once

#include "CThreeStateTreeCtrl.h"

#include <map>
#include <string>

class SEAcSystem;
class SEAcSystemList;
class SEBuilding;
class SESpace;
class SEStorey;

class CTreeCtrlRooms : public CThreeStateTreeCtrl {
public:
  // The most rooms a named system may serve.
  static constexpr int kMaxRooms = 256;
  static constexpr int kRoomImage = 2;

  void SetBuilding(SEBuilding* building) { m_pBuilding = building; }
  void SetSystemList(SEAcSystemList* list) { m_pSystems = list; }
  bool IsEditable() const { return m_bEditable; }

  // The storey label: "1~3层" for a storey standing for floors 1 to 3, "5层" for one floor.
  static std::string StoreyLabel(const SEStorey& storey);

  // Lists the storeys that have rooms and their rooms.
  void Fill(SEBuilding* building);
  // Ticks the rooms of the system and decides whether it may be edited here.
  void ShowSystem(const SEAcSystem* system);
  // Makes the ticked rooms the system's; false, with a message, when a named system would get more
  // than 256 rooms (it keeps its rooms then).
  bool StoreToSystem(SEAcSystem* system);
  HTREEITEM ItemOf(const SESpace* space) const;

protected:
  int OnSetItemState(HTREEITEM item, UINT state, UINT mask) override;

private:
  SEBuilding* m_pBuilding = nullptr;
  SEAcSystemList* m_pSystems = nullptr;
  bool m_bEditable = true;
  COLORREF m_bkColor = 0;
  std::map<const SESpace*, HTREEITEM> m_items;
};
