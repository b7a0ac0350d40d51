// CTreeCtrlRooms.cpp - the storey and room tree of an air-conditioning system.
#include "systems/CTreeCtrlRooms.h"

#include "foundation/XIntList.h"
#include "model/SEAcSystemList.h"
#include "model/SEBuilding.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"

#include "ui/MessageBoxService.h"

#include <functional>

namespace {
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGrey = RGB(200, 200, 200);
} // namespace

std::string CTreeCtrlRooms::StoreyLabel(const SEStorey& storey) {
  const int first = storey.GetStoreyIndex();
  const int count = storey.GetStoreyCount();
  if (count <= 1)
    return std::to_string(first) + "层";
  // The floors the storey stands for; the numbering skips 0 below ground.
  XIntList floors;
  // Basement example: a first floor of -2 with a count of 3 gives -2, -1 and 1, because the step
  // after -1 goes straight to 1.
  int floor = first;
  for (int i = 0; i < count; ++i) {
    floors.Add(floor);
    floor = floor == -1 ? 1 : floor + 1;
  }
  return floors.StrDesc() + "层";
}

void CTreeCtrlRooms::Fill(SEBuilding* building) {
  m_pBuilding = building;
  // The map holds handles of items that DeleteAllItems removes below, so it is emptied in the same
  // pass; otherwise ItemOf would return dead handles. A null building leaves both tree and map
  // empty.
  m_items.clear();
  m_bkColor = kWhite;
  InitDftStateImage(IDB_STATE_IMAGES);
  InitDftListImage(IDB_ITEM_IMAGES);
  DeleteAllItems();
  if (!building)
    return;
  XList<SEStorey>& storeys = building->GetStoreys();
  for (int i = 0; i < storeys.Length(); ++i) {
    SEStorey& storey = storeys[i];
    XList<SESpace>& spaces = storey.GetSpaces();
    if (spaces.Length() == 0)
      continue;
    HTREEITEM storeyItem = AddItem(StoreyLabel(storey), 0, TVI_ROOT, TVI_LAST);
    // Item data is the raw address of the model object, so the tree must be filled again once the
    // building's storeys or rooms are replaced.
    SetItemData(storeyItem, reinterpret_cast<std::uintptr_t>(&storey));
    for (int j = 0; j < spaces.Length(); ++j) {
      SESpace& space = spaces[j];
      // Rooms are sorted by their text, while storeys keep the building's order.
      HTREEITEM item = AddItem(space.GetDesc() + "{" + space.GetCode() + "}", kRoomImage, storeyItem, TVI_SORT);
      SetItemData(item, reinterpret_cast<std::uintptr_t>(&space));
      m_items[&space] = item;
    }
  }
}

HTREEITEM CTreeCtrlRooms::ItemOf(const SESpace* space) const {
  const auto it = m_items.find(space);
  return it == m_items.end() ? nullptr : it->second;
}

void CTreeCtrlRooms::ShowSystem(const SEAcSystem* system) {
  // Clearing comes first so that ticks of the previously shown system do not mix with the rooms
  // ticked below.
  for (HTREEITEM item = GetRootItem(); item; item = GetNextSiblingItem(item))
    CheckItem(item, false);
  if (system) {
    const DStack<SESpace>& spaces = system->GetSpaces();
    for (int i = 0; i < spaces.Length(); ++i)
      if (HTREEITEM item = ItemOf(&spaces[i]))
        SetItemState(item, kChecked, kCheckMask, true);
  }
  if (!m_pSystems || m_pSystems->CanModify(system)) {
    m_bEditable = true;
    m_bkColor = kWhite;
  } else {
    m_bEditable = false;
    m_bkColor = kGrey;
  }
  // This only takes editing away; the background stays as chosen above.
  if (m_pBuilding && !m_pBuilding->IsAllInside())
    m_bEditable = false;
}

int CTreeCtrlRooms::OnSetItemState(HTREEITEM item, UINT, UINT) {
  if (!m_pSystems)
    return 1;
  if (!m_bEditable)
    return 0;
  if (GetItemText(item).find('@') != std::string::npos)
    return 0;
  // A storey item is judged by its first room alone.
  if (HTREEITEM child = GetChildItem(item); child && GetItemText(child).find('@') != std::string::npos)
    return 0;
  return 1;
}

bool CTreeCtrlRooms::StoreToSystem(SEAcSystem* system) {
  if (!system)
    return true;
  DStack<SESpace> rooms;
  std::function<void(HTREEITEM)> walk = [&](HTREEITEM item) {
    for (; item; item = GetNextSiblingItem(item)) {
      int image = -1, selected = -1;
      GetItemImage(item, image, selected);
      const UINT check = CTreeCtrl::GetItemState(item, kCheckMask);
      // The image test must come before the cast: storey items carry an SEStorey address in the
      // same item data.
      if (image == kRoomImage && (check == kChecked || check == kPartlyChecked))
        rooms.Append(reinterpret_cast<SESpace*>(GetItemData(item)));
      walk(GetChildItem(item));
    }
  };
  walk(GetRootItem());
  // The limit is checked before anything is stored, so a refusal leaves the system untouched.
  // Exactly 256 rooms pass, and a system with an empty label has no limit.
  if (!system->Label.empty() && rooms.Length() > kMaxRooms) {
    AfxMessageBox("系统" + system->Label + "的房间个数(" + std::to_string(rooms.Length()) + ")" +
                  "超过了256，请重新选择!");
    return false;
  }
  if (m_pSystems)
    m_pSystems->SetSysSpaces(system, rooms);
  return true;
}
